// Little-endian numbers in byte buffers: the encoding of every field of the
// game's files, messages and render records, one to four bytes wide. The one
// place where bytes become numbers and back, for every library.
#pragma once

#include <cstdint>

namespace littleEndian {

// The number held in the n bytes at b (n 1..4).
inline constexpr uint32_t DecodeLE(const unsigned char* b, unsigned n) {
    uint32_t v = 0;
    for (unsigned i = 0; i < n; ++i) v |= static_cast<uint32_t>(b[i]) << (8 * i);
    return v;
}

// Writes the low n bytes of v at b (n 1..4).
inline constexpr void EncodeLE(unsigned char* b, uint32_t v, unsigned n) {
    for (unsigned i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace littleEndian
