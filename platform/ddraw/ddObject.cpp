// The software DirectDraw object: surface and palette creation, the display
// mode, the cooperative level and the recovery of lost surfaces.
#include <algorithm>
#include <new>

#include "ddraw/ddraw.h"

namespace {

// Limits each side, but two full sides still exceed the byte limit below: 16384 x 16384 at 2 bytes
// is 512 MB.
constexpr LONG kMaxSide = 16384;
// Beyond this a surface is refused as out of memory, video or not.
constexpr uint64_t kMaxSurfaceBytes = 256ull * 1024 * 1024;

// Bytes per row at 2 bytes a pixel, rounded up to a multiple of 4: width 5 gives (10 + 3) & ~3 =
// 12. The surface constructor repeats this formula, and the two must agree or the budget check in
// CreateSurface would differ from what is allocated.
LONG PitchFor(LONG width) { return (width * 2 + 3) & ~3; }

// The one pixel layout surfaces have here: 5 bits red, 6 green, 5 blue.
bool Is565(const DDPIXELFORMAT& pf) {
    return pf.dwRGBBitCount == 16 && pf.dwRBitMask == 0xF800 && pf.dwGBitMask == 0x07E0 && pf.dwBBitMask == 0x001F;
}

}  // namespace

HRESULT DirectDrawCreate(void* driver, IDirectDraw** out, void* outer) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (driver != nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
    IDirectDraw4* dd = new (std::nothrow) IDirectDraw4();
    if (dd == nullptr) return DDERR_OUTOFMEMORY;
    *out = dd;
    return DD_OK;
}

HRESULT DirectDrawCreate4(IDirectDraw4** out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    IDirectDraw* dd = nullptr;
    HRESULT hr = DirectDrawCreate(nullptr, &dd, nullptr);
    if (hr != DD_OK) return hr;
    hr = dd->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(out));
    // The query took a reference of its own, so the one from creation is given back whether or not
    // the query succeeded.
    dd->Release();
    return hr;
}

// Clearing m_owner also keeps a surface's destructor from calling Forget on a freed object, and
// ends the owner checks in Restore and Flip.
IDirectDraw4::~IDirectDraw4() {
    // Surfaces still held by callers outlive the object: they keep their
    // pixels but no longer count against its budget.
    for (IDirectDrawSurface4* s : m_surfaces) s->m_owner = nullptr;
}

ULONG IDirectDraw4::AddRef() { return ++m_refs; }

ULONG IDirectDraw4::Release() {
    // The count is kept in a local because m_refs is gone after the delete.
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT IDirectDraw4::QueryInterface(REFIID iid, void** out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (iid == IID_IDirectDraw4) {
        AddRef();
        *out = this;
        return DD_OK;
    }
    if (iid == IID_IDirectDraw) {
        // The cast matters because out is untyped: the caller will use the address as an
        // IDirectDraw pointer, so it must be the address of that base.
        AddRef();
        *out = static_cast<IDirectDraw*>(this);
        return DD_OK;
    }
    return DDERR_NOINTERFACE;
}

// Exclusive mode is accepted only together with full screen; a refused call leaves the earlier
// level in force. The flag decides whether a flip chain may be created and flipped.
HRESULT IDirectDraw4::SetCooperativeLevel(HWND, DWORD flags) {
    bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    if (exclusive && (flags & DDSCL_FULLSCREEN) == 0) return DDERR_INVALIDPARAMS;
    m_exclusive = exclusive;
    return DD_OK;
}

HRESULT IDirectDraw4::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface4** out, void* outer) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (desc == nullptr || outer != nullptr) return DDERR_INVALIDPARAMS;
    // Armed failures are used up one per call, after the pointer checks but before the description
    // is read.
    if (m_createFaultTimes > 0) {
        --m_createFaultTimes;
        return m_createFault;
    }
    // Without caps the request counts as a plain offscreen surface, whose memory is chosen further
    // down.
    DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : DDSCAPS_OFFSCREENPLAIN;
    if ((desc->dwFlags & DDSD_PIXELFORMAT) && !Is565(desc->ddpfPixelFormat)) return DDERR_INVALIDPIXELFORMAT;
    if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & DDSCAPS_VIDEOMEMORY)) return DDERR_INVALIDCAPS;

    bool primary = (caps & DDSCAPS_PRIMARYSURFACE) != 0;
    LONG width, height;
    DWORD backBuffers = 0;
    // A primary surface takes its size from the display mode and ignores any size in the
    // description. Other surfaces must give both sides.
    if (primary) {
        if (m_primary != nullptr) return DDERR_PRIMARYSURFACEALREADYEXISTS;
        width = static_cast<LONG>(m_modeWidth);
        height = static_cast<LONG>(m_modeHeight);
        if (caps & DDSCAPS_FLIP) {
            // A flip chain is exactly one front and one back buffer; other counts are refused.
            if (!(caps & DDSCAPS_COMPLEX) || !(desc->dwFlags & DDSD_BACKBUFFERCOUNT) || desc->dwBackBufferCount != 1)
                return DDERR_INVALIDCAPS;
            if (!m_exclusive) return DDERR_NOEXCLUSIVEMODE;
            backBuffers = 1;
        }
        // The primary is put in video memory whatever was asked, so it cannot fall back to system
        // memory when the budget is short.
        caps |= DDSCAPS_VIDEOMEMORY;
        caps &= ~DDSCAPS_SYSTEMMEMORY;
    } else {
        if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
        if (desc->dwWidth < 1 || desc->dwHeight < 1 || desc->dwWidth > kMaxSide || desc->dwHeight > kMaxSide)
            return DDERR_INVALIDPARAMS;
        width = static_cast<LONG>(desc->dwWidth);
        height = static_cast<LONG>(desc->dwHeight);
        if (caps & (DDSCAPS_FLIP | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER)) return DDERR_INVALIDCAPS;
    }

    uint64_t bytes = static_cast<uint64_t>(PitchFor(width)) * static_cast<uint64_t>(height);
    // Both buffers of a chain are judged together: 640 x 480 is 1280 * 480 = 614400 bytes, or
    // 1228800 with its back buffer.
    uint64_t total = bytes * (1 + backBuffers);
    if (total > kMaxSurfaceBytes) return DDERR_OUTOFMEMORY;
    // The first test keeps the subtraction from wrapping below zero, and subtracting instead of
    // adding avoids overflow in the sum.
    bool fits = total <= m_videoBudget && m_videoUsed <= m_videoBudget - total;
    // An explicit request for video memory fails when it does not fit, while an open one moves to
    // system memory. The choice is written into caps because the surface charges and refunds the
    // budget by that flag.
    if (caps & DDSCAPS_VIDEOMEMORY) {
        if (!fits) return DDERR_OUTOFVIDEOMEMORY;
    } else if (!(caps & DDSCAPS_SYSTEMMEMORY)) {
        caps |= fits ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY;
    }

    IDirectDrawSurface4* surface = nullptr;
    IDirectDrawSurface4* back = nullptr;
    try {
        // Construction enters the surface in m_surfaces and charges the budget, so releasing it in
        // the handler below undoes both. If its pixels cannot be allocated, it was never entered.
        surface = new IDirectDrawSurface4(this, width, height, caps | (backBuffers ? DDSCAPS_FRONTBUFFER : 0), false);
        if (backBuffers) {
            DWORD backCaps = (caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)) | DDSCAPS_BACKBUFFER;
            // Marked implicit, so it cannot be restored by itself, only through its front surface
            // or RestoreAllSurfaces.
            back = new IDirectDrawSurface4(this, width, height, backCaps, true);
        }
    } catch (const std::bad_alloc&) {
        if (surface != nullptr) surface->Release();
        return DDERR_OUTOFMEMORY;
    }
    // Linked only when both exist. The front takes over the creation reference of the back buffer;
    // m_front is a plain pointer back and holds none.
    if (back != nullptr) {
        surface->m_backBuffer = back;
        back->m_front = surface;
    }
    // Held without a reference, or the primary could never be freed; Forget clears it when the
    // surface dies.
    if (primary) m_primary = surface;
    *out = surface;
    return DD_OK;
}

HRESULT IDirectDraw4::CreatePalette(DWORD flags, LPPALETTEENTRY entries, IDirectDrawPalette** out, void* outer) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // The palette copies a full table, so entries must point to all 256 even if fewer are of
    // interest.
    if (entries == nullptr || outer != nullptr || !(flags & DDPCAPS_8BIT)) return DDERR_INVALIDPARAMS;
    IDirectDrawPalette* p = new (std::nothrow) IDirectDrawPalette(flags, entries);
    if (p == nullptr) return DDERR_OUTOFMEMORY;
    *out = p;
    return DD_OK;
}

HRESULT IDirectDraw4::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate, DWORD) {
    if (bitsPerPixel != 16) return DDERR_INVALIDMODE;
    if (width < 1 || height < 1 || width > static_cast<DWORD>(kMaxSide) || height > static_cast<DWORD>(kMaxSide))
        return DDERR_INVALIDMODE;
    // An existing primary was sized from the current mode, so it has to be released before the
    // mode changes.
    if (m_primary != nullptr) return DDERR_SURFACEBUSY;
    m_modeWidth = width;
    m_modeHeight = height;
    // Zero asks for the default rate, reported as 60.
    m_modeRefresh = refreshRate ? refreshRate : 60;
    return DD_OK;
}

HRESULT IDirectDraw4::GetDisplayMode(DDSURFACEDESC2* out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = DDSURFACEDESC2{};
    out->dwSize = sizeof(DDSURFACEDESC2);
    out->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    out->dwWidth = m_modeWidth;
    out->dwHeight = m_modeHeight;
    // Worked out from the mode, so it is available before any primary surface exists.
    out->lPitch = PitchFor(static_cast<LONG>(m_modeWidth));
    out->dwRefreshRate = m_modeRefresh;
    out->ddpfPixelFormat = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0};
    return DD_OK;
}

HRESULT IDirectDraw4::RestoreDisplayMode() { return DD_OK; }

HRESULT IDirectDraw4::RestoreAllSurfaces() {
    // While the stored answer is a failure nothing is restored, and callers get the same code as
    // from TestCooperativeLevel.
    if (m_cooperativeAnswer != DD_OK) return m_cooperativeAnswer;
    // Calls Restored directly, so implicit back buffers are included and armed restore faults are
    // not used up. Restored surfaces come back zeroed and need redrawing.
    for (IDirectDrawSurface4* s : m_surfaces)
        if (s->m_lost) s->Restored();
    return DD_OK;
}

HRESULT IDirectDraw4::TestCooperativeLevel() { return m_cooperativeAnswer; }

HRESULT IDirectDraw4::FlipToGDISurface() {
    // Only a flip chain outside exclusive mode is refused; otherwise there is nothing to move, as
    // no pixels change here.
    if (m_primary != nullptr && m_primary->m_backBuffer != nullptr && !m_exclusive) return DDERR_NOEXCLUSIVEMODE;
    return DD_OK;
}

HRESULT IDirectDraw4::GetAvailableVidMem(DDSCAPS2*, LPDWORD total, LPDWORD free) {
    // The budget is 64-bit but the interface reports 32, so 5 GB is shown as 0xFFFFFFFF instead of
    // its low bits.
    auto clip = [](uint64_t v) { return static_cast<DWORD>(std::min<uint64_t>(v, 0xFFFFFFFFu)); };
    if (total != nullptr) *total = clip(m_videoBudget);
    if (free != nullptr) *free = clip(m_videoBudget - m_videoUsed);
    return DD_OK;
}

// Returns at once, so a loop cannot use it to keep time.
HRESULT IDirectDraw4::WaitForVerticalBlank(DWORD, HANDLE) { return DD_OK; }

void IDirectDraw4::LoseAllSurfaces() {
    for (IDirectDrawSurface4* s : m_surfaces) s->MakeLost();
}

// Called from the surface's destructor, so the pointer is only compared here, not followed.
void IDirectDraw4::Forget(IDirectDrawSurface4* surface) {
    m_surfaces.erase(std::remove(m_surfaces.begin(), m_surfaces.end(), surface), m_surfaces.end());
    if (m_primary == surface) m_primary = nullptr;
}
