// Move maps on small synthetic terrain: what each hex costs, roads, rivers,
// climbs, seen and hidden zones of control, friendly units, exit hexes, air
// transport and paratroops; the move stack's order; the cost table and the
// legal-hex tests.
#include <gtest/gtest.h>

#include <vector>

#include "kit/rules/eventRecorder.h"
#include "moveFixture.h"
#include "moveStack_c.h"
#include "renderCommandCode.h"
#include "scenInfo_c.h"
#include "settings_c.h"

namespace {

using rows_t = std::vector<std::string>;

class MoveMapsTest : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        MoverEquipment(21, class2Armour, 0, 3);
        Mover(0, 21, 0, kStart);
    }
    unit_c& U() { return UnitAt(0); }
    signed char Fill() { return PlayMap().FillMoveMaps(U().GetUnitUnit(), objectID_c()); }
    // The points left on arrival by ReturnBestMove: 127 when the unit cannot
    // end its move there.
    static unsigned Best(coord_t hex) { return PlayMap().ReturnBestMove(hex, nullptr); }
};

TEST_F(MoveMapsTest, OpenGroundCostsAPointAHex) {
    ASSERT_EQ(Fill(), 1);
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) {
            const coord_t hex = Hex(x, y);
            if (!Access().Map()->m_artMap.IsHexOnMapYN(hex)) continue;
            const int d = GetHexDistance(kStart, hex);
            const unsigned short data = PlayMap().GetMoveData(hex, mediumGround);
            if (d == 0)
                EXPECT_EQ(data, playMap_c::kMovePassOnly | 3) << "the origin holds the unit's points";
            else if (d <= 3)
                EXPECT_EQ(data, 3 - d) << x << "," << y;
            else
                EXPECT_EQ(data, playMap_c::kMoveNotReached) << x << "," << y;
            // Each hex reached points back toward the origin.
            if (d >= 1 && d <= 3) {
                coord_t back = hex;
                ASSERT_EQ(Access().Map()->GetNewHex(PlayMap().GetMoveDir(hex, mediumGround), &back), 1);
                EXPECT_EQ(GetHexDistance(kStart, back), d - 1);
            }
            EXPECT_EQ(PlayMap().GetMoveData(hex, mediumAir), d == 0 ? 0x8100 : kNoMoveData)
                << "no air map for a unit that cannot be flown";
        }
    EXPECT_EQ(PlayMap().GetMoveDir(kStart, mediumGround), 6);
    EXPECT_EQ(Best(kStart), kNoMovePoints) << "the unit's own hex is no destination";
    EXPECT_EQ(PlayMap().GetMoveMapsUnit(), U().GetUnitUnit());
}

TEST_F(MoveMapsTest, TerrainCostsAndTheFullAllowanceStep) {
    // A column of terrain 3 (cost 2) at x = 5, terrain 5 (cost 4, more than
    // the unit's 3 points) at (3, 3), terrain 6 (impassable) at (2, 2).
    for (int y = 0; y < kHeight; ++y) stateBuilder_c().Terrain(5, y, 3);
    stateBuilder_c().Terrain(3, 3, 5).Terrain(2, 2, 6);
    ASSERT_EQ(Fill(), 1);
    const rows_t want = {
        "  .  .  .  0  0  .  .  .  .",  //
        "  .  .  0  1  1  0  .  .  .",  //
        "  .  0  #  2  2  1  0  .  .",  //
        "  .  0  1  0  3  1  0  .  .",  // (3, 3): entered only as a first step, with 0 left
        "  .  .  0  1  2  0  0  .  .",  //
        "  .  .  0  0  1  .  .  .  .",  //
        "  .     .     0     .     .",
    };
    EXPECT_EQ(Points(mediumGround), want);
    // Each move starts with the points the unit has: after a first move it
    // has 2, and the expensive hex is again a first step.
    U().DidAction(cmd1Move);
    ASSERT_EQ(U().GetCurMove(), 2);
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(3, 3)), 0u);
    EXPECT_EQ(Best(Hex(5, 3)), 0u);
    // Further off, terrain 5 is beyond reach whatever is left.
    stateBuilder_c().Terrain(4, 5, 5);
    U().StartTurnUnitFlags();
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(4, 4)), 2u);
    EXPECT_EQ(Best(Hex(4, 5)), kNoMovePoints);
}

TEST_F(MoveMapsTest, RoadsAndRivers) {
    // Terrain 3 in columns 5 and 6, a road from the unit's hex east through
    // (5, 3) to (6, 3): each road hex has the bit of the direction back.
    for (int y = 0; y < kHeight; ++y) stateBuilder_c().Terrain(5, y, 3).Terrain(6, y, 3);
    stateBuilder_c().Road(4, 3, 1u << 3).Road(5, 3, (1u << 6) | (1u << 2)).Road(6, 3, 1u << 5);
    ASSERT_EQ(Fill(), 1);
    const rows_t road = {
        "  .  .  .  0  0  .  .  .  .",  //
        "  .  0  0  1  1  0  .  .  .",  //
        "  .  0  1  2  2  1  .  0  .",  //
        "  .  0  1  2  3  2  1  0  .",  // the road: 1 a hex through the rough
        "  .  0  1  1  2  0  0  .  .",  //
        "  .  .  0  0  1  .  .  .  .",  //
        "  .     .     0     .     .",
    };
    EXPECT_EQ(Points(mediumGround), road);

    // A river (terrain 7, 254 for mode 0) in column 5: only a first step
    // crosses it, arriving with nothing left.
    for (int y = 0; y < kHeight; ++y) stateBuilder_c().Terrain(5, y, 7).Terrain(6, y, 0);
    stateBuilder_c().Road(4, 3, 0).Road(5, 3, 0).Road(6, 3, 0);
    ASSERT_EQ(Fill(), 1);
    const rows_t river = {
        "  .  .  .  0  0  .  .  .  .",  //
        "  .  0  0  1  1  .  .  .  .",  //
        "  .  0  1  2  2  0  .  .  .",  //
        "  .  0  1  2  3  0  .  .  .",  //
        "  .  0  1  1  2  .  .  .  .",  //
        "  .  .  0  0  1  .  .  .  .",  //
        "  .     .     0     .     .",
    };
    EXPECT_EQ(Points(mediumGround), river);
    // A river assaulter, or a leader with power 23, crosses for 2.
    const rows_t assault = {
        "  .  .  .  0  0  .  .  .  .",  //
        "  .  0  0  1  1  0  .  .  .",  //
        "  .  0  1  2  2  1  0  .  .",  //
        "  .  0  1  2  3  1  0  .  .",  //
        "  .  0  1  1  2  0  0  .  .",  //
        "  .  .  0  0  1  .  .  .  .",  //
        "  .     .     0     .     .",
    };
    EquipAt(21).m_flags |= equipment_c::flagRiverAssault;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Points(mediumGround), assault);
    EquipAt(21).m_flags &= ~equipment_c::flagRiverAssault;
    LeaderAt(0).m_specialPower = power23RiverCrossing;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Points(mediumGround), assault);
}

TEST_F(MoveMapsTest, Climbs) {
    // (5, 2) one level up along a road (free), (5, 3) two levels up (+2),
    // (4, 4) three levels up (impossible), (3, 3) three levels up along a
    // road (+2), (3, 2) a level down (no charge) with one level back up to
    // its neighbours (+1).
    stateBuilder_c()
        .Elevation(5, 2, 220)
        .Road(5, 2, 1u << 5)
        .Elevation(5, 3, 440)
        .Elevation(4, 4, 660)
        .Elevation(3, 3, 660)
        .Road(3, 3, 1u << 2)
        .Elevation(3, 2, -400);
    ASSERT_EQ(Fill(), 1);
    const rows_t want = {
        "  .  .  .  0  0  0  .  .  .",  //
        "  .  .  0  1  1  1  0  0  .",  //
        "  .  .  0  2  2  2  1  0  .",  //
        "  .  .  0  0  3  0  1  0  .",  //
        "  .  .  .  .  .  .  0  .  .",  //
        "  .  .  .  .  .  .  .  .  .",  //
        "  .     .     .     .     .",
    };
    EXPECT_EQ(Points(mediumGround), want);
    // A mode-4 mover pays no climbing charge, but still needs the road up
    // three levels.
    EquipAt(21).m_moveMode = static_cast<moveMode_e>(4);
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(5, 3)), 2u);
    EXPECT_EQ(Best(Hex(3, 3)), 2u);
    EXPECT_EQ(Best(Hex(4, 4)), 1u) << "by way of (5, 3), one level below it";
    EXPECT_EQ(PlayMap().GetMoveDir(Hex(4, 4), mediumGround), dirNE);
}

TEST_F(MoveMapsTest, SeenAndHiddenZonesOfControl) {
    MoverEquipment(22, class2Armour, 0, 3);
    Enemy(1, 22, Hex(6, 2), true);
    Enemy(2, 22, Hex(2, 5), false);
    ASSERT_EQ(Fill(), 1);
    const rows_t points = {
        "  .  .  .  0  0  0  .  .  .",  //
        "  .  0  0  1  1  1  .  .  .",  //
        "  .  0  1  2  2  2  #  .  .",  // (6, 2): the seen enemy
        "  .  0  1  2  3  2  1  0  .",  //
        "  .  0  1  1  2  1  1  0  .",  //
        "  .  .  0  0  1  0  0  .  .",  // (2, 5): the hidden enemy, reachable as far as the map shows
        "  .     .     0     .     .",
    };
    const rows_t flags = {
        ".........",  //
        ".....ZZZ.",  // no move goes on from a seen enemy's zone of control
        ".....Z#Z.",  //
        "....p.Z..",  //
        ".zzz.....",  // a hidden enemy's zone does not stop the fill
        ".zHz.....",  //
        ". z . . .",
    };
    EXPECT_EQ(Points(mediumGround), points);
    EXPECT_EQ(Flags(mediumGround), flags);
    EXPECT_EQ(Best(Hex(5, 2)), 2u) << "the unit may stop in the zone";
    EXPECT_EQ(Best(Hex(6, 1)), kNoMovePoints) << "but not go on through it";

    // A leader with power 18, or a unit under BlitzAttack, ignores zones of
    // control.
    const rows_t noZones = {
        ".........", ".........", "......#..", "....p....", ".........", "..H......", ". . . . .",
    };
    LeaderAt(0).m_specialPower = power18IgnoresZonesOfControl;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Flags(mediumGround), noZones);
    EXPECT_EQ(Best(Hex(6, 1)), 0u);
    LeaderAt(0).m_specialPower = power0None;
    U().m_command[0] |= 1u << 28;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Flags(mediumGround), noZones);
    // With hidden units off, every enemy is seen.
    U().m_command[0] = 0;
    Access().Settings()->SetHiddenOnYN(0);
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(PlayMap().GetMoveData(Hex(2, 5), mediumGround), kNoMoveData);
}

TEST_F(MoveMapsTest, FriendlyUnitsAndTheExcludedUnit) {
    MoverEquipment(22, class2Armour, 0, 3);
    unit_c& friendly = Mover(1, 22, 0, Hex(5, 3));
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(PlayMap().GetMoveData(Hex(5, 3), mediumGround), playMap_c::kMovePassOnly | 2);
    EXPECT_EQ(Best(Hex(5, 3)), kNoMovePoints) << "a hex a friend holds is no destination";
    EXPECT_EQ(Best(Hex(6, 3)), 1u) << "but the unit passes through it";
    // Left out of the blocking pass, the friend's hex is open.
    ASSERT_EQ(PlayMap().FillMoveMaps(U().GetUnitUnit(), friendly.GetUnitUnit()), 1);
    EXPECT_EQ(Best(Hex(5, 3)), 2u);
    // An enemy bomber in the air neither blocks nor holds a zone of control
    // for an air mover; seen it is passed, hidden it is an unseen unit.
    MoverEquipment(23, class8Fighter, 2, 3);
    MoverEquipment(24, class9Bomber, 2, 3);
    stateBuilder_c().Unit(1, 23, 1, 0, Hex(0, 0), statusNone);
    Mover(2, 23, 0, Hex(4, 1));
    Enemy(3, 24, Hex(5, 1), true);
    Enemy(4, 24, Hex(3, 1), false);
    Enemy(5, 21, Hex(4, 2), true);  // a tank below: another medium
    ASSERT_EQ(PlayMap().FillMoveMaps(UnitAt(2).GetUnitUnit(), objectID_c()), 1);
    const rows_t air = {".........", "...upp...", ".........", ".........", ".........", ".........", ". . . . ."};
    EXPECT_EQ(Flags(mediumAir), air);
    EXPECT_EQ(Best(Hex(3, 1)), 2u) << "an unseen bomber's hex looks free";
}

TEST_F(MoveMapsTest, ExitHexesEndAMove) {
    // A wall of terrain 6 in column 5 with one gap at (5, 3); the gap is an
    // exit hex of the mover's player, (3, 3) one of the enemy's.
    for (int y = 0; y < kHeight; ++y)
        if (y != 3) stateBuilder_c().Terrain(5, y, 6);
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(6, 3)), 1u) << "through the gap";
    Access().Map()->m_scenMap.Cell(5, 3)->m_exitOwner = quorGetPointer_c::PlayerId(0);
    Access().Map()->m_scenMap.Cell(3, 3)->m_exitOwner = quorGetPointer_c::PlayerId(1);
    ASSERT_EQ(Fill(), 1);
    const rows_t flags = {".....#...", ".....#...", ".....#...", "....px...", ".....#...", ".....#...", ". . . . ."};
    EXPECT_EQ(Flags(mediumGround), flags);
    EXPECT_EQ(Best(Hex(5, 3)), 2u) << "the unit may end on its exit hex";
    EXPECT_EQ(Best(Hex(6, 3)), kNoMovePoints) << "but no move goes on from it";
    EXPECT_EQ(Best(Hex(2, 3)), 1u) << "another player's exit hex is open ground";
    // An aircraft is not held at an exit hex.
    MoverEquipment(22, class8Fighter, 2, 3);
    stateBuilder_c().Unit(0, 22, 0, 0, kStart, statusOnMap);
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(PlayMap().ReturnBestMove(Hex(6, 3), nullptr), 1u);
}

TEST_F(MoveMapsTest, AirTransportAndParatroops) {
    // Paratroop infantry on an airfield with a move of 2; a friendly tank at
    // (6, 4); a seen enemy at (2, 1) and a hidden one at (7, 1); a friendly
    // free airfield at (8, 0), an enemy airfield at (0, 5).
    MoverEquipment(22, class1Infantry, 0, 2).m_flags |= equipment_c::flagAirTransportable | equipment_c::flagParatroop;
    MoverEquipment(23, class2Armour, 0, 2);
    stateBuilder_c().Terrain(4, 3, 2).Terrain(8, 0, 2).Owner(8, 0, 0, side0).Terrain(0, 5, 2).Owner(0, 5, 1, side1);
    stateBuilder_c().Terrain(1, 1, 6);
    stateBuilder_c().Unit(0, 21, 0, 0, kStart, statusNone);
    unit_c& para = Mover(0, 22, 0, kStart);
    Mover(3, 23, 0, Hex(6, 4));
    Enemy(1, 23, Hex(2, 1), true);
    Enemy(2, 23, Hex(7, 1), false);
    ASSERT_EQ(para.CanIAirTransport(), 1);
    ASSERT_EQ(Fill(), 1);
    const rows_t air = {
        " 35 36 36 37 37 37 36 36 35",  //
        " 36 37 37 38 38 38 37 37 36",  //
        " 36 37 38 39 39 39 38 37 36",  //
        " 36 37 38 39 40 39 38 37 36",  // 40 points in the air, from the airfield
        " 36 37 38 38 39 38 38 37 36",  //
        " 36 36 37 37 38 37 37 36 36",  //
        " 35    36    37    36    35",
    };
    const rows_t paraFlags = {
        ".........",  //
        ".pb....h.",  // (1, 1) cannot be landed on; enemies below
        ".........",  //
        "....p....",  //
        "......p..",  // a friendly unit below
        ".........",  //
        ". . . . .",
    };
    EXPECT_EQ(Points(mediumAir), air);
    EXPECT_EQ(Flags(mediumAir), paraFlags);
    EXPECT_EQ(Best(Hex(2, 1)), kNoMovePoints) << "no drop onto a seen enemy";
    moveMedium_e medium = mediumGround;
    EXPECT_EQ(PlayMap().ReturnBestMove(Hex(7, 1), &medium), 37u) << "a hidden one cannot be told from open ground";
    EXPECT_EQ(medium, mediumAir);
    EXPECT_EQ(PlayMap().ReturnBestMove(Hex(5, 3), &medium), 1u) << "the ground is preferred where the unit walks";
    EXPECT_EQ(medium, mediumGround);

    // Without the paratroop flag the unit can only be flown to a friendly
    // airfield with no aircraft on it.
    EquipAt(22).m_flags &= ~equipment_c::flagParatroop;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(8, 0)), 35u);
    EXPECT_EQ(Best(Hex(0, 5)), kNoMovePoints) << "the enemy's airfield";
    EXPECT_EQ(Best(Hex(7, 1)), kNoMovePoints);
    // No flight under a weather front.
    Access().ScenInfo()->m_sky = skyFront;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(8, 0)), kNoMovePoints);
    EXPECT_EQ(Best(Hex(5, 3)), 1u) << "it still walks";
    Access().ScenInfo()->m_sky = skyBroken;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(8, 0)), 35u);
}

TEST_F(MoveMapsTest, AllTerrainAndFrozenGround) {
    // Terrain 5 at (5, 3): 4 for mode 0, 2 for mode 4; terrain 6 at (3, 3)
    // impassable on the ground.
    stateBuilder_c().Terrain(5, 3, 5).Terrain(3, 3, 6);
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(5, 3)), 0u);
    LeaderAt(0).m_specialPower = power9AllTerrain;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(5, 3)), 1u) << "capped at the mode-4 cost";
    EXPECT_EQ(PlayMap().GetMoveData(Hex(3, 3), mediumGround), kNoMoveData) << "impassable for mode 4 too";
    LeaderAt(0).m_specialPower = power0None;
    // Frozen ground: terrain 5 costs 2 for mode 0.
    stateBuilder_c::ArtMap().m_frozenYN = 1;
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(Best(Hex(5, 3)), 1u);
}

TEST_F(MoveMapsTest, UnitsThatCannotMove) {
    eventRecorder_c events;
    ASSERT_EQ(Fill(), 1);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, static_cast<uint32_t>(RDR_HIGHLIGHT_TERRAIN));
    EXPECT_EQ(events.Events()[0].length, 24u);
    for (uint32_t offset = 4; offset < 24; offset += 4) EXPECT_EQ(events.Events()[0].Word(offset), 0u);
    struct Case {
        const char* what;
        void (*tweak)(unit_c&);
        bool highlight;
    };
    const Case cases[] = {
        {"no move action left", [](unit_c& u) { u.m_command[1] |= 3u; }, true},
        {"a move mode outside the table", [](unit_c&) { EquipAt(21).m_moveMode = static_cast<moveMode_e>(7); }, true},
        {"no equipment", [](unit_c& u) { u.m_equipId = objectID_c(); }, true},
        {"off the map", [](unit_c& u) { u.m_status = statusReady; }, true},
        {"a computer player's unit",
         [](unit_c& u) {
             u.m_playerId = quorGetPointer_c::PlayerId(1);
             u.m_command[1] |= 3u;
         },
         false},
        {"an empty slot", [](unit_c& u) { u.m_status = statusNone; }, false},
    };
    for (const Case& c : cases) {
        SetUp();
        c.tweak(U());
        events.Clear();
        EXPECT_EQ(Fill(), 0) << c.what;
        EXPECT_EQ(events.Count(), c.highlight ? 1u : 0u) << c.what;
        EXPECT_EQ(PlayMap().GetMoveData(Hex(5, 3), mediumGround), kNoMoveData) << c.what << ": maps cleared";
        EXPECT_EQ(PlayMap().GetMoveMapsUnit().GetFullId(), 0u) << c.what;
    }
}

TEST_F(MoveMapsTest, EqualWaysKeepTheFirstFound) {
    // (6, 3) is two hexes east, by way of (5, 2) or (5, 3). The fill spreads
    // from the origin in direction order, and among entries of equal points
    // the first pushed comes out first: (5, 2) is expanded before (5, 3) and
    // reaches (6, 3) first.
    ASSERT_EQ(Fill(), 1);
    EXPECT_EQ(PlayMap().GetMoveDir(Hex(6, 3), mediumGround), dirNW);
    EXPECT_EQ(PlayMap().GetMoveDir(Hex(6, 4), mediumGround), dirNW) << "from (5, 3)";
    EXPECT_EQ(PlayMap().GetMoveDir(Hex(4, 5), mediumGround), dirN);
}

TEST(MoveStackTest, MostPointsFirstAndEqualPointsInTheirOrder) {
    moveStack_c stack;
    const coord_t hexes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    const unsigned short points[] = {3, 5, 3, 5, 1, 200};
    for (int i = 0; i < 6; ++i) stack.Push(hexes[i], points[i]);
    EXPECT_EQ(stack.Size(), 6u);
    const int order[] = {5, 1, 3, 0, 2, 4};
    for (int i : order) {
        coord_t hex;
        unsigned short p;
        ASSERT_TRUE(stack.Pop(&hex, &p));
        EXPECT_EQ(hex, hexes[i]);
        EXPECT_EQ(p, points[i] > 126 ? 126 : points[i]);
    }
    EXPECT_FALSE(stack.Pop(nullptr, nullptr));
    // Far more entries than the map has hexes, all kept in order.
    for (int i = 0; i < 5000; ++i) stack.Push(coord_t{static_cast<int16_t>(i % 39), static_cast<int16_t>(i / 39)}, 7);
    stack.Push(coord_t{0, 0}, 8);
    EXPECT_EQ(stack.Size(), 5001u);
    coord_t hex;
    ASSERT_TRUE(stack.Pop(&hex, nullptr));
    EXPECT_EQ(hex, (coord_t{0, 0}));
    for (int i = 0; i < 5000; ++i) {
        ASSERT_TRUE(stack.Pop(&hex, nullptr));
        ASSERT_EQ(hex, (coord_t{static_cast<int16_t>(i % 39), static_cast<int16_t>(i / 39)}));
    }
    // Pushing after popping keeps the order too.
    stack.Push(coord_t{1, 0}, 2);
    stack.Push(coord_t{2, 0}, 4);
    stack.Clear();
    EXPECT_EQ(stack.Size(), 0u);
    EXPECT_FALSE(stack.Pop(&hex, nullptr));
}

TEST(MoveCostTest, TheTableByTerrainModeAndGround) {
    struct Case {
        int terrain, mode;
        unsigned short normal, frozen;
    };
    const Case cases[] = {
        {0, 0, 1, 1},      {0, 1, 2, 2},    {3, 1, 4, 254}, {5, 0, 4, 2},   {5, 1, 254, 3},
        {6, 0, 255, 255},  {6, 2, 1, 1},    {7, 3, 4, 2},   {7, 4, 254, 2}, {15, 3, 254, 3},
        {18, 2, 255, 255}, {21, 1, 4, 254}, {13, 3, 3, 3},  {8, 3, 1, 2},   {2, 1, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playMap_c::GetTerrainMoveCost(c.terrain, c.mode, groundDry), c.normal) << c.terrain << "/" << c.mode;
        EXPECT_EQ(playMap_c::GetTerrainMoveCost(c.terrain, c.mode, groundFrozen), c.frozen)
            << c.terrain << "/" << c.mode;
    }
    EXPECT_EQ(playMap_c::GetTerrainMoveCost(22, 0, groundDry), 255) << "a terrain outside the table";
    EXPECT_EQ(playMap_c::GetTerrainMoveCost(-1, 0, groundDry), 255);
    EXPECT_EQ(playMap_c::GetTerrainMoveCost(0, 5, groundDry), 255) << "a move mode outside the table";
    for (int mode = 0; mode < kNumMoveModes; ++mode) EXPECT_EQ(playMap_c::GetRoadMoveCost(mode, groundFrozen), 1);
}

TEST_F(MoveMapsTest, LegalHexes) {
    MoverEquipment(22, class8Fighter, 2, 3);
    Mover(1, 22, 0, Hex(1, 1));
    stateBuilder_c().Terrain(6, 1, 6).Terrain(6, 2, 7).Owner(7, 1, 1, side1).Owner(7, 2, 0, side0);
    struct Case {
        int unit;
        coord_t hex;
        signed char want;
    };
    const Case cases[] = {
        {0, {6, 1}, 0}, {0, {6, 2}, 1}, {0, {7, 1}, 0},
        {0, {7, 2}, 1}, {0, {1, 6}, 0},  // the missing last hex of an odd column
        {1, {6, 1}, 1}, {1, {7, 1}, 1},  // an aircraft may stand anywhere on the map
        {1, {9, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayMap().IsLegalHexYN(UnitAt(c.unit).GetUnitUnit(), c.hex), c.want)
            << c.unit << " at " << c.hex.x << "," << c.hex.y;
    LeaderAt(0).m_specialPower = power9AllTerrain;
    EXPECT_EQ(PlayMap().IsLegalHexYN(U().GetUnitUnit(), Hex(6, 1)), 0) << "terrain 6 is impassable in mode 4 too";
    stateBuilder_c().Terrain(6, 1, 5);
    EquipAt(21).m_moveMode = static_cast<moveMode_e>(1);
    EXPECT_EQ(PlayMap().IsLegalHexYN(U().GetUnitUnit(), Hex(6, 1)), 1) << "254 is passable";
    EXPECT_EQ(PlayMap().IsLegalHexYN(quorGetPointer_c::UnitId(7), Hex(2, 2)), 0) << "no such unit";

    // Retreats: no ground unit there, passable or along a road back.
    stateBuilder_c().Terrain(2, 2, 6).Road(2, 2, 1u << 5).Terrain(7, 3, 6).Terrain(7, 4, 15);
    const groundCondition_e dry = groundDry;
    const moveMode_e mode0 = static_cast<moveMode_e>(0), mode3 = static_cast<moveMode_e>(3);
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(3, 3), 1, mode0, dry, 0), 1);
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(kStart, 1, mode0, dry, 0), 0) << "a unit there";
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(7, 3), 1, mode0, dry, 0), 0);
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(7, 3), 1, mode0, dry, 1), 0) << "impassable in mode 4 too";
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(7, 4), 1, mode3, dry, 0), 1) << "254 can be entered";
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(2, 2), 1, mode0, dry, 0), 1)
        << "a road leaving toward direction 4, back the way the unit came";
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(2, 2), 0, mode0, dry, 0), 0);
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(1, 1), 1, mode0, dry, 0), 1) << "an aircraft there is no obstacle";
    EXPECT_EQ(PlayMap().IsLegalRetreatHex(Hex(9, 1), 1, mode0, dry, 0), 0) << "off the map";
}

}  // namespace
