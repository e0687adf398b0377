// Where the kit's files go: a growing memory file that the game's writers
// write into, and the writing of finished bytes into the program folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fileHandle.h"

namespace datakit {

// A file in memory that the rules library's writers and readers take as an
// open handle.
class MemoryFile : public fileHandle_c {
public:
    MemoryFile() = default;
    explicit MemoryFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint32_t ReadBytes(void* buffer, uint32_t count) override;
    uint32_t WriteBytes(const void* buffer, uint32_t count) override;
    int64_t SeekTo(int64_t offset, int origin) override;
    int64_t SizeInBytes() override { return static_cast<int64_t>(bytes_.size()); }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

// Writes the bytes to the path (folders are made as needed); throws
// SourceError naming the path when it cannot.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteFileText(const std::string& path, const std::string& text);
void MakeFolder(const std::string& path);

}  // namespace datakit
