// What it costs to enter each terrain by each kind of movement, and where a
// unit may stand or retreat to.
#include "entireMap_c.h"
#include "equipment_c.h"
#include "moveRules.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

// Movement points to enter a terrain, by terrain, move mode (2 is the air)
// and ground condition (normal, frozen). 255 is impassable; 254 can only be
// entered as the first step of a move made with the full allowance.
constexpr unsigned char kTerrainCost[kNumTerrains][kNumMoveModes][2] = {
    {{1, 1}, {2, 2}, {1, 1}, {1, 1}, {1, 1}},                      // 0
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},                      // 1
    {{1, 1}, {1, 2}, {1, 1}, {1, 1}, {1, 1}},                      // 2
    {{2, 2}, {4, 254}, {1, 1}, {2, 2}, {1, 1}},                    // 3
    {{1, 1}, {3, 3}, {1, 1}, {2, 2}, {2, 2}},                      // 4
    {{4, 2}, {254, 3}, {1, 1}, {4, 3}, {2, 1}},                    // 5
    {{255, 255}, {255, 255}, {1, 1}, {255, 255}, {255, 255}},      // 6
    {{254, 2}, {254, 3}, {1, 1}, {4, 2}, {254, 2}},                // 7
    {{1, 1}, {2, 3}, {1, 1}, {1, 2}, {1, 1}},                      // 8
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},                      // 9
    {{2, 2}, {4, 4}, {1, 1}, {1, 1}, {1, 1}},                      // 10
    {{255, 255}, {255, 255}, {1, 1}, {255, 255}, {255, 255}},      // 11
    {{255, 255}, {255, 255}, {1, 1}, {255, 255}, {255, 255}},      // 12
    {{2, 2}, {3, 254}, {1, 1}, {3, 3}, {1, 1}},                    // 13
    {{255, 255}, {255, 255}, {1, 1}, {255, 255}, {255, 255}},      // 14
    {{4, 2}, {254, 3}, {1, 1}, {254, 3}, {2, 1}},                  // 15
    {{2, 2}, {4, 254}, {1, 1}, {2, 2}, {1, 1}},                    // 16
    {{255, 255}, {255, 255}, {1, 1}, {255, 255}, {255, 255}},      // 17
    {{255, 255}, {255, 255}, {255, 255}, {255, 255}, {255, 255}},  // 18
    {{2, 2}, {4, 254}, {1, 1}, {2, 2}, {1, 1}},                    // 19
    {{2, 2}, {4, 254}, {1, 1}, {2, 2}, {1, 1}},                    // 20
    {{2, 2}, {4, 254}, {1, 1}, {2, 2}, {1, 1}},                    // 21
};

// Movement points to follow a road, by move mode and ground condition.
constexpr unsigned char kRoadCost[kNumMoveModes][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};

// Any condition other than groundFrozen reads the first column: terrain 5 costs mode 0 4 points on
// normal ground and 2 on frozen.
int GroundIndex(groundCondition_e ground) { return ground == groundFrozen ? 1 : 0; }

}  // namespace

namespace moveRules {

moveMedium_e IndexMedium(const unit_c& unit) { return unit.IsAirUnitYN() ? mediumAir : mediumGround; }

// The ID numbers are compared without their type, so the unit's player must also be of type
// Player; otherwise an ID of another kind with the same number could match.
bool IsOwnExitHex(const unit_c& unit, coord_t hex) {
    quorGetPointer_c access;
    const objectID_c exitPlayer = access.Map()->m_scenMap.GetExitHex(hex);
    return access.Player(exitPlayer, 0) && exitPlayer.GetID() == unit.GetUnitPlayer().GetID() &&
           unit.GetUnitPlayer().GetType() == Player;
}

groundCondition_e Ground() { return quorGetPointer_c().ScenInfo()->GetGroundCondition(); }

// All callers share one static table, rebuilt only when the map size differs from the last call. A
// pointer kept from an earlier call therefore shows the new map's neighbours after a rebuild. The
// row stride stays kMapColumns whatever the width, so the cell numbers match m_hexes.
const int16_t (*NeighbourCells(int width, int height))[kNumDirections] {
    static int16_t table[kMapCells][kNumDirections];
    static int tableWidth = -1, tableHeight = -1;
    if (width != tableWidth || height != tableHeight) {
        // An odd column is one hex shorter: with height 10, the hex at x 1, y 9 is off the map
        // while x 2, y 9 is on it.
        auto onMap = [&](int x, int y) {
            return x >= 0 && x < width && y >= 0 && y < height && !((x & 1) && y == height - 1);
        };
        for (int y = 0; y < kMapRows; ++y)
            for (int x = 0; x < kMapColumns; ++x)
                for (int k = 0; k < kNumDirections; ++k) {
                    const int nx = x + kNeighbourStep[x & 1][k][0], ny = y + kNeighbourStep[x & 1][k][1];
                    // With 39 columns a neighbour at x 2, y 3 is stored as 39 * 3 + 2 = 119.
                    table[kMapColumns * y + x][k] = static_cast<int16_t>(onMap(nx, ny) ? kMapColumns * ny + nx : -1);
                }
        tableWidth = width;
        tableHeight = height;
    }
    return table;
}

}  // namespace moveRules

// Out-of-range input costs 255, the same as impassable terrain, so callers may pass a mode of -1
// without testing it first.
unsigned short playMap_c::GetTerrainMoveCost(int32_t terrain, int32_t moveMode, groundCondition_e ground) {
    if (!IsTerrainInRange(terrain) || !IsMoveModeInRange(moveMode)) return 255;
    return kTerrainCost[terrain][moveMode][GroundIndex(ground)];
}

unsigned char playMap_c::GetRoadMoveCost(int32_t moveMode, groundCondition_e ground) {
    if (!IsMoveModeInRange(moveMode)) return 255;
    return kRoadCost[moveMode][GroundIndex(ground)];
}

// An air unit may stand on any hex of the map, so it is answered before ownership and terrain are
// read. For the rest, a hex held by a player of another side is refused, while one with no known
// holder passes on to the terrain test. Other units on the hex are not considered here.
signed char playMap_c::IsLegalHexYN(objectID_c unitId, coord_t hex) const {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const unit_c* unit = access.Unit(unitId, 0);
    if (!unit || !map->m_artMap.IsHexOnMapYN(hex)) return 0;
    if (unit->IsAirUnitYN()) return 1;
    objectID_c owner;
    side_e ownerSide;
    map->m_scenMap.GetOwnership(hex, &owner, &ownerSide);
    const player_c* holder = access.Player(owner, 0);
    if (holder && holder->GetSide() != unit->GetUnitSide()) return 0;
    const equipment_c* equipment = unit->Equipment();
    const int32_t mode = equipment ? equipment->GetMoveMode() : -1;
    const groundCondition_e ground = moveRules::Ground();
    const terrainID_e terrain = map->m_artMap.GetTerrainId(hex);
    if (GetTerrainMoveCost(terrain, mode, ground) != 255) return 1;
    // The all-terrain leader borrows the costs of mode 4, which still has 255 for some terrains,
    // such as 6, so the power does not open every hex.
    return (unit->HasLeaderSpecialPowerYN(power9AllTerrain) && GetTerrainMoveCost(terrain, 4, ground) != 255) ? 1 : 0;
}

// Needs a hex free of ground units, then accepts it on terrain cost, on the all-terrain power, or
// on a road. Ownership is not tested, unlike in IsLegalHexYN.
signed char playMap_c::IsLegalRetreatHex(coord_t hex, signed char dir, moveMode_e mode, groundCondition_e ground,
                                         signed char power9YN) const {
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    if (!art.IsHexOnMapYN(hex) || GetUnitID(hex, mediumGround).GetFullId() != 0) return 0;
    const terrainID_e terrain = art.GetTerrainId(hex);
    if (GetTerrainMoveCost(terrain, mode, ground) != 255) return 1;
    if (power9YN && GetTerrainMoveCost(terrain, 4, ground) != 255) return 1;
    // A road leading back toward the hex the unit retreats from.
    if (dir < 0 || dir >= kNumDirections) return 0;
    // Road bits start at bit 1, one per direction, and the opposite of a direction is three
    // further round: a retreat in direction 1 looks for a road toward direction 4, which is bit 5.
    // Such a road admits the unit even where the terrain costs 255.
    return (art.GetRoad(hex) & (1u << ((dir + 3) % kNumDirections + 1))) ? 1 : 0;
}
