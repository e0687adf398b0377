// File helpers the game's libraries and the platform layer share: an open file
// that closes itself, writing a file so that the old one survives any
// failure, telling a plain file name from a path, matching search patterns,
// and file times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "win/wintypes.h"

// Owns a file HANDLE from CreateFileA and closes it when the holder goes, on
// every way out of the code that opened it. An invalid handle is held too and
// simply not closed.
class heldFile_c {
public:
    explicit heldFile_c(HANDLE file) : file_(file) {}
    ~heldFile_c();
    heldFile_c(const heldFile_c&) = delete;
    heldFile_c& operator=(const heldFile_c&) = delete;

    bool IsOpen() const;
    HANDLE Get() const { return file_; }

private:
    HANDLE file_;
};

// Writes a file next to its target under a temporary name and puts it in the
// target's place only when every byte is on disk: flush, fsync, rename, and
// fsync of the folder. Until Commit succeeds the old file is untouched; a
// writer destroyed without Commit removes its temporary file.
class safeFileWriter_c {
public:
    // path is a game path ('\' or '/'; folders matched without case).
    explicit safeFileWriter_c(const char* path);
    ~safeFileWriter_c();
    safeFileWriter_c(const safeFileWriter_c&) = delete;
    safeFileWriter_c& operator=(const safeFileWriter_c&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    // The temporary file as a file HANDLE for WriteFile; the writer owns it,
    // so the caller does not close it. Null when the file could not be made.
    HANDLE Handle() const { return handle_; }
    // Appends bytes; false (and the commit refused) when they did not all go.
    bool Write(const void* data, size_t size);
    // Puts the new file in place; false leaves the old file as it was and
    // sets the last error.
    bool Commit();
    // The host path the file is written to.
    const std::string& TargetPath() const { return target_; }

private:
    void Discard();

    std::string target_;
    std::string temp_;
    HANDLE handle_ = nullptr;
    bool failed_ = false;
};

// Writes data as the whole new contents of path, safely (above).
bool WriteFileSafely(const char* path, const void* data, size_t size);

// A name that stays inside the folder it is put in: not empty, no '/' or
// '\', no ':', and no "..".
bool IsPlainFileName(const char* name);

// The host path a game path resolves to (folders and file matched without
// case; missing parts keep their spelling).
std::string HostPathOf(const char* gamePath);

// File-search pattern: '*' matches any run of characters, '?' exactly one;
// letters compare without ASCII case.
bool MatchesFilePattern(const char* pattern, const char* name);

// File times: 100-ns intervals since 1601-01-01.
FILETIME FileTimeFromTimespec(const struct timespec& time);
struct timespec TimespecFromFileTime(const FILETIME& time);
uint64_t FileTimeValue(const FILETIME& time);
