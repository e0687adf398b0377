// The callback interfaces through which widgets report user actions to the
// screen that owns them. A widget keeps the pointer it was made with and
// never frees it.
#pragma once

class ButtonClass;
class ListboxClass;
class EditClass;
class SliderClass;

class ButtonInterfaceClass {
public:
    // Once per completed click (left press and release both inside the hot
    // rectangle of a visible, enabled button), after the toggle flipped and
    // the state advanced and the frame was updated. The button may be
    // deleted here.
    virtual void ButtonPressed(ButtonClass* button) = 0;

protected:
    virtual ~ButtonInterfaceClass() = default;
};

class ListboxInterfaceClass {
public:
    // On every left press inside a visible, enabled list box: after the row
    // under the mouse became the current item (a press below the last row
    // changes nothing) and before the list box repaints, so colours changed
    // here show at once.
    virtual void ListboxSelected(ListboxClass* listbox) = 0;

protected:
    virtual ~ListboxInterfaceClass() = default;
};

class EditInterfaceClass {
public:
    // For every character message while the field has the focus, printable
    // or not (0..255; Return is 13, Backspace 8), after a printable one was
    // inserted; and 127 after the Delete key removed text.
    virtual void EditKey(EditClass* field, int key) = 0;

protected:
    virtual ~EditInterfaceClass() = default;
};

class SliderInterfaceClass {
public:
    // Asked before every change of position (m_lRequestedStep holds the step
    // asked for); the knob moves only on true.
    virtual bool SliderCanMove(SliderClass* slider) = 0;
    // Right after the knob moved to m_lStep.
    virtual void SliderMoved(SliderClass* slider) = 0;

protected:
    virtual ~SliderInterfaceClass() = default;
};
