// Device contexts: creation over surface memory or for the window, their
// saved states, coordinate spaces and device capabilities.
#include <cmath>
#include <mutex>
#include <new>
#include <unordered_set>

#include "gdi/gdiInternal.h"
#include "gdi/gdisurface.h"

namespace {

// Keeps a registry of live device contexts and the per-context state that drawing reads. A handle
// is the address of its context, and GdiContext accepts it only while it is in the registry, so
// the public calls here look their handle up before touching it. Surface contexts carry a pixel
// pointer, while window contexts carry null. The current state and each saved copy own a hold on
// their pen, brush and font, which SaveDC, RestoreDC and DeleteContext must keep in balance.
// GdiToDevice maps points for drawing, and DPtoLP is its inverse.
constexpr int kDpi = 96;
// The window's context answers for the game's 800 x 600 display.
constexpr LONG kWindowWidth = 800;
constexpr LONG kWindowHeight = 600;

// Guards the registry set, not the contexts in it: GdiContext has released the lock by the time
// its caller uses the pointer.
std::mutex& ContextLock() {
    static std::mutex m;
    return m;
}

std::unordered_set<HDC__*>& Contexts() {
    // Allocated on the heap and not destroyed, so a lookup made while other static objects are
    // being torn down still finds a valid set.
    static auto* live = new std::unordered_set<HDC__*>();
    return *live;
}

// Stride counts pixels, not bytes. Returns null when allocation fails, before anything is held or
// registered.
HDC__* NewContext(uint16_t* pixels, LONG stride, LONG width, LONG height) {
    HDC__* dc = new (std::nothrow) HDC__();
    if (dc == nullptr) return nullptr;
    dc->pixels = pixels;
    dc->stride = stride;
    dc->width = width;
    dc->height = height;
    dc->state.pen = GdiStockPen(BLACK_PEN);
    dc->state.brush = GdiStockBrush(WHITE_BRUSH);
    dc->state.font = GdiStockFont(SYSTEM_FONT);
    // Takes the hold that DeleteContext or RestoreDC later lets go of, so the stock objects must
    // be in the state first.
    GdiHoldState(dc->state);
    std::lock_guard<std::mutex> hold(ContextLock());
    Contexts().insert(dc);
    return dc;
}

void DeleteContext(HDC__* dc) {
    {
        // The handle leaves the registry before its state is taken apart, so later lookups fail.
        // The lock covers just the erase.
        std::lock_guard<std::mutex> hold(ContextLock());
        Contexts().erase(dc);
    }
    // Each saved state took its own hold in SaveDC, so each is let go separately from the current
    // one.
    for (const GdiState& s : dc->saved) GdiLetGoState(s);
    GdiLetGoState(dc->state);
    delete dc;
}

bool IsIdentity(const XFORM& x) {
    // Compares exactly. A matrix a rounding error away from identity counts as a transform, and
    // SetGraphicsMode then refuses to leave GM_ADVANCED.
    return x.eM11 == 1 && x.eM12 == 0 && x.eM21 == 0 && x.eM22 == 1 && x.eDx == 0 && x.eDy == 0;
}

// a then b.
XFORM Combine(const XFORM& a, const XFORM& b) {
    // Points are row vectors, so the offset of a also passes through the matrix of b. If a moves
    // by 10 and b scales by 2, the result moves by 20; in the other order it moves by 10.
    return XFORM{a.eM11 * b.eM11 + a.eM12 * b.eM21,       a.eM11 * b.eM12 + a.eM12 * b.eM22,
                 a.eM21 * b.eM11 + a.eM22 * b.eM21,       a.eM21 * b.eM12 + a.eM22 * b.eM22,
                 a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx, a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy};
}

}  // namespace

HDC GdiCreateSurfaceDC(uint16_t* pixels, LONG pitchBytes, LONG width, LONG height) {
    // A row must hold width 2-byte pixels; padding beyond that is allowed. The context writes
    // straight into this memory, which must stay in place until GdiDeleteSurfaceDC.
    if (pixels == nullptr || width <= 0 || height <= 0 || pitchBytes < width * 2) return nullptr;
    return NewContext(pixels, pitchBytes / 2, width, height);
}

void GdiDeleteSurfaceDC(HDC handle) {
    if (HDC__* dc = GdiContext(handle)) DeleteContext(dc);
}

HDC__* GdiContext(HDC dc) {
    if (dc == nullptr) return nullptr;
    std::lock_guard<std::mutex> hold(ContextLock());
    // The pointer is compared, not followed, so a handle already deleted gives null here.
    return Contexts().count(dc) ? dc : nullptr;
}

// Makes a new context per call, to be given back through ReleaseDC. Null pixels mark it as a
// window context.
HDC GetDC(HWND) { return NewContext(nullptr, 0, kWindowWidth, kWindowHeight); }

int ReleaseDC(HWND, HDC handle) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || dc->pixels != nullptr) return 0;  // surface contexts go back to their surface
    DeleteContext(dc);
    return 1;
}

// The transform comes first, then the window origin is subtracted and the viewport origin added.
// With scale 2, eDx 10, window origin x 4 and viewport origin x 100, x = 5 becomes 20, then 116.
POINT GdiToDevice(const HDC__* dc, LONG x, LONG y) {
    const GdiState& s = dc->state;
    double px = x, py = y;
    if (s.graphicsMode == GM_ADVANCED && !IsIdentity(s.xf)) {
        double tx = px * s.xf.eM11 + py * s.xf.eM21 + s.xf.eDx;
        double ty = px * s.xf.eM12 + py * s.xf.eM22 + s.xf.eDy;
        // Rounded to whole pixels before the origins are applied; without this the casts below
        // would cut fractions toward zero.
        px = std::lround(tx);
        py = std::lround(ty);
    }
    return POINT{static_cast<LONG>(px) - s.windowOrg.x + s.viewportOrg.x,
                 static_cast<LONG>(py) - s.windowOrg.y + s.viewportOrg.y};
}

int SaveDC(HDC handle) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return 0;
    dc->saved.push_back(dc->state);
    // The state now exists twice, so its objects need a second hold.
    GdiHoldState(dc->state);
    // The new depth is the level to hand to RestoreDC. It starts at 1, which leaves 0 to mean
    // failure.
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int level) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || dc->saved.empty()) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // Negative levels count back from the newest. With 3 saved, -1 gives 3 and -3 gives 1; -4
    // gives 0 and is refused below.
    if (level < 0) level = count + 1 + level;
    if (level < 1 || level > count) return FALSE;
    // States above the one restored are dropped.
    while (static_cast<int>(dc->saved.size()) > level) {
        GdiLetGoState(dc->saved.back());
        dc->saved.pop_back();
    }
    // The current state is about to be overwritten, so its hold must go first. Popping the saved
    // copy afterwards lets nothing go, as that hold has moved.
    GdiLetGoState(dc->state);
    dc->state = dc->saved.back();  // its hold passes to the current state
    dc->saved.pop_back();
    return TRUE;
}

int GetDeviceCaps(HDC handle, int index) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return 0;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return kDpi;
    case HORZRES: return dc->width;
    case VERTRES: return dc->height;
    // Millimetres at 96 dpi: 800 pixels give 211.67, rounded to 212.
    case HORZSIZE: return static_cast<int>(std::lround(dc->width * 25.4 / kDpi));
    case VERTSIZE: return static_cast<int>(std::lround(dc->height * 25.4 / kDpi));
    case BITSPIXEL: return 16;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

int SetGraphicsMode(HDC handle, int mode) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || (mode != GM_COMPATIBLE && mode != GM_ADVANCED)) return 0;
    // GM_COMPATIBLE ignores the transform, so a caller must reset it first, for example with
    // MWT_IDENTITY.
    if (mode == GM_COMPATIBLE && !IsIdentity(dc->state.xf)) return 0;
    int old = dc->state.graphicsMode;
    dc->state.graphicsMode = mode;
    return old;
}

int GetGraphicsMode(HDC handle) {
    HDC__* dc = GdiContext(handle);
    return dc ? dc->state.graphicsMode : 0;
}

BOOL SetWorldTransform(HDC handle, const XFORM* xf) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || xf == nullptr || dc->state.graphicsMode != GM_ADVANCED) return FALSE;
    // A zero determinant cannot be inverted, and DPtoLP divides by it.
    if (xf->eM11 * xf->eM22 - xf->eM12 * xf->eM21 == 0) return FALSE;
    dc->state.xf = *xf;
    return TRUE;
}

BOOL GetWorldTransform(HDC handle, XFORM* xf) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || xf == nullptr) return FALSE;
    *xf = dc->state.xf;
    return TRUE;
}

BOOL ModifyWorldTransform(HDC handle, const XFORM* xf, DWORD mode) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || dc->state.graphicsMode != GM_ADVANCED) return FALSE;
    switch (mode) {
    // The matrix argument is not read in this mode and may be null.
    case MWT_IDENTITY: dc->state.xf = XFORM{1, 0, 0, 1, 0, 0}; return TRUE;
    case MWT_LEFTMULTIPLY:
        if (xf == nullptr) return FALSE;
        // The new matrix acts on points before the current one; MWT_RIGHTMULTIPLY makes it act
        // after.
        dc->state.xf = Combine(*xf, dc->state.xf);
        return TRUE;
    case MWT_RIGHTMULTIPLY:
        if (xf == nullptr) return FALSE;
        dc->state.xf = Combine(dc->state.xf, *xf);
        return TRUE;
    default: return FALSE;
    }
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, LPPOINT old) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return FALSE;
    if (old != nullptr) *old = dc->state.viewportOrg;
    dc->state.viewportOrg = POINT{x, y};
    return TRUE;
}

BOOL SetWindowOrgEx(HDC handle, int x, int y, LPPOINT old) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return FALSE;
    if (old != nullptr) *old = dc->state.windowOrg;
    dc->state.windowOrg = POINT{x, y};
    return TRUE;
}

BOOL LPtoDP(HDC handle, LPPOINT points, int count) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || (points == nullptr && count > 0)) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = GdiToDevice(dc, points[i].x, points[i].y);
    return TRUE;
}

BOOL DPtoLP(HDC handle, LPPOINT points, int count) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || (points == nullptr && count > 0)) return FALSE;
    const GdiState& s = dc->state;
    const XFORM& m = s.xf;
    bool transform = s.graphicsMode == GM_ADVANCED && !IsIdentity(m);
    double det = m.eM11 * m.eM22 - m.eM12 * m.eM21;
    for (int i = 0; i < count; ++i) {
        // Undoes GdiToDevice in reverse order: origins first, then the offset, then the matrix.
        // Device x 116 from the example there becomes 20, and (20 - 10) * 2 / 4 gives 5 again.
        double px = points[i].x - s.viewportOrg.x + s.windowOrg.x;
        double py = points[i].y - s.viewportOrg.y + s.windowOrg.y;
        if (transform) {
            double dx = px - m.eDx, dy = py - m.eDy;
            px = (dx * m.eM22 - dy * m.eM21) / det;
            py = (dy * m.eM11 - dx * m.eM12) / det;
        }
        points[i] = POINT{static_cast<LONG>(std::lround(px)), static_cast<LONG>(std::lround(py))};
    }
    return TRUE;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return CLR_INVALID;
    COLORREF old = dc->state.textColour;
    // Dropping the top byte keeps a stored colour from equalling CLR_INVALID, the failure answer.
    dc->state.textColour = colour & 0x00FFFFFFu;
    return old;
}

COLORREF GetTextColor(HDC handle) {
    HDC__* dc = GdiContext(handle);
    return dc ? dc->state.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr) return CLR_INVALID;
    COLORREF old = dc->state.bkColour;
    dc->state.bkColour = colour & 0x00FFFFFFu;
    return old;
}

COLORREF GetBkColor(HDC handle) {
    HDC__* dc = GdiContext(handle);
    return dc ? dc->state.bkColour : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
    HDC__* dc = GdiContext(handle);
    // Both modes are nonzero, so 0 can report a bad handle or mode.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = dc->state.bkMode;
    dc->state.bkMode = mode;
    return old;
}

int GetBkMode(HDC handle) {
    HDC__* dc = GdiContext(handle);
    return dc ? dc->state.bkMode : 0;
}

UINT SetTextAlign(HDC handle, UINT align) {
    HDC__* dc = GdiContext(handle);
    // Zero is a valid alignment (TA_LEFT with TA_TOP), so failure needs a different value.
    if (dc == nullptr) return GDI_ERROR;
    UINT old = dc->state.align;
    dc->state.align = align;
    return old;
}

UINT GetTextAlign(HDC handle) {
    HDC__* dc = GdiContext(handle);
    return dc ? dc->state.align : GDI_ERROR;
}
