// Deterministic hashing and smooth value noise in integers, for the terrain's
// textures, the placement of trees and houses and the wobble of rivers: the
// same map looks the same on every run and every machine.
#pragma once

#include <cstdint>

namespace rendr {

inline uint32_t Hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

inline uint32_t Hash2(int32_t x, int32_t y, uint32_t seed) {
    return Hash32(static_cast<uint32_t>(x) * 0x9E3779B1u ^ Hash32(static_cast<uint32_t>(y) + seed * 0x85EBCA77u));
}

// Value noise on a grid of `cell` units, in -256..256, smoothly interpolated.
inline int ValueNoise(int32_t x, int32_t y, int cell, uint32_t seed) {
    auto floorDiv = [](int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int32_t gx = floorDiv(x, cell), gy = floorDiv(y, cell);
    int fx = (x - gx * cell) * 256 / cell, fy = (y - gy * cell) * 256 / cell;
    // Smoothstep weights: 3t^2 - 2t^3, in 1/256.
    int sx = fx * fx * (768 - 2 * fx) / 65536, sy = fy * fy * (768 - 2 * fy) / 65536;
    auto v = [&](int32_t ix, int32_t iy) { return static_cast<int>(Hash2(ix, iy, seed) & 511) - 256; };
    int top = v(gx, gy) + (v(gx + 1, gy) - v(gx, gy)) * sx / 256;
    int bottom = v(gx, gy + 1) + (v(gx + 1, gy + 1) - v(gx, gy + 1)) * sx / 256;
    return top + (bottom - top) * sy / 256;
}

// Two octaves of value noise, in about -256..256.
inline int Fbm(int32_t x, int32_t y, int cell, uint32_t seed) {
    return (ValueNoise(x, y, cell, seed) * 2 + ValueNoise(x, y, cell / 2 > 0 ? cell / 2 : 1, seed + 17)) / 3;
}

}  // namespace rendr

namespace rendr {

// Value noise that repeats every `period` units (a multiple of cell): the
// seamless ground textures.
inline int PeriodicNoise(int32_t x, int32_t y, int cell, int period, uint32_t seed) {
    int n = period / cell;
    auto wrap = [n](int32_t g) { return ((g % n) + n) % n; };
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    int32_t gx = x / cell, gy = y / cell;
    int fx = (x - gx * cell) * 256 / cell, fy = (y - gy * cell) * 256 / cell;
    int sx = fx * fx * (768 - 2 * fx) / 65536, sy = fy * fy * (768 - 2 * fy) / 65536;
    auto v = [&](int32_t ix, int32_t iy) { return static_cast<int>(Hash2(wrap(ix), wrap(iy), seed) & 511) - 256; };
    int top = v(gx, gy) + (v(gx + 1, gy) - v(gx, gy)) * sx / 256;
    int bottom = v(gx, gy + 1) + (v(gx + 1, gy + 1) - v(gx, gy + 1)) * sx / 256;
    return top + (bottom - top) * sy / 256;
}

}  // namespace rendr
