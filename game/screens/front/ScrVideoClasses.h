// The video screens: the credits (8), the opening video (30), the video
// before the campaign map (31) and the campaign-victory video (33). Each
// plays its movie full-screen on entry, inside ScrReset (the main loop waits
// while it plays; a click or a key ends it early), stops the music first and
// then asks for the next screen. They show nothing else and take no input.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ScrVideoClass : public ScreenClass {
public:
    explicit ScrVideoClass(uint32_t code) : ScreenClass(code, 400) {}
    ~ScrVideoClass() override { ResetScreenWidgets(this); }

    bool Load() override { return true; }
    bool ScrReset(uint32_t code) override;
    // Every message is answered 0 and none reaches the widgets.
    LRESULT MsgProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }

    // Called on entry before the music stops; nothing by default.
    virtual void OnEntry() {}
    // The movie file of the video folder to play; null plays none.
    virtual const char* Movie() const = 0;
    // The screen asked for once the movie is over.
    virtual uint32_t NextScreen() const = 0;
};

class ScrCreditsClass : public ScrVideoClass {
public:
    ScrCreditsClass() : ScrVideoClass(SC_Credits) { Load(); }
    const char* Movie() const override { return "Credits.bik"; }
    uint32_t NextScreen() const override { return SC_MainMenu; }
};

class ScrCineOpeningClass : public ScrVideoClass {
public:
    ScrCineOpeningClass() : ScrVideoClass(SC_CineOpening) { Load(); }
    const char* Movie() const override { return "Intro.bik"; }
    uint32_t NextScreen() const override { return SC_MainMenu; }
};

class ScrCineAreaOfOpClass : public ScrVideoClass {
public:
    ScrCineAreaOfOpClass() : ScrVideoClass(SC_CineAreaOfOp) { Load(); }
    const char* Movie() const override { return "BigMap.bik"; }
    uint32_t NextScreen() const override { return SC_MapAreaOfOp; }
};

// The victory video of the winning side, played only when the local player
// is on that side (a player whose side lost sees no victory video); then the
// multiplayer results after a multiplayer game, else the main menu. Entering
// stops the battle screen's turn timer.
class ScrCineFinalWinClass : public ScrVideoClass {
public:
    ScrCineFinalWinClass() : ScrVideoClass(SC_CineFinalWin) { Load(); }
    void OnEntry() override;
    const char* Movie() const override;
    uint32_t NextScreen() const override;
};
