// The list of one-line text rows: items with their own colours, shown from a
// first shown item downward in rows of one font height.
#pragma once

#include <string>

#include "GdiClass.h"
#include "WidgetInterfaces.h"

// One row. Copies copy the text too, so that each item frees only its own.
class ListElementClass {
public:
    ListElementClass() = default;
    ~ListElementClass();
    ListElementClass(const ListElementClass& other);
    ListElementClass& operator=(const ListElementClass& other);

    ListElementClass* m_pPrev = nullptr;
    ListElementClass* m_pNext = nullptr;
    char* m_pText = nullptr;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0xFFFFFF;
    LONG m_lUser = 0;
};

class ListboxClass : public GdiClass {
public:
    // Always made enabled; measures its row height from the text "A".
    ListboxClass(ListboxInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width, LONG height,
                 LONG originX, LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                 COLORREF outlineColor, bool outline, bool colorKeyed, bool visible, bool enabled, LONG itemLimit,
                 bool dropOldest, const char* help, LONG type = GRAPHIC_TYPE_LISTBOX);
    // Frees every item.
    ~ListboxClass() override;

    ListElementClass* m_pFirst = nullptr;
    ListElementClass* m_pLast = nullptr;
    LONG m_lCount = 0;
    ListElementClass* m_pFirstShown = nullptr;
    COLORREF m_crText;
    COLORREF m_crKey;
    COLORREF m_crOutline;
    bool m_bOutline;
    LONG m_lItemLimit;
    bool m_bDropOldest;
    ListElementClass* m_pCurrent = nullptr;
    ListElementClass* m_pPrevCurrent = nullptr;
    LONG m_lRowHeight = 1;
    LONG m_lVisibleRows = 0;
    LONG m_lAlignment = 0;
    ListboxInterfaceClass* m_pCallback;
};
