/*
 * Builds one fixed scene by sending records through the fixture: units are deployed first, then
 * given their states, then hexes are marked, and a move is queued and run part of the way by the
 * fake clock. Most records are executed at once, while the highlight and the move sections go
 * through the engine's command queue. The console, chat and cursor pictures are painted into
 * locked surfaces and handed over last. The golden tests compare the result pixel for pixel, so a
 * changed position, colour or clock step here changes their pictures.
 */
#include "goldenScene.h"

#include "rendrPixels.h"
#include "rendrShapes.h"

namespace goldenScene {

namespace {

// Exec a record built for the engine.
void Highlight(EngineFixture& f) {
    HighlightRunRecord h;
    // Reach of the unit at (15, 14): its own hex, the hexes around, an attack.
    for (int c = 13; c <= 17; ++c)
        for (int r = 12; r <= 16; ++r) {
            // The attack hex is tested before the distance, so (17, 14), only 2 away, gets the
            // attack mark alone. The distance is a plain sum of column and row offsets: the corner
            // (17, 16) gives 2 + 2 = 4, keeps zero marks and is not added.
            uint32_t marks = 0;
            if (c == 15 && r == 14)
                marks = HEX_MARK_OWN | HEX_MARK_MOVE;
            else if (c == 17 && r == 14)
                marks = HEX_MARK_ATTACK;
            else if (std::abs(c - 15) + std::abs(r - 14) <= 3)
                marks = HEX_MARK_MOVE;
            if (marks) h.AddHex(c, r, marks);
        }
    EXPECT_EQ(f.Add(h.Data(), h.Length()), RENDER_OK);
}

// The caller owns the returned surface and releases it. The checks are EXPECT because ASSERT needs
// a function that returns void.
IDirectDrawSurface4* Surface(EngineFixture& f, int w, int h, uint16_t key) {
    IDirectDraw4* dd = nullptr;
    EXPECT_TRUE(f.engine->GetDirectDraw(&dd));
    IDirectDrawSurface4* s = rendrkit::MakeImageSurface(dd, w, h, key);
    EXPECT_NE(s, nullptr);
    return s;
}

// Fills the surface with its colour key and then lets f draw on top, so whatever f leaves
// untouched stays transparent. The key must be the one the surface was made with.
template <class F>
void Paint(IDirectDrawSurface4* s, uint16_t key, F&& f) {
    DDSURFACEDESC2 desc{};
    // DirectDraw requires the size to be filled in before the call.
    desc.dwSize = sizeof desc;
    ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    rendr::PixelCanvas cv;
    cv.W = static_cast<int>(desc.dwWidth);
    cv.H = static_cast<int>(desc.dwHeight);
    cv.px = static_cast<uint16_t*>(desc.lpSurface);
    // The surface gives its pitch in bytes and the canvas counts 16-bit pixels. The width would
    // not do in its place, since rows may be padded.
    cv.pitch = desc.lPitch / 2;
    for (int y = 0; y < cv.H; ++y)
        for (int x = 0; x < cv.W; ++x) cv.At(x, y) = key;
    f(cv);
    s->Unlock(nullptr);
}

}  // namespace

void HandOverImages(EngineFixture& f) {
    using namespace rendr;
    const uint16_t magenta = 0xF81F;
    IDirectDrawSurface4* console = Surface(f, 800, 128, magenta);
    Paint(console, magenta, [](PixelCanvas& cv) {
        // A slanted panel like the battle console's.
        shapes::Point panel[4] = {{0, 26}, {800, 26}, {800, 128}, {0, 128}};
        shapes::ConvexPolygon(cv, panel, 4, Rgb{58, 52, 44});
        shapes::Point top[4] = {{262, 5}, {535, 5}, {535, 27}, {262, 27}};
        shapes::ConvexPolygon(cv, top, 4, Rgb{74, 66, 54});
        shapes::Rect(cv, 92, 100, 652, 126, Rgb{110, 98, 80});
        // Five boxes, 106 wide and 112 apart: the first runs from 94 to 200, the last from 542 to
        // 648, inside the bar drawn just before.
        for (int k = 0; k < 5; ++k) shapes::Rect(cv, 94 + 112 * k, 102, 200 + 112 * k, 124, Rgb{150, 136, 108});
        shapes::Rect(cv, 547, 51, 647, 85, Rgb{90, 84, 70});
    });
    HRESULT r = 0;
    f.engine->SetConsoleImage(&r, 100, console, 0);
    EXPECT_EQ(r, RENDER_OK);
    // Released before any frame is drawn, so the engine cannot count on the caller to keep the
    // picture alive. The chat and cursor surfaces are treated the same way.
    console->Release();

    IDirectDrawSurface4* chat = Surface(f, 256, 256, 0);
    Paint(chat, 0, [](PixelCanvas& cv) {
        shapes::Rect(cv, 2, 200, 150, 212, Rgb{255, 150, 76});
        shapes::Rect(cv, 2, 216, 120, 228, Rgb{122, 145, 188});
    });
    f.engine->SetChatImage(&r, 100, chat, 0);
    EXPECT_EQ(r, RENDER_OK);
    chat->Release();

    IDirectDrawSurface4* cursor = Surface(f, 32, 32, 0);
    Paint(cursor, 0, [](PixelCanvas& cv) {
        shapes::Point arrow[3] = {{16, 16}, {28, 22}, {21, 27}};
        shapes::ConvexPolygon(cv, arrow, 3, Rgb{250, 250, 250});
    });
    f.engine->SetCursorImage(&r, 100, cursor, 0);
    EXPECT_EQ(r, RENDER_OK);
    cursor->Release();
    // Puts the pointer at a fixed place, x in the low word and y in the high word, so that the
    // cursor picture lands on the same pixels every time.
    f.engine->WndProc(WM_MOUSEMOVE, 0, MAKELPARAM(520, 330));
}

void Build(EngineFixture& f) {
    f.Centre(16, 13);
    // Side 0 in its two blue-grey shades, side 1 in its two orange ones.
    f.Deploy(1, 1, 15, 14, 0, 1);   // infantry: the active unit
    f.Deploy(2, 2, 14, 12, 0, 1);   // armour
    f.Deploy(3, 6, 13, 15, 0, 3);   // artillery, the second player of the side
    f.Deploy(4, 8, 14, 12, 0, 1);   // a fighter over the armour
    f.Deploy(5, 3, 12, 13, 0, 3);   // reconnaissance, on the move
    f.Deploy(10, 1, 17, 14, 1, 0);  // enemy infantry under attack
    f.Deploy(11, 4, 18, 12, 1, 0);  // anti-tank gun in the town
    f.Deploy(12, 5, 19, 14, 1, 2);  // a fortification
    f.Deploy(13, 2, 20, 12, 1, 2);  // enemy armour
    f.Deploy(14, 7, 18, 16, 1, 0);  // air defence
    f.Deploy(15, 1, 20, 15, 1, 0);  // hidden: never drawn
    // Has to follow the deployment, because Deploy itself ends by making the unit visible.
    f.Exec(BuildSetVisibleState(EngineFixture::Unit(15), false, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildSetDamageState(EngineFixture::Unit(10), LIGHT_SMOKE, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildSetDamageState(EngineFixture::Unit(13), HEAVY_SMOKE, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildSetDamageState(EngineFixture::Unit(3), MODERATE_SMOKE, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildChangeAmmoState(EngineFixture::Unit(2), kAmmoLow, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildChangeAmmoState(EngineFixture::Unit(3), kAmmoNone, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildUnitOutOfActions(EngineFixture::Unit(2), RDR_FLAG_IMMEDIATE));
    f.Exec(BuildShowEntrenchment(EngineFixture::Unit(11), true));
    int32_t x, y;
    // x and y are reused for each marked hex, so every World call must come right before the
    // records built from it.
    EngineFixture::World(18, 12, x, y);
    f.Exec(BuildCreateKeyHex(x, y, 0, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildCapturedHex({4, 0, x, y}, RDR_FLAG_IMMEDIATE));
    EngineFixture::World(17, 13, x, y);
    f.Exec(BuildCreateKeyHex(x, y, 0, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildCapturedHex({4, 0, x, y}, RDR_FLAG_IMMEDIATE));
    EngineFixture::World(19, 13, x, y);
    f.Exec(BuildCreateKeyHex(x, y, 1, RDR_FLAG_IMMEDIATE));
    f.Exec(BuildCapturedHex({1, 1, x, y}, RDR_FLAG_IMMEDIATE));
    EngineFixture::World(10, 16, x, y);
    f.Exec(BuildCreateExitHex(x, y, 2));
    Highlight(f);
    // The reconnaissance unit drives three hexes east along the road.
    const int path[4][2] = {{12, 13}, {13, 13}, {14, 13}, {15, 13}};
    // Each section starts where the one before ended, so four path points give three sections.
    // LastSection is the index of the final one, 2, not their count.
    for (int i = 0; i < 3; ++i) {
        MoveSection m;
        m.UnitID = EngineFixture::Unit(5);
        m.Section = i;
        m.LastSection = 2;
        EngineFixture::World(path[i][0], path[i][1], m.StartX, m.StartY);
        EngineFixture::World(path[i + 1][0], path[i + 1][1], m.EndX, m.EndY);
        EXPECT_EQ(f.Add(BuildMoveSection(m)), RENDER_OK);
    }
    // A section lasts ten times MovementSteps in milliseconds, so this is one whole section and
    // half of the next. With 20 steps it would be 200 + 100 = 300 ms.
    f.clock.Advance(f.engine->MovementSteps() * 10 + f.engine->MovementSteps() * 5);
    HandOverImages(f);
}

}  // namespace goldenScene
