// Garrisons and evacuation: occupants and guards of the value hexes, the
// replacement of a weak occupant, and pulling back from the enemy, on a flat
// open map where infantry moves 4 hexes.
#include <gtest/gtest.h>

#include "aiFixture.h"

namespace {

constexpr int kInfantry = 21;
constexpr int kAntiTank = 22;

class GarrisonsTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kAntiTank, class4AntiTank);
    }
    void Analyse() {
        Ai()->FillValueHexList();
        Ai()->FindConcentrations();
        Ai()->FillDistanceMap();
        PlayerAt(kAi).SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    }
    const aiValueHex_t& Entry(int i) const { return Ai()->m_valueHexes[0][i]; }
    static void ExpectGuard(const unit_c& unit, coord_t hex, coord_t focus) {
        EXPECT_EQ(unit.GetUnitLocation(), hex);
        EXPECT_EQ(unit.GetAiMission(), mission1Garrison);
        EXPECT_EQ(unit.GetAiFocus(), focus);
    }
};

TEST_F(GarrisonsTest, AVictoryHexGetsTheBestOccupantAndTheGreaterKindThreeGuards) {
    const coord_t v1 = Hex(10, 10), v2 = Hex(20, 20);
    Own(v1, kAi, vicSecondary);
    Own(v2, kAi, vicPrimary);
    // Near v1: anti-tank (rating 7) first in the scan, infantry (8) after.
    unit_c& b = Ready(1, kAntiTank, kAi, Hex(10, 7));
    unit_c& a = Ready(0, kInfantry, kAi, Hex(10, 13));
    // Around v2: five infantry units; the first in the scan occupies it, the
    // first three within 4 columns and rows guard it.
    unit_c& g = Ready(2, kInfantry, kAi, Hex(17, 20));
    unit_c& e = Ready(3, kInfantry, kAi, Hex(20, 17));
    unit_c& c = Ready(4, kInfantry, kAi, Hex(20, 23));
    unit_c& d = Ready(5, kInfantry, kAi, Hex(21, 20));
    unit_c& f = Ready(6, kInfantry, kAi, Hex(23, 20));
    Analyse();
    Ai()->DoGarrisons();
    ExpectGuard(a, v1, v1);
    EXPECT_EQ(b.GetUnitLocation(), Hex(10, 7));
    EXPECT_EQ(b.GetAiMission(), mission0None);
    ExpectGuard(g, v2, v2);
    ExpectGuard(e, Hex(20, 17), v2);
    ExpectGuard(c, Hex(20, 23), v2);
    ExpectGuard(d, Hex(21, 20), v2);
    EXPECT_EQ(f.GetAiMission(), mission0None);
    EXPECT_TRUE(Entry(0).occupied);
    EXPECT_EQ(Entry(0).garrisons, 0);  // a kind-1 hex has no guards
    EXPECT_TRUE(Entry(1).occupied);
    EXPECT_EQ(Entry(1).garrisons, 3);
}

TEST_F(GarrisonsTest, AnOccupantWithAMissionGivesWayOnlyToAUnitThatCanReachTheHex) {
    const coord_t v1 = Hex(10, 10);
    Own(v1, kAi, vicSecondary);
    unit_c& holder = Ready(0, kAntiTank, kAi, v1);
    holder.m_aiMission = mission3Refit;
    unit_c& a = Ready(1, kInfantry, kAi, Hex(10, 25));  // too far to come
    Analyse();
    Ai()->OccupyGarrisonHexes();
    ExpectGuard(holder, v1, v1);
    EXPECT_EQ(a.GetUnitLocation(), Hex(10, 25));
    EXPECT_TRUE(Entry(0).occupied);

    // Infantry 3 hexes away replaces it; the holder pulls back to the first
    // hex of the scan that lies farthest from the enemy (none is near, so
    // all are 99 away): (6, 8), 4 moves off.
    SetUp();
    Own(v1, kAi, vicSecondary);
    unit_c& weak = Ready(0, kAntiTank, kAi, v1);
    weak.m_aiMission = mission3Refit;
    unit_c& strong = Ready(1, kInfantry, kAi, Hex(10, 13));
    Analyse();
    Ai()->OccupyGarrisonHexes();
    ExpectGuard(strong, v1, v1);
    EXPECT_EQ(weak.GetUnitLocation(), Hex(6, 8));
    EXPECT_EQ(weak.GetAiFocus(), Hex(6, 8));
    EXPECT_EQ(weak.GetAiMission(), mission3Refit);
}

TEST_F(GarrisonsTest, AWeakUnitNextToTheEnemyPullsBackToTheFarthestReachableHex) {
    struct Case {
        unsigned char strength;  // of 10: condition 200 - lost %
        bool evacuates;
    };
    const Case cases[] = {{6, false}, {5, true}, {4, true}};
    for (const Case& c : cases) {
        SetUp();
        unit_c& unit = Ready(0, kInfantry, kAi, Hex(10, 10));
        unit.m_strength = c.strength;
        SeenEnemy(10, kInfantry, Hex(10, 11));
        Analyse();
        EXPECT_EQ(Ai()->PostCombatEvacuateUnit(&unit) != 0, c.evacuates) << int(c.strength);
        // The farthest hex from (10, 11) within reach is 5 away: (6, 8).
        EXPECT_EQ(unit.GetUnitLocation(), c.evacuates ? Hex(6, 8) : Hex(10, 10)) << int(c.strength);
    }
    // Anti-tank has no condition rule: it pulls back when an enemy is next
    // to it, but never off a victory hex.
    SetUp();
    unit_c& gun = Ready(0, kAntiTank, kAi, Hex(10, 10));
    SeenEnemy(10, kInfantry, Hex(10, 11));
    Own(Hex(10, 10), kAi, vicSecondary);
    Analyse();
    EXPECT_FALSE(Ai()->PostCombatEvacuateUnit(&gun));
    Own(Hex(10, 10), kAi, vicNone);
    Analyse();
    EXPECT_TRUE(Ai()->PostCombatEvacuateUnit(&gun));
    // Nobody next to it: it stays.
    SetUp();
    unit_c& alone = Ready(0, kAntiTank, kAi, Hex(10, 10));
    SeenEnemy(10, kInfantry, Hex(10, 12));
    Analyse();
    EXPECT_FALSE(Ai()->PostCombatEvacuateUnit(&alone));
}

TEST_F(GarrisonsTest, AUnitWithNowhereToGoReportsNoEvacuation) {
    // Sea all round the unit.
    unit_c& unit = Ready(0, kInfantry, kAi, Hex(10, 10));
    for (int d = 0; d < kNumDirections; ++d) {
        const coord_t n = NeighbourHex(Hex(10, 10), d);
        stateBuilder_c().Terrain(n.x, n.y, 6);
    }
    unit.m_aiMission = mission3Refit;
    Analyse();
    EXPECT_FALSE(Ai()->EvacuateUnit(&unit));
    EXPECT_EQ(unit.GetUnitLocation(), Hex(10, 10));
    // Without a move left it does not try.
    SetUp();
    unit_c& tired = Ready(0, kInfantry, kAi, Hex(10, 10));
    tired.m_command[1] &= ~0xFFu;
    tired.m_command[1] |= 4u;  // four moves taken
    tired.UpdateActionsLeft();
    Analyse();
    EXPECT_FALSE(Ai()->EvacuateUnit(&tired));
    EXPECT_EQ(tired.GetUnitLocation(), Hex(10, 10));
}

TEST_F(GarrisonsTest, RefitAndResupplyMissionsPullBackInTheirPhase) {
    unit_c& refit = Ready(0, kInfantry, kAi, Hex(10, 10));
    refit.m_aiMission = mission3Refit;
    unit_c& stay = Ready(1, kInfantry, kAi, Hex(20, 10));
    Analyse();
    Ai()->DoRefitEvac();
    EXPECT_EQ(refit.GetUnitLocation(), Hex(6, 8));
    EXPECT_EQ(stay.GetUnitLocation(), Hex(20, 10));
}

}  // namespace
