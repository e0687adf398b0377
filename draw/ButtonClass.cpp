// Buttons: a sprite with one image row per state.
#include "ButtonClass.h"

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
