// A two-frame sprite (0 enabled, 1 disabled), the knob, that moves in steps
// along a straight track from start to end and reports its moves. Every
// change of position is first offered to SliderCanMove and happens only when
// it answers true; SliderMoved follows each one.
#pragma once

#include "SpriteClass.h"
#include "WidgetInterfaces.h"

class SliderClass : public SpriteClass {
public:
    // The knob starts at the track's start, on step 0.
    SliderClass(SliderInterfaceClass* callback, const std::string& name, const char* artFile, LONG originX,
                LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                COLORREF colorKey, bool visible, bool enabled, LONG startX, LONG startY, LONG endX, LONG endY,
                LONG minimum, LONG maximum, LONG steps, const char* help, LONG type = GRAPHIC_TYPE_SLIDER);

    // A press on the knob starts a drag; a press elsewhere on the track moves
    // the knob there at once. Moves while dragging follow the mouse to the
    // nearest step; the release ends the drag.
    LONG MsgProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The step nearest to the value (clamped to minimum..maximum).
    void SetValue(double value);
    void SetRange(LONG minimum, LONG maximum, LONG steps);
    // Records the requested step and, when the interface allows it, moves
    // the knob there and reports the move.
    void SetPosition(LONG step);

    LONG m_lEndX;
    LONG m_lEndY;
    LONG m_lStartX;
    LONG m_lStartY;
    double m_dMaximum;
    double m_dMinimum;
    LONG m_lSteps;
    LONG m_lStep = 0;
    LONG m_lRequestedStep = 0;
    bool m_bDragging = false;
    SliderInterfaceClass* m_pCallback;

private:
    void DragTo(LONG mouseX, LONG mouseY);
};
