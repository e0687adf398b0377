// Edit fields: a script of typed keys and clicks against the text, caret,
// anchor and EditKey calls; the 200-character limit; reading the text back;
// clicks and drags that place the caret and selection; bytes of every kind;
// the caret blink; and the painted runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditClass.h"
#include "kit/draw/WidgetScreen.h"
#include "kit/platform/Captures.h"
#include "win/testhooks.h"
#include "win/winapi.h"

using namespace tfxkit;
using calls_t = std::vector<std::string>;

namespace {

// Drives edit fields with typed keys, clicks and drags on a test screen, then compares the field's
// text, caret and anchor with worked-out values. A recorder handed to each field collects its
// EditKey calls; taking them empties it, so a comparison covers just what happened since the last
// one. Caret and anchor are the two ends of the selection and are equal when nothing is selected.
// The last tests read the field's own surface to check the blinking caret and the painted runs.
// Horizontal positions come from the field's own text measurement, so the tests need no fixed
// letter widths.
constexpr COLORREF kInk = RGB(20, 20, 90), kPaper = RGB(255, 0, 255), kSelInk = RGB(255, 255, 255),
                   kSelPaper = RGB(40, 60, 160), kRim = RGB(200, 200, 120);

class EditTest : public ::testing::Test {
protected:
    // Makes a 300 x 24 field that reports to the recorder. The tests rely on that size: clicks
    // count from its left edge, the centred text from column 150, and the pixel scan stops at 300
    // and 24.
    EditClass* Make(const char* name, LONG x, LONG y, bool outline = false) {
        return screen.Hold<EditClass>(screen.Main().MakeEdit(&recorder, name, x, y, 300, 24, 0, 0, "Times New Roman",
                                                             120, kInk, kPaper, kSelInk, kSelPaper, kRim, outline, true,
                                                             true, true, nullptr));
    }
    // Measures with the field itself, so a boundary such as the one after "Pan" lies where the
    // field's own font puts it.
    static LONG Width(EditClass* e, const std::string& text) {
        SIZE size{0, 0};
        e->MeasureText(text.c_str(), static_cast<int>(text.size()), 0, nullptr, &size);
        return size.cx;
    }
    // Builds the expected calls in typed order, one per code: Keys("e", {8}) gives "EditKey e 8".
    // Letters can be passed as characters because they convert to their codes.
    static calls_t Keys(const std::string& name, std::initializer_list<int> keys) {
        calls_t c;
        for (int k : keys) c.push_back("EditKey " + name + " " + std::to_string(k));
        return c;
    }
    // Shift goes down once and stays down for the repeats, so two lefts stretch one selection by
    // two letters. It is released at the end, or the next arrow key would go on selecting.
    void ShiftKey(UINT vk, int times = 1) {
        screen.KeyDown(VK_SHIFT);
        for (int i = 0; i < times; ++i) screen.Key(vk);
        screen.KeyUp(VK_SHIFT);
    }

    widgetScreen_c screen;
    widgetRecorder_c recorder;
};

// The steps share one field, and each starts from the state the step before it left, so moving or
// removing one changes what the later ones must expect. Arrow keys are not reported. Backspace and
// Delete arrive as 8 and 127, Backspace even at the start, where there is nothing to remove.
TEST_F(EditTest, AScriptOfKeysAndClicks) {
    EditClass* e = Make("e", 100, 200);
    // Text, caret and anchor are the state after the act; calls holds what that act alone
    // reported. For example, "Tiger" with caret 2 and anchor 3 has "g" selected, so typing x gives
    // "Tixer" with both ends at 3.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* text;
        int caret, anchor;
        calls_t calls;
    } script[] = {
        {"typing without the focus", [&] { screen.Type("abc"); }, "", 0, 0, {}},
        {"a click inside takes the focus", [&] { screen.Click(105, 210); }, "", 0, 0, {}},
        {"typing", [&] { screen.Type("Tiger"); }, "Tiger", 5, 5, Keys("e", {'T', 'i', 'g', 'e', 'r'})},
        {"left twice", [&] { screen.Key(VK_LEFT), screen.Key(VK_LEFT); }, "Tiger", 3, 3, {}},
        {"shift+left selects", [&] { ShiftKey(VK_LEFT); }, "Tiger", 2, 3, {}},
        {"typing replaces the selection", [&] { screen.Type("x"); }, "Tixer", 3, 3, Keys("e", {'x'})},
        {"backspace", [&] { screen.Key(VK_BACK); }, "Tier", 2, 2, Keys("e", {8})},
        {"delete", [&] { screen.Key(VK_DELETE); }, "Tir", 2, 2, Keys("e", {127})},
        {"right", [&] { screen.Key(VK_RIGHT); }, "Tir", 3, 3, {}},
        {"right at the end", [&] { screen.Key(VK_RIGHT); }, "Tir", 3, 3, {}},
        {"delete at the end takes the last letter", [&] { screen.Key(VK_DELETE); }, "Ti", 2, 2, Keys("e", {127})},
        {"return is reported only", [&] { screen.Key(VK_RETURN); }, "Ti", 2, 2, Keys("e", {13})},
        {"left past the start", [&] { screen.Key(VK_LEFT), screen.Key(VK_LEFT), screen.Key(VK_LEFT); }, "Ti", 0, 0, {}},
        {"backspace at the start", [&] { screen.Key(VK_BACK); }, "Ti", 0, 0, Keys("e", {8})},
        {"shift+right twice", [&] { ShiftKey(VK_RIGHT, 2); }, "Ti", 2, 0, {}},
        {"backspace removes the selection", [&] { screen.Key(VK_BACK); }, "", 0, 0, Keys("e", {8})},
        {"typing again", [&] { screen.Type("Ok 7"); }, "Ok 7", 4, 4, Keys("e", {'O', 'k', ' ', '7'})},
        {"shift+left then delete", [&] { ShiftKey(VK_LEFT, 2), screen.Key(VK_DELETE); }, "Ok", 2, 2, Keys("e", {127})},
        {"other keys do nothing", [&] { screen.Key(VK_HOME), screen.Key(VK_UP); }, "Ok", 2, 2, {}},
        // The caret follows every left click, even outside.
        {"a click outside drops the focus", [&] { screen.Click(50, 50); }, "Ok", 0, 0, {}},
        {"typing without the focus again", [&] { screen.Type("z"), screen.Key(VK_BACK); }, "Ok", 0, 0, {}},
    };
    for (const Step& st : script) {
        st.act();
        EXPECT_EQ(e->m_strText, st.text) << st.what;
        EXPECT_EQ(e->m_nCaret, st.caret) << st.what;
        EXPECT_EQ(e->m_nAnchor, st.anchor) << st.what;
        // Taken in each step, even where no call is expected: a call left in the recorder would be
        // counted against the next step.
        EXPECT_EQ(recorder.Take(), st.calls) << st.what;
    }
    EXPECT_FALSE(e->m_bFocus);
}

// SetText leaves both ends at 4. The two shifted lefts move only the caret, to 2, so "cd" is
// selected and Z takes its place, with both ends after it at 3. The focus is set directly because
// a click would move the caret.
TEST_F(EditTest, ShiftLeftTwiceFromTheEndThenTypingReplacesTwoLetters) {
    EditClass* e = Make("e", 100, 200);
    e->SetText("abcd");
    e->m_bFocus = true;
    ShiftKey(VK_LEFT, 2);
    EXPECT_EQ(e->m_nCaret, 2);
    EXPECT_EQ(e->m_nAnchor, 4);
    screen.Type("Z");
    EXPECT_EQ(e->m_strText, "abZ");
    EXPECT_EQ(e->m_nCaret, 3);
    EXPECT_EQ(e->m_nAnchor, 3);
}

TEST_F(EditTest, TypingStopsAtTwoHundredCharacters) {
    EditClass* e = Make("e", 100, 200);
    e->m_bFocus = true;
    e->SetText(std::string(199, 'a').c_str());
    debugCapture_c debug;
    // From 199 letters, b becomes the 200th and c is refused with a warning.
    screen.Type("bc");
    EXPECT_EQ(e->m_strText, std::string(199, 'a') + "b");
    EXPECT_EQ(recorder.Take(), Keys("e", {'b', 'c'}));  // reported even when not inserted
    EXPECT_EQ(debug.Lines(), calls_t{"Warning: EditClass::InsertCharacter() exceeded 200 char limit\n"});
    // A selection is still replaced at the limit: it is removed first.
    ShiftKey(VK_LEFT);
    // The selection is the single b at 199..200. Removing it leaves 199 letters, so d fits and the
    // length is 200 again.
    screen.Type("d");
    EXPECT_EQ(e->m_strText, std::string(199, 'a') + "d");

    // SetText takes longer texts, up to what the 16-bit caret can index.
    e->SetText(std::string(300, 'q').c_str());
    EXPECT_EQ(e->m_strText.size(), 300u);
    EXPECT_EQ(e->m_nCaret, 300);
    e->SetText(std::string(40000, 'q').c_str());
    EXPECT_EQ(e->m_strText.size(), kEditTextLimit);
    EXPECT_EQ(e->m_nCaret, 32767);
    // 32767 is the largest signed 16-bit value. One more step right must leave the caret there
    // instead of wrapping to a negative index.
    screen.Key(VK_RIGHT);
    EXPECT_EQ(e->m_nCaret, 32767);
    e->SetText(nullptr);
    EXPECT_EQ(e->m_strText, "");
}

// The size goes both ways: the caller passes the buffer's size and gets back what is needed, 4 for
// "abc" with its terminator, on failure too. So 3 is refused and 4 is just enough.
TEST_F(EditTest, GetTextCopiesOnlyIntoABufferLargeEnough) {
    EditClass* e = Make("e", 100, 200);
    e->SetText("abc");
    char buffer[8] = "xxxxxxx";
    struct Case {
        bool withBuffer;
        unsigned long size;
        LONG result;
        const char* buffer;
    } cases[] = {{true, 3, E_FAIL, "xxxxxxx"}, {true, 4, 0, "abc"}, {true, 8, 0, "abc"}, {false, 8, E_FAIL, "abc"}};
    // The buffer carries over between the rows. The last one still expects "abc", left by the row
    // before it, because a call without a buffer has nothing to write to.
    for (const Case& c : cases) {
        unsigned long size = c.size;
        EXPECT_EQ(e->GetText(c.withBuffer ? buffer : nullptr, &size), c.result) << c.size;
        EXPECT_EQ(size, 4u);
        EXPECT_STREQ(buffer, c.buffer) << c.size;
    }
    EXPECT_EQ(e->GetText(buffer, nullptr), E_FAIL);
    EXPECT_EQ(e->GetTextWidth(), Width(e, "abc"));
    EXPECT_GT(e->GetTextWidth(), 10);
}

// In a drag the caret stays where the button went down and the mouse carries the anchor. Shift
// with an arrow key does the reverse: it moves the caret and leaves the anchor.
TEST_F(EditTest, ClicksPlaceTheCaretAndDragsSelect) {
    EditClass* e = Make("e", 100, 200);
    e->SetText("Panzer");
    const LONG left = 100;
    // One pixel past the end of "Pan" is the left edge of the "z", so the caret lands before that
    // letter, at 3.
    screen.Click(left + Width(e, "Pan") + 1, 205);
    EXPECT_TRUE(e->m_bFocus);
    EXPECT_EQ(e->m_nCaret, 3);
    EXPECT_EQ(e->m_nAnchor, 3);
    screen.Press(left + Width(e, "P") + 1, 205);
    screen.Move(left + Width(e, "Panze") + 1, 230);  // the drag may leave the field
    EXPECT_EQ(e->m_nCaret, 1);
    EXPECT_EQ(e->m_nAnchor, 5);
    // Twenty pixels left of the field the anchor stops at 0 rather than going negative. The
    // release also ends the drag, which the move after it relies on.
    screen.Release(left - 20, 205);
    EXPECT_EQ(e->m_nCaret, 1);
    EXPECT_EQ(e->m_nAnchor, 0);
    // Moves without the button change nothing.
    screen.Move(left + 200, 205);
    EXPECT_EQ(e->m_nAnchor, 0);
    // A click beyond the text puts the caret at its end; one outside the
    // field moves it too but drops the focus.
    screen.Click(left + 290, 205);
    EXPECT_EQ(e->m_nCaret, 6);
    // Row 260 is below the field, which ends at 224, yet the column still picks index 2.
    screen.Click(left + Width(e, "Pa") + 1, 260);
    EXPECT_FALSE(e->m_bFocus);
    EXPECT_EQ(e->m_nCaret, 2);
    EXPECT_EQ(recorder.Take(), calls_t{});
}

TEST_F(EditTest, EveryByteIsReportedAndOnlyPrintableOnesInserted) {
    EditClass* e = Make("e", 100, 200);
    e->m_bFocus = true;
    // The queue is pumped after each byte, and each must give exactly one report. Byte 8 arrives
    // while the text is still empty. Byte 127 arrives after the last printable letter and does not
    // remove it, unlike the Delete key.
    for (int b = 0; b < 256; ++b) {
        tfxhooks::InjectChar(static_cast<uint8_t>(b));
        screen.Pump();
    }
    std::string printable;
    // 0x20 to 0x7E are 95 characters, well under the typing limit of 200.
    for (int b = 0x20; b < 0x7F; ++b) printable += static_cast<char>(b);
    EXPECT_EQ(e->m_strText, printable);
    calls_t calls = recorder.Take();
    ASSERT_EQ(calls.size(), 256u);
    // Bytes above 127 must be reported unsigned: 0xE9 is 233, not -23.
    EXPECT_EQ(calls[0xE9], "EditKey e 233");
    EXPECT_EQ(calls[0xFF], "EditKey e 255");
    // The owner may set caret and anchor to anything; editing stays inside
    // the text.
    e->m_nCaret = 500;
    e->m_nAnchor = -3;
    // The range -3..500 is brought inside the 95 letters as 0..95, so Delete removes the whole
    // text and leaves the caret at 0.
    screen.Key(VK_DELETE);
    EXPECT_EQ(e->m_strText, "");
    EXPECT_EQ(e->m_nCaret, 0);
}

// Two separate conditions are checked. A disabled field does not take the focus from a click
// inside it. A hidden one, even with the focus forced on, neither inserts nor reports a typed
// letter.
TEST_F(EditTest, DisabledAndHiddenFieldsTakeNothing) {
    EditClass* e = Make("e", 100, 200);
    e->m_bEnabled = false;
    screen.Click(105, 210);
    EXPECT_FALSE(e->m_bFocus);
    e->m_bEnabled = true;
    e->m_bFocus = true;
    e->m_bVisible = false;
    screen.Type("a");
    EXPECT_EQ(e->m_strText, "");
    EXPECT_EQ(recorder.Take(), calls_t{});
}

TEST_F(EditTest, TheCaretBlinksEverySevenFrames) {
    EditClass* e = Make("e", 100, 200);
    e->SetText("ab");
    // The column just past the last letter, where the caret stands. No letter is painted there, so
    // ink in it can only be the caret.
    const LONG at = Width(e, "ab");
    auto caretShown = [&] { return PixelAt(e->m_pSurface, at, 12) == Rgb565(20, 20, 90); };
    e->m_bFocus = true;
    std::vector<bool> seen;
    for (int frame = 1; frame <= 21; ++frame) {
        e->draw(screen.Display());
        seen.push_back(caretShown());
    }
    std::vector<bool> want(21, false);
    // The caret starts hidden and changes on frames 7, 14 and 21: shown for 7 to 13, hidden for 14
    // to 20, shown again at 21. Frame f is stored at index f - 1.
    for (int f : {7, 8, 9, 10, 11, 12, 13, 21}) want[f - 1] = true;
    EXPECT_EQ(seen, want);
    // The caret stands at the selection's start.
    e->m_nAnchor = 0;
    e->m_nCaret = 2;
    // Set by hand so that the single Predraw below paints the caret without waiting for a blink
    // phase.
    e->m_bCaretVisible = true;
    e->Predraw();
    EXPECT_EQ(PixelAt(e->m_pSurface, 0, 12), Rgb565(20, 20, 90));
    // Blinking switched off: hidden at the next phase change.
    e->m_bCaretBlink = false;
    // Fourteen frames span two phases of seven, so a phase change is sure to fall among them.
    for (int frame = 0; frame < 14; ++frame) e->draw(screen.Display());
    EXPECT_FALSE(e->m_bCaretVisible);
}

TEST_F(EditTest, RunsAreCentredAndOutlinedUnderTheirOwnLetters) {
    EditClass* e = Make("e", 100, 200, true);
    e->SetTextAlignment(EDIT_ALIGN_CENTRE);
    e->SetText("Grenadier");
    e->m_nAnchor = 3;
    e->m_nCaret = 6;
    e->Predraw();
    const LONG w = Width(e, "Grenadier");
    // Column 150 is the middle of the field. The halving drops the remainder: a width of 101 would
    // start at 150 - 50 = 100.
    const LONG x0 = 150 - w / 2;
    EXPECT_EQ(e->m_lTextOffset, x0);
    const uint16_t ink = Rgb565(20, 20, 90), key = Rgb565(255, 0, 255), selInk = Rgb565(255, 255, 255),
                   selPaper = Rgb565(40, 60, 160), rim = Rgb565(200, 200, 120);
    // Letters 3 to 5 are "nad", so the selected cells run from the end of "Gre" up to, but not
    // including, the column where "Grenad" ends.
    const LONG selFrom = x0 + Width(e, "Gre"), selTo = x0 + Width(e, "Grenad");
    // The selection's background spans exactly its letters' cells.
    EXPECT_EQ(PixelAt(e->m_pSurface, selFrom, 0), selPaper);
    EXPECT_EQ(PixelAt(e->m_pSurface, selTo - 1, 0), selPaper);
    EXPECT_NE(PixelAt(e->m_pSurface, selTo, 0), selPaper);
    // Every outline pixel lies by a letter of some run: the outline of each
    // run is drawn where that run's letters are.
    int inks = 0, selInks = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 300; ++x) {
            const uint16_t p = PixelAt(e->m_pSurface, x, y);
            inks += p == ink;
            selInks += p == selInk;
            if (p != rim) continue;
            // A letter lies next to it, or one step further where the opaque
            // cell of the next run covered a letter's overhang.
            bool near = false;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Keeps the 5 x 5 search inside the surface for rim pixels near its edges.
                    if (nx < 0 || ny < 0 || nx >= 300 || ny >= 24) continue;
                    const uint16_t q = PixelAt(e->m_pSurface, nx, ny);
                    near = near || q == ink || q == selInk;
                }
            }
            EXPECT_TRUE(near) << x << "," << y;
            // The rim reaches one pixel beyond the text on both sides: x0 - 1 on the left and x0 +
            // w, the first column after the text, on the right.
            EXPECT_GE(x, x0 - 1);
            EXPECT_LE(x, x0 + w);
        }
    }
    // Without these counts the rim check would also pass on a surface where nothing was painted.
    EXPECT_GT(inks, 50);
    EXPECT_GT(selInks, 20);
    // Three columns left of the text is clear of the rim at x0 - 1, so the paper colour must still
    // be there.
    EXPECT_EQ(PixelAt(e->m_pSurface, x0 - 3, 12), key);
}

}  // namespace
