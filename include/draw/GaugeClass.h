// A bar showing a value from 0 to 1: horizontal from the left when the gauge
// is wider than high, else vertical from the bottom.
#pragma once

#include <string>

#include "GdiClass.h"

class GaugeClass : public GdiClass {
public:
    GaugeClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
               COLORREF barColor, COLORREF colorKey, COLORREF outlineColor, bool useOutlineColor, bool colorKeyed,
               bool visible, const char* help, LONG type = GRAPHIC_TYPE_GAUGE);

    // False for a value outside 0..1; the bar is repainted only when the
    // value changes.
    bool SetValue(double value);
    double GetValue() const { return m_dValue; }

    double m_dValue = 0.0;
    COLORREF m_crBar;
    COLORREF m_crKey;
    COLORREF m_crOutline;
    bool m_bUseOutline;
};
