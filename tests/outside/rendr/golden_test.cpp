// Golden images: the small scene drawn pixel for pixel as the checked-in
// pictures in golden/ show it. After a deliberate change of the drawing,
// look at the new pictures and write them with
//   TFX_UPDATE_GOLDEN=1 build-test/tests/tests_rendr_golden
// (on a difference the test leaves <name>.actual.png and <name>.diff.png in
// its working folder to compare).
#include "goldenScene.h"

namespace {

class Golden : public EngineFixture {};

TEST_F(Golden, TheSceneWhileAUnitMoves) {
    goldenScene::Build(*this);
    std::string failure = rendrkit::CompareWithGolden("scene_moving", Frame());
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(Golden, TheSceneAfterItsMoveAndAFight) {
    goldenScene::Build(*this);
    engine->HurryAnimation();
    ASSERT_EQ(Add(BuildUnitAttack(Unit(1), Unit(10))), RENDER_OK);
    clock.Advance(engine->MovementSteps() * 15);
    std::string failure = rendrkit::CompareWithGolden("scene_fight", Frame());
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(Golden, TheStrategicView) {
    goldenScene::Build(*this);
    engine->HurryAnimation();
    Exec(BuildToggleStratMap(true, RDR_FLAG_IMMEDIATE));
    std::string failure = rendrkit::CompareWithGolden("strategic", Frame());
    EXPECT_TRUE(failure.empty()) << failure;
}

}  // namespace
