// GDI widgets: canvases painted by their owner, labels with outline and
// auto-size, emboss labels and their plain fallback, and gauges.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "EmbossLabelClass.h"
#include "GaugeClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "kit/draw/WidgetScreen.h"
#include "kit/platform/Captures.h"
#include "win/winapi.h"

using namespace tfxkit;

namespace {

// Makes canvases, labels, emboss labels and gauges through the main screen object and checks their
// surfaces as 16-bit 5-6-5 pixels. The checks count one colour, list the distinct colours or probe
// single pixels; the canvas is also checked on the display after a full draw. Magenta is the key
// colour of the canvases and labels, so finding it means nothing was painted there, while the
// gauges use 0 as their background. Setting a text or a value repaints the widget's surface at
// once, so the tests read it without drawing the screen first.
const uint16_t kMagenta = Rgb565(255, 0, 255);

int Count(IDirectDrawSurface4* s, uint16_t p) {
    int n = 0;
    for (uint16_t v : Pixels(s)) n += v == p;
    return n;
}

// Drops the duplicates, so one comparison with a set shows whether a stray or blended colour was
// painted anywhere.
std::set<uint16_t> Colours(IDirectDrawSurface4* s) {
    std::vector<uint16_t> p = Pixels(s);
    return {p.begin(), p.end()};
}

class GdiWidgetTest : public ::testing::Test {
protected:
    widgetScreen_c screen;
};

TEST_F(GdiWidgetTest, CanvasesArePaintedByTheirOwnerAndDrawnKeyed) {
    auto* c = screen.Hold<GdiClass>(screen.Main().MakeGdi("canvas", 40, 30, 20, 10, 0, 0, 0, 0, 20, 10, nullptr, 0,
                                                          RGB(255, 0, 255), true, true, true, nullptr));
    EXPECT_EQ(Colours(c->m_pSurface), std::set<uint16_t>{kMagenta});
    // The owner paints between BeginPreDraw and EndPreDraw, on the DC that the first returns. The
    // second gives the DC up, which the null m_hPreDrawDC confirms.
    HDC dc = c->BeginPreDraw();
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    // The right and bottom edges are exclusive, so columns 5 to 9 turn blue. With the canvas at x
    // = 40 those are display columns 45 to 49, which is why 44 and 50 must still show 0x1111.
    RECT r{5, 0, 10, 10};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    c->EndPreDraw();
    EXPECT_EQ(c->m_hPreDrawDC, nullptr);
    screen.DrawAll(0x1111);
    EXPECT_EQ(PixelAt(screen.Display(), 44, 35), 0x1111);  // key: the display shows through
    EXPECT_EQ(PixelAt(screen.Display(), 45, 35), Rgb565(0, 0, 255));
    EXPECT_EQ(PixelAt(screen.Display(), 50, 35), 0x1111);

    // A new canvas rectangle gives a new surface at the next paint.
    c->m_rcCanvas = RECT{0, 0, 30, 5};
    // An empty pair of calls is enough to take over the new width of 30 and height of 5.
    ASSERT_NE(c->BeginPreDraw(), nullptr);
    c->EndPreDraw();
    EXPECT_EQ(c->m_pSurface->Width(), 30);
    EXPECT_EQ(c->m_rcDraw.bottom, 5);

    // After a loss the surface comes back empty (key colour).
    PutPixel(c->m_pSurface, 1, 1, 0x2222);
    // The pixel planted just before is what gives this check its force: the surface was all key
    // colour already, so without it the test would pass even if the reload did nothing.
    screen.DD()->LoseAllSurfaces();
    screen.Main().ReloadAllScreenSurfaces();
    EXPECT_EQ(Colours(c->m_pSurface), std::set<uint16_t>{kMagenta});
}

// A gauge that is wider than tall fills from the left; otherwise, a square included, it fills from
// the bottom. The outline runs round the filled part, not the whole gauge, and takes its pixels
// from the bar.
TEST_F(GdiWidgetTest, GaugesFillTheirShareFromTheLeftOrTheBottom) {
    const uint16_t bar = Rgb565(0, 0, 255), rim = Rgb565(255, 255, 255), key = 0;
    // 0.25 of 100 x 10 fills 25 x 10 = 250 pixels. With an outline, the rim of that block is 2 *
    // 25 + 2 * 8 = 66, leaving 23 * 8 = 184 for the bar. Lengths are cut to whole pixels, so 0.009
    // of 100 paints nothing. A point of -1, -1 skips that probe.
    struct Case {
        LONG w, h;
        double value;
        bool outline;
        int barPixels, rimPixels;
        POINT inBar, outOfBar;
    } cases[] = {
        {100, 10, 0.25, false, 250, 0, {24, 9}, {25, 0}},
        {10, 100, 0.25, false, 250, 0, {0, 75}, {0, 74}},
        {100, 10, 0.25, true, 184, 66, {1, 1}, {25, 5}},
        {10, 100, 0.5, true, 8 * 48, 2 * 10 + 2 * 48, {1, 51}, {5, 49}},
        {100, 10, 1.0, false, 1000, 0, {99, 9}, {-1, -1}},
        {100, 10, 0.009, false, 0, 0, {-1, -1}, {0, 0}},     // under one pixel
        {50, 50, 0.5, false, 50 * 25, 0, {0, 25}, {0, 24}},  // square: vertical
    };
    for (const Case& c : cases) {
        auto* g = screen.Hold<GaugeClass>(screen.Main().MakeGauge("g", 0, 0, c.w, c.h, 0, 0, RGB(0, 0, 255), 0,
                                                                  RGB(255, 255, 255), c.outline, true, true, nullptr));
        EXPECT_TRUE(g->SetValue(c.value));
        EXPECT_EQ(Count(g->m_pSurface, bar), c.barPixels) << c.w << "x" << c.h << " at " << c.value;
        EXPECT_EQ(Count(g->m_pSurface, rim), c.rimPixels) << c.w << "x" << c.h << " at " << c.value;
        // What is neither bar nor rim must be background, so the three counts together account for
        // the whole surface.
        EXPECT_EQ(Count(g->m_pSurface, key), c.w * c.h - c.barPixels - c.rimPixels);
        if (c.inBar.x >= 0) {
            EXPECT_EQ(PixelAt(g->m_pSurface, c.inBar.x, c.inBar.y), bar);
        }
        if (c.outOfBar.x >= 0) {
            EXPECT_EQ(PixelAt(g->m_pSurface, c.outOfBar.x, c.outOfBar.y), key);
        }
    }
    // Values outside 0..1 are refused; the same value again paints nothing.
    auto* g = screen.Hold<GaugeClass>(
        screen.Main().MakeGauge("g", 0, 0, 100, 10, 0, 0, RGB(0, 0, 255), 0, 0, false, true, true, nullptr));
    EXPECT_TRUE(g->SetValue(0.5));
    // A refused value leaves both the stored 0.5 and the 50 painted columns as they were.
    EXPECT_FALSE(g->SetValue(1.5));
    EXPECT_FALSE(g->SetValue(-0.1));
    EXPECT_EQ(g->GetValue(), 0.5);
    EXPECT_EQ(Count(g->m_pSurface, bar), 500);
    // Column 90 lies outside the half-full bar, where a repaint would wipe this pixel. Its
    // survival shows that setting 0.5 again skips the painting yet still returns true.
    PutPixel(g->m_pSurface, 90, 5, 0x3333);
    EXPECT_TRUE(g->SetValue(0.5));
    EXPECT_EQ(PixelAt(g->m_pSurface, 90, 5), 0x3333);
}

TEST_F(GdiWidgetTest, LabelsHoldOnlyTheirKeyTextAndOutlineColours) {
    const uint16_t key = kMagenta, ink = Rgb565(255, 255, 0), rim = Rgb565(0, 0, 128);
    for (bool outline : {false, true}) {
        auto* l = screen.Hold<LabelClass>(screen.Main().MakeLabel("l", 0, 0, 300, 30, 0, 0, "Times New Roman", 140,
                                                                  RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 0, 128),
                                                                  outline, true, false, true, nullptr));
        EXPECT_FALSE(l->m_bEnabled);
        l->SetText("Panzer Grenadier 12");
        EXPECT_STREQ(l->GetText(), "Panzer Grenadier 12");
        // The set must match exactly: letters with smoothed edges would add in-between colours and
        // fail here.
        std::set<uint16_t> want{key, ink};
        if (outline) want.insert(rim);
        EXPECT_EQ(Colours(l->m_pSurface), want) << "outline " << outline;
        if (!outline) continue;
        // A one-pixel rim: no letter pixel touches the key colour, and every
        // rim pixel touches a letter.
        const int w = l->m_pSurface->Width(), h = l->m_pSurface->Height();
        // Positions beyond the surface count as key colour, so a letter that touches the surface's
        // edge fails as well: its rim would have no room there.
        auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? key : PixelAt(l->m_pSurface, x, y); };
        int letters = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint16_t p = at(x, y);
                const uint16_t n[4] = {at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)};
                if (p == ink) {
                    ++letters;
                    // Only the four direct neighbours are tested; a letter may still meet the key
                    // colour across a corner.
                    for (uint16_t q : n) EXPECT_NE(q, key) << x << "," << y;
                } else if (p == rim) {
                    EXPECT_TRUE(n[0] == ink || n[1] == ink || n[2] == ink || n[3] == ink) << x << "," << y;
                }
            }
        }
        EXPECT_GT(letters, 100);
    }
}

TEST_F(GdiWidgetTest, AutoSizeLabelsFollowTheirTextUpToTheScreenWidth) {
    // The first sizes (an empty label, a first text) are covered with the
    // drawing main object; here a label grows, shrinks back and is capped.
    auto* l = screen.Hold<LabelClass>(screen.Main().MakeLabel("fit", 0, 0, 300, 30, 0, 0, "Times New Roman", 100, 0,
                                                              RGB(255, 0, 255), 0, false, true, true, true, nullptr));
    // A width of -1 stands for the measured width of the text. An empty text gives 1 x 1 rather
    // than a surface without size, and 400 letters stop at 800. The closing "x" shows that the
    // label also comes back down from the cap.
    struct Case {
        std::string text;
        LONG width, height;
    } cases[] = {{"Panzer", -1, 15}, {"", 1, 1}, {std::string(400, 'W'), 800, 15}, {"x", -1, 15}};
    for (const Case& c : cases) {
        l->SetText(c.text.c_str());
        SIZE size{0, 0};
        l->MeasureText(c.text.c_str(), static_cast<int>(c.text.size()), 0, nullptr, &size);
        EXPECT_EQ(l->m_pSurface->Width(), c.width < 0 ? size.cx : c.width) << c.text.size();
        EXPECT_EQ(l->m_pSurface->Height(), c.height) << c.text.size();
        // The drawn rectangle has to follow the surface, or the label would be drawn with an
        // outdated width.
        EXPECT_EQ(l->m_rcDraw.right, l->m_pSurface->Width());
    }
}

// Adds the surface that emboss labels copy from. As a member of the derived class it is destroyed
// before the base's screen, whose DirectDraw object made it.
class EmbossTest : public GdiWidgetTest {
protected:
    void SetUp() override {
        // A background of soft diagonal stripes, never magenta.
        background.reset(NewSurface(screen.DD(), 400, 120));
        // The shade changes whenever x + y passes a multiple of six: sums 0 to 5 take the darker
        // one, 6 to 11 the lighter.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 400; ++x)
                PutPixel(background.get(), x, y, ((x + y) / 6) % 2 ? Rgb565(120, 140, 90) : Rgb565(100, 120, 80));
    }
    // The position does more than place the label: it picks the part of the background that is
    // copied. A null surface gives a label with nothing to copy.
    EmbossLabelClass* Make(LONG x, LONG y, IDirectDrawSurface4* from) {
        return screen.Hold<EmbossLabelClass>(
            screen.Main().MakeEmbossLabel("emboss", x, y, 300, 50, 0, 0, "Times New Roman Bold", 200,
                                          RGB(250, 240, 200), RGB(255, 0, 255), from, true, nullptr));
    }
    surfaceHolder_c background;
};

TEST_F(EmbossTest, TextIsPressedIntoTheBackgroundWithLightAndShadow) {
    EmbossLabelClass* e = Make(20, 30, background.get());
    EXPECT_TRUE(e->m_bColorKeyed);
    EXPECT_FALSE(e->m_bEnabled);
    const int listed = screen.Main().MasterListCount();
    e->SetText("Emboss");
    EXPECT_EQ(screen.Main().MasterListCount(), listed);  // the work canvases came and went
    // The painted block is seven pixels wider and taller than the text canvas. Inside it the
    // copied background leaves no key colour; outside it all 300 * 50 - w * h pixels stay key.
    const LONG w = e->m_rcCanvas.right + 7, h = e->m_rcCanvas.bottom + 7;
    ASSERT_GT(w, 40);
    int lighter = 0, darker = 0, keyInside = 0, keyOutside = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 300; ++x) {
            const uint16_t p = PixelAt(e->m_pSurface, x, y);
            if (x >= w || y >= h) {
                keyOutside += p == kMagenta;
                continue;
            }
            keyInside += p == kMagenta;
            // The label stands at 20, 30, so its pixel x, y lies over background pixel 20 + x, 30
            // + y. The top five bits of a 5-6-5 pixel are red, which is enough to tell light from
            // shadow.
            const uint16_t under = PixelAt(background.get(), 20 + x, 30 + y);
            if ((p >> 11) > (under >> 11)) ++lighter;
            if ((p >> 11) < (under >> 11)) ++darker;
        }
    }
    EXPECT_EQ(keyInside, 0);
    EXPECT_EQ(keyOutside, 300 * 50 - w * h);
    EXPECT_GT(lighter, 30);
    EXPECT_GT(darker, lighter);  // the shadow is four stamps deep

    // A shorter text leaves nothing of the longer one behind.
    e->SetText("Em");
    const LONG w2 = e->m_rcCanvas.right + 7;
    // Samples row 10 in steps of seven from the new, narrower edge onwards, where remains of
    // "Emboss" would show.
    for (int x = static_cast<int>(w2); x < 300; x += 7) EXPECT_EQ(PixelAt(e->m_pSurface, x, 10), kMagenta) << x;
}

// The fallback paints plain ink on the key colour, so exactly two colours appear. x = 500 is past
// the 400-pixel background. x = -10 gets the same plain text although part of that label does lie
// over the background.
TEST_F(EmbossTest, WithoutABackgroundToCopyTheTextIsStillPainted) {
    const uint16_t ink = Rgb565(250, 240, 200);
    struct Case {
        const char* what;
        LONG x, y;
        bool background;
    } cases[] = {
        {"no background", 20, 30, false}, {"beside the background", 500, 30, true}, {"left of it", -10, 30, true}};
    for (const Case& c : cases) {
        EmbossLabelClass* e = Make(c.x, c.y, c.background ? background.get() : nullptr);
        e->SetText("Plain");
        EXPECT_EQ(Colours(e->m_pSurface), (std::set<uint16_t>{kMagenta, ink})) << c.what;
        EXPECT_GT(Count(e->m_pSurface, ink), 50) << c.what;
    }
    // Half over the background: embossed as far as it reaches.
    EmbossLabelClass* edge = Make(380, 30, background.get());
    edge->SetText("Edge");
    // From x = 380 the background has 20 columns left. Label column 5 is therefore embossed, while
    // column 25, at 405, stays key.
    EXPECT_NE(PixelAt(edge->m_pSurface, 5, 5), kMagenta);
    EXPECT_EQ(PixelAt(edge->m_pSurface, 25, 5), kMagenta);
}

}  // namespace
