/*
 * Serves reads, writes and seeks from a byte vector through one shared position. Transfers are
 * trimmed at the read or write limit and return the count moved, so a short count marks the end.
 * Calls that move nothing are counted too.
 */
#include "kit/rules/memoryFile.h"

#include <algorithm>
#include <cstring>

uint32_t memoryFile_c::ReadBytes(void* buffer, uint32_t count) {
    ++m_readCalls;
    const uint64_t end = std::min<uint64_t>(m_bytes.size(), m_readLimit);
    if (m_position >= end || count == 0) return 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, end - m_position));
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

uint32_t memoryFile_c::WriteBytes(const void* buffer, uint32_t count) {
    ++m_writeCalls;
    if (m_position >= m_writeLimit || count == 0) return 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, m_writeLimit - m_position));
    // A seek may go past the end; the next write then fills the gap with zeros. Writing 2 bytes at
    // position 5 of a 3-byte file makes it 7 long.
    if (m_bytes.size() < m_position + n) m_bytes.resize(m_position + n);
    std::memcpy(m_bytes.data() + m_position, buffer, n);
    m_position += n;
    return n;
}

int64_t memoryFile_c::SeekTo(int64_t offset, int origin) {
    int64_t base;
    switch (origin) {
    case 0: base = 0; break;
    case 1: base = static_cast<int64_t>(m_position); break;
    case 2: base = static_cast<int64_t>(m_bytes.size()); break;
    default: return -1;
    }
    const int64_t target = base + offset;
    if (target < 0) return -1;
    m_position = static_cast<uint64_t>(target);
    return target;
}
