// Memory files and writing into the program folder.
#include "OutputFiles.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "SourceText.h"

namespace datakit {

uint32_t MemoryFile::ReadBytes(void* buffer, uint32_t count) {
    // Cuts the request to what is left: with 10 bytes held and the position at 8, asking for 5
    // gives 2, and at the end gives 0.
    size_t n = std::min<size_t>(count, bytes_.size() - std::min(position_, bytes_.size()));
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<uint32_t>(n);
}

uint32_t MemoryFile::WriteBytes(const void* buffer, uint32_t count) {
    // Grows only for the part past the end: at position 8 of 10 bytes, writing 2 overwrites in
    // place, while writing 5 grows the file to 13.
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    if (count > 0) std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    return count;
}

// Origin 0 counts from the start, 1 from the current position and any other value from the end, so
// offset -4 from the end of 10 bytes lands on 6.
int64_t MemoryFile::SeekTo(int64_t offset, int origin) {
    int64_t base =
        origin == 0 ? 0 : (origin == 1 ? static_cast<int64_t>(position_) : static_cast<int64_t>(bytes_.size()));
    int64_t target = base + offset;
    // The end itself is allowed, for appending; a refused seek leaves the position unchanged.
    if (target < 0 || target > static_cast<int64_t>(bytes_.size())) return -1;
    position_ = static_cast<size_t>(target);
    return target;
}

void MakeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A folder that already exists is no error.
    if (ec) throw SourceError(path + ": the folder cannot be made (" + ec.message() + ")");
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    MakeFolder(std::filesystem::path(path).parent_path().string());
    // Written beside the target and renamed over it, so a file is either the
    // old one or the new one whole.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw SourceError(path + ": cannot be written");
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw SourceError(path + ": cannot be written");
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) throw SourceError(path + ": cannot be written (" + ec.message() + ")");
}

void WriteFileText(const std::string& path, const std::string& text) {
    WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace datakit
