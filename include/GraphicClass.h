// The widget base of the drawing library. A widget has a position on its
// target surface, a hot rectangle where the mouse counts as over it (relative
// to x, y, inclusive at both ends), a surface it draws from and a draw
// rectangle where that surface's corners land (relative to x, y). The main
// program reads and writes the public fields directly.
#pragma once

#include <string>

#include "ddraw/ddraw.h"
#include "win/wintypes.h"

// Type codes of the widget classes.
enum : LONG {
    GRAPHIC_TYPE_SPRITE = 100,
    GRAPHIC_TYPE_BUTTON = 101,
    GRAPHIC_TYPE_SLIDER = 102,
    GRAPHIC_TYPE_GDI = 200,
    GRAPHIC_TYPE_LABEL = 201,
    GRAPHIC_TYPE_EDIT = 202,
    GRAPHIC_TYPE_LISTBOX = 203,
    GRAPHIC_TYPE_GAUGE = 204
};

class GraphicBaseClass {
public:
    virtual ~GraphicBaseClass() = default;
};

class GraphicClass : public GraphicBaseClass {
public:
    GraphicClass(const GraphicClass&) = delete;
    GraphicClass& operator=(const GraphicClass&) = delete;

    // Releases the surfaces, frees the user block and the help text and
    // leaves the master list.
    ~GraphicClass() override;
    // Offered every window message by the owner (mouse x in the low 16 bits
    // of lParam, y in the high 16); the base takes nothing and answers 0.
    virtual LONG MsgProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Moves the surface to a video-memory copy (the system-memory surface is
    // kept for falling back); false when that cannot be done.
    virtual bool PutInVideoMemory();
    // Back to the system-memory surface; always true.
    virtual bool PutInSystemMemory();
    virtual LONG draw(IDirectDrawSurface4* target) = 0;
    // Called after the display was lost.
    virtual void ReloadSurface() = 0;

    // Replaces the hover text with a copy of text (null clears it).
    void SetHelpText(const char* text);

    // The point of a mouse message: x in the low 16 bits of lParam, y in the
    // high 16, both unsigned.
    static LONG MouseX(LPARAM lParam) { return static_cast<LONG>(static_cast<DWORD>(lParam) & 0xFFFFu); }
    static LONG MouseY(LPARAM lParam) { return static_cast<LONG>((static_cast<DWORD>(lParam) >> 16) & 0xFFFFu); }
    // True when (mouseX, mouseY) lies in the hot rectangle placed at x, y,
    // both ends included.
    bool InHotRect(LONG mouseX, LONG mouseY) const {
        return m_lX + m_rcHot.left <= mouseX && mouseX <= m_lX + m_rcHot.right && m_lY + m_rcHot.top <= mouseY &&
               mouseY <= m_lY + m_rcHot.bottom;
    }

    // Links of the owner's widget list, managed by the owner.
    GraphicClass* m_pPrev = nullptr;
    GraphicClass* m_pNext = nullptr;
    LONG m_lType;
    std::string m_strName;
    LONG m_lX;
    LONG m_lY;
    RECT m_rcHot;
    DWORD m_dwFrameDelay;  // milliseconds; 0 = no animation
    IDirectDrawSurface4* m_pSurface = nullptr;
    IDirectDrawSurface4* m_pSysMemSurface = nullptr;  // non-null exactly while in video memory
    RECT m_rcDraw{0, 0, 0, 0};
    bool m_bColorKeyed;
    COLORREF m_crColorKey;
    char* m_pHelpText = nullptr;
    void* m_pUserBlock = nullptr;  // freed with free() by the destructor
    bool m_bVisible;
    bool m_bEnabled;

protected:
    GraphicClass(const std::string& name, LONG x, LONG y, DWORD frameDelay, LONG hotLeft, LONG hotTop, LONG hotRight,
                 LONG hotBottom, bool colorKeyed, COLORREF colorKey, bool visible, bool enabled, const char* help,
                 LONG type);

    // The blit of the widget's drawing: source rectangle `source` of the
    // surface to (dx, dy) on the target, clipped to the screen of the drawing
    // main object; once more after reloading every surface when one was lost.
    // An empty clipped source sends `outsideLine` and gives 1.
    LONG BlitClipped(IDirectDrawSurface4* target, RECT source, LONG dx, LONG dy, DWORD effects,
                     const char* outsideLine);
};
