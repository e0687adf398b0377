/*
 * Serves reads and seeks from a block of memory as a file would, and gathers an exact number of
 * bytes from a file handle.
 */
#include "bufferFile_c.h"

#include <cstring>

uint32_t bufferFile_c::ReadBytes(void* buffer, uint32_t count) {
    // A read past the end is shortened: 10 bytes asked with 4 left give 4, and the next read gives
    // 0.
    const uint32_t n = count < Remaining() ? count : Remaining();
    if (n > 0) std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
}

int64_t bufferFile_c::SeekTo(int64_t offset, int origin) {
    int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(m_position) : static_cast<int64_t>(m_size);
    int64_t target = base + offset;
    // The end itself is a legal position; a refused seek leaves the position unchanged.
    if (target < 0 || target > static_cast<int64_t>(m_size)) return -1;
    m_position = static_cast<uint32_t>(target);
    return target;
}

// Appends to what bytes already holds. On a short read the part that arrived is kept and false is
// returned.
bool ReadExactly(fileHandle_c* file, std::vector<unsigned char>& bytes, uint32_t count) {
    if (!file) return false;
    const size_t start = bytes.size();
    bytes.resize(start + count);
    uint32_t got = 0;
    while (got < count) {
        uint32_t n = file->ReadBytes(bytes.data() + start + got, count - got);
        if (n == 0 || n > count - got) break;
        got += n;
    }
    bytes.resize(start + got);
    return got == count;
}
