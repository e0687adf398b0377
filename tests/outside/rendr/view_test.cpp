// The camera and what lies over the view: centring, scrolling with the arrow
// keys, the window's edge and a right-button drag, the zoom keys, the edge
// of the map; the console, chat and cursor images; the last frame kept.
#include "engineFixture.h"
#include "goldenScene.h"
#include "win/testhooks.h"

namespace {

using namespace rendr;

class View : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine->StartRendering());
        Centre(19, 16);
        Frame();
    }
    void Camera(double& x, double& y) { engine->CameraCentre(x, y); }
};

TEST_F(View, ArrowKeysScrollWhileHeld) {
    double x0, y0, x1, y1;
    Camera(x0, y0);
    engine->WndProc(WM_KEYDOWN, VK_LEFT, 0);
    engine->WndProc(WM_KEYDOWN, VK_DOWN, 0);
    clock.Advance(100);
    Frame();
    Camera(x1, y1);
    EXPECT_NEAR(x1, x0 - 70, 1.0);  // 700 map pixels a second
    EXPECT_NEAR(y1, y0 + 70, 1.0);
    engine->WndProc(WM_KEYUP, VK_LEFT, 0);
    engine->WndProc(WM_KEYUP, VK_DOWN, 0);
    clock.Advance(100);
    Frame();
    double x2, y2;
    Camera(x2, y2);
    EXPECT_EQ(x2, x1);
    EXPECT_EQ(y2, y1);
}

TEST_F(View, TheWindowEdgeScrollsAndTheConsoleRowsDoNot) {
    double x0, y0, x1, y1;
    Camera(x0, y0);
    engine->WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(799, 200));
    clock.Advance(50);
    Frame();
    Camera(x1, y1);
    EXPECT_GT(x1, x0 + 20);
    EXPECT_EQ(y1, y0);
    // Over the console the edge is left alone; without focus too.
    engine->WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(0, 550));
    clock.Advance(50);
    Frame();
    double x2, y2;
    Camera(x2, y2);
    EXPECT_EQ(x2, x1);
    engine->WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(400, 0));
    engine->WndProc(WM_ACTIVATEAPP, 0, 0);
    clock.Advance(50);
    Frame();
    Camera(x2, y2);
    EXPECT_EQ(y2, y1);
}

TEST_F(View, ARightButtonDragMovesTheMapWithThePointer) {
    double x0, y0, x1, y1;
    Camera(x0, y0);
    engine->WndProc(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(400, 200));
    engine->WndProc(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(402, 201));  // a twitch is no drag
    Camera(x1, y1);
    EXPECT_EQ(x1, x0);
    engine->WndProc(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(340, 250));
    Camera(x1, y1);
    EXPECT_NEAR(x1, x0 + 60, 0.01);
    EXPECT_NEAR(y1, y0 - 50, 0.01);
    engine->WndProc(WM_RBUTTONUP, 0, MAKELPARAM(340, 250));
    engine->WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
    double x2, y2;
    Camera(x2, y2);
    EXPECT_EQ(x2, x1);
}

TEST_F(View, TheCameraStaysOverTheMapAndZoomKeepsThePlace) {
    Centre(0, 0);
    double x, y;
    Camera(x, y);
    EXPECT_EQ(x, kScreenWidth / 2);
    EXPECT_EQ(y, kViewHeight / 2);
    Centre(38, 33);
    Camera(x, y);
    EXPECT_EQ(x, LatticeFor(kZoomNormal).Width() - kScreenWidth / 2);
    EXPECT_EQ(y, LatticeFor(kZoomNormal).Height() - kViewHeight / 2);
    Centre(20, 15);
    engine->WndProc(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(engine->Zoom(), kZoomClose);
    engine->WndProc(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(engine->Zoom(), kZoomClose);
    Camera(x, y);
    EXPECT_NEAR(x, LatticeFor(kZoomClose).CentreX(20), 1.0);
    EXPECT_NEAR(y, LatticeFor(kZoomClose).CentreY(20, 15), 1.0);
    engine->WndProc(WM_KEYDOWN, VK_NEXT, 0);
    engine->WndProc(WM_KEYDOWN, VK_NEXT, 0);
    engine->WndProc(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(engine->Zoom(), kZoomFar);
}

TEST_F(View, ACentringCommandGlidesThereWhileRendering) {
    int32_t wx, wy;
    World(24, 18, wx, wy);
    ASSERT_EQ(Add(BuildCenterCamera(wx, wy, 1)), RENDER_OK);
    double x0, y0;
    Camera(x0, y0);
    EXPECT_LT(x0, LatticeFor(kZoomNormal).CentreX(24) - 50);  // not there yet
    clock.Advance(300);
    Frame();
    Camera(x0, y0);
    EXPECT_NEAR(x0, LatticeFor(kZoomNormal).CentreX(24), 1.0);
    EXPECT_NEAR(y0, LatticeFor(kZoomNormal).CentreY(24, 18), 1.0);
    // The frame is ready: the animation queue does not wait for the camera.
    EXPECT_TRUE(engine->IsAnimationDone());
}

TEST_F(View, ImagesLieOverTheViewAndTheLastFrameStays) {
    goldenScene::HandOverImages(*this);
    rendrkit::Picture frame = Frame();
    // The console's panel covers the bottom rows; its keyed corners show the map.
    EXPECT_EQ(frame.pixels[599 * 800 + 5], rendr::Pack565(rendr::Rgb{58, 52, 44}));
    EXPECT_NE(frame.pixels[480 * 800 + 5], rendr::Pack565(rendr::Rgb{58, 52, 44}));
    // The chat's black is clear.
    EXPECT_EQ(frame.pixels[(kViewHeight - 256 - 6 + 205) * 800 + 20], rendr::Pack565(rendr::Rgb{255, 150, 76}));
    // The cursor follows the mouse.
    engine->WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    frame = Frame();
    EXPECT_EQ(frame.pixels[(100 + 6) * 800 + 100 + 6], rendr::Pack565(rendr::Rgb{250, 250, 250}));
    // A null image takes it away.
    HRESULT r = 1;
    engine->SetCursorImage(&r, 100, nullptr, 0);
    EXPECT_EQ(r, RENDER_OK);
    EXPECT_NE(Frame().pixels[(100 + 6) * 800 + 100 + 6], rendr::Pack565(rendr::Rgb{250, 250, 250}));
    // The last frame stays in the display surface after rendering stops,
    // and the timer no longer draws over it.
    rendrkit::Picture last = Frame();
    ASSERT_TRUE(engine->StopRendering());
    EXPECT_FALSE(engine->IsRendering());
    Centre(5, 5);
    clock.Advance(500);
    engine->OnTimer();
    rendrkit::Picture kept = Display();
    int differing = rendrkit::CountDifferences(kept, last);
    EXPECT_EQ(differing, 0);
}

TEST_F(View, AnImageThatCannotBeReadIsRefusedAndTheOldOneKept) {
    goldenScene::HandOverImages(*this);
    IDirectDraw4* dd = nullptr;
    ASSERT_TRUE(engine->GetDirectDraw(&dd));
    IDirectDrawSurface4* lost = rendrkit::MakeImageSurface(dd, 800, 128, 0);
    ASSERT_NE(lost, nullptr);
    lost->MakeLost();
    tfxkit::debugCapture_c debug;
    HRESULT r = RENDER_OK;
    engine->SetConsoleImage(&r, 100, lost, 0);
    EXPECT_EQ(r, DDERR_SURFACELOST);
    EXPECT_TRUE(debug.Saw("SetConsoleImage refused: the surface cannot be read"));
    EXPECT_EQ(Frame().pixels[599 * 800 + 5], rendr::Pack565(rendr::Rgb{58, 52, 44}));
    lost->Release();
}

TEST_F(View, TheStrategicViewShowsTheWholeMapWithoutTheConsole) {
    goldenScene::HandOverImages(*this);
    Exec(BuildToggleStratMap(true, 1));
    rendrkit::Picture frame = Frame();
    EXPECT_NE(frame.pixels[599 * 800 + 5], rendr::Pack565(rendr::Rgb{58, 52, 44}));
    // Every hex lies on the screen.
    const Lattice& lat = LatticeFor(kZoomStrategic);
    for (int c : {0, 38})
        for (int r : {0, 33}) {
            double sx, sy;
            engine->MapToScreen(lat.CentreX(c), lat.CentreY(c, r), sx, sy);
            EXPECT_GE(sx, 0);
            EXPECT_LT(sx, 800);
            EXPECT_GE(sy, 0);
            EXPECT_LT(sy, 600);
        }
}

}  // namespace

namespace {

class Frames : public EngineFixture {};

// A frame drawn only where things moved is the frame drawn whole.
TEST_F(Frames, FramesDrawnInPartAreTheFramesDrawnWhole) {
    goldenScene::Build(*this);
    ASSERT_TRUE(engine->StartRendering());
    ASSERT_TRUE(engine->ComposeFrame(true));
    int partialBefore = engine->PartialFrames();
    std::vector<uint16_t> whole(800 * 600);
    for (int i = 0; i < 16; ++i) {
        clock.Advance(37);
        engine->WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(300 + i * 9, 200 + i * 5));
        if (i == 6) {
            ASSERT_EQ(Add(BuildUnitAttack(Unit(1), Unit(10))), RENDER_OK);
        }
        ASSERT_TRUE(engine->ComposeFrame(true));
        std::vector<uint16_t> shown;
        int w = 0, h = 0;
        ASSERT_TRUE(tfxhooks::LastPresentedFrame(shown, w, h));
        engine->ComposeInto(whole.data(), 800);
        int differ = 0;
        for (size_t k = 0; k < whole.size(); ++k) differ += whole[k] != shown[k];
        ASSERT_EQ(differ, 0) << "frame " << i;
    }
    EXPECT_GT(engine->PartialFrames(), partialBefore + 8);
}

}  // namespace
