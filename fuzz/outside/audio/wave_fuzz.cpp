// The sound loader's checks on any bytes; a sound they take is written out
// again and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    waveSound_t sound;
    std::string why;
    if (!ReadWave(data, size, sound, why)) return 0;
    const std::vector<uint8_t> again = WaveBytes(sound.samples.data(), sound.Frames(), sound.rate, sound.channels);
    waveSound_t back;
    if (!ReadWave(again.data(), again.size(), back, why) || back.samples != sound.samples) std::abort();
    return 0;
}
