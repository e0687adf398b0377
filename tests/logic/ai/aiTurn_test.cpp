// The whole computer turn: nothing without an active player, and once a move
// or a combat ends the scenario no later phase acts.
#include <gtest/gtest.h>

#include "aiFixture.h"
#include "kit/rules/stateHash.h"
#include "settings_c.h"

namespace {

constexpr int kInfantry = 21;
constexpr int kFort = 22;

class AiTurnTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kFort, class5Fortification);
    }

    // The computer holds its primary victory hex (2, 30) with a
    // fortification; the enemy's primary hex (20, 10) stands empty two hexes
    // from the computer's infantry a, and its only unit waits in a far
    // corner. b stands far from both. With a second enemy primary hex out of
    // reach the capture of (20, 10) does not end the scenario.
    void Battle(bool secondEnemyHex) {
        Own(Hex(2, 30), kAi, vicPrimary);
        Own(Hex(20, 10), kEnemy, vicPrimary);
        if (secondEnemyHex) Own(Hex(36, 32), kEnemy, vicPrimary);
        Ready(0, kFort, kAi, Hex(2, 30));
        Ready(1, kInfantry, kAi, Hex(20, 12));
        Ready(2, kInfantry, kAi, Hex(12, 24));
        Ready(10, kInfantry, kEnemy, Hex(38, 0));
    }
};

TEST_F(AiTurnTest, WithoutAnActivePlayerNothingHappens) {
    Battle(true);
    Access().GameInfo()->SetActivePlayerID(objectID_c());
    const uint64_t before = GameStateHash();
    EXPECT_EQ(Ai()->DoAi(), 0);
    EXPECT_EQ(GameStateHash(), before);
}

TEST_F(AiTurnTest, ACaptureThatEndsTheScenarioStopsTheTurn) {
    // The game goes on: a takes the hex and spends its last actions, b
    // marches toward the hex it guards.
    Battle(true);
    EXPECT_EQ(Ai()->DoAi(), 1);
    ASSERT_FALSE(Access().GameInfo()->GetScenOverYN());
    EXPECT_EQ(UnitAt(1).GetUnitLocation(), Hex(20, 10));
    EXPECT_TRUE(UnitAt(1).CommandGivenYN(cmd5Entrench));
    EXPECT_EQ(UnitAt(2).GetAiFocus(), Hex(2, 30));
    EXPECT_NE(UnitAt(2).GetUnitLocation(), Hex(12, 24));

    // The enemy's last primary hex: the capture ends the scenario, and
    // neither the later moves nor the clean-up run.
    SetUp();
    Battle(false);
    EXPECT_EQ(Ai()->DoAi(), 1);
    ASSERT_TRUE(Access().GameInfo()->GetScenOverYN());
    EXPECT_EQ(UnitAt(1).GetUnitLocation(), Hex(20, 10));
    EXPECT_FALSE(UnitAt(1).CommandGivenYN(cmd5Entrench));
    EXPECT_EQ(UnitAt(2).GetUnitLocation(), Hex(12, 24));

    // Over before it starts: the turn stops after the occupation of the
    // garrison hexes, before any guard is named.
    SetUp();
    Battle(true);
    Access().GameInfo()->SetScenOverYN(1);
    EXPECT_EQ(Ai()->DoAi(), 1);
    EXPECT_EQ(UnitAt(0).GetAiMission(), mission1Garrison);
    EXPECT_EQ(UnitAt(2).GetAiMission(), mission0None);
    EXPECT_EQ(UnitAt(1).GetUnitLocation(), Hex(20, 12));
}

TEST_F(AiTurnTest, ACombatThatEndsTheScenarioStopsTheTurn) {
    // The enemy's last unit, worn down to strength 1, stands next to a; the
    // attack destroys it under the pinned seed and the enemy is wiped out.
    Access().Settings()->SetHiddenOnYN(0);
    Access().GameInfo()->SetViewingSide(side0);
    Own(Hex(2, 30), kAi, vicPrimary);
    Own(Hex(36, 32), kEnemy, vicPrimary);
    Ready(0, kFort, kAi, Hex(2, 30));
    unit_c& a = Ready(1, kInfantry, kAi, Hex(20, 12));
    unit_c& b = Ready(2, kInfantry, kAi, Hex(12, 24));
    unit_c& last = SeenEnemy(10, kInfantry, Hex(20, 13));
    last.m_strength = 1;
    stateBuilder_c().Seed(19440606);
    EXPECT_EQ(Ai()->DoAi(), 1);
    ASSERT_TRUE(Access().GameInfo()->GetScenOverYN());
    EXPECT_EQ(a.GetNumberOfCombats(), 1);
    EXPECT_NE(last.GetUnitStatus(), statusOnMap);
    // b, a guard of (2, 30) since the garrison phase, does not march, and a
    // spends none of its last actions.
    EXPECT_EQ(b.GetAiFocus(), Hex(2, 30));
    EXPECT_EQ(b.GetUnitLocation(), Hex(12, 24));
    EXPECT_FALSE(a.CommandGivenYN(cmd5Entrench));
}

}  // namespace
