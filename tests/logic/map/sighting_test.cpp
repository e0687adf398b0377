// Sighting: levels spread from a hex, line of sight, recon screens, the
// enemy's sighting test of a unit, and the full sighting of a turn.
#include <gtest/gtest.h>

#include "hexGeometry.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/unitsFixture.h"
#include "movePathInfo_t.h"
#include "renderRecords.h"
#include "scenarioHex_c.h"
#include "settings_c.h"

namespace {

class SightingTest : public UnitsFixture {};

TEST_F(SightingTest, LevelsFadeWithDistance) {
    const coord_t from = Hex(10, 10);
    PlayMap().AlterSightingFromHex(from, 3, 3, side0, objectID_c(), 1, 0, 0);
    for (int x = 4; x <= 16; ++x) {
        for (int y = 4; y <= 16; ++y) {
            const coord_t h = Hex(x, y);
            const unsigned d = GetHexDistance(from, h);
            const unsigned want = d <= 1 ? 99 : (d <= 3 ? 4 - d : 0);
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(PlayMap().GetSpotLevel(h, side0, mediumGround), want);
            EXPECT_EQ(PlayMap().GetSpotLevel(h, side0, mediumAir), want);
            EXPECT_EQ(PlayMap().GetSpotLevel(h, side1, mediumGround), 0);
            EXPECT_EQ(PlayMap().GetSpotByAir(h, side0), 0);
        }
    }
}

TEST_F(SightingTest, GroundSightNeedsALineOfSightOnlyWhenAsked) {
    stateBuilder_c().FlatMap(1);  // every hex blocks sight beyond its neighbours
    const coord_t from = Hex(10, 10);
    const coord_t far = Hex(10, 12);
    PlayMap().AlterSightingFromHex(from, 3, 0, side0, objectID_c(), 1, 0, 0);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(10, 11), side0, mediumGround), 99);
    EXPECT_EQ(PlayMap().GetSpotLevel(far, side0, mediumGround), 0);
    // Air range 0: only the spotter's own hex in the air.
    EXPECT_EQ(PlayMap().GetSpotLevel(from, side0, mediumAir), 99);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(10, 11), side0, mediumAir), 0);
    PlayMap().AlterSightingFromHex(from, 3, 0, side0, objectID_c(), 0, 0, 0);
    EXPECT_EQ(PlayMap().GetSpotLevel(far, side0, mediumGround), 2);
    // From the air the ground is seen by the spot-by-air level, without a
    // sight line.
    PlayMap().AlterSightingFromHex(from, 3, 0, side1, objectID_c(), 1, 0, 1);
    EXPECT_EQ(PlayMap().GetSpotByAir(far, side1), 2);
    EXPECT_EQ(PlayMap().GetSpotLevel(far, side1, mediumGround), 0);
}

TEST_F(SightingTest, LevelsOnlyRiseAndFullSightIsOutright) {
    PlayMap().SetSpotLevel(Hex(10, 12), side0, mediumGround, 50);
    PlayMap().AlterSightingFromHex(Hex(10, 10), 3, 3, side0, objectID_c(), 0, 0, 0);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(10, 12), side0, mediumGround), 50);
    PlayMap().AlterSightingFromHex(Hex(20, 10), 3, 3, side0, objectID_c(), 0, 1, 0);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(20, 13), side0, mediumGround), 99);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(20, 14), side0, mediumGround), 0);
}

TEST_F(SightingTest, ReconScreenKeepsTheFirstUnitOnATie) {
    const objectID_c first = quorGetPointer_c::UnitId(7);
    const objectID_c second = quorGetPointer_c::UnitId(8);
    PlayMap().AlterSightingFromHex(Hex(10, 10), 3, 3, side1, first, 0, 0, 0);
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(10, 10), side1), 4);
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(10, 12), side1), 2);
    EXPECT_EQ(PlayMap().GetScreeningUnit(Hex(10, 12), side1), first);
    // Recon screens do not spot.
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(10, 10), side1, mediumAir), 0);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(10, 10), side1, mediumGround), 0);
    // From two hexes further, hex (10, 12) gets the same level: the first
    // screen stays.
    PlayMap().AlterSightingFromHex(Hex(10, 14), 3, 3, side1, second, 0, 0, 0);
    EXPECT_EQ(PlayMap().GetScreeningUnit(Hex(10, 12), side1), first);
    EXPECT_EQ(PlayMap().GetScreeningUnit(Hex(10, 13), side1), second);
}

TEST_F(SightingTest, SearchBoxIsClippedToTheMap) {
    coord_t low, high;
    PlayMap().GetSearchBox(Hex(0, 0), 3, &low, &high);
    EXPECT_EQ(low, Hex(0, 0));
    EXPECT_EQ(high, Hex(4, 4));
    PlayMap().GetSearchBox(Hex(37, 32), 3, &low, &high);
    EXPECT_EQ(low, Hex(33, 28));
    EXPECT_EQ(high, Hex(38, 33));
    stateBuilder_c().MapSize(20, 15);
    PlayMap().GetSearchBox(Hex(18, 13), 2, &low, &high);
    EXPECT_EQ(high, Hex(19, 14));
}

// The enemy's sighting test of a unit of side 1 standing at (10, 10).
class SightTestTable : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        MakeEquipment(21, 2, 2, 1, 4);
        MakeUnit(3, 21, 1, target);
    }
    unit_c& T() { return UnitAt(3); }
    const coord_t target = Hex(10, 10);
};

TEST_F(SightTestTable, WhetherTheEnemySeesTheUnit) {
    struct Case {
        const char* what;
        unsigned char spot, screen, byAir;
        int terrain;
        unsigned char profile, entrench;
        uint32_t info;
        bool seen;
    };
    const uint32_t moved = unit_c::InfoBit(infoMoved), fired = unit_c::InfoBit(infoFiredSinceMove);
    const Case cases[] = {
        {"outright", 91, 0, 0, 1, 4, 9, 0, true},
        {"not spotted", 0, 0, 0, 0, 4, 0, 0, false},
        {"faint level in the open", 1, 0, 0, 0, 4, 0, 0, true},
        {"faint level in cover 3", 1, 0, 0, 1, 4, 0, 0, false},
        {"level 2 in cover 3", 2, 0, 0, 1, 4, 0, 0, true},
        {"entrenched", 2, 0, 0, 1, 4, 1, 0, false},
        {"small profile", 1, 0, 0, 3, 2, 0, 0, true},
        {"small profile, entrenched", 1, 0, 0, 3, 2, 2, 0, false},
        {"large profile", 5, 0, 0, 8, 10, 0, 0, true},
        {"large profile in cover 4", 4, 0, 0, 8, 10, 0, 0, false},
        {"level 2 in cover 4", 2, 0, 0, 8, 4, 0, 0, false},
        {"moved, level 2 in cover 4", 2, 0, 0, 8, 4, 0, moved, true},
        {"fired, level 1 in cover 4", 1, 0, 0, 8, 4, 0, fired, true},
        {"moved and fired, any level", 0, 0, 0, 8, 9, 5, moved | fired, true},
        {"screened below the spot level", 50, 10, 0, 0, 4, 0, 0, true},
        {"screen stronger than the spot", 40, 60, 0, 0, 4, 0, 0, false},
        {"screened but seen from the air", 40, 60, 95, 0, 4, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stateBuilder_c().Terrain(10, 10, c.terrain);
        PlayMap().SetSpotLevel(target, side0, mediumGround, c.spot);
        PlayMap().SetScreenLevel(target, side1, c.screen);
        PlayMap().SetSpotByAir(target, side0, c.byAir);
        EquipAt(21).m_profile = c.profile;
        T().m_entrenchLevel = c.entrench;
        T().m_unitInfo = c.info;
        EXPECT_EQ(T().SetSightStatus(0, 0), 0);
        EXPECT_EQ(T().GetUnitInfo(infoSeen), c.seen ? 1 : 0);
        EXPECT_EQ(T().GetUnitInfo(infoSightedThisTurn), c.seen ? 1 : 0);
    }
}

TEST_F(SightTestTable, AirUnitsUseTheAirLevelAndCanHideInClouds) {
    EquipAt(21).m_class = class9Bomber;
    LeaderAt(3).m_class = class9Bomber;
    stateBuilder_c().Terrain(10, 10, 8);  // cover does not help in the air
    PlayMap().SetSpotLevel(target, side0, mediumGround, 99);
    PlayMap().SetSpotLevel(target, side0, mediumAir, 1);
    T().SetSightStatus(0, 0);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 1);
    // Flying in clouds (order 42, slot 1 of class 9) hides it below 91.
    T().m_unitInfo = 0;
    T().m_command[0] = 1u << 10;
    PlayMap().SetSpotLevel(target, side0, mediumAir, 90);
    T().SetSightStatus(0, 0);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 0);
    PlayMap().SetSpotLevel(target, side0, mediumAir, 91);
    T().SetSightStatus(0, 0);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 1);
}

TEST_F(SightTestTable, ASightedUnitIsLeftAsItIs) {
    T().m_unitInfo = unit_c::InfoBit(infoSightedThisTurn);
    PlayMap().SetSpotLevel(target, side0, mediumGround, 99);
    eventRecorder_c events;
    EXPECT_EQ(T().SetSightStatus(0, 0), 0);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 0);
    EXPECT_EQ(events.Count(), 0u);
    T().m_status = statusReady;
    T().m_unitInfo = 0;
    EXPECT_EQ(T().SetSightStatus(0, 0), 0);
    EXPECT_EQ(T().GetUnitInfo(infoSightedThisTurn), 0);
}

TEST_F(SightTestTable, RevealedDuringAMoveGoesIntoTheMovePath) {
    movePathInfo_t* path = Access().MovePath();
    path->forwardYN = 1;
    path->currentSection = 2;
    path->forward[2].firstRevealed = -1;
    PlayMap().SetSpotLevel(target, side0, mediumGround, 99);
    eventRecorder_c events;
    EXPECT_EQ(T().SetSightStatus(1, 0), 1);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 1);
    EXPECT_EQ(events.Count(), 0u);  // the move shows it
    ASSERT_EQ(path->revealedCount, 1);
    EXPECT_EQ(path->revealed[0], T().GetUnitUnit());
    EXPECT_EQ(path->forward[2].firstRevealed, 0);
    EXPECT_EQ(path->forward[2].lastRevealed, 0);
    // With noPathYN the path is left alone.
    T().m_unitInfo = 0;
    EXPECT_EQ(T().SetSightStatus(1, 1), 1);
    EXPECT_EQ(path->revealedCount, 1);
    // Not moving: revealed through the visible-state event, result 0.
    T().m_unitInfo = 0;
    EXPECT_EQ(T().SetSightStatus(0, 0), 0);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_SET_VISIBLE_STATE);
}

TEST_F(SightTestTable, TheScreeningReconUnitGivesItselfAway) {
    MakeEquipment(22, class3Recon, 3);
    MakeUnit(4, 22, 1, Hex(10, 11));
    PlayMap().SetSpotLevel(target, side0, mediumGround, 30);
    PlayMap().SetScreenLevel(target, side1, 5);
    PlayMap().SetScreeningUnit(target, side1, UnitAt(4).GetUnitUnit());
    // Hidden by BeReallyHidden (order 24, a lasting effect of class 3): not
    // given away.
    UnitAt(4).m_command[0] = 1u << 24;
    T().SetSightStatus(0, 0);
    EXPECT_EQ(UnitAt(4).GetUnitInfo(infoSightedThisTurn), 0);
    UnitAt(4).m_command[0] = 0;
    T().m_unitInfo = 0;
    eventRecorder_c events;
    T().SetSightStatus(0, 0);
    EXPECT_EQ(UnitAt(4).GetUnitInfo(infoSightedThisTurn), 1);
    EXPECT_EQ(UnitAt(4).GetUnitInfo(infoSeen), 1);
    ASSERT_GE(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].Word(8), UnitAt(4).GetUnitUnit().GetFullId());
}

TEST_F(SightTestTable, DuringAMoveTheRevealedScreenCountsAsAReveal) {
    MakeEquipment(22, class3Recon, 3);
    MakeUnit(4, 22, 1, Hex(10, 11));
    movePathInfo_t* path = Access().MovePath();
    path->revealedCount = 0;
    path->forwardYN = 1;
    path->currentSection = 1;
    path->forward[1].firstRevealed = -1;
    // The screen is strong enough to hide the tested unit, but the recon
    // unit behind it is given away: that is a reveal for the move.
    PlayMap().SetSpotLevel(target, side0, mediumGround, 30);
    PlayMap().SetScreenLevel(target, side1, 40);
    PlayMap().SetScreeningUnit(target, side1, UnitAt(4).GetUnitUnit());
    EXPECT_EQ(T().SetSightStatus(1, 0), 1);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 0);
    EXPECT_EQ(UnitAt(4).GetUnitInfo(infoSeen), 1);
    ASSERT_EQ(path->revealedCount, 1);
    EXPECT_EQ(path->revealed[0], UnitAt(4).GetUnitUnit());
    // Not during a move the result stays 0.
    UnitAt(4).m_unitInfo = 0;
    T().m_unitInfo = 0;
    EXPECT_EQ(T().SetSightStatus(0, 0), 0);
    EXPECT_EQ(UnitAt(4).GetUnitInfo(infoSeen), 1);
    // A screener already given away this turn is no new reveal.
    T().m_unitInfo = 0;
    EXPECT_EQ(T().SetSightStatus(1, 0), 0);
}

TEST_F(SightTestTable, AUnitCarriedByAirKeepsItsHexsCover) {
    // Terrain 8 gives cover 4; a level of 2 spots a profile-4 unit in the
    // open but not in that cover.
    stateBuilder_c().Terrain(10, 10, 8);
    PlayMap().SetSpotLevel(target, side0, mediumAir, 2);
    T().m_unitInfo = unit_c::InfoBit(infoAirTransported);
    T().SetSightStatus(0, 0);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 0) << "the air level, and the cover of the hex";
    stateBuilder_c().Terrain(10, 10, 0);
    T().m_unitInfo = unit_c::InfoBit(infoAirTransported);
    T().SetSightStatus(0, 0);
    EXPECT_EQ(T().GetUnitInfo(infoSeen), 1);
}

TEST_F(SightingTest, UnitsSpotAndAreSpottedAtTheStartOfATurn) {
    MakeEquipment(21, 2, 3, 1, 4);
    MakeUnit(0, 21, 0, Hex(5, 5));
    MakeUnit(1, 21, 1, Hex(5, 7));   // distance 2: level 2, seen in the open
    MakeUnit(2, 21, 1, Hex(5, 15));  // far away
    // A town of player 1 lets it see around it.
    stateBuilder_c().Terrain(20, 20, 1).Owner(20, 20, 1, side1);
    UnitAt(1).m_unitInfo = unit_c::InfoBit(infoSightedThisTurn);
    eventRecorder_c events;
    PlayMap().InitSighting();
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(20, 21), side1, mediumGround), 99);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(20, 22), side1, mediumGround), 0);
    EXPECT_EQ(UnitAt(1).GetUnitInfo(infoSeen), 1);
    EXPECT_EQ(UnitAt(2).GetUnitInfo(infoSeen), 0);
    // Unit 0 is seen by unit 1 (range 3) in turn.
    EXPECT_EQ(UnitAt(0).GetUnitInfo(infoSeen), 1);
    // Every unit got its visible state once.
    EXPECT_EQ(events.Count(), 3u);
    for (const recordedEvent_t& e : events.Events()) EXPECT_EQ(e.code, RDR_SET_VISIBLE_STATE);
}

TEST_F(SightingTest, SightingDuringAMoveReportsRevealedUnits) {
    MakeEquipment(21, 2, 3, 1, 4);
    MakeUnit(1, 21, 1, Hex(12, 10));
    EXPECT_EQ(PlayMap().AlterSightingDuringMove(Hex(10, 10), 3, 3, side0, 1, 0, 1), 1);
    EXPECT_EQ(UnitAt(1).GetUnitInfo(infoSeen), 1);
    EXPECT_EQ(Access().MovePath()->revealedCount, 1);
    // Nothing new to raise: nothing revealed.
    EXPECT_EQ(PlayMap().AlterSightingDuringMove(Hex(10, 10), 3, 3, side0, 1, 0, 1), 0);
    // An own unit is never tested.
    EXPECT_EQ(PlayMap().CheckForSightedUnitInHex(Hex(12, 10), side1, mediumGround, 0), 0);
}

TEST_F(SightingTest, ReconScreensAreRebuiltForTheSide) {
    MakeEquipment(22, class3Recon, 2);
    MakeUnit(4, 22, 1, Hex(10, 10));
    PlayMap().SetScreenLevel(Hex(30, 30), side1, 9);
    PlayMap().SetReconScreens(side1);
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(30, 30), side1), 0);
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(10, 10), side1), 3);
    EXPECT_EQ(PlayMap().GetScreeningUnit(Hex(10, 11), side1), UnitAt(4).GetUnitUnit());
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(10, 10), side0), 0);
    // ReconPatrol (order 25: lasting bit e1) screens its hexes outright.
    UnitAt(4).m_command[0] = 1u << 25;
    PlayMap().SetReconScreens(side1);
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(10, 12), side1), 1);
    // A side other than 0 and 1 touches nothing.
    PlayMap().SetReconScreens(sideNone);
    PlayMap().AlterSightingFromHex(Hex(5, 5), 3, 3, static_cast<side_e>(4), objectID_c(), 0, 0, 0);
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(10, 10), side1), 3);
}

TEST_F(SightingTest, WorstSurroundingLevelProbesTheBoxEdges) {
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) PlayMap().SetSpotLevel(Hex(x, y), side0, mediumGround, 120);
    EXPECT_EQ(PlayMap().GetWorstSurroundingSpotLevel(side0, Hex(10, 10), 2), 99);
    // The box of range 2 around (10, 10) runs from (7, 7) to (13, 13).
    PlayMap().SetSpotLevel(Hex(13, 10), side0, mediumGround, 40);
    PlayMap().SetSpotLevel(Hex(10, 7), side0, mediumGround, 30);
    EXPECT_EQ(PlayMap().GetWorstSurroundingSpotLevel(side0, Hex(10, 10), 2), 30);
    // Near the bottom of an odd column the down probe would fall on the
    // missing hex (11, 33) and is moved up to (11, 32).
    PlayMap().SetSpotLevel(Hex(11, 32), side0, mediumGround, 7);
    EXPECT_EQ(PlayMap().GetWorstSurroundingSpotLevel(side0, Hex(11, 31), 2), 7);
    EXPECT_EQ(PlayMap().GetWorstSurroundingSpotLevel(side1, Hex(11, 31), 2), 0);
}

}  // namespace
