// List boxes: the item list and the row measures.
#include <cstdlib>
#include <cstring>

#include "ListboxClass.h"
#include "byteFields.h"

using drawBytes::CopyText;

ListElementClass::~ListElementClass() { std::free(m_pText); }

ListElementClass::ListElementClass(const ListElementClass& other)
    : m_pPrev(other.m_pPrev),
      m_pNext(other.m_pNext),
      m_pText(CopyText(other.m_pText)),
      m_crText(other.m_crText),
      m_crBack(other.m_crBack),
      m_lUser(other.m_lUser) {}

ListElementClass& ListElementClass::operator=(const ListElementClass& other) {
    if (this == &other) return *this;
    char* text = CopyText(other.m_pText);
    std::free(m_pText);
    m_pText = text;
    m_pPrev = other.m_pPrev;
    m_pNext = other.m_pNext;
    m_crText = other.m_crText;
    m_crBack = other.m_crBack;
    m_lUser = other.m_lUser;
    return *this;
}

ListboxClass::ListboxClass(ListboxInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width,
                           LONG height, LONG originX, LONG originY, const char* face, LONG fontSize, COLORREF textColor,
                           COLORREF colorKey, COLORREF outlineColor, bool outline, bool colorKeyed, bool visible, bool,
                           LONG itemLimit, bool dropOldest, const char* help, LONG type)
    : GdiClass(name, x, y, width, height, originX, originY, 0, 0, width, height, face, fontSize, colorKey, colorKeyed,
               visible, true, help, type),
      m_crText(textColor),
      m_crKey(colorKey),
      m_crOutline(outlineColor),
      m_bOutline(outline),
      m_lItemLimit(itemLimit),
      m_bDropOldest(dropOldest),
      m_pCallback(callback) {
    if (HDC dc = GetSurfaceDC()) {
        HGDIOBJ old = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
        SIZE size{0, 0};
        if (GetTextExtentPoint32A(dc, "A", 1, &size) && size.cy > 0) m_lRowHeight = size.cy;
        if (old != nullptr) SelectObject(dc, old);
        ReleaseSurfaceDC(dc);
    }
    // A row is at least one pixel high, so the row count is always defined.
    m_lVisibleRows = (m_rcDraw.bottom - m_rcDraw.top) / m_lRowHeight;
}

ListboxClass::~ListboxClass() {
    for (ListElementClass* item = m_pFirst; item != nullptr;) {
        ListElementClass* next = item->m_pNext;
        delete item;
        item = next;
    }
}
