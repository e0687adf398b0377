// One line of text on the key colour, with an optional one-pixel outline;
// an auto-size label fits its canvas to the text.
#pragma once

#include <string>

#include "GdiClass.h"

class LabelClass : public GdiClass {
public:
    LabelClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
               const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey, COLORREF outlineColor,
               bool outline, bool colorKeyed, bool autoSize, bool visible, const char* help,
               LONG type = GRAPHIC_TYPE_LABEL);

    // Replaces the text and paints it.
    void SetText(const char* text);
    const char* GetText() const { return m_strText.c_str(); }

    std::string m_strText;
    COLORREF m_crText;
    COLORREF m_crKey;
    COLORREF m_crOutline;
    bool m_bOutline;
    bool m_bAutoSize;
};
