#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "kit/rules/hex.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"

namespace {

std::vector<coord_t> AllHexes() {
    std::vector<coord_t> hexes;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            if (!((x & 1) && y == kMapRows - 1)) hexes.push_back(Hex(x, y));
    return hexes;
}

// Origins spread over the map: corners, edges, both column parities, middle.
const coord_t kOrigins[] = {Hex(0, 0),   Hex(38, 0), Hex(0, 33), Hex(38, 33), Hex(19, 16),
                            Hex(20, 17), Hex(7, 25), Hex(31, 4), Hex(1, 32),  Hex(12, 0)};

// The pairs the two map-wide checks run over under the sanitizers: every pair
// up to `near` hexes apart (where a line crosses few hexes and the corner and
// edge traces matter most), every pair of the bottom row, every hex against
// `origins` of the spread origins both ways, and a fixed sample of other
// pairs. The full checks (every hex against every origin on the open map,
// every pair of the tall map: 1.7 million lines) take tens of seconds under
// the sanitizers; they run by hand in an optimised build, in seconds, as the
// DISABLED_ tests below (--gtest_also_run_disabled_tests).
using hexPairs_t = std::vector<std::pair<coord_t, coord_t>>;

hexPairs_t SampledPairs(const std::vector<coord_t>& hexes, int near, size_t origins, int sample) {
    hexPairs_t pairs;
    for (coord_t a : hexes)
        for (coord_t b : hexes) {
            const bool bottomRow = a.y == kMapRows - 1 && b.y == kMapRows - 1;
            if (GetHexDistance(a, b) <= near || bottomRow) pairs.emplace_back(a, b);
        }
    for (size_t i = 0; i < origins && i < std::size(kOrigins); ++i)
        for (coord_t b : hexes) {
            pairs.emplace_back(kOrigins[i], b);
            pairs.emplace_back(b, kOrigins[i]);
        }
    std::mt19937 pick(19400510u);
    for (int i = 0; i < sample; ++i) pairs.emplace_back(hexes[pick() % hexes.size()], hexes[pick() % hexes.size()]);
    return pairs;
}

hexPairs_t EveryPair(const std::vector<coord_t>& hexes) {
    hexPairs_t pairs;
    for (coord_t a : hexes)
        for (coord_t b : hexes) pairs.emplace_back(a, b);
    return pairs;
}

class LineOfSightTest : public ::testing::Test {
protected:
    void SetUp() override { stateBuilder_c().ResetAll().FlatMap(0); }

    void EveryHexSeesEveryOther(const hexPairs_t& pairs) {
        for (const auto& [a, b] : pairs)
            ASSERT_EQ(map.CheckLOSPath(a, b), 1) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    }

    // The one exception: two hexes of the bottom row two columns apart,
    // whose line runs along the map's edge between the odd column's last hex
    // and the missing hex below it. Only one of the two blocks, and a line
    // between two hexes is blocked only when both do. There are 38 such
    // pairs, each checked once in both sets of pairs.
    void OnlyNeighboursSeeEachOther(const hexPairs_t& pairs) {
        stateBuilder_c().FlatMap(1);
        std::set<std::pair<int, int>> edgePairs;
        for (const auto& [a, b] : pairs) {
            const bool alongBottomEdge = a.y == kMapRows - 1 && b.y == kMapRows - 1 && std::abs(a.x - b.x) == 2;
            if (alongBottomEdge) edgePairs.emplace(a.x, b.x);
            const int want = (GetHexDistance(a, b) <= 1 || alongBottomEdge) ? 1 : 0;
            ASSERT_EQ(map.CheckLOSPath(a, b), want) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
        }
        EXPECT_EQ(edgePairs.size(), 38u);
    }

    entireMap_c& map = *quorGetPointer_c().Map();
};

TEST_F(LineOfSightTest, OnAFlatOpenMapEveryHexSeesEveryOther) {
    const std::vector<coord_t> hexes = AllHexes();
    ASSERT_EQ(hexes.size(), 1326u - 19u);
    EveryHexSeesEveryOther(SampledPairs(hexes, 2, 2, 3000));
}

TEST_F(LineOfSightTest, OnAMapAllOfTallTerrainOnlyNeighboursSeeEachOther) {
    OnlyNeighboursSeeEachOther(SampledPairs(AllHexes(), 4, std::size(kOrigins), 20000));
}

TEST_F(LineOfSightTest, DISABLED_OnAFlatOpenMapEveryHexSeesEveryOriginBothWays) {
    EveryHexSeesEveryOther(SampledPairs(AllHexes(), 0, std::size(kOrigins), 0));
}

TEST_F(LineOfSightTest, DISABLED_OnAMapAllOfTallTerrainOnlyNeighboursSeeEachOtherOverTheWholeMap) {
    OnlyNeighboursSeeEachOther(EveryPair(AllHexes()));
}

TEST_F(LineOfSightTest, EveryTallTerrainBlocksOnFlatGround) {
    // One hex between two others, in each trace: column, row, corner, slope.
    struct Line {
        coord_t a, b, between;
    };
    const Line lines[] = {
        {Hex(5, 2), Hex(5, 4), Hex(5, 3)},
        {Hex(6, 6), Hex(9, 7), Hex(7, 6)},
        {Hex(10, 10), Hex(12, 11), Hex(11, 10)},
    };
    for (int terrain = -1; terrain < 24; ++terrain) {
        const bool tall =
            terrain == 1 || terrain == 3 || terrain == 5 || terrain == 9 || terrain == 13 || terrain == 16;
        for (const Line& line : lines) {
            stateBuilder_c().FlatMap(0).Terrain(line.between.x, line.between.y, terrain);
            EXPECT_EQ(map.CheckLOSPath(line.a, line.b), tall ? 0 : 1) << "terrain " << terrain;
        }
    }
}

TEST_F(LineOfSightTest, NeighboursAndTheSameHexAlwaysSee) {
    stateBuilder_c().FlatMap(1, 2000);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 4), Hex(4, 4)), 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 4), Hex(5, 4)), 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(1, 32), Hex(1, 33)), 1);  // one of them off the map
    EXPECT_EQ(map.CheckLOSPath(Hex(0, 0), Hex(-1, 0)), 1);
    stateBuilder_c().FlatMap(0);
    EXPECT_EQ(map.CheckLOSPath(Hex(1, 31), Hex(1, 33)), 0);  // off the map, two apart
    EXPECT_EQ(map.CheckLOSPath(Hex(40, 2), Hex(3, 2)), 0);
}

TEST_F(LineOfSightTest, AHillMidwayBlocks) {
    stateBuilder_c().Elevation(5, 5, 440);
    EXPECT_EQ(map.CheckLOSPath(Hex(5, 3), Hex(5, 7)), 0);
    // The line rises 110 / 4 = 27 points a hex: 54 at the middle.
    stateBuilder_c().Elevation(5, 5, 54);
    EXPECT_EQ(map.CheckLOSPath(Hex(5, 3), Hex(5, 7)), 1);
    stateBuilder_c().Elevation(5, 5, 55);
    EXPECT_EQ(map.CheckLOSPath(Hex(5, 3), Hex(5, 7)), 0);
}

TEST_F(LineOfSightTest, AHighViewerSeesOverWoodsNearItsTarget) {
    // From 660 points up, four hexes away, the line over the hex beside the
    // target stands at 192 points: woods (110) there do not block it, a
    // ridge of 300 does.
    stateBuilder_c().Elevation(8, 2, 660).Terrain(8, 5, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(8, 2), Hex(8, 6)), 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(8, 6), Hex(8, 2)), 1);
    stateBuilder_c().Terrain(8, 5, 0).Elevation(8, 5, 300);
    EXPECT_EQ(map.CheckLOSPath(Hex(8, 2), Hex(8, 6)), 0);
    // Into a valley: from 0 down to -500 the line rises 152 points a hex
    // from the target, -348 beside it.
    stateBuilder_c().FlatMap(0).Elevation(8, 3, -300).Elevation(8, 4, -300).Elevation(8, 6, -500).Elevation(8, 5, -200);
    EXPECT_EQ(map.CheckLOSPath(Hex(8, 2), Hex(8, 6)), 0);
    stateBuilder_c().Elevation(8, 5, -400);
    EXPECT_EQ(map.CheckLOSPath(Hex(8, 2), Hex(8, 6)), 1);
}

TEST_F(LineOfSightTest, BetweenTwoHexesOfARowBothBesideHexesMustBlock) {
    // From (4,5) (even column) to (8,5): the line passes between (5,4) and
    // (5,5), then through (6,5), then between (7,4) and (7,5).
    stateBuilder_c().Terrain(5, 4, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 5), Hex(8, 5)), 1);
    stateBuilder_c().Terrain(5, 5, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 5), Hex(8, 5)), 0);
    stateBuilder_c().FlatMap(0).Terrain(6, 5, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 5), Hex(8, 5)), 0);
    // On the top row of an even column the upper hexes are off the map: the
    // trace steps along the row itself.
    stateBuilder_c().FlatMap(0).Terrain(5, 0, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 0), Hex(8, 0)), 0);
}

TEST_F(LineOfSightTest, ThroughAHexCornerBothBesideHexesMustBlock) {
    // From (4,4) to (6,6) the trace crosses the corner between (4,5) and
    // (5,4), then goes through (5,5).
    stateBuilder_c().Terrain(4, 5, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 4), Hex(6, 6)), 1);
    stateBuilder_c().Terrain(5, 4, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 4), Hex(6, 6)), 0);
    stateBuilder_c().FlatMap(0).Terrain(5, 5, 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(4, 4), Hex(6, 6)), 0);
}

TEST_F(LineOfSightTest, OutOfRangeTerrainDoesNotBlock) {
    stateBuilder_c().FlatMap(0x7FFFFFFF);
    EXPECT_EQ(map.CheckLOSPath(Hex(2, 2), Hex(12, 9)), 1);
}

}  // namespace
