// The screen framework. Every page and popup of the program is a screen
// object derived from ScreenClass: one object per screen code, made by
// SwitchScreen on first use and kept until shut-down. A screen builds its
// widgets in Load (called by its own constructor), shows them in ScrReset,
// hides them in ScrLeave, offers them window messages in MsgProc and draws
// them in Draw; widgets report back through the four callback interfaces,
// whose defaults here do nothing (SliderCanMove answers true).
//
// Writing a screen:
//   class ScrExampleClass : public ScreenClass {
//   public:
//       ScrExampleClass() : ScreenClass(SC_Example) { Load(); }
//       ~ScrExampleClass() override { ResetScreenWidgets(this); }
//       bool Load() override { return AddWidget(gpDrawDllMain->MakeSprite(...)) != nullptr; }
//   };
// and name its maker for its code in ScreenTable.cpp. Until a code has a
// maker, SwitchScreen refuses it with a debug line and the current screen
// stays.
#pragma once

#include <cstdint>

#include "ScreenCodes.h"
#include "ScreenContainers.h"
#include "WidgetInterfaces.h"
#include "objectID.h"
#include "win/wintypes.h"

class IDirectDrawSurface4;

class ScreenClass : public ButtonInterfaceClass,
                    public ListboxInterfaceClass,
                    public EditInterfaceClass,
                    public SliderInterfaceClass {
public:
    // Registers the object in the screen table under code modulo 100. The
    // first screen object made also makes the shared screen objects.
    explicit ScreenClass(uint32_t code, uint32_t argument = 400);
    // Leaves the table; the last screen object frees the shared objects.
    // Deletes the widgets still in the child list.
    ~ScreenClass() override;
    ScreenClass(const ScreenClass&) = delete;
    ScreenClass& operator=(const ScreenClass&) = delete;

    // Builds the screen's widgets; false when one could not be made (those
    // made still belong to the screen).
    virtual bool Load() = 0;
    // Entering with a full code: stores it as the entry code, hides the help
    // label, moves the grouped widgets to video memory.
    virtual bool ScrReset(uint32_t code);
    // Leaving: the grouped widgets back to system memory, in order, stopping
    // at the first that fails; the last answer.
    virtual bool ScrLeave(uint32_t code);
    // The idle notice (WM_USER+1) shows hover help; any other message is
    // offered to the child widgets in order: 1 for the first that takes it,
    // else 0.
    virtual LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Every child widget draws itself onto the target; true.
    virtual bool Draw(IDirectDrawSurface4* target);
    // A pick event of the render engine, on the 3D screens only (the battle
    // screen and the strategic map); nothing by default.
    virtual void ProcessRenderUI(const uint8_t* event, uint32_t length);

    void ButtonPressed(ButtonClass*) override {}
    void ListboxSelected(ListboxClass*) override {}
    void EditKey(EditClass*, int) override {}
    bool SliderCanMove(SliderClass*) override { return true; }
    void SliderMoved(SliderClass*) override {}

    // Takes a new widget into the child list and, unless ungrouped, the widget
    // array; returns it (null stays null).
    GraphicClass* AddWidget(GraphicClass* widget, bool grouped = true);
    // The first child widget of that name, or null.
    GraphicClass* FindWidget(const char* name) const;

    uint32_t GetEntryCode() const { return m_dwEntryCode; }
    uint32_t GetReturnCode() const { return m_dwReturnCode; }
    void SetReturnCode(uint32_t code) { m_dwReturnCode = code; }

    uint32_t m_dwReserved[2] = {0, 0};
    uint32_t m_dwArgument;        // 400 for every screen; kept only
    PointerArrayClass m_Widgets;  // shown and hidden as a group
    uint32_t m_dwReturnCode = 0;  // full code of the screen current when this one was entered
    LinkedListClass m_Children;   // every widget the screen owns, in creation order
    uint32_t m_dwEntryCode;       // the code at construction, then the full code of the last entry
};

// ---- The screen table ----
extern ScreenClass* gScreenTable[kScreenTableSize];
extern ScreenClass* gpCurrentScreen;  // null before the first switch and after shut-down
extern uint32_t gHomeScreenCode;      // full code of the last map screen entered
extern objectID_c gPopupSubjectID;    // what the next popup shows; set by whoever asks for it
int LiveScreenCount();

// Makes the screen of a code: a new object that registers itself.
using ScreenFactory = ScreenClass* (*)();
// The maker of a code (0..39) as the program is built; null when that
// screen is not built yet or the code has no screen.
ScreenFactory BuiltInScreenFactory(uint32_t index);
// The maker SwitchScreen uses for a code; a test or tool may put its own in,
// null takes a code out. Returns the one replaced.
ScreenFactory SetScreenFactory(uint32_t index, ScreenFactory factory);
ScreenFactory GetScreenFactory(uint32_t index);
// Every code back to its built-in maker.
void ResetScreenFactories();

// Enters the screen of a full code (WM_USER+4): makes it on first use, leaves
// the current screen, records the return code and the home screen, enters the
// new one and gives it the pointer position. A code whose screen is not built
// (or that names no screen) is refused with a debug line and the current
// screen stays; false then.
bool SwitchScreen(uint32_t code);
// Makes the object of a code when it does not exist yet; the object, or null
// when the code has no screen class.
ScreenClass* MakeScreenObject(uint32_t index);
// Deletes every screen object and clears the table; no current screen.
void DeleteAllScreens();
// Frees the widget array and deletes every widget of the child list.
void ResetScreenWidgets(ScreenClass* screen);
// Entry code 26, 126, 3, 103, 203, 18 or 118.
bool IsMapScreen(const ScreenClass* screen);
// Shows the help label with the text at the pointer: to its left on the
// right half of the screen, below it on the upper half, above it otherwise.
void ShowHelpAtPointer(const char* text);
