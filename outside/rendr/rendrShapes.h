// Anti-aliased shapes, painted pixel by pixel from the pixel centre's
// distance to the shape, so a shape cut by a tile edge or the screen edge is
// painted exactly as it would be whole: tiles join without seams and frames
// repeat to the bit.
//
// A target offers its rectangle in the shape's coordinates (X0, Y0, W, H)
// and Blend (index x, index y, colour, opacity / 256).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rendrPixels.h"

namespace rendr {

// An RGB working picture: a tile of the map being built.
struct RgbCanvas {
    int X0 = 0, Y0 = 0, W = 0, H = 0;
    Rgb* px = nullptr;
    Rgb& At(int ix, int iy) { return px[iy * W + ix]; }
    void Blend(int ix, int iy, Rgb c, int a) {
        Rgb& p = At(ix, iy);
        p = a >= 256 ? c : Mix(p, c, a);
    }
};

// 5-6-5 pixels: a frame or a sprite.
struct PixelCanvas {
    int X0 = 0, Y0 = 0, W = 0, H = 0;
    uint16_t* px = nullptr;
    int pitch = 0;  // in pixels
    uint16_t& At(int ix, int iy) { return px[iy * pitch + ix]; }
    void Blend(int ix, int iy, Rgb c, int a) {
        uint16_t& p = At(ix, iy);
        p = a >= 256 ? Pack565(c) : BlendFast565(p, Pack565(c), static_cast<uint32_t>(a) >> 3);
    }
};

namespace shapes {

// Opacity for a signed distance (negative inside), one pixel of soft edge.
inline int Coverage(double d) {
    if (d <= -0.5) return 256;
    if (d >= 0.5) return 0;
    return static_cast<int>((0.5 - d) * 256.0);
}

template <class T, class F>
void ForBox(T& t, double minX, double minY, double maxX, double maxY, F&& f) {
    int x0 = std::max(t.X0, static_cast<int>(std::floor(minX)) - 1);
    int y0 = std::max(t.Y0, static_cast<int>(std::floor(minY)) - 1);
    int x1 = std::min(t.X0 + t.W - 1, static_cast<int>(std::ceil(maxX)) + 1);
    int y1 = std::min(t.Y0 + t.H - 1, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) f(x, y, x + 0.5, y + 0.5);
}

template <class T>
void Disc(T& t, double cx, double cy, double r, Rgb c, int alpha = 256) {
    const double inner = r > 0.5 ? (r - 0.5) * (r - 0.5) : 0.0, outer = (r + 0.5) * (r + 0.5);
    ForBox(t, cx - r, cy - r, cx + r, cy + r, [&](int x, int y, double px, double py) {
        double d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        if (d2 >= outer) return;
        int a = d2 <= inner ? alpha : Coverage(std::sqrt(d2) - r) * alpha / 256;
        if (a > 0) t.Blend(x - t.X0, y - t.Y0, c, a);
    });
}

// A ring of the given width centred on radius r.
template <class T>
void Ring(T& t, double cx, double cy, double r, double width, Rgb c, int alpha = 256) {
    double outer = r + width / 2;
    ForBox(t, cx - outer, cy - outer, cx + outer, cy + outer, [&](int x, int y, double px, double py) {
        double d = std::fabs(std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r) - width / 2;
        int a = Coverage(d) * alpha / 256;
        if (a > 0) t.Blend(x - t.X0, y - t.Y0, c, a);
    });
}

inline double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    double vx = bx - ax, vy = by - ay;
    double len2 = vx * vx + vy * vy;
    double s = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0;
    s = s < 0 ? 0 : (s > 1 ? 1 : s);
    double dx = px - (ax + s * vx), dy = py - (ay + s * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// A line of the given width with round ends.
template <class T>
void Line(T& t, double ax, double ay, double bx, double by, double width, Rgb c, int alpha = 256) {
    double h = width / 2;
    ForBox(t, std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h, std::max(ay, by) + h,
           [&](int x, int y, double px, double py) {
               double d = SegmentDistance(px, py, ax, ay, bx, by) - h;
               int a = Coverage(d) * alpha / 256;
               if (a > 0) t.Blend(x - t.X0, y - t.Y0, c, a);
           });
}

struct Point {
    double x, y;
};

// A convex polygon, corners in either order.
template <class T>
void ConvexPolygon(T& t, const Point* p, int n, Rgb c, int alpha = 256) {
    if (n < 3) return;
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    double sign = area >= 0 ? 1.0 : -1.0;
    ForBox(t, minX, minY, maxX, maxY, [&](int x, int y, double px, double py) {
        double d = -1e9;
        for (int i = 0; i < n; ++i) {
            const Point& a = p[i];
            const Point& b = p[(i + 1) % n];
            double ex = b.x - a.x, ey = b.y - a.y;
            double len = std::sqrt(ex * ex + ey * ey);
            if (len <= 0) continue;
            // Outward distance from the edge.
            double dist = sign * ((px - a.x) * ey - (py - a.y) * ex) / len;
            d = std::max(d, dist);
        }
        int a = Coverage(d) * alpha / 256;
        if (a > 0) t.Blend(x - t.X0, y - t.Y0, c, a);
    });
}

// A rectangle with rounded corners (x1, y1: the far edges).
template <class T>
void RoundRect(T& t, double x0, double y0, double x1, double y1, double radius, Rgb c, int alpha = 256) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    ForBox(t, x0, y0, x1, y1, [&](int x, int y, double px, double py) {
        double qx = std::max(std::fabs(px - cx) - hx, 0.0), qy = std::max(std::fabs(py - cy) - hy, 0.0);
        double inside = std::min(std::max(std::fabs(px - cx) - hx, std::fabs(py - cy) - hy), 0.0);
        double d = std::sqrt(qx * qx + qy * qy) + inside - radius;
        int a = Coverage(d) * alpha / 256;
        if (a > 0) t.Blend(x - t.X0, y - t.Y0, c, a);
    });
}

// An ellipse's outline of the given width (or, with width 0, the filled
// ellipse); distances are approximate but smooth.
template <class T>
void Ellipse(T& t, double cx, double cy, double rx, double ry, double width, Rgb c, int alpha = 256) {
    double m = std::min(rx, ry);
    ForBox(t, cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width,
           [&](int x, int y, double px, double py) {
               double k = std::sqrt(((px - cx) / rx) * ((px - cx) / rx) + ((py - cy) / ry) * ((py - cy) / ry));
               double d = (k - 1) * m;
               if (width > 0) d = std::fabs(d) - width / 2;
               int a = Coverage(d) * alpha / 256;
               if (a > 0) t.Blend(x - t.X0, y - t.Y0, c, a);
           });
}

// An axis-aligned rectangle with hard edges (x1, y1 exclusive).
template <class T>
void Rect(T& t, int x0, int y0, int x1, int y1, Rgb c, int alpha = 256) {
    int ax = std::max(x0, t.X0), ay = std::max(y0, t.Y0);
    int bx = std::min(x1, t.X0 + t.W), by = std::min(y1, t.Y0 + t.H);
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x) t.Blend(x - t.X0, y - t.Y0, c, alpha);
}

}  // namespace shapes
}  // namespace rendr
