// Sliders: a two-frame knob sprite on a track, moved by steps.
#include "SliderClass.h"

#include <algorithm>

#include "win/winapi.h"

// Moves a knob sprite along a straight track in whole steps and tells a callback about it. Values
// and mouse positions are both turned into a step number, and SetPosition alone turns that into
// the knob's place, after the callback has agreed. The mouse handler keeps a dragging flag between
// button press and release.
SliderClass::SliderClass(SliderInterfaceClass* callback, const std::string& name, const char* artFile, LONG originX,
                         LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                         COLORREF colorKey, bool visible, bool enabled, LONG startX, LONG startY, LONG endX, LONG endY,
                         LONG minimum, LONG maximum, LONG steps, const char* help, LONG type)
    : SpriteClass(name, artFile, startX, startY, originX, originY, 2, 1, nullptr, enabled ? 0 : 1, 60000, hotLeft,
                  hotTop, hotRight, hotBottom, colorKeyed, colorKey, visible, enabled, help, type),
      m_lEndX(endX),
      m_lEndY(endY),
      m_lStartX(startX),
      m_lStartY(startY),
      m_dMaximum(maximum),
      m_dMinimum(minimum),
      m_lSteps(steps),
      m_pCallback(callback) {
    // A hot rectangle given as a point is replaced by m_rcDraw, which the base constructor has set
    // by now if the image loaded.
    HotRectFromDrawWhenPoint();
}

// The wanted step is stored first so that the callback can look at it before it agrees; if it
// refuses, step and knob stay put. The step is not checked against the range here, so callers have
// to pass a valid one.
void SliderClass::SetPosition(LONG step) {
    m_lRequestedStep = step;
    if (m_pCallback != nullptr && !m_pCallback->SliderCanMove(this)) return;
    m_lStep = step;
    // Without steps the knob stays at the track's start.
    auto along = [&](LONG start, LONG end) {
        if (m_lSteps == 0) return start;
        // On a track from x 100 to 200 with 10 steps, step 3 puts the knob at 130.
        return static_cast<LONG>(start + static_cast<double>(step) * (end - start) / m_lSteps);
    };
    m_lX = along(m_lStartX, m_lEndX);
    m_lY = along(m_lStartY, m_lEndY);
    if (m_pCallback != nullptr) m_pCallback->SliderMoved(this);
}

void SliderClass::SetValue(double value) {
    // No steps, or equal limits, would lead to a division by zero below, so both end at step 0.
    double perStep = m_lSteps != 0 ? (m_dMaximum - m_dMinimum) / m_lSteps : 0.0;
    if (perStep == 0.0) {
        SetPosition(0);
        return;
    }
    // The minimum may be greater than the maximum, and clamp needs its bounds in order.
    value = std::clamp(value, std::min(m_dMinimum, m_dMaximum), std::max(m_dMinimum, m_dMaximum));
    // Adding one half rounds to the nearest step: from 0 to 100 in 10 steps, 34 gives step 3 and
    // 36 gives step 4.
    SetPosition(static_cast<LONG>((value - m_dMinimum) / perStep + 0.5));
}

void SliderClass::SetRange(LONG minimum, LONG maximum, LONG steps) {
    m_dMinimum = minimum;
    m_dMaximum = maximum;
    m_lSteps = steps;
    // The step number is kept, not the value, so the same step may now stand for another value.
    SetPosition(m_lStep);
}

void SliderClass::DragTo(LONG mouseX, LONG mouseY) {
    if (m_lSteps == 0) return;
    const bool horizontal =
        static_cast<double>(m_lEndX - m_lStartX) / m_lSteps > static_cast<double>(m_lEndY - m_lStartY) / m_lSteps;
    const LONG length = horizontal ? m_lEndX - m_lStartX : m_lEndY - m_lStartY;
    const double perStep = static_cast<double>(length) / m_lSteps;
    // A track of no length along its axis has no step to go to.
    if (perStep == 0.0) return;
    LONG offset = horizontal ? mouseX - m_lStartX : mouseY - m_lStartY;
    offset = std::clamp<LONG>(offset, std::min<LONG>(0, length), std::max<LONG>(0, length));
    // Half a step is added for rounding: with 10 pixels per step, an offset of 34 goes to step 3
    // and one of 36 to step 4.
    SetPosition(static_cast<LONG>((offset + perStep / 2) / perStep));
}

LONG SliderClass::MsgProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_bEnabled || !m_bVisible) return 0;
    const LONG mx = MouseX(lParam), my = MouseY(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (InHotRect(mx, my)) {
            m_bDragging = true;
        } else if (m_lStartX + m_rcHot.left <= mx && mx <= m_lEndX + m_rcHot.right && m_lStartY + m_rcHot.top <= my &&
                   my <= m_lEndY + m_rcHot.bottom) {
            // A press on the track beside the knob is handled as a complete drag: the release
            // handler only acts while the flag is set, moves the knob to the mouse and clears the
            // flag again.
            m_bDragging = true;
            MsgProc(WM_LBUTTONUP, wParam, lParam);
        }
        break;
    case WM_MOUSEMOVE:
        if (m_bDragging) DragTo(mx, my);
        break;
    case WM_LBUTTONUP:
        if (m_bDragging) {
            // The release position counts as a last move, so the knob ends where the button was
            // let go.
            MsgProc(WM_MOUSEMOVE, wParam, lParam);
            m_bDragging = false;
        }
        break;
    default: break;
    }
    return 0;
}
