// Stand-ins for the session and battle-screen operations the in-battle popups
// call (pending_p26.h): each writes a debug line and changes nothing.
#include "pending_p26.h"

#include "win/winapi.h"

uint32_t gBoxScreenCode = 0;
objectID_c gBoxPictureID;
uint32_t gBoxExtraWord = 0;
objectID_c gForceResultPlayerID;
objectID_c gLeftPlayerID;

LONG SendConcedeGame(objectID_c) {
    OutputDebugStringA("SendConcedeGame: not built yet\n");
    return 0;
}

LONG ApplyForcedResult(side_e, victory_e) {
    OutputDebugStringA("ApplyForcedResult: not built yet\n");
    return 0;
}

void SetBattleScreenNewTurn() { OutputDebugStringA("SetBattleScreenNewTurn: not built yet\n"); }

void EndBattleScreenTurn() { OutputDebugStringA("EndBattleScreenTurn: not built yet\n"); }
