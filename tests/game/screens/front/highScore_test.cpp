// The high-score screen, in the whole program on the sample data set: the
// rows of the table the program keeps, and YES back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonClass.h"
#include "EmbossLabelClass.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ScrHighScoreClass.h"
#include "ShellState.h"
#include "TFXStringTableClass.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "highScore_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"

using namespace resultskit;

namespace {

using row_t = std::vector<std::string>;  // place, general, campaign, score

class HighScores : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        quorGetPointer_c().HighScore()->InitHighScores();
    }
    ScrHighScoreClass* Screen() const { return static_cast<ScrHighScoreClass*>(gScreenTable[SC_HighScores]); }

    // A finished campaign of n scenarios (cumulative scores 100 + i) by a
    // general, in the table.
    void Score(const char* general, int scenarios, unsigned campaign = 1) {
        SetCampaign(true);
        RecordScenarios(scenarios);
        campaignHistory_c& history = *quorGetPointer_c().CampaignHistory();
        history.SetCampaignID(objectID_c(XA, Campaign, 0, static_cast<unsigned short>(campaign), idStrObject));
        history.SetGeneralName(general);
        ASSERT_EQ(quorGetPointer_c().HighScore()->AddHighScore(), 1);
    }
    // The rows shown; every row after them must be hidden whole.
    std::vector<row_t> Shown() const {
        std::vector<row_t> rows;
        for (auto& labels : Screen()->m_pRows) {
            const bool shown = labels[0]->m_bVisible;
            row_t row;
            for (const LabelClass* l : labels) {
                EXPECT_EQ(l->m_bVisible, shown) << l->m_strName;
                row.push_back(l->GetText());
            }
            if (!shown) continue;
            EXPECT_EQ(rows.size(), static_cast<size_t>(&labels - Screen()->m_pRows)) << "a hidden row before it";
            rows.push_back(row);
        }
        return rows;
    }
    static std::string CampaignOneName() {
        EXPECT_TRUE(LoadCampaignFile(1));
        const char* text = gpStringTable->SoftGetText(quorGetPointer_c().Campaign()->GetCampaignNameID());
        EXPECT_NE(text, nullptr);
        return text != nullptr ? text : "";
    }
};

// An empty table shows the title, the headings and YES only.
TEST_F(HighScores, AnEmptyTableShowsTheHeadingsOnly) {
    Open(SC_HighScores);
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_HighScores));
    EXPECT_TRUE(Shown().empty());
    EXPECT_STREQ(Screen()->m_pTitle->GetText(), "Hall of Fame");
    const char* headings[] = {"General", "Campaign", "Score"};
    const LONG x[] = {58, 318, 560};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(Screen()->m_pHeadings[i]->GetText(), headings[i]);
        EXPECT_EQ(Screen()->m_pHeadings[i]->m_lX, x[i]);
        EXPECT_EQ(Screen()->m_pHeadings[i]->m_lY, 162);
        EXPECT_TRUE(Screen()->m_pHeadings[i]->m_bVisible);
    }
    EXPECT_TRUE(Screen()->m_pYes->m_bVisible);
    EXPECT_TRUE(p.boxes.Boxes().empty());
}

// Three entries fill rows 1 to 3, best first, each with the general, the
// campaign's name and the score after the last scenario played; leaving
// and coming back after a new score shows the new row in its place.
TEST_F(HighScores, RowsFollowTheTable) {
    const std::string campaign = CampaignOneName();
    ASSERT_FALSE(campaign.empty());
    Score("Alpha", 3);
    Score("Bravo", 5);
    Score("Charlie", 1);
    Open(SC_HighScores);
    EXPECT_EQ(Shown(), (std::vector<row_t>{{"1. ", "Bravo", campaign, "104"},
                                           {"2. ", "Alpha", campaign, "102"},
                                           {"3. ", "Charlie", campaign, "100"}}));
    for (int i = 0; i < ScrHighScoreClass::kRows; ++i) {
        const LONG x[] = {58, 85, 318, 560};
        for (int c = 0; c < ScrHighScoreClass::kRowLabels; ++c) {
            EXPECT_EQ(Screen()->m_pRows[i][c]->m_lX, x[c]);
            EXPECT_EQ(Screen()->m_pRows[i][c]->m_lY, 195 + 33 * i);
        }
    }
    Shot("highScores");
    Open(SC_MainMenu);
    for (auto& labels : Screen()->m_pRows)
        for (const LabelClass* l : labels) EXPECT_FALSE(l->m_bVisible);
    Score("Delta", 4);
    Open(SC_HighScores);
    const std::vector<row_t> rows = Shown();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (row_t{"2. ", "Delta", campaign, "103"}));
    EXPECT_EQ(rows[3][1], "Charlie");
}

// A full table shows ten rows; an entry whose campaign file is missing
// shows no campaign name and the rest of its row.
TEST_F(HighScores, TenRowsAndAMissingCampaign) {
    for (int i = 0; i < 10; ++i) Score(("General " + std::to_string(i)).c_str(), 1 + i, i == 9 ? 7 : 1);
    Open(SC_HighScores);
    const std::vector<row_t> rows = Shown();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (row_t{"1. ", "General 9", "", "109"}));
    EXPECT_EQ(rows[9][0], "10. ");
    EXPECT_EQ(rows[9][1], "General 0");
    EXPECT_FALSE(rows[9][2].empty());
    EXPECT_TRUE(p.debug.Saw("TFXCmpn7.cmp"));
}

// YES goes back to the main menu.
TEST_F(HighScores, YesLeadsToTheMainMenu) {
    Open(SC_HighScores);
    Click(Screen()->m_pYes);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));
}

}  // namespace
