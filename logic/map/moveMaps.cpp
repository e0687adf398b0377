// The move maps of one unit: for every hex, the movement points the unit
// would have left on arriving there and the direction it came from, in its
// own medium and, for a unit that can be flown, in the air. The battle
// screen highlights the reach from them and the computer opponent reads
// them; GetMovePath turns them into a path.
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gameEvent.h"
#include "hexGeometry.h"
#include "moveRules.h"
#include "moveStack_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

// One stack serves every fill, so fills cannot be nested; FillMoveMap empties it before it starts.
moveStack_c gMoveStack;
// The unit the move maps were last filled for.
objectID_c gMoveMapsUnit;

// Also given to hexes a transported unit may fly over but not land on: a fill clears the
// not-reached flag when it gets there, and pass-only stays to bar ending the move.
constexpr unsigned short kOrigin = playMap_c::kMovePassOnly | playMap_c::kMoveNotReached;  // 0x8100
// One past the last direction, 5, so a path trace cannot step back beyond the origin.
constexpr unsigned char kOriginDir = 6;

moveMedium_e MoverMedium(int32_t moveMode) { return moveMode == 2 ? mediumAir : mediumGround; }

// An airfield the unit's side may land on: owned by a player in use of its
// side, with no air unit on it.
bool FriendlyFreeAirfield(const playMap_c& play, coord_t hex, side_e side) {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    if (map->m_artMap.GetTerrainId(hex) != terrainAirfield) return false;
    objectID_c owner;
    side_e ownerSide;
    map->m_scenMap.GetOwnership(hex, &owner, &ownerSide);
    const player_c* holder = access.Player(owner, 0);
    return holder && holder->GetSide() == side && play.GetUnitID(hex, mediumAir).GetFullId() == 0;
}

}  // namespace

void playMap_c::PushMoveStack(coord_t hex, unsigned short points) { gMoveStack.Push(hex, points); }

signed char playMap_c::PopMoveStack(coord_t* hex, unsigned short* points) {
    return gMoveStack.Pop(hex, points) ? 1 : 0;
}

void playMap_c::ClearMoveMap() {
    // m_moveDir is left alone, since a fill writes the direction of each hex it reaches.
    for (playHex_c& cell : m_hexes) {
        cell.m_moveData[mediumGround] = kNoMoveData;
        cell.m_moveData[mediumAir] = kNoMoveData;
    }
    gMoveMapsUnit = objectID_c();
}

objectID_c playMap_c::GetMoveMapsUnit() const { return gMoveMapsUnit; }

// Clears both maps, marks what can be entered, then spreads points through the mover's own medium
// and, for an air-transportable ground unit, through the air. On failure the maps stay empty and
// no unit is recorded as their owner.
signed char playMap_c::FillMoveMaps(objectID_c unitId, objectID_c excluded) {
    quorGetPointer_c access;
    ClearMoveMap();
    FillUnitMap();
    const unit_c* unit = access.Unit(unitId, 0);
    // It can fail because the unit does not exist, hence the null test below; once it succeeds,
    // both the unit and its equipment are known to be present.
    if (!InitMoveMaps(unitId, excluded)) {
        if (unit && !unit->ComputerUnitYN()) RaiseGameEvent(BuildHighlightRequest());
        return 0;
    }
    const int32_t mode = unit->Equipment()->GetMoveMode();
    FillMoveMap(*unit, MoverMedium(mode), unit->GetCurMove(), mode);
    // Only flying a ground unit depends on the sky. In other weather its air cells keep their
    // marks but are never filled, so they stay not reached.
    const skyCondition_e sky = access.ScenInfo()->GetSky();
    if (MoverMedium(mode) == mediumGround && unit->CanIAirTransport() && (sky == skyClear || sky == skyBroken))
        FillMoveMap(*unit, mediumAir, kAirTransportPoints, 2);
    gMoveMapsUnit = unitId;
    if (!unit->ComputerUnitYN()) RaiseGameEvent(BuildHighlightRequest());
    return 1;
}

// Works in two passes over maps that ClearMoveMap has just reset: terrain first opens the cells
// the mover could enter, then other units add flags or close cells again. Impassable cells are
// simply not written, so old data would survive without the reset. The tests that return 0 all
// come before the first write.
signed char playMap_c::InitMoveMaps(objectID_c unitId, objectID_c excluded) {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const unit_c* unit = access.Unit(unitId, 0);
    if (!unit || unit->GetUnitStatus() != statusOnMap) return 0;
    const equipment_c* equipment = unit->Equipment();
    const side_e side = unit->GetUnitSide();
    // A move mode outside the table cannot move; only a unit of a side moves.
    if (!equipment || !IsMoveModeInRange(equipment->GetMoveMode()) || !IsSideInRange(side)) return 0;
    if (unit->HowManyActions(cmd1Move) == 0) return 0;

    const int32_t mode = equipment->GetMoveMode();
    const moveMedium_e medium = MoverMedium(mode);
    const bool airTransport = medium == mediumGround && unit->CanIAirTransport();
    const bool paratroop = airTransport && equipment->IsParatroopYN();
    const bool allTerrain = unit->HasLeaderSpecialPowerYN(power9AllTerrain) != 0;
    const groundCondition_e ground = moveRules::Ground();
    const coord_t own = unit->GetUnitLocation();

    // Passability, by terrain for this mover.
    bool groundPass[kNumTerrains + 1], airPass[kNumTerrains + 1];
    for (int t = 0; t < kNumTerrains; ++t) {
        groundPass[t] =
            GetTerrainMoveCost(t, mode, ground) != 255 || (allTerrain && GetTerrainMoveCost(t, 4, ground) != 255);
        airPass[t] = GetTerrainMoveCost(t, 2, ground) != 255;
    }
    groundPass[kNumTerrains] = airPass[kNumTerrains] = false;  // a terrain outside the table
    const artMapDef_c& art = map->m_artMap;
    const int width = art.GetMapWidth(), height = art.GetMapHeight();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((x & 1) && y == height - 1) continue;  // the missing last hex of an odd column
            const int index = kMapColumns * y + x;
            uint16_t* data = m_hexes[index].m_moveData;
            const coord_t hex = HexAt(x, y);
            if (hex == own) {
                data[mediumGround] = data[mediumAir] = kOrigin;
                continue;
            }
            const int32_t t = art.m_hexes[index].m_terrain;
            const int terrain = IsTerrainInRange(t) ? t : kNumTerrains;
            // An air mover uses only the air cells and skips the exit-hex flag below.
            if (medium == mediumAir) {
                if (airPass[terrain]) data[mediumAir] = kMoveNotReached;
                continue;
            }
            const bool passable = groundPass[terrain];
            if (passable) data[mediumGround] = kMoveNotReached;
            if (paratroop) {
                // A paratroop unit needs ground it could stand on, and either a free friendly
                // airfield or a hex within kParadropReach of where it starts.
                const bool landing =
                    passable && (FriendlyFreeAirfield(*this, hex, side) || GetHexDistance(own, hex) <= kParadropReach);
                data[mediumAir] = landing ? kMoveNotReached : kOrigin;
            } else if (airTransport) {
                data[mediumAir] = FriendlyFreeAirfield(*this, hex, side) ? kMoveNotReached : kOrigin;
            }
            // The unit may end on its own exit hex, but no move goes on from
            // there.
            if (map->m_scenMap.m_hexes[index].GetExitHex().GetFullId() != 0 && moveRules::IsOwnExitHex(*unit, hex))
                for (uint16_t& d : m_hexes[index].m_moveData)
                    if (d != kNoMoveData) d = static_cast<uint16_t>(d | kMoveExitHex);
        }
    }

    // Blocking by the other units.
    const bool noZoc =
        unit->HasLeaderSpecialPowerYN(power18IgnoresZonesOfControl) || unit->CommandEffectOnYN(cmd19BlitzAttack);
    auto mark = [&](coord_t hex, moveMedium_e m, uint16_t flags) {
        // Enemy zones often cover the unit's own hex; a seen-zone flag there would make
        // FillMoveMap refuse to leave the origin. The test also drops the marks the moving unit
        // would put on itself, as it is met in the loop below.
        if (hex == own) return;
        if (playHex_c* cell = OnMapCell(hex)) cell->m_moveData[m] = static_cast<uint16_t>(cell->m_moveData[m] | flags);
    };
    auto block = [&](coord_t hex, moveMedium_e m) {
        if (hex == own) return;
        if (playHex_c* cell = OnMapCell(hex)) cell->m_moveData[m] = kNoMoveData;
    };
    auto zoneOfControl = [&](coord_t hex, moveMedium_e m, uint16_t flag) {
        for (signed char dir = 0; dir < kNumDirections; ++dir) {
            coord_t next = hex;
            if (map->GetNewHex(dir, &next)) mark(next, m, flag);
        }
    };
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        const objectID_c id = quorGetPointer_c::UnitId(slot);
        const unit_c* other = access.Unit(id, 0);
        if (!other || other->GetUnitStatus() != statusOnMap || id == excluded) continue;
        const equipment_c* otherEquipment = other->Equipment();
        if (!otherEquipment) continue;
        const coord_t at = other->GetUnitLocation();
        if (!OnMapCell(at)) continue;
        const moveMedium_e m = MoverMedium(otherEquipment->GetMoveMode());
        const bool seen = !other->IsUnitHiddenYN();
        if (other->GetUnitSide() == side) {
            // Friends can be passed but not stopped on. A friendly ground unit also bars landing
            // on its hex, so for air transport its mark goes into both mediums.
            if (m == medium || airTransport) mark(at, m, kMovePassOnly);
            if (airTransport && m == mediumGround) mark(at, mediumAir, kMovePassOnly);
            continue;
        }
        if (m == medium) {
            // An enemy of this class neither blocks nor has a zone of control in the air. If seen,
            // its hex can only be passed; if unseen, GetMovePath moves the unit back off it.
            if (m == mediumAir && other->GetUnitEquipClass() == class9Bomber) {
                mark(at, m, seen ? kMovePassOnly : kMoveUnseenUnit);
            } else {
                // A seen enemy closes its hex. A hidden one only leaves a flag that the fill
                // ignores, so the hex looks reachable and GetMovePath turns the move into an
                // ambush.
                if (seen)
                    block(at, m);
                else
                    mark(at, m, kMoveHiddenEnemy);
                // A seen zone ends the fill on the hexes it covers; a hidden zone does not affect
                // the fill and stops the unit only when the path is walked.
                if (!noZoc) zoneOfControl(at, m, seen ? kMoveSeenZoc : kMoveHiddenZoc);
            }
            // An enemy on the ground does not stop the flight above it, but it matters for the
            // drop: if seen, the hex is no destination; if hidden, the unit is moved back.
            if (paratroop) mark(at, mediumAir, seen ? kMoveSeenBelow : kMoveHiddenBelow);
        } else if (airTransport) {
            // For a ground unit being flown, only this class closes air hexes and has a zone
            // there. That zone is lifted by the night-drop power, not by noZoc.
            if (other->GetUnitEquipClass() == class8Fighter) {
                if (seen)
                    block(at, m);
                else
                    mark(at, m, kMoveHiddenEnemy);
                if (!unit->HasLeaderNightDropPowerYN()) zoneOfControl(at, m, seen ? kMoveSeenZoc : kMoveHiddenZoc);
            } else {
                mark(at, m, seen ? kMovePassOnly : kMoveUnseenUnit);
            }
        }
    }
    return 1;
}

// Spreads points outward from the unit's hex, pushing a hex again whenever a better way to it is
// found, until the stack is empty. Each cell ends with the most points that can be left on
// arrival. InitMoveMaps must have prepared the cells.
void playMap_c::FillMoveMap(const unit_c& unit, moveMedium_e medium, unsigned short points, int32_t moveMode) {
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    const coord_t origin = unit.GetUnitLocation();
    playHex_c* start = OnMapCell(origin);
    if (!start || start->m_moveData[medium] == kNoMoveData) return;
    const int16_t(*neighbours)[kNumDirections] = moveRules::NeighbourCells(art.GetMapWidth(), art.GetMapHeight());
    const groundCondition_e ground = moveRules::Ground();
    const bool onGround = medium == mediumGround;
    const equipment_c* equipment = unit.Equipment();
    const bool allTerrain = unit.HasLeaderSpecialPowerYN(power9AllTerrain) || moveMode == 4;
    const bool riverAssault =
        (equipment && equipment->IsRiverAssaulterYN()) || unit.HasLeaderSpecialPowerYN(power23RiverCrossing);

    // The cost of a step into each terrain, off and on a road, with the
    // river and all-terrain caps already applied; 255 cannot be entered.
    unsigned short offRoad[kNumTerrains + 1], onRoad[kNumTerrains + 1];
    for (int t = 0; t < kNumTerrains; ++t) {
        unsigned short cost = GetTerrainMoveCost(t, moveMode, ground);
        unsigned short road = GetRoadMoveCost(moveMode, ground);
        // Lowers costs only for terrains 7 and 10: mode 1 on normal ground pays 2 instead of 254
        // for terrain 7.
        if (riverAssault && (t == 7 || t == 10) && cost > 2) cost = 2;
        if (allTerrain) {
            // Takes the cheaper of the mover's own cost and that of mode 4: mode 1 enters terrain
            // 5 on normal ground for 2 instead of 254.
            const unsigned short cap = GetTerrainMoveCost(t, 4, ground);
            if (cost > cap) cost = cap;
            if (road > cap) road = cap;
        }
        offRoad[t] = cost;
        onRoad[t] = road;
    }
    offRoad[kNumTerrains] = onRoad[kNumTerrains] = 255;  // a terrain outside the table

    const unsigned short full = points < kMaxStartPoints ? points : kMaxStartPoints;
    // Pass-only is kept on the origin, so the unit's own hex never counts as a destination.
    start->m_moveData[medium] =
        static_cast<uint16_t>((start->m_moveData[medium] & ~(kMoveNotReached | kMovePoints)) | full);
    start->m_moveDir[medium] = kOriginDir;
    gMoveStack.Clear();
    PushMoveStack(origin, full);

    coord_t c;
    unsigned short p;
    while (PopMoveStack(&c, &p)) {
        const int from = kMapColumns * c.y + c.x;
        const unsigned short data = m_hexes[from].m_moveData[medium];
        const unsigned have = data & kMovePoints;
        // The cell may have gained points since this entry was pushed; the newer entry then does
        // the work. Hexes in a seen zone or on the unit's own exit hex can be reached, but no step
        // leaves them.
        if (have > p || have == 0 || (data & (kMoveSeenZoc | kMoveExitHex))) continue;
        const int elevation = art.m_hexes[from].m_elevation;
        const int16_t* around = neighbours[from];
        for (int k = 0; k < kNumDirections; ++k) {
            const int to = around[k];
            if (to < 0) continue;
            playHex_c& next = m_hexes[to];
            const unsigned short nd = next.m_moveData[medium];
            if (nd == kNoMoveData) continue;
            const unsigned nHave = nd & kMovePoints;
            // Every step costs at least 1, so a neighbour that already has as many points cannot
            // gain from here.
            if (nHave >= have) continue;

            const mapHexInfo_c& hex = art.m_hexes[to];
            const int terrain = IsTerrainInRange(hex.m_terrain) ? hex.m_terrain : kNumTerrains;
            // The way back is stored for the path trace and also picks the road bit of the hex
            // being entered: a step in direction 1 gives 4, tested as bit 5.
            const int back = (k + 3) % kNumDirections;
            const bool road = onGround && (hex.m_road & (1u << (back + 1)));
            unsigned cost = road ? onRoad[terrain] : offRoad[terrain];
            if (cost >= 255) continue;
            if (onGround) {
                // The division drops fractions, so a difference smaller than one level counts as
                // flat in either direction.
                const int e = (hex.m_elevation - elevation) / entireMap_c::kElevationPerLevel;
                if (e >= 3 || e <= -3) {
                    // Three levels or more, up or down, can be crossed only by road, even by an
                    // all-terrain unit, which is merely spared the 2 extra points. Gentler
                    // descents cost nothing.
                    if (!road) continue;
                    if (!allTerrain) cost += 2;
                } else if (e > 0 && !allTerrain) {
                    // A road saves one level: climbing two levels into terrain of cost 2 takes 4
                    // points off the road, but 1 + 1 = 2 on it.
                    cost += road ? e - 1 : e;
                }
            }
            unsigned left;
            // Only the origin still has the full allowance, so this lets a unit make one step it
            // cannot afford: with 3 points it enters a hex costing 4 or 254 and arrives with 0.
            if (cost > full && have == full)
                left = 0;
            else if (cost <= have && have - cost >= nHave)
                left = have - cost;
            else
                continue;
            // A hex reached with 0 points and one not yet reached both hold 0, so the flag must
            // tell them apart.
            if (!(nd & kMoveNotReached) && left <= nHave) continue;
            next.m_moveData[medium] = static_cast<uint16_t>((nd & ~(kMoveNotReached | kMovePoints)) | left);
            // Written together with the points, so the hex this direction leads to has more points
            // than this one, as GetMovePath requires at each step back.
            next.m_moveDir[medium] = static_cast<uint8_t>(back);
            if (left != 0) PushMoveStack(HexAt(to % kMapColumns, to / kMapColumns), static_cast<unsigned short>(left));
        }
    }
}
