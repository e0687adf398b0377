// The main menu, screen 0: a full-screen picture with nine hot areas and a
// centred column of nine text items. Pointing at an area or an item lights
// its line; a click opens the scenario choice, the campaign choice, the
// system options, the load-game screen, the multiplayer connection screen,
// the high scores or the credits, starts a quick campaign game, or closes the
// program.
#pragma once

#include <cstdint>

#include "ScreenClass.h"
#include "win/wintypes.h"

class LabelClass;
class SpriteClass;

class ScrMainMenuClass : public ScreenClass {
public:
    static constexpr int kItems = 9;
    static constexpr int kQuickCampaignItem = 3;
    static constexpr int kQuitItem = 8;
    // The general of a quick campaign game.
    static constexpr const char* kQuickGeneral = "Alpha";

    ScrMainMenuClass();
    ~ScrMainMenuClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The item under a point: the first hot area holding it, else the first
    // normal line whose drawn extent holds it; kItems for none.
    int ItemAt(LONG x, LONG y) const;
    // The screen code an item opens (the quick campaign and quit items open
    // none: 0xFFFFFFFF).
    static uint32_t TargetOf(int item);

    RECT m_rcItems[kItems];
    LabelClass* m_pLabels[2 * kItems] = {};  // normal lines 0..8, lit lines 9..17
    LabelClass* m_pVersion = nullptr;
    SpriteClass* m_pBackground = nullptr;
    int m_iHighlighted = -1;

private:
    void Unlight();
};

// The quick campaign game: campaign 1 with the general "Alpha" against the
// computer at the default difficulty, its set-up record broadcast (which
// prepares the campaign's first scenario), then the map-loading screen asked
// for to start it.
void StartQuickCampaignGame();
