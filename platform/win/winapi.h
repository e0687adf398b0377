// The window-system services the game calls, under the names it calls them by.
// Implemented in this folder over POSIX and SDL2.
#pragma once

#include <string>

#include "win/wintypes.h"

// ---- Errors -------------------------------------------------------------
DWORD GetLastError();
void SetLastError(DWORD code);

// ---- Files --------------------------------------------------------------
// A file handle is a fileHandle_c*; every component of the path is matched
// without regard to case when the exact spelling does not exist.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                   HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* overlapped);
BOOL CloseHandle(HANDLE handle);
BOOL FlushFileBuffers(HANDLE file);
DWORD GetFileSize(HANDLE file, LPDWORD high);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
BOOL DeleteFileA(LPCSTR name);
BOOL CopyFileA(LPCSTR existing, LPCSTR target, BOOL failIfExists);
BOOL CreateDirectoryA(LPCSTR name, void* security);
DWORD GetFileAttributesA(LPCSTR name);
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// ---- Ini files ----------------------------------------------------------
// A file named without a folder lives in the user's configuration folder.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file);
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, DWORD size, LPCSTR file);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---- Diagnostics --------------------------------------------------------
// Message boxes block on a display; without one they print one line on
// standard error and answer IDOK at once.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Debug output goes to standard error when TFX_DEBUG is set (and to the
// capture a test installs).
void OutputDebugStringA(LPCSTR text);

// ---- Time ---------------------------------------------------------------
DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD ms);
void GetLocalTime(SYSTEMTIME* out);

// ---- Program and modules -------------------------------------------------
// GetModuleFileNameA(NULL, ...) gives the path of the running program (from
// /proc/self/exe). The length copied, without the terminating zero; a buffer
// too small gets the path cut, still terminated, and ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR out, DWORD size);
// Every module name answers one harmless handle; FreeLibrary of it succeeds.
HMODULE GetModuleHandleA(LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// Splits a path into drive (always empty here), folder (with its trailing
// separator), name and extension (with its dot); any output may be null.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

// ---- Kernel objects ------------------------------------------------------
// A named mutex is the single-instance lock: a lock file named after it in
// the program folder, held while the handle is open. When another process
// (or handle) holds it, the handle is still returned and GetLastError() is
// ERROR_ALREADY_EXISTS.
HANDLE CreateMutexA(void* security, BOOL initialOwner, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);
HANDLE CreateEventA(void* security, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Threads, events and mutexes: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE handle, DWORD ms);
HANDLE CreateThread(void* security, size_t stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId);
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD code);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
DWORD GetCurrentThreadId();
// The layer's own: waits until every thread CreateThread started has ended
// (one made suspended and never resumed is let go). The program calls it at
// shut-down, so that no worker outlives the objects it uses.
void JoinWorkerThreads();

// ---- Dates ---------------------------------------------------------------
#define LOCALE_NOUSEROVERRIDE 0x80000000u
// Fixed English (United States) forms: DATE_LONGDATE "Friday, September 01,
// 1939", DATE_SHORTDATE "9/1/1939", or a picture of d/dd/ddd/dddd, M/MM/MMM/
// MMMM, y/yy/yyyy and quoted text. date NULL is today. The count written with
// the terminating zero; size 0 asks for the count needed.
int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out, int size);

// ---- Windows and the message queue ----------------------------------------
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// The first window made is the main window: it gets the display (800 x 600
// logical pixels) and all input.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
int GetSystemMetrics(int index);
BOOL RedrawWindow(HWND window, const RECT* update, void* region, UINT flags);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL SetForegroundWindow(HWND window);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Order of retrieval: messages sent from other threads (handled inside the
// call), posted messages, input (consecutive mouse moves coalesced), WM_QUIT,
// then WM_TIMER, only when nothing else waits.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// From the window's own thread a direct, re-entrant call of its procedure.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// 0 on WM_QUIT, -1 on error, otherwise non-zero.
BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Waits on the user-interface thread until a message, input, WM_QUIT or a due
// timer waits in the queue (WAIT_OBJECT_0), or ms pass (WAIT_TIMEOUT). No
// handles are waited on: a count other than 0 fails (WAIT_FAILED), as does a
// call from another thread. Under a test's fake clock time passes only when
// the test moves it: one look, no wait.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD wakeMask);
// Posts WM_CHAR for Return (13), Backspace (8), Tab (9), Escape (27) and
// Control with a letter (1..26); printable characters arrive as WM_CHAR from
// text input right after their key.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);

// Timers fire on the user-interface thread only, at most every 10 ms, one
// WM_TIMER pending per timer.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

// High bit set (negative) while the key is down.
SHORT GetAsyncKeyState(int vk);
SHORT GetKeyState(int vk);

// The program draws its own pointer: these only keep count.
HCURSOR SetCursor(HCURSOR cursor);
int ShowCursor(BOOL show);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
