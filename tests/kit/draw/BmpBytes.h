// BMP files and compressed image files built byte by byte for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tfxkit {

struct rgb_t {
    uint8_t r, g, b;
};

// A BMP file: pixels given row by row from the top as colours (at more than
// 8 bits) or as table indices (8 bits and fewer, table in `palette`).
struct bmpPicture_t {
    int32_t width = 1;
    int32_t height = 1;
    int bpp = 24;
    bool topDown = false;
    std::vector<rgb_t> palette;    // table entries written (bpp <= 8)
    std::vector<uint32_t> pixels;  // index, or 0xRRGGBB
    bool bitfields565 = false;     // 16 bits: BI_BITFIELDS with 5-6-5 masks
};
std::vector<uint8_t> BmpFile(const bmpPicture_t& pic);

// The compressed image file of a BMP: stated size (the true size unless
// given), image flag, 32 zero bytes, the zlib stream.
std::vector<uint8_t> BmzFile(const std::vector<uint8_t>& bmp, uint32_t flag = 0, int64_t statedSize = -1);

std::string AsString(const std::vector<uint8_t>& bytes);

uint32_t Le32(const std::string& bytes, size_t at);
uint16_t Le16(const std::string& bytes, size_t at);

}  // namespace tfxkit
