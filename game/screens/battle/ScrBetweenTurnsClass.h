// The between-turns screen, screen 22: opened by the turn hand-over at the
// start of every player's turn over a frozen, tinted battle view, and by the
// in-game options popup as the objectives page. It shows the date, the
// active player's nation and the turn count, the weather, and for the local
// player the scenario's objectives with reminders (free unit slots, turns
// left to reach the objectives, reinforcements that arrived). YES returns to
// the screen it was opened from, has the battle screen start the turn on its
// next entry, and for a computer player starts that player's turn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ScreenClass.h"

class ButtonClass;
class EmbossLabelClass;
class GdiClass;
class LabelClass;
class ListboxClass;
class SpriteClass;

class ScrBetweenTurnsClass : public ScreenClass {
public:
    ScrBetweenTurnsClass();
    ~ScrBetweenTurnsClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;

    GdiClass* m_pBackground = nullptr;  // "BACK"
    SpriteClass* m_pPopup = nullptr;    // "s22_background_Int.bmz"
    EmbossLabelClass* m_pNewTurnTitle = nullptr;
    EmbossLabelClass* m_pObjectivesTitle = nullptr;
    LabelClass* m_pDateLine = nullptr;
    LabelClass* m_pTurnLine = nullptr;
    LabelClass* m_pWeatherLine = nullptr;
    ListboxClass* m_pList = nullptr;
    ButtonClass* m_pScrollUp = nullptr;
    ButtonClass* m_pScrollDown = nullptr;
    ButtonClass* m_pYes = nullptr;
    // The long date; a date that cannot be formatted leaves the one before.
    char m_szDate[260] = {};
};

// The reminders of the local player's list after the objectives, in order:
// free unit slots, turns left, reinforcements. Each entry is the text to
// wrap into the list.
struct turnReminders_t {
    int freeSlots = 0;            // shown above 0
    bool showTurnsLeft = false;   // not in a multiplayer game, nor after playing on past a victory
    int turnsLeft = 0;            // target turn - game turn + 1
    bool reinforcements = false;  // arrived this turn
};
std::vector<std::string> ReminderLines(const turnReminders_t& reminders);
