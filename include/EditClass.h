// The one-line text entry: a text with a caret and a selection, the focus
// taken by a left click inside the field and lost by one outside it, and
// every character typed while focused reported to the owner through
// EditInterfaceClass::EditKey (after a printable one was inserted; 127 after
// the Delete key). Typing stops at 200 characters.
#pragma once

#include <cstdint>
#include <string>

#include "GdiClass.h"
#include "WidgetInterfaces.h"

// Alignment value that centres the text; any other is left.
constexpr LONG EDIT_ALIGN_CENTRE = 6;
// Most characters typing puts in a field.
constexpr size_t kEditTypedLimit = 200;
// Most characters a field holds at all: caret and anchor are 16-bit.
constexpr size_t kEditTextLimit = 32767;

class EditClass : public GdiClass {
public:
    EditClass(EditInterfaceClass* callback, const std::string& name, LONG x, LONG y, LONG width, LONG height,
              LONG originX, LONG originY, const char* face, LONG fontSize, COLORREF textColor, COLORREF colorKey,
              COLORREF selectionTextColor, COLORREF selectionBackColor, COLORREF outlineColor, bool outline,
              bool colorKeyed, bool visible, bool enabled, const char* help, LONG type = GRAPHIC_TYPE_EDIT);
    ~EditClass() override;

    // Replaces the text (any length up to kEditTextLimit) and puts caret and
    // anchor at its end.
    void SetText(const char* text);
    // *size becomes the text's length + 1; the text and its NUL are copied
    // (answer 0) only when buffer is given and the size given was enough,
    // else E_FAIL.
    LONG GetText(char* buffer, unsigned long* size);
    // The text's width in pixels in the field's font; 0 when it cannot be
    // measured.
    LONG GetTextWidth();
    void SetTextAlignment(int alignment);
    // Repaints the text runs (before, inside and after the selection) and
    // the caret.
    void Predraw();
    // At the caret, when nothing is selected and the text holds fewer than
    // 200 characters.
    void InsertCharacter(char c);
    void DeleteBackward();
    // At the end of the text it removes the last character.
    void DeleteForward();
    void DeleteSelection();

    LONG MsgProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Blinks the caret (7 frames shown, 7 hidden, repainting every seventh
    // frame), then draws the canvas.
    LONG draw(IDirectDrawSurface4* target) override;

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

private:
    // Caret and anchor brought inside the text, whatever the owner set.
    void ClampCaret();
    // Characters of the text that lie within `pixels` of its left end.
    int16_t CharactersWithin(LONG pixels);
    // Width of the first n characters on the painting context.
    LONG PrefixWidth(HDC dc, int n);
    void SetBoth(size_t at);
};
