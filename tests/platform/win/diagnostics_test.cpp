// Message boxes, debug output and the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/platform/Captures.h"
#include "kit/platform/FakeClock.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

// Calls the Win32 message box, debug output and clock functions, then reads back what they left on
// standard error, in a capture object or in their return value. With no capture alive, a box
// prints itself and picks its own answer; while a messageBoxCapture_c lives, it takes the box and
// supplies the answer instead. Debug lines reach their capture whatever TFX_DEBUG says, as that
// variable only governs the copy on standard error. The clock test leaves the fake clock's scope
// before it measures real time.
TEST(Diagnostics, HeadlessBoxIsOneLineAnsweredAtOnce) {
    ASSERT_TRUE(tfxhooks::IsHeadless());  // the tests run with TFX_HEADLESS
    ::testing::internal::CaptureStderr();
    int answer = MessageBoxA(nullptr, "DirectDraw Init FAILED\nsecond line", "TFX", MB_OK);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(said, "[TFX] DirectDraw Init FAILED second line\n");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_YESNO), IDYES);  // the first button
    // A null caption and a null text both print as empty, which leaves the brackets, the space and
    // the line end.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[] \n");
}

TEST(Diagnostics, CaptureRecordsBoxesAndAnswers) {
    tfxkit::messageBoxCapture_c boxes(IDCANCEL);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Error retrieving: IUEI_USER_ERROR_TITLE", "Caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Error retrieving: IUEI_USER_ERROR_TITLE");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Caption");
    EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_OKCANCEL));
}

TEST(Diagnostics, DebugLinesGoToCaptureAndToStandardErrorWhenAsked) {
    tfxkit::debugCapture_c lines;
    unsetenv("TFX_DEBUG");
    ::testing::internal::CaptureStderr();
    OutputDebugStringA("ERROR: quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    setenv("TFX_DEBUG", "1", 1);
    ::testing::internal::CaptureStderr();
    OutputDebugStringA("WARN: loud");
    OutputDebugStringA("ends in newline\n");
    OutputDebugStringA(nullptr);
    // A line end is added only where the text has none, and a null pointer prints nothing.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "WARN: loud\nends in newline\n");
    unsetenv("TFX_DEBUG");
    // The capture keeps the text as passed, with no line end added or removed. Four calls give
    // three entries because the null one is not recorded.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"ERROR: quiet", "WARN: loud", "ends in newline\n"}));
    EXPECT_TRUE(lines.Saw("quiet"));
    EXPECT_FALSE(lines.Saw("absent"));
}

TEST(Clock, FakeClockMovesOnlyWhenAdvanced) {
    {
        tfxkit::fakeClock_c clock(0xFFFFFFF0u);
        EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
        EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
        clock.Advance(0x20);
        // 0xFFFFFFF0 + 0x20 is 0x100000010, whose low 32 bits are 0x10.
        EXPECT_EQ(timeGetTime(), 0x10u);  // wraps as a 32-bit count
        Sleep(250);                       // advances instead of waiting
        EXPECT_EQ(timeGetTime(), 0x10u + 250u);
        clock.Set(5);
        EXPECT_EQ(timeGetTime(), 5u);
    }
    EXPECT_FALSE(tfxhooks::FakeClockOn());
    DWORD before = timeGetTime();
    Sleep(20);
    // Unsigned subtraction gives the right span even if the count wraps between the two readings.
    DWORD elapsed = timeGetTime() - before;
    // Only a lower bound is checked, since the host may wake the thread late.
    EXPECT_GE(elapsed, 20u);
}

TEST(Clock, LocalTimeIsADate) {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2020);
    EXPECT_GE(now.wMonth, 1);
    EXPECT_LE(now.wMonth, 12);
    EXPECT_GE(now.wDay, 1);
    EXPECT_LE(now.wDay, 31);
    EXPECT_LE(now.wDayOfWeek, 6);
    EXPECT_LE(now.wMilliseconds, 999);
}

}  // namespace
