// Operations of the session, the render bridge, the hot keys and the computer
// opponent that the shell calls. They belong to the code of the game session
// and its screens; until that code exists, ShellLinksInterim.cpp answers for
// them as described at each.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "win/wintypes.h"

// The rules library's game-event callback: reacts on the screens and hands
// render records to the engine. (Interim: nothing is shown; 1.)
int32_t ProcessGameEvent(unsigned char* const record, uint32_t length);

// Hands a render record to the engine as its code requires (flags, busy
// retries); false when the engine refused it or there is no engine.
// (Interim: everything but the wait for an attack's animation.)
bool AddRenderCommand(const void* record, uint32_t length);

// The network library's two message callbacks. (Interim: nothing applied; 0.)
LONG OnGameMessage(DWORD from, void* message, DWORD size);
LONG OnSystemMessage(DWORD from, void* message, DWORD size);

// The turn hand-over after a player's turn ended. (Interim: nothing; true.)
bool OnComputerTurnDone(objectID_c player, uint32_t seed);

// The number of movement steps of the render engine's animations.
// (Interim: sent as RDR_SET_NUM_MOVEMENT_STEPS.)
void SendAnimationSpeed(uint32_t steps);

// The hot key of a key the window procedure gave to the hot keys: Escape, F5,
// or a table letter held with Control; for Control+G gridOn is the flipped
// grid flag. (Interim: nothing.)
void DispatchHotKey(UINT vk, bool gridOn);

// The computer opponent plays the active player's whole turn.
// (Interim: nothing.)
void RunComputerOpponent();

// The campaign history of a game a lobby starts (no scenarios played yet).
// (Interim: nothing.)
void InitLobbyCampaignHistory();
