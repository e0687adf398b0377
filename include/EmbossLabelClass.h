// Text pressed into a copy of a background picture: the letters are cut out
// of shaded copies of the background under the label, a light edge up and
// left, a deep shadow down and right and a slightly darkened face. Always
// colour-keyed and never enabled; the background surface belongs to the
// caller and must be the picture the label is drawn over.
#pragma once

#include <string>

#include "GdiClass.h"

class EmbossLabelClass : public GdiClass {
public:
    EmbossLabelClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX, LONG originY,
                     const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                     IDirectDrawSurface4* background, bool visible, const char* help, LONG type = GRAPHIC_TYPE_LABEL);

    // Replaces the text and embosses it into the background under the
    // label. When the background cannot be copied there (none given, or the
    // label lies outside it) the text is painted plainly in the text colour.
    void SetText(const char* text);
    const char* GetText() const { return m_strText.c_str(); }

    std::string m_strText;
    COLORREF m_crText;  // used only when the text is painted plainly
    COLORREF m_crKey;
    IDirectDrawSurface4* m_pBackground;

private:
    bool Emboss(LONG textWidth, LONG textHeight);
    void PaintPlain(LONG textWidth, LONG textHeight);
};
