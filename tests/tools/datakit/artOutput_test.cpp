// Finishing pictures: transparent pixels take the key, drawn pixels never do
// (on the display's 5-6-5 pixels), and unknown names are refused.
#include <gtest/gtest.h>

#include "ArtOutput.h"
#include "Icons.h"
#include "Painters.h"

namespace {

using namespace datakit;

TEST(ArtOutput, TransparentPixelsTakeTheKeyAndDrawnOnesAvoidEveryKey) {
    Canvas c(4, 1);
    c.Set(0, 0, 0x000000, 0);    // transparent
    c.Set(1, 0, 0xFC03FA, 255);  // truncates to magenta's 5-6-5 value
    c.Set(2, 0, 0x030203, 255);  // truncates to black
    c.Set(3, 0, 0x336699, 100);  // less than half covered: transparent
    const std::vector<uint32_t> keyed = FinishPixels(c, true, 0xFF00FF);
    EXPECT_EQ(keyed[0], 0xFF00FFu);
    EXPECT_NE(To565(keyed[1]), To565(0xFF00FF));
    EXPECT_NE(To565(keyed[2]), To565(0x000000));
    EXPECT_EQ(keyed[3], 0xFF00FFu);
    // Unkeyed pictures are laid over their matte and still avoid the keys, so
    // that a key the program sets on them finds nothing.
    const std::vector<uint32_t> plain = FinishPixels(c, false, 0);
    for (uint32_t p : plain) {
        EXPECT_NE(To565(p), To565(0x000000));
        EXPECT_NE(To565(p), To565(0xFF00FF));
    }
}

TEST(ArtOutput, FiveSixFiveTruncatesAsTheDisplayDoes) {
    EXPECT_EQ(To565(0x00FF00), 0x07E0);  // COLORREF green
    EXPECT_EQ(To565(0x0000FF), 0xF800);  // COLORREF red
    EXPECT_EQ(To565(0x070307), 0x0000);
    EXPECT_EQ(ToColorref(0x123456), 0x563412u);
    EXPECT_EQ(FromColorref(0x563412), 0x123456u);
}

TEST(ArtOutput, UnknownPaintersAndIconsAreRefusedWithTheLine) {
    ArtEntry e;
    e.where = {"manifest.txt", 9};
    e.name = "x.bmz";
    e.frameWidth = e.frameHeight = 8;
    e.painter = "no-such-painter";
    EXPECT_THROW(PaintArt(e, {}), SourceError);
    e.painter = "button";
    e.params["icon"] = "no-such-icon";
    e.columns = 3;
    try {
        PaintArt(e, {});
        ADD_FAILURE();
    } catch (const SourceError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("manifest.txt:9: unknown icon \"no-such-icon\"", 0), 0u)
            << error.what();
    }
    Canvas c(8, 8);
    EXPECT_FALSE(DrawIcon(c, "no-such-icon", 0, 0, 8, 8, 0xFFFFFF));
    EXPECT_TRUE(DrawIcon(c, "check", 0, 0, 8, 8, 0xFFFFFF));
}

TEST(ArtOutput, ButtonFramesFollowTheirColumnsLook) {
    // Plain: normal, pressed, disabled, hover, hover pressed; toggle: normal,
    // on, disabled, disabled on, hover, hover on.
    using style::ButtonLook;
    EXPECT_EQ(style::ButtonColumnLook(1, false, false), ButtonLook::Pressed);
    EXPECT_EQ(style::ButtonColumnLook(4, false, true), ButtonLook::HoverPressed);
    EXPECT_EQ(style::ButtonColumnLook(1, true, false), ButtonLook::On);
    EXPECT_EQ(style::ButtonColumnLook(3, true, false), ButtonLook::DisabledOn);
    EXPECT_EQ(style::ButtonColumnLook(5, true, true), ButtonLook::HoverOn);
    // The columns of one button image differ from each other.
    ArtEntry e;
    e.where = {"manifest.txt", 1};
    e.name = "b.bmz";
    e.frameWidth = e.frameHeight = 28;
    e.columns = 4;
    e.keyed = true;
    e.keyColour = 0xFF00FF;
    e.painter = "button";
    e.params["icon"] = "check";
    Canvas c = PaintArt(e, {});
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            bool same = true;
            for (int y = 0; y < 28 && same; ++y)
                for (int x = 0; x < 28 && same; ++x) same = c.At(a * 28 + x, y) == c.At(b * 28 + x, y);
            EXPECT_FALSE(same) << "columns " << a << " and " << b;
        }
}

}  // namespace
