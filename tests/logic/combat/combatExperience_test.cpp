// What the leaders gain from a real combat: the fight's losses as
// experience, kills counted for leader and player, powers won on the power
// roll and shown on the cards, and a battle group that stops moving together.
#include <random>

#include "combatFixture.h"
#include "kit/rules/stateBuilder.h"
#include "random_c.h"

namespace {

using CombatExperienceTest = TwoInfantryFixture;

TEST_F(CombatExperienceTest, ExperienceIsTheFightsLosses) {
    ASSERT_EQ(Attack(0, 1), 1);
    const int attackerGain = Combat().m_losses[combatAttacker][0];
    const int defenderGain = Combat().m_losses[combatDefender][0];
    EXPECT_GT(attackerGain, 0);
    EXPECT_GT(defenderGain, 0);
    EXPECT_EQ(LeaderAt(0).GetExperience(), 500 + attackerGain);
    EXPECT_EQ(LeaderAt(1).GetExperience(), 500 + defenderGain);
    // Each side's gain is what it inflicted and what it took.
    const int attackerLost = 10 - UnitAt(0).GetUnitStrength(), defenderLost = 10 - UnitAt(1).GetUnitStrength();
    EXPECT_EQ(attackerGain, attackerLost + defenderLost);
    EXPECT_EQ(defenderGain, attackerLost + defenderLost);
}

TEST_F(CombatExperienceTest, NoExperienceForFortificationsOrLeadersOfAnotherClass) {
    LeaderAt(0).m_class = class2Armour;  // leads infantry
    Equip(1, kFort);
    ASSERT_EQ(Attack(0, 1), 1);
    ASSERT_GT(Combat().m_losses[combatAttacker][0], 0);
    EXPECT_EQ(LeaderAt(0).GetExperience(), 500);
    EXPECT_EQ(LeaderAt(1).GetExperience(), 500);
}

TEST_F(CombatExperienceTest, KillsAreCountedForLeaderAndPlayer) {
    UnitAt(1).m_strength = 1;
    EquipAt(kInfantry).m_flags |= equipment_c::flagTargetUnit;
    SpecialPower(0, power4FiresFirst);
    ASSERT_EQ(Attack(0, 1), 1);
    ASSERT_EQ(UnitAt(1).GetUnitStatus(), statusNone);
    EXPECT_EQ(LeaderAt(0).GetKills(class1Infantry), 1);
    EXPECT_EQ(PlayerAt(0).GetKills(class1Infantry), 1);
    EXPECT_EQ(PlayerAt(0).GetTargetUnitsKilled(), 1);
    EXPECT_EQ(LeaderAt(0).GetExperience(), 500 + 1 + 10) << "one kill and the unit destroyed";
}

TEST_F(CombatExperienceTest, ASupportingUnitGainsWhatItInflicted) {
    Fighter(2, kArtillery, 1, Hex(6, 8));
    ASSERT_EQ(Attack(0, 1), 1);
    ASSERT_EQ(Row(0).shooter, combatThirdParty);
    const int inflicted = Row(0).phase[0].card[result_t::attackerBefore].strength -
                          Row(0).phase[0].card[result_t::attackerAfter].strength;
    ASSERT_GT(inflicted, 0);
    EXPECT_EQ(LeaderAt(2).GetExperience(), 500 + inflicted);
}

TEST_F(CombatExperienceTest, PowersWonOnThePowerRollAreShownOnTheCards) {
    // Over many fights some leaders roll a 1 and then their experience: a
    // leader without a class power wins his class's, one with it a special
    // power; the card of his first row says so.
    int classPowers = 0, specialPowers = 0;
    std::mt19937 seeds(1940);
    for (int fight = 0; fight < 1000 && (classPowers == 0 || specialPowers == 0); ++fight) {
        SetUp();
        stateBuilder_c().Seed(seeds() % random_c::kModulus);
        ClassPower(1, classPower1CloseCombat);
        EquipAt(kInfantry).m_attack[targetSoft] = 20;  // more experience
        ASSERT_EQ(Attack(0, 1), 1);
        const resultRecord_t& row = Row(0);
        ASSERT_EQ(row.mutualYN, 1);
        const cardDisplay_t& attacker = row.phase[0].card[result_t::attackerAfter];
        const cardDisplay_t& defender = row.phase[0].card[result_t::otherAfter];
        if (LeaderAt(0).GetClassPower() != classPower0None) {
            ++classPowers;
            EXPECT_EQ(LeaderAt(0).GetClassPower(), classPower1CloseCombat) << "the infantry's class power";
            EXPECT_EQ(attacker.newClassPower, classPower1CloseCombat);
        } else {
            EXPECT_EQ(attacker.newClassPower, classPower0None);
        }
        if (LeaderAt(1).GetSpecialPower() != power0None) {
            ++specialPowers;
            EXPECT_EQ(defender.newSpecialPower, LeaderAt(1).GetSpecialPower());
        } else {
            EXPECT_EQ(defender.newSpecialPower, power0None);
        }
        EXPECT_EQ(attacker.newSpecialPower, power0None);
    }
    EXPECT_GT(classPowers, 0);
    EXPECT_GT(specialPowers, 0);

    // A leader with both powers rolls nothing: the same fight draws fewer
    // dice.
    SetUp();
    Attack(0, 1);
    const uint32_t withRolls = Access().Random()->GetSeed();
    SetUp();
    ClassPower(0, classPower1CloseCombat);
    SpecialPower(0, power12ExtraMove);
    ClassPower(1, classPower1CloseCombat);
    SpecialPower(1, power12ExtraMove);
    Attack(0, 1);
    EXPECT_NE(Access().Random()->GetSeed(), withRolls);
}

TEST_F(CombatExperienceTest, ABattleGroupInAFightStopsMovingTogether) {
    scenInfo_c* info = Access().ScenInfo();
    ASSERT_EQ(info->SetBattlegroupSide(3, side1), 1);
    ASSERT_EQ(info->SetBattlegroupMoveTogetherYN(3, 1), 1);
    UnitAt(1).m_aiStatus = aiStatus3InBattleGroup;
    UnitAt(1).m_aiBattleGroup = 3;
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(info->GetBattlegroupMoveTogetherYN(3), 1) << "not in an estimate";
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_EQ(info->GetBattlegroupMoveTogetherYN(3), 0);
}

}  // namespace
