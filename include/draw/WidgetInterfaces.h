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
    // Once per completed click, after the button's toggle and state advanced.
    virtual void ButtonPressed(ButtonClass* button) = 0;

protected:
    virtual ~ButtonInterfaceClass() = default;
};

class ListboxInterfaceClass {
public:
    // On every left press inside a visible, enabled list box.
    virtual void ListboxSelected(ListboxClass* listbox) = 0;

protected:
    virtual ~ListboxInterfaceClass() = default;
};

class EditInterfaceClass {
public:
    // For every character typed while the field has the focus (Return is 13),
    // and 127 after the Delete key removed text.
    virtual void EditKey(EditClass* field, int key) = 0;

protected:
    virtual ~EditInterfaceClass() = default;
};

class SliderInterfaceClass {
public:
    // Asked before every change of position; the knob moves only on true.
    virtual bool SliderCanMove(SliderClass* slider) = 0;
    virtual void SliderMoved(SliderClass* slider) = 0;

protected:
    virtual ~SliderInterfaceClass() = default;
};
