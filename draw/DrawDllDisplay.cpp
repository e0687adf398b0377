// The drawing object's own display path: its own DirectDraw object, primary
// surface, flip chain or back buffer, palette and window. The game hands in
// the render engine's DirectDraw object instead and never takes this path.
// The software DirectDraw offers 16-bit display modes only, so the exclusive
// path, which asks for 8 bits per pixel, ends with that call's failure.
#include "DrawDllMainClass.h"
#include "ddutil.h"
#include "win/winapi.h"

// Window frame measures (the window layer has no frames and answers 0).
#ifndef SM_CXFRAME
#define SM_CXFRAME 32
#endif
#ifndef SM_CYFRAME
#define SM_CYFRAME 33
#endif
#ifndef SM_CYCAPTION
#define SM_CYCAPTION 4
#endif

// Builds the display in a fixed order: client origin, DirectDraw object, cooperative level,
// primary surface, back buffer. The first failing call ends it and its result is returned.
// PageFlip needs both surfaces that success leaves in the members.
HRESULT DrawDllMainClass::OwnDisplayInit(HWND window) {
    if (!m_bExclusive) {
        POINT origin{0, 0};
        // The client area's top left corner in screen coordinates; PageFlip copies the windowed
        // picture to this spot on the primary surface.
        if (!ClientToScreen(window, &origin)) return E_FAIL;
        m_lClientX = origin.x;
        m_lClientY = origin.y;
    }
    m_bSharedDD = false;
    IDirectDraw* first = nullptr;
    HRESULT hr = DirectDrawCreate(nullptr, &first, nullptr);
    if (hr != DD_OK) return hr;
    hr = first->SetCooperativeLevel(window, DDSCL_NORMAL);
    if (hr == DD_OK) hr = first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&m_pDD));
    // The first object serves only to obtain the IDirectDraw4 interface. QueryInterface takes its
    // own reference, so this one is released whether or not the query worked.
    first->Release();
    if (hr != DD_OK) return hr;
    // DirectDraw wants the exclusive level set before a full-screen mode change and a flip chain,
    // and accepts DDSCL_EXCLUSIVE only together with DDSCL_FULLSCREEN.
    hr = m_pDD->SetCooperativeLevel(window, m_bExclusive ? (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) : DDSCL_NORMAL);
    if (hr != DD_OK) return hr;

    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (m_bExclusive) {
        hr = m_pDD->SetDisplayMode(static_cast<DWORD>(m_lWindowWidth), static_cast<DWORD>(m_lWindowHeight), 8, 0, 0);
        if (hr != DD_OK) return hr;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        desc.dwBackBufferCount = 1;
        hr = m_pDD->CreateSurface(&desc, &m_pDDSPrimary, nullptr);
        if (hr != DD_OK) return hr;
        DDSCAPS2 caps{DDSCAPS_BACKBUFFER, 0, 0, 0};
        // The back buffer was created along with the primary as part of the chain, so it is
        // fetched here and not made separately.
        return m_pDDSPrimary->GetAttachedSurface(&caps, &m_pDDSBack);
    }
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    hr = m_pDD->CreateSurface(&desc, &m_pDDSPrimary, nullptr);
    if (hr != DD_OK) return hr;
    // A window cannot flip, so its back buffer is a separate off-screen surface of the drawing
    // size, which PageFlip copies.
    DDSURFACEDESC2 back{};
    back.dwSize = sizeof(back);
    back.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    back.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    back.dwWidth = static_cast<DWORD>(m_lScreenWidth);
    back.dwHeight = static_cast<DWORD>(m_lScreenHeight);
    return m_pDD->CreateSurface(&back, &m_pDDSBack, nullptr);
}

// In a window the outer size grows by the frame on both sides and the caption, to leave a client
// area of the drawing size: 800 x 600 with a frame of 4 and a caption of 20 would give 808 x 628.
// Exclusive mode replaces the caller's style with a bare popup of exactly the drawing size.
HWND DrawDllMainClass::CreateDrawWindow(DWORD exStyle, const char* className, const char* title, DWORD style,
                                        HINSTANCE instance) {
    LONG width = m_lScreenWidth, height = m_lScreenHeight;
    if (m_bExclusive) {
        style = WS_POPUP;
    } else {
        width += 2 * GetSystemMetrics(SM_CXFRAME);
        height += 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    }
    HWND window =
        CreateWindowExA(exStyle, className, title, style, 0, 0, width, height, nullptr, nullptr, instance, nullptr);
    // OwnDisplayInit takes the exclusive display mode from these two, so they have to be set
    // before it runs.
    m_lWindowWidth = width;
    m_lWindowHeight = height;
    return window;
}

bool DrawDllMainClass::DDSetResolution(LONG width, LONG height, LONG bitsPerPixel) {
    // A window lives with the desktop's mode, so there is nothing to change and the call counts as
    // done.
    if (!m_bExclusive) return true;
    // Without a DirectDraw object no mode was set.
    if (m_pDD == nullptr) return false;
    return m_pDD->SetDisplayMode(static_cast<DWORD>(width), static_cast<DWORD>(height),
                                 static_cast<DWORD>(bitsPerPixel), 0, 0) == DD_OK;
}

// Shows the back buffer, by a flip in exclusive mode and by a copy in a window. True means the
// frame was handed over.
bool DrawDllMainClass::PageFlip(HWND) {
    if (m_pDDSPrimary == nullptr || m_pDDSBack == nullptr) return false;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        HRESULT hr;
        if (m_bExclusive) {
            hr = m_pDDSPrimary->Flip(nullptr, DDFLIP_WAIT);
        } else {
            RECT from{0, 0, m_lScreenWidth, m_lScreenHeight};
            // Same size as the source rectangle, so the copy moves the picture without stretching
            // it.
            RECT to{m_lClientX, m_lClientY, m_lClientX + m_lScreenWidth, m_lClientY + m_lScreenHeight};
            hr = m_pDDSPrimary->Blt(&to, m_pDDSBack, &from, DDBLT_WAIT, nullptr);
        }
        if (hr == DD_OK) return true;
        // Only a busy surface is tried again, and the limit of 1000 attempts ends in false instead
        // of an endless wait.
        if (hr == DDERR_WASSTILLDRAWING) continue;
        // The surfaces are reloaded but this frame is not retried; the caller gets false and a
        // later call shows the picture.
        if (hr == DDERR_SURFACELOST) ReloadAllScreenSurfaces();
        return false;
    }
    return false;
}

void DrawDllMainClass::LoadPalette(const char* name, const char* directory) {
    IDirectDrawPalette* palette = LoadPaletteFromBitmap(m_pDD, name, directory);
    // The old palette is released only once a new one has loaded, so a failed load leaves the
    // current palette in place.
    if (palette == nullptr) return;
    if (m_pPalette != nullptr) m_pPalette->Release();
    m_pPalette = palette;
}
