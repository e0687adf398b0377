// Text pressed into a copy of a background picture. Always colour-keyed and
// never enabled; the background surface belongs to the caller.
#pragma once

#include <string>

#include "GdiClass.h"

class EmbossLabelClass : public GdiClass {
public:
    EmbossLabelClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
                     const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                     IDirectDrawSurface4* background, bool visible, const char* help, LONG type = GRAPHIC_TYPE_LABEL);

    std::string m_strText;
    COLORREF m_crText;  // kept; the embossing takes its colours from the background
    COLORREF m_crKey;
    IDirectDrawSurface4* m_pBackground;
};
