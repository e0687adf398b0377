// The program as the system starts it: its entry point and the program
// library, headless, with the recording fakes in place of the render engine
// and the networking library. It opens its 800 x 600 window, shows its first
// frame, and ends with exit code 0 when the window is closed or when
// TFX_EXIT_AFTER_MS runs out, leaving no render engine behind.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "kit/fakes/FakeRenderEngine.h"
#include "kit/platform/Input.h"
#include "win/display.h"
#include "win/testhooks.h"

// The program's entry point, built into this test under this name.
int tfxProgramEntry();

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("TFX_EXIT_AFTER_MS");
        FakeRenderEngine::Shared().Reset();
        presentedBefore = tfxhooks::PresentStats().presented;
    }
    void TearDown() override { unsetenv("TFX_EXIT_AFTER_MS"); }

    // True once the program has shown a frame since the test began.
    bool FrameShown() const { return tfxhooks::PresentStats().presented > presentedBefore; }

    void ExpectItsFirstFrame() const {
        EXPECT_TRUE(FrameShown());
        std::vector<uint16_t> pixels;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(tfxhooks::LastPresentedFrame(pixels, width, height));
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        ASSERT_EQ(pixels.size(), 800u * 600u);
        for (uint16_t pixel : pixels) ASSERT_EQ(pixel, 0) << "the first frame is black";
    }

    void ExpectNoRenderEngineLeft() const {
        EXPECT_FALSE(FakeRenderEngine::Shared().IsMade());
        EXPECT_EQ(FakeRenderEngine::Shared().CallsAfterDestroy(), 0);
    }

    tfxkit::cleanWindowSystem_c clean;
    uint64_t presentedBefore = 0;
};

TEST_F(ProgramTest, ClosingTheWindowEndsTheProgramWithZero) {
    // The user closes the window once the program shows it.
    std::thread user([this] {
        while (!FrameShown()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        tfxhooks::InjectClose();
    });
    const int exitCode = tfxProgramEntry();
    user.join();
    EXPECT_EQ(exitCode, 0);
    ExpectItsFirstFrame();
    ExpectNoRenderEngineLeft();
}

TEST_F(ProgramTest, ExitAfterClosesTheProgramByItself) {
    setenv("TFX_EXIT_AFTER_MS", "100", 1);
    EXPECT_EQ(tfxProgramEntry(), 0);
    ExpectItsFirstFrame();
    ExpectNoRenderEngineLeft();
}

}  // namespace
