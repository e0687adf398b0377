// Operations of the game session and of the battle screen that the in-battle
// popups call and that are not part of the program yet. pending_p26.cpp
// stands in for them (each writes a debug line and changes nothing) until
// their owners' code takes their place.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"
#include "win/wintypes.h"

// ---- Session state (game messages and the render bridge) ----
extern uint32_t gBoxScreenCode;          // 35 while the box-message popup is requested
extern objectID_c gBoxPictureID;         // what the box-message popup shows beside its text
extern uint32_t gBoxExtraWord;           // carried with the box message, not used
extern objectID_c gForceResultPlayerID;  // the player whose concession is being answered
extern objectID_c gLeftPlayerID;         // the player whose session ended

// ---- Game messages ----
// Broadcasts the concession of the player (and applies it here).
LONG SendConcedeGame(objectID_c player);
// Applies the forced result of a side on this machine only, with the current
// random seed, as the receive handler applies a message.
LONG ApplyForcedResult(side_e side, victory_e result);

// ---- The battle screen ----
// The next entry of the battle screen starts the turn (timer, first unit).
void SetBattleScreenNewTurn();
// Ends the local player's turn as the end-turn button does.
void EndBattleScreenTurn();
