// Colours and 16-bit 5-6-5 pixels: packing with an ordered dither (so soft
// shading does not band), unpacking, and the blends the view uses. Integer
// arithmetic only, so every frame is the same on every machine.
#pragma once

#include <cstdint>

namespace rendr {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline constexpr Rgb MakeRgb(int r, int g, int b) { return Rgb{r, g, b}; }

inline int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Plain truncation, as the platform's GDI packs COLORREF values.
inline uint16_t Pack565(Rgb c) {
    return static_cast<uint16_t>(((Clamp255(c.r) >> 3) << 11) | ((Clamp255(c.g) >> 2) << 5) | (Clamp255(c.b) >> 3));
}

// Packs with a 4 x 4 ordered dither keyed to the pixel's place on the map.
inline uint16_t Pack565Dithered(Rgb c, int x, int y) {
    static constexpr int kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    int t = kBayer[((y & 3) << 2) | (x & 3)];
    int r = Clamp255(c.r + (t >> 1)), g = Clamp255(c.g + (t >> 2)), b = Clamp255(c.b + (t >> 1));
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

inline Rgb Unpack565(uint16_t p) {
    int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
    return Rgb{(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// a + (b - a) * t / 256.
inline Rgb Mix(Rgb a, Rgb b, int t256) {
    return Rgb{a.r + (b.r - a.r) * t256 / 256, a.g + (b.g - a.g) * t256 / 256, a.b + (b.b - a.b) * t256 / 256};
}

// Brightness scaled by f / 256.
inline Rgb Scale(Rgb c, int f256) { return Rgb{c.r * f256 / 256, c.g * f256 / 256, c.b * f256 / 256}; }

inline Rgb Add(Rgb c, int d) { return Rgb{c.r + d, c.g + d, c.b + d}; }

// Blends a colour over a 5-6-5 pixel with opacity alpha / 256.
inline uint16_t Blend565(uint16_t under, Rgb over, int alpha256) {
    return Pack565(Mix(Unpack565(under), over, alpha256));
}

// Blends two 5-6-5 pixels, over with opacity a32 / 32, all three channels
// in one 32-bit multiply.
inline uint16_t BlendFast565(uint16_t under, uint16_t over, uint32_t a32) {
    uint32_t d = (under | (static_cast<uint32_t>(under) << 16)) & 0x07E0F81Fu;
    uint32_t s = (over | (static_cast<uint32_t>(over) << 16)) & 0x07E0F81Fu;
    uint32_t r = ((d * (32 - a32) + s * a32) >> 5) & 0x07E0F81Fu;
    return static_cast<uint16_t>(r | (r >> 16));
}

// Darkens a 5-6-5 pixel to f / 256 of its brightness, fast (no unpacking of
// the full colour range).
inline uint16_t Darken565(uint16_t p, int f256) {
    uint32_t r = ((p >> 11) & 31) * f256 >> 8, g = ((p >> 5) & 63) * f256 >> 8, b = (p & 31) * f256 >> 8;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Half-way between a pixel and black, in one step: the shadow of counters.
inline uint16_t Halve565(uint16_t p) { return static_cast<uint16_t>((p >> 1) & 0x7BEF); }

}  // namespace rendr
