// The building blocks the sound effects and the music share: a seeded noise
// source, so that two runs give the same samples, and a one-pole low-pass
// filter.
#pragma once

#include <cmath>
#include <cstdint>

namespace datakit {

inline constexpr double kPi = 3.14159265358979323846;

struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    double Next() {  // -1..1
        state = state * 1664525u + 1013904223u;
        return ((state >> 8) & 0xFFFF) / 32767.5 - 1.0;
    }
};

struct LowPass {
    double y = 0, a;
    LowPass(double cutoff, double rate) : a(1 - std::exp(-2 * kPi * cutoff / rate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

}  // namespace datakit
