// What the movement code shares: the medium a unit stands in on the unit
// map, whether a hex belongs to the unit's own player as an exit hex, and
// the ground condition of the map.
#pragma once

#include <cstdint>

#include "hexGeometry.h"
#include "objectID.h"
#include "rulesTypes.h"

class unit_c;

namespace moveRules {

// The medium of the map's unit index: air for classes 8 and 9.
moveMedium_e IndexMedium(const unit_c& unit);
// The hex's exit-hex player is a player in use and the unit's own.
bool IsOwnExitHex(const unit_c& unit, coord_t hex);
// 1 when the art map is frozen.
groundCondition_e Ground();
// For every cell (39 * y + x) the cells of its six neighbours on a map of
// that size, in direction order; -1 where a neighbour is off the map.
const int16_t (*NeighbourCells(int width, int height))[kNumDirections];

}  // namespace moveRules
