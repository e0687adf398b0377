// Objective counts and the end of a scenario: what is counted, the three
// reasons a scenario ends, the continue question of a campaign and a player
// wiped out.
#include <gtest/gtest.h>

#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

using col = vicHexCount_t;

class EndTestTest : public ::testing::Test {
protected:
    void SetUp() override {
        smallScenario::Build();
        Game().SetGameTurn(2);
    }

    gamingInfo_c& Game() { return *access.GameInfo(); }
    scenInfo_c& Scenario() { return *access.ScenInfo(); }
    void Take(coord_t hex, int playerSlot) {
        access.Map()
            ->m_scenMap.Cell(hex.x, hex.y)
            ->SetOwnership(quorGetPointer_c::PlayerId(static_cast<unsigned short>(playerSlot)),
                           playerSlot == 1 ? side1 : side0);
    }
    vicHexCount_t Totals() {
        vicHexCount_t c;
        Scenario().GetTotalVictoryCount(&c);
        return c;
    }
    signed char End(reasonScenOver_e* reason) { return Scenario().HasTheScenarioEndedYN(reason); }

    quorGetPointer_c access;
};

TEST_F(EndTestTest, HexCountsByStatusSideAndPlayer) {
    stateBuilder_c b;
    b.Terrain(12, 3, 9).Terrain(13, 3, 2).Terrain(14, 3, 0);  // two conquerable hexes of status 0 and one plain
    b.Owner(13, 3, 0, side0).Terrain(31, 31, 9);              // (31, 31) of player 1
    Take(coord_t{31, 31}, 0);                                 // ... now held by player 0
    vicHexCount_t c;
    Scenario().GetVicHexCount(&c);
    EXPECT_EQ(c.Total(col::colPrimary), 2);
    EXPECT_EQ(c.Total(col::colSecondary), 1);
    EXPECT_EQ(c.Total(col::colOther), 3) << "terrain 9 and 2 count, terrain 0 does not";
    EXPECT_EQ(c.CurrentSide(0, col::colPrimary), 1);
    EXPECT_EQ(c.CurrentSide(1, col::colSecondary), 1);
    EXPECT_EQ(c.CurrentSide(0, col::colOther), 3);
    EXPECT_EQ(c.OriginalSide(0, col::colOther), 2);
    EXPECT_EQ(c.OriginalSide(1, col::colOther), 1);
    EXPECT_EQ(c.CurrentPlayer(0, col::colOther), 3);
    EXPECT_EQ(c.NetPlayer(0, col::colOther), 1);
    EXPECT_EQ(c.NetPlayer(1, col::colOther), -1);
    EXPECT_EQ(c.CurrentPlayer(2, col::colPrimary), 0);

    // A hex whose owner is not in use is not counted at all.
    stateBuilder_c::PlayerAt(1).m_flags = 0;
    Scenario().GetVicHexCount(&c);
    EXPECT_EQ(c.Total(col::colPrimary), 1) << "only side 0's objective is left";
    EXPECT_EQ(c.Total(col::colOther), 2);
}

TEST_F(EndTestTest, TotalsAddTargetsAndExits) {
    stateBuilder_c().Unit(10, smallScenario::kTargetInfantry, -1, 1, coord_t{35, 30});  // a live target of side 1
    smallScenario::AddToRoster(1, 10);
    player_c& p0 = stateBuilder_c::PlayerAt(0);
    p0.m_targetUnitsKilled = 2;
    p0.m_exitedPrimary = 1;
    p0.m_exitedSecondary = 1;
    Scenario().SetUnitsMayExitForPrimary(side0, 3);
    Scenario().SetUnitsMayExitForSecondary(side0, 2);
    const vicHexCount_t c = Totals();
    // Side 1's primary: its hex, its live target, the exits side 0 may still
    // make (3 allowed, 1 made).
    EXPECT_EQ(c.CurrentSide(1, col::colPrimary), 1 + 1 + 3 - 1);
    EXPECT_EQ(c.OriginalSide(1, col::colPrimary), 1 + 2 + 1 + 3);
    EXPECT_EQ(c.CurrentSide(1, col::colSecondary), 1 + 2 - 1);
    EXPECT_EQ(c.OriginalSide(1, col::colSecondary), 1 + 2);
    EXPECT_EQ(c.NetPlayer(0, col::colPrimary), 2 + 1);
    EXPECT_EQ(c.NetPlayer(0, col::colSecondary), 1);
    EXPECT_EQ(c.CurrentSide(0, col::colPrimary), 1);
}

TEST_F(EndTestTest, NeverBeforeTheFirstTurn) {
    Take(smallScenario::kHomeObjective0, 1);
    Game().SetGameTurn(0);
    reasonScenOver_e reason;
    EXPECT_EQ(End(&reason), 0);
    EXPECT_EQ(Game().GetScenOverYN(), 0);
}

TEST_F(EndTestTest, NothingEndsWhileBothSidesHoldTheirObjectives) {
    reasonScenOver_e reason;
    EXPECT_EQ(End(&reason), 0);
    EXPECT_EQ(Game().GetScenOverYN(), 0);
    EXPECT_EQ(Game().GetWinningSide(), sideNone);
}

TEST_F(EndTestTest, SideWithoutPrimaryLosesOutsideACampaign) {
    // The edge case: side 0 holds no primary hex, has no target units and
    // side 1 may make no exits.
    Take(smallScenario::kHomeObjective0, 1);
    Game().SetGameTurn(5);
    reasonScenOver_e reason = reasonWipedOut;
    ASSERT_EQ(End(&reason), 1);
    EXPECT_EQ(reason, reasonPrimaryLost);
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    // Side 1 won; the human of side 0 lost, which a single-player game
    // records as the human's side at level 2.
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryDefeat);
}

TEST_F(EndTestTest, VictoryLevelFollowsTheTargetTurn) {
    for (short turn : {2, 3, 4}) {
        smallScenario::Build();
        Game().SetGameTurn(turn);
        Take(smallScenario::kHomeObjective1, 0);
        reasonScenOver_e reason;
        ASSERT_EQ(End(&reason), 1);
        EXPECT_EQ(reason, reasonPrimaryLost);
        EXPECT_EQ(Game().GetWinningSide(), side0);
        EXPECT_EQ(Game().GetVictoryLevel(), turn <= smallScenario::kTargetTurn ? victoryHigh : victoryLow) << turn;
    }
}

TEST_F(EndTestTest, ExitsBeyondTheAllowanceCountAsNothingLeft) {
    // Side 0 may exit 1 unit for primary and has exited 3 (counts from a
    // file): side 1's count goes below zero, which holds nothing.
    Scenario().SetUnitsMayExitForPrimary(side0, 1);
    stateBuilder_c::PlayerAt(0).m_exitedPrimary = 3;
    EXPECT_EQ(Totals().CurrentSide(1, col::colPrimary), 1 + 1 - 3);
    reasonScenOver_e reason;
    ASSERT_EQ(End(&reason), 1);
    EXPECT_EQ(reason, reasonPrimaryLost);
}

TEST_F(EndTestTest, CampaignEndsWhenNeitherObjectiveIsLeft) {
    stateBuilder_c().CampaignGame(true);
    Take(smallScenario::kHomeObjective1, 0);
    Take(smallScenario::kSecondaryObjective1, 0);
    reasonScenOver_e reason;
    ASSERT_EQ(End(&reason), 1);
    EXPECT_EQ(reason, reasonAllObjectivesLost);
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
}

TEST_F(EndTestTest, CampaignAsksTheWinningHumanWhetherToGoOn) {
    stateBuilder_c().CampaignGame(true);
    Take(smallScenario::kHomeObjective1, 0);  // side 1 still holds its secondary hex
    reasonScenOver_e reason;
    EXPECT_EQ(End(&reason), 0);
    EXPECT_EQ(Game().GetEnquireContinueYN(), 1);
    EXPECT_EQ(Game().GetScenOverYN(), 0);
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Scenario().CanCampaignPlayerQuitYN(), 0);

    // Yes: the player has won and plays on; the question is not asked again.
    ASSERT_EQ(Game().GameContinuingYN(1), 1);
    EXPECT_EQ(Game().GetEnquireContinueYN(), 0);
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetAlreadyWonYN(), 1);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
    EXPECT_EQ(End(&reason), 0);
    EXPECT_EQ(Game().GetEnquireContinueYN(), 0);
    EXPECT_EQ(Scenario().CanCampaignPlayerQuitYN(), 1);

    // The level was fixed by the answer.
    Game().SetGameTurn(9);
    Game().SetVictoryBasedOnTurn();
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
}

TEST_F(EndTestTest, CampaignContinueQuestionAnsweredNoEndsTheScenario) {
    stateBuilder_c().CampaignGame(true);
    Take(smallScenario::kHomeObjective1, 0);
    reasonScenOver_e reason;
    EXPECT_EQ(End(&reason), 0);
    ASSERT_EQ(Game().GameContinuingYN(0), 1);
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
}

TEST_F(EndTestTest, CampaignComputerWinnerEndsAtOnce) {
    stateBuilder_c().CampaignGame(true);
    access.Map()->m_scenMap.Cell(10, 10)->SetHexStatus(vicSecondary, 1);  // side 0 keeps a secondary hex
    Take(smallScenario::kHomeObjective0, 1);
    reasonScenOver_e reason;
    ASSERT_EQ(End(&reason), 1);
    EXPECT_EQ(reason, reasonPrimaryLost);
    EXPECT_EQ(Game().GetEnquireContinueYN(), 0);
}

TEST_F(EndTestTest, ContinueQuestionWithoutAHumanIsRefused) {
    stateBuilder_c::PlayerAt(0).m_flags |= player_c::flagComputer;
    Game().SetEnquireContinueYN(1);
    EXPECT_EQ(Game().GameContinuingYN(1), 0);
    EXPECT_EQ(Game().GetEnquireContinueYN(), 0);
    EXPECT_EQ(Game().GetScenOverYN(), 0);
}

TEST_F(EndTestTest, WipedOutSideLosesAndItsHexesPassOn) {
    for (int slot = 2; slot <= 4; ++slot) stateBuilder_c::UnitAt(slot).m_status = statusReady;
    Game().SetActivePlayerID(quorGetPointer_c::PlayerId(0));
    reasonScenOver_e reason = reasonPrimaryLost;
    ASSERT_EQ(End(&reason), 1);
    EXPECT_EQ(reason, reasonWipedOut);
    EXPECT_EQ(stateBuilder_c::PlayerAt(1).GetDefeatedYN(), 1);
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
    objectID_c owner;
    side_e side;
    // Without a partner on its side, player 1's hexes go to the active player.
    access.Map()->m_scenMap.GetOwnership(smallScenario::kHomeObjective1, &owner, &side);
    EXPECT_EQ(owner, quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(side, side0);
}

TEST_F(EndTestTest, WipedOutPlayerWithAPartnerHandsOverAndTheGameGoesOn) {
    stateBuilder_c().Player(3, side1, true);
    stateBuilder_c().Unit(12, smallScenario::kInfantry, -1, 3, coord_t{36, 2});
    smallScenario::AddToRoster(3, 12);
    for (int slot = 2; slot <= 4; ++slot) stateBuilder_c::UnitAt(slot).m_status = statusReady;
    EXPECT_EQ(Scenario().IsOnePlayerWipedOutYN(), 0);
    EXPECT_EQ(stateBuilder_c::PlayerAt(1).GetDefeatedYN(), 1);
    EXPECT_EQ(Game().GetNumLivePlayers(), 2);
    objectID_c owner;
    side_e side;
    access.Map()->m_scenMap.GetOwnership(smallScenario::kHomeObjective1, &owner, &side);
    EXPECT_EQ(owner, quorGetPointer_c::PlayerId(3));
    EXPECT_EQ(side, side1);
    // Now side 1 is player 3 alone; once its unit is gone side 0 wins.
    stateBuilder_c::UnitAt(12).m_status = statusReady;
    EXPECT_EQ(Scenario().IsOnePlayerWipedOutYN(), 1);
    EXPECT_EQ(Game().GetWinningSide(), side0);
}

TEST_F(EndTestTest, AScenarioOverStaysSettledUntilAResultIsForced) {
    Take(smallScenario::kHomeObjective1, 0);
    ASSERT_EQ(End(nullptr), 1);
    ASSERT_EQ(Game().GetWinningSide(), side0);
    ASSERT_EQ(Game().GetVictoryLevel(), victoryHigh);
    const int32_t score0 = stateBuilder_c::PlayerAt(0).GetScenarioScore();
    const int32_t score1 = stateBuilder_c::PlayerAt(1).GetScenarioScore();

    // A second destruction in the same combat wipes side 0 out and its
    // objective falls: asked again, the test answers at once and decides
    // nothing anew.
    stateBuilder_c::UnitAt(0).m_status = statusReady;
    Take(smallScenario::kHomeObjective0, 1);
    Game().SetGameTurn(5);
    reasonScenOver_e reason = reasonAllObjectivesLost;
    EXPECT_EQ(End(&reason), 1);
    EXPECT_EQ(reason, reasonAllObjectivesLost) << "not written";
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetDefeatedYN(), 0);
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetScenarioScore(), score0);
    EXPECT_EQ(stateBuilder_c::PlayerAt(1).GetScenarioScore(), score1);

    // A forced result still overrides.
    ASSERT_EQ(Game().ForceScenOver(side1, victoryLow), 1);
    EXPECT_EQ(Game().GetWinningSide(), side1);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryLow);
    EXPECT_EQ(End(nullptr), 1);
    EXPECT_EQ(Game().GetWinningSide(), side1);
}

TEST_F(EndTestTest, SlotsLeft) {
    // 56 less the largest allowance of each player in use (12 and 10), less
    // what auxiliary losses take from it.
    EXPECT_EQ(Scenario().GetNumScenSlotsLeft(), 56 - 12 - 10);
    stateBuilder_c::PlayerAt(0).m_slotsPerTurn[7] = 20;
    stateBuilder_c::PlayerAt(1).m_auxLeadersKilled = 4;
    EXPECT_EQ(Scenario().GetNumScenSlotsLeft(), 56 - 20 - 6);
}

}  // namespace
