// Controls for tests and headless runs: a fake clock, captures of message
// boxes and debug lines, injected input, the last presented frame, a disk
// that fills up, and a program folder of the test's choosing. The test kit
// (tests/kit/platform) wraps these in scoped helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/wintypes.h"

namespace tfxhooks {

// ---- Clock --------------------------------------------------------------
// While on, timeGetTime and GetTickCount answer the fake time, which moves
// only when a test advances it (Sleep, and a timed wait on an event that is
// not set, advance it instead of waiting). Timers follow this clock, so a
// test drives them with PeekMessageA; GetMessageA would wait for ever.
void SetFakeClock(bool on, DWORD now = 0);
void AdvanceFakeClock(DWORD ms);
bool FakeClockOn();

// ---- Diagnostics --------------------------------------------------------
// A message box hook answers in place of the display or the headless line.
using messageBoxHook_t = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
void SetMessageBoxHook(messageBoxHook_t hook);
// A debug hook sees every OutputDebugStringA text, whatever TFX_DEBUG says.
using debugHook_t = std::function<void(const char* text)>;
void SetDebugHook(debugHook_t hook);
// True when no real display is in use (see MessageBoxA).
bool IsHeadless();

// ---- Files --------------------------------------------------------------
// When limit >= 0, file writes together may add at most limit more bytes,
// then fail as a full disk does; -1 lifts the limit.
void SetWriteLimit(int64_t limit);
// GetModuleFileNameA(NULL) answers this path while it is not empty.
void SetProgramPath(const std::string& path);

// ---- Input (either back-end) ---------------------------------------------
// Positions are in logical pixels of the 800 x 600 window.
void InjectMouseMove(int x, int y);
void InjectMouseButton(int button /*0 left, 1 right*/, bool down, int x, int y);
void InjectKey(UINT vk, bool down);
// A typed character (Windows-1252) as text input gives it.
void InjectChar(uint8_t ch);
void InjectFocus(bool active);
void InjectClose();

// ---- Display --------------------------------------------------------------
// How many presented frames were uploaded (changed) and how many presented.
struct presentStats_t {
    uint64_t presented = 0;
    uint64_t uploaded = 0;
};
presentStats_t PresentStats();
// The last presented frame as 5-6-5 pixels, row by row (width x height).
bool LastPresentedFrame(std::vector<uint16_t>& pixels, int& width, int& height);
// Writes the last presented frame as a 24-bit BMP; false when there is none.
bool SaveLastPresentedBmp(const char* path);

// ---- Queue ----------------------------------------------------------------
// Destroys every window and class, empties the queue and timers, clears the
// quit flag and key state, and forgets the user-interface thread.
void ResetWindowSystem();

}  // namespace tfxhooks
