// The SDL2 back-end: an 800 x 600 logical window in a resizable host window,
// the frame shown through one RGB565 streaming texture, the system pointer
// hidden (the program draws its own), SDL input turned into window messages
// with positions in logical pixels.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "win/Backend.h"
#include "win/Cp1252.h"
#include "win/SdlKeys.h"
#include "win/WindowSystem.h"
#include "win/display.h"

namespace tfxwin {
namespace {

// Pump drains the SDL queue and passes each event to Handle, which turns it into window-system
// input under the system lock. Frames take a separate path: Upload copies pixels into the texture
// and Present draws it. Both paths meet in needsRedraw_, which window events set and Render
// clears, so an uncovered window is repainted even without a new frame. Open must succeed before
// the window or renderer is used. A separate check, CanOpenDisplay, finds out beforehand whether a
// real screen can be reached.
class sdlBackend_c : public backend_c {
public:
    ~sdlBackend_c() override;
    bool Open(int width, int height, const std::string& title) override;
    void Show(bool visible) override;
    void Pump() override;
    // With a null event SDL leaves what arrived in the queue, so the next Pump still sees it.
    void Wait(DWORD ms) override { SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)); }
    void Wake() override;
    void Upload(const uint16_t* pixels, int width, int height) override;
    void Present(bool changed) override;
    bool HasDisplay() const override { return true; }

private:
    void Handle(const SDL_Event& event, bool& closed);
    void Render();
    // Keeps positions inside the logical window when the pointer is over the bars around the
    // picture: at width 800, 805 becomes 799 and -3 becomes 0.
    int ClampX(int x) const { return x < 0 ? 0 : (x >= width_ ? width_ - 1 : x); }
    int ClampY(int y) const { return y < 0 ? 0 : (y >= height_ ? height_ - 1 : y); }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    Uint32 wakeEvent_ = 0;
    bool initialised_ = false;
    bool needsRedraw_ = false;
};

// Takes things down in reverse order of creation, since the texture belongs to the renderer and
// the renderer to the window. Each check lets it clean up after an Open that stopped halfway.
sdlBackend_c::~sdlBackend_c() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (initialised_) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Zero means that no other part of the process still has an SDL subsystem running, so a
        // full shut-down disturbs nobody.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();  // the last user of SDL: lets it release its host connections too
        }
    }
}

bool sdlBackend_c::Open(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    // Set before the steps that can still fail, so that the destructor gives back the subsystems
    // even then.
    initialised_ = true;
    width_ = width;
    height_ = height;
    // SDL reads this hint when a texture is created, so it has to be set before the first Upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window starts hidden and appears through Show.
    window_ = SDL_CreateWindow(Utf8FromCp1252(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
        return false;
    }
    // SDL now scales the picture to the host window, keeping its proportions with bars where
    // needed, and reports mouse events in logical coordinates.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    // Reserves a private event type for Wake; SDL returns the value -1 when none are left.
    wakeEvent_ = SDL_RegisterEvents(1);
    return true;
}

void sdlBackend_c::Show(bool visible) {
    if (visible) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        needsRedraw_ = true;
    } else {
        SDL_HideWindow(window_);
    }
}

// Pushes an event that Handle ignores; its only effect is to end an SDL_WaitEventTimeout in
// progress. SDL allows pushing from another thread. Without a registered event type it does
// nothing.
void sdlBackend_c::Wake() {
    if (wakeEvent_ == 0 || wakeEvent_ == static_cast<Uint32>(-1)) {
        return;
    }
    SDL_Event event = {};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

void sdlBackend_c::Pump() {
    SDL_Event event;
    // Lives for one Pump. Closing the last window makes SDL send both a close event and SDL_QUIT,
    // and this flag lets only the first post WM_CLOSE.
    bool closed = false;
    while (SDL_PollEvent(&event)) {
        Handle(event, closed);
    }
    // Repaints once after the queue is empty, however many events asked for it.
    if (needsRedraw_) {
        Render();
    }
}

void sdlBackend_c::Handle(const SDL_Event& event, bool& closed) {
    // The functions ending in Locked that are called below expect this lock to be held already.
    std::lock_guard<std::mutex> guard(SystemLock());
    switch (event.type) {
    case SDL_MOUSEMOTION: MouseMoveInputLocked(ClampX(event.motion.x), ClampY(event.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Left is passed on as button 0 and right as button 1; others are dropped.
        if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT) {
            MouseButtonInputLocked(event.button.button == SDL_BUTTON_LEFT ? 0 : 1, event.type == SDL_MOUSEBUTTONDOWN,
                                   ClampX(event.button.x), ClampY(event.button.y));
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A key without a virtual key gives 0 and is dropped. Repeats of a held key arrive as
        // further SDL_KEYDOWN events and are passed on too.
        if (UINT vk = VirtualKeyOf(event.key.keysym.sym)) {
            KeyInputLocked(vk, event.type == SDL_KEYDOWN);
        }
        break;
    case SDL_TEXTINPUT: {
        // Control and left Alt make keys, not text (Control with a letter
        // becomes its control character in TranslateMessage); right Alt
        // is AltGr, which types.
        SDL_Keymod mods = SDL_GetModState();
        // Some systems report AltGr as Control together with right Alt, so Control counts only
        // when neither right Alt nor the mode key is down.
        bool control = (mods & KMOD_CTRL) != 0 && (mods & (KMOD_RALT | KMOD_MODE)) == 0;
        if (control || (mods & KMOD_LALT) != 0) {
            break;
        }
        // One text event can carry several characters, each sent on as its own input.
        for (char ch : Cp1252FromUtf8(event.text.text)) {
            // Only printable codes pass. The cast matters where char is signed: 0xE9 would
            // otherwise be negative and fail the comparison.
            if (static_cast<uint8_t>(ch) >= 0x20 && ch != 0x7F) {
                CharInputLocked(static_cast<uint8_t>(ch));
            }
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetActiveLocked(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: SetActiveLocked(false); break;
        case SDL_WINDOWEVENT_CLOSE:
            // Before the program has a main window there is nobody to tell, and closed stays false
            // so that a later event can still post.
            if (HWND main = MainWindow(); main != nullptr && !closed) {
                PostLocked(main, WM_CLOSE, 0, 0);
                closed = true;
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: needsRedraw_ = true; break;
        default: break;
        }
        break;
    case SDL_QUIT:
        // A quit request from the host (a signal, the last window
        // closed): the same as closing the window, once.
        if (HWND main = MainWindow(); main != nullptr && !closed) {
            PostLocked(main, WM_CLOSE, 0, 0);
            closed = true;
        }
        break;
    default: break;
    }
}

// Only fills the texture; nothing shows until Render runs. The texture is made again when the
// frame size changes. If that fails, texture_ is null and the next call tries once more.
void sdlBackend_c::Upload(const uint16_t* pixels, int width, int height) {
    if (texture_ == nullptr || textureWidth_ != width || textureHeight_ != height) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
        textureWidth_ = width;
        textureHeight_ = height;
        if (texture_ == nullptr) {
            return;
        }
    }
    // The last argument is the length of a row in bytes: RGB565 takes two per pixel, so 800 pixels
    // make 1600.
    SDL_UpdateTexture(texture_, nullptr, pixels, width * 2);
}

// An unchanged frame is skipped unless the window itself needs repainting.
void sdlBackend_c::Present(bool changed) {
    if (changed || needsRedraw_) {
        Render();
    }
}

void sdlBackend_c::Render() {
    needsRedraw_ = false;
    // The back buffer's contents are undefined after a present, so the whole target is cleared
    // first. This also blackens the bars, and before the first Upload the window is simply black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace

// Nothing is opened yet; the caller still has to call Open.
backend_c* MakeSdlBackend() { return new sdlBackend_c; }

}  // namespace tfxwin

// Probes by starting the video driver briefly and counting screens. On failure the cause goes into
// reason, which may be null, cut to size if it is too long.
BOOL CanOpenDisplay(char* reason, int size) {
    auto explain = [&](const char* why, const char* detail) {
        if (reason != nullptr && size > 0) std::snprintf(reason, static_cast<size_t>(size), "%s%s", why, detail);
        return FALSE;
    };
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool hasX11 = x11 != nullptr && x11[0] != '\0';
    bool hasWayland = wayland != nullptr && wayland[0] != '\0';
    if (!hasX11 && !hasWayland) return explain("neither DISPLAY nor WAYLAND_DISPLAY is set", "");
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return TRUE;  // already open
    // Only the drivers of a real display: SDL would otherwise fall back to
    // its off-screen driver, which shows nothing.
    for (const char* driver : {hasWayland ? "wayland" : nullptr, hasX11 ? "x11" : nullptr}) {
        // A null driver name would let SDL choose by itself, so a display whose variable is unset
        // is skipped. Wayland is tried before X11.
        if (driver == nullptr || SDL_VideoInit(driver) != 0) continue;
        int screens = SDL_GetNumVideoDisplays();
        SDL_VideoQuit();
        if (screens > 0) return TRUE;
        // The driver started without an error of its own, so this supplies the text for the
        // message below.
        SDL_SetError("no screen");
    }
    // Copies SDL's error text out before SDL is shut down; it describes the last driver tried.
    explain("SDL video: ", SDL_GetError());
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // lets SDL release its host connections too
    return FALSE;
}
