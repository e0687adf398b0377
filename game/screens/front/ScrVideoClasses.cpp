// The video screens.
#include "ScrVideoClasses.h"

#include "MainLoop.h"
#include "MoviePlayer.h"
#include "ScrBattleScreenClass.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

bool ScrVideoClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    OnEntry();
    gShellServices.StopMusic();
    IDirectDrawSurface4* display = nullptr;
    const char* movie = Movie();
    // Without a movie or a display surface the playback is skipped, but the next screen is still
    // asked for below, so the game does not stay on an empty video screen.
    if (movie != nullptr && RenderEngine != nullptr && RenderEngine->GetDisplaySurface(&display) && display != nullptr)
        PlayMovie(display, movie, 0, 0);
    // PlayMovie returns when the movie is over, so this request is queued after it.
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, NextScreen(), 0);
    return true;
}

void ScrCineFinalWinClass::OnEntry() {
    if (gpBattleScreen != nullptr) gpBattleScreen->TimerDisabled();
}

const char* ScrCineFinalWinClass::Movie() const {
    quorGetPointer_c access;
    const player_c* local = access.Player(gLocalPlayerID);
    const side_e winner = access.GameInfo()->GetWinningSide();
    // Null makes ScrReset play nothing and go straight on. The missing player is tested first
    // because the side is read through the pointer.
    if (local == nullptr || local->GetSide() != winner) return nullptr;
    return winner == side0 ? "Axis_Campaign_Victory.bik" : "Allied_Campaign_Victory.bik";
}

uint32_t ScrCineFinalWinClass::NextScreen() const {
    return quorGetPointer_c().GameInfo()->GetMultiPlayerYN() == 1 ? SC_MultiplayerResults : SC_MainMenu;
}
