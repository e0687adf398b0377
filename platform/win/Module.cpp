// The program's own path, module handles and the COM start-up calls.
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>

#include "win/Program.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

std::mutex gProgramLock;
// Empty means no override, so setting an empty path brings back the real one.
std::string gProgramOverride;

// Any non-null value: the program's modules are linked in, never loaded.
HMODULE const kModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x10000));

// Cuts the text to fit and always terminates it: abcdef into 4 bytes gives abc. A null or
// zero-sized output is skipped, which lets _splitpath callers leave out parts.
void CopyOut(char* out, size_t size, const char* from, size_t length) {
    if (out == nullptr || size == 0) {
        return;
    }
    size_t n = length < size - 1 ? length : size - 1;
    std::memcpy(out, from, n);
    out[n] = '\0';
}

}  // namespace

namespace tfxhooks {

void SetProgramPath(const std::string& path) {
    std::lock_guard<std::mutex> guard(gProgramLock);
    gProgramOverride = path;
}

}  // namespace tfxhooks

namespace tfxwin {

std::string ProgramPath() {
    {
        std::lock_guard<std::mutex> guard(gProgramLock);
        if (!gProgramOverride.empty()) {
            return gProgramOverride;
        }
    }
    char buffer[4096];
    // readlink adds no terminator, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return std::string();
    }
    return std::string(buffer, static_cast<size_t>(length));
}

// The result has no trailing slash except for the root: /opt/game/run gives /opt/game and /run
// gives /. Without any slash, or when the path is unknown, it is the current folder.
std::string ProgramFolder() {
    std::string path = ProgramPath();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace tfxwin

DWORD GetModuleFileNameA(HMODULE /*module*/, LPSTR out, DWORD size) {
    std::string path = tfxwin::ProgramPath();
    if (path.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (out == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    CopyOut(out, size, path.c_str(), path.size());
    // The terminator needs room too: a 10-character path in 10 bytes is cut to 9 and returns 10
    // with an error, while 11 bytes hold it all.
    if (path.size() >= size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandleA(LPCSTR /*name*/) { return kModule; }

BOOL FreeLibrary(HMODULE /*module*/) { return TRUE; }

// Splits so that the four parts joined give the path again: C:\dir\a.tar.gz becomes C:, \dir\,
// a.tar and .gz.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    std::string all = path == nullptr ? "" : path;
    size_t start = 0;
    std::string driveText;
    if (all.size() >= 2 && all[1] == ':') {
        driveText = all.substr(0, 2);
        start = 2;
    }
    size_t lastSep = all.find_last_of("/\\");
    // A separator inside the drive part does not count, which keeps the length passed to substr
    // from going below zero.
    size_t nameStart = (lastSep == std::string::npos || lastSep < start) ? start : lastSep + 1;
    std::string dirText = all.substr(start, nameStart - start);
    std::string leaf = all.substr(nameStart);
    // Only the last dot of the leaf counts, so dots in folder names are ignored and .profile is
    // all extension with an empty name.
    size_t dot = leaf.rfind('.');
    std::string nameText = dot == std::string::npos ? leaf : leaf.substr(0, dot);
    std::string extText = dot == std::string::npos ? "" : leaf.substr(dot);
    CopyOut(drive, _MAX_DRIVE, driveText.c_str(), driveText.size());
    CopyOut(dir, _MAX_DIR, dirText.c_str(), dirText.size());
    CopyOut(fname, _MAX_FNAME, nameText.c_str(), nameText.size());
    CopyOut(ext, _MAX_EXT, extText.c_str(), extText.size());
}

HRESULT CoInitialize(LPVOID /*reserved*/) { return S_OK; }

void CoUninitialize() {}
