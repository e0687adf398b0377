// The render bridge: the one way from the game to the render engine.
// ProcessGameEvent is the rules library's game-event callback and also takes
// the main program's own records; it reacts on the screens, turns hexes into
// world points, expands a move into one command per path section and a fight
// into attack and damage commands, and hands the records to AddRenderCommand.
// Animated commands are waited for by running further passes of the main
// loop while the rules call that raised the event is still on the stack.
//
// What the battle screen relies on:
// - a move, a retreat, a destroy and an attack are waited for before the
//   rules call returns; during the wait gbWaitingForAnimation is set, the
//   console mode is 0, no network poll or pick happens, WM_CLOSE is dropped,
//   a left click hurries the animation, and a WM_QUIT ends the wait and is
//   posted again for the main loop;
// - a fight shows each result row: for the local attacker or defender the
//   console gets the before cards, then the after cards and a 1.5 s pause
//   (none when hurried or with animations off); for another player's attack
//   the camera centres on the defender;
// - a box message opens the event popup (35) only on the battle and
//   deployment screens; a debug text goes to the console's message list;
// - a highlight is sent only on the local player's turn for its active unit.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "win/wintypes.h"

struct cardDisplay_t;
class unit_c;

// 1, or 0 when a hex could not be turned into a world point (nothing sent).
int32_t ProcessGameEvent(unsigned char* const record, uint32_t length);
// Hands a record to the engine as its code asks (flags, retries while busy,
// the wait after an attack); false when the engine refused it or there is
// no engine. Codes that never go to the engine answer true.
bool AddRenderCommand(const void* record, DWORD length);

// Runs main-loop passes until the engine's animations are done.
void WaitForRenderAnimationToFinish(bool updateButtons);
// Blocks the thread for ms milliseconds; no message is handled meanwhile.
void WaitMilliseconds(DWORD ms);

// The move (code 5) or retreat (11) of the move-path record, one command per
// section; false when a point could not be converted.
bool SendMovePathSections(uint32_t code, objectID_c unit);
// The bend class at p1 of the path p0, p1, p2 (world points): 3 straight,
// 1 and 2 one way, 4 and 5 the other, 2 and 4 the sharp ones.
int32_t ClassifyTurn(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

bool SendUnhighlightTerrain();
bool SendHighlightTerrain();
// The damage level of the strength ratio: queued, or at once.
bool SendDamageState(objectID_c unit, double strengthRatio, bool immediate);
// The attack animation, then the target's damage level from its card.
bool SendUnitAttack(objectID_c attacker, objectID_c target, const cardDisplay_t& targetCard);
// The unit of a slot, placed in the scene with its state, when it is on the
// map; false when its hex could not be converted.
bool PlaceUnitInScene(uint32_t unitIndex);
// While the units of a new battlefield wait for their placement the view
// holds none of them: a record of one unit's shown state, damage,
// equipment, ammunition or actions left is then not sent (the view would
// refuse it), since PlaceUnitInScene gives each unit the state it has when
// it is placed.
void SetUnitsAwaitPlacement(bool waiting);
// Where the unit may deploy, optionally centring the camera on the first
// such hex first.
bool SendDeployHighlight(objectID_c unit, bool centreCamera);
bool SendShowLods(bool on);
bool SendAnimationSpeed(uint32_t steps);
bool SendWeatherState();
bool SendResetCameraRotation();
