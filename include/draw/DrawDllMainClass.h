// The one device object of the drawing library. The main program makes it at
// start-up, gives it the screen mode, the art folder and the render engine's
// DirectDraw object, and then asks it for every widget, for blits that survive
// lost surfaces, pixel filters, fonts and screenshots, and for the recovery of
// every widget surface after the display was lost. It keeps a master list of
// the live widgets for that recovery and for a leak report at shut-down.
#pragma once

#include <string>

#include "GraphicClass.h"
#include "WidgetInterfaces.h"
#include "ddraw/ddraw.h"
#include "gdi/gdi.h"
#include "win/wintypes.h"

class DrawDllMainClass;

// The library's own pointer to the object, set by Init; widgets reach the
// object through it.
extern DrawDllMainClass* gpDrawLibrary;

constexpr int kMasterListSize = 3000;

// Font style flags of DrawDllMainClass::CreateFontA.
#define DRAWFONT_BOLD 0x1
#define DRAWFONT_ITALIC 0x2
#define DRAWFONT_UNDERLINE 0x4
#define DRAWFONT_STRIKEOUT 0x8

class DrawDllMainClass {
public:
    DrawDllMainClass();
    // Releases the surfaces and palette held, and the DirectDraw object unless
    // it was handed in.
    ~DrawDllMainClass();
    DrawDllMainClass(const DrawDllMainClass&) = delete;
    // Copies every field (the objects are shared, not referenced again).
    DrawDllMainClass& operator=(const DrawDllMainClass&) = default;

    // Makes this the library's object; screen size by mode (0: 0 x 0,
    // 1: 640 x 480, 3: 1024 x 768, 4: 1280 x 1024, any other: 800 x 600).
    void Init(bool exclusive, int mode, const char* artDirectory);
    // With a DirectDraw object given: keeps it (never releasing it) and
    // answers 0. Without one: the object's own display path.
    HRESULT DDInit(HWND window, IDirectDraw4* given);
    // Scales every font so that the width of a probe text in "Times New
    // Roman" matches the one the layouts were made for.
    void EnableFontScaleCorrection(bool on, HWND window);
    double GetFontScaleModifier() const { return m_dFontScale; }

    // ---- Widget factories: the caller owns the widget ----
    GraphicClass* MakeSprite(const std::string& name, const char* artFile, LONG x, LONG y, LONG originX, LONG originY,
                             LONG columns, LONG rows, unsigned short* sequences, LONG initialSequence, DWORD frameDelay,
                             LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                             COLORREF colorKey, bool visible, bool enabled, const char* help);
    GraphicClass* MakeButton(ButtonInterfaceClass* callback, const std::string& name, const char* artFile, LONG x,
                             LONG y, LONG originX, LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight,
                             LONG hotBottom, bool colorKeyed, COLORREF colorKey, bool visible, bool enabled,
                             bool toggle, bool hoverFrames, LONG states, const char* help);
    GraphicClass* MakeSlider(SliderInterfaceClass* callback, const std::string& name, const char* artFile, LONG originX,
                             LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                             COLORREF colorKey, bool visible, bool enabled, LONG startX, LONG startY, LONG endX,
                             LONG endY, LONG minimum, LONG maximum, LONG steps, const char* help);
    GraphicClass* MakeGdi(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
                          LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, const char* face, LONG fontSize,
                          COLORREF colorKey, bool colorKeyed, bool visible, bool enabled, const char* help);
    GraphicClass* MakeLabel(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX,
                            LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                            COLORREF outlineColor, bool outline, bool colorKeyed, bool autoSize, bool visible,
                            const char* help);
    GraphicClass* MakeEmbossLabel(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX,
                                  LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                                  IDirectDrawSurface4* background, bool visible, const char* help);
    GraphicClass* MakeEdit(EditInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width,
                           LONG height, LONG originX, LONG originY, const char* face, LONG fontSize, COLORREF textColor,
                           COLORREF colorKey, COLORREF selectionTextColor, COLORREF selectionBackColor,
                           COLORREF outlineColor, bool outline, bool colorKeyed, bool visible, bool enabled,
                           const char* help);
    GraphicClass* MakeListbox(ListboxInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width,
                              LONG height, LONG originX, LONG originY, const char* face, LONG fontSize,
                              COLORREF textColor, COLORREF colorKey, COLORREF outlineColor, bool outline,
                              bool colorKeyed, bool visible, bool enabled, LONG itemLimit, bool dropOldest,
                              const char* help);
    GraphicClass* MakeGauge(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX,
                            LONG originY, COLORREF barColor, COLORREF colorKey, COLORREF outlineColor,
                            bool useOutlineColor, bool colorKeyed, bool visible, const char* help);

    // ---- Drawing services ----
    // The blit routine; on a lost surface every widget surface is reloaded and
    // the blit tried once more.
    HRESULT NiceBlit(IDirectDrawSurface4* dest, LONG x, LONG y, IDirectDrawSurface4* source, RECT* rect,
                     int colourKeyed, DWORD effects);
    HRESULT FilterPixelsThroughColor(IDirectDrawSurface4* surface, COLORREF colour);
    HRESULT MovePixelsTowardColor(IDirectDrawSurface4* surface, float t, COLORREF colour);
    // Writes directory + "ScrShot" + two-digit counter + ".bmp"; the counter
    // goes up by one each time.
    HRESULT TakeScreenShot(const char* directory, IDirectDrawSurface4* surface);
    // size and width in tenths of a point (width 0: natural); style flags
    // DRAWFONT_*; logical: the context's logical resolution, else its
    // physical one.
    HFONT CreateFontA(HDC dc, const char* face, int size, int width, int style, bool logical);
    void DestroyFont(HFONT font);

    // ---- Display loss and shut-down ----
    HRESULT TestCooperativeLevel();
    void ReloadAllScreenSurfaces();
    void RemoveObjectFromMaster(GraphicClass* widget);
    // Reports ("************ WARNING ************** <name>") and deletes every
    // widget still listed.
    void DebugPrintMasterList();

    // ---- Accessors ----
    bool IsExclusive() const { return m_bExclusive; }
    IDirectDraw4* GetDD() const { return m_pDD; }
    IDirectDrawSurface4* GetDDSPrimary() const { return m_pDDSPrimary; }
    IDirectDrawSurface4* GetDDSBack() const { return m_pDDSBack; }
    LONG GetLastErr() const { return m_lLastError; }
    const char* GetArtDir() const { return m_strArtDir.c_str(); }
    LONG GetScreenWidth() const { return m_lScreenWidth; }
    LONG GetScreenHeight() const { return m_lScreenHeight; }
    HRESULT FlipToGDISurface();
    void ResetPalette();

    // ---- The object's own display path ----
    HWND CreateDrawWindow(DWORD exStyle, const char* className, const char* title, DWORD style, HINSTANCE instance);
    bool DDSetResolution(LONG width, LONG height, LONG bitsPerPixel);
    bool PageFlip(HWND window);
    void LoadPalette(const char* name, const char* directory);

    // Widgets listed now (for tests and reports).
    int MasterListCount() const;

    IDirectDrawPalette* m_pPalette = nullptr;
    IDirectDrawSurface4* m_pDDSPrimary = nullptr;
    IDirectDrawSurface4* m_pDDSBack = nullptr;
    bool m_bExclusive = false;
    bool m_bSharedDD = false;
    IDirectDraw4* m_pDD = nullptr;
    LONG m_lScreenShotCounter = 1;
    double m_dFontScale = 1.0;
    std::string m_strArtDir;
    LONG m_lLastError = 0;
    LONG m_lWindowWidth = 0;
    LONG m_lWindowHeight = 0;
    LONG m_lClientX = 0;
    LONG m_lClientY = 0;
    LONG m_lScreenWidth = 0;
    LONG m_lScreenHeight = 0;
    RECT m_rcStage{0, 0, 0, 0};

private:
    HRESULT OwnDisplayInit(HWND window);
    // Enters a new widget in the first free slot of the master list.
    GraphicClass* Enlist(GraphicClass* widget);
};
