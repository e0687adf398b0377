// Software surfaces: memory, locks, device contexts, colour keys, loss and
// restoration, and the flip chain of a primary surface.
#include <algorithm>
#include <cstring>

#include "ddraw/ddraw.h"
#include "gdi/gdisurface.h"

IDirectDrawSurface4::IDirectDrawSurface4(IDirectDraw4* owner, LONG width, LONG height, DWORD caps, bool implicit)
    : m_owner(owner),
      m_width(width),
      m_height(height),
      m_pitch((width * 2 + 3) & ~3),
      m_caps(caps),
      m_implicit(implicit),
      m_pixels(static_cast<size_t>(m_pitch / 2) * static_cast<size_t>(height), 0) {
    // Registration comes after the pixels are allocated, so a failed allocation leaves nothing to
    // undo in the owner. The pixels count 16-bit units: width 5 has a pitch of 12 bytes, thus 6
    // units a row.
    if (m_owner != nullptr) {
        m_owner->m_surfaces.push_back(this);
        // The destructor subtracts the same amount under the same flag, so size and memory caps
        // must not change during the surface's life.
        if (m_caps & DDSCAPS_VIDEOMEMORY) m_owner->m_videoUsed += Bytes();
    }
}

IDirectDrawSurface4::~IDirectDrawSurface4() {
    // The device context was given this surface's pixel memory, so it goes before the pixels do.
    if (m_dc != nullptr) GdiDeleteSurfaceDC(m_dc);
    if (m_palette != nullptr) m_palette->Release();
    if (m_backBuffer != nullptr) {
        // Unlinked before the release, so that the back buffer's destructor does not write into
        // this half-destroyed surface. If a caller still holds it, it lives on as a surface
        // without a front.
        m_backBuffer->m_front = nullptr;
        m_backBuffer->Release();
    }
    if (m_front != nullptr) m_front->m_backBuffer = nullptr;
    // The owner is null once the DirectDraw object has gone, and then there is no list or budget
    // to update.
    if (m_owner != nullptr) {
        if (m_caps & DDSCAPS_VIDEOMEMORY) m_owner->m_videoUsed -= Bytes();
        m_owner->Forget(this);
    }
}

ULONG IDirectDrawSurface4::AddRef() { return ++m_refs; }

ULONG IDirectDrawSurface4::Release() {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

// Takes the back buffer along, as a chain is lost as a whole. The pixels stay until Restored
// clears them.
void IDirectDrawSurface4::MakeLost() {
    m_lost = true;
    if (m_backBuffer != nullptr) m_backBuffer->m_lost = true;
}

void IDirectDrawSurface4::InjectFault(DDFault operation, HRESULT code, int times) {
    // The operation is an index into both arrays, so it is checked first. A new call replaces the
    // earlier code and count, and a count of 0 disarms the fault.
    if (operation < 0 || operation >= DDFAULT_COUNT) return;
    m_faultCode[operation] = code;
    m_faultTimes[operation] = times;
}

// Uses up one armed failure. The code is written only when the result is true, so callers may pass
// an uninitialised variable but must not read it otherwise.
bool IDirectDrawSurface4::TakeFault(DDFault operation, HRESULT* code) {
    if (m_faultTimes[operation] <= 0) return false;
    --m_faultTimes[operation];
    *code = m_faultCode[operation];
    return true;
}

void IDirectDrawSurface4::Restored() {
    m_lost = false;
    // Old contents do not survive a loss: the caller gets a zeroed surface and has to draw it
    // again.
    std::fill(m_pixels.begin(), m_pixels.end(), static_cast<uint16_t>(0));
    ++m_changes;
}

HRESULT IDirectDrawSurface4::IsLost() { return m_lost ? DDERR_SURFACELOST : DD_OK; }

HRESULT IDirectDrawSurface4::Restore() {
    HRESULT fault;
    if (TakeFault(DDFAULT_RESTORE, &fault)) return fault;
    // A back buffer made with its primary must be restored through that primary, which handles it
    // below.
    if (m_implicit) return DDERR_IMPLICITLYCREATED;
    if (m_owner != nullptr && m_owner->m_cooperativeAnswer != DD_OK) return m_owner->m_cooperativeAnswer;
    if (m_lost) Restored();
    // Tested apart from the front's own state, so a back buffer that alone is lost is also
    // recovered.
    if (m_backBuffer != nullptr && m_backBuffer->m_lost) m_backBuffer->Restored();
    return DD_OK;
}

HRESULT IDirectDrawSurface4::GetPixelFormat(DDPIXELFORMAT* out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0};
    return DD_OK;
}

HRESULT IDirectDrawSurface4::GetSurfaceDesc(DDSURFACEDESC2* out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = DDSURFACEDESC2{};
    out->dwSize = sizeof(DDSURFACEDESC2);
    out->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    out->dwWidth = static_cast<DWORD>(m_width);
    out->dwHeight = static_cast<DWORD>(m_height);
    out->lPitch = m_pitch;
    out->ddsCaps.dwCaps = m_caps;
    GetPixelFormat(&out->ddpfPixelFormat);
    if (m_hasSrcKey) {
        out->dwFlags |= DDSD_CKSRCBLT;
        out->ddckCKSrcBlt = m_srcKey;
    }
    if (m_hasDestKey) {
        out->dwFlags |= DDSD_CKDESTBLT;
        out->ddckCKDestBlt = m_destKey;
    }
    if (m_backBuffer != nullptr) {
        out->dwFlags |= DDSD_BACKBUFFERCOUNT;
        out->dwBackBufferCount = 1;
    }
    return DD_OK;
}

HRESULT IDirectDrawSurface4::Lock(LPRECT rect, DDSURFACEDESC2* desc, DWORD, HANDLE) {
    if (desc == nullptr) return DDERR_INVALIDPARAMS;
    HRESULT fault;
    // Armed faults come before the real state, so one is used up even when the surface is lost or
    // busy.
    if (TakeFault(DDFAULT_LOCK, &fault)) return fault;
    if (m_lost) return DDERR_SURFACELOST;
    if (Busy()) return DDERR_SURFACEBUSY;
    LONG x = 0, y = 0;
    if (rect != nullptr) {
        // Right and bottom are exclusive, and an empty rectangle is refused. There is no clipping
        // to the surface.
        if (rect->left < 0 || rect->top < 0 || rect->right > m_width || rect->bottom > m_height ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return DDERR_INVALIDRECT;
        x = rect->left;
        y = rect->top;
    }
    GetSurfaceDesc(desc);
    desc->dwFlags |= DDSD_LPSURFACE;
    // Points at the rectangle's first pixel, while size and pitch still describe the whole
    // surface. With a pitch of 1280, left 10 and top 2 give 2 * 1280 + 20 = 2580 bytes in.
    desc->lpSurface = Row(y) + x;
    m_locked = true;
    return DD_OK;
}

HRESULT IDirectDrawSurface4::Unlock(LPRECT) {
    if (!m_locked) return DDERR_NOTLOCKED;
    // The lock ends even if the surface was lost meanwhile; the loss is only reported. The change
    // is counted here because the caller could write until now.
    m_locked = false;
    ++m_changes;
    return m_lost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT IDirectDrawSurface4::GetDC(HDC* out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    HRESULT fault;
    if (TakeFault(DDFAULT_GETDC, &fault)) return fault;
    if (m_lost) return DDERR_SURFACELOST;
    // One device context at a time; asking again is told apart from a surface that is merely
    // locked.
    if (m_dc != nullptr) return DDERR_DCALREADYCREATED;
    if (m_locked) return DDERR_SURFACEBUSY;
    HDC dc = GdiCreateSurfaceDC(m_pixels.data(), m_pitch, m_width, m_height);
    if (dc == nullptr) return DDERR_OUTOFMEMORY;
    m_dc = dc;
    *out = dc;
    return DD_OK;
}

HRESULT IDirectDrawSurface4::ReleaseDC(HDC dc) {
    // The null test is needed because m_dc is null when no context is out, and a null argument
    // would match it.
    if (dc == nullptr || dc != m_dc) return DDERR_INVALIDPARAMS;
    GdiDeleteSurfaceDC(m_dc);
    m_dc = nullptr;
    ++m_changes;
    return DD_OK;
}

HRESULT IDirectDrawSurface4::SetColorKey(DWORD flags, DDCOLORKEY* key) {
    // A null key removes the stored one. If both flags are given, only the source key is handled.
    if (flags & DDCKEY_SRCBLT) {
        m_hasSrcKey = key != nullptr;
        if (key != nullptr) m_srcKey = *key;
        return DD_OK;
    }
    if (flags & DDCKEY_DESTBLT) {
        m_hasDestKey = key != nullptr;
        if (key != nullptr) m_destKey = *key;
        return DD_OK;
    }
    return DDERR_INVALIDPARAMS;
}

HRESULT IDirectDrawSurface4::GetColorKey(DWORD flags, DDCOLORKEY* key) {
    if (key == nullptr) return DDERR_INVALIDPARAMS;
    if (flags & DDCKEY_SRCBLT) {
        // An unset key is an error, so the caller is not handed a stale range.
        if (!m_hasSrcKey) return DDERR_NOCOLORKEY;
        *key = m_srcKey;
        return DD_OK;
    }
    if (flags & DDCKEY_DESTBLT) {
        if (!m_hasDestKey) return DDERR_NOCOLORKEY;
        *key = m_destKey;
        return DD_OK;
    }
    return DDERR_INVALIDPARAMS;
}

HRESULT IDirectDrawSurface4::SetPalette(IDirectDrawPalette* palette) {
    if (m_lost) return DDERR_SURFACELOST;
    // The new palette is referenced before the old one is released; setting the same palette again
    // could otherwise free it in between.
    if (palette != nullptr) palette->AddRef();
    if (m_palette != nullptr) m_palette->Release();
    m_palette = palette;
    return DD_OK;
}

HRESULT IDirectDrawSurface4::GetPalette(IDirectDrawPalette** out) {
    if (out == nullptr) return DDERR_INVALIDPARAMS;
    *out = m_palette;
    if (m_palette == nullptr) return DDERR_NOTFOUND;
    // The caller receives a reference and has to release it.
    m_palette->AddRef();
    return DD_OK;
}

HRESULT IDirectDrawSurface4::GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface4** out) {
    if (out == nullptr || caps == nullptr) return DDERR_INVALIDPARAMS;
    *out = nullptr;
    // The back buffer is the only attachment that can be found, and the caller must release it
    // too.
    if (!(caps->dwCaps & DDSCAPS_BACKBUFFER) || m_backBuffer == nullptr) return DDERR_NOTFOUND;
    m_backBuffer->AddRef();
    *out = m_backBuffer;
    return DD_OK;
}

HRESULT IDirectDrawSurface4::Flip(IDirectDrawSurface4* target, DWORD) {
    if (m_backBuffer == nullptr) return DDERR_NOTFLIPPABLE;
    if (target != nullptr && target != m_backBuffer) return DDERR_INVALIDPARAMS;
    if (m_lost || m_backBuffer->m_lost) return DDERR_SURFACELOST;
    // A lock or device context on either side holds a pointer into the pixels, which the swap
    // would leave with the other surface.
    if (Busy() || m_backBuffer->Busy()) return DDERR_SURFACEBUSY;
    if (m_owner != nullptr && !m_owner->m_exclusive) return DDERR_NOEXCLUSIVEMODE;
    // Exchanges the memory without copying; both sides were created with the same size and pitch.
    // The surface objects, their keys and palettes stay in place, so the caller keeps drawing to
    // the same back buffer pointer, which now holds the former front picture.
    m_pixels.swap(m_backBuffer->m_pixels);
    ++m_changes;
    ++m_backBuffer->m_changes;
    return DD_OK;
}
