// Edit fields: the text, caret and selection, their painting in three runs,
// the caret blink, and the keys and clicks that edit them.
#include "EditClass.h"

#include <algorithm>
#include <cstring>

#include "win/winapi.h"

namespace {

// Keeps a text with two positions in it, caret and anchor; when they are equal nothing is
// selected, otherwise the characters between them are. MsgProc turns clicks and keys into changes
// of text and positions, then calls Predraw, which paints the whole field into its own surface.
// The drawing call itself just puts that surface on the target and now and then flips the caret.
// The small editing methods don't repaint, so their caller has to. The owner hears of keys through
// the callback, after the edit is done.
const char kLimitWarning[] = "Warning: EditClass::InsertCharacter() exceeded 200 char limit\n";

// Printable in the C locale, for any byte.
bool Printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

}  // namespace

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
      m_pCallback(callback) {
    // Comes last because it already paints the field, using the colours and the caret pen set
    // above.
    SetText("");
}

EditClass::~EditClass() {
    EndPreDraw();
    if (m_hCaretPen != nullptr) DeleteObject(m_hCaretPen);
}

// Position size() is valid and means behind the last character: in a text of 5, a caret at 9
// becomes 5. The editing methods call this first, so that their string indices stay in range.
void EditClass::ClampCaret() {
    const auto end = static_cast<int16_t>(m_strText.size());
    m_nCaret = std::clamp<int16_t>(m_nCaret, 0, end);
    m_nAnchor = std::clamp<int16_t>(m_nAnchor, 0, end);
}

// Drops the selection. There is no range check here; the caller passes a position within the text.
void EditClass::SetBoth(size_t at) {
    m_nCaret = static_cast<int16_t>(at);
    m_nAnchor = m_nCaret;
}

// Null counts as empty, and text beyond kEditTextLimit is cut off. The caret goes to the end, and
// the callback is not told.
void EditClass::SetText(const char* text) {
    m_strText = text ? text : "";
    if (m_strText.size() > kEditTextLimit) m_strText.resize(kEditTextLimit);
    SetBoth(m_strText.size());
    Predraw();
}

// size is both input and output, and counts the terminator. It receives the needed size even on
// failure, so a caller can ask with a null buffer first. For "abc" that is 4; a buffer of 3 stays
// untouched and yields E_FAIL.
LONG EditClass::GetText(char* buffer, unsigned long* size) {
    if (size == nullptr) return E_FAIL;
    const unsigned long need = static_cast<unsigned long>(m_strText.size()) + 1;
    const unsigned long given = *size;
    *size = need;
    if (buffer == nullptr || given < need) return E_FAIL;
    std::memcpy(buffer, m_strText.c_str(), need);
    return 0;
}

LONG EditClass::GetTextWidth() {
    SIZE size{0, 0};
    if (!MeasureText(m_strText.c_str(), static_cast<int>(m_strText.size()), 0, nullptr, &size)) return 0;
    return size.cx;
}

// Just stores the value; the text moves at the next Predraw. Anything but EDIT_ALIGN_CENTRE is
// painted from the left.
void EditClass::SetTextAlignment(int alignment) { m_lAlignment = alignment; }

int16_t EditClass::CharactersWithin(LONG pixels) {
    // A mouse position left of the text means the caret goes before the first character.
    if (pixels < 0) return 0;
    int fit = 0;
    if (!MeasureText(m_strText.c_str(), static_cast<int>(m_strText.size()), static_cast<int>(pixels), &fit, nullptr))
        return 0;
    return static_cast<int16_t>(fit);
}

// Measures with whatever font the dc holds, so the field's font has to be selected first, as
// Predraw does.
LONG EditClass::PrefixWidth(HDC dc, int n) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, m_strText.c_str(), n, &size);
    return size.cx;
}

// Does nothing while a selection is open, so WM_CHAR calls DeleteSelection beforehand. A text at
// the typing limit stays as it is.
void EditClass::InsertCharacter(char c) {
    ClampCaret();
    if (m_nCaret != m_nAnchor) return;
    if (m_strText.size() >= kEditTypedLimit) {
        OutputDebugStringA(kLimitWarning);
        return;
    }
    m_strText.insert(static_cast<size_t>(m_nCaret), 1, c);
    SetBoth(static_cast<size_t>(m_nCaret) + 1);
}

// Removes the character before the lower position: "abcd" with the caret at 2 becomes "acd" with
// the caret at 1.
void EditClass::DeleteBackward() {
    ClampCaret();
    const size_t p = static_cast<size_t>(std::min(m_nCaret, m_nAnchor));
    if (p == 0) return;
    m_strText.erase(p - 1, 1);
    SetBoth(p - 1);
}

void EditClass::DeleteForward() {
    ClampCaret();
    const size_t p = static_cast<size_t>(std::min(m_nCaret, m_nAnchor));
    // With nothing ahead of the caret, the last character is removed instead; an empty text passes
    // through DeleteBackward unchanged.
    if (p >= m_strText.size()) {
        DeleteBackward();
        return;
    }
    m_strText.erase(p, 1);
    SetBoth(p);
}

// Works for either direction of selecting: "abcdef" with caret 4 and anchor 1 loses "bcd" and
// leaves both positions at 1.
void EditClass::DeleteSelection() {
    ClampCaret();
    if (m_nCaret == m_nAnchor) return;
    const size_t lo = static_cast<size_t>(std::min(m_nCaret, m_nAnchor));
    const size_t hi = static_cast<size_t>(std::max(m_nCaret, m_nAnchor));
    m_strText.erase(lo, hi - lo);
    SetBoth(lo);
}

void EditClass::Predraw() {
    ClampCaret();
    HDC dc = BeginPreDraw();
    if (dc == nullptr) return;
    HGDIOBJ oldFont = m_hFont ? SelectObject(dc, m_hFont) : nullptr;
    HGDIOBJ oldPen = m_hCaretPen ? SelectObject(dc, m_hCaretPen) : nullptr;
    SetBkMode(dc, OPAQUE);

    const char* text = m_strText.c_str();
    const int length = static_cast<int>(m_strText.size());
    const int lo = std::min(m_nCaret, m_nAnchor), hi = std::max(m_nCaret, m_nAnchor);
    const LONG width = m_rcDraw.right - m_rcDraw.left, height = m_rcDraw.bottom - m_rcDraw.top;
    // A centred text 50 wide in a field 200 wide with draw left 10 gets 100 - 25 + 10 = 85, which
    // is surface column 75.
    m_lTextOffset =
        m_lAlignment == EDIT_ALIGN_CENTRE ? width / 2 - PrefixWidth(dc, length) / 2 + m_rcDraw.left : m_rcDraw.left;
    // The painting is in surface pixels, whose left edge stands at draw left.
    const LONG x0 = m_lTextOffset - m_rcDraw.left;

    auto run = [&](int from, int to, LONG at, COLORREF ink, COLORREF back) {
        SetBkColor(dc, back);
        SetBkMode(dc, OPAQUE);
        SetTextColor(dc, ink);
        TextOutA(dc, at, 0, text + from, to - from);
        if (m_bOutline) {
            DrawOutlineText(at, 0, text + from, to - from, m_crOutline);
            SetTextColor(dc, ink);
            TextOutA(dc, at, 0, text + from, to - from);
        }
    };
    // Positions 1 and 3 in "hello" give the runs "h", "el" and "lo". Each run starts at the
    // measured width of everything before it, and empty runs are skipped.
    if (lo > 0) run(0, lo, x0, m_crText, m_crKey);
    if (hi > lo) run(lo, hi, x0 + PrefixWidth(dc, lo), m_crSelectionText, m_crSelectionBack);
    if (hi < length) run(hi, length, x0 + PrefixWidth(dc, hi), m_crText, m_crKey);
    if (m_bFocus && m_bCaretVisible) {
        const LONG at = x0 + PrefixWidth(dc, lo);
        MoveToEx(dc, at, height - 1, nullptr);
        LineTo(dc, at, 0);
    }
    // The old objects go back in before the dc is given up, so that font and pen are not left
    // selected when they are deleted later.
    if (oldPen != nullptr) SelectObject(dc, oldPen);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    EndPreDraw();
}

LONG EditClass::draw(IDirectDrawSurface4* target) {
    // Every seventh call flips the caret, so the blink rate follows the frame rate. With blinking
    // off, that same step hides the caret. Only then is the field repainted here.
    m_dwBlinkCounter = (m_dwBlinkCounter + 1) % 7;
    if (m_dwBlinkCounter == 0) {
        m_bCaretVisible = !m_bCaretVisible && m_bCaretBlink;
        Predraw();
    }
    return GdiClass::draw(target);
}

LONG EditClass::MsgProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_bVisible || !m_bEnabled) return 0;
    const LONG mouseX = MouseX(lParam), mouseY = MouseY(lParam);
    // The mouse's distance from the left end of the text.
    const LONG rel = mouseX - (m_lX + m_rcDraw.left);
    switch (message) {
    case WM_LBUTTONDOWN:
        // A click outside the hot rectangle takes the focus away, and Predraw then leaves out the
        // caret.
        m_bFocus = InHotRect(mouseX, mouseY);
        SetBoth(static_cast<size_t>(CharactersWithin(rel)));
        Predraw();
        break;
    case WM_MOUSEMOVE:
        // Moving counts only with the left button held; it then shares the code of the button
        // release.
        if ((wParam & MK_LBUTTON) == 0) break;
        [[fallthrough]];
    case WM_LBUTTONUP:
        if (!m_bFocus) break;
        // The caret stays where the click put it: dragging selects.
        m_nAnchor = CharactersWithin(rel);
        Predraw();
        break;
    case WM_KEYDOWN: {
        if (!m_bFocus) break;
        ClampCaret();
        const bool shift = GetAsyncKeyState(VK_SHIFT) != 0;
        switch (wParam) {
        case VK_BACK:
            if (m_nCaret == m_nAnchor)
                DeleteBackward();
            else
                DeleteSelection();
            Predraw();
            break;
        case VK_LEFT:
            if (m_nCaret > 0) --m_nCaret;
            // Without Shift the anchor follows and the selection closes; with Shift it stays, so
            // each step widens or narrows the selection.
            if (!shift) m_nAnchor = m_nCaret;
            Predraw();
            break;
        case VK_RIGHT:
            if (m_nCaret < static_cast<int16_t>(m_strText.size())) ++m_nCaret;
            if (!shift) m_nAnchor = m_nCaret;
            Predraw();
            break;
        case VK_DELETE:
            if (m_nCaret == m_nAnchor)
                DeleteForward();
            else
                DeleteSelection();
            Predraw();
            // Windows sends no WM_CHAR for the Delete key, so the owner is told here, with 127. No
            // member is touched after the call.
            if (m_pCallback != nullptr) m_pCallback->EditKey(this, 127);
            break;
        default: break;
        }
        break;
    }
    case WM_CHAR: {
        if (!m_bFocus) break;
        const auto c = static_cast<unsigned char>(wParam & 0xFF);
        // Control characters such as Backspace (8) or Enter (13) leave the text alone here but
        // still reach the owner; Backspace has done its edit in WM_KEYDOWN.
        if (Printable(c)) {
            DeleteSelection();
            InsertCharacter(static_cast<char>(c));
            Predraw();
        }
        // Last: the owner may act on the key by deleting the field.
        if (m_pCallback != nullptr) m_pCallback->EditKey(this, c);
        break;
    }
    default: break;
    }
    return 0;
}
