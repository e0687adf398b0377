// Little-endian fields of the engine's files (mesh, view state, bitmaps):
// the 32-bit ones are the render records' own (renderBytes), the 16-bit
// ones here, with appenders for files built up in a vector.
#pragma once

#include <cstdint>
#include <vector>

#include "renderCommand.h"

namespace rendr {

using renderBytes::GetU32;
using renderBytes::PutU32;

inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void AppendU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    AppendU16(out, static_cast<uint16_t>(v));
    AppendU16(out, static_cast<uint16_t>(v >> 16));
}

// A run of n pixels at x of a row, cut to left..right; false when nothing
// is left. skip says how many pixels were cut from its start.
inline bool ClipRun(int left, int right, int& x, int& n, int& skip) {
    skip = 0;
    if (x < left) {
        skip = left - x;
        n -= skip;
        x = left;
    }
    if (x + n > right) n = right - x;
    return n > 0;
}

}  // namespace rendr
