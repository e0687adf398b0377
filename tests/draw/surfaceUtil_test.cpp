// Surface utilities: restoring and reloading, colour matching and keys, the
// blit routine, the two filters, screenshots and the palette loader.
#include <gtest/gtest.h>

#include <string>

#include "ddutil.h"
#include "kit/draw/BmpBytes.h"
#include "kit/draw/Surfaces.h"
#include "kit/platform/Captures.h"
#include "kit/platform/TempFolder.h"

using namespace tfxkit;

namespace {

// Each test gets its own temporary folder and its own DirectDraw object, so faults, lost surfaces
// and written files do not carry over. Make hands back a bare pointer that the caller must put
// into a holder at once. Surfaces held in a test's body, or in a derived fixture's members, are
// let go before dd, because base members are destroyed last.
class SurfaceUtilTest : public ::testing::Test {
protected:
    IDirectDrawSurface4* Make(int w, int h) { return NewSurface(dd.get(), w, h); }
    // The path ends in a slash, since the loaders take the folder and the file name as separate
    // arguments.
    std::string Dir() const { return folder.Path() + "/"; }
    tempFolder_c folder;
    ddHolder_c dd{NewDirectDraw()};
};

// The return value answers one question: was the surface lost and is it usable again? A surface
// that was not lost gives false, just as a failed restore does, so a caller can take true as the
// sign to redraw its contents.
TEST_F(SurfaceUtilTest, RestoreReportsExactlyWhenALostSurfaceCameBack) {
    struct Case {
        bool lost;
        HRESULT restore;
        bool want;
        // The expected debug output is compared whole and in order, so an extra line fails the
        // case as well. Two rows stand out: DDERR_OUTOFVIDEOMEMORY is expected as <unknown>, and
        // DDERR_IMPLICITLYCREATED as a warning instead of an error.
        std::vector<std::string> lines;
    } cases[] = {
        {false, DD_OK, false, {"lpDDSurface->IsLost() == DD_OK\n"}},
        {true, DD_OK, true, {"lpDDSurface->IsLost() == DDERR_SURFACELOST\n"}},
        {true,
         DDERR_GENERIC,
         false,
         {"lpDDSurface->IsLost() == DDERR_SURFACELOST\n",
          "ERROR: ddutil: DDRestoreSurface(): Restore returned: DDERR_GENERIC\n"}},
        {true,
         DDERR_NOEXCLUSIVEMODE,
         false,
         {"lpDDSurface->IsLost() == DDERR_SURFACELOST\n",
          "ERROR: ddutil: DDRestoreSurface(): Restore returned: DDERR_NOEXCLUSIVEMODE\n"}},
        {true,
         DDERR_WRONGMODE,
         false,
         {"lpDDSurface->IsLost() == DDERR_SURFACELOST\n",
          "ERROR: ddutil: DDRestoreSurface(): Restore returned: DDERR_WRONGMODE\n"}},
        {true,
         DDERR_OUTOFVIDEOMEMORY,
         false,
         {"lpDDSurface->IsLost() == DDERR_SURFACELOST\n",
          "ERROR: ddutil: DDRestoreSurface(): Restore returned: <unknown>\n"}},
        {true,
         DDERR_IMPLICITLYCREATED,
         false,
         {"lpDDSurface->IsLost() == DDERR_SURFACELOST\n",
          "WARN: ddutil: DDRestoreSurface(): Restore returned: DDERR_IMPLICITLYCREATED\n"}},
    };
    for (const Case& c : cases) {
        // A new surface for each row keeps the lost state and the injected fault of one case out
        // of the next.
        surfaceHolder_c s(Make(2, 2));
        if (c.lost) s->MakeLost();
        if (c.restore != DD_OK) s->InjectFault(DDFAULT_RESTORE, c.restore);
        // The capture starts after the surface has been prepared, so the lines compared below come
        // from the call under test.
        debugCapture_c debug;
        EXPECT_EQ(DDRestoreSurface(s.get()), c.want);
        EXPECT_EQ(debug.Lines(), c.lines);
    }
}

TEST_F(SurfaceUtilTest, ReloadPutsTheImageBackOnlyIntoARestoredSurface) {
    bmpPicture_t pic;
    pic.width = 2;
    pic.height = 1;
    pic.pixels = {0xFF0000, 0x0000FF};
    // Picture pixels are written as 0xRRGGBB, so the file holds one red and one blue pixel.
    folder.Write("r_Int.bmz", AsString(BmzFile(BmpFile(pic))));
    IDirectDrawSurface4* raw = nullptr;
    ASSERT_EQ(DDLoadBitmap(&raw, dd.get(), "r_Int.bmz", Dir().c_str(), nullptr, nullptr, nullptr), S_OK);
    // The loader returns the surface through its first argument; the holder takes it over here,
    // once the assertion has shown that the load worked.
    surfaceHolder_c s(raw);
    // This value differs from the picture's red, so the next checks can tell a reload from a
    // surface left as it was.
    PutPixel(s.get(), 0, 0, 0x1234);
    EXPECT_EQ(ReloadBitmapIntoSurface(s.get(), "r_Int.bmz", Dir().c_str()), DD_OK);
    EXPECT_EQ(PixelAt(s.get(), 0, 0), 0x1234);  // not lost: left alone
    s->MakeLost();
    // Now the loss makes the restore succeed and the picture is read again, which overwrites the
    // marker pixel.
    EXPECT_EQ(ReloadBitmapIntoSurface(s.get(), "r_Int.bmz", Dir().c_str()), DD_OK);
    EXPECT_EQ(PixelAt(s.get(), 0, 0), Rgb565(255, 0, 0));
    EXPECT_EQ(PixelAt(s.get(), 1, 0), Rgb565(0, 0, 255));
    s->MakeLost();
    // The restore itself works here, but there is no file to read, so the call must fail instead
    // of passing off an empty surface as reloaded.
    EXPECT_EQ(ReloadBitmapIntoSurface(s.get(), "gone.bmz", Dir().c_str()), E_FAIL);
}

TEST_F(SurfaceUtilTest, ColourMatchPaintsReadsAndPutsThePixelBack) {
    surfaceHolder_c s(Make(3, 1));
    PutPixel(s.get(), 0, 0, 0x0841);
    // The colour is painted at (0, 0), read back in the surface's own format and the old pixel
    // restored. Magenta comes back as 0xF81F, and the next line checks that 0x0841 is in place
    // again.
    EXPECT_EQ(MatchSurfaceColor(s.get(), RGB(255, 0, 255)), Rgb565(255, 0, 255));
    EXPECT_EQ(PixelAt(s.get(), 0, 0), 0x0841);
    // CLR_INVALID means that nothing is painted, so the result is the pixel already there.
    EXPECT_EQ(MatchSurfaceColor(s.get(), CLR_INVALID), 0x0841u);
    // Still drawing twice, then the lock is had.
    s->InjectFault(DDFAULT_LOCK, DDERR_WASSTILLDRAWING, 2);
    // The two injected failures use up two attempts and the third lock succeeds, so the caller
    // sees the right colour and no error.
    EXPECT_EQ(MatchSurfaceColor(s.get(), RGB(0, 255, 0)), Rgb565(0, 255, 0));
    s->InjectFault(DDFAULT_LOCK, DDERR_SURFACEBUSY, 1);
    // Busy is not retried like still drawing. The result is 0xFFFFFFFF, which cannot be mistaken
    // for a 16-bit pixel.
    EXPECT_EQ(MatchSurfaceColor(s.get(), RGB(0, 255, 0)), 0xFFFFFFFFu);

    ASSERT_EQ(DDSetColorKey(s.get(), RGB(255, 0, 255)), DD_OK);
    DDCOLORKEY key{};
    ASSERT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    // Low and high are equal because the key is a single colour, not a range.
    EXPECT_EQ(key.dwColorSpaceLowValue, Rgb565(255, 0, 255));
    EXPECT_EQ(key.dwColorSpaceHighValue, Rgb565(255, 0, 255));
    s->MakeLost();
    EXPECT_EQ(DDSetColorKey(s.get(), RGB(1, 2, 3)), E_FAIL);
}

TEST_F(SurfaceUtilTest, SurfaceCopiesOfARectangle) {
    surfaceHolder_c src(Make(4, 4));
    PutPixel(src.get(), 2, 1, 0x7BEF);
    // Right and bottom are excluded, so this covers 2 x 2 pixels. The source pixel (2, 1) lands at
    // (2 - 1, 1 - 1) = (1, 0) in the copy.
    RECT r{1, 1, 3, 3};
    surfaceHolder_c copy(DDMakeSurfaceFromSurface(dd.get(), src.get(), &r));
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->Width(), 2);
    EXPECT_EQ(copy->Height(), 2);
    EXPECT_EQ(PixelAt(copy.get(), 1, 0), 0x7BEF);
    debugCapture_c debug;
    // It starts inside the 4 x 4 source but runs past its edge, so the copying step has to fail
    // after the new surface was made.
    RECT outside{3, 3, 6, 6};
    EXPECT_EQ(DDMakeSurfaceFromSurface(dd.get(), src.get(), &outside), nullptr);
    src->MakeLost();
    EXPECT_EQ(DDMakeSurfaceFromSurface(dd.get(), src.get(), &r), nullptr);
    // The two still alive are src and copy.
    EXPECT_EQ(dd->LiveSurfaceCount(), 2u);  // the failed copies were released
}

// The source is 3 x 2 with a different value in each pixel and the key colour at (1, 1); the 6 x 4
// destination is filled with 9. A pixel's value therefore tells where it came from, and a 9 tells
// that nothing was drawn there.
class NiceBlitTest : public SurfaceUtilTest {
protected:
    void SetUp() override {
        src.reset(Make(3, 2));
        dst.reset(Make(6, 4));
        const uint16_t p[2][3] = {{1, 2, 3}, {4, kKey, 6}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) PutPixel(src.get(), x, y, p[y][x]);
        Fill(dst.get(), 9);
        // The key is stored on the source surface; whether a blit honours it is chosen per call.
        ASSERT_EQ(DDSetColorKey(src.get(), RGB(255, 0, 255)), DD_OK);
    }
    static constexpr uint16_t kKey = Rgb565(255, 0, 255);
    surfaceHolder_c src, dst;
    RECT whole{0, 0, 3, 2};
};

TEST_F(NiceBlitTest, KeyedAndPlainFastBlits) {
    // Drawn at (1, 1), the source's key pixel falls on (2, 2). The sixth argument is 1 to skip it
    // and 0, as below, to copy it like the others.
    ASSERT_EQ(NiceBlit(dst.get(), 1, 1, src.get(), &whole, 1, 0), DD_OK);
    EXPECT_EQ(PixelAt(dst.get(), 1, 1), 1);
    EXPECT_EQ(PixelAt(dst.get(), 2, 2), 9);  // keyed pixel skipped
    ASSERT_EQ(NiceBlit(dst.get(), 1, 1, src.get(), &whole, 0, 0), DD_OK);
    EXPECT_EQ(PixelAt(dst.get(), 2, 2), kKey);
}

TEST_F(NiceBlitTest, MirrorEffectFlipsLeftToRight) {
    ASSERT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &whole, 1, NICEBLIT_MIRROR), DD_OK);
    // Source column x goes to column 2 - x, so the 3 from the right edge arrives at 0 and the 1 at
    // 2.
    EXPECT_EQ(PixelAt(dst.get(), 0, 0), 3);
    EXPECT_EQ(PixelAt(dst.get(), 2, 0), 1);
    EXPECT_EQ(PixelAt(dst.get(), 0, 1), 6);
    EXPECT_EQ(PixelAt(dst.get(), 1, 1), 9);  // the key, mirrored into the middle
    EXPECT_EQ(PixelAt(dst.get(), 2, 1), 4);
}

TEST_F(NiceBlitTest, ARectanglePartlyOutsideIsReportedAndRefused) {
    debugCapture_c debug;
    // The right edge 4 lies beyond the source's width of 3. The calls after it use a good source
    // rectangle but leave the destination instead: 5 + 3 = 8 and 4 + 3 = 7 both exceed 6, and -1
    // starts before it.
    RECT partly{1, 0, 4, 2};
    EXPECT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &partly, 0, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(NiceBlit(dst.get(), 5, 0, src.get(), &whole, 0, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(NiceBlit(dst.get(), -1, 0, src.get(), &whole, 0, 0), DDERR_INVALIDRECT);
    EXPECT_EQ(NiceBlit(dst.get(), 4, 0, src.get(), &whole, 0, NICEBLIT_MIRROR), DDERR_INVALIDRECT);
    EXPECT_EQ(debug.Lines(), std::vector<std::string>(4, "ERROR: Graphic: NiceBlit(): ddrval=DDERR_INVALIDRECT\n"));
    // Still the fill value: a refused blit is not clipped to the part that would fit.
    EXPECT_EQ(PixelAt(dst.get(), 0, 0), 9);
}

TEST_F(NiceBlitTest, RepeatsWhileDrawingAndWhileTheLossIsNotConfirmed) {
    debugCapture_c debug;
    // Three attempts fail and the fourth draws, without a debug line.
    dst->InjectFault(DDFAULT_BLT, DDERR_WASSTILLDRAWING, 3);
    EXPECT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &whole, 0, 0), DD_OK);
    // The blit claims a loss although neither surface was made lost, so the call tries again and
    // succeeds on the third attempt.
    dst->InjectFault(DDFAULT_BLT, DDERR_SURFACELOST, 2);
    EXPECT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &whole, 0, 0), DD_OK);
    EXPECT_TRUE(debug.Lines().empty());
    // A surface that never stops drawing ends the repeats.
    dst->InjectFault(DDFAULT_BLT, DDERR_WASSTILLDRAWING, 100000);
    // The injected count is far above the number of attempts, so the last code is returned and,
    // unlike the short waits above, reported.
    EXPECT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &whole, 0, 0), DDERR_WASSTILLDRAWING);
    EXPECT_TRUE(debug.Saw("ERROR: Graphic: NiceBlit(): ddrval=DDERR_WASSTILLDRAWING\n"));
}

TEST_F(NiceBlitTest, ARealLossIsReturnedAndOtherCodesAreNamedOrUnknown) {
    debugCapture_c debug;
    src->MakeLost();
    // A confirmed loss is returned without a debug line; the caller is left to restore the
    // surface.
    EXPECT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &whole, 0, 0), DDERR_SURFACELOST);
    EXPECT_TRUE(debug.Lines().empty());
    src->Restore();
    dst->InjectFault(DDFAULT_BLT, DDERR_SURFACEBUSY);
    EXPECT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &whole, 0, 0), DDERR_SURFACEBUSY);
    dst->InjectFault(DDFAULT_BLT, DDERR_NOTFOUND);
    // This code has no name in the routine's list, so the text differs, yet the caller still
    // receives the code itself.
    EXPECT_EQ(NiceBlit(dst.get(), 0, 0, src.get(), &whole, 0, NICEBLIT_MIRROR), DDERR_NOTFOUND);
    EXPECT_EQ(debug.Lines(), (std::vector<std::string>{"ERROR: Graphic: NiceBlit(): ddrval=DDERR_SURFACEBUSY\n",
                                                       "ERROR: Graphic: NiceBlit(): ddrval *WAS UNKNOWN* !!!\n"}));
}

TEST_F(SurfaceUtilTest, BlendingTowardAColourAtZeroAndOne) {
    surfaceHolder_c s(Make(5, 3));
    std::vector<uint16_t> before;
    for (int i = 0; i < 15; ++i) {
        // The step of 4099 spreads the values over the three channels, and the largest, 14 * 4099
        // + 17 = 57403, still fits in 16 bits.
        uint16_t p = static_cast<uint16_t>(i * 4099 + 17);
        PutPixel(s.get(), i % 5, i / 5, p);
        before.push_back(p);
    }
    ASSERT_EQ(MoveSurfaceTowardColor(s.get(), 0.0f, RGB(10, 200, 30)), DD_OK);
    // At zero the pixels must come back bit for bit, so unpacking and packing may not lose a step
    // in any channel.
    EXPECT_EQ(Pixels(s.get()), before);
    ASSERT_EQ(MoveSurfaceTowardColor(s.get(), 1.0f, RGB(10, 200, 30)), DD_OK);
    EXPECT_EQ(Pixels(s.get()), std::vector<uint16_t>(15, Rgb565(10, 200, 30)));
    // Halfway from black to white: each channel half its maximum, truncated.
    Fill(s.get(), 0);
    ASSERT_EQ(MoveSurfaceTowardColor(s.get(), 0.5f, RGB(255, 255, 255)), DD_OK);
    // 31 * 0.5 = 15.5 becomes 15 and 63 * 0.5 = 31.5 becomes 31.
    EXPECT_EQ(PixelAt(s.get(), 0, 0), (15 << 11) | (31 << 5) | 15);
}

TEST_F(SurfaceUtilTest, ColourisingFilterKeepsBrightnessInTheTargetsHue) {
    surfaceHolder_c s(Make(2, 1));
    PutPixel(s.get(), 0, 0, 0xFFFF);
    PutPixel(s.get(), 1, 0, 0);
    ASSERT_EQ(FilterSurfaceThroughColor(s.get(), RGB(255, 0, 0)), DD_OK);
    // White: grey = (31/32 + 63/64 + 31/32) / 3, times red 31 = 30.19.
    EXPECT_EQ(PixelAt(s.get(), 0, 0), 30 << 11);
    // Black has a grey of zero, so it stays black whatever the target colour.
    EXPECT_EQ(PixelAt(s.get(), 1, 0), 0);
}

TEST_F(SurfaceUtilTest, ScreenshotOfTheScreenIsBottomUp24Bit) {
    surfaceHolder_c s(Make(800, 600));
    PutPixel(s.get(), 0, 599, 0x07E0);  // full green, bottom row
    PutPixel(s.get(), 1, 599, 0xF800);  // full red
    PutPixel(s.get(), 2, 599, 0x001F);  // full blue
    PutPixel(s.get(), 0, 0, 0xFFFF);
    ASSERT_EQ(DDSaveSurfaceAsBitmap(folder.File("shot.bmp").c_str(), s.get()), DD_OK);
    const std::string f = folder.Read("shot.bmp");
    // 54 bytes of headers and 800 * 600 * 3 bytes of pixels.
    ASSERT_EQ(f.size(), 1440054u);
    // The letters BM, read as a little-endian number.
    EXPECT_EQ(Le16(f, 0), 0x4D42);
    EXPECT_EQ(Le32(f, 2), 1440054u);
    EXPECT_EQ(Le32(f, 6), 0u);
    EXPECT_EQ(Le32(f, 10), 54u);
    EXPECT_EQ(Le32(f, 14), 40u);
    EXPECT_EQ(Le32(f, 18), 800u);
    EXPECT_EQ(Le32(f, 22), 600u);
    EXPECT_EQ(Le16(f, 26), 1);
    EXPECT_EQ(Le16(f, 28), 24);
    // The rest of the info header, from the compression field on, is zero; the offset is printed
    // if one differs.
    for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(Le32(f, at), 0u) << at;
    auto px = [&](size_t at) { return std::string(f, at, 3); };
    // Channels are shifted up without filling the low bits: green 63 << 2 is 0xFC, red or blue 31
    // << 3 is 0xF8. The explicit length is needed because the strings contain zero bytes.
    EXPECT_EQ(px(54), std::string("\x00\xFC\x00", 3));  // blue, green, red of the bottom row's first pixel
    EXPECT_EQ(px(57), std::string("\x00\x00\xF8", 3));
    EXPECT_EQ(px(60), std::string("\xF8\x00\x00", 3));
    EXPECT_EQ(px(54 + 2400 * 599), std::string("\xF8\xFC\xF8", 3));  // the top row comes last
    // The surface was unlocked afterwards.
    EXPECT_EQ(PixelAt(s.get(), 0, 0), 0xFFFF);
}

TEST_F(SurfaceUtilTest, ScreenshotRowsArePaddedAndFailuresReported) {
    surfaceHolder_c s(Make(3, 2));
    Fill(s.get(), 0xFFFF);
    ASSERT_EQ(DDSaveSurfaceAsBitmap(folder.File("pad.bmp").c_str(), s.get()), DD_OK);
    const std::string f = folder.Read("pad.bmp");
    // Three pixels take 9 bytes, and BMP rows are padded to a multiple of four, hence 12.
    ASSERT_EQ(f.size(), 54u + 12 * 2);
    EXPECT_EQ(f.substr(54 + 9, 3), std::string(3, '\0'));
    // The folder "none" does not exist, so the file cannot be created.
    EXPECT_EQ(DDSaveSurfaceAsBitmap(folder.File("none/pad.bmp").c_str(), s.get()), E_FAIL);
    EXPECT_EQ(PixelAt(s.get(), 1, 1), 0xFFFF);  // unlocked after the failure too
    s->MakeLost();
    // For a lost surface the DirectDraw code comes through, not the general E_FAIL of the file
    // error.
    EXPECT_EQ(DDSaveSurfaceAsBitmap(folder.File("lost.bmp").c_str(), s.get()), DDERR_SURFACELOST);
}

TEST_F(SurfaceUtilTest, PaletteFromABitmapTableOverARamp) {
    // No such bitmap exists, yet a palette is still returned: the built-in ramp.
    held_c<IDirectDrawPalette> ramp(LoadPaletteFromBitmap(dd.get(), "absent", Dir().c_str()));
    ASSERT_NE(ramp.get(), nullptr);
    PALETTEENTRY e[256];
    ramp->GetEntries(0, 0, 256, e);
    EXPECT_EQ(e[255].peRed, 255);
    EXPECT_EQ(e[255].peGreen, 255);
    EXPECT_EQ(e[255].peBlue, 255);
    // 0x6D: red 3, green 3, blue 1.
    EXPECT_EQ(e[0x6D].peRed, 3 * 255 / 7);
    // In binary 0x6D is 011 011 01: three bits of red, three of green, two of blue. Three of seven
    // steps give 3 * 255 / 7 = 109, and blue has steps of 85.
    EXPECT_EQ(e[0x6D].peGreen, 3 * 255 / 7);
    EXPECT_EQ(e[0x6D].peBlue, 85);

    bmpPicture_t pic;
    pic.bpp = 8;
    pic.width = pic.height = 1;
    // Just two entries are given, so the checks can see where the file's colours end and the ramp
    // goes on.
    pic.palette = {rgb_t{10, 20, 30}, rgb_t{40, 50, 60}};
    pic.pixels = {0};
    folder.Write("pal.bmp", AsString(BmpFile(pic)));
    // The name is passed without its extension and still finds pal.bmp.
    held_c<IDirectDrawPalette> fromFile(LoadPaletteFromBitmap(dd.get(), "pal", Dir().c_str()));
    fromFile->GetEntries(0, 0, 256, e);
    EXPECT_EQ(e[1].peRed, 40);
    EXPECT_EQ(e[1].peGreen, 50);
    EXPECT_EQ(e[1].peBlue, 60);
    EXPECT_EQ(e[2].peBlue, 2 * 85);  // past the table: the ramp
}

}  // namespace
