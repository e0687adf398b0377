// The movie writer: repeats stored cheaply, rows taken at their pitch,
// refusals that write nothing, and the file written safely.
#include <gtest/gtest.h>

#include <functional>

#include "MovieFile.h"
#include "kit/platform/TempFolder.h"
#include "movieBytes.h"

namespace movietest {
namespace {

// The writer compares a new picture with the one before it. Both writers get the same size and
// rate, so the difference in length is the cost of the second frame alone: one record head and no
// packed stream.
TEST(MovieWriter, AnEqualPictureBecomesAFewByteRepeat) {
    const auto picture = Pattern(64, 48, 3);
    movieWriter_c once(64, 48, 10), twice(64, 48, 10);
    once.AddFrame(picture.data());
    twice.AddFrame(picture.data());
    twice.AddFrame(picture.data());
    EXPECT_EQ(twice.FrameCount(), 2u);
    EXPECT_EQ(twice.Bytes().size(), once.Bytes().size() + movieFormat::kFrameRecordSize);
    movieFile_c movie;
    ASSERT_TRUE(movie.Open(twice.Bytes()));
    EXPECT_TRUE(movie.IsRepeat(1));
}

TEST(MovieWriter, TakesRowsAtTheirPitch) {
    // A 3 x 2 picture inside rows of 5 pixels: the last two of each row are
    // not part of it.
    const std::vector<uint16_t> rows = {1, 2, 3, 0xEEEE, 0xEEEE, 4, 5, 6, 0xEEEE, 0xEEEE};
    movieWriter_c writer(3, 2, 10);
    // The pitch is counted in pixels, not bytes. Were it ignored, the second row would start at
    // the filler and read 0xEEEE, 0xEEEE, 4.
    ASSERT_TRUE(writer.AddFrame(rows.data(), 5));
    movieFile_c movie;
    ASSERT_TRUE(movie.Open(writer.Bytes()));
    std::vector<uint16_t> picture;
    ASSERT_TRUE(movie.DecodeFrame(0, picture));
    EXPECT_EQ(picture, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
}

// Size and rate go to the constructor, which has no result to return, so those faults must show at
// the first call. The other cases use a good writer and a bad call.
TEST(MovieWriter, RefusesWhatNoReaderCouldPlay) {
    const auto picture = Pattern(4, 4, 1);
    // Four values cover the largest request below, two frames of two channels.
    const int16_t sound[4] = {};
    struct refusal_t {
        const char* name;
        std::function<bool(movieWriter_c&)> call;
        uint32_t width, height, rate, divisor;
    };
    // TooTall claims 4097 rows over a picture of 16 pixels, so the refusal has to come before any
    // pixel is read. ShortPitch gives 3 for a width of 4, which would make rows overlap.
    const refusal_t cases[] = {
        {"ZeroWidth", [&](movieWriter_c& w) { return w.AddFrame(picture.data()); }, 0, 4, 10, 1},
        {"TooTall", [&](movieWriter_c& w) { return w.AddFrame(picture.data()); }, 4, 4097, 10, 1},
        {"RateZero", [&](movieWriter_c& w) { return w.AddFrame(picture.data()); }, 4, 4, 0, 1},
        {"RateTooFast", [&](movieWriter_c& w) { return w.AddFrame(picture.data()); }, 4, 4, 1001, 1},
        {"RepeatFirst", [&](movieWriter_c& w) { return w.RepeatFrame(); }, 4, 4, 10, 1},
        {"NoPixels", [&](movieWriter_c& w) { return w.AddFrame(nullptr); }, 4, 4, 10, 1},
        {"ShortPitch", [&](movieWriter_c& w) { return w.AddFrame(picture.data(), 3); }, 4, 4, 10, 1},
        {"SoundRateLow", [&](movieWriter_c& w) { return w.SetSoundTrack(sound, 2, 4000, 2); }, 4, 4, 10, 1},
        {"SoundThreeChannels", [&](movieWriter_c& w) { return w.SetSoundTrack(sound, 1, 8000, 3); }, 4, 4, 10, 1},
        {"SoundEmpty", [&](movieWriter_c& w) { return w.SetSoundTrack(sound, 0, 8000, 1); }, 4, 4, 10, 1},
    };
    for (const refusal_t& c : cases) {
        movieWriter_c writer(c.width, c.height, c.rate, c.divisor);
        EXPECT_FALSE(c.call(writer)) << c.name;
        EXPECT_FALSE(writer.Ok()) << c.name;
        EXPECT_FALSE(writer.Error().empty()) << c.name;
        // A refused writer stays refused and writes nothing.
        EXPECT_FALSE(writer.AddFrame(picture.data())) << c.name;
        // Asked after the extra AddFrame, so a good call on a refused writer must not start any
        // output either.
        EXPECT_TRUE(writer.Bytes().empty()) << c.name;
    }
}

TEST(MovieWriter, WritesTheFileOrNothing) {
    tfxkit::tempFolder_c folder;
    // This file is not read again; writing it puts the Video folder in place for WriteFile.
    folder.Write("Video/old.txt", "");
    const std::string path = folder.File("Video/Intro.bik");
    const std::vector<uint8_t> bytes = PatternMovie(8, 8, 2);
    movieWriter_c writer(8, 8, 10);
    // The same size, rate and seeds as PatternMovie(8, 8, 2) uses, so the file must match its
    // bytes exactly.
    for (uint16_t seed : {1000, 2000}) writer.AddFrame(Pattern(8, 8, seed).data());
    ASSERT_TRUE(writer.WriteFile(path.c_str()));
    EXPECT_EQ(folder.Read("Video/Intro.bik"), std::string(bytes.begin(), bytes.end()));
    // A writer with no frames leaves the old file as it was.
    movieWriter_c empty(8, 8, 10);
    // With no frame added there is nothing valid to write, so the call fails, and it must do so
    // before the existing file is opened for writing.
    EXPECT_FALSE(empty.WriteFile(path.c_str()));
    EXPECT_EQ(folder.Read("Video/Intro.bik").size(), bytes.size());
}

}  // namespace
}  // namespace movietest
