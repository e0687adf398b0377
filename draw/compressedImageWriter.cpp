// Writing compressed image files and the BMP files inside them.
#include <algorithm>

#include <zlib.h>

#include "CompressedImageWriter.h"
#include "byteFields.h"
#include "ddutil.h"
#include "win/winapi.h"

namespace {

using drawBytes::Put16;
using drawBytes::Put32;

// File head and info header of a BI_RGB bitmap with `colours` table entries.
std::vector<uint8_t> BmpHeaders(int32_t width, int32_t height, int bpp, uint32_t colours, size_t rowSize,
                                bool topDown) {
    // The pixels follow the 14-byte file head, the 40-byte info header and 4 bytes for each table
    // entry: at 54 with no table, at 1078 with 256 colours.
    const size_t bitsAt = 54 + 4 * static_cast<size_t>(colours);
    const size_t size = bitsAt + rowSize * static_cast<size_t>(height);
    // The zero fill matters: fields not set below, such as the compression (BI_RGB is 0), and the
    // padding at the end of each row keep the value 0 from here.
    std::vector<uint8_t> out(size, 0);
    // Stored low byte first, this gives the letters "BM" that a bitmap file starts with.
    Put16(out, 0, 0x4D42);
    Put32(out, 2, static_cast<uint32_t>(size));
    Put32(out, 10, static_cast<uint32_t>(bitsAt));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(width));
    // A negative height marks rows stored from the top down. The cast keeps the two's complement
    // bits, so -2 is written as FE FF FF FF.
    Put32(out, 22, static_cast<uint32_t>(topDown ? -height : height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<uint32_t>(bpp));
    Put32(out, 34, static_cast<uint32_t>(rowSize * static_cast<size_t>(height)));
    Put32(out, 46, colours);
    return out;
}

// Gives the byte position of an image row, counted from the top. Bottom-up files hold the last row
// first: for row 0 of 3 rows with 8-byte rows and pixels at 54, the stored place is 2 and the
// result 70.
size_t RowOffset(int32_t row, int32_t height, size_t rowSize, size_t bitsAt, bool topDown) {
    size_t stored = topDown ? static_cast<size_t>(row) : static_cast<size_t>(height - 1 - row);
    return bitsAt + stored * rowSize;
}

}  // namespace

// Returns the head, with the unpacked size at 0 and the flag at 4, followed by the zlib stream. An
// empty vector means that compression failed.
std::vector<uint8_t> PackCompressedImage(const std::vector<uint8_t>& bmpFile, uint32_t imageFlag) {
    // The worst-case length is reserved first; compress2 then replaces it with the length really
    // used, and the resize below cuts the buffer to that.
    uLongf packed = compressBound(static_cast<uLong>(bmpFile.size()));
    std::vector<uint8_t> out(kCompressedImageHeadSize + packed, 0);
    Put32(out, 0, static_cast<uint32_t>(bmpFile.size()));
    Put32(out, 4, imageFlag);
    if (compress2(out.data() + kCompressedImageHeadSize, &packed, bmpFile.data(), static_cast<uLong>(bmpFile.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(kCompressedImageHeadSize + packed);
    return out;
}

// Refuses an empty bitmap or one above the size limit, because ReadCompressedImageFile would turn
// down such a file.
bool WriteCompressedImageFile(const char* path, const std::vector<uint8_t>& bmpFile, uint32_t imageFlag) {
    if (path == nullptr || bmpFile.empty() || bmpFile.size() > kMaxUnpackedImageBytes) return false;
    std::vector<uint8_t> bytes = PackCompressedImage(bmpFile, imageFlag);
    if (bytes.empty()) return false;
    // Packing is finished before this point, so a failure there leaves an existing file at the
    // path as it was; CREATE_ALWAYS empties it.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    // CloseHandle stands first so that the handle is closed even when the write failed.
    return CloseHandle(file) && ok;
}

// Expects the pixels row by row from the top, whatever order the file uses. A count other than
// width times height gives an empty vector.
std::vector<uint8_t> BuildBmpFile24(int32_t width, int32_t height, const std::vector<COLORREF>& pixels, bool topDown) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    std::vector<uint8_t> out = BmpHeaders(width, height, 24, 0, rowSize, topDown);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = out.data() + RowOffset(y, height, rowSize, 54, topDown);
        for (int32_t x = 0; x < width; ++x) {
            COLORREF c = pixels[static_cast<size_t>(y) * width + x];
            // Bitmap files hold each pixel as blue, green, red.
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    return out;
}

std::vector<uint8_t> BuildBmpFile8(int32_t width, int32_t height, const std::vector<COLORREF>& palette,
                                   const std::vector<uint8_t>& indices, bool topDown) {
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256 ||
        indices.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    const uint32_t colours = static_cast<uint32_t>(palette.size());
    const size_t rowSize = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
    std::vector<uint8_t> out = BmpHeaders(width, height, 8, colours, rowSize, topDown);
    for (uint32_t i = 0; i < colours; ++i) {
        // A table entry is blue, green, red and a fourth byte, which stays 0 from BmpHeaders.
        out[54 + 4 * i] = GetBValue(palette[i]);
        out[54 + 4 * i + 1] = GetGValue(palette[i]);
        out[54 + 4 * i + 2] = GetRValue(palette[i]);
    }
    const size_t bitsAt = 54 + 4 * static_cast<size_t>(colours);
    // Copies just the width of each row; the padding after it is already 0.
    for (int32_t y = 0; y < height; ++y)
        std::copy_n(indices.begin() + static_cast<ptrdiff_t>(y) * width, width,
                    out.begin() + static_cast<ptrdiff_t>(RowOffset(y, height, rowSize, bitsAt, topDown)));
    return out;
}
