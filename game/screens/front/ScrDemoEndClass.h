// The closing picture, screen 36: shown after a finished campaign or a scored
// game; a click of either button closes the program.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ScrDemoEndClass : public ScreenClass {
public:
    ScrDemoEndClass() : ScreenClass(SC_DemoEnd, 400) { Load(); }
    ~ScrDemoEndClass() override { ResetScreenWidgets(this); }

    bool Load() override;
    // The last frame is drawn without the pointer.
    bool ScrLeave(uint32_t code) override;
    // A left or right click closes the program; every message is answered 0
    // and none reaches the widgets.
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
};
