// Small movies for the tests: pictures of one colour or a pattern, written by
// the movie writer, and the offsets of the header's fields for tests that
// damage them.
#pragma once

#include <cstdint>
#include <vector>

#include "MovieWriter.h"

namespace movietest {

// Header offsets (see MovieFile.h).
inline constexpr size_t kWidth = 8, kHeight = 12, kRate = 16, kRateDiv = 20, kFrames = 24, kSoundRate = 28,
                        kSoundChannels = 32, kSoundFrames = 36, kFirstRecord = 40;

// A w x h picture whose pixel (x, y) is seed + x + w * y (so every frame and
// every place differ).
inline std::vector<uint16_t> Pattern(uint32_t w, uint32_t h, uint16_t seed) {
    std::vector<uint16_t> p(size_t{w} * h);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(seed + i);
    return p;
}

// Frames Pattern(w, h, 1000 * (i + 1)) for i = 0..count-1, at fps frames a second.
inline std::vector<uint8_t> PatternMovie(uint32_t w, uint32_t h, uint32_t count, uint32_t fps = 10) {
    movieWriter_c movie(w, h, fps);
    for (uint32_t i = 0; i < count; ++i) movie.AddFrame(Pattern(w, h, static_cast<uint16_t>(1000 * (i + 1))).data());
    return movie.Bytes();
}

inline void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t Get32(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

}  // namespace movietest
