// A headless stand-in for a screen that owns widgets, for widget tests and
// for the screens' own: the drawing main object on a software DirectDraw with
// a temporary art folder, an 800 x 600 display surface, and a main window
// whose procedure offers every window message to the widgets in order, as a
// screen does. Input is injected as a user gives it (through the platform's
// input hooks, in logical 800 x 600 pixels) and dispatched at once, so key
// state such as a held Shift is what the widget sees. A recorder implements
// the four callback interfaces and logs every call.
#pragma once

#include <string>
#include <vector>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "ListboxClass.h"
#include "SliderClass.h"
#include "WidgetInterfaces.h"
#include "kit/draw/BmpBytes.h"
#include "kit/draw/Surfaces.h"
#include "kit/platform/Input.h"
#include "kit/platform/TempFolder.h"

namespace tfxkit {

// Logs "ButtonPressed <name>", "ListboxSelected <name>", "EditKey <name> <key>",
// "SliderCanMove <name> <requested step>" and "SliderMoved <name> <step>".
class widgetRecorder_c : public ButtonInterfaceClass,
                         public ListboxInterfaceClass,
                         public EditInterfaceClass,
                         public SliderInterfaceClass {
public:
    void ButtonPressed(ButtonClass* button) override;
    void ListboxSelected(ListboxClass* listbox) override;
    void EditKey(EditClass* field, int key) override;
    bool SliderCanMove(SliderClass* slider) override;
    void SliderMoved(SliderClass* slider) override;

    // The calls logged since the last Take.
    std::vector<std::string> Take();

    std::vector<std::string> calls;
    bool allowSliderMoves = true;
};

// A picture cut into columns x rows frames of frameWidth x frameHeight, frame
// f filled with GridColour(f); with keyCorner its top-left pixel is magenta.
bmpPicture_t GridPicture(int columns, int rows, int frameWidth, int frameHeight, bool keyCorner = false);
// 0xRRGGBB of frame f (f < 256), and the same as a 5-6-5 pixel.
uint32_t GridColour(int frame);
uint16_t GridPixel(int frame);
// The frame whose colour the pixel is, or -1.
int GridFrameOf(uint16_t pixel);

class widgetScreen_c {
public:
    // Mode 2 (800 x 600); the art folder is empty until WriteArt.
    widgetScreen_c();
    // Deletes the widgets it holds, then every widget still listed.
    ~widgetScreen_c();
    widgetScreen_c(const widgetScreen_c&) = delete;
    widgetScreen_c& operator=(const widgetScreen_c&) = delete;

    DrawDllMainClass& Main() { return main_; }
    IDirectDraw4* DD() const { return dd_.get(); }
    IDirectDrawSurface4* Display() const { return display_.get(); }
    const tempFolder_c& Art() const { return art_; }
    // A compressed image file in the art folder.
    void WriteArt(const std::string& name, const bmpPicture_t& picture) const;

    // Takes the widget: it is offered every message from now on and deleted
    // with the screen.
    template <typename T>
    T* Hold(GraphicClass* widget) {
        widgets_.push_back(widget);
        return static_cast<T*>(widget);
    }
    // Gives a widget back to the caller (no longer offered messages).
    void Drop(GraphicClass* widget);

    // Injected input, each dispatched before the call returns.
    void Move(int x, int y);
    void Press(int x, int y);
    void Release(int x, int y);
    void Click(int x, int y);
    void KeyDown(UINT vk);
    void KeyUp(UINT vk);
    void Key(UINT vk);
    void Type(const std::string& text);
    // Every message waiting, translated and dispatched.
    void Pump();

    // Fills the display with colour (5-6-5) and draws every visible widget
    // held, in order.
    void DrawAll(uint16_t background);

private:
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    cleanWindowSystem_c clean_;
    tempFolder_c art_;
    ddHolder_c dd_;
    DrawDllMainClass main_;
    surfaceHolder_c display_;
    input_c input_;
    HWND window_ = nullptr;
    std::vector<GraphicClass*> widgets_;
};

}  // namespace tfxkit
