// Little-endian fields to and from an open file handle. Every record of the
// game is moved field by field with these, one transfer per field, so the
// bytes on disk never depend on how a structure is laid out in memory.
// A field is changed only when all of its bytes arrived: a short read leaves
// it as it was and reports false, so a reader can stop at the first failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "fileHandle.h"
#include "littleEndian.h"
#include "objectID.h"

namespace fileField {

using littleEndian::DecodeLE;
using littleEndian::EncodeLE;

// Reads an integer or a 32-bit enumeration of sizeof(T) bytes.
template <class T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) inline bool Read(fileHandle_c* file, T& value) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
    unsigned char b[sizeof(T)];
    if (!file || file->ReadBytes(b, sizeof(T)) != sizeof(T)) return false;
    uint32_t raw = DecodeLE(b, sizeof(T));
    if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        value = static_cast<T>(static_cast<U>(raw));
    } else {
        value = static_cast<T>(raw);
    }
    return true;
}

template <class T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) inline bool Write(fileHandle_c* file, T value) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
    unsigned char b[sizeof(T)];
    uint32_t raw;
    if constexpr (std::is_enum_v<T>) {
        raw = static_cast<uint32_t>(static_cast<std::underlying_type_t<T>>(value));
    } else {
        raw = static_cast<uint32_t>(value);
    }
    EncodeLE(b, raw, sizeof(T));
    return file && file->WriteBytes(b, sizeof(T)) == sizeof(T);
}

// A 32-bit enumeration or number stored in a field of another width: the
// value travels as a 32-bit word whatever the in-memory type.
template <class T>
inline bool Read32(fileHandle_c* file, T& value) {
    uint32_t raw;
    if (!Read(file, raw)) return false;
    value = static_cast<T>(static_cast<int32_t>(raw));
    return true;
}
template <class T>
inline bool Write32(fileHandle_c* file, T value) {
    return Write(file, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

inline bool Read(fileHandle_c* file, objectID_c& id) {
    uint32_t raw;
    if (!Read(file, raw)) return false;
    id.SetFullId(raw);
    return true;
}
inline bool Write(fileHandle_c* file, objectID_c id) { return Write(file, id.GetFullId()); }

// A hex position: x then y, each a signed 16-bit number, in one transfer.
inline bool Read(fileHandle_c* file, coord_t& hex) {
    unsigned char b[4];
    if (!file || file->ReadBytes(b, 4) != 4) return false;
    hex.x = static_cast<int16_t>(DecodeLE(b, 2));
    hex.y = static_cast<int16_t>(DecodeLE(b + 2, 2));
    return true;
}
inline bool Write(fileHandle_c* file, coord_t hex) {
    unsigned char b[4];
    EncodeLE(b, static_cast<uint16_t>(hex.x), 2);
    EncodeLE(b + 2, static_cast<uint16_t>(hex.y), 2);
    return file && file->WriteBytes(b, 4) == 4;
}

// A block of raw bytes (names, reserved bytes, byte arrays) in one transfer.
// Blocks up to kBlockBuffer bytes are read through a buffer so that a short
// read changes nothing.
inline constexpr uint32_t kBlockBuffer = 512;
inline bool ReadBlock(fileHandle_c* file, void* dest, uint32_t count) {
    if (!file) return false;
    if (count == 0) return true;
    if (count <= kBlockBuffer) {
        unsigned char b[kBlockBuffer];
        if (file->ReadBytes(b, count) != count) return false;
        std::memcpy(dest, b, count);
        return true;
    }
    return file->ReadBytes(dest, count) == count;
}
inline bool WriteBlock(fileHandle_c* file, const void* src, uint32_t count) {
    if (!file) return false;
    return count == 0 || file->WriteBytes(src, count) == count;
}

// Makes a fixed-size text field read from a file safe to use as a string.
inline void TerminateText(char* text, size_t fieldSize) {
    if (fieldSize > 0) text[fieldSize - 1] = '\0';
}

// One field list per record, serving both loading and saving. A record
// names its fields once, in their disk order, as a template over the stream:
//
//   template <class Stream, class Record>
//   bool Fields(Stream& s, Record& r) { return s(r.m_info, r.m_hex).Block(r.m_reserved).Ok(); }
//
// and calls it with a reader_c to load (Record is the record) or a writer_c
// to save (Record may be const). Each field moves with Read or Write above; an
// array moves element by element, a block of bytes in one transfer. The
// stream stops at the first short transfer: the fields after it are neither
// read nor written, so a record read short keeps the values it had from there
// on, and Ok() reports false.
template <bool kWriting>
class stream_c {
public:
    explicit stream_c(fileHandle_c* file) : m_file(file), m_ok(file != nullptr) {}

    static constexpr bool Writing() { return kWriting; }
    bool Ok() const { return m_ok; }

    // Fields of their own width, in order: integers, 32-bit enumerations, ids,
    // hex positions, and arrays of these (of any rank).
    template <class... T>
    stream_c& operator()(T&... fields) {
        (Field(fields), ...);
        return *this;
    }
    // Bytes moved as they are (names, byte arrays, reserved bytes), in one
    // transfer; a short read leaves all of them as they were.
    stream_c& Block(void* bytes, uint32_t count) {
        if (m_ok) m_ok = kWriting ? WriteBlock(m_file, bytes, count) : ReadBlock(m_file, bytes, count);
        return *this;
    }
    stream_c& Block(const void* bytes, uint32_t count) {
        static_assert(kWriting, "a const record can only be written");
        if (m_ok) m_ok = WriteBlock(m_file, bytes, count);
        return *this;
    }
    template <class T>
    stream_c& Block(T& bytes) {
        return Block(&bytes, static_cast<uint32_t>(sizeof bytes));
    }

private:
    template <class T>
    void Field(T& value) {
        if (!m_ok) return;
        if constexpr (kWriting)
            m_ok = Write(m_file, value);
        else
            m_ok = Read(m_file, value);
    }
    template <class T, size_t N>
    void Field(T (&values)[N]) {
        for (T& value : values) Field(value);
    }

    fileHandle_c* m_file;
    bool m_ok;
};

using reader_c = stream_c<false>;
using writer_c = stream_c<true>;

}  // namespace fileField
