// A sprite whose frame follows its state: one image row per state, each row
// 3 + toggle + 2 x hover-frames columns (normal, pressed, disabled; with
// toggle normal, on, disabled, disabled on; hover frames add hover and hover
// pressed or hover on). It reports completed clicks to its interface.
#pragma once

#include "SpriteClass.h"
#include "WidgetInterfaces.h"

class ButtonClass : public SpriteClass {
public:
    ButtonClass(ButtonInterfaceClass* callback, const std::string& name, const char* artFile, LONG x, LONG y,
                LONG originX, LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                COLORREF colorKey, bool visible, bool enabled, bool toggle, bool hoverFrames, LONG states,
                const char* help, LONG type = GRAPHIC_TYPE_BUTTON);

    bool m_bPressed = false;
    bool m_bToggle;
    bool m_bHoverFrames;
    LONG m_lStates;
    ButtonInterfaceClass* m_pCallback;
    bool m_bToggledOn = false;
    LONG m_lState = 0;
};
