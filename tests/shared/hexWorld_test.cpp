// Hexes to world points and back.
#include <gtest/gtest.h>

#include <climits>

#include "hexWorld.h"

namespace {

TEST(HexWorld, EveryHexCentreConvertsBackToItsHex) {
    int hexes = 0;
    for (int32_t c = 0; c < 39; ++c) {
        for (int32_t r = 0; r < (c % 2 ? 33 : 34); ++r) {
            int32_t x = 0, y = 0, col = -7, row = -7;
            ASSERT_TRUE(HexToWorld(c, r, x, y)) << c << "," << r;
            ASSERT_TRUE(WorldToHex(x, y, col, row)) << c << "," << r;
            EXPECT_EQ(col, c);
            EXPECT_EQ(row, r);
            ++hexes;
        }
    }
    EXPECT_EQ(hexes, 1307);
}

TEST(HexWorld, CentresOfKnownHexes) {
    struct Centre {
        int32_t column, row, x, y;
    };
    const Centre centres[] = {
        {0, 0, 3809, 76291}, {0, 2, 3809, 71892},   {1, 0, 5714, 75191},   {3, 1, 9523, 72992},
        {0, 33, 3809, 3710}, {37, 32, 74285, 4810}, {38, 33, 76190, 3710},
    };
    for (const Centre& c : centres) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(HexToWorld(c.column, c.row, x, y));
        EXPECT_EQ(x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(y, c.y) << c.column << "," << c.row;
    }
}

TEST(HexWorld, LeftEdgeOfTheMap) {
    int32_t col = 5, row = 77;
    EXPECT_FALSE(WorldToHex(2856, 40000, col, row));
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, 77);  // not worked out left of the map
    EXPECT_TRUE(WorldToHex(2857, 40000, col, row));
    EXPECT_EQ(col, 0);
}

TEST(HexWorld, RowThirtyThreeOnlyInEvenColumns) {
    int32_t x = 1, y = 2;
    EXPECT_TRUE(HexToWorld(0, 33, x, y));
    EXPECT_TRUE(HexToWorld(38, 33, x, y));
    x = 1, y = 2;
    EXPECT_FALSE(HexToWorld(1, 33, x, y));
    EXPECT_FALSE(HexToWorld(37, 33, x, y));
    EXPECT_EQ(x, 1);  // untouched
    EXPECT_EQ(y, 2);

    // A world y that falls in row 33: accepted under an even column, refused
    // under an odd one.
    int32_t col = 0, row = 0;
    EXPECT_TRUE(WorldToHex(3809, 4391, col, row));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 33);
    EXPECT_FALSE(WorldToHex(5714, 3291, col, row));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, -1);
    // Row 32 of that odd column is fine.
    EXPECT_TRUE(WorldToHex(5714, 4810, col, row));
    EXPECT_EQ(row, 32);
}

TEST(HexWorld, OffTheMap) {
    int32_t x = 1, y = 2;
    for (auto [c, r] :
         {std::pair{39, 0}, {40, 0}, {0, 34}, {-1, 0}, {0, -1}, {-1, -1}, {INT32_MIN, 0}, {0, INT32_MAX}}) {
        EXPECT_FALSE(HexToWorld(c, r, x, y)) << c << "," << r;
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
    }

    int32_t col = 0, row = 0;
    // Beyond the last column: column -1, the row still worked out.
    EXPECT_FALSE(WorldToHex(78000, 76291, col, row));
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, 0);
    // Above row 0 (d < 0) and below the last row.
    EXPECT_FALSE(WorldToHex(3809, 80000 - 2608, col, row));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, -1);
    EXPECT_FALSE(WorldToHex(3809, 0, col, row));
    EXPECT_EQ(row, -1);
    // Beyond the last column and above row 0: both come back as -1.
    EXPECT_FALSE(WorldToHex(200000, 79000, col, row));
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

// Points from anywhere in the 32-bit range are refused without overflow.
TEST(HexWorld, ExtremeWorldPoints) {
    const int32_t values[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, 80000, INT32_MAX - 1, INT32_MAX};
    for (int32_t x : values) {
        for (int32_t y : values) {
            int32_t col = 0, row = 0;
            bool ok = WorldToHex(x, y, col, row);
            if (ok) {
                EXPECT_TRUE(hexWorld::IsOnMap(col, row)) << x << "," << y;
            } else {
                EXPECT_TRUE(col == -1 || row == -1) << x << "," << y;
            }
        }
    }
}

}  // namespace
