// A widget painted with GDI into an off-screen surface of its own: the plain
// canvas, which the owner paints between BeginPreDraw and EndPreDraw, and the
// base of the text widgets and the gauge. GDI widgets stay in system memory.
#pragma once

#include <string>

#include "GraphicClass.h"
#include "gdi/gdi.h"

class GdiClass : public GraphicClass {
public:
    // The canvas starts filled with the key colour. A font is made when a
    // face is given (size in tenths of a point).
    GdiClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY, LONG hotLeft,
             LONG hotTop, LONG hotRight, LONG hotBottom, const char* face, LONG fontSize, COLORREF colorKey,
             bool colorKeyed, bool visible, bool enabled, const char* help, LONG type = GRAPHIC_TYPE_GDI);
    ~GdiClass() override;

    // A context of the surface; null when it cannot be had (a lost surface
    // also starts the recovery of every surface).
    HDC GetSurfaceDC();
    void ReleaseSurfaceDC(HDC dc);
    // A new surface of the canvas rectangle's size.
    void RebuildSurface();
    // Clears the surface to the key colour and hands out a context with a
    // transparent background, kept until EndPreDraw.
    HDC BeginPreDraw();
    void EndPreDraw();
    // The text in colour at the four neighbours of (x, y), on the context
    // taken by BeginPreDraw.
    void DrawOutlineText(LONG x, LONG y, const char* text, int length, COLORREF colour);
    // Measures text in the widget's font on a context of its surface: the
    // whole extent in *size (when given) and in *fit how many leading
    // characters lie within maxExtent pixels (when given). False when no
    // context of the surface can be had.
    bool MeasureText(const char* text, int length, int maxExtent, int* fit, SIZE* size);

    LONG draw(IDirectDrawSurface4* target) override;
    // A restored surface is cleared to the key colour; its picture is not
    // painted again.
    void ReloadSurface() override;
    bool PutInVideoMemory() override { return true; }
    bool PutInSystemMemory() override { return true; }

    // Fills the whole surface with colour through dc.
    void FillSurface(HDC dc, COLORREF colour);

    RECT m_rcCanvas;
    HDC m_hPreDrawDC = nullptr;
    HFONT m_hFont = nullptr;
};
