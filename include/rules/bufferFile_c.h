// A read-only file handle over bytes already in memory. The rules library
// reads a whole file part into memory first, so that a file that ends early
// is refused before any table is touched, and then decodes the bytes field by
// field through this handle with the same readers as a real file.
#pragma once

#include <cstdint>
#include <vector>

#include "fileHandle.h"

class bufferFile_c : public fileHandle_c {
public:
    bufferFile_c(const unsigned char* data, uint32_t size) : m_data(data), m_size(size), m_position(0) {}
    explicit bufferFile_c(const std::vector<unsigned char>& bytes)
        : bufferFile_c(bytes.data(), static_cast<uint32_t>(bytes.size())) {}

    uint32_t ReadBytes(void* buffer, uint32_t count) override;
    // Read-only: nothing is written.
    uint32_t WriteBytes(const void*, uint32_t) override { return 0; }
    int64_t SeekTo(int64_t offset, int origin) override;
    int64_t SizeInBytes() override { return m_size; }

    uint32_t Position() const { return m_position; }
    uint32_t Remaining() const { return m_size - m_position; }

private:
    const unsigned char* m_data;
    uint32_t m_size;
    uint32_t m_position;
};

// Appends exactly count bytes from the file to bytes, going on after partial
// reads until the file ends; false (with the bytes that came appended) when
// fewer than count arrived.
bool ReadExactly(fileHandle_c* file, std::vector<unsigned char>& bytes, uint32_t count);
