// A file held in memory, for the readers and writers of the rules library.
// Reads and writes can be cut short at a byte position, so a test can check
// what a reader or writer does when a file ends or a disk fills up early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fileHandle.h"

class memoryFile_c : public fileHandle_c {
public:
    memoryFile_c() = default;
    explicit memoryFile_c(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    memoryFile_c(const uint8_t* data, size_t size) : m_bytes(data, data + size) {}

    uint32_t ReadBytes(void* buffer, uint32_t count) override;
    uint32_t WriteBytes(const void* buffer, uint32_t count) override;
    int64_t SeekTo(int64_t offset, int origin) override;
    int64_t SizeInBytes() override { return static_cast<int64_t>(m_bytes.size()); }

    // Reads see the file end at this position (or at its real end, if sooner).
    void CutReadsAt(uint64_t position) { m_readLimit = position; }
    // Writes stop at this position: a write that would pass it moves only
    // the bytes before it.
    void CutWritesAt(uint64_t position) { m_writeLimit = position; }

    void Rewind() { m_position = 0; }
    uint64_t Position() const { return m_position; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    // Number of calls made, to check that fields move one transfer each.
    unsigned ReadCalls() const { return m_readCalls; }
    unsigned WriteCalls() const { return m_writeCalls; }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
    uint64_t m_readLimit = UINT64_MAX;
    uint64_t m_writeLimit = UINT64_MAX;
    unsigned m_readCalls = 0;
    unsigned m_writeCalls = 0;
};
