// What the device contexts and drawing objects are inside this layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/gdi.h"

enum GdiKind { GDI_PEN, GDI_BRUSH, GDI_FONT };

struct GdiFontData;  // FreeType face, size and glyph cache (gdiFont.cpp)

// The common head of every drawing object; the handle points at it.
struct HGDIOBJ__ {
    GdiKind kind;
    bool stock = false;
    int selections = 0;  // context states (current or saved) holding it
    bool deletePending = false;
    explicit HGDIOBJ__(GdiKind k) : kind(k) {}
    virtual ~HGDIOBJ__() = default;
};

struct GdiPen : HGDIOBJ__ {
    int style;
    COLORREF colour;
    GdiPen(int s, COLORREF c) : HGDIOBJ__(GDI_PEN), style(s), colour(c) {}
};

struct GdiBrush : HGDIOBJ__ {
    bool null;
    COLORREF colour;
    GdiBrush(bool n, COLORREF c) : HGDIOBJ__(GDI_BRUSH), null(n), colour(c) {}
};

struct GdiFont : HGDIOBJ__ {
    LOGFONTA lf;
    std::unique_ptr<GdiFontData> data;  // null when no font file could be loaded
    explicit GdiFont(const LOGFONTA& l);
    ~GdiFont() override;
};

struct GdiState {
    GdiPen* pen;
    GdiBrush* brush;
    GdiFont* font;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    int graphicsMode = GM_COMPATIBLE;
    XFORM xf{1, 0, 0, 1, 0, 0};
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
};

struct HDC__ {
    uint16_t* pixels = nullptr;  // null for the window's context
    LONG stride = 0;             // pixels per row
    LONG width = 0;
    LONG height = 0;
    GdiState state;
    std::vector<GdiState> saved;
};

// ---- Objects (gdiObjects.cpp) ----
bool GdiIsObject(HGDIOBJ object);
// Counts a context state's hold on an object; the last release of an object
// whose deletion was asked frees it.
void GdiHold(HGDIOBJ__* object);
void GdiLetGo(HGDIOBJ__* object);
void GdiHoldState(const GdiState& s);
void GdiLetGoState(const GdiState& s);
GdiPen* GdiStockPen(int index);
GdiBrush* GdiStockBrush(int index);
GdiFont* GdiStockFont(int index);

// ---- Contexts (gdiDC.cpp) ----
// Null unless dc is a live context.
HDC__* GdiContext(HDC dc);
// Logical point to device pixel.
POINT GdiToDevice(const HDC__* dc, LONG x, LONG y);

// ---- Pixels (gdiDraw.cpp) ----
// Fills the device rectangle [left, right) x [top, bottom), clipped.
void GdiFillDevice(HDC__* dc, LONG left, LONG top, LONG right, LONG bottom, uint16_t pixel);

// ---- Fonts (gdiFont.cpp) ----
struct GdiGlyph {
    int advance = 0;
    int left = 0;  // from the pen position to the first column of the mask
    int top = 0;   // from the baseline up to the first row of the mask
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask;  // width x height, 1 where the glyph is inked
};
struct GdiFontMetrics {
    TEXTMETRICA tm;
    int underlinePosition;  // pixels below the baseline
    int underlineThickness;
    int strikeoutPosition;  // pixels above the baseline
    int strikeoutThickness;
};
// False when the font has no usable face.
bool GdiFontReady(GdiFont* font);
const GdiFontMetrics& GdiMetrics(GdiFont* font);
// The glyph of a Windows-1252 character.
const GdiGlyph& GdiGlyphOf(GdiFont* font, unsigned char c);
