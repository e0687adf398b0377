// The end-of-scenario routing screen.
#include "ScrCineWinLoseClass.h"

#include "MainLoop.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

// Turns entry into an onward switch. The base reset runs first, and the next screen is posted to
// the main window, so this reset returns before that request is handled.
bool ScrCineWinLoseClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    gShellServices.StopMusic();
    const bool multiplayer = quorGetPointer_c().GameInfo()->GetMultiPlayerYN() != 0;
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, multiplayer ? SC_MultiplayerResults : SC_MissionResults, 0);
    return true;
}
