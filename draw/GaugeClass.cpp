// Gauges: a bar for a value from 0 to 1.
#include "GaugeClass.h"

// Shows a proportion as a filled rectangle painted onto the canvas of the GDI base. SetValue
// repaints that canvas as soon as the value changes, between BeginPreDraw and EndPreDraw, so
// drawing to the screen only has to blit the finished picture.
GaugeClass::GaugeClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
                       COLORREF barColor, COLORREF colorKey, COLORREF outlineColor, bool useOutlineColor,
                       bool colorKeyed, bool visible, const char* help, LONG type)
    : GdiClass(name, x, y, width, height, originX, originY, 0, 0, width, height, nullptr, 0, colorKey, colorKeyed,
               visible, false, help, type),
      m_crBar(barColor),
      m_crKey(colorKey),
      m_crOutline(outlineColor),
      m_bUseOutline(useOutlineColor) {
    SetValue(0);
}

bool GaugeClass::SetValue(double value) {
    // The negated range test also refuses NaN, which fails both comparisons.
    if (!(value >= 0.0 && value <= 1.0)) return false;
    if (value == m_dValue) return true;
    m_dValue = value;
    HDC dc = BeginPreDraw();
    if (dc == nullptr) return true;
    SetBkMode(dc, OPAQUE);
    HPEN pen = CreatePen(PS_SOLID, 0, m_bUseOutline ? m_crOutline : m_crBar);
    HBRUSH brush = CreateSolidBrush(m_crBar);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    LONG w = m_rcDraw.right - m_rcDraw.left, h = m_rcDraw.bottom - m_rcDraw.top;
    // A canvas wider than it is high fills from the left, any other from the bottom: 0.25 paints x
    // 0 to 25 on a 100 by 10 canvas, but y 75 to 100 on a 10 by 100 one.
    if (h < w)
        Rectangle(dc, 0, 0, static_cast<int>(value * w), h);
    else
        Rectangle(dc, 0, static_cast<int>((1.0 - value) * h), w, h);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    EndPreDraw();
    return true;
}
