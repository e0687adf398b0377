// What the window-system files share: the one lock over windows, queue and
// timers, the main window, the input queue, key state and the back-end.
// Window procedures are never called while the lock is held, so they may
// post, send, peek and dispatch again.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "win/wintypes.h"

namespace tfxwin {

std::mutex& SystemLock();

// ---- Windows (Windows.cpp) ------------------------------------------------
// The procedure of a live window (null when the window is not live).
WNDPROC ProcOfWindow(HWND window);
HWND MainWindow();
void DestroyAllWindows();

// ---- Queue (MessageQueue.cpp) ---------------------------------------------
// Called with SystemLock held.
void PostLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Input for the main window; a mouse move right behind another replaces it.
void QueueInputLocked(UINT message, WPARAM wParam, LPARAM lParam);
// Drops everything queued for a window that is going away.
void ForgetWindowMessagesLocked(HWND window);
// Posts WM_ACTIVATEAPP when the program's activation changes, once the main
// window has been shown.
void SetActiveLocked(bool active);
// The first showing of the main window activates the program.
void MainWindowShownLocked();
void MainWindowGoneLocked();
// Wakes a thread waiting in the queue.
void WakeQueue();
bool IsUiThread();
void ClaimUiThreadLocked();
void ResetQueue();
POINT LastMousePosition();
void SetLastMousePositionLocked(POINT point);

// ---- Timers (Timers.cpp) -------------------------------------------------
// The most overdue timer due at now whose window passes the filter; when
// remove, it is rescheduled. Called with SystemLock held.
bool TakeDueTimerLocked(HWND filter, DWORD now, bool remove, MSG& out);
// Milliseconds until the next timer is due (0 when one is; 0xFFFFFFFF none).
DWORD TimeToNextTimerLocked(DWORD now);
// True when proc was ever given to SetTimer: a WM_TIMER's lParam is called
// only then.
bool IsKnownTimerProcLocked(TIMERPROC proc);
void KillWindowTimersLocked(HWND window);
void ResetTimers();

// ---- Keys and buttons (Keyboard.cpp) ----------------------------------------
void SetKeyDown(int vk, bool down);
bool IsKeyDown(int vk);
// MK_* bits for a mouse message from the buttons and keys held now.
WPARAM MouseKeyBits();
void ResetKeys();

// ---- Input helpers (Input.cpp) ----------------------------------------------
// The messages a key gives: WM_KEYDOWN/UP, or WM_SYSKEYDOWN/UP while Alt is
// held (and for F10); the key state is updated first.
void KeyInputLocked(UINT vk, bool down);
void MouseMoveInputLocked(int x, int y);
void MouseButtonInputLocked(int button, bool down, int x, int y);
void CharInputLocked(uint8_t ch);

}  // namespace tfxwin
