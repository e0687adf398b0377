// The multiplayer results screen in the whole program on the sample data: the
// demonstration campaign's first scenario loaded and made a finished network
// game of three players, two on one side and one on the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonClass.h"
#include "LabelClass.h"
#include "ScrMissionResultsClass.h"
#include "ScrMultiplayerResultsClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"

using namespace resultskit;

namespace {

// Which panel slots the players fill, by their sides and scores.
TEST(PlanResultSlots, HigherSideAboveWithSideOneOnATie) {
    struct planCase_t {
        const char* what;
        int sides[4];
        long scores[4];
        int upper;
        int slots[4];
    };
    const planCase_t cases[] = {
        {"tie: side 1 above", {0, 1, -1, -1}, {50, 50, 0, 0}, 1, {1, 0, -1, -1}},
        {"side 0 ahead", {0, 1, -1, -1}, {51, 50, 0, 0}, 0, {0, 1, -1, -1}},
        {"two a side, in player order", {1, 0, 1, 0}, {10, 10, 30, 5}, 1, {0, 1, 2, 3}},
        {"two against one", {0, 0, 1, -1}, {10, 10, 30, 0}, 1, {2, 0, -1, 1}},
        {"nobody", {-1, -1, -1, -1}, {0, 0, 0, 0}, 1, {-1, -1, -1, -1}},
    };
    for (const planCase_t& c : cases) {
        SCOPED_TRACE(c.what);
        const mpSlotsPlan_t plan = PlanResultSlots(c.sides, c.scores);
        EXPECT_EQ(plan.upperSide, c.upper);
        EXPECT_EQ(std::vector<int>(plan.slots, plan.slots + 4), std::vector<int>(c.slots, c.slots + 4));
    }
}

class MultiplayerResults : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        p.UseScreen(SC_MultiplayerBattle, shellkit::MakeTestScreen<SC_MultiplayerBattle>);
        quorGetPointer_c access;
        access.GameInfo()->SetMultiPlayerYN(1);
        access.GameInfo()->SetVictoryLevel(victoryLow);
        // Anna (side 0, 120 points) against Bruno (80) and Carla (50) on
        // side 1: side 1 is ahead, Bruno and Carla above, Anna below.
        Make(0, side0, 120, "Anna");
        Make(1, side1, 80, "Bruno");
        Make(2, side1, 50, "Carla");
        access.PlayerInSlot(1)->SetComputerYN(0);
        for (int c = 1; c <= 9; ++c) Player(0).SetKills(c, static_cast<unsigned short>(c));
    }
    static player_c& Player(int slot) { return *quorGetPointer_c().PlayerInSlot(slot, 1); }
    static void Make(int slot, side_e side, int score, const char* name) {
        player_c& player = Player(slot);
        player.SetActive(1);
        player.SetSide(side);
        player.SetScenarioScore(score);
        player.SetPassword(name);
    }
    static multiplayerResultsState_t& S() { return MultiplayerResultsState(); }
    ScrMultiplayerResultsClass* Results() const {
        return static_cast<ScrMultiplayerResultsClass*>(gScreenTable[SC_MultiplayerResults]);
    }
    static std::string Text(unsigned short id, unsigned char group = 1) {
        const char* text = gpStringTable->SoftGetText(InterfaceTextId(group, id));
        return text != nullptr ? text : "";
    }
    static std::vector<std::string> Kills(int panel) {
        std::vector<std::string> row{S().panels[panel].totalKills->m_strText};
        for (const LabelClass* label : S().panels[panel].killsByClass) row.push_back(label->m_strText);
        return row;
    }
};

TEST_F(MultiplayerResults, PanelsShowEachSideAndItsPlayers) {
    Open(SC_MultiplayerResults);
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerResults));
    ASSERT_NE(S().yes, nullptr);
    EXPECT_EQ(gAfterGameScreenCode, 0u);
    Shot("mp_results_totals");
    // Upper panel: side 1, Bruno then Carla; lower: Anna alone.
    EXPECT_EQ(S().slots[0].gamePlayer, 1);
    EXPECT_EQ(S().slots[2].gamePlayer, 2);
    EXPECT_EQ(S().slots[1].gamePlayer, 0);
    EXPECT_EQ(S().slots[3].gamePlayer, -1);
    EXPECT_EQ(S().slots[0].name->m_strText, "Bruno");
    EXPECT_EQ(S().slots[2].name->m_strText, "Carla");
    EXPECT_EQ(S().slots[1].name->m_strText, "Anna");
    EXPECT_EQ(S().slots[0].score->m_strText, "0080");
    EXPECT_EQ(S().slots[1].score->m_strText, "0120");
    EXPECT_EQ(S().slots[0].crest->GetCurrentSequence(), 1);
    EXPECT_EQ(S().slots[1].crest->GetCurrentSequence(), 0);
    // The name is centred in its field.
    const LabelClass* name = S().slots[1].name;
    EXPECT_EQ(name->m_lX, 34 + 90 + (208 - (name->m_rcDraw.right - name->m_rcDraw.left)) / 2);
    EXPECT_EQ(name->m_lY, 322 + 32);

    // A side with one player: no second window, buttons or labels.
    EXPECT_TRUE(S().panels[0].secondWindow->m_bVisible);
    EXPECT_FALSE(S().panels[1].secondWindow->m_bVisible);
    const mpResultsSlot_t& empty = S().slots[3];
    for (const GraphicClass* w :
         {static_cast<const GraphicClass*>(empty.buttons[0]), static_cast<const GraphicClass*>(empty.buttons[1]),
          static_cast<const GraphicClass*>(empty.score), static_cast<const GraphicClass*>(empty.rating),
          static_cast<const GraphicClass*>(empty.crest), static_cast<const GraphicClass*>(empty.name)})
        EXPECT_FALSE(w->m_bVisible);
    EXPECT_TRUE(S().slots[2].buttons[0]->m_bVisible);

    // Results, points and objectives by side.
    EXPECT_EQ(S().panels[0].victory->m_strText, Text(703));
    EXPECT_EQ(S().panels[1].victory->m_strText, Text(704));
    EXPECT_EQ(S().panels[0].points->m_strText, Text(705) + " 130");
    EXPECT_EQ(S().panels[1].points->m_strText, Text(705) + " 120");
    EXPECT_EQ(S().panels[1].objectives->m_strText, Text(707) + " (0), " + Text(708) + " (0)");

    // Both panels start on their first player's total kills.
    for (int panel = 0; panel < 2; ++panel) {
        EXPECT_TRUE(S().slots[panel].buttons[mpTotalKills]->m_bToggledOn);
        EXPECT_TRUE(S().panels[panel].victory->m_bVisible);
        EXPECT_TRUE(S().panels[panel].killsCaption->m_bVisible);
        EXPECT_FALSE(S().panels[panel].cardBack->m_bVisible);
        EXPECT_FALSE(S().panels[panel].unitUp->m_bVisible);
    }
    EXPECT_EQ(Kills(1), (std::vector<std::string>{"40", "1", "2", "3", "4", "6", "7", "8", "9"}));
    const LabelClass* total = S().panels[1].totalKills;
    EXPECT_EQ(total->m_lX, 221 + (31 - (total->m_rcDraw.right - total->m_rcDraw.left)) / 2);
    EXPECT_EQ(total->m_lY, 278 + 245);
}

// Equal totals put side 1 above.
TEST_F(MultiplayerResults, EqualTotalsPutSideOneAbove) {
    Player(2).SetActive(0);
    Player(1).SetScenarioScore(120);
    Open(SC_MultiplayerResults);
    EXPECT_EQ(S().panels[0].side, 1);
    EXPECT_EQ(S().slots[0].gamePlayer, 1);
    EXPECT_EQ(S().slots[1].gamePlayer, 0);
    EXPECT_FALSE(S().panels[0].secondWindow->m_bVisible);
}

// The objectives count the hexes each side holds beyond those it held at
// the start: a primary objective taken from side 0 by side 1.
TEST_F(MultiplayerResults, ObjectivesCountHexesWonSinceTheStart) {
    scenMapDef_c& map = quorGetPointer_c().Map()->m_scenMap;
    coord_t taken{};
    bool found = false;
    for (int x = 0; x < kMapColumns && !found; ++x)
        for (int y = 0; y < kMapRows && !found; ++y) {
            vicHex_e status;
            signed char flag;
            objectID_c owner;
            side_e side;
            map.GetHexStatus(HexAt(x, y), &status, &flag);
            map.GetOriginalOwnership(HexAt(x, y), &owner, &side);
            if (status == vicPrimary && side == side0 && quorGetPointer_c().Player(owner) != nullptr) {
                taken = HexAt(x, y);
                found = true;
            }
        }
    ASSERT_TRUE(found) << "the scenario has no primary objective of side 0";
    map.SetOwnership(taken, quorGetPointer_c::PlayerId(1), side1);
    Open(SC_MultiplayerResults);
    EXPECT_EQ(S().panels[0].objectives->m_strText, Text(707) + " (1), " + Text(708) + " (0)");
    EXPECT_EQ(S().panels[1].objectives->m_strText, Text(707) + " (-1), " + Text(708) + " (0)");
}

// The kills-by-leader button of a player: its leader's card and kills, the
// unit scroll buttons stepping through its sorted units within the list;
// a player without units shows zeros and the no-leader text.
TEST_F(MultiplayerResults, LeaderViewStepsThroughThePlayersUnits) {
    Open(SC_MultiplayerResults);
    player_c& anna = Player(0);
    ASSERT_GE(anna.GetNumInSortedUnitList(), 2);
    leader_c* second = quorGetPointer_c().Leader(SortedUnitLeader(&anna, 1));
    ASSERT_NE(second, nullptr);
    for (int c = 1; c <= 9; ++c) second->SetKills(c, 0);
    second->SetKills(2, 3);
    second->SetKills(5, 7);  // class 5 has no column

    Click(S().slots[1].buttons[mpKillsByLeader]);
    const mpResultsPanel_t& lower = S().panels[1];
    EXPECT_TRUE(S().slots[1].buttons[mpKillsByLeader]->m_bToggledOn);
    EXPECT_FALSE(S().slots[1].buttons[mpTotalKills]->m_bToggledOn);
    EXPECT_TRUE(lower.cardBack->m_bVisible);
    EXPECT_TRUE(lower.unitDown->m_bVisible);
    EXPECT_FALSE(lower.victory->m_bVisible);
    EXPECT_FALSE(lower.points->m_bVisible);
    EXPECT_TRUE(lower.totalKills->m_bVisible);
    // The upper panel stays on its totals.
    EXPECT_TRUE(S().panels[0].victory->m_bVisible);

    Click(lower.unitUp);
    EXPECT_EQ(S().unitIndex[0], 0);
    Click(lower.unitDown);
    EXPECT_EQ(S().unitIndex[0], 1);
    EXPECT_EQ(Kills(1), (std::vector<std::string>{"3", "0", "3", "0", "0", "0", "0", "0", "0"}));
    Shot("mp_results_leader");
    EXPECT_NE(S().leaderName->m_strText, Text(1834));
    EXPECT_FALSE(S().leaderName->m_strText.empty());
    EXPECT_EQ(S().leaderName->m_lY, 455 + 83);
    const int units = anna.GetNumInSortedUnitList();
    for (int i = 0; i < units + 2; ++i) Click(lower.unitDown);
    EXPECT_EQ(S().unitIndex[0], units - 1);

    // Back to a player's totals (the one leader-name label serves the
    // panel in its leader view).
    Click(S().slots[1].buttons[mpTotalKills]);
    EXPECT_FALSE(lower.cardBack->m_bVisible);
    EXPECT_EQ(Kills(1)[0], "40");
    // Carla has no units: zeros and the no-leader text under the card back.
    Click(S().slots[2].buttons[mpKillsByLeader]);
    EXPECT_EQ(Results()->ShownGamePlayer(0), 2);
    EXPECT_FALSE(S().slots[0].buttons[mpTotalKills]->m_bToggledOn);
    EXPECT_EQ(Kills(0), std::vector<std::string>(9, "0"));
    Shot("mp_results_no_units");
    EXPECT_EQ(S().leaderName->m_strText, Text(1834));
    EXPECT_EQ(S().leaderName->m_lY, 293);
}

// A right click on either kind of player button explains it with the same
// number as message and title; a card field under its own id.
TEST_F(MultiplayerResults, RightClickExplainsPlayerButtonsAndCardFields) {
    for (int kind : {mpKillsByLeader, mpTotalKills}) {
        SCOPED_TRACE(kind);
        Open(SC_MultiplayerResults);
        const unsigned short number = kind == mpKillsByLeader ? 1806 : 1807;
        Click(S().slots[2].buttons[kind], true);
        p.Settle();
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorTitled));
        EXPECT_EQ(lgoidMessage, InterfaceTextId(5, number));
        EXPECT_EQ(lgoidTitle, InterfaceTextId(1, number));
    }
    // Back from the popup the panels stay as they were.
    Open(SC_MultiplayerResults);
    Click(S().slots[1].buttons[mpKillsByLeader]);
    Click(S().slots[1].buttons[mpKillsByLeader], true);
    p.Settle();
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorTitled));
    Open(SC_MultiplayerResults);
    EXPECT_TRUE(S().panels[1].cardBack->m_bVisible);

    // The level pips of the lower panel's leader card.
    const objectID_c field = Results()->CardFieldUnderMouse(35 + 82, 455 + 61);
    EXPECT_EQ(field, InterfaceTextId(1, 392));
    EXPECT_EQ(Results()->CardFieldUnderMouse(35 + 82, 210 + 61).GetFullId(), 0u);  // the upper shows its totals
    p.input.Move(35 + 82, 455 + 61);
    p.Settle();
    p.input.Click(35 + 82, 455 + 61, 1);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_UserErrorTitled));
    EXPECT_EQ(lgoidMessage, InterfaceTextId(5, 392));
    EXPECT_EQ(lgoidTitle, InterfaceTextId(1, 392));
}

// YES returns to the multiplayer lobby.
TEST_F(MultiplayerResults, YesReturnsToTheLobby) {
    Open(SC_MultiplayerResults);
    Click(S().yes);
    p.Settle();
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MultiplayerBattle));
}

}  // namespace
