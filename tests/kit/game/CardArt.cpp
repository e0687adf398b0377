// The fixture art of the card painter and the unit bar.
#include "kit/game/CardArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kit/platform/TempFolder.h"

namespace tfxkit {

namespace {

// Paints the fixture pictures in code and writes them as .bmz files into a temporary folder. Each
// picture function returns a paint_c, usually a sheet whose cells a callback fills by column and
// row; Save then encodes and stores it. Shapes are laid back to front, later ones covering earlier
// ones, and all of them end in paint_c::Put, which drops pixels outside the picture, so a shape
// may overhang the edge. Colours are 0xRRGGBB. WriteCardArt, WritePortrait and WriteEquipPictures
// do not depend on each other and can be called in any order.
constexpr uint32_t kBlack = 0x000000;
// Also the key UnknownLeaders passes to Paste, so anything drawn in exactly this colour on the
// bust would vanish there.
constexpr uint32_t kMagenta = 0xFF00FF;
// Colours of the fixture; "ink" is the darkest that is not the black key.
constexpr uint32_t kInk = 0x141618;
constexpr uint32_t kPlate = 0x2E343A;
constexpr uint32_t kPlateLight = 0x4A545C;
constexpr uint32_t kBrass = 0xD8B45A;
constexpr uint32_t kBrassDark = 0x8A6A28;
constexpr uint32_t kSilver = 0xC8CCD4;
constexpr uint32_t kBronze = 0xC07A3A;
constexpr uint32_t kBone = 0xE8E2CC;
constexpr uint32_t kDim = 0x5A5E62;

void Save(const tempFolder_c& art, const std::string& name, const paint_c& picture) { SavePicture(art, name, picture); }

// ---- Symbols shared by several pictures.

// The class symbol (1..9) inside a w x h box at (x, y).
void ClassSymbol(paint_c& p, int equipClass, int x, int y, int w, int h, uint32_t ink) {
    // r and b are the last pixels inside the box, not one past it: a 15 x 9 box at (0, 0) gives r
    // = 14, b = 8 and the centre (7, 4).
    const double l = x, t = y, r = x + w - 1, b = y + h - 1, cx = x + (w - 1) / 2.0, cy = y + (h - 1) / 2.0;
    switch (equipClass) {
    case 1:  // infantry: a cross from corner to corner
        p.Line(l, t, r, b, 1.4, ink);
        p.Line(l, b, r, t, 1.4, ink);
        break;
    case 2:  // armour: a track
        p.Ellipse(cx, cy, w * 0.36, h * 0.3, ink);
        // The hole is painted in the colour of the box's corner pixel, so the caller must have
        // filled the box with one background colour beforehand. The ellipse never reaches that
        // corner itself.
        p.Ellipse(cx, cy, w * 0.36 - 1.4, h * 0.3 - 1.4, p.At(x, y));
        break;
    case 3:  // reconnaissance: one diagonal
        p.Line(l, b, r, t, 1.6, ink);
        break;
    case 4:  // anti-tank: an inverted V
        p.Line(l, b, cx, t, 1.5, ink);
        p.Line(cx, t, r, b, 1.5, ink);
        break;
    case 5:  // transport: two wheels
        p.Disc(cx - w * 0.22, cy, h * 0.22, ink);
        p.Disc(cx + w * 0.22, cy, h * 0.22, ink);
        break;
    case 6:  // artillery: a filled round
        p.Disc(cx, cy, h * 0.28, ink);
        break;
    case 7:  // air defence: a dome
        // Centred on the bottom edge, so only the upper half lies in the box. The lower half is
        // cut off only where the box ends at the picture's edge, which is why callers draw the
        // symbol into a picture of its own size.
        p.Ellipse(cx, b, w * 0.38, h * 0.62, ink);
        p.Ellipse(cx, b, w * 0.38 - 1.5, h * 0.62 - 1.5, p.At(x, y));
        break;
    case 8:  // fighter: slim wings
        p.Line(cx, t, cx, b, 1.5, ink);
        p.Line(l, cy - 1, r, cy - 1, 1.5, ink);
        p.Line(cx - w * 0.2, b - 1, cx + w * 0.2, b - 1, 1.2, ink);
        break;
    case 9:  // bomber: broad wings and two engines
        p.Line(cx, t, cx, b, 2.0, ink);
        p.Line(l, cy, r, cy, 2.2, ink);
        p.Disc(cx - w * 0.25, cy + 1.5, 1.4, ink);
        p.Disc(cx + w * 0.25, cy + 1.5, 1.4, ink);
        break;
    // Any other class draws nothing and leaves the background as it was.
    default: break;
    }
}

// A five-pointed star.
void Star(paint_c& p, double cx, double cy, double outer, double inner, uint32_t colour) {
    std::vector<double> xy;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternately on the outer and inner radius. The first is at
        // -90 degrees, which is straight up because y grows downwards.
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 == 0 ? outer : inner;
        xy.push_back(cx + r * std::cos(a));
        xy.push_back(cy + r * std::sin(a));
    }
    p.Polygon(xy, colour);
}

// ---- The card painter's pictures.

paint_c LevelPips() {
    // Column 0 is the pip still held, column 1 the spent one; the rows are nations 1 to 5, hence n
    // + 1.
    return Sheet(2, 5, 10, 10, kPlate, [](paint_c& p, int spent, int n) {
        const uint32_t rim = Mix(NationColour(n + 1), kBone, 0.35);
        if (spent) {
            p.Polygon({4.5, 0.5, 8.5, 4.5, 4.5, 8.5, 0.5, 4.5}, kDim);
            // The smaller diamond in the plate's colour hollows out the spent pip. It must match
            // the sheet's fill to look like a hole.
            p.Polygon({4.5, 2.5, 6.5, 4.5, 4.5, 6.5, 2.5, 4.5}, kPlate);
        } else {
            p.Polygon({4.5, 0.0, 9.0, 4.5, 4.5, 9.0, 0.0, 4.5}, rim);
            p.Polygon({4.5, 1.5, 7.5, 4.5, 4.5, 7.5, 1.5, 4.5}, kBrass);
            p.Put(4, 3, 0xFFF0B0);
        }
    });
}

paint_c Medals() {
    return Sheet(4, 5, 22, 35, kPlate, [](paint_c& p, int column, int n) {
        // The columns are 0 matched, 1 matched special, 2 unmatched, 3 unmatched special.
        const bool special = column % 2 == 1, matched = column < 2;
        const uint32_t nation = NationColour(n + 1);
        // An unmatched medal moves 70% of the way to grey: brass 0xD8B45A becomes 0x8B8065, the
        // red channel being 216 * 0.3 + 106 * 0.7 = 139.
        auto dull = [&](uint32_t c) { return matched ? c : Mix(c, 0x6A6A6A, 0.7); };
        // The ribbon: the nation's colour with a light stripe each side and a
        // centre stripe, red for a special power.
        p.Rect(4, 1, 14, 13, dull(nation));
        p.Rect(6, 1, 2, 13, dull(kBone));
        p.Rect(14, 1, 2, 13, dull(kBone));
        p.Rect(10, 1, 2, 13, dull(special ? 0xB03028 : kBrass));
        // Drawn after the stripes, so that the outline closes over their ends.
        p.Frame(4, 1, 14, 13, dull(kInk));
        p.Rect(9, 14, 4, 3, dull(kBrassDark));
        if (special) {
            // The larger dark star goes first and stays visible as a rim around the silver one.
            Star(p, 10.5, 25, 9.5, 4.2, dull(kBrassDark));
            Star(p, 10.5, 25, 8, 3.4, dull(kSilver));
        } else {
            p.Disc(10.5, 25.5, 8.5, dull(kBrassDark));
            p.Disc(10.5, 25.5, 7, dull(kBronze));
            p.Disc(10.5, 25.5, 3, dull(kBrass));
        }
    });
}

paint_c ClassIcons() {
    return Sheet(9, 1, 21, 21, kBlack, [](paint_c& p, int column, int) {
        p.Rect(1, 4, 19, 13, 0x2C3E50);
        p.Frame(1, 4, 19, 13, kBone);
        // A separate picture clips the strokes to 15 x 9 and gives ClassSymbol a uniform corner
        // colour to hollow with. Pasted at (3, 6) it stays clear of the frame.
        paint_c inner(15, 9, 0x2C3E50);
        ClassSymbol(inner, column + 1, 0, 0, 15, 9, kBone);
        p.Paste(inner, 3, 6);
    });
}

// A small icon plate of 25 x 17 (not colour-keyed).
void IconPlate(paint_c& p) {
    // Covers the whole 25 x 17 cell, so nothing of the sheet's fill shows through.
    p.Rect(0, 0, 25, 17, 0x3A4248);
    p.Bevel(0, 0, 25, 17, kPlateLight, kInk);
}

paint_c FireTypes() {
    return Sheet(3, 1, 25, 17, kPlate, [](paint_c& p, int group, int) {
        IconPlate(p);
        const uint32_t c = 0xF0C860;
        if (group == 0) {  // indirect fire: an arc
            for (int i = 0; i < 16; ++i) {
                // The angle runs from 0 to 180 degrees, so the dots start at (4, 12), rise to
                // about y = 5 and come down at (20, 12), where the red disc marks the impact.
                const double a = M_PI * i / 15.0;
                p.Disc(12 - 8 * std::cos(a), 12 - 7 * std::sin(a), 0.9, c);
            }
            p.Disc(20, 12, 1.8, 0xE06030);
        } else if (group == 1) {  // direct fire: a shell in flight
            // The trail reaches under the shell, which starts at x = 14, so no gap shows between
            // them.
            p.Line(3, 8, 17, 8, 1.0, Shade(c, 0.6));
            p.Polygon({14, 5, 20, 5, 23, 8, 20, 11, 14, 11}, c);
        } else {  // small arms: three bullets
            for (int i = 0; i < 3; ++i) {
                p.Rect(5 + 6 * i, 6, 3, 7, kBrass);
                // The 5.0, 6.5 and 8.0 keep the sums double; a run-time int would not be accepted
                // in this braced list of doubles.
                p.Polygon({5.0 + 6 * i, 6.0, 6.5 + 6 * i, 3.0, 8.0 + 6 * i, 6.0}, kSilver);
            }
        }
    });
}

paint_c MoveTypes() {
    return Sheet(5, 1, 25, 17, kPlate, [](paint_c& p, int mode, int) {
        IconPlate(p);
        const uint32_t c = 0xA8D0E8;
        switch (mode) {
        case 0:  // wheels
            p.Rect(4, 5, 17, 4, Shade(c, 0.7));
            for (int i = 0; i < 3; ++i) p.Disc(6.5 + 6 * i, 11, 2.5, c);
            break;
        case 1:  // tracks
            p.Ellipse(12.5, 10, 9, 3.5, c);
            // Dots in the plate's own colour look like holes in the track; they must follow
            // IconPlate if its colour changes.
            for (int i = 0; i < 4; ++i) p.Disc(7.5 + 3.5 * i, 10, 1.2, 0x3A4248);
            break;
        case 2:  // wings
            p.Polygon({12.5, 2, 14, 7, 23, 9, 14, 10, 13.5, 14, 11.5, 14, 11, 10, 2, 9, 11, 7}, c);
            break;
        case 3:  // on foot
            p.Ellipse(9, 9, 3, 5, c);
            p.Ellipse(16, 7, 3, 5, c);
            break;
        default:  // mountains
            p.Polygon({2, 14, 9, 4, 13, 9, 16, 6, 23, 14}, c);
            // The snow cap shares its top corner with the first peak, so it must be moved together
            // with it.
            p.Polygon({9, 4, 11, 6.5, 7.5, 6.5}, 0xFFFFFF);
            break;
        }
    });
}

paint_c Officers() {
    return Sheet(9, 5, 39, 67, kMagenta, [](paint_c& p, int column, int n) {
        const uint32_t nation = NationColour(n + 1);
        // A shoulder board with the class symbol and a brass button.
        p.Polygon({4, 66, 4, 10, 19.5, 2, 35, 10, 35, 66}, Shade(nation, 0.55));
        // The darker board under it is about two pixels larger and remains as an edge.
        p.Polygon({6, 64, 6, 11, 19.5, 4.5, 33, 11, 33, 64}, nation);
        p.Rect(8, 40, 23, 2, kBrass);
        p.Rect(8, 46, 23, 2, kBrass);
        // The symbol gets its own background because ClassSymbol hollows shapes with the corner's
        // colour. Pasted at (10, 20) it ends at row 32, above the brass bars at 40 and 46.
        paint_c symbol(19, 13, Shade(nation, 0.8));
        ClassSymbol(symbol, column + 1, 0, 0, 19, 13, kBone);
        p.Paste(symbol, 10, 20);
        p.Disc(19.5, 12, 3, kBrassDark);
        p.Disc(19.5, 12, 2, kBrass);
    });
}

// A head and shoulders in the nation's uniform; `face` and `hair` vary it.
void Bust(paint_c& p, uint32_t uniform, uint32_t face, uint32_t hair, bool cap, int variant) {
    // The coordinates are fixed for an 86 x 87 picture with x = 43 as its middle; nothing is
    // scaled, so both callers pass that size.
    const double cx = 43;
    p.Polygon({6, 87, 12, 66, 30, 56, 56, 56, 74, 66, 80, 87}, uniform);
    p.Polygon({36, 56, 43, 70, 50, 56}, Mix(uniform, kBone, 0.55));
    p.Polygon({30, 56, 36, 56, 43, 70, 38, 76}, Shade(uniform, 0.8));
    p.Polygon({56, 56, 50, 56, 43, 70, 48, 76}, Shade(uniform, 0.8));
    // The neck comes before the face, so that the chin covers its upper end.
    p.Rect(38, 46, 10, 12, Shade(face, 0.85));
    p.Ellipse(cx, 34, 15, 18, face);
    p.Ellipse(cx + 13, 35, 2.5, 4.5, Shade(face, 0.9));
    p.Ellipse(cx - 13, 35, 2.5, 4.5, Shade(face, 0.9));
    p.Disc(cx - 6, 33, 1.6, kInk);
    p.Disc(cx + 6, 33, 1.6, kInk);
    // When the variant divides by 3 the inner ends of both brows rise from 28.5 to 27.5.
    p.Line(cx - 9, 28.5, cx - 3, 28.5 - (variant % 3 == 0 ? 1 : 0), 1.2, Shade(hair, 0.8));
    p.Line(cx + 3, 28.5 - (variant % 3 == 0 ? 1 : 0), cx + 9, 28.5, 1.2, Shade(hair, 0.8));
    p.Line(cx - 4, 43.5, cx + 4, 43.5, 1.2, Shade(face, 0.6));
    // Variants 1, 5, 9 and so on. Nine pixels from x = 39 to 47 are centred on the face.
    if (variant % 4 == 1) p.Rect(static_cast<int>(cx) - 4, 40, 9, 2, Shade(hair, 0.9));  // a moustache
    if (cap) {
        // With a cap no hair is drawn, so the hair colour then shows only in the brows and the
        // moustache.
        p.Ellipse(cx, 21, 19, 6, Shade(uniform, 0.7));
        p.Polygon({24, 22, 27, 10, 43, 5, 59, 10, 62, 22}, uniform);
        p.Rect(25, 18, 37, 4, Shade(uniform, 0.6));
        p.Disc(cx, 14, 2.5, kBrass);
    } else {
        p.Ellipse(cx, 22, 15, 8, hair);
        p.Rect(28, 22, 4, 8, hair);
        p.Rect(55, 22, 4, 8, hair);
    }
}

paint_c UnknownLeaders() {
    return Sheet(5, 1, 86, 87, kMagenta, [](paint_c& p, int n, int) {
        const uint32_t nation = NationColour(n + 1);
        p.Rect(0, 0, 86, 87, Mix(nation, 0x202428, 0.7));
        p.Bevel(0, 0, 86, 87, Mix(nation, kBone, 0.3), kInk);
        // The bust is painted on a magenta ground and pasted with that key, so the panel behind it
        // stays visible around the figure.
        paint_c bust(86, 87, kMagenta);
        Bust(bust, Shade(nation, 0.5), 0x3A3E44, 0x2A2E32, true, 0);
        p.Paste(bust, 0, 0, kMagenta);
        // A question mark over the face.
        for (int i = 0; i < 12; ++i) {
            // The hook starts at the left, (36, 29), passes over the top and ends at 0.4 pi, near
            // (45, 36), where the stem begins.
            const double a = -M_PI + M_PI * 1.4 * i / 11.0;
            p.Disc(43 + 7 * std::cos(a), 29 + 7 * std::sin(a), 1.8, kBone);
        }
        p.Line(43, 36, 43, 41, 3.4, kBone);
        p.Disc(43, 47, 2, kBone);
    });
}

paint_c Ratings() {
    paint_c p(198, 94, kMagenta);
    // Five wells for the gauges, a row of value plates and nine column icons.
    for (int i = 0; i < 5; ++i) {
        // One pixel wider than the well on either side. For the first well that starts at x = -1,
        // and the column outside the picture is dropped.
        p.Rect(22 * i - 1, 0, 22, 61, kInk);
        p.Rect(22 * i, 0, 20, 60, 0x23282C);
        // Ticks at rows 15, 30 and 45 split the 60-row well into quarters.
        for (int tick = 1; tick < 4; ++tick) p.Rect(22 * i, 15 * tick, 3, 1, kDim);
    }
    // Painted after the wells and covers their last rows from 59 on, so the order matters.
    p.Rect(0, 59, 198, 15, 0x3A4248);
    p.Bevel(0, 59, 198, 15, kPlateLight, kInk);
    for (int i = 0; i < 9; ++i) {
        // Nine columns of 22 pixels make up the width of 198; the first five share their x with
        // the wells above.
        const int x = 22 * i;
        p.Rect(x + 1, 75, 19, 18, 0x2C3E50);
        p.Frame(x + 1, 75, 19, 18, kPlateLight);
        // The five attack and defence icons are yellow, the following ones blue; the last column
        // ignores c and uses brass.
        const uint32_t c = i < 5 ? 0xF0C860 : 0xA8D0E8;
        switch (i) {
        // The .0 on the sums with x is needed: a braced list of doubles takes no run-time int,
        // while plain literals such as 84 are fine.
        case 0: p.Polygon({x + 4.0, 84, x + 12.0, 79, x + 17.0, 84, x + 12.0, 89}, c); break;  // hard attack
        case 1: p.Disc(x + 10.5, 84, 4, c); break;                                             // soft attack
        case 2: p.Polygon({x + 5.0, 79, x + 16.0, 79, x + 16.0, 85, x + 10.5, 90, x + 5.0, 85}, c); break;  // defence
        case 3:
            p.Polygon({x + 10.5, 78, x + 13.0, 86, x + 17.0, 88, x + 4.0, 88, x + 8.0, 86}, c);
            break;  // air attack
        case 4:
            p.Ellipse(x + 10.5, 89, 6, 9, c);
            // The inner ellipse repeats the icon's background colour and turns the filled shape
            // into a dome.
            p.Ellipse(x + 10.5, 89, 4, 7, 0x2C3E50);
            break;  // air defence
        case 5:
            p.Ellipse(x + 10.5, 84, 6, 3.5, c);
            p.Disc(x + 10.5, 84, 2, kInk);
            break;  // spotting
        case 6:
            p.Polygon({x + 4.0, 80, x + 12.0, 80, x + 12.0, 77, x + 17.0, 84, x + 12.0, 91, x + 12.0, 88, x + 4.0, 88},
                      c);
            break;
        case 7:
            p.Disc(x + 10.5, 84, 5.5, c);
            p.Disc(x + 10.5, 84, 3.5, 0x2C3E50);
            p.Disc(x + 10.5, 84, 1.5, c);
            break;
        default:
            p.Rect(x + 6, 80, 3, 9, kBrass);
            p.Rect(x + 12, 80, 3, 9, kBrass);
            break;  // ammunition
        }
    }
    return p;
}

paint_c Gradation() {
    // The two gradients cover all 60 rows, so this fill never shows.
    paint_c p(20, 60, 0x40C040);
    // Green at the foot, through yellow, to red at the top.
    p.Gradient(0, 0, 20, 30, 0xE03020, 0xF0D040);
    // Both halves meet in the same yellow: row 29 ends the upper gradient and row 30 starts the
    // lower one.
    p.Gradient(0, 30, 20, 30, 0xF0D040, 0x30B848);
    // Every fifth row is darkened to 80% of its own colour, read from column 0. The white edge has
    // to come afterwards, or the marks would be shades of white.
    for (int y = 0; y < 60; y += 5) p.Rect(0, y, 20, 1, Shade(p.At(0, y), 0.8));
    p.Rect(0, 0, 1, 60, 0xFFFFFF);
    return p;
}

paint_c StrengthPips() {
    static const uint32_t kFill[3] = {0x48D060, 0xF0B030, 0x5A3430};
    return Sheet(3, 1, 5, 5, kPlate, [](paint_c& p, int state, int) {
        p.Rect(0, 0, 5, 5, kInk);
        // The 3 x 3 fill leaves a one-pixel ink border in the 5 x 5 cell, and the pixel below
        // lights its upper left corner.
        p.Rect(1, 1, 3, 3, kFill[state]);
        p.Put(1, 1, Mix(kFill[state], 0xFFFFFF, 0.5));
    });
}

paint_c Entrenchment() {
    paint_c p(3, 10, kBlack);
    // Layers start at rows 0, 3, 6 and 9, two rows each with one row of the fill between them. Of
    // the last only row 9 fits in the picture.
    for (int y = 0; y < 10; y += 3) {
        p.Rect(0, y, 3, 2, 0x6E4E2A);
        p.Put(0, y, 0xA88450);
    }
    return p;
}

// The ability icons: a round plate and a symbol each.
paint_c AbilityIcon(int which) {
    paint_c p(24, 24, kMagenta);
    // The disc spans pixels 0 to 23 exactly. Two smaller ones follow, the last a pixel higher, so
    // the plate looks lit from above.
    p.Disc(11.5, 11.5, 11.5, kInk);
    p.Disc(11.5, 11.5, 10.5, 0x3C5064);
    p.Disc(11.5, 10.5, 9, 0x465C72);
    const uint32_t c = kBone;
    switch (which) {
    case 0:  // air transport: a plane over a box
        p.Polygon({12, 3, 13.5, 8, 20, 10, 13.5, 11, 13, 14, 11, 14, 10.5, 11, 4, 10, 10.5, 8}, c);
        p.Rect(8, 16, 8, 4, kBrass);
        break;
    case 1:  // bridging: an arch over water
        p.Rect(4, 10, 16, 2, c);
        for (int i = 0; i < 3; ++i) p.Rect(5 + 6 * i, 12, 2, 5, c);
        p.Rect(4, 17, 16, 2, 0x70A8E0);
        break;
    case 2:  // entrenchment: sandbags
        // Rows of 3, 2 and 1 bags at y = 17, 13 and 9, each shifted 2.2 to the right to form a
        // heap.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 3 - row; ++i) p.Ellipse(7.5 + 4.5 * i + 2.2 * row, 17 - 4 * row, 2.4, 1.8, 0xC8A870);
        break;
    case 3:  // mountain move
        p.Polygon({3, 18, 10, 6, 14, 12, 16, 9, 21, 18}, c);
        p.Polygon({10, 6, 12, 9, 8, 9}, 0xFFFFFF);
        break;
    case 4:  // overrun: a chevron over a bar
        p.Line(5, 15, 12, 7, 2.4, c);
        p.Line(12, 7, 19, 15, 2.4, c);
        p.Rect(5, 17, 15, 2, kBrass);
        break;
    case 5:  // paratroops: a canopy
        p.Ellipse(12, 9, 8, 5, c);
        // This ellipse has the colour of the plate's top disc and cuts away the underside of the
        // canopy; the two colours must stay the same.
        p.Ellipse(12, 11, 8, 3, 0x465C72);
        p.Line(4.5, 10, 12, 18, 0.8, c);
        p.Line(19.5, 10, 12, 18, 0.8, c);
        p.Disc(12, 18.5, 1.6, kBrass);
        break;
    case 6:  // support fire: two crossed shells
        p.Line(6, 17, 17, 6, 2.2, kBrass);
        p.Line(6, 6, 17, 17, 2.2, kBrass);
        p.Disc(12, 12, 2.2, 0xE06030);
        break;
    case 7:  // suppression: a burst
        Star(p, 12, 12, 8.5, 3.5, 0xF0C860);
        p.Disc(12, 12, 2, 0xE06030);
        break;
    case 8:  // ignores entrenchment: sandbags struck through
        for (int i = 0; i < 3; ++i) p.Ellipse(7.5 + 4.5 * i, 15, 2.4, 1.8, 0xC8A870);
        p.Line(5, 19, 19, 5, 2.2, 0xE04030);
        break;
    case 9:  // reconnaissance move: an eye
        p.Ellipse(12, 12, 8, 4.5, c);
        p.Disc(12, 12, 2.8, 0x2C5070);
        p.Disc(12, 12, 1.2, kInk);
        break;
    // WriteCardArt reaches this with index 10, but any other unlisted number gets the same
    // picture.
    default:  // weather: a cloud and a sun
        // The sun goes first so that the cloud partly hides it.
        p.Disc(15, 8, 4, 0xF0C860);
        p.Ellipse(10, 14, 6, 3.5, c);
        p.Disc(13, 12, 3.5, c);
        break;
    }
    return p;
}

// ---- The unit bar's pictures.

paint_c BarPlates() {
    // One edge colour for each frame from 0 to 6; the count must match the 7 rows of the sheet
    // below.
    static const uint32_t kEdge[7] = {0x48B058, 0xC8C040, 0xE08A30, 0xD04030, 0x6080A8, 0x585C60, 0xF0D060};
    return Sheet(1, 7, 112, 28, kBlack, [](paint_c& p, int, int frame) {
        const bool dark = frame == 5;
        p.Rect(0, 0, 112, 28, kEdge[frame]);
        p.Gradient(2, 2, 108, 24, dark ? 0x34383C : 0x4E5862, dark ? 0x24282C : 0x30383E);
        // Drawn after the body's gradient, and partly covered again by the picture well that
        // follows.
        p.Bevel(1, 1, 110, 26, Mix(kEdge[frame], 0xFFFFFF, 0.3), Shade(kEdge[frame], 0.5));
        // The wells of the picture and of the leader's badge.
        p.Gradient(7, 1, 62, 26, dark ? 0x34383C : 0x6A7A84, dark ? 0x2A2E32 : 0x4A5660);
        // The divider stands in the first column after the picture well, which takes x = 7 to 68.
        p.Rect(69, 1, 1, 26, Shade(kEdge[frame], 0.6));
        // Only the last frame gets a second, lighter outline, laid over its edge colour.
        if (frame == 6) p.Frame(0, 0, 112, 28, 0xFFF4B0);
    });
}

paint_c BarOfficers() {
    return Sheet(9, 5, 22, 28, kBlack, [](paint_c& p, int column, int n) {
        const uint32_t nation = NationColour(n + 1);
        p.Polygon({2, 27, 2, 6, 11, 1, 20, 6, 20, 27}, Shade(nation, 0.55));
        p.Polygon({3, 26, 3, 7, 11, 2.5, 19, 7, 19, 26}, nation);
        // As in Officers, with a 13 x 9 symbol: pasted at (5, 11) it ends at row 19, above the
        // brass bar in row 22.
        paint_c symbol(13, 9, Shade(nation, 0.8));
        ClassSymbol(symbol, column + 1, 0, 0, 13, 9, kBone);
        p.Paste(symbol, 5, 11);
        p.Rect(4, 22, 15, 1, kBrass);
    });
}

paint_c BarPips() {
    return Sheet(2, 1, 3, 3, kInk, [](paint_c& p, int empty, int) {
        // Column 0 is the full pip, column 1 the empty one. The single pixel after it gives the
        // full pip a glint and the empty one a dent.
        p.Rect(0, 0, 3, 3, empty ? 0x3A3E42 : kBrass);
        p.Put(1, 1, empty ? 0x2A2E32 : 0xFFF0A0);
    });
}

paint_c AmmoFlags() {
    return Sheet(2, 1, 10, 12, kBlack, [](paint_c& p, int none, int) {
        const uint32_t c = none ? 0xD83020 : 0xF0B030;
        p.Rect(1, 0, 1, 12, kSilver);
        p.Polygon({2, 1, 9.5, 3.5, 2, 7}, c);
        // A lighter triangle over the upper half of the pennant, so it must come after the whole
        // one.
        p.Polygon({2, 1, 9.5, 3.5, 2, 3.5}, Mix(c, 0xFFFFFF, 0.35));
    });
}

paint_c SortIcons() {
    return Sheet(4, 1, 19, 19, kBlack, [](paint_c& p, int order, int) {
        p.Rect(0, 0, 19, 19, 0x3A4248);
        p.Bevel(0, 0, 19, 19, kPlateLight, kInk);
        // Three bars, longest first, and the key of the order.
        for (int i = 0; i < 3; ++i) p.Rect(3, 4 + 4 * i, 8 - 2 * i, 2, kBone);
        const uint32_t c = 0xF0C860;
        switch (order) {
        // The symbol is hollowed with the colour found at (11, 5). The longest bar ends at x = 10,
        // so that pixel still has the plate's colour.
        case 0: ClassSymbol(p, 2, 11, 5, 6, 8, c); break;
        case 1: Star(p, 14, 9, 4, 1.8, c); break;
        case 2: p.Polygon({14, 4, 17, 9, 15, 9, 15, 14, 13, 14, 13, 9, 11, 9}, 0xE06030); break;
        // Order 3 ends here: two upright bars.
        default:
            p.Rect(12, 5, 2, 8, c);
            p.Rect(15, 5, 2, 8, c);
            break;
        }
    });
}

// ---- Equipment pictures.

void Wheels(paint_c& p, double y, std::initializer_list<double> xs, double r) {
    for (double x : xs) {
        // The centres, y and r are taken as picture pixels, not design units, so SideView scales
        // them before the call. The hub is 45% of the tyre.
        p.Disc(x, y, r, 0x2A2C2E);
        p.Disc(x, y, r * 0.45, 0x6A6C6E);
    }
}

// The side view of an equipment kind in a w x h picture, facing right.
void SideView(paint_c& p, equipLook_e look, uint32_t colour) {
    // All shapes below are laid out for 134 x 70 and stretched to the picture. In a 60 x 24 plate
    // the factors are about 0.45 and 0.34, so the point (122, 48) lands near (54.6, 16.5).
    const double sx = p.Width() / 134.0, sy = p.Height() / 70.0;
    // The list is taken by value because it is scaled in place; even positions are x, odd ones y.
    auto poly = [&](std::vector<double> xy, uint32_t c) {
        for (size_t i = 0; i < xy.size(); ++i) xy[i] *= i % 2 == 0 ? sx : sy;
        p.Polygon(xy, c);
    };
    auto line = [&](double x0, double y0, double x1, double y1, double w, uint32_t c) {
        // The width takes the smaller factor, so strokes do not swell when the picture is squeezed
        // unevenly: a width of 3 becomes about 1 in the small plate.
        p.Line(x0 * sx, y0 * sy, x1 * sx, y1 * sy, w * std::min(sx, sy), c);
    };
    const uint32_t dark = Shade(colour, 0.6), light = Mix(colour, 0xFFFFFF, 0.25);
    switch (look) {
    case equipLook_e::tank:
        poly({14, 48, 22, 60, 112, 60, 122, 48}, 0x3A3C3E);  // track
        // Six road wheels from x = 28 to 113. The hull that follows covers the upper part of the
        // track.
        for (int i = 0; i < 6; ++i) p.Disc((28 + 17 * i) * sx, 53 * sy, 5.5 * std::min(sx, sy), 0x5A5C5E);
        poly({12, 48, 18, 36, 116, 36, 124, 48}, colour);
        poly({18, 36, 116, 36, 114, 39, 20, 39}, light);
        poly({44, 36, 50, 22, 88, 22, 94, 36}, dark);
        poly({50, 22, 88, 22, 86, 25, 52, 25}, colour);
        line(92, 28, 130, 27, 3, dark);
        break;
    case equipLook_e::halftrack:
        poly({16, 52, 20, 30, 48, 30, 54, 22, 100, 22, 100, 52}, colour);
        poly({100, 30, 122, 34, 124, 50, 100, 52}, dark);
        poly({56, 24, 98, 24, 98, 28, 56, 28}, light);
        poly({60, 46, 98, 46, 96, 60, 62, 60}, 0x3A3C3E);
        for (int i = 0; i < 3; ++i) p.Disc((68 + 12 * i) * sx, 54 * sy, 4.5 * std::min(sx, sy), 0x5A5C5E);
        Wheels(p, 55 * sy, {112 * sx}, 7 * std::min(sx, sy));
        Wheels(p, 55 * sy, {30 * sx}, 7 * std::min(sx, sy));
        break;
    case equipLook_e::gun:
        // The barrel comes first so that the shield hides its rear end; the wheel goes on last.
        line(30, 50, 124, 30, 4, dark);
        poly({40, 34, 70, 30, 74, 52, 44, 54}, colour);
        line(44, 54, 14, 62, 3, dark);
        Wheels(p, 56 * sy, {62 * sx}, 10 * std::min(sx, sy));
        break;
    case equipLook_e::infantry:
        for (int i = 0; i < 4; ++i) {
            // Four men 26 units apart, every second one 6 lower, which breaks up the line.
            const double x = 26 + 26 * i, y = 22 + (i % 2) * 6;
            p.Disc(x * sx, y * sy, 5 * std::min(sx, sy), Mix(colour, 0xE0C8A0, 0.5));
            poly({x - 7, y + 5, x + 7, y + 5, x + 8, y + 26, x - 8, y + 26}, colour);
            poly({x - 5, y + 26, x - 1, y + 26, x - 2, y + 40, x - 6, y + 40}, dark);
            poly({x + 1, y + 26, x + 5, y + 26, x + 6, y + 40, x + 2, y + 40}, dark);
            line(x + 6, y + 10, x + 16, y - 4, 2, 0x4A3A2A);
        }
        break;
    case equipLook_e::fighter:
        poly({10, 36, 24, 30, 96, 30, 122, 35, 124, 38, 96, 42, 24, 42}, colour);
        poly({46, 36, 80, 36, 72, 60, 58, 60}, dark);
        poly({10, 36, 20, 16, 28, 16, 28, 34}, dark);
        poly({84, 30, 100, 30, 96, 24, 88, 24}, 0x90C8E8);
        // The thin upright line at the nose is the propeller seen from the side.
        line(124, 30, 124, 44, 1.5, 0xD8D8D8);
        break;
    case equipLook_e::bomber:
        poly({6, 36, 20, 28, 110, 28, 128, 34, 128, 40, 110, 44, 20, 44}, colour);
        poly({36, 36, 90, 36, 82, 66, 52, 66}, dark);
        // The wing pointing up has the same root as the lower one but a lighter shade, which keeps
        // the two apart.
        poly({36, 36, 90, 36, 82, 6, 52, 6}, Shade(colour, 0.75));
        poly({6, 36, 14, 14, 24, 14, 24, 32}, dark);
        p.Disc(56 * sx, 22 * sy, 4 * std::min(sx, sy), 0x3A3C3E);
        p.Disc(56 * sx, 50 * sy, 4 * std::min(sx, sy), 0x3A3C3E);
        poly({112, 30, 126, 34, 112, 36}, 0x90C8E8);
        break;
    }
}

}  // namespace

// ---- paint_c.

paint_c::paint_c(int width, int height, uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void SavePicture(const tempFolder_c& art, const std::string& name, const paint_c& picture) {
    // The order is fixed: pixels to a BMP, the BMP packed as BMZ, and the bytes turned into the
    // string that the folder writes under the given name.
    art.Write(name, AsString(BmzFile(BmpFile(picture.Picture()))));
}

uint32_t paint_c::At(int x, int y) const {
    // Outside the picture the answer is 0, which a caller cannot tell from a black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void paint_c::Put(int x, int y, uint32_t colour) {
    // The one place where drawing is clipped. The shapes below check no bounds themselves and rely
    // on this.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void paint_c::Rect(int x, int y, int w, int h, uint32_t colour) {
    // A width or height of zero or less runs no loop and draws nothing.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Put(i, j, colour);
}

void paint_c::Frame(int x, int y, int w, int h, uint32_t colour) {
    // The outline is one pixel thick and lies inside the w x h box, hence the - 1 for the lower
    // and right sides.
    Rect(x, y, w, 1, colour);
    Rect(x, y + h - 1, w, 1, colour);
    Rect(x, y, 1, h, colour);
    Rect(x + w - 1, y, 1, h, colour);
}

void paint_c::Bevel(int x, int y, int w, int h, uint32_t light, uint32_t dark) {
    Rect(x, y, w, 1, light);
    Rect(x, y, 1, h, light);
    // The dark sides come second, so the lower left and upper right corners end up dark.
    Rect(x, y + h - 1, w, 1, dark);
    Rect(x + w - 1, y, 1, h, dark);
}

void paint_c::Disc(double cx, double cy, double r, uint32_t colour) { Ellipse(cx, cy, r, r, colour); }

void paint_c::Ellipse(double cx, double cy, double rx, double ry, uint32_t colour) {
    // Callers hollow shapes by subtracting from the radius; if nothing is left, nothing is drawn,
    // and the division below never meets a zero.
    if (rx <= 0 || ry <= 0) return;
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            // Pixels are tested at their whole coordinates, unlike in Polygon, which samples half
            // a pixel further. A disc of radius 1.2 on a whole coordinate paints a plus of five
            // pixels.
            if (dx * dx + dy * dy <= 1.0) Put(x, y, colour);
        }
    }
}

void paint_c::Line(double x0, double y0, double x1, double y1, double width, uint32_t colour) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Discs are stamped at most half a pixel apart, so a line of length 5 takes 10 steps. A line
    // of no length still gets one step, which avoids dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, colour);
    }
}

void paint_c::Polygon(const std::vector<double>& xy, uint32_t colour) {
    // Fewer than three points enclose nothing and are ignored, as is a trailing x without its y.
    const size_t n = xy.size() / 2;
    if (n < 3) return;
    for (int y = 0; y < height_; ++y) {
        const double py = y + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < n; ++i) {
            // The index wraps round, so the last point joins the first and callers need not repeat
            // it.
            const double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // An edge counts its upper end but not its lower one, so a corner lying exactly on the
            // sampled row is not counted twice where one edge continues another. Level edges never
            // pass, so by - ay is never zero below.
            if ((ay <= py && by > py) || (by <= py && ay > py))
                crossings.push_back(ax + (py - ay) * (bx - ax) / (by - ay));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings are taken in pairs, inside between the first and second, outside up to
        // the third. Crossings at 2.0 and 5.0 fill pixels 2, 3 and 4, whose centres lie between
        // them.
        for (size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5)); x + 0.5 <= crossings[k + 1]; ++x)
                Put(x, y, colour);
    }
}

void paint_c::Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    // Dividing by h - 1 makes the last row exactly the bottom colour; a single row gets the top
    // colour instead of a division by zero.
    for (int j = 0; j < h; ++j) Rect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? static_cast<double>(j) / (h - 1) : 0));
}

void paint_c::Paste(const paint_c& from, int x, int y, int64_t key) {
    for (int j = 0; j < from.height_; ++j) {
        for (int i = 0; i < from.width_; ++i) {
            const uint32_t c = from.At(i, j);
            // A negative key copies every pixel. The key is 64 bits wide so that this value stays
            // apart from every 32-bit colour, black included.
            if (key < 0 || c != static_cast<uint32_t>(key)) Put(x + i, y + j, c);
        }
    }
}

bmpPicture_t paint_c::Picture() const {
    bmpPicture_t picture;
    picture.width = width_;
    picture.height = height_;
    // The pixels are copied in the order they are stored here, row by row from the top.
    picture.pixels = pixels_;
    return picture;
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
        // t = 0 gives a and t = 1 gives b. Outside that range the clamp keeps a channel from
        // spilling into its neighbour.
        const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))) << shift;
    };
    // Only the three colour channels are put together, so the top byte of the result is zero
    // whatever the inputs held.
    return channel(16) | channel(8) | channel(0);
}

// Blends from black: a channel of 200 at 0.8 becomes 160. A factor above 1 brightens until the
// channel reaches 255.
uint32_t Shade(uint32_t colour, double factor) { return Mix(0, colour, factor); }

uint32_t NationColour(int nationality) {
    static const uint32_t kNations[5] = {0x6B7040, 0x8C7850, 0x924A3C, 0x606870, 0x9C8C5C};
    // Nations count from 1; anything outside 1 to 5 gets a neutral grey instead of reading past
    // the table.
    return nationality >= 1 && nationality <= 5 ? kNations[nationality - 1] : 0x707070;
}

std::string PortraitName(int nationality, int number) {
    static const char* const kCodes[5] = {"US", "UK", "RS", "GE", "IT"};
    char name[64];
    // Nation 4 with number 7 gives "s26_crd_ldr_GE_07_Int_ssp.bmz". The remainder wraps 6 back to
    // the first code, but the nation must be at least 1, since 0 would give index -1.
    std::snprintf(name, sizeof(name), "s26_crd_ldr_%s_%02d_Int_ssp.bmz", kCodes[(nationality - 1) % 5], number);
    return name;
}

void WritePortrait(const tempFolder_c& art, int nationality, int number) {
    static const uint32_t kFaces[4] = {0xE8C4A0, 0xD8AE88, 0xC8986C, 0xF0D0B0};
    static const uint32_t kHair[5] = {0x3A2A1C, 0x6A4A2A, 0xB08848, 0x2A2A2A, 0x8A8A8A};
    const uint32_t nation = NationColour(nationality);
    paint_c p(86, 87, kBlack);
    p.Gradient(0, 0, 86, 87, Mix(nation, 0xD8D0B8, 0.55), Mix(nation, 0x303438, 0.5));
    p.Bevel(0, 0, 86, 87, Mix(nation, 0xFFFFFF, 0.4), kInk);
    // The number alone decides the looks, so a portrait can be repeated. Number 5 takes face 1 and
    // hair 1, has no cap because 5 % 3 is 2, and wears a moustache because 5 % 4 is 1. It must not
    // be negative, as it indexes both tables.
    Bust(p, Shade(nation, 0.85), kFaces[number % 4], kHair[(number / 4) % 5], number % 3 != 2, number);
    Save(art, PortraitName(nationality, number), p);
}

void WriteCardArt(const tempFolder_c& art) {
    Save(art, "s26_crd_Ldr_level_icons_Int_ssp.bmz", LevelPips());
    Save(art, "s26_crd_Ldr_medals_Int_ssp.bmz", Medals());
    Save(art, "s26_Ico_unitclass_Int_ssp.bmz", ClassIcons());
    Save(art, "s03_infobox_firetypes_Int.bmz", FireTypes());
    Save(art, "s03_infobox_movetypes_Int.bmz", MoveTypes());
    Save(art, "S03_officers_Int.bmz", Officers());
    Save(art, "s26_unknown_leader_Int.bmz", UnknownLeaders());
    Save(art, "s03_ico_ratings_Int.bmz", Ratings());
    Save(art, "s03_infobox_gradation_Int.bmz", Gradation());
    Save(art, "s26_crd_gauge_Int_ssp.bmz", StrengthPips());
    Save(art, "s26_ico_entrench_int_ssp.bmz", Entrenchment());
    // The order must match the cases of AbilityIcon, because one index picks both the name and the
    // drawing: 4 writes the chevron as "s03_ico_overrun_Int.bmz".
    static const char* const kAbilities[11] = {
        "air_transport", "bridging",    "entrenchment",        "mountain_move", "overrun", "paratroop",
        "support_fire",  "suppression", "ignore_entrenchment", "recon_move",    "weather"};
    for (int i = 0; i < 11; ++i) Save(art, std::string("s03_ico_") + kAbilities[i] + "_Int.bmz", AbilityIcon(i));
    Save(art, "s26_bar_plates_Int_ssp.bmz", BarPlates());
    Save(art, "s26_bar_officers_Int_ssp.bmz", BarOfficers());
    Save(art, "s26_bar_Ldr_levels_Int_ssp.bmz", BarPips());
    Save(art, "s26_bar_ammoflags_Int_ssp.bmz", AmmoFlags());
    Save(art, "s26_Ico_sortby_Int_ssp.bmz", SortIcons());
}

std::vector<char> WriteEquipPictures(const tempFolder_c& art, const std::string& name, equipLook_e look,
                                     uint32_t colour) {
    // This is SideView's design size, so the card is drawn unscaled; the plate below gets the same
    // drawing squeezed to 60 x 24.
    paint_c card(134, 70, kBlack);
    SideView(card, look, colour);
    paint_c plate(60, 24, kBlack);
    SideView(plate, look, colour);
    const std::string cardName = "fx_card_" + name + ".bmz", plateName = "fx_plate_" + name + ".bmz";
    Save(art, cardName, card);
    Save(art, plateName, plate);
    // The zeros matter: the names are copied without their terminators, and the bytes left over
    // end the strings.
    std::vector<char> record(160, 0);
    std::memcpy(record.data(), cardName.c_str(), cardName.size());
    // The plate's name starts at byte 40, so the card's name may have at most 39 characters. With
    // "fx_card_" and ".bmz" taking 12, that leaves 27 for the name passed in.
    std::memcpy(record.data() + 40, plateName.c_str(), plateName.size());
    return record;
}

}  // namespace tfxkit
