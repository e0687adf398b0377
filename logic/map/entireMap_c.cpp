/*
 * Answers questions that need the drawn map and the scenario map together, or the relation between
 * two hexes: the neighbour in a direction, the rough heading, the difference in level, and whether
 * a hex can be conquered. Conquest checks look at ownership first and then at the hex itself.
 */
#include "entireMap_c.h"

#include <cstdlib>

#include "player_c.h"
#include "quorGetPointer_c.h"

// Moves the hex one step in place; when the step would leave the map it returns 0 and leaves the
// hex untouched.
signed char entireMap_c::GetNewHex(signed char dir, coord_t* hex) const {
    if (!hex || dir < 0 || dir >= kNumDirections) return 0;
    const coord_t next = NeighbourHex(*hex, dir);
    if (next.x < 0 || next.x >= m_artMap.GetMapWidth() || next.y < 0 || next.y >= m_artMap.GetMapHeight()) return 0;
    if (!m_artMap.IsHexOnMapYN(next)) return 0;
    *hex = next;
    return 1;
}

signed char entireMap_c::GetHexDir(coord_t from, coord_t to) const {
    // Both differences are doubled so that the half-row shift of odd columns stays a whole number.
    const int dX = 2 * (to.x - from.x);
    const int dY = (2 * to.y + (to.x & 1)) - (2 * from.y + (from.x & 1));
    if (dX == 0 && dY == 0) return dirN;
    if (dY == 0 && dX % 4 == 0) return dX > 0 ? dirNE : dirNW;
    // Steeper than 3 to 2 counts as north or south. From (0,0) to (1,2), dX is 2 and dY is 5, and
    // 10 > 6 gives south; to (1,1), 6 against 6 gives southeast.
    const int slope2 = 2 * std::abs(dY);
    const int slope3 = 3 * std::abs(dX);
    if (slope2 > slope3) return dY > 0 ? dirS : dirN;
    // Along a hex side, or mostly horizontal: by quadrant.
    if (dY >= 0) return dX >= 0 ? dirSE : dirSW;
    return dX >= 0 ? dirNE : dirNW;
}

short entireMap_c::GetElevDiff(coord_t from, coord_t to) const {
    const int diff = static_cast<int>(m_artMap.GetElevation(to)) - m_artMap.GetElevation(from);
    // Division truncates toward zero, so less than a full level either way gives 0.
    return static_cast<short>(diff / kElevationPerLevel);
}

signed char entireMap_c::IsConquerHexYN(coord_t hex) const {
    if (!m_artMap.IsHexOnMapYN(hex)) return 0;
    if (m_scenMap.Cell(hex.x, hex.y)->HasVictoryMarkYN()) return 1;
    return m_artMap.IsConquerableTerrainYN(hex);
}

signed char entireMap_c::IsConquerableHexYN(coord_t hex, side_e side) const {
    if (!m_artMap.IsHexOnMapYN(hex)) return 0;
    // With sideNone the ownership tests are skipped and only the hex itself decides.
    if (side == side0 || side == side1) {
        objectID_c owner;
        side_e ownerSide;
        m_scenMap.GetOwnership(hex, &owner, &ownerSide);
        if (ownerSide == side) return 0;
        if (!quorGetPointer_c().Player(owner, 0)) return 0;
    } else if (side != sideNone) {
        return 0;
    }
    return IsConquerHexYN(hex);
}

bool entireMap_c::IsTallTerrain(int32_t terrain) {
    switch (terrain) {
    case 1:
    case 3:
    case 5:
    case 9:
    case 13:
    case 16: return true;
    default: return false;
    }
}
