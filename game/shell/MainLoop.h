// The main loop and the main window's procedure. One thread runs the whole
// program: each pass of PumpOnce handles one window message or, when none
// waits, does the idle work (idle tick, 2D frame, network poll, one pick
// event of the 3D view) and then waits for the next message, input or timer
// until the next frame or idle tick is due (10 ms at most). The render bridge's animation wait runs further
// passes from inside a rules call, so every handler here is re-entrant.
#pragma once

#include "win/wintypes.h"

// The program's own window messages.
inline constexpr UINT WM_TFX_ACTIVITY = WM_USER + 1;        // 0, input message: activity; 1, 0: the idle tick
inline constexpr UINT WM_TFX_LOBBY_LAUNCH = WM_USER + 2;    // 1, 0: finish a launch by a lobby
inline constexpr UINT WM_TFX_CHAT = WM_USER + 3;            // sender, text: given straight to screens
inline constexpr UINT WM_TFX_SWITCH_SCREEN = WM_USER + 4;   // full screen code, 0
inline constexpr UINT WM_TFX_TURN_DONE = WM_USER + 5;       // player id, random seed
inline constexpr UINT WM_TFX_GAME_OVER = WM_USER + 6;       // 0, 0
inline constexpr UINT WM_TFX_COMPUTER_TURN = WM_USER + 7;   // 0, 0
inline constexpr UINT WM_TFX_REGAIN_DISPLAY = WM_USER + 8;  // retry count, 0

// Frames of the 2D screens no closer than this; idle ticks likewise.
inline constexpr DWORD kFrameIntervalMs = 50;
inline constexpr DWORD kIdleTickMs = 100;
// Tries of the display recovery, 10 ms apart, before the program closes.
inline constexpr WPARAM kRegainDisplayTries = 1000;

// One pass; false only when WM_QUIT was taken (its code in *exitCode).
// skipWhenInactive: while the program is inactive only messages are handled.
bool PumpOnce(int* exitCode, bool skipWhenInactive);
// Whether the last pass handled a window message (else it was idle).
bool LastPumpTookMessage();
// One 2D frame: the current screen, the help label and (when asked) the
// pointer onto the engine's drawing surface, then that surface onto the
// display surface.
void PresentOverlay(bool drawPointer);
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void OnAppActivate(HWND window);
void OnAppDeactivate(HWND window);
// Inside the slanted battle console at the bottom of the 800 x 600 screen.
bool IsInConsoleArea(LONG x, LONG y);
