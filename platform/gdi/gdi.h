// Device contexts on surfaces, under the names the drawing code calls:
// fonts and text, pens and brushes, rectangles and lines, single pixels and
// device-independent bitmaps. Every colour reaches the 5-6-5 pixels through
// ColorRefTo565 (gdi/colour565.h). Text is 8-bit Windows-1252, drawn with
// FreeType from the Liberation fonts without anti-aliasing: "Times New Roman"
// (and "Times New Roman Bold") is Liberation Serif, which has its metrics;
// a font without a face name is Liberation Sans. The logical resolution is
// 96 dots per inch; coordinates are pixels (the text mapping mode).
//
// Pens are one pixel wide whatever width they are given. The world transform
// moves the points a drawing call is given (rectangle corners, line ends, text
// origins); it does not scale glyphs.
#pragma once

#include "gdi/colour565.h"
#include "gdi/gditypes.h"
#include "win/wintypes.h"

// ---- Constants ------------------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2

#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u

#define TA_NOUPDATECP 0u
#define TA_UPDATECP 1u
#define TA_LEFT 0u
#define TA_RIGHT 2u
#define TA_CENTER 6u
#define TA_TOP 0u
#define TA_BOTTOM 8u
#define TA_BASELINE 24u

#define GM_COMPATIBLE 1
#define GM_ADVANCED 2
#define MWT_IDENTITY 1u
#define MWT_LEFTMULTIPLY 2u
#define MWT_RIGHTMULTIPLY 3u

#define PS_SOLID 0
#define PS_NULL 5

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
#define LF_FACESIZE 32

// GetDeviceCaps indices.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

#define DIB_RGB_COLORS 0u
#define DIB_PAL_COLORS 1u
#define SRCCOPY 0x00CC0020u
#define GDI_ERROR 0xFFFFFFFFu

// ---- Records ----------------------------------------------------------------
struct LOGFONTA {
    LONG lfHeight;  // < 0: em height in pixels; > 0: cell height; 0: default
    LONG lfWidth;   // average character width; 0: natural
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

struct XFORM {
    float eM11, eM12, eM21, eM22, eDx, eDy;
};

// ---- Contexts ---------------------------------------------------------------
// The window's context: measures text at 96 dpi on an 800 x 600 device; it
// holds no pixels, so drawing through it changes nothing.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);  // a positive level, or -1 for the last saved
int GetDeviceCaps(HDC dc, int index);
int SetGraphicsMode(HDC dc, int mode);
int GetGraphicsMode(HDC dc);
BOOL SetWorldTransform(HDC dc, const XFORM* xf);  // GM_ADVANCED only
BOOL GetWorldTransform(HDC dc, XFORM* xf);
BOOL ModifyWorldTransform(HDC dc, const XFORM* xf, DWORD mode);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);
BOOL LPtoDP(HDC dc, LPPOINT points, int count);

// ---- Objects ----------------------------------------------------------------
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirectA(const LOGFONTA* font);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(int index);
// Returns the object of the same kind that was selected, or null.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// An object still selected in a context is freed once no context holds it.
BOOL DeleteObject(HGDIOBJ object);

// ---- Text -------------------------------------------------------------------
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size);
// fit: how many leading characters lie within maxExtent pixels (when fit is
// given); partial: the extent after each character; size: the whole text.
BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int length, int maxExtent, INT* fit, INT* partial, LPSIZE size);
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx);

// ---- Drawing ----------------------------------------------------------------
// Outline with the pen and inside with the brush, right and bottom edges
// excluded; with the null pen the filled area is one pixel smaller each way.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
// Draws from the current position up to, not including, the end point.
BOOL LineTo(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);  // the colour set, or CLR_INVALID
COLORREF GetPixel(HDC dc, int x, int y);                   // CLR_INVALID outside the device
// Copies a 1, 4, 8, 16, 24 or 32-bit DIB (BI_RGB, or BI_BITFIELDS at 16 and
// 32 bits; rows in either order) with SRCCOPY, stretching by nearest pixel
// when the sizes differ. The source rectangle must lie inside the bitmap; the
// bits must hold every row of it. Returns the rows drawn, 0 on failure.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
