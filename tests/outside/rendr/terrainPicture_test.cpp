// The terrain picture: tiles join without seams, RendrArt ground tiles that
// hold the engine's own textures draw the same map, and every terrain, season
// and sky paints something of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rendrLattice.h"
#include "rendrTerrain.h"
#include "rendrTestKit.h"

namespace {

using namespace rendr;

// Draws chosen rectangles of the sample map into memory and counts how many pixels differ between
// two drawings. This helper sizes a cleared picture to the rectangle and has the tile builder fill
// it, with the picture's width as the row stride. The tests then vary one thing at a time, such as
// how the rectangle is cut up, where the ground texture comes from, or one field of the style.
// Equal drawings must match in every pixel, while changed ones must differ by more than a set
// count.
rendrkit::Picture Region(const TerrainMesh& mesh, int zoom, const TerrainStyle& style, int x0, int y0, int w, int h) {
    rendrkit::Picture p;
    p.width = w;
    p.height = h;
    p.pixels.assign(static_cast<size_t>(w) * h, 0);
    BuildTerrainTile(mesh, LatticeFor(zoom), style, x0, y0, w, h, p.pixels.data(), w);
    return p;
}

TEST(TerrainPicture, TilesJoinWithoutSeams) {
    TerrainMesh mesh = rendrkit::SampleMesh();
    TerrainStyle style;
    // A region over the river, the city and roads, whole and in four pieces.
    const int x0 = 560, y0 = 420, w = 180, h = 150;
    rendrkit::Picture whole = Region(mesh, kZoomNormal, style, x0, y0, w, h);
    rendrkit::Picture pieced;
    pieced.width = w;
    pieced.height = h;
    pieced.pixels.assign(whole.pixels.size(), 0);
    // The cuts are uneven on purpose of the check: columns split into 77 and 103 pixels, rows into
    // 61 and 89. The last piece starts at map point (637, 481) and is written from pixel 61 * 180
    // + 77 = 11057, with the stride still the full 180.
    const int cuts[3] = {0, 77, w}, rows[3] = {0, 61, h};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            BuildTerrainTile(mesh, LatticeFor(kZoomNormal), style, x0 + cuts[i], y0 + rows[j], cuts[i + 1] - cuts[i],
                             rows[j + 1] - rows[j], pieced.pixels.data() + rows[j] * w + cuts[i], w);
    EXPECT_EQ(rendrkit::CountDifferences(whole, pieced), 0);
}

TEST(TerrainPicture, ArtTilesOfTheOwnTexturesDrawTheSameMap) {
    TerrainMesh mesh = rendrkit::SampleMesh();
    TerrainArt art;
    // One square tile per terrain kind, stacked in a single column, so row y of kind t is row t *
    // kTile + y of the whole sheet.
    art.pixels.resize(static_cast<size_t>(kTerrainKinds) * TerrainArt::kTile * TerrainArt::kTile);
    for (int t = 0; t < kTerrainKinds; ++t)
        for (int y = 0; y < TerrainArt::kTile; ++y)
            for (int x = 0; x < TerrainArt::kTile; ++x)
                art.pixels[(t * TerrainArt::kTile + y) * TerrainArt::kTile + x] = GroundTexture(t, x, y);
    TerrainStyle plain, withArt;
    // The style holds only a pointer, so the art must outlive it. Repainting the pixels further
    // down therefore reaches this style without setting it again.
    withArt.art = &art;
    rendrkit::Picture a = Region(mesh, kZoomNormal, plain, 300, 300, 200, 160);
    rendrkit::Picture b = Region(mesh, kZoomNormal, withArt, 300, 300, 200, 160);
    EXPECT_EQ(rendrkit::CountDifferences(a, b), 0);
    // A different tile changes the picture.
    for (Rgb& c : art.pixels) c = Rgb{255, 0, 0};
    rendrkit::Picture red = Region(mesh, kZoomNormal, withArt, 300, 300, 200, 160);
    // The region has 200 * 160 = 32000 pixels, so nearly a third of them must change.
    EXPECT_GT(rendrkit::CountDifferences(a, red), 10000);
}

TEST(TerrainPicture, SeasonSkyAndDetailEachChangeThePicture) {
    TerrainMesh mesh = rendrkit::SampleMesh();
    TerrainStyle base;
    rendrkit::Picture summer = Region(mesh, kZoomNormal, base, 600, 300, 160, 160);
    TerrainStyle winter = base;
    winter.winter = true;
    TerrainStyle rain = base;
    rain.sky = 2;
    TerrainStyle plain = base;
    plain.lowDetail = true;
    // Each style differs from the base in a single field, so a failure points to that field. The
    // bar is 5000 of 25600 pixels, about a fifth.
    for (const TerrainStyle* s : {&winter, &rain, &plain})
        EXPECT_GT(rendrkit::CountDifferences(summer, Region(mesh, kZoomNormal, *s, 600, 300, 160, 160)), 5000);
}

// With TFX_RENDR_PICTURES set to a folder, the whole sample map is written
// there at every zoom, to look at.
TEST(TerrainPicture, WritesPicturesWhenAsked) {
    const char* folder = std::getenv("TFX_RENDR_PICTURES");
    // The skip also returns from the test, so nothing below runs with a null or empty folder name.
    if (!folder || !folder[0]) GTEST_SKIP() << "set TFX_RENDR_PICTURES to a folder to get the pictures";
    TerrainMesh mesh = rendrkit::SampleMesh();
    for (int zoom = 0; zoom < kZoomLevels; ++zoom) {
        const Lattice& lat = LatticeFor(zoom);
        for (int variant = 0; variant < 2; ++variant) {
            TerrainStyle style;
            style.winter = variant == 1;
            rendrkit::Picture p = Region(mesh, zoom, style, 0, 0, lat.Width(), lat.Height());
            // Zoom 0 gives terrain_z0.png and terrain_z0_winter.png; the variant keeps the second
            // from overwriting the first.
            std::string name =
                std::string(folder) + "/terrain_z" + std::to_string(zoom) + (variant ? "_winter" : "") + ".png";
            EXPECT_TRUE(rendrkit::WritePng(name, p));
        }
    }
}

}  // namespace
