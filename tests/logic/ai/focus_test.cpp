// The focus list: compiled from the stance, trimmed, and the ground units
// given foci in passes, on hand-worked fixtures.
#include <gtest/gtest.h>

#include <initializer_list>

#include "aiFixture.h"

namespace {

constexpr int kInfantry = 21;

class FocusTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
        // Own value hexes in column order (10, 10), (10, 20), (30, 5); one
        // enemy value hex.
        Own(Hex(10, 10), kAi, vicSecondary);
        Own(Hex(10, 20), kAi, vicPrimary);
        Own(Hex(30, 5), kAi);
        Own(Hex(35, 30), kEnemy, vicPrimary);
        // Two own clusters, one facing an enemy cluster.
        const coord_t own[] = {Hex(20, 10), Hex(20, 11), Hex(20, 12), Hex(5, 28), Hex(5, 29), Hex(5, 30)};
        for (int i = 0; i < 6; ++i) MakeUnit(i, kInfantry, kAi, own[i]);
        for (int i = 0; i < 3; ++i) MakeUnit(10 + i, kInfantry, kEnemy, Hex(24, 10 + i));
        PlayerAt(kAi).SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    }

    void Analyse() {
        Ai()->FillValueHexList();
        Ai()->FindConcentrations();
    }
    std::vector<coord_t> Foci() const {
        std::vector<coord_t> hexes;
        for (int i = 0; i < Ai()->m_focusCount; ++i) hexes.push_back(Ai()->m_focus[i].hex);
        return hexes;
    }
    static void Defending() { PlayerAt(kAi).SetStanceAttackYN(0); }
};

TEST_F(FocusTest, ADefenderGuardsItsValueHexesAndTheClustersThatFaceTheEnemy) {
    Defending();
    Analyse();
    // Own concentrations: (3, 29) and (18, 11), both of 3; only the second
    // has an enemy concentration, (22, 11), within 4.
    ASSERT_EQ(Ai()->m_concentrationCount[0], 2);
    ASSERT_EQ(Ai()->m_concentrationCount[1], 1);
    EXPECT_EQ(Ai()->m_concentrations[1][0].hex, Hex(22, 11));
    Ai()->CompileFocusList();
    const std::vector<coord_t> compiled = {Hex(10, 10), Hex(10, 20), Hex(30, 5), Hex(18, 11)};
    EXPECT_EQ(Foci(), compiled);
    // Without units waiting off the map no reinforcement distance is taken.
    EXPECT_EQ(Ai()->m_focus[0].reinforceDistance, 99);

    // Each own cluster unit defends its nearest focus, and the next nearest
    // unless it lies the same way: the column-5 units look north at both
    // (10, 20) and (10, 10); the column-20 units see (18, 11) to the SW or NW
    // and (10, 10) to the NW. (30, 5) is defended by nobody and goes.
    Ai()->TrimDefendingFocusList();
    const std::vector<coord_t> trimmed = {Hex(10, 10), Hex(10, 20), Hex(18, 11)};
    EXPECT_EQ(Foci(), trimmed);
    EXPECT_EQ(Ai()->m_focus[0].defendCount, 1);
    EXPECT_EQ(Ai()->m_focus[1].defendCount, 3);
    EXPECT_EQ(Ai()->m_focus[2].defendCount, 3);
}

TEST_F(FocusTest, AnAttackerAimsAtTheEnemysValueHexesAndConcentrations) {
    Analyse();
    Ai()->CompileFocusList();
    const std::vector<coord_t> compiled = {Hex(35, 30), Hex(22, 11)};
    EXPECT_EQ(Foci(), compiled);

    // No enemy value hex and no enemy concentration: no focus at all.
    stateBuilder_c().Owner(35, 30, -1, side0);
    for (int i = 0; i < 3; ++i) UnitAt(10 + i).m_status = statusReady;
    PlayMap().FillUnitMap();
    Analyse();
    Ai()->CompileFocusList();
    EXPECT_EQ(Ai()->m_focusCount, 0);
}

TEST_F(FocusTest, FociTakeTheNearestReinforcementHexWhenUnitsWaitOffTheMap) {
    Defending();
    Reinforce(Hex(0, 10), kAi);
    Reinforce(Hex(0, 22), kAi);
    MakeUnit(20, kInfantry, kAi, Hex(0, 0), statusReady);
    PlayerAt(kAi).SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    Analyse();
    Ai()->CompileFocusList();
    ASSERT_EQ(Ai()->m_focusCount, 4);
    const int distance[] = {10, 10, 30, 18};
    const coord_t hex[] = {Hex(0, 10), Hex(0, 22), Hex(0, 10), Hex(0, 10)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Ai()->m_focus[i].reinforceDistance, distance[i]) << i;
        EXPECT_EQ(Ai()->m_focus[i].reinforceHex, hex[i]) << i;
    }
}

TEST_F(FocusTest, NearestFocusLineTestAndRemoval) {
    Defending();
    Analyse();
    Ai()->CompileFocusList();
    tfai_c& ai = *Ai();
    EXPECT_EQ(ai.FindClosestFocus(Hex(10, 15), tfai_c::kNoFocus), 0);  // 5 from (10, 10) and (10, 20): the first
    EXPECT_EQ(ai.FindClosestFocus(Hex(10, 15), 0), 1);
    EXPECT_EQ(ai.FindClosestFocus(Hex(29, 6), tfai_c::kNoFocus), 2);
    EXPECT_TRUE(ai.AreFocusesInLineYN(Hex(5, 29), Hex(10, 20), Hex(10, 10)));
    EXPECT_FALSE(ai.AreFocusesInLineYN(Hex(20, 10), Hex(18, 11), Hex(10, 10)));
    ai.ReduceFocusList(1);
    const std::vector<coord_t> left = {Hex(10, 10), Hex(30, 5), Hex(18, 11)};
    EXPECT_EQ(Foci(), left);
    ai.ReduceFocusList(7);  // beyond the list: nothing
    EXPECT_EQ(Foci(), left);
    ai.m_focusCount = 0;
    EXPECT_EQ(ai.FindClosestFocus(Hex(10, 15), tfai_c::kNoFocus), 0);
}

// Three foci set by hand, the reinforcement distance 99: no unit waits off
// the map.
class AssignmentTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
    }
    static void Foci(std::initializer_list<coord_t> hexes) {
        tfai_c& ai = *Ai();
        ai.m_focusCount = 0;
        for (const coord_t hex : hexes)
            ai.m_focus[ai.m_focusCount++] = aiFocus_t{hex, 0, 0, 0, 0, tfai_c::kFar, Hex(-1, -1)};
    }
};

TEST_F(AssignmentTest, GroundUnitsAreGivenOutInPassesToTheFociWithTheFewest) {
    Foci({Hex(10, 10), Hex(20, 10), Hex(30, 10)});
    // Distances: u0 2 and u1 4 from (10, 10); u2 2, u3 3 and u4 6 from
    // (20, 10); u5 2 and u6 7 from (30, 10); u4 is 11 from the other two
    // foci, u6 12 from (20, 10).
    const coord_t at[] = {Hex(10, 12), Hex(10, 14), Hex(20, 12), Hex(20, 13), Hex(20, 16), Hex(30, 12), Hex(30, 17)};
    for (int i = 0; i < 7; ++i) Ready(i, kInfantry, kAi, at[i]);
    PlayerAt(kAi).SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    Ai()->AssignOtherGroundUnitsToFocuses();
    // Pass 0: u0, u2, u5. Pass 1: u1, u3, and u6 to the third. Pass 2: the
    // first focus takes u4, the last unit; the second finds nobody and the
    // assignment ends.
    const int focusOf[] = {0, 0, 1, 1, 0, 2, 2};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(UnitAt(i).GetAiFocus(), Ai()->m_focus[focusOf[i]].hex) << i;
        EXPECT_EQ(UnitAt(i).GetAiMission(), mission2GoToFocus) << i;
    }
    EXPECT_EQ(Ai()->m_focus[0].assigned, 3);
    EXPECT_EQ(Ai()->m_focus[1].assigned, 2);
    EXPECT_EQ(Ai()->m_focus[2].assigned, 2);
}

TEST_F(AssignmentTest, AMannedFocusWaitsItsPassAndUnitsWithOtherDutiesStayOut) {
    // A focus that battle-group members hold waits until the passes reach
    // its count; a unit with a mission, a fortification or a reserve is not
    // given out.
    Foci({Hex(10, 10), Hex(20, 10)});
    Ai()->m_focus[0].assigned = 2;
    Ready(0, kInfantry, kAi, Hex(10, 12));
    Ready(1, kInfantry, kAi, Hex(20, 12));
    Ready(2, kInfantry, kAi, Hex(10, 11)).m_aiMission = mission1Garrison;
    Ready(3, kInfantry, kAi, Hex(10, 13)).m_aiStatus = aiStatus2Reserve;
    MakeEquipment(22, class5Fortification);
    Ready(4, 22, kAi, Hex(11, 10));
    Ai()->AssignOtherGroundUnitsToFocuses();
    // Pass 0 and 1: (20, 10) takes u1, then u0 as the only one left; pass 2
    // reaches (10, 10) with nobody left.
    EXPECT_EQ(UnitAt(1).GetAiFocus(), Hex(20, 10));
    EXPECT_EQ(UnitAt(0).GetAiFocus(), Hex(20, 10));
    EXPECT_EQ(Ai()->m_focus[0].assigned, 2);
    EXPECT_EQ(Ai()->m_focus[1].assigned, 2);
    EXPECT_EQ(UnitAt(2).GetAiMission(), mission1Garrison);
    EXPECT_EQ(UnitAt(3).GetAiMission(), mission0None);
    EXPECT_EQ(UnitAt(4).GetAiMission(), mission0None);
}

TEST_F(AssignmentTest, AUnitWaitingOffTheMapComesInWhenNoUnitOnTheMapIsNearer) {
    Reinforce(Hex(10, 13), kAi);
    Reinforce(Hex(10, 30), kAi);
    MakeUnit(5, kInfantry, kAi, Hex(0, 0), statusReady);
    MakeUnit(6, kInfantry, kAi, Hex(0, 0), statusReady);
    player_c& player = PlayerAt(kAi);
    player.SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    ASSERT_EQ(player.GetNumInSortedUnitList(), 2);
    const unsigned short first = player.GetIdFromSortedUnitList(0);
    Foci({Hex(10, 10)});
    aiFocus_t& focus = Ai()->m_focus[0];
    focus.reinforceDistance = Ai()->FindClosestReinforcementHex(focus.hex, &focus.reinforceHex);
    ASSERT_EQ(focus.reinforceDistance, 3);
    // A unit on the map 3 away wins the tie with the one waiting.
    Ready(0, kInfantry, kAi, Hex(13, 10));
    EXPECT_EQ(Ai()->FindClosestUnitToFocus(0), 0);
    EXPECT_EQ(UnitAt(5).GetUnitStatus(), statusReady);
    // One 4 away loses to it: the waiting unit is deployed on the
    // reinforcement hex, the list is sorted again and the focus takes the
    // next free reinforcement hex.
    UnitAt(0).m_location = Hex(14, 10);
    PlayMap().FillUnitMap();
    EXPECT_EQ(Ai()->FindClosestUnitToFocus(0), first);
    const unit_c& deployed = *Access().Unit(player.GetUnitID(first), 0);
    EXPECT_EQ(deployed.GetUnitStatus(), statusOnMap);
    EXPECT_EQ(deployed.GetUnitLocation(), Hex(10, 13));
    EXPECT_EQ(player.GetNumInSortedUnitList(), 1);
    EXPECT_EQ(focus.reinforceHex, Hex(10, 30));
    EXPECT_EQ(focus.reinforceDistance, 20);
    // No free unit anywhere and none that may come in: 37.
    Foci({Hex(30, 30)});
    Ai()->m_focus[0].reinforceHex = Hex(30, 29);  // nobody's reinforcement hex
    Ai()->m_focus[0].reinforceDistance = 1;
    for (int slot : {0, static_cast<int>(first)}) UnitAt(slot).m_aiMission = mission1Garrison;
    EXPECT_EQ(Ai()->FindClosestUnitToFocus(0), tfai_c::kNoUnitSlot);
}

TEST_F(AssignmentTest, AnAttackerDropsAFocusEveryUnitSeesBehindAnother) {
    PlayerAt(kAi).SetStanceAttackYN(1);
    // Four units in column 10 look north: (10, 5) is the nearest focus of
    // each, and (10, 1) lies behind it. (20, 5) is nobody's nearest and no
    // one sees it behind (10, 5), so fewer than 4 in-line counts keep it.
    Foci({Hex(10, 5), Hex(10, 1), Hex(20, 5)});
    for (int i = 0; i < 4; ++i) Ready(i, kInfantry, kAi, Hex(10, 10 + i));
    Ai()->TrimAttackingFocusList();
    ASSERT_EQ(Ai()->m_focusCount, 2);
    EXPECT_EQ(Ai()->m_focus[0].hex, Hex(10, 5));
    EXPECT_EQ(Ai()->m_focus[0].closestCount, 4);
    EXPECT_EQ(Ai()->m_focus[1].hex, Hex(20, 5));
    // With units assigned to it the hidden focus stays.
    Foci({Hex(10, 5), Hex(10, 1), Hex(20, 5)});
    Ai()->m_focus[1].assigned = 1;
    Ai()->TrimAttackingFocusList();
    EXPECT_EQ(Ai()->m_focusCount, 3);
}

TEST_F(AssignmentTest, BattleGroupMembersTakeTheirGroupsFocusOrTheNearest) {
    scenInfo_c* scenario = Access().ScenInfo();
    for (unsigned short g = 0; g < 2; ++g) {
        scenario->SetBattlegroupExistsYN(g, 1);
        scenario->SetBattlegroupSide(g, side0);
        scenario->SetBattlegroupActivation(g, static_cast<activation_e>(0));
    }
    // Group 0 has a current focus, group 1 none.
    scenario->SetBattlegroupCurFocus(0, Hex(20, 10));
    scenario->SetBattlegroupCurFocus(1, Hex(-1, -1));
    auto member = [](int slot, unsigned short group, coord_t hex) {
        unit_c& unit = Ready(slot, kInfantry, kAi, hex);
        unit.m_aiStatus = aiStatus3InBattleGroup;
        unit.m_aiBattleGroup = group;
        return &unit;
    };
    unit_c* a = member(0, 0, Hex(5, 5));
    unit_c* b = member(1, 0, Hex(5, 6));
    unit_c* c = member(2, 1, Hex(29, 12));
    unit_c* d = member(3, 1, Hex(12, 12));
    Foci({Hex(10, 10), Hex(20, 10), Hex(30, 10)});
    Ai()->AssignBattlegroupUnitsToFixedFocus();
    // The first member takes the group's focus and hands it to the second:
    // two units assigned to (20, 10).
    EXPECT_EQ(a->GetAiFocus(), Hex(20, 10));
    EXPECT_EQ(b->GetAiFocus(), Hex(20, 10));
    EXPECT_EQ(b->GetAiMission(), mission2GoToFocus);
    EXPECT_EQ(Ai()->m_focus[1].assigned, 2);
    EXPECT_EQ(c->GetAiMission(), mission0None);
    // Group 1 follows its first member to the focus nearest to it.
    Ai()->AssignBattlegroupUnitsToClosestFocus();
    EXPECT_EQ(c->GetAiFocus(), Hex(30, 10));
    EXPECT_EQ(d->GetAiFocus(), Hex(30, 10));
    EXPECT_EQ(Ai()->m_focus[2].assigned, 2);
    EXPECT_EQ(Ai()->m_focus[0].assigned, 0);
}

}  // namespace
