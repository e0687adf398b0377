// Emboss labels: a canvas that keeps its background surface and colours; it
// starts as the plain key colour.
#include "EmbossLabelClass.h"

EmbossLabelClass::EmbossLabelClass(const std::string& name, LONG x, LONG y, LONG width, LONG height, LONG originX,
                                   LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                                   IDirectDrawSurface4* background, bool visible, const char* help, LONG type)
    : GdiClass(name, x, y, width, height, originX, originY, 0, 0, width, height, face, fontSize, colorKey, true,
               visible, false, help, type),
      m_crText(textColor),
      m_crKey(colorKey),
      m_pBackground(background) {}
