// Rectangles, lines and single pixels on a context's surface, clipped to it.
#include <algorithm>
#include <cstdlib>

#include "gdi/gdiInternal.h"

// Draws rectangles, lines and single pixels straight into the 16-bit pixel rows of a context. Each
// public drawing call resolves its handle with GdiContext, maps logical points through GdiToDevice
// and then works in device pixels. Areas go through GdiFillDevice, which clips to the surface,
// while LineTo plots pixel by pixel. The current position links MoveToEx to LineTo and is stored
// in logical units, so it is mapped only when a line is drawn.
void GdiFillDevice(HDC__* dc, LONG left, LONG top, LONG right, LONG bottom, uint16_t pixel) {
    if (dc->pixels == nullptr) return;
    left = std::max<LONG>(left, 0);
    top = std::max<LONG>(top, 0);
    right = std::min(right, dc->width);
    bottom = std::min(bottom, dc->height);
    for (LONG y = top; y < bottom; ++y) {
        uint16_t* row = dc->pixels + static_cast<size_t>(y) * dc->stride;
        std::fill(row + left, row + std::max(left, right), pixel);
    }
}

namespace {

void Plot(HDC__* dc, LONG x, LONG y, uint16_t pixel) {
    if (dc->pixels == nullptr || x < 0 || y < 0 || x >= dc->width || y >= dc->height) return;
    dc->pixels[static_cast<size_t>(y) * dc->stride + x] = pixel;
}

}  // namespace

// Sorts the mapped corners first, so they may come in any order. Right and bottom are exclusive:
// with a pen, device corners (0,0) and (10,5) put ink in rows 0 and 4 and columns 0 and 9, and the
// brush in columns 1 to 8 of rows 1 to 3.
BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return FALSE;
    POINT a = GdiToDevice(dc, left, top), b = GdiToDevice(dc, right, bottom);
    LONG l = std::min(a.x, b.x), r = std::max(a.x, b.x);
    LONG t = std::min(a.y, b.y), btm = std::max(a.y, b.y);
    const GdiPen* pen = dc->state.pen;
    const GdiBrush* brush = dc->state.brush;
    bool outline = pen != nullptr && pen->style != PS_NULL;
    if (!outline) {
        // Without a pen the figure shrinks by the pen's missing pixel.
        if (brush != nullptr && !brush->null) GdiFillDevice(dc, l, t, r - 1, btm - 1, ColorRefTo565(brush->colour));
        return TRUE;
    }
    if (r - l < 1 || btm - t < 1) return TRUE;
    // At one pixel wide, l + 1 passes r - 1 and GdiFillDevice fills nothing, leaving only the ink.
    if (brush != nullptr && !brush->null) GdiFillDevice(dc, l + 1, t + 1, r - 1, btm - 1, ColorRefTo565(brush->colour));
    uint16_t ink = ColorRefTo565(pen->colour);
    GdiFillDevice(dc, l, t, r, t + 1, ink);
    GdiFillDevice(dc, l, btm - 1, r, btm, ink);
    GdiFillDevice(dc, l, t, l + 1, btm, ink);
    GdiFillDevice(dc, r - 1, t, r, btm, ink);
    return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    HDC__* dc = GdiContext(handle);
    // The kind test must come before the cast below, because a pen or font handle is also a live
    // object.
    if (dc == nullptr || rect == nullptr || !GdiIsObject(brushHandle) || brushHandle->kind != GDI_BRUSH) return 0;
    const GdiBrush* brush = static_cast<const GdiBrush*>(brushHandle);
    if (brush->null) return 1;
    POINT a = GdiToDevice(dc, rect->left, rect->top), b = GdiToDevice(dc, rect->right, rect->bottom);
    GdiFillDevice(dc, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                  ColorRefTo565(brush->colour));
    return 1;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT old) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return FALSE;
    if (old != nullptr) *old = dc->state.position;
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return FALSE;
    POINT from = GdiToDevice(dc, dc->state.position.x, dc->state.position.y);
    POINT to = GdiToDevice(dc, x, y);
    // The position moves before the pen is tested, so a null pen still advances it for the next
    // LineTo.
    dc->state.position = POINT{x, y};
    const GdiPen* pen = dc->state.pen;
    if (pen == nullptr || pen->style == PS_NULL) return TRUE;
    uint16_t ink = ColorRefTo565(pen->colour);
    // Bresenham from the start, stopping one pixel short of the end.
    LONG dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    LONG sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    LONG err = dx + dy;
    LONG px = from.x, py = from.y;
    // From (0,0) to (3,1) this plots (0,0), (1,0) and (2,1). A following segment starts on the end
    // pixel, so joined lines don't draw it twice.
    while (px != to.x || py != to.y) {
        Plot(dc, px, py, ink);
        LONG e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    return TRUE;
}

// Returns the colour as it reads back from 565, which can differ from the one asked for. A point
// off the surface gives CLR_INVALID.
COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || dc->pixels == nullptr) return CLR_INVALID;
    POINT p = GdiToDevice(dc, x, y);
    if (p.x < 0 || p.y < 0 || p.x >= dc->width || p.y >= dc->height) return CLR_INVALID;
    uint16_t pixel = ColorRefTo565(colour);
    dc->pixels[static_cast<size_t>(p.y) * dc->stride + p.x] = pixel;
    return Color565ToColorRef(pixel);
}

COLORREF GetPixel(HDC handle, int x, int y) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || dc->pixels == nullptr) return CLR_INVALID;
    POINT p = GdiToDevice(dc, x, y);
    if (p.x < 0 || p.y < 0 || p.x >= dc->width || p.y >= dc->height) return CLR_INVALID;
    return Color565ToColorRef(dc->pixels[static_cast<size_t>(p.y) * dc->stride + p.x]);
}
