// The high-score screen, screen 34: the table of the best campaign records
// the program keeps (up to ten rows of place, general, campaign and total
// score), under a title and column headings, with YES back to the main menu.
// It only shows the table; entering it loads the campaign file of each row
// shown to name its campaign.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ButtonClass;
class EmbossLabelClass;
class LabelClass;
class SpriteClass;

class ScrHighScoreClass : public ScreenClass {
public:
    static constexpr int kRows = 10;
    // The labels of a row, left to right.
    enum rowLabel_e { kPlace, kGeneral, kCampaign, kScore, kRowLabels };

    ScrHighScoreClass() : ScreenClass(SC_HighScores, 400) { Load(); }
    ~ScrHighScoreClass() override { ResetScreenWidgets(this); }

    bool Load() override;
    // Fills and shows one row per table entry, best first.
    bool ScrReset(uint32_t code) override;
    // Every row hidden again.
    bool ScrLeave(uint32_t code) override;
    // YES: back to the main menu.
    void ButtonPressed(ButtonClass* button) override;

    SpriteClass* m_pBackground = nullptr;
    EmbossLabelClass* m_pTitle = nullptr;
    LabelClass* m_pHeadings[3] = {};
    LabelClass* m_pRows[kRows][kRowLabels] = {};
    ButtonClass* m_pYes = nullptr;

private:
    void HideRows();
};
