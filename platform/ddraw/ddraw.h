// DirectDraw in software: a DirectDraw object, its surfaces and palettes, under
// the names the drawing code calls them by. Every surface holds 16-bit 5-6-5
// pixels in memory; "video memory" is the same memory, counted against a
// budget so that a full card can be imitated. Surfaces are lost only when a
// test (or the window layer, on losing the display) says so, and the answer of
// TestCooperativeLevel can be chosen, so the recovery paths of the callers run.
//
// Objects are reference counted as their callers expect: AddRef and Release,
// and an object created with a count of 1.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/gditypes.h"
#include "win/wintypes.h"

// ---- Result codes ---------------------------------------------------------
#define DD_OK ((HRESULT)0)
#define DD_FALSE S_FALSE
#define DDERR_GENERIC E_FAIL
#define DDERR_OUTOFMEMORY E_OUTOFMEMORY
#define DDERR_INVALIDPARAMS E_INVALIDARG
#define DDERR_NOEXCLUSIVEMODE ((HRESULT)0x887600E1)
#define DDERR_EXCLUSIVEMODEALREADYSET ((HRESULT)0x88760245)
#define DDERR_WRONGMODE ((HRESULT)0x8876024B)
#define DDERR_SURFACELOST ((HRESULT)0x88760101)
#define DDERR_WASSTILLDRAWING ((HRESULT)0x88760102)
#define DDERR_INVALIDRECT ((HRESULT)0x88760103)
#define DDERR_UNSUPPORTED ((HRESULT)0x88760104)
#define DDERR_EXCEPTION ((HRESULT)0x88760105)
#define DDERR_INVALIDOBJECT ((HRESULT)0x88760106)
#define DDERR_SURFACEBUSY ((HRESULT)0x88760107)
#define DDERR_BLTFASTCANTCLIP ((HRESULT)0x88760108)
#define DDERR_NOBLTHW ((HRESULT)0x88760109)
#define DDERR_OUTOFVIDEOMEMORY ((HRESULT)0x8876010A)
#define DDERR_INCOMPATIBLEPRIMARY ((HRESULT)0x8876010B)
#define DDERR_IMPLICITLYCREATED ((HRESULT)0x8876010C)
#define DDERR_NOTLOCKED ((HRESULT)0x8876010D)
#define DDERR_DCALREADYCREATED ((HRESULT)0x8876010E)
#define DDERR_INVALIDPIXELFORMAT ((HRESULT)0x8876010F)
#define DDERR_INVALIDMODE ((HRESULT)0x88760110)
#define DDERR_NOTFLIPPABLE ((HRESULT)0x88760111)
#define DDERR_PRIMARYSURFACEALREADYEXISTS ((HRESULT)0x88760112)
#define DDERR_NOTFOUND ((HRESULT)0x88760113)
#define DDERR_NOINTERFACE ((HRESULT)0x88760114)
#define DDERR_INVALIDCAPS ((HRESULT)0x88760115)
#define DDERR_NOCOLORKEY ((HRESULT)0x88760116)

// The name of a result code as the debug lines print it ("DD_OK",
// "DDERR_SURFACELOST", ...); null for a code this layer does not make.
const char* DDErrorName(HRESULT code);

// ---- Records --------------------------------------------------------------
struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};

struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};
#define DDPF_RGB 0x00000001u

struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};

struct DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    LONG lPitch;
    DWORD dwBackBufferCount;
    DWORD dwRefreshRate;
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
};

struct DDBLTFX {
    DWORD dwSize;
    DWORD dwDDFX;
    DWORD dwFillColor;
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
};

// Which fields of a surface description are valid.
#define DDSD_CAPS 0x00000001u
#define DDSD_HEIGHT 0x00000002u
#define DDSD_WIDTH 0x00000004u
#define DDSD_PITCH 0x00000008u
#define DDSD_BACKBUFFERCOUNT 0x00000010u
#define DDSD_LPSURFACE 0x00000020u
#define DDSD_PIXELFORMAT 0x00000040u
#define DDSD_CKDESTBLT 0x00000080u
#define DDSD_CKSRCBLT 0x00000100u
#define DDSD_REFRESHRATE 0x00000200u

// Surface capabilities.
#define DDSCAPS_BACKBUFFER 0x00000001u
#define DDSCAPS_COMPLEX 0x00000002u
#define DDSCAPS_FLIP 0x00000004u
#define DDSCAPS_FRONTBUFFER 0x00000008u
#define DDSCAPS_OFFSCREENPLAIN 0x00000010u
#define DDSCAPS_PRIMARYSURFACE 0x00000020u
#define DDSCAPS_SYSTEMMEMORY 0x00000040u
#define DDSCAPS_VIDEOMEMORY 0x00000080u
#define DDSCAPS_LOCALVIDMEM 0x00000100u

// Blt flags and effects.
#define DDBLT_COLORFILL 0x00000001u
#define DDBLT_DDFX 0x00000002u
#define DDBLT_KEYDEST 0x00000004u
#define DDBLT_KEYSRC 0x00000008u
#define DDBLT_KEYSRCOVERRIDE 0x00000010u
#define DDBLT_WAIT 0x00000020u
#define DDBLTFX_MIRRORLEFTRIGHT 0x00000001u
#define DDBLTFX_MIRRORUPDOWN 0x00000002u

// BltFast transfer flags.
#define DDBLTFAST_NOCOLORKEY 0x00000000u
#define DDBLTFAST_SRCCOLORKEY 0x00000001u
#define DDBLTFAST_DESTCOLORKEY 0x00000002u
#define DDBLTFAST_WAIT 0x00000010u

// Lock flags.
#define DDLOCK_SURFACEMEMORYPTR 0x00000000u
#define DDLOCK_WAIT 0x00000001u
#define DDLOCK_READONLY 0x00000002u
#define DDLOCK_WRITEONLY 0x00000004u

// Colour keys.
#define DDCKEY_DESTBLT 0x00000001u
#define DDCKEY_SRCBLT 0x00000002u

// Cooperative levels, flips, palettes, vertical blank.
#define DDSCL_NORMAL 0x00000001u
#define DDSCL_EXCLUSIVE 0x00000002u
#define DDSCL_FULLSCREEN 0x00000004u
#define DDSCL_ALLOWREBOOT 0x00000008u
#define DDFLIP_WAIT 0x00000001u
#define DDPCAPS_8BIT 0x00000001u
#define DDPCAPS_ALLOW256 0x00000002u
#define DDWAITVB_BLOCKBEGIN 0x00000001u

// Interface ids for QueryInterface.
struct IID {
    uint32_t value;
};
inline bool operator==(const IID& a, const IID& b) { return a.value == b.value; }
inline constexpr IID IID_IDirectDraw{1};
inline constexpr IID IID_IDirectDraw4{4};
typedef const IID& REFIID;

class IDirectDraw4;
class IDirectDrawSurface4;

// Operations whose next results a test can force (InjectFault).
enum DDFault {
    DDFAULT_BLT,      // Blt and BltFast
    DDFAULT_LOCK,     // Lock
    DDFAULT_GETDC,    // GetDC
    DDFAULT_RESTORE,  // Restore
    DDFAULT_COUNT
};

// ---- Palette --------------------------------------------------------------
class IDirectDrawPalette {
public:
    virtual ULONG AddRef();
    virtual ULONG Release();
    virtual HRESULT GetCaps(LPDWORD caps);
    virtual HRESULT GetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries);
    virtual HRESULT SetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries);

protected:
    virtual ~IDirectDrawPalette() = default;

private:
    friend class IDirectDraw4;
    IDirectDrawPalette(DWORD caps, const PALETTEENTRY* entries);
    ULONG m_refs = 1;
    DWORD m_caps;
    PALETTEENTRY m_entries[256];
};

// ---- Surface --------------------------------------------------------------
class IDirectDrawSurface4 {
public:
    virtual ULONG AddRef();
    virtual ULONG Release();

    // Copies srcRect of src (whole surface when null) to destRect (whole
    // surface when null), stretching when the sizes differ. Rectangles must lie
    // inside their surfaces (no clipper): DDERR_INVALIDRECT otherwise.
    // DDBLT_COLORFILL fills destRect with fx->dwFillColor instead.
    virtual HRESULT Blt(LPRECT destRect, IDirectDrawSurface4* src, LPRECT srcRect, DWORD flags, DDBLTFX* fx);
    // Copies srcRect of src (whole surface when null) to x, y at the same size;
    // no clipping: a rectangle outside either surface is DDERR_INVALIDRECT.
    virtual HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface4* src, LPRECT srcRect, DWORD trans);
    virtual HRESULT Flip(IDirectDrawSurface4* target, DWORD flags);
    virtual HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface4** out);
    virtual HRESULT GetColorKey(DWORD flags, DDCOLORKEY* key);
    virtual HRESULT GetDC(HDC* out);
    virtual HRESULT ReleaseDC(HDC dc);
    virtual HRESULT GetPalette(IDirectDrawPalette** out);
    virtual HRESULT GetPixelFormat(DDPIXELFORMAT* out);
    virtual HRESULT GetSurfaceDesc(DDSURFACEDESC2* out);
    virtual HRESULT IsLost();
    virtual HRESULT Lock(LPRECT rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event);
    virtual HRESULT Unlock(LPRECT rect);
    virtual HRESULT Restore();
    virtual HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key);
    virtual HRESULT SetPalette(IDirectDrawPalette* palette);

    // ---- Controls for tests and the window layer ----
    // The surface is lost (as when another program took the display): every
    // drawing call fails with DDERR_SURFACELOST until Restore, which leaves
    // the pixels cleared.
    void MakeLost();
    // The next `times` calls of the operation return `code` and do nothing.
    void InjectFault(DDFault operation, HRESULT code, int times = 1);
    // Goes up whenever the pixels may have changed (for presenting only
    // changed frames).
    DWORD GetChangeCount() const { return m_changes; }
    LONG Width() const { return m_width; }
    LONG Height() const { return m_height; }

protected:
    virtual ~IDirectDrawSurface4();

private:
    friend class IDirectDraw4;
    IDirectDrawSurface4(IDirectDraw4* owner, LONG width, LONG height, DWORD caps, bool implicit);

    bool TakeFault(DDFault operation, HRESULT* code);
    bool Busy() const { return m_locked || m_dc != nullptr; }
    uint16_t* Row(LONG y) { return m_pixels.data() + static_cast<size_t>(y) * (m_pitch / 2); }
    const uint16_t* Row(LONG y) const { return m_pixels.data() + static_cast<size_t>(y) * (m_pitch / 2); }
    size_t Bytes() const { return static_cast<size_t>(m_pitch) * static_cast<size_t>(m_height); }
    void Restored();
    HRESULT CopyRect(const RECT& dest, IDirectDrawSurface4* src, const RECT& srcRect, const DDCOLORKEY* srcKey,
                     const DDCOLORKEY* destKey, bool mirrorX, bool mirrorY);

    IDirectDraw4* m_owner;
    ULONG m_refs = 1;
    LONG m_width;
    LONG m_height;
    LONG m_pitch;  // bytes, a multiple of 4
    DWORD m_caps;
    bool m_implicit;  // a back buffer made with its flip chain
    std::vector<uint16_t> m_pixels;
    bool m_lost = false;
    bool m_locked = false;
    HDC m_dc = nullptr;
    bool m_hasSrcKey = false;
    DDCOLORKEY m_srcKey{};
    bool m_hasDestKey = false;
    DDCOLORKEY m_destKey{};
    IDirectDrawPalette* m_palette = nullptr;
    IDirectDrawSurface4* m_backBuffer = nullptr;  // the flip chain's back buffer (primary only)
    IDirectDrawSurface4* m_front = nullptr;       // the primary of a back buffer
    DWORD m_changes = 0;
    HRESULT m_faultCode[DDFAULT_COUNT] = {};
    int m_faultTimes[DDFAULT_COUNT] = {};
};

// ---- DirectDraw object ----------------------------------------------------
class IDirectDraw {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;

protected:
    virtual ~IDirectDraw() = default;
};

class IDirectDraw4 : public IDirectDraw {
public:
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT QueryInterface(REFIID iid, void** out) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;

    // Off-screen plain surfaces of any size from 1 x 1 to 16384 x 16384, in
    // system or video memory (video when neither is asked and the budget
    // allows); the primary surface at the display size, with a flip chain when
    // DDSCAPS_FLIP and a back-buffer count are given. Only the 16-bit 5-6-5
    // format is offered.
    virtual HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface4** out, void* outer);
    virtual HRESULT CreatePalette(DWORD flags, LPPALETTEENTRY entries, IDirectDrawPalette** out, void* outer);
    // Display modes of any size at 16 bits per pixel.
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate, DWORD flags);
    virtual HRESULT GetDisplayMode(DDSURFACEDESC2* out);
    virtual HRESULT RestoreDisplayMode();
    virtual HRESULT RestoreAllSurfaces();
    virtual HRESULT TestCooperativeLevel();
    virtual HRESULT FlipToGDISurface();
    virtual HRESULT GetAvailableVidMem(DDSCAPS2* caps, LPDWORD total, LPDWORD free);
    virtual HRESULT WaitForVerticalBlank(DWORD flags, HANDLE event);

    // ---- Controls for tests and the window layer ----
    // Bytes of video memory that surfaces may take (default: no limit).
    void SetVideoMemoryBudget(uint64_t bytes) { m_videoBudget = bytes; }
    // What TestCooperativeLevel answers; while it is not DD_OK, Restore and
    // RestoreAllSurfaces fail with the same code.
    void SetCooperativeLevelAnswer(HRESULT code) { m_cooperativeAnswer = code; }
    // Every surface of this object is lost.
    void LoseAllSurfaces();
    // The next `times` calls of CreateSurface fail with `code`.
    void InjectCreateFault(HRESULT code, int times = 1) {
        m_createFault = code;
        m_createFaultTimes = times;
    }
    size_t LiveSurfaceCount() const { return m_surfaces.size(); }
    bool IsExclusiveLevel() const { return m_exclusive; }

protected:
    ~IDirectDraw4() override;

private:
    friend class IDirectDrawSurface4;
    friend HRESULT DirectDrawCreate(void*, IDirectDraw**, void*);
    IDirectDraw4() = default;
    void Forget(IDirectDrawSurface4* surface);

    ULONG m_refs = 1;
    bool m_exclusive = false;
    DWORD m_modeWidth = 800;
    DWORD m_modeHeight = 600;
    DWORD m_modeRefresh = 60;
    uint64_t m_videoBudget = UINT64_MAX;
    uint64_t m_videoUsed = 0;
    HRESULT m_cooperativeAnswer = DD_OK;
    HRESULT m_createFault = DD_OK;
    int m_createFaultTimes = 0;
    IDirectDrawSurface4* m_primary = nullptr;
    std::vector<IDirectDrawSurface4*> m_surfaces;
};

// A new software DirectDraw object (driver and outer must be null).
HRESULT DirectDrawCreate(void* driver, IDirectDraw** out, void* outer);
// The same, already asked for its IDirectDraw4 interface.
HRESULT DirectDrawCreate4(IDirectDraw4** out);
