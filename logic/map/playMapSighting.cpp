// The fog of war: which hexes each side sees on the ground and in the air,
// the recon screens that hide a side's units, and from these which enemy
// units each side sees (through each unit's sighting test).
#include "entireMap_c.h"
#include "hexGeometry.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

namespace {

// Level of a hex at distance d within range: seen outright next to the
// spotter (or with fullYN), else fading with distance.
unsigned LevelAt(unsigned d, unsigned range, bool full) { return (d <= 1 || full) ? kSpotOutright : range - d + 1; }

}  // namespace

// Gives the corners of a box around hex, clipped to the map. The box reaches one hex further than
// range, so the sighting loops still test the true distance of each hex in it. With hex.x 2 and
// range 3 the reach is 4, and low.x is clipped from -2 to 0. Either pointer may be null.
void playMap_c::GetSearchBox(coord_t hex, unsigned short range, coord_t* low, coord_t* high) const {
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    const int reach = range + 1;
    auto clip = [](int v, int limit) { return static_cast<int16_t>(v < 0 ? 0 : (v > limit - 1 ? limit - 1 : v)); };
    if (low) *low = coord_t{clip(hex.x - reach, art.GetMapWidth()), clip(hex.y - reach, art.GetMapHeight())};
    if (high) *high = coord_t{clip(hex.x + reach, art.GetMapWidth()), clip(hex.y + reach, art.GetMapHeight())};
}

// Works in one of two modes. With an empty unit id it raises the side's air sighting and its
// ground or by-air sighting; with a unit id it writes that unit's recon screen and leaves sighting
// alone. Sighting levels only go up here, so a rebuild must clear them first, and the order of the
// spotters does not matter.
void playMap_c::AlterSightingFromHex(coord_t hex, unsigned short groundRange, unsigned short airRange, side_e side,
                                     objectID_c unit, signed char checkLOSYN, signed char fullYN, signed char byAirYN) {
    if (!IsSideInRange(side)) return;
    const entireMap_c* map = quorGetPointer_c().Map();
    const bool recon = unit.GetFullId() != 0;
    coord_t low, high;
    GetSearchBox(hex, groundRange > airRange ? groundRange : airRange, &low, &high);
    for (int x = low.x; x <= high.x; ++x) {
        for (int y = low.y; y <= high.y; ++y) {
            const coord_t h = HexAt(x, y);
            playHex_c* cell = OnMapCell(h);
            if (!cell) continue;
            const unsigned d = GetHexDistance(hex, h);
            // Sighting in the air ignores both line of sight and byAirYN.
            if (!recon && d <= airRange) Raise(cell->m_spot[mediumAir][side], LevelAt(d, airRange, fullYN));
            // Past this test d is at most groundRange, so the unsigned range - d + 1 in LevelAt
            // cannot wrap. With range 4 it gives 3 at distance 2 and 1 at distance 4.
            if (d > groundRange) continue;
            const unsigned level = LevelAt(d, groundRange, fullYN);
            if (recon) {
                if (level > cell->m_screenLevel[side]) {
                    cell->m_screenLevel[side] =
                        static_cast<uint8_t>(groundRange - d + 1 > 255 ? 255 : groundRange - d + 1);
                    cell->m_screeningUnit[side] = unit;
                }
            } else if (byAirYN) {
                Raise(cell->m_spotByAir[side], level);
            } else if (d <= 1 || !checkLOSYN || map->CheckLOSPath(hex, h)) {
                // A neighbouring hex needs no line of sight, and the path is traced only when the
                // earlier conditions do not already settle it.
                Raise(cell->m_spot[mediumGround][side], level);
            }
        }
    }
}

// Raises the same levels as AlterSightingFromHex does without fullYN, but tests the unit in each
// hex as soon as its level rises. It returns 1 if any such test gave a nonzero answer, on which
// MoveUnit withdraws the undo.
signed char playMap_c::AlterSightingDuringMove(coord_t hex, unsigned short groundRange, unsigned short airRange,
                                               side_e side, signed char checkLOSYN, signed char byAirYN,
                                               signed char movingYN) {
    if (!IsSideInRange(side)) return 0;
    const entireMap_c* map = quorGetPointer_c().Map();
    signed char revealed = 0;
    coord_t low, high;
    GetSearchBox(hex, groundRange > airRange ? groundRange : airRange, &low, &high);
    for (int x = low.x; x <= high.x; ++x) {
        for (int y = low.y; y <= high.y; ++y) {
            const coord_t h = HexAt(x, y);
            playHex_c* cell = OnMapCell(h);
            if (!cell) continue;
            const unsigned d = GetHexDistance(hex, h);
            // Raise has to come first: it stores the new level before the unit is tested, and a
            // hex whose level did not rise is not tested at all.
            if (d <= airRange && Raise(cell->m_spot[mediumAir][side], LevelAt(d, airRange, false)) &&
                CheckForSightedUnitInHex(h, side, mediumAir, movingYN))
                revealed = 1;
            if (d > groundRange) continue;
            const unsigned level = LevelAt(d, groundRange, false);
            bool raised;
            if (byAirYN)
                raised = Raise(cell->m_spotByAir[side], level);
            else if (d <= 1 || !checkLOSYN || map->CheckLOSPath(hex, h))
                raised = Raise(cell->m_spot[mediumGround][side], level);
            else
                raised = false;
            if (raised && CheckForSightedUnitInHex(h, side, mediumGround, movingYN)) revealed = 1;
        }
    }
    return revealed;
}

signed char playMap_c::CheckForSightedUnitInHex(coord_t hex, side_e side, moveMedium_e medium, signed char movingYN) {
    unit_c* unit = quorGetPointer_c().Unit(GetUnitID(hex, medium), 0);
    if (!unit || unit->GetUnitSide() == side) return 0;
    return unit->SetSightStatus(movingYN, 0);
}

// Goes through the unit slots rather than the hexes, so it tests the other side's units wherever
// they stand. It suits a full rebuild, after the levels are complete.
signed char playMap_c::UpdateUnitSighting(side_e side, signed char movingYN) {
    quorGetPointer_c access;
    signed char any = 0;
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        unit_c* unit = access.Unit(quorGetPointer_c::UnitId(slot), 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap || unit->GetUnitSide() == side) continue;
        // There is no early return, because the remaining units still need their sight status set.
        if (unit->SetSightStatus(movingYN, 0)) any = 1;
    }
    return any;
}

// Builds one side's screens afresh, so a recon unit that has moved leaves no old level behind.
// Only the levels are cleared: a hex at level 0 can still hold an earlier id in m_screeningUnit.
void playMap_c::SetReconScreens(side_e side) {
    if (!IsSideInRange(side)) return;
    for (playHex_c& cell : m_hexes) cell.m_screenLevel[side] = 0;
    quorGetPointer_c access;
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        const objectID_c id = quorGetPointer_c::UnitId(slot);
        const unit_c* unit = access.Unit(id, 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap || unit->GetUnitEquipClass() != class3Recon ||
            unit->GetUnitSide() != side)
            continue;
        const unsigned char range = unit->GetUnitSpotRange();
        // Passing the unit's id is what selects the screen mode, in which line of sight plays no
        // part.
        AlterSightingFromHex(unit->GetUnitLocation(), range, range, side, id, 0,
                             unit->CommandEffectOnYN(cmd25ReconPatrol), 0);
    }
}

// Rebuilds all sighting in a fixed order: screens and cleared levels, then owned places, then each
// unit's spotting, and last the tests of the units. Clearing later would wipe levels already
// raised, and testing sooner would judge units by levels that are not complete.
void playMap_c::InitSighting() {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    for (int s = 0; s < kSides; ++s) {
        SetReconScreens(static_cast<side_e>(s));
        for (playHex_c& cell : m_hexes) {
            cell.m_spot[mediumGround][s] = 0;
            cell.m_spot[mediumAir][s] = 0;
            cell.m_spotByAir[s] = 0;
        }
    }
    // Owned towns and airfields let their owners see them and around them.
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t hex = HexAt(x, y);
            if (!map->m_artMap.IsConquerableTerrainYN(hex)) continue;
            objectID_c owner;
            side_e side;
            map->m_scenMap.GetOwnership(hex, &owner, &side);
            if (!access.Player(owner, 0)) continue;
            // At range 1 LevelAt gives kSpotOutright for the hex and for its neighbours, as both
            // lie within distance 1.
            AlterSightingFromHex(hex, 1, 1, side, objectID_c(), 0, 0, 0);
        }
    }
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        unit_c* unit = access.Unit(quorGetPointer_c::UnitId(slot), 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
        unit->SetUnitInfo(infoSightedThisTurn, 0);
        unit->DoUnitSpotting(unit->GetUnitLocation());
    }
    // The argument is the side that looks, so this call tests the units that are not on side0.
    UpdateUnitSighting(side0, 0);
    UpdateUnitSighting(side1, 0);
}

// Returns the side's lowest ground level among four probes at the edges of the search box,
// straight up, left, right and down from hex. Hexes between the probes do not count. For range 2
// the probes lie 3 away, because GetSearchBox reaches one further, unless the map's edge clips
// them.
unsigned char playMap_c::GetWorstSurroundingSpotLevel(side_e side, coord_t hex, unsigned char range) const {
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    coord_t low, high;
    GetSearchBox(hex, range, &low, &high);
    // The four probes and the step that brings each back onto the map when it
    // falls on the missing last hex of an odd column.
    struct probe_t {
        coord_t at;
        int dx, dy;
    };
    const probe_t probes[4] = {
        {{hex.x, low.y}, 0, 1},    // up: moved down
        {{low.x, hex.y}, 1, 0},    // left: moved right
        {{high.x, hex.y}, -1, 0},  // right: moved left
        {{hex.x, high.y}, 0, -1},  // down: moved up
    };
    unsigned worst = kSpotOutright;
    for (const probe_t& p : probes) {
        coord_t at = p.at;
        // GetSpotLevel answers 0 off the map, so a probe left on the missing hex would pull the
        // result down to 0. On a map 20 high, the down probe at (5, 19) moves to (5, 18), and a
        // left probe there moves to (6, 19).
        if ((at.x & 1) && at.y == art.GetMapHeight() - 1) {
            at.x = static_cast<int16_t>(at.x + p.dx);
            at.y = static_cast<int16_t>(at.y + p.dy);
        }
        const unsigned level = GetSpotLevel(at, side, mediumGround);
        if (level < worst) worst = level;
    }
    return static_cast<unsigned char>(worst);
}
