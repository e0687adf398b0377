// Emboss labels: the text stamped into four shaded copies of the background
// through two work canvases, one holding the letters as holes (magenta key)
// and one cutting the copy to the letters (red key).
#include "EmbossLabelClass.h"

#include <algorithm>
#include <array>

#include "DrawDllMainClass.h"
#include "ddutil.h"
#include "win/winapi.h"

namespace {

// Gives a label raised letters by stamping its text several times, slightly shifted, out of
// lighter and darker copies of the background beneath it. SetText measures the text and calls
// Emboss, which builds the picture in the label's own surface. If any part of that fails,
// PaintPlain clears the surface and writes the text in a single colour. The background is read
// only when the text is set, so a later change to it does not show until the next SetText.
constexpr LONG kEmbossMargin = 7;  // the deepest shadow lies 6 pixels down and right
// The two keys must differ: the hole canvas contains both colours at once, and only this one may
// be transparent there.
constexpr COLORREF kHoleKey = 0xFF00FF;
constexpr COLORREF kCutKey = 0x0000FF;

// dwSize has to be filled in before GetSurfaceDesc accepts the structure. The 0 for a null or
// failing surface makes the composition size zero or less, and Emboss then gives up.
LONG SurfaceWidth(IDirectDrawSurface4* s) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    return s != nullptr && s->GetSurfaceDesc(&d) == DD_OK ? static_cast<LONG>(d.dwWidth) : 0;
}

LONG SurfaceHeight(IDirectDrawSurface4* s) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    return s != nullptr && s->GetSurfaceDesc(&d) == DD_OK ? static_cast<LONG>(d.dwHeight) : 0;
}

// A copy of the rectangle of the background, tried once more after every
// surface was reloaded.
IDirectDrawSurface4* CopyOf(IDirectDrawSurface4* background, RECT rect) {
    // The caller releases the copy. gpDrawLibrary must be set, which Emboss checks before it comes
    // here.
    IDirectDrawSurface4* copy = DDMakeSurfaceFromSurface(gpDrawLibrary->GetDD(), background, &rect);
    if (copy == nullptr) {
        gpDrawLibrary->ReloadAllScreenSurfaces();
        copy = DDMakeSurfaceFromSurface(gpDrawLibrary->GetDD(), background, &rect);
    }
    return copy;
}

}  // namespace

EmbossLabelClass::EmbossLabelClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX,
                                   LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                                   IDirectDrawSurface4* background, bool visible, const char* help, LONG type)
    : GdiClass(name, x, y, width, height, originX, originY, 0, 0, width, height, face, fontSize, colorKey, true,
               visible, false, help, type),
      m_crText(textColor),
      m_crKey(colorKey),
      m_pBackground(background) {
    // Runs after the members are set, since Emboss already reads the background.
    SetText("");
}

// Empty text, or text that can't be measured, counts as 1 by 1. The canvas rectangle covers the
// bare text size, without the margin for the shadow.
void EmbossLabelClass::SetText(const char* text) {
    m_strText = text ? text : "";
    SIZE size{1, 1};
    if (!m_strText.empty() && !MeasureText(m_strText.c_str(), static_cast<int>(m_strText.size()), 0, nullptr, &size))
        size = SIZE{1, 1};
    m_rcCanvas = RECT{0, 0, size.cx, size.cy};
    if (!Emboss(size.cx, size.cy)) PaintPlain(size.cx, size.cy);
}

// False means the label must be painted plainly. The surface may be partly stamped by then, which
// does no harm, because PaintPlain fills it first.
bool EmbossLabelClass::Emboss(LONG textWidth, LONG textHeight) {
    if (m_pSurface == nullptr || m_pBackground == nullptr || gpDrawLibrary == nullptr) return false;
    // The composition covers the text and its shadow, as far as both the
    // label's surface and the background reach under the label.
    const LONG left = m_lX + m_rcDraw.left, top = m_lY + m_rcDraw.top;
    if (left < 0 || top < 0) return false;
    // For a text 100 wide, a label surface of 120 and a background of 640 with the label at 560,
    // this is the least of 107, 120 and 80, so 80.
    const LONG w = std::min({textWidth + kEmbossMargin, SurfaceWidth(m_pSurface), SurfaceWidth(m_pBackground) - left});
    const LONG h =
        std::min({textHeight + kEmbossMargin, SurfaceHeight(m_pSurface), SurfaceHeight(m_pBackground) - top});
    if (w <= 0 || h <= 0) return false;
    const RECT under{left, top, left + w, top + h};

    // Starts out null, so the release loop at the end can run even when some of the copies failed.
    std::array<IDirectDrawSurface4*, 4> copies{};
    bool copied = true;
    for (IDirectDrawSurface4*& c : copies) {
        c = CopyOf(m_pBackground, under);
        copied = copied && c != nullptr;
    }
    GdiClass* holes = nullptr;
    GdiClass* cut = nullptr;
    if (copied) {
        // Copy 0 stays as it is for the ground, copy 1 goes toward white, and copies 2 and 3 go
        // toward near black, 3 by the smaller step.
        MoveSurfaceTowardColor(copies[1], 0.5f, 0xFFFFFF);
        MoveSurfaceTowardColor(copies[2], 0.5f, 0x010101);
        MoveSurfaceTowardColor(copies[3], 0.25f, 0x010101);
        holes = static_cast<GdiClass*>(gpDrawLibrary->MakeGdi("EmbossWorkSurface", 0, 0, w, h, 0, 0, 0, 0, 0, 0,
                                                              nullptr, 0, kHoleKey, true, true, true, nullptr));
        cut = static_cast<GdiClass*>(gpDrawLibrary->MakeGdi("EmCompWorkSurface", 0, 0, w, h, 0, 0, 0, 0, 0, 0, nullptr,
                                                            0, kCutKey, true, true, true, nullptr));
    }
    // copied is tested first: without the copies, both canvas pointers are still null.
    bool done = copied && holes->m_pSurface != nullptr && cut->m_pSurface != nullptr;
    if (done) {
        RECT whole{0, 0, w, h};
        // The label starts as the plain background; what lies beyond the
        // composition (left from a longer text) is cleared.
        if (HDC dc = GetSurfaceDC()) {
            FillSurface(dc, m_crKey);
            ReleaseSurfaceDC(dc);
        }
        done = gpDrawLibrary->NiceBlit(m_pSurface, 0, 0, copies[0], &whole, 0, 0) == DD_OK;
        struct stamp_t {
            IDirectDrawSurface4* copy;
            LONG offset;
        };
        // Order matters, since later stamps cover earlier ones: light edge at 0 and 1, shadow from
        // 6 back to 3, and the face at 2 on top. An offset beyond 6 would need a larger
        // kEmbossMargin.
        const stamp_t stamps[] = {{copies[1], 0}, {copies[1], 1}, {copies[2], 6}, {copies[2], 5},
                                  {copies[2], 4}, {copies[2], 3}, {copies[3], 2}};
        for (const stamp_t& s : stamps) {
            if (!done) break;
            HDC dc = holes->BeginPreDraw();
            if (dc == nullptr) {
                done = false;
                break;
            }
            // The canvas is red with magenta letters, and magenta is its transparent colour, so
            // the letters act as holes.
            holes->FillSurface(dc, kCutKey);
            HGDIOBJ old = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, kCutKey);
            SetTextColor(dc, kHoleKey);
            TextOutA(dc, s.offset, s.offset, m_strText.c_str(), static_cast<int>(m_strText.size()));
            if (old != nullptr) SelectObject(dc, old);
            holes->EndPreDraw();
            // The shaded copy fills the cut canvas, the hole canvas then covers all but the
            // letters with red, and the last blit skips the red. Only letters in that shade reach
            // the label. A failed step ends the loop on the next round.
            done = gpDrawLibrary->NiceBlit(cut->m_pSurface, 0, 0, s.copy, &whole, 0, 0) == DD_OK &&
                   gpDrawLibrary->NiceBlit(cut->m_pSurface, 0, 0, holes->m_pSurface, &whole, 1, 0) == DD_OK &&
                   gpDrawLibrary->NiceBlit(m_pSurface, 0, 0, cut->m_pSurface, &whole, 1, 0) == DD_OK;
        }
    }
    // Nothing returns between making the copies and this point, so each path frees them; deleting
    // a null canvas is allowed.
    for (IDirectDrawSurface4* c : copies)
        if (c != nullptr) c->Release();
    delete holes;
    delete cut;
    return done;
}

// A text of 50 by 12 is moved by 2 pixels, like the embossed face, if the surface has at least 52
// by 14; otherwise it starts at 0.
void EmbossLabelClass::PaintPlain(LONG textWidth, LONG textHeight) {
    HDC dc = GetSurfaceDC();
    if (dc == nullptr) return;
    FillSurface(dc, m_crKey);
    // Where the embossed face would stand, when the surface has room.
    const LONG at = SurfaceWidth(m_pSurface) >= textWidth + 2 && SurfaceHeight(m_pSurface) >= textHeight + 2 ? 2 : 0;
    HGDIOBJ old = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
    // Transparent mode leaves the key colour just filled in standing around the letters.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_crText);
    TextOutA(dc, at, at, m_strText.c_str(), static_cast<int>(m_strText.size()));
    if (old != nullptr) SelectObject(dc, old);
    ReleaseSurfaceDC(dc);
}
