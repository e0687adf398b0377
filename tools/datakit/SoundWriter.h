// Short synthesised sound effects, drawn from a seeded generator so that two
// runs give the same samples, written as 16-bit mono PCM WAV files (22,050
// samples a second) by the audio library's own wave writer.
#pragma once

#include <cstdint>
#include <vector>

#include "Manifest.h"

namespace datakit {

inline constexpr int kSoundRate = 22050;

// The samples of one manifest sound line; its kind names the synthesis
// (click, explosion, artillery, gunfire, rifle, engine, tracks, aircraft,
// march, bugle).
std::vector<int16_t> SynthesiseSamples(const SoundEntry& sound);
// The WAV file of one manifest sound line.
std::vector<uint8_t> SynthesiseSound(const SoundEntry& sound);

}  // namespace datakit
