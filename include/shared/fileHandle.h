// An open file as every reader and writer of the game sees it: the platform's
// file handles and the tests' memory files both derive from this, so the rules
// library can read and write through a plain handle without linking to the
// platform layer. Counts are exact: a reader judges success by them alone.
#pragma once

#include <cstdint>

class fileHandle_c {
public:
    virtual ~fileHandle_c() = default;
    // Reads up to count bytes; returns how many were read (0 at the end).
    virtual uint32_t ReadBytes(void* buffer, uint32_t count) = 0;
    // Writes count bytes; returns how many were written.
    virtual uint32_t WriteBytes(const void* buffer, uint32_t count) = 0;
    // Moves the position relative to origin (0 start, 1 current, 2 end);
    // returns the new position, or -1 when it would leave the file's range.
    virtual int64_t SeekTo(int64_t offset, int origin) = 0;
    virtual int64_t SizeInBytes() = 0;
};

// The handle passed as void*: null or a fileHandle_c.
inline fileHandle_c* AsFileHandle(void* file) { return static_cast<fileHandle_c*>(file); }
