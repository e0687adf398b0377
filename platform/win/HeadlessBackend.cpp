// The back-end without a display: input comes only from tests (injected into
// the queue), frames are only kept (Display.cpp), waits wait for a wake.
#include <SDL.h>

#include <mutex>

#include "win/Backend.h"
#include "win/WindowSystem.h"

namespace tfxwin {
namespace {

class headlessBackend_c : public backend_c {
public:
    bool Open(int, int, const std::string&) override { return true; }
    void Show(bool) override {}
    // SDL turns SIGINT and SIGTERM into a quit request once any part of it
    // is running (the audio output, for one); without a window nothing
    // else would read it, so the program closes its main window as the
    // display back-end does.
    void Pump() override {
        if (closed_ || SDL_WasInit(SDL_INIT_EVENTS) == 0 || !SDL_QuitRequested()) {
            return;
        }
        SDL_FlushEvent(SDL_QUIT);
        std::lock_guard<std::mutex> guard(SystemLock());
        if (HWND main = MainWindow(); main != nullptr) {
            PostLocked(main, WM_CLOSE, 0, 0);
            closed_ = true;
        }
    }
    void Wait(DWORD ms) override { WaitForWake(ms); }
    void Wake() override {}
    void Upload(const uint16_t*, int, int) override {}
    void Present(bool) override {}
    bool HasDisplay() const override { return false; }

private:
    bool closed_ = false;
};

}  // namespace

backend_c* MakeHeadlessBackend() { return new headlessBackend_c; }

}  // namespace tfxwin
