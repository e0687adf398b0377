// The program's entry while the full start-up is still to come: it opens the
// 800 x 600 main window, shows a black frame, and runs the message loop until
// the window is closed (WM_CLOSE -> WM_DESTROY -> PostQuitMessage). With
// TFX_EXIT_AFTER_MS set it closes itself after that many milliseconds, so a
// smoke test can run it without a person to close it.
#include <cstdlib>
#include <vector>

#include "win/display.h"
#include "win/winapi.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr UINT_PTR kExitTimer = 1;
constexpr UINT_PTR kFrameTimer = 2;
constexpr UINT kFrameMs = 50;

std::vector<uint16_t>& Frame() {
    static std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight, 0);  // black
    return frame;
}

void PresentFrame() { PresentDisplayBuffer(Frame().data(), kWidth * 2, kWidth, kHeight); }

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kExitTimer) {
            KillTimer(window, kExitTimer);
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else if (wParam == kFrameTimer) {
            PresentFrame();
        }
        return 0;
    case WM_SETCURSOR:
        SetCursor(nullptr);  // the program draws its own pointer
        return 1;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Milliseconds from TFX_EXIT_AFTER_MS, or 0 when unset or not a number.
UINT ExitAfterMs() {
    const char* text = std::getenv("TFX_EXIT_AFTER_MS");
    if (text == nullptr || text[0] == '\0') {
        return 0;
    }
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 10);
    if (*end != '\0' || value == 0 || value > 0x7FFFFFFFul) {
        return 0;
    }
    return static_cast<UINT>(value);
}

}  // namespace

int main() {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszMenuName = "TFX";
    windowClass.lpszClassName = "TFX";
    if (RegisterClassA(&windowClass) == 0) {
        return 1;
    }
    HWND window = CreateWindowExA(0, "TFX", "TFX", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    PresentFrame();
    SetTimer(window, kFrameTimer, kFrameMs, nullptr);
    if (UINT ms = ExitAfterMs()) {
        SetTimer(window, kExitTimer, ms, nullptr);
    }
    MSG msg = {};
    BOOL result = 0;
    while ((result = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    JoinWorkerThreads();  // no worker may outlive what it uses
    return result < 0 ? 1 : static_cast<int>(msg.wParam);
}
