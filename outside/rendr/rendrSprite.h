// Small pictures with a soft edge (5-6-5 pixels and an opacity each): the
// counters, built once per look and drawn every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "rendrPixels.h"
#include "rendrShapes.h"

namespace rendr {

struct Sprite {
    int w = 0, h = 0;
    std::vector<uint16_t> px;
    std::vector<uint8_t> alpha;  // 0 clear .. 255 solid
    // Where the sprite's soft shadow falls (halving what lies under it),
    // for sprites made with one; the same size as the picture.
    std::vector<uint8_t> shadow;
    // Each row as runs of one kind: 0 clear, 1 solid (copied), 2 shadow
    // only, 3 anything else (blended pixel by pixel).
    struct Run {
        uint16_t y, x, n, kind;
    };
    std::vector<Run> runs;
    void MakeRuns();
};

// The sprite with its shadow dx, dy down and to the right: a larger sprite
// whose shadow pixels darken what they cover.
Sprite WithShadow(const Sprite& s, int dx, int dy);

// A picture being painted, with opacity: shapes paint over what is there.
struct SpriteCanvas {
    int X0 = 0, Y0 = 0, W = 0, H = 0;
    std::vector<Rgb> colour;
    std::vector<int> alpha;  // 0..256

    SpriteCanvas(int w, int h) : W(w), H(h), colour(static_cast<size_t>(w) * h), alpha(static_cast<size_t>(w) * h, 0) {}
    void Blend(int ix, int iy, Rgb c, int a) {
        size_t i = static_cast<size_t>(iy) * W + ix;
        int under = alpha[i];
        int out = a + under * (256 - a) / 256;
        if (out <= 0) return;
        Rgb& p = colour[i];
        p = Rgb{(c.r * a + p.r * under * (256 - a) / 256) / out, (c.g * a + p.g * under * (256 - a) / 256) / out,
                (c.b * a + p.b * under * (256 - a) / 256) / out};
        alpha[i] = out;
    }
    Sprite ToSprite() const;
};

// Draws a sprite with its top-left corner at (x, y) of the target.
void DrawSprite(PixelCanvas& target, const Sprite& sprite, int x, int y);
// Draws it with an overall opacity (fading in or out).
void DrawSpriteFaded(PixelCanvas& target, const Sprite& sprite, int x, int y, int alpha256);

}  // namespace rendr
