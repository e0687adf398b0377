// Drawing for the data kit: blending, anti-aliased shapes and FreeType text.
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace datakit {

namespace {

// Raising this makes edges smoother but costs time in each sub-row loop. FillContours and
// RoundRectGradient both divide by it, so a full pixel in FillContours counts kSub * kSub = 16
// samples.
constexpr int kSub = 4;  // sub-samples per pixel in each direction
constexpr double kPi = 3.14159265358979323846;

// The fonts the kit draws with: the Liberation faces the game's own text
// drawing uses, found the same way.
class FontLibrary {
public:
    // One per thread: FreeType faces are not shared between threads.
    static FontLibrary& Get() {
        // Built at a thread's first text call and destroyed when that thread ends, so each new
        // thread that draws text opens its fonts afresh.
        thread_local FontLibrary library;
        return library;
    }

    // Opens a face on first use and keeps it in faces_ for the life of the thread. The library
    // owns the returned handle, so callers must not release it. Null comes back only when FreeType
    // itself failed to start; a font file that can't be opened throws from Open instead.
    FT_Face Face(FontFace face, int size) {
        FT_Face f = faces_[static_cast<int>(face)];
        if (f == nullptr) {
            f = Open(face);
            faces_[static_cast<int>(face)] = f;
        }
        // The cached face is shared by all sizes, so the size has to be set again on each call,
        // and it holds only until the next call for the same face. A width of 0 means the same as
        // the height, and sizes below 4 are raised to 4.
        if (f != nullptr) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(std::max(size, 4)));
        return f;
    }

private:
    FontLibrary() {
        // A null library marks the failed start; Open then returns null, and the text methods
        // measure 0 or draw nothing.
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FontLibrary() {
        // Faces belong to the library, so they have to be released before it is.
        for (FT_Face f : faces_)
            if (f != nullptr) FT_Done_Face(f);
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }

    FT_Face Open(FontFace face) {
        if (library_ == nullptr) return nullptr;
        // Indexed by the value of FontFace, so the order here must match the enum.
        static const char* const kFiles[] = {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf",
                                             "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"};
        const char* env = std::getenv("TFX_FONT_DIR");
        // The folder from the environment is tried first, so it overrides the installed fonts. An
        // unset or empty variable is skipped by the loop.
        const char* dirs[] = {env, "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"};
        for (const char* dir : dirs) {
            if (dir == nullptr || *dir == '\0') continue;
            std::string path = std::string(dir) + "/" + kFiles[static_cast<int>(face)];
            FT_Face f = nullptr;
            if (FT_New_Face(library_, path.c_str(), 0, &f) == 0) return f;
        }
        // Reached when none of the folders gave a usable file. Throwing stops the run instead of
        // leaving pictures without their text.
        throw std::runtime_error(std::string("font not found: ") + kFiles[static_cast<int>(face)] +
                                 " (install fonts-liberation2 or set TFX_FONT_DIR)");
    }

    FT_Library library_ = nullptr;
    FT_Face faces_[4] = {nullptr, nullptr, nullptr, nullptr};
};

// Windows-1252 to Unicode for the characters that differ from Latin-1.
unsigned CodePoint(unsigned char c) {
    // Indexed by the byte minus 0x80: byte 0x93 takes entry 19, the opening double quote 0x201C.
    // The five bytes without a character in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
    // themselves.
    static const unsigned short kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                             0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : c;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
    // The fraction becomes a weight of 0..256, not 0..255, so that t = 1 gives exactly b and t = 0
    // exactly a. Values of t outside 0..1 are clamped.
    const int k = static_cast<int>(std::clamp(t, 0.0, 1.0) * 256.0 + 0.5);
    // Adding 128 before the shift rounds to nearest: from 0 to 255 at k = 128 this is (32640 +
    // 128) >> 8 = 128. The difference may be negative, which relies on the shift rounding down.
    auto ch = [k](int x, int y) { return x + (((y - x) * k + 128) >> 8); };
    return MakeRgb(ch(Red(a), Red(b)), ch(Green(a), Green(b)), ch(Blue(a), Blue(b)));
}

Rgb Shade(Rgb c, double amount) { return amount >= 0 ? Mix(c, 0xFFFFFF, amount) : Mix(c, 0x000000, -amount); }

Rgb Desaturate(Rgb c, double amount) {
    // The weights add up to 100, so white stays 255 and greys keep their value; pure red becomes
    // 7650 / 100 = 76.
    int grey = (Red(c) * 30 + Green(c) * 59 + Blue(c) * 11) / 100;
    return Mix(c, MakeRgb(grey, grey, grey), amount);
}

// Pixels start as 0, transparent black, so the first Blend on each one stores its colour unmixed.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

// Replaces the pixel, alpha included, where Blend would mix with it. Positions outside the canvas
// are ignored.
void Canvas::Set(int x, int y, Rgb colour, int alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] =
        (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | (colour & 0xFFFFFF);
}

// The shapes, text and canvas copies all end here, so this bounds test is what lets them run over
// the edges. Zero or negative coverage leaves the pixel untouched.
void Canvas::Blend(int x, int y, Rgb colour, int alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    if (alpha > 255) alpha = 255;
    uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
    const int da = static_cast<int>(p >> 24);
    // An opaque source hides what was there, and a transparent destination has no colour worth
    // mixing, so both cases store the source directly. The second keeps the hidden colour of an
    // empty pixel from bleeding into soft edges.
    if (alpha == 255 || da == 0) {
        p = (static_cast<uint32_t>(alpha) << 24) | (colour & 0xFFFFFF);
        return;
    }
    // Straight-alpha "over" in integers: oa = sa + da (1 - sa).
    const int wd = da * (255 - alpha);  // destination weight x 255
    const int ws = alpha * 255;         // source weight x 255
    // Never 0, because alpha is at least 1 here, so the divisions below are sound. For alpha 128
    // over a pixel of alpha 128: ws = 32640, wd = 16256, total = 48896, and the new alpha is 49023
    // / 255 = 192. A channel of 200 over 100 becomes 167.
    const int total = ws + wd;
    auto channel = [&](int s, int d) { return (s * ws + d * wd + total / 2) / total; };
    const int oa = (total + 127) / 255;
    p = (static_cast<uint32_t>(std::min(oa, 255)) << 24) |
        (static_cast<uint32_t>(channel(Red(colour), static_cast<int>((p >> 16) & 255))) << 16) |
        (static_cast<uint32_t>(channel(Green(colour), static_cast<int>((p >> 8) & 255))) << 8) |
        static_cast<uint32_t>(channel(Blue(colour), static_cast<int>(p & 255)));
}

// Overwrites all pixels without blending. The alpha is shifted in unclamped, so it has to be
// within 0..255.
void Canvas::Clear(Rgb colour, int alpha) {
    const uint32_t v = (static_cast<uint32_t>(alpha) << 24) | (colour & 0xFFFFFF);
    std::fill(pixels_.begin(), pixels_.end(), v);
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb colour, int alpha) {
    // The rectangle is clipped before the loops, so a large one costs no more than the canvas; a
    // zero or negative width or height draws nothing.
    for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) Blend(i, j, colour, alpha);
}

void Canvas::VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 lets the last row reach the bottom colour exactly: 5 rows use 0, 0.25,
        // 0.5, 0.75 and 1. A single row takes the top colour and avoids dividing by zero.
        Rgb c = Mix(top, bottom, h > 1 ? static_cast<double>(j) / (h - 1) : 0.0);
        FillRect(x, y + j, w, 1, c);
    }
}

void Canvas::HGradient(int x, int y, int w, int h, Rgb left, Rgb right) {
    for (int i = 0; i < w; ++i) {
        Rgb c = Mix(left, right, w > 1 ? static_cast<double>(i) / (w - 1) : 0.0);
        FillRect(x + i, y, 1, h, c);
    }
}

void Canvas::Frame(int x, int y, int w, int h, Rgb colour, int thickness, int alpha) {
    for (int t = 0; t < thickness; ++t) {
        FillRect(x + t, y + t, w - 2 * t, 1, colour, alpha);
        FillRect(x + t, y + h - 1 - t, w - 2 * t, 1, colour, alpha);
        // The sides start one pixel below the top row and stop one above the bottom row, so
        // corners are blended once. With a translucent colour a second pass would show as darker
        // or denser corners.
        FillRect(x + t, y + t + 1, 1, h - 2 * t - 2, colour, alpha);
        FillRect(x + w - 1 - t, y + t + 1, 1, h - 2 * t - 2, colour, alpha);
    }
}

void Canvas::Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int thickness) {
    for (int t = 0; t < thickness; ++t) {
        FillRect(x + t, y + t, w - 2 * t, 1, light);
        // The light left edge runs down through the bottom left corner and the light top edge
        // keeps the top right one, so the dark edges start one pixel in from both. The bottom
        // right corner is dark.
        FillRect(x + t, y + t + 1, 1, h - 2 * t - 1, light);
        FillRect(x + t + 1, y + h - 1 - t, w - 2 * t - 1, 1, dark);
        FillRect(x + w - 1 - t, y + t + 1, 1, h - 2 * t - 1, dark);
    }
}

// Scanline fill: each pixel row is cut into kSub sub-rows, the contour edges crossing a sub-row
// are sorted by x, and the spans between them add sample counts to coverage. The row is then
// blended once per pixel. Contours are closed implicitly from last point to first. With nonZero,
// overlapping contours of the same direction merge and opposite ones cut holes; otherwise inside
// and outside alternate at each crossing.
void Canvas::FillContours(const std::vector<std::vector<PointF>>& contours, Rgb colour, int alpha, bool nonZero) {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& c : contours)
        for (const PointF& p : c) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    // True when no contour has a point, since the bounds then still hold their starting values.
    if (minX > maxX) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;
    const int span = x1 - x0 + 1;
    std::vector<int> coverage(static_cast<size_t>(span));
    struct Crossing {
        double x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0);
        for (int s = 0; s < kSub; ++s) {
            // Sampled at the middle of the sub-row: row 10 is sampled at 10.125, 10.375, 10.625
            // and 10.875.
            const double sy = y + (s + 0.5) / kSub;
            crossings.clear();
            for (const auto& c : contours) {
                const size_t n = c.size();
                for (size_t i = 0; i < n; ++i) {
                    const PointF& a = c[i];
                    const PointF& b = c[(i + 1) % n];
                    // One end is inclusive and the other exclusive, so a vertex lying exactly on
                    // the sample row is counted once where two edges pass through it. Horizontal
                    // edges never qualify, which also keeps the division below from being by zero.
                    if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                        double t = (sy - a.y) / (b.y - a.y);
                        crossings.push_back({a.x + t * (b.x - a.x), a.y < b.y ? 1 : -1});
                    }
                }
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                const bool inside = nonZero ? winding != 0 : (i % 2) == 0;
                if (!inside) continue;
                const double xa = crossings[i].x - x0, xb = crossings[i + 1].x - x0;
                // Gives the first sub-column whose centre is at or right of the crossing: xa = 0.6
                // gives ceil(1.9) = 2, with its centre at 0.625. The end uses the same rule and is
                // exclusive, so shapes sharing an edge never claim the same sample.
                int ca = static_cast<int>(std::ceil(xa * kSub - 0.5));
                int cb = static_cast<int>(std::ceil(xb * kSub - 0.5));
                // Spans can reach beyond the clipped columns when the shape lies partly off the
                // canvas; without the clamps coverage would be indexed out of range.
                ca = std::max(ca, 0);
                cb = std::min(cb, span * kSub);
                if (ca >= cb) continue;
                // Partial first and last pixels, whole ones between.
                const int pa = ca / kSub, pb = (cb - 1) / kSub;
                if (pa == pb) {
                    coverage[static_cast<size_t>(pa)] += cb - ca;
                } else {
                    coverage[static_cast<size_t>(pa)] += kSub * (pa + 1) - ca;
                    for (int px = pa + 1; px < pb; ++px) coverage[static_cast<size_t>(px)] += kSub;
                    coverage[static_cast<size_t>(pb)] += cb - kSub * pb;
                }
            }
        }
        for (int i = 0; i < span; ++i)
            if (coverage[static_cast<size_t>(i)] > 0)
                Blend(x0 + i, y, colour, alpha * coverage[static_cast<size_t>(i)] / (kSub * kSub));
    }
}

void Canvas::Polygon(const std::vector<PointF>& points, Rgb colour, int alpha) {
    // Fewer than three points enclose no area.
    if (points.size() < 3) return;
    FillContours({points}, colour, alpha, true);
}

namespace {
std::vector<PointF> EllipsePoints(double cx, double cy, double rx, double ry) {
    // About one point per 2.5 pixels of outline: a radius of 20 gives 50 points. The limits keep
    // tiny ellipses round and large ones cheap.
    const int n = std::clamp(static_cast<int>(std::max(rx, ry) * 2.5), 16, 256);
    std::vector<PointF> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return points;
}
}  // namespace

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Rgb colour, int alpha) {
    if (rx <= 0 || ry <= 0) return;
    FillContours({EllipsePoints(cx, cy, rx, ry)}, colour, alpha, true);
}

// The stroke is centred on the given radii, half the width to each side.
void Canvas::Ring(double cx, double cy, double rx, double ry, double width, Rgb colour, int alpha) {
    if (rx <= 0 || ry <= 0) return;
    std::vector<PointF> outer = EllipsePoints(cx, cy, rx + width / 2, ry + width / 2);
    // The floor keeps the inner radii positive when the stroke is wider than the ellipse; the hole
    // then all but vanishes and a filled shape remains.
    std::vector<PointF> inner = EllipsePoints(cx, cy, std::max(rx - width / 2, 0.01), std::max(ry - width / 2, 0.01));
    // The inner outline has to run the other way, so that the windings add up to 0 inside it and
    // the non-zero fill leaves the hole open.
    std::reverse(inner.begin(), inner.end());
    FillContours({outer, inner}, colour, alpha, true);
}

void Canvas::RoundRect(double x, double y, double w, double h, double r, Rgb colour, int alpha) {
    // A radius above half the shorter side would make the corner arcs overlap.
    r = std::min({r, w / 2, h / 2});
    std::vector<PointF> points;
    const int steps = std::max(3, static_cast<int>(r));
    auto corner = [&](double cx, double cy, double start) {
        for (int i = 0; i <= steps; ++i) {
            double a = start + (kPi / 2) * i / steps;
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    };
    if (r <= 0) {
        points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    } else {
        // The arcs go round from the top right by way of the bottom right and bottom left to the
        // top left. The straight sides aren't added; they arise from joining the end of one arc to
        // the start of the next.
        corner(x + w - r, y + r, -kPi / 2);
        corner(x + w - r, y + h - r, 0);
        corner(x + r, y + h - r, kPi / 2);
        corner(x + r, y + r, kPi);
    }
    FillContours({points}, colour, alpha, true);
}

// Works out the rounding row by row instead of through FillContours, because each row has its own
// colour.
void Canvas::RoundRectGradient(int x, int y, int w, int h, double r, Rgb top, Rgb bottom) {
    r = std::min({r, w / 2.0, h / 2.0});
    // How far the rounded edge lies in from the straight side at height yy, from the circle
    // equation. With r = 10 and yy = 2, d is 8 and the inset 10 - sqrt(100 - 64) = 4; between the
    // corner bands it is 0.
    auto inset = [&](double yy) {
        double d = yy < r ? r - yy : (yy > h - r ? yy - (h - r) : 0.0);
        return d > 0 ? r - std::sqrt(std::max(0.0, r * r - d * d)) : 0.0;
    };
    for (int j = 0; j < h; ++j) {
        const Rgb colour = Mix(top, bottom, h > 1 ? static_cast<double>(j) / (h - 1) : 0.0);
        double insets[kSub];
        // Named for the spans: the widest sub-row has the smallest inset and the narrowest the
        // largest. Pixels between the two are partly covered.
        double widest = 1e9, narrowest = 0;
        for (int s = 0; s < kSub; ++s) {
            insets[s] = inset(j + (s + 0.5) / kSub);
            widest = std::min(widest, insets[s]);
            narrowest = std::max(narrowest, insets[s]);
        }
        // From full0 on, all sub-rows cover the pixel. For the top row at r = 10 the insets run
        // from about 8.42 down to 5.91, so full0 is 9 and pixels 5 to 8 go through the edge loop.
        const int full0 = static_cast<int>(std::ceil(narrowest)), full1 = w - full0;
        if (full1 > full0) FillRect(x + full0, y + j, full1 - full0, 1, colour);
        // The edge pixels: coverage from the sub-rows.
        for (int i = static_cast<int>(std::floor(widest)); i < full0 && i < w; ++i) {
            double cover = 0;
            // The share of pixel i lying right of the sub-row's inset: for i = 5 and an inset of
            // 5.91 it is 0.09.
            for (int s = 0; s < kSub; ++s) cover += std::clamp(i + 1 - insets[s], 0.0, 1.0);
            const int a = static_cast<int>(cover / kSub * 255 + 0.5);
            Blend(x + i, y + j, colour, a);
            // Mirrors the pixel to the right side. In an odd width the middle pixel is its own
            // mirror and must not be blended twice.
            if (w - 1 - i != i) Blend(x + w - 1 - i, y + j, colour, a);
        }
    }
}

void Canvas::Line(double x0, double y0, double x1, double y1, double width, Rgb colour, int alpha) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction, so nothing is drawn and the division below is
    // avoided.
    if (len <= 0) return;
    // The direction turned by a right angle and scaled to half the width: from (0,0) to (10,0)
    // with width 4 it is (0,2), giving corners 2 above and 2 below.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour, alpha);
}

// Collects a rectangle per segment and a disc per inner point and fills them in one go, so a
// translucent stroke doesn't get denser where the pieces overlap. The two ends stay square, and
// fewer than two points draw nothing.
void Canvas::Path(const std::vector<PointF>& points, double width, Rgb colour, int alpha) {
    std::vector<std::vector<PointF>> contours;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        double dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
        double len = std::sqrt(dx * dx + dy * dy);
        if (len <= 0) continue;
        double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        contours.push_back({{points[i].x + nx, points[i].y + ny},
                            {points[i + 1].x + nx, points[i + 1].y + ny},
                            {points[i + 1].x - nx, points[i + 1].y - ny},
                            {points[i].x - nx, points[i].y - ny}});
    }
    for (size_t i = 1; i + 1 < points.size(); ++i)
        contours.push_back(EllipsePoints(points[i].x, points[i].y, width / 2, width / 2));
    // Non-zero winding, so the overlapping pieces fill once.
    for (auto& c : contours) {
        // Twice the signed area, whose sign tells the direction of the contour. The rectangles
        // above come out negative and the discs positive; left like that, their windings would
        // cancel to 0 where they overlap and leave holes at the joints.
        double area = 0;
        for (size_t i = 0; i < c.size(); ++i) {
            const PointF& a = c[i];
            const PointF& b = c[(i + 1) % c.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if (area < 0) std::reverse(c.begin(), c.end());
    }
    FillContours(contours, colour, alpha, true);
}

void Canvas::Grain(int x, int y, int w, int h, double amount, uint32_t seed) {
    uint32_t state = seed * 2654435761u + 12345u;
    for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) {
            // Stepped before the transparency test, so a pixel's grain depends on the seed and its
            // place in the clipped rectangle, not on which pixels are empty. The unsigned
            // arithmetic wraps on purpose.
            state = state * 1664525u + 1013904223u;
            // Sixteen bits of the state scaled to -1..1, so Shade darkens about as often as it
            // lightens.
            double v = ((state >> 8) & 0xFFFF) / 65535.0 * 2 - 1;
            uint32_t& p = pixels_[static_cast<size_t>(j) * width_ + i];
            if ((p >> 24) == 0) continue;
            Rgb c = Shade(p & 0xFFFFFF, v * amount);
            // Only the colour changes; the alpha is kept, so soft edges stay as they were.
            p = (p & 0xFF000000u) | c;
        }
}

namespace {

// Lays out the text glyph by glyph with kerning: for each glyph, loaded with
// the flags, the callback gets the face (its slot holds the glyph) and the pen
// position in 26.6 pixels. Returns the pen after the last glyph.
template <class Glyph>
long LayOut(FT_Face f, const std::string& text, long pen, FT_Int32 flags, Glyph glyph) {
    FT_UInt previous = 0;
    for (unsigned char ch : text) {
        FT_UInt index = FT_Get_Char_Index(f, CodePoint(ch));
        // Index 0 stands for a character the font lacks, which has no kerning pairs.
        if (previous != 0 && index != 0 && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Get_Kerning(f, previous, index, FT_KERNING_DEFAULT, &k);
            pen += k.x;
        }
        previous = index;
        // A glyph that fails to load is left out and takes no space. Each load replaces the one in
        // the face's slot, so the callback has to finish with it before returning.
        if (FT_Load_Glyph(f, index, flags) != 0) continue;
        glyph(f, pen);
        pen += f->glyph->advance.x;
    }
    return pen;
}

}  // namespace

int Canvas::TextWidth(const std::string& text, FontFace face, int size) const {
    FT_Face f = FontLibrary::Get().Face(face, size);
    if (f == nullptr) return 0;
    // The same walk as in Text but without rendering, so measured and drawn advances agree.
    const long pen = LayOut(f, text, 0, FT_LOAD_DEFAULT, [](FT_Face, long) {});
    // Rounds from 1/64 pixels to the nearest whole one: 350 gives 382 >> 6 = 5.
    return static_cast<int>((pen + 32) >> 6);
}

void Canvas::Text(int x, int baseline, const std::string& text, FontFace face, int size, Rgb colour, int alpha) {
    FT_Face f = FontLibrary::Get().Face(face, size);
    if (f == nullptr) return;
    LayOut(f, text, static_cast<long>(x) << 6, FT_LOAD_RENDER, [&](FT_Face g, long pen) {
        const FT_Bitmap& bm = g->glyph->bitmap;
        // The pen is rounded to a whole pixel, then the glyph's own offset is added. The pen
        // itself keeps its fraction, so rounding errors don't add up along the text.
        const int left = static_cast<int>((pen + 32) >> 6) + g->glyph->bitmap_left;
        // FreeType measures bitmap_top upwards from the baseline while canvas rows count
        // downwards, hence the subtraction.
        const int top = baseline - g->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                // Rows are pitch bytes apart, which can be more than the width. Each byte is a
                // coverage of 0..255.
                int v = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                if (v > 0) Blend(left + static_cast<int>(col), top + static_cast<int>(row), colour, v * alpha / 255);
            }
    });
}

void Canvas::TextCentred(int x, int y, int w, int h, const std::string& text, FontFace face, int size, Rgb colour) {
    int tw = TextWidth(text, face, size);
    // Capitals are taken as 0.68 of the size. For size 20 in a box 30 high that is 14, so the
    // baseline falls at y + 22 with 8 pixels free above and below. Descenders aren't counted.
    int capHeight = static_cast<int>(std::lround(size * 0.68));
    Text(x + (w - tw) / 2, y + (h + capHeight) / 2, text, face, size, colour);
}

int Canvas::FitTextSize(const std::string& text, FontFace face, int maxSize, int width) const {
    // Tries one size after another downwards and stops at 6, so text can still be too wide at that
    // size. A maxSize of 6 or less is returned unchanged.
    int size = maxSize;
    while (size > 6 && TextWidth(text, face, size) > width) --size;
    return size;
}

void Canvas::TextShadowed(int x, int baseline, const std::string& text, FontFace face, int size, Rgb colour,
                          Rgb shadow) {
    // The shadow has to go first, or it would cover the text.
    Text(x + 1, baseline + 1, text, face, size, shadow, 200);
    Text(x, baseline, text, face, size, colour);
}

void Canvas::Draw(const Canvas& source, int x, int y) { DrawPart(source, 0, 0, source.width_, source.height_, x, y); }

void Canvas::DrawPart(const Canvas& source, int sx, int sy, int w, int h, int x, int y) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // At doesn't check its position, so parts outside the source are skipped here; those
            // outside this canvas are dropped by Blend.
            if (sx + i < 0 || sy + j < 0 || sx + i >= source.width_ || sy + j >= source.height_) continue;
            uint32_t p = source.At(sx + i, sy + j);
            Blend(x + i, y + j, p & 0xFFFFFF, static_cast<int>(p >> 24));
        }
}

}  // namespace datakit
