// Pictograms and unit symbols, drawn in a unit box scaled to the target box.
#include "Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace datakit {

namespace {

// Draws small pictograms by name, in whatever ink colour the caller passes. A caller's rectangle
// becomes a Box, which turns unit coordinates into canvas positions. The small helpers draw
// polygons, strokes, discs and text through it, and a name-to-painter table holds the pictures
// built from them. DrawIcon looks a name up in that table first, then tries prefixed forms that
// lead to free text, a class mark or a framed unit symbol. The unit symbol draws its frame and
// then the same class mark inside it. Within a picture the order of calls matters, since later
// shapes cover earlier ones.
constexpr double kPi = 3.14159265358979323846;

// A box with coordinates 0..1 in each direction mapped onto the target.
struct Box {
    // Origin and size in canvas units. The vertical coordinate grows downwards, so v = 0 is the
    // top edge and v = 1 the bottom.
    double x, y, w, h;
    // Scales the two axes separately, so outlines built from points stretch with a box that is not
    // square.
    PointF P(double u, double v) const { return {x + u * w, y + v * h}; }
    double X(double u) const { return x + u * w; }
    double Y(double v) const { return y + v * h; }
    // Scales a length by the shorter side, which keeps radii and line widths in proportion
    // whatever the box's shape. In a 40 by 20 box S(0.5) is 10, while X(0.5) lies 20 from the left
    // edge.
    double S(double s) const { return s * std::min(w, h); }
    // The default line width is a tenth of the shorter side but at least 1.3, so strokes do not
    // fade out in tiny icons. A 20-high box gives 2.0, and a 10-high one would give 1.0 and is
    // raised to 1.3.
    double Line() const { return std::max(1.3, 0.1 * std::min(w, h)); }
};

using Painter = std::function<void(Canvas&, const Box&, Rgb)>;

// Takes the corners in unit coordinates, in order around the outline. The last corner need not
// repeat the first, and the callers here leave it out.
void Poly(Canvas& c, const Box& b, std::initializer_list<std::pair<double, double>> pts, Rgb ink, int alpha = 255) {
    std::vector<PointF> v;
    // The second value of the pair is the vertical coordinate; it is called w here because v
    // already names the vector.
    for (auto [u, w] : pts) v.push_back(b.P(u, w));
    c.Polygon(v, ink, alpha);
}

// Unlike the points, the width is in canvas units, so callers scale it first with b.S. Passing 0
// or leaving it out selects the box's default line width.
void Stroke(Canvas& c, const Box& b, std::initializer_list<std::pair<double, double>> pts, Rgb ink, double width = 0) {
    std::vector<PointF> v;
    for (auto [u, w] : pts) v.push_back(b.P(u, w));
    c.Path(v, width > 0 ? width : b.Line(), ink);
}

// The centre follows both axes but the radius follows the shorter side, so the disc stays round in
// an oblong box. Pictures that fit discs to polygons line up exactly only when the box is square.
void Disc(Canvas& c, const Box& b, double u, double v, double r, Rgb ink) {
    c.Ellipse(b.X(u), b.Y(v), b.S(r), b.S(r), ink);
}

// The outline counterpart of Disc, with the same rule for the radius. The width is in canvas units
// as in Stroke, and 0 means the default line width.
void Circle(Canvas& c, const Box& b, double u, double v, double r, Rgb ink, double width = 0) {
    c.Ring(b.X(u), b.Y(v), b.S(r), b.S(r), width > 0 ? width : b.Line(), ink);
}

void Arrow(Canvas& c, const Box& b, double angle, Rgb ink) {
    // A solid triangle pointing at angle (0 = up), centred.
    auto rot = [&](double u, double v) {
        // The turn is made about the middle of the unit box, before the mapping to the canvas.
        // Because v grows downwards, a positive angle turns clockwise on the screen.
        double cu = u - 0.5, cv = v - 0.5;
        double ca = std::cos(angle), sa = std::sin(angle);
        return std::pair<double, double>{0.5 + cu * ca - cv * sa, 0.5 + cu * sa + cv * ca};
    };
    // The tip and the two base corners of the upright triangle. With an angle of kPi / 2 the tip
    // at (0.5, 0.18) has offsets 0 and -0.32 and moves to (0.82, 0.5), so the arrow points right.
    auto a = rot(0.5, 0.18), l = rot(0.16, 0.74), r = rot(0.84, 0.74);
    Poly(c, b, {a, r, l}, ink);
}

// Shared by the plane icon and the aircraft class marks. The span and the body width are fractions
// of the box width, so a span of 1.0 takes the wings to both edges; the tailplane keeps its size
// whatever is passed.
void Plane(Canvas& c, const Box& b, Rgb ink, double span = 0.9, double body = 0.12) {
    // Seen from above, nose up.
    Poly(c, b, {{0.5 - body / 2, 0.12}, {0.5 + body / 2, 0.12}, {0.5 + body / 2, 0.9}, {0.5 - body / 2, 0.9}}, ink);
    // Rounds off the nose. Its radius follows the shorter side while the body's width follows the
    // box width, so the two match when the box is no wider than it is high.
    Disc(c, b, 0.5, 0.14, body / 2, ink);
    Poly(c, b, {{0.5 - span / 2, 0.48}, {0.5 + span / 2, 0.48}, {0.5 + span / 2, 0.58}, {0.5 - span / 2, 0.58}}, ink);
    Poly(c, b, {{0.32, 0.8}, {0.68, 0.8}, {0.68, 0.88}, {0.32, 0.88}}, ink);
}

// Draws any short text, not just numbers: the question icon and the text: form both come through
// here.
void Digits(Canvas& c, const Box& b, const std::string& text, Rgb ink) {
    // Starts from nine tenths of the box height, and never below 6, then takes the size
    // FitTextSize returns for the box width. That returned size must be the one drawn with, since
    // the text was fitted at it.
    int size = std::max(6, static_cast<int>(b.h * 0.9));
    size = c.FitTextSize(text, FontFace::SansBold, size, static_cast<int>(b.w));
    c.TextCentred(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h), text,
                  FontFace::SansBold, size, ink);
}

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid for the rest of the run. To add an icon, add an entry here; DrawIcon and IconNames pick it
// up by themselves. Names must be unique, because a map keeps one entry for a repeated key and
// reports nothing.
const std::map<std::string, Painter>& Icons() {
    static const std::map<std::string, Painter> icons = {
        {"check", [](Canvas& c, const Box& b, Rgb k) { Stroke(c, b, {{0.18, 0.52}, {0.42, 0.76}, {0.84, 0.24}}, k, b.S(0.16)); }},
        {"cross",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.22, 0.22}, {0.78, 0.78}}, k, b.S(0.15));
             Stroke(c, b, {{0.78, 0.22}, {0.22, 0.78}}, k, b.S(0.15));
         }},
        {"up", [](Canvas& c, const Box& b, Rgb k) { Arrow(c, b, 0, k); }},
        {"down", [](Canvas& c, const Box& b, Rgb k) { Arrow(c, b, kPi, k); }},
        {"left", [](Canvas& c, const Box& b, Rgb k) { Arrow(c, b, -kPi / 2, k); }},
        {"right", [](Canvas& c, const Box& b, Rgb k) { Arrow(c, b, kPi / 2, k); }},
        {"plus",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.5, 0.2}, {0.5, 0.8}}, k, b.S(0.16));
             Stroke(c, b, {{0.2, 0.5}, {0.8, 0.5}}, k, b.S(0.16));
         }},
        {"minus", [](Canvas& c, const Box& b, Rgb k) { Stroke(c, b, {{0.2, 0.5}, {0.8, 0.5}}, k, b.S(0.16)); }},
        {"star",
         [](Canvas& c, const Box& b, Rgb k) {
             // Ten corners 36 degrees apart, starting straight up and alternating between the
             // outer radius 0.46 and the inner 0.19. The centre sits at 0.53 because the lower
             // points reach less far than the top one: the star spans from 0.07 to about 0.90.
             std::vector<PointF> v;
             for (int i = 0; i < 10; ++i) {
                 double a = -kPi / 2 + i * kPi / 5, r = (i % 2 == 0) ? 0.46 : 0.19;
                 v.push_back(b.P(0.5 + r * std::cos(a), 0.53 + r * std::sin(a)));
             }
             c.Polygon(v, k);
         }},
        {"gear",
         [](Canvas& c, const Box& b, Rgb k) {
             std::vector<PointF> v;
             for (int i = 0; i < 32; ++i) {
                 // Halving i keeps the radius for two corners at a time, which gives the teeth
                 // flat tops. Corners 0 and 1 lie at 0.44, 2 and 3 at 0.33, and so on, so 32
                 // corners make eight teeth.
                 double a = i * 2 * kPi / 32, r = ((i / 2) % 2 == 0) ? 0.44 : 0.33;
                 v.push_back(b.P(0.5 + r * std::cos(a), 0.5 + r * std::sin(a)));
             }
             c.Polygon(v, k);
             c.Ellipse(b.X(0.5), b.Y(0.5), b.S(0.13), b.S(0.13), 0x000000, 0);
             // Lies well inside the gear's smaller radius, so it has to come after the body or the
             // body would cover it.
             Circle(c, b, 0.5, 0.5, 0.16, Shade(k, -0.6), b.S(0.06));
         }},
        {"save",
         [](Canvas& c, const Box& b, Rgb k) {
             // The disk's body with one cut corner comes first, because the shutter and the label
             // lie inside it and are told apart by shade alone.
             Poly(c, b, {{0.18, 0.16}, {0.72, 0.16}, {0.84, 0.28}, {0.84, 0.84}, {0.18, 0.84}}, k);
             Poly(c, b, {{0.3, 0.16}, {0.66, 0.16}, {0.66, 0.38}, {0.3, 0.38}}, Shade(k, -0.55));
             Poly(c, b, {{0.3, 0.54}, {0.72, 0.54}, {0.72, 0.84}, {0.3, 0.84}}, Shade(k, -0.3));
         }},
        {"quicksave",
         [](Canvas& c, const Box& b, Rgb k) {
             // The save disk made smaller and moved to the lower left, which leaves the upper
             // right corner for the bolt.
             Poly(c, b, {{0.12, 0.24}, {0.58, 0.24}, {0.68, 0.34}, {0.68, 0.86}, {0.12, 0.86}}, k);
             Poly(c, b, {{0.22, 0.24}, {0.52, 0.24}, {0.52, 0.42}, {0.22, 0.42}}, Shade(k, -0.55));
             Poly(c, b, {{0.7, 0.1}, {0.9, 0.1}, {0.78, 0.34}, {0.92, 0.34}, {0.66, 0.66}, {0.74, 0.42}, {0.62, 0.42}}, k);
         }},
        {"load",
         [](Canvas& c, const Box& b, Rgb k) {
             // The shaded back of the folder goes first, so that the front flap, leaning to the
             // right, covers its lower part.
             Poly(c, b, {{0.12, 0.26}, {0.4, 0.26}, {0.46, 0.34}, {0.86, 0.34}, {0.86, 0.8}, {0.12, 0.8}}, Shade(k, -0.25));
             Poly(c, b, {{0.2, 0.44}, {0.94, 0.44}, {0.84, 0.8}, {0.12, 0.8}}, k);
         }},
        {"objectives",
         [](Canvas& c, const Box& b, Rgb k) {
             Circle(c, b, 0.5, 0.5, 0.36, k, b.S(0.09));
             Circle(c, b, 0.5, 0.5, 0.2, k, b.S(0.08));
             Disc(c, b, 0.5, 0.5, 0.07, k);
         }},
        {"restart",
         [](Canvas& c, const Box& b, Rgb k) {
             std::vector<PointF> arc;
             for (int i = 0; i <= 24; ++i) {
                 // The arc runs clockwise from -63 degrees through 279 degrees and ends at 216,
                 // which leaves a gap of 81 degrees at the top. The arrowhead drawn afterwards
                 // sits on the arc's first point, at about (0.65, 0.23), so changing the start
                 // angle means moving the head too.
                 double a = -kPi * 0.35 + i * (kPi * 1.55) / 24;
                 arc.push_back(b.P(0.5 + 0.32 * std::cos(a), 0.52 + 0.32 * std::sin(a)));
             }
             c.Path(arc, b.S(0.11), k);
             Poly(c, b, {{0.62, 0.06}, {0.86, 0.26}, {0.58, 0.36}}, k);
         }},
        {"quit",
         [](Canvas& c, const Box& b, Rgb k) {
             // The shaded doorway first, then the door leaf over it, whose free edge hangs lower
             // to look swung open. The arrow starts at 0.6, clear of the doorway's edge at 0.56.
             Poly(c, b, {{0.16, 0.14}, {0.56, 0.14}, {0.56, 0.86}, {0.16, 0.86}}, Shade(k, -0.3));
             Poly(c, b, {{0.16, 0.14}, {0.44, 0.24}, {0.44, 0.94}, {0.16, 0.86}}, k);
             Stroke(c, b, {{0.6, 0.5}, {0.9, 0.5}}, k, b.S(0.1));
             Poly(c, b, {{0.78, 0.36}, {0.95, 0.5}, {0.78, 0.64}}, k);
         }},
        {"delete",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.26, 0.3}, {0.74, 0.3}, {0.68, 0.88}, {0.32, 0.88}}, k);
             Poly(c, b, {{0.18, 0.2}, {0.82, 0.2}, {0.82, 0.27}, {0.18, 0.27}}, k);
             Poly(c, b, {{0.42, 0.12}, {0.58, 0.12}, {0.58, 0.2}, {0.42, 0.2}}, k);
             // The grooves lie inside the bin's body and show only by their shade, so they come
             // last.
             for (double u : {0.41, 0.5, 0.59}) Stroke(c, b, {{u, 0.4}, {u, 0.8}}, Shade(k, -0.5), b.S(0.05));
         }},
        {"continue", [](Canvas& c, const Box& b, Rgb k) { Poly(c, b, {{0.28, 0.18}, {0.8, 0.5}, {0.28, 0.82}}, k); }},
        {"music",
         [](Canvas& c, const Box& b, Rgb k) {
             // The right edges of the two heads, 0.32 + 0.13 and 0.72 + 0.13, are the outer edges
             // of the stems at 0.45 and 0.85. That holds in a square box, since the radii follow
             // the shorter side.
             c.Ellipse(b.X(0.32), b.Y(0.74), b.S(0.13), b.S(0.1), k);
             c.Ellipse(b.X(0.72), b.Y(0.66), b.S(0.13), b.S(0.1), k);
             Poly(c, b, {{0.4, 0.74}, {0.45, 0.74}, {0.45, 0.28}, {0.4, 0.3}}, k);
             Poly(c, b, {{0.8, 0.66}, {0.85, 0.66}, {0.85, 0.16}, {0.8, 0.18}}, k);
             Poly(c, b, {{0.4, 0.3}, {0.85, 0.16}, {0.85, 0.28}, {0.4, 0.42}}, k);
         }},
        {"speaker",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.12, 0.38}, {0.28, 0.38}, {0.5, 0.18}, {0.5, 0.82}, {0.28, 0.62}, {0.12, 0.62}}, k);
             for (double r : {0.18, 0.32}) {
                 std::vector<PointF> arc;
                 for (int i = 0; i <= 12; ++i) {
                     // Thirteen points from -56.25 to 56.25 degrees, so both sound waves open to
                     // the right of the cone.
                     double a = -kPi / 3.2 + i * (kPi / 1.6) / 12;
                     arc.push_back(b.P(0.52 + r * std::cos(a), 0.5 + r * std::sin(a)));
                 }
                 c.Path(arc, b.S(0.07), k);
             }
         }},
        {"film",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.14, 0.2}, {0.86, 0.2}, {0.86, 0.8}, {0.14, 0.8}}, k);
             for (int i = 0; i < 4; ++i) {
                 double u = 0.2 + i * 0.18;
                 // FillRect takes whole pixels, hence the casts. The lower limit of 1 keeps the
                 // holes visible in small icons: in a box 10 wide, 0.8 would be cut to 0.
                 c.FillRect(static_cast<int>(b.X(u)), static_cast<int>(b.Y(0.24)), std::max(1, static_cast<int>(b.w * 0.08)),
                            std::max(1, static_cast<int>(b.h * 0.07)), Shade(k, -0.7));
                 c.FillRect(static_cast<int>(b.X(u)), static_cast<int>(b.Y(0.69)), std::max(1, static_cast<int>(b.w * 0.08)),
                            std::max(1, static_cast<int>(b.h * 0.07)), Shade(k, -0.7));
             }
             Poly(c, b, {{0.42, 0.38}, {0.62, 0.5}, {0.42, 0.62}}, Shade(k, -0.7));
         }},
        {"eye",
         [](Canvas& c, const Box& b, Rgb k) {
             std::vector<PointF> v;
             // The upper lid runs from left to right and the lower lid back from right to left, so
             // the outline goes once round the eye without crossing itself. The sine is 0 at both
             // ends, which makes the lids meet at the corners.
             for (int i = 0; i <= 16; ++i) {
                 double t = i / 16.0;
                 v.push_back(b.P(0.1 + 0.8 * t, 0.5 - 0.26 * std::sin(t * kPi)));
             }
             for (int i = 16; i >= 0; --i) {
                 double t = i / 16.0;
                 v.push_back(b.P(0.1 + 0.8 * t, 0.5 + 0.26 * std::sin(t * kPi)));
             }
             c.Polygon(v, k);
             // The iris covers the eye and the small highlight covers the iris, so these two calls
             // must stay in this order.
             Disc(c, b, 0.5, 0.5, 0.15, Shade(k, -0.7));
             Disc(c, b, 0.46, 0.46, 0.05, k);
         }},
        {"keyboard",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.08, 0.28}, {0.92, 0.28}, {0.92, 0.76}, {0.08, 0.76}}, k);
             // Fifteen keys in three rows of five. Columns start at 0.14 and step by 0.152, so the
             // last key ends at 0.848; the lowest row ends at 0.70, inside the body's edge at
             // 0.76.
             for (int r = 0; r < 3; ++r)
                 for (int i = 0; i < 5; ++i)
                     Poly(c, b,
                          {{0.14 + i * 0.152, 0.33 + r * 0.14},
                           {0.24 + i * 0.152, 0.33 + r * 0.14},
                           {0.24 + i * 0.152, 0.42 + r * 0.14},
                           {0.14 + i * 0.152, 0.42 + r * 0.14}},
                          Shade(k, -0.6));
         }},
        {"network",
         [](Canvas& c, const Box& b, Rgb k) {
             // The first element spells out std::pair so that the type of the list can be deduced;
             // the bare braces after it then convert to it.
             for (auto [u, v] : {std::pair{0.5, 0.2}, {0.2, 0.78}, {0.8, 0.78}}) {
                 Poly(c, b, {{u - 0.13, v - 0.1}, {u + 0.13, v - 0.1}, {u + 0.13, v + 0.1}, {u - 0.13, v + 0.1}}, k);
             }
             // The line leaves the lower edge of the top box at 0.3 and meets the upper edge of
             // the left one at 0.68. The second stroke branches off at the bend at 0.52, so the
             // trunk is drawn once.
             Stroke(c, b, {{0.5, 0.3}, {0.5, 0.52}, {0.2, 0.52}, {0.2, 0.68}}, k, b.S(0.07));
             Stroke(c, b, {{0.5, 0.52}, {0.8, 0.52}, {0.8, 0.68}}, k, b.S(0.07));
         }},
        {"globe",
         [](Canvas& c, const Box& b, Rgb k) {
             Circle(c, b, 0.5, 0.5, 0.36, k, b.S(0.08));
             // A ring as high as the outline but narrower, which reads as a pair of meridians.
             c.Ring(b.X(0.5), b.Y(0.5), b.S(0.15), b.S(0.36), b.S(0.06), k);
             Stroke(c, b, {{0.14, 0.5}, {0.86, 0.5}}, k, b.S(0.06));
             Stroke(c, b, {{0.5, 0.14}, {0.5, 0.86}}, k, b.S(0.06));
         }},
        {"host",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.44, 0.3}, {0.56, 0.3}, {0.7, 0.9}, {0.3, 0.9}}, k);
             Disc(c, b, 0.5, 0.26, 0.08, k);
             for (double r : {0.2, 0.34}) {
                 std::vector<PointF> arc;
                 for (int i = 0; i <= 10; ++i) {
                     // Eleven points from -153 to -27 degrees, so the waves arch over the top of
                     // the mast and leave its sides open.
                     double a = -kPi * 0.85 + i * (kPi * 0.7) / 10;
                     arc.push_back(b.P(0.5 + r * std::cos(a), 0.3 + r * std::sin(a)));
                 }
                 c.Path(arc, b.S(0.06), k);
             }
         }},
        {"join",
         [](Canvas& c, const Box& b, Rgb k) {
             c.Ring(b.X(0.36), b.Y(0.5), b.S(0.22), b.S(0.14), b.S(0.08), k);
             c.Ring(b.X(0.64), b.Y(0.5), b.S(0.22), b.S(0.14), b.S(0.08), k);
         }},
        {"swap",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.18, 0.34}, {0.72, 0.34}}, k, b.S(0.09));
             Poly(c, b, {{0.66, 0.18}, {0.88, 0.34}, {0.66, 0.5}}, k);
             Stroke(c, b, {{0.82, 0.66}, {0.28, 0.66}}, k, b.S(0.09));
             Poly(c, b, {{0.34, 0.5}, {0.12, 0.66}, {0.34, 0.82}}, k);
         }},
        {"cpu",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.14, 0.18}, {0.86, 0.18}, {0.86, 0.66}, {0.14, 0.66}}, k);
             Poly(c, b, {{0.22, 0.26}, {0.78, 0.26}, {0.78, 0.58}, {0.22, 0.58}}, Shade(k, -0.6));
             Poly(c, b, {{0.4, 0.66}, {0.6, 0.66}, {0.66, 0.82}, {0.34, 0.82}}, k);
         }},
        {"human",
         [](Canvas& c, const Box& b, Rgb k) {
             Disc(c, b, 0.5, 0.3, 0.16, k);
             c.Ellipse(b.X(0.5), b.Y(0.86), b.S(0.32), b.S(0.3), k);
         }},
        {"people",
         [](Canvas& c, const Box& b, Rgb k) {
             for (double u : {0.3, 0.7}) {
                 Disc(c, b, u, 0.34, 0.12, k);
                 c.Ellipse(b.X(u), b.Y(0.82), b.S(0.2), b.S(0.24), k);
             }
         }},
        {"sort",
         [](Canvas& c, const Box& b, Rgb k) {
             // The bars grow by 0.2 from row to row, ending at 0.36, 0.56 and 0.76. The triangle
             // fits into the space that the short upper bars leave at the right.
             for (int i = 0; i < 3; ++i)
                 Poly(c, b,
                      {{0.16, 0.22 + i * 0.22}, {0.36 + i * 0.2, 0.22 + i * 0.22}, {0.36 + i * 0.2, 0.34 + i * 0.22}, {0.16, 0.34 + i * 0.22}},
                      k);
             Poly(c, b, {{0.78, 0.18}, {0.9, 0.36}, {0.66, 0.36}}, k);
         }},
        {"map",
         [](Canvas& c, const Box& b, Rgb k) {
             // The top and bottom edges go up and down at the same positions, 0.36 and 0.64, and
             // the fold lines join those corners. Moving a corner means moving its fold line.
             Poly(c, b, {{0.1, 0.24}, {0.36, 0.14}, {0.64, 0.24}, {0.9, 0.14}, {0.9, 0.76}, {0.64, 0.86}, {0.36, 0.76}, {0.1, 0.86}}, k);
             Stroke(c, b, {{0.36, 0.14}, {0.36, 0.76}}, Shade(k, -0.45), b.S(0.05));
             Stroke(c, b, {{0.64, 0.24}, {0.64, 0.86}}, Shade(k, -0.45), b.S(0.05));
         }},
        {"hq",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.5, 0.14}, {0.92, 0.82}, {0.08, 0.82}}, k);
             Poly(c, b, {{0.5, 0.42}, {0.62, 0.82}, {0.38, 0.82}}, Shade(k, -0.6));
             Stroke(c, b, {{0.5, 0.14}, {0.5, 0.04}}, k, b.S(0.06));
             Poly(c, b, {{0.5, 0.04}, {0.68, 0.08}, {0.5, 0.12}}, k);
         }},
        {"deploy",
         [](Canvas& c, const Box& b, Rgb k) {
             std::vector<PointF> hex;
             // The first corner lies at angle 0, so the hexagon has points at the left and right
             // and flat sides above and below. The smaller vertical radius flattens it as if seen
             // at a slant, and the arrow drawn later lands on it.
             for (int i = 0; i < 6; ++i) hex.push_back(b.P(0.5 + 0.36 * std::cos(i * kPi / 3), 0.62 + 0.26 * std::sin(i * kPi / 3)));
             c.Polygon(hex, Shade(k, -0.35));
             Stroke(c, b, {{0.5, 0.1}, {0.5, 0.5}}, k, b.S(0.12));
             Poly(c, b, {{0.3, 0.4}, {0.7, 0.4}, {0.5, 0.66}}, k);
         }},
        {"autodeploy",
         [](Canvas& c, const Box& b, Rgb k) {
             // Two smaller copies of the deploy picture. With a radius of 0.2 about 0.3 and 0.7
             // the hexagons just touch at 0.5.
             for (double u : {0.3, 0.7}) {
                 std::vector<PointF> hex;
                 for (int i = 0; i < 6; ++i)
                     hex.push_back(b.P(u + 0.2 * std::cos(i * kPi / 3), 0.7 + 0.15 * std::sin(i * kPi / 3)));
                 c.Polygon(hex, Shade(k, -0.35));
                 Stroke(c, b, {{u, 0.14}, {u, 0.46}}, k, b.S(0.09));
                 Poly(c, b, {{u - 0.14, 0.4}, {u + 0.14, 0.4}, {u, 0.6}}, k);
             }
         }},
        {"armydisplay",
         [](Canvas& c, const Box& b, Rgb k) {
             // Six cells in two rows of three: columns start at 0.1, 0.4 and 0.7 and are 0.24
             // wide, rows start at 0.18 and 0.54 and are 0.28 high.
             for (int r = 0; r < 2; ++r)
                 for (int i = 0; i < 3; ++i)
                     Poly(c, b,
                          {{0.1 + i * 0.3, 0.18 + r * 0.36}, {0.34 + i * 0.3, 0.18 + r * 0.36}, {0.34 + i * 0.3, 0.46 + r * 0.36}, {0.1 + i * 0.3, 0.46 + r * 0.36}},
                          k);
         }},
        {"hourglass",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.22, 0.1}, {0.78, 0.1}, {0.78, 0.18}, {0.22, 0.18}}, k);
             Poly(c, b, {{0.22, 0.82}, {0.78, 0.82}, {0.78, 0.9}, {0.22, 0.9}}, k);
             // The outline narrows to a waist from 0.46 to 0.54 at half height. The sand in both
             // halves is drawn after it in the plain ink, as it lies inside the shaded glass.
             Poly(c, b, {{0.28, 0.18}, {0.72, 0.18}, {0.54, 0.5}, {0.72, 0.82}, {0.28, 0.82}, {0.46, 0.5}}, Shade(k, -0.2));
             Poly(c, b, {{0.36, 0.28}, {0.64, 0.28}, {0.5, 0.46}}, k);
             Poly(c, b, {{0.5, 0.6}, {0.66, 0.8}, {0.34, 0.8}}, k);
         }},
        {"plane", [](Canvas& c, const Box& b, Rgb k) { Plane(c, b, k); }},
        {"medal",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.34, 0.06}, {0.5, 0.06}, {0.56, 0.44}, {0.4, 0.44}}, Shade(k, -0.35));
             Poly(c, b, {{0.5, 0.06}, {0.66, 0.06}, {0.6, 0.44}, {0.44, 0.44}}, k);
             Disc(c, b, 0.5, 0.66, 0.24, k);
             Disc(c, b, 0.5, 0.66, 0.14, Shade(k, -0.3));
         }},
        {"document",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.22, 0.1}, {0.64, 0.1}, {0.8, 0.26}, {0.8, 0.9}, {0.22, 0.9}}, k);
             for (int i = 0; i < 4; ++i)
                 Stroke(c, b, {{0.32, 0.36 + i * 0.13}, {0.7, 0.36 + i * 0.13}}, Shade(k, -0.6), b.S(0.05));
         }},
        {"book",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.08, 0.24}, {0.48, 0.3}, {0.48, 0.86}, {0.08, 0.8}}, k);
             Poly(c, b, {{0.52, 0.3}, {0.92, 0.24}, {0.92, 0.8}, {0.52, 0.86}}, Shade(k, -0.15));
         }},
        {"crosshair",
         [](Canvas& c, const Box& b, Rgb k) {
             Circle(c, b, 0.5, 0.5, 0.3, k, b.S(0.08));
             // Four ticks given by their end points, with the type spelled out once for the whole
             // list. They start near the edges and run across the ring into its inside, stopping
             // short of the middle.
             for (auto [u0, v0, u1, v1] : {std::tuple{0.5, 0.06, 0.5, 0.34}, {0.5, 0.66, 0.5, 0.94}, {0.06, 0.5, 0.34, 0.5}, {0.66, 0.5, 0.94, 0.5}})
                 Stroke(c, b, {{u0, v0}, {u1, v1}}, k, b.S(0.07));
         }},
        {"lock",
         [](Canvas& c, const Box& b, Rgb k) {
             // A whole ring serves as the shackle; the body drawn next starts at 0.42 and hides
             // its lower half.
             c.Ring(b.X(0.5), b.Y(0.4), b.S(0.18), b.S(0.2), b.S(0.08), k);
             Poly(c, b, {{0.24, 0.42}, {0.76, 0.42}, {0.76, 0.86}, {0.24, 0.86}}, k);
             Disc(c, b, 0.5, 0.62, 0.06, Shade(k, -0.6));
         }},
        {"shovel",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.3, 0.12}, {0.6, 0.56}}, k, b.S(0.08));
             Stroke(c, b, {{0.2, 0.18}, {0.4, 0.06}}, k, b.S(0.07));
             Poly(c, b, {{0.5, 0.5}, {0.72, 0.38}, {0.9, 0.72}, {0.74, 0.9}}, k);
         }},
        {"wrench",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.24, 0.78}, {0.62, 0.4}}, k, b.S(0.12));
             Circle(c, b, 0.68, 0.32, 0.16, k, b.S(0.1));
             c.Polygon({b.P(0.74, 0.1), b.P(0.92, 0.28), b.P(0.74, 0.36), b.P(0.66, 0.28)}, 0, 0);
         }},
        {"bullet",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.38, 0.4}, {0.62, 0.4}, {0.62, 0.86}, {0.38, 0.86}}, k);
             c.Ellipse(b.X(0.5), b.Y(0.4), b.S(0.12), b.S(0.26), k);
             Stroke(c, b, {{0.36, 0.74}, {0.64, 0.74}}, Shade(k, -0.5), b.S(0.05));
         }},
        {"bars",
         [](Canvas& c, const Box& b, Rgb k) {
             // The bars share the foot at 0.86 and gain 0.18 in height each time, so their tops
             // lie at 0.68, 0.50, 0.32 and 0.14.
             for (int i = 0; i < 4; ++i)
                 Poly(c, b, {{0.14 + i * 0.2, 0.86 - 0.18 * (i + 1)}, {0.28 + i * 0.2, 0.86 - 0.18 * (i + 1)}, {0.28 + i * 0.2, 0.86}, {0.14 + i * 0.2, 0.86}}, k);
         }},
        {"chevron",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.18, 0.5}, {0.5, 0.24}, {0.82, 0.5}}, k, b.S(0.13));
             Stroke(c, b, {{0.18, 0.76}, {0.5, 0.5}, {0.82, 0.76}}, k, b.S(0.13));
         }},
        {"heart",
         [](Canvas& c, const Box& b, Rgb k) {
             // The two discs overlap in the middle and the triangle fills in below them. The lobes
             // keep their size by the shorter side, so they match the triangle's width best in a
             // square box.
             Disc(c, b, 0.35, 0.38, 0.18, k);
             Disc(c, b, 0.65, 0.38, 0.18, k);
             Poly(c, b, {{0.18, 0.46}, {0.82, 0.46}, {0.5, 0.86}}, k);
         }},
        {"shield",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.16, 0.14}, {0.84, 0.14}, {0.84, 0.48}, {0.5, 0.9}, {0.16, 0.48}}, k);
         }},
        {"boot",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.3, 0.1}, {0.56, 0.1}, {0.56, 0.6}, {0.86, 0.66}, {0.9, 0.84}, {0.3, 0.84}}, k);
         }},
        {"wheel",
         [](Canvas& c, const Box& b, Rgb k) {
             Circle(c, b, 0.5, 0.5, 0.32, k, b.S(0.12));
             Disc(c, b, 0.5, 0.5, 0.09, k);
             // Three full diameters 60 degrees apart make six spokes.
             for (int i = 0; i < 3; ++i) {
                 double a = i * kPi / 3;
                 Stroke(c, b, {{0.5 - 0.3 * std::cos(a), 0.5 - 0.3 * std::sin(a)}, {0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a)}}, k, b.S(0.05));
             }
         }},
        {"wing",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.06, 0.56}, {0.5, 0.38}, {0.94, 0.56}, {0.5, 0.48}}, k);
             Poly(c, b, {{0.44, 0.2}, {0.56, 0.2}, {0.56, 0.8}, {0.44, 0.8}}, k);
             Poly(c, b, {{0.34, 0.78}, {0.66, 0.78}, {0.5, 0.7}}, k);
         }},
        {"track",
         [](Canvas& c, const Box& b, Rgb k) {
             // RoundRect takes canvas units for its size, so the width and height are scaled by
             // the box's own sides, and only the corner radius by the shorter side.
             c.RoundRect(b.X(0.08), b.Y(0.32), b.w * 0.84, b.h * 0.4, b.S(0.2), k);
             for (double u : {0.26, 0.42, 0.58, 0.74}) Disc(c, b, u, 0.52, 0.07, Shade(k, -0.6));
         }},
        {"mountain",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.04, 0.86}, {0.4, 0.2}, {0.6, 0.56}, {0.7, 0.4}, {0.96, 0.86}}, k);
             // The cap shares the corner (0.4, 0.2) with the higher peak. It uses a positive shade
             // amount, where the other icons use negative ones.
             Poly(c, b, {{0.4, 0.2}, {0.5, 0.38}, {0.44, 0.34}, {0.36, 0.4}, {0.32, 0.34}}, Shade(k, 0.6));
         }},
        {"shell",
         [](Canvas& c, const Box& b, Rgb k) {
             std::vector<PointF> arc;
             for (int i = 0; i <= 14; ++i) {
                 double t = i / 14.0;
                 // The sine stops at 0.85 of a half turn, so the path climbs from 0.8 to its top
                 // at 0.18 and is still at about 0.52 when it ends, just above the burst.
                 arc.push_back(b.P(0.1 + 0.74 * t, 0.8 - 0.62 * std::sin(t * kPi * 0.85)));
             }
             c.Path(arc, b.S(0.07), k);
             Disc(c, b, 0.86, 0.66, 0.12, k);
         }},
        {"gun",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.06, 0.44}, {0.7, 0.44}, {0.7, 0.56}, {0.06, 0.56}}, k);
             Poly(c, b, {{0.6, 0.32}, {0.94, 0.32}, {0.94, 0.7}, {0.6, 0.7}}, k);
         }},
        {"rifle",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.04, 0.46}, {0.66, 0.46}, {0.66, 0.54}, {0.04, 0.54}}, k);
             Poly(c, b, {{0.6, 0.42}, {0.96, 0.52}, {0.96, 0.72}, {0.7, 0.62}}, k);
         }},
        {"bridge",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.04, 0.4}, {0.96, 0.4}, {0.96, 0.5}, {0.04, 0.5}}, k);
             for (double u : {0.2, 0.5, 0.8}) Poly(c, b, {{u - 0.05, 0.5}, {u + 0.05, 0.5}, {u + 0.05, 0.8}, {u - 0.05, 0.8}}, k);
             for (double v : {0.76, 0.88}) Stroke(c, b, {{0.04, v}, {0.3, v - 0.04}, {0.6, v}, {0.96, v - 0.04}}, Shade(k, -0.3), b.S(0.04));
         }},
        {"parachute",
         [](Canvas& c, const Box& b, Rgb k) {
             std::vector<PointF> dome;
             for (int i = 0; i <= 16; ++i) {
                 // From half a turn to a full turn the sine is not positive, so the points form
                 // the upper half of an ellipse, with its top at 0.12. The polygon's closing edge
                 // is the flat rim at 0.42, where the cords begin.
                 double a = kPi + i * kPi / 16;
                 dome.push_back(b.P(0.5 + 0.4 * std::cos(a), 0.42 + 0.3 * std::sin(a)));
             }
             c.Polygon(dome, k);
             for (double u : {0.12, 0.5, 0.88}) Stroke(c, b, {{u, 0.42}, {0.5, 0.78}}, k, b.S(0.04));
             Disc(c, b, 0.5, 0.84, 0.08, k);
         }},
        {"overrun",
         [](Canvas& c, const Box& b, Rgb k) {
             c.RoundRect(b.X(0.08), b.Y(0.52), b.w * 0.6, b.h * 0.28, b.S(0.12), k);
             Poly(c, b, {{0.2, 0.38}, {0.5, 0.38}, {0.5, 0.52}, {0.2, 0.52}}, k);
             Stroke(c, b, {{0.5, 0.44}, {0.7, 0.44}}, k, b.S(0.06));
             Poly(c, b, {{0.72, 0.3}, {0.94, 0.5}, {0.72, 0.7}}, k);
         }},
        {"supportfire",
         [](Canvas& c, const Box& b, Rgb k) {
             // The same arc twice, the second moved right by 0.18; they end at 0.68 and 0.86, the
             // later one at the burst.
             for (double off : {0.0, 0.18}) {
                 std::vector<PointF> arc;
                 for (int i = 0; i <= 10; ++i) {
                     double t = i / 10.0;
                     arc.push_back(b.P(0.08 + off + 0.6 * t, 0.78 - 0.5 * std::sin(t * kPi)));
                 }
                 c.Path(arc, b.S(0.07), k);
             }
             Disc(c, b, 0.84, 0.78, 0.1, k);
         }},
        {"suppression",
         [](Canvas& c, const Box& b, Rgb k) {
             for (int j = 0; j < 3; ++j) {
                 std::vector<PointF> wave;
                 for (int i = 0; i <= 12; ++i) {
                     double t = i / 12.0;
                     // Two full waves in twelve steps of 60 degrees each; the term in j stacks the
                     // three lines at 0.28, 0.50 and 0.72.
                     wave.push_back(b.P(0.1 + 0.8 * t, 0.28 + j * 0.22 + 0.06 * std::sin(t * 4 * kPi)));
                 }
                 c.Path(wave, b.S(0.07), k);
             }
         }},
        {"noentrench",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.3, 0.12}, {0.6, 0.56}}, k, b.S(0.08));
             Poly(c, b, {{0.5, 0.5}, {0.72, 0.38}, {0.9, 0.72}, {0.74, 0.9}}, k);
             // The ring and the bar have a fixed colour instead of the caller's ink, so the sign
             // looks the same over a shovel of any colour. They come last to cross it out.
             Circle(c, b, 0.5, 0.5, 0.42, 0xC03020, b.S(0.08));
             Stroke(c, b, {{0.2, 0.8}, {0.8, 0.2}}, 0xC03020, b.S(0.08));
         }},
        {"binoculars",
         [](Canvas& c, const Box& b, Rgb k) {
             Disc(c, b, 0.3, 0.6, 0.2, k);
             Disc(c, b, 0.7, 0.6, 0.2, k);
             Poly(c, b, {{0.18, 0.26}, {0.42, 0.26}, {0.46, 0.56}, {0.14, 0.56}}, k);
             Poly(c, b, {{0.58, 0.26}, {0.82, 0.26}, {0.86, 0.56}, {0.54, 0.56}}, k);
             Disc(c, b, 0.3, 0.6, 0.09, Shade(k, -0.6));
             Disc(c, b, 0.7, 0.6, 0.09, Shade(k, -0.6));
         }},
        {"cloud",
         [](Canvas& c, const Box& b, Rgb k) {
             Disc(c, b, 0.34, 0.56, 0.2, k);
             Disc(c, b, 0.56, 0.44, 0.24, k);
             Disc(c, b, 0.74, 0.6, 0.17, k);
             // Fills the hollows between the three discs and gives the cloud a flat base; the rain
             // strokes start below it at 0.84.
             Poly(c, b, {{0.3, 0.6}, {0.76, 0.6}, {0.76, 0.77}, {0.3, 0.77}}, k);
             for (double u : {0.36, 0.54, 0.72}) Stroke(c, b, {{u, 0.84}, {u - 0.06, 0.96}}, k, b.S(0.05));
         }},
        {"flag",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.22, 0.08}, {0.22, 0.94}}, k, b.S(0.07));
             Poly(c, b, {{0.24, 0.1}, {0.86, 0.18}, {0.72, 0.34}, {0.86, 0.5}, {0.24, 0.46}}, k);
         }},
        {"trophy",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.26, 0.12}, {0.74, 0.12}, {0.68, 0.46}, {0.56, 0.56}, {0.44, 0.56}, {0.32, 0.46}}, k);
             c.Ring(b.X(0.26), b.Y(0.28), b.S(0.1), b.S(0.12), b.S(0.05), k);
             c.Ring(b.X(0.74), b.Y(0.28), b.S(0.1), b.S(0.12), b.S(0.05), k);
             Poly(c, b, {{0.46, 0.56}, {0.54, 0.56}, {0.56, 0.74}, {0.44, 0.74}}, k);
             Poly(c, b, {{0.3, 0.74}, {0.7, 0.74}, {0.72, 0.88}, {0.28, 0.88}}, k);
         }},
        {"lightning",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.56, 0.04}, {0.22, 0.56}, {0.46, 0.56}, {0.36, 0.96}, {0.78, 0.4}, {0.54, 0.4}, {0.66, 0.04}}, k);
         }},
        {"swords",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.16, 0.14}, {0.78, 0.76}}, k, b.S(0.09));
             Stroke(c, b, {{0.84, 0.14}, {0.22, 0.76}}, k, b.S(0.09));
             // The short strokes are the guards, laid across the lower ends of the two blades.
             Stroke(c, b, {{0.64, 0.8}, {0.86, 0.58}}, k, b.S(0.08));
             Stroke(c, b, {{0.36, 0.8}, {0.14, 0.58}}, k, b.S(0.08));
         }},
        {"question", [](Canvas& c, const Box& b, Rgb k) { Digits(c, b, "?", k); }},
        {"dash", [](Canvas& c, const Box& b, Rgb k) { Stroke(c, b, {{0.3, 0.5}, {0.7, 0.5}}, k, b.S(0.12)); }},
        {"dot", [](Canvas& c, const Box& b, Rgb k) { Disc(c, b, 0.5, 0.5, 0.2, k); }},
        {"rename",
         [](Canvas& c, const Box& b, Rgb k) {
             Poly(c, b, {{0.66, 0.1}, {0.9, 0.34}, {0.4, 0.84}, {0.16, 0.6}}, k);
             Poly(c, b, {{0.16, 0.6}, {0.4, 0.84}, {0.08, 0.92}}, Shade(k, -0.4));
         }},
        {"promote",
         [](Canvas& c, const Box& b, Rgb k) {
             Stroke(c, b, {{0.2, 0.56}, {0.5, 0.3}, {0.8, 0.56}}, k, b.S(0.13));
             Stroke(c, b, {{0.2, 0.82}, {0.5, 0.56}, {0.8, 0.82}}, k, b.S(0.13));
             Poly(c, b, {{0.5, 0.02}, {0.56, 0.16}, {0.7, 0.16}, {0.58, 0.24}, {0.62, 0.36}, {0.5, 0.28}, {0.38, 0.36}, {0.42, 0.24}, {0.3, 0.16}, {0.44, 0.16}}, k);
         }},
    };
    return icons;
}

// The class marks inside a unit frame, in a unit box that is the frame.
void ClassMark(Canvas& c, const Box& b, int cls, Rgb ink, double lw) {
    switch (cls) {
    case 1:  // infantry: the crossed diagonals
        c.Line(b.X(0), b.Y(0), b.X(1), b.Y(1), lw, ink);
        c.Line(b.X(1), b.Y(0), b.X(0), b.Y(1), lw, ink);
        break;
    case 2:  // armour: the track outline
        // The two radii follow the width and the height separately, so the ring becomes a long
        // oval in a wide frame, unlike marks scaled with S.
        c.Ring(b.X(0.5), b.Y(0.5), b.w * 0.3, b.h * 0.24, lw, ink);
        break;
    case 3:  // reconnaissance: one diagonal
        c.Line(b.X(0), b.Y(1), b.X(1), b.Y(0), lw, ink);
        break;
    case 4:  // anti-tank: the inverted V
        c.Path({b.P(0, 1), b.P(0.5, 0), b.P(1, 1)}, lw, ink);
        break;
    case 5:  // fortification: a wall with battlements
        c.Path({b.P(0.12, 0.72), b.P(0.12, 0.44), b.P(0.3, 0.44), b.P(0.3, 0.58), b.P(0.42, 0.58), b.P(0.42, 0.44),
                b.P(0.58, 0.44), b.P(0.58, 0.58), b.P(0.7, 0.58), b.P(0.7, 0.44), b.P(0.88, 0.44), b.P(0.88, 0.72)},
               lw, ink);
        c.Line(b.X(0.1), b.Y(0.72), b.X(0.9), b.Y(0.72), lw, ink);
        break;
    case 6:  // artillery: the filled dot
        c.Ellipse(b.X(0.5), b.Y(0.5), b.S(0.16), b.S(0.16), ink);
        break;
    case 7: {  // air defence: the dome at the foot of the frame
        std::vector<PointF> arc;
        for (int i = 0; i <= 20; ++i) {
            // The upper half of an ellipse centred near the foot: it starts at 0.14, rises to 0.36
            // below the top of the frame and comes down at 0.86.
            double a = kPi + i * kPi / 20;
            arc.push_back(b.P(0.5 + 0.36 * std::cos(a), 0.98 + 0.62 * std::sin(a)));
        }
        c.Path(arc, lw, ink);
        break;
    }
    case 8:  // fighter
        // The plane gets a box of its own, narrower than the frame, so that it is not drawn out
        // too wide. A 40 by 20 frame gives it 24 by 17.6.
        Plane(c, Box{b.x + b.w * 0.2, b.y + b.h * 0.06, b.w * 0.6, b.h * 0.88}, ink, 0.95, 0.14);
        break;
    case 9: {  // bomber: a broad-winged plane with its engines
        Box p{b.x + b.w * 0.12, b.y + b.h * 0.04, b.w * 0.76, b.h * 0.92};
        Plane(c, p, ink, 1.0, 0.16);
        // The engines are placed in the plane's box, not the frame's, so they stay on the wings if
        // that box is changed.
        c.Ellipse(p.X(0.26), p.Y(0.5), p.S(0.06), p.S(0.1), ink);
        c.Ellipse(p.X(0.74), p.Y(0.5), p.S(0.06), p.S(0.1), ink);
        break;
    }
    case 10:  // ground transport: the wheels of a lorry
        c.Line(b.X(0.2), b.Y(0.62), b.X(0.8), b.Y(0.62), lw, ink);
        c.Ring(b.X(0.32), b.Y(0.78), b.S(0.1), b.S(0.1), lw * 0.8, ink);
        c.Ring(b.X(0.68), b.Y(0.78), b.S(0.1), b.S(0.1), lw * 0.8, ink);
        break;
    case 11: {  // air transport: a plane over a bar
        // The plane's box ends at 0.74 of the height, which leaves room for the bar at 0.86.
        Plane(c, Box{b.x + b.w * 0.22, b.y + b.h * 0.02, b.w * 0.56, b.h * 0.72}, ink, 1.0, 0.22);
        c.Line(b.X(0.3), b.Y(0.86), b.X(0.7), b.Y(0.86), lw, ink);
        break;
    }
    default: break;
    }
}

}  // namespace

// The rectangle is in canvas units. Returns false, with nothing drawn, when the name is neither in
// the table nor starts with a known prefix, so the caller can tell a misspelt name. Table names
// are tried first and must match exactly.
bool DrawIcon(Canvas& canvas, const std::string& name, double x, double y, double w, double h, Rgb ink) {
    const auto& icons = Icons();
    auto it = icons.find(name);
    if (it != icons.end()) {
        it->second(canvas, Box{x, y, w, h}, ink);
        return true;
    }
    // "digits:12", "text:AB" and "class:3" forms.
    if (name.rfind("text:", 0) == 0) {
        Digits(canvas, Box{x, y, w, h}, name.substr(5), ink);
        return true;
    }
    if (name.rfind("class:", 0) == 0) {
        // Skips the six characters of the prefix. Text that is not a number gives 0, for which no
        // mark is drawn although the call still returns true.
        int cls = std::atoi(name.c_str() + 6);
        // The margins are equal on opposite sides: a tenth of the width at left and right, 0.15 of
        // the height above and below.
        DrawClassMark(canvas, cls, x + w * 0.1, y + h * 0.15, w * 0.8, h * 0.7, ink);
        return true;
    }
    if (name.rfind("unit:", 0) == 0) {
        int cls = std::atoi(name.c_str() + 5);
        // Asks for the outline form of the symbol, and the width 0 lets DrawUnitSymbol choose the
        // line. For a 32 by 32 icon the frame is 26.88 by 20.48 and the line about 1.64.
        DrawUnitSymbol(canvas, cls, x + w * 0.08, y + h * 0.18, w * 0.84, h * 0.64, ink, kNoFill, 0);
        return true;
    }
    return false;
}

// The table's names come out in alphabetical order, because the map is sorted, followed by the
// patterns of the prefixed forms. The patterns are for a reader to fill in: 3 in place of <1..11>
// gives class:3.
std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const auto& [name, painter] : Icons()) names.push_back(name);
    names.push_back("text:<letters>");
    names.push_back("class:<1..11>");
    names.push_back("unit:<1..11>");
    return names;
}

void DrawClassMark(Canvas& canvas, int equipClass, double x, double y, double w, double h, Rgb ink, double lineWidth) {
    // A width of 0 or less picks a tenth of the shorter side, with 1.2 as the smallest.
    // DrawUnitSymbol uses 0.08 instead, so a mark without a frame gets a slightly heavier line.
    const double lw = lineWidth > 0 ? lineWidth : std::max(1.2, std::min(w, h) * 0.1);
    ClassMark(canvas, Box{x, y, w, h}, equipClass, ink, lw);
}

// Draws the frame, then the class mark in the same ink and line width. The fill value kNoFill is a
// signal rather than a colour: it selects an outline, while another value gives a solid symbol
// with a border.
void DrawUnitSymbol(Canvas& canvas, int equipClass, double x, double y, double w, double h, Rgb ink, Rgb fill,
                    double lineWidth) {
    const double lw = lineWidth > 0 ? lineWidth : std::max(1.2, std::min(w, h) * 0.08);
    // Fighters, bombers and air transport get a frame with rounded ends; other classes, including
    // unknown numbers, get a rectangle.
    const bool air = equipClass == 8 || equipClass == 9 || equipClass == 11;
    if (fill == kNoFill) {
        // The frame as an outline only, so what lies under it shows through.
        if (air) {
            // The path runs along the middle of the line, so it is moved in by half the line width
            // to keep the line within the rectangle. With h = 20 and lw = 2 the radius is 9 and
            // the left centre lies at x + 10.
            const double r = h / 2 - lw / 2;
            std::vector<PointF> outline;
            for (int i = 0; i <= 12; ++i) {
                // The left end, from the bottom through the far left to the top. The right end
                // then runs from the top to the bottom, and the step between the two loops draws
                // the straight upper side.
                double a = kPi / 2 + i * kPi / 12;
                outline.push_back({x + lw / 2 + r + r * std::cos(a), y + h / 2 + r * std::sin(a)});
            }
            for (int i = 0; i <= 12; ++i) {
                double a = -kPi / 2 + i * kPi / 12;
                outline.push_back({x + w - lw / 2 - r + r * std::cos(a), y + h / 2 + r * std::sin(a)});
            }
            // Repeating the first point draws the straight lower side and closes the frame.
            outline.push_back(outline.front());
            canvas.Path(outline, lw, ink);
        } else {
            // Moved in by half a line like the rounded frame, and the first corner is repeated to
            // close the path.
            canvas.Path({{x + lw / 2, y + lw / 2},
                         {x + w - lw / 2, y + lw / 2},
                         {x + w - lw / 2, y + h - lw / 2},
                         {x + lw / 2, y + h - lw / 2},
                         {x + lw / 2, y + lw / 2}},
                        lw, ink);
        }
    } else if (air) {
        // The border is what remains of an ink shape after a smaller fill shape is laid over it.
        // The inner corner radius is less by the line width, 9 and 7 for h = 20 and lw = 2, so the
        // border keeps its thickness round the corners.
        canvas.RoundRect(x, y, w, h, h * 0.45, ink);
        canvas.RoundRect(x + lw, y + lw, w - 2 * lw, h - 2 * lw, h * 0.45 - lw, fill);
    } else {
        // FillRect works in whole pixels, so position and size are rounded to the nearest one
        // instead of cut off. The ink goes first and the fill on top, as in the rounded form.
        canvas.FillRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), ink);
        canvas.FillRect(static_cast<int>(std::lround(x + lw)), static_cast<int>(std::lround(y + lw)),
                        static_cast<int>(std::lround(w - 2 * lw)), static_cast<int>(std::lround(h - 2 * lw)), fill);
    }
    // Marks of classes 1, 3 and 4 run corner to corner of the frame's inside.
    Box inner{x + lw, y + lw, w - 2 * lw, h - 2 * lw};
    // Rounded frames have no corners to run to, so the mark gets a smaller box that keeps it clear
    // of the curved ends: 0.14 of the width at the sides, a tenth of the height above and below.
    if (air) inner = Box{x + w * 0.14, y + h * 0.1, w * 0.72, h * 0.8};
    // Must follow the frame, since the fill would otherwise cover the mark.
    ClassMark(canvas, inner, equipClass, ink, lw);
}

}  // namespace datakit
