// Sliders: track clicks and drags to the nearest step, values, ranges, the
// interface that may refuse a move, and tracks without steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SliderClass.h"
#include "kit/draw/WidgetScreen.h"

using namespace tfxkit;
using calls_t = std::vector<std::string>;

namespace {

// Builds sliders on a test screen whose knob picture is written before each test, then drives them
// by mouse events or setters. Each check compares the knob's step and pixel position, and often
// the calls the recorder took down, with the expected ones. Reading the recorder also empties it,
// so a test that sets up state first takes those calls away before the part it checks.
class SliderTest : public ::testing::Test {
protected:
    // Two frames of 10 x 10 side by side; the second is the one a disabled knob shows. The file
    // must exist before Make names it.
    void SetUp() override { screen.WriteArt("knob_Int.bmz", GridPicture(2, 1, 10, 10)); }
    // A knob of 10 x 10 centred on its position, hot over the knob.
    SliderClass* Make(const char* name, LONG sx, LONG sy, LONG ex, LONG ey, LONG steps, bool enabled = true) {
        return screen.Hold<SliderClass>(screen.Main().MakeSlider(&recorder, name, "knob_Int.bmz", 5, 5, -5, -5, 4, 4,
                                                                 false, 0, true, enabled, sx, sy, ex, ey, 0, 100, steps,
                                                                 nullptr));
    }

    widgetScreen_c screen;
    widgetRecorder_c recorder;
};

// The track is 100 pixels long with 10 steps, so steps lie 10 pixels apart: a press at x = 164 is
// 6.4 steps along, rounds to 6 and puts the knob at 160. Only x counts here, which is why the
// release at (134, 90) still lands on step 3.
TEST_F(SliderTest, ClicksAndDragsGoToTheNearestStep) {
    SliderClass* s = Make("h", 100, 50, 200, 50, 10);
    EXPECT_EQ(s->m_lX, 100);
    EXPECT_EQ(s->m_lStep, 0);
    enum Act { PRESS, MOVE, RELEASE };
    struct Step {
        Act act;
        int x, y;
        LONG step, knobX;
        calls_t calls;
    } script[] = {
        // A click on the track moves the knob there at once.
        {PRESS, 164, 50, 6, 160, {"SliderCanMove h 6", "SliderMoved h 6"}},
        {RELEASE, 164, 50, 6, 160, {}},
        // A move without a drag does nothing.
        {MOVE, 120, 50, 6, 160, {}},
        // Dragging the knob follows the mouse, clamped to the track.
        {PRESS, 163, 53, 6, 160, {}},
        {MOVE, 187, 40, 9, 190, {"SliderCanMove h 9", "SliderMoved h 9"}},
        {MOVE, 450, 50, 10, 200, {"SliderCanMove h 10", "SliderMoved h 10"}},
        {MOVE, 3, 50, 0, 100, {"SliderCanMove h 0", "SliderMoved h 0"}},
        {RELEASE, 134, 90, 3, 130, {"SliderCanMove h 3", "SliderMoved h 3"}},
        // Off the knob and off the track: nothing.
        {PRESS, 150, 70, 3, 130, {}},
        {MOVE, 190, 70, 3, 130, {}},
        {RELEASE, 190, 70, 3, 130, {}},
        // The track's ends reach the hot rectangle's width beyond it.
        {PRESS, 204, 54, 10, 200, {"SliderCanMove h 10", "SliderMoved h 10"}},
        {RELEASE, 204, 54, 10, 200, {}},
    };
    // State carries over from row to row, so the order of the script matters. A row with no calls
    // also proves that an unchanged step is not announced again.
    for (const Step& st : script) {
        if (st.act == PRESS) screen.Press(st.x, st.y);
        if (st.act == MOVE) screen.Move(st.x, st.y);
        if (st.act == RELEASE) screen.Release(st.x, st.y);
        EXPECT_EQ(s->m_lStep, st.step) << st.act << " at " << st.x << "," << st.y;
        EXPECT_EQ(s->m_lX, st.knobX) << st.act << " at " << st.x << "," << st.y;
        EXPECT_EQ(s->m_lY, 50);
        EXPECT_EQ(recorder.Take(), st.calls) << st.act << " at " << st.x << "," << st.y;
    }
    EXPECT_FALSE(s->m_bDragging);
}

// The vertical track has 50 pixels per step: a click at y = 260 is 3.2 steps down, so step 3 at y
// = 250.
TEST_F(SliderTest, VerticalTracksAndValuesAndRanges) {
    SliderClass* v = Make("v", 300, 100, 300, 300, 4);
    screen.Click(300, 260);
    EXPECT_EQ(v->m_lStep, 3);
    EXPECT_EQ(v->m_lY, 250);
    EXPECT_EQ(v->m_lX, 300);

    SliderClass* h = Make("h", 100, 50, 200, 50, 10);
    struct Value {
        double value;
        LONG step;
    } values[] = {{42, 4}, {46, 5}, {250, 10}, {-7, 0}, {100, 10}, {0, 0}};
    // Values round to the nearest step and clamp to the range: 46 gives 4.6 and so step 5, while
    // 250 and -7 end at steps 10 and 0.
    for (const Value& c : values) {
        h->SetValue(c.value);
        EXPECT_EQ(h->m_lStep, c.step) << c.value;
        EXPECT_EQ(h->m_lX, 100 + 10 * c.step) << c.value;
    }
    h->SetPosition(8);
    // The step number is kept, not the value it stood for, so the knob moves from 180 to 140.
    h->SetRange(0, 10, 20);  // finer steps: step 8 now lies at 40 %
    EXPECT_EQ(h->m_dMaximum, 10.0);
    EXPECT_EQ(h->m_lStep, 8);
    EXPECT_EQ(h->m_lX, 140);
    h->SetValue(2.5);
    EXPECT_EQ(h->m_lStep, 5);
    EXPECT_EQ(h->m_lX, 125);
}

TEST_F(SliderTest, ARefusedMoveKeepsTheKnobButRecordsTheRequest) {
    SliderClass* s = Make("h", 100, 50, 200, 50, 10);
    s->SetPosition(2);
    // Drops the calls of the permitted move, leaving only the refused ones for the last check.
    recorder.Take();
    recorder.allowSliderMoves = false;
    s->SetPosition(7);
    EXPECT_EQ(s->m_lRequestedStep, 7);
    EXPECT_EQ(s->m_lStep, 2);
    EXPECT_EQ(s->m_lX, 120);
    screen.Click(180, 50);
    EXPECT_EQ(s->m_lRequestedStep, 8);
    EXPECT_EQ(s->m_lX, 120);
    // A refusal ends after the question: no SliderMoved follows.
    EXPECT_EQ(recorder.Take(), (calls_t{"SliderCanMove h 7", "SliderCanMove h 8"}));
}

TEST_F(SliderTest, TracksWithoutStepsOrLengthNeverDivideByZero) {
    SliderClass* none = Make("none", 100, 50, 200, 50, 0);
    none->SetValue(60);
    EXPECT_EQ(none->m_lStep, 0);
    none->SetPosition(3);
    EXPECT_EQ(none->m_lX, 100);
    recorder.Take();
    screen.Press(100, 50);
    screen.Move(170, 50);
    screen.Release(170, 50);
    EXPECT_EQ(none->m_lX, 100);
    EXPECT_EQ(recorder.Take(), calls_t{});
    // Both sliders start at (100, 50), so the first is taken off the screen and deleted before the
    // second is pressed there.
    screen.Drop(none);
    delete none;

    SliderClass* dot = Make("dot", 100, 50, 100, 50, 5);  // start and end in one place
    screen.Press(100, 50);
    screen.Move(170, 80);
    screen.Release(170, 80);
    EXPECT_EQ(dot->m_lX, 100);
    EXPECT_EQ(dot->m_lY, 50);
    EXPECT_EQ(recorder.Take(), calls_t{});
}

TEST_F(SliderTest, ADisabledKnobShowsItsSecondFrameAndIgnoresTheMouse) {
    SliderClass* s = Make("off", 100, 50, 200, 50, 10, false);
    screen.DrawAll(0);
    // The knob is centred on its position, so this pixel lies inside the picture and tells which
    // frame was drawn.
    EXPECT_EQ(GridFrameOf(PixelAt(screen.Display(), 100, 50)), 1);
    screen.Click(160, 50);
    EXPECT_EQ(s->m_lStep, 0);
    EXPECT_EQ(recorder.Take(), calls_t{});
}

}  // namespace
