// A hex by column and row, as the rules library's tests, fuzz entry points
// and benchmarks write them: Hex(3, 4).
#pragma once

#include "hexGeometry.h"

inline constexpr coord_t Hex(int x, int y) { return HexAt(x, y); }
