// A player's sorted unit and leader lists: which roster and pool slots they
// hold, and in which order each sort puts them.
#include <gtest/gtest.h>

#include <vector>

#include "kit/rules/unitsFixture.h"

namespace {

// Works on player 0. A sort call fills one of the player's sorted lists with slot numbers, and
// Units() or Leaders() copies that list out, so a test has to sort before it reads.
class RosterTest : public UnitsFixture {
protected:
    player_c& P() { return PlayerAt(0); }

    std::vector<unsigned short> Units() {
        std::vector<unsigned short> slots;
        // Stop at the list's own count: an index past it returns the number of slots as a "none"
        // value, which would look like an entry here.
        for (unsigned char i = 0; i < P().GetNumInSortedUnitList(); ++i)
            slots.push_back(P().GetIdFromSortedUnitList(i));
        return slots;
    }
    std::vector<unsigned short> Leaders() {
        std::vector<unsigned short> slots;
        for (unsigned char i = 0; i < P().GetNumInSortedLeaderList(); ++i)
            slots.push_back(P().GetIdFromSortedLeaderList(i));
        return slots;
    }
    // A unit in roster slot `slot` with a leader of the unit's class and level.
    unit_c& Unit(int slot, int equipNumber, unsigned char level, status_e status) {
        // Each slot gets its own hex, and the leader in table entry `slot` is the unit's own. His
        // level is set afterwards because the call takes none.
        unit_c& unit = MakeUnit(slot, equipNumber, 0, Hex(2 + slot, 5), status);
        LeaderAt(slot).m_level = level;
        return unit;
    }
    // A pool leader in pool slot `slot`.
    void PoolLeader(int slot, int equipClass, unsigned char level, bool wounded = false) {
        // Pool leaders start at table entry 100 to stay clear of the low entries used by the
        // units' leaders: pool slot 7 is leader 107.
        const int table = 100 + slot;
        stateBuilder_c().Leader(table, equipClass, level);
        LeaderAt(table).SetWounded(wounded ? 1 : 0);
        P().m_leaderPool[slot] = quorGetPointer_c::LeaderId(static_cast<unsigned short>(table));
    }
};

TEST_F(RosterTest, FiltersPickUnitsByStatus) {
    MakeEquipment(21, class2Armour);
    MakeEquipment(28, class8Fighter);
    Unit(0, 21, 5, statusOnMap);
    Unit(1, 21, 5, statusReady);
    Unit(2, 21, 5, statusReinforcement);
    Unit(3, 21, 5, statusExited);
    Unit(4, 28, 5, statusReady);
    Unit(5, 21, 5, statusReady).m_status = statusNone;  // an empty slot never counts
    struct Case {
        sortCode_e filter;
        unsigned count;
    };
    // Slot 0 is on the map and slots 1 and 4 are ready, which together make the 3 for
    // sort2Present. Slot 4 is the one ready fighter. The emptied slot 5 keeps sort4All at 5
    // instead of 6, and the unknown filter 9 counts like sort4All.
    for (const Case& c : {Case{sort0OnMap, 1}, Case{sort1Ready, 2}, Case{sort2Present, 3}, Case{sort3ReadyAir, 1},
                          Case{sort4All, 5}, Case{static_cast<sortCode_e>(9), 5}})
        EXPECT_EQ(P().SortPlayerUnits(c.filter, class1Infantry, priority0Class), c.count) << "filter " << c.filter;
    P().SortPlayerUnits(sort3ReadyAir, class1Infantry, priority0Class);
    EXPECT_EQ(Units(), std::vector<unsigned short>{4});
}

TEST_F(RosterTest, OrdersWeighClassPreferenceLevelAndDamage) {
    // Row 1 prefers infantry (8) to armour (7) to artillery (4).
    MakeEquipment(21, class1Infantry);
    MakeEquipment(22, class2Armour);
    MakeEquipment(23, class6Artillery);
    Unit(0, 22, 9, statusReady);
    Unit(1, 21, 2, statusReady);
    Unit(2, 23, 6, statusReady).m_strength = 1;
    UnitAt(2).m_maxStrength = 10;
    P().SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    EXPECT_EQ(Units(), (std::vector<unsigned short>{1, 0, 2}));
    P().SortPlayerUnits(sort1Ready, class1Infantry, priority1Level);
    EXPECT_EQ(Units(), (std::vector<unsigned short>{0, 2, 1}));
    P().SortPlayerUnits(sort1Ready, class1Infantry, priority2Damage);
    // Damage puts slot 2 first. Slot 1 comes before slot 0 both by class preference and by the
    // later-slot rule for ties, so this check does not tell those two apart.
    EXPECT_EQ(Units(), (std::vector<unsigned short>{2, 1, 0}));
    // Row 6 prefers artillery.
    P().SortPlayerUnits(sort1Ready, class6Artillery, priority0Class);
    EXPECT_EQ(Units().front(), 2);
    // Three units fill positions 0 to 2. Position 3 gives kPlayerUnitSlots, which is no roster
    // slot, so a caller must check the result before using it as an index.
    EXPECT_EQ(P().GetIdFromSortedUnitList(3), kPlayerUnitSlots);
}

TEST_F(RosterTest, LaterUnitsWinTiesAndAnIncompleteUnitComesFirst) {
    MakeEquipment(21, class2Armour);
    Unit(0, 21, 4, statusReady);
    Unit(1, 21, 4, statusReady);
    P().SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    EXPECT_EQ(Units(), (std::vector<unsigned short>{1, 0}));
    // Without a leader the unit in slot 0 is incomplete. Slot 1 would win on level 9 and also as
    // the later unit, so slot 0 in front shows that incompleteness outweighs both.
    UnitAt(0).m_leaderId = objectID_c();
    LeaderAt(1).m_level = 9;
    P().SortPlayerUnits(sort1Ready, class1Infantry, priority1Level);
    EXPECT_EQ(Units(), (std::vector<unsigned short>{0, 1}));
}

TEST_F(RosterTest, LeadersByLevelInRowZeroAndByClassInOtherRows) {
    PoolLeader(0, class1Infantry, 3);
    PoolLeader(1, class3Recon, 2);
    PoolLeader(2, class2Armour, 7);
    PoolLeader(3, class2Armour, 9, true);
    // The second argument decides whether wounded leaders are listed: 0 leaves out slot 3, while 1
    // lets him in and his level 9 puts him first.
    EXPECT_EQ(P().SortPlayerLeaders(0, 0), 3);
    EXPECT_EQ(Leaders(), (std::vector<unsigned short>{2, 0, 1}));
    EXPECT_EQ(P().SortPlayerLeaders(0, 1), 4);
    EXPECT_EQ(Leaders(), (std::vector<unsigned short>{3, 2, 0, 1}));
    // Row 3 takes the classes from recon round the cycle: infantry comes
    // before armour, whatever the levels.
    P().SortPlayerLeaders(class3Recon, 0);
    // Counting from class 3 and wrapping after the last class gives 3, 1, 2, so the level 7 leader
    // in slot 2 comes last.
    EXPECT_EQ(Leaders(), (std::vector<unsigned short>{1, 0, 2}));
    EXPECT_EQ(P().GetIdFromSortedLeaderList(3), kPlayerLeaderSlots);
}

TEST_F(RosterTest, EquipmentListsTheRarestFirstWithCountsAdded) {
    // Class 2: kit 0 (rarity 0), kit 2 (2), a prototype of kit 5 and two
    // types in no kit (both counting as 5, the later year first).
    const struct {
        int number, kit, year;
    } types[] = {{30, 0, 40}, {31, 2, 40}, {32, 5, 41}, {33, -1, 39}, {34, -1, 43}};
    for (const auto& t : types) {
        MakeEquipment(t.number, class2Armour).m_yearAvail = static_cast<unsigned char>(t.year);
        if (t.kit >= 0) {
            P().SetKitID(static_cast<kit_e>(t.kit), class2Armour, quorGetPointer_c::EquipId(t.number));
            P().SetKitNum(static_cast<kit_e>(t.kit), class2Armour, 1);
        }
    }
    MakeEquipment(35, class1Infantry);
    auto id = [](int n) { return quorGetPointer_c::EquipId(static_cast<unsigned short>(n)); };
    P().AddToAvailEquip(id(30), 4);
    P().AddToAvailEquip(id(31), 1);
    P().AddToAvailEquip(id(32), 2);
    P().AddToAvailEquip(id(33), 1);
    P().AddToAvailEquip(id(35), 9);  // another class
    P().AddToAvailProto(id(32));     // pool and prototype: one entry, 2 + 1
    P().AddToAvailProto(id(34));
    // Six types are held, but type 35 is left out for its class, which leaves 5 entries.
    EXPECT_EQ(P().SortPlayerEquipment(class2Armour), 5);
    std::vector<int> order, counts;
    for (unsigned short i = 0; i < P().GetNumSortedEquip(); ++i) {
        order.push_back(P().GetEquipFromList(i).GetID());
        counts.push_back(P().HowManyOfEquipFromList(i));
    }
    // The three types ranked 5 come first by year, 43, 41, 39, then rarity 2 and rarity 0.
    EXPECT_EQ(order, (std::vector<int>{34, 32, 33, 31, 30}));
    EXPECT_EQ(counts, (std::vector<int>{1, 3, 1, 1, 4}));
    EXPECT_EQ(P().GetEquipFromList(5).GetFullId(), 0u);
    EXPECT_EQ(P().HowManyOfEquipFromList(5), 0);
    // Equipment no kit offers has rarity 9 and a strength of 10.
    EXPECT_EQ(P().GetEquipRarity(id(33)), 9);
    EXPECT_EQ(P().WhatIsEquipStrength(id(33)), 10);
    EXPECT_EQ(P().WhatIsEquipStrength(id(30)), 15);
    EXPECT_EQ(P().FindEquipAvailSlot(id(32)) < player_c::kEquipPoolSlots, true);
    // Type 34 was the second prototype added, so it sits in slot 1. Type 30 is in the pool only,
    // and kProtoSlots means not found.
    EXPECT_EQ(P().FindAvailProto(id(34)), 1);
    EXPECT_EQ(P().FindAvailProto(id(30)), player_c::kProtoSlots);
}

TEST_F(RosterTest, LookUpsByIdNumber) {
    MakeEquipment(21, class2Armour);
    Unit(3, 21, 4, statusReady);
    PoolLeader(7, class1Infantry, 3);
    const objectID_c unit = quorGetPointer_c::UnitId(3);
    EXPECT_EQ(P().FindUnitIDInPlayerList(unit), 3);
    EXPECT_EQ(P().FindUnitIDInPlayerList(quorGetPointer_c::UnitId(4)), kPlayerUnitSlots);
    EXPECT_EQ(P().FindUnitIDInPlayerList(quorGetPointer_c::LeaderId(3)), kPlayerUnitSlots) << "not a unit id";
    EXPECT_EQ(P().FindEmptyUnitAvailSlot(), 0);
    const objectID_c leader = quorGetPointer_c::LeaderId(107);
    EXPECT_EQ(P().FindLeaderIDInPlayerList(leader), 7);
    P().SortPlayerLeaders(0, 0);
    // The result is a position in the sorted list, not the pool slot: the leader from pool slot 7
    // is the only entry and so has position 0. Leader 3 belongs to a unit and is not in the list.
    EXPECT_EQ(P().FindSortedLeaderID(leader), 0);
    EXPECT_EQ(P().FindSortedLeaderID(quorGetPointer_c::LeaderId(3)), kPlayerLeaderSlots);
}

}  // namespace
