// Stand-ins for movement's answers that deployment and the map tests call,
// until movement is built: a hex is legal for a unit when it is on the map
// and, for a ground unit, neither held by the other side nor impassable;
// a terrain is impassable on the ground where no move mode can enter it.
// Each says so in a debug line and changes nothing.
#include "debugLine.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

signed char playMap_c::IsLegalHexYN(objectID_c unitId, coord_t hex) const {
    NotBuiltYet("playMap_c::IsLegalHexYN");
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const unit_c* unit = access.Unit(unitId, 1);
    if (!unit || !map->m_artMap.IsHexOnMapYN(hex)) return 0;
    if (unit->IsAirUnitYN()) return 1;
    objectID_c owner;
    side_e ownerSide;
    map->m_scenMap.GetOwnership(hex, &owner, &ownerSide);
    const player_c* holder = access.Player(owner, 0);
    if (holder && holder->GetSide() != unit->GetUnitSide()) return 0;
    const equipment_c* equipment = unit->Equipment();
    const int32_t mode = equipment ? equipment->GetMoveMode() : -1;
    const groundCondition_e ground = map->m_artMap.GetFrozenYN() == 1 ? groundFrozen : groundDry;
    return GetTerrainMoveCost(map->m_artMap.GetTerrainId(hex), mode, ground) != 255 ? 1 : 0;
}

unsigned short playMap_c::GetTerrainMoveCost(int32_t terrain, int32_t moveMode, groundCondition_e) {
    NotBuiltYet("playMap_c::GetTerrainMoveCost");
    if (!IsTerrainInRange(terrain) || !IsMoveModeInRange(moveMode)) return 255;
    if (terrain == 18) return 255;
    const bool air = moveMode == 2;
    const bool blocksGround = terrain == 6 || terrain == 11 || terrain == 12 || terrain == 14 || terrain == 17;
    return (!air && blocksGround) ? 255 : 1;
}
