// The two back-ends behind the main window: SDL2 for a real window and a
// headless one for tests and runs without a display. Both turn their input
// into window messages and take the frames the program presents.
#pragma once

#include <cstdint>
#include <string>

#include "win/wintypes.h"

namespace tfxwin {

class backend_c {
public:
    virtual ~backend_c() = default;
    // Makes the (hidden) window of the given logical size.
    virtual bool Open(int width, int height, const std::string& title) = 0;
    virtual void Show(bool visible) = 0;
    // Turns waiting host events into messages; user-interface thread only,
    // without SystemLock held.
    virtual void Pump() = 0;
    // Waits up to ms for host input or a wake from WakeQueue.
    virtual void Wait(DWORD ms) = 0;
    virtual void Wake() = 0;
    // Takes a changed frame (rows of width 5-6-5 pixels, no gaps).
    virtual void Upload(const uint16_t* pixels, int width, int height) = 0;
    // Shows the last frame taken; changed says whether it is new.
    virtual void Present(bool changed) = 0;
    virtual bool HasDisplay() const = 0;
};

// The back-end of the main window; null when there is none.
backend_c* CurrentBackend();
// Makes the back-end for a new main window: headless when no display is in
// use or when SDL cannot open one; SDL otherwise. TFX_BACKEND=sdl or
// =headless chooses outright.
backend_c* OpenBackend(int width, int height, const std::string& title);
void CloseBackend();
// Wakes the back-end's wait from any thread.
void WakeBackend();

backend_c* MakeSdlBackend();
backend_c* MakeHeadlessBackend();

// Waits up to ms for WakeQueue; what the headless back-end waits on.
void WaitForWake(DWORD ms);

}  // namespace tfxwin
