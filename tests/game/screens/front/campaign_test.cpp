// The campaign screen in the whole program on the sample data: the first
// campaign's preset, name and description on entry, the options and star
// presets with the rating they make, the general's name rule as the player
// types, the explanation popup and back, and YES starting the campaign game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ButtonClass.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "ScrCampaignClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"
#include "win/winapi.h"

namespace {

using resultskit::resultsFixture_c;

// Drives the campaign screen with simulated clicks and keys, then checks three places the choices
// must reach: the screen's own fields, the campaign history and the game setup record. Every
// TEST_F gets a new fixture whose SetUp opens the screen again, so the expected numbers start from
// the entry preset with its rating of 110. Scr() and History() look their objects up on each call
// instead of keeping pointers. The last test needs no screen and calls CampaignRating directly.
class campaignScreen_c : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        // A test screen takes the place of the map loader, so the YES test can follow the switch
        // there. It is registered before the campaign screen opens.
        p.UseScreen(SC_LoadMap, shellkit::MakeTestScreen<SC_LoadMap>);
        Open(SC_Campaign);
        // The tests use Scr() without a check of their own. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so a null screen is not dereferenced there.
        ASSERT_NE(Scr(), nullptr);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_Campaign));
    }
    ScrCampaignClass* Scr() const { return static_cast<ScrCampaignClass*>(gScreenTable[SC_Campaign]); }
    campaignHistory_c& History() const { return *quorGetPointer_c().CampaignHistory(); }
    // Clicks a button until it shows the state.
    void ClickTo(ButtonClass* button, int state) {
        // The limit of 12 clicks ends the loop when the state is never reached. The ASSERT after
        // it leaves only this helper, and the calling test goes on.
        for (int i = 0; i < 12 && button->m_lState != state; ++i) Click(button);
        ASSERT_EQ(button->m_lState, state);
    }
    std::string HistoryName() const {
        // Zeroed and one byte longer than kNameSize, so a name that fills the whole size still
        // ends in a null.
        char name[campaignHistory_c::kNameSize + 1] = {};
        History().GetGeneralName(name);
        return name;
    }
    void TypeName(const std::string& text) {
        p.input.Type(text);
        p.Settle();
    }
    // A click into the name field, as a person does after using the options.
    void Erase(int n) {
        Click(Scr()->m_pName);
        // The click may put the caret anywhere in the text. Moving right n times first brings it
        // to the end, so n backspaces clear any name of up to n characters; the tests pass 12 for
        // a field that holds ten.
        for (int i = 0; i < n; ++i) p.input.Key(VK_RIGHT);
        for (int i = 0; i < n; ++i) p.input.Key(VK_BACK);
        p.Settle();
    }
};

TEST_F(campaignScreen_c, EntryShowsTheFirstCampaignWithItsPresetNameAndDescription) {
    ScrCampaignClass& s = *Scr();
    EXPECT_TRUE(s.m_pPictures[0]->m_bVisible);
    for (int n = 1; n < kCampaigns; ++n) EXPECT_FALSE(s.m_pPictures[n]->m_bVisible) << n;
    // Apart from option 2, the human preset equals the computer's, which is 1 throughout.
    const int human[kPlayerOptions] = {1, 1, 2, 1, 1, 1, 1, 1};
    const int campaign[kCampaignOptions] = {1, 1, 1, 1, 2, 2, 3};
    for (int k = 0; k < kPlayerOptions; ++k) {
        EXPECT_EQ(s.PlayerOption(0, k), human[k]) << k;
        EXPECT_EQ(s.PlayerOption(1, k), 1) << k;
    }
    for (int j = 0; j < kCampaignOptions; ++j) EXPECT_EQ(s.CampaignOption(j), campaign[j]) << j;
    // All options at 1 rate 100. Campaign option 4 at 2 adds 5 and human option 2 at 2 adds the
    // other 5; the leader types (campaign options 5 and 6) add nothing.
    EXPECT_EQ(s.Rating(), 110);
    EXPECT_STREQ(s.m_pRating->GetText(), "110");
    EXPECT_EQ(History().GetDifficulty(), 110);
    EXPECT_EQ(History().GetCampaignID().GetType(), Campaign);
    EXPECT_EQ(History().GetCampaignID().GetID(), 1);
    EXPECT_EQ(History().GetNumScensPlayed(), 0);
    // The campaign's name stands as the general's, ready to be confirmed.
    EXPECT_EQ(s.m_pName->m_strText, "Wend River");
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
    EXPECT_FALSE(Rows(s.m_pDescription).empty());
    EXPECT_NE(Rows(s.m_pDescription).front().find("Spring 1940"), std::string::npos);
    for (ButtonClass* star : s.m_pStars) EXPECT_FALSE(star->m_bToggledOn);
    EXPECT_TRUE(p.boxes.Boxes().empty());
    Shot("campaignScreen");
}

TEST_F(campaignScreen_c, StarPresetsGiveTheirRatingsWhateverTheLeaderTypes) {
    ScrCampaignClass& s = *Scr();
    const int expected[kStarPresets] = {0, 50, 100, 150, 200};
    for (int leaderType : {0, 4, 7}) {
        ClickTo(s.m_pCampaignOptions[5], leaderType);
        // Gives the second leader type a different value from the first: 3, 7 and 0 for 0, 4 and
        // 7.
        ClickTo(s.m_pCampaignOptions[6], (leaderType + 3) % 10);
        for (int i = 0; i < kStarPresets; ++i) {
            Click(s.m_pStars[i]);
            EXPECT_EQ(s.Rating(), expected[i]) << "star " << i << " leader type " << leaderType;
            EXPECT_EQ(History().GetDifficulty(), expected[i]);
            // The stars act as one group: the pressed one is on and the others are off.
            for (int o = 0; o < kStarPresets; ++o) EXPECT_EQ(s.m_pStars[o]->m_bToggledOn, o == i) << i << " " << o;
            // A preset must leave the leader type alone, as it has no part in the rating.
            EXPECT_EQ(s.CampaignOption(5), leaderType);
        }
    }
    // A star pressed twice stays pressed.
    Click(s.m_pStars[2]);
    Click(s.m_pStars[2]);
    EXPECT_TRUE(s.m_pStars[2]->m_bToggledOn);
    EXPECT_EQ(s.Rating(), 100);
}

TEST_F(campaignScreen_c, AnOptionClickAdvancesItsValueAndTheRating) {
    ScrCampaignClass& s = *Scr();
    // Human leader quality 1 -> 2 (+10), computer restricted leaders 1 -> 0
    // ((0 - 1) x -15 counted against: -15), reinforcement quality 1 -> 2 (+5).
    Click(s.m_pPlayerOptions[0][1]);
    EXPECT_EQ(s.PlayerOption(0, 1), 2);
    EXPECT_EQ(s.Rating(), 120);
    Click(s.m_pPlayerOptions[1][0]);
    EXPECT_EQ(s.PlayerOption(1, 0), 0);
    EXPECT_EQ(s.Rating(), 105);
    Click(s.m_pCampaignOptions[0]);
    EXPECT_EQ(s.Rating(), 110);
    EXPECT_STREQ(s.m_pRating->GetText(), "110");
    // The value wraps after its last.
    Click(s.m_pPlayerOptions[0][1]);
    EXPECT_EQ(s.PlayerOption(0, 1), 0);
    // Going from 2 to 0 takes off two steps of 10, so 110 becomes 90. The label pads the number to
    // three digits.
    EXPECT_EQ(s.Rating(), 90);
    EXPECT_STREQ(s.m_pRating->GetText(), "090");
    // The setup record must follow each click, not just YES: row 0 holds the human's options, row
    // 1 the computer's, and the block those of the campaign.
    EXPECT_EQ(s.Setup().rows[0].modifiers[1], 0u);
    EXPECT_EQ(s.Setup().rows[1].modifiers[0], 0u);
    EXPECT_EQ(s.Setup().block.modifiers[0], 2u);
    // Choosing the campaign again puts its preset back.
    Click(s.m_pPictures[0]);
    EXPECT_EQ(s.Rating(), 110);
    EXPECT_EQ(s.PlayerOption(1, 0), 1);
}

TEST_F(campaignScreen_c, TheNameRuleGuardsYesAndEnter) {
    ScrCampaignClass& s = *Scr();
    Erase(12);
    EXPECT_EQ(s.m_pName->m_strText, "");
    EXPECT_FALSE(s.m_pYes->m_bEnabled);
    struct nameCase_t {
        const char* typed;
        bool valid;
    };
    // One letter is too short, and a dot, slash or plus sign makes a name invalid, while a space
    // is allowed. The field still shows the rejected text; only YES and Enter are held back.
    const nameCase_t cases[] = {{"K", false},   {"Kr", true},   {"K.r", false},
                                {"K/r", false}, {"A+b", false}, {"Von Kraus", true}};
    for (const nameCase_t& c : cases) {
        Erase(12);
        TypeName(c.typed);
        EXPECT_EQ(s.m_pName->m_strText, c.typed);
        EXPECT_EQ(s.m_pYes->m_bEnabled, c.valid) << c.typed;
        EXPECT_STREQ(s.m_pNameLabel->GetText(), c.typed);
        // The field is centred by the name's width.
        const LONG width = s.m_pNameLabel->m_rcDraw.right - s.m_pNameLabel->m_rcDraw.left;
        // Half of the space left in 220 pixels goes before the name: a width of 60 gives 491 + 80
        // = 571.
        EXPECT_EQ(s.m_pName->m_lX, 491 + (220 - width) / 2);
        EXPECT_EQ(s.m_pName->m_lY, 323);
        p.input.Key(VK_RETURN);
        p.Settle();
        // Enter stores a valid name. After an invalid one the history must still hold something
        // other than the typed text.
        EXPECT_EQ(HistoryName() == c.typed, c.valid) << c.typed;
    }
    // An eleventh character is refused; the ten stay and are the name.
    Erase(12);
    TypeName("Abcdefghijk");
    EXPECT_EQ(s.m_pName->m_strText, "Abcdefghij");
    EXPECT_STREQ(s.m_pNameLabel->GetText(), "Abcdefghij");
    EXPECT_TRUE(s.m_pYes->m_bEnabled);
    p.input.Key(VK_RETURN);
    p.Settle();
    EXPECT_EQ(HistoryName(), "Abcdefghij");
}

TEST_F(campaignScreen_c, YesStartsTheCampaignGameWithTheChosenSettings) {
    ScrCampaignClass& s = *Scr();
    Click(s.m_pStars[3]);
    Click(s.m_pCampaignOptions[6]);
    Erase(12);
    TypeName("Hartmann");
    // Drops the switches recorded so far, so the comparison at the end sees only the one YES
    // causes.
    TakeSwitches();
    // Cleared so that the nonzero values checked below can only come from the click on YES.
    std::memset(gGameSetup.data(), 0, gGameSetup.size());
    const uint32_t sequence = gMsgSequence;
    Click(s.m_pYes);
    EXPECT_EQ(gMsgSequence, sequence + 1);
    // Enter was not pressed here, so YES itself must store the name.
    EXPECT_EQ(HistoryName(), "Hartmann");
    const GameSetupRecord setup = CurrentGameSetup();
    EXPECT_EQ(setup.block.gameMode, gameSetup::kModeCampaign);
    EXPECT_EQ(setup.block.save, 0);
    EXPECT_EQ(setup.rows[0].active, 1);
    EXPECT_EQ(setup.rows[0].computer, 0);
    EXPECT_EQ(setup.rows[1].active, 1);
    EXPECT_EQ(setup.rows[1].computer, 1);
    EXPECT_EQ(setup.rows[2].active, 0);
    EXPECT_EQ(setup.rows[3].active, 0);
    for (int k = 0; k < kPlayerOptions; ++k) {
        EXPECT_EQ(setup.rows[0].modifiers[k], static_cast<uint32_t>(s.PlayerOption(0, k))) << k;
        EXPECT_EQ(setup.rows[1].modifiers[k], static_cast<uint32_t>(s.PlayerOption(1, k))) << k;
    }
    for (int j = 0; j < kCampaignOptions; ++j)
        EXPECT_EQ(setup.block.modifiers[j], static_cast<uint32_t>(s.CampaignOption(j))) << j;
    // The preset's 3 plus the one click above; the star pressed before it did not change this
    // option.
    EXPECT_EQ(setup.block.modifiers[6], 4u);
    EXPECT_EQ(setup.seed, s.Setup().seed);
    // The campaign's first scenario is prepared for the map loader.
    EXPECT_EQ(gCampaignChoice, 1);
    EXPECT_EQ(History().GetScenPlayed(0).GetID(), 101);
    EXPECT_EQ(History().GetDifficulty(), 150);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_LoadMap});
}

TEST_F(campaignScreen_c, NoGoesBackToTheMainMenu) {
    TakeSwitches();
    Click(Scr()->m_pNo);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_MainMenu});
}

TEST_F(campaignScreen_c, AnExplanationOpensOnARightClickAndTheSettingsStayOnReturn) {
    ScrCampaignClass& s = *Scr();
    Click(s.m_pStars[4]);
    Click(s.m_pCampaignOptions[5]);
    Erase(12);
    TypeName("Brandt");
    // Read before the right click, so the comparison after the return also catches a rating
    // changed by that click.
    const int rating = s.Rating();
    Click(s.m_pPlayerOptions[1][3], true);
    EXPECT_EQ(Current(), 213u);
    EXPECT_EQ(lgoidMessage.GetID(), 523);
    EXPECT_EQ(lgoidMessage.GetGroup(), 5);
    // The message number sits five bits up in the full id: 523 << 5 is 0x4160, which makes
    // 0x21014164.
    EXPECT_EQ(lgoidTitle.GetFullId(), (0x21010004u | (523u << 5)));
    // The popup closes back to the screen, which keeps what was set.
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_Campaign, 0);
    p.Settle();
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_Campaign));
    EXPECT_EQ(s.Rating(), rating);
    EXPECT_TRUE(s.m_pStars[4]->m_bToggledOn);
    // One click moved the preset's 2 to 3, and reopening the screen must not put the preset back.
    EXPECT_EQ(s.CampaignOption(5), 3);
    EXPECT_EQ(s.m_pName->m_strText, "Brandt");
    // A campaign option's explanation.
    Click(s.m_pCampaignOptions[2], true);
    EXPECT_EQ(lgoidMessage.GetID(), 512);
}

TEST_F(campaignScreen_c, OnlyTheFirstCampaignCanBeChosen) {
    ScrCampaignClass& s = *Scr();
    // Moves the rating from the preset's 110 to 0. If a click on another picture loaded a preset,
    // the rating would no longer be 0.
    Click(s.m_pStars[0]);
    for (int n = 1; n < kCampaigns; ++n) {
        Click(s.m_pPictures[n]);
        EXPECT_FALSE(s.m_pPictures[n]->m_bVisible) << n;
        EXPECT_EQ(s.Rating(), 0) << n;
    }
    EXPECT_TRUE(s.m_pPictures[0]->m_bVisible);
}

TEST(campaignRating, WeightsCountEachOptionFromItsMiddleValue) {
    const int one[kPlayerOptions] = {1, 1, 1, 1, 1, 1, 1, 1};
    const int campaignOne[kCampaignOptions] = {1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(CampaignRating(one, one, campaignOne), 100);
    const int human[kPlayerOptions] = {0, 1, 1, 1, 1, 1, 1, 2};
    const int campaign[kCampaignOptions] = {1, 1, 1, 1, 0, 9, 9};
    // -(-15) + 8 - 5, leader types weigh nothing.
    EXPECT_EQ(CampaignRating(human, one, campaign), 118);
    // The same options on the computer's side count the other way: 100 - 15 - 8 = 77.
    EXPECT_EQ(CampaignRating(one, human, campaignOne), 77);
}

}  // namespace
