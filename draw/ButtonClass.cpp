// Buttons: a sprite with one image row per state and the clicks that
// advance it.
#include "ButtonClass.h"

#include "win/winapi.h"

// The image count per row given to SpriteClass must match the columns in GetStateSequence: three,
// one more for a toggle, two more for hover images.
ButtonClass::ButtonClass(ButtonInterfaceClass* callback, const std::string& name, const char* artFile, LONG x, LONG y,
                         LONG originX, LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom,
                         bool colorKeyed, COLORREF colorKey, bool visible, bool enabled, bool toggle, bool hoverFrames,
                         LONG states, const char* help, LONG type)
    : SpriteClass(name, artFile, x, y, originX, originY, 3 + (toggle ? 1 : 0) + (hoverFrames ? 2 : 0), states, nullptr,
                  enabled ? 1 : 3, 60000, hotLeft, hotTop, hotRight, hotBottom, colorKeyed, colorKey, visible, enabled,
                  help, type),
      m_bToggle(toggle),
      m_bHoverFrames(hoverFrames),
      m_lStates(states),
      m_pCallback(callback) {
    HotRectFromDrawWhenPoint();
}

// Picks the image as row m_lState plus a column. With toggle and hover images the six columns are
// off, on, disabled off, disabled on, hover off, hover on. In state 1, toggled on and hovered,
// that is 1 * 6 + 4 + 1 = 11.
LONG ButtonClass::GetStateSequence(bool hover) {
    const LONG columns = 3 + (m_bToggle ? 1 : 0) + (m_bHoverFrames ? 2 : 0);
    LONG bit = (m_bToggle && m_bToggledOn) ? 1 : 0;
    // Holding the button shows the opposite picture, so a toggle that is on looks off while held;
    // moving the pointer away undoes this.
    if (m_bEnabled && m_bPressed && hover) bit ^= 1;
    LONG offset = 0;
    if (!m_bEnabled)
        offset = 2;
    else if (hover && m_bHoverFrames)
        offset = 3 + (m_bToggle ? 1 : 0);
    return m_lState * columns + offset + bit;
}

LONG ButtonClass::Update(bool hover) {
    LONG sequence = GetStateSequence(hover);
    if (sequence != GetCurrentSequence()) SetSequence(sequence);
    return sequence;
}

LONG ButtonClass::MsgProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_bEnabled || !m_bVisible) return 0;
    const bool inside = InHotRect(MouseX(lParam), MouseY(lParam));
    switch (message) {
    case WM_MOUSEMOVE: Update(inside); break;
    case WM_LBUTTONDOWN:
        // A press that starts outside stores false, so releasing over the button later is no
        // click.
        m_bPressed = inside;
        MsgProc(WM_MOUSEMOVE, wParam, lParam);
        break;
    case WM_LBUTTONUP: {
        const bool clicked = m_bPressed && inside;
        if (clicked) {
            if (m_bToggle) m_bToggledOn = !m_bToggledOn;
            // Three states run 0, 1, 2, 0; a state outside the range also goes back to 0.
            if (m_lStates > 1) m_lState = (m_lState >= 0 && m_lState + 1 < m_lStates) ? m_lState + 1 : 0;
        }
        // Cleared after the click is decided and before the move message, so the picture chosen
        // there shows the released button in its new state.
        m_bPressed = false;
        MsgProc(WM_MOUSEMOVE, wParam, lParam);
        // Last: the owner may delete the button when told of the click.
        if (clicked && m_pCallback != nullptr) m_pCallback->ButtonPressed(this);
        break;
    }
    default: break;
    }
    return 0;
}
