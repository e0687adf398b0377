// Sound files: what the writer makes reads back, 8-bit samples widen, other
// chunks are passed over, and a file that is cut short, holds impossible
// sizes or another encoding is refused with its reason.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WaveFile.h"
#include "kit/platform/TempFolder.h"

namespace {

// Six values make three left/right frames. They include both ends of the 16-bit range and -1, so a
// lost sign or swapped bytes would show when they are read back.
const std::vector<int16_t> kStereo = {0, 1, -1, 32767, -32768, 1234};

// A valid 56-byte file that the tests below cut or damage. Each call builds a new copy, so one
// test's damage never reaches another.
std::vector<uint8_t> Stereo() { return WaveBytes(kStereo.data(), 3, 22050, 2); }

// Overwrites two bytes in place, low byte first as RIFF stores numbers: 0x1F40 becomes 0x40, 0x1F.
// Both at and at + 1 must lie inside b.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Offsets in the writer's 44-byte header.
constexpr size_t kEncoding = 20, kChannels = 22, kRate = 24, kBlockAlign = 32, kBits = 34, kDataTag = 36,
                 kDataSize = 40;

// Three frames of two channels at two bytes a sample make the 12 data bytes that follow the
// 44-byte header.
TEST(WaveFile, WhatTheWriterMakesReadsBack) {
    const std::vector<uint8_t> bytes = Stereo();
    EXPECT_EQ(bytes.size(), 44u + 12u);
    waveSound_t sound;
    std::string why;
    ASSERT_TRUE(ReadWave(bytes.data(), bytes.size(), sound, why)) << why;
    EXPECT_EQ(sound.rate, 22050u);
    EXPECT_EQ(sound.channels, 2u);
    EXPECT_EQ(sound.bits, 16u);
    EXPECT_EQ(sound.Frames(), 3u);
    EXPECT_EQ(sound.samples, kStereo);
}

// The RIFF size is left at 0 and the file is still expected to read, so the reader must not depend
// on that field.
TEST(WaveFile, EightBitSamplesWidenAndOtherChunksArePassedOver) {
    // An 8-bit mono file with an odd-sized LIST chunk (padded to an even
    // size) before its samples.
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // Little-endian fields: encoding 1 (PCM), one channel, rate 0x1F40 = 8000, 8000 bytes a
    // second, block size 1, 8 bits.
    const uint8_t format[] = {'f',  'm',  't', ' ', 16,   0,    0, 0, 1, 0, 1, 0,
                              0x40, 0x1F, 0,   0,   0x40, 0x1F, 0, 0, 1, 0, 8, 0};
    b.insert(b.end(), std::begin(format), std::end(format));
    // The size says 3 but four bytes follow. A reader that skipped only 3 would look for the next
    // tag one byte early and miss the data chunk.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    b.insert(b.end(), std::begin(list), std::end(list));
    // The size is odd again, this time with no padding byte, because the file ends here. The
    // reader has to accept that for the last chunk.
    const uint8_t data[] = {'d', 'a', 't', 'a', 3, 0, 0, 0, 128, 255, 0};
    b.insert(b.end(), std::begin(data), std::end(data));
    waveSound_t sound;
    std::string why;
    ASSERT_TRUE(ReadWave(b.data(), b.size(), sound, why)) << why;
    EXPECT_EQ(sound.rate, 8000u);
    EXPECT_EQ(sound.bits, 8u);
    // 8-bit WAVE samples are unsigned with silence at 128, so each becomes (v - 128) * 256: 128
    // gives 0, 255 gives 32512 and 0 gives -32768.
    EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

// Tries each length from 0 to 55 bytes, so the cut falls inside every header field and every
// sample. A refusal must also leave no samples behind.
TEST(WaveFile, EveryShortenedFileIsRefused) {
    const std::vector<uint8_t> whole = Stereo();
    waveSound_t sound;
    std::string why;
    for (size_t n = 0; n < whole.size(); ++n) {
        EXPECT_FALSE(ReadWave(whole.data(), n, sound, why)) << "cut to " << n << " bytes";
        EXPECT_TRUE(sound.samples.empty());
    }
}

// One way to spoil the valid file. The name becomes part of the test's name, so it must be unique
// and hold only letters and digits; the reason is text the reader's message must contain.
struct damage_t {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* reason;
};

class WaveDamage : public ::testing::TestWithParam<damage_t> {};

TEST_P(WaveDamage, IsRefusedWithItsReason) {
    std::vector<uint8_t> bytes = Stereo();
    GetParam().apply(bytes);
    waveSound_t sound;
    std::string why;
    EXPECT_FALSE(ReadWave(bytes.data(), bytes.size(), sound, why));
    // Searches for the reason inside the message, so the reader may add details such as the value
    // it found.
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
}

// Each entry breaks one thing in a file that is otherwise valid, so the reason shows which check
// refused it. A block size of 3 contradicts 2 channels * 2 bytes = 4, and a data size of 13 is one
// more than the 12 bytes present. 0xFFFFFFF0 would wrap if added to an offset in 32 bits. Spoiling
// a chunk's tag makes it an unknown chunk to pass over: without "fmt " the data comes first, and
// without "data" the file ends with no samples.
INSTANTIATE_TEST_SUITE_P(
    Reader, WaveDamage,
    ::testing::Values(damage_t{"NotRiff", [](auto& b) { b[0] = 'X'; }, "not a RIFF WAVE"},
                      damage_t{"NotWave", [](auto& b) { b[8] = 'X'; }, "not a RIFF WAVE"},
                      damage_t{"Float", [](auto& b) { Put16(b, kEncoding, 3); }, "PCM"},
                      damage_t{"NoChannels", [](auto& b) { Put16(b, kChannels, 0); }, "mono and stereo"},
                      damage_t{"SixChannels", [](auto& b) { Put16(b, kChannels, 6); }, "mono and stereo"},
                      damage_t{"TwentyFourBits", [](auto& b) { Put16(b, kBits, 24); }, "8- and 16-bit"},
                      damage_t{"RateTooLow", [](auto& b) { Put32(b, kRate, 4000); }, "sample rate"},
                      damage_t{"RateTooHigh", [](auto& b) { Put32(b, kRate, 0xFFFFFFFF); }, "sample rate"},
                      damage_t{"BlockAlign", [](auto& b) { Put16(b, kBlockAlign, 3); }, "block size"},
                      damage_t{"FormatTooShort", [](auto& b) { Put32(b, 16, 14); }, "format chunk is too short"},
                      damage_t{"DataLongerThanTheFile", [](auto& b) { Put32(b, kDataSize, 13); }, "truncated"},
                      damage_t{"DataHuge", [](auto& b) { Put32(b, kDataSize, 0xFFFFFFF0); }, "truncated"},
                      damage_t{"DataEmpty",
                               [](auto& b) {
                                   // The size field and the end of the file are changed together,
                                   // so they agree and only the lack of samples is left to refuse.
                                   Put32(b, kDataSize, 0);
                                   b.resize(44);
                               },
                               "no samples"},
                      damage_t{"DataBeforeFormat", [](auto& b) { b[12] = 'x'; }, "before their format"},
                      damage_t{"NoDataChunk", [](auto& b) { b[kDataTag] = 'x'; }, "holds no samples"}),
    [](const ::testing::TestParamInfo<damage_t>& info) { return std::string(info.param.name); });

// An empty vector is the writer's refusal. The four calls try a rate just under 8000, three
// channels, no frames and a null pointer.
TEST(WaveFile, TheWriterRefusesWhatTheReaderWould) {
    EXPECT_TRUE(WaveBytes(kStereo.data(), 3, 7999, 2).empty());
    EXPECT_TRUE(WaveBytes(kStereo.data(), 1, 8000, 3).empty());
    EXPECT_TRUE(WaveBytes(kStereo.data(), 0, 8000, 1).empty());
    EXPECT_TRUE(WaveBytes(nullptr, 1, 8000, 1).empty());
    tfxkit::tempFolder_c folder;
    ASSERT_TRUE(WriteWaveFile(folder.File("Click2Snd.WAV").c_str(), kStereo.data(), 3, 22050, 2));
    const std::string onDisk = folder.Read("Click2Snd.WAV");
    const std::vector<uint8_t> expected = Stereo();
    EXPECT_EQ(onDisk, std::string(expected.begin(), expected.end()));
    // A refused sound must not leave an empty or partial file on the disk, hence the check that
    // Bad.WAV does not exist.
    EXPECT_FALSE(WriteWaveFile(folder.File("Bad.WAV").c_str(), kStereo.data(), 3, 100, 2));
    EXPECT_FALSE(folder.Exists("Bad.WAV"));
}

}  // namespace
