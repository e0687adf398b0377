// The hand-over from one player's turn to the next.
#include "TurnHandOver.h"

#include "MainLoop.h"
#include "RenderBridge.h"
#include "ScreenClass.h"
#include "SessionScreens.h"
#include "ShellState.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "win/winapi.h"

namespace {

// Console modes of the battle screen for the player whose turn begins.
constexpr uint32_t kConsoleComputer = 1;
constexpr uint32_t kConsoleLocal = 2;
constexpr uint32_t kConsoleOther = 3;
// Plates of the battle console's unit bar.
constexpr LONG kBattleBarPlates = 5;

// Posting only queues the switch: the caller runs to its end with the old screen still current,
// and several switches are carried out in the order they were posted.
void PostSwitch(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

void SetConsole(uint32_t mode, bool repaint) {
    BattleScreenSession* battle = BattleScreenOfSession();
    if (battle == nullptr) return;
    battle->SetConsoleMode(mode);
    if (repaint) battle->UpdateConsole(objectID_c(), nullptr, nullptr, 0);
}

}  // namespace

// NextPlayer is asked only from turn 1 on. While it finds another player the turn stays the same
// and PrepPlayer takes over; otherwise control falls through to the end-of-game test and then the
// change of turn.
bool OnComputerTurnDone(objectID_c, uint32_t seed) {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    if (game->GetGameTurn() >= 1) {
        if (game->NextPlayer()) {
            PrepPlayer(seed);
            return true;
        }
    } else {
        // The deployment turn has no players in turn: the first turn begins.
        SetMultiPlayerTurn0(0);
    }
    if (game->GetScenOverYN()) {
        PostMessageA(ghMainWnd, WM_TFX_GAME_OVER, 0, 0);
        return true;
    }
    random_c* random = access.Random();
    // The sender's seed goes in before NextTurn, so what the turn change draws starts from the
    // same state on every machine that got the message.
    random->SetSeed(seed);
    signed char next = game->NextTurn();
    random->ResetSeed();
    SendWeatherState();
    // Zero from NextTurn means there is no further turn, so the game-over message is posted
    // instead of preparing a player.
    if (next) {
        PrepPlayer(seed);
    } else {
        PostMessageA(ghMainWnd, WM_TFX_GAME_OVER, 0, 0);
    }
    return true;
}

bool PrepPlayer(uint32_t seed) {
    quorGetPointer_c access;
    SendUnhighlightTerrain();
    objectID_c activeId = access.GameInfo()->GetActivePlayer();
    player_c* active = access.Player(activeId);
    bool localHuman = false;
    // The computer test comes first, so a computer player never counts as the local human. A null
    // active player ends in the last branch, as another machine's player.
    if (active != nullptr && active->GetComputerYN()) {
        SetConsole(kConsoleComputer, true);
        SendUnhighlightTerrain();
        access.Random()->SetSeed(seed);
        access.Random()->ResetSeed();
    } else if (active != nullptr && active == access.Player(gLocalPlayerID)) {
        localHuman = true;
        MakeScreenObject(SC_BattleScreen);
        SetConsole(kConsoleLocal, CurrentScreenCode() == SC_BattleScreen);
    } else {
        MakeScreenObject(SC_BattleScreen);
        SetConsole(kConsoleOther, true);
    }
    // The popup's own return screen is queued ahead of the between-turns screen, so the popup is
    // left first.
    if (CurrentScreenCode() == SC_UserErrorTitled && gpCurrentScreen != nullptr) {
        PostSwitch(gpCurrentScreen->m_dwReturnCode);
    }
    PostSwitch(SC_BetweenTurns);
    if (localHuman) {
        ResortUnitBar();
        active->SortPlayerLeaders(1, 0);
        // The switches above are still only queued, so this sees the screen shown before the
        // hand-over.
        if (ScreenIndex(CurrentScreenCode()) == SC_BattleScreen) {
            ScrollUnitBarToUnit(access.GameInfo()->GetActiveUnit(), kBattleBarPlates);
        }
    }
    RenderRecord reset = BuildResetAllUnitActions();
    ProcessGameEvent(reset.Data(), reset.Length());
    return true;
}
