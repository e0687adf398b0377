// Messages whose every byte follows from a seed, and a hash of what arrived,
// so a test can tell a message delivered whole from one cut, padded or mixed
// with another without shipping the bytes back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace commstest {

inline std::vector<uint8_t> Payload(uint32_t size, uint32_t seed) {
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed * 2654435761u + 1u;
    for (uint32_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

// FNV-1a over the bytes, as eight hexadecimal digits.
inline std::string Hash(const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", h);
    return text;
}

inline std::string PayloadHash(uint32_t size, uint32_t seed) {
    std::vector<uint8_t> bytes = Payload(size, seed);
    return Hash(bytes.data(), bytes.size());
}

}  // namespace commstest
