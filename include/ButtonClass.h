// A sprite whose frame follows its state: one image row per state, each row
// 3 + toggle + 2 x hover-frames columns (normal, pressed, disabled; with
// toggle normal, on, disabled, disabled on; hover frames add hover and hover
// pressed or hover on). It reports completed clicks to its interface: a left
// press and a release both inside the hot rectangle.
#pragma once

#include "SpriteClass.h"
#include "WidgetInterfaces.h"

class ButtonClass : public SpriteClass {
public:
    // Starts on sequence 1 when enabled and 3 when not, until the first
    // Update; the owner calls Update(false) once it has set the fields.
    ButtonClass(ButtonInterfaceClass* callback, const std::string& name, const char* artFile, LONG x, LONG y,
                LONG originX, LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                COLORREF colorKey, bool visible, bool enabled, bool toggle, bool hoverFrames, LONG states,
                const char* help, LONG type = GRAPHIC_TYPE_BUTTON);

    // Mouse moves show the hover frames; a press and a release inside
    // advance the toggle and the state and then call ButtonPressed.
    LONG MsgProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The sequence (frame) that the state, toggle, enabled and pressed fields
    // and the hover flag select.
    LONG GetStateSequence(bool hover);
    // Shows that sequence when it is not already shown; returns it. The owner
    // calls Update(false) after changing enabled, toggled on or the state.
    LONG Update(bool hover);

    bool m_bPressed = false;
    bool m_bToggle;
    bool m_bHoverFrames;
    LONG m_lStates;
    ButtonInterfaceClass* m_pCallback;
    bool m_bToggledOn = false;
    LONG m_lState = 0;
};
