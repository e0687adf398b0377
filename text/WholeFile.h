// Reads the whole of an open file into memory and closes it: both text
// readers take a file in one transfer and judge it by the byte count.
#pragma once

#include <new>
#include <vector>

#include "win/winapi.h"

namespace textFiles {

// The file's bytes followed by one NUL (not counted in the size returned
// through bytes.size() - 1). False, with the file closed, when the size
// cannot be had, is over 4 GiB, memory runs out or the read comes up short.
inline bool ReadWholeFileAndClose(HANDLE file, std::vector<char>& bytes) {
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    bool ok = size != INVALID_FILE_SIZE && high == 0;
    if (ok) {
        try {
            bytes.assign(static_cast<size_t>(size) + 1, '\0');
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    DWORD read = 0;
    if (ok) ok = ReadFile(file, bytes.data(), size, &read, nullptr) && read == size;
    CloseHandle(file);
    return ok;
}

}  // namespace textFiles
