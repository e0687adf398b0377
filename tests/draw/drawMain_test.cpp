// The drawing main object: modes, the handed-in DirectDraw object, fonts and
// their scale, screenshots, the factories and master list, and the recovery
// of widget surfaces after the display was lost.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <set>
#include <string>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "GaugeClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "SpriteClass.h"
#include "ddutil.h"
#include "kit/draw/BmpBytes.h"
#include "kit/draw/Surfaces.h"
#include "kit/platform/Captures.h"
#include "kit/platform/TempFolder.h"
#include "win/testhooks.h"
#include "win/winapi.h"

using namespace tfxkit;

namespace {

// Tests the drawing library's main object and the widgets its factories make, against a DirectDraw
// object whose losses, memory budget and answers the tests control. The fixture lends that object
// to the main object, writes a small picture with a known colour for each frame and keeps a
// surface to draw on. Tests then make widgets, draw or blit, and read pixels back. Two groups work
// outside the fixture: those that check how the main object is set up and what it leaves behind,
// and one that lets it create its own display in a window.
const char kProbe[] = "The quick brown fox jumped over the lazy dog0123456789";

class DrawMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the temporary folder the art folder, so the factories find the picture written
        // below by its bare name. The path is handed over with its closing slash.
        main.Init(true, 2, (folder.Path() + "/").c_str());
        ASSERT_EQ(main.DDInit(nullptr, dd.get()), DD_OK);
        // A 4 x 2 grid of 2 x 2 frames; frame f is filled with colour f + 1,
        // the key colour in its top-left pixel.
        bmpPicture_t s;
        s.width = 8;
        s.height = 4;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // Two pixels to a frame each way and four frames to a row: pixel (5, 2) is in
                // frame 1 * 4 + 2 = 6.
                int frame = (y / 2) * 4 + x / 2;
                bool key = x % 2 == 0 && y % 2 == 0;
                // Grey steps of 0x10 stay distinct in 16-bit colour, from 0x101010 for frame 0 to
                // 0x808080 for frame 7, so a pixel tells which frame was drawn.
                s.pixels.push_back(key ? 0xFF00FF : static_cast<uint32_t>(0x101010 * (frame + 1)));
            }
        folder.Write("grid_Int.bmz", AsString(BmzFile(BmpFile(s))));
        // The same size as mode 2, so the stage area lies within the surface.
        target.reset(NewSurface(dd.get(), 800, 600));
    }
    // Runs while main is still alive and reports widgets that a test left behind.
    void TearDown() override { main.DebugPrintMasterList(); }
    // The 16-bit form of the grey that SetUp paints; frame 1 gives Rgb565(32, 32, 32). Change both
    // together.
    static uint16_t FrameColour(int frame) {
        int v = 0x10 * (frame + 1);
        return Rgb565(v, v, v);
    }

    tempFolder_c folder;
    // Declared ahead of main and target because members are destroyed in reverse: both are gone
    // before the DirectDraw object they use.
    ddHolder_c dd{NewDirectDraw()};
    DrawDllMainClass main;
    surfaceHolder_c target;
};

TEST(DrawMainSetUp, ModesGiveScreenSizesAndTheStageInset) {
    struct Case {
        // Modes 5 and -1 get the same size as mode 2, while 0 gives an empty screen.
        int mode;
        LONG w, h;
    } cases[] = {{2, 800, 600}, {5, 800, 600},  {-1, 800, 600}, {0, 0, 0},
                 {1, 640, 480}, {3, 1024, 768}, {4, 1280, 1024}};
    for (const Case& c : cases) {
        DrawDllMainClass m;
        EXPECT_EQ(m.m_lScreenShotCounter, 1);
        EXPECT_EQ(m.GetFontScaleModifier(), 1.0);
        EXPECT_EQ(m.GetDD(), nullptr);
        m.Init(c.mode == 3, c.mode, "Art/");
        // Init is what puts the object in the global pointer.
        EXPECT_EQ(gpDrawLibrary, &m);
        EXPECT_EQ(m.GetScreenWidth(), c.w) << c.mode;
        EXPECT_EQ(m.GetScreenHeight(), c.h) << c.mode;
        EXPECT_EQ(m.m_rcStage.left, 6);
        EXPECT_EQ(m.m_rcStage.top, 6);
        // The stage keeps 6 pixels free at the left, top and right and 30 at the bottom, so mode 2
        // ends at 794 and 570. Nothing is clamped: the empty mode 0 gives -6 and -30.
        EXPECT_EQ(m.m_rcStage.right, c.w - 6);
        EXPECT_EQ(m.m_rcStage.bottom, c.h - 30);
        EXPECT_STREQ(m.GetArtDir(), "Art/");
        EXPECT_EQ(m.IsExclusive(), c.mode == 3);
    }
    EXPECT_EQ(gpDrawLibrary, nullptr);  // the last object took its pointer with it
}

TEST(DrawMainSetUp, AHandedInDirectDrawObjectIsNeverReleased) {
    IDirectDraw4* dd = NewDirectDraw();
    {
        DrawDllMainClass m;
        m.Init(true, 2, "");
        // With an object handed in, no window is needed and no primary or back surface is made.
        EXPECT_EQ(m.DDInit(nullptr, dd), DD_OK);
        EXPECT_EQ(m.GetDD(), dd);
        EXPECT_TRUE(m.m_bSharedDD);
        EXPECT_EQ(m.GetDDSPrimary(), nullptr);
        EXPECT_EQ(m.GetDDSBack(), nullptr);
        dd->SetCooperativeLevelAnswer(DDERR_WRONGMODE);
        // The lent object's answer is passed on unchanged.
        EXPECT_EQ(m.TestCooperativeLevel(), DDERR_WRONGMODE);
    }
    // Release returns the count that remains. Zero here means the main object, destroyed at the
    // end of the block, neither dropped our reference nor kept one of its own.
    EXPECT_EQ(dd->Release(), 0u);  // ours was the only reference left
}

TEST_F(DrawMainTest, FontScaleMakesTheProbeTextTheWidthTheLayoutsExpect) {
    // The probe's first 40 characters in Liberation Serif at 13 pixels, from
    // FreeType directly.
    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    // Needs the Liberation fonts installed at this path; without them the test stops here.
    ASSERT_EQ(FT_New_Face(lib, "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", 0, &face), 0);
    FT_Set_Pixel_Sizes(face, 0, 13);
    int cx = 0;
    // Just the first 40 characters count towards the expected width, not the whole probe.
    for (int i = 0; i < 40; ++i) {
        // Loaded with hinting for one-bit rendering, since the hinting mode can change a glyph's
        // advance.
        FT_Load_Char(face, static_cast<unsigned char>(kProbe[i]), FT_LOAD_TARGET_MONO);
        // FreeType advances are in 64ths of a pixel; adding 32 first rounds to the nearest. An
        // advance of 480, 7.5 pixels, becomes 512 >> 6 = 8.
        cx += static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    main.EnableFontScaleCorrection(true, nullptr);
    // The layouts expect 222 pixels for the probe text, so a measured width of 220 would give a
    // scale of about 1.009.
    EXPECT_DOUBLE_EQ(main.GetFontScaleModifier(), 222.0 / cx);
    EXPECT_NEAR(main.GetFontScaleModifier(), 1.0, 0.1);  // the metrics match closely
    // Switching the correction off puts the scale back to exactly 1, not to the last measured
    // value.
    main.EnableFontScaleCorrection(false, nullptr);
    EXPECT_EQ(main.GetFontScaleModifier(), 1.0);
}

TEST_F(DrawMainTest, FontsFromPointsAtNinetySixDotsAndTheStateIsRestored) {
    surfaceHolder_c s(NewSurface(dd.get(), 50, 50));
    HDC dc;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    POINT before;
    // An origin and a text colour unlike the defaults, so that the checks at the end can tell
    // whether CreateFontA put them back.
    SetViewportOrgEx(dc, 5, 5, nullptr);
    SetTextColor(dc, RGB(1, 2, 3));
    struct Case {
        int size;
        int style;
        // Sizes are tenths of a point: 100 is 10 points, or 13.3 pixels at 96 dots an inch. The
        // cell also covers ascent and descent, which makes it 15.
        LONG height;  // cell height in pixels
    } cases[] = {{100, 0, 15}, {120, 0, 18}, {100, DRAWFONT_BOLD, 15}, {80, DRAWFONT_ITALIC, 12}};
    for (const Case& c : cases) {
        HFONT font = main.CreateFontA(dc, "Times New Roman", c.size, 0, c.style, true);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        EXPECT_EQ(tm.tmHeight, c.height) << c.size;
        EXPECT_EQ(tm.tmWeight >= FW_BOLD, (c.style & DRAWFONT_BOLD) != 0);
        EXPECT_EQ(tm.tmItalic != 0, (c.style & DRAWFONT_ITALIC) != 0);
        // The font has to be out of the context before it is destroyed, because GDI does not allow
        // deleting a selected object.
        SelectObject(dc, old);
        main.DestroyFont(font);
    }
    // A requested width narrows the characters.
    HFONT normal = main.CreateFontA(dc, "Times New Roman", 200, 0, 0, true);
    HFONT narrow = main.CreateFontA(dc, "Times New Roman", 200, 100, 0, true);
    SIZE a, b;
    HGDIOBJ old = SelectObject(dc, normal);
    GetTextExtentPoint32A(dc, kProbe, 20, &a);
    SelectObject(dc, narrow);
    GetTextExtentPoint32A(dc, kProbe, 20, &b);
    SelectObject(dc, old);
    // A bound and not an exact width, as the result depends on the font's metrics and rounding.
    EXPECT_LT(b.cx, a.cx * 3 / 4);
    main.DestroyFont(normal);
    main.DestroyFont(narrow);
    // The context is as it was.
    SetViewportOrgEx(dc, 0, 0, &before);
    EXPECT_EQ(before.x, 5);
    EXPECT_EQ(GetGraphicsMode(dc), GM_COMPATIBLE);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    // The context belongs to the surface and must be given back before the surface is used or
    // released.
    s->ReleaseDC(dc);
}

TEST_F(DrawMainTest, ScreenshotsAreNumberedFromOne) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(main.TakeScreenShot((folder.Path() + "/").c_str(), target.get()), DD_OK);
    EXPECT_TRUE(folder.Exists("ScrShot01.bmp"));
    EXPECT_TRUE(folder.Exists("ScrShot02.bmp"));
    EXPECT_TRUE(folder.Exists("ScrShot03.bmp"));
    EXPECT_FALSE(folder.Exists("ScrShot04.bmp"));
    // The counter holds the number the next screenshot will get.
    EXPECT_EQ(main.m_lScreenShotCounter, 4);
    // 800 * 600 pixels of 3 bytes are 1440000, plus 54 bytes of bitmap headers.
    EXPECT_EQ(folder.Read("ScrShot02.bmp").size(), 1440054u);

    // A folder path longer than any fixed name buffer still gets its file
    // under the full path.
    std::string deep;
    // Six folder names of 100 letters, each with a slash, add 606 characters, well beyond
    // MAX_PATH.
    for (int i = 0; i < 6; ++i) deep += std::string(100, static_cast<char>('a' + i)) + "/";
    folder.Write(deep + "marker", "");
    EXPECT_EQ(main.TakeScreenShot((folder.Path() + "/" + deep).c_str(), target.get()), DD_OK);
    // Numbering goes on at 04 in the new folder, since the counter belongs to the main object and
    // not to the folder.
    EXPECT_EQ(folder.Read(deep + "ScrShot04.bmp").size(), 1440054u);
    EXPECT_EQ(main.m_lScreenShotCounter, 5);
}

TEST_F(DrawMainTest, FactoriesGiveTypeCodesAndTheMasterListTracksLiveWidgets) {
    ASSERT_EQ(main.MasterListCount(), 0);
    // The order matters: types and names below are matched to these widgets by index.
    GraphicClass* made[] = {
        main.MakeSprite("sprite", "grid_Int.bmz", 0, 0, 0, 0, 4, 2, nullptr, 0, 0, 0, 0, 0, 0, true, 0xFF00FF, true,
                        true, "help"),
        main.MakeButton(nullptr, "button", "grid_Int.bmz", 0, 0, 0, 0, 0, 0, 0, 0, true, 0xFF00FF, true, true, false,
                        true, 1, nullptr),
        main.MakeSlider(nullptr, "slider", "grid_Int.bmz", 0, 0, 0, 0, 0, 0, true, 0xFF00FF, true, true, 10, 10, 100,
                        10, 0, 10, 10, nullptr),
        main.MakeGdi("canvas", 0, 0, 20, 10, 0, 0, 0, 0, 20, 10, "Times New Roman", 100, 0, true, true, true, nullptr),
        main.MakeLabel("label", 0, 0, 50, 20, 0, 0, "Times New Roman", 100, 0xFFFFFF, 0, 0, false, true, false, true,
                       nullptr),
        main.MakeEmbossLabel("emboss", 0, 0, 50, 20, 0, 0, "Times New Roman", 100, 0xFFFFFF, 0, target.get(), true,
                             nullptr),
        main.MakeEdit(nullptr, "edit", 0, 0, 50, 20, 0, 0, "Times New Roman", 100, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, false,
                      true, true, true, nullptr),
        main.MakeListbox(nullptr, "list", 0, 0, 100, 60, 0, 0, "Times New Roman", 100, 0, 0xFFFFFF, 0, false, true,
                         true, false, 10, true, nullptr),
        main.MakeGauge("gauge", 0, 0, 100, 10, 0, 0, 0xFF, 0, 0, false, true, true, nullptr),
    };
    // A label and an emboss label share the code 201, so m_lType alone cannot tell them apart.
    const LONG types[] = {100, 101, 102, 200, 201, 201, 202, 203, 204};
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(made[i]->m_lType, types[i]) << made[i]->m_strName;
        EXPECT_NE(made[i]->m_pSurface, nullptr) << made[i]->m_strName;
    }
    EXPECT_EQ(main.MasterListCount(), 9);
    EXPECT_STREQ(made[0]->m_pHelpText, "help");
    EXPECT_TRUE(static_cast<ListboxClass*>(made[7])->m_bEnabled);  // always enabled
    EXPECT_GT(static_cast<ListboxClass*>(made[7])->m_lRowHeight, 10);

    // A widget its owner deleted leaves the list and the report; a new one
    // takes its slot.
    delete made[2];
    // Deleting the widget is enough; its owner does not have to tell the main object.
    EXPECT_EQ(main.MasterListCount(), 8);
    debugCapture_c debug;
    main.DebugPrintMasterList();
    const char* names[] = {"sprite", "button", "slider", "canvas", "label", "emboss", "edit", "list", "gauge"};
    std::vector<std::string> want;
    for (int i = 0; i < 9; ++i) {
        // Index 2 is the slider deleted above. The others must be reported in the order they were
        // made.
        if (i != 2) want.push_back(std::string("************ WARNING ************** ") + names[i] + "\n");
    }
    EXPECT_EQ(debug.Lines(), want);
    // Printing the report also empties the list, so the second call, in TearDown, has nothing left
    // to report.
    EXPECT_EQ(main.MasterListCount(), 0);
}

TEST_F(DrawMainTest, AFullMasterListStillGivesWorkingWidgets) {
    std::vector<GraphicClass*> widgets;
    // Fills every slot with the smallest canvases, 1 by 1, to keep the surfaces cheap.
    for (int i = 0; i < kMasterListSize; ++i)
        widgets.push_back(main.MakeGdi("w", 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, false, true, true, nullptr));
    EXPECT_EQ(main.MasterListCount(), kMasterListSize);
    debugCapture_c debug;
    GraphicClass* extra =
        main.MakeGdi("extra", 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, false, true, true, nullptr);
    // A full list costs a widget its entry and logs an error, but the widget is still made and can
    // draw.
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(debug.Lines(), std::vector<std::string>{"ERROR: DrawDllMainClass: Enlist(): master list full\n"});
    EXPECT_EQ(extra->draw(target.get()), DD_OK);
    delete extra;
    // The extra widget was never listed, so deleting it must not remove another one's entry.
    EXPECT_EQ(main.MasterListCount(), kMasterListSize);
    delete widgets[10];
    GraphicClass* again =
        main.MakeGdi("again", 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, false, true, true, nullptr);
    EXPECT_EQ(main.MasterListCount(), kMasterListSize);  // took the freed slot
    delete again;
    for (size_t i = 0; i < widgets.size(); ++i)
        if (i != 10) delete widgets[i];
    EXPECT_EQ(main.MasterListCount(), 0);
}

TEST_F(DrawMainTest, AWidgetOutlivingItsMainObjectStillLeavesTheList) {
    GraphicClass* orphan;
    {
        DrawDllMainClass other;
        other.Init(true, 2, "");
        other.DDInit(nullptr, dd.get());
        orphan = other.MakeGdi("o", 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, false, true, true, nullptr);
    }
    // Init on the other object took the global pointer over from main, and its destruction leaves
    // the pointer null instead of handing it back.
    EXPECT_EQ(gpDrawLibrary, nullptr);
    // The widget's destructor runs here with no main object to turn to, so it has to cope with a
    // null gpDrawLibrary.
    delete orphan;
    // Puts main back in the global pointer for the count below and for TearDown.
    main.Init(true, 2, (folder.Path() + "/").c_str());
    EXPECT_EQ(main.MasterListCount(), 0);
}

TEST_F(DrawMainTest, SpriteDrawsItsFrameClippedAndKeyed) {
    debugCapture_c debug;
    // Entry f names the sequence frame f belongs to: 0 to 2 are sequence 0, 3 to 6 sequence 1 and
    // 7 sequence 2. Starting in sequence 1 therefore gives frame 3.
    unsigned short sequences[8] = {0, 0, 0, 1, 1, 1, 1, 2};
    SpriteClass* sprite = static_cast<SpriteClass*>(main.MakeSprite(
        "s", "grid_Int.bmz", 100, 50, 1, 1, 4, 2, sequences, 1, 0, 0, 0, 0, 0, true, 0xFF00FF, true, true, nullptr));
    // The draw rectangle is the whole 8-pixel picture moved left by the centre of 1, hence -1 to
    // 7, and not the size of one frame.
    EXPECT_EQ(sprite->m_rcDraw.left, -1);
    EXPECT_EQ(sprite->m_rcDraw.right, 7);
    EXPECT_EQ(sprite->m_lCurrentFrame, 3);
    Fill(target.get(), 0x1234);
    ASSERT_EQ(sprite->draw(target.get()), DD_OK);
    // The centre shifts the 2 by 2 frame to (99, 49) to (100, 50). Its top-left pixel has the key
    // colour, so the background stays.
    EXPECT_EQ(PixelAt(target.get(), 99, 49), 0x1234);  // the key pixel
    EXPECT_EQ(PixelAt(target.get(), 100, 49), FrameColour(3));
    EXPECT_EQ(PixelAt(target.get(), 100, 50), FrameColour(3));
    EXPECT_EQ(PixelAt(target.get(), 101, 50), 0x1234);
    // Half off the left edge: the visible column is the frame's right one.
    sprite->m_lX = 0;
    Fill(target.get(), 0x1234);
    // At x 0 the frame starts at -1, so the left column is cut off and the source rectangle has to
    // move along with it.
    ASSERT_EQ(sprite->draw(target.get()), DD_OK);
    EXPECT_EQ(PixelAt(target.get(), 0, 49), FrameColour(3));
    EXPECT_EQ(PixelAt(target.get(), 1, 49), 0x1234);
    sprite->m_lX = -50;
    // Fully outside, draw returns 1. That is no failure code, so FAILED() would not notice it;
    // compare with DD_OK to be sure something was drawn.
    EXPECT_EQ(sprite->draw(target.get()), 1);
    EXPECT_TRUE(debug.Saw("ERROR: SpriteClass: SpriteClass::draw(): invalid draw outside stage area\n"));
    // Sequence 1 loops frames 3 to 6.
    for (int f : {4, 5, 6, 3}) EXPECT_EQ(sprite->SetNextFrame(), f);

    GraphicClass* missing = main.MakeSprite("m", "absent_Int.bmz", 0, 0, 0, 0, 1, 1, nullptr, 0, 0, 0, 0, 0, 0, false,
                                            0, true, true, nullptr);
    // A constructor cannot return an error, so missing art shows as a null m_pSurface and a logged
    // message. The object still exists and must be deleted.
    EXPECT_EQ(missing->m_pSurface, nullptr);
    EXPECT_TRUE(debug.Saw("ERROR: SpriteClass: SpriteClass(): DDLoadBitmap returned NULL\n"));
    delete missing;
    delete sprite;
}

TEST_F(DrawMainTest, LostSurfacesAreReloadedFromTheirFilesAndBlitsRetriedOnce) {
    SpriteClass* sprite = static_cast<SpriteClass*>(main.MakeSprite(
        "s", "grid_Int.bmz", 0, 0, 0, 0, 4, 2, nullptr, 0, 0, 0, 0, 0, 0, true, 0xFF00FF, true, true, nullptr));
    GraphicClass* canvas =
        main.MakeGdi("c", 0, 0, 4, 4, 0, 0, 0, 0, 4, 4, nullptr, 0, RGB(0, 255, 0), true, true, true, nullptr);
    // A pixel that is in no file, to show what a canvas loses.
    PutPixel(canvas->m_pSurface, 1, 1, 0x1111);
    dd->LoseAllSurfaces();
    // Frame 1 of the grid: columns 2 and 3 of the top row.
    RECT frame{2, 0, 4, 2};
    // The target is lost too: the first blit fails, everything is restored
    // and reloaded, and the second blit lands.
    ASSERT_EQ(main.NiceBlit(target.get(), 10, 10, sprite->m_pSurface, &frame, 0, 0), DD_OK);
    // Pixel (1, 1) of the frame; (10, 10) itself falls on the key pixel.
    EXPECT_EQ(PixelAt(target.get(), 11, 11), FrameColour(1));
    EXPECT_EQ(PixelAt(sprite->m_pSurface, 3, 1), FrameColour(1));
    // The pixel set by hand is gone. A canvas has no file to reload, so its owner has to draw the
    // content again after a loss.
    EXPECT_EQ(PixelAt(canvas->m_pSurface, 1, 1), Rgb565(0, 255, 0));  // restored to its key colour
    // A display that cannot be had back: the second loss is returned.
    dd->LoseAllSurfaces();
    dd->SetCooperativeLevelAnswer(DDERR_NOEXCLUSIVEMODE);
    // The caller gets the blit's own error and not the cooperative level's, and there is no
    // further retry.
    EXPECT_EQ(main.NiceBlit(target.get(), 10, 10, sprite->m_pSurface, &frame, 0, 0), DDERR_SURFACELOST);
    dd->SetCooperativeLevelAnswer(DD_OK);
    delete canvas;
    delete sprite;
}

TEST_F(DrawMainTest, VideoMemoryCopiesFallBackWhenTheBudgetIsSpent) {
    GraphicClass* sprite = main.MakeSprite("s", "grid_Int.bmz", 0, 0, 0, 0, 4, 2, nullptr, 0, 0, 0, 0, 0, 0, true,
                                           0xFF00FF, true, true, nullptr);
    IDirectDrawSurface4* system = sprite->m_pSurface;
    // The picture takes 8 pixels of 2 bytes by 4 rows, 64 bytes, so this budget is one byte short.
    dd->SetVideoMemoryBudget(16 * 4 - 1);
    EXPECT_FALSE(sprite->PutInVideoMemory());
    // A failed move leaves the sprite as it was, still drawing from system memory.
    EXPECT_EQ(sprite->m_pSurface, system);
    EXPECT_EQ(sprite->m_pSysMemSurface, nullptr);
    dd->SetVideoMemoryBudget(UINT64_MAX);
    ASSERT_TRUE(sprite->PutInVideoMemory());
    IDirectDrawSurface4* video = sprite->m_pSurface;
    EXPECT_NE(video, system);
    // The original is kept beside the video copy, which is how PutInSystemMemory can return to the
    // very same surface.
    EXPECT_EQ(sprite->m_pSysMemSurface, system);
    EXPECT_EQ(PixelAt(video, 3, 1), FrameColour(1));
    DDCOLORKEY key{};
    // The copy must carry the colour key too, or the transparent pixels would be drawn.
    EXPECT_EQ(video->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    // Asking again is harmless: it succeeds and keeps the surface already there.
    EXPECT_TRUE(sprite->PutInVideoMemory());
    EXPECT_EQ(sprite->m_pSurface, video);
    EXPECT_TRUE(sprite->PutInSystemMemory());
    EXPECT_EQ(sprite->m_pSurface, system);
    EXPECT_TRUE(sprite->PutInSystemMemory());
    ASSERT_TRUE(sprite->PutInVideoMemory());
    delete sprite;                          // in video memory: both surfaces go
    EXPECT_EQ(dd->LiveSurfaceCount(), 1u);  // the target

    GraphicClass* canvas = main.MakeGdi("c", 0, 0, 4, 4, 0, 0, 0, 0, 4, 4, nullptr, 0, 0, false, true, true, nullptr);
    // For a canvas this returns true although the surface stays in system memory, as the caps
    // below show. True does not prove that a widget moved.
    EXPECT_TRUE(canvas->PutInVideoMemory());
    DDSURFACEDESC2 d{};
    canvas->m_pSurface->GetSurfaceDesc(&d);
    EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
    delete canvas;
}

TEST_F(DrawMainTest, HelpTextIsAnOwnedCopy) {
    GraphicClass* g = main.MakeGauge("g", 0, 0, 10, 2, 0, 0, 0, 0, 0, false, false, true, nullptr);
    EXPECT_EQ(g->m_pHelpText, nullptr);
    char text[] = "hover";
    g->SetHelpText(text);
    // Changes the caller's buffer after the call, which would show through if only the pointer had
    // been kept.
    text[0] = 'X';
    EXPECT_STREQ(g->m_pHelpText, "hover");
    // Null removes the text.
    g->SetHelpText(nullptr);
    EXPECT_EQ(g->m_pHelpText, nullptr);
    delete g;
}

TEST_F(DrawMainTest, GaugeBarsRunFromTheLeftOrTheBottom) {
    // Counts the pixels of exactly this colour, so a bar with a ragged edge or a stray pixel fails
    // the test.
    auto count = [](IDirectDrawSurface4* s, uint16_t p) {
        int n = 0;
        for (uint16_t v : Pixels(s)) n += v == p;
        return n;
    };
    const uint16_t bar = Rgb565(0, 0, 255);
    GaugeClass* wide = static_cast<GaugeClass*>(
        main.MakeGauge("w", 0, 0, 100, 10, 0, 0, RGB(0, 0, 255), 0, 0, false, true, true, nullptr));
    EXPECT_TRUE(wide->SetValue(0.25));
    // A quarter of 100 columns by 10 rows is 25 * 10 = 250 pixels, in columns 0 to 24.
    EXPECT_EQ(count(wide->m_pSurface, bar), 250);
    EXPECT_EQ(PixelAt(wide->m_pSurface, 24, 9), bar);
    EXPECT_EQ(PixelAt(wide->m_pSurface, 25, 0), 0);
    // A value outside the range is refused, not clamped, and the old one stays.
    EXPECT_FALSE(wide->SetValue(1.5));
    EXPECT_EQ(wide->GetValue(), 0.25);
    // Same arguments but for the swapped size: a gauge taller than it is wide fills upwards.
    GaugeClass* tall = static_cast<GaugeClass*>(
        main.MakeGauge("t", 0, 0, 10, 100, 0, 0, RGB(0, 0, 255), 0, 0, false, true, true, nullptr));
    EXPECT_TRUE(tall->SetValue(0.25));
    EXPECT_EQ(count(tall->m_pSurface, bar), 250);
    // The bar is the lowest 25 of 100 rows, 75 to 99, so row 74 is still background.
    EXPECT_EQ(PixelAt(tall->m_pSurface, 0, 75), bar);
    EXPECT_EQ(PixelAt(tall->m_pSurface, 0, 74), 0);
    delete wide;
    delete tall;
}

TEST_F(DrawMainTest, LabelTextHasOnlyItsOwnColoursAndAutoSizes) {
    LabelClass* label =
        static_cast<LabelClass*>(main.MakeLabel("l", 0, 0, 300, 30, 0, 0, "Times New Roman", 140, RGB(255, 255, 0),
                                                RGB(255, 0, 255), RGB(0, 0, 0), true, true, false, true, nullptr));
    label->SetText("Panzer Grenadier 12");
    EXPECT_STREQ(label->GetText(), "Panzer Grenadier 12");
    std::vector<uint16_t> p = Pixels(label->m_pSurface);
    std::set<uint16_t> seen(p.begin(), p.end());
    // Background, text and the black third colour, with no shades between them. A blended edge
    // pixel would not match the key colour and would show as a fringe around the letters.
    EXPECT_EQ(seen, (std::set<uint16_t>{Rgb565(255, 0, 255), Rgb565(255, 255, 0), 0}));
    delete label;

    LabelClass* fit = static_cast<LabelClass*>(main.MakeLabel("f", 0, 0, 300, 30, 0, 0, "Times New Roman", 100, 0,
                                                              RGB(255, 0, 255), 0, false, true, true, true, nullptr));
    // With auto-size on, the 300 by 30 asked for is ignored and the surface is a single pixel
    // until there is text.
    EXPECT_EQ(fit->m_pSurface->Width(), 1);
    EXPECT_EQ(fit->m_pSurface->Height(), 1);
    fit->SetText("Wide");
    EXPECT_GT(fit->m_pSurface->Width(), 10);
    // One line of a size 100 font, the same cell height of 15 as in the font test.
    EXPECT_EQ(fit->m_pSurface->Height(), 15);
    delete fit;
}

TEST(DrawOwnDisplay, WindowedPathMakesPrimaryAndBackAndFlipsByCopy) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    // CreateDrawWindow below finds the class by this name, so the two strings must match.
    wc.lpszClassName = "DrawTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    {
        DrawDllMainClass m;
        m.Init(false, 1, "");
        HWND window = m.CreateDrawWindow(0, "DrawTest", "t", WS_OVERLAPPEDWINDOW, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(m.m_lWindowWidth, 640);
        // With no object handed in, the main object makes its own and needs the window for it.
        ASSERT_EQ(m.DDInit(window, nullptr), DD_OK);
        EXPECT_FALSE(m.m_bSharedDD);
        ASSERT_NE(m.GetDDSPrimary(), nullptr);
        ASSERT_NE(m.GetDDSBack(), nullptr);
        EXPECT_EQ(m.GetDDSBack()->Width(), 640);
        PutPixel(m.GetDDSBack(), 5, 5, 0x4321);
        // The pixel was put on the back surface only, so finding it on the primary proves the
        // copy.
        EXPECT_TRUE(m.PageFlip(window));
        EXPECT_EQ(PixelAt(m.GetDDSPrimary(), 5, 5), 0x4321);
        m.LoadPalette("absent", "");
        // A palette file that is not there still leaves a usable palette object.
        EXPECT_NE(m.m_pPalette, nullptr);
        m.ResetPalette();
        EXPECT_TRUE(m.DDSetResolution(640, 480, 8));  // windowed: nothing to set
    }
    {
        // Exclusive without a DirectDraw object: no mode can be set.
        DrawDllMainClass m;
        m.Init(true, 2, "");
        // The object was never given to DDInit, so the call has nothing to set a mode on and
        // returns false.
        EXPECT_FALSE(m.DDSetResolution(800, 600, 16));
    }
    {
        // Exclusive asks for 8 bits per pixel, which this DirectDraw has not.
        DrawDllMainClass m;
        m.Init(true, 2, "");
        EXPECT_EQ(m.DDInit(nullptr, nullptr), DDERR_INVALIDMODE);
        EXPECT_FALSE(m.DDSetResolution(800, 600, 8));
        // The failed DDInit still leaves a DirectDraw object behind, so a depth it does have can
        // be set afterwards.
        EXPECT_TRUE(m.DDSetResolution(800, 600, 16));
    }
    // Comes after the blocks, so that the main objects are gone before the window system they used
    // is reset.
    tfxhooks::ResetWindowSystem();
}

}  // namespace
