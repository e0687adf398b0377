/*
 * Paints unit counters as sprites and keeps them, so that a look already painted is handed out
 * again. CounterCache::Get packs the look into a number with Key; on a miss PaintCounter asks
 * CounterSize for the size and lays body, bevel, symbol box, figures and strength bar over each
 * other in that order, and Get adds the shadow. The class symbol comes from a loaded art sheet or
 * from Symbol. OwnSymbolSheet runs the same Symbol into a sheet laid out as PaintCounter reads it.
 * Whatever alters the picture must be in the key, except the art, whose change empties the cache.
 */
#include "rendrCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "rendrFont.h"
#include "rendrLattice.h"
#include "rendrPalette.h"

namespace rendr {

// Each field has its own bits: zoom from 0, colour from 3, class from 5, attack from 10, defence
// from 18, move from 26, then known, damage and spent. Zoom 2, colour 1 and class 3 give 2 + 8 +
// 96 = 106 before the rest is added. The equipment values are not masked, so the class must stay
// below 32 and each figure below 256, or two looks could share a key.
uint64_t CounterLook::Key() const {
    return static_cast<uint64_t>(zoom & 7) | (static_cast<uint64_t>(colour & 3) << 3) |
           (static_cast<uint64_t>(equip.cls) << 5) | (static_cast<uint64_t>(equip.attack) << 10) |
           (static_cast<uint64_t>(equip.defence) << 18) | (static_cast<uint64_t>(equip.move) << 26) |
           (static_cast<uint64_t>(equip.known ? 1 : 0) << 34) | (static_cast<uint64_t>(damage & 3) << 35) |
           (static_cast<uint64_t>(spent ? 1 : 0) << 37);
}

void CounterSize(int zoom, int& w, int& h) {
    if (zoom == kZoomStrategic) {
        w = 9;
        h = 8;
        return;
    }
    // The counter is 36 x 31 at a row pitch of 48. A pitch of 24 gives a scale of 0.5 and, after
    // rounding, 18 x 16.
    double s = LatticeFor(zoom).RowPitch() / 48.0;
    w = static_cast<int>(std::lround(36 * s));
    h = static_cast<int>(std::lround(31 * s));
}

namespace {

using namespace shapes;

// The class symbol inside the frame (x0, y0)-(x1, y1).
void Symbol(SpriteCanvas& cv, int cls, double x0, double y0, double x1, double y1, double line, Rgb ink) {
    // Strokes are placed as fractions of the frame, so the same drawing fits the counter's box and
    // the sheet's cell.
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, w = x1 - x0, h = y1 - y0;
    switch (cls) {
    case 1:  // infantry: the crossed box
        Line(cv, x0, y0, x1, y1, line, ink);
        Line(cv, x0, y1, x1, y0, line, ink);
        break;
    case 2:  // armour: the track
        Ellipse(cv, cx, cy, w * 0.32, h * 0.27, line, ink);
        break;
    case 3:  // reconnaissance: the cavalry sash
        Line(cv, x0, y1, x1, y0, line, ink);
        break;
    case 4:  // anti-tank: the inverted V
        Line(cv, x0, y1, cx, y0 + h * 0.12, line, ink);
        Line(cv, cx, y0 + h * 0.12, x1, y1, line, ink);
        break;
    case 5: {  // fortification: the battlemented wall
        double top = cy - h * 0.05, base = y1 - h * 0.18;
        Rect(cv, static_cast<int>(std::lround(cx - w * 0.3)), static_cast<int>(std::lround(top)),
             static_cast<int>(std::lround(cx + w * 0.3)), static_cast<int>(std::lround(base)), ink);
        // Three teeth stand on the wall's top edge. In a frame 100 wide the wall runs from 20 to
        // 80 and the teeth from 22 to 34, 44 to 56 and 66 to 78.
        for (int k = -1; k <= 1; ++k)
            Rect(cv, static_cast<int>(std::lround(cx + k * w * 0.22 - w * 0.06)),
                 static_cast<int>(std::lround(top - h * 0.2)),
                 static_cast<int>(std::lround(cx + k * w * 0.22 + w * 0.06)), static_cast<int>(std::lround(top)), ink);
        break;
    }
    case 6:  // artillery: the gun's dot
        Disc(cv, cx, cy, std::max(1.2, h * 0.2), ink);
        break;
    case 7:  // air defence: the dome
        // The ellipse is centred on the bottom edge, so only its upper half lies inside the frame.
        Ellipse(cv, cx, y1, w * 0.3, h * 0.55, line, ink);
        break;
    case 8:
    case 9:
    case 11: {  // aircraft seen from above
        double span = cls == 8 ? w * 0.3 : w * 0.4;
        Line(cv, cx, y0 + h * 0.12, cx, y1 - h * 0.12, line * 1.1, ink);
        Line(cv, cx - span, cy - h * 0.02, cx + span, cy - h * 0.02, line * 1.2, ink);
        Line(cv, cx - span * 0.4, y1 - h * 0.2, cx + span * 0.4, y1 - h * 0.2, line, ink);
        if (cls == 9) {
            Disc(cv, cx - span * 0.5, cy + h * 0.05, line * 0.9, ink);
            Disc(cv, cx + span * 0.5, cy + h * 0.05, line * 0.9, ink);
        }
        if (cls == 11) Ellipse(cv, cx, cy - h * 0.02, w * 0.1, h * 0.26, line * 0.8, ink);
        break;
    }
    case 10:  // ground transport: the wheels
        Line(cv, x0 + w * 0.2, cy - h * 0.05, x1 - w * 0.2, cy - h * 0.05, line, ink);
        Disc(cv, cx - w * 0.18, cy + h * 0.22, std::max(1.0, h * 0.13), ink);
        Disc(cv, cx + w * 0.18, cy + h * 0.22, std::max(1.0, h * 0.13), ink);
        break;
    // Class 0, which PaintCounter uses for unknown equipment, draws nothing and leaves the box
    // empty.
    default: break;
    }
}

Rgb Grey(Rgb c) {
    // The weights add up to 256, so the shift by 8 brings white back to exactly 255.
    int l = (c.r * 77 + c.g * 151 + c.b * 28) >> 8;
    return Rgb{l, l, l};
}

}  // namespace

Sprite PaintCounter(const CounterLook& look, const SymbolArt* art) {
    int w, h;
    CounterSize(look.zoom, w, h);
    SpriteCanvas cv(w, h);
    Rgb colour = PlayerColour(look.colour);
    if (look.spent) colour = Mix(Scale(colour, 176), Grey(colour), 110);
    if (look.zoom == kZoomStrategic) {
        Rect(cv, 0, 0, w, h, Scale(colour, 120));
        Rect(cv, 1, 1, w - 1, h - 1, colour);
        // On the 9 x 8 strategic counter this patch runs from 3 to 6 across and 3 to 5 down. It is
        // the one sign of class at this zoom.
        if (look.equip.known && EquipmentTable::IsAirClass(look.equip.cls)) Rect(cv, 3, 3, w - 3, h - 3, kWhite);
        return cv.ToSprite();
    }
    // Measures multiplied by s are given for a counter 31 high.
    const double s = h / 31.0;
    RoundRect(cv, 0, 0, w, h, 3.0 * s, Scale(colour, 112));
    RoundRect(cv, 1.2, 1.2, w - 1.2, h - 1.2, 2.4 * s, colour);
    // A printed counter's bevel: lit from the top left.
    Line(cv, 2.5 * s, 1.9, w - 3.0 * s, 1.9, std::max(0.8, 0.9 * s), Add(colour, 44), 170);
    Line(cv, 1.9, 2.5 * s, 1.9, h - 3.0 * s, std::max(0.8, 0.9 * s), Add(colour, 30), 150);
    Line(cv, 2.5 * s, h - 1.9, w - 2.5 * s, h - 1.9, std::max(0.8, 0.9 * s), Scale(colour, 170), 160);
    Line(cv, w - 1.9, 2.5 * s, w - 1.9, h - 2.5 * s, std::max(0.8, 0.9 * s), Scale(colour, 180), 150);

    // Without figures the symbol box is larger and is centred in the space above the strength bar.
    // At 36 x 31 it spans rows 5 to 20; with figures it spans 3 to 16 and leaves room for the text
    // from row 18.
    const bool figures = look.equip.known && look.zoom >= kZoomNormal;
    const Rgb ink = InkOn(look.colour);
    Rgb paper = look.spent ? Rgb{196, 194, 186} : Rgb{242, 238, 224};
    double bw = (figures ? 20.0 : 22.0) * s, bh = (figures ? 12.5 : 15.0) * s;
    double bx0 = std::round((w - bw) / 2), by0 = std::round(figures ? 3.0 * s : (h - 7.0 * s - bh) / 2 + 0.5);
    double bx1 = bx0 + std::round(bw), by1 = by0 + std::round(bh);
    bool air = look.equip.known && EquipmentTable::IsAirClass(look.equip.cls);
    double line = std::max(1.0, 1.15 * s);
    // The frame is a black shape with a paper one inset by the line width. Aircraft get a corner
    // radius of nearly half the height, which rounds the ends of the box.
    RoundRect(cv, bx0, by0, bx1, by1, air ? bh * 0.45 : 0.8, kBlack);
    RoundRect(cv, bx0 + line, by0 + line, bx1 - line, by1 - line, air ? bh * 0.45 - line : 0.3, paper);
    int cls = look.equip.known ? look.equip.cls : 0;
    if (art && art->Loaded()) {
        // The RendrArt symbol, scaled into the box.
        int ix0 = static_cast<int>(std::ceil(bx0 + line)), iy0 = static_cast<int>(std::ceil(by0 + line));
        int ix1 = static_cast<int>(std::floor(bx1 - line)), iy1 = static_cast<int>(std::floor(by1 - line));
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                // Each box pixel takes the nearest cell pixel at or before its place. The max
                // keeps the divisor above zero.
                int sx = (x - ix0) * kSymbolCellW / std::max(1, ix1 - ix0),
                    sy = (y - iy0) * kSymbolCellH / std::max(1, iy1 - iy0);
                // The cells stand side by side, so a sheet row is kSymbolCells cells wide and the
                // class picks the column. Pixels without ink leave the paper showing.
                size_t i = static_cast<size_t>(sy) * kSymbolCellW * kSymbolCells + cls * kSymbolCellW + sx;
                if (art->ink[i]) cv.Blend(x, y, art->pixels[i], 256);
            }
    } else {
        // Painted apart and laid in, so no stroke reaches past the box.
        int ix0 = static_cast<int>(std::floor(bx0 + line)), iy0 = static_cast<int>(std::floor(by0 + line));
        int ix1 = static_cast<int>(std::ceil(bx1 - line)), iy1 = static_cast<int>(std::ceil(by1 - line));
        SpriteCanvas inside(std::max(1, ix1 - ix0), std::max(1, iy1 - iy0));
        // With its origin set to the box corner, this canvas takes the counter's own coordinates,
        // and Symbol needs no shifting.
        inside.X0 = ix0;
        inside.Y0 = iy0;
        Symbol(inside, cls, bx0 + line, by0 + line, bx1 - line, by1 - line, line, kBlack);
        for (int y = 0; y < inside.H; ++y)
            for (int x = 0; x < inside.W; ++x) {
                int a = inside.alpha[static_cast<size_t>(y) * inside.W + x];
                if (a > 0 && ix0 + x >= 0 && iy0 + y >= 0 && ix0 + x < w && iy0 + y < h)
                    cv.Blend(ix0 + x, iy0 + y, inside.colour[static_cast<size_t>(y) * inside.W + x], a);
            }
    }

    if (figures) {
        std::string text = std::to_string(look.equip.attack) + "-" + std::to_string(look.equip.defence) + "-" +
                           std::to_string(look.equip.move);
        const PixelFont& font = look.zoom >= kZoomClose ? kLargeFont : kSmallFont;
        int tw = TextWidth(font, text);
        DrawText(cv, (w - tw) / 2, static_cast<int>(std::lround(by1 + 1.6 * s)), text, font, ink);
    }
    // Strength: four steps, fewer as the unit is worn down.
    int steps = 4 - std::clamp(look.damage, 0, 3);
    static constexpr Rgb kStrength[5] = {{0, 0, 0}, {226, 62, 40}, {240, 164, 44}, {214, 220, 76}, {120, 214, 96}};
    double sx0 = 5.5 * s, sx1 = w - 5.5 * s;
    int t0 = static_cast<int>(std::lround(h - 6.2 * s)), t1 = static_cast<int>(std::lround(h - 2.6 * s));
    double seg = (sx1 - sx0) / 4;
    for (int k = 0; k < 4; ++k) {
        // Ending one pixel early leaves a gap between segments: at 36 wide the first runs from 6
        // to 11 and the second starts at 12.
        int a0 = static_cast<int>(std::lround(sx0 + k * seg)),
            a1 = static_cast<int>(std::lround(sx0 + (k + 1) * seg)) - 1;
        Rect(cv, a0, t0, a1, t1, Scale(colour, 96));
        if (k < steps) Rect(cv, a0 + 1, t0 + 1, a1 - 1, t1 - 1, kStrength[steps]);
    }
    return cv.ToSprite();
}

// The reference stays good while other counters are added, since map nodes do not move, but it
// dies when the map is cleared. That happens in Clear, in SetArt and in a miss that finds more
// than 4096 sprites, so don't hold one across another Get.
const Sprite& CounterCache::Get(const CounterLook& look) {
    uint64_t key = look.Key();
    auto it = m_sprites.find(key);
    if (it != m_sprites.end()) return it->second;
    if (m_sprites.size() > 4096) m_sprites.clear();
    Sprite sprite = PaintCounter(look, m_art);
    if (look.zoom != kZoomStrategic) {
        // Aircraft cast their shadow further off.
        int off = look.equip.known && EquipmentTable::IsAirClass(look.equip.cls) ? 5 : 2;
        sprite = WithShadow(sprite, off, off);
    }
    return m_sprites.emplace(key, std::move(sprite)).first->second;
}

std::vector<Rgb> OwnSymbolSheet() {
    const int sheetW = kSymbolCellW * kSymbolCells;
    // Magenta marks the pixels without a symbol. Cell 0 stays wholly magenta, as Symbol draws
    // nothing for it.
    std::vector<Rgb> sheet(static_cast<size_t>(sheetW) * kSymbolCellH, Rgb{255, 0, 255});
    for (int cls = 0; cls < kSymbolCells; ++cls) {
        SpriteCanvas cv(kSymbolCellW, kSymbolCellH);
        Symbol(cv, cls, 0, 0, kSymbolCellW, kSymbolCellH, 1.15, kBlack);
        for (int y = 0; y < kSymbolCellH; ++y)
            for (int x = 0; x < kSymbolCellW; ++x) {
                size_t i = static_cast<size_t>(y) * kSymbolCellW + x;
                // Ink where the symbol covers the pixel at least half: the sheet has no soft edges.
                if (cv.alpha[i] >= 128)
                    sheet[static_cast<size_t>(y) * sheetW + cls * kSymbolCellW + x] = Rgb{20, 20, 20};
            }
    }
    return sheet;
}

}  // namespace rendr
