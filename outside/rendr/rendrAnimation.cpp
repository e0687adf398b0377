// The animation queue: one animated command at a time, each as long as the
// movement steps make it, the queued commands behind it applied in order as
// it ends; hurrying finishes everything at once.
#include <algorithm>
#include <cmath>

#include "rendrEngine.h"
#include "win/winapi.h"

namespace rendr {

namespace {

// The subtraction is done unsigned, so it stays right when the millisecond clock wraps: now 5 and
// then 0xFFFFFFFB give 10. The signed result is negative when then lies ahead of now.
int32_t Since(DWORD now, DWORD then) { return static_cast<int32_t>(now - then); }

}  // namespace

// Milliseconds for an animation of perStep per movement step, multiplied in 64 bits and held to
// 5000: 24 steps of 10 give 240, while 1000 steps of 30 are cut from 30000 to 5000.
DWORD RendrEngine::StepDuration(int perStep) const {
    uint64_t ms = static_cast<uint64_t>(m_steps) * static_cast<uint64_t>(perStep);
    return static_cast<DWORD>(std::min<uint64_t>(ms, 5000));
}

void RendrEngine::StartAnimation(Animation a) {
    DWORD now = timeGetTime();
    // A command that waited in the queue runs on from the moment the one
    // before it ended, so a path moves at one pace however the frames fall;
    // one that comes to an idle queue starts now.
    int32_t gap = Since(now, m_lastEnd);
    // With m_lastEnd at 1000, a command at 1030 starts at 1000 and one at 1040 starts at 1040. A
    // negative gap, left when an animation was finished ahead of its time, also means starting
    // now.
    a.start = m_chained || (gap >= 0 && gap < 40) ? m_lastEnd : now;
    if (a.duration == 0) {
        m_anim = a;
        FinishAnimation();
        return;
    }
    m_anim = a;
    if (a.kind == AnimKind::Move) {
        m_trail = a.path;
        m_trailUnit = a.unit;
    }
}

// Brings the running animation to its end state, whether its time is up or it is cut short. With
// none running it does nothing, so callers need not ask first.
void RendrEngine::FinishAnimation() {
    Animation a = m_anim;
    if (a.kind == AnimKind::None) return;
    m_anim = Animation{};
    // The planned end, not the current time, so a chained command takes over no lateness from the
    // frame.
    m_lastEnd = a.start + a.duration;
    UnitState* u = m_scene.Find(a.unit);
    auto effect = [&](int kind, HexRef at, DWORD duration) {
        if (!at.Valid()) return;
        Effect e;
        e.kind = kind;
        e.u = at.column;
        // Odd columns sit half a row further on: column 3, row 4 gives v 4.5.
        e.v = at.row + (at.column % 2 != 0 ? 0.5 : 0.0);
        e.start = m_lastEnd;
        e.duration = duration;
        m_effects.push_back(e);
    };
    switch (a.kind) {
    case AnimKind::Move:
        if (u) u->hex = a.to;
        if (m_trailUnit == a.unit) m_trailEnd = m_lastEnd;
        break;
    case AnimKind::Attack: effect(2, a.to, 900); break;
    case AnimKind::Destroy:
        effect(2, a.to, a.value == 1 ? 2600 : 1200);
        m_scene.Remove(a.unit);
        break;
    case AnimKind::Exit:
        if (u) u->exiting = true;
        break;
    default: break;
    }
}

void RendrEngine::Advance(DWORD now) {
    // One late frame can end several animations: with moves of 240 ms from 0 and a frame at 500,
    // two end here and the third starts at 480, already 20 ms in.
    for (int guard = 0; guard < 100000; ++guard) {
        if (m_anim.kind != AnimKind::None) {
            if (Since(now, m_anim.start) < static_cast<int32_t>(m_anim.duration)) break;
            FinishAnimation();
        }
        if (m_queue.empty()) break;
        // Taken off the queue before Apply, which looks through m_queue for the sections that
        // follow a move.
        std::vector<uint8_t> next = std::move(m_queue.front());
        m_queue.pop_front();
        RenderCommandHeader head{0, 0};
        ReadRenderHeader(next.data(), static_cast<uint32_t>(next.size()), head);
        m_chained = true;
        Apply(next.data(), static_cast<uint32_t>(next.size()), (head.flags & RDR_FLAG_IMMEDIATE) != 0, false, true);
        m_chained = false;
    }
    m_effects.erase(
        std::remove_if(m_effects.begin(), m_effects.end(),
                       [&](const Effect& e) { return Since(now, e.start) >= static_cast<int32_t>(e.duration); }),
        m_effects.end());
    if (!m_trail.empty() && m_anim.kind != AnimKind::Move && Since(now, m_trailEnd) > 700) m_trail.clear();
}

// Applying with immediate set starts no animation, so the one FinishAnimation ahead of the loop is
// enough.
void RendrEngine::FinishAll() {
    FinishAnimation();
    while (!m_queue.empty()) {
        std::vector<uint8_t> next = std::move(m_queue.front());
        m_queue.pop_front();
        Apply(next.data(), static_cast<uint32_t>(next.size()), true, false, true);
    }
    m_trail.clear();
}

// False only for a unit with no valid hex, and then mx and my are left unset. An animation shifts
// these outputs alone; a moving unit's hex changes when FinishAnimation runs.
bool RendrEngine::UnitDrawPlace(const UnitState& u, DWORD now, double& mx, double& my, int& alpha) const {
    const Lattice& lat = LatticeFor(m_strategic ? kZoomStrategic : m_zoom);
    alpha = 256;
    if (!u.hex.Valid()) return false;
    mx = lat.CentreX(u.hex.column);
    my = lat.CentreY(u.hex.column, u.hex.row);
    if (m_anim.kind == AnimKind::None || (m_anim.unit != u.id && m_anim.other != u.id)) return true;
    double t =
        m_anim.duration ? std::clamp(Since(now, m_anim.start) / static_cast<double>(m_anim.duration), 0.0, 1.0) : 1.0;
    const double q = lat.RowPitch();
    switch (m_anim.kind) {
    case AnimKind::Move: {
        if (m_anim.unit != u.id) break;
        double fx = lat.CentreX(m_anim.from.column), fy = lat.CentreY(m_anim.from.column, m_anim.from.row);
        double tx = lat.CentreX(m_anim.to.column), ty = lat.CentreY(m_anim.to.column, m_anim.to.row);
        mx = fx + (tx - fx) * t;
        my = fy + (ty - fy) * t;
        break;
    }
    case AnimKind::Attack:
        if (m_anim.other == u.id && t > 0.45 && t < 0.85) {
            mx += std::sin(t * 90.0) * q * 0.05;  // hit: the target shakes
        } else if (m_anim.unit == u.id && t < 0.2) {
            double tx = lat.CentreX(m_anim.to.column), ty = lat.CentreY(m_anim.to.column, m_anim.to.row);
            double dx = tx - mx, dy = ty - my, len = std::sqrt(dx * dx + dy * dy);
            // Two units in one hex give len 0 and no direction to kick in.
            if (len > 0) {  // the shot: a small kick back
                mx -= dx / len * q * 0.06 * std::sin(t / 0.2 * 3.14159);
                my -= dy / len * q * 0.06 * std::sin(t / 0.2 * 3.14159);
            }
        }
        break;
    case AnimKind::Destroy:
        // Opaque for the first 35 percent, then fading evenly: t 0.675 gives 128.
        if (m_anim.unit == u.id) alpha = t < 0.35 ? 256 : static_cast<int>(256 * (1 - (t - 0.35) / 0.65));
        break;
    case AnimKind::Paradrop:
        if (m_anim.unit == u.id) {
            my -= (1 - t) * q * 1.4;
            alpha = 110 + static_cast<int>(146 * t);
        }
        break;
    case AnimKind::Exit:
        if (m_anim.unit == u.id) {
            static constexpr double kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
            // Values 0 to 3 lead to lower my, higher my, lower mx and higher mx; the mask keeps
            // the index inside the tables.
            int edge = static_cast<int>(m_anim.value & 3);
            mx += kDx[edge] * t * q * 1.1;
            my += kDy[edge] * t * q * 1.1;
            alpha = static_cast<int>(256 * (1 - t));
        }
        break;
    default: break;
    }
    return true;
}

}  // namespace rendr
