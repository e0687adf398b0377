// The synthesised sounds: plain 16-bit mono PCM WAV files of the asked
// length, the same bytes every time.
#include <gtest/gtest.h>

#include "SoundWriter.h"

namespace {

using namespace datakit;

SoundEntry Sound(const std::string& kind, int length) {
    SoundEntry s;
    s.where = {"manifest.txt", 4};
    s.name = "x.WAV";
    s.painter = kind;
    s.params["length"] = std::to_string(length);
    return s;
}

TEST(SoundWriter, EveryKindGivesAWavOfItsLength) {
    for (const char* kind :
         {"click", "explosion", "artillery", "gunfire", "rifle", "engine", "tracks", "aircraft", "march", "bugle"}) {
        std::vector<uint8_t> bytes = SynthesiseSound(Sound(kind, 200));
        std::vector<int16_t> samples;
        int rate = 0;
        ASSERT_TRUE(ReadWavFile(bytes, &samples, &rate)) << kind;
        EXPECT_EQ(rate, kSoundRate);
        EXPECT_EQ(samples.size(), static_cast<size_t>(kSoundRate / 5)) << kind;
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 10000) << kind << " is silent";
        EXPECT_EQ(bytes, SynthesiseSound(Sound(kind, 200))) << kind;
    }
}

TEST(SoundWriter, FaultsAreRefusedWithTheLine) {
    EXPECT_THROW(SynthesiseSound(Sound("whistle", 200)), SourceError);
    EXPECT_THROW(SynthesiseSound(Sound("click", 0)), SourceError);
}

TEST(SoundWriter, TheReaderRefusesFilesWhoseSizesDisagree) {
    std::vector<uint8_t> bytes = WavFile({1, 2, 3, 4}, 22050);
    std::vector<int16_t> samples;
    int rate = 0;
    ASSERT_TRUE(ReadWavFile(bytes, &samples, &rate));
    EXPECT_EQ(samples, (std::vector<int16_t>{1, 2, 3, 4}));
    bytes.pop_back();
    EXPECT_FALSE(ReadWavFile(bytes, &samples, &rate));
}

}  // namespace
