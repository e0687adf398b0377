// Input for the main window as a user would give it, for either back-end:
// moves, clicks, keys and typed text, plus focus and closing. And a scoped
// clean window system, so each test starts with no windows, queue or timers.
#pragma once

#include <string>

#include "win/wintypes.h"

namespace tfxkit {

class input_c {
public:
    void Move(int x, int y);
    // Down and up at (x, y) with the left (0) or right (1) button.
    void Click(int x, int y, int button = 0);
    void Press(UINT vk);
    void Release(UINT vk);
    // Down and up.
    void Key(UINT vk);
    // A key held while another is typed, e.g. Chord(VK_CONTROL, 'S').
    void Chord(UINT modifier, UINT vk);
    // Each character (Windows-1252) as text input gives it, after its key
    // when it has one (letters, digits, space).
    void Type(const std::string& text);
    void Focus(bool active);
    void Close();
};

// Resets the window system on entry and on exit.
class cleanWindowSystem_c {
public:
    cleanWindowSystem_c();
    ~cleanWindowSystem_c();
    cleanWindowSystem_c(const cleanWindowSystem_c&) = delete;
    cleanWindowSystem_c& operator=(const cleanWindowSystem_c&) = delete;
};

}  // namespace tfxkit
