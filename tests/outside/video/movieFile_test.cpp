// The movie reader: what the writer wrote comes back frame for frame, and a
// file that is cut short, holds impossible sizes or a broken stream is
// refused with a reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "MovieFile.h"
#include "movieBytes.h"

namespace movietest {
namespace {

// Writes a, b, a repeat of b and then a again, and expects the header values, samples and pictures
// back unchanged. The repeat at index 2 has to hand out b although it brings no picture of its
// own.
TEST(MovieFile, ReadsBackPicturesRepeatsAndSound) {
    movieWriter_c writer(5, 3, 30000, 1001);
    // Six values make three stereo sample frames: the count given to SetSoundTrack is per channel,
    // so 3 x 2 = 6. The last two are the limits of int16_t, where any scaling or clipping would
    // show.
    std::vector<int16_t> sound = {1, -1, 300, -300, 32767, -32768};
    ASSERT_TRUE(writer.SetSoundTrack(sound.data(), 3, 22050, 2));
    const auto a = Pattern(5, 3, 7), b = Pattern(5, 3, 900);
    writer.AddFrame(a.data());
    writer.AddFrame(b.data());
    writer.RepeatFrame();
    // Equal to the first frame but not to the one just before it, so it must come back as a full
    // frame, not a repeat.
    writer.AddFrame(a.data());

    movieFile_c movie;
    ASSERT_TRUE(movie.Open(writer.Bytes())) << movie.Error();
    EXPECT_EQ(movie.Width(), 5u);
    EXPECT_EQ(movie.Height(), 3u);
    EXPECT_EQ(movie.FrameCount(), 4u);
    EXPECT_EQ(movie.RateNumerator(), 30000u);
    EXPECT_EQ(movie.RateDivisor(), 1001u);
    ASSERT_TRUE(movie.HasSound());
    EXPECT_EQ(movie.SoundRate(), 22050u);
    EXPECT_EQ(movie.SoundChannels(), 2u);
    EXPECT_EQ(movie.SoundSamples(), sound);

    std::vector<uint16_t> picture;
    const std::vector<std::vector<uint16_t>> expected = {a, b, b, a};
    for (uint32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(movie.DecodeFrame(i, picture)) << movie.Error();
        EXPECT_EQ(picture, expected[i]) << "frame " << i + 1;
        EXPECT_EQ(movie.IsRepeat(i), i == 2);
    }
    // Four frames have the indices 0 to 3, so 4 is the first one out of range.
    EXPECT_FALSE(movie.DecodeFrame(4, picture));
}

// A frame's time is index x 1000 x divisor / rate, rounded down: 1000 / 15 gives 66 and 2000 / 15
// gives 133. Adding up rounded steps would give 132 for the last one.
TEST(MovieFile, FrameTimesFollowTheRate) {
    movieFile_c movie;
    ASSERT_TRUE(movie.Open(PatternMovie(2, 2, 3, 15)));
    EXPECT_EQ(movie.FrameTimeMs(0), 0u);
    EXPECT_EQ(movie.FrameTimeMs(1), 66u);
    EXPECT_EQ(movie.FrameTimeMs(2), 133u);
    movieWriter_c ntsc(2, 2, 30000, 1001);
    ntsc.AddFrame(Pattern(2, 2, 1).data());
    ASSERT_TRUE(movie.Open(ntsc.Bytes()));
    // 30 x 1000 x 1001 / 30000 = 1001. This movie holds a single frame, so the time follows from
    // the index and is not limited by the frame count.
    EXPECT_EQ(movie.FrameTimeMs(30), 1001u);
}

TEST(MovieFile, EveryShortenedFileIsRefused) {
    const std::vector<uint8_t> whole = PatternMovie(6, 4, 3);
    movieFile_c movie;
    ASSERT_TRUE(movie.Open(whole));
    // The same object is used for each length, and it starts out open: a refused Open must also
    // close the movie that was there before.
    for (size_t n = 0; n < whole.size(); ++n) {
        EXPECT_FALSE(movie.Open(whole.data(), n)) << "cut to " << n << " bytes";
        EXPECT_FALSE(movie.Error().empty());
        EXPECT_FALSE(movie.IsOpen());
    }
}

// One damage done to a good three-frame movie with sound, and a word of the
// reason the reader must give.
struct damage_t {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* reason;
};

std::vector<uint8_t> GoodMovieWithSound() {
    movieWriter_c writer(6, 4, 10);
    std::vector<int16_t> sound(200, 5);
    writer.SetSoundTrack(sound.data(), 200, 8000, 1);
    // The seeds differ so that no frame is stored as a repeat and each record carries a packed
    // stream.
    for (uint16_t seed : {1, 2, 3}) writer.AddFrame(Pattern(6, 4, seed).data());
    return writer.Bytes();
}

// The offset of the first frame record after the sound track.
size_t FirstFrameRecord(const std::vector<uint8_t>& bytes) { return kFirstRecord + 4 + Get32(bytes, kFirstRecord); }

class MovieDamage : public ::testing::TestWithParam<damage_t> {};

TEST_P(MovieDamage, IsRefusedWithItsReason) {
    // Built anew for each case, because apply edits the bytes in place.
    std::vector<uint8_t> bytes = GoodMovieWithSound();
    GetParam().apply(bytes);
    movieFile_c movie;
    EXPECT_FALSE(movie.Open(bytes));
    EXPECT_NE(movie.Error().find(GetParam().reason), std::string::npos) << movie.Error();
}

// Each case breaks one thing in a 6 x 4 movie of three frames at 10 / 1 with 200 samples. The
// limits are approached closely where that matters: 4 frames are one more than stored, 201 samples
// one more than the stream unpacks to. A divisor of 1000 turns the rate into 0.01 frames a second.
// In a frame record the kind is at offset 0, reserved bytes follow it, the packed size is at 4 and
// the stream starts at 8.
INSTANTIATE_TEST_SUITE_P(
    Reader, MovieDamage,
    ::testing::Values(
        damage_t{"NotAMovie", [](auto& b) { b[0] = 'X'; }, "not a movie"},
        damage_t{"Version", [](auto& b) { b[4] = 2; }, "version"},
        damage_t{"ZeroWidth", [](auto& b) { Put32(b, kWidth, 0); }, "size"},
        damage_t{"HugeHeight", [](auto& b) { Put32(b, kHeight, 5000); }, "size"},
        damage_t{"NoFrames", [](auto& b) { Put32(b, kFrames, 0); }, "frame count"},
        damage_t{"MoreFramesThanTheFileHolds", [](auto& b) { Put32(b, kFrames, 900000); }, "truncated"},
        damage_t{"OneFrameMore", [](auto& b) { Put32(b, kFrames, 4); }, "truncated"},
        damage_t{"RateZero", [](auto& b) { Put32(b, kRate, 0); }, "frame rate"},
        damage_t{"RateTooFast", [](auto& b) { Put32(b, kRate, 5000); }, "frame rate"},
        damage_t{"RateTooSlow", [](auto& b) { Put32(b, kRateDiv, 1000); }, "frame rate"},
        damage_t{"ThreeChannels", [](auto& b) { b[kSoundChannels] = 3; }, "sound"},
        damage_t{"SoundTooLong", [](auto& b) { Put32(b, kSoundFrames, 0x7FFFFFFF); }, "sound"},
        damage_t{"SoundLongerThanItsStream", [](auto& b) { Put32(b, kSoundFrames, 201); }, "sound track"},
        damage_t{"SoundStreamBroken", [](auto& b) { b[kFirstRecord + 4 + 3] ^= 0xFF; }, "sound track"},
        damage_t{"SoundPackedSizePastTheEnd", [](auto& b) { Put32(b, kFirstRecord, 0x7FFFFFF0); }, "truncated"},
        damage_t{"UnknownKind", [](auto& b) { b[FirstFrameRecord(b)] = 2; }, "kind"},
        damage_t{"ReservedBytesSet", [](auto& b) { b[FirstFrameRecord(b) + 2] = 1; }, "kind"},
        damage_t{"FirstFrameARepeat", [](auto& b) { b[FirstFrameRecord(b)] = 0; }, "repeats nothing"},
        damage_t{"FramePackedSizeZero", [](auto& b) { Put32(b, FirstFrameRecord(b) + 4, 0); }, "size"},
        damage_t{"FramePackedSizeHuge", [](auto& b) { Put32(b, FirstFrameRecord(b) + 4, 0xFFFFFFFF); }, "size"},
        damage_t{"FirstFrameStreamBroken", [](auto& b) { b[FirstFrameRecord(b) + 8 + 4] ^= 0x55; }, "damaged"},
        damage_t{"BytesAfterTheLastFrame", [](auto& b) { b.push_back(0); }, "after its last frame"}),
    [](const ::testing::TestParamInfo<damage_t>& info) { return std::string(info.param.name); });

// A frame that unpacks to fewer or more pixels than the picture holds is as
// broken as a damaged stream.
TEST(MovieFile, AFrameOfTheWrongPixelCountIsRefused) {
    // The header promises 24 pixels, or 48 bytes; the streams unpack to 46 and 50. Both are intact
    // zlib data, so the length is the one thing wrong.
    for (uint32_t pixels : {6u * 4u - 1u, 6u * 4u + 1u}) {
        std::vector<uint16_t> wrong(pixels, 0x1234);
        uLongf packedSize = compressBound(static_cast<uLong>(wrong.size() * 2));
        std::vector<uint8_t> packed(packedSize);
        // packedSize goes in as the buffer's capacity and comes out as the bytes used, which is
        // why the vector is cut to it afterwards.
        compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(wrong.data()), wrong.size() * 2);
        packed.resize(packedSize);
        std::vector<uint8_t> bytes = PatternMovie(6, 4, 1);
        // Keeps the header, which still announces one frame, and drops the good record so that a
        // hand-made one can follow.
        bytes.resize(kFirstRecord);
        bytes.insert(bytes.end(), {1, 0, 0, 0});
        bytes.resize(bytes.size() + 4);
        Put32(bytes, bytes.size() - 4, static_cast<uint32_t>(packed.size()));
        bytes.insert(bytes.end(), packed.begin(), packed.end());
        movieFile_c movie;
        EXPECT_FALSE(movie.Open(bytes)) << pixels << " pixels";
        EXPECT_NE(movie.Error().find("damaged"), std::string::npos);
    }
}

// Only the first frame is unpacked when the file is opened: a later broken
// frame is found when it is decoded, and the picture keeps the frame before.
TEST(MovieFile, ALaterBrokenFrameIsReportedWhenDecoded) {
    std::vector<uint8_t> bytes = PatternMovie(6, 4, 3);
    // Without sound the first frame record sits at kFirstRecord; its 8 byte head and its packed
    // stream are skipped to reach the second.
    const size_t second = kFirstRecord + 8 + Get32(bytes, kFirstRecord + 4);
    bytes[second + 8 + 6] ^= 0x5A;
    movieFile_c movie;
    ASSERT_TRUE(movie.Open(bytes)) << movie.Error();
    std::vector<uint16_t> picture;
    ASSERT_TRUE(movie.DecodeFrame(0, picture));
    EXPECT_FALSE(movie.DecodeFrame(1, picture));
    // Messages count frames from 1, so index 1 is reported as frame 2.
    EXPECT_NE(movie.Error().find("frame 2"), std::string::npos) << movie.Error();
    // The failure does not stick: the third frame has its own full stream and decodes without the
    // second.
    EXPECT_TRUE(movie.DecodeFrame(2, picture));
    EXPECT_EQ(picture, Pattern(6, 4, 3000));
}

}  // namespace
}  // namespace movietest
