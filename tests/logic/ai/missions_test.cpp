// The opponent's missions and activation: when a unit is sent to refit, when
// battle groups and reserves come to life, and the battle group's focus
// under a pinned seed.
#include <gtest/gtest.h>

#include "aiFixture.h"
#include "random_c.h"

namespace {

constexpr int kInfantry = 21;
constexpr int kFighter = 22;

class MissionsTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kFighter, class8Fighter);
        Access().GameInfo()->SetGameTurn(3);
    }

    // A battle group of side 0 with its foci.
    static void Group(unsigned short group, int activation, unsigned char countdown, coord_t f0 = Hex(-1, -1),
                      coord_t f1 = Hex(-1, -1), coord_t f2 = Hex(-1, -1)) {
        scenInfo_c* scenario = Access().ScenInfo();
        scenario->SetBattlegroupExistsYN(group, 1);
        scenario->SetBattlegroupSide(group, side0);
        scenario->SetBattlegroupActivation(group, static_cast<activation_e>(activation));
        scenario->SetBattlegroupCountdown(group, countdown);
        scenario->SetBattlegroupFocus(group, 0, f0);
        scenario->SetBattlegroupFocus(group, 1, f1);
        scenario->SetBattlegroupFocus(group, 2, f2);
        scenario->SetBattlegroupCurFocus(group, Hex(-1, -1));
    }
    static unit_c& Member(int slot, unsigned short group, coord_t hex) {
        unit_c& unit = MakeUnit(slot, kInfantry, kAi, hex);
        unit.m_aiStatus = aiStatus3InBattleGroup;
        unit.m_aiBattleGroup = static_cast<uint8_t>(group);
        return unit;
    }
    static int Activation(unsigned short group) { return Access().ScenInfo()->GetBattlegroupActivation(group); }
};

TEST_F(MissionsTest, AGroundUnitHoldingAVictoryHexStaysUntilItIsMuchWeaker) {
    unit_c& unit = MakeUnit(0, kInfantry, kAi, Hex(10, 10));
    unit_c& plane = MakeUnit(1, kFighter, kAi, Hex(10, 10));
    struct Case {
        vicHex_e status;
        unsigned char strength;
        bool refit;
    };
    const Case cases[] = {
        {vicSecondary, 6, false}, {vicSecondary, 5, true},  // 2 s <= max
        {vicPrimary, 3, false},   {vicPrimary, 2, true},    // 4 s <= max
        {vicNone, 8, false},      {vicNone, 7, true},       // 4 s <= 3 max
    };
    for (const Case& c : cases) {
        Own(Hex(10, 10), kAi, c.status);
        unit.m_strength = c.strength;
        plane.m_strength = c.strength;
        EXPECT_EQ(Ai()->ShouldIRefitYN(&unit) != 0, c.refit) << c.status << " " << int(c.strength);
        // An air unit ignores the hex it is over.
        EXPECT_EQ(Ai()->ShouldIRefitYN(&plane) != 0, c.strength <= 7) << int(c.strength);
    }
}

TEST_F(MissionsTest, BattleGroupsWakeByTurnByTriggerOrWhenTheEnemyIsNear) {
    Group(0, 2, 0, Hex(15, 15));  // by trigger
    Group(1, 1, 3, Hex(16, 16));  // by turn 3
    Group(2, 1, 4, Hex(17, 17));  // by turn 4
    Group(3, 3, 9, Hex(18, 18));  // by trigger or turn 9
    Member(0, 0, Hex(10, 10));
    // An enemy 5 hexes from the kind-2 group's member does not wake it.
    MakeUnit(5, kInfantry, kEnemy, Hex(15, 10));
    Ai()->FillDistanceMap();
    Access().Random()->SetSeed(555555555);
    Ai()->ActivateBattleGroups(0);
    EXPECT_EQ(Activation(0), 2);
    EXPECT_EQ(Activation(1), 0);
    EXPECT_EQ(Activation(2), 1);
    EXPECT_EQ(Activation(3), 3);
    EXPECT_EQ(Access().ScenInfo()->GetBattlegroupCurFocus(1), Hex(16, 16));

    // Within 4: the group wakes, with a focus.
    UnitAt(5).m_location = Hex(14, 10);
    PlayMap().FillUnitMap();
    Ai()->FillDistanceMap();
    Ai()->ActivateBattleGroups(0);
    EXPECT_EQ(Activation(0), 0);
    EXPECT_EQ(Access().ScenInfo()->GetBattlegroupCurFocus(0), Hex(15, 15));

    // A trigger against the side wakes the trigger groups and is used up.
    PlayerAt(kAi).SetBadTriggeredYN(1);
    Ai()->ActivateBattleGroups(1);
    EXPECT_EQ(Activation(2), 1);
    EXPECT_EQ(Activation(3), 0);
    EXPECT_EQ(PlayerAt(kAi).GetBadTriggeredYN(), 0);
}

TEST_F(MissionsTest, ReservesAreReleasedByTheirKindOfActivation) {
    struct Case {
        int activation;
        unsigned char turnActivated;
        signed char flag;
        bool released;
        signed char flagAfter;
    };
    const Case cases[] = {
        {1, 3, 0, true, 0}, {1, 4, 0, false, 0}, {2, 0, 0, false, 0}, {2, 0, 1, true, 0},
        {3, 2, 1, true, 1}, {3, 4, 1, false, 0}, {0, 0, 1, false, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        unit_c& unit = MakeUnit(0, kInfantry, kAi, Hex(10, 10));
        unit.m_aiStatus = aiStatus2Reserve;
        unit.m_aiActivation = c.activation;
        unit.m_turnActivated = c.turnActivated;
        PlayerAt(kAi).SetBadTriggeredYN(c.flag);
        Ai()->FillDistanceMap();
        Ai()->ActivateReserves(c.flag);
        EXPECT_EQ(unit.GetAiUnitStatus() == aiStatus1Free, c.released) << c.activation << " " << int(c.turnActivated);
        EXPECT_EQ(PlayerAt(kAi).GetBadTriggeredYN(), c.flagAfter) << c.activation << " " << int(c.turnActivated);
    }
    // Any reserve comes out when the enemy is within 4.
    SetUp();
    unit_c& unit = MakeUnit(0, kInfantry, kAi, Hex(10, 10));
    unit.m_aiStatus = aiStatus2Reserve;
    MakeUnit(5, kInfantry, kEnemy, Hex(14, 10));
    Ai()->FillDistanceMap();
    Ai()->ActivateReserves(0);
    EXPECT_EQ(unit.GetAiUnitStatus(), aiStatus1Free);
}

TEST_F(MissionsTest, TheBattleGroupFocusIsPickedByUpToThreeDiceThenTheFirstValid) {
    struct Case {
        uint32_t seed;
        coord_t f0, f1, f2;
        coord_t chosen;
    };
    // Rolls of 1d3: seed 123456789 gives 1, 3, 3; 555555555 gives 3, 3, 1;
    // 4242 gives 1, 3, 1.
    const coord_t none = Hex(-1, -1);
    const Case cases[] = {
        {123456789, none, Hex(15, 15), Hex(20, 20), Hex(20, 20)},
        {555555555, none, Hex(15, 15), Hex(20, 20), Hex(20, 20)},
        {4242, none, Hex(15, 15), none, Hex(15, 15)},
        {4242, none, none, none, none},
    };
    random_c* dice = Access().Random();
    for (const Case& c : cases) {
        Group(7, 1, 0, c.f0, c.f1, c.f2);
        dice->SetSeed(c.seed);
        Ai()->SelectBattlegroupFocus(7);
        EXPECT_EQ(Access().ScenInfo()->GetBattlegroupCurFocus(7), c.chosen) << c.seed;
    }
    // The dice stop at the first valid pick: one draw, then two.
    dice->SetSeed(555555555);
    Group(7, 1, 0, none, Hex(15, 15), Hex(20, 20));
    Ai()->SelectBattlegroupFocus(7);
    random_c one;
    one.SetSeed(555555555);
    one.RandSeed();
    EXPECT_EQ(dice->GetSeed(), one.GetSeed());
    dice->SetSeed(123456789);
    Ai()->SelectBattlegroupFocus(7);
    random_c two;
    two.SetSeed(123456789);
    two.RandSeed();
    two.RandSeed();
    EXPECT_EQ(dice->GetSeed(), two.GetSeed());
}

}  // namespace
