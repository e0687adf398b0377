// Hex geometry shared by the rules: the six directions, neighbours, hex
// distance and the pixel layout of hex centres that line of sight is traced
// in. Columns run left to right, rows top to bottom, odd columns sit half a
// hex lower.
#pragma once

#include <cstdint>

#include "objectID.h"

// The hex at a column and row, without any range test.
inline constexpr coord_t HexAt(int column, int row) {
    return coord_t{static_cast<int16_t>(column), static_cast<int16_t>(row)};
}

// Directions 0 N, 1 NE, 2 SE, 3 S, 4 SW, 5 NW.
enum hexDirection_e : signed char { dirN = 0, dirNE = 1, dirSE = 2, dirS = 3, dirSW = 4, dirNW = 5 };
inline constexpr int kNumDirections = 6;

// Column and row steps to the neighbour in each direction, for even and odd
// columns.
inline constexpr int kNeighbourStep[2][kNumDirections][2] = {
    {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}},  // even column
    {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}},    // odd column
};

// The neighbour of a hex by the table, without any range test; the hex
// itself for a direction outside 0..5.
coord_t NeighbourHex(coord_t hex, int dir);

// Distance in hexes.
unsigned short GetHexDistance(coord_t a, coord_t b);

// Hex layout in pixels: column width, column offset, row height, row offset.
inline constexpr int32_t kHexGeometry[4] = {45, 30, 50, 25};

// Pixel centre of a hex: x = 45 column + 30; y = 50 row + 25, plus 25 on odd
// columns.
int32_t GetHexPixelX(int column);
int32_t GetHexPixelY(coord_t hex);
// The hex whose centre is nearest to a pixel among the two candidate
// columns; may lie off the map.
coord_t GetPixelHex(int32_t px, int32_t py);
