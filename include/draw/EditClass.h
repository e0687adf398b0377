// The one-line text entry: a text with a caret and a selection, the focus
// taken by a click, and every typed character reported to the owner.
#pragma once

#include <cstdint>
#include <string>

#include "GdiClass.h"
#include "WidgetInterfaces.h"

class EditClass : public GdiClass {
public:
    EditClass(EditInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width, LONG height,
              LONG originX, LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
              COLORREF selectionTextColor, COLORREF selectionBackColor, COLORREF outlineColor, bool outline,
              bool colorKeyed, bool visible, bool enabled, const char* help, LONG type = GRAPHIC_TYPE_EDIT);
    ~EditClass() override;

    COLORREF m_crText;
    COLORREF m_crKey;
    COLORREF m_crSelectionText;
    COLORREF m_crSelectionBack;
    COLORREF m_crOutline;
    bool m_bOutline;
    HPEN m_hCaretPen;
    bool m_bCaretVisible = false;
    DWORD m_dwBlinkCounter = 0;
    bool m_bFocus = false;
    int16_t m_nCaret = 0;
    int16_t m_nAnchor = 0;
    std::string m_strText;
    LONG m_lAlignment = 0;
    LONG m_lTextOffset = 0;
    bool m_bCaretBlink = true;
    EditInterfaceClass* m_pCallback;
};
