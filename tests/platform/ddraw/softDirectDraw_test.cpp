// The software DirectDraw: surfaces, locks, blits, colour keys, loss and the
// answers tests can choose.
#include <gtest/gtest.h>

#include <cstring>

#include "ddraw/ddraw.h"
#include "kit/draw/Surfaces.h"

using namespace tfxkit;

namespace {

// Gives each test its own DirectDraw object, so a memory budget, an injected fault or a
// cooperative level answer set in one test cannot reach the next.
class SoftDirectDrawTest : public ::testing::Test {
protected:
    ddHolder_c dd{NewDirectDraw()};
    // Returns a surface whose reference belongs to the caller, who normally puts it straight into
    // a surfaceHolder_c. The check is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    IDirectDrawSurface4* Make(int w, int h, DWORD caps = DDSCAPS_SYSTEMMEMORY) {
        IDirectDrawSurface4* s = NewSurface(dd.get(), w, h, caps);
        EXPECT_NE(s, nullptr);
        return s;
    }
};

// Three pixels of 2 bytes take 6 bytes, which rounds up to a pitch of 8. Code that steps through
// rows by width instead of lPitch would go wrong at this width.
TEST_F(SoftDirectDrawTest, SurfaceDescriptionIs565WithPitchRoundedToFourBytes) {
    surfaceHolder_c s(Make(3, 2));
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    ASSERT_EQ(s->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwWidth, 3u);
    EXPECT_EQ(d.dwHeight, 2u);
    EXPECT_EQ(d.lPitch, 8);
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 16u);
    EXPECT_EQ(d.ddpfPixelFormat.dwRBitMask, 0xF800u);
    EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, 0x07E0u);
    EXPECT_EQ(d.ddpfPixelFormat.dwBBitMask, 0x001Fu);
    EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
}

TEST_F(SoftDirectDrawTest, CreationFailsForBadSizesFormatsAndInjectedFaults) {
    HRESULT hr;
    EXPECT_EQ(NewSurface(dd.get(), 0, 5, DDSCAPS_SYSTEMMEMORY, &hr), nullptr);
    EXPECT_EQ(hr, DDERR_INVALIDPARAMS);
    EXPECT_EQ(NewSurface(dd.get(), 16385, 5, DDSCAPS_SYSTEMMEMORY, &hr), nullptr);
    EXPECT_EQ(hr, DDERR_INVALIDPARAMS);

    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // The flags say which fields count; without DDSD_PIXELFORMAT the format below would not be
    // part of the request.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = desc.dwHeight = 4;
    // An 8 bit format with 3 red, 3 green and 2 blue bits. The 4 x 4 size is fine, so the format
    // is the one reason left to refuse.
    desc.ddpfPixelFormat = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 8, 0xE0, 0x1C, 0x03, 0};
    IDirectDrawSurface4* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(s, nullptr);

    // The count of 1 spends the fault on the next creation; the same request made again afterwards
    // succeeds.
    dd->InjectCreateFault(DDERR_OUTOFMEMORY, 1);
    EXPECT_EQ(NewSurface(dd.get(), 4, 4, DDSCAPS_SYSTEMMEMORY, &hr), nullptr);
    EXPECT_EQ(hr, DDERR_OUTOFMEMORY);
    surfaceHolder_c after(NewSurface(dd.get(), 4, 4, DDSCAPS_SYSTEMMEMORY, &hr));
    EXPECT_EQ(hr, DD_OK);
}

// Two surfaces use 400 of the 450 bytes and a third would need 600, so it fails. Releasing one
// brings the use down to 200 and lets the next one in.
TEST_F(SoftDirectDrawTest, VideoMemoryBudgetRunsOutAndComesBack) {
    // 10 x 10 takes 20 x 10 bytes.
    dd->SetVideoMemoryBudget(450);
    HRESULT hr;
    surfaceHolder_c a(NewSurface(dd.get(), 10, 10, DDSCAPS_VIDEOMEMORY, &hr));
    EXPECT_EQ(hr, DD_OK);
    surfaceHolder_c b(NewSurface(dd.get(), 10, 10, DDSCAPS_VIDEOMEMORY, &hr));
    EXPECT_EQ(hr, DD_OK);
    surfaceHolder_c c(NewSurface(dd.get(), 10, 10, DDSCAPS_VIDEOMEMORY, &hr));
    EXPECT_EQ(hr, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(c.get(), nullptr);
    // System memory is not counted; neither asked falls back to it.
    surfaceHolder_c sys(NewSurface(dd.get(), 10, 10, DDSCAPS_SYSTEMMEMORY, &hr));
    EXPECT_EQ(hr, DD_OK);
    // With no memory kind in the caps the surface may live in either. Just 50 bytes of the budget
    // are left, so it has to land in system memory, and its description must say so.
    surfaceHolder_c either(NewSurface(dd.get(), 10, 10, 0, &hr));
    ASSERT_EQ(hr, DD_OK);
    DDSURFACEDESC2 d{};
    either->GetSurfaceDesc(&d);
    EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY);
    // Dropping the last reference frees the surface and gives its 200 bytes back at once.
    a.reset();
    surfaceHolder_c again(NewSurface(dd.get(), 10, 10, DDSCAPS_VIDEOMEMORY, &hr));
    EXPECT_EQ(hr, DD_OK);
}

TEST_F(SoftDirectDrawTest, LockIsExclusiveAndUnlockNeedsALock) {
    surfaceHolder_c s(Make(4, 4));
    DDSURFACEDESC2 d{};
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    DDSURFACEDESC2 d2{};
    EXPECT_EQ(s->Lock(nullptr, &d2, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    HDC dc = nullptr;
    // A device context counts as a lock too, so it is refused while the surface is locked.
    EXPECT_EQ(s->GetDC(&dc), DDERR_SURFACEBUSY);
    // One Unlock is enough: the refused Lock and GetDC above must not have added a lock of their
    // own.
    EXPECT_EQ(s->Unlock(nullptr), DD_OK);
    EXPECT_EQ(s->Unlock(nullptr), DDERR_NOTLOCKED);
    // Right and bottom are exclusive, so this is the 2 x 2 area from (1, 2) to (2, 3).
    RECT part{1, 2, 3, 4};
    ASSERT_EQ(s->Lock(&part, &d, DDLOCK_WAIT, nullptr), DD_OK);
    // lpSurface points at the top left pixel of the locked rectangle, not of the surface, so
    // element 0 is pixel (1, 2).
    static_cast<uint16_t*>(d.lpSurface)[0] = 0x1234;
    s->Unlock(nullptr);
    EXPECT_EQ(PixelAt(s.get(), 1, 2), 0x1234);
    // The right edge of 5 is past the width of 4. The rectangle is refused as a whole, not
    // trimmed.
    RECT outside{2, 2, 5, 3};
    EXPECT_EQ(s->Lock(&outside, &d, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
}

TEST_F(SoftDirectDrawTest, BltFastCopiesWithAndWithoutSourceKey) {
    surfaceHolder_c src(Make(3, 1));
    surfaceHolder_c dst(Make(5, 2));
    PutPixel(src.get(), 0, 0, 0x1111);
    PutPixel(src.get(), 1, 0, 0xF81F);  // the key
    PutPixel(src.get(), 2, 0, 0x3333);
    // A colour that the source does not hold, so untouched pixels can be told from copied ones.
    Fill(dst.get(), 0x7777);
    // The key is a range from low to high; equal ends make it a single colour.
    DDCOLORKEY key{0xF81F, 0xF81F};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);

    RECT whole{0, 0, 3, 1};
    // Drawn at x = 1, the source pixels go to 1, 2 and 3. The middle one matches the key, so x = 2
    // keeps 0x7777.
    ASSERT_EQ(dst->BltFast(1, 0, src.get(), &whole, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(PixelAt(dst.get(), 0, 0), 0x7777);
    EXPECT_EQ(PixelAt(dst.get(), 1, 0), 0x1111);
    EXPECT_EQ(PixelAt(dst.get(), 2, 0), 0x7777);
    EXPECT_EQ(PixelAt(dst.get(), 3, 0), 0x3333);

    // The key is still set on the source, but the flag decides: without DDBLTFAST_SRCCOLORKEY the
    // key colour is copied like any other, here to x = 3.
    ASSERT_EQ(dst->BltFast(2, 1, src.get(), &whole, DDBLTFAST_NOCOLORKEY), DD_OK);
    EXPECT_EQ(PixelAt(dst.get(), 3, 1), 0xF81F);
    EXPECT_EQ(PixelAt(dst.get(), 4, 1), 0x3333);
}

// BltFast does not clip: a rectangle that leaves either surface fails instead of being cut down.
// The second case ends exactly at 4 + 4 = 8 and is still allowed, while 5 + 4 = 9 is not.
TEST_F(SoftDirectDrawTest, BltFastRefusesEveryRectangleNotInsideBothSurfaces) {
    surfaceHolder_c src(Make(4, 4));
    surfaceHolder_c dst(Make(8, 8));
    struct Case {
        // Unsigned, as BltFast takes them, so a negative position arrives as a huge one. For
        // 0xFFFFFFFF a 32 bit sum with the width 2 wraps to 1, so a test of the right edge alone
        // would let it pass.
        DWORD x, y;
        RECT r;
        HRESULT want;
    } cases[] = {
        {0, 0, {0, 0, 4, 4}, DD_OK},
        {4, 4, {0, 0, 4, 4}, DD_OK},
        {5, 4, {0, 0, 4, 4}, DDERR_INVALIDRECT},            // past the destination's right
        {4, 5, {0, 0, 4, 4}, DDERR_INVALIDRECT},            // past its bottom
        {0, 0, {-1, 0, 3, 4}, DDERR_INVALIDRECT},           // left of the source
        {0, 0, {1, 1, 5, 4}, DDERR_INVALIDRECT},            // partly outside the source
        {0, 0, {2, 2, 2, 3}, DDERR_INVALIDRECT},            // empty
        {0xFFFFFFFFu, 0, {0, 0, 2, 2}, DDERR_INVALIDRECT},  // a negative x
    };
    for (const Case& c : cases) {
        // BltFast takes a pointer to a rectangle it may change, and c is const, so it gets a copy.
        RECT r = c.r;
        EXPECT_EQ(dst->BltFast(c.x, c.y, src.get(), &r, DDBLTFAST_NOCOLORKEY), c.want)
            << c.x << "," << c.y << " " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(SoftDirectDrawTest, BltMirrorsLeftRightKeysAndFills) {
    surfaceHolder_c src(Make(3, 2));
    surfaceHolder_c dst(Make(3, 2));
    uint16_t values[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) PutPixel(src.get(), x, y, values[y][x]);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwDDFX = DDBLTFX_MIRRORLEFTRIGHT;
    RECT r{0, 0, 3, 2};
    // Each row is turned round within itself: 1 2 3 becomes 3 2 1, and the rows keep their order.
    ASSERT_EQ(dst->Blt(&r, src.get(), &r, DDBLT_WAIT | DDBLT_DDFX, &fx), DD_OK);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(dst.get(), x, y), values[y][2 - x]);

    // Colour 2 is the middle pixel of the first row, which mirroring leaves at x = 1, so the hole
    // is expected in the same place.
    DDCOLORKEY key{2, 2};
    src->SetColorKey(DDCKEY_SRCBLT, &key);
    fx.dwFillColor = 9;
    // No rectangle means the whole surface. The fill wipes the result of the first blit, so the
    // checks below see the keyed one alone.
    ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    ASSERT_EQ(dst->Blt(&r, src.get(), &r, DDBLT_WAIT | DDBLT_KEYSRC | DDBLT_DDFX, &fx), DD_OK);
    EXPECT_EQ(PixelAt(dst.get(), 1, 0), 9);  // the keyed pixel left the fill
    EXPECT_EQ(PixelAt(dst.get(), 0, 0), 3);

    // Its right edge of 5 lies past the width of 3; Blt refuses this just as BltFast does.
    RECT partly{2, 0, 5, 2};
    EXPECT_EQ(dst->Blt(&partly, src.get(), &r, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
}

TEST_F(SoftDirectDrawTest, BltStretchesByNearestPixelAndCopiesWithinOneSurface) {
    surfaceHolder_c s(Make(4, 2));
    PutPixel(s.get(), 0, 0, 10);
    PutPixel(s.get(), 1, 0, 20);
    RECT from{0, 0, 2, 1}, to{0, 1, 4, 2};
    // Two pixels are stretched over four: destination x 0 and 1 take source 0, x 2 and 3 take
    // source 1. Nothing is blended, so 10 and 20 are the values to expect.
    ASSERT_EQ(s->Blt(&to, s.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(PixelAt(s.get(), 0, 1), 10);
    EXPECT_EQ(PixelAt(s.get(), 1, 1), 10);
    EXPECT_EQ(PixelAt(s.get(), 2, 1), 20);
    EXPECT_EQ(PixelAt(s.get(), 3, 1), 20);
    // Overlapping copy to the right reads the pixels as they were.
    RECT a{0, 0, 3, 1};
    // Copying in place from left to right would write 10 over the 20 at x = 1 before reading it,
    // and x = 2 would end up as 10.
    ASSERT_EQ(s->BltFast(1, 0, s.get(), &a, 0), DD_OK);
    EXPECT_EQ(PixelAt(s.get(), 1, 0), 10);
    EXPECT_EQ(PixelAt(s.get(), 2, 0), 20);
}

TEST_F(SoftDirectDrawTest, LostSurfaceRefusesWorkUntilRestoredEmpty) {
    surfaceHolder_c s(Make(2, 2));
    surfaceHolder_c other(Make(2, 2));
    // A value other than 0, so the check after Restore shows that the old contents are gone.
    Fill(s.get(), 0xABCD);
    s->MakeLost();
    EXPECT_EQ(s->IsLost(), DDERR_SURFACELOST);
    DDSURFACEDESC2 d{};
    EXPECT_EQ(s->Lock(nullptr, &d, 0, nullptr), DDERR_SURFACELOST);
    HDC dc;
    EXPECT_EQ(s->GetDC(&dc), DDERR_SURFACELOST);
    // Loss counts on either side of a blit: first the source is lost, then the destination.
    EXPECT_EQ(other->BltFast(0, 0, s.get(), nullptr, 0), DDERR_SURFACELOST);
    EXPECT_EQ(s->BltFast(0, 0, other.get(), nullptr, 0), DDERR_SURFACELOST);

    // While the program is not the display's owner, Restore fails with the answer.
    dd->SetCooperativeLevelAnswer(DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(dd->TestCooperativeLevel(), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(s->Restore(), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(dd->RestoreAllSurfaces(), DDERR_NOEXCLUSIVEMODE);
    // Once the answer is DD_OK again the same Restore call works; the failed tries changed nothing
    // for good.
    dd->SetCooperativeLevelAnswer(DD_OK);
    EXPECT_EQ(s->Restore(), DD_OK);
    EXPECT_EQ(s->IsLost(), DD_OK);
    EXPECT_EQ(PixelAt(s.get(), 1, 1), 0);
}

TEST_F(SoftDirectDrawTest, RestoreAllSurfacesAndInjectedFaults) {
    surfaceHolder_c a(Make(2, 2)), b(Make(2, 2));
    dd->LoseAllSurfaces();
    EXPECT_EQ(a->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(b->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(dd->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(a->IsLost(), DD_OK);
    EXPECT_EQ(b->IsLost(), DD_OK);

    // The fault sits on the destination and is used up by two calls, so a retry loop gets through
    // on its third try.
    a->InjectFault(DDFAULT_BLT, DDERR_WASSTILLDRAWING, 2);
    EXPECT_EQ(a->BltFast(0, 0, b.get(), nullptr, 0), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(a->BltFast(0, 0, b.get(), nullptr, 0), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(a->BltFast(0, 0, b.get(), nullptr, 0), DD_OK);
    // Without a count the fault is spent on one call: the first Restore fails and the second
    // succeeds.
    a->InjectFault(DDFAULT_RESTORE, DDERR_GENERIC);
    a->MakeLost();
    EXPECT_EQ(a->Restore(), DDERR_GENERIC);
    EXPECT_EQ(a->Restore(), DD_OK);
}

TEST_F(SoftDirectDrawTest, CooperativeLevelAnswersAreTheGivenCodes) {
    // The values are compared as numbers because callers may hold the raw codes. The cast is
    // needed since the literal does not fit a signed 32 bit HRESULT.
    EXPECT_EQ(DDERR_NOEXCLUSIVEMODE, static_cast<HRESULT>(0x887600E1));
    EXPECT_EQ(DDERR_EXCLUSIVEMODEALREADYSET, static_cast<HRESULT>(0x88760245));
    EXPECT_EQ(DDERR_WRONGMODE, static_cast<HRESULT>(0x8876024B));
    for (HRESULT answer : {DD_OK, DDERR_NOEXCLUSIVEMODE, DDERR_EXCLUSIVEMODEALREADYSET, DDERR_WRONGMODE}) {
        dd->SetCooperativeLevelAnswer(answer);
        EXPECT_EQ(dd->TestCooperativeLevel(), answer);
    }
}

TEST_F(SoftDirectDrawTest, ResultNamesAreDistinct) {
    const HRESULT codes[] = {DD_OK,
                             DDERR_SURFACELOST,
                             DDERR_WASSTILLDRAWING,
                             DDERR_INVALIDRECT,
                             DDERR_UNSUPPORTED,
                             DDERR_GENERIC,
                             DDERR_INVALIDPARAMS,
                             DDERR_EXCEPTION,
                             DDERR_INVALIDOBJECT,
                             DDERR_SURFACEBUSY,
                             DDERR_BLTFASTCANTCLIP,
                             DDERR_NOBLTHW,
                             DDERR_OUTOFMEMORY,
                             DDERR_OUTOFVIDEOMEMORY,
                             DDERR_INCOMPATIBLEPRIMARY,
                             DDERR_IMPLICITLYCREATED,
                             DDERR_NOEXCLUSIVEMODE,
                             DDERR_WRONGMODE,
                             DDERR_EXCLUSIVEMODEALREADYSET};
    for (size_t i = 0; i < std::size(codes); ++i) {
        // An ASSERT, because the name is streamed into the messages below and must not be null
        // there.
        ASSERT_NE(DDErrorName(codes[i]), nullptr);
        // Comparing with the earlier entries covers each pair once, 171 pairs for the 19 codes.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(codes[i], codes[j]) << DDErrorName(codes[i]);
    }
    EXPECT_STREQ(DDErrorName(DDERR_SURFACELOST), "DDERR_SURFACELOST");
    EXPECT_STREQ(DDErrorName(DDERR_INVALIDRECT), "DDERR_INVALIDRECT");
    // A code without a name gives null, so callers have to check before printing it.
    EXPECT_EQ(DDErrorName(0x12345678), nullptr);
}

TEST_F(SoftDirectDrawTest, FlipChainSwapsFrontAndBackInExclusiveMode) {
    // Exclusive mode has to be asked for together with full screen.
    EXPECT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
    ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(dd->SetDisplayMode(64, 48, 16, 0, 0), DD_OK);
    // The refused 8 bit mode must leave the 16 bit one in force, which the size of the primary
    // confirms below.
    EXPECT_EQ(dd->SetDisplayMode(64, 48, 8, 0, 0), DDERR_INVALIDMODE);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // Width and height are not flagged: a primary surface takes its size from the display mode, so
    // SetDisplayMode has to come first.
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    surfaceHolder_c primary;
    ASSERT_EQ(dd->CreateSurface(&desc, primary.out(), nullptr), DD_OK);
    EXPECT_EQ(primary->Width(), 64);
    EXPECT_EQ(primary->Height(), 48);
    DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
    surfaceHolder_c back;
    ASSERT_EQ(primary->GetAttachedSurface(&caps, back.out()), DD_OK);
    PutPixel(back.get(), 0, 0, 0x4242);
    // The contents change places while the pointers stay valid: the pixel drawn through back is
    // now seen through primary.
    ASSERT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(PixelAt(primary.get(), 0, 0), 0x4242);
    // A back buffer made with its chain is restored with its primary.
    primary->MakeLost();
    EXPECT_EQ(back->Restore(), DDERR_IMPLICITLYCREATED);
    EXPECT_EQ(primary->Restore(), DD_OK);
    EXPECT_EQ(back->IsLost(), DD_OK);
}

TEST_F(SoftDirectDrawTest, SurfacesOutliveTheirObjectAndPalettesKeepEntries) {
    // Kept as a bare pointer, because the test drops the DirectDraw object first and releases the
    // surface by hand at the end.
    IDirectDrawSurface4* s = Make(2, 2);
    PALETTEENTRY entries[256] = {};
    entries[7] = PALETTEENTRY{1, 2, 3, 0};
    IDirectDrawPalette* p = nullptr;
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT, entries, &p, nullptr), DD_OK);
    PALETTEENTRY back[256];
    ASSERT_EQ(p->GetEntries(0, 0, 256, back), DD_OK);
    EXPECT_EQ(back[7].peGreen, 2);
    EXPECT_EQ(s->SetPalette(p), DD_OK);
    p->Release();  // the surface holds its own reference
    EXPECT_EQ(dd->LiveSurfaceCount(), 1u);
    // Gives up the test's reference to the object. The surface must go on working, memory
    // included, until its own Release.
    dd.reset();
    Fill(s, 5);
    EXPECT_EQ(PixelAt(s, 1, 1), 5);
    s->Release();
}

}  // namespace
