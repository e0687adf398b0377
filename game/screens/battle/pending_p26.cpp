// Stand-ins for the battle-screen operations the in-battle popups call
// (pending_p26.h): each writes a debug line and changes nothing.
#include "pending_p26.h"

#include "win/winapi.h"

void SetBattleScreenNewTurn() { OutputDebugStringA("SetBattleScreenNewTurn: not built yet\n"); }

void EndBattleScreenTurn() { OutputDebugStringA("EndBattleScreenTurn: not built yet\n"); }
