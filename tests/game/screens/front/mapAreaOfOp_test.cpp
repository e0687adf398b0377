// The area of operations in the whole program on the demonstration
// campaign: the zone buttons of the links that follow the campaign's start or
// its last scenario, their texts under the mouse, and a zone press recording
// the choice for the map loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonClass.h"
#include "GameMessages.h"
#include "GameStart.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "ScrMapAreaOfOpClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"
#include "win/winapi.h"

namespace {

using resultskit::resultsFixture_c;

// Scenarios 101 and 103 of campaign 1. The tests expect 101 to open the campaign and 103 to have
// no link onward; 102 follows a win in 101.
const objectID_c kFirst(XC, Scenario, 0, 101, idStrObject);
const objectID_c kLast(XC, Scenario, 0, 103, idStrObject);

// Drives the screen through real entry, mouse movement and clicks. A test arranges the campaign
// and history first and then calls Enter, because the zones shown depend on both.
class areaOfOp_c : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        ASSERT_TRUE(LoadCampaignFile(1));
        History().InitHistory(objectID_c(Other, Campaign, 0, 1, idStrObject));
        // Zero stands for no choice yet, so a later 1 or 5 can only come from a zone press.
        gCampaignChoice = 0;
    }
    ScrMapAreaOfOpClass* Scr() const { return static_cast<ScrMapAreaOfOpClass*>(gScreenTable[SC_MapAreaOfOp]); }
    campaignHistory_c& History() const { return *quorGetPointer_c().CampaignHistory(); }
    campaign_c& Definition() const { return *quorGetPointer_c().Campaign(); }
    // One finished scenario in the history.
    void Played(objectID_c scenario, victory_e level) {
        // Writes record 0 directly instead of playing a battle. The scenario and victory level
        // together select the links shown, and m_played = 1 makes the record count.
        History().m_records[0].scenario = scenario;
        History().m_records[0].victoryLevel = level;
        History().m_played = 1;
    }
    void Enter() {
        Open(SC_MapAreaOfOp);
        ASSERT_NE(Scr(), nullptr);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_MapAreaOfOp));
    }
    // One flag per zone button in link order, not by zone number: button 0 may stand at zone 2.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const ButtonClass* zone : Scr()->m_pZones) shown.push_back(zone->m_bVisible);
        return shown;
    }
    void Hover(const GraphicClass* widget) {
        // The point lies 14 pixels inside the widget's top left corner. Settle lets the program
        // handle the move before the text is read.
        p.input.Move(widget->m_lX + 14, widget->m_lY + 14);
        p.Settle();
    }
    // Joins the list's rows with blanks so that a phrase can be found even where it wraps onto the
    // next row. An empty list gives an empty string.
    std::string TextShown() const {
        std::string text;
        for (const std::string& row : Rows(Scr()->m_pText)) text += (text.empty() ? "" : " ") + row;
        return text;
    }
};

TEST_F(areaOfOp_c, TheCampaignStartShowsItsOneZoneWithItsText) {
    Enter();
    ScrMapAreaOfOpClass& s = *Scr();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    // Zone 1 stands at key Zone00, the start marker at Zone09.
    EXPECT_EQ(s.m_pZones[0]->m_lX, 196);
    EXPECT_EQ(s.m_pZones[0]->m_lY, 396);
    EXPECT_TRUE(s.m_pPlayed[0]->m_bVisible);
    EXPECT_EQ(s.m_pPlayed[0]->m_lX, 36);
    EXPECT_EQ(s.m_pPlayed[0]->m_lY, 466);
    for (int i = 1; i < kPlayedZoneMarkers; ++i) EXPECT_FALSE(s.m_pPlayed[i]->m_bVisible) << i;
    EXPECT_EQ(s.m_NextScen[0].GetID(), 101);
    // The campaign is the demonstration's: its nation's art.
    EXPECT_EQ(s.m_pZones[0]->m_strArtFile, "s23_btn6_RS_zone_Int.bmz");
    EXPECT_EQ(s.m_pPlayed[0]->m_strArtFile, "s23_btn6_GE_zone_Int.bmz");
    EXPECT_TRUE(p.boxes.Boxes().empty());

    EXPECT_EQ(TextShown(), "");
    Hover(s.m_pZones[0]);
    EXPECT_NE(TextShown().find("force the crossing of the Wend"), std::string::npos) << TextShown();
    Shot("areaOfOperations");
    // A point away from the only visible zone, which starts at (196, 396), so the text must go.
    p.input.Move(400, 100);
    p.Settle();
    EXPECT_EQ(TextShown(), "");
}

TEST_F(areaOfOp_c, AZoneAtTheStartChoosesTheFirstScenario) {
    Enter();
    // Empties the recorded switches so that the check below sees only what the click asked for.
    TakeSwitches();
    Click(Scr()->m_pZones[0]);
    // The press fills record 0 with the scenario and zone to come, but the count stays 0 because
    // nothing has been finished.
    EXPECT_EQ(History().GetNumScensPlayed(), 0);
    EXPECT_EQ(History().GetScenPlayed(0), kFirst);
    EXPECT_EQ(History().GetZone(0), 1);
    EXPECT_EQ(gCampaignChoice, 1);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_LoadMap});
}

TEST_F(areaOfOp_c, AfterAScenarioEveryLinkShowsButOnlyTheFirstGoesOn) {
    // Two more links after a quick win of the first battle: one to zone 5
    // without a text, one whose zone the campaign does not give.
    const objectID_c second(XC, Scenario, 0, 102, idStrObject);
    // The campaign already links 101 to 102 as link 1. Links 2 and 3 are added before Enter, so
    // they are there when the buttons are set up.
    ASSERT_TRUE(Definition().SetNextScen(kFirst, 2, kLast));
    ASSERT_TRUE(Definition().SetZone(kFirst, 2, 5));
    ASSERT_TRUE(Definition().SetNextScen(kFirst, 3, kLast));
    ASSERT_TRUE(Definition().SetZone(kFirst, 3, 0));
    Played(kFirst, victoryHigh);
    Enter();
    ScrMapAreaOfOpClass& s = *Scr();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(s.m_pZones[0]->m_lX, 376);  // zone 2
    EXPECT_EQ(s.m_pZones[0]->m_lY, 326);
    EXPECT_EQ(s.m_pZones[1]->m_lX, 416);  // zone 5
    EXPECT_EQ(s.m_pZones[1]->m_lY, 176);
    // A link with zone 0 still shows its button, left at the origin.
    EXPECT_EQ(s.m_pZones[2]->m_lX, 0);  // no zone
    EXPECT_EQ(s.m_pZones[2]->m_lY, 0);
    EXPECT_EQ(s.m_NextScen[0], second);
    EXPECT_EQ(s.m_NextScen[1], kLast);
    // The two links without a text each told the developer so.
    const std::vector<tfxkit::capturedBox_t> boxes = p.boxes.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "ScrMapAreaOfOpClass");
    EXPECT_EQ(boxes[0].text, "Error retrieving oidScenarioText");
    Hover(s.m_pZones[0]);
    EXPECT_NE(TextShown().find("The bridge is ours"), std::string::npos) << TextShown();
    Hover(s.m_pZones[1]);
    EXPECT_EQ(TextShown(), "");

    TakeSwitches();
    // The refused presses come first, while the choice is still 0, so a wrongly recorded link
    // would show.
    Click(s.m_pZones[1]);
    Click(s.m_pZones[2]);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{});
    EXPECT_EQ(gCampaignChoice, 0);
    Click(s.m_pZones[0]);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_LoadMap});
    EXPECT_EQ(gCampaignChoice, 1);
    // The link chosen belongs to the finished scenario's record 0, while the next scenario and its
    // zone go into record 1.
    EXPECT_EQ(History().GetLinkChosen(0), 1);
    EXPECT_EQ(History().GetScenPlayed(1), second);
    EXPECT_EQ(History().GetZone(1), 2);
}

TEST_F(areaOfOp_c, ASlowWinGoesOnByTheSecondOutcomesLink) {
    Played(kFirst, victoryLow);
    Enter();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    Hover(Scr()->m_pZones[0]);
    EXPECT_NE(TextShown().find("The crossing was costly"), std::string::npos) << TextShown();
    Click(Scr()->m_pZones[0]);
    // Button 0 gave choice 1 after a high victory. After a low one the links start four later, one
    // step for each zone button, so the same button gives 5.
    EXPECT_EQ(gCampaignChoice, 5);
    EXPECT_EQ(History().GetLinkChosen(0), 5);
}

TEST_F(areaOfOp_c, TheLastScenarioHasNoZoneAndLeavingHidesEverything) {
    Played(kLast, victoryHigh);
    Enter();
    EXPECT_EQ(Shown(), (std::vector<bool>(kZoneButtons, false)));
    // The played marker stays although no zone is offered.
    EXPECT_TRUE(Scr()->m_pPlayed[0]->m_bVisible);
    Open(SC_MainMenu);
    // The screen object remains in gScreenTable after leaving, so its widgets can still be read.
    EXPECT_FALSE(Scr()->m_pPlayed[0]->m_bVisible);
    EXPECT_EQ(Rows(Scr()->m_pText).size(), 0u);
    // Entered again after the campaign's start: the start's zone only.
    History().m_played = 0;
    // Record 0 still holds scenario 103, but with m_played at 0 it no longer counts and the
    // start's link is used.
    Enter();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
}

// Needs no fixture, since the function works from the nation number alone.
TEST(zoneArt, TheCampaignNationsHaveTheirOwnArtAndEveryOtherTheFirstPair) {
    EXPECT_STREQ(ZoneArtOfNation(3).zone, "GE");
    EXPECT_STREQ(ZoneArtOfNation(3).played, "RS");
    EXPECT_STREQ(ZoneArtOfNation(4).zone, "RS");
    EXPECT_STREQ(ZoneArtOfNation(4).played, "GE");
    // 2 and 5 are the neighbours of the two nations with their own checks above, so they catch a
    // range that is off by one.
    for (int nation : {0, 1, 2, 5}) EXPECT_STREQ(ZoneArtOfNation(nation).zone, "GE") << nation;
}

}  // namespace
