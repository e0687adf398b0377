// Message boxes and debug output.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "win/Cp1252.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

// Routes message boxes and debug text to a test hook, the host display or standard error.
// MessageBoxA tries the hook first, then a line on standard error when headless, then an SDL box.
// OutputDebugStringA calls its hook and, separately, prints when TFX_DEBUG is set. Both copy the
// hook under gHookLock and call it after release, so a hook may itself set hooks or show a box
// without deadlock.
std::mutex gHookLock;
tfxhooks::messageBoxHook_t gBoxHook;
tfxhooks::debugHook_t gDebugHook;

// A variable set to an empty string counts as unset.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// One line: line breaks in the text become spaces.
std::string OneLine(const char* text) {
    std::string out = text == nullptr ? "" : text;
    for (char& c : out) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return out;
}

// The answer given when no box is shown: yes for a yes/no box, OK for the others, MB_OKCANCEL
// included.
int FirstAnswer(UINT type) { return (type & 0x0F) == MB_YESNO ? IDYES : IDOK; }

int ShowOnDisplay(const char* text, const char* caption, UINT type) {
    std::string body = tfxwin::Utf8FromCp1252(text == nullptr ? "" : text);
    std::string title = tfxwin::Utf8FromCp1252(caption == nullptr ? "" : caption);
    // The low four bits of type choose the buttons and the next four the icon; other icons fall
    // back to information.
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if ((type & 0xF0) == MB_ICONERROR) {
        flags = SDL_MESSAGEBOX_ERROR;
    } else if ((type & 0xF0) == MB_ICONWARNING) {
        flags = SDL_MESSAGEBOX_WARNING;
    }
    SDL_MessageBoxButtonData buttons[2];
    int count = 1;
    // A lone OK button takes both Return and Escape; with two buttons Escape moves to the second.
    buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"};
    if ((type & 0x0F) == MB_OKCANCEL) {
        buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
        count = 2;
    } else if ((type & 0x0F) == MB_YESNO) {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
        count = 2;
    }
    SDL_MessageBoxData data = {};
    data.flags = flags;
    // SDL gets only pointers here, so title and body must live until the call returns.
    data.title = title.c_str();
    data.message = body.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int answer = 0;
    // The button ids are positive, so 0 or less means no button was chosen and is handled like a
    // failure.
    if (SDL_ShowMessageBox(&data, &answer) != 0 || answer <= 0) {
        // No box could be shown: say it on standard error rather than lose it.
        std::fprintf(stderr, "[%s] %s\n", OneLine(caption).c_str(), OneLine(text).c_str());
        return FirstAnswer(type);
    }
    return answer;
}

}  // namespace

namespace tfxhooks {

void SetMessageBoxHook(messageBoxHook_t hook) {
    std::lock_guard<std::mutex> guard(gHookLock);
    gBoxHook = std::move(hook);
}

void SetDebugHook(debugHook_t hook) {
    std::lock_guard<std::mutex> guard(gHookLock);
    gDebugHook = std::move(hook);
}

bool IsHeadless() {
    // Any non-empty value counts, even 0, and it overrides the SDL driver and display variables.
    if (EnvSet("TFX_HEADLESS")) {
        return true;
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        return true;
    }
    return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

}  // namespace tfxhooks

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    tfxhooks::messageBoxHook_t hook;
    {
        std::lock_guard<std::mutex> guard(gHookLock);
        hook = gBoxHook;
    }
    if (hook) {
        return hook(owner, text == nullptr ? "" : text, caption == nullptr ? "" : caption, type);
    }
    if (tfxhooks::IsHeadless()) {
        std::fprintf(stderr, "[%s] %s\n", OneLine(caption).c_str(), OneLine(text).c_str());
        return FirstAnswer(type);
    }
    return ShowOnDisplay(text, caption, type);
}

void OutputDebugStringA(LPCSTR text) {
    if (text == nullptr) {
        return;
    }
    tfxhooks::debugHook_t hook;
    {
        std::lock_guard<std::mutex> guard(gHookLock);
        hook = gDebugHook;
    }
    if (hook) {
        hook(text);
    }
    if (EnvSet("TFX_DEBUG")) {
        size_t length = std::strlen(text);
        std::fputs(text, stderr);
        if (length == 0 || text[length - 1] != '\n') {
            std::fputc('\n', stderr);  // debug lines often lack their own line end
        }
    }
}
