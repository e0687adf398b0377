// The attack choice: every attack is judged by the combat's own estimate,
// scored by the expected losses of both sides, and the best legal target at
// or above the threshold is attacked; support fire comes first, and a unit
// with nothing in range moves to where the best target can be hit.
#include <gtest/gtest.h>

#include "aiFixture.h"
#include "combat_c.h"
#include "settings_c.h"

namespace {

constexpr int kInfantry = 21;
constexpr int kArtillery = 26;
constexpr int kBomber = 29;

class AttackChoiceTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        Access().Settings()->SetHiddenOnYN(0);
        Access().GameInfo()->SetViewingSide(side0);
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kArtillery, class6Artillery, 2, 4);
        MakeEquipment(kBomber, class9Bomber, 2, 1, 10).m_moveMode = static_cast<moveMode_e>(2);
        EquipAt(kBomber).m_defenseType = targetAir;
    }
    void Analyse() {
        Ai()->FillValueHexList();
        Ai()->FindConcentrations();
        Ai()->FillDistanceMap();
    }
    static combat_c& Combat() { return *Access().Combat(); }

    // The expected loss of a unit from the cards of the estimate just run,
    // worked out from the card fields: strength, attributes, suppression.
    static int ExpectedLoss(const unit_c& u, combatants_e c, int strength, int suppression) {
        const cardDisplay_t& card = *Combat().GetCombatCard(c, 0);
        const int max = u.GetMaxStrength();
        const int working = u.GetNumOkayAttribute(attribMove) + u.GetNumOkayAttribute(attribFire);
        const int workingAfter = u.GetNumOkayAttributeCombat(card.damagedAttributes, attribMove) +
                                 u.GetNumOkayAttributeCombat(card.damagedAttributes, attribFire);
        const int total = 8;  // attributes 4 + 4
        const int lost = card.strength == 0 ? 100 : (strength - card.strength) * 100 / max;
        return lost + (working - workingAfter) * 100 / total + (card.suppression - suppression) * 50 / max;
    }
};

TEST_F(AttackChoiceTest, TheScoreIsTheDefendersExpectedLossLessTheAttackersWithTheStanceAndHexWeights) {
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 10));
    unit_c& d = SeenEnemy(10, kInfantry, Hex(11, 10));
    d.m_strength = 6;
    Analyse();
    PlayerAt(kAi).SetStanceAttackYN(1);
    const short score = Ai()->EvaluateAttack(&a, &d, a.GetUnitLocation());
    ASSERT_NE(score, tfai_c::kRejected);
    // Worked out again from the estimate's cards: the attacker's stance
    // weighs the gain by 5/4.
    ASSERT_TRUE(Combat().DoCombat(a.GetUnitUnit(), d.GetUnitUnit(), 0, 1));
    const int cost = ExpectedLoss(a, combatAttacker, 10, 0);
    const int gain = ExpectedLoss(d, combatDefender, 6, 0);
    ASSERT_GT(gain, 0);
    EXPECT_EQ(score, gain * 5 / 4 - cost);
    // Defending: the cost weighs 6/5 and the gain stays.
    PlayerAt(kAi).SetStanceAttackYN(0);
    EXPECT_EQ(Ai()->EvaluateAttack(&a, &d, a.GetUnitLocation()), gain - cost * 6 / 5);
    // A defender on a victory hex is worth half as much again.
    Own(Hex(11, 10), kEnemy, vicSecondary);
    Analyse();
    EXPECT_EQ(Ai()->EvaluateAttack(&a, &d, a.GetUnitLocation()), gain * 3 / 2 - cost * 6 / 5);
}

TEST_F(AttackChoiceTest, ADefenderDestroyedInTheEstimateCountsAWholeHundredForItsStrength) {
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 10));
    unit_c& d = SeenEnemy(10, kInfantry, Hex(11, 10));
    d.m_strength = 1;
    Analyse();
    PlayerAt(kAi).SetStanceAttackYN(0);
    const short score = Ai()->EvaluateAttack(&a, &d, a.GetUnitLocation());
    ASSERT_TRUE(Combat().DoCombat(a.GetUnitUnit(), d.GetUnitUnit(), 0, 1));
    ASSERT_EQ(Combat().GetCombatCard(combatDefender, 0)->strength, 0);
    EXPECT_GE(ExpectedLoss(d, combatDefender, 1, 0), 100);
    EXPECT_EQ(score, ExpectedLoss(d, combatDefender, 1, 0) - ExpectedLoss(a, combatAttacker, 10, 0) * 6 / 5);
}

TEST_F(AttackChoiceTest, TheBestTargetInRangeWinsAndTiesGoToTheFirst) {
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 10));
    unit_c& strong = SeenEnemy(10, kInfantry, Hex(11, 10));
    unit_c& weak = SeenEnemy(11, kInfantry, Hex(9, 10));
    SeenEnemy(12, kInfantry, Hex(10, 14)).m_strength = 1;  // out of range
    weak.m_strength = 3;
    Analyse();
    tfai_c& ai = *Ai();
    short score = 0;
    EXPECT_EQ(ai.FindBestTarget(&a, a.GetUnitLocation(), -1000, &score, 0), weak.GetUnitUnit());
    EXPECT_EQ(score, ai.EvaluateAttack(&a, &weak, a.GetUnitLocation()));
    // Two alike: the first of the game's units.
    weak.m_strength = 10;
    EXPECT_EQ(ai.FindBestTarget(&a, a.GetUnitLocation(), -1000, &score, 0), strong.GetUnitUnit());
    // Nothing at or above the minimum.
    EXPECT_EQ(ai.FindBestTarget(&a, a.GetUnitLocation(), static_cast<short>(score + 1), &score, 0), objectID_c());
    EXPECT_EQ(score, tfai_c::kRejected);
    // Air targets only: none here.
    EXPECT_EQ(ai.FindBestTarget(&a, a.GetUnitLocation(), -1000, &score, 1), objectID_c());
}

TEST_F(AttackChoiceTest, AnAttackTheEstimateRejectsIsNeverChosen) {
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 10));
    unit_c& d = SeenEnemy(10, kInfantry, Hex(11, 10));
    // Out of actions: the combat is not legal.
    a.m_command[1] |= 0xFu << 8;
    a.UpdateActionsLeft();
    Analyse();
    EXPECT_EQ(Ai()->EvaluateAttack(&a, &d, a.GetUnitLocation()), tfai_c::kRejected);
    short score = 0;
    EXPECT_EQ(Ai()->FindBestTarget(&a, a.GetUnitLocation(), -1000, &score, 0), objectID_c());
}

TEST_F(AttackChoiceTest, ABomberAttacksOnlyTheGroundUnitOnItsOwnHex) {
    unit_c& bomber = Ready(0, kBomber, kAi, Hex(10, 10));
    unit_c& below = SeenEnemy(10, kInfantry, Hex(10, 10));
    SeenEnemy(11, kInfantry, Hex(11, 10));
    Analyse();
    short score = 0;
    EXPECT_EQ(Ai()->FindBestTarget(&bomber, bomber.GetUnitLocation(), -999, &score, 0), below.GetUnitUnit());
    below.m_location = Hex(12, 12);
    PlayMap().FillUnitMap();
    EXPECT_EQ(Ai()->FindBestTarget(&bomber, bomber.GetUnitLocation(), -999, &score, 0), objectID_c());
}

TEST_F(AttackChoiceTest, AUnitWithNothingInRangeMovesToTheFirstHexWithTheBestTarget) {
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 10));
    unit_c& d = SeenEnemy(10, kInfantry, Hex(10, 13));
    Analyse();
    Access().GameInfo()->ActivateUnit(a.GetUnitUnit());
    short score = 0;
    ASSERT_EQ(Ai()->FindBestTarget(&a, a.GetUnitLocation(), -1000, &score, 0), objectID_c());
    commandStuff_t saved{};
    a.SaveCommandStuff(&saved);
    const unsigned actions = a.HowManyCommandActions();
    EXPECT_TRUE(Ai()->MoveToBestTarget(&a, -1000, &saved, 0));
    // Every hex next to the defender scores alike on open ground; the scan
    // meets (9, 12) first. The unit moved and is ready to fire.
    EXPECT_EQ(a.GetUnitLocation(), Hex(9, 12));
    EXPECT_EQ(GetHexDistance(a.GetUnitLocation(), d.GetUnitLocation()), 1);
    EXPECT_LT(a.HowManyCommandActions(), actions);
    EXPECT_EQ(Ai()->FindBestTarget(&a, a.GetUnitLocation(), -1000, &score, 0), d.GetUnitUnit());
    // With no target anywhere within reach the unit stays.
    d.m_location = Hex(30, 30);
    PlayMap().FillUnitMap();
    a.SaveCommandStuff(&saved);
    const coord_t at = a.GetUnitLocation();
    EXPECT_FALSE(Ai()->MoveToBestTarget(&a, -1000, &saved, 0));
    EXPECT_EQ(a.GetUnitLocation(), at);
}

TEST_F(AttackChoiceTest, SupportFireComesBeforeTheAttack) {
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 10));
    unit_c& gun = Ready(1, kArtillery, kAi, Hex(10, 7));
    unit_c& d = SeenEnemy(10, kInfantry, Hex(11, 10));
    Analyse();
    Ai()->DoPremoveCombat(0);
    EXPECT_EQ(gun.GetNumberOfCombats(), 1);
    EXPECT_EQ(a.GetNumberOfCombats(), 1);
    EXPECT_LT(d.GetUnitStrength(), 10);
}

TEST_F(AttackChoiceTest, MovingAndFiringNeedsBothOrdersAndEnoughActions) {
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 10));
    EXPECT_TRUE(Ai()->CanUnitMoveAndFireYN(&a));
    // A heavy weapon needs three actions, or quick set-up on.
    EquipAt(kInfantry).m_flags |= 0x80;
    EXPECT_TRUE(Ai()->CanUnitMoveAndFireYN(&a));
    a.m_command[1] |= (a.HowManyCommandActions() - 2u) << 8;
    a.UpdateActionsLeft();
    ASSERT_EQ(a.HowManyCommandActions(), 2);
    EXPECT_FALSE(Ai()->CanUnitMoveAndFireYN(&a));
    EquipAt(kInfantry).m_flags &= 0x7F;
    EXPECT_TRUE(Ai()->CanUnitMoveAndFireYN(&a));
}

}  // namespace
