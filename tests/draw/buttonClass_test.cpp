// Buttons: the frame each state shows, and clicks, hovers, toggles and
// states driven by injected mouse input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonClass.h"
#include "kit/draw/WidgetScreen.h"

using namespace tfxkit;
using calls_t = std::vector<std::string>;

namespace {

// Checks which frame of its picture a button shows and which mouse actions count as a click. The
// first test sets a button's fields directly and compares the frame number; the fixture tests put
// a button on a screen, inject mouse input, then read back the drawn pixel and the calls noted by
// the recorder. Pictures are grids with a row for each state and a column for each look, so one
// number identifies both.
TEST(ButtonStates, EachStateShowsItsFrame) {
    widgetScreen_c screen;
    struct Case {
        bool toggle, hoverFrames;
        bool enabled, pressed, toggledOn;
        LONG state;
        bool hover;
        // State times columns plus the look's column. With toggle and hover frames a row has 6
        // columns, so state 2 switched on is 2 * 6 + 1 = 13; with hover frames alone it has 5, so
        // state 1 hovered is 5 + 3 = 8.
        LONG sequence;
    } cases[] = {
        // normal, pressed, disabled: 3 columns a row
        {false, false, true, false, false, 0, false, 0},
        {false, false, true, true, false, 0, true, 1},
        {false, false, true, true, false, 0, false, 0},  // pressed but the mouse went off
        {false, false, false, true, false, 0, true, 2},
        {false, false, true, false, false, 1, false, 3},
        {false, false, false, false, false, 1, false, 5},
        // toggle: normal, on, disabled, disabled on
        {true, false, true, false, true, 0, false, 1},
        {true, false, true, true, true, 0, true, 0},
        {true, false, false, false, true, 0, false, 3},
        {true, false, false, false, false, 0, true, 2},
        // hover frames: ..., hover, hover pressed
        {false, true, true, false, false, 0, true, 3},
        {false, true, true, true, false, 0, true, 4},
        {false, true, false, false, false, 0, true, 2},
        {false, true, true, false, false, 1, true, 8},
        // toggle and hover frames: ..., hover, hover on
        {true, true, true, false, false, 0, true, 4},
        {true, true, true, false, true, 0, true, 5},
        {true, true, true, true, true, 0, true, 4},
        {true, true, false, false, true, 0, true, 3},
        {true, true, true, false, true, 2, false, 13},
    };
    for (const Case& c : cases) {
        // The test writes no art for this button, since the numbers checked come from its flags
        // and state.
        auto* b =
            screen.Hold<ButtonClass>(screen.Main().MakeButton(nullptr, "b", "none.bmz", 0, 0, 0, 0, 0, 0, 9, 9, false,
                                                              0, true, c.enabled, c.toggle, c.hoverFrames, 3, nullptr));
        b->m_bPressed = c.pressed;
        b->m_bToggledOn = c.toggledOn;
        b->m_lState = c.state;
        EXPECT_EQ(b->GetStateSequence(c.hover), c.sequence)
            << "toggle " << c.toggle << " hover frames " << c.hoverFrames << " enabled " << c.enabled << " pressed "
            << c.pressed << " on " << c.toggledOn << " state " << c.state << " hover " << c.hover;
        // Update returns the frame it chose and also keeps it in m_lCurrentFrame.
        EXPECT_EQ(b->Update(c.hover), c.sequence);
        EXPECT_EQ(b->m_lCurrentFrame, c.sequence);
    }
}

class ButtonTest : public ::testing::Test {
protected:
    // Frames of 20 x 10; the hot rectangle covers one frame at (100, 100).
    ButtonClass* Make(const char* name, bool toggle, bool hoverFrames, LONG states, bool enabled = true) {
        // The flags add as 0 or 1: 3 columns for a plain button, 4 with toggle, 5 with hover
        // frames, 6 with both. It has to agree with the columns the button counts for itself, or
        // Shown() reports the wrong frame.
        const int columns = 3 + toggle + 2 * hoverFrames;
        std::string art = std::string(name) + "_Int.bmz";
        screen.WriteArt(art, GridPicture(columns, static_cast<int>(states), 20, 10));
        // The hot rectangle is relative to the button and its 19 and 9 are still inside, so it
        // takes x from 100 to 119 and y from 100 to 109.
        auto* b = screen.Hold<ButtonClass>(screen.Main().MakeButton(&recorder, name, art.c_str(), 100, 100, 0, 0, 0, 0,
                                                                    19, 9, false, 0, true, enabled, toggle, hoverFrames,
                                                                    states, nullptr));
        b->Update(false);
        return b;
    }
    int Shown() {
        // Draws first, so that the pixel read next reflects the latest input.
        screen.DrawAll(0);
        return GridFrameOf(PixelAt(screen.Display(), 100, 100));
    }

    widgetScreen_c screen;
    widgetRecorder_c recorder;
};

TEST_F(ButtonTest, AClickIsAPressAndAReleaseInside) {
    ButtonClass* b = Make("ok", false, true, 1);
    EXPECT_EQ(Shown(), 0);
    screen.Move(105, 105);
    EXPECT_EQ(Shown(), 3);  // hover
    screen.Press(105, 105);
    EXPECT_TRUE(b->m_bPressed);
    EXPECT_EQ(Shown(), 4);  // hover pressed
    // The press alone reports nothing. Take also empties the record, so each check sees just the
    // calls since the one before.
    EXPECT_EQ(recorder.Take(), calls_t{});
    screen.Release(119, 109);  // the far corner is still inside
    EXPECT_FALSE(b->m_bPressed);
    EXPECT_EQ(recorder.Take(), calls_t{"ButtonPressed ok"});
    EXPECT_EQ(Shown(), 3);

    // Pressed inside, dragged off and released outside: no click, normal frame.
    screen.Press(110, 105);
    screen.Move(130, 105);
    EXPECT_EQ(Shown(), 0);
    screen.Move(110, 105);
    EXPECT_EQ(Shown(), 4);  // back over it, still held
    // 120 is the first column outside the hot rectangle.
    screen.Release(120, 105);
    EXPECT_EQ(recorder.Take(), calls_t{});
    EXPECT_FALSE(b->m_bPressed);
    EXPECT_EQ(Shown(), 0);

    // Pressed outside and released inside: no click either.
    screen.Press(99, 105);
    // The press at 99 missed by one pixel, so the button was never held and this release has
    // nothing to complete.
    screen.Release(105, 105);
    EXPECT_EQ(recorder.Take(), calls_t{});
}

TEST_F(ButtonTest, StatesAdvanceAndTogglesFlipOnEveryClick) {
    ButtonClass* states = Make("states", false, false, 2);
    screen.Click(105, 105);
    EXPECT_EQ(states->m_lState, 1);
    EXPECT_EQ(Shown(), 3);  // the second row's normal frame
    screen.Click(105, 105);
    // With two states the second click wraps from 1 back to 0.
    EXPECT_EQ(states->m_lState, 0);
    EXPECT_EQ(recorder.Take(), (calls_t{"ButtonPressed states", "ButtonPressed states"}));
    // Taken off the screen before it is deleted; the next button sits on the same spot and must be
    // alone in getting the clicks.
    screen.Drop(states);
    delete states;

    ButtonClass* toggle = Make("toggle", true, false, 1);
    screen.Click(105, 105);
    EXPECT_TRUE(toggle->m_bToggledOn);
    EXPECT_EQ(Shown(), 1);  // on
    screen.Press(105, 105);
    EXPECT_EQ(Shown(), 0);  // held inside: it shows what the release will make
    screen.Release(105, 105);
    EXPECT_FALSE(toggle->m_bToggledOn);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(recorder.Take(), (calls_t{"ButtonPressed toggle", "ButtonPressed toggle"}));
}

TEST_F(ButtonTest, DisabledAndHiddenButtonsIgnoreTheMouse) {
    ButtonClass* b = Make("off", false, true, 2, false);
    EXPECT_EQ(Shown(), 2);
    screen.Move(105, 105);
    screen.Click(105, 105);
    EXPECT_EQ(Shown(), 2);
    // The button has two states, so a click that got through would have made this 1.
    EXPECT_EQ(b->m_lState, 0);
    // Enabled by the owner, then hidden: still nothing.
    b->m_bEnabled = true;
    // The field was set from outside, so the frame has to be chosen anew; it goes from 2,
    // disabled, to 0.
    b->Update(false);
    EXPECT_EQ(Shown(), 0);
    b->m_bVisible = false;
    screen.Click(105, 105);
    EXPECT_EQ(b->m_lState, 0);
    EXPECT_EQ(recorder.Take(), calls_t{});
    // Calls the handler directly, to show that the hidden button itself turns the press down with
    // 0.
    EXPECT_EQ(b->MsgProc(WM_LBUTTONDOWN, 0, 0), 0);
}

TEST_F(ButtonTest, APointHotRectangleBecomesTheImage) {
    screen.WriteArt("wide_Int.bmz", GridPicture(3, 1, 20, 10));
    auto* b = screen.Hold<ButtonClass>(screen.Main().MakeButton(&recorder, "wide", "wide_Int.bmz", 50, 60, 5, 5, 7, 7,
                                                                7, 7, false, 0, true, true, false, false, 1, nullptr));
    // The hot rectangle passed in was the single point (7, 7), so the whole picture replaces it,
    // shifted by the centre (5, 5). Three frames of 20 make 60 pixels, hence -5 to 55 across, and
    // the height of 10 gives -5 to 5.
    EXPECT_EQ(b->m_rcHot.left, -5);
    EXPECT_EQ(b->m_rcHot.top, -5);
    EXPECT_EQ(b->m_rcHot.right, 55);
    EXPECT_EQ(b->m_rcHot.bottom, 5);
    // The button is at (50, 60), so its top-left hot pixel is (45, 55); one pixel further left
    // misses.
    screen.Click(45, 55);
    EXPECT_EQ(recorder.Take(), calls_t{"ButtonPressed wide"});
    screen.Click(44, 55);
    EXPECT_EQ(recorder.Take(), calls_t{});
}

}  // namespace
