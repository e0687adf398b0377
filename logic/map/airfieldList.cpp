// The airfield list: every owned airfield with the hexes a unit can use it
// from, and the queries air units and their deployment make of it.
#include "entireMap_c.h"
#include "hexGeometry.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"

// Rebuilds the list from scratch. Sides and enemy counts are copied as they stand now, so the
// queries below see a change of owner or of adjacent enemies only after another fill.
void playMap_c::FillAirfieldList() {
    FillUnitMap();
    m_airfieldCount = 0;
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    // Column by column, as the map is stored.
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t hex = HexAt(x, y);
            if (!map->m_artMap.IsHexOnMapYN(hex) || map->m_artMap.GetTerrainId(hex) != terrainAirfield) continue;
            objectID_c owner;
            side_e side;
            map->m_scenMap.GetOwnership(hex, &owner, &side);
            if (!IsSideInRange(side) || !access.Player(owner, 0)) continue;
            // Counted once around the airfield itself; every entry hex of that airfield shares the
            // number.
            const uint8_t enemies = CountAdjacentEnemy(hex, mediumGround, side);
            auto add = [&](coord_t entry) {
                // Once the list is full, further entries are dropped without notice.
                if (m_airfieldCount >= kMaxAirfieldEntries) return;
                m_airfields[m_airfieldCount++] = airfieldEntry_t{hex, entry, enemies, side};
            };
            add(hex);
            for (signed char dir = 0; dir < kNumDirections; ++dir) {
                coord_t next = hex;
                if (map->GetNewHex(dir, &next)) add(next);
            }
        }
    }
}

signed char playMap_c::IsThereAFriendlyAirfieldYN(side_e side) const {
    for (unsigned short i = 0; i < m_airfieldCount; ++i)
        if (m_airfields[i].side == side) return 1;
    return 0;
}

signed char playMap_c::IsLegalAirUnitDeployHexYN(coord_t hex, side_e side) const {
    if (GetUnitID(hex, mediumAir).GetFullId() != 0) return 0;
    for (unsigned short i = 0; i < m_airfieldCount; ++i) {
        const airfieldEntry_t& e = m_airfields[i];
        // An entry hex may be listed for more than one airfield; the first match in list order
        // settles the answer.
        if (!(e.entry == hex)) continue;
        return (e.side == side && e.adjacentEnemies == 0) ? 1 : 0;
    }
    return 0;
}

// Tries up to three passes, each less strict. Pass 0 wants an entry with no enemy beside its
// airfield and no air unit on it, pass 1 accepts occupied entries, and pass 2 also accepts
// airfields with enemies adjacent. With passes at 0 only the strictest is tried; values above 2
// add nothing.
coord_t playMap_c::FindClosestUseableAirfield(coord_t from, side_e side, unsigned char passes) const {
    for (int pass = 0; pass <= 2 && pass <= passes; ++pass) {
        int best = -1;
        unsigned short bestDistance = 0;
        for (unsigned short i = 0; i < m_airfieldCount; ++i) {
            const airfieldEntry_t& e = m_airfields[i];
            if (e.side != side) continue;
            // The starting hex stays eligible even with an air unit on it.
            if (pass == 0 && !(e.entry == from) && GetUnitID(e.entry, mediumAir).GetFullId() != 0) continue;
            if (pass <= 1 && e.adjacentEnemies > 0) continue;
            const unsigned short distance = GetHexDistance(from, e.entry);
            // The strict comparison keeps the earliest entry in the list when distances tie.
            if (best < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        if (best >= 0) return m_airfields[best].entry;
    }
    // Column kMapColumns lies just past the last one, so this hex means that none was found.
    return coord_t{kMapColumns, 0};
}

// Applies the conditions of pass 0 above, but without the exception for the starting hex: an
// occupied entry is refused wherever it is.
coord_t playMap_c::FindClosestAirDeployableHex(coord_t from, side_e side) const {
    int best = -1;
    unsigned short bestDistance = 0;
    for (unsigned short i = 0; i < m_airfieldCount; ++i) {
        const airfieldEntry_t& e = m_airfields[i];
        if (e.side != side || e.adjacentEnemies > 0 || GetUnitID(e.entry, mediumAir).GetFullId() != 0) continue;
        const unsigned short distance = GetHexDistance(from, e.entry);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best >= 0 ? m_airfields[best].entry : coord_t{kMapColumns, 0};
}
