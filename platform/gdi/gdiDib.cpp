// Device-independent bitmaps onto a context's surface.
#include <cstdint>
#include <vector>

#include "gdi/gdiInternal.h"
#include "littleEndian.h"

namespace {

// Draws a bitmap onto a context by walking destination pixels and fetching the nearest source
// pixel for each. StretchDIBits checks the header and source rectangle first, then prepares either
// a 5-6-5 colour table or three Channel records, which pixelAt uses to convert one pixel.
// Destination pixels outside the surface are skipped one by one, so clipping does not change the
// scaling.
struct Channel {
    DWORD mask = 0;
    int shift = 0;
    DWORD max = 0;
};

Channel ChannelOf(DWORD mask) {
    Channel c;
    c.mask = mask;
    // An empty mask has no set bit, and the shift loop below would not end.
    if (mask == 0) return c;
    while (((mask >> c.shift) & 1u) == 0) ++c.shift;
    // For mask 0x7C00 the shift is 10 and the maximum 31.
    c.max = mask >> c.shift;
    return c;
}

// A channel value widened to 8 bits.
BYTE Widen(DWORD value, const Channel& c) {
    // Avoids dividing by zero; a channel without a mask reads as 0.
    if (c.max == 0) return 0;
    // Scales so that the maximum reaches 255: in a 5-bit channel 31 gives 255 and 16 gives 131.
    return static_cast<BYTE>(((value & c.mask) >> c.shift) * 255u / c.max);
}

uint32_t ReadLE(const uint8_t* p, int bytes) { return littleEndian::DecodeLE(p, static_cast<unsigned>(bytes)); }

}  // namespace

int StretchDIBits(HDC handle, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bitsPtr, const BITMAPINFO* info, UINT usage, DWORD rop) {
    HDC__* dc = GdiContext(handle);
    if (dc == nullptr || bitsPtr == nullptr || info == nullptr) return 0;
    if (usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int bpp = h.biBitCount;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32))) return 0;
    const int64_t width = h.biWidth;
    const bool bottomUp = h.biHeight > 0;
    // A negative height marks rows stored top-down; the size is its absolute value.
    const int64_t height = bottomUp ? h.biHeight : -static_cast<int64_t>(h.biHeight);
    if (destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return 0;
    if (xSrc < 0 || ySrc < 0 || xSrc + static_cast<int64_t>(srcWidth) > width ||
        ySrc + static_cast<int64_t>(srcHeight) > height)
        return 0;
    // Rows are padded to 4 bytes. Five pixels at 24 bits take 15 bytes, so the stride is 16.
    const int64_t stride = ((width * bpp + 31) / 32) * 4;
    const uint8_t* bits = static_cast<const uint8_t*>(bitsPtr);

    // The colour table, or the channel masks, as 5-6-5 pixels.
    std::vector<uint16_t> table;
    Channel red, green, blue;
    if (bpp <= 8) {
        int entries = 1 << bpp;
        int used =
            (h.biClrUsed == 0 || h.biClrUsed > static_cast<DWORD>(entries)) ? entries : static_cast<int>(h.biClrUsed);
        // Sized for every index the bit depth can express, so pixelAt needs no bounds check even
        // when biClrUsed is smaller.
        table.assign(static_cast<size_t>(entries), 0);  // indices past the table are black
        for (int i = 0; i < used; ++i) {
            const RGBQUAD& q = info->bmiColors[i];
            table[static_cast<size_t>(i)] = ColorRefTo565(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        }
    } else if (h.biCompression == BI_BITFIELDS) {
        // With BI_BITFIELDS the first three colour slots hold the masks instead of colours.
        red = ChannelOf(RgbQuadAsMask(info->bmiColors[0]));
        green = ChannelOf(RgbQuadAsMask(info->bmiColors[1]));
        blue = ChannelOf(RgbQuadAsMask(info->bmiColors[2]));
    } else if (bpp == 16) {
        red = ChannelOf(0x7C00);
        green = ChannelOf(0x03E0);
        blue = ChannelOf(0x001F);
    } else {
        red = ChannelOf(0xFF0000);
        green = ChannelOf(0x00FF00);
        blue = ChannelOf(0x0000FF);
    }

    // Packed pixels start at the high bits. At 1 bit, x = 10 reads byte 1 shifted right by 5; at 4
    // bits an even x takes the high half. 24-bit pixels are stored blue, green, red.
    auto pixelAt = [&](const uint8_t* row, int64_t x) -> uint16_t {
        switch (bpp) {
        case 1: return table[(row[x >> 3] >> (7 - (x & 7))) & 1];
        case 4: return table[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        case 8: return table[row[x]];
        case 24: {
            const uint8_t* p = row + x * 3;
            return ColorRefTo565(RGB(p[2], p[1], p[0]));
        }
        default: {
            uint32_t v = ReadLE(row + x * (bpp / 8), bpp / 8);
            return ColorRefTo565(RGB(Widen(v, red), Widen(v, green), Widen(v, blue)));
        }
        }
    };

    // Only the corner is mapped; the destination size stays in device pixels even under a scaling
    // transform.
    POINT origin = GdiToDevice(dc, xDest, yDest);
    if (dc->pixels == nullptr) return destHeight;
    // Source rows from the top of the source rectangle; ySrc counts from the
    // bitmap's bottom row when the rows are stored bottom-up.
    const int64_t firstRowFromTop = bottomUp ? height - ySrc - srcHeight : ySrc;
    for (int j = 0; j < destHeight; ++j) {
        int64_t dy = origin.y + static_cast<int64_t>(j);
        if (dy < 0 || dy >= dc->height) continue;
        // Integer division picks the row: 2 source rows over 4 destination rows give 0, 0, 1, 1.
        int64_t fromTop = firstRowFromTop + static_cast<int64_t>(j) * srcHeight / destHeight;
        // With height 10, ySrc 2 and 3 rows unscaled, fromTop runs 5, 6, 7 and the stored rows are
        // 4, 3, 2.
        int64_t stored = bottomUp ? height - 1 - fromTop : fromTop;
        const uint8_t* row = bits + stored * stride;
        uint16_t* out = dc->pixels + static_cast<size_t>(dy) * dc->stride;
        for (int i = 0; i < destWidth; ++i) {
            int64_t dx = origin.x + static_cast<int64_t>(i);
            if (dx < 0 || dx >= dc->width) continue;
            int64_t sx = xSrc + static_cast<int64_t>(i) * srcWidth / destWidth;
            out[dx] = pixelAt(row, sx);
        }
    }
    // Clipped rows are counted too.
    return destHeight;
}
