// GDI canvases: an own system-memory surface cleared to the key colour,
// painted through a device context, blitted clipped to the screen.
#include "GdiClass.h"

#include "DrawDllMainClass.h"
#include "ddutil.h"
#include "surfaceRetry.h"
#include "win/winapi.h"

// Keeps a private system-memory surface that derived widgets paint with GDI calls and that draw()
// later blits to the target. A paint starts with BeginPreDraw, which rebuilds the surface if the
// wanted rectangle changed, clears it to the key colour and hands out a device context, and ends
// with EndPreDraw, which gives the context back. m_rcCanvas is the wanted rectangle and m_rcDraw
// the one the surface was last built for. Both are relative to the widget position, with the
// origin already subtracted.
GdiClass::GdiClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
                   LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, const char* face, LONG fontSize,
                   COLORREF colorKey, bool colorKeyed, bool visible, bool enabled, const char* help, LONG type)
    : GraphicClass(name, x, y, 60001, hotLeft, hotTop, hotRight, hotBottom, colorKeyed, colorKey, visible, enabled,
                   help, type),
      m_rcCanvas{-originX, -originY, width - originX, height - originY} {
    RebuildSurface();
    // The font is created against a context of the new surface, so the surface has to be built
    // first. Without a face m_hFont is left alone, and text code then uses the font already in the
    // context.
    if (face != nullptr && gpDrawLibrary != nullptr) {
        if (HDC dc = GetSurfaceDC()) {
            m_hFont = gpDrawLibrary->CreateFontA(dc, face, fontSize, 0, 0, true);
            ReleaseSurfaceDC(dc);
        }
    }
    // An empty paint fills the new surface with the key colour, so the widget has defined contents
    // before anything is painted on it.
    BeginPreDraw();
    EndPreDraw();
}

GdiClass::~GdiClass() {
    // The context belongs to the surface, and the base destructor releases that surface after this
    // body, so the context must go back here.
    EndPreDraw();
    if (m_hFont != nullptr) DeleteObject(m_hFont);
}

// Returns null whenever no context could be had. After a lost surface it asks the library to
// reload the surfaces but still returns null, so the caller skips the current paint and does not
// retry.
HDC GdiClass::GetSurfaceDC() {
    if (m_pSurface == nullptr) return nullptr;
    HDC dc = nullptr;
    HRESULT hr = GetDCWhenReady(m_pSurface, &dc);
    if (hr == DD_OK) return dc;
    if (hr == DDERR_SURFACELOST) {
        OutputDebugStringA("ERROR: GdiClass: GetSurfaceDC(): surface lost\n");
        if (gpDrawLibrary != nullptr) gpDrawLibrary->ReloadAllScreenSurfaces();
    }
    return nullptr;
}

void GdiClass::ReleaseSurfaceDC(HDC dc) {
    if (m_pSurface != nullptr && dc != nullptr) m_pSurface->ReleaseDC(dc);
}

void GdiClass::RebuildSurface() {
    if (m_rcCanvas.top >= m_rcCanvas.bottom)
        OutputDebugStringA("ERROR: GdiClass: GdiClass::RebuildSurface(): invalid lprc overlap\n");
    if (m_rcCanvas.left >= m_rcCanvas.right)
        OutputDebugStringA("ERROR: GdiClass: GdiClass::RebuildSurface(): invalid lprc overlap\n");
    // Recording the new rectangle before anything can fail keeps BeginPreDraw from attempting a
    // rebuild on every paint after a failure; the next attempt comes when m_rcCanvas changes
    // again.
    m_rcDraw = m_rcCanvas;
    // A context still held belongs to the old surface and must be returned before that surface is
    // released.
    EndPreDraw();
    if (m_pSurface != nullptr) {
        m_pSurface->Release();
        m_pSurface = nullptr;
    }
    IDirectDraw4* dd = gpDrawLibrary ? gpDrawLibrary->GetDD() : nullptr;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    LONG w = m_rcCanvas.right - m_rcCanvas.left, h = m_rcCanvas.bottom - m_rcCanvas.top;
    // A negative size would turn into a huge unsigned one, so it is cut to 0.
    desc.dwWidth = static_cast<DWORD>(w > 0 ? w : 0);
    desc.dwHeight = static_cast<DWORD>(h > 0 ? h : 0);
    if (dd == nullptr || dd->CreateSurface(&desc, &m_pSurface, nullptr) != DD_OK) {
        m_pSurface = nullptr;
        OutputDebugStringA("ERROR: GdiClass: GdiClass::RebuildSurface(): CreateSurface()\n");
        return;
    }
    if (m_bColorKeyed && DDSetColorKey(m_pSurface, m_crColorKey) != DD_OK)
        OutputDebugStringA("ERROR: GdiClass: GdiClass::RebuildSurface(): DDSetColorKey\n");
}

// Every successful call must be matched by EndPreDraw, since the surface stays tied up by its
// context until then. Null means there is nothing to paint on, and no context is held.
HDC GdiClass::BeginPreDraw() {
    if (m_rcCanvas.left != m_rcDraw.left || m_rcCanvas.top != m_rcDraw.top || m_rcCanvas.right != m_rcDraw.right ||
        m_rcCanvas.bottom != m_rcDraw.bottom)
        RebuildSurface();
    // A context still held from an unfinished paint goes back first.
    EndPreDraw();
    HDC dc = GetSurfaceDC();
    if (dc == nullptr) return nullptr;
    FillSurface(dc, m_crColorKey);
    ReleaseSurfaceDC(dc);
    dc = GetSurfaceDC();
    if (dc == nullptr) return nullptr;
    SetBkMode(dc, TRANSPARENT);
    m_hPreDrawDC = dc;
    return dc;
}

// The pen has the same colour as the brush because Rectangle draws its border with the pen;
// otherwise a frame would remain around the fill.
void GdiClass::FillSurface(HDC dc, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 0, colour);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, m_rcDraw.right - m_rcDraw.left, m_rcDraw.bottom - m_rcDraw.top);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Takes a context of its own, so it needs no paint in progress. On failure fit and size are left
// untouched, which lets a caller preset them with fallback values.
bool GdiClass::MeasureText(const char* text, int length, int maxExtent, int* fit, SIZE* size) {
    HDC dc = GetSurfaceDC();
    if (dc == nullptr) return false;
    HGDIOBJ old = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
    SIZE whole{0, 0};
    int fitted = 0;
    // maxExtent only matters when fit is asked for; with a null count pointer GDI ignores the
    // limit and just measures the whole text.
    GetTextExtentExPointA(dc, text ? text : "", text ? length : 0, maxExtent, fit ? &fitted : nullptr, nullptr, &whole);
    if (old != nullptr) SelectObject(dc, old);
    ReleaseSurfaceDC(dc);
    if (fit != nullptr) *fit = fitted;
    if (size != nullptr) *size = whole;
    return true;
}

// Does nothing when no context is held, so it may be called at any time and more than once.
void GdiClass::EndPreDraw() {
    if (m_hPreDrawDC == nullptr) return;
    ReleaseSurfaceDC(m_hPreDrawDC);
    m_hPreDrawDC = nullptr;
}

// Draws the text four times, shifted one pixel left, up, right and down. The copies cover the
// middle too, so callers paint the text itself again afterwards. The context is left with the
// outline colour and a transparent background.
void GdiClass::DrawOutlineText(LONG x, LONG y, const char* text, int length, COLORREF colour) {
    if (m_hPreDrawDC == nullptr || text == nullptr) return;
    SetTextColor(m_hPreDrawDC, colour);
    SetBkMode(m_hPreDrawDC, TRANSPARENT);
    TextOutA(m_hPreDrawDC, x - 1, y, text, length);
    TextOutA(m_hPreDrawDC, x, y - 1, text, length);
    TextOutA(m_hPreDrawDC, x + 1, y, text, length);
    TextOutA(m_hPreDrawDC, x, y + 1, text, length);
}

LONG GdiClass::draw(IDirectDrawSurface4* target) {
    if (!m_bVisible) return 0;
    // If there is no surface or its size can't be read, this stays empty and BlitClipped reports
    // it as outside without blitting.
    RECT source{0, 0, 0, 0};
    if (m_pSurface != nullptr) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof(desc);
        if (m_pSurface->GetSurfaceDesc(&desc) == DD_OK)
            source = RECT{0, 0, static_cast<LONG>(desc.dwWidth), static_cast<LONG>(desc.dwHeight)};
    }
    // m_rcDraw starts at minus the origin: with x 100 and origin 10 the left edge lands at 90.
    return BlitClipped(target, source, m_lX + m_rcDraw.left, m_lY + m_rcDraw.top, 0,
                       "ERROR: GdiClass: GdiClass::draw(): invalid draw outside stage area\n");
}

void GdiClass::ReloadSurface() {
    // Restoring a surface gives back its memory but not its picture, so an empty paint clears it
    // to the key colour.
    if (DDRestoreSurface(m_pSurface)) {
        BeginPreDraw();
        EndPreDraw();
    }
}
