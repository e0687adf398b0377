// The camera and the player's hands on it: centring, scrolling by the arrow
// keys, the window's edge and a drag with the right button, the zoom keys,
// the strategic view; and picks, which find what the last frame showed under
// the pointer.
#include <algorithm>
#include <cmath>

#include "rendrEngine.h"
#include "win/winapi.h"

namespace rendr {

namespace {

// Keeps the camera as a point in hex units (m_camU, m_camV) and turns it into map pixels through
// the lattice of the current zoom, so a change of zoom holds the same place in view. Window
// messages mostly record keys, pointer and drag state, though a drag moves the camera and the page
// keys change the zoom at once. UpdateCamera then applies glides, held keys and the edge scroll by
// elapsed time, and ClampCamera keeps the view on the map. ResolvePick borrows the camera of the
// last shown frame, looks for a unit, then for terrain, and queues the answer as bytes in
// m_events.
constexpr int kViewCentreX = kScreenWidth / 2;
constexpr int kViewCentreY = kViewHeight / 2;
constexpr double kKeyScroll = 700.0;  // map pixels a second
constexpr double kEdgeScroll = 640.0;
constexpr int kEdgeZone = 4;
constexpr DWORD kGlideMs = 260;

// The unsigned difference is read as signed, so it stays right when the clock wraps: now = 5 and
// then = 0xFFFFFFFB give 10. A time slightly ahead of now comes out negative, which UpdateCamera
// clamps to 0.
int32_t Since(DWORD now, DWORD then) { return static_cast<int32_t>(now - then); }

// Where the whole map lies on the screen in the strategic view.
void StrategicOrigin(int& x, int& y) {
    const Lattice& lat = LatticeFor(kZoomStrategic);
    // A map smaller than the screen gets a negative origin: 100 pixels narrower gives -50, and its
    // left edge shows at screen x 50.
    x = (lat.Width() - kScreenWidth) / 2;
    y = (lat.Height() - kScreenHeight) / 2;
}

}  // namespace

// u counts column pitches and v row pitches from the centre of hex (0, 0), so the result does not
// depend on the pixel size of the zoom.
void RendrEngine::HexUnits(double mx, double my, double& u, double& v) const {
    const Lattice& lat = LatticeFor(m_zoom);
    u = (mx - lat.CentreX(0)) / lat.Pitch();
    v = (my - lat.CentreY(0, 0)) / lat.RowPitch();
}

// Undoes HexUnits, but only while m_zoom is the same in both calls.
void RendrEngine::UnitsToMap(double u, double v, double& mx, double& my) const {
    const Lattice& lat = LatticeFor(m_zoom);
    mx = lat.CentreX(0) + u * lat.Pitch();
    my = lat.CentreY(0, 0) + v * lat.RowPitch();
}

void RendrEngine::CameraCentre(double& x, double& y) const { UnitsToMap(m_camU, m_camV, x, y); }

void RendrEngine::ClampCamera() {
    const Lattice& lat = LatticeFor(m_zoom);
    double mx, my;
    UnitsToMap(m_camU, m_camV, mx, my);
    double lowX = kViewCentreX, highX = lat.Width() - (kScreenWidth - kViewCentreX);
    double lowY = kViewCentreY, highY = lat.Height() - (kViewHeight - kViewCentreY);
    // On a map smaller than the view the upper limit falls below the lower one, a range for which
    // std::clamp is undefined, so that axis is centred instead.
    mx = highX < lowX ? lat.Width() / 2.0 : std::clamp(mx, lowX, highX);
    my = highY < lowY ? lat.Height() / 2.0 : std::clamp(my, lowY, highY);
    HexUnits(mx, my, m_camU, m_camV);
}

void RendrEngine::ScrollBy(double dx, double dy) {
    const Lattice& lat = LatticeFor(m_zoom);
    m_camU += dx / lat.Pitch();
    m_camV += dy / lat.RowPitch();
    // A running glide would overwrite the new place at the next UpdateCamera, so it ends here.
    m_gliding = false;
    ClampCamera();
}

void RendrEngine::CentreOnMapPoint(double mx, double my, bool glide) {
    double u, v;
    HexUnits(mx, my, u, v);
    double oldU = m_camU, oldV = m_camV;
    m_camU = u;
    m_camV = v;
    // Clamped before the distance is measured, so a glide ends where the camera may stand, and a
    // goal that clamps back to the present place starts none.
    ClampCamera();
    // A short glide when the place is near, a jump when it is far.
    double du = (m_camU - oldU) * LatticeFor(m_zoom).Pitch(), dv = (m_camV - oldV) * LatticeFor(m_zoom).RowPitch();
    if (glide && std::sqrt(du * du + dv * dv) < kScreenWidth * 1.5 && (du != 0 || dv != 0)) {
        m_glideFromU = oldU;
        m_glideFromV = oldV;
        m_glideToU = m_camU;
        m_glideToV = m_camV;
        m_glideStart = timeGetTime();
        m_gliding = true;
        // The camera returns to its old place, and UpdateCamera carries it to the goal from there.
        m_camU = oldU;
        m_camV = oldV;
    } else {
        m_gliding = false;
    }
}

void RendrEngine::SetZoom(int zoom) {
    zoom = std::clamp(zoom, kZoomFar, kZoomClose);
    // The layer's own zoom is compared too, so a layer still at another zoom is reset even when
    // m_zoom already matches.
    if (zoom == m_zoom && m_layer.Zoom() == zoom) return;
    // A glide is finished at once, so the new zoom opens on its goal and not on a point halfway.
    if (m_gliding) {
        m_camU = m_glideToU;
        m_camV = m_glideToV;
        m_gliding = false;
    }
    m_zoom = zoom;
    m_layer.Reset(zoom, TerrainKey());
    // Each zoom shows a different stretch of the map, so a centre allowed before may now lie too
    // near the edge.
    ClampCamera();
}

void RendrEngine::UpdateCamera(DWORD now) {
    // The first update has no earlier time and scrolls nothing. The cap of 100 ms keeps a stall
    // from becoming a leap: one held arrow key moves at most 70 pixels per update.
    double dt = m_updated ? std::clamp(Since(now, m_lastUpdate), 0, 100) / 1000.0 : 0.0;
    m_lastUpdate = now;
    m_updated = true;
    if (m_gliding) {
        double t = std::clamp(Since(now, m_glideStart) / static_cast<double>(kGlideMs), 0.0, 1.0);
        // Fast at first and slow at the end: at half the time, t = 0.5, e is already 0.75.
        double e = 1 - (1 - t) * (1 - t);
        m_camU = m_glideFromU + (m_glideToU - m_glideFromU) * e;
        m_camV = m_glideFromV + (m_glideToV - m_glideFromV) * e;
        if (t >= 1) m_gliding = false;
    }
    // Glides are advanced above this return, so they go on even in the strategic view.
    if (!m_rendering || m_strategic || dt <= 0) return;
    double dx = 0, dy = 0;
    if (m_keyLeft) dx -= kKeyScroll;
    if (m_keyRight) dx += kKeyScroll;
    if (m_keyUp) dy -= kKeyScroll;
    if (m_keyDown) dy += kKeyScroll;
    // Until a mouse move has arrived the pointer's place is unknown, and it must not start a
    // scroll. Edge and key speeds add up: the left key with the pointer at the left edge gives
    // 1340 pixels a second.
    if (m_mouseSeen && m_active && !m_dragging && m_mouseY < kViewHeight) {
        if (m_mouseX < kEdgeZone) dx -= kEdgeScroll;
        if (m_mouseX >= kScreenWidth - kEdgeZone) dx += kEdgeScroll;
        if (m_mouseY < kEdgeZone) dy -= kEdgeScroll;
    }
    if (m_suppressed && dx == 0 && dy == 0 && !m_dragging) {
        // The flyover: a slow drift over the field.
        double t = now / 1000.0;
        dx = std::cos(t * 0.21) * 26.0;
        dy = std::sin(t * 0.13) * 20.0;
    }
    // ScrollBy also ends a glide, so scrolling, the flyover's drift included, takes over from it.
    if (dx != 0 || dy != 0) ScrollBy(dx * dt, dy * dt);
}

void RendrEngine::ScreenToMap(int sx, int sy, int& mx, int& my) const {
    if (m_strategic) {
        int ox, oy;
        StrategicOrigin(ox, oy);
        mx = sx + ox;
        my = sy + oy;
        return;
    }
    double cx, cy;
    UnitsToMap(m_camU, m_camV, cx, cy);
    // The centre is floored before the screen offset is added, so the map shifts by whole pixels.
    mx = sx + static_cast<int>(std::floor(cx)) - kViewCentreX;
    my = sy + static_cast<int>(std::floor(cy)) - kViewCentreY;
}

void RendrEngine::MapToScreen(double mx, double my, double& sx, double& sy) const {
    int ox, oy;
    // Taking the origin from ScreenToMap gives both directions the same rounding, in either view.
    ScreenToMap(0, 0, ox, oy);
    sx = mx - ox;
    sy = my - oy;
}

LRESULT RendrEngine::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The lock is a plain std::mutex held for the whole message, so nothing called from here may
    // take it again.
    std::lock_guard<std::mutex> guard(m_lock);
    // The halves of lParam are signed: a pointer left of the window must give -1, not 65535.
    const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    switch (message) {
    case WM_MOUSEMOVE:
        m_mouseX = x;
        m_mouseY = y;
        m_mouseSeen = true;
        // The button is checked on each move, so a release that never reached this window still
        // ends the drag.
        if (m_dragArmed && (wParam & MK_RBUTTON)) {
            // A small slip during a right click must not move the map: 2 across and 2 down is
            // still a click, 3 and 2 starts a drag.
            if (!m_dragging && std::abs(x - m_dragX) + std::abs(y - m_dragY) > 4) m_dragging = true;
            if (m_dragging) {
                const Lattice& lat = LatticeFor(m_zoom);
                // Reckoned from the camera at the press and not from the last move, so errors do
                // not add up and the ground follows the pointer.
                m_camU = m_dragU - static_cast<double>(x - m_dragX) / lat.Pitch();
                m_camV = m_dragV - static_cast<double>(y - m_dragY) / lat.RowPitch();
                m_gliding = false;
                ClampCamera();
            }
        } else {
            m_dragArmed = m_dragging = false;
        }
        break;
    case WM_RBUTTONDOWN:
        m_mouseX = x;
        m_mouseY = y;
        if (m_rendering && !m_strategic) {
            m_dragArmed = true;
            m_dragging = false;
            m_dragX = x;
            m_dragY = y;
            m_dragU = m_camU;
            m_dragV = m_camV;
        }
        break;
    case WM_RBUTTONUP: m_dragArmed = m_dragging = false; break;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        bool down = message == WM_KEYDOWN;
        // Bit 30 tells that the key was already down, so holding a page key changes the zoom by
        // one step only.
        bool repeat = down && (lParam & (1 << 30)) != 0;
        switch (wParam) {
        // A release clears the flag in any state, while a press counts only during rendering.
        case VK_LEFT: m_keyLeft = down && m_rendering; break;
        case VK_RIGHT: m_keyRight = down && m_rendering; break;
        case VK_UP: m_keyUp = down && m_rendering; break;
        case VK_DOWN: m_keyDown = down && m_rendering; break;
        case VK_PRIOR:
            if (down && !repeat && m_rendering && !m_strategic) SetZoom(m_zoom + 1);
            break;
        case VK_NEXT:
            if (down && !repeat && m_rendering && !m_strategic) SetZoom(m_zoom - 1);
            break;
        default: break;
        }
        break;
    }
    case WM_ACTIVATEAPP:
        m_active = wParam != 0;
        // Releases made while another program is active do not arrive here, and a key left marked
        // as held would scroll on.
        if (!m_active) {
            m_dragArmed = m_dragging = false;
            m_keyLeft = m_keyRight = m_keyUp = m_keyDown = false;
        }
        break;
    default: break;
    }
    return 0;
}

// ---- Picks ----------------------------------------------------------------------------

bool RendrEngine::UnitScreenRect(uint32_t id, int& x, int& y, int& w, int& h) {
    // Laid out for the present moment, unlike ResolvePick, which uses the time of the last frame.
    // The outputs stay untouched when the unit is not drawn.
    for (const DrawnUnit& d : LayoutUnits(timeGetTime())) {
        if (d.unit->id != id) continue;
        x = d.x;
        y = d.y;
        w = d.w;
        h = d.h;
        return true;
    }
    return false;
}

void RendrEngine::ResolvePick(int32_t x, int32_t y, uint32_t action) {
    RenderPickRecord pick;
    pick.Kind = RDC_CLICK_ONLY;
    pick.MouseAction = action;
    // What the pointer is on in the frame last drawn: its camera, zoom and view.
    double saveU = m_camU, saveV = m_camV;
    int saveZoom = m_zoom;
    bool saveStrategic = m_strategic;
    // ScreenToMap reads the camera members directly, so the shown values are swapped in for the
    // search. They must be put back below on every path.
    if (m_shownValid) {
        m_camU = m_shownU;
        m_camV = m_shownV;
        m_strategic = m_shownStrategic;
        if (m_shownZoom != m_zoom) m_zoom = m_shownZoom;
    }
    const Lattice& lat = m_strategic ? LatticeFor(kZoomStrategic) : LatticeFor(m_zoom);
    if (x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight) {
        bool found = false;
        if (!m_strategic) {
            // The unit drawn on top first.
            std::vector<DrawnUnit> drawn = LayoutUnits(m_shownValid ? m_shownTime : timeGetTime());
            for (auto it = drawn.rbegin(); it != drawn.rend() && !found; ++it) {
                // The right and bottom edges do not count: x = 10 with w = 40 covers 10 to 49.
                if (x >= it->x && x < it->x + it->w && y >= it->y && y < it->y + it->h) {
                    pick.Kind = RDC_UNIT;
                    pick.Subject = it->unit->id;
                    found = true;
                }
            }
        }
        if (!found) {
            int mx, my;
            ScreenToMap(x, y, mx, my);
            HexRef hex;
            int32_t wx = 0, wy = 0;
            if (lat.PickWorldPoint(mx, my, hex, wx, wy)) {
                pick.Kind = RDC_TERRAIN;
                // Subject holds a unit's id or the terrain point's x, depending on Kind. A
                // negative x keeps its bits through the cast.
                pick.Subject = static_cast<uint32_t>(wx);
                pick.WorldY = wy;
            }
        }
    }
    m_camU = saveU;
    m_camV = saveV;
    m_zoom = saveZoom;
    m_strategic = saveStrategic;
    uint8_t bytes[kRenderPickRecordSize];
    WriteRenderPickRecord(pick, bytes);
    if (m_events.size() >= kMaxEvents) {
        DebugLine("pick events not fetched: the oldest is dropped");
        m_events.pop_front();
    }
    m_events.emplace_back(bytes, bytes + sizeof bytes);
}

}  // namespace rendr
