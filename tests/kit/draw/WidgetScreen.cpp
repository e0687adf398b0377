// The widget screen stand-in and the callback recorder.
#include "kit/draw/WidgetScreen.h"

#include <algorithm>

#include "win/testhooks.h"
#include "win/winapi.h"

namespace tfxkit {

namespace {

// Sends test input through a window to a list of widgets and draws them on an 800 by 600 surface.
// Input methods inject an event and then call Pump, which dispatches it to WindowProc; that has no
// object of its own and finds the widgets through gOffered. The recorder turns widget callbacks
// into lines for the test to take. As gOffered is a single pointer, only one screen should live at
// a time.
widgetScreen_c* gScreen = nullptr;
std::vector<GraphicClass*>* gOffered = nullptr;

}  // namespace

bmpPicture_t GridPicture(int columns, int rows, int frameWidth, int frameHeight, bool keyCorner) {
    bmpPicture_t picture;
    picture.width = columns * frameWidth;
    picture.height = rows * frameHeight;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool corner = keyCorner && x % frameWidth == 0 && y % frameHeight == 0;
            // Frames count along the rows: with 4 columns of 10 by 10 frames, pixel (25, 13) lies
            // in frame 1 * 4 + 2 = 6.
            picture.pixels.push_back(corner ? 0xFF00FF : GridColour((y / frameHeight) * columns + x / frameWidth));
        }
    }
    return picture;
}

uint32_t GridColour(int frame) {
    // Frame 37 gives red 16 * 5 + 8 = 88 and green 16 * 2 + 8 = 40. Steps of 16 survive the bits
    // lost in 5-6-5, so frames 0 to 255 stay distinct; from 256 on green no longer fits its 8
    // bits.
    const uint32_t r = static_cast<uint32_t>(16 * (frame % 16) + 8), g = static_cast<uint32_t>(16 * (frame / 16) + 8);
    return r << 16 | g << 8 | 0xC8;
}

uint16_t GridPixel(int frame) {
    const uint32_t c = GridColour(frame);
    return Rgb565(static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

int GridFrameOf(uint16_t pixel) {
    for (int f = 0; f < 256; ++f)
        if (GridPixel(f) == pixel) return f;
    // A key corner ends here too: its blue is 31 in 5-6-5, while the blue of a frame is 25.
    return -1;
}

void widgetRecorder_c::ButtonPressed(ButtonClass* button) { calls.push_back("ButtonPressed " + button->m_strName); }

void widgetRecorder_c::ListboxSelected(ListboxClass* listbox) {
    calls.push_back("ListboxSelected " + listbox->m_strName);
}

void widgetRecorder_c::EditKey(EditClass* field, int key) {
    calls.push_back("EditKey " + field->m_strName + " " + std::to_string(key));
}

bool widgetRecorder_c::SliderCanMove(SliderClass* slider) {
    calls.push_back("SliderCanMove " + slider->m_strName + " " + std::to_string(slider->m_lRequestedStep));
    return allowSliderMoves;
}

void widgetRecorder_c::SliderMoved(SliderClass* slider) {
    calls.push_back("SliderMoved " + slider->m_strName + " " + std::to_string(slider->m_lStep));
}

std::vector<std::string> widgetRecorder_c::Take() {
    std::vector<std::string> taken;
    // The swap empties the record, so the next Take returns only later calls.
    taken.swap(calls);
    return taken;
}

widgetScreen_c::widgetScreen_c() : dd_(NewDirectDraw()) {
    main_.Init(true, 2, (art_.Path() + "/").c_str());
    main_.DDInit(nullptr, dd_.get());
    display_.reset(NewSurface(dd_.get(), 800, 600));
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.lpszClassName = "TFXWidgetScreen";
    RegisterClassA(&windowClass);
    window_ =
        CreateWindowExA(0, "TFXWidgetScreen", "TFX", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    gScreen = this;
    // Set after the window exists, so messages sent during its creation go straight to the default
    // procedure.
    gOffered = &widgets_;
}

widgetScreen_c::~widgetScreen_c() {
    gScreen = nullptr;
    // Cleared before the widgets are deleted, so a message arriving meanwhile cannot reach a
    // deleted one.
    gOffered = nullptr;
    for (GraphicClass* widget : widgets_) delete widget;
    main_.DebugPrintMasterList();
}

LRESULT widgetScreen_c::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (gOffered != nullptr) {
        // A copy: a callback may change the list.
        std::vector<GraphicClass*> offered = *gOffered;
        // A widget dropped by a callback still gets this message, so it must stay alive until the
        // loop ends; one added waits for the next message.
        for (GraphicClass* widget : offered) widget->MsgProc(message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void widgetScreen_c::WriteArt(const std::string& name, const bmpPicture_t& picture) const {
    art_.Write(name, AsString(BmzFile(BmpFile(picture))));
}

void widgetScreen_c::Drop(GraphicClass* widget) {
    // Only takes the widget off the list: the destructor will no longer delete it, so the caller
    // must.
    widgets_.erase(std::remove(widgets_.begin(), widgets_.end(), widget), widgets_.end());
}

void widgetScreen_c::Pump() {
    MSG msg;
    // Runs until the queue is empty, which includes the character messages that TranslateMessage
    // posts for key presses.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void widgetScreen_c::Move(int x, int y) {
    input_.Move(x, y);
    Pump();
}

void widgetScreen_c::Press(int x, int y) {
    tfxhooks::InjectMouseButton(0, true, x, y);
    Pump();
}

void widgetScreen_c::Release(int x, int y) {
    tfxhooks::InjectMouseButton(0, false, x, y);
    Pump();
}

void widgetScreen_c::Click(int x, int y) {
    // Press pumps by itself, so the widgets have handled the button going down before it comes up.
    Press(x, y);
    Release(x, y);
}

void widgetScreen_c::KeyDown(UINT vk) {
    input_.Press(vk);
    Pump();
}

void widgetScreen_c::KeyUp(UINT vk) {
    input_.Release(vk);
    Pump();
}

void widgetScreen_c::Key(UINT vk) {
    KeyDown(vk);
    KeyUp(vk);
}

void widgetScreen_c::Type(const std::string& text) {
    // One character at a time, so that the Shift of a capital is held only
    // while its own character is dispatched.
    for (char c : text) {
        input_.Type(std::string(1, c));
        Pump();
    }
}

void widgetScreen_c::DrawAll(uint16_t background) {
    Fill(display_.get(), background);
    // Drawn in list order, so a later widget covers an earlier one where they overlap.
    for (GraphicClass* widget : widgets_) widget->draw(display_.get());
}

}  // namespace tfxkit
