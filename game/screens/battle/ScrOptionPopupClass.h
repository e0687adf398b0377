// The in-game options popup, screen 10: the game menu opened from the battle
// screen (its options button or Ctrl+O) and from army management. Over a
// tinted frozen copy of that screen it offers quick save, load, save,
// objectives, system options, restart and quit, and OK back to the screen it
// was opened from. What is offered depends on the game: a network game can
// be saved only on the session's host and neither loaded nor restarted; a
// game restarts from its autosave only when there is one.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ButtonClass;
class GdiClass;

// The seven option buttons, in their order.
enum gameMenuOption_e : int {
    optionQuickSave = 0,
    optionLoad,
    optionSave,
    optionObjectives,
    optionSystemOptions,
    optionRestart,
    optionQuit,
    kGameMenuOptions
};

class ScrOptionPopupClass : public ScreenClass {
public:
    ScrOptionPopupClass();
    ~ScrOptionPopupClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;

    GdiClass* m_pBackground = nullptr;  // "BACK"
    ButtonClass* m_pOptions[kGameMenuOptions] = {};
    // The map screen the popup was opened from: OK goes back there, also
    // after a visit to the system options.
    uint32_t m_dwMapScreen = SC_BattleScreen;
};
