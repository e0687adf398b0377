// The decoder calls: opening and its error texts, frame numbers and pacing
// on the fake clock, copying clipped to the target in either pixel format,
// a broken frame ending the movie, and the sound track through a driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieDecoder.h"
#include "audioDriver.h"
#include "kit/platform/Captures.h"
#include "kit/platform/FakeClock.h"
#include "kit/platform/TempFolder.h"
#include "movieBytes.h"

namespace movietest {
namespace {

// Plays small generated movies through the decoder calls and checks handles, frame numbers,
// timing, copied pixels and sound. The fixture writes the movie bytes into a temporary folder,
// opens them from there and supplies a clock that moves only when a test advances it. A movie goes
// through open, then wait, decode, copy and next for its frames, and finally close, which is left
// to each test. The clipping and sound fixtures build on this one, adding a table of positions and
// a driver that records what it is given.
class MovieDecoder : public ::testing::Test {
protected:
    // Writes bytes as the movie file name and opens it.
    HBINK Open(const std::vector<uint8_t>& bytes, uint32_t flags = 0, const char* name = "Movie.bik") {
        // The bytes go through a std::string with explicit ends, so zero bytes inside the movie
        // are kept. Calls that use the default name write to the same file.
        folder_.Write(name, std::string(bytes.begin(), bytes.end()));
        return BinkOpen(folder_.File(name).c_str(), flags);
    }

    tfxkit::tempFolder_c folder_;
    tfxkit::fakeClock_c clock_{5000};
};

TEST_F(MovieDecoder, MissingOrRefusedFilesGiveNoHandleAndAReason) {
    EXPECT_EQ(BinkOpen(folder_.File("None.bik").c_str(), 0), nullptr);
    EXPECT_NE(std::string(BinkGetError()).find("None.bik: the file is missing"), std::string::npos) << BinkGetError();
    std::vector<uint8_t> cut = PatternMovie(4, 4, 3);
    // Losing a single byte at the end is enough to have the file refused at opening, before a
    // frame is asked for.
    cut.resize(cut.size() - 1);
    EXPECT_EQ(Open(cut), nullptr);
    EXPECT_NE(std::string(BinkGetError()).find("truncated"), std::string::npos) << BinkGetError();
    EXPECT_EQ(BinkOpen(nullptr, 0), nullptr);
}

TEST_F(MovieDecoder, FileNamesAreMatchedWithoutCase) {
    HBINK movie = Open(PatternMovie(2, 2, 1), 0, "video/intro.bik");
    ASSERT_NE(movie, nullptr);
    BinkClose(movie);
    movie = BinkOpen(folder_.File("Video/Intro.BIK").c_str(), 0);
    EXPECT_NE(movie, nullptr) << BinkGetError();
    BinkClose(movie);
}

TEST_F(MovieDecoder, FramesAreDueOnTheClockFromTheFirstFrame) {
    HBINK movie = Open(PatternMovie(4, 2, 3, 10));  // a frame every 100 ms
    ASSERT_NE(movie, nullptr) << BinkGetError();
    EXPECT_EQ(movie->Width, 4u);
    EXPECT_EQ(movie->Height, 2u);
    EXPECT_EQ(movie->Frames, 3u);
    EXPECT_EQ(movie->FrameRate, 10u);
    EXPECT_EQ(movie->FrameRateDiv, 1u);
    EXPECT_EQ(movie->FrameNum, 1u);
    clock_.Advance(1000);  // time before the first frame does not count
    EXPECT_EQ(BinkWait(movie), 0);
    EXPECT_EQ(BinkDoFrame(movie), 0);
    BinkNextFrame(movie);
    EXPECT_EQ(movie->FrameNum, 2u);
    // At 10 frames a second the gap is 100 ms. The first frame was decoded at 6000 on the fake
    // clock, so the second is still early at 6099 and due at 6100; the third is due at 6200.
    clock_.Advance(99);
    EXPECT_NE(BinkWait(movie), 0);
    clock_.Advance(1);
    EXPECT_EQ(BinkWait(movie), 0);
    EXPECT_EQ(BinkDoFrame(movie), 0);
    BinkNextFrame(movie);
    clock_.Advance(99);
    EXPECT_NE(BinkWait(movie), 0);
    clock_.Advance(1);
    EXPECT_EQ(BinkWait(movie), 0);
    EXPECT_EQ(BinkDoFrame(movie), 0);
    BinkNextFrame(movie);  // nothing after the last
    EXPECT_EQ(movie->FrameNum, 3u);
    BinkClose(movie);
}

// A 4 x 3 picture copied into a target of 2 rows of 8 bytes (4 pixels) at
// (x, y): which picture pixels land where.
struct clip_t {
    const char* name;
    int32_t x, y;
    std::vector<uint16_t> target;  // 4 pixels a row, 2 rows; 0 = untouched
};

class MovieClipping : public MovieDecoder, public ::testing::WithParamInterface<clip_t> {};

TEST_P(MovieClipping, CopiesOnlyWhatLandsInsideTheTarget) {
    const clip_t& c = GetParam();
    movieWriter_c writer(4, 3, 10);
    const std::vector<uint16_t> picture = {11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34};
    writer.AddFrame(picture.data());
    HBINK movie = Open(writer.Bytes());
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(BinkDoFrame(movie), 0);
    // Guard pixels on either side catch a write outside the target.
    std::vector<uint16_t> memory(2 + 8 + 2, 0);
    // The pitch of 8 is in bytes, which makes 4 pixels of 16 bits, and the 2 is the number of
    // rows. The copy starts two pixels into the memory, leaving a guard pair at each end.
    ASSERT_EQ(BinkCopyToBuffer(movie, memory.data() + 2, 8, 2, c.x, c.y, kBinkCopy565), 0);
    EXPECT_EQ(std::vector<uint16_t>(memory.begin() + 2, memory.end() - 2), c.target);
    EXPECT_EQ(memory[0] | memory[1] | memory[10] | memory[11], 0);
    BinkClose(movie);
}

// The position says where the picture's top left corner lands. At (1, 1) the second target row
// gets 11, 12, 13 from its second pixel on, and 14 falls off the right. At (-2, -1) the first
// target pixel is picture pixel (2, 1), which is 23, and the two right-hand columns stay untouched
// because the picture ends there.
INSTANTIATE_TEST_SUITE_P(Decoder, MovieClipping,
                         ::testing::Values(clip_t{"AtTheOrigin", 0, 0, {11, 12, 13, 14, 21, 22, 23, 24}},
                                           clip_t{"Offset", 1, 1, {0, 0, 0, 0, 0, 11, 12, 13}},
                                           clip_t{"LeftAndAbove", -2, -1, {23, 24, 0, 0, 33, 34, 0, 0}},
                                           clip_t{"PastTheRight", 4, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
                                           clip_t{"PastTheBottom", 0, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
                                           clip_t{"FarAway", -100000, 100000, {0, 0, 0, 0, 0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<clip_t>& info) { return std::string(info.param.name); });

TEST_F(MovieDecoder, CopiesTo555TargetsAndRefusesBadTargets) {
    movieWriter_c writer(1, 1, 10);
    const uint16_t white565 = 0xFFFF, red565 = 0xF800, green565 = 0x07E0;
    for (uint16_t p : {white565, red565, green565}) writer.AddFrame(&p);
    HBINK movie = Open(writer.Bytes());
    ASSERT_NE(movie, nullptr);
    uint16_t out = 0;
    // Red and green move down one bit and green loses its lowest: 0xF800 becomes 0x7C00, and
    // 0x07E0 becomes 0x03E0.
    const uint16_t expected555[] = {0x7FFF, 0x7C00, 0x03E0};
    for (uint16_t want : expected555) {
        ASSERT_EQ(BinkDoFrame(movie), 0);
        ASSERT_EQ(BinkCopyToBuffer(movie, &out, 2, 1, 0, 0, kBinkCopy555), 0);
        EXPECT_EQ(out, want);
        BinkNextFrame(movie);
    }
    // A null target, a pitch of zero and an unknown pixel format are each refused with -1.
    EXPECT_EQ(BinkCopyToBuffer(movie, nullptr, 2, 1, 0, 0, kBinkCopy565), -1);
    EXPECT_EQ(BinkCopyToBuffer(movie, &out, 0, 1, 0, 0, kBinkCopy565), -1);
    EXPECT_EQ(BinkCopyToBuffer(movie, &out, 2, 1, 0, 0, 3), -1);
    BinkClose(movie);
}

TEST_F(MovieDecoder, ABrokenFrameEndsTheMovieOnThePictureBefore) {
    std::vector<uint8_t> bytes = PatternMovie(3, 2, 3);
    // A frame record has an 8-byte head with the data length in its second four bytes, so the
    // second record starts at 40 + 8 + that length.
    const size_t second = kFirstRecord + 8 + Get32(bytes, kFirstRecord + 4);
    // Skips the record's head and flips bits in the sixth data byte. The lengths stay right, so
    // the movie still opens and the damage shows only when frame 2 is decoded.
    bytes[second + 8 + 5] ^= 0x3C;
    HBINK movie = Open(bytes);
    ASSERT_NE(movie, nullptr) << BinkGetError();
    tfxkit::debugCapture_c debug;
    ASSERT_EQ(BinkDoFrame(movie), 0);
    BinkNextFrame(movie);
    EXPECT_EQ(BinkDoFrame(movie), -1);
    // Jumping to the last frame number lets a loop that plays until FrameNum reaches Frames come
    // to its end.
    EXPECT_EQ(movie->FrameNum, movie->Frames);
    EXPECT_TRUE(debug.Saw("frame 2 of the movie is damaged"));
    std::vector<uint16_t> out(3 * 2);
    BinkCopyToBuffer(movie, out.data(), 6, 2, 0, 0, kBinkCopy565);
    // The copy still delivers frame 1, whose pattern starts at 1000, so the failed decode has not
    // spoilt the held picture.
    EXPECT_EQ(out, Pattern(3, 2, 1000));
    BinkClose(movie);
}

TEST_F(MovieDecoder, ANullHandleIsAnsweredHarmlessly) {
    uint16_t out = 0;
    EXPECT_EQ(BinkDoFrame(nullptr), -1);
    EXPECT_EQ(BinkCopyToBuffer(nullptr, &out, 2, 1, 0, 0, kBinkCopy565), -1);
    // Zero is also the answer for a frame that is due, so a loop waiting on a null handle does not
    // spin for ever.
    EXPECT_EQ(BinkWait(nullptr), 0);
    BinkNextFrame(nullptr);
    BinkClose(nullptr);
}

// Records the tracks a movie plays.
class trackRecorder_c : public audioDriver_i {
public:
    bool PlayTrack(const int16_t* samples, size_t frames, int32_t rate, int32_t channels) override {
        // The samples are copied, so they can be compared after the movie is closed. A frame holds
        // one sample per channel, hence frames * channels values: 3 * 2 = 6 for the track used
        // here.
        played.emplace_back(samples, samples + frames * channels);
        // The parameters hide the members of the same name, so this-> is needed to store them.
        this->rate = rate;
        this->channels = channels;
        return true;
    }
    void StopTrack() override { ++stops; }
    std::vector<std::vector<int16_t>> played;
    int32_t rate = 0, channels = 0;
    int stops = 0;
};

class MovieSound : public MovieDecoder {
protected:
    void SetUp() override {
        movieWriter_c writer(2, 2, 10);
        writer.SetSoundTrack(sound_.data(), 3, 11025, 2);
        writer.AddFrame(Pattern(2, 2, 1).data());
        bytes_ = writer.Bytes();
    }
    // The sound system and the chosen track are set without a movie handle and outlast a movie.
    // Without this reset the next test would inherit them, along with the address of a driver
    // destroyed with this fixture.
    void TearDown() override {
        BinkSetSoundSystem(nullptr, 0);
        BinkSetSoundTrack(0);
    }
    // Plays the first frame and closes; how many tracks were heard.
    size_t Heard(uint32_t flags) {
        // Counting from the tracks already recorded lets one test call this several times with the
        // same driver.
        const size_t before = driver_.played.size();
        HBINK movie = Open(bytes_, flags);
        EXPECT_NE(movie, nullptr);
        BinkDoFrame(movie);
        BinkClose(movie);
        return driver_.played.size() - before;
    }

    std::vector<int16_t> sound_ = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> bytes_;
    trackRecorder_c driver_;
};

TEST_F(MovieSound, TheTrackStartsWithTheFirstFrameAndEndsWithTheMovie) {
    // The driver travels as an integer, so it is first cast to the interface; that way the number
    // is the address of the audioDriver_i part.
    BinkSetSoundSystem(BinkOpenMiles, reinterpret_cast<uintptr_t>(static_cast<audioDriver_i*>(&driver_)));
    HBINK movie = Open(bytes_);
    ASSERT_NE(movie, nullptr);
    // Opening alone plays nothing; the track is handed over when the first frame is decoded.
    EXPECT_TRUE(driver_.played.empty());
    BinkDoFrame(movie);
    ASSERT_EQ(driver_.played.size(), 1u);
    EXPECT_EQ(driver_.played[0], sound_);
    EXPECT_EQ(driver_.rate, 11025);
    EXPECT_EQ(driver_.channels, 2);
    EXPECT_EQ(driver_.stops, 0);
    BinkClose(movie);
    EXPECT_EQ(driver_.stops, 1);
}

TEST_F(MovieSound, NoTrackWhenNoneIsChosenOrWithoutADriver) {
    BinkSetSoundSystem(BinkOpenMiles, reinterpret_cast<uintptr_t>(static_cast<audioDriver_i*>(&driver_)));
    EXPECT_EQ(Heard(kBinkOpenChosenTrack), 1u);  // the movie's own track at first
    // A choice of -1 silences only movies opened with the chosen-track flag, and it stays in force
    // over later openings until another track is set.
    BinkSetSoundTrack(-1);
    EXPECT_EQ(Heard(kBinkOpenChosenTrack), 0u);
    EXPECT_EQ(Heard(kBinkOpenChosenTrack), 0u);  // the choice holds
    EXPECT_EQ(Heard(0), 1u);                     // without the flag a movie has its track
    BinkSetSoundTrack(0);
    EXPECT_EQ(Heard(kBinkOpenChosenTrack), 1u);
    // With no driver behind the sound system the movie still opens and decodes, only without a
    // track.
    BinkSetSoundSystem(BinkOpenMiles, 0);
    EXPECT_EQ(Heard(0), 0u);
}

}  // namespace
}  // namespace movietest
