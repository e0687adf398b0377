// The user-error popup, screen 13: one interface text in a small scrolling
// box under a title, over a frozen copy of the last frame shown, with an OK
// button and two scroll buttons. Entered as 13 (fatal: OK closes the
// program), 113 (OK returns) or 213 (an explanation under its own title; OK
// returns). UserError.h asks for it.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ButtonClass;
class GdiClass;
class LabelClass;
class ListboxClass;

class ScrUserErrorClass : public ScreenClass {
public:
    ScrUserErrorClass();
    ~ScrUserErrorClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;

    GdiClass* m_pBackground = nullptr;  // "BACK", the frozen frame
    LabelClass* m_pTitle = nullptr;
    ButtonClass* m_pOk = nullptr;
    ListboxClass* m_pList = nullptr;
};

// The return code a popup entered from a continue popup goes back to.
uint32_t UserErrorRememberedReturnCode();
