// Input injection for tests.
#include "kit/platform/Input.h"

#include "win/testhooks.h"

namespace tfxkit {

// Turns user actions into calls of the injection hooks, one call per elementary event. Click, Key,
// Chord and Type combine these in the order a real device gives them, and each press they make is
// matched by a release.
void input_c::Move(int x, int y) { tfxhooks::InjectMouseMove(x, y); }

void input_c::Click(int x, int y, int button) {
    tfxhooks::InjectMouseButton(button, true, x, y);
    tfxhooks::InjectMouseButton(button, false, x, y);
}

void input_c::Press(UINT vk) { tfxhooks::InjectKey(vk, true); }

void input_c::Release(UINT vk) { tfxhooks::InjectKey(vk, false); }

void input_c::Key(UINT vk) {
    Press(vk);
    Release(vk);
}

void input_c::Chord(UINT modifier, UINT vk) {
    Press(modifier);
    Key(vk);
    Release(modifier);
}

void input_c::Type(const std::string& text) {
    for (char c : text) {
        // Through uint8_t, a Windows-1252 byte such as 0xE9 stays 233 even where char is signed.
        uint8_t ch = static_cast<uint8_t>(c);
        UINT vk = 0;
        if (ch >= 'a' && ch <= 'z') {
            // Letter keys have the codes of the capitals: 'q' (113) gives 113 - 97 + 65 = 81, 'Q'.
            vk = ch - 'a' + 'A';
        } else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') {
            vk = ch;
        }
        bool shifted = ch >= 'A' && ch <= 'Z';
        if (shifted) {
            Press(VK_SHIFT);
        }
        // A character without a key here, such as '!', arrives as text only.
        if (vk != 0) {
            Press(vk);
        }
        tfxhooks::InjectChar(ch);
        if (vk != 0) {
            Release(vk);
        }
        if (shifted) {
            Release(VK_SHIFT);
        }
    }
}

void input_c::Focus(bool active) { tfxhooks::InjectFocus(active); }

void input_c::Close() { tfxhooks::InjectClose(); }

cleanWindowSystem_c::cleanWindowSystem_c() { tfxhooks::ResetWindowSystem(); }

cleanWindowSystem_c::~cleanWindowSystem_c() { tfxhooks::ResetWindowSystem(); }

}  // namespace tfxkit
