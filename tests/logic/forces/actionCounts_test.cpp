// The actions a unit has left this turn, and the player's sorted unit list
// with the strength of a new unit of an equipment.
#include <gtest/gtest.h>

#include "kit/rules/unitsFixture.h"
#include "settings_c.h"

namespace {

// Word 2 of the command state: moves and shots taken, command actions left.
uint32_t Counts(unsigned moves, unsigned shots, unsigned left) { return moves | shots << 4 | left << 16; }

// Each test starts from a unit that can act: on the map, with a leader, 3 move points, 2 shots and
// 4 rounds. It then writes the action counts and takes away one condition at a time, so a count of
// 0 can be traced to that condition.
class ActionCountsTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        equipment_c& e = MakeEquipment(21, 2);
        e.m_attributes[attribMove] = 3;
        e.m_attributes[attribFire] = 2;
        e.m_maxMove = 6;
        MakeUnit(0, 21, 0, Hex(5, 5));
        UnitAt(0).m_ammo = 4;
    }
    unit_c& U() { return UnitAt(0); }
};

TEST_F(ActionCountsTest, CountsFollowTheTurnsBookkeeping) {
    struct Case {
        const char* what;
        uint32_t counts;
        unsigned char fire, move, generic;
    };
    // Fire and move give the points not yet used, capped by the command actions left, while
    // generic gives the actions left alone. With 2 moves and 1 shot taken and 2 actions left, move
    // is 3 - 2 = 1 and fire is 2 - 1 = 1. With 4 moves taken of 3 the result must stop at 0, not
    // wrap round to a large unsigned number.
    const Case cases[] = {
        {"fresh, 5 left", Counts(0, 0, 5), 2, 3, 5},
        {"fewer actions than points", Counts(0, 0, 1), 1, 1, 1},
        {"one shot and two moves taken", Counts(2, 1, 2), 1, 1, 2},
        {"every point used", Counts(3, 2, 2), 0, 0, 2},
        {"more taken than points", Counts(4, 3, 2), 0, 0, 2},
        {"no action left", Counts(0, 0, 0), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Word 2 is index 1. Counts(2, 1, 2) packs to 0x20012: moves from bit 0, shots from bit 4,
        // actions left from bit 16.
        U().m_command[1] = c.counts;
        EXPECT_EQ(U().HowManyActions(cmd0Fire), c.fire) << c.what;
        EXPECT_EQ(U().HowManyActions(cmd1Move), c.move) << c.what;
        EXPECT_EQ(U().HowManyActions(cmd2Generic), c.generic) << c.what;
    }
}

TEST_F(ActionCountsTest, NothingOffTheMapAfterARefitOrOnSentry) {
    U().m_command[1] = Counts(0, 0, 4);
    ASSERT_EQ(U().HowManyActions(cmd2Generic), 4);
    // Only the status changes here, the packed count does not, which is why HowManyCommandActions
    // still reads 4 while HowManyActions gives 0.
    U().m_status = statusReady;
    EXPECT_EQ(U().HowManyActions(cmd2Generic), 0) << "not on the map";
    EXPECT_EQ(U().HowManyCommandActions(), 4) << "the count itself stays";
    U().m_status = statusOnMap;
    // Bit 6 of the first command word marks the refit. Each condition is put back before the next
    // is set, or the earlier one would already force the 0.
    U().m_command[0] = 1u << 6;
    EXPECT_EQ(U().HowManyActions(cmd2Generic), 0) << "refit given";
    U().m_command[0] = 0;
    U().SetUnitInfo(infoSentry, 1);
    EXPECT_EQ(U().HowManyActions(cmd1Move), 0) << "on sentry";
    U().SetUnitInfo(infoSentry, 0);
    U().m_leaderId = objectID_c();
    EXPECT_EQ(U().HowManyActions(cmd2Generic), 0) << "no leader, no level";
}

TEST_F(ActionCountsTest, FireNeedsAmmunitionOnlyUnderTheSupplyRules) {
    U().m_command[1] = Counts(0, 0, 3);
    U().m_ammo = 0;
    // The ammunition stays at 0 for both checks, so the supply setting alone decides between 0 and
    // the full 2 shots.
    Access().Settings()->SetSupplyOnYN(1);
    EXPECT_EQ(U().HowManyActions(cmd0Fire), 0);
    Access().Settings()->SetSupplyOnYN(0);
    EXPECT_EQ(U().HowManyActions(cmd0Fire), 2);
}

TEST_F(ActionCountsTest, DamagedPointsAndImmobileEquipment) {
    U().m_command[1] = Counts(0, 0, 5);
    U().m_attributesHit = 0x1;  // the first move point
    EXPECT_EQ(U().HowManyActions(cmd1Move), 2);
    // Two undamaged move points and 5 actions remain, yet a maximum move of 0 in the equipment
    // overrides them.
    EquipAt(21).m_maxMove = 0;
    EXPECT_EQ(U().HowManyActions(cmd1Move), 0);
}

TEST_F(ActionCountsTest, DismountRallyAndAbort) {
    U().m_command[1] = Counts(0, 0, 2);
    EXPECT_EQ(U().HowManyActions(cmd3Dismount), 0);
    // Dismounting counts at most once: 2 actions are left, but the answer is 1, and only while the
    // unit is mounted. Rally below works the same way with suppression as its condition.
    U().ForceMounted(1);
    EXPECT_EQ(U().HowManyActions(cmd3Dismount), 1);
    EXPECT_EQ(U().HowManyActions(cmd4Rally), 0);
    U().m_suppression = 1;
    EXPECT_EQ(U().HowManyActions(cmd4Rally), 1);
    EXPECT_EQ(U().HowManyActions(cmd10Abort), 0);
    Access().GameInfo()->SetUndoYN(1);
    U().m_command[1] = Counts(0, 0, 0);
    EXPECT_EQ(U().HowManyActions(cmd10Abort), 1) << "the undo needs no command action";
    EXPECT_EQ(U().HowManyActions(cmd47None), 0);
}

// Add builds the units, SortPlayerUnits fills the player's list, and Order reads it back as slot
// numbers. The list is a result of the last sort, so Order must follow a sort. kPlayerUnitSlots is
// the answer for "not in the list".
class SortedUnitsTest : public UnitsFixture {
protected:
    // Unit `slot` of player 0: class, leader level, strength of a maximum of
    // 10, command actions left.
    void Add(int slot, int equipClass, int level, int strength = 10, unsigned left = 0, status_e status = statusOnMap) {
        // Each slot gets an equipment of its own, 20 + slot, because the class belongs to the
        // equipment and a shared one would give its units the same class.
        MakeEquipment(20 + slot, equipClass);
        MakeUnit(slot, 20 + slot, 0, Hex(slot, 1), status);
        LeaderAt(slot).m_level = static_cast<unsigned char>(level);
        UnitAt(slot).m_maxStrength = 10;
        UnitAt(slot).m_strength = static_cast<uint8_t>(strength);
        UnitAt(slot).m_command[1] = Counts(0, 0, left);
    }
    std::vector<int> Order() {
        std::vector<int> slots;
        for (unsigned char i = 0; i < P().GetNumInSortedUnitList(); ++i)
            slots.push_back(P().GetIdFromSortedUnitList(i));
        return slots;
    }
    player_c& P() { return PlayerAt(0); }
};

TEST_F(SortedUnitsTest, EachKeyOrderSortsLargestFirst) {
    Add(0, 1, 3, 10, 1);  // infantry, level 3, whole, 1 action
    Add(1, 2, 5, 4, 3);   // tank, level 5, 60 % lost, 3 actions
    Add(2, 4, 5, 7, 3);   // anti-tank, level 5, 30 % lost, 3 actions
    Add(3, 2, 2, 9, 0);   // tank, level 2, 10 % lost, no action
    struct Case {
        sortPriority_e order;
        equipClassType_e row;
        std::vector<int> want;
    };
    // By level, units 1 and 2 tie at 5 and the tank comes first, as row 1 prefers class 2 to class
    // 4 and it has also lost more. By damage the losses run 60, 30, 10 and 0 %, giving 1, 2, 3, 0.
    const Case cases[] = {
        // Row 1 prefers 1, 2, 3, 4 ...; a later unit wins a full tie.
        {priority0Class, static_cast<equipClassType_e>(1), {0, 1, 3, 2}},
        {priority0Class, static_cast<equipClassType_e>(2), {1, 3, 2, 0}},
        {priority1Level, static_cast<equipClassType_e>(1), {1, 2, 0, 3}},
        {priority2Damage, static_cast<equipClassType_e>(1), {1, 2, 3, 0}},
        {priority3Actions, static_cast<equipClassType_e>(1), {1, 2, 0, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P().SortPlayerUnits(static_cast<sortCode_e>(9), c.row, c.order), 4);
        EXPECT_EQ(Order(), c.want) << "order " << c.order << " row " << c.row;
    }
    // The list is still that of the last case, 1, 2, 0, 3. Index 3 is its end, so index 4 must
    // give kPlayerUnitSlots.
    EXPECT_EQ(P().FindSortedUnitID(UnitAt(3).GetUnitUnit()), 3);
    EXPECT_EQ(P().GetIdFromSortedUnitList(4), kPlayerUnitSlots);
}

TEST_F(SortedUnitsTest, FiltersAndIncompleteUnits) {
    Add(0, 2, 3);
    Add(1, 8, 4, 10, 0, statusReady);  // an air unit waiting to deploy
    Add(2, 1, 6, 10, 0, statusReady);
    Add(3, 2, 9, 10, 0, statusReinforcement);
    Add(4, 1, 2);
    UnitAt(4).m_leaderId = objectID_c();  // lost its leader: taken at once
    struct Case {
        sortCode_e filter;
        std::vector<int> want;
    };
    // Unit 4 leads its lists although unit 2 has the same class and a leader of level 6, since a
    // unit without a leader is not compared by the keys. Unit 3, a reinforcement, passes none of
    // these four filters.
    const Case cases[] = {
        {sort0OnMap, {4, 0}},
        {sort1Ready, {2, 1}},
        {sort2Present, {4, 2, 0, 1}},
        {sort3ReadyAir, {1}},
    };
    for (const Case& c : cases) {
        P().SortPlayerUnits(c.filter, static_cast<equipClassType_e>(1), priority0Class);
        EXPECT_EQ(Order(), c.want) << "filter " << c.filter;
    }
    EXPECT_EQ(P().FindSortedUnitID(UnitAt(0).GetUnitUnit()), kPlayerUnitSlots) << "filtered out";
    EXPECT_EQ(P().FindSortedUnitID(quorGetPointer_c::UnitId(50)), kPlayerUnitSlots) << "no such unit";
}

TEST_F(SortedUnitsTest, EquipmentStrengthByRarityAndDifficulty) {
    MakeEquipment(30, 2);
    const objectID_c e = quorGetPointer_c::EquipId(30);
    EXPECT_EQ(P().WhatIsEquipStrength(e), 10) << "in no kit";
    const int rarities[][2] = {{0, 15}, {1, 12}, {2, 10}, {4, 8}, {5, 8}, {6, 8}, {8, 10}};
    for (const auto& r : rarities) {
        // The player is reset each round, otherwise the counted kit entry of the round before
        // would still set the rarity.
        P().InitPlayer();
        const kit_e kit = static_cast<kit_e>(r[0]);
        P().SetKitID(kit, 2, e);
        EXPECT_EQ(P().WhatIsEquipStrength(e), 10) << "a kit entry with count 0 does not count";
        P().SetKitNum(kit, 2, 1);
        EXPECT_EQ(P().GetEquipRarity(e), r[0]);
        EXPECT_EQ(P().WhatIsEquipStrength(e), r[1]) << "rarity " << r[0];
    }
    // The last round left the equipment in kit 8, worth 10, and the modifier adds 2 to that.
    stateBuilder_c().Modifier(7, 0, adjustHarder);
    EXPECT_EQ(P().WhatIsEquipStrength(e), 10 + 2);
    EXPECT_EQ(P().WhatIsEquipStrength(quorGetPointer_c::EquipId(31)), 0) << "no such equipment";
}

}  // namespace
