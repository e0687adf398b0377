// List boxes: the item list with its limit, texts fitted to the row width
// (cut, wrapped at spaces or ended by the "\n" marker), the repaint of the
// visible rows and the row clicks.
#include "ListboxClass.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "byteFields.h"
#include "drawTrace.h"
#include "win/winapi.h"

using drawBytes::CopyText;

// Keeps a doubly linked list of text items and paints the visible ones as rows on the GDI canvas.
// New items are linked in by the Add methods, which first make room under the item limit, and get
// their text through FitItemText, which cuts it to the row width, repaints and tells how much it
// used. The list owns its items and their texts; m_pFirstShown, m_pCurrent and m_pPrevCurrent only
// point into it, so removal has to adjust them. A click is turned back into an item by counting
// rows the same way Update paints them.
ListElementClass::~ListElementClass() { std::free(m_pText); }

// The text is duplicated, so each item frees its own. The links are copied as they are, but the
// neighbours still point to the original, so the copy is not part of the list.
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
    // The row height comes from measuring a letter in the list's font. Only whole rows count as
    // visible: a height of 100 with rows of 16 gives 6, and the last 4 pixels stay free.
    SIZE size{0, 0};
    if (MeasureText("A", 1, 0, nullptr, &size) && size.cy > 0) m_lRowHeight = size.cy;
    // A row is at least one pixel high, so the row count is always defined.
    m_lVisibleRows = (m_rcDraw.bottom - m_rcDraw.top) / m_lRowHeight;
    Update();
}

ListboxClass::~ListboxClass() { Clear(); }

// Creates and counts an item in the list's colours but does not link it; the caller must do that.
// When nothing is shown yet, the new item becomes the first shown.
ListElementClass* ListboxClass::NewItem() {
    auto* item = new ListElementClass;
    item->m_crText = m_crText;
    item->m_crBack = m_crKey;
    if (m_pFirstShown == nullptr) m_pFirstShown = item;
    ++m_lCount;
    return item;
}

// Drops the oldest item if the list is full and may do so; false means that nothing can be added.
// If the dropped item was the first shown, clearFirstShown decides what follows: the next item
// moves up, or the place is left empty for NewItem to give to the item about to be inserted.
bool ListboxClass::MakeRoom(bool clearFirstShown) {
    if (m_lCount < m_lItemLimit) return true;
    if (!m_bDropOldest || m_pFirst == nullptr) return false;
    if (m_pFirst == m_pFirstShown) m_pFirstShown = clearFirstShown ? nullptr : m_pFirst->m_pNext;
    DeleteItem(m_pFirst);
    return true;
}

// Returns null when the list is full and may not drop items. Nothing is repainted until a text is
// set or Update is called.
ListElementClass* ListboxClass::AddItemLast() {
    if (!MakeRoom(false)) return nullptr;
    ListElementClass* item = NewItem();
    item->m_pPrev = m_pLast;
    if (m_pLast != nullptr)
        m_pLast->m_pNext = item;
    else
        m_pFirst = item;
    m_pLast = item;
    return item;
}

// Inserts in front of the given item, or at the head when it is null. With a limit of 3 and A, B,
// C in the list, inserting X before A drops A and gives X, B, C.
ListElementClass* ListboxClass::AddItemBefore(ListElementClass* before) {
    // The item to insert before may be the one dropped to make room.
    if (m_lCount >= m_lItemLimit && m_bDropOldest && m_pFirst != nullptr && before == m_pFirst)
        before = m_pFirst->m_pNext;
    if (!MakeRoom(true)) return nullptr;
    // The head is looked up only after room was made, because that may have removed the previous
    // one.
    if (before == nullptr) before = m_pFirst;
    ListElementClass* item = NewItem();
    if (before == nullptr) {
        m_pFirst = m_pLast = item;
        return item;
    }
    // The new item takes over the old predecessor before before->m_pPrev is overwritten; the other
    // way round the link to the front part would be lost.
    item->m_pNext = before;
    item->m_pPrev = before->m_pPrev;
    if (before->m_pPrev != nullptr)
        before->m_pPrev->m_pNext = item;
    else
        m_pFirst = item;
    before->m_pPrev = item;
    return item;
}

// Unlinks an item without deleting it, so the caller owns it afterwards. The item must belong to
// this list, as the count is lowered without a check.
ListElementClass* ListboxClass::RemoveItem(ListElementClass* item) {
    if (item == nullptr) return nullptr;
    if (item == m_pPrevCurrent) m_pPrevCurrent = nullptr;
    if (item == m_pCurrent) m_pCurrent = nullptr;
    // The view falls back to the item before, or to the one after if the head is removed; it
    // becomes null only when the list gets empty.
    if (item == m_pFirstShown) m_pFirstShown = item->m_pPrev != nullptr ? item->m_pPrev : item->m_pNext;
    if (item->m_pPrev != nullptr)
        item->m_pPrev->m_pNext = item->m_pNext;
    else
        m_pFirst = item->m_pNext;
    if (item->m_pNext != nullptr)
        item->m_pNext->m_pPrev = item->m_pPrev;
    else
        m_pLast = item->m_pPrev;
    item->m_pPrev = item->m_pNext = nullptr;
    --m_lCount;
    return item;
}

void ListboxClass::DeleteItem(ListElementClass* item) {
    // The item's destructor frees its text.
    delete RemoveItem(item);
}

void ListboxClass::Clear() {
    for (ListElementClass* item = m_pFirst; item != nullptr;) {
        // The successor has to be read before the item is gone.
        ListElementClass* next = item->m_pNext;
        delete item;
        item = next;
    }
    m_pFirst = m_pLast = m_pFirstShown = m_pCurrent = m_pPrevCurrent = nullptr;
    m_lCount = 0;
}

// The setters return how many characters of the text were used, so a caller can put the rest into
// another item.
LONG ListboxClass::SetText(const char* text) { return FitItemText(m_pCurrent, text, false); }

LONG ListboxClass::SetText(ListElementClass* item, const char* text) { return FitItemText(item, text, false); }

LONG ListboxClass::SetWords(ListElementClass* item, const char* text) { return FitItemText(item, text, true); }

// This is the item's own buffer: it is freed when the item gets a new text or is deleted, so it
// must not be kept or freed by the caller.
char* ListboxClass::GetText(ListElementClass* item) { return item != nullptr ? item->m_pText : nullptr; }

void ListboxClass::SetCurrentItem(ListElementClass* item) {
    m_pPrevCurrent = m_pCurrent;
    m_pCurrent = item;
}

// Stores as much of text as fits one row and returns the number of characters used up, which can
// differ from the number stored. A null item uses 0.
LONG ListboxClass::FitItemText(ListElementClass* item, const char* text, bool wordWrap) {
    if (item == nullptr) return 0;
    if (text == nullptr) text = "";
    const size_t length = std::strlen(text);
    // Without a context to measure on, the text is kept whole.
    int fit = static_cast<int>(length);
    MeasureText(text, static_cast<int>(length), m_rcDraw.right - m_rcDraw.left, &fit, nullptr);
    std::string row(text, static_cast<size_t>(fit));
    LONG used = fit;
    // The marker is the two characters backslash and n, not a line feed. It is dropped from the
    // row but counted as used: for ab\ncd the row is ab and 4 characters are used.
    const size_t marker = row.find("\\n");
    if (marker != std::string::npos) {
        row.resize(marker);
        used = static_cast<LONG>(marker) + 2;
    } else if (wordWrap && row.size() < length) {
        // The space is left out of the row but not counted as used, so the
        // next row begins with it.
        const size_t space = row.find_last_of(' ');
        // If 9 characters of "one two three" fit, the last space among them is at 7, so the row is
        // "one two" and 7 are used. A space at position 0 is no place to break: the row would be
        // empty and use nothing, and MultiAddWordsLast would stop there.
        if (space != std::string::npos && space >= 1) {
            row.resize(space);
            used = static_cast<LONG>(space);
        }
    }
    std::free(item->m_pText);
    item->m_pText = CopyText(row.c_str());
    Update();
    return used;
}

// Spreads a text over as many new items at the end as it needs, each starting where the one before
// stopped.
LONG ListboxClass::MultiAddWordsLast(const char* text) {
    if (text == nullptr || *text == '\0') return 0;
    const size_t length = std::strlen(text);
    size_t used = 0;
    LONG rows = 0;
    LONG taken = 0;
    do {
        ListElementClass* item = AddItemLast();
        ++rows;
        // A null item from a full list yields 0 here, as does a row too narrow for one character.
        // Either ends the loop, which could otherwise go on forever without advancing.
        taken = FitItemText(item, text + used, true);
        used += static_cast<size_t>(taken);
    } while (taken != 0 && used < length);
    return rows;
}

// Repaints the whole canvas from m_pFirstShown down. It must run after changes to items, colours
// or the view for them to be seen.
void ListboxClass::Update() {
    const LONG width = m_rcDraw.right - m_rcDraw.left;
    RECT row{0, 0, width, m_lRowHeight};
    HDC dc = BeginPreDraw();
    if (dc == nullptr) return;
    HGDIOBJ oldFont = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
    SetBkMode(dc, OPAQUE);
    ListElementClass* item = m_pFirstShown;
    for (LONG i = 0; i < m_lVisibleRows && item != nullptr; ++i, item = item->m_pNext) {
        if (item->m_pText == nullptr) {
            DrawTrace("\nWarning: <NULL> text item found in List box\n");
            // Skips the step to the next row too, so the following item is painted in this place,
            // though the item still counts towards the visible rows.
            continue;
        }
        const int length = static_cast<int>(std::strlen(item->m_pText));
        LONG x = 0;
        if (m_lAlignment != LISTBOX_ALIGN_LEFT) {
            SIZE size{0, 0};
            int fit = 0;
            GetTextExtentExPointA(dc, item->m_pText, length, width, &fit, nullptr, &size);
            // In a row 100 wide, a text 40 wide starts at 30 when centred and at 60 when aligned
            // right.
            x = m_lAlignment == LISTBOX_ALIGN_CENTRE ? (width - size.cx) / 2 : width - size.cx;
        }
        SetTextColor(dc, item->m_crText);
        SetBkColor(dc, item->m_crBack);
        // Set again for each row because DrawOutlineText leaves the background transparent.
        SetBkMode(dc, OPAQUE);
        // The opaque rectangle fills the row over its full width with the item's background, not
        // just the part behind the text.
        ExtTextOutA(dc, x, row.top, ETO_OPAQUE, &row, item->m_pText, static_cast<UINT>(length), nullptr);
        if (m_bOutline) {
            DrawOutlineText(x, row.top, item->m_pText, length, m_crOutline);
            SetTextColor(dc, item->m_crText);
            TextOutA(dc, x, row.top, item->m_pText, length);
        }
        row.top += m_lRowHeight;
        row.bottom += m_lRowHeight;
    }
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    EndPreDraw();
}

// Reacts only to a left button press inside the hot rectangle of a visible, enabled list.
LONG ListboxClass::MsgProc(UINT message, WPARAM, LPARAM lParam) {
    if (!m_bVisible || !m_bEnabled || message != WM_LBUTTONDOWN) return 0;
    const LONG mouseX = MouseX(lParam), mouseY = MouseY(lParam);
    if (!InHotRect(mouseX, mouseY)) return 0;
    // Rows as painted: an item without text takes no row.
    LONG painted = 0;
    ListElementClass* item = m_pFirstShown;
    for (LONG i = 0; i < m_lVisibleRows && item != nullptr; ++i, item = item->m_pNext) {
        if (item->m_pText == nullptr) continue;
        ++painted;
        // The first row whose lower edge is below the mouse is the one hit: with the list's top at
        // 50 and rows of 16, a click at 70 is past 66 but above 82, so it picks the second row.
        if (mouseY < m_lY + m_rcDraw.top + m_lRowHeight * painted) {
            SetCurrentItem(item);
            break;
        }
    }
    // Also called for a click below the last row, where the current item stays as it was. The
    // repaint comes afterwards, so it shows what the callback changed.
    if (m_pCallback != nullptr) m_pCallback->ListboxSelected(this);
    Update();
    return 0;
}
