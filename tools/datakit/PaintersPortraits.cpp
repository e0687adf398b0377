// Leader portraits: profile silhouettes on a plate in the nation's colours,
// each with its own face (nose, chin, moustache, beard, glasses, ears) and a
// headgear of its nation, chosen from the portrait number.
#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "Painters.h"

namespace datakit {

using namespace style;

namespace {

// A small deterministic generator for a portrait's choices.
struct Dice {
    // Zero is a fixed point of the shifts in Next(), so a state of zero would repeat forever. The
    // constant added in the constructor keeps seed 0 away from it.
    uint32_t state;
    // The multiplier is odd, so different seeds start from different states. One result is thrown
    // away to mix the seed's bits before the first real choice.
    explicit Dice(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) { Next(); }
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // n must be above zero, since it is the divisor; the result runs from 0 to n - 1.
    int Pick(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    // Works in steps of a ten-thousandth of the span and stays below hi: Range(4, 9) reaches
    // 8.9995 at most.
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() % 10000) / 10000.0; }
};

// Catmull-Rom through the points (closed), for a soft outline.
std::vector<PointF> Smooth(const std::vector<PointF>& p, int steps) {
    std::vector<PointF> out;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Each pass draws the stretch from p1 to p2, with p0 and p3 only bending it. Adding n
        // before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
        const PointF& p0 = p[(i + n - 1) % n];
        const PointF& p1 = p[i];
        const PointF& p2 = p[(i + 1) % n];
        const PointF& p3 = p[(i + 2) % n];
        for (int s = 0; s < steps; ++s) {
            // t starts at 0, where the formula gives p1 exactly, and stops short of 1 because the
            // next stretch begins with that point. The result therefore holds n * steps points,
            // such as 132 for the 22 head points at 6 steps.
            double t = s / static_cast<double>(steps), t2 = t * t, t3 = t2 * t;
            auto f = [&](double a, double b, double c, double d) {
                // Halfway along, the weights are -1/16, 9/16, 9/16 and -1/16, so the curve can
                // bulge slightly beyond its points.
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    return out;
}

void PaintPortrait(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int nation = NationOfCode(e.Param("nation"));
    if (nation == 0) e.Fail("portrait nation= is US, UK, RS, GE or IT");
    const int number = e.IntParam("number", 1);
    // The same nation and number repeat the same portrait. The choices come from one sequence and
    // every draw is made unconditionally, so adding, removing or reordering a draw changes all the
    // features chosen after it.
    Dice dice(Seed(e.Param("nation")) + static_cast<uint32_t>(number) * 7919u);
    const int w = e.Width(), h = e.Height();
    const Rgb tint = NationColour(nation);

    // The plate: a lit oval in the nation's colour inside a brass frame.
    c.FillRect(0, 0, w, h, 0x2A2418);
    // Four pixels smaller than the portrait and drawn at 2, 2, which leaves a two-pixel border for
    // the frame. Coordinates on the plate are its own.
    Canvas plate(w - 4, h - 4);
    plate.VGradient(0, 0, plate.Width(), plate.Height(), Shade(tint, 0.55), Shade(tint, -0.15));
    plate.Ellipse(plate.Width() * 0.55, plate.Height() * 0.42, plate.Width() * 0.5, plate.Height() * 0.46,
                  Shade(tint, 0.75), 110);
    c.Draw(plate, 2, 2);
    c.Frame(1, 1, w - 2, h - 2, kBrass, 1);

    // The figure, facing right: shoulders in uniform, then the head in
    // profile. Proportions vary a little per leader.
    const Rgb dark = 0x1E1C18, rim = Shade(tint, 0.85);
    const Rgb uniform = Mix(dark, Shade(tint, -0.5), 0.55);
    const double shoulder = dice.Range(-3, 3);
    // The body uses fixed canvas coordinates and does not scale with w and h. A positive shoulder
    // value widens both sides: 3 moves the points at 9 and 72 to 6 and 75.
    c.Polygon(Smooth({{4, 90}, {9 - shoulder, 76}, {22, 69}, {40, 66}, {58, 69}, {72 + shoulder, 77}, {82, 90}}, 5),
              uniform);
    const double s = dice.Range(0.8, 0.88);
    const double cx = 42 + dice.Range(-2, 2), top = 8 + dice.Range(0, 3);
    const double noseLen = dice.Range(4, 9), noseDrop = dice.Range(0, 3), chinOut = dice.Range(-3, 2);
    const double jaw = dice.Range(0, 4), brow = dice.Range(-1, 2), neck = dice.Range(0, 4);
    // Maps the head's drawing grid onto the canvas, with grid point (40, 14) landing on (cx, top).
    // With s = 0.8, cx = 42 and top = 8, P(60, 33) becomes (58, 23.2). Face and headgear go
    // through it so they move and scale together.
    auto P = [&](double x, double y) { return PointF{cx + (x - 40) * s, top + (y - 14) * s}; };
    // The points run from the crown down the face, under the chin to the neck, and back up behind
    // the skull. Smooth() joins the last to the first, so their order must follow the outline.
    std::vector<PointF> head = {
        P(34, 14),
        P(46, 13),
        P(55, 18),
        P(59 + brow, 27),
        P(60, 33),
        P(61, 36),
        P(60 + noseLen * 0.6, 39),
        P(61 + noseLen, 45 + noseDrop),
        P(60, 48 + noseDrop * 0.5),
        P(61, 51),
        P(59.5, 53),
        P(60.5, 56),
        P(59 + chinOut, 61),
        P(56 + chinOut * 0.5, 65 + jaw * 0.4),
        P(50, 67 + jaw * 0.3),
        P(52 - neck * 0.3, 73),
        P(54, 82),
        P(28, 82),
        P(28 + neck * 0.4, 70),
        P(28, 62),
        P(23, 48),
        P(24, 30),
    };
    std::vector<PointF> outline = Smooth(head, 6);
    // A thin rim light along the face, then the silhouette.
    std::vector<PointF> shifted;
    for (const PointF& p : outline) shifted.push_back({p.x + 1.2, p.y});
    // Must come before the dark head, which covers all of it but a sliver along the right-facing
    // edges.
    c.Polygon(shifted, rim, 170);
    c.Polygon(outline, dark);

    // The collar with the nation's tabs, and a breast pocket.
    c.Polygon({{28, 72}, {40, 80}, {54, 72}, {56, 78}, {40, 88}, {26, 78}}, Shade(uniform, 0.12));
    c.Polygon({{45, 76}, {53, 73}, {54, 78}, {46, 80}}, Shade(tint, 0.25));
    c.Polygon({{27, 73}, {35, 76}, {34, 80}, {26, 78}}, Shade(tint, 0.25));
    if (dice.Pick(3) == 0) c.FillRect(60, 80, 8, 3, 0xB8402E);

    // The ear and the hair line.
    c.Ellipse(P(36, 44).x, P(36, 44).y, 3.2 * s, 5 * s, Shade(dark, 0.18));
    // Only 1 draws a patch; 0 and 2 leave the silhouette plain, so two in three have none.
    const int hair = dice.Pick(3);
    if (hair == 1) c.Polygon({P(26, 34), P(34, 30), P(33, 44), P(26, 50)}, Shade(dark, 0.1));

    // Moustache, beard and glasses.
    const int moustache = dice.Pick(4);
    if (moustache == 1) c.Polygon({P(58, 49.5 + noseDrop * 0.5), P(63, 50 + noseDrop * 0.5), P(60, 52.5)}, dark);
    if (moustache == 2) c.Polygon({P(57, 49 + noseDrop * 0.5), P(65, 51), P(62, 53.5), P(57, 52.5)}, dark);
    if (moustache == 3) c.Ellipse(P(60.5, 51).x, P(60.5, 51).y, 3 * s, 1.6 * s, dark);
    // Drawn for one in six, whatever the moustache, with its front edge following chinOut.
    if (dice.Pick(6) == 0) c.Polygon({P(61, 55), P(61 + chinOut, 63), P(55, 70), P(48, 69), P(52, 60)}, dark);
    const bool glasses = dice.Pick(5) == 0;
    if (glasses) {
        c.Ring(P(57.5, 37).x, P(57.5, 37).y, 3.2 * s, 2.4 * s, 1.1, Shade(tint, 0.9));
        c.Line(P(54, 37).x, P(54, 37).y, P(38, 40).x, P(38, 40).y, 1.0, Shade(tint, 0.9));
    }

    // Headgear of the nation, in one of three kinds.
    const int kind = dice.Pick(3);
    const Rgb cap = Shade(tint, -0.45), band = Shade(tint, -0.7);
    switch (nation) {
    case 1:
        if (kind == 0) {  // helmet
            c.Polygon(Smooth({P(22, 30), P(30, 12), P(48, 8), P(60, 20), P(63, 30), P(40, 27)}, 5), Shade(tint, -0.35));
            c.Line(P(22, 30).x, P(22, 30).y, P(64, 30).x, P(64, 30).y, 2, band);
        } else if (kind == 1) {  // garrison cap
            c.Polygon({P(24, 24), P(36, 12), P(56, 18), P(58, 24)}, cap);
        } else {  // peaked cap
            c.Polygon({P(24, 24), P(28, 10), P(56, 12), P(58, 24)}, cap);
            c.Polygon({P(52, 24), P(68, 26), P(66, 28), P(52, 27)}, band);
            c.Ellipse(P(52, 17).x, P(52, 17).y, 2.2, 2.2, kBrassLight);
        }
        break;
    case 2:
        if (kind == 0) {  // beret
            c.Polygon(Smooth({P(22, 24), P(30, 10), P(52, 8), P(62, 16), P(50, 22)}, 5), 0x3A2A3A);
            c.Ellipse(P(50, 18).x, P(50, 18).y, 2, 2, kBrassLight);
        } else if (kind == 1) {  // flat helmet
            c.Polygon(Smooth({P(16, 28), P(30, 14), P(50, 14), P(66, 28), P(40, 24)}, 5), Shade(tint, -0.35));
        } else {
            c.Polygon({P(24, 24), P(26, 12), P(56, 12), P(58, 24)}, cap);
            c.Polygon({P(52, 24), P(67, 26), P(65, 28), P(52, 27)}, band);
            // FillRect is given whole pixels, so the corner is cut towards zero: with s = 0.8, cx
            // = 42 and top = 8 the band starts at (30, 12) and is 24 wide. Its height stays 3 at
            // any scale.
            c.FillRect(static_cast<int>(P(26, 20).x), static_cast<int>(P(26, 20).y), static_cast<int>(30 * s), 3,
                       0xA8372C);
        }
        break;
    case 3:
        if (kind == 0) {  // fur hat
            c.Polygon(Smooth({P(20, 34), P(22, 12), P(44, 6), P(62, 14), P(60, 28), P(40, 26)}, 5), 0x5A4A3A);
            c.Ellipse(P(54, 18).x, P(54, 18).y, 2.4, 2.4, 0xD03A2A);
        } else if (kind == 1) {  // side cap with a star
            c.Polygon({P(24, 24), P(34, 12), P(56, 16), P(58, 24)}, cap);
            c.Ellipse(P(52, 20).x, P(52, 20).y, 2, 2, 0xD03A2A);
        } else {
            c.Polygon({P(22, 24), P(24, 10), P(58, 10), P(60, 24)}, cap);
            c.Polygon({P(54, 24), P(68, 26), P(66, 28), P(54, 27)}, band);
            c.FillRect(static_cast<int>(P(24, 19).x), static_cast<int>(P(24, 19).y), static_cast<int>(34 * s), 3,
                       0xB8402E);
        }
        break;
    case 4:
        if (kind == 0) {  // flared helmet
            c.Polygon(Smooth({P(18, 36), P(24, 14), P(46, 8), P(62, 18), P(62, 30), P(40, 28), P(26, 34)}, 5),
                      Shade(tint, -0.4));
        } else if (kind == 1) {  // field cap
            c.Polygon({P(24, 24), P(26, 12), P(54, 12), P(58, 24)}, cap);
            c.Polygon({P(54, 22), P(64, 25), P(54, 26)}, band);
        } else {  // high-crowned cap
            c.Polygon({P(24, 24), P(20, 6), P(60, 4), P(58, 24)}, cap);
            c.Polygon({P(54, 24), P(69, 27), P(67, 29), P(54, 27)}, band);
            c.Ellipse(P(50, 12).x, P(50, 12).y, 3, 2, 0xD8D8D0);
        }
        break;
    // Takes every nation value other than 1 to 4.
    default:
        if (kind == 0) {  // alpine hat with a feather
            c.Polygon({P(20, 26), P(28, 12), P(52, 10), P(64, 24)}, cap);
            c.Path({P(30, 14), P(18, 0), P(14, -2)}, 2, 0x2A2A2A);
        } else if (kind == 1) {  // side cap with a tassel
            c.Polygon({P(24, 24), P(34, 10), P(56, 16), P(58, 24)}, cap);
            c.Line(P(34, 10).x, P(34, 10).y, P(36, 16).x, P(36, 16).y, 1.5, 0x2A4A8A);
        } else {
            c.Polygon({P(24, 24), P(26, 10), P(56, 10), P(58, 24)}, cap);
            c.Polygon({P(54, 24), P(67, 26), P(65, 28), P(54, 27)}, band);
        }
        break;
    }
    // A ribbon bar on the chest for the senior half.
    if (number % 2 == 0) {
        c.FillRect(14, 80, 5, 2, 0xC2A15A);
        c.FillRect(19, 80, 5, 2, Shade(tint, 0.3));
    }
}

}  // namespace

// PaintPortrait is private to this namespace block, so the map entry is how it is reached. An
// entry already under this key is replaced.
void RegisterPortraitPainters(std::map<std::string, ArtPainter>& p) { p["portrait"] = PaintPortrait; }

}  // namespace datakit
