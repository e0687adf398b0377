// Line of sight through the cache gives exactly the trace's answers, the
// first time (filling the cache) and every time after, on random maps; and
// any change to the art map empties the cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "kit/rules/hex.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"

namespace {

class LineOfSightCacheTest : public ::testing::Test {
protected:
    void SetUp() override { stateBuilder_c().ResetAll().FlatMap(0); }

    // Hills, valleys and scattered terrain of every kind (tall terrain
    // included), and hexes with out-of-range terrain.
    static void RandomMap(std::mt19937& pick, int width, int height) {
        stateBuilder_c builder;
        builder.ResetAll().FlatMap(0).MapSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                builder.Elevation(x, y, static_cast<int16_t>(static_cast<int>(pick() % 15) * 55 - 220));
                const unsigned t = pick() % 40;
                builder.Terrain(x, y, t < 22 ? static_cast<int32_t>(t) : (t < 38 ? 0 : 99));
            }
    }

    static std::vector<coord_t> HexesOf(int width, int height) {
        std::vector<coord_t> hexes;
        // One column and row beyond the map too: those answers are the
        // trace's as well.
        for (int x = -1; x <= width; ++x)
            for (int y = -1; y <= height; ++y) hexes.push_back(Hex(x, y));
        return hexes;
    }

    // Twice through the cache, each answer against the trace.
    void SameAsTheTrace(const std::vector<std::pair<coord_t, coord_t>>& pairs) {
        std::vector<signed char> traced;
        for (const auto& [a, b] : pairs) traced.push_back(map.TraceLOSPath(a, b));
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < pairs.size(); ++i) {
                const auto& [a, b] = pairs[i];
                ASSERT_EQ(map.CheckLOSPath(a, b), traced[i])
                    << "pass " << pass << ": " << a.x << "," << a.y << " -> " << b.x << "," << b.y;
            }
        EXPECT_NE(std::count(traced.begin(), traced.end(), 0), 0) << "the maps hide something";
    }

    entireMap_c& map = *quorGetPointer_c().Map();
};

TEST_F(LineOfSightCacheTest, EveryPairOfRandomSmallMaps) {
    std::mt19937 pick(19400510u);
    const int sizes[][2] = {{12, 10}, {11, 9}, {8, 12}, {13, 5}};
    for (const auto& [width, height] : sizes) {
        RandomMap(pick, width, height);
        const std::vector<coord_t> hexes = HexesOf(width, height);
        std::vector<std::pair<coord_t, coord_t>> pairs;
        for (coord_t a : hexes)
            for (coord_t b : hexes) pairs.emplace_back(a, b);
        SameAsTheTrace(pairs);
    }
}

TEST_F(LineOfSightCacheTest, PairsAcrossRandomFullMaps) {
    std::mt19937 pick(19400511u);
    for (int round = 0; round < 2; ++round) {
        RandomMap(pick, kMapColumns, kMapRows);
        const std::vector<coord_t> hexes = HexesOf(kMapColumns, kMapRows);
        std::vector<std::pair<coord_t, coord_t>> pairs;
        for (int i = 0; i < 5000; ++i) pairs.emplace_back(hexes[pick() % hexes.size()], hexes[pick() % hexes.size()]);
        SameAsTheTrace(pairs);
    }
}

// Every ordered pair of a full random map: 1.9 million lines, under a minute
// in an optimised build, far too slow under the sanitizers; run by hand with
// --gtest_also_run_disabled_tests.
TEST_F(LineOfSightCacheTest, DISABLED_EveryPairOfARandomFullMap) {
    std::mt19937 pick(19400512u);
    RandomMap(pick, kMapColumns, kMapRows);
    const std::vector<coord_t> hexes = HexesOf(kMapColumns, kMapRows);
    std::vector<std::pair<coord_t, coord_t>> pairs;
    for (coord_t a : hexes)
        for (coord_t b : hexes) pairs.emplace_back(a, b);
    SameAsTheTrace(pairs);
}

TEST_F(LineOfSightCacheTest, AnyChangeOfTheMapEmptiesTheCache) {
    const coord_t a = Hex(5, 3), b = Hex(5, 7);
    ASSERT_EQ(map.CheckLOSPath(a, b), 1);
    // Through the setters of the art map and of its cells.
    map.m_artMap.SetElevation(Hex(5, 5), 440);
    EXPECT_EQ(map.CheckLOSPath(a, b), 0);
    map.m_artMap.Cell(5, 5)->SetElevation(0);
    EXPECT_EQ(map.CheckLOSPath(a, b), 1);
    map.m_artMap.SetTerrainId(Hex(5, 5), static_cast<terrainID_e>(1));
    EXPECT_EQ(map.CheckLOSPath(a, b), 0);
    map.m_artMap.Cell(5, 5)->SetTerrainId(static_cast<terrainID_e>(0));
    EXPECT_EQ(map.CheckLOSPath(a, b), 1);

    // A smaller map puts a hex off it.
    ASSERT_EQ(map.CheckLOSPath(Hex(20, 3), Hex(20, 7)), 1);
    ASSERT_EQ(map.m_artMap.SetMapSize(20, 34), 1);
    EXPECT_EQ(map.CheckLOSPath(Hex(20, 3), Hex(20, 7)), 0);

    // A whole map put in place, and a map loaded from a file.
    artMapDef_c hill;
    hill.SetElevation(Hex(5, 5), 440);
    map.m_artMap = hill;
    EXPECT_EQ(map.CheckLOSPath(a, b), 0);
    memoryFile_c file;
    ASSERT_EQ(artMapDef_c().SaveArtMap(&file), 1);
    file.Rewind();
    ASSERT_EQ(map.m_artMap.LoadArtMap(&file), 1);
    EXPECT_EQ(map.CheckLOSPath(a, b), 1);
    // A load that fails half way has changed cells too.
    map.m_artMap = hill;
    ASSERT_EQ(map.CheckLOSPath(a, b), 0);
    memoryFile_c part(file.Bytes().data(), 7 + 13 * 200);
    EXPECT_EQ(map.m_artMap.LoadArtMap(&part), 0);
    EXPECT_EQ(map.CheckLOSPath(a, b), map.TraceLOSPath(a, b));
}

}  // namespace
