// The widget base and the blit routine every widget draws with.
#include <cstdlib>
#include <cstring>
#include <string>

#include "DrawDllMainClass.h"
#include "GraphicClass.h"
#include "byteFields.h"
#include "ddutil.h"
#include "masterList.h"
#include "surfaceRetry.h"
#include "win/winapi.h"

namespace {

using drawBytes::CopyText;

// Holds the state shared by all widgets and moves their pixels to a target surface. A widget's
// draw code passes a source rectangle and a screen position to BlitClipped, which cuts both to the
// screen and calls NiceBlit, which repeats the DirectDraw call while the surface is busy. A lost
// surface is reported back up to the caller, which reloads the surfaces and tries once more. A
// widget can also be moved to video memory, in which case its system-memory surface is kept aside
// so that it can return.
bool NamedBlitFailure(HRESULT hr) {
    switch (hr) {
    case DDERR_INVALIDRECT:
    case DDERR_UNSUPPORTED:
    case DDERR_GENERIC:
    case DDERR_INVALIDPARAMS:
    case DDERR_EXCEPTION:
    case DDERR_INVALIDOBJECT:
    case DDERR_SURFACEBUSY:
    case DDERR_BLTFASTCANTCLIP:
    case DDERR_NOBLTHW:
    // Only reached when the repeats ran out.
    case DDERR_WASSTILLDRAWING:
    case DDERR_SURFACELOST: return true;
    default: return false;
    }
}

}  // namespace

// Copies rect unscaled to x, y and returns the DirectDraw result. Failures are logged here, except
// a confirmed surface loss, which is returned silently because callers can recover from it.
HRESULT NiceBlit(IDirectDrawSurface4* dest, LONG x, LONG y, IDirectDrawSurface4* source, RECT* rect, int colourKeyed,
                 DWORD effects) {
    if (dest == nullptr || source == nullptr || rect == nullptr) {
        OutputDebugStringA("ERROR: Graphic: NiceBlit(): ddrval=DDERR_INVALIDPARAMS\n");
        return DDERR_INVALIDPARAMS;
    }
    HRESULT hr = DD_OK;
    for (int attempt = 0; attempt < kStillDrawingRetries; ++attempt) {
        if (effects == 0) {
            DWORD trans = DDBLTFAST_WAIT | (colourKeyed ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY);
            // A negative position reaches BltFast as a huge unsigned one and
            // is refused there as outside the surface.
            hr = dest->BltFast(static_cast<DWORD>(x), static_cast<DWORD>(y), source, rect, trans);
        } else {
            // BltFast has no effects, so mirroring goes through Blt, which takes a destination
            // rectangle; giving it the source's size avoids stretching.
            RECT to{x, y, x + (rect->right - rect->left), y + (rect->bottom - rect->top)};
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            if (effects & NICEBLIT_MIRROR) fx.dwDDFX |= DDBLTFX_MIRRORLEFTRIGHT;
            DWORD flags = DDBLT_WAIT | DDBLT_DDFX | (colourKeyed ? DDBLT_KEYSRC : 0);
            hr = dest->Blt(&to, source, rect, flags, &fx);
        }
        if (hr == DD_OK) return DD_OK;
        if (hr == DDERR_WASSTILLDRAWING) continue;
        if (hr == DDERR_SURFACELOST) {
            // The loss is only passed on when one of the two surfaces confirms it; otherwise the
            // blit is simply tried again.
            if (dest->IsLost() == DDERR_SURFACELOST || source->IsLost() == DDERR_SURFACELOST) return DDERR_SURFACELOST;
            continue;
        }
        break;
    }
    // Reached after an error that repeating would not cure, or when the attempts ran out.
    std::string line = "ERROR: Graphic: NiceBlit(): ddrval";
    if (NamedBlitFailure(hr))
        line += std::string("=") + DDErrorName(hr) + "\n";
    else
        line += " *WAS UNKNOWN* !!!\n";
    OutputDebugStringA(line.c_str());
    return hr;
}

GraphicClass::GraphicClass(const std::string& name, LONG x, LONG y, DWORD frameDelay, LONG hotLeft, LONG hotTop,
                           LONG hotRight, LONG hotBottom, bool colorKeyed, COLORREF colorKey, bool visible,
                           bool enabled, const char* help, LONG type)
    : m_lType(type),
      m_strName(name),
      m_lX(x),
      m_lY(y),
      m_rcHot{hotLeft, hotTop, hotRight, hotBottom},
      m_dwFrameDelay(frameDelay),
      m_bColorKeyed(colorKeyed),
      m_crColorKey(colorKey),
      m_pHelpText(CopyText(help)),
      m_bVisible(visible),
      m_bEnabled(enabled) {}

GraphicClass::~GraphicClass() {
    if (m_pSurface != nullptr) m_pSurface->Release();
    // A widget deleted while in video memory also gives back the
    // system-memory surface it kept.
    if (m_pSysMemSurface != nullptr) m_pSysMemSurface->Release();
    // Both blocks are given to free, so whatever is stored in them must come from malloc or a
    // relative of it, not from new.
    std::free(m_pUserBlock);
    std::free(m_pHelpText);
    // The master list holds pointers to widgets, so a dying widget has to leave it, through the
    // library if that still exists and directly if not.
    if (gpDrawLibrary != nullptr)
        gpDrawLibrary->RemoveObjectFromMaster(this);
    else
        MasterListRemove(this);
}

LONG GraphicClass::MsgProc(UINT, WPARAM, LPARAM) { return 0; }

void GraphicClass::SetHelpText(const char* text) {
    std::free(m_pHelpText);
    m_pHelpText = CopyText(text);
}

// Replaces the surface by a video-memory copy and keeps the old one in m_pSysMemSurface. That
// pointer being set is the mark of a widget in video memory, so a second call succeeds at once. On
// failure the widget goes on using its system-memory surface.
bool GraphicClass::PutInVideoMemory() {
    if (m_pSysMemSurface != nullptr) return true;
    if (m_pSurface == nullptr || gpDrawLibrary == nullptr || gpDrawLibrary->GetDD() == nullptr) return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (m_pSurface->GetSurfaceDesc(&desc) != DD_OK) return false;
    m_pSysMemSurface = m_pSurface;

    DDSURFACEDESC2 want{};
    want.dwSize = sizeof(want);
    want.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    want.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY;
    want.dwWidth = desc.dwWidth;
    want.dwHeight = desc.dwHeight;
    IDirectDrawSurface4* video = nullptr;
    if (gpDrawLibrary->GetDD()->CreateSurface(&want, &video, nullptr) != DD_OK || video == nullptr) {
        // Must be cleared again, or the widget would count as being in video memory.
        m_pSysMemSurface = nullptr;
        return false;
    }
    // Undoes a half-finished move: the new surface is dropped and the old one becomes the only one
    // again.
    auto fallBack = [&] {
        video->Release();
        m_pSurface = m_pSysMemSurface;
        m_pSysMemSurface = nullptr;
        return false;
    };
    if (m_bColorKeyed && DDSetColorKey(video, m_crColorKey) != DD_OK) return fallBack();
    RECT whole{0, 0, static_cast<LONG>(desc.dwWidth), static_cast<LONG>(desc.dwHeight)};
    // Copied without the colour key, so that key-coloured pixels arrive too; with it they would be
    // skipped and leave undefined contents in the new surface.
    HRESULT hr = ::NiceBlit(video, 0, 0, m_pSysMemSurface, &whole, 0, 0);
    if (hr == DDERR_SURFACELOST) {
        gpDrawLibrary->ReloadAllScreenSurfaces();
        hr = ::NiceBlit(video, 0, 0, m_pSysMemSurface, &whole, 0, 0);
    }
    if (hr != DD_OK) return fallBack();
    // The switch is made only once the copy is complete, so a failure before this never leaves the
    // widget with a blank picture.
    m_pSurface = video;
    return true;
}

// Drops the video copy and puts the kept surface back. Anything painted only on the video copy is
// lost, as nothing is copied back.
bool GraphicClass::PutInSystemMemory() {
    if (m_pSysMemSurface != nullptr) {
        if (m_pSurface != nullptr) m_pSurface->Release();
        m_pSurface = m_pSysMemSurface;
        m_pSysMemSurface = nullptr;
    }
    return true;
}

// dx and dy are screen positions of the source's top left corner. Returns 1 when nothing is left
// to draw, otherwise the result of the blit.
LONG GraphicClass::BlitClipped(IDirectDrawSurface4* target, RECT source, LONG dx, LONG dy, DWORD effects,
                               const char* outsideLine) {
    LONG width = gpDrawLibrary ? gpDrawLibrary->GetScreenWidth() : 0;
    LONG height = gpDrawLibrary ? gpDrawLibrary->GetScreenHeight() : 0;
    // Cutting the left edge moves the source start by the same amount: at dx -10 a source from 0
    // to 50 becomes 10 to 50 drawn at 0.
    if (dx < 0) {
        source.left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        source.top -= dy;
        dy = 0;
    }
    // Only the overhang is cut: on a screen 640 wide, a source 50 wide at 620 reaches 30 too far
    // and keeps its first 20 columns.
    if (dx + (source.right - source.left) > width) source.right -= dx + (source.right - source.left) - width;
    if (dy + (source.bottom - source.top) > height) source.bottom -= dy + (source.bottom - source.top) - height;
    // A piece wholly off the screen has had its edges cross by now, and an empty source ends here
    // as well.
    if (source.left >= source.right || source.top >= source.bottom) {
        OutputDebugStringA(outsideLine);
        return 1;
    }
    HRESULT hr = ::NiceBlit(target, dx, dy, m_pSurface, &source, m_bColorKeyed ? 1 : 0, effects);
    if (hr == DDERR_SURFACELOST && gpDrawLibrary != nullptr) {
        gpDrawLibrary->ReloadAllScreenSurfaces();
        // m_pSurface is read again after the reload. There is only this one retry, so a surface
        // that stays lost can't hold up the caller.
        hr = ::NiceBlit(target, dx, dy, m_pSurface, &source, m_bColorKeyed ? 1 : 0, effects);
    }
    return hr;
}
