// The briefing and results screen in the whole program on the sample data:
// the demonstration campaign's first scenario loaded, the local player
// German against the Soviet computer player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ButtonClass.h"
#include "EmbossLabelClass.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "kit/draw/Surfaces.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "refuge_c.h"
#include "resultsFixture.h"
#include "unit_c.h"

using namespace resultskit;

namespace {

class MissionResults : public resultsFixture_c {
protected:
    missionResultsState_t& S() { return MissionResultsState(); }
    static std::string Text(unsigned short id, unsigned char group = 1) {
        const char* text = gpStringTable->SoftGetText(InterfaceTextId(group, id));
        return text != nullptr ? text : "";
    }
    static bool Has(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row == text) return true;
        return false;
    }
    static player_c& Local() { return *quorGetPointer_c().Player(gLocalPlayerID); }
    static uint32_t Mask(std::initializer_list<int> buttons) {
        uint32_t mask = 0;
        for (int k : buttons) mask |= 1u << k;
        return mask;
    }
    void SetVictory(victory_e level) { quorGetPointer_c().GameInfo()->SetVictoryLevel(level); }
    // One frame drawn; the display's pixels along the middle of the row of
    // promotion icons.
    std::vector<uint16_t> Row() {
        Shot("promotions");
        IDirectDrawSurface4* display = nullptr;
        RenderEngine->GetDisplaySurface(&display);
        std::vector<uint16_t> row;
        for (int x = 0; x < 800; ++x) row.push_back(tfxkit::PixelAt(display, x, 166 + 7));
        return row;
    }
};

// The buttons each kind of game is offered on each entry, the page it
// opens on (its button alone selected), and the heading of the moment.
TEST_F(MissionResults, OffersThePageButtonsOfTheGameAndTheEntry) {
    struct case_t {
        bool campaign;
        uint32_t entry;
        uint32_t buttons;
        int page;
        int title;  // the emboss label shown: 0 results, 2 briefing, -1 none changed
    };
    const case_t cases[] = {
        {false, 118, Mask({0, 4}), pageBriefing, 2},
        {false, 18, Mask({7, 8}), pageTotalKills, 0},
        {true, 118, Mask({0, 1, 2, 3, 4, 5}), pageBriefing, 2},
        {true, 18, Mask({5, 6, 7, 8}), pageTotalKills, 0},
        {false, 218, 0, pageCampaignRecord, -1},
        {true, 218, 0, pageCampaignRecord, -1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::string(c.campaign ? "campaign " : "single ") + std::to_string(c.entry));
        SetCampaign(c.campaign);
        if (c.entry == kCampaignRecordEntry) Open(SC_ArmyMgmt);
        Open(c.entry);
        ASSERT_EQ(Current(), c.entry);
        EXPECT_EQ(VisibleButtons(), c.buttons);
        EXPECT_EQ(S().page, c.page);
        for (int k = 1; k < kResultsPageButtons; ++k) EXPECT_EQ(S().pageButtons[k]->m_bToggledOn, k == c.page) << k;
        EXPECT_EQ(OfferedPageButtons(c.campaign, c.entry).buttons, c.buttons);
        if (c.title >= 0) {
            for (int t = 0; t < 3; ++t) EXPECT_EQ(S().titles[t]->m_bVisible, t == c.title) << t;
        }
        // A campaign shows its picture and the general; a single game the
        // side's crest.
        EXPECT_EQ(S().portraits[0]->m_bVisible, c.campaign);
        EXPECT_EQ(S().generalName->m_bVisible, c.campaign);
        EXPECT_EQ(S().crest->m_bVisible, !c.campaign);
        if (c.campaign) {
            EXPECT_STREQ(S().generalName->GetText(), "Demo");
        }
    }
    // The campaign record goes back where it came from.
    EXPECT_EQ(S().recordReturn, static_cast<uint32_t>(SC_ArmyMgmt));
}

// Results: the score of the local player, and the lost heading when the
// scenario was lost.
TEST_F(MissionResults, ResultsShowTheScoreAndTheLostHeading) {
    Local().SetScenarioScore(37);
    for (victory_e level : {victoryHigh, victoryLow, victoryDefeat}) {
        SCOPED_TRACE(level);
        SetVictory(level);
        Open(18);
        EXPECT_STREQ(S().score->GetText(), "0037");
        EXPECT_EQ(S().titles[0]->m_bVisible, level != victoryDefeat);
        EXPECT_EQ(S().titles[1]->m_bVisible, level == victoryDefeat);
        EXPECT_FALSE(S().titles[2]->m_bVisible);
        EXPECT_EQ(S().victory->GetText(), Text(static_cast<unsigned short>(702 + level)));
    }
    Open(118);
    EXPECT_STREQ(S().score->GetText(), "0000");
}

// YES: every entry, kind of game and outcome to its next screen.
TEST_F(MissionResults, ContinueFromResultsRoutesByEntryAndGame) {
    struct case_t {
        const char* name;
        uint32_t entry;
        bool campaign;
        victory_e level;
        int played;  // scenarios in the history: record 0 is scenario 101, 1 is 103
        uint32_t next;
        bool highScore;
    };
    const case_t cases[] = {
        {"single briefing", 118, false, victoryNone, 0, SC_BattleScreen, false},
        {"campaign briefing", 118, true, victoryNone, 0, SC_ArmyMgmt, false},
        {"single results", 18, false, victoryHigh, 0, SC_MainMenu, false},
        {"campaign lost", 18, true, victoryDefeat, 1, SC_DemoEnd, true},
        {"campaign goes on", 18, true, victoryHigh, 1, 915, true},
        {"campaign over", 18, true, victoryHigh, 2, SC_DemoEnd, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        SetCampaign(c.campaign);
        RecordScenarios(0);
        campaignHistory_c& history = *quorGetPointer_c().CampaignHistory();
        if (c.played > 0) {
            // The scenarios of the demonstration campaign: after 101 the
            // campaign goes on, after 103 it is over.
            history.m_records[0].scenario = objectID_c(XC, Scenario, 0, 101, idStrObject);
            history.m_records[0].victoryLevel = c.level;
            history.m_records[1].scenario = objectID_c(XC, Scenario, 0, 103, idStrObject);
            history.m_records[1].victoryLevel = c.level;
            history.m_played = static_cast<uint8_t>(c.played);
        }
        ASSERT_TRUE(LoadCampaignFile(1));
        SetVictory(c.level);
        quorGetPointer_c().HighScore()->InitHighScores();
        std::filesystem::remove(p.folder.File("GameData/Highscores.ini"));
        Open(c.entry);
        gHomeScreenCode = 0;
        TakeSwitches();
        Screen()->ContinueFromResults();
        EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{c.next});
        EXPECT_EQ(quorGetPointer_c().HighScore()->GetNumHighScores(), c.highScore ? 1 : 0);
        EXPECT_EQ(p.folder.Exists("GameData/Highscores.ini"), c.highScore);
        if (c.entry == kBriefingEntry) {
            EXPECT_TRUE(p.folder.Exists(c.campaign ? "Saves/Campaign/AutoSave.ato" : "Saves/SingleScen/AutoSave.ato"));
            EXPECT_EQ(gHomeScreenCode, c.campaign ? 0u : kBriefingEntry);
        }
    }
    // The single scenario's briefing ended the deployment.
    EXPECT_TRUE(p.debug.Saw("MSG_ENDINITDEPLOY_ID"));
}

// The campaign record returns to the screen it was looked up from.
TEST_F(MissionResults, CampaignRecordReturnsWhereItCameFrom) {
    SetCampaign(true);
    Open(SC_ArmyMgmt);
    Open(218);
    Click(S().yes);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_ArmyMgmt));
}

// The briefing's tip changes on every showing of the briefing page.
TEST_F(MissionResults, BriefingTipAlternates) {
    const std::string first = Text(1841), second = Text(1842);
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);
    Open(118);
    std::vector<std::string> seen;
    auto tip = [&] {
        const std::vector<std::string> rows = Rows(S().briefing);
        return Has(rows, first) ? first : Has(rows, second) ? second : std::string("none");
    };
    seen.push_back(tip());
    Press(4);
    seen.push_back(tip());
    Press(4);
    seen.push_back(tip());
    Open(118);
    seen.push_back(tip());
    EXPECT_EQ(seen, (std::vector<std::string>{first, second, first, second}));
}

// The briefing: the scenario's name, date, sky, description (single) or
// briefing (campaign), objectives, units, slots, turns and the two nations;
// a briefing longer than its list scrolls.
TEST_F(MissionResults, BriefingPageShowsTheScenario) {
    for (bool campaign : {false, true}) {
        SCOPED_TRACE(campaign ? "campaign" : "single");
        SetCampaign(campaign);
        Open(118);
        EXPECT_STREQ(S().scenName->GetText(), "Crossing at Steinfurt");
        const std::vector<std::string> rows = Rows(S().briefing);
        EXPECT_TRUE(Has(rows, "Sunday, May 12, 1940"));
        EXPECT_TRUE(Has(rows, Text(2010)));
        EXPECT_TRUE(Has(rows, Text(1822)));
        EXPECT_TRUE(Has(rows, Text(1824) + " 12"));
        EXPECT_TRUE(Has(rows, Text(24) + " " + Text(1823) + " " + Text(23)));
        const std::string all = [&] {
            std::string joined;
            for (const std::string& r : rows) joined += r + " ";
            return joined;
        }();
        EXPECT_EQ(all.find("Spring 1940. Our corps") != std::string::npos, !campaign);
        EXPECT_EQ(all.find("Take the town of Steinfurt") != std::string::npos, campaign);
        // Wrapped rows do not begin with the blank they broke at.
        for (const std::string& r : rows) EXPECT_TRUE(r == " " || r.empty() || r[0] != ' ') << r;
        ASSERT_GT(S().briefing->m_lCount, S().briefing->m_lVisibleRows);
        EXPECT_TRUE(S().briefingDown->m_bVisible);
        Click(S().briefingDown);
        EXPECT_EQ(S().briefing->m_pFirstShown, S().briefing->m_pFirst->m_pNext);
    }
}

// The campaign record's five columns move together, one row at a time,
// and stop at the first and the last row.
TEST_F(MissionResults, CampaignRecordColumnsScrollTogether) {
    SetCampaign(true);
    RecordScenarios(25);
    Open(18);
    Press(6);
    ASSERT_EQ(S().page, pageCampaignRecord);
    for (ListboxClass* column : S().columns) EXPECT_EQ(column->m_lCount, 25);
    EXPECT_EQ(Rows(S().columns[1])[24], "124");
    EXPECT_EQ(Rows(S().columns[2])[2], Text(1832));
    EXPECT_EQ(std::string(S().totalPoints->GetText()), Text(1810) + " 124");
    auto same = [](int row) { return std::vector<int>(kResultsColumns, row); };
    EXPECT_EQ(ColumnFirstRows(), same(0));
    for (int i = 0; i < 3; ++i) Click(S().columnDown);
    EXPECT_EQ(ColumnFirstRows(), same(3));
    Click(S().columnUp);
    EXPECT_EQ(ColumnFirstRows(), same(2));
    for (int i = 0; i < 4; ++i) Click(S().columnUp);
    EXPECT_EQ(ColumnFirstRows(), same(0));
    for (int i = 0; i < 30; ++i) Click(S().columnDown);
    EXPECT_EQ(ColumnFirstRows(), same(24));
}

// One recorded scenario: one row in each column and its cumulative score.
TEST_F(MissionResults, CampaignRecordOfOneScenario) {
    SetCampaign(true);
    RecordScenarios(1);
    quorGetPointer_c().CampaignHistory()->SetDifficulty(20);
    Open(18);
    Press(6);
    std::vector<std::vector<std::string>> columns;
    for (ListboxClass* column : S().columns) columns.push_back(Rows(column));
    EXPECT_EQ(columns,
              (std::vector<std::vector<std::string>>{{"Crossing at Steinfurt"}, {"100"}, {Text(1830)}, {"0"}, {"0"}}));
    EXPECT_EQ(std::string(S().totalPoints->GetText()), Text(1810) + " 100");
    EXPECT_EQ(std::string(S().difficulty->GetText()), Text(1811) + " 20");
}

// Nine decorated leaders take two pages of cards: the paging buttons show,
// the second page holds the ninth, and paging stops at both ends; eight fit
// one page and none shows the empty card.
TEST_F(MissionResults, DecoratedLeadersPageByEight) {
    SetCampaign(true);
    DecorateLeaders(9);
    Open(18);
    Press(5);
    ASSERT_EQ(S().decoratedCount, 9);
    EXPECT_TRUE(S().cardUp->m_bVisible);
    EXPECT_TRUE(S().cardDown->m_bVisible);
    auto named = [&] {
        int n = 0;
        for (LabelClass* label : S().leaderNames) n += label->m_strText.empty() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(named(), 8);
    Click(S().cardDown);
    EXPECT_EQ(S().firstCard, 8);
    EXPECT_EQ(named(), 1);
    Click(S().cardDown);
    EXPECT_EQ(S().firstCard, 8);
    Click(S().cardUp);
    EXPECT_EQ(S().firstCard, 0);
    Click(S().cardUp);
    EXPECT_EQ(S().firstCard, 0);
    Shot("decorated_nine");

    DecorateLeaders(8);
    Press(5);
    EXPECT_EQ(S().decoratedCount, 8);
    EXPECT_FALSE(S().cardDown->m_bVisible);
    DecorateLeaders(0);
    Press(5);
    EXPECT_EQ(S().decoratedCount, 0);
    EXPECT_EQ(S().leaderNames[0]->m_strText, Text(1834));
}

// The refuge's new leaders (page 3) page the same way.
TEST_F(MissionResults, NewLeadersPageByEight) {
    SetCampaign(true);
    refuge_c& refuge = *quorGetPointer_c().Refuge();
    player_c& player = Local();
    refuge.m_numNewLeaders = 0;
    for (unsigned short i = 0; i < kPlayerUnitSlots && refuge.m_numNewLeaders < 9; ++i)
        if (unit_c* unit = quorGetPointer_c().Unit(player.GetUnitID(i)))
            refuge.m_newLeaders[refuge.m_numNewLeaders++] = unit->GetUnitLeader();
    ASSERT_EQ(refuge.m_numNewLeaders, 9);
    Open(118);
    Press(3);
    ASSERT_EQ(S().page, pageNewLeaders);
    EXPECT_TRUE(S().cardDown->m_bVisible);
    Click(S().cardDown);
    EXPECT_EQ(S().firstCard, 8);
    EXPECT_FALSE(S().leaderNames[0]->m_strText.empty());
    EXPECT_TRUE(S().leaderNames[1]->m_strText.empty());
    refuge.m_numNewLeaders = 8;
    Press(3);
    EXPECT_EQ(S().firstCard, 0);
    EXPECT_FALSE(S().cardDown->m_bVisible);
}

// Pages 1 and 2: the prototype won and the new equipment on the equipment
// card, each scrolled through; without them, the notice alone.
TEST_F(MissionResults, PrototypeAndNewEquipmentPages) {
    SetCampaign(true);
    refuge_c& refuge = *quorGetPointer_c().Refuge();
    refuge.m_protoReward = objectID_c();
    refuge.m_numNewEquip = 0;
    Open(118);
    Press(1);
    EXPECT_TRUE(S().noNewProto->m_bVisible);
    EXPECT_FALSE(S().cardSurface->m_bVisible);
    Press(2);
    EXPECT_TRUE(S().noNewEquip->m_bVisible);
    EXPECT_FALSE(S().noNewProto->m_bVisible);
    EXPECT_FALSE(S().cardSurface->m_bVisible);

    refuge.m_protoReward = quorGetPointer_c::EquipId(88);
    for (int i = 0; i < 3; ++i) refuge.m_newEquip[i] = quorGetPointer_c::EquipId(static_cast<unsigned short>(81 + i));
    refuge.m_numNewEquip = 3;
    Press(1);
    EXPECT_FALSE(S().noNewProto->m_bVisible);
    EXPECT_TRUE(S().cardSurface->m_bVisible);
    EXPECT_TRUE(S().newProtoTitle->m_bVisible);
    Shot("new_prototype");
    Press(2);
    EXPECT_TRUE(S().cardSurface->m_bVisible);
    EXPECT_TRUE(S().newEquipTitle->m_bVisible);
    EXPECT_EQ(S().newEquipIndex, 0);
    for (int i = 0; i < 4; ++i) Click(S().equipDown);
    EXPECT_EQ(S().newEquipIndex, 2);
    Click(S().equipUp);
    EXPECT_EQ(S().newEquipIndex, 1);
    EXPECT_TRUE(S().cardSurface->m_bVisible);
}

// The kills pages: eight class columns (class 5 has none and counts in no
// total); page 8 the player's kills and losses, page 7 the kills of the
// leader of the unit chosen with the unit scroll buttons.
TEST_F(MissionResults, KillsPagesCountEightClasses) {
    player_c& player = Local();
    for (int c = 1; c <= 9; ++c) {
        player.SetKills(c, static_cast<unsigned short>(c));
        player.SetMyDead(c, static_cast<unsigned short>(10 * c));
    }
    Open(18);
    ASSERT_EQ(S().page, pageTotalKills);
    for (int i = 0; i < kResultsClassColumns; ++i) {
        EXPECT_EQ(S().killsByClass[i]->m_strText, std::to_string(kResultsColumnClass[i]));
        EXPECT_EQ(S().lossesByClass[i]->m_strText, std::to_string(10 * kResultsColumnClass[i]));
    }
    EXPECT_EQ(S().totalKills->m_strText, "40");
    EXPECT_EQ(S().totalLosses->m_strText, "400");
    EXPECT_TRUE(S().lossesPanel->m_bVisible);

    // Page 7: the second unit's leader has 3 kills of class 2.
    player.SortPlayerUnits(sort4All, class1Infantry, priority0Class);
    leader_c* second = quorGetPointer_c().Leader(SortedUnitLeader(1));
    ASSERT_NE(second, nullptr);
    second->SetKills(2, 3);
    second->SetKills(5, 7);
    Press(7);
    EXPECT_FALSE(S().lossesPanel->m_bVisible);
    EXPECT_TRUE(S().cardBack->m_bVisible);
    Click(S().unitUp);
    EXPECT_EQ(S().killsUnitIndex, 0);
    Click(S().unitDown);
    EXPECT_EQ(S().killsUnitIndex, 1);
    EXPECT_EQ(S().killsByClass[1]->m_strText, "3");
    EXPECT_EQ(S().totalKills->m_strText, "3");
    EXPECT_FALSE(S().leaderNames[0]->m_strText.empty());
    const int units = player.GetNumInSortedUnitList();
    for (int i = 0; i < units + 2; ++i) Click(S().unitDown);
    EXPECT_EQ(S().killsUnitIndex, units - 1);
}

// A right click on an offered page button explains it; on a hidden one, or
// away from every button and card, it does nothing. A card field is
// explained under its own title.
TEST_F(MissionResults, RightClickExplainsButtonsAndCardFields) {
    Open(18);
    Click(S().pageButtons[8], true);
    p.Settle();
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorTitled));
    EXPECT_EQ(lgoidMessage, InterfaceTextId(5, 1807));
    EXPECT_EQ(lgoidTitle, InterfaceTextId(1, 1807));
    // Back from the explanation: the same page.
    Open(kResultsEntry);
    EXPECT_EQ(S().page, pageTotalKills);

    for (const GraphicClass* where :
         {static_cast<const GraphicClass*>(S().pageButtons[4]), static_cast<const GraphicClass*>(S().background)}) {
        Click(where, true);
        p.Settle();
        EXPECT_EQ(Current(), kResultsEntry);
    }

    // The level pips of the card of page 7.
    Press(7);
    p.input.Move(35 + 82, 210 + 61);
    p.Settle();
    const objectID_c field = Screen()->CardFieldUnderMouse(35 + 82, 210 + 61);
    EXPECT_EQ(field, InterfaceTextId(1, 392));
    p.input.Click(35 + 82, 210 + 61, 1);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorTitled));
    EXPECT_EQ(lgoidMessage, InterfaceTextId(5, 392));
    EXPECT_EQ(lgoidTitle, InterfaceTextId(1, 392));
}

// A briefing shows the promotions left, one icon each, in the row above
// its label; the results and the briefing of a lost game show none.
TEST_F(MissionResults, BriefingShowsThePromotionsLeft) {
    SetCampaign(true);
    campaignHistory_c& history = *quorGetPointer_c().CampaignHistory();
    // The cells of the icon row that differ from the frame without icons.
    auto iconCells = [&](const std::vector<uint16_t>& bare) {
        const std::vector<uint16_t> now = Row();
        int cells = 0;
        for (int i = 0; i < 6; ++i) {
            bool differs = false;
            for (int x = 162 + 16 * i; x < 162 + 16 * i + 16; ++x) differs |= now[x] != bare[x];
            cells += differs ? 1 : 0;
        }
        return cells;
    };
    history.SetPromotions(0);
    Open(118);
    const std::vector<uint16_t> bare = Row();
    EXPECT_TRUE(S().promotions->m_bVisible);
    history.SetPromotions(3);
    Open(118);
    EXPECT_EQ(iconCells(bare), 3);
    EXPECT_TRUE(S().promotions->m_bVisible);
    Open(18);
    Row();
    EXPECT_FALSE(S().promotions->m_bVisible);
    SetVictory(victoryDefeat);
    Open(118);
    EXPECT_EQ(iconCells(bare), 0);
    EXPECT_FALSE(S().promotions->m_bVisible);
}

// The page button 0 opens the terrain flyover.
TEST_F(MissionResults, FlyoverButtonOpensTheFlyover) {
    Open(118);
    Press(0);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_TerrainFlyover));
}

// The pictures, for looking at (written into the test's folder).
TEST_F(MissionResults, Pictures) {
    SetCampaign(true);
    Local().SetScenarioScore(412);
    quorGetPointer_c().CampaignHistory()->SetPromotions(2);
    Open(118);
    Shot("briefing_campaign");
    SetCampaign(false);
    Open(118);
    Shot("briefing_single");
    SetVictory(victoryHigh);
    Open(18);
    Shot("results_single");
    Press(7);
    Shot("kills_leader");
    SetCampaign(true);
    RecordScenarios(3);
    Open(18);
    Press(6);
    Shot("record");
    SetVictory(victoryDefeat);
    Open(18);
    Shot("results_lost");
    EXPECT_TRUE(S().titles[1]->m_bVisible);
    EXPECT_EQ(Current(), kResultsEntry);
}

}  // namespace
