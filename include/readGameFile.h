// Reads a whole file of the game's folders into memory, for the sound and
// movie readers, which check the bytes themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "win/winapi.h"

// path is a game path ('\' or '/', matched without case). False, with a
// reason for the debug line, when the file is missing, larger than
// maxBytes, or cannot be read whole.
inline bool ReadGameFile(const char* path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string& why) {
    bytes.clear();
    if (path == nullptr || path[0] == '\0') {
        why = "no file named";
        return false;
    }
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) {
        why = "the file is missing";
        return false;
    }
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= maxBytes;
    if (!ok) why = "the file is too large";
    if (ok) {
        try {
            bytes.resize(size);
        } catch (const std::bad_alloc&) {
            ok = false;
            why = "no memory for the file";
        }
    }
    DWORD read = 0;
    if (ok && size > 0 && !(ReadFile(file, bytes.data(), size, &read, nullptr) && read == size)) {
        ok = false;
        why = "the file cannot be read";
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}
