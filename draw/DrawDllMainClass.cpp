// The drawing main object: set-up, fonts, drawing services, the master list
// of widgets and the recovery of their surfaces after the display was lost.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DrawDllMainClass.h"
#include "ddutil.h"
#include "drawTrace.h"
#include "masterList.h"
#include "win/winapi.h"

// Holds the DirectDraw device and the services built on it: fonts, blits, screenshots and the list
// of live widgets. Init makes an object the current one, which widget code reaches through this
// pointer, and DDInit then adopts a given device or sets up its own. When a blit finds its surface
// lost, NiceBlit has each listed widget reload its surface and tries again. The list and the
// reload flag belong to the whole library, not to one object, so they outlast a change of the
// current object.
DrawDllMainClass* gpDrawLibrary = nullptr;

namespace {

// One list for the library, whichever object is current.
GraphicClass* gMasterList[kMasterListSize] = {};
bool gReloading = false;

const char kFontProbe[] = "The quick brown fox jumped over the lazy dog0123456789";
// Only the first 40 of the 54 characters are measured, up to the end of "lazy". The reference
// width below is compared with exactly this stretch, so the two must change together.
constexpr int kFontProbeLength = 40;
constexpr double kFontProbeWidth = 222.0;

}  // namespace

void DrawTrace(const char* text) { OutputDebugStringA(text); }

DrawDllMainClass::DrawDllMainClass() = default;

DrawDllMainClass::~DrawDllMainClass() {
    // Surfaces and palette are released before the device they came from. A device that was handed
    // in is left alone, since DDInit took no reference to it.
    if (m_pDD != nullptr) {
        if (m_pDDSBack != nullptr) m_pDDSBack->Release();
        if (m_pDDSPrimary != nullptr) m_pDDSPrimary->Release();
        if (m_pPalette != nullptr) m_pPalette->Release();
        m_pDDSBack = nullptr;
        m_pDDSPrimary = nullptr;
        m_pPalette = nullptr;
        if (!m_bSharedDD) m_pDD->Release();
        m_pDD = nullptr;
    }
    // Another object may have become current through Init in the meantime; its pointer must
    // survive this destructor.
    if (gpDrawLibrary == this) gpDrawLibrary = nullptr;
}

void DrawDllMainClass::Init(bool exclusive, int mode, const char* artDirectory) {
    gpDrawLibrary = this;
    // Any number not listed, 2 included, gives 800 by 600.
    switch (mode) {
    case 0: m_lScreenWidth = 0, m_lScreenHeight = 0; break;
    case 1: m_lScreenWidth = 640, m_lScreenHeight = 480; break;
    case 3: m_lScreenWidth = 1024, m_lScreenHeight = 768; break;
    case 4: m_lScreenWidth = 1280, m_lScreenHeight = 1024; break;
    default: m_lScreenWidth = 800, m_lScreenHeight = 600; break;
    }
    // The stage leaves 6 pixels free at the left, top and right and 30 at the bottom: mode 1 gives
    // 6, 6 to 634, 450.
    m_rcStage = RECT{6, 6, m_lScreenWidth - 6, m_lScreenHeight - 30};
    // Kept whole: a path that grows too long for the file layer fails to
    // open instead of being cut to a different one.
    m_strArtDir = artDirectory ? artDirectory : "";
    m_bExclusive = exclusive;
}

// A given device stays the property of the caller and must outlive this object. The primary
// surface is cleared in that case, which turns ResetPalette into a no-op.
HRESULT DrawDllMainClass::DDInit(HWND window, IDirectDraw4* given) {
    if (given == nullptr) return OwnDisplayInit(window);
    m_pDD = given;
    m_bSharedDD = true;
    m_pDDSPrimary = nullptr;
    m_pDDSBack = nullptr;
    return DD_OK;
}

void DrawDllMainClass::EnableFontScaleCorrection(bool on, HWND window) {
    // Reset before measuring, because CreateFontA multiplies by this factor and the probe font has
    // to be made unscaled. A probe 444 wide then gives 222 / 444 = 0.5, and later fonts come out
    // half as large.
    m_dFontScale = 1.0;
    if (!on) return;
    HDC dc = ::GetDC(window);
    if (dc == nullptr) return;
    HFONT font = CreateFontA(dc, "Times New Roman", 100, 0, 0, true);
    LONG cx = 0;
    if (font != nullptr) {
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{0, 0};
        if (GetTextExtentPoint32A(dc, kFontProbe, kFontProbeLength, &size)) cx = size.cx;
        SelectObject(dc, old);
        DestroyFont(font);
    }
    ::ReleaseDC(window, dc);
    // Without a measurement the fonts stay as asked.
    m_dFontScale = cx > 0 ? kFontProbeWidth / cx : 1.0;
}

// Sizes are in tenths of a point, and width is a proportion of size, with 0 for the natural width.
// The caller owns the font and gives it back through DestroyFont; a null dc gives a null font.
HFONT DrawDllMainClass::CreateFontA(HDC dc, const char* face, int size, int width, int style, bool logical) {
    if (dc == nullptr) return nullptr;
    int saved = SaveDC(dc);
    // A world transform can only be changed in advanced mode. With transform and origins reset,
    // DPtoLP below converts a bare length, free of any offset; RestoreDC puts the caller's
    // settings back.
    SetGraphicsMode(dc, GM_ADVANCED);
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);

    double dpiX, dpiY;
    if (logical) {
        dpiX = GetDeviceCaps(dc, LOGPIXELSX);
        dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    } else {
        int mmX = GetDeviceCaps(dc, HORZSIZE), mmY = GetDeviceCaps(dc, VERTSIZE);
        // Physical resolution from the size in millimetres: 1920 pixels over 508 mm give 25.4 *
        // 1920 / 508 = 96. A device that reports 0 mm counts as 96 too.
        dpiX = mmX ? 25.4 * GetDeviceCaps(dc, HORZRES) / mmX : 96.0;
        dpiY = mmY ? 25.4 * GetDeviceCaps(dc, VERTRES) / mmY : 96.0;
    }
    int scaledSize = static_cast<int>(size * m_dFontScale);
    int scaledWidth = static_cast<int>(width * m_dFontScale);
    POINT pt{static_cast<LONG>(scaledWidth * dpiX / 72.0), static_cast<LONG>(scaledSize * dpiY / 72.0)};
    DPtoLP(dc, &pt, 1);

    LOGFONTA lf{};
    // A negative height asks for the height of the characters, not of the cell. Size 100 at 96
    // dpi, with one logical unit per pixel, gives 133, then 13.3 + 0.5, cut to 13, so -13.
    lf.lfHeight = -static_cast<LONG>(std::fabs(static_cast<double>(pt.y)) / 10.0 + 0.5);
    lf.lfWidth = 0;
    lf.lfWeight = (style & DRAWFONT_BOLD) ? FW_BOLD : FW_DONTCARE;
    lf.lfItalic = (style & DRAWFONT_ITALIC) ? 1 : 0;
    lf.lfUnderline = (style & DRAWFONT_UNDERLINE) ? 1 : 0;
    lf.lfStrikeOut = (style & DRAWFONT_STRIKEOUT) ? 1 : 0;
    // The structure was zeroed, so stopping one short of the array keeps a terminator even for a
    // name that is too long.
    if (face != nullptr) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);

    HFONT font = CreateFontIndirectA(&lf);
    // The first font serves only to learn the natural average width, which is then scaled by width
    // over size. With pt 66 by 133 and an average of 6, that is 66 * 6 / 133 + 0.5, cut to 3. The
    // font is deselected before it is deleted.
    if (font != nullptr && width != 0 && pt.y != 0) {
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        DeleteObject(font);
        lf.lfWidth =
            static_cast<LONG>(std::labs(pt.x) * static_cast<double>(tm.tmAveCharWidth) / std::labs(pt.y) + 0.5);
        font = CreateFontIndirectA(&lf);
    }
    RestoreDC(dc, saved);
    return font;
}

void DrawDllMainClass::DestroyFont(HFONT font) {
    if (font != nullptr) DeleteObject(font);
}

// Retries once after a lost surface and returns the second result, whatever it is. During a
// running reload the call to reload returns at once, so the retry can't recurse.
HRESULT DrawDllMainClass::NiceBlit(IDirectDrawSurface4* dest, LONG x, LONG y, IDirectDrawSurface4* source, RECT* rect,
                                   int colourKeyed, DWORD effects) {
    HRESULT hr = ::NiceBlit(dest, x, y, source, rect, colourKeyed, effects);
    if (hr == DDERR_SURFACELOST) {
        ReloadAllScreenSurfaces();
        hr = ::NiceBlit(dest, x, y, source, rect, colourKeyed, effects);
    }
    return hr;
}

HRESULT DrawDllMainClass::FilterPixelsThroughColor(IDirectDrawSurface4* surface, COLORREF colour) {
    return FilterSurfaceThroughColor(surface, colour);
}

HRESULT DrawDllMainClass::MovePixelsTowardColor(IDirectDrawSurface4* surface, float t, COLORREF colour) {
    return MoveSurfaceTowardColor(surface, t, colour);
}

// The folder is joined as it stands, so it must bring its own closing separator: "shots/" with
// counter 7 gives "shots/ScrShot07.bmp". The counter moves on even when saving fails.
HRESULT DrawDllMainClass::TakeScreenShot(const char* directory, IDirectDrawSurface4* surface) {
    char number[16];
    std::snprintf(number, sizeof(number), "%02d", static_cast<int>(m_lScreenShotCounter));
    // Built whole: a long folder gives a path that fails to open, never a
    // cut one that names another file.
    std::string name = std::string(directory ? directory : "") + "ScrShot" + number + ".bmp";
    ++m_lScreenShotCounter;
    return DDSaveSurfaceAsBitmap(name.c_str(), surface);
}

HRESULT DrawDllMainClass::TestCooperativeLevel() {
    return m_pDD != nullptr ? m_pDD->TestCooperativeLevel() : DDERR_INVALIDOBJECT;
}

void DrawDllMainClass::ReloadAllScreenSurfaces() {
    // A reload that meets a lost surface again does not start another.
    if (gReloading) return;
    gReloading = true;
    for (GraphicClass* widget : gMasterList)
        if (widget != nullptr) widget->ReloadSurface();
    if (m_pDD != nullptr) m_pDD->RestoreAllSurfaces();
    gReloading = false;
}

// Takes the first free slot, so the list order is not the order of creation once slots were freed.
// A widget added twice fills two slots, and MasterListRemove clears just the first of them.
bool MasterListAdd(GraphicClass* widget) {
    for (GraphicClass*& slot : gMasterList) {
        if (slot == nullptr) {
            slot = widget;
            return true;
        }
    }
    return false;
}

void MasterListRemove(GraphicClass* widget) {
    if (widget == nullptr) return;
    for (GraphicClass*& slot : gMasterList) {
        if (slot == widget) {
            slot = nullptr;
            return;
        }
    }
}

GraphicClass* DrawDllMainClass::Enlist(GraphicClass* widget) {
    // A full list: the widget works, but is left out of recovery and reports.
    if (widget != nullptr && !MasterListAdd(widget)) DrawTrace("ERROR: DrawDllMainClass: Enlist(): master list full\n");
    return widget;
}

void DrawDllMainClass::RemoveObjectFromMaster(GraphicClass* widget) { MasterListRemove(widget); }

// Reports and deletes each widget still listed, so pointers that callers still hold to them are
// dead afterwards. The name is copied into the line before the delete.
void DrawDllMainClass::DebugPrintMasterList() {
    for (GraphicClass*& slot : gMasterList) {
        if (slot == nullptr) continue;
        GraphicClass* widget = slot;
        std::string line = "************ WARNING ************** " + widget->m_strName + "\n";
        DrawTrace(line.c_str());
        delete widget;
        slot = nullptr;
    }
}

int DrawDllMainClass::MasterListCount() const {
    int n = 0;
    for (GraphicClass* widget : gMasterList) n += widget != nullptr;
    return n;
}

HRESULT DrawDllMainClass::FlipToGDISurface() {
    return m_pDD != nullptr ? m_pDD->FlipToGDISurface() : DDERR_INVALIDOBJECT;
}

void DrawDllMainClass::ResetPalette() {
    if (m_pDDSPrimary != nullptr && m_pPalette != nullptr) m_pDDSPrimary->SetPalette(m_pPalette);
}
