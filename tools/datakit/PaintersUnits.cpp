// The equipment pictures: the card picture, the unit-bar plate picture and
// the army-management picture of every equipment record, each with the
// class's NATO symbol in the nation's colours and a silhouette of the kind of
// equipment.
#include <algorithm>
#include <cmath>

#include "EquipmentTable.h"
#include "Icons.h"
#include "Painters.h"

namespace datakit {

using namespace style;

namespace {

// Stops with the entry's own error when the art has no equipment record behind it. The pointer is
// dereferenced right after that call, so this relies on Fail not returning. The three painters
// below call it first, before anything is drawn.
const EquipmentRecord& Record(const ArtEntry& e, const ArtContext& context) {
    if (context.equipment == nullptr) e.Fail("a per-equipment picture needs %03d in its name");
    return *context.equipment;
}

// A side view facing right, in the box, in one dark colour; size 0..1 picks
// light to heavy, and the number varies the details.
void DrawSilhouette(Canvas& c, const EquipmentRecord& r, double x, double y, double w, double h, Rgb ink) {
    // Defence 4 or less gives 0, 14 gives 0.5, and 24 or more gives 1. Only the hulls of classes
    // 2, 4 and 6 use it.
    const double weight = std::clamp((r.record.GetDefense(0) - 4) / 20.0, 0.0, 1.0);
    // Remainder 0, 1 or 2, fixed by the record number, so a record gets the same picture on every
    // run: number 7 gives 1.
    const int variant = r.number % 3;
    // Shapes are laid out in fractions of the box, with v growing downwards, so one drawing serves
    // all three picture sizes. In the card's box (60, 22, 68 x 42), P(0.5, 0.5) is (94, 43).
    auto P = [&](double u, double v) { return PointF{x + u * w, y + v * h}; };
    // The radius is a fraction of the height on both axes, so a wheel stays round in a wide box.
    auto wheel = [&](double u, double v, double rr) { c.Ellipse(x + u * w, y + v * h, rr * h, rr * h, ink); };
    switch (r.equipClass) {
    case 1: {  // three soldiers
        const int figures = 3;
        for (int i = 0; i < figures; ++i) {
            // The figures stand at u 0.2, 0.48 and 0.76. The middle one starts 0.06 lower, but all
            // feet end at 0.98, so they share one ground line.
            double u = 0.2 + i * 0.28, top = 0.18 + (i % 2) * 0.06;
            c.Ellipse(x + u * w, y + (top + 0.08) * h, h * 0.08, h * 0.08, ink);
            c.Polygon(
                {P(u - 0.06, top + 0.18), P(u + 0.06, top + 0.18), P(u + 0.07, top + 0.55), P(u - 0.07, top + 0.55)},
                ink);
            c.Polygon({P(u - 0.06, top + 0.55), P(u - 0.01, top + 0.55), P(u - 0.05, 0.98), P(u - 0.1, 0.98)}, ink);
            c.Polygon({P(u + 0.01, top + 0.55), P(u + 0.06, top + 0.55), P(u + 0.1, 0.98), P(u + 0.05, 0.98)}, ink);
            c.Line(x + (u + 0.02) * w, y + (top + 0.5) * h, x + (u + 0.16) * w, y + (top + 0.12) * h,
                   std::max(1.0, h * 0.04), ink);
        }
        // Takes the top right corner of the box and overlaps the third figure's space.
        if (r.record.IsParatroopYN()) DrawIcon(c, "parachute", x + w * 0.72, y, w * 0.28, h * 0.45, ink);
        if (r.moveMode == 4) c.Polygon({P(0.0, 0.98), P(0.12, 0.4), P(0.22, 0.98)}, Shade(ink, 0.25));
        break;
    }
    case 2:
    case 4:
    case 6: {
        // Move mode 0 counts as towed even when the record's flag is not set. Class 2 ignores the
        // result and always gets the hull below.
        const bool towed = r.record.IsTowedYN() || r.moveMode == 0;
        if (towed && r.equipClass != 2) {
            // A towed gun: trail, shield, wheel and barrel.
            const bool high = r.equipClass == 6;
            c.Line(x + w * 0.08, y + h * 0.95, x + w * 0.5, y + h * 0.7, std::max(1.5, h * 0.07), ink);
            c.Polygon({P(0.42, 0.38), P(0.56, 0.34), P(0.58, 0.74), P(0.44, 0.78)}, ink);
            wheel(0.52, 0.82, 0.16);
            // Class 6 points its barrel steeply up. Class 4 keeps it almost level and ends it at
            // 0.9, 0.95 or 1.0 of the width by variant, so the longest just reaches the box edge.
            if (high)
                c.Line(x + w * 0.5, y + h * 0.55, x + w * 0.92, y + h * 0.08, std::max(1.5, h * 0.08), ink);
            else
                c.Line(x + w * 0.5, y + h * 0.52, x + w * (0.9 + 0.05 * variant), y + h * 0.48, std::max(1.5, h * 0.07),
                       ink);
            // Leaves the whole switch, so no hull is drawn over the gun.
            break;
        }
        // A tracked or wheeled hull with a turret.
        const double hullTop = 0.5 - 0.08 * weight;
        // The deck rises from 0.5 to 0.42 as weight goes from 0 to 1. Turrets and barrels below
        // are placed from hullTop, so they rise with it.
        c.Polygon({P(0.04, hullTop), P(0.9, hullTop), P(0.98, 0.66), P(0.9, 0.82), P(0.1, 0.82), P(0.02, 0.66)}, ink);
        // Drawn over the lower hull in another shade so the track shows; the five wheels must
        // follow, or it would cover them.
        c.RoundRect(x + w * 0.04, y + h * 0.74, w * 0.9, h * 0.24, h * 0.12, Shade(ink, 0.18));
        for (int i = 0; i < 5; ++i) wheel(0.14 + i * 0.17, 0.86, 0.07);
        if (r.equipClass == 2) {
            const double tw = 0.3 + 0.12 * weight;
            c.Polygon({P(0.3, hullTop), P(0.3 + tw, hullTop), P(0.26 + tw, hullTop - 0.2), P(0.34, hullTop - 0.22)},
                      ink);
            // The barrel starts on the turret's sloping front and grows with weight and variant.
            // At weight 1 and variant 2 it ends at 0.78 + 0.12 + 0.08 = 0.98, still inside the
            // box.
            c.Line(x + w * (0.28 + tw), y + h * (hullTop - 0.11), x + w * (0.78 + 0.12 * weight + 0.04 * variant),
                   y + h * (hullTop - 0.13), std::max(1.5, h * 0.06), ink);
        } else if (r.equipClass == 4) {
            c.Polygon({P(0.2, hullTop), P(0.72, hullTop), P(0.62, hullTop - 0.16), P(0.26, hullTop - 0.16)}, ink);
            c.Line(x + w * 0.6, y + h * (hullTop - 0.08), x + w * 1.0, y + h * (hullTop - 0.1), std::max(1.5, h * 0.06),
                   ink);
        } else {
            c.Polygon({P(0.4, hullTop), P(0.78, hullTop), P(0.74, hullTop - 0.16), P(0.44, hullTop - 0.18)}, ink);
            // The muzzle is near the top of the box, which sets class 6 apart from the level gun
            // of class 4.
            c.Line(x + w * 0.6, y + h * (hullTop - 0.1), x + w * 0.95, y + h * 0.02, std::max(1.5, h * 0.07), ink);
        }
        break;
    }
    case 3:
    case 10: {  // armoured car or lorry on wheels; half-tracks keep a track
        const bool lorry = r.equipClass == 10;
        if (lorry) {
            c.Polygon({P(0.06, 0.3), P(0.64, 0.3), P(0.64, 0.76), P(0.06, 0.76)}, ink);
            c.Polygon({P(0.66, 0.42), P(0.84, 0.42), P(0.96, 0.6), P(0.96, 0.76), P(0.66, 0.76)}, ink);
        } else {
            c.Polygon({P(0.06, 0.5), P(0.3, 0.34), P(0.78, 0.34), P(0.96, 0.52), P(0.92, 0.74), P(0.08, 0.74)}, ink);
            c.Polygon({P(0.36, 0.34), P(0.6, 0.34), P(0.56, 0.18), P(0.4, 0.18)}, ink);
            c.Line(x + w * 0.58, y + h * 0.26, x + w * 0.9, y + h * 0.24, std::max(1.2, h * 0.05), ink);
        }
        // The running gear is chosen by move mode alone, so both the car and the lorry can get the
        // track, which covers the rear half and leaves one wheel in front.
        if (r.moveMode == 3) {
            c.RoundRect(x + w * 0.04, y + h * 0.72, w * 0.5, h * 0.24, h * 0.12, Shade(ink, 0.18));
            wheel(0.82, 0.84, 0.13);
        } else {
            wheel(0.22, 0.82, 0.14);
            wheel(0.5, 0.82, 0.14);
            wheel(0.8, 0.82, 0.14);
        }
        break;
    }
    case 5: {  // a bunker: a concrete dome with a slit and a gun
        std::vector<PointF> dome;
        for (int i = 0; i <= 20; ++i) {
            // The angle runs from pi to 2 pi, where the sine is zero or negative. As v grows
            // downwards, the arc bulges up: from (0.06, 0.94) over (0.5, 0.24) to (0.94, 0.94).
            // The polygon's closing edge is the flat base.
            double a = 3.14159265 + i * 3.14159265 / 20;
            dome.push_back(P(0.5 + 0.44 * std::cos(a), 0.94 + 0.7 * std::sin(a)));
        }
        c.Polygon(dome, ink);
        // FillRect takes whole pixels, so the fractions are cut off. The minimum of 2 keeps the
        // slit visible in a low box; the plate's height of 20 gives exactly 2.
        c.FillRect(static_cast<int>(x + w * 0.3), static_cast<int>(y + h * 0.5), static_cast<int>(w * 0.4),
                   std::max(2, static_cast<int>(h * 0.1)), Shade(ink, 0.45));
        c.Line(x + w * 0.6, y + h * 0.55, x + w * 0.98, y + h * 0.5, std::max(1.2, h * 0.06), ink);
        break;
    }
    case 7: {  // an anti-aircraft gun on its platform, barrels up
        c.Polygon({P(0.1, 0.78), P(0.9, 0.78), P(0.8, 0.96), P(0.2, 0.96)}, ink);
        c.Polygon({P(0.34, 0.5), P(0.62, 0.5), P(0.66, 0.8), P(0.3, 0.8)}, ink);
        // Only variant 1 gets a second barrel, so record 4 has two while 5 and 6 have one.
        for (int i = 0; i < 1 + variant % 2; ++i)
            c.Line(x + w * (0.48 + i * 0.06), y + h * 0.6, x + w * (0.84 + i * 0.06), y + h * 0.04,
                   std::max(1.2, h * 0.05), ink);
        break;
    }
    case 8:
    case 9:
    case 11: {  // an aircraft in side view
        const double body = r.equipClass == 8 ? 0.12 : 0.18;
        c.Polygon({P(0.04, 0.5 - body / 2), P(0.8, 0.5 - body / 2), P(0.96, 0.5), P(0.8, 0.5 + body / 2),
                   P(0.04, 0.5 + body / 2)},
                  ink);
        c.Polygon({P(0.04, 0.5), P(0.12, 0.14), P(0.2, 0.14), P(0.2, 0.5)}, ink);
        c.Polygon({P(0.4, 0.5), P(0.62, 0.5), P(0.5, 0.86), P(0.36, 0.86)}, Shade(ink, 0.2));
        // Classes 9 and 11 have a thicker body and an engine under it with its own propeller line.
        // Class 8 has the propeller at the nose instead.
        if (r.equipClass != 8) {
            c.Ellipse(x + w * 0.52, y + h * 0.58, w * 0.07, h * 0.07, ink);
            c.Line(x + w * 0.59, y + h * 0.44, x + w * 0.59, y + h * 0.72, 1.2, Shade(ink, 0.3));
        } else {
            c.Line(x + w * 0.97, y + h * 0.3, x + w * 0.97, y + h * 0.7, std::max(1.2, h * 0.04), Shade(ink, 0.3));
        }
        break;
    }
    // Any other class gets no silhouette; the painters still draw its background and symbol.
    default: break;
    }
}

// The card picture, 134 x 70: the top 17 rows and the top corners stay
// plain for the program's name label and class icon.
void PaintEquipCard(Canvas& c, const ArtEntry& e, const ArtContext& context) {
    const EquipmentRecord& r = Record(e, context);
    const int w = e.Width(), h = e.Height();
    const Rgb tint = NationColour(r.nation);
    c.RoundRect(0, 0, w, h, 6, 0x1A1710);
    // One pixel smaller on each side than the dark shape beneath, which stays visible as a border
    // once the body is laid at (1, 1).
    Canvas body(w - 2, h - 2);
    body.VGradient(0, 0, w - 2, h - 2, Shade(tint, 0.45), Shade(tint, -0.2));
    DrawHexPattern(body, 0, 0, w - 2, h - 2, 9, Shade(tint, 0.6), 40);
    // In body coordinates; after the shift by one pixel the band covers card rows 1 to 17.
    body.FillRect(0, 0, w - 2, 17, Shade(tint, 0.65), 190);
    DrawRounded(c, body, 1, 1, 5);
    // Symbol and silhouette go on the card after the body, which would otherwise hide them. Both
    // start below the band, at rows 26 and 22, and sit side by side: x 8 to 54 and 60 to 128.
    DrawUnitSymbol(c, r.equipClass, 8, 26, 46, 32, 0x1C1A14, Shade(tint, 0.55), 2);
    DrawSilhouette(c, r, 60, 22, 68, 42, Shade(tint, -0.7));
}

// The unit-bar plate picture, 60 x 24.
void PaintEquipPlate(Canvas& c, const ArtEntry& e, const ArtContext& context) {
    const EquipmentRecord& r = Record(e, context);
    const Rgb tint = NationColour(r.nation);
    c.RoundRect(0, 0, e.Width(), e.Height(), 3, Shade(tint, 0.35));
    // These offsets are fixed for a plate of 60 x 24: the symbol ends at x 26 and the silhouette's
    // box runs from 28 to 58. A different entry size would not move them.
    DrawUnitSymbol(c, r.equipClass, 2, 3, 24, 18, 0x1C1A14, Shade(tint, 0.6), 1.4);
    DrawSilhouette(c, r, 28, 2, 30, 20, Shade(tint, -0.7));
}

// The army-management picture, 64 x 44, shown centred on its place.
void PaintEquipArmy(Canvas& c, const ArtEntry& e, const ArtContext& context) {
    const EquipmentRecord& r = Record(e, context);
    const Rgb tint = NationColour(r.nation);
    const double w = e.Width(), h = e.Height();
    // A ground shadow, drawn first so the equipment stands on it. No background is filled here,
    // unlike in the other two pictures.
    c.Ellipse(w / 2, h * 0.82, w * 0.46, h * 0.16, 0x2A261C, 150);
    DrawSilhouette(c, r, 4, 6, w - 8, h * 0.74, Shade(tint, -0.55));
    // Drawn last because its corner overlaps the silhouette's box, which starts at (4, 6).
    DrawUnitSymbol(c, r.equipClass, 0, 0, 20, 14, 0x1C1A14, Shade(tint, 0.55), 1.0);
}

}  // namespace

void RegisterUnitPainters(std::map<std::string, ArtPainter>& p) {
    p["equipcard"] = PaintEquipCard;
    p["equipplate"] = PaintEquipPlate;
    p["equiparmy"] = PaintEquipArmy;
}

}  // namespace datakit
