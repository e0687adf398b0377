/*
 * Turns a digit or dash into rows of bits and measures texts. The widths add up the same advances
 * that DrawText uses, unknown characters included, so a caller can place a text by its measured
 * width.
 */
#include "rendrFont.h"

namespace rendr {

namespace {

constexpr uint8_t kSmall[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

constexpr uint8_t kLarge[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

}  // namespace

bool GlyphRows(const PixelFont& font, char ch, uint8_t* rows) {
    // The height alone picks the table, and rows needs room for that many bytes.
    bool large = font.height == kLargeFont.height;
    if (ch == '-') {
        // The dash is three pixels wide in both fonts, on row 2 of 5 or row 3 of 7.
        for (int i = 0; i < font.height; ++i) rows[i] = i == font.height / 2 ? 7 : 0;
        return true;
    }
    if (ch < '0' || ch > '9') return false;
    for (int i = 0; i < font.height; ++i) rows[i] = large ? kLarge[ch - '0'][i] : kSmall[ch - '0'][i];
    return true;
}

int TextWidth(const PixelFont& font, std::string_view text) {
    int w = 0;
    for (char ch : text) w += ch == '-' ? 3 + (font.advance - font.width) : font.advance;
    // The last glyph's spacing is dropped: two small digits give 8 - 1 = 7.
    return w > 0 ? w - (font.advance - font.width) : 0;
}

}  // namespace rendr
