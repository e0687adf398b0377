// Start-up and shut-down of the main program.
//
// WinMain, in order: the program's folders; the test script when TFX_SCRIPT
// names one; a display, unless headless running was asked for
// (SDL_VIDEODRIVER=dummy); the game-data folders, and the folders the game
// writes into, made where missing. Then the performance sampler; the text
// table, loaded from "Language/Current/"; the single-instance lock
// "TFXD_APP_MUTEX"; the video and music folders; COM; network polling on; the
// render engine; the drawing library; the rules accessor with its game-event
// callback; the network library; the main window, the render engine's Init
// and its DirectDraw object handed to the drawing library; preferences and
// audio; the screen overlays (two labels, five pointer sprites); volumes and
// animation speed; the equipment records; and the lobby check: launched by a
// lobby, WM_USER+2 is posted; if not, WM_USER+4 (28) is sent, the built-in
// campaign game. Then the main loop, and at its end the lock is released.
// A start that fails shows its box (where the failure has one), prints one
// line on standard error naming what is missing, and exits with 1; a normal
// close exits with 0. Nothing is printed on success.
//
// Shutdown, each step only for what exists: the current screen left; the
// pointer sprites and the two labels deleted; every screen deleted; the
// drawing library's leak report; the render engine shut down and destroyed;
// the text table, drawing library, network library and accessor deleted;
// audio closed when it was opened; the desktop repainted.
#pragma once

#include <cstdint>
#include <string>

#include "win/wintypes.h"

inline constexpr const char* kProductTitle = "TFX";
inline constexpr const char* kInstanceMutexName = "TFXD_APP_MUTEX";

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// WinMain's steps up to the main loop; 0 when the program runs, else the exit
// code of a start that failed (everything made is released again).
int StartProgram(HINSTANCE instance, int showCommand);
// The main loop until WM_QUIT; the quit's code.
int RunMainLoop();
// After the main loop: the lock released; the program's exit code.
int EndProgram(int quitCode);

bool CreateMainWindow(HINSTANCE instance, int showCommand, int option, int flag);
bool CreateScreenOverlays();
void ApplyAudioPrefs();
// Makes pointer sprite index (0..4) the current one, at the last mouse position.
void SetMousePointer(int index);
// The "DirectDraw Init FAILED" box, then WM_CLOSE posted to the window; false.
bool ShowDirectDrawFailure(HWND window);
// 1..100.
int16_t ClampPercent(int32_t value);
void Shutdown();

// Whether audio is open (ApplyAudioPrefs opened it and nothing closed it).
bool AudioIsOpen();
// The reason of the last start that failed; empty when the last start ran.
const std::string& StartFailureReason();
// Headless running asked for: SDL_VIDEODRIVER=dummy (or offscreen),
// TFX_BACKEND=headless or TFX_HEADLESS.
bool HeadlessRequested();
