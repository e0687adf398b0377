// Sprites: sequence tables and their loops, frame steps driven by the clock,
// frame rectangles and origins, mirrored drawing, and grids and tables that
// callers get wrong.
#include <gtest/gtest.h>

#include <vector>

#include "SpriteClass.h"
#include "kit/draw/WidgetScreen.h"
#include "kit/platform/Captures.h"
#include "kit/platform/FakeClock.h"

using namespace tfxkit;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { screen.WriteArt("grid_Int.bmz", GridPicture(4, 2, 3, 2)); }

    SpriteClass* Make(unsigned short* table, LONG initial, DWORD delay, LONG columns = 4, LONG rows = 2) {
        return screen.Hold<SpriteClass>(screen.Main().MakeSprite("s", "grid_Int.bmz", 10, 20, 0, 0, columns, rows,
                                                                 table, initial, delay, 0, 0, 0, 0, false, 0, true,
                                                                 true, nullptr));
    }
    // The frame the sprite shows on the display.
    int Shown(SpriteClass* s) {
        screen.DrawAll(0);
        return GridFrameOf(PixelAt(screen.Display(), s->m_lX, s->m_lY));
    }

    fakeClock_c clock{5000};
    widgetScreen_c screen;
};

TEST_F(SpriteTest, SequencesOfConsecutiveFramesLoop) {
    unsigned short table[8] = {0, 0, 0, 1, 1, 1, 1, 2};
    SpriteClass* s = Make(table, 0, 0);
    struct Case {
        LONG sequence;
        std::vector<int> frames;  // shown after SetSequence, then after each SetNextFrame
    } cases[] = {{0, {0, 1, 2, 0, 1}}, {1, {3, 4, 5, 6, 3, 4}}, {2, {7, 7, 7}}};
    for (const Case& c : cases) {
        EXPECT_EQ(s->SetSequence(c.sequence), c.sequence);
        std::vector<int> seen{Shown(s)};
        for (size_t i = 1; i < c.frames.size(); ++i) {
            s->SetNextFrame();
            seen.push_back(Shown(s));
        }
        EXPECT_EQ(seen, c.frames) << "sequence " << c.sequence;
        EXPECT_EQ(s->GetCurrentSequence(), c.sequence);
    }
    EXPECT_EQ(s->GetSequenceContainingFrame(5), 1);
    // Without a table every frame is its own sequence and stays put.
    SpriteClass* plain = Make(nullptr, 6, 0);
    EXPECT_EQ(plain->m_lCurrentFrame, 6);
    EXPECT_EQ(plain->SetNextFrame(), 6);
}

TEST_F(SpriteTest, FramesStepByTheClockAndCatchUpAfterAPause) {
    unsigned short table[8] = {0, 0, 0, 1, 1, 1, 1, 2};
    SpriteClass* s = Make(table, 1, 100);
    struct Step {
        DWORD advance;
        int frame;
    } steps[] = {{100, 3}, {1, 4}, {99, 4}, {1, 5}, {350, 4}, {0, 4}};
    for (const Step& step : steps) {
        clock.Advance(step.advance);
        EXPECT_EQ(Shown(s), step.frame) << "after " << step.advance << " ms";
    }
    // No delay, no animation.
    SpriteClass* still = Make(table, 1, 0);
    clock.Advance(10000);
    EXPECT_EQ(Shown(still), 3);
}

TEST_F(SpriteTest, OriginsPlaceTheFrameAndMirroringFlipsIt) {
    SpriteClass* s = Make(nullptr, 5, 0);
    RECT r = s->GetFrameRect();
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 6);
    EXPECT_EQ(r.bottom, 4);
    s->SetOrigin(2, 1);
    EXPECT_EQ(s->m_rcDraw.left, -2);
    EXPECT_EQ(s->m_rcDraw.bottom, 3);
    s->CenterOrigin();
    EXPECT_EQ(s->m_rcDraw.left, -6);
    EXPECT_EQ(s->m_rcDraw.right, 6);
    EXPECT_EQ(s->m_rcDraw.top, -2);

    // A frame whose left column differs from the rest shows it on the right
    // when mirrored.
    bmpPicture_t two = GridPicture(2, 1, 3, 1);
    two.pixels[0] = GridColour(9);
    screen.WriteArt("two_Int.bmz", two);
    SpriteClass* m = screen.Hold<SpriteClass>(screen.Main().MakeSprite(
        "m", "two_Int.bmz", 100, 100, 0, 0, 2, 1, nullptr, 0, 0, 0, 0, 0, 0, false, 0, true, true, nullptr));
    Fill(screen.Display(), 0);
    ASSERT_EQ(m->draw(screen.Display()), DD_OK);
    EXPECT_EQ(PixelAt(screen.Display(), 100, 100), GridPixel(9));
    EXPECT_EQ(PixelAt(screen.Display(), 102, 100), GridPixel(0));
    Fill(screen.Display(), 0);
    ASSERT_EQ(m->HFlipDraw(screen.Display()), DD_OK);
    EXPECT_EQ(PixelAt(screen.Display(), 100, 100), GridPixel(0));
    EXPECT_EQ(PixelAt(screen.Display(), 102, 100), GridPixel(9));
}

TEST_F(SpriteTest, BadGridsAndSequencesAreReportedNotFollowed) {
    debugCapture_c debug;
    // No columns and no rows: one whole-image frame, no division by zero.
    SpriteClass* none = Make(nullptr, 0, 0, 0, 0);
    EXPECT_EQ(none->m_lColumns, 1);
    EXPECT_EQ(none->m_lRows, 1);
    RECT whole = none->GetFrameRect();
    EXPECT_EQ(whole.right, 12);
    EXPECT_EQ(whole.bottom, 4);
    EXPECT_EQ(none->draw(screen.Display()), DD_OK);

    SpriteClass* s = Make(nullptr, 0, 0);
    EXPECT_EQ(s->SetSequence(42), -1);
    EXPECT_EQ(s->m_lCurrentFrame, 0);
    EXPECT_TRUE(debug.Saw("ERR++: SpriteClass: SetSequence(): Probable invalid State x\n"));
    s->m_lCurrentFrame = 99;
    EXPECT_EQ(s->GetCurrentSequence(), -1);
    EXPECT_TRUE(debug.Saw("ERROR: SpriteClass: GetCurrentSequence(): Invalid Current Frame\n"));
    EXPECT_EQ(s->GetSequenceContainingFrame(-1), -1);
    EXPECT_TRUE(debug.Saw("ERROR: SpriteClass: GetSequenceContainingFrame(): Invalid frame number\n"));
    EXPECT_EQ(s->SetNextFrame(), 99);  // an invalid frame is left for the owner to fix
}

}  // namespace
