// Small helpers the drawing library's sources share: little-endian fields
// written into a byte buffer, and a heap copy of a text freed with free().
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace drawBytes {

inline void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

inline void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Null for a null text or when memory runs out.
inline char* CopyText(const char* text) {
    if (text == nullptr) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

}  // namespace drawBytes
