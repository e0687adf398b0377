// Sliders: a two-frame knob sprite on a track.
#include "SliderClass.h"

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
    HotRectFromDrawWhenPoint();
}
