// The animation queue under the fake clock: moves, fights, destructions,
// landings and exits last as long as the movement steps make them, commands
// behind them wait their turn, IsAnimationDone says when all have ended and
// HurryAnimation ends them at once.
#include "engineFixture.h"

namespace {

using namespace rendr;

// Every test starts with unit 1 at column 10, row 10, unit 2 two columns further on, and 30
// movement steps. A test adds records, moves the clock by hand and then asks the engine what has
// ended, so the expected times can be exact to the millisecond.
class Animation : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Deploy(1, 1, 10, 10, 0, 1);
        Deploy(2, 2, 12, 10, 1, 0);
        // The waits in the tests rest on this number: 30 steps of 10 ms make 300 ms a section. A
        // test that sets other steps has to work out its own times.
        Exec(BuildSetNumMovementSteps(30, 1));
    }
    // Looks the unit up afresh on each call, so a unit that has been removed shows as null.
    const UnitState* U(int slot) { return engine->GetScene().Find(rendrkit::UnitId(slot)); }
    // The record carries world coordinates, not columns and rows, so World converts both ends. The
    // sections of one move must join: each starts on the hex where the one before it ended.
    MoveSection Section(int i, int last, int c0, int r0, int c1, int r1) {
        MoveSection m;
        m.UnitID = Unit(1);
        m.Section = i;
        m.LastSection = last;
        World(c0, r0, m.StartX, m.StartY);
        World(c1, r1, m.EndX, m.EndY);
        return m;
    }
};

TEST_F(Animation, AMoveTakesItsStepsPerSectionAndCommandsWaitBehindIt) {
    // Three sections of 30 steps: 300 ms each at 10 ms a step.
    ASSERT_EQ(Add(BuildMoveSection(Section(0, 2, 10, 10, 10, 11))), RENDER_OK);
    ASSERT_EQ(Add(BuildMoveSection(Section(1, 2, 10, 11, 10, 12))), RENDER_OK);
    ASSERT_EQ(Add(BuildMoveSection(Section(2, 2, 10, 12, 10, 13))), RENDER_OK);
    // The unit is made invisible after its last section.
    ASSERT_EQ(Add(BuildSetVisibleState(Unit(1), false, 1)), RENDER_OK);
    // The first section is already running and no longer counts as queued; the three are the two
    // later sections and the visibility change.
    EXPECT_EQ(engine->QueuedCommands(), 3u);
    EXPECT_FALSE(engine->IsAnimationDone());
    EXPECT_TRUE(U(1)->visible);
    clock.Advance(299);
    EXPECT_FALSE(engine->IsAnimationDone());
    EXPECT_EQ(U(1)->hex.row, 10);
    clock.Advance(2);
    EXPECT_FALSE(engine->IsAnimationDone());
    EXPECT_EQ(U(1)->hex.row, 11);  // the first section ended; the second runs
    // The sections run on at one pace however rarely the clock is looked at.
    clock.Advance(598);
    // The clock stands at 899 ms. Sections are timed from the end of the one before, at 300, 600
    // and 900 ms, not from the moment the engine notices. If the third started only at this look,
    // it would still be running at 901 ms.
    EXPECT_FALSE(engine->IsAnimationDone());
    EXPECT_TRUE(U(1)->visible);
    clock.Advance(2);
    EXPECT_TRUE(engine->IsAnimationDone());
    EXPECT_EQ(U(1)->hex.row, 13);
    EXPECT_FALSE(U(1)->visible);
    EXPECT_EQ(engine->QueuedCommands(), 0u);
}

TEST_F(Animation, TheStepsSetThePace) {
    ASSERT_EQ(Add(BuildSetNumMovementSteps(10, 1)), RENDER_OK);
    ASSERT_EQ(Add(BuildMoveSection(Section(0, 0, 10, 10, 10, 11))), RENDER_OK);
    clock.Advance(99);
    EXPECT_FALSE(engine->IsAnimationDone());
    clock.Advance(1);
    EXPECT_TRUE(engine->IsAnimationDone());
    // No steps: nothing is animated.
    ASSERT_EQ(Add(BuildSetNumMovementSteps(0, 1)), RENDER_OK);
    ASSERT_EQ(Add(BuildMoveSection(Section(0, 0, 10, 11, 10, 12))), RENDER_OK);
    // The clock has not moved since the move was added, so the unit reached its end hex within
    // Add.
    EXPECT_TRUE(engine->IsAnimationDone());
    EXPECT_EQ(U(1)->hex.row, 12);
}

TEST_F(Animation, TheImmediateFlagAppliesWithoutAnimation) {
    ASSERT_EQ(Add(BuildMoveSection(Section(0, 0, 10, 10, 10, 11), RDR_FLAG_IMMEDIATE)), RENDER_OK);
    EXPECT_TRUE(engine->IsAnimationDone());
    EXPECT_EQ(U(1)->hex.row, 11);
    ASSERT_EQ(Add(BuildUnitAttack(Unit(1), Unit(2), RDR_FLAG_IMMEDIATE)), RENDER_OK);
    EXPECT_TRUE(engine->IsAnimationDone());
    ASSERT_EQ(Add(BuildDestroy(Unit(2), 0, RDR_FLAG_IMMEDIATE)), RENDER_OK);
    EXPECT_EQ(U(2), nullptr);
}

TEST_F(Animation, FightsDestructionsLandingsAndExitsHoldTheQueue) {
    struct Case {
        const char* what;
        RenderRecord record;
        DWORD ms;
    };
    // These times hold for the 30 steps of SetUp. The destruction comes last because the attack
    // needs unit 2 on the map.
    const Case cases[] = {
        {"attack", BuildUnitAttack(Unit(1), Unit(2)), 600},
        {"paradrop", BuildParadrop(Unit(1)), 900},
        {"destroy", BuildDestroy(Unit(2), 1), 720},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Add(c.record), RENDER_OK) << c.what;
        clock.Advance(c.ms - 1);
        EXPECT_FALSE(engine->IsAnimationDone()) << c.what;
        clock.Advance(1);
        EXPECT_TRUE(engine->IsAnimationDone()) << c.what;
    }
    EXPECT_EQ(U(2), nullptr);  // removed when its destruction ended
    ASSERT_EQ(Add(BuildExitUnit(Unit(1), 3)), RENDER_OK);
    // The flag is set when the exit's 480 ms are over, not when the command is accepted.
    EXPECT_FALSE(U(1)->exiting);
    clock.Advance(480);
    EXPECT_TRUE(engine->IsAnimationDone());
    EXPECT_TRUE(U(1)->exiting);
}

TEST_F(Animation, HurryEndsEverythingInOrder) {
    ASSERT_EQ(Add(BuildMoveSection(Section(0, 1, 10, 10, 10, 11))), RENDER_OK);
    ASSERT_EQ(Add(BuildMoveSection(Section(1, 1, 10, 11, 10, 12))), RENDER_OK);
    ASSERT_EQ(Add(BuildUnitAttack(Unit(1), Unit(2))), RENDER_OK);
    ASSERT_EQ(Add(BuildDestroy(Unit(2), 0)), RENDER_OK);
    ASSERT_EQ(Add(BuildSetDamageState(Unit(1), LIGHT_SMOKE, 1)), RENDER_OK);
    EXPECT_FALSE(engine->IsAnimationDone());
    engine->HurryAnimation();
    EXPECT_TRUE(engine->IsAnimationDone());
    // Both sections, the attack and the destruction are ended in turn, so the damage change queued
    // last is applied too.
    EXPECT_EQ(U(1)->hex.row, 12);
    EXPECT_EQ(U(1)->damage, 1);
    EXPECT_EQ(U(2), nullptr);
    EXPECT_EQ(engine->QueuedCommands(), 0u);
}

TEST_F(Animation, AFullQueueAnswersBusyAndMakesRoomForTheRetry) {
    ASSERT_EQ(Add(BuildMoveSection(Section(0, 0, 10, 10, 10, 11))), RENDER_OK);
    size_t queued = 0;
    HRESULT answer = RENDER_OK;
    // The clock stands still, so the move keeps holding the queue while it fills. The bound of
    // 5000 ends the loop if the engine never answers busy.
    while (answer == RENDER_OK && queued < 5000) {
        answer = Add(BuildSetDamageState(Unit(1), LIGHT_SMOKE, 1));
        ++queued;
    }
    EXPECT_EQ(answer, RENDER_BUSY);
    // The count includes the refused command: kMaxQueued were taken and the next one was not.
    EXPECT_EQ(queued, kMaxQueued + 1);
    EXPECT_LT(engine->QueuedCommands(), kMaxQueued);
    EXPECT_EQ(Add(BuildSetDamageState(Unit(1), HEAVY_SMOKE, 1)), RENDER_OK);  // the retry
    engine->HurryAnimation();
    // The retry was queued last, so its damage of 3 replaces the 1 set by the commands before it.
    EXPECT_EQ(U(1)->damage, 3);
}

TEST_F(Animation, AMovingUnitIsDrawnAlongItsSection) {
    const Lattice& lat = LatticeFor(kZoomNormal);
    ASSERT_EQ(Add(BuildMoveSection(Section(0, 0, 10, 10, 12, 10))), RENDER_OK);
    Frame();
    int x, y, w, h;
    // Half of the section's 300 ms, so the middle of the counter should lie midway between the two
    // hex centres, give or take two pixels.
    clock.Advance(150);
    ASSERT_TRUE(engine->UnitScreenRect(rendrkit::UnitId(1), x, y, w, h));
    double sx0, sy0, sx1, sy1;
    engine->MapToScreen(lat.CentreX(10), lat.CentreY(10, 10), sx0, sy0);
    engine->MapToScreen(lat.CentreX(12), lat.CentreY(12, 10), sx1, sy1);
    EXPECT_NEAR(x + w / 2.0, (sx0 + sx1) / 2, 2.0);
    EXPECT_NEAR(y + h / 2.0, (sy0 + sy1) / 2, 2.0);
}

}  // namespace
