/*
 * Turns painted pictures into sprites and lays them on 5-6-5 targets. SpriteCanvas::ToSprite and
 * WithShadow fill the pixel arrays and then call MakeRuns, whose runs DrawSprite follows to copy,
 * shade or blend whole stretches of a row. DrawSpriteFaded reads the arrays directly instead.
 * After px, alpha or shadow is changed the runs must be made again, or DrawSprite goes by the old
 * ones.
 */
#include "rendrSprite.h"

#include <algorithm>
#include <cstring>

#include "rendrBytes.h"

namespace rendr {

void Sprite::MakeRuns() {
    runs.clear();
    for (int y = 0; y < h; ++y) {
        int x = 0;
        while (x < w) {
            auto kindAt = [&](int i) -> uint16_t {
                size_t k = static_cast<size_t>(y) * w + i;
                bool shade = !shadow.empty() && shadow[k];
                // Solid pixels are kind 1 even where a shadow falls, since nothing below shows
                // through; that lets DrawSprite copy them with memcpy.
                if (alpha[k] == 255) return 1;
                if (alpha[k] == 0) return shade ? 2 : 0;
                return 3;
            };
            uint16_t kind = kindAt(x);
            int start = x;
            while (x < w && kindAt(x) == kind) ++x;
            if (kind != 0)
                runs.push_back(
                    {static_cast<uint16_t>(y), static_cast<uint16_t>(start), static_cast<uint16_t>(x - start), kind});
        }
    }
}

Sprite SpriteCanvas::ToSprite() const {
    Sprite s;
    s.w = W;
    s.h = H;
    s.px.resize(colour.size());
    s.alpha.resize(colour.size());
    for (size_t i = 0; i < colour.size(); ++i) {
        s.px[i] = Pack565(colour[i]);
        // The canvas counts opacity to 256, which would wrap to 0 in a byte, so full opacity is
        // stored as 255.
        s.alpha[i] = static_cast<uint8_t>(std::min(255, alpha[i]));
    }
    s.MakeRuns();
    return s;
}

Sprite WithShadow(const Sprite& s, int dx, int dy) {
    Sprite out;
    out.w = s.w + dx;
    out.h = s.h + dy;
    out.px.assign(static_cast<size_t>(out.w) * out.h, 0);
    out.alpha.assign(out.px.size(), 0);
    out.shadow.assign(out.px.size(), 0);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            size_t from = static_cast<size_t>(y) * s.w + x;
            size_t at = static_cast<size_t>(y) * out.w + x;
            out.px[at] = s.px[from];
            out.alpha[at] = s.alpha[from];
            // Only pixels of opacity 96 or more cast a shadow, so a faint rim does not widen it.
            // The larger picture has room for y + dy and x + dx as long as dx and dy are not
            // negative.
            if (s.alpha[from] >= 96) out.shadow[static_cast<size_t>(y + dy) * out.w + x + dx] = 1;
        }
    out.MakeRuns();
    return out;
}

void DrawSprite(PixelCanvas& target, const Sprite& sprite, int x, int y) {
    const int left = target.X0, right = target.X0 + target.W, top = target.Y0, bottom = target.Y0 + target.H;
    if (x >= right || y >= bottom || x + sprite.w <= left || y + sprite.h <= top) return;
    const bool shaded = !sprite.shadow.empty();
    for (const Sprite::Run& run : sprite.runs) {
        int ty = y + run.y;
        if (ty < top || ty >= bottom) continue;
        int n = run.n, tx = x + run.x, skip;
        if (!ClipRun(left, right, tx, n, skip)) continue;
        size_t at = static_cast<size_t>(run.y) * sprite.w + run.x + skip;
        uint16_t* dst = &target.At(tx - left, ty - top);
        switch (run.kind) {
        case 1: std::memcpy(dst, sprite.px.data() + at, static_cast<size_t>(n) * 2); break;
        case 2:
            for (int i = 0; i < n; ++i) dst[i] = Halve565(dst[i]);
            break;
        default:
            for (int i = 0; i < n; ++i) {
                if (shaded && sprite.shadow[at + i]) dst[i] = Halve565(dst[i]);
                // Rounds the opacity to 32nds: 3 gives 0, 128 gives 16 and 254 gives 32. The
                // shadow is applied first, so the sprite's own colour is not darkened.
                dst[i] = BlendFast565(dst[i], sprite.px[at + i], (sprite.alpha[at + i] + 4u) >> 3);
            }
            break;
        }
    }
}

void DrawSpriteFaded(PixelCanvas& target, const Sprite& sprite, int x, int y, int alpha256) {
    if (alpha256 >= 256) {
        DrawSprite(target, sprite, x, y);
        return;
    }
    if (alpha256 <= 0) return;
    int x0 = std::max(0, target.X0 - x), y0 = std::max(0, target.Y0 - y);
    int x1 = std::min(sprite.w, target.X0 + target.W - x), y1 = std::min(sprite.h, target.Y0 + target.H - y);
    // The shadow is either on or off here, so it is dropped at half opacity and below.
    const bool shaded = !sprite.shadow.empty() && alpha256 > 128;
    for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
            size_t i = static_cast<size_t>(sy) * sprite.w + sx;
            uint16_t& d = target.At(x + sx - target.X0, y + sy - target.Y0);
            if (shaded && sprite.shadow[i] && sprite.alpha[i] < 255) d = Halve565(d);
            int a = sprite.alpha[i] * alpha256 / 256;
            if (a) d = BlendFast565(d, sprite.px[i], static_cast<uint32_t>(a + 4) >> 3);
        }
}

}  // namespace rendr
