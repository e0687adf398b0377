// The one conversion between COLORREF values and the 16-bit 5-6-5 pixels of
// every surface. Pens, brushes, text, single pixels and bitmaps all paint
// through ColorRefTo565, and colour keys are found by painting a pixel, so a
// key always equals what was painted in that colour.
#pragma once

#include "win/wintypes.h"

// Truncation: red and blue keep their top 5 bits, green its top 6.
inline WORD ColorRefTo565(COLORREF c) {
    return static_cast<WORD>(((GetRValue(c) >> 3) << 11) | ((GetGValue(c) >> 2) << 5) | (GetBValue(c) >> 3));
}

// Widening by shifting (full green reads back as 252, full red as 248), so
// that ColorRefTo565(Color565ToColorRef(p)) == p for every pixel p.
inline COLORREF Color565ToColorRef(WORD p) {
    return RGB(((p >> 11) & 0x1F) << 3, ((p >> 5) & 0x3F) << 2, (p & 0x1F) << 3);
}
