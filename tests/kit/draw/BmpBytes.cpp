// BMP files and compressed image files for tests, written field by field.
#include "kit/draw/BmpBytes.h"

#include <zlib.h>

namespace tfxkit {

namespace {

// Builds BMP files and their compressed form in memory, and reads numbers back out of such bytes.
// BmpFile writes headers, colour table and rows, BmzFile packs the result behind a 40-byte header,
// and AsString gives the string form that Le32 and Le16 read. Numbers go through Put, low byte
// first; it takes at most 4 bytes, as shifting a 32-bit value by 32 is undefined.
void Put(std::vector<uint8_t>& v, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> BmpFile(const bmpPicture_t& s) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    const size_t stride = ((static_cast<size_t>(s.width) * s.bpp + 31) / 32) * 4;
    const uint32_t tableBytes = static_cast<uint32_t>(s.palette.size() * 4 + (s.bitfields565 ? 12 : 0));
    // The file header takes 14 bytes and the info header 40; with the three masks and no palette
    // the pixels start at 66.
    const uint32_t bitsAt = 54 + tableBytes;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    Put(v, bitsAt + static_cast<uint32_t>(stride * s.height), 4);
    Put(v, 0, 4);
    Put(v, bitsAt, 4);
    Put(v, 40, 4);
    Put(v, static_cast<uint32_t>(s.width), 4);
    // A negative height tells a BMP reader that the top row is stored first.
    Put(v, static_cast<uint32_t>(s.topDown ? -s.height : s.height), 4);
    Put(v, 1, 2);
    Put(v, static_cast<uint32_t>(s.bpp), 2);
    Put(v, s.bitfields565 ? 3 : 0, 4);
    Put(v, static_cast<uint32_t>(stride * s.height), 4);
    Put(v, 2835, 4);
    Put(v, 2835, 4);
    Put(v, static_cast<uint32_t>(s.palette.size()), 4);
    Put(v, 0, 4);
    if (s.bitfields565) {
        Put(v, 0xF800, 4);
        Put(v, 0x07E0, 4);
        Put(v, 0x001F, 4);
    }
    for (const rgb_t& c : s.palette) {
        v.push_back(c.b);
        v.push_back(c.g);
        v.push_back(c.r);
        v.push_back(0);
    }
    for (int32_t stored = 0; stored < s.height; ++stored) {
        // Pixels are given from the top, so a bottom-up file of height 3 stores rows 2, 1, 0.
        int32_t y = s.topDown ? stored : s.height - 1 - stored;
        std::vector<uint8_t> row(stride, 0);
        for (int32_t x = 0; x < s.width; ++x) {
            uint32_t p = s.pixels[static_cast<size_t>(y) * s.width + x];
            uint8_t r = static_cast<uint8_t>(p >> 16), g = static_cast<uint8_t>(p >> 8), b = static_cast<uint8_t>(p);
            switch (s.bpp) {
            // The leftmost pixel is the highest bit: x = 10 goes to byte 1, bit 5.
            case 1: row[x / 8] |= static_cast<uint8_t>((p & 1) << (7 - x % 8)); break;
            // An even x takes the high half of the byte, an odd x the low half.
            case 4: row[x / 2] |= static_cast<uint8_t>((p & 15) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = static_cast<uint8_t>(p); break;
            case 16: {
                // Colour 200, 100, 40 becomes 0xCB25 as 5-6-5 and 0x6585 as 5-5-5, where green
                // loses one more bit.
                uint16_t w = s.bitfields565 ? static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
                                            : static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                row[2 * x] = static_cast<uint8_t>(w);
                row[2 * x + 1] = static_cast<uint8_t>(w >> 8);
                break;
            }
            case 24:
                row[3 * x] = b;
                row[3 * x + 1] = g;
                row[3 * x + 2] = r;
                break;
            case 32:
                // The fourth byte of the pixel keeps the 0 the row was filled with.
                row[4 * x] = b;
                row[4 * x + 1] = g;
                row[4 * x + 2] = r;
                break;
            }
        }
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

std::vector<uint8_t> BmzFile(const std::vector<uint8_t>& bmp, uint32_t flag, int64_t statedSize) {
    uLongf packed = compressBound(static_cast<uLong>(bmp.size()));
    std::vector<uint8_t> stream(packed);
    compress(stream.data(), &packed, bmp.data(), static_cast<uLong>(bmp.size()));
    // compress has set packed to the real length, so the unused tail of the worst-case buffer is
    // cut off.
    stream.resize(packed);
    std::vector<uint8_t> v;
    // The wide signed type leaves room for any 32-bit size, with negative values meaning the true
    // one.
    Put(v, statedSize < 0 ? static_cast<uint32_t>(bmp.size()) : static_cast<uint32_t>(statedSize), 4);
    Put(v, flag, 4);
    v.resize(40, 0);
    v.insert(v.end(), stream.begin(), stream.end());
    return v;
}

std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

uint32_t Le32(const std::string& b, size_t at) {
    // Each char goes through uint8_t first: where char is signed, a byte such as 0xF0 would
    // otherwise spread ones over the higher bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

}  // namespace tfxkit
