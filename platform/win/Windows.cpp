// Window classes and windows. A window handle is a number never used twice,
// so a handle kept after DestroyWindow is refused rather than mistaken for a
// newer window. The first window made is the main window: it gets the
// back-end's display and all input.
#include <map>
#include <string>
#include <vector>

#include "win/Backend.h"
#include "win/PathResolve.h"
#include "win/WindowSystem.h"
#include "win/winapi.h"

namespace tfxwin {
namespace {

// Keeps the registered classes and the live windows in one table, and carries each window from
// creation to destruction. Creation copies the class's procedure into a window record, and
// destruction erases that record once WM_DESTROY has been handled. SystemLock guards the table.
// Creating, showing and destroying a window change the table under the lock, then release it
// before calling the window procedure or the back-end, since a procedure may call straight back in
// here and the mutex cannot be taken twice by one thread.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

struct windowClass_t {
    std::string name;
    WNDPROC proc = nullptr;
};

struct window_t {
    std::string className;
    std::string title;
    // Copied from the class at creation, so unregistering the class leaves existing windows
    // working.
    WNDPROC proc = nullptr;
    RECT rect = {0, 0, 0, 0};
    bool visible = false;
    // Stays set when the window is hidden again, so a later showing does not count as the first.
    bool shownOnce = false;
    // Set before WM_DESTROY goes out: a handler that calls DestroyWindow on the same window is
    // refused instead of recursing.
    bool destroying = false;
};

struct windows_t {
    std::map<std::string, windowClass_t> classes;  // by lower-case name
    std::map<uintptr_t, window_t> live;
    // Not reset by DestroyAllWindows, so handles stay unique even across a full reset.
    uintptr_t nextHandle = 0x10010;
    HWND main = nullptr;
    HWND focus = nullptr;
};

// Allocated once and never freed, so the table is still there for code that runs during static
// destruction.
windows_t& Windows() {
    static windows_t* windows = new windows_t;
    return *windows;
}

// Folds only A to Z, independent of the locale; null gives an empty string.
std::string Lower(const char* text) {
    std::string out = text == nullptr ? "" : text;
    for (char& c : out) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

uintptr_t Key(HWND window) { return reinterpret_cast<uintptr_t>(window); }

// The pointer leads into the map and is good only until that window is erased, so use it under
// SystemLock and look it up again after releasing the lock.
window_t* Live(HWND window) {
    auto found = Windows().live.find(Key(window));
    return found == Windows().live.end() ? nullptr : &found->second;
}

// Class names may also be atoms (small numbers) as on the original system.
std::string ClassKey(LPCSTR name) {
    uintptr_t value = reinterpret_cast<uintptr_t>(name);
    // A value below 0x10000 is a number, not an address, and must not be read as text: 5 becomes
    // "#atom5".
    if (value != 0 && value < 0x10000) {
        return "#atom" + std::to_string(value);
    }
    return Lower(name);
}

}  // namespace

// Takes no lock itself, because SetTimer calls it with SystemLock already held. A window still has
// its procedure while WM_DESTROY is being handled, as its record is erased only afterwards.
WNDPROC ProcOfWindow(HWND window) {
    window_t* record = window == nullptr ? nullptr : Live(window);
    return record == nullptr ? nullptr : record->proc;
}

HWND MainWindow() { return Windows().main; }

void DestroyAllWindows() {
    // Handles are collected first because DestroyWindow takes the lock itself and erases from the
    // map being walked. A window that another's WM_DESTROY handler has already destroyed is simply
    // refused in the second loop.
    std::vector<HWND> all;
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        for (auto& entry : Windows().live) {
            all.push_back(reinterpret_cast<HWND>(entry.first));
        }
    }
    for (HWND window : all) {
        DestroyWindow(window);
    }
    std::lock_guard<std::mutex> guard(SystemLock());
    Windows().classes.clear();
    Windows().live.clear();
    Windows().main = nullptr;
    Windows().focus = nullptr;
}

}  // namespace tfxwin

using namespace tfxwin;

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> guard(SystemLock());
    std::string key = ClassKey(windowClass->lpszClassName);
    // The key is lower case, so "Main" and "MAIN" are the same class and the second registration
    // fails.
    if (Windows().classes.count(key) != 0) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    Windows().classes[key] = windowClass_t{windowClass->lpszClassName, windowClass->lpfnWndProc};
    return static_cast<ATOM>(0xC000 + Windows().classes.size());
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE /*instance*/) {
    std::lock_guard<std::mutex> guard(SystemLock());
    return Windows().classes.erase(ClassKey(className)) != 0 ? TRUE : FALSE;
}

HWND CreateWindowExA(DWORD /*exStyle*/, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter) {
    HWND window = nullptr;
    bool isMain = false;
    WNDPROC proc = nullptr;
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        auto found = Windows().classes.find(ClassKey(className));
        if (found == Windows().classes.end()) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        ClaimUiThreadLocked();
        // A size of zero or less also takes the default: width 0 becomes 800.
        if (width <= 0 || width == CW_USEDEFAULT) {
            width = kDefaultWidth;
        }
        if (height <= 0 || height == CW_USEDEFAULT) {
            height = kDefaultHeight;
        }
        if (x == CW_USEDEFAULT) {
            x = 0;
        }
        if (y == CW_USEDEFAULT) {
            y = 0;
        }
        window = reinterpret_cast<HWND>(Windows().nextHandle);
        Windows().nextHandle += 2;
        window_t record;
        record.className = found->second.name;
        record.title = title == nullptr ? "" : title;
        record.proc = found->second.proc;
        // The record holds edges, not sizes: x 10 with width 800 gives a right edge of 810.
        record.rect = RECT{x, y, x + width, y + height};
        proc = record.proc;
        // Entered before WM_CREATE is sent, so the handler can already use its handle, for example
        // with SetTimer or GetClientRect.
        Windows().live[Key(window)] = record;
        // Any window made while there is no main one takes the role, so after the main window is
        // destroyed the next one created becomes main.
        if (Windows().main == nullptr) {
            Windows().main = window;
            Windows().focus = window;
            isMain = true;
        }
    }
    // On failure the window has not yet seen WM_CREATE, so its record is erased directly and no
    // WM_DESTROY is sent.
    if (isMain && OpenBackend(width, height, title == nullptr ? "" : title) == nullptr) {
        std::lock_guard<std::mutex> guard(SystemLock());
        Windows().live.erase(Key(window));
        Windows().main = nullptr;
        SetLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    // Carries the sizes and position after defaults were applied. It lives only for this call, so
    // a handler must copy what it wants to keep.
    CREATESTRUCTA create = {};
    create.lpCreateParams = parameter;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = static_cast<LONG>(style);
    create.lpszName = title;
    create.lpszClass = className;
    // Only -1 refuses the window. DestroyWindow then sends WM_DESTROY and, for the main window,
    // closes the back-end; the error is set last so that nothing in that clean-up replaces it.
    if (proc(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        SetLastError(ERROR_GEN_FAILURE);
        return nullptr;
    }
    if (style & WS_VISIBLE) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

// Returns whether the window was visible before, not whether the call worked: a successful first
// showing answers FALSE.
BOOL ShowWindow(HWND window, int command) {
    bool wasVisible = false;
    bool firstShow = false;
    bool isMain = false;
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        window_t* record = Live(window);
        if (record == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        wasVisible = record->visible;
        record->visible = command != SW_HIDE;
        // Must be worked out before shownOnce is updated on the next line. Show, hide, show gives
        // true, false, false.
        firstShow = record->visible && !record->shownOnce;
        record->shownOnce = record->shownOnce || record->visible;
        isMain = window == Windows().main;
        // The program starts inactive and waits to be activated: that comes
        // once with the first showing, whether or not the host ever gives the
        // window the focus (a bare X server has no one to give it).
        if (isMain && firstShow) {
            MainWindowShownLocked();
        }
    }
    if (isMain) {
        if (backend_c* backend = CurrentBackend()) {
            backend->Show(command != SW_HIDE);
        }
    }
    if (firstShow) {
        WakeQueue();
    }
    return wasVisible ? TRUE : FALSE;
}

// Sends no WM_PAINT; the answer only tells whether the window is live.
BOOL UpdateWindow(HWND window) { return IsWindow(window); }

BOOL DestroyWindow(HWND window) {
    WNDPROC proc = nullptr;
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        window_t* record = Live(window);
        if (record == nullptr || record->destroying) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        record->destroying = true;
        proc = record->proc;
    }
    proc(window, WM_DESTROY, 0, 0);
    bool wasMain = false;
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        // Done after WM_DESTROY, so timers and messages the handler itself added for this window
        // go too.
        KillWindowTimersLocked(window);
        ForgetWindowMessagesLocked(window);
        Windows().live.erase(Key(window));
        if (Windows().focus == window) {
            Windows().focus = nullptr;
        }
        if (Windows().main == window) {
            MainWindowGoneLocked();
            Windows().main = nullptr;
            wasMain = true;
        }
    }
    if (wasMain) {
        CloseBackend();
    }
    return TRUE;
}

BOOL IsWindow(HWND window) {
    std::lock_guard<std::mutex> guard(SystemLock());
    return window != nullptr && Live(window) != nullptr ? TRUE : FALSE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    std::lock_guard<std::mutex> guard(SystemLock());
    window_t* record = Live(window);
    if (record == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = RECT{0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
    return TRUE;
}

// The window is the whole logical screen: client and screen coordinates are
// the same.
BOOL ClientToScreen(HWND window, POINT* point) { return IsWindow(window) && point != nullptr ? TRUE : FALSE; }

BOOL ScreenToClient(HWND window, POINT* point) { return IsWindow(window) && point != nullptr ? TRUE : FALSE; }

// The screen is as large as the main window, or 800 x 600 while there is none; other metrics
// answer 0.
int GetSystemMetrics(int index) {
    std::lock_guard<std::mutex> guard(SystemLock());
    window_t* main = Windows().main == nullptr ? nullptr : Live(Windows().main);
    int width = main ? main->rect.right - main->rect.left : kDefaultWidth;
    int height = main ? main->rect.bottom - main->rect.top : kDefaultHeight;
    switch (index) {
    case SM_CXSCREEN: return width;
    case SM_CYSCREEN: return height;
    default: return 0;
    }
}

BOOL RedrawWindow(HWND /*window*/, const RECT* /*update*/, void* /*region*/, UINT /*flags*/) { return TRUE; }

HWND SetFocus(HWND window) {
    std::lock_guard<std::mutex> guard(SystemLock());
    HWND previous = Windows().focus;
    // Null clears the focus, while a dead handle leaves it where it was. No focus message is sent
    // either way.
    if (window == nullptr || Live(window) != nullptr) {
        Windows().focus = window;
    }
    return previous;
}

HWND GetFocus() {
    std::lock_guard<std::mutex> guard(SystemLock());
    return Windows().focus;
}

BOOL SetForegroundWindow(HWND window) { return IsWindow(window); }

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4) {
            // Posted rather than destroying here, so the window's own procedure sees WM_CLOSE
            // first and can decline it.
            PostMessageA(window, WM_CLOSE, 0, 0);  // Alt+F4 closes, as the user expects
        }
        return 0;
    // Zero for WM_CREATE lets creation go on when a procedure passes that message here.
    default: return 0;
    }
}
