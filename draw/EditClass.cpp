// Edit fields: the text, caret and selection state and the caret pen.
#include "EditClass.h"

EditClass::EditClass(EditInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width, LONG height,
                     LONG originX, LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                     COLORREF selectionTextColor, COLORREF selectionBackColor, COLORREF outlineColor, bool outline,
                     bool colorKeyed, bool visible, bool enabled, const char* help, LONG type)
    : GdiClass(name, x, y, width, height, originX, originY, 0, 0, width, height, face, fontSize, colorKey, colorKeyed,
               visible, enabled, help, type),
      m_crText(textColor),
      m_crKey(colorKey),
      m_crSelectionText(selectionTextColor),
      m_crSelectionBack(selectionBackColor),
      m_crOutline(outlineColor),
      m_bOutline(outline),
      m_hCaretPen(CreatePen(PS_SOLID, 0, textColor)),
      m_pCallback(callback) {}

EditClass::~EditClass() {
    if (m_hCaretPen != nullptr) DeleteObject(m_hCaretPen);
}
