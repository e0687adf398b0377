// The compiled text file ("TFX.str"): a u32 count, then count records of a
// u32 id and the text's bytes with one NUL, little-endian, in table order.
// The reader stays inside the bytes it has: a record whose id or text runs
// past the end (a text without its NUL) is dropped, and so is all that
// would follow it.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "StringTableLog.h"
#include "TFXStringTableClass.h"
#include "WholeFile.h"
#include "littleEndian.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

uint32_t ReadU32(const uint8_t* p) { return littleEndian::DecodeLE(p, 4); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    littleEndian::EncodeLE(b, v, 4);
    out.insert(out.end(), b, b + 4);
}

}  // namespace

void TFXStringTableClass::AppendCompiledBytes(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 4) return;
    const int32_t count = static_cast<int32_t>(ReadU32(bytes));
    if (count <= 0) return;
    // The smallest record is five bytes: never reserve more than the bytes allow.
    const size_t most = (size - 4) / 5;
    m_strings.reserve(m_strings.size() + std::min(static_cast<size_t>(count), most));
    size_t at = 4;
    for (int32_t k = 0; k < count; ++k) {
        if (size - at < 5) break;  // the id and at least the NUL must be there
        const uint32_t id = ReadU32(bytes + at);
        const uint8_t* text = bytes + at + 4;
        const void* nul = std::memchr(text, 0, size - at - 4);
        if (!nul) break;  // the last text has no NUL inside the file
        const size_t length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - text);
        AppendRecord(objectID_c(id), reinterpret_cast<const char*>(text), length);
        at += 4 + length + 1;
    }
}

std::vector<uint8_t> TFXStringTableClass::CompiledBytes() const {
    size_t total = 4;
    for (const StringHandleClass& entry : m_strings) total += 4 + std::strlen(entry->GetText()) + 1;
    std::vector<uint8_t> out;
    out.reserve(total);
    PutU32(out, static_cast<uint32_t>(m_strings.size()));
    for (const StringHandleClass& entry : m_strings) {
        PutU32(out, entry.FullId());
        const char* text = entry->GetText();
        out.insert(out.end(), text, text + std::strlen(text) + 1);
    }
    return out;
}

void TFXStringTableClass::LoadCompiledFile(const char* directory) {
    const std::string fileName = std::string(directory) + "TFX.str";
    HANDLE file =
        CreateFileA(fileName.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return;
    std::vector<char> buffer;
    if (!textFiles::ReadWholeFileAndClose(file, buffer)) return;
    AppendCompiledBytes(reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size() - 1);
}

void TFXStringTableClass::SaveCompiledFile(const char* directory) {
    const std::string fileName = std::string(directory) + "TFX.str";
    // Nothing is reported, as before; but a write that fails leaves the old
    // file as it was rather than a short file newer than every source.
    const std::vector<uint8_t> bytes = CompiledBytes();
    WriteFileSafely(fileName.c_str(), bytes.data(), bytes.size());
}
