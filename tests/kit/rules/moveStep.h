// How the integration tests march a unit: to the hex its move maps reach
// that is nearest its goal.
#pragma once

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "quorGetPointer_c.h"

// The hex the current move maps reach that is nearest the goal (the first of
// equals, column by column), written to *to when it is nearer than `from`;
// false when there is none.
inline bool NearestReachableStep(coord_t from, coord_t goal, coord_t* to) {
    const playMap_c& play = quorGetPointer_c().Map()->m_playMap;
    unsigned best = GetHexDistance(from, goal);
    bool found = false;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t hex = HexAt(x, y);
            if (play.ReturnBestMove(hex, nullptr) == kNoMovePoints) continue;
            const unsigned d = GetHexDistance(hex, goal);
            if (d < best) {
                best = d;
                *to = hex;
                found = true;
            }
        }
    return found;
}
