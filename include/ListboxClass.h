// The list of one-line text rows: a doubly linked list of items, each with its
// own colours, shown from a first shown item downward in rows of one font
// height, with a current item chosen by clicking. A text wider than the box is
// cut to the row width; the word-wrapping calls cut at the last space instead
// and can spread a long text over several items. The two characters "\n" (a
// backslash and the letter n) in a text end its row.
//
// Adding, removing, clearing and choosing do not repaint: the owner calls
// Update when it is done. Setting a text and a click repaint by themselves.
#pragma once

#include <string>

#include "GdiClass.h"
#include "WidgetInterfaces.h"

// One row. Each item owns its text: copies copy the text too, so that every
// item frees only its own.
class ListElementClass {
public:
    ListElementClass() = default;
    ~ListElementClass();
    ListElementClass(const ListElementClass& other);
    ListElementClass& operator=(const ListElementClass& other);

    ListElementClass* m_pPrev = nullptr;
    ListElementClass* m_pNext = nullptr;
    char* m_pText = nullptr;  // owned, NUL-terminated; null until a text is set
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0xFFFFFF;
    LONG m_lUser = 0;  // the owner's; the library never reads it
};

// Alignment values of the rows.
constexpr LONG LISTBOX_ALIGN_LEFT = 0;
constexpr LONG LISTBOX_ALIGN_CENTRE = 1;
constexpr LONG LISTBOX_ALIGN_RIGHT = 2;  // and any other value

class ListboxClass : public GdiClass {
public:
    // Always made enabled; measures its row height from the text "A".
    ListboxClass(ListboxInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width, LONG height,
                 LONG originX, LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
                 COLORREF outlineColor, bool outline, bool colorKeyed, bool visible, bool enabled, LONG itemLimit,
                 bool dropOldest, const char* help, LONG type = GRAPHIC_TYPE_LISTBOX);
    // Frees every item.
    ~ListboxClass() override;

    // A new item without text in the list's colours, at the end or before
    // `before` (at the front for null). At the item limit the oldest (first)
    // item is dropped first when drop oldest is set; otherwise null.
    ListElementClass* AddItemLast();
    ListElementClass* AddItemBefore(ListElementClass* before);
    // Unlinks the item without freeing it and returns it.
    ListElementClass* RemoveItem(ListElementClass* item);
    // Unlinks and frees the item with its text.
    void DeleteItem(ListElementClass* item);
    // Frees every item; no repaint.
    void Clear();
    // The text, cut to what fits the row, on the current or a given item;
    // the number of characters of the text used.
    LONG SetText(const char* text);
    LONG SetText(ListElementClass* item, const char* text);
    // The same, but a text that does not fit is cut at its last space.
    LONG SetWords(ListElementClass* item, const char* text);
    // Spreads the text over new last items, row by row; the number of items
    // added (counting a last attempt that used nothing).
    LONG MultiAddWordsLast(const char* text);
    // The item's own text (not a copy), or null.
    char* GetText(ListElementClass* item);
    // The old current item becomes the previous current one; no repaint.
    void SetCurrentItem(ListElementClass* item);
    // Repaints the visible rows from the first shown item.
    void Update();
    // Puts text, cut to the row, on item (word wrap: at the last space) and
    // repaints; the number of characters of the text used.
    LONG FitItemText(ListElementClass* item, const char* text, bool wordWrap);

    // A left press inside makes the row under the mouse current, then calls
    // ListboxSelected and repaints.
    LONG MsgProc(UINT message, WPARAM wParam, LPARAM lParam) override;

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

private:
    // True when there is room for one more item, after dropping the oldest
    // when that is allowed. A dropped first shown item hands that role to
    // its next item, or to nobody with clearFirstShown (so that the new item
    // takes it).
    bool MakeRoom(bool clearFirstShown);
    ListElementClass* NewItem();
};
