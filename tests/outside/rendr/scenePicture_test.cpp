// Pictures of whole frames for a person to look at: with TFX_RENDR_PICTURES
// set to a folder, the golden scene and the same field at every zoom, in
// winter, rain, the strategic view and with the hex grid are written there.
#include <cstdlib>

#include "goldenScene.h"

namespace {

class ScenePicture : public EngineFixture {};

TEST_F(ScenePicture, WritesFramesWhenAsked) {
    const char* folder = std::getenv("TFX_RENDR_PICTURES");
    if (!folder || !folder[0]) GTEST_SKIP() << "set TFX_RENDR_PICTURES to a folder to get the pictures";
    std::string dir(folder);
    goldenScene::Build(*this);
    ASSERT_TRUE(rendrkit::WritePng(dir + "/scene.png", Frame()));
    engine->HurryAnimation();
    ASSERT_TRUE(rendrkit::WritePng(dir + "/scene_done.png", Frame()));
    for (int zoom : {rendr::kZoomFar, rendr::kZoomClose}) {
        engine->SetZoom(zoom);
        Centre(16, 13);
        ASSERT_TRUE(rendrkit::WritePng(dir + "/scene_zoom" + std::to_string(zoom) + ".png", Frame()));
    }
    engine->SetZoom(rendr::kZoomNormal);
    Centre(16, 13);
    Exec(BuildSetWeatherState(2, RDR_FLAG_IMMEDIATE));
    ASSERT_TRUE(rendrkit::WritePng(dir + "/scene_rain.png", Frame()));
    Exec(BuildSetWeatherState(0, RDR_FLAG_IMMEDIATE));
    Exec(BuildSetSeason(RDR_FLAG_IMMEDIATE));
    ASSERT_TRUE(rendrkit::WritePng(dir + "/scene_winter.png", Frame()));
    Exec(BuildSetSeason(RDR_FLAG_IMMEDIATE));
    Exec(BuildToggleStratMap(true, RDR_FLAG_IMMEDIATE));
    ASSERT_TRUE(rendrkit::WritePng(dir + "/scene_strategic.png", Frame()));
    Exec(BuildToggleStratMap(false, RDR_FLAG_IMMEDIATE));
    HighlightRunRecord grid;
    for (int c = 0; c < 39; ++c)
        for (int r = 0; r < (c % 2 ? 33 : 34); ++r) grid.AddHex(c, r, HEX_MARK_GRID);
    ASSERT_EQ(Add(grid.Data(), grid.Length()), RENDER_OK);
    ASSERT_TRUE(rendrkit::WritePng(dir + "/scene_grid.png", Frame()));
    // A fight under way.
    ASSERT_EQ(Add(BuildUnitAttack(Unit(1), Unit(10))), RENDER_OK);
    clock.Advance(engine->MovementSteps() * 14);
    ASSERT_TRUE(rendrkit::WritePng(dir + "/scene_fight.png", Frame()));
}

}  // namespace
