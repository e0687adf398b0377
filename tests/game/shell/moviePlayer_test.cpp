// The movie player, headless on the fake clock: a three-frame movie made by
// the movie writer plays its frames on time into the surface and onto the
// display; input before the first frame waits, input after it stops the
// movie; WM_QUIT stops it and is posted again; other messages are
// dispatched; a missing or broken movie is skipped; a large frame is
// clipped to the surface.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MoviePlayer.h"
#include "MovieWriter.h"
#include "audioDriver.h"
#include "kit/draw/Surfaces.h"
#include "kit/platform/Captures.h"
#include "kit/platform/TempFolder.h"
#include "platform/QueueFixture.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

using tfxkit::Rgb565;

// None of the three frame colours has this value, so a pixel tells whether the movie painted it.
constexpr uint16_t kBackground = 0x1111;
const uint16_t kFrameColours[3] = {Rgb565(255, 0, 0), Rgb565(0, 255, 0), Rgb565(0, 0, 255)};
// The movie covers x 4 to 11 and y 2 to 7 of the 20 x 10 surface. Background stays visible on all
// four sides, so a picture one pixel off its place is noticed.
constexpr int kMovieW = 8, kMovieH = 6, kAtX = 4, kAtY = 2;
constexpr int kSurfaceW = 20, kSurfaceH = 10;
constexpr DWORD kStart = 5000;  // the queue fixture's clock

// What the timer does.
std::function<void(DWORD elapsed)>& OnTick() {
    // A timer callback is a plain function and carries no captures, so the lambda of the running
    // test is kept here for Tick to find.
    static std::function<void(DWORD)> onTick;
    return onTick;
}

void Tick(HWND, UINT, UINT_PTR, DWORD) {
    // The time counts from the fixture's start, not from the start of the movie. A test that plays
    // several movies must allow for that.
    if (OnTick()) OnTick()(timeGetTime() - kStart);
}

// A clean window system with a fake clock and a main window that records
// the messages it gets (the platform tests' fixture).
class MoviePlayer : public queuetest::QueueTest {
protected:
    void SetUp() override {
        QueueTest::SetUp();
        OnTick() = nullptr;
        // Whatever the set-up left in the queue or in the record is dropped, so Seen() holds only
        // what the test itself caused.
        Drain();
        queuetest::Seen().clear();
        dd_.reset(tfxkit::NewDirectDraw());
        surface_.reset(tfxkit::NewSurface(dd_.get(), kSurfaceW, kSurfaceH));
        ASSERT_NE(surface_.get(), nullptr);
        tfxkit::Fill(surface_.get(), kBackground);
        SetVideoFolder("Video\\");
        SetMovieSoundDriver(nullptr);
        WriteThreeFrameMovie("Video/Test.bik");
    }
    void TearDown() override {
        // The lambda may refer to locals of a test body that has already returned, so it is
        // dropped before anything else can run it.
        OnTick() = nullptr;
        // Zero means that the test started no timer or has already killed it.
        if (timer_ != 0) KillTimer(nullptr, timer_);
        QueueTest::TearDown();
    }
    // The messages the main window got, in order.
    static std::vector<UINT> Seen() {
        std::vector<UINT> out;
        for (const queuetest::seen_t& s : queuetest::Seen()) out.push_back(s.message);
        return out;
    }

    void WriteThreeFrameMovie(const std::string& name, const std::vector<int16_t>& sound = {}) {
        movieWriter_c movie(kMovieW, kMovieH, 10);  // a frame every 100 ms
        if (!sound.empty()) movie.SetSoundTrack(sound.data(), sound.size(), 22050, 1);
        for (uint16_t colour : kFrameColours) {
            const std::vector<uint16_t> picture(kMovieW * kMovieH, colour);
            movie.AddFrame(picture.data());
        }
        const std::vector<uint8_t> bytes = movie.Bytes();
        program_.Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // A timer every 10 ms of the fake clock, dispatched by the movie's loop.
    void TickEvery10Ms(std::function<void(DWORD)> onTick) {
        // The lambda is in place before the timer exists. Only one timer id is remembered, so a
        // test that calls this again must first kill the old timer.
        OnTick() = std::move(onTick);
        timer_ = SetTimer(nullptr, 0, 10, Tick);
    }
    bool Play() { return PlayMovie(surface_.get(), "Test.bik", kAtX, kAtY); }
    DWORD Elapsed() const { return timeGetTime() - kStart; }
    // One pixel inside the movie's rectangle is enough, as each frame has a single colour.
    uint16_t MoviePixel() const { return tfxkit::PixelAt(surface_.get(), kAtX + 1, kAtY + 1); }
    uint64_t Presented() const { return tfxhooks::PresentStats().presented; }
    // The surface shows frame `frame` (0-based) at the movie's place and the
    // background everywhere else.
    void ExpectShowing(int frame) {
        const std::vector<uint16_t> pixels = tfxkit::Pixels(surface_.get());
        for (int y = 0; y < kSurfaceH; ++y)
            for (int x = 0; x < kSurfaceW; ++x) {
                // The right and bottom edges are exclusive: for frame 1, pixel (11,7) must be
                // green and (12,7) background.
                const bool inside = x >= kAtX && x < kAtX + kMovieW && y >= kAtY && y < kAtY + kMovieH;
                ASSERT_EQ(pixels[y * kSurfaceW + x], inside ? kFrameColours[frame] : kBackground)
                    << "at " << x << "," << y;
            }
    }

    tfxkit::tempProgramFolder_c program_;
    tfxkit::ddHolder_c dd_;
    tfxkit::surfaceHolder_c surface_;
    UINT_PTR timer_ = 0;
};

TEST_F(MoviePlayer, PlaysEveryFrameOnTimeAndShowsIt) {
    std::vector<std::pair<DWORD, uint16_t>> seen;
    TickEvery10Ms([&](DWORD elapsed) { seen.emplace_back(elapsed, MoviePixel()); });
    const uint64_t presentedBefore = Presented();
    EXPECT_TRUE(Play());
    // The last frame is not held for its own 100 ms: three frames make two waits, and the player
    // returns as soon as the third is shown.
    EXPECT_EQ(Elapsed(), 200u);  // frames at 0, 100 and 200 ms
    ExpectShowing(2);
    // The hook's count is compared with its value before the movie, and must grow by one for each
    // frame.
    EXPECT_EQ(Presented() - presentedBefore, 3u);
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(tfxhooks::LastPresentedFrame(shown, w, h));
    EXPECT_EQ(w, kSurfaceW);
    EXPECT_EQ(h, kSurfaceH);
    // The whole surface is presented, background included, not just the movie's rectangle.
    EXPECT_EQ(shown, tfxkit::Pixels(surface_.get()));
    // The surface the player saw between frames: the first frame until
    // 100 ms, the second until 200 ms.
    int early = 0, middle = 0;
    for (const auto& [elapsed, pixel] : seen) {
        // Ticks at exactly 100 or 200 ms are not judged, because the timer and the next frame fall
        // due at the same moment and either may come first.
        if (elapsed < 100) {
            EXPECT_EQ(pixel, kFrameColours[0]) << "at " << elapsed << " ms";
            ++early;
        } else if (elapsed > 100 && elapsed < 200) {
            EXPECT_EQ(pixel, kFrameColours[1]) << "at " << elapsed << " ms";
            ++middle;
        }
    }
    // Ticks at 10 to 90 ms and at 110 to 190 ms make nine each. Asking for eight proves that the
    // loop kept dispatching and that the colour checks above really ran.
    EXPECT_GE(early, 8);
    EXPECT_GE(middle, 8);
}

// Input that waits in the queue before the first frame is not taken then;
// it stops the movie on the first pass after that frame.
TEST_F(MoviePlayer, InputBeforeTheFirstFrameStopsItRightAfterThatFrame) {
    const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
        {"left click", [&] { input_.Click(5, 5, 0); }},
        {"right click", [&] { input_.Click(5, 5, 1); }},
        {"key", [&] { input_.Key('A'); }},
        {"character", [&] { PostMessageA(window_, WM_CHAR, 'a', 0); }},
    };
    for (const auto& [name, give] : inputs) {
        tfxkit::Fill(surface_.get(), kBackground);
        const DWORD before = Elapsed();
        const uint64_t presentedBefore = Presented();
        give();
        EXPECT_TRUE(Play()) << name;
        // The clock has not moved at all: the player shows the first frame, finds the input and
        // leaves without waiting for the second.
        EXPECT_EQ(Elapsed(), before) << name;
        EXPECT_EQ(Presented() - presentedBefore, 1u) << name;
        ExpectShowing(0);
        Drain();  // the button or key release
    }
    EXPECT_TRUE(Seen().empty());  // the stopping input reached no window
}

TEST_F(MoviePlayer, InputAfterTheFirstFrameStopsTheMovie) {
    const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
        {"left click", [&] { input_.Click(5, 5, 0); }},
        {"right click", [&] { input_.Click(5, 5, 1); }},
        {"key", [&] { input_.Key(VK_ESCAPE); }},
        {"character", [&] { PostMessageA(window_, WM_CHAR, 'a', 0); }},
    };
    for (const auto& [name, give] : inputs) {
        // The fake clock runs on from one input to the next, so each round measures from its own
        // start.
        const DWORD start = Elapsed();
        bool given = false;
        TickEvery10Ms([&](DWORD elapsed) {
            // The flag gives the input once, although later ticks also meet the time condition.
            if (!given && elapsed >= start + 50) {
                give();
                given = true;
            }
        });
        EXPECT_TRUE(Play()) << name;
        EXPECT_TRUE(given) << name;
        EXPECT_GE(Elapsed(), start + 50) << name;
        // Ending before the second frame is due, at 100 ms, shows that the input cut the wait
        // short.
        EXPECT_LT(Elapsed(), start + 100) << name;
        ExpectShowing(0);
        // The next round sets a timer of its own. Clearing the id also keeps TearDown from killing
        // this one twice.
        KillTimer(nullptr, timer_);
        timer_ = 0;
        Drain();
    }
}

TEST_F(MoviePlayer, WmQuitStopsTheMovieAndIsPostedAgain) {
    TickEvery10Ms([](DWORD elapsed) {
        if (elapsed == 50) PostQuitMessage(7);
    });
    EXPECT_TRUE(Play());
    EXPECT_EQ(Elapsed(), 50u);
    ExpectShowing(0);
    // With the timer gone, no WM_TIMER can turn up in the peek below in place of WM_QUIT.
    KillTimer(nullptr, timer_);
    timer_ = 0;
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    // The exit code must survive the second posting, since the program's own loop takes it from
    // there.
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MoviePlayer, OtherMessagesAreDispatchedAndTheMovieGoesOn) {
    int ticks = 0;
    TickEvery10Ms([&](DWORD elapsed) {
        ++ticks;
        if (elapsed == 50) {
            PostMessageA(window_, WM_USER + 4, 12, 0);
            input_.Move(30, 40);
        }
    });
    EXPECT_TRUE(Play());
    EXPECT_EQ(Elapsed(), 200u);
    ExpectShowing(2);
    // Ticks from 10 to 190 ms make 19. The one at 200 ms coincides with the last frame and may or
    // may not be dispatched.
    EXPECT_GE(ticks, 19);
    // WM_TIMER is absent because the timer belongs to no window, so dispatching it calls Tick
    // directly.
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_USER + 4, WM_MOUSEMOVE}));
}

TEST_F(MoviePlayer, ASystemKeyIsDispatchedThenStopsTheMovie) {
    TickEvery10Ms([&](DWORD elapsed) {
        if (elapsed == 30) PostMessageA(window_, WM_SYSKEYDOWN, VK_F10, 0);
    });
    EXPECT_TRUE(Play());
    EXPECT_EQ(Elapsed(), 30u);
    ExpectShowing(0);
    ASSERT_FALSE(Seen().empty());
    // Unlike an ordinary key, which the player swallows, a system key reaches the window before
    // the movie ends. Only the first message is checked, so others may follow it.
    EXPECT_EQ(Seen().front(), static_cast<UINT>(WM_SYSKEYDOWN));
}

TEST_F(MoviePlayer, AMissingOrBrokenMovieIsSkippedWithADebugLine) {
    tfxkit::debugCapture_c debug;
    const uint64_t presentedBefore = Presented();
    EXPECT_FALSE(PlayMovie(surface_.get(), "Credits.bik", kAtX, kAtY));
    EXPECT_TRUE(debug.Saw("Credits.bik: the file is missing"));
    std::string cut = program_.Read("Video/Test.bik");
    cut.resize(cut.size() / 2);
    program_.Write("Video/Cut.bik", cut);
    EXPECT_FALSE(PlayMovie(surface_.get(), "Cut.bik", kAtX, kAtY));
    EXPECT_TRUE(debug.Saw("Cut.bik: the movie file is truncated"));
    // Both failures come before any frame: no time passes, nothing is presented and the surface
    // keeps its background.
    EXPECT_EQ(Elapsed(), 0u);
    EXPECT_EQ(Presented(), presentedBefore);
    EXPECT_EQ(tfxkit::PixelAt(surface_.get(), kAtX, kAtY), kBackground);
    // Nothing stays open: the next movie plays as usual.
    EXPECT_FALSE(DecodeMovieFrame(surface_.get(), 0, 0));
    EXPECT_TRUE(Play());
}

TEST_F(MoviePlayer, AFrameLargerThanTheSurfaceIsClipped) {
    const int w = 64, h = 48;
    movieWriter_c movie(w, h, 10);
    std::vector<uint16_t> picture(w * h);
    // The 3072 pixels hold the values 1 to 3072, all different and all below kBackground, so a
    // shifted row or column cannot pass for the right one.
    for (int i = 0; i < w * h; ++i) picture[i] = static_cast<uint16_t>(i + 1);
    movie.AddFrame(picture.data());
    const std::vector<uint8_t> bytes = movie.Bytes();
    program_.Write("Video/Big.bik", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(PlayMovie(surface_.get(), "Big.bik", 5, 3));
    const std::vector<uint16_t> pixels = tfxkit::Pixels(surface_.get());
    for (int y = 0; y < kSurfaceH; ++y)
        for (int x = 0; x < kSurfaceW; ++x) {
            // Here the right and bottom are cut off: surface pixel (19,9) shows column 14 of row
            // 6, which is picture[398].
            const uint16_t expected = (x >= 5 && y >= 3) ? picture[(y - 3) * w + (x - 5)] : kBackground;
            ASSERT_EQ(pixels[y * kSurfaceW + x], expected) << "at " << x << "," << y;
        }
    tfxkit::Fill(surface_.get(), kBackground);
    EXPECT_TRUE(PlayMovie(surface_.get(), "Big.bik", -30, -20));
    // A negative position cuts off the left and top: the surface's corner shows column 30 of row
    // 20, index 1310, value 1311.
    EXPECT_EQ(tfxkit::PixelAt(surface_.get(), 0, 0), picture[20 * w + 30]);
}

TEST_F(MoviePlayer, TheVideoFolderIsUsedAsItIsWhenAbsolute) {
    // A relative folder is put behind the program folder and keeps its own backslash. A drive
    // letter or a leading slash makes it absolute.
    EXPECT_EQ(MoviePath("Intro.bik"), program_.Path() + "/Video\\Intro.bik");
    SetVideoFolder("C:\\Movies\\");
    EXPECT_EQ(MoviePath("Intro.bik"), "C:\\Movies\\Intro.bik");
    SetVideoFolder("/srv/movies/");
    EXPECT_EQ(MoviePath("Intro.bik"), "/srv/movies/Intro.bik");
    SetVideoFolder((program_.Path() + "/Video/").c_str());
    EXPECT_TRUE(Play());
}

class trackRecorder_c : public audioDriver_i {
public:
    bool PlayTrack(const int16_t*, size_t frames, int32_t, int32_t) override {
        // Only the length is noted. Returning true tells the player that the track was accepted.
        played.push_back(frames);
        return true;
    }
    void StopTrack() override { ++stops; }
    std::vector<size_t> played;
    int stops = 0;
};

TEST_F(MoviePlayer, TheSoundTrackPlaysThroughTheDriverWhenThereIsOne) {
    // This replaces the silent Test.bik from SetUp. The track has one channel, so 4410 samples
    // reach the driver as 4410 frames, in a single call.
    WriteThreeFrameMovie("Video/Test.bik", std::vector<int16_t>(4410, 9));
    trackRecorder_c driver;
    SetMovieSoundDriver(&driver);
    EXPECT_TRUE(Play());
    EXPECT_EQ(driver.played, (std::vector<size_t>{4410}));
    // The player stops the track itself even when the movie runs to its end.
    EXPECT_EQ(driver.stops, 1);
    // The driver is a local object, so the player must let go of it before the test returns. The
    // same movie then plays without sound and the recorder hears nothing more.
    SetMovieSoundDriver(nullptr);
    EXPECT_TRUE(Play());
    EXPECT_EQ(driver.played.size(), 1u);
}

}  // namespace
