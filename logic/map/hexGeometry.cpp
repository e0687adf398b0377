/*
 * Converts between hexes, distances and pixels on a grid whose odd columns sit half a row lower
 * than the even ones. Neighbour steps, distances and pixel rows all depend on that column parity.
 */
#include "hexGeometry.h"

#include <cstdlib>

namespace {

// Doubled row: 2 y, plus 1 on odd columns, so that rows of both column
// parities share one scale.
int DoubledRow(coord_t hex) { return 2 * hex.y + (hex.x & 1); }

}  // namespace

coord_t NeighbourHex(coord_t hex, int dir) {
    if (dir < 0 || dir >= kNumDirections) return hex;
    const int* step = kNeighbourStep[hex.x & 1][dir];
    return coord_t{static_cast<int16_t>(hex.x + step[0]), static_cast<int16_t>(hex.y + step[1])};
}

unsigned short GetHexDistance(coord_t a, coord_t b) {
    const int dx = std::abs(b.x - a.x);
    const int dY = std::abs(DoubledRow(b) - DoubledRow(a));
    // Each column crossed can also shift the doubled row by one, so only the excess costs extra
    // steps. From (0,0) to (2,3), dx is 2 and dY is 6, giving 2 + (6 - 2) / 2 = 4.
    if (dY < dx) return static_cast<unsigned short>(dx);
    return static_cast<unsigned short>(dx + (dY - dx) / 2);
}

int32_t GetHexPixelX(int column) { return kHexGeometry[0] * column + kHexGeometry[1]; }

int32_t GetHexPixelY(coord_t hex) {
    return kHexGeometry[2] * hex.y + kHexGeometry[3] + ((hex.x & 1) ? kHexGeometry[3] : 0);
}

coord_t GetPixelHex(int32_t px, int32_t py) {
    const int c = px / kHexGeometry[0];
    auto candidate = [py](int column) {
        const int row = (column & 1) ? (py - kHexGeometry[3]) / kHexGeometry[2] : py / kHexGeometry[2];
        return HexAt(column, row);
    };
    auto distance2 = [px, py](coord_t hex) {
        const int64_t dx = px - GetHexPixelX(hex.x);
        const int64_t dy = py - GetHexPixelY(hex);
        return dx * dx + dy * dy;
    };
    // Neighbouring columns overlap in pixel space, so the column found by division and the one to
    // its left are compared by distance to their centres; a tie goes to the former.
    const coord_t here = candidate(c);
    const coord_t left = candidate(c - 1);
    return distance2(left) >= distance2(here) ? here : left;
}
