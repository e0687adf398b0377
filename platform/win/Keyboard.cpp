// Key and button state as the input arrives, and the pointer calls, which
// only keep count: the program draws its own pointer.
#include <array>
#include <atomic>

#include "win/WindowSystem.h"
#include "win/winapi.h"

namespace tfxwin {
namespace {

std::array<std::atomic<bool>, 256> gKeys;
std::atomic<int> gCursorCount{0};
std::atomic<HCURSOR> gCursor{nullptr};

}  // namespace

void SetKeyDown(int vk, bool down) {
    if (vk < 0 || vk > 255) {
        return;
    }
    gKeys[static_cast<size_t>(vk)] = down;
    // The generic keys follow either of their sides.
    auto side = [](int left, int right, int generic) {
        gKeys[static_cast<size_t>(generic)] =
            gKeys[static_cast<size_t>(left)].load() || gKeys[static_cast<size_t>(right)].load();
    };
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) {
        side(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
    } else if (vk == VK_LCONTROL || vk == VK_RCONTROL) {
        side(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
    } else if (vk == VK_LMENU || vk == VK_RMENU) {
        side(VK_LMENU, VK_RMENU, VK_MENU);
    }
}

bool IsKeyDown(int vk) { return vk >= 0 && vk <= 255 && gKeys[static_cast<size_t>(vk)].load(); }

WPARAM MouseKeyBits() {
    WPARAM bits = 0;
    bits |= IsKeyDown(VK_LBUTTON) ? MK_LBUTTON : 0;
    bits |= IsKeyDown(VK_RBUTTON) ? MK_RBUTTON : 0;
    bits |= IsKeyDown(VK_MBUTTON) ? MK_MBUTTON : 0;
    bits |= IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0;
    bits |= IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0;
    return bits;
}

void ResetKeys() {
    for (auto& key : gKeys) {
        key = false;
    }
    gCursorCount = 0;
    gCursor = nullptr;
}

}  // namespace tfxwin

SHORT GetAsyncKeyState(int vk) { return tfxwin::IsKeyDown(vk) ? static_cast<SHORT>(0x8000) : 0; }

SHORT GetKeyState(int vk) { return GetAsyncKeyState(vk); }

HCURSOR SetCursor(HCURSOR cursor) { return tfxwin::gCursor.exchange(cursor); }

int ShowCursor(BOOL show) { return show ? ++tfxwin::gCursorCount : --tfxwin::gCursorCount; }

// Any non-null value: the program never shows the system's pointer or icon.
HCURSOR LoadCursorA(HINSTANCE /*instance*/, LPCSTR /*name*/) { return reinterpret_cast<HCURSOR>(uintptr_t{0x20001}); }

HICON LoadIconA(HINSTANCE /*instance*/, LPCSTR /*name*/) { return reinterpret_cast<HICON>(uintptr_t{0x20002}); }
