// Short synthesised sound effects as plain PCM WAV files (RIFF, 16-bit mono,
// 22,050 samples a second), drawn from a seeded generator so that two runs
// give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "Manifest.h"

namespace datakit {

inline constexpr int kSoundRate = 22050;

// The WAV file of one manifest sound line; its kind names the synthesis
// (click, explosion, artillery, gunfire, rifle, engine, tracks, aircraft,
// march, bugle).
std::vector<uint8_t> SynthesiseSound(const SoundEntry& sound);
// A WAV file around 16-bit mono samples.
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int rate);

// The samples of a WAV file this kit writes; false when the bytes are not a
// 16-bit mono PCM WAV file whose sizes agree with its length.
bool ReadWavFile(const std::vector<uint8_t>& bytes, std::vector<int16_t>* samples, int* rate);

}  // namespace datakit
