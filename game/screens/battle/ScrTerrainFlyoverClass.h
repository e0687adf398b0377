// The terrain flyover, screen 25: the scenario's terrain in the 3D view,
// with unit visibility suppression on, and the scenario's objectives in a
// console strip along the bottom. Opened from the army-management and
// briefing screens; its YES button returns to the screen that opened it,
// also after a popup opened over the flyover came back.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "ScreenContainers.h"

class ButtonClass;
class GdiClass;
class ListboxClass;
class SpriteClass;

// The code the flyover returns to, kept across the popups over it.
extern uint32_t gFlyoverReturnCode;

class ScrTerrainFlyoverClass : public ScreenClass {
public:
    ScrTerrainFlyoverClass();
    ~ScrTerrainFlyoverClass() override;

    // The console canvas, the strip, the objectives list, YES and the chat
    // list.
    bool Load() override;
    // The objectives and the suppressed view; back from a popup, only the
    // view again. The answer of the engine's start of rendering.
    bool ScrReset(uint32_t code) override;
    // Rendering stopped (false when that fails), no pointer, suppression
    // off, the camera's rotation reset.
    bool ScrLeave(uint32_t code) override;
    // Mouse messages in console coordinates to the console widgets, the YES
    // button's help on the idle tick; always 1.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ButtonPressed(ButtonClass* button) override;

    // The console widgets (and the help label when shown) onto the console
    // canvas, handed to the engine.
    void RenderConsole();
    // The chat list handed to the engine as the chat image.
    void RenderChat();

    GdiClass* m_pConsole = nullptr;  // "Console"
    LinkedListClass m_ConsoleWidgets;
    SpriteClass* m_pStrip = nullptr;
    ListboxClass* m_pObjectives = nullptr;
    ButtonClass* m_pYes = nullptr;
    ListboxClass* m_pChat = nullptr;  // the chat image's list; nothing adds lines to it
};
