/*
 * Checks the hex grid arithmetic against hand-worked tables and exhaustive loops: distances,
 * neighbours, directions, elevation levels, pixel centres and which hexes can be conquered. The
 * free functions are tested without a fixture, because they need only coordinates. The methods of
 * the map read its size, terrain and owners, so their tests use a fixture that resets the shared
 * rules state first and then shape it through the state builder. Both column parities turn up
 * throughout, since odd columns sit half a hex lower and step differently from even ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "kit/rules/hex.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"

namespace {

class GeometryTest : public ::testing::Test {
protected:
    void SetUp() override { stateBuilder_c().ResetAll(); }
    // Bound while the fixture is constructed, before SetUp resets the state, so the tests rely on
    // the reset keeping the same map object.
    entireMap_c& map = *quorGetPointer_c().Map();
};

TEST(HexGeometryTest, DistanceTable) {
    struct Case {
        coord_t a, b;
        int distance;
    };
    // Each column crossed can also shift the row by half a hex. From 0,0 to 38,33 the 38 column
    // steps cover 19 rows, and the other 14 are straight steps: 38 + 14 = 52.
    const Case cases[] = {
        {Hex(0, 0), Hex(1, 0), 1},    {Hex(0, 0), Hex(1, 1), 2},    {Hex(0, 0), Hex(2, 0), 2},
        {Hex(0, 0), Hex(0, 5), 5},    {Hex(3, 3), Hex(3, 3), 0},    {Hex(1, 0), Hex(0, 0), 1},
        {Hex(1, 0), Hex(0, 1), 1},    {Hex(1, 0), Hex(2, 1), 1},    {Hex(2, 2), Hex(5, 1), 3},
        {Hex(0, 0), Hex(38, 33), 52}, {Hex(0, 33), Hex(38, 0), 52}, {Hex(4, 4), Hex(0, 5), 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetHexDistance(c.a, c.b), c.distance) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(GetHexDistance(c.b, c.a), c.distance);
    }
}

TEST(HexGeometryTest, EveryNeighbourIsAtDistanceOneAndEveryHexAtDistanceOneIsANeighbour) {
    // Columns 2 to 5 cover both parities, and the window of two hexes around each never goes below
    // coordinate 0.
    for (int x = 2; x < 6; ++x)
        for (int y = 2; y < 6; ++y) {
            const coord_t h = Hex(x, y);
            int around = 0;
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    const coord_t o = Hex(x + dx, y + dy);
                    if (GetHexDistance(h, o) != 1) continue;
                    ++around;
                    bool found = false;
                    for (int d = 0; d < kNumDirections; ++d) found = found || NeighbourHex(h, d) == o;
                    EXPECT_TRUE(found) << x << "," << y << " -> " << o.x << "," << o.y;
                }
            EXPECT_EQ(around, 6);
        }
}

TEST_F(GeometryTest, GetNewHexStepsByTheTableAndLeavesTheHexOnFailure) {
    struct Case {
        coord_t from;
        signed char dir;
        bool ok;
        coord_t to;
    };
    // Direction 0 is straight up and the numbers run clockwise. Sideways steps depend on parity:
    // direction 2 keeps the row from even column 2 but adds one from odd column 3. Odd columns
    // have no row 33, so 0,33 cannot step to 1,33.
    const Case cases[] = {
        {Hex(0, 5), 1, true, Hex(1, 4)},    {Hex(1, 4), 1, true, Hex(2, 4)},    {Hex(4, 0), 0, false, Hex(4, 0)},
        {Hex(2, 2), 2, true, Hex(3, 2)},    {Hex(3, 2), 2, true, Hex(4, 3)},    {Hex(3, 2), 4, true, Hex(2, 3)},
        {Hex(2, 2), 5, true, Hex(1, 1)},    {Hex(3, 2), 5, true, Hex(2, 2)},    {Hex(2, 2), 3, true, Hex(2, 3)},
        {Hex(0, 0), 5, false, Hex(0, 0)},   {Hex(38, 5), 1, false, Hex(38, 5)}, {Hex(0, 33), 2, false, Hex(0, 33)},
        {Hex(1, 32), 3, false, Hex(1, 32)}, {Hex(5, 5), 6, false, Hex(5, 5)},   {Hex(5, 5), -1, false, Hex(5, 5)},
    };
    for (const Case& c : cases) {
        coord_t hex = c.from;
        EXPECT_EQ(map.GetNewHex(c.dir, &hex), c.ok ? 1 : 0) << c.from.x << "," << c.from.y << " dir " << int(c.dir);
        EXPECT_EQ(hex, c.to) << c.from.x << "," << c.from.y << " dir " << int(c.dir);
    }
    // On a shrunken map the width and height bound the steps.
    stateBuilder_c().MapSize(10, 10);
    // Direction 2 from 9,5 leads to 10,6, which is on a full map but past the last column, 9, of
    // this one.
    coord_t edge = Hex(9, 5);
    EXPECT_EQ(map.GetNewHex(2, &edge), 0);
    EXPECT_EQ(edge, Hex(9, 5));
}

TEST_F(GeometryTest, DirectionTable) {
    struct Case {
        coord_t from, to;
        int dir;
    };
    // Distant hexes in the same row tie towards the upper direction, so 8,4 gives 1 and 0,4 gives
    // 5, while the adjacent 5,4 lies half a hex lower and gives 2. A hex towards itself gives 0,
    // the same answer as straight up.
    const Case cases[] = {
        {Hex(4, 4), Hex(0, 5), 4}, {Hex(4, 4), Hex(4, 0), 0}, {Hex(4, 4), Hex(8, 4), 1}, {Hex(4, 4), Hex(0, 4), 5},
        {Hex(4, 4), Hex(4, 9), 3}, {Hex(4, 4), Hex(4, 4), 0}, {Hex(4, 4), Hex(5, 4), 2}, {Hex(4, 4), Hex(5, 3), 1},
        {Hex(4, 4), Hex(3, 4), 4}, {Hex(4, 4), Hex(3, 3), 5}, {Hex(3, 3), Hex(4, 4), 2}, {Hex(3, 3), Hex(2, 3), 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.GetHexDir(c.from, c.to), c.dir)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    // Toward each neighbour, the direction is the one stepped.
    for (int x = 1; x < 5; ++x)
        for (int d = 0; d < kNumDirections; ++d) {
            const coord_t h = Hex(x, 5);
            EXPECT_EQ(map.GetHexDir(h, NeighbourHex(h, d)), d) << x << " dir " << d;
        }
}

TEST_F(GeometryTest, ElevationDifferenceTruncatesTowardZero) {
    struct Case {
        short to;
        short levels;
    };
    // A level is 220 units. Rounding down instead would turn -219 into -1 and -439 into -2.
    const Case cases[] = {{439, 1}, {440, 2}, {219, 0}, {-219, 0}, {-220, -1}, {-439, -1}, {0, 0}};
    for (const Case& c : cases) {
        stateBuilder_c().Elevation(2, 2, 0).Elevation(3, 3, c.to);
        EXPECT_EQ(map.GetElevDiff(Hex(2, 2), Hex(3, 3)), c.levels) << c.to;
    }
    // The 219 makes the off-map value visible: -1 - 219 = -220 is one full level down, whereas a
    // height of 0 there would give -219 and no level.
    stateBuilder_c().Elevation(2, 2, 219);
    EXPECT_EQ(map.GetElevDiff(Hex(2, 2), Hex(1, 33)), -1);  // off the map counts as -1
}

TEST(HexGeometryTest, EveryHexCentreMapsBackToItsHex) {
    // All 1326 cells, the missing last hexes of odd columns included.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t h = Hex(x, y);
            EXPECT_EQ(GetPixelHex(GetHexPixelX(x), GetHexPixelY(h)), h) << x << "," << y;
        }
}

// Column centres are 45 pixels apart, and odd columns lie 25 lower. Pixel 52,37 is a close call:
// its squared distance is 628 to the centre 30,25 and 698 to the centre 75,50.
TEST(HexGeometryTest, PixelLayout) {
    EXPECT_EQ(GetHexPixelX(0), 30);
    EXPECT_EQ(GetHexPixelX(3), 165);
    EXPECT_EQ(GetHexPixelY(Hex(0, 2)), 125);
    EXPECT_EQ(GetHexPixelY(Hex(1, 2)), 150);
    // A pixel goes to the hex whose centre is nearest among the candidates.
    EXPECT_EQ(GetPixelHex(52, 37), Hex(0, 0));
    EXPECT_EQ(GetPixelHex(60, 60), Hex(1, 0));
    EXPECT_EQ(GetPixelHex(30, 74), Hex(0, 1));
}

TEST_F(GeometryTest, ConquerTests) {
    stateBuilder_c().FlatMap(0).Terrain(2, 2, 1).Terrain(3, 3, 9).Terrain(4, 4, 2).Player(0, side0).Player(1, side1);
    scenMapDef_c& scen = map.m_scenMap;
    scen.SetHexStatus(Hex(5, 5), vicSecondary, 0);
    scen.SetHexStatus(Hex(6, 6), vicNone, 1);
    EXPECT_EQ(map.IsConquerHexYN(Hex(2, 2)), 1);
    EXPECT_EQ(map.IsConquerHexYN(Hex(3, 3)), 1);
    EXPECT_EQ(map.IsConquerHexYN(Hex(4, 4)), 1);
    EXPECT_EQ(map.IsConquerHexYN(Hex(5, 5)), 1);
    EXPECT_EQ(map.IsConquerHexYN(Hex(6, 6)), 1);
    // The control case: flat terrain 0 with no status set, so nothing makes it a conquer hex.
    EXPECT_EQ(map.IsConquerHexYN(Hex(7, 7)), 0);
    EXPECT_EQ(map.IsConquerHexYN(Hex(1, 33)), 0);

    stateBuilder_c().Owner(2, 2, 1, side1).Owner(3, 3, 0, side0);
    EXPECT_EQ(map.IsConquerableHexYN(Hex(2, 2), side0), 1);
    EXPECT_EQ(map.IsConquerableHexYN(Hex(2, 2), side1), 0);
    EXPECT_EQ(map.IsConquerableHexYN(Hex(3, 3), side1), 1);
    EXPECT_EQ(map.IsConquerableHexYN(Hex(3, 3), side0), 0);
    EXPECT_EQ(map.IsConquerableHexYN(Hex(3, 3), sideNone), 1);
    EXPECT_EQ(map.IsConquerableHexYN(Hex(7, 7), sideNone), 0);
    // No owner: the side bit reads 1, but no player holds the hex.
    EXPECT_EQ(map.IsConquerableHexYN(Hex(4, 4), side0), 0);
    // An owner that is no longer in use.
    stateBuilder_c::PlayerAt(1).m_flags = 0;
    EXPECT_EQ(map.IsConquerableHexYN(Hex(2, 2), side0), 0);
    // With the owner out of use, the side asked about makes no difference.
    EXPECT_EQ(map.IsConquerableHexYN(Hex(2, 2), static_cast<side_e>(2)), 0);
}

}  // namespace
