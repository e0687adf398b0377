// The sound files the audio library plays, effects and music alike: RIFF
// WAVE files of uncompressed PCM, 8-bit unsigned or 16-bit signed samples,
// mono or stereo, 8000 to 96000 Hz. Other chunks (lists, cues) are passed
// over. The reader checks every chunk against the bytes there; a file that is
// truncated, holds impossible sizes or another encoding is refused.
//
// The writer makes the files the sample data kit ships:
//   WriteWaveFile("Sound/Click2Snd.WAV", samples, frames, 22050, 1);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace waveFormat {
inline constexpr uint32_t kMinRate = 8000;
inline constexpr uint32_t kMaxRate = 96000;
inline constexpr uint64_t kMaxDataBytes = 256ull << 20;
}  // namespace waveFormat

struct waveSound_t {
    uint32_t rate = 0;
    uint16_t channels = 0;
    uint16_t bits = 0;             // as stored: 8 or 16
    std::vector<int16_t> samples;  // interleaved, always 16-bit here
    size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

// The sound in a whole file's bytes. False, with the reason in why, when the
// bytes are not a sound this library plays.
bool ReadWave(const uint8_t* data, size_t size, waveSound_t& sound, std::string& why);

// A 16-bit PCM file of frames x channels interleaved samples (empty for a
// rate or channel count outside the limits above).
std::vector<uint8_t> WaveBytes(const int16_t* samples, size_t frames, uint32_t rate, uint16_t channels);
// Writes it safely (the old file stays until every byte is down); the path
// is a game path, folders matched without case.
bool WriteWaveFile(const char* path, const int16_t* samples, size_t frames, uint32_t rate, uint16_t channels);
