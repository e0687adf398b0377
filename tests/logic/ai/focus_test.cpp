// The focus list: compiled from the stance, trimmed, and the ground units
// given foci in passes, on hand-worked fixtures.
#include <gtest/gtest.h>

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

}  // namespace
