// Input from either back-end (or a test) turned into window messages.
#include "win/WindowSystem.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace tfxwin {
namespace {

LPARAM Position(int x, int y) {
    return static_cast<LPARAM>((static_cast<DWORD>(y & 0xFFFF) << 16) | static_cast<DWORD>(x & 0xFFFF));
}

// The side-specific key a generic one stands for, so the generic state
// follows both sides.
int SideOf(UINT vk) {
    switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return static_cast<int>(vk);
    }
}

}  // namespace

void KeyInputLocked(UINT vk, bool down) {
    if (vk == 0 || vk > 255) {
        return;
    }
    UINT generic = vk;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) {
        generic = VK_SHIFT;
    } else if (vk == VK_LCONTROL || vk == VK_RCONTROL) {
        generic = VK_CONTROL;
    } else if (vk == VK_LMENU || vk == VK_RMENU) {
        generic = VK_MENU;
    }
    bool wasDown = IsKeyDown(static_cast<int>(generic));
    SetKeyDown(SideOf(vk), down);
    // Alt and the keys pressed while it is held, and F10, are system keys.
    bool system = IsKeyDown(VK_MENU) || generic == VK_MENU || vk == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // lParam: repeat count 1; bit 30 the previous state; bit 31 for a release.
    DWORD bits = 1u | (wasDown ? (1u << 30) : 0u) | (down ? 0u : (1u << 31));
    QueueInputLocked(message, generic, static_cast<LPARAM>(bits));
}

void MouseMoveInputLocked(int x, int y) {
    SetLastMousePositionLocked(POINT{x, y});
    QueueInputLocked(WM_MOUSEMOVE, MouseKeyBits(), Position(x, y));
}

void MouseButtonInputLocked(int button, bool down, int x, int y) {
    if (button != 0 && button != 1) {
        return;
    }
    SetLastMousePositionLocked(POINT{x, y});
    SetKeyDown(button == 0 ? VK_LBUTTON : VK_RBUTTON, down);
    UINT message = button == 0 ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    QueueInputLocked(message, MouseKeyBits(), Position(x, y));
}

void CharInputLocked(uint8_t ch) { QueueInputLocked(WM_CHAR, ch, 1); }

}  // namespace tfxwin

namespace tfxhooks {

using namespace tfxwin;

namespace {
template <class F>
void Inject(F&& body) {
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        body();
    }
    WakeQueue();
}
}  // namespace

void InjectMouseMove(int x, int y) {
    Inject([&] { MouseMoveInputLocked(x, y); });
}

void InjectMouseButton(int button, bool down, int x, int y) {
    Inject([&] { MouseButtonInputLocked(button, down, x, y); });
}

void InjectKey(UINT vk, bool down) {
    Inject([&] { KeyInputLocked(vk, down); });
}

void InjectChar(uint8_t ch) {
    Inject([&] { CharInputLocked(ch); });
}

void InjectFocus(bool active) {
    Inject([&] { SetActiveLocked(active); });
}

void InjectClose() {
    Inject([&] {
        if (HWND main = MainWindow()) {
            PostLocked(main, WM_CLOSE, 0, 0);
        }
    });
}

}  // namespace tfxhooks
