// A two-frame sprite (0 enabled, 1 disabled), the knob, that moves in steps
// along a straight track from start to end and reports its moves.
#pragma once

#include "SpriteClass.h"
#include "WidgetInterfaces.h"

class SliderClass : public SpriteClass {
public:
    SliderClass(SliderInterfaceClass* callback, const std::string& name, const char* artFile, LONG originX,
                LONG originY, LONG hotLeft, LONG hotTop, LONG hotRight, LONG hotBottom, bool colorKeyed,
                COLORREF colorKey, bool visible, bool enabled, LONG startX, LONG startY, LONG endX, LONG endY,
                LONG minimum, LONG maximum, LONG steps, const char* help, LONG type = GRAPHIC_TYPE_SLIDER);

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
};
