// What the leaders gain from a real combat: the fight's losses as
// experience, kills counted for leader and player, powers won on the power
// roll and shown on the cards, and a battle group that stops moving together.
#include <random>

#include "combatFixture.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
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

TEST_F(CombatExperienceTest, TheFateOfALeaderWhoseUnitIsDestroyed) {
    // The defender (strength 1) is destroyed by the attacker firing first;
    // one die of six above 4 kills its leader, otherwise he is wounded and
    // goes back to his player's pool. Its card says which.
    auto fight = [this](uint32_t seed) {
        SetUp();
        stateBuilder_c().Seed(seed);
        UnitAt(1).m_strength = 1;
        SpecialPower(0, power4FiresFirst);
        EXPECT_EQ(Attack(0, 1), 1);
        EXPECT_EQ(UnitAt(1).GetUnitStatus(), statusNone);
        return Row(0).phase[0].card[result_t::otherAfter];
    };
    auto inPool = [] {
        return PlayerAt(1).FindLeaderIDInPlayerList(quorGetPointer_c::LeaderId(1)) < kPlayerLeaderSlots;
    };
    int killed = 0, wounded = 0;
    std::mt19937 seeds(1944);
    for (int i = 0; i < 200 && (killed == 0 || wounded == 0); ++i) {
        const cardDisplay_t card = fight(seeds() % random_c::kModulus);
        ASSERT_EQ(card.leaderKilled + card.leaderWounded + card.leaderSpared, 1);
        if (card.leaderKilled) {
            ++killed;
            EXPECT_EQ(LeaderAt(1).GetActiveYN(), 0);
            EXPECT_FALSE(inPool());
        } else {
            ++wounded;
            EXPECT_EQ(card.leaderWounded, 1);
            EXPECT_EQ(LeaderAt(1).GetActiveYN(), 1);
            EXPECT_EQ(LeaderAt(1).GetWoundedYN(), 1);
            EXPECT_TRUE(inPool());
        }
    }
    EXPECT_GT(killed, 0);
    EXPECT_GT(wounded, 0);

    // Under one pinned seed this leader dies, under another he is wounded.
    const cardDisplay_t pinnedDead = fight(19400505);
    EXPECT_EQ(pinnedDead.leaderKilled, 1);
    EXPECT_EQ(LeaderAt(1).GetActiveYN(), 0);
    const cardDisplay_t pinnedWounded = fight(19400510);
    EXPECT_EQ(pinnedWounded.leaderWounded, 1);
    EXPECT_EQ(LeaderAt(1).GetWoundedYN(), 1);

    // An auxiliary leader always dies; a survivor is spared, and healed.
    SetUp();
    LeaderAt(1).m_flags |= leader_c::flagAux;
    UnitAt(1).m_strength = 1;
    SpecialPower(0, power4FiresFirst);
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_EQ(Row(0).phase[0].card[result_t::otherAfter].leaderKilled, 1);
    for (int i = 0; i < 5; ++i) {
        SetUp();
        stateBuilder_c().Seed(seeds() % random_c::kModulus);
        SpecialPower(1, power32Survivor);
        UnitAt(1).m_strength = 1;
        SpecialPower(0, power4FiresFirst);
        ASSERT_EQ(Attack(0, 1), 1);
        const cardDisplay_t& card = Row(0).phase[0].card[result_t::otherAfter];
        EXPECT_EQ(card.leaderSpared, 1);
        EXPECT_EQ(card.leaderKilled + card.leaderWounded, 0);
        EXPECT_EQ(LeaderAt(1).GetActiveYN(), 1);
        EXPECT_EQ(LeaderAt(1).GetWoundedYN(), 0);
        EXPECT_TRUE(inPool());
    }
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
