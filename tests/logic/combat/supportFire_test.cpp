// Support fire around a combat: interception, air defence, final protective
// fire that destroys the attacker, the fire brigade in and out of range, and
// many supporters that never overflow the result rows.
#include <vector>

#include "combatFixture.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/stateBuilder.h"
#include "renderCommandCode.h"

namespace {

class SupportFireTest : public CombatFixture {
protected:
    // The units that fired in support, in row order.
    static std::vector<int> Supporters() {
        std::vector<int> slots;
        for (short i = 0; i < Combat().GetResultCount(); ++i)
            if (Row(i).shooter == combatThirdParty)
                slots.push_back(Row(i).phase[0].card[result_t::otherBefore].unitID.GetID());
        return slots;
    }
};

TEST_F(SupportFireTest, ProtectiveFireDestroysTheAttacker) {
    stateBuilder_c().Seed(1940);
    Fighter(0, kInfantry, 0, Hex(10, 10)).m_strength = 1;
    Fighter(1, kInfantry, 1, Hex(10, 11));
    Fighter(2, kArtillery, 1, Hex(10, 13));
    EquipAt(kArtillery).m_attack[targetSoft] = 30;
    eventRecorder_c rec;
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_EQ(Supporters(), std::vector<int>{2});
    EXPECT_EQ(Combat().GetResultCount(), 1) << "no main exchange";
    EXPECT_EQ(UnitAt(0).GetUnitStatus(), statusNone);
    EXPECT_EQ(UnitAt(1).GetUnitStrength(), 10);
    EXPECT_EQ(UnitAt(2).GetUnitInfo(infoFirstFpfUsed), 1);
    EXPECT_EQ(ShotsTaken(UnitAt(2)), 1u) << "the battery used an action";
    EXPECT_EQ(ShotsTaken(UnitAt(0)), 1u) << "so did the attacker";
    EXPECT_EQ(ShotsTaken(UnitAt(1)), 1u) << "and the defender";
    EXPECT_EQ(UnitAt(2).GetUnitInfo(infoSecondFpfUsed), 0);
    int destroyed = 0;
    for (const recordedEvent_t& e : rec.Events())
        if (e.code == RDR_DESTROY && e.Word(8) == Id(0).GetFullId()) ++destroyed;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(PlayerAt(0).GetMyDead(class1Infantry), 1) << "one loss";

    // Its protective fire of the turn is spent: the next attacker meets none.
    Fighter(3, kInfantry, 0, Hex(9, 11));
    ASSERT_EQ(Attack(3, 1), 1);
    EXPECT_TRUE(Supporters().empty());
}

TEST_F(SupportFireTest, NoProtectiveFireAgainstArtilleryOrAircraft) {
    Fighter(0, kArtillery, 0, Hex(10, 8));
    Fighter(1, kInfantry, 1, Hex(10, 11));
    Fighter(2, kArtillery, 1, Hex(10, 13));
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_TRUE(Supporters().empty()) << "artillery draws no protective fire";
    EXPECT_EQ(Combat().GetResultCount(), 1) << "and the defender cannot fire back";
    Fighter(3, kBomber, 0, Hex(10, 11));
    ASSERT_EQ(Estimate(3, 1), 1);
    EXPECT_TRUE(Supporters().empty());
}

TEST_F(SupportFireTest, OneFighterInterceptsOnce) {
    Fighter(0, kBomber, 0, Hex(10, 10));
    Fighter(1, kInfantry, 1, Hex(10, 10));
    Fighter(2, kFighter, 1, Hex(10, 11));
    Fighter(3, kFighter, 1, Hex(11, 10));
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_EQ(Supporters(), std::vector<int>{2}) << "the lower slot intercepts";
    EXPECT_EQ(UnitAt(2).GetUnitInfo(infoIntercepted), 1);
    EXPECT_EQ(UnitAt(3).GetUnitInfo(infoIntercepted), 0);
    Fighter(4, kBomber, 0, Hex(10, 10));
    ASSERT_EQ(Estimate(4, 1), 1);
    EXPECT_EQ(Supporters(), std::vector<int>{3}) << "a fighter that has intercepted does not again";
}

TEST_F(SupportFireTest, AirDefenceFiresInSlotOrderUntilTheFlightIsDown) {
    // Paratroops ending their flight: the carrier's ratings (equipment 17 for
    // nation 1) fight, and the flight goes on until it is destroyed. Each
    // battery takes 3 of its 5.
    stateBuilder_c().Equipment(17, class0None + 1, 2, 1);
    unit_c& flight = Fighter(0, kInfantry, 0, Hex(10, 10));
    flight.m_unitInfo |= unit_c::InfoBit(infoAirTransported);
    flight.m_strength = 5;
    Fighter(1, kAntiAir, 1, Hex(10, 12));
    Fighter(2, kAntiAir, 1, Hex(11, 11));
    Fighter(3, kAntiAir, 1, Hex(9, 11));
    Fighter(4, kInfantry, 1, Hex(10, 11));
    ASSERT_EQ(Combat().DoCombat(Id(0), objectID_c(), 0, 1), 1);
    EXPECT_EQ(Supporters(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Card(combatAttacker).status, statusNone);
    EXPECT_EQ(Row(0).phase[0].card[result_t::attackerBefore].equipID, quorGetPointer_c::EquipId(17));
}

TEST_F(SupportFireTest, TheFireBrigade) {
    Fighter(0, kInfantry, 0, Hex(10, 10));
    Fighter(1, kInfantry, 1, Hex(10, 11));
    Fighter(2, kAntiTank, 1, Hex(9, 11));  // beside the defender, two from the attacker
    GiveOrder(UnitAt(2), 4);
    Fighter(3, kAntiTank, 1, Hex(11, 10));  // beside both, but not the first
    GiveOrder(UnitAt(3), 4);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_TRUE(Supporters().empty()) << "the first one is out of range; the second is not considered";
    EXPECT_EQ(Values(combatDefender).attack, 10) << "an estimate does not count on it";
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_TRUE(Supporters().empty());
    EXPECT_EQ(Values(combatDefender).attack, 15) << "it stands by: +5 to the defender's attack";
    EXPECT_EQ(Values(combatDefender).defense, 15) << "and to its defence";

    SetUp();
    Fighter(0, kInfantry, 0, Hex(10, 10));
    Fighter(1, kInfantry, 1, Hex(10, 11));
    Fighter(3, kAntiTank, 1, Hex(11, 10));
    GiveOrder(UnitAt(3), 4);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Supporters(), std::vector<int>{3}) << "in range it fires";
    EXPECT_EQ(Values(combatDefender).attack, 10);
}

TEST_F(SupportFireTest, ManySupportersNeverOverflowTheRows) {
    // 25 batteries give protective fire that cannot hurt a well-covered
    // attacker going all out (it cannot be pinned down) with a hard-to-kill
    // leader; the main exchange keeps its rows.
    Fighter(0, kInfantry, 0, Hex(19, 16));
    GiveOrder(UnitAt(0), 4);
    SpecialPower(0, power5HardToKill);
    Fighter(1, kInfantry, 1, Hex(19, 17));
    EquipAt(kArtillery).m_attack[targetSoft] = 1;
    EquipAt(kInfantry).m_defense[fromThird] = 30;
    int slot = 2;
    for (int x = 16; x <= 22 && slot < 27; ++x)
        for (int y = 13; y <= 20 && slot < 27; ++y) {
            const coord_t hex = Hex(x, y);
            if (GetHexDistance(hex, Hex(19, 16)) < 2 || GetHexDistance(hex, Hex(19, 16)) > 4) continue;
            Fighter(slot++, kArtillery, 1, hex);
        }
    ASSERT_EQ(slot, 27);
    for (signed char estimate : {1, 0}) {
        ASSERT_EQ(Combat().DoCombat(Id(0), Id(1), 0, estimate), 1);
        EXPECT_EQ(Supporters().size(), size_t{combat_c::kMaxResults - combat_c::kRowsKeptForMainExchange});
        EXPECT_EQ(Combat().GetResultCount(), combat_c::kMaxResults - 1) << "support and one mutual row";
        EXPECT_EQ(Row(Combat().GetResultCount() - 1).shooter, combatDefender);
        EXPECT_EQ(Row(Combat().GetResultCount() - 1).mutualYN, 1);
    }
}

}  // namespace
