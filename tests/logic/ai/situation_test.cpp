// The opponent's picture of the battlefield: value-hex lists, concentration
// marks and lists, distance maps, the nearest reinforcement hex and the hex
// tests, on small hand-worked fixtures.
#include <gtest/gtest.h>

#include "aiFixture.h"
#include "hexGeometry.h"

namespace {

class SituationTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(21, class1Infantry);
        MakeEquipment(22, class8Fighter);
        MakeEquipment(23, class7AntiAir);
        MakeEquipment(24, class5Fortification);
    }
};

TEST_F(SituationTest, ValueHexListsHoldEachSidesOwnedHexesInColumnOrder) {
    Own(Hex(5, 3), kAi, vicPrimary);
    Own(Hex(2, 7), kAi);
    Own(Hex(2, 1), kAi, vicSecondary);
    Own(Hex(30, 4), kEnemy, vicSecondary);
    // A hex owned by a player that is not in use is nobody's.
    PlayerAt(2).m_side = side0;
    stateBuilder_c().Owner(9, 9, 2, side0);
    Ai()->FillValueHexList();
    ASSERT_EQ(Ai()->m_valueHexCount[0], 3);
    EXPECT_EQ(Ai()->m_valueHexes[0][0].hex, Hex(2, 1));
    EXPECT_EQ(Ai()->m_valueHexes[0][0].status, vicSecondary);
    EXPECT_EQ(Ai()->m_valueHexes[0][1].hex, Hex(2, 7));
    EXPECT_EQ(Ai()->m_valueHexes[0][1].status, vicNone);
    EXPECT_EQ(Ai()->m_valueHexes[0][2].hex, Hex(5, 3));
    EXPECT_EQ(Ai()->m_valueHexes[0][2].status, vicPrimary);
    ASSERT_EQ(Ai()->m_valueHexCount[1], 1);
    EXPECT_EQ(Ai()->m_valueHexes[1][0].hex, Hex(30, 4));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Ai()->m_valueHexes[0][i].occupied, 0);
        EXPECT_EQ(Ai()->m_valueHexes[0][i].garrisons, 0);
    }
}

TEST_F(SituationTest, AFullValueHexListKeepsVictoryHexesAndAirfieldsFirst) {
    // Side 0 owns columns 0..9 (340 hexes); its victory hex and airfield lie
    // deep in the scan order but both enter the 80-entry list first.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < kMapRows; ++y)
            if (Access().Map()->m_artMap.IsHexOnMapYN(Hex(x, y))) Own(Hex(x, y), kAi);
    Own(Hex(9, 30), kAi, vicPrimary);
    stateBuilder_c().Terrain(8, 20, terrainAirfield);
    Own(Hex(20, 20), kEnemy);
    Ai()->FillValueHexList();
    ASSERT_EQ(Ai()->m_valueHexCount[0], tfai_c::kMaxValueHexes);
    EXPECT_EQ(Ai()->m_valueHexes[0][0].hex, Hex(8, 20));
    EXPECT_EQ(Ai()->m_valueHexes[0][1].hex, Hex(9, 30));
    EXPECT_EQ(Ai()->m_valueHexes[0][2].hex, Hex(0, 0));
    EXPECT_EQ(Ai()->m_valueHexes[0][79].hex, Hex(2, 10));
    // The other side's short list is untouched by the cap.
    ASSERT_EQ(Ai()->m_valueHexCount[1], 1);
    EXPECT_TRUE(Ai()->IsThisAnImportantHexYN(Hex(8, 20)));
    EXPECT_TRUE(Ai()->IsThisAnImportantHexYN(Hex(9, 30)));
}

TEST_F(SituationTest, ALoneUnitMarksNineteenHexesAndNeighboursShareMarks) {
    MakeUnit(0, 21, kAi, Hex(10, 10));
    Ai()->FindConcentrations();
    int marked = 0;
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            const unsigned char c = PlayMap().GetConcentration(Hex(x, y), side0);
            if (c == 0) continue;
            ++marked;
            EXPECT_EQ(c, 1);
            EXPECT_LE(GetHexDistance(Hex(x, y), Hex(10, 10)), 2) << x << "," << y;
        }
    }
    EXPECT_EQ(marked, 19);
    EXPECT_EQ(Ai()->m_concentrationCount[0], 0);  // a mark of 1 enters no list

    MakeUnit(1, 21, kAi, Hex(10, 11));
    Ai()->FindConcentrations();
    EXPECT_EQ(PlayMap().GetConcentration(Hex(10, 10), side0), 2);
    EXPECT_EQ(PlayMap().GetConcentration(Hex(10, 12), side0), 2);
    EXPECT_EQ(PlayMap().GetConcentration(Hex(10, 13), side0), 1);
    EXPECT_EQ(PlayMap().GetConcentration(Hex(10, 8), side0), 1);
    EXPECT_EQ(PlayMap().GetConcentration(Hex(10, 10), side1), 0);
    EXPECT_EQ(Ai()->m_concentrationCount[0], 0);  // 2 is not above the entry mark of 2
}

TEST_F(SituationTest, ConcentrationListsTakeTheFirstStrongHexAndLetAStrongerNeighbourReplaceIt) {
    // Three units in a column: marks of 3 on nine hexes, the first in scan
    // order (8, 11) enters the list. Fortifications and air units do not
    // count.
    MakeUnit(0, 21, kAi, Hex(10, 10));
    MakeUnit(1, 21, kAi, Hex(10, 11));
    MakeUnit(2, 21, kAi, Hex(10, 12));
    MakeUnit(3, 24, kAi, Hex(11, 11));
    MakeUnit(4, 22, kAi, Hex(11, 12));
    Ai()->FindConcentrations();
    ASSERT_EQ(Ai()->m_concentrationCount[0], 1);
    EXPECT_EQ(Ai()->m_concentrations[0][0].hex, Hex(8, 11));
    EXPECT_EQ(Ai()->m_concentrations[0][0].value, 3);

    // Four more units three columns on: the stronger spots found later in
    // the scan, all within 4 columns and rows, replace the entry in place.
    for (int i = 0; i < 4; ++i) MakeUnit(5 + i, 21, kAi, Hex(13, 10 + i));
    Ai()->FindConcentrations();
    ASSERT_EQ(Ai()->m_concentrationCount[0], 1);
    EXPECT_EQ(Ai()->m_concentrations[0][0].hex, Hex(11, 11));
    EXPECT_EQ(Ai()->m_concentrations[0][0].value, 6);
}

TEST_F(SituationTest, FillConcentrationSlotInsertsByValueAndReplacesNearEntriesInPlace) {
    tfai_c& ai = *Ai();
    EXPECT_EQ(ai.GetLowConcentration(side1), 2);
    struct Step {
        coord_t hex;
        unsigned char value;
        std::vector<std::pair<coord_t, int>> list;
    };
    const Step steps[] = {
        {Hex(5, 5), 3, {{Hex(5, 5), 3}}},
        {Hex(8, 8), 4, {{Hex(8, 8), 4}}},  // within 4 columns and rows: replaced
        {Hex(20, 20), 3, {{Hex(8, 8), 4}, {Hex(20, 20), 3}}},
        {Hex(30, 5), 5, {{Hex(30, 5), 5}, {Hex(8, 8), 4}, {Hex(20, 20), 3}}},
        {Hex(2, 30), 3, {{Hex(30, 5), 5}, {Hex(8, 8), 4}, {Hex(20, 20), 3}, {Hex(2, 30), 3}}},
        {Hex(30, 30), 4, {{Hex(30, 5), 5}, {Hex(8, 8), 4}, {Hex(30, 30), 4}, {Hex(20, 20), 3}}},
        {Hex(9, 9), 2, {{Hex(30, 5), 5}, {Hex(8, 8), 4}, {Hex(30, 30), 4}, {Hex(20, 20), 3}}},    // weaker: kept
        {Hex(21, 22), 9, {{Hex(30, 5), 5}, {Hex(8, 8), 4}, {Hex(30, 30), 4}, {Hex(21, 22), 9}}},  // not re-sorted
    };
    for (const Step& step : steps) {
        ai.FillConcentrationSlot(step.hex, side1, step.value);
        ASSERT_EQ(ai.m_concentrationCount[1], step.list.size()) << step.hex.x << "," << step.hex.y;
        for (size_t i = 0; i < step.list.size(); ++i) {
            EXPECT_EQ(ai.m_concentrations[1][i].hex, step.list[i].first) << i;
            EXPECT_EQ(ai.m_concentrations[1][i].value, step.list[i].second) << i;
        }
    }
    EXPECT_EQ(ai.GetLowConcentration(side1), 9);
    EXPECT_EQ(ai.m_concentrationCount[0], 0);
}

TEST_F(SituationTest, DistanceMapsHoldTheNearestEnemyOfEachKindWithinReach) {
    // Enemy units (side 1): ground units in slots 0 and 1, an air unit in
    // slot 2; the own ground unit does not count.
    MakeUnit(0, 21, kEnemy, Hex(20, 20));
    MakeUnit(1, 21, kEnemy, Hex(18, 19));
    MakeUnit(2, 22, kEnemy, Hex(5, 5));
    MakeUnit(3, 21, kAi, Hex(30, 30));
    Ai()->FillDistanceMap();
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(20, 20)), 0);
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(20, 23)), 3);
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(18, 20)), 1);
    // The unit in slot 1 stands next to (19, 18), which slot 0 holds at 2;
    // the quick column-plus-row test (1 + 1, not below 2) keeps the 2.
    EXPECT_EQ(GetHexDistance(Hex(18, 19), Hex(19, 18)), 1);
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(19, 18)), 2);
    // Beyond the search box of range 15 (16 columns) of every ground enemy.
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(37, 20)), 99);
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(36, 20)), 16);
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(30, 30)), 15);
    EXPECT_EQ(Ai()->GetAirDistance(Hex(5, 5)), 0);
    EXPECT_EQ(Ai()->GetAirDistance(Hex(7, 5)), 2);
    EXPECT_EQ(Ai()->GetAirDistance(Hex(20, 20)), 22);
    EXPECT_EQ(Ai()->GetAirDistance(Hex(22, 22)), 99);
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(5, 5)), 22);
    EXPECT_EQ(Ai()->GetGroundDistance(Hex(-1, 3)), 99);
}

TEST_F(SituationTest, TheNearestReinforcementHexIsTheActivePlayersFreeOne) {
    Reinforce(Hex(0, 10), kAi);
    Reinforce(Hex(0, 14), kAi);
    Reinforce(Hex(0, 6), kAi);
    Reinforce(Hex(1, 12), kEnemy);
    MakeUnit(0, 21, kEnemy, Hex(0, 10));
    coord_t found{};
    // (0, 10) is held; (0, 6) and (0, 14) are both 5 from (2, 10): the
    // earlier in the scan wins.
    EXPECT_EQ(Ai()->FindClosestReinforcementHex(Hex(2, 10), &found), 5);
    EXPECT_EQ(found, Hex(0, 6));
    EXPECT_EQ(Ai()->FindClosestReinforcementHex(Hex(3, 16), &found), 4);
    EXPECT_EQ(found, Hex(0, 14));
    Access().GameInfo()->SetActivePlayerID(quorGetPointer_c::PlayerId(kEnemy));
    EXPECT_EQ(Ai()->FindClosestReinforcementHex(Hex(2, 10), &found), 3);
    EXPECT_EQ(found, Hex(1, 12));
    PlayerAt(kEnemy).m_flags = 0;  // not in use: no active player to reinforce
    EXPECT_EQ(Ai()->FindClosestReinforcementHex(Hex(2, 10), &found), 99);
    EXPECT_EQ(found, Hex(-1, -1));
}

TEST_F(SituationTest, ImportantHexesAreVictoryHexesAndListedAirfields) {
    Own(Hex(3, 3), kAi, vicSecondary);
    Own(Hex(4, 4), kAi);
    Own(Hex(30, 5), kEnemy);
    stateBuilder_c().Terrain(30, 5, terrainAirfield).Terrain(12, 12, terrainAirfield);
    Ai()->FillValueHexList();
    EXPECT_TRUE(Ai()->IsThisAnImportantHexYN(Hex(3, 3)));
    EXPECT_FALSE(Ai()->IsThisAnImportantHexYN(Hex(4, 4)));
    EXPECT_TRUE(Ai()->IsThisAnImportantHexYN(Hex(30, 5)));    // an airfield of status 0
    EXPECT_FALSE(Ai()->IsThisAnImportantHexYN(Hex(12, 12)));  // an airfield nobody owns
    EXPECT_FALSE(Ai()->IsThisAnImportantHexYN(Hex(20, 20)));
}

TEST_F(SituationTest, VisibilityAndAirSafetyDependOnWhatTheEnemyHasSeenAndHolds) {
    unit_c& scout = MakeUnit(0, 21, kEnemy, Hex(12, 10));
    EXPECT_FALSE(Ai()->IsHexVisibleToEnemyYN(Hex(10, 10)));  // not seen: it gives nothing away
    scout.m_unitInfo |= unit_c::InfoBit(infoSeen);
    EXPECT_TRUE(Ai()->IsHexVisibleToEnemyYN(Hex(10, 10)));  // in the box of range 1 (2 columns)
    EXPECT_FALSE(Ai()->IsHexVisibleToEnemyYN(Hex(9, 10)));
    // An enemy-held hex the active side can conquer (a town) sees around it.
    stateBuilder_c().Terrain(20, 20, 1);
    Own(Hex(20, 20), kEnemy);
    EXPECT_TRUE(Ai()->IsHexVisibleToEnemyYN(Hex(21, 21)));
    Own(Hex(20, 20), kAi);
    EXPECT_FALSE(Ai()->IsHexVisibleToEnemyYN(Hex(21, 21)));

    unit_c& flak = MakeUnit(1, 23, kEnemy, Hex(30, 20));
    EXPECT_TRUE(Ai()->IsHexSafeForMyAirUnitsYN(Hex(25, 20)));  // unseen air defence is not feared
    flak.m_unitInfo |= unit_c::InfoBit(infoSeen);
    EXPECT_FALSE(Ai()->IsHexSafeForMyAirUnitsYN(Hex(25, 20)));
    EXPECT_FALSE(Ai()->IsHexSafeForMyAirUnitsYN(Hex(22, 20)));  // 8 columns: the box of range 7
    EXPECT_TRUE(Ai()->IsHexSafeForMyAirUnitsYN(Hex(21, 20)));
    EXPECT_TRUE(Ai()->IsHexSafeForMyAirUnitsYN(Hex(30, 11)));
}

}  // namespace
