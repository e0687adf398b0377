// Device contexts on surfaces: colours, rectangles and lines with GDI's end
// rules, bitmaps of every depth, fonts, text and its measures, saved states.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <set>
#include <string>

#include "gdi/gdi.h"
#include "kit/draw/Surfaces.h"

using namespace tfxkit;

namespace {

// 54 characters with spaces and digits. Widths are summed over the whole string, so a small error
// in single advances adds up to one that shows.
const char kProbe[] = "The quick brown fox jumped over the lazy dog0123456789";
// FreeType opens the font files here directly, so the expected widths do not pass through the code
// under test. The fonts have to be installed in this folder.
const char kFontDir[] = "/usr/share/fonts/truetype/liberation2/";

// Holds a surface and an open device context on it. While the context is out the surface is busy,
// so pixels are read by giving it back and taking another, which starts with default pens,
// brushes, fonts and modes. Tests that draw after a read must choose their objects again.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { Open(64, 32); }
    void TearDown() override { Close(); }
    void Open(int w, int h) {
        // The old context belongs to the old surface and has to go back before reset lets that
        // surface go.
        Close();
        surface.reset(NewSurface(dd.get(), w, h));
        // A failed ASSERT leaves this function but not the test that called it.
        ASSERT_NE(surface.get(), nullptr);
        ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    }
    void Close() {
        if (dc != nullptr) surface->ReleaseDC(dc);
        // Marks the context as returned, so a second Close, such as the one in TearDown, does
        // nothing.
        dc = nullptr;
    }
    // Reads the surface with the context given back, then takes a new one.
    std::vector<uint16_t> Snapshot() {
        Close();
        std::vector<uint16_t> p = Pixels(surface.get());
        surface->GetDC(&dc);
        return p;
    }
    uint16_t At(int x, int y) {
        Close();
        uint16_t p = PixelAt(surface.get(), x, y);
        surface->GetDC(&dc);
        return p;
    }
    // Declared before the surface, so it is destroyed after it.
    ddHolder_c dd{NewDirectDraw()};
    surfaceHolder_c surface;
    HDC dc = nullptr;
};

// Sum of hinted monochrome advances straight from FreeType.
int FreeTypeWidth(const char* file, int ppem, const std::string& text) {
    FT_Library lib;
    FT_Face face;
    // Checked with EXPECT because this function returns a value. A failure here usually means that
    // the font file is not at kFontDir.
    EXPECT_EQ(FT_Init_FreeType(&lib), 0);
    EXPECT_EQ(FT_New_Face(lib, (std::string(kFontDir) + file).c_str(), 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));
    int total = 0;
    // Read as unsigned char, so codes from 0x80 up do not turn negative when passed on as
    // character codes.
    for (unsigned char c : text) {
        FT_Load_Char(face, c, FT_LOAD_TARGET_MONO);
        // Advances are in 1/64 pixel; adding 32 before the shift rounds to the nearest pixel. An
        // advance of 416, or 6.5 pixels, gives 448 >> 6 = 7.
        total += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return total;
}

// The same text's unhinted width in pixels.
double LinearWidth(const char* file, int ppem, const std::string& text) {
    FT_Library lib;
    FT_Face face;
    FT_Init_FreeType(&lib);
    FT_New_Face(lib, (std::string(kFontDir) + file).c_str(), 0, &face);
    double units = 0;
    for (unsigned char c : text) {
        // Leaves the advance in font units, free of size and hinting, so the scaling below is the
        // one place where rounding could come in.
        FT_Load_Char(face, c, FT_LOAD_NO_SCALE);
        units += face->glyph->advance.x;
    }
    // For example 1024 units at 13 pixels in a font of 2048 units per em are 6.5 pixels.
    double px = units * ppem / face->units_per_EM;
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return px;
}

// Draws each colour with SetPixel, a brush and a pen, and expects the same 16 bit value from all
// of them. Low bits are dropped, not rounded: (7, 3, 7) becomes 0, while (8, 4, 8) is the smallest
// step in each channel, 0x0821.
TEST_F(GdiTest, EveryColourPathTruncatesTheSameWay) {
    const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0),        RGB(0, 0, 255),
                                RGB(7, 3, 7),       RGB(8, 4, 8),   RGB(0x12, 0x34, 0x56), RGB(255, 0, 255)};
    for (COLORREF c : colours) {
        const uint16_t want = Rgb565(GetRValue(c), GetGValue(c), GetBValue(c));
        EXPECT_EQ(ColorRefTo565(c), want);
        SetPixel(dc, 0, 0, c);
        HBRUSH brush = CreateSolidBrush(c);
        // One pixel wide and high, since right and bottom are exclusive.
        RECT r{1, 0, 2, 1};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        HPEN pen = CreatePen(PS_SOLID, 0, c);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 2, 0, nullptr);
        // The end point is not drawn, so this line colours the single pixel at x = 2.
        LineTo(dc, 3, 0);
        // The pen is taken out of the context first, so that DeleteObject can free it at once.
        SelectObject(dc, old);
        DeleteObject(pen);
        EXPECT_EQ(At(0, 0), want);
        EXPECT_EQ(At(1, 0), want);
        EXPECT_EQ(At(2, 0), want);
    }
    // Read back widened by shifting: full green 252, full red 248.
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    // Five bits of red give 31 << 3 = 248, six bits of green 63 << 2 = 252. The low bits stay 0,
    // so white does not read back as 255, yet it turns into 0xFFFF again.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(248, 252, 248));
    EXPECT_EQ(ColorRefTo565(GetPixel(dc, 0, 0)), 0xFFFF);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    // The surface is 64 wide, so x = 64 is the first column outside it.
    EXPECT_EQ(SetPixel(dc, 64, 0, 0), CLR_INVALID);
}

TEST_F(GdiTest, RectangleLeavesOutItsRightAndBottomEdges) {
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Covers x 1 to 5 and y 1 to 4: the edges 6 and 5 are left out. The outline lies inside that
    // area, which leaves x 2 to 4 and y 2 to 3 for the brush.
    Rectangle(dc, 1, 1, 6, 5);
    const uint16_t red = Rgb565(255, 0, 0), blue = Rgb565(0, 0, 255);
    // Runs past the rectangle on each side, so a line drawn one pixel too far is caught as well.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint16_t want = 0;
            if (x >= 1 && x <= 5 && y >= 1 && y <= 4) want = (x == 1 || x == 5 || y == 1 || y == 4) ? red : blue;
            EXPECT_EQ(At(x, y), want) << x << "," << y;
        }
    }
    // With the null pen the filled area is one pixel smaller each way (the
    // pixel reads above gave the context back, so the brush is chosen again).
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, brush);
    // A drawn outline would cover x 10 to 13 and y 10 to 12. Without it the fill stops at x = 12
    // and y = 11, which is what the four reads around its corners check.
    Rectangle(dc, 10, 10, 14, 13);
    EXPECT_EQ(At(10, 10), blue);
    EXPECT_EQ(At(12, 11), blue);
    EXPECT_EQ(At(13, 10), 0);
    EXPECT_EQ(At(10, 12), 0);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// 0.25 x 100 is exactly 25, and as the right edge is left out, columns 0 to 24 are lit. Pen and
// brush share a colour so that the outline counts as part of the bar.
TEST_F(GdiTest, QuarterBarOfAHundredIsTwentyFivePixels) {
    Open(100, 10);
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(0, 255, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    Rectangle(dc, 0, 0, static_cast<int>(0.25 * 100), 10);
    int lit = 0;
    // The comparison adds 1 for each pixel that is not black; a new surface is expected to start
    // black.
    for (uint16_t p : Snapshot()) lit += p != 0;
    EXPECT_EQ(lit, 25 * 10);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(GdiTest, LinesStopShortOfTheirEndPoint) {
    HPEN pen = CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 5, 0);
    // Continues from (5, 0), where the first line ended, and draws y 0 to 2. Joined lines
    // therefore leave no gap although each omits its last point.
    LineTo(dc, 5, 3);
    POINT at;
    // Returns the position before the move. It is (5, 3), the end of the last line, even though
    // that pixel was not drawn.
    MoveToEx(dc, 10, 10, &at);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(at.y, 3);
    LineTo(dc, 13, 13);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(x, 0), 0xFFFF) << x;
    EXPECT_EQ(At(5, 0), 0xFFFF);  // the second line's first point
    EXPECT_EQ(At(5, 2), 0xFFFF);
    EXPECT_EQ(At(5, 3), 0);
    EXPECT_EQ(At(12, 12), 0xFFFF);
    EXPECT_EQ(At(13, 13), 0);
    SelectObject(dc, old);
    DeleteObject(pen);
}

struct DibCase {
    int bpp;
    // Told to GDI by a negative biHeight; otherwise the bottom row is stored first.
    bool topDown;
    // The colour masks then stand where a colour table would be, in bmiColors.
    bool bitfields;
};

// GdiTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StretchDibTest : public GdiTest, public ::testing::WithParamInterface<DibCase> {};

// Packs the same small picture by hand in the depth and row order of the case, works out the 565
// pixels it should give, and compares the whole surface with them.
TEST_P(StretchDibTest, CopiesEveryDepthInEitherRowOrder) {
    const DibCase c = GetParam();
    const int w = 5, h = 3;
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080, 0x123456, 0xF0A050};
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = c.topDown ? -h : h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(c.bpp);
    info.bmiHeader.biCompression = c.bitfields ? BI_BITFIELDS : BI_RGB;
    // 2, 16 or 256 entries for 1, 4 and 8 bits; deeper bitmaps store colours directly and have no
    // table.
    const int tableSize = c.bpp <= 8 ? (1 << c.bpp) : 0;
    for (int i = 0; i < tableSize && i < 8; ++i)
        info.bmiColors[i] = RGBQUAD{static_cast<BYTE>(colours[i]), static_cast<BYTE>(colours[i] >> 8),
                                    static_cast<BYTE>(colours[i] >> 16), 0};
    if (c.bitfields) {
        DWORD masks[3] = {c.bpp == 16 ? 0xF800u : 0xFF0000u, c.bpp == 16 ? 0x07E0u : 0x00FF00u,
                          c.bpp == 16 ? 0x001Fu : 0x0000FFu};
        for (int i = 0; i < 3; ++i) info.bmiColors[i] = MaskAsRgbQuad(masks[i]);
    }
    // Rows are padded to 4 bytes. For w = 5 this gives 4 bytes at 1 and 4 bits, 8 at 8, 12 at 16,
    // 16 at 24 and 20 at 32 bits.
    const int stride = ((w * c.bpp + 31) / 32) * 4;
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * h, 0);
    std::vector<uint16_t> want(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // Row y of the picture goes to stored row h - 1 - y when the bitmap is bottom up, so row 0
        // ends up in the last of the three.
        uint8_t* row = bits.data() + static_cast<size_t>(c.topDown ? y : h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            // Moves on by one per pixel and by two per row, so with eight colours each row starts
            // differently: 0, 2, 4. The limit also keeps indices within the table entries filled
            // above.
            int index = (x + 2 * y) % (tableSize ? std::min(tableSize, 8) : 8);
            uint32_t rgb = colours[index];
            int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
            switch (c.bpp) {
            // The leftmost pixel is the highest bit, so x = 1 is bit 6. The bits are merged into
            // the byte, which relies on the buffer starting at zero.
            case 1: row[x / 8] |= static_cast<uint8_t>(index << (7 - x % 8)); break;
            // Two pixels share a byte, the left one in the high half.
            case 4: row[x / 2] |= static_cast<uint8_t>(index << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = static_cast<uint8_t>(index); break;
            case 16: {
                uint16_t v;
                if (c.bitfields) {
                    v = Rgb565(r, g, b);
                } else {
                    // Without masks a 16 bit bitmap has five bits per channel and the top bit
                    // unused, so green has one bit less than on the surface.
                    v = static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                    // Five bits widened to eight, then truncated to the surface's.
                    r = (r >> 3) * 255 / 31;
                    // Widening can change the result: green 0x34 is 6 in five bits, 6 x 255 / 31 =
                    // 49, and 49 >> 2 = 12, while 0x34 >> 2 is 13. The expected pixel must
                    // therefore come from the widened value.
                    g = (g >> 3) * 255 / 31;
                    b = (b >> 3) * 255 / 31;
                }
                row[2 * x] = static_cast<uint8_t>(v);
                row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
                break;
            }
            case 24:
                row[3 * x] = static_cast<uint8_t>(b), row[3 * x + 1] = static_cast<uint8_t>(g),
                        row[3 * x + 2] = static_cast<uint8_t>(r);
                break;
            case 32:
                // The fourth byte of each pixel stays 0 and carries no colour.
                row[4 * x] = static_cast<uint8_t>(b), row[4 * x + 1] = static_cast<uint8_t>(g),
                        row[4 * x + 2] = static_cast<uint8_t>(r);
                break;
            }
            // Kept with the top row first whatever the storage order, as the surface is read that
            // way.
            want[static_cast<size_t>(y) * w + x] = Rgb565(r, g, b);
        }
    }
    // The surface is exactly as large as the picture, so the snapshot can be compared as a whole.
    Open(w, h);
    // The return value is the number of rows copied; 0 would mean failure.
    EXPECT_EQ(StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY), h);
    EXPECT_EQ(Snapshot(), want);
}

INSTANTIATE_TEST_SUITE_P(Depths, StretchDibTest,
                         ::testing::Values(DibCase{1, false, false}, DibCase{1, true, false}, DibCase{4, false, false},
                                           DibCase{4, true, false}, DibCase{8, false, false}, DibCase{8, true, false},
                                           DibCase{16, false, false}, DibCase{16, true, true},
                                           DibCase{24, false, false}, DibCase{24, true, false},
                                           DibCase{32, false, false}, DibCase{32, true, true}));

TEST_F(GdiTest, SourceRowsOfABottomUpBitmapCountFromItsBottom) {
    BITMAPINFO info{};
    // One pixel wide and two high at 24 bits: 3 bytes a row padded to 4, hence 8 bytes in all.
    info.bmiHeader = BITMAPINFOHEADER{40, 1, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Stored bottom row first: blue, then red on top.
    const uint8_t bits[8] = {255, 0, 0, 0, 0, 0, 255, 0};
    // Source y = 0 is the bottom row of a bottom-up bitmap, the first one in memory. Pixels are
    // stored blue, green, red, so 255, 0, 0 is blue.
    ASSERT_EQ(StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(At(0, 0), Rgb565(0, 0, 255));
    ASSERT_EQ(StretchDIBits(dc, 0, 0, 1, 1, 0, 1, 1, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY), 1);
    EXPECT_EQ(At(0, 0), Rgb565(255, 0, 0));
    // Refused: compressed rows, palette indices, a rectangle past the bitmap.
    info.bmiHeader.biCompression = BI_RLE8;
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    // Set back first, so that the next two refusals have a single cause each.
    info.bmiHeader.biCompression = BI_RGB;
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, bits, &info, DIB_PAL_COLORS, SRCCOPY), 0);
    // Starting at row 1, two rows would end at 3, past the height of 2.
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 1, 2, 0, 1, 1, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST_F(GdiTest, TimesNewRomanMeasuresAsLiberationSerif) {
    // A negative height asks for 13 pixels of em size, not for a cell of 13; the cell measured
    // below is 15 high.
    HFONT font = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32A(dc, kProbe, static_cast<int>(std::strlen(kProbe)), &size));
    // Same file, size and rounding as the device context should use, so the widths must agree to
    // the pixel.
    const int want = FreeTypeWidth("LiberationSerif-Regular.ttf", 13, kProbe);
    EXPECT_EQ(size.cx, want);
    // Hinting moves each advance by less than a pixel.
    EXPECT_NEAR(size.cx, LinearWidth("LiberationSerif-Regular.ttf", 13, kProbe), std::strlen(kProbe) * 0.5);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(dc, &tm));
    // The cell of "Times New Roman" at 13 pixels.
    EXPECT_EQ(tm.tmHeight, 15);
    // Ascent and descent add up to the height: 12 + 3 = 15.
    EXPECT_EQ(tm.tmAscent, 12);
    EXPECT_EQ(tm.tmDescent, 3);
    EXPECT_EQ(size.cy, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    SelectObject(dc, old);
    DeleteObject(font);
}

// Tells which font file was picked by the width of the probe text. Letter case in the name does
// not matter, weight 0 counts as regular, bold may come from the name or the weight, and an empty
// or null name falls back to the sans face.
TEST_F(GdiTest, FaceNamesWeightsAndSlantsPickTheirFiles) {
    struct Case {
        const char* face;
        int weight;
        bool italic;
        const char* file;
    } cases[] = {
        {"Times New Roman", FW_NORMAL, false, "LiberationSerif-Regular.ttf"},
        {"times new roman", 0, false, "LiberationSerif-Regular.ttf"},
        {"Times New Roman Bold", FW_NORMAL, false, "LiberationSerif-Bold.ttf"},
        {"Times New Roman", FW_BOLD, false, "LiberationSerif-Bold.ttf"},
        {"Times New Roman", FW_NORMAL, true, "LiberationSerif-Italic.ttf"},
        {"", FW_NORMAL, false, "LiberationSans-Regular.ttf"},
        {nullptr, FW_NORMAL, false, "LiberationSans-Regular.ttf"},
        {"Arial", FW_BOLD, false, "LiberationSans-Bold.ttf"},
    };
    for (const Case& c : cases) {
        HFONT font = CreateFontA(-20, 0, 0, 0, c.weight, c.italic, 0, 0, 0, 0, 0, 0, 0, c.face);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size;
        GetTextExtentPoint32A(dc, kProbe, static_cast<int>(std::strlen(kProbe)), &size);
        EXPECT_EQ(size.cx, FreeTypeWidth(c.file, 20, kProbe)) << (c.face ? c.face : "(null)") << " " << c.weight;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    // The method above needs fonts whose widths differ; this shows that the serif and sans files
    // do.
    EXPECT_NE(FreeTypeWidth("LiberationSerif-Regular.ttf", 20, kProbe),
              FreeTypeWidth("LiberationSans-Regular.ttf", 20, kProbe));
}

TEST_F(GdiTest, ExtentsReportWhatFitsAndPartialWidths) {
    HFONT font = CreateFontA(-16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE five, whole;
    GetTextExtentPoint32A(dc, "Hello world", 5, &five);
    INT fit = -1;
    INT partial[11] = {};
    // The limit is exactly the width of "Hello", and a text that just reaches it still fits. Each
    // partial entry is the width up to and including that character, so entry 4 equals five.cx.
    ASSERT_TRUE(GetTextExtentExPointA(dc, "Hello world", 11, five.cx, &fit, partial, &whole));
    EXPECT_EQ(fit, 5);
    EXPECT_EQ(partial[4], five.cx);
    for (int i = 1; i < 5; ++i) EXPECT_GT(partial[i], partial[i - 1]);
    // One pixel less drops the fifth character. The array of partial widths may be null when it is
    // not wanted.
    GetTextExtentExPointA(dc, "Hello world", 11, five.cx - 1, &fit, nullptr, &whole);
    EXPECT_EQ(fit, 4);
    GetTextExtentExPointA(dc, "Hello world", 11, 100000, &fit, nullptr, &whole);
    EXPECT_EQ(fit, 11);
    SIZE all;
    GetTextExtentPoint32A(dc, "Hello world", 11, &all);
    // The size covers the whole string no matter how small the limit is, so it can be compared
    // with a plain measurement.
    EXPECT_EQ(whole.cx, all.cx);
    // Windows-1252: 0x80 is the euro sign.
    SIZE euro;
    GetTextExtentPoint32A(dc, "\x80", 1, &euro);
    FT_Library lib;
    FT_Face face;
    FT_Init_FreeType(&lib);
    FT_New_Face(lib, (std::string(kFontDir) + "LiberationSerif-Regular.ttf").c_str(), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, 16);
    // FreeType looks characters up by Unicode, so the byte 0x80 has to be matched with U+20AC by
    // hand.
    FT_Load_Char(face, 0x20AC, FT_LOAD_TARGET_MONO);
    EXPECT_EQ(euro.cx, (face->glyph->advance.x + 32) >> 6);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST_F(GdiTest, TextLeavesOnlyTheTextAndBackgroundColours) {
    Open(400, 30);
    // A colour that is neither ink nor paper, so pixels the text did not touch can be recognised.
    const uint16_t key = Rgb565(255, 0, 255);
    HFONT font = CreateFontA(-18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(0x20, 0x40, 0x80));
    SetBkColor(dc, RGB(0xF0, 0xE0, 0x10));
    const uint16_t ink = Rgb565(0x20, 0x40, 0x80), paper = Rgb565(0xF0, 0xE0, 0x10);
    SIZE size;
    GetTextExtentPoint32A(dc, kProbe, static_cast<int>(std::strlen(kProbe)), &size);
    for (int mode : {TRANSPARENT, OPAQUE}) {
        // The fill needs the context given back, and the new one has lost its font, colours and
        // mode, so all of them are set again below.
        Close();
        Fill(surface.get(), key);
        surface->GetDC(&dc);
        SelectObject(dc, font);
        SetTextColor(dc, RGB(0x20, 0x40, 0x80));
        SetBkColor(dc, RGB(0xF0, 0xE0, 0x10));
        SetBkMode(dc, mode);
        ASSERT_TRUE(TextOutA(dc, 2, 3, kProbe, static_cast<int>(std::strlen(kProbe))));
        std::vector<uint16_t> p = Snapshot();
        std::set<uint16_t> seen(p.begin(), p.end());
        std::set<uint16_t> allowed =
            mode == OPAQUE ? std::set<uint16_t>{key, ink, paper} : std::set<uint16_t>{key, ink};
        // Smoothed glyph edges would add shades between ink and what lies beneath; equal sets
        // prove there are none. The key is expected in opaque mode too, because the surface is
        // larger than the cell.
        EXPECT_EQ(seen, allowed) << "mode " << mode;
        // Nothing lands outside the text's cell; an opaque cell is filled whole.
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 400; ++x) {
                bool inCell = x >= 2 && x < 2 + size.cx && y >= 3 && y < 3 + size.cy;
                uint16_t v = p[static_cast<size_t>(y) * 400 + x];
                if (!inCell) {
                    // An ASSERT, so one misplaced pixel ends the test instead of producing up to
                    // 12000 messages.
                    ASSERT_EQ(v, key) << x << "," << y;
                }
                if (inCell && mode == OPAQUE) {
                    ASSERT_NE(v, key) << x << "," << y;
                }
            }
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
}

// ETO_OPAQUE fills the rectangle with the background colour even though the mode is transparent;
// the mode governs the cells behind the letters.
TEST_F(GdiTest, OpaqueExtTextOutFillsItsRectangleInEitherMode) {
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, RGB(0, 0, 255));
    SetTextColor(dc, RGB(255, 255, 255));
    RECT r{4, 4, 60, 28};
    ASSERT_TRUE(ExtTextOutA(dc, 6, 6, ETO_OPAQUE, &r, "Ab", 2, nullptr));
    std::vector<uint16_t> p = Snapshot();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            uint16_t v = p[static_cast<size_t>(y) * 64 + x];
            bool inside = x >= 4 && x < 60 && y >= 4 && y < 28;
            if (!inside) {
                EXPECT_EQ(v, 0) << x << "," << y;
            }
            if (inside) {
                EXPECT_TRUE(v == Rgb565(0, 0, 255) || v == 0xFFFF) << x << "," << y;
            }
        }
    // Clipped text stays inside its rectangle.
    Close();
    Fill(surface.get(), 0);
    surface->GetDC(&dc);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    // Five columns, far less than four letters W need, so the text has to be cut at x = 5.
    RECT clip{0, 0, 5, 32};
    ExtTextOutA(dc, 0, 0, ETO_CLIPPED, &clip, "WWWW", 4, nullptr);
    p = Snapshot();
    bool inked = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            if (x >= 5) {
                EXPECT_EQ(p[static_cast<size_t>(y) * 64 + x], 0);
            }
            inked |= p[static_cast<size_t>(y) * 64 + x] != 0;
        }
    // Without this the clipping check would also pass if no text were drawn at all.
    EXPECT_TRUE(inked);
}

TEST_F(GdiTest, SavedStatesComeBackByLevel) {
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SetTextColor(dc, RGB(1, 2, 3));
    int first = SaveDC(dc);
    EXPECT_EQ(first, 1);
    SetTextColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, red);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, RGB(7, 8, 9));
    // A negative level counts back from the newest save, so -1 returns to the state of the second
    // SaveDC, with the colour (4, 5, 6).
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
    // A positive level names the save itself. Going back to it also removes it, which is why the
    // next RestoreDC(dc, 1) fails.
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_EQ(SelectObject(dc, red), old);  // the stock pen was back
    // Deleting a selected pen waits until no context holds it.
    EXPECT_TRUE(DeleteObject(red));
    // The deleted pen is still selected and must still draw in red.
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 2, 0);
    EXPECT_EQ(At(0, 0), Rgb565(255, 0, 0));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    // At gave back the context that held the pen, so the delayed deletion has happened and there
    // is no pen left to delete.
    EXPECT_FALSE(DeleteObject(red));
}

TEST_F(GdiTest, DeviceCapsTransformsAndTheWindowContext) {
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 64);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 32);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 16);

    // The return value is the mode before the call. World transforms need the advanced mode, so
    // this must come first.
    EXPECT_EQ(SetGraphicsMode(dc, GM_ADVANCED), GM_COMPATIBLE);
    // No scaling or turning, just a shift by (10, 5): logical (0, 0) is drawn at device (10, 5),
    // and DPtoLP takes that point back to (0, 0).
    XFORM move{1, 0, 0, 1, 10, 5};
    ASSERT_TRUE(SetWorldTransform(dc, &move));
    SetPixel(dc, 0, 0, RGB(255, 255, 255));
    POINT p{10, 5};
    DPtoLP(dc, &p, 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(At(10, 5), 0xFFFF);
    // The read above brought a new context without the shift, so the pixel lands at (3, 4) and not
    // at (13, 9).
    SetViewportOrgEx(dc, 3, 4, nullptr);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    EXPECT_EQ(At(3, 4), Rgb565(255, 0, 0));

    HDC window = GetDC(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetDeviceCaps(window, LOGPIXELSY), 96);
    HFONT font = CreateFontA(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    // One font may be selected into two contexts at the same time; both must let go of it before
    // it is deleted.
    HGDIOBJ a = SelectObject(window, font);
    HGDIOBJ b = SelectObject(dc, font);
    SIZE s1, s2;
    GetTextExtentPoint32A(window, kProbe, 40, &s1);
    GetTextExtentPoint32A(dc, kProbe, 40, &s2);
    EXPECT_EQ(s1.cx, s2.cx);
    EXPECT_EQ(GetPixel(window, 0, 0), CLR_INVALID);  // it holds no pixels
    SelectObject(window, a);
    SelectObject(dc, b);
    DeleteObject(font);
    EXPECT_EQ(ReleaseDC(nullptr, window), 1);
    // The refusal leaves dc usable, and TearDown still returns it to its surface.
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0);  // a surface's context goes back to its surface
}

}  // namespace
