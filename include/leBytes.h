// Little-endian numbers in byte buffers, for the sound and movie files: a
// reader that never reads past the end of its bytes, and appenders for the
// writers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace leBytes {

inline uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

inline void Append16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Append32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// 16-bit values between the file's order and this machine's, in place
// (nothing to do on a little-endian machine).
template <class T>
requires(sizeof(T) == 2 && std::is_integral_v<T>) inline void Swap16InPlace(T* values, size_t count) {
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t i = 0; i < count; ++i) {
            const auto v = static_cast<uint16_t>(values[i]);
            values[i] = static_cast<T>(static_cast<uint16_t>((v >> 8) | (v << 8)));
        }
    } else {
        (void)values;
        (void)count;
    }
}

// Reads fields one after the other. A read past the end answers 0 (or null)
// and marks the reader failed; later reads fail too.
class reader_c {
public:
    reader_c(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    const uint8_t* Take(size_t n) {
        if (failed_ || n > size_ - at_) {
            failed_ = true;
            return nullptr;
        }
        const uint8_t* p = data_ + at_;
        at_ += n;
        return p;
    }
    uint8_t U8() {
        const uint8_t* p = Take(1);
        return p ? p[0] : 0;
    }
    uint16_t U16() {
        const uint8_t* p = Take(2);
        return p ? Get16(p) : 0;
    }
    uint32_t U32() {
        const uint8_t* p = Take(4);
        return p ? Get32(p) : 0;
    }
    size_t Offset() const { return at_; }
    size_t Remaining() const { return size_ - at_; }
    bool Failed() const { return failed_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace leBytes
