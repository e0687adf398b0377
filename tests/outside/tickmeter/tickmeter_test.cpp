// Performance samples on a clock the test moves: counts and times per label,
// nesting, the main sample, unbalanced calls, and sampling only when asked.
#include <gtest/gtest.h>

#include "Tickmeter.h"

namespace {

uint64_t gNow = 0;
uint64_t TestClock() { return gNow; }

class Tickmeter : public ::testing::Test {
protected:
    void SetUp() override {
        ResetTickmeter();
        SetTickmeterClock(TestClock);
        gNow = 1000;
    }
    void TearDown() override {
        ResetTickmeter();
        SetTickmeterClock(nullptr);
    }
    // The label's entry; an empty label with no count when there is none.
    static tickmeterLabel_t Find(const std::string& label, bool main = false) {
        for (const tickmeterLabel_t& l : TickmeterLabels())
            if (l.label == label && l.main == main) return l;
        ADD_FAILURE() << "no label " << label;
        return {};
    }
};

TEST_F(Tickmeter, NothingIsSampledUnlessAsked) {
    InitializePerformanceMonitor(false, "127.0.0.1");
    EXPECT_FALSE(TickmeterEnabled());
    StartMainSample("Main");
    StartSample("Pump");
    StopSample();
    StopMainSample();
    EXPECT_TRUE(TickmeterLabels().empty());
}

TEST_F(Tickmeter, CountsAndTimesEachLabelWithNesting) {
    InitializePerformanceMonitor(true, "127.0.0.1");
    for (int pass = 0; pass < 3; ++pass) {
        StartMainSample("MainLoop");
        StartSample("PumpOnce");
        gNow += 10;
        StartSample("Frame");  // nested inside PumpOnce
        gNow += 5 + pass;
        StopSample();
        StopSample();
        StopMainSample();
    }
    const tickmeterLabel_t main = Find("MainLoop", true), pump = Find("PumpOnce"), frame = Find("Frame");
    EXPECT_EQ(main.count, 3u);
    EXPECT_EQ(main.totalUs, 15u + 16u + 17u);
    EXPECT_EQ(pump.totalUs, 15u + 16u + 17u);
    EXPECT_EQ(frame.count, 3u);
    EXPECT_EQ(frame.totalUs, 5u + 6u + 7u);
    EXPECT_EQ(frame.longestUs, 7u);
    EXPECT_EQ(TickmeterLabels()[0].label, "MainLoop");  // in the order first seen
    const std::string report = TickmeterReport();
    EXPECT_NE(report.find("127.0.0.1"), std::string::npos);
    EXPECT_NE(report.find("Frame"), std::string::npos);
}

// A pass of the main loop that ends on WM_QUIT stops no sample; the next
// main sample, or the stop of this one, drops what was left open.
TEST_F(Tickmeter, UnbalancedCallsAreHarmless) {
    InitializePerformanceMonitor(true, "");
    StopSample();
    StopMainSample();
    StartMainSample("MainLoop");
    StartSample("PumpOnce");  // never stopped
    StartMainSample("MainLoop");
    StartSample("PumpOnce");
    gNow += 4;
    StopSample();
    StartSample("MouseMove");
    StopMainSample();
    const tickmeterLabel_t pump = Find("PumpOnce");
    EXPECT_EQ(pump.count, 1u);
    EXPECT_EQ(pump.totalUs, 4u);
    EXPECT_EQ(pump.unfinished, 1u);
    EXPECT_EQ(Find("MouseMove").unfinished, 1u);
    EXPECT_EQ(Find("MainLoop", true).count, 1u);
    EXPECT_EQ(Find("MainLoop", true).unfinished, 1u);
    StartSample(nullptr);  // a missing label is a label too
    StopSample();
    EXPECT_EQ(Find("").count, 1u);
}

TEST_F(Tickmeter, AClockThatGoesBackCountsNoTime) {
    InitializePerformanceMonitor(true, "");
    StartSample("Back");
    gNow -= 500;
    StopSample();
    EXPECT_EQ(Find("Back").totalUs, 0u);
    EXPECT_EQ(Find("Back").count, 1u);
}

}  // namespace
