// Pens, brushes and fonts: creation, the stock objects, selection into a
// context and deletion. Handles are checked against the set of live objects,
// so a stale or foreign handle is refused instead of followed.
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "gdi/gdiInternal.h"

namespace {

// Creates pens, brushes and fonts, swaps them in and out of contexts, and frees them once nothing
// holds them. Creation puts the object in a shared set guarded by one mutex, and SelectObject and
// DeleteObject look a handle up there before following it. Each context state counts as one hold
// on its pen, brush and font. Deleting a held object only marks it, and the GdiLetGo that drops
// the last hold frees it; stock objects are never freed.
std::mutex& RegistryLock() {
    static std::mutex m;
    return m;
}

std::unordered_set<HGDIOBJ__*>& Registry() {
    static auto* live = new std::unordered_set<HGDIOBJ__*>();
    return *live;
}

template <typename T>
T* Register(T* object) {
    // Passes a failed nothrow allocation through as a null handle.
    if (object == nullptr) return nullptr;
    std::lock_guard<std::mutex> hold(RegistryLock());
    Registry().insert(object);
    return object;
}

template <typename T>
T* MakeStock(T* object) {
    object->stock = true;
    return Register(object);
}

// Removes the handle from the set before the memory goes, so a lookup can't find a deleted object.
// The delete runs outside the registry lock, so the FreeType lock taken by a font's destructor
// doesn't nest inside it.
void Free(HGDIOBJ__* object) {
    {
        std::lock_guard<std::mutex> hold(RegistryLock());
        Registry().erase(object);
    }
    delete object;
}

LOGFONTA StockFontOf(LONG height) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    return lf;
}

}  // namespace

bool GdiIsObject(HGDIOBJ object) {
    if (object == nullptr) return false;
    std::lock_guard<std::mutex> hold(RegistryLock());
    return Registry().count(object) != 0;
}

void GdiHold(HGDIOBJ__* object) {
    if (object != nullptr) ++object->selections;
}

void GdiLetGo(HGDIOBJ__* object) {
    if (object == nullptr) return;
    if (--object->selections <= 0 && object->deletePending && !object->stock) Free(object);
}

// A copied state needs its own holds, dropped later by one GdiLetGoState; without them, releasing
// one copy could free objects the other still points at.
void GdiHoldState(const GdiState& s) {
    GdiHold(s.pen);
    GdiHold(s.brush);
    GdiHold(s.font);
}

void GdiLetGoState(const GdiState& s) {
    GdiLetGo(s.pen);
    GdiLetGo(s.brush);
    GdiLetGo(s.font);
}

// Stock objects live as long as the process.
GdiPen* GdiStockPen(int index) {
    // The first call creates all three pens, whichever index is asked for. An unknown index gives
    // null, which GetStockObject relies on to move on to brushes and fonts.
    static GdiPen* white = MakeStock(new GdiPen(PS_SOLID, RGB(255, 255, 255)));
    static GdiPen* black = MakeStock(new GdiPen(PS_SOLID, RGB(0, 0, 0)));
    static GdiPen* none = MakeStock(new GdiPen(PS_NULL, 0));
    switch (index) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    default: return nullptr;
    }
}

GdiBrush* GdiStockBrush(int index) {
    static GdiBrush* white = MakeStock(new GdiBrush(false, RGB(255, 255, 255)));
    static GdiBrush* light = MakeStock(new GdiBrush(false, RGB(192, 192, 192)));
    static GdiBrush* grey = MakeStock(new GdiBrush(false, RGB(128, 128, 128)));
    static GdiBrush* dark = MakeStock(new GdiBrush(false, RGB(64, 64, 64)));
    static GdiBrush* black = MakeStock(new GdiBrush(false, RGB(0, 0, 0)));
    static GdiBrush* none = MakeStock(new GdiBrush(true, 0));
    switch (index) {
    case WHITE_BRUSH: return white;
    case LTGRAY_BRUSH: return light;
    case GRAY_BRUSH: return grey;
    case DKGRAY_BRUSH: return dark;
    case BLACK_BRUSH: return black;
    case NULL_BRUSH: return none;
    default: return nullptr;
    }
}

// The system font: a 16-pixel cell in the sans face; the dialog font is
// smaller.
GdiFont* GdiStockFont(int index) {
    // Positive 16 sets the cell height, negative 11 the em height. A stock font is registered even
    // when no face was loaded, so its users must check GdiFontReady.
    static GdiFont* system = MakeStock(new GdiFont(StockFontOf(16)));
    static GdiFont* gui = MakeStock(new GdiFont(StockFontOf(-11)));
    switch (index) {
    case SYSTEM_FONT: return system;
    case DEFAULT_GUI_FONT: return gui;
    default: return nullptr;
    }
}

// Depends on pen, brush and font indexes being distinct; a shared value would resolve to the pen.
HGDIOBJ GetStockObject(int index) {
    if (GdiPen* p = GdiStockPen(index)) return p;
    if (GdiBrush* b = GdiStockBrush(index)) return b;
    if (GdiFont* f = GdiStockFont(index)) return f;
    return nullptr;
}

HPEN CreatePen(int style, int, COLORREF colour) {
    // Other styles become solid, and the width argument is ignored because GdiPen has no field for
    // it.
    if (style != PS_SOLID && style != PS_NULL) style = PS_SOLID;
    return Register(new (std::nothrow) GdiPen(style, colour & 0x00FFFFFFu));
}

HBRUSH CreateSolidBrush(COLORREF colour) { return Register(new (std::nothrow) GdiBrush(false, colour & 0x00FFFFFFu)); }

HFONT CreateFontIndirectA(const LOGFONTA* pic) {
    if (pic == nullptr) return nullptr;
    LOGFONTA lf = *pic;
    // The caller's array may be full with no terminator, and Lower would then read past it.
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    GdiFont* font = new (std::nothrow) GdiFont(lf);
    if (font == nullptr) return nullptr;
    if (!GdiFontReady(font)) {
        delete font;
        return nullptr;
    }
    return Register(font);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face != nullptr) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || !GdiIsObject(object) || object->deletePending) return nullptr;
    HGDIOBJ__* old = nullptr;
    switch (object->kind) {
    case GDI_PEN:
        old = dc->state.pen;
        dc->state.pen = static_cast<GdiPen*>(object);
        break;
    case GDI_BRUSH:
        old = dc->state.brush;
        dc->state.brush = static_cast<GdiBrush*>(object);
        break;
    case GDI_FONT:
        old = dc->state.font;
        dc->state.font = static_cast<GdiFont*>(object);
        break;
    }
    // Holding the new object first means that reselecting the current one takes its count from 1
    // to 2 and back, without touching zero.
    GdiHold(object);
    // The old object is handed back to the caller, who may delete it at once.
    GdiLetGo(old);
    return old;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!GdiIsObject(object)) return FALSE;
    if (object->stock) return TRUE;
    if (object->selections > 0) {
        // A pen held by the current state and one saved state has a count of 2, so it is freed at
        // the second GdiLetGo. The handle stays in the set until then, but SelectObject refuses it
        // from now on.
        object->deletePending = true;
        return TRUE;
    }
    Free(object);
    return TRUE;
}
