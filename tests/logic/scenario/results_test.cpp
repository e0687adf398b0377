// The result of a scenario: the winner table of network and single-player
// games, settling only once, forced results, a campaign scenario's entry in
// the history, and the colours, side totals and equipment-seen table.
#include <gtest/gtest.h>

#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

// Drives the settling of a finished scenario on a freshly built small scenario, then the tables
// and totals around it. Most of the settling tests plant scores, a winning side or a victory
// level, trigger the end through SetScenOverYN or ForceScenOver, and read the result back from the
// same shared game state. The campaign tests look at what is passed on to the history, either
// through that settlement or by calling the history directly. The remaining tests cover colours,
// side totals, equipment seen and difficulty modifiers, mostly at the edges of their index ranges.
class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        smallScenario::Build();
        // Turn 2 is one turn before the target turn, and the extra fifth expected in
        // ScoresAreSettledOnce depends on it.
        Game().SetGameTurn(2);
    }

    gamingInfo_c& Game() { return *access.GameInfo(); }
    player_c& P(int slot) { return stateBuilder_c::PlayerAt(slot); }

    quorGetPointer_c access;
};

// In the small scenario a player's score is its scenario score weighed
// against what the other side holds: player 0 faces side 1's primary and
// secondary hexes (40 points), player 1 side 0's primary hex (20 points).
TEST_F(ResultsTest, MultiplayerWinnerTable) {
    // The preset side and the raw scores go in before the settlement; winner and level are what
    // must come out. With sideNone the weighed scores pick the winner, otherwise the preset side
    // is kept whatever the scores say.
    struct winnerCase_t {
        side_e preset;
        int32_t score0, score1;
        side_e winner;
        victory_e level;
    };
    const winnerCase_t cases[] = {
        {sideNone, 100, 50, side1, victoryHigh},  // 2500 each: a tie goes to side 1
        {sideNone, 100, 49, side0, victoryHigh},  // 2500 against 2450
        {sideNone, 20, 50, side1, victoryHigh},   // 500 against 2500
        {side0, 20, 50, side0, victoryLow},       // a winner already set stays; 500 is below 800
        {side1, 100, 0, side1, victoryLow},       // side 1 won with nothing
    };
    for (const winnerCase_t& c : cases) {
        // Each row needs a new scenario because a game settles only once; without the rebuild,
        // later rows would not have their scores weighed.
        smallScenario::Build();
        Game().SetGameType(gameMultiplayer);
        Game().SetWinningSide(c.preset);
        P(0).SetScenarioScore(c.score0);
        P(1).SetScenarioScore(c.score1);
        ASSERT_EQ(Game().SetScenOverYN(1), 1);
        // The score is multiplied before it is divided, in whole numbers: 49 for player 1 gives
        // 49000 / 20 = 2450, just under player 0's 100000 / 40 = 2500.
        EXPECT_EQ(P(0).GetScenarioScore(), c.score0 * 1000 / 40);
        EXPECT_EQ(P(1).GetScenarioScore(), c.score1 * 1000 / 20);
        EXPECT_EQ(Game().GetWinningSide(), c.winner) << c.score0 << " " << c.score1;
        EXPECT_EQ(Game().GetVictoryLevel(), c.level) << c.score0 << " " << c.score1;
    }
}

// A loss of the human is stored as the human's own side with victoryDefeat, not as a win for the
// computer's side. Code that reads the winning side must therefore read the level too.
TEST_F(ResultsTest, SinglePlayerLossOfTheHuman) {
    struct lossCase_t {
        side_e winning;
        victory_e level;
        side_e finalSide;
        victory_e finalLevel;
    };
    const lossCase_t cases[] = {
        {side0, victoryLow, side0, victoryLow},      // the human won
        {side1, victoryHigh, side0, victoryDefeat},  // the computer won
        {side0, victoryNone, side0, victoryDefeat},  // nothing decided
        {sideNone, victoryNone, side0, victoryDefeat},
    };
    for (const lossCase_t& c : cases) {
        smallScenario::Build();
        Game().SetWinningSide(c.winning);
        Game().SetVictoryLevel(c.level);
        Game().SetScenOverYN(1);
        EXPECT_EQ(Game().GetWinningSide(), c.finalSide);
        EXPECT_EQ(Game().GetVictoryLevel(), c.finalLevel);
    }
    // Without a human player the result stands as it was.
    smallScenario::Build();
    // Player 0 is the only human here, so turning it into a computer player leaves nobody to whom
    // a defeat could be assigned.
    P(0).SetComputerYN(1);
    Game().SetWinningSide(side1);
    Game().SetVictoryLevel(victoryLow);
    Game().SetScenOverYN(1);
    EXPECT_EQ(Game().GetWinningSide(), side1);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryLow);
}

TEST_F(ResultsTest, ScoresAreSettledOnce) {
    P(0).SetScenarioScore(100);
    ASSERT_EQ(Game().SetScenOverYN(1), 1);
    // Worked through, 100 x 1000 / 40 = 2500, and 2500 x 6 / 5 = 3000.
    ASSERT_EQ(P(0).GetScenarioScore(), 100 * 1000 / 40 * 6 / 5);  // one turn before the target turn: +1/5
    // 7 is a marker: a second settlement would weigh it again and change it. The repeated call
    // still returns 1, so the return value does not tell whether anything was settled.
    P(0).SetScenarioScore(7);
    ASSERT_EQ(Game().SetScenOverYN(1), 1);
    EXPECT_EQ(P(0).GetScenarioScore(), 7);
    // The flag takes 0 or 1, and 2 is refused even though the scenario is already over.
    EXPECT_EQ(Game().SetScenOverYN(2), 0);
}

TEST_F(ResultsTest, ForcedResultOverridesTheSettlement) {
    // A level or side outside its range is refused before anything changes, so the scenario must
    // still be running after both calls.
    EXPECT_EQ(Game().ForceScenOver(side1, static_cast<victory_e>(3)), 0);
    EXPECT_EQ(Game().ForceScenOver(static_cast<side_e>(2), victoryHigh), 0);
    EXPECT_EQ(Game().GetScenOverYN(), 0);
    // The same side and level set by hand and settled normally would become side 0 with
    // victoryDefeat, as in SinglePlayerLossOfTheHuman. Forcing must leave them as given.
    ASSERT_EQ(Game().ForceScenOver(side1, victoryHigh), 1);
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    EXPECT_EQ(Game().GetWinningSide(), side1);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
}

TEST_F(ResultsTest, ForcedDefeatInANetworkGameScoresTheOthers) {
    stateBuilder_c().Player(2, side0);
    Game().SetGameType(gameMultiplayer);
    P(0).SetScenarioScore(0);
    P(1).SetScenarioScore(50);
    // Player 2 holds nothing and faces side 1's 40 points: score 0.
    ASSERT_EQ(Game().ForceScenOver(side1, victoryDefeat), 1);
    EXPECT_EQ(Game().GetWinningSide(), side1);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryDefeat);
    // The side named with victoryDefeat is the one that lost: its player drops from 50 to 0, while
    // both players of side 0 are lifted from 0 to 1.
    EXPECT_EQ(P(1).GetScenarioScore(), 0);
    EXPECT_EQ(P(0).GetScenarioScore(), 1);
    EXPECT_EQ(P(2).GetScenarioScore(), 1);
}

TEST_F(ResultsTest, CampaignScenarioGoesIntoTheHistory) {
    stateBuilder_c().CampaignGame(true);
    campaignHistory_c* history = access.CampaignHistory();
    history->SetCampaignID(objectID_c(XC, Campaign, 0, 1, idStrObject));
    history->SetDifficulty(20);
    access.ScenInfo()->SetBonusPoints(100);
    Game().SetWinningSide(side0);
    Game().SetVictoryLevel(victoryHigh);
    stateBuilder_c().Seed(4242);
    // The generator is copied after seeding and before the settlement, so advancing the copy twice
    // shows exactly how many draws the settlement makes.
    random_c expected = *access.Random();
    expected.RandSeed();
    expected.RandSeed();  // the two prototype rolls
    P(0).SetScenarioScore(10);
    ASSERT_EQ(Game().SetScenOverYN(1), 1);
    EXPECT_EQ(access.Random()->GetSeed(), expected.GetSeed());

    EXPECT_EQ(history->GetNumScensPlayed(), 1);
    // Bonus 100 grows by a quarter at the higher level: 125 + 120 x 125 / 100.
    EXPECT_EQ(history->GetBonusPoints(0), 275);
    EXPECT_EQ(history->GetScenPlayed(0), objectID_c(XC, Scenario, 0, 7, idStrObject));
    EXPECT_EQ(history->GetScenNamePlayed(0), access.ScenInfo()->GetName().GetFullId());
    EXPECT_EQ(history->GetVictoryLevel(0), victoryHigh);
    // Read after the settlement, because the history takes the weighed score and not the 10 set
    // above. Difficulty 20 then raises it to 120 percent.
    const int32_t score = P(0).GetScenarioScore();
    EXPECT_EQ(history->GetScore(0), 120 * score / 100);
    // The bonus points count toward the cumulative score but not toward the scenario's own score.
    EXPECT_EQ(history->GetCumulativeScore(0), history->GetScore(0) + 275);
    EXPECT_EQ(history->GetScenPlayed(1).GetFullId(), 0u);
}

TEST_F(ResultsTest, CampaignRecordScores) {
    campaignHistory_c* history = access.CampaignHistory();
    history->SetDifficulty(20);
    P(0).SetScenarioScore(999);
    Game().SetVictoryLevel(victoryLow);
    history->DetermineCampaignHistory();
    // 120 x 999 / 100 is 1198.8, and the fraction is dropped.
    EXPECT_EQ(history->GetScore(0), 1198);

    *history = campaignHistory_c();
    P(0).SetScenarioScore(100);
    history->DetermineCampaignHistory();
    P(0).SetScenarioScore(51);
    history->DetermineCampaignHistory();
    // The cumulative score is not the sum, 151: 75 matches the mean of 100 and 51, 75.5, without
    // its fraction.
    EXPECT_EQ(history->GetCumulativeScore(1), 75);

    // A lost scenario scores nothing.
    Game().SetVictoryLevel(victoryDefeat);
    P(0).SetScenarioScore(500);
    history->DetermineCampaignHistory();
    // Third record since the history was reset. The defeat also clears the player's own score, not
    // just the recorded one.
    EXPECT_EQ(history->GetScore(2), 0);
    EXPECT_EQ(P(0).GetScenarioScore(), 0);
}

TEST_F(ResultsTest, CampaignWithoutARecordLeftStillRollsAndScoresALossAsNothing) {
    campaignHistory_c* history = access.CampaignHistory();
    // Marks the history as full, so the calls below have no record to write to. Their other
    // effects, the dice and the cleared score, must still happen.
    history->m_played = campaignHistory_c::kRecords;
    stateBuilder_c().Seed(99);
    random_c expected = *access.Random();
    expected.RandSeed();
    expected.RandSeed();
    history->DetermineProtoChances();
    EXPECT_EQ(access.Random()->GetSeed(), expected.GetSeed()) << "both prototype rolls are made";

    Game().SetVictoryLevel(victoryDefeat);
    P(0).SetScenarioScore(500);
    history->DetermineCampaignHistory();
    EXPECT_EQ(P(0).GetScenarioScore(), 0);
    EXPECT_EQ(history->GetNumScensPlayed(), campaignHistory_c::kRecords) << "no record, no count";
}

TEST_F(ResultsTest, CampaignKillCounts) {
    campaignHistory_c* history = access.CampaignHistory();
    // Classes 1 to 9 are the ones that can be counted: 0 and 10 are refused below. Reading class 0
    // gives the total, so it cannot be a class of its own.
    EXPECT_EQ(history->IncKills(static_cast<equipClassType_e>(5)), 1);
    EXPECT_EQ(history->IncKills(static_cast<equipClassType_e>(3)), 1);
    EXPECT_EQ(history->IncKills(static_cast<equipClassType_e>(0)), 0);
    EXPECT_EQ(history->IncMyDead(static_cast<equipClassType_e>(10)), 0);
    EXPECT_EQ(history->GetKills(0, 5), 1);
    EXPECT_EQ(history->GetKills(0, 3), 1);
    EXPECT_EQ(history->GetKills(0, 0), 1) << "class 5 is not in the total";
    EXPECT_EQ(history->GetKills(0, 10), 0);
    // Reading is lenient where counting is not: a record or class out of range simply reads as 0.
    EXPECT_EQ(history->GetMyDead(30, 1), 0);
}

TEST_F(ResultsTest, PlayerColours) {
    stateBuilder_c().Player(2, side0).Player(3, side1, true);
    Game().InitPlayerColors();
    // Side 0's players get the odd colours 1 and 3, side 1's the even ones 0 and 2, in slot order.
    EXPECT_EQ(Game().GetTheColor(0), 1);
    EXPECT_EQ(Game().GetTheColor(1), 0);
    EXPECT_EQ(Game().GetTheColor(2), 3);
    EXPECT_EQ(Game().GetTheColor(3), 2);
    // An unused slot also reads 0, which is player 1's real colour, so 0 alone does not mean that
    // there is no player.
    EXPECT_EQ(Game().GetTheColor(4), 0);
    EXPECT_EQ(Game().GetPlayerColor(quorGetPointer_c::PlayerId(2)), 3);
    // A unit takes its owner's colour: unit 2 belongs to player 1, unit 0 to player 0.
    EXPECT_EQ(Game().GetUnitColor(quorGetPointer_c::UnitId(2)), 0);
    EXPECT_EQ(Game().GetUnitColor(quorGetPointer_c::UnitId(0)), 1);
    EXPECT_EQ(Game().GetUnitColor(quorGetPointer_c::UnitId(40)), 0) << "an empty unit slot";
    P(2).SetActive(0);
    // The colours are a stored table, rebuilt here so that the change to player 2 shows.
    Game().InitPlayerColors();
    EXPECT_EQ(Game().GetTheColor(2), 0);
    EXPECT_EQ(Game().GetPlayerColor(quorGetPointer_c::PlayerId(2)), 0);
}

TEST_F(ResultsTest, SideTotals) {
    stateBuilder_c().Player(3, side1, true);
    P(1).SetUnitsExitedForPrimary(2);
    P(3).SetUnitsExitedForPrimary(1);
    P(3).SetUnitsExitedForSecondary(4);
    P(1).SetTargetUnitsKilled(5);
    // Side 1 is players 1 and 3, so 2 + 1 primary exits; the secondary exits all come from player
    // 3.
    EXPECT_EQ(Game().GetNumPrimaryExited(side1), 3);
    EXPECT_EQ(Game().GetNumSecondaryExited(side1), 4);
    EXPECT_EQ(Game().GetNumPrimaryExited(side0), 0);
    EXPECT_EQ(Game().GetNumTargetUnitsKilled(side1), 5);
    EXPECT_EQ(Game().GetNumTargetUnitsAlive(side1), 0);
    stateBuilder_c().Unit(40, smallScenario::kTargetInfantry, -1, 3, coord_t{25, 25});
    stateBuilder_c().Unit(41, smallScenario::kTargetInfantry, -1, 3, coord_t{26, 25}, statusReady);
    EXPECT_EQ(Game().GetNumTargetUnitsAlive(side1), 1) << "only on the map";
    EXPECT_EQ(Game().GetNumLivePlayers(), 3);
    P(3).SetDefeatedYN(1);
    EXPECT_EQ(Game().GetNumLivePlayers(), 2);
}

TEST_F(ResultsTest, EquipmentSeen) {
    player_c& p = P(0);
    p.m_equipPool[0] = quorGetPointer_c::EquipId(300);
    p.m_equipCounts[0] = 2;
    p.m_equipPool[1] = quorGetPointer_c::EquipId(301);  // none left: not seen
    stateBuilder_c::LeaderAt(1).SetAux(1);              // unit 1's leader is auxiliary
    // An equipment number of its own keeps this unit apart from the infantry, which must be seen.
    stateBuilder_c::UnitAt(1).m_equipId = quorGetPointer_c::EquipId(302);
    // Marked beforehand only to prove that InitEquipSeen starts from an empty table.
    Game().UpdateEquipSeenYN(600);
    Game().InitEquipSeen(&p);
    EXPECT_EQ(Game().GetEquipSeenYN(smallScenario::kInfantry), 1);
    EXPECT_EQ(Game().GetEquipSeenYN(300), 1);
    EXPECT_EQ(Game().GetEquipSeenYN(301), 0);
    EXPECT_EQ(Game().GetEquipSeenYN(302), 0);
    EXPECT_EQ(Game().GetEquipSeenYN(600), 0) << "the table was cleared first";
    EXPECT_EQ(Game().UpdateEquipSeenYN(smallScenario::kInfantry), 0);
    // The update returns 1 only when it newly marks an entry. 999 is the last valid number; 1000
    // is refused with the same 0 as a repeat.
    EXPECT_EQ(Game().UpdateEquipSeenYN(999), 1);
    EXPECT_EQ(Game().UpdateEquipSeenYN(999), 0);
    EXPECT_EQ(Game().UpdateEquipSeenYN(1000), 0);
}

TEST_F(ResultsTest, DifficultyModifiers) {
    // Row 12 and column 3 are the last valid indices. Column 4 and adjustment value 3 are refused,
    // while reading row 13 gives neutral.
    EXPECT_EQ(Game().SetDifficultyModifier(adjustHarder, static_cast<difficultyModifiers_e>(12), 3), 1);
    EXPECT_EQ(Game().GetDifficultyModifier(12, 3), adjustHarder);
    EXPECT_EQ(Game().SetDifficultyModifier(adjustHarder, static_cast<difficultyModifiers_e>(0), 4), 0);
    EXPECT_EQ(
        Game().SetDifficultyModifier(static_cast<difficultyAdjustment_e>(3), static_cast<difficultyModifiers_e>(0), 0),
        0);
    EXPECT_EQ(Game().GetDifficultyModifier(13, 0), adjustNeutral);
    Game().NeutralizeModifiers();
    EXPECT_EQ(Game().GetDifficultyModifier(12, 3), adjustNeutral);
}

}  // namespace
