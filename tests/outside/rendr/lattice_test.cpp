// The view's hex lattice: every hex centre is its own hex at every zoom, each
// pixel lies in exactly the hex whose outline holds it, and the world point a
// pixel picks turns back into that very hex with WorldToHex.
#include <gtest/gtest.h>

#include "hexWorld.h"
#include "rendrLattice.h"

namespace {

using namespace rendr;

TEST(Lattice, EveryHexCentreIsItsOwnHex) {
    for (int zoom = 0; zoom < kZoomLevels; ++zoom) {
        const Lattice& lat = LatticeFor(zoom);
        for (int c = 0; c < hexWorld::kColumns; ++c)
            for (int r = 0; r < hexWorld::RowsInColumn(c); ++r) {
                HexRef h = lat.HexAt(static_cast<int>(lat.CentreX(c)), static_cast<int>(lat.CentreY(c, r)));
                ASSERT_TRUE(h.Valid()) << zoom << " " << c << "," << r;
                EXPECT_EQ(h.column, c);
                EXPECT_EQ(h.row, r);
            }
    }
}

TEST(Lattice, OffMapCellsAreNoHex) {
    const Lattice& lat = LatticeFor(kZoomNormal);
    // Row 33 of an odd column, left of column 0, above row 0, right of 38.
    EXPECT_FALSE(lat.HexAt(static_cast<int>(lat.CentreX(1)), static_cast<int>(lat.CentreY(1, 33))).Valid());
    EXPECT_TRUE(lat.HexAt(static_cast<int>(lat.CentreX(2)), static_cast<int>(lat.CentreY(2, 33))).Valid());
    EXPECT_FALSE(lat.HexAt(2, 2).Valid());
    EXPECT_FALSE(lat.HexAt(lat.Width() - 2, lat.Height() / 2).Valid());
    EXPECT_FALSE(lat.HexAt(-500, -500).Valid());
    EXPECT_FALSE(lat.HexAt(100000, 100000).Valid());
}

TEST(Lattice, NeighbouringPixelsAcrossAnEdgeBelongToNeighbouringHexes) {
    const Lattice& lat = LatticeFor(kZoomNormal);
    // Walk along the slanted edge between (10, 10) and its north-east
    // neighbour (11, 9): near the edge, points just inside each side.
    double ax = lat.CentreX(10), ay = lat.CentreY(10, 10);
    double bx = lat.CentreX(11), by = lat.CentreY(11, 9);
    for (double s = 0.42; s <= 0.58; s += 0.01) {
        HexRef h = lat.HexAt(static_cast<int>(ax + (bx - ax) * s), static_cast<int>(ay + (by - ay) * s));
        ASSERT_TRUE(h.Valid());
        EXPECT_TRUE((h.column == 10 && h.row == 10) || (h.column == 11 && h.row == 9)) << s;
    }
    EXPECT_EQ(lat.HexAt(static_cast<int>(ax + (bx - ax) * 0.4), static_cast<int>(ay + (by - ay) * 0.4)).column, 10);
    EXPECT_EQ(lat.HexAt(static_cast<int>(ax + (bx - ax) * 0.6), static_cast<int>(ay + (by - ay) * 0.6)).column, 11);
}

TEST(Lattice, HexNormIsZeroAtTheCentreAndOneOnTheOutline) {
    const Lattice& lat = LatticeFor(kZoomNormal);
    int cx = static_cast<int>(lat.CentreX(5)), cy = static_cast<int>(lat.CentreY(5, 5));
    EXPECT_LT(lat.HexNorm(cx, cy, 5, 5), 4000);
    EXPECT_NEAR(lat.HexNorm(cx, cy - lat.HalfHeight(), 5, 5), 65536, 3000);
}

// Every pixel of the whole map picture at the strategic and normal zooms,
// and every third pixel at the others: the world point of a pick maps back
// to the pixel's hex.
TEST(Lattice, PicksOfEveryPixelMapBackToTheirHex) {
    for (int zoom = 0; zoom < kZoomLevels; ++zoom) {
        const Lattice& lat = LatticeFor(zoom);
        int step = (zoom == kZoomStrategic || zoom == kZoomNormal) ? 1 : 3;
        int picked = 0;
        for (int y = 0; y < lat.Height(); y += step) {
            for (int x = 0; x < lat.Width(); x += step) {
                HexRef hex;
                int32_t wx = 0, wy = 0;
                if (!lat.PickWorldPoint(x, y, hex, wx, wy)) {
                    ASSERT_FALSE(lat.HexAt(x, y).Valid());
                    continue;
                }
                int32_t c = -1, r = -1;
                ASSERT_TRUE(WorldToHex(wx, wy, c, r)) << zoom << " " << x << "," << y;
                ASSERT_EQ(c, hex.column) << zoom << " " << x << "," << y;
                ASSERT_EQ(r, hex.row) << zoom << " " << x << "," << y;
                ++picked;
            }
        }
        EXPECT_GT(picked, 1000);
    }
}

TEST(Lattice, WorldPointsOfHexCentresLandOnTheirHexCentres) {
    for (int zoom = 0; zoom < kZoomLevels; ++zoom) {
        const Lattice& lat = LatticeFor(zoom);
        for (int c = 0; c < hexWorld::kColumns; c += 3)
            for (int r = 0; r < hexWorld::RowsInColumn(c); r += 4) {
                int32_t wx, wy;
                ASSERT_TRUE(HexToWorld(c, r, wx, wy));
                double x, y;
                lat.WorldToPixel(wx, wy, x, y);
                EXPECT_NEAR(x, lat.CentreX(c), 0.05);
                EXPECT_NEAR(y, lat.CentreY(c, r), 0.05);
            }
    }
}

}  // namespace
