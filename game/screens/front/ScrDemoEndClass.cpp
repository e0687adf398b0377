// The closing picture.
#include "ScrDemoEndClass.h"

#include "FrontCommon.h"
#include "MainLoop.h"
#include "ShellState.h"
#include "win/winapi.h"

namespace {
// Fills the screen with one picture and turns a mouse press into a posted WM_CLOSE. Posting lets
// MsgProc return first; the close is then handled from the message queue.
constexpr const char* kPictureArt = "s36_background_Int.bmz";
}  // namespace

bool ScrDemoEndClass::Load() { return front::MakeScreenPicture(*this, kPictureArt, true) != nullptr; }

bool ScrDemoEndClass::ScrLeave(uint32_t code) {
    PresentOverlay(false);
    return ScreenClass::ScrLeave(code);
}

LRESULT ScrDemoEndClass::MsgProc(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
    return 0;
}
