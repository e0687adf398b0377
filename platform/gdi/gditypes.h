// Records and constants of the drawing interface that both the device
// contexts and the surfaces use. The bitmap records describe a BMP in memory
// (they are filled field by field from file bytes, never read as raw memory).
#pragma once

#include "win/wintypes.h"

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
typedef PALETTEENTRY* LPPALETTEENTRY;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: rows bottom-up; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

// The header and its colour table. With BI_BITFIELDS the first three entries
// hold the red, green and blue masks (each entry read as a little-endian
// 32-bit word: blue | green << 8 | red << 16 | reserved << 24).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};
typedef BITMAPINFO* LPBITMAPINFO;

// biCompression values as stored in BMP files.
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3

// The mask word kept in a colour-table entry (see BITMAPINFO).
inline DWORD RgbQuadAsMask(const RGBQUAD& q) {
    return static_cast<DWORD>(q.rgbBlue) | (static_cast<DWORD>(q.rgbGreen) << 8) |
           (static_cast<DWORD>(q.rgbRed) << 16) | (static_cast<DWORD>(q.rgbReserved) << 24);
}
inline RGBQUAD MaskAsRgbQuad(DWORD mask) {
    return RGBQUAD{static_cast<BYTE>(mask), static_cast<BYTE>(mask >> 8), static_cast<BYTE>(mask >> 16),
                   static_cast<BYTE>(mask >> 24)};
}

#define CLR_INVALID 0xFFFFFFFFu
