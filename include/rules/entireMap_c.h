// The one map object of the game: the art map, the scenario map and the play
// map, in that order, with the geometry the rules share: stepping to a
// neighbour, direction and elevation difference between hexes, the tests
// whether a hex can be conquered, and line of sight.
#pragma once

#include "artMapDef_c.h"
#include "hexGeometry.h"
#include "lineOfSightCache_c.h"
#include "objectID.h"
#include "playMap_c.h"
#include "rulesTypes.h"
#include "scenMapDef_c.h"

class entireMap_c {
public:
    // Elevation points in one level, and the height of a unit's eye and of
    // tall terrain above the ground.
    static constexpr int kElevationPerLevel = 220;
    static constexpr int kEyeHeight = 110;

    // Moves the hex one step in the direction; 1 when the step stays inside
    // the map's columns and rows and ends on the map. On failure the hex is
    // left as it was.
    signed char GetNewHex(signed char dir, coord_t* hex) const;
    // Direction 0..5 from one hex toward another; 0 when they are equal.
    signed char GetHexDir(coord_t from, coord_t to) const;
    // (elevation of to - elevation of from) / 220, truncated; off-map hexes
    // count as elevation -1.
    short GetElevDiff(coord_t from, coord_t to) const;
    // On the map, and a victory status or flag, or terrain 1, 2 or 9.
    signed char IsConquerHexYN(coord_t hex) const;
    // As IsConquerHexYN, and for side 0 or 1 the hex must be held by the
    // other side's player in use; side -1 skips the ownership test.
    signed char IsConquerableHexYN(coord_t hex, side_e side) const;
    // 1 when one hex can see the other. Answers traced before on this map
    // come from the cache, bit for bit what the trace gives.
    signed char CheckLOSPath(coord_t a, coord_t b) const;
    // The trace itself, without the cache.
    signed char TraceLOSPath(coord_t a, coord_t b) const;

    // Whether terrain stands as tall as a unit's eye and so blocks sight
    // (1, 3, 5, 9, 13 and 16; out-of-range terrains do not).
    static bool IsTallTerrain(int32_t terrain);

private:
    // 1 when the hex does not block a sight line that rises rise points per
    // hex from base at the lower hex; off-map hexes never block.
    signed char LOSCheckOkay(coord_t low, coord_t hex, int32_t rise, int32_t base) const;

public:
    artMapDef_c m_artMap;
    scenMapDef_c m_scenMap;
    playMap_c m_playMap;

private:
    mutable lineOfSightCache_c m_losCache;
};
