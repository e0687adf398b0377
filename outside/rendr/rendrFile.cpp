/*
 * Reads a file into memory through Win32 handles, and joins a folder to a file name.
 */
#include "rendrFile.h"

#include "win/winapi.h"

namespace rendr {

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;
    std::vector<uint8_t> bytes;
    DWORD size = GetFileSize(file, nullptr);
    bool ok = size != 0xFFFFFFFFu;
    if (ok) {
        // A file longer than maxBytes is cut, not refused. An empty one succeeds without a read,
        // while a short read counts as failure.
        size_t want = size < maxBytes ? size : maxBytes;
        bytes.resize(want);
        DWORD got = 0;
        ok = want == 0 || (ReadFile(file, bytes.data(), static_cast<DWORD>(want), &got, nullptr) && got == want);
    }
    CloseHandle(file);
    // out is replaced on success alone; after a failure it keeps its former contents.
    if (ok) out = std::move(bytes);
    return ok;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
    return folder + "/" + name;
}

}  // namespace rendr
