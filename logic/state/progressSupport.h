// The unit operations that the game progress runs at the start and end of a
// player's turn and that units do not offer yet: the turn resets, a waiting
// reinforcement's arrival and taking a unit off the map by the rules. Each
// does the part of the full rule that game progress relies on (placement,
// statuses, the infos that are reset, the events the display must see, the
// sighting after a placement); the order bookkeeping that also runs at these
// points (counters, standing orders, actions left) is not done here.
// Library-internal.
#pragma once

#include "objectID.h"
#include "rulesTypes.h"

class player_c;
class unit_c;

namespace progressSupport {

// The player of a slot 0..3 whatever its state; null for another slot.
player_c* PlayerSlot(int slot);
// The unit of a roster entry when it is in use.
unit_c* RosterUnit(const player_c& player, int entry);
// The id number of an equipment id below 1000, else -1.
int EquipNumber(objectID_c equipment);

// The resets at the start and at the end of the owner's turn: the infos
// cleared in their order (a mounted or air-carried unit is set down, with
// its events), combats and suppression 0.
void StartTurnUnitFlags(unit_c& unit);
void EndTurnUnitFlags(unit_c& unit);
// Places a waiting reinforcement on its planned hex, or on the nearest free
// reinforcement hex of its player with no enemy ground unit on or next to
// it (an air unit: the nearest free entry hex of a friendly airfield).
// Raises RDR_DEPLOY; false when no hex is found.
bool DeployReinforcement(unit_c& unit);
// Takes a unit on the map off it by the rules (status 3), raises
// RDR_REMOVE_UNIT and runs the end-of-scenario test.
bool UndeployByRules(unit_c& unit);

}  // namespace progressSupport
