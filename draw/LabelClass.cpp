// Labels: one line of text painted on the key colour.
#include <algorithm>
#include <cstring>

#include "DrawDllMainClass.h"
#include "LabelClass.h"

// Paints one string onto the GDI canvas, once when it is set, so that drawing only blits. SetText
// stores the text, resizes the canvas if the label sizes itself, and then paints within one
// BeginPreDraw and EndPreDraw pair.
LabelClass::LabelClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
                       const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey, COLORREF outlineColor,
                       bool outline, bool colorKeyed, bool autoSize, bool visible, const char* help, LONG type)
    : GdiClass(name, x, y, width, height, originX, originY, 0, 0, width, height, face, fontSize, colorKey, colorKeyed,
               visible, false, help, type),
      m_crText(textColor),
      m_crKey(colorKey),
      m_crOutline(outlineColor),
      m_bOutline(outline),
      m_bAutoSize(autoSize) {
    SetText("");
}

void LabelClass::SetText(const char* text) {
    m_strText = text ? text : "";
    const int length = static_cast<int>(m_strText.size());
    if (m_bAutoSize) {
        // An empty text or a failed measurement gives a canvas of one pixel, since a surface needs
        // some size.
        RECT fit{0, 0, 1, 1};
        SIZE size{0, 0};
        if (length > 0 && MeasureText(m_strText.c_str(), length, 0, nullptr, &size)) {
            LONG screen = gpDrawLibrary ? gpDrawLibrary->GetScreenWidth() : size.cx;
            // The width is capped at the screen width, so longer text is cut off on the right.
            fit = RECT{0, 0, std::max<LONG>(1, std::min(size.cx, screen)), std::max<LONG>(1, size.cy)};
        }
        // Only the wanted rectangle is set here; BeginPreDraw notices the difference and rebuilds
        // the surface. It starts at 0, 0, so a label that sizes itself has its top left corner at
        // its position.
        m_rcCanvas = fit;
    }
    HDC dc = BeginPreDraw();
    if (dc == nullptr) return;
    SetBkColor(dc, m_crKey);
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, m_crText);
    HGDIOBJ old = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
    TextOutA(dc, 0, 0, m_strText.c_str(), length);
    if (m_bOutline) {
        // The outline copies run over the letters, so the text is painted again on top. The
        // background is transparent by then, which keeps that second pass from wiping out the
        // outline.
        DrawOutlineText(0, 0, m_strText.c_str(), length, m_crOutline);
        SetTextColor(dc, m_crText);
        TextOutA(dc, 0, 0, m_strText.c_str(), length);
    }
    if (old != nullptr) SelectObject(dc, old);
    EndPreDraw();
}
