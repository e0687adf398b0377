// A picture being drawn by the data kit: straight RGBA pixels with blending,
// anti-aliased shapes and text. Shapes are filled with 4 x 4 sub-samples per
// pixel, so edges are smooth; a colour-keyed picture later turns every pixel
// that is less than half covered into the key colour (see ArtOutput).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

// 0xRRGGBB.
using Rgb = uint32_t;

inline constexpr uint8_t Red(Rgb c) { return static_cast<uint8_t>(c >> 16); }
inline constexpr uint8_t Green(Rgb c) { return static_cast<uint8_t>(c >> 8); }
inline constexpr uint8_t Blue(Rgb c) { return static_cast<uint8_t>(c); }
inline constexpr Rgb MakeRgb(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}
// The colour t of the way from a to b (t 0..1).
Rgb Mix(Rgb a, Rgb b, double t);
// Lighter (amount > 0) or darker (amount < 0), amount -1..1.
Rgb Shade(Rgb c, double amount);
// The same colour without its saturation, a fraction 0..1 of the way to grey.
Rgb Desaturate(Rgb c, double amount);

struct PointF {
    double x;
    double y;
};

enum class FontFace { Serif, SerifBold, Sans, SansBold };

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // 0xAARRGGBB, straight (not premultiplied) colour.
    uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, Rgb colour, int alpha = 255);
    // Lays colour over the pixel with the given coverage (0..255).
    void Blend(int x, int y, Rgb colour, int alpha);

    void Clear(Rgb colour, int alpha = 0);
    void FillRect(int x, int y, int w, int h, Rgb colour, int alpha = 255);
    void VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
    void HGradient(int x, int y, int w, int h, Rgb left, Rgb right);
    // A border of the given thickness inside the rectangle.
    void Frame(int x, int y, int w, int h, Rgb colour, int thickness = 1, int alpha = 255);
    // Light top and left edges, dark bottom and right edges (raised); swap the
    // two colours for a sunken look.
    void Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int thickness = 1);
    // A rectangle with rounded corners of radius r.
    void RoundRect(double x, double y, double w, double h, double r, Rgb colour, int alpha = 255);
    // The same shape filled with a vertical gradient, row by row.
    void RoundRectGradient(int x, int y, int w, int h, double r, Rgb top, Rgb bottom);
    void Polygon(const std::vector<PointF>& points, Rgb colour, int alpha = 255);
    void Ellipse(double cx, double cy, double rx, double ry, Rgb colour, int alpha = 255);
    // An ellipse outline of the given width.
    void Ring(double cx, double cy, double rx, double ry, double width, Rgb colour, int alpha = 255);
    // A straight stroke with square ends.
    void Line(double x0, double y0, double x1, double y1, double width, Rgb colour, int alpha = 255);
    // A polyline of strokes with round joints.
    void Path(const std::vector<PointF>& points, double width, Rgb colour, int alpha = 255);
    // Deterministic grain: each pixel of the rectangle is lightened or
    // darkened by up to amount (0..1) from a generator seeded by seed.
    void Grain(int x, int y, int w, int h, double amount, uint32_t seed);

    // Text. Size is the pixel height of the em square; the box variants align
    // the text's ink inside a rectangle.
    int TextWidth(const std::string& text, FontFace face, int size) const;
    void Text(int x, int baseline, const std::string& text, FontFace face, int size, Rgb colour, int alpha = 255);
    // Centred in the rectangle horizontally and vertically (by cap height).
    void TextCentred(int x, int y, int w, int h, const std::string& text, FontFace face, int size, Rgb colour);
    // The largest size up to maxSize at which the text fits the width.
    int FitTextSize(const std::string& text, FontFace face, int maxSize, int width) const;
    // Text with a one-pixel dark shadow below and right.
    void TextShadowed(int x, int baseline, const std::string& text, FontFace face, int size, Rgb colour, Rgb shadow);

    // Copies another canvas over this one at (x, y), blending by its alpha.
    void Draw(const Canvas& source, int x, int y);
    // Copies a rectangle of another canvas.
    void DrawPart(const Canvas& source, int sx, int sy, int w, int h, int x, int y);

private:
    // Fills the coverage of a set of closed contours (even-odd) and blends.
    void FillContours(const std::vector<std::vector<PointF>>& contours, Rgb colour, int alpha, bool nonZero);

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
};

}  // namespace datakit
