// The synthesised sounds: 16-bit mono WAV files of the asked length that the
// audio library reads, the same bytes every time.
#include <gtest/gtest.h>

#include "SoundWriter.h"
#include "WaveFile.h"

namespace {

using namespace datakit;

// Gives the entry a source position, since a refusal names file and line. The length goes in as
// text, the form in which params are held.
SoundEntry Sound(const std::string& kind, int length) {
    SoundEntry s;
    s.where = {"manifest.txt", 4};
    s.name = "x.WAV";
    s.painter = kind;
    s.params["length"] = std::to_string(length);
    return s;
}

// A length of 200 is a fifth of a second, so each kind must give kSoundRate / 5 frames.
TEST(SoundWriter, EveryKindGivesAWavOfItsLength) {
    for (const char* kind :
         {"click", "explosion", "artillery", "gunfire", "rifle", "engine", "tracks", "aircraft", "march", "bugle"}) {
        std::vector<uint8_t> bytes = SynthesiseSound(Sound(kind, 200));
        waveSound_t wave;
        std::string why;
        ASSERT_TRUE(ReadWave(bytes.data(), bytes.size(), wave, why)) << kind << ": " << why;
        EXPECT_EQ(wave.rate, static_cast<uint32_t>(kSoundRate));
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.Frames(), static_cast<size_t>(kSoundRate / 5)) << kind;
        // The loudest sample on either side of zero must pass 10000, about 30 percent of the
        // 16-bit full scale, so faint noise does not count as sound.
        int peak = 0;
        for (int16_t s : wave.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 10000) << kind << " is silent";
        // Synthesising again from an equal entry must match byte for byte, so nothing may carry
        // over from one call to the next.
        EXPECT_EQ(bytes, SynthesiseSound(Sound(kind, 200))) << kind;
    }
}

TEST(SoundWriter, FaultsAreRefusedWithTheLine) {
    EXPECT_THROW(SynthesiseSound(Sound("whistle", 200)), SourceError);
    EXPECT_THROW(SynthesiseSound(Sound("click", 0)), SourceError);
}

}  // namespace
