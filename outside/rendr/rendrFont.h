// Two small pixel fonts of digits and a dash, for the numbers on counters:
// 3 x 5 at the normal zoom, 5 x 7 close up. Drawn pixel for pixel, no
// smoothing, so they stay sharp on any counter colour.
#pragma once

#include <cstdint>
#include <string_view>

#include "rendrPixels.h"

namespace rendr {

struct PixelFont {
    int width;  // of a glyph
    int height;
    int advance;  // glyph width plus spacing
};

inline constexpr PixelFont kSmallFont{3, 5, 4};
inline constexpr PixelFont kLargeFont{5, 7, 6};

// The glyph rows of a character (bit width-1 is the left column); false for
// a character the fonts do not have.
bool GlyphRows(const PixelFont& font, char ch, uint8_t* rows);

// The width of a text in pixels.
int TextWidth(const PixelFont& font, std::string_view text);

// Draws a text with its top-left corner at (x, y) in a target's coordinates
// (X0, Y0, W, H and Blend, as the shapes take).
template <class T>
void DrawText(T& target, int x, int y, std::string_view text, const PixelFont& font, Rgb colour) {
    uint8_t rows[8];
    for (char ch : text) {
        if (GlyphRows(font, ch, rows)) {
            int gw = ch == '-' ? 3 : font.width;
            for (int gy = 0; gy < font.height; ++gy)
                for (int gx = 0; gx < gw; ++gx) {
                    if (!(rows[gy] & (1u << (gw - 1 - gx)))) continue;
                    int px = x + gx, py = y + gy;
                    if (px < target.X0 || py < target.Y0 || px >= target.X0 + target.W || py >= target.Y0 + target.H)
                        continue;
                    target.Blend(px - target.X0, py - target.Y0, colour, 256);
                }
            x += (ch == '-' ? 3 + (font.advance - font.width) : font.advance);
        } else {
            x += font.advance;
        }
    }
}

}  // namespace rendr
