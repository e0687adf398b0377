// Choosing and holding the back-end of the main window.
#include "win/Backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "win/testhooks.h"

namespace tfxwin {
namespace {

// Keeps the main window's back-end behind one lock and picks SDL or headless when a window is
// opened. Opening closes the old back-end first and publishes the new one only after its Open has
// run, so other threads see null in between. The mutex is not recursive, so Wake must not call
// back into these functions.
std::mutex gBackendLock;
backend_c* gBackend = nullptr;

const char* Choice() {
    const char* choice = std::getenv("TFX_BACKEND");
    return choice == nullptr ? "" : choice;
}

}  // namespace

backend_c* CurrentBackend() {
    std::lock_guard<std::mutex> guard(gBackendLock);
    return gBackend;
}

backend_c* OpenBackend(int width, int height, const std::string& title) {
    CloseBackend();
    // Any other TFX_BACKEND value, or none, leaves the choice to IsHeadless.
    bool wantSdl =
        std::strcmp(Choice(), "sdl") == 0 || (std::strcmp(Choice(), "headless") != 0 && !tfxhooks::IsHeadless());
    std::unique_ptr<backend_c> backend;
    if (wantSdl) {
        backend.reset(MakeSdlBackend());
        if (!backend->Open(width, height, title)) {
            std::fprintf(stderr, "No window could be opened; running without a display.\n");
            backend.reset();
        }
    }
    if (!backend) {
        backend.reset(MakeHeadlessBackend());
        backend->Open(width, height, title);
    }
    std::lock_guard<std::mutex> guard(gBackendLock);
    gBackend = backend.release();
    return gBackend;
}

void CloseBackend() {
    backend_c* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(gBackendLock);
        old = gBackend;
        gBackend = nullptr;
    }
    // Deleted outside the lock, so a destructor that calls CurrentBackend cannot deadlock; by then
    // gBackend is null.
    delete old;
}

void WakeBackend() {
    std::lock_guard<std::mutex> guard(gBackendLock);
    if (gBackend != nullptr) {
        gBackend->Wake();
    }
}

}  // namespace tfxwin
