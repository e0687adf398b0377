// Hexes and the render engine's world coordinates. The rules know only hexes
// (column, row); the render engine places everything at integer world points.
// HexToWorld gives the centre of a hex for every command that names a place;
// WorldToHex turns the world point of a pick on the terrain back into a hex.
// The two agree: the centre of every hex converts back to that hex.
//
// World x grows with the column; world y runs against the row: row 0 lies
// near y = 80000 and rows grow toward smaller y. Even columns have rows 0..33,
// odd columns rows 0..32, each odd column shifted half a hex toward higher
// rows. Header-only, so the main program and the render engine stand-in use
// the very same arithmetic.
#pragma once

#include <cstdint>

namespace hexWorld {

inline constexpr int32_t kColumns = 39;
inline constexpr int32_t kRowsEvenColumn = 34;
inline constexpr int32_t kRowsOddColumn = 33;

inline constexpr double kColumnPitch = 1904.7619047619048;
inline constexpr double kColumnPitchInverse = 0.000525;
inline constexpr double kRowPitch = 2199.429596912762;
inline constexpr double kHalfRowPitch = 1099.714798456381;
inline constexpr double kRowPitchInverse = 0.00045466333698685054;
inline constexpr double kOriginX = 3809.5238095238096;  // two column pitches
inline constexpr double kOffsetY = 2609.6968524830445;
inline constexpr int32_t kTopY = 80000;

// Offsets of a pick: x, and y for even and odd columns.
inline constexpr int32_t kPickOffsetX = 2857;
inline constexpr int32_t kPickOffsetEvenY = 2609;
inline constexpr int32_t kPickOffsetOddY = 3709;

// Parity as the remainder of a signed division: -1 counts as odd.
inline bool IsOddColumn(int64_t column) { return column % 2 != 0; }

inline int32_t RowsInColumn(int32_t column) { return IsOddColumn(column) ? kRowsOddColumn : kRowsEvenColumn; }

inline bool IsOnMap(int32_t column, int32_t row) {
    return column >= 0 && column < kColumns && row >= 0 && row < RowsInColumn(column);
}

}  // namespace hexWorld

// The world point at the centre of a hex. False, and x and y untouched, for a
// hex off the map. A negative column or row is refused as well, so that a
// "no hex" value never becomes a world point and every point handed out
// converts back to its hex.
inline bool HexToWorld(int32_t column, int32_t row, int32_t& x, int32_t& y) {
    using namespace hexWorld;
    if (!IsOnMap(column, row)) return false;
    // Conversions from double truncate toward zero.
    x = static_cast<int32_t>(column * kColumnPitch + kOriginX);
    double shift = IsOddColumn(column) ? kRowPitch : kHalfRowPitch;
    y = kTopY - static_cast<int32_t>(row * kRowPitch + shift + kOffsetY);
    return true;
}

// The hex under a world point. A coordinate that falls outside the map comes
// back as -1 and the result is false. Left of the map the row is not worked
// out and stays as the caller had it. The arithmetic runs in 64 bits, so no
// world point overflows.
inline bool WorldToHex(int32_t x, int32_t y, int32_t& column, int32_t& row) {
    using namespace hexWorld;
    int64_t dx = static_cast<int64_t>(x) - kPickOffsetX;
    if (dx < 0) {
        column = -1;
        return false;
    }
    int64_t col = static_cast<int64_t>(static_cast<double>(dx) * kColumnPitchInverse);
    int64_t d = static_cast<int64_t>(kTopY) - y - (IsOddColumn(col) ? kPickOffsetOddY : kPickOffsetEvenY);
    // A column beyond the last is -1 before the row is looked at, so that a
    // point above row 0 and right of the map also reports its column as -1.
    // The row's column parity above is still that of the column worked out.
    if (col > kColumns - 1) col = -1;
    column = static_cast<int32_t>(col);
    if (d < 0) {
        row = -1;
        return false;
    }
    int64_t r = static_cast<int64_t>(static_cast<double>(d) * kRowPitchInverse);
    if (r > kRowsEvenColumn - 1)
        r = -1;
    else if (IsOddColumn(col) && r > kRowsOddColumn - 1)
        r = -1;
    row = static_cast<int32_t>(r);
    return column != -1 && row != -1;
}
