// Strategic moves and clean-up: the closest reachable hex, battle groups
// moving in formation, units marching to their foci, vacant value hexes
// taken, and the last actions spent, on a flat open map where infantry
// moves 4 hexes.
#include <gtest/gtest.h>

#include "aiFixture.h"

namespace {

constexpr int kInfantry = 21;
constexpr int kFort = 22;

class StratMovesTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kFort, class5Fortification);
    }
    void Analyse() {
        Ai()->FillValueHexList();
        Ai()->FindConcentrations();
        Ai()->FillDistanceMap();
        PlayerAt(kAi).SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    }
    // Battle group 0 of side 0, active, moving together, with its focus.
    static void Group(coord_t focus) {
        scenInfo_c* scenario = Access().ScenInfo();
        scenario->SetBattlegroupExistsYN(0, 1);
        scenario->SetBattlegroupSide(0, side0);
        scenario->SetBattlegroupActivation(0, static_cast<activation_e>(0));
        scenario->SetBattlegroupMoveTogetherYN(0, 1);
        scenario->SetBattlegroupCurFocus(0, focus);
    }
    static unit_c& Member(int slot, coord_t hex, coord_t focus) {
        unit_c& unit = Ready(slot, kInfantry, kAi, hex);
        unit.m_aiStatus = aiStatus3InBattleGroup;
        unit.m_aiBattleGroup = 0;
        unit.m_aiFocus = focus;
        unit.m_aiMission = mission2GoToFocus;
        return unit;
    }
};

TEST_F(StratMovesTest, TheClosestBestHexIsTheNearestReachableOneAtTheMinimumDistance) {
    unit_c& unit = Ready(0, kInfantry, kAi, Hex(16, 20));
    Analyse();
    Access().GameInfo()->ActivateUnit(unit.GetUnitUnit());
    tfai_c& ai = *Ai();
    // Two hexes 2 from (10, 20) are within reach; the first in the scan wins.
    EXPECT_EQ(ai.FindClosestBestHex(&unit, Hex(10, 20), 0), Hex(12, 19));
    EXPECT_EQ(ai.FindClosestBestHex(&unit, Hex(10, 20), 4), Hex(13, 17));
    // The unit's own hex counts: a target beside it keeps it there.
    EXPECT_EQ(ai.FindClosestBestHex(&unit, Hex(16, 20), 0), Hex(16, 20));
    EXPECT_FALSE(ai.MoveToClosestBestHex(&unit, Hex(16, 20), 0));
    EXPECT_EQ(unit.GetUnitLocation(), Hex(16, 20));
    // Nothing reachable lies far enough away.
    EXPECT_EQ(ai.FindClosestBestHex(&unit, Hex(16, 20), 30), Hex(-1, -1));
    EXPECT_FALSE(ai.MoveToClosestBestHex(&unit, Hex(16, 20), 30));
    EXPECT_TRUE(ai.MoveToClosestBestHex(&unit, Hex(10, 20), 0));
    EXPECT_EQ(unit.GetUnitLocation(), Hex(12, 19));
}

TEST_F(StratMovesTest, ABattleGroupStopsWhereItsSlowestMemberCanGet) {
    const coord_t focus = Hex(10, 20);
    Group(focus);
    // The first member gets no nearer than 4 this turn, the second could
    // reach 2: both stop 4 from the focus.
    unit_c& m1 = Member(0, Hex(10, 12), focus);
    unit_c& m2 = Member(1, Hex(16, 20), focus);
    Analyse();
    EXPECT_TRUE(Ai()->MoveBattleGroupToBestHex(&m1));
    EXPECT_EQ(m1.GetUnitLocation(), Hex(10, 16));
    EXPECT_EQ(m2.GetUnitLocation(), Hex(13, 17));
    EXPECT_TRUE(Access().ScenInfo()->GetBattlegroupMovedAlreadyYN(0));
    // Moved already this turn: not again.
    EXPECT_FALSE(Ai()->MoveBattleGroupToBestHex(&m2));

    // A spread below 3 lets every member close in as far as it can.
    SetUp();
    Group(focus);
    unit_c& n1 = Member(0, Hex(10, 15), focus);
    unit_c& n2 = Member(1, Hex(13, 20), focus);
    Analyse();
    Ai()->MoveBattleGroups();
    EXPECT_EQ(n1.GetUnitLocation(), Hex(10, 19));
    EXPECT_EQ(n2.GetUnitLocation(), focus);
}

TEST_F(StratMovesTest, OtherUnitsMarchToTheirFoci) {
    unit_c& free = Ready(0, kInfantry, kAi, Hex(10, 10));
    free.m_aiFocus = Hex(10, 30);
    free.m_aiMission = mission2GoToFocus;
    unit_c& reserve = Ready(1, kInfantry, kAi, Hex(20, 10));
    reserve.m_aiFocus = Hex(20, 30);
    reserve.m_aiStatus = aiStatus2Reserve;
    unit_c& garrison = Ready(2, kInfantry, kAi, Hex(30, 10));
    garrison.m_aiFocus = Hex(30, 30);
    garrison.m_aiStatus = aiStatus0Garrison;
    Analyse();
    Ai()->MoveAllElse();
    // Infantry with 4 moves: a first leg of 4 hexes, then (with fewer
    // points after the first move action) a shorter one while it can move.
    EXPECT_GT(free.GetUnitLocation().y, 14);
    EXPECT_EQ(free.GetUnitLocation().x, 10);
    EXPECT_EQ(reserve.GetUnitLocation(), Hex(20, 10));
    EXPECT_EQ(garrison.GetUnitLocation(), Hex(30, 10));
}

TEST_F(StratMovesTest, VacantVictoryHexesAndEnemyAirfieldsAreTaken) {
    Own(Hex(10, 10), kAi, vicSecondary);  // own, vacant: taken
    Own(Hex(14, 10), kAi);                // own airfield of status 0: not taken
    stateBuilder_c().Terrain(14, 10, terrainAirfield).Terrain(20, 10, terrainAirfield);
    Own(Hex(20, 10), kEnemy);  // the enemy's airfield: taken
    // Each side holds a primary victory hex out of reach, and the enemy a
    // unit, so the capture does not end the scenario.
    Own(Hex(2, 30), kAi, vicPrimary);
    Own(Hex(35, 30), kEnemy, vicPrimary);
    Ready(10, kInfantry, kEnemy, Hex(35, 30));
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 13));
    unit_c& b = Ready(1, kInfantry, kAi, Hex(17, 10));
    unit_c& c = Ready(2, kInfantry, kAi, Hex(14, 13));
    Analyse();
    Ai()->OccuptVacantHexes();
    EXPECT_EQ(a.GetUnitLocation(), Hex(10, 10));
    EXPECT_EQ(a.GetAiMission(), mission1Garrison);
    EXPECT_EQ(b.GetUnitLocation(), Hex(20, 10));
    EXPECT_EQ(b.GetAiFocus(), Hex(20, 10));
    EXPECT_EQ(c.GetUnitLocation(), Hex(14, 13));
}

TEST_F(StratMovesTest, CleanUpSpendsTheLastActionsOnTheFirstAllowedOrders) {
    // Infantry with a level-5 leader and five command actions: the list
    // gives entrench (5), camouflage (13, level 4) and patrol (12, level 2),
    // each once, and then has nothing more for it: two actions are left.
    unit_c& unit = Ready(0, kInfantry, kAi, Hex(10, 10));
    unit_c& fort = Ready(1, kFort, kAi, Hex(20, 10));
    Analyse();
    const unsigned before = fort.HowManyCommandActions();
    Ai()->DoCleanUpStuff();
    EXPECT_TRUE(unit.CommandGivenYN(cmd5Entrench));
    EXPECT_EQ(unit.GetEntrenchLevel(), 1);
    EXPECT_TRUE(unit.CommandEffectOnYN(cmd13Camouflage));
    EXPECT_TRUE(unit.CommandGivenYN(cmd12Patrol));
    EXPECT_EQ(unit.HowManyCommandActions(), 2);
    // A fortification knows no order of the list and keeps its actions.
    EXPECT_EQ(fort.HowManyCommandActions(), before);
}

}  // namespace
