// The end-of-scenario routing screen, screen 32: every game that ends passes
// it (the game-over message asks for it). It shows nothing and takes no
// input; entering it stops the music and asks for the results of the game:
// the multiplayer results (29) after a multiplayer game, else the briefing
// and results screen's results (18).
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ScrCineWinLoseClass : public ScreenClass {
public:
    ScrCineWinLoseClass() : ScreenClass(SC_CineWinLose, 400) { Load(); }
    ~ScrCineWinLoseClass() override { ResetScreenWidgets(this); }

    bool Load() override { return true; }
    bool ScrReset(uint32_t code) override;
    // Every message is answered 0 and none reaches the widgets.
    LRESULT MsgProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
};
