// The pieces of the information cards, the unit bar and the console: pips,
// medals, badges, gauges, terrain cards, stamps and the campaign pictures.
#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "Painters.h"

namespace datakit {

using namespace style;

namespace {

// Draws the frame grids behind cards, badges and gauges, where a frame's place in the grid carries
// its meaning: the row often picks the nation, the column the state or class. A painter gets a
// canvas and the entry with the grid sizes, fills its frames from back to front, and keeps nothing
// between calls. Some compose a frame on a canvas of their own and copy it over, so shapes that
// overrun it cannot reach the neighbour. RegisterCardPainters, at the end, is the way in: it files
// the painters under the names that FindPainter looks up.
constexpr double kPi = 3.14159265358979323846;

// Level pips: per nation row, an available (0) and a spent (1) star.
void PaintLevelPips(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // Rows count from 0 but nations from 1, hence row + 1 in the colour lookup; row 0 is nation 1.
    // The same shift is used in the other painters with nation rows.
    for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
            int x = col * e.frameWidth, y = row * e.frameHeight;
            c.FillRect(x, y, e.frameWidth, e.frameHeight, kParchment);
            Rgb tint = col == 0 ? Shade(NationColour(row + 1), -0.1) : Shade(kParchmentDark, -0.12);
            // The larger, darker star goes down first and the one inset by a pixel on each side
            // covers its middle, which leaves a thin outline. In the other order the outline would
            // hide the fill.
            DrawIcon(c, "star", x, y, e.frameWidth, e.frameHeight, col == 0 ? Shade(tint, -0.5) : Shade(tint, -0.1));
            DrawIcon(c, "star", x + 1, y + 1, e.frameWidth - 2, e.frameHeight - 2,
                     col == 0 ? Shade(kBrass, 0.1) : tint);
        }
}

// Medals by nation row: class power and special power, each matched (bright)
// or unmatched (greyed).
void PaintMedals(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
            const int x = col * e.frameWidth, y = row * e.frameHeight;
            // The columns run class matched, special matched, class unmatched, special unmatched:
            // column 3 is odd, so special, and not below 2, so greyed.
            const bool special = col % 2 == 1, matched = col < 2;
            c.FillRect(x, y, e.frameWidth, e.frameHeight, kParchment);
            Rgb ribbon = NationColour(row + 1), metal = special ? 0xD8D8D0 : kBrass;
            if (!matched) {
                ribbon = Desaturate(ribbon, 0.85);
                metal = Desaturate(Shade(metal, -0.2), 0.9);
            }
            const double w = e.frameWidth, h = e.frameHeight;
            // The casts are required: y + 1 is an int known only at run time, and C++ rejects it
            // as a narrowing conversion inside the braces of a point made of doubles.
            c.Polygon({{x + w * 0.2, static_cast<double>(y + 1)},
                       {x + w * 0.8, static_cast<double>(y + 1)},
                       {x + w * 0.66, y + h * 0.5},
                       {x + w * 0.34, y + h * 0.5}},
                      ribbon);
            // The stripe is 8 percent of the width, which truncates to 0 for frames under 13
            // pixels (12 * 0.08 = 0.96), so it is held to at least one pixel.
            c.FillRect(x + static_cast<int>(w * 0.46), y + 1, std::max(1, static_cast<int>(w * 0.08)),
                       static_cast<int>(h * 0.48), Shade(ribbon, 0.45));
            if (special) {
                // Both stars share the centre line of the frame, since 0.12 + 0.76 / 2 and 0.16 +
                // 0.68 / 2 are both 0.5. Change an offset together with its size or the rim turns
                // lopsided.
                DrawIcon(c, "star", x + w * 0.12, y + h * 0.4, w * 0.76, w * 0.76, Shade(metal, -0.45));
                DrawIcon(c, "star", x + w * 0.16, y + h * 0.43, w * 0.68, w * 0.68, metal);
            } else {
                // Three discs on one centre, largest first: dark rim, metal face, darker middle.
                // Radii use w in both directions so the medal stays round in a tall frame.
                c.Ellipse(x + w / 2, y + h * 0.7, w * 0.36, w * 0.36, Shade(metal, -0.45));
                c.Ellipse(x + w / 2, y + h * 0.7, w * 0.3, w * 0.3, metal);
                c.Ellipse(x + w / 2, y + h * 0.7, w * 0.16, w * 0.16, Shade(metal, -0.25));
            }
        }
}

// A small officer figure: a head and shoulders in the nation's uniform, with
// the cap of the nation.
void DrawOfficer(Canvas& c, double x, double y, double w, double h, int nation, Rgb skin) {
    // Measures are fractions of the box, so one figure serves badges of different sizes. The box
    // does not contain it fully, as the shoulders run below its foot.
    const Rgb cloth = Shade(NationColour(nation), -0.15);
    // The shoulders are an ellipse centred near the foot, from 0.58 h down to 1.38 h. Callers must
    // cover the overrun, clip it or leave room for it.
    c.Ellipse(x + w / 2, y + h * 0.98, w * 0.48, h * 0.4, cloth);
    // The head spans 0.2 h to 0.72 h and is drawn after the shoulders so that the chin lies over
    // the collar.
    c.Ellipse(x + w / 2, y + h * 0.46, w * 0.22, h * 0.26, skin);
    // The headgear below is placed from top, which sits just under the crown of the head, so
    // moving the head means moving this value too.
    const double cx = x + w / 2, top = y + h * 0.22;
    switch (nation) {
    case 1:  // a rounded helmet
        c.Ellipse(cx, top + h * 0.06, w * 0.27, h * 0.14, Shade(cloth, -0.2));
        // The brim is a fixed two pixels high while the rest scales, so it does not vanish on
        // small figures. The peaks of the caps in cases 2 and 4 do the same.
        c.FillRect(static_cast<int>(cx - w * 0.3), static_cast<int>(top + h * 0.1), static_cast<int>(w * 0.6), 2,
                   Shade(cloth, -0.35));
        break;
    case 2:  // a flat peaked cap
        c.FillRect(static_cast<int>(cx - w * 0.25), static_cast<int>(top - h * 0.02), static_cast<int>(w * 0.5),
                   static_cast<int>(h * 0.1), Shade(cloth, -0.1));
        c.FillRect(static_cast<int>(cx - w * 0.28), static_cast<int>(top + h * 0.07), static_cast<int>(w * 0.56), 2,
                   0x2A2016);
        break;
    case 3:  // a cap with a red star
        c.Ellipse(cx, top + h * 0.04, w * 0.26, h * 0.09, Shade(cloth, -0.15));
        c.Ellipse(cx, top + h * 0.04, w * 0.05, h * 0.035, 0xD03A2A);
        break;
    case 4:  // a high-crowned cap
        c.Polygon({{cx - w * 0.24, top + h * 0.08},
                   {cx - w * 0.3, top - h * 0.06},
                   {cx + w * 0.3, top - h * 0.06},
                   {cx + w * 0.24, top + h * 0.08}},
                  Shade(cloth, -0.2));
        c.FillRect(static_cast<int>(cx - w * 0.27), static_cast<int>(top + h * 0.07), static_cast<int>(w * 0.54), 2,
                   0x1E1E1E);
        break;
    // Nation 5 comes here, and so does a number outside 1 to 4, so there is headgear for whatever
    // the caller passes.
    default:  // a side cap with a plume
        c.Polygon({{cx - w * 0.26, top + h * 0.08}, {cx + w * 0.22, top - h * 0.04}, {cx + w * 0.26, top + h * 0.08}},
                  Shade(cloth, -0.2));
        // A plume of 6 percent of the width would be thinner than a pixel below a width of 17, so
        // one pixel is the floor.
        c.Path({{cx + w * 0.16, top}, {cx + w * 0.34, top - h * 0.12}}, std::max(1.0, w * 0.06), 0x2A2A2A);
        break;
    }
}

// Leader badges: row = nationality - 1, column = class - 1.
void PaintOfficers(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
            const double x = col * e.frameWidth, y = row * e.frameHeight, w = e.frameWidth, h = e.frameHeight;
            const int nation = row + 1, cls = col + 1;
            // Nested shapes leave a one pixel margin, a one pixel dark edge and a one pixel brass
            // trim. That adds up to the 3 pixels by which the face is inset, and to the 6 taken
            // off its width and height.
            c.RoundRect(x + 1, y + 1, w - 2, h - 2, 5, 0x1A1710);
            c.RoundRect(x + 2, y + 2, w - 4, h - 4, 4, kBrass);
            // The face is composed apart and pasted in, so that nothing of the figure can spill
            // over the trim or into the next badge.
            Canvas face(static_cast<int>(w - 6), static_cast<int>(h - 6));
            face.VGradient(0, 0, face.Width(), face.Height(), Shade(NationColour(nation), 0.35),
                           Shade(NationColour(nation), -0.25));
            // The figure gets 58 percent of the face, but its shoulders reach 1.38 times that,
            // about 80 percent. The symbol starts at 64 percent and must be drawn afterwards to
            // lie on top of them.
            DrawOfficer(face, 2, 2, face.Width() - 4, face.Height() * 0.58, nation, 0xD9B48F);
            DrawUnitSymbol(face, cls, 5, face.Height() * 0.64, face.Width() - 10, face.Height() * 0.3, 0x1E1A14,
                           Shade(kParchment, 0.05), 1.4);
            c.DrawPart(face, 0, 0, face.Width(), face.Height(), static_cast<int>(x + 3), static_cast<int>(y + 3));
        }
}

// The small form of PaintOfficers, with the same meaning of rows and columns. It draws straight
// onto the sheet: the figure's box is half the cell, so the shoulders end near 0.69 h plus 2
// pixels, inside the cell for heights of 7 and up.
void PaintBarOfficers(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
            const double x = col * e.frameWidth, y = row * e.frameHeight, w = e.frameWidth, h = e.frameHeight;
            c.RoundRect(x, y + 1, w, h - 2, 3, 0x1A1710);
            c.RoundRect(x + 1, y + 2, w - 2, h - 4, 2, NationColour(row + 1));
            DrawOfficer(c, x + 2, y + 2, w - 4, h * 0.5, row + 1, 0xD9B48F);
            // Painted after the figure because it starts at 0.58 h, above the point where the
            // shoulders end.
            DrawUnitSymbol(c, col + 1, x + 3, y + h * 0.58, w - 6, h * 0.32, 0x1E1A14, Shade(kParchment, 0.05), 1.0);
        }
}

// A hidden leader: a dark figure with a question mark, by nation.
void PaintUnknownLeader(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // Nations run along the columns here, not the rows, and just the top row of the grid is
    // painted.
    for (int n = 0; n < e.columns; ++n) {
        const double x = n * e.frameWidth, w = e.frameWidth, h = e.frameHeight;
        c.RoundRect(x + 1, 1, w - 2, h - 2, 6, 0x1A1710);
        Canvas face(static_cast<int>(w - 4), static_cast<int>(h - 4));
        face.VGradient(0, 0, face.Width(), face.Height(), Shade(NationColour(n + 1), 0.2),
                       Shade(NationColour(n + 1), -0.45));
        // The dark skin value hides the face, while cloth and cap keep the nation's colour, so the
        // nation can still be told.
        DrawOfficer(face, 6, 6, face.Width() - 12, face.Height() - 8, n + 1, 0x3A3530);
        // The text box starts at 8 and is 30 shorter than the face, so its middle lies 7 pixels
        // above the middle of the face, nearer the figure's head. It is drawn last to stay
        // readable.
        face.TextCentred(0, 8, face.Width(), face.Height() - 30, "?", FontFace::SerifBold, 40, 0xF0E8D0);
        c.DrawPart(face, 0, 0, face.Width(), face.Height(), static_cast<int>(x + 2), 2);
    }
}

// The ratings panel: five gauge wells (the card draws the gauges over them at
// x 0, 22, 44, 66, 88), the nine value boxes at y 59 and the column marks.
void PaintRatings(Canvas& c, const ArtEntry& e, const ArtContext&) {
    c.RoundRect(0, 0, e.Width(), e.Height(), 4, Shade(kParchmentDark, -0.05));
    c.RoundRect(1, 1, e.Width() - 2, e.Height() - 2, 3, kParchment);
    // Wells repeat every 22 pixels: for i = 1 the border covers x 21 to 42 and the dark well x 22
    // to 41. The border of the first one begins at x -1, so its left edge falls outside the
    // picture.
    for (int i = 0; i < 5; ++i) {
        c.FillRect(i * 22 - 1, 0, 22, 62, Shade(kParchmentDark, -0.3));
        c.FillRect(i * 22, 1, 20, 60, 0x3A3630);
    }
    // The order of these names is the order of the value boxes, from left to right. Reordering
    // them puts marks under the wrong numbers.
    static const char* const kMarks[9] = {"gun", "rifle", "shield",    "plane", "wing",
                                          "eye", "boot",  "crosshair", "bullet"};
    for (int i = 0; i < 9; ++i) {
        // The boxes share the pitch of the wells but start one pixel further right. The ninth
        // begins at 1 + 8 * 22 = 177 and ends at 196, so the picture must be at least 197 wide.
        const int x = 1 + i * 22;
        // The first five boxes overlap rows 60 and 61 of the well borders, which is why they are
        // painted after the wells.
        c.FillRect(x, 60, 20, 17, Shade(kParchment, 0.1));
        c.Frame(x, 60, 20, 17, kParchmentDark, 1);
        DrawIcon(c, kMarks[i], x + 3, 78, 15, 15, kInk);
    }
}

// The bar gradation: red at the foot to green at the top.
void PaintGradation(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int y = 0; y < e.Height(); ++y) {
        // t is 1 in the top row and 0 in the bottom row. The division needs a picture at least two
        // pixels high.
        double t = 1.0 - static_cast<double>(y) / (e.Height() - 1);
        // Two blends meet at the amber in the middle: t = 0.25 is halfway from red to amber, t =
        // 0.75 halfway from amber to green. Both give amber at 0.5, so no step shows.
        Rgb col = t < 0.5 ? Mix(0xB83A22, 0xE2C048, t * 2) : Mix(0xE2C048, 0x4E9A3A, (t - 0.5) * 2);
        c.FillRect(0, y, e.Width(), 1, col);
    }
}

// Paints green, amber and dark red pips in a single row, as a dark cell with a coloured one inset
// by a pixel. Columns past the third repeat the last colour, since the index is capped at 2.
void PaintStrengthPips(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const Rgb colours[3] = {0x3E8A34, 0xD9A22E, 0x7A2A22};
    for (int i = 0; i < e.columns; ++i) {
        int x = i * e.frameWidth;
        c.FillRect(x, 0, e.frameWidth, e.frameHeight, 0x2A2620);
        c.FillRect(x + 1, 1, e.frameWidth - 2, e.frameHeight - 2, colours[std::min(i, 2)]);
    }
}

// Paints one picture, not a grid, so it scales to the full width and height of the entry.
void PaintEntrenchMark(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // A sandbag stake: a brown bar with a light top.
    c.FillRect(0, 0, e.Width(), e.Height(), 0x6B4E2E);
    c.FillRect(0, 0, e.Width(), 2, 0xC9A66B);
    // The shaded right edge starts at row 2 so that it does not cut into the light top.
    c.FillRect(e.Width() - 1, 2, 1, e.Height() - 2, 0x3E2C1A);
}

// The console's card base: the parchment strip under both cards.
void PaintCardBase(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // Each shape is drawn inside the one before, leaving a one pixel dark edge and a two pixel
    // band of darker parchment around the surface.
    c.RoundRect(0, 0, e.Width(), e.Height(), 6, 0x1A1710);
    c.RoundRect(1, 1, e.Width() - 2, e.Height() - 2, 5, kParchmentDark);
    c.RoundRect(3, 3, e.Width() - 6, e.Height() - 6, 4, kParchment);
    // The dividing line between the two cards stops 4 pixels short of both ends, clear of the
    // border.
    c.FillRect(e.Width() / 2, 4, 1, e.Height() - 8, kParchmentDark);
}

// One card picture per terrain (0..16), named and drawn as the battlefield
// view draws the terrain of that id.
void PaintTerrainCards(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int t = 0; t < e.columns; ++t) {
        const int x0 = t * e.frameWidth, w = e.frameWidth, h = e.frameHeight;
        // A card of its own clips scenery that runs past the frame, such as roofs, wires and
        // rivers, before it is copied into the strip.
        Canvas card(w, h);
        const Rgb sky = 0x9DB7C9;
        card.VGradient(0, 0, w, h / 2, Shade(sky, 0.2), sky);
        Rgb ground = 0x8E9A5A;
        // The terrain id is switched on twice: here for the ground colour, further down for the
        // scenery. A new terrain usually needs a case in both; without one it gets the default
        // ground and the clear field.
        switch (t) {
        case 5:
        case 15: ground = 0x6E7A50; break;
        case 6:
        case 11: ground = 0x4F7288; break;
        case 7:
        case 10:
        case 12: ground = 0x7E8C56; break;
        case 14: ground = 0x8A8274; break;
        case 8: ground = 0x8A8A5E; break;
        case 2: ground = 0x9AA070; break;
        default: break;
        }
        // The ground takes h - h / 2 rows, so an odd height leaves no gap: at 75 the sky has rows
        // 0 to 36 and the ground the other 38.
        card.VGradient(0, h / 2, w, h - h / 2, ground, Shade(ground, -0.3));
        // The seed comes from the entry's name plus the terrain id, so repainting asks for the
        // same grain while neighbouring cards differ. It goes on before the scenery, which keeps
        // its flat colours.
        card.Grain(0, 0, w, h, 0.04, Seed(e.name) + static_cast<uint32_t>(t));
        // x is the middle of the trunk line and y the foot. Two stacked triangles make a tree 1.5
        // s high, with the upper one narrower.
        auto tree = [&](double x, double y, double s, Rgb col) {
            card.Polygon({{x, y - s}, {x + s * 0.6, y}, {x - s * 0.6, y}}, col);
            card.Polygon({{x, y - s * 1.5}, {x + s * 0.45, y - s * 0.5}, {x - s * 0.45, y - s * 0.5}}, col);
        };
        // x is the left wall and y the ground line. At s = 16 the wall is 19 wide and 16 high, and
        // the ridge lies 25.6 above the ground; the roof overhangs by 2 pixels on both sides.
        auto house = [&](double x, double y, double s, Rgb wall) {
            card.FillRect(static_cast<int>(x), static_cast<int>(y - s), static_cast<int>(s * 1.2), static_cast<int>(s),
                          wall);
            card.Polygon({{x - 2, y - s}, {x + s * 0.6, y - s * 1.6}, {x + s * 1.2 + 2, y - s}}, 0x8A3A2A);
            card.FillRect(static_cast<int>(x + s * 0.45), static_cast<int>(y - s * 0.5), static_cast<int>(s * 0.3),
                          static_cast<int>(s * 0.5), 0x3A2A1E);
        };
        // Pools have a half width of half the spacing, so they meet side by side, while i % 3
        // staggers them over y 50, 55 and 60. Pool comes first, then the two blades standing in
        // it.
        auto reeds = [&](int count, double spacing, Rgb water) {
            for (int i = 0; i < count; ++i) {
                const double x = 8 + i * spacing, y = 50 + (i % 3) * 5;
                card.Ellipse(x, y, spacing * 0.5, 2.5, water);
                card.Line(x, y, x - 3, y - 14, 1.2, 0x4A5A2A);
                card.Line(x, y, x + 3, y - 12, 1.2, 0x4A5A2A);
            }
        };
        // Scenery is placed in fixed pixels, not in fractions of the frame. Many shapes end at x
        // 134, so another frame width needs new numbers here.
        switch (t) {
        case 1:  // city
            // Position, ground line and size vary by i. The last house starts at 108 with size 20,
            // so its wall ends at 132 and its roof at 134.
            for (int i = 0; i < 6; ++i) house(8 + i * 20, 58 - (i % 2) * 4, 14 + (i % 3) * 3, 0xC9BCA0);
            card.FillRect(70, 14, 10, 40, 0xB0A48A);
            break;
        case 2:  // airfield
            // The runway narrows towards the horizon, and the four marks of the next line sit on
            // its centre line at y 44, 50, 56 and 62.
            card.Polygon({{20, 68}, {114, 68}, {84, 40}, {50, 40}}, 0x7A7A70);
            for (int i = 0; i < 4; ++i) card.FillRect(62, 44 + i * 6, 10, 3, 0xE8E8E0);
            card.FillRect(96, 22, 26, 14, 0x6A6A5A);
            card.Polygon({{96, 22}, {109, 14}, {122, 22}}, 0x5A5A4A);
            break;
        case 3:  // forest
            for (int i = 0; i < 9; ++i) tree(8 + i * 15, 62 - (i % 2) * 6, 14, 0x2E4A22);
            break;
        case 4:  // rough
            for (int i = 0; i < 7; ++i) card.Ellipse(10 + i * 20, 52 + (i % 3) * 5, 10, 6, 0x7A7060);
            break;
        case 5:  // swamp: dark pools among reeds
            reeds(8, 16, 0x3E5A60);
            break;
        case 15:  // marsh: wet meadow, shallow water and reeds
            reeds(10, 12, 0x4F7288);
            break;
        case 6:   // sea
        case 11:  // lake
            // Sea and lake share the wave strokes, and the ground gradient already serves as the
            // water.
            for (int i = 0; i < 6; ++i)
                card.Line(10 + i * 20, 48 + (i % 2) * 8, 24 + i * 20, 48 + (i % 2) * 8, 1.5, 0xC8DCE8);
            if (t == 11) card.VGradient(0, h / 2 - 4, w, 6, 0x5E7A46, 0x6E8A56);  // the far shore
            break;
        case 7:   // river
        case 10:  // stream
        case 12:  // major river
            // The three watercourses share one bed and differ in stroke width: 5 for the stream,
            // 12 for the river, 22 for the major river. The stream also enters a little lower.
            card.Path({{0, t == 10 ? 56.0 : 50.0}, {40, 44}, {90, 58}, {134, 48}},
                      t == 10  ? 5
                      : t == 7 ? 12
                               : 22,
                      0x4F7288);
            break;
        case 8:  // fortified line: a zigzag trench, posts and wire
            card.Path({{0, 52}, {20, 44}, {40, 54}, {62, 44}, {84, 54}, {106, 44}, {134, 52}}, 5, 0x4A3E2C);
            for (int i = 0; i < 9; ++i) {
                const double x = 6 + i * 16;
                card.Line(x, 40, x, 30, 1.5, 0x5A4630);
                // The wire runs from one post to the place of the next, 16 pixels on, and drops by
                // 2 on the way. The span that starts at the last post lies beyond the card.
                card.Line(x, 32, x + 16, 34, 0.8, 0x3A3630);
            }
            card.FillRect(56, 56, 22, 8, 0x9A9484);  // a concrete bunker
            card.FillRect(62, 58, 10, 2, 0x2A2620);
            break;
        case 9:  // village
            house(24, 60, 16, 0xD9C9A6);
            house(60, 56, 14, 0xCBB894);
            house(92, 60, 18, 0xD9C9A6);
            tree(120, 60, 10, 0x3A5A2A);
            break;
        case 13:  // scrub: low bushes
            for (int i = 0; i < 9; ++i) card.Ellipse(8 + i * 15, 56 - (i % 2) * 5, 7, 5, 0x5A7A3A);
            break;
        case 14:  // mountain
            card.Polygon({{0, 60}, {40, 14}, {70, 50}, {96, 20}, {134, 60}}, 0x7A7468);
            // The snow caps must stay within the slopes: at y 24 the first mountain reaches from
            // about x 31 to 48, and the cap from 32 to 48. Moving a peak means moving its cap.
            card.Polygon({{40, 14}, {48, 24}, {32, 24}}, 0xF0F0EA);
            card.Polygon({{96, 20}, {104, 30}, {88, 30}}, 0xF0F0EA);
            break;
        case 16:  // hedgerows around small fields
            // The factor is written 8.0 to make the sum a double; a plain int sum would be refused
            // as narrowing in the point's braces.
            for (int i = 0; i < 4; ++i) card.Path({{0, 42 + i * 8.0}, {134, 40 + i * 8.0}}, 3, 0x3A5A2A);
            for (int i = 0; i < 4; ++i) card.Line(20 + i * 32, 40, 14 + i * 32, 68, 3, 0x3A5A2A);
            break;
        default:  // clear
            for (int i = 0; i < 5; ++i) card.Line(0, 44 + i * 6, 134, 46 + i * 6, 1, Shade(ground, 0.15));
            break;
        }
        // The border goes on last so that scenery touching the edge does not break it.
        card.Frame(0, 0, w, h, 0x2A2620, 1);
        c.DrawPart(card, 0, 0, w, h, x0, 0);
    }
}

// Status lights: lit, spent, damaged, empty.
void PaintLights(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const Rgb colours[4] = {0x8CE060, 0x5A6A48, 0xD04A2A, 0x2E2E28};
    for (int i = 0; i < e.columns; ++i) {
        double x = i * e.frameWidth, w = e.frameWidth, h = e.frameHeight;
        c.Ellipse(x + w / 2, h / 2, w / 2 - 0.2, h / 2 - 0.2, 0x181612);
        // The coloured disc is 0.8 pixels smaller in radius than the dark one, which leaves a thin
        // rim. Columns past the fourth repeat the empty light.
        c.Ellipse(x + w / 2, h / 2, w / 2 - 1, h / 2 - 1, colours[std::min(i, 3)]);
    }
}

// A rubber stamp over a card: the word in a red box, tilted a little.
void PaintStamp(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const std::string word = e.Param("word");
    const double w = e.Width(), h = e.Height();
    const Rgb red = 0xB8281E;
    // In radians, about 4.6 degrees. As y grows downwards, a negative angle lifts the right side:
    // a point 96 pixels right of the centre rises by about 7.7.
    const double a = -0.08;
    // Turns a point around the middle of the picture, so the frame stays centred.
    auto rot = [&](double u, double v) {
        double cx = u - w / 2, cy = v - h / 2;
        return PointF{w / 2 + cx * std::cos(a) - cy * std::sin(a), h / 2 + cx * std::sin(a) + cy * std::cos(a)};
    };
    std::vector<PointF> outer = {rot(4, 5), rot(w - 4, 5), rot(w - 4, h - 5), rot(4, h - 5)};
    // The first corner is given again at the end to close the box.
    c.Path({outer[0], outer[1], outer[2], outer[3], outer[0]}, 3, red);
    int size = c.FitTextSize(word, FontFace::SansBold, 22, static_cast<int>(w - 20));
    // The word is first set level on its own canvas, which has to start transparent because the
    // copy below goes by its alpha.
    Canvas text(e.Width(), e.Height());
    text.TextCentred(0, 0, e.Width(), e.Height(), word, FontFace::SansBold, size, red);
    // Tilt the word with the frame.
    for (int y = 0; y < e.Height(); ++y)
        for (int x = 0; x < e.Width(); ++x) {
            double cx = x - w / 2, cy = y - h / 2;
            double sx = w / 2 + cx * std::cos(-a) - cy * std::sin(-a),
                   sy = h / 2 + cx * std::sin(-a) + cy * std::cos(-a);
            int ix = static_cast<int>(std::lround(sx)), iy = static_cast<int>(std::lround(sy));
            // Near the corners the turned position falls outside the picture, and those pixels
            // must be skipped before the text canvas is read.
            if (ix < 0 || iy < 0 || ix >= e.Width() || iy >= e.Height()) continue;
            uint32_t p = text.At(ix, iy);
            // Pixels carry alpha in the top byte and colour in the lower three, while Blend takes
            // the two apart. Partial alpha is kept, so the letters keep their soft edges.
            if ((p >> 24) > 0) c.Blend(x, y, p & 0xFFFFFF, static_cast<int>(p >> 24));
        }
}

void PaintBulletHole(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const double w = e.Width(), h = e.Height();
    for (int i = 0; i < 8; ++i) {
        // Eight cracks lie 45 degrees apart; the extra 0.3 radians, about 17 degrees, keeps them
        // off the horizontal and vertical.
        double ang = i * kPi / 4 + 0.3;
        c.Line(w / 2, h / 2, w / 2 + std::cos(ang) * w * 0.48, h / 2 + std::sin(ang) * h * 0.48, 1, 0x4A4038);
    }
    c.Ellipse(w / 2, h / 2, w * 0.3, h * 0.3, 0x2A241E);
    c.Ellipse(w / 2, h / 2, w * 0.18, h * 0.18, 0x14100C);
}

// A class panel of the results: the total box and eight class boxes where
// the screen writes its numbers (x 15 and 80 + 60 i, row 58), each under its
// class's mark.
void PaintClassPanel(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    DrawPanel(c, 0, 0, w, h, 8);
    // A kind other than "losses" gets the bright parchment fill and the crosshair.
    const bool losses = e.Param("kind") == "losses";
    const Rgb fill = losses ? 0xB9A88A : kParchment;
    DrawIcon(c, losses ? "cross" : "crosshair", 16, 22, 28, 28, kBrassLight);
    DrawWell(c, 12, 56, 37, 22);
    // n counts boxes drawn and cls the class. Skipping class 5 must not leave an empty place, so
    // class 6 takes n = 4 and x = 320, and class 9 ends the row at x = 500.
    int n = 0;
    for (int cls = 1; cls <= 9; ++cls) {
        if (cls == 5) continue;
        const int x = 80 + 60 * n;
        DrawUnitSymbol(c, cls, x, 24, 31, 22, 0x1E1A14, fill, 1.2);
        // The well starts 3 pixels left of x, where the number is written, and the box for the
        // total keeps the same margin: 12 against 15.
        DrawWell(c, x - 3, 56, 37, 22);
        ++n;
    }
}

// The console hourglass in nine steps as the turn time runs out.
void PaintHourglass(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int f = 0; f < e.columns; ++f) {
        const double x = f * e.frameWidth, w = e.frameWidth, h = e.frameHeight;
        // Runs from 0 in the first frame to 1 in the last, so nine frames put 0.5 at f = 4. At
        // least two columns are needed for the division.
        const double t = f / static_cast<double>(e.columns - 1);  // 0 full top, 1 empty top
        c.FillRect(static_cast<int>(x + 2), 1, static_cast<int>(w - 4), 2, kBrass);
        c.FillRect(static_cast<int>(x + 2), static_cast<int>(h - 3), static_cast<int>(w - 4), 2, kBrass);
        // One outline draws both bulbs, pinched at half height to a neck two pixels wide.
        c.Polygon({{x + 3, 3},
                   {x + w - 3, 3},
                   {x + w / 2 + 1, h / 2},
                   {x + w - 3, h - 3},
                   {x + 3, h - 3},
                   {x + w / 2 - 1, h / 2}},
                  0xBCC8CE);
        // The sand's surface sinks from y 4 to just above the neck: with h = 32 it is at 4, 9.5
        // and 15 for t = 0, 0.5 and 1.
        const double top = 4 + (h / 2 - 5) * t;
        // The surface narrows with the glass, whose wall moves in by w / 2 - 4 over a drop of h /
        // 2 - 3. For w = 20, h = 32 and top = 9.5 the inset is 6.5 * 6 / 13 = 3. At t = 1 the
        // upper bulb is empty and gets no sand.
        if (t < 1)
            c.Polygon({{x + 3 + (top - 3) * (w / 2 - 4) / (h / 2 - 3), top},
                       {x + w - 3 - (top - 3) * (w / 2 - 4) / (h / 2 - 3), top},
                       {x + w / 2, h / 2}},
                      0xD9A84A);
        const double sand = (h / 2 - 5) * t;
        // The lower heap gains in height what the upper surface has dropped, as both use (h / 2 -
        // 5) * t. With no sand yet it is left out.
        if (t > 0) c.Polygon({{x + 4, h - 4}, {x + w - 4, h - 4}, {x + w / 2, h - 4 - sand}}, 0xD9A84A);
    }
}

// The action button cells: 39 command rows by the five button states
// (1 available, 2 given and can be taken back, 3 not available, 4 in effect,
// 5 given).
void PaintActionButtons(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // The picture of each command row: rally, entrench, refit, resupply,
    // dismount, then the special orders in the console's row order.
    static const char* const kRows[39] = {
        "flag",        "shovel",  "wrench",    "bullet",      "boot",    "text:IN",    "binoculars", "text:CA",
        "lightning",   "swords",  "crosshair", "shield",      "chevron", "overrun",    "gear",       "text:AM",
        "hourglass",   "people",  "eye",       "text:PR",     "left",    "objectives", "crosshair",  "shell",
        "supportfire", "shield",  "star",      "host",        "down",    "eye",        "crosshair",  "text:BB",
        "gun",         "text:SU", "cloud",     "supportfire", "down",    "text:BK",    "objectives"};
    // kRows is indexed by row without a check, so the entry may have 39 rows at most.
    for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
            const int x = col * e.frameWidth, y = row * e.frameHeight;
            static const ButtonLook kLooks[5] = {ButtonLook::Normal, ButtonLook::Pressed, ButtonLook::Disabled,
                                                 ButtonLook::On, ButtonLook::DisabledOn};
            ButtonFace face = DrawButtonFrame(c, x, y, e.frameWidth, e.frameHeight, kLooks[std::min(col, 4)], false);
            // A given order uses the lit colour itself instead of the lighter shade the pressed
            // look returns.
            Rgb ink = col == 1 ? kButtonLit : face.ink;
            // The picture moves by the offset DrawButtonFrame returned, one pixel right and down
            // for sunken looks, so it sinks along with the button.
            DrawIcon(c, kRows[row], x + 4 + face.dx, y + 2 + face.dy, e.frameWidth - 8, e.frameHeight - 4, ink);
        }
}

// Unit plates by condition: 0..3 strength bands, 4 not deployed, 5 empty or
// without actions, 6 the active unit.
void PaintPlates(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // The first and last colours are equal: the active unit has the green of strength band 0 and
    // is told apart by its lit border below.
    const Rgb bands[7] = {0x4E7A3A, 0x8A8A36, 0xA0662E, 0x8A2E24, 0x3E5A78, 0x3A3C38, 0x4E7A3A};
    // The conditions are stacked as rows, with one plate to a row; the column count is not read.
    for (int f = 0; f < e.rows; ++f) {
        const int y = f * e.frameHeight, w = e.frameWidth, h = e.frameHeight;
        c.RoundRect(0, y, w, h, 4, 0x141210);
        Rgb band = bands[std::min(f, 6)];
        c.RoundRect(1, y + 1, w - 2, h - 2, 3, f == 6 ? kButtonLit : Shade(band, -0.3));
        c.VGradient(3, y + 3, w - 6, h - 6, Shade(band, 0.15), Shade(band, -0.35));
        // The picture well at x 8 and the badge well at x 70.
        c.FillRect(7, y + 1, 62, h - 2, f == 5 ? 0x2A2A26 : Shade(band, -0.55));
        // The badge well covers x 70 to 91 and the picture well x 7 to 68, so one pixel column of
        // the plate shows between them.
        c.FillRect(70, y + 1, 22, h - 2, Shade(band, -0.45));
        if (f == 4) DrawIcon(c, "down", 96, y + 8, 12, 12, 0xC8D8E8);
    }
}

// Fills two frames side by side, the bright one first and the dark one second, with no border.
void PaintBarPips(Canvas& c, const ArtEntry& e, const ArtContext&) {
    c.FillRect(0, 0, e.frameWidth, e.frameHeight, 0xE9C85A);
    c.FillRect(e.frameWidth, 0, e.frameWidth, e.frameHeight, 0x3A3628);
}

// Low ammunition flags: frame 0 one round left (amber), 1 none (red).
void PaintAmmoFlags(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // Two frames are painted whatever the column count says, so the entry must have room for both.
    for (int f = 0; f < 2; ++f) {
        const double x = f * e.frameWidth, w = e.frameWidth, h = e.frameHeight;
        c.Line(x + 1.5, 1, x + 1.5, h - 1, 1.4, 0xD8D0B8);
        c.Polygon({{x + 2.5, 1}, {x + w - 1, h * 0.3}, {x + 2.5, h * 0.6}}, f == 0 ? 0xE2A22E : 0xD0321E);
    }
}

// Draws a flag on a pole in two frames: red with a chevron, then gold with a star.
void PaintPromotionFlag(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int f = 0; f < 2; ++f) {
        const double x = f * e.frameWidth, w = e.frameWidth, h = e.frameHeight;
        c.Line(x + 3, 1, x + 3, h - 1, 2, 0x5A4A30);
        Rgb cloth = f == 0 ? 0xC23A2A : 0xD9B040;
        // The free edge steps in from w - 1 to w - 4 and out again, which cuts a swallowtail of 3
        // pixels.
        c.Polygon({{x + 4, 2}, {x + w - 1, 5}, {x + w - 4, h * 0.33}, {x + w - 1, h * 0.58}, {x + 4, h * 0.55}}, cloth);
        DrawIcon(c, f == 0 ? "chevron" : "star", x + 7, 4, w - 11, h * 0.45, 0xF8F0D8);
    }
}

// Builds a tank in side view from the ground up: track, wheels, hull, turret, gun. Later parts
// overlap earlier ones, so the order hides the joints.
void PaintTank(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const double w = e.Width(), h = e.Height();
    c.RoundRect(1, h * 0.55, w - 2, h * 0.42, h * 0.2, 0x2A2A22);
    // Five wheels are spread evenly, with centres from x = 6 to x = w - 6.
    for (int i = 0; i < 5; ++i) c.Ellipse(6 + i * (w - 12) / 4, h * 0.76, 2.5, 2.5, 0x6A6A5A);
    c.RoundRect(4, h * 0.34, w - 10, h * 0.26, 3, 0x5E7D3B);
    c.RoundRect(12, h * 0.12, w * 0.38, h * 0.26, 4, 0x4E6D2B);
    // The barrel starts at 12 + 0.36 w, inside the turret that ends at 12 + 0.38 w, so no gap
    // opens between them at other widths.
    c.Line(12 + w * 0.36, h * 0.22, w - 1, h * 0.18, 2.5, 0x3E5A22);
}

// The campaign pictures: a landscape vignette with the campaign's name.
void PaintCampaignPicture(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const std::string which = e.Param("which");
    const int w = e.Width(), h = e.Height();
    struct Look {
        Rgb sky, ground, feature;
        const char* name;
    };
    // This look also serves as the fallback: a value of which that matches none of the tests below
    // keeps these colours and this name, and gets the river scene of the last branch.
    Look look{0x9DB7C9, 0x7E8C56, 0x4F7288, "Ostravel"};
    if (which == "telvorin") look = {0xC8D4DC, 0xE4E8EC, 0x3A4A32, "Telvorin"};
    if (which == "droham") look = {0xE0C890, 0xC8A866, 0x8A6A3A, "Droham"};
    if (which == "varsk") look = {0x8A9AAA, 0x8A8A5E, 0x6A5A4A, "Varsk"};
    const bool small = w < 120;
    c.RoundRect(0, 0, w, h, 8, 0x1A1710);
    // The scene has its own canvas, 3 pixels smaller on each side, so it is clipped before the
    // border.
    Canvas pic(w - 6, h - 6);
    const double pw = pic.Width(), ph = pic.Height();
    const int iw = pic.Width(), ih = pic.Height();
    pic.VGradient(0, 0, iw, ih * 6 / 10, Shade(look.sky, 0.25), look.sky);
    // The ground takes the rows left over by the sky, so rounding leaves no gap: at a height of 94
    // the sky has 56 and the ground 38.
    pic.VGradient(0, ih * 6 / 10, iw, ih - ih * 6 / 10, look.ground, Shade(look.ground, -0.35));
    if (which == "telvorin") {
        for (int i = 0; i < 8; ++i) {
            double x = 6 + i * pw / 8.0, y = ph * 0.66 + (i % 2) * 6;
            pic.Polygon({{x, y - ph * 0.2}, {x + 9, y}, {x - 9, y}}, look.feature);
        }
    } else if (which == "droham") {
        // Both radii come from the width, which keeps the sun round in pictures of other
        // proportions.
        pic.Ellipse(pw * 0.7, ph * 0.22, pw * 0.1, pw * 0.1, 0xF8E8B0);
        pic.Polygon({{0, ph * 0.62},
                     {pw * 0.3, ph * 0.48},
                     {pw * 0.6, ph * 0.6},
                     {pw, ph * 0.5},
                     {pw, ph * 0.64},
                     {0, ph * 0.66}},
                    Shade(look.ground, 0.15));
    } else if (which == "varsk") {
        pic.Polygon(
            {{0, ph * 0.6}, {pw * 0.25, ph * 0.3}, {pw * 0.45, ph * 0.58}, {pw * 0.7, ph * 0.26}, {pw, ph * 0.6}},
            look.feature);
    } else {
        pic.Path({{0, ph * 0.78}, {pw * 0.4, ph * 0.7}, {pw * 0.7, ph * 0.84}, {pw, ph * 0.74}}, ph * 0.08,
                 look.feature);
        for (int i = 0; i < 4; ++i) {
            double x = pw * 0.2 + i * pw * 0.16;
            pic.FillRect(static_cast<int>(x), static_cast<int>(ph * 0.5), static_cast<int>(pw * 0.1),
                         static_cast<int>(ph * 0.12), 0xC9BCA0);
            pic.Polygon({{x - 2, ph * 0.5}, {x + pw * 0.05, ph * 0.42}, {x + pw * 0.1 + 2, ph * 0.5}}, 0x8A3A2A);
        }
    }
    // Grain goes over the landscape but before the name plate, so plate and lettering stay free of
    // it.
    pic.Grain(0, 0, iw, ih, 0.03, Seed(e.name));
    // The name plate.
    const int plateH = small ? 18 : 24;
    // At 210 of 255 the plate lets a little of the scene show through.
    pic.FillRect(0, ih - plateH, iw, plateH, 0x1E2620, 210);
    int size = pic.FitTextSize(look.name, FontFace::SerifBold, small ? 13 : 17, iw - 8);
    pic.TextCentred(0, ih - plateH, iw, plateH, look.name, FontFace::SerifBold, size, kCream);
    c.Draw(pic, 3, 3);
    c.Frame(2, 2, w - 4, h - 4, kBrass, 1);
}

}  // namespace

// The keys must match the painter names used by the art entries. The map is shared with the other
// Register functions, and assigning through [] replaces an existing painter without notice, so a
// key must be unique across them.
void RegisterCardPainters(std::map<std::string, ArtPainter>& p) {
    p["levelpips"] = PaintLevelPips;
    p["medals"] = PaintMedals;
    p["officers"] = PaintOfficers;
    p["barofficers"] = PaintBarOfficers;
    p["unknownleader"] = PaintUnknownLeader;
    p["ratings"] = PaintRatings;
    p["gradation"] = PaintGradation;
    p["strengthpips"] = PaintStrengthPips;
    p["entrenchmark"] = PaintEntrenchMark;
    p["cardbase"] = PaintCardBase;
    p["terraincards"] = PaintTerrainCards;
    p["lights"] = PaintLights;
    p["stamp"] = PaintStamp;
    p["bullethole"] = PaintBulletHole;
    p["classpanel"] = PaintClassPanel;
    p["hourglass"] = PaintHourglass;
    p["actionbuttons"] = PaintActionButtons;
    p["plates"] = PaintPlates;
    p["barpips"] = PaintBarPips;
    p["ammoflags"] = PaintAmmoFlags;
    p["promotionflag"] = PaintPromotionFlag;
    p["tank"] = PaintTank;
    p["campaignpicture"] = PaintCampaignPicture;
}

}  // namespace datakit
