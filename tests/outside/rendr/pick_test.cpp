// Picks: the world point of a terrain pick turns back with WorldToHex into
// exactly the hex under the pointer, for every hex centre and for points
// just either side of hex edges, at every camera position and zoom and in
// the strategic view; a visible unit under the pointer is picked before the
// ground, a hidden one never; each pick gives one event.
#include "engineFixture.h"

namespace {

using namespace rendr;

class Picks : public EngineFixture {
public:
    // The hex WorldToHex gives for a terrain pick at a screen point, or
    // (-1, -1) when the pick is not of the terrain.
    HexRef PickedHex(int x, int y) {
        RenderPickRecord p = Pick(x, y);
        HexRef h;
        if (p.Kind != RDC_TERRAIN) return h;
        int32_t c = -1, r = -1;
        if (!WorldToHex(p.WorldX(), p.WorldY, c, r)) return h;
        h.column = c;
        h.row = r;
        return h;
    }
    // The hex drawn under a screen point.
    HexRef DrawnHex(int x, int y) {
        int mx, my;
        engine->ScreenToMap(x, y, mx, my);
        return LatticeFor(engine->StrategicView() ? kZoomStrategic : engine->Zoom()).HexAt(mx, my);
    }
};

TEST_F(Picks, EveryHexCentreAtEveryZoomAndCameraPlace) {
    struct View {
        int zoom, column, row;
    };
    const View views[] = {{kZoomNormal, 0, 0}, {kZoomNormal, 19, 16}, {kZoomNormal, 38, 33}, {kZoomFar, 10, 25},
                          {kZoomFar, 30, 5},   {kZoomClose, 5, 30},   {kZoomClose, 25, 12}};
    int checked = 0;
    for (const View& v : views) {
        engine->SetZoom(v.zoom);
        Centre(v.column, v.row);
        Frame();
        for (int c = 0; c < 39; ++c)
            for (int r = 0; r < (c % 2 ? 33 : 34); ++r) {
                int sx, sy;
                HexOnScreen(c, r, sx, sy);
                if (sx < 0 || sy < 0 || sx >= kScreenWidth || sy >= kScreenHeight) continue;
                HexRef h = PickedHex(sx, sy);
                ASSERT_EQ(h.column, c) << "zoom " << v.zoom << " view " << v.column << "," << v.row;
                ASSERT_EQ(h.row, r) << "zoom " << v.zoom << " view " << v.column << "," << v.row;
                ++checked;
            }
    }
    EXPECT_GT(checked, 600);
}

TEST_F(Picks, TheStrategicViewPicksEveryHexOfTheMap) {
    Exec(BuildToggleStratMap(true, 1));
    Deploy(1, 1, 10, 10, 0, 1);  // in the strategic view a unit does not hide its hex
    Frame();
    for (int c = 0; c < 39; ++c)
        for (int r = 0; r < (c % 2 ? 33 : 34); ++r) {
            int sx, sy;
            HexOnScreen(c, r, sx, sy);
            HexRef h = PickedHex(sx, sy);
            ASSERT_EQ(h.column, c);
            ASSERT_EQ(h.row, r);
        }
}

TEST_F(Picks, PointsBesideHexEdgesPickTheHexDrawnThere) {
    Centre(18, 15);
    Frame();
    // Sweep lines across many edges: every pixel on them.
    int checked = 0;
    for (int y = 20; y < 460; y += 7) {
        for (int x = 0; x < kScreenWidth; ++x) {
            HexRef drawn = DrawnHex(x, y);
            HexRef picked = PickedHex(x, y);
            ASSERT_EQ(picked.column, drawn.column) << x << "," << y;
            ASSERT_EQ(picked.row, drawn.row) << x << "," << y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40000);
}

TEST_F(Picks, UnitsArePickedBeforeTheGroundAndHiddenOnesNever) {
    Centre(12, 12);
    Deploy(1, 1, 12, 12, 0, 1);
    Deploy(2, 8, 12, 12, 0, 1);  // an aircraft over it, drawn up and to the right
    Deploy(3, 2, 13, 12, 1, 0);
    Exec(BuildSetVisibleState(Unit(3), false, 1));
    Frame();
    int x, y, w, h;
    ASSERT_TRUE(engine->UnitScreenRect(rendrkit::UnitId(1), x, y, w, h));
    RenderPickRecord p = Pick(x + 2, y + h - 3, MK_RBUTTON);
    EXPECT_EQ(p.Kind, RDC_UNIT);
    EXPECT_EQ(p.Subject, rendrkit::UnitId(1));
    EXPECT_EQ(p.MouseAction, static_cast<uint32_t>(MK_RBUTTON));
    // Where the two overlap, the aircraft drawn on top.
    int ax, ay, aw, ah;
    ASSERT_TRUE(engine->UnitScreenRect(rendrkit::UnitId(2), ax, ay, aw, ah));
    p = Pick(ax + 3, ay + ah - 3, UK_MOUSE_WAIT_OVER);
    EXPECT_EQ(p.Kind, RDC_UNIT);
    EXPECT_EQ(p.Subject, rendrkit::UnitId(2));
    EXPECT_EQ(p.MouseAction, UK_MOUSE_WAIT_OVER);
    // The hidden unit's hex gives its terrain.
    int sx, sy;
    HexOnScreen(13, 12, sx, sy);
    p = Pick(sx, sy);
    EXPECT_EQ(p.Kind, RDC_TERRAIN);
    // In the flyover no unit is picked.
    Exec(BuildToggleVisibilitySuppression(true, 1));
    Frame();
    p = Pick(x + 2, y + h - 3);
    EXPECT_EQ(p.Kind, RDC_TERRAIN);
}

TEST_F(Picks, OffTheMapAndOffTheScreenAreClicksOnly) {
    Centre(0, 0);
    Frame();
    EXPECT_EQ(Pick(2, 2).Kind, RDC_CLICK_ONLY);  // the table beyond the map's corner
    EXPECT_EQ(Pick(-5, 100).Kind, RDC_CLICK_ONLY);
    EXPECT_EQ(Pick(900, 100).Kind, RDC_CLICK_ONLY);
    // Row 33 of an odd column is off the map.
    Centre(36, 32);
    Frame();
    int sx, sy;
    HexOnScreen(37, 33, sx, sy);
    EXPECT_EQ(Pick(sx, sy).Kind, RDC_CLICK_ONLY);
    HexOnScreen(36, 33, sx, sy);
    EXPECT_EQ(Pick(sx, sy).Kind, RDC_TERRAIN);
}

TEST_F(Picks, EventsWaitInOrderAndAreHandedOutWhole) {
    Frame();
    EXPECT_EQ(engine->GetPendingEventSize(), 0);
    HRESULT result = 0;
    DWORD length = 64;
    uint8_t buffer[64];
    engine->GetEvent(&result, buffer, &length, 100);
    EXPECT_EQ(result, RENDER_NO_EVENT);
    ASSERT_EQ(Add(BuildUserPick({400, 200, MK_LBUTTON}, 1)), RENDER_OK);
    ASSERT_EQ(Add(BuildUserPick({-1, 200, MK_RBUTTON}, 1)), RENDER_OK);
    EXPECT_EQ(engine->GetPendingEventSize(), 24);
    length = 10;
    engine->GetEvent(&result, buffer, &length, 100);
    EXPECT_EQ(result, RENDER_BUFFER_TOO_SMALL);
    EXPECT_EQ(length, 24u);
    engine->GetEvent(&result, nullptr, &length, 100);
    EXPECT_EQ(result, RENDER_BUFFER_TOO_SMALL);
    engine->GetEvent(&result, buffer, nullptr, 100);
    EXPECT_EQ(result, E_INVALIDARG);
    length = sizeof buffer;
    engine->GetEvent(&result, buffer, &length, 100);
    ASSERT_EQ(result, RENDER_OK);
    ASSERT_EQ(length, 24u);
    RenderPickRecord p;
    ASSERT_TRUE(ReadRenderPickRecord(buffer, length, p));
    EXPECT_EQ(p.Kind, RDC_TERRAIN);
    EXPECT_EQ(p.MouseAction, static_cast<uint32_t>(MK_LBUTTON));
    for (int i = 4; i < 12; ++i) EXPECT_EQ(buffer[i], 0);
    length = sizeof buffer;
    engine->GetEvent(&result, buffer, &length, 100);
    ASSERT_EQ(result, RENDER_OK);
    ASSERT_TRUE(ReadRenderPickRecord(buffer, length, p));
    EXPECT_EQ(p.Kind, RDC_CLICK_ONLY);
    EXPECT_EQ(engine->GetPendingEventSize(), 0);
}

TEST_F(Picks, APickFindsWhatTheLastFrameShowed) {
    Centre(10, 10);
    Frame();
    int sx, sy;
    HexOnScreen(10, 10, sx, sy);
    // The camera moves after the frame: the pick still means the hex seen.
    Centre(30, 25);
    HexRef h = PickedHex(sx, sy);
    EXPECT_EQ(h.column, 10);
    EXPECT_EQ(h.row, 10);
}

}  // namespace
