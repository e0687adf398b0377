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
