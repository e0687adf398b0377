// The painter registry, the shared pieces and the general painters: buttons,
// icon strips, popups, wells, plates, cursors and small widgets.
#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "Painters.h"

namespace datakit {

using namespace style;

// Turns an art entry into a finished picture: PaintArt finds the painter by name, makes a canvas
// of the entry's size and lets the painter fill it. The table of painters is built once, on the
// first lookup. The Draw helpers paint into a rectangle of a canvas they are given and are shared
// between painters; DrawButtonFrame also returns the ink and offset its caller needs for the
// symbol. Bad parameters end in the entry's Fail, and the code after such a call counts on it not
// returning.
uint32_t Seed(const std::string& text) {
    // This is 32-bit FNV-1a: the start value is its offset basis, and an empty text returns it
    // unchanged.
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned char keeps values from 0x80 up from being sign-extended, which
    // would make the result depend on the platform. Overflow is wanted, and for unsigned numbers
    // it wraps by definition.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

int NationOfCodeImpl(const std::string& code) {
    // Codes are compared from index 1, because 0 is the answer for no match. The result can be
    // used directly as a nation number.
    for (int i = 1; i <= 5; ++i)
        if (code == kNationCode[i]) return i;
    return 0;
}

namespace style {
int NationOfCode(const std::string& code) { return NationOfCodeImpl(code); }

// Maps a sheet column to a look. The order depends on the kind of button, so column 3 is
// DisabledOn for a toggle but Hover for a push button.
ButtonLook ButtonColumnLook(int column, bool toggle, bool hover) {
    if (toggle) {
        static const ButtonLook looks[] = {ButtonLook::Normal,     ButtonLook::On,    ButtonLook::Disabled,
                                           ButtonLook::DisabledOn, ButtonLook::Hover, ButtonLook::HoverOn};
        (void)hover;
        // Columns outside the table are clamped to its ends, so the lookup stays within the array.
        return looks[std::clamp(column, 0, 5)];
    }
    static const ButtonLook looks[] = {ButtonLook::Normal, ButtonLook::Pressed, ButtonLook::Disabled, ButtonLook::Hover,
                                       ButtonLook::HoverPressed};
    // The push button table has five looks against six for toggles, hence the different upper
    // limit.
    return looks[std::clamp(column, 0, 4)];
}
}  // namespace style

// Reads groups such as "12,56,37,22;60,56,37,22" into rectangles, in the order written.
std::vector<Rect> ParseRects(const ArtEntry& entry, const std::string& key) {
    std::vector<Rect> out;
    std::string text = entry.Param(key);
    // An empty parameter gives an empty list, so callers can loop over the result without testing
    // for it.
    if (text.empty()) return out;
    for (const std::string& item : SplitList(text, ';')) {
        std::vector<std::string> v = SplitList(item, ',');
        if (v.size() != 4) entry.Fail(key + "= needs x,y,w,h groups separated by ';'");
        Rect r{ParseInt(v[0], entry.where, key.c_str()), ParseInt(v[1], entry.where, key.c_str()),
               ParseInt(v[2], entry.where, key.c_str()), ParseInt(v[3], entry.where, key.c_str())};
        // A rectangle may touch the right and lower edges but not cross them: in a picture 100
        // wide, x = 60 with w = 40 passes and x = 61 fails. Zero sizes are refused too.
        if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 || r.x + r.w > entry.Width() || r.y + r.h > entry.Height())
            entry.Fail(key + "= rectangle " + item + " does not fit the picture");
        out.push_back(r);
    }
    return out;
}

// Draws a raised panel as rings one pixel wide: shadow, dark brass, brass, dark face edge, then
// the face. The radius shrinks by one with each ring, which keeps the corners parallel.
void DrawPanel(Canvas& c, int x, int y, int w, int h, double radius, Rgb face) {
    c.RoundRect(x, y, w, h, radius, kPanelShadow);
    c.RoundRect(x + 1, y + 1, w - 2, h - 2, radius - 1, kBrassDark);
    c.RoundRect(x + 2, y + 2, w - 4, h - 4, radius - 2, kBrass);
    c.RoundRect(x + 3, y + 3, w - 6, h - 6, radius - 3, Shade(face, -0.35));
    // The face: a soft vertical gradient inside the trim.
    c.RoundRectGradient(x + 4, y + 4, w - 8, h - 8, std::max(0.0, radius - 4), Shade(face, 0.12), Shade(face, -0.25));
    // A half transparent highlight on the top row of the face. It starts 6 pixels in, 2 further
    // than the face itself.
    c.FillRect(x + 6, y + 4, w - 12, 1, Shade(face, 0.35), 160);
}

// Copies a picture onto the canvas with its corners rounded off, at its own size. What lies
// outside the corners keeps the pixels already on the canvas.
void DrawRounded(Canvas& c, const Canvas& source, int x, int y, double radius) {
    // Just the alpha of the mask is used: full inside, none in the corners, and possibly partial
    // along the curve.
    Canvas mask(source.Width(), source.Height());
    mask.RoundRect(0, 0, source.Width(), source.Height(), radius, 0xFFFFFF);
    for (int j = 0; j < source.Height(); ++j)
        for (int i = 0; i < source.Width(); ++i) {
            const int m = static_cast<int>(mask.At(i, j) >> 24);
            const uint32_t p = source.At(i, j);
            // The two alphas are multiplied and scaled back to 0 to 255, so the soft edge and the
            // source's own transparency both count: 128 with 200 gives 100.
            const int a = m * static_cast<int>(p >> 24) / 255;
            if (a > 0) c.Blend(x + i, y + j, p & 0xFFFFFF, a);
        }
}

// Draws a sunken field in which the program can place text or numbers.
void DrawWell(Canvas& c, int x, int y, int w, int h) {
    c.FillRect(x, y, w, h, kPanelDark);
    // The shadow at the top is at most 6 rows deep and shorter in low wells: a height of 22 gives
    // 6, a height of 6 gives 4.
    c.VGradient(x + 1, y + 1, w - 2, std::min(h - 2, 6), Shade(kPanelDark, -0.4), kPanelDark);
    c.Bevel(x, y, w, h, kPanelShadow, Shade(kPanelLight, -0.15), 1);
    // The brass frame lies one pixel outside the given rectangle, so a well needs that much free
    // room around it.
    c.Frame(x - 1, y - 1, w + 2, h + 2, kBrassDark, 1, 150);
}

void DrawParchment(Canvas& c, int x, int y, int w, int h, uint32_t seed) {
    c.VGradient(x, y, w, h, Shade(kParchment, 0.06), kParchmentDark);
    (void)seed;
    // Two frames, at the edge and 2 pixels in, form a double rule. Both stay inside the given
    // rectangle.
    c.Frame(x, y, w, h, Shade(kInkSoft, -0.2), 1);
    c.Frame(x + 2, y + 2, w - 4, h - 4, Shade(kParchmentDark, -0.12), 1);
}

namespace {

struct Theme {
    Rgb top, bottom, accent;
};

// An unknown or empty name falls through to the standard backdrop colours and is not reported.
Theme ThemeOf(const std::string& name) {
    if (name == "slate") return {0x2F3B47, 0x11161C, 0x8FA3B5};
    if (name == "sand") return {0x5C5038, 0x241E13, 0xD9C08A};
    if (name == "night") return {0x24304A, 0x0D121D, 0x8DA0C8};
    if (name == "snow") return {0x5E6A74, 0x262C33, 0xDDE6EE};
    if (name == "dusk") return {0x40343A, 0x150F14, 0xD3A98A};
    return {kBackTop, kBackBottom, kKhakiInk};
}

}  // namespace

// Draws a honeycomb of hexagons with flat tops, where size is the distance from the centre to a
// corner.
void DrawHexPattern(Canvas& c, int x, int y, int w, int h, double size, Rgb colour, int alpha) {
    const double kPi = 3.14159265358979323846;
    // Flat-topped hexagons interlock when columns are 1.5 sizes apart and rows the square root of
    // 3: for size 22 that is 33 and about 38.1.
    const double dx = size * 1.5, dy = size * std::sqrt(3.0);
    // Both loops start at -1 and run past the far side, so the cells cut by the edges are there as
    // well.
    for (int col = -1; col * dx < w + size; ++col)
        for (int row = -1; row * dy < h + size; ++row) {
            // Odd columns sit half a row lower, which makes the cells interlock. The test with & 1
            // is true for column -1 as well, so the pattern carries on across the left edge.
            double cx = x + col * dx, cy = y + row * dy + ((col & 1) ? dy / 2 : 0);
            std::vector<PointF> pts;
            // Seven points for six corners: the last falls on the first again, so the loop below
            // can join k to k + 1 without a special case.
            for (int k = 0; k <= 6; ++k)
                pts.push_back({cx + size * std::cos(k * kPi / 3), cy + size * std::sin(k * kPi / 3)});
            for (int k = 0; k < 6; ++k) {
                const PointF& a = pts[static_cast<size_t>(k)];
                const PointF& b = pts[static_cast<size_t>(k + 1)];
                // A side with an end more than a pixel outside the box is dropped whole, not
                // shortened. The pattern thus ends a little unevenly but does not run over the
                // trim around it.
                if (a.x < x - 1 || b.x < x - 1 || a.x > x + w + 1 || b.x > x + w + 1 || a.y < y - 1 || b.y < y - 1 ||
                    a.y > y + h + 1 || b.y > y + h + 1)
                    continue;
                // Neighbouring cells both draw the side they share, so inner lines come out
                // stronger than the alpha passed in.
                c.Line(a.x, a.y, b.x, b.y, 1.0, colour, alpha);
            }
        }
}

// Fills a whole screen picture: gradient, hexagons, darkened corners, then the title band if asked
// for, and the foot line. The later parts must cover the earlier ones.
void DrawBackdrop(Canvas& c, const std::string& themeName, uint32_t seed, bool band) {
    Theme theme = ThemeOf(themeName);
    const int w = c.Width(), h = c.Height();
    c.VGradient(0, 0, w, h, theme.top, theme.bottom);
    DrawHexPattern(c, 0, 0, w, h, 22, Shade(theme.top, 0.25), 28);
    (void)seed;
    // Vignette: the corners darken.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // u and v run from -1 at the left or top edge through 0 in the middle to about 1 at
            // the far edge, whatever the shape of the screen.
            double u = (i - w / 2.0) / (w / 2.0), v = (j - h / 2.0) / (h / 2.0);
            // The darkening starts where the squared distance passes 0.55. The middle of a side,
            // at 1, gets 0.45 and an alpha of 49; a corner, at about 2, is capped at 1 and gets
            // 110.
            double d = std::min(1.0, std::max(0.0, (u * u + v * v) - 0.55));
            if (d > 0) c.Blend(i, j, 0x050806, static_cast<int>(d * 110));
        }
    // The band comes after the vignette so that its top corners are not darkened. It fills rows 0
    // to 69, followed by two rows of brass, one of dark brass and two of soft shadow.
    if (band) {
        c.VGradient(0, 0, w, 70, Shade(theme.bottom, -0.2), Shade(theme.top, -0.1));
        c.FillRect(0, 70, w, 2, kBrass);
        c.FillRect(0, 72, w, 1, kBrassDark);
        c.FillRect(0, 73, w, 2, 0x050806, 120);
    }
    c.FillRect(0, h - 3, w, 1, kBrassDark);
    c.FillRect(0, h - 2, w, 2, Shade(theme.bottom, -0.3));
}

// Paints one button cell and returns the ink for its symbol plus the shift to apply to it. Pass
// both on when drawing the symbol, or it will not match the look.
ButtonFace DrawButtonFrame(Canvas& c, int x, int y, int w, int h, ButtonLook look, bool rounded) {
    // These start values are the Normal look; the cases change just what differs from it.
    Rgb top = kButtonTop, bottom = kButtonBottom, ink = kButtonInk;
    bool sunken = false;
    switch (look) {
    case ButtonLook::Normal: break;
    case ButtonLook::Hover:
        top = Shade(top, 0.22);
        bottom = Shade(bottom, 0.18);
        break;
    case ButtonLook::Pressed:
    // A pressed button looks the same with and without the pointer over it.
    case ButtonLook::HoverPressed:
        top = Shade(kButtonBottom, -0.5);
        bottom = Shade(kButtonBottom, -0.15);
        ink = Shade(kButtonLit, 0.3);
        sunken = true;
        break;
    case ButtonLook::On:
    case ButtonLook::HoverOn:
        // Hovering lightens just the top colour of a switched-on button; bottom, ink and sunken
        // state are shared with On.
        top = look == ButtonLook::HoverOn ? Shade(kButtonLit, 0.2) : kButtonLit;
        bottom = Shade(kButtonLit, -0.38);
        ink = kButtonInkDark;
        sunken = true;
        break;
    case ButtonLook::Disabled:
        top = Desaturate(Shade(kButtonTop, -0.35), 0.85);
        bottom = Desaturate(Shade(kButtonBottom, -0.35), 0.85);
        ink = 0x8A8A84;
        break;
    case ButtonLook::DisabledOn:
        top = Desaturate(Shade(kButtonLit, -0.3), 0.7);
        bottom = Desaturate(Shade(kButtonLit, -0.55), 0.7);
        ink = 0x50504A;
        sunken = true;
        break;
    }
    // The corner radius is a sixth of the shorter side but at least 1.5, so a 30 by 24 button gets
    // 4. Square buttons get 0 and fill their cell to the corners.
    const double r = rounded ? std::max(1.5, std::min(w, h) / 6.0) : 0;
    // Three layers are prepared apart: face holds the dark outline shape, fill the gradient with
    // its bevel, and mask says where the fill may show.
    Canvas face(w, h);
    face.RoundRect(0, 0, w, h, r, 0x1A1710);
    Canvas fill(w, h);
    fill.VGradient(0, 0, w, h, top, bottom);
    // A sunken button swaps the lighting: the upper edges become dark and the lower ones bright,
    // which makes it look pushed in.
    Rgb light = sunken ? Shade(bottom, -0.35) : Shade(top, 0.45);
    Rgb dark = sunken ? Shade(top, 0.25) : Shade(bottom, -0.45);
    // A button over 6 pixels both ways leaves a pixel for the outline, with a bevel of 2 from a
    // shorter side of 20 up. A smaller one has no room for that, so its bevel runs along the very
    // edge.
    if (w > 6 && h > 6) {
        fill.Bevel(1, 1, w - 2, h - 2, light, dark, std::min(w, h) >= 20 ? 2 : 1);
    } else {
        fill.Bevel(0, 0, w, h, light, dark, 1);
    }
    Canvas mask(w, h);
    // One pixel smaller on each side than the outline shape, so the dark edge stays visible around
    // the fill.
    mask.RoundRect(1, 1, w - 2, h - 2, std::max(0.0, r - 1), 0xFFFFFF);
    // For tiny buttons the mask is opened fully, and the fill then covers the outline.
    if (w <= 6 || h <= 6) mask.FillRect(0, 0, w, h, 0xFFFFFF);
    // Outline first, then fill, both through their alpha. Pixels outside the rounded shape are not
    // touched, so the background shows at the corners.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int a = static_cast<int>(face.At(i, j) >> 24);
            if (a > 0) c.Blend(x + i, y + j, face.At(i, j) & 0xFFFFFF, a);
            int m = static_cast<int>(mask.At(i, j) >> 24);
            if (m > 0) c.Blend(x + i, y + j, fill.At(i, j) & 0xFFFFFF, m);
        }
    // Sunken looks move the symbol one pixel right and down.
    return {ink, sunken ? 1 : 0, sunken ? 1 : 0};
}

namespace {

void DrawSideCrest(Canvas& c, int side, double x, double y, double w, double h) {
    // Axis: a grey shield with a black-edged cross; Allies: an olive shield
    // with a white star.
    Rgb body = side == 0 ? kAxis : kAllies;
    // The dark shield is full size and the coloured one is inset by 6 percent on each side, which
    // leaves the rim.
    DrawIcon(c, "shield", x, y, w, h, Shade(body, -0.45));
    DrawIcon(c, "shield", x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.88, body);
    if (side == 0) {
        // Arm length comes from the shorter side, so both arms stay equal in a stretched shield.
        // The centre lies at 0.44 h, slightly above the middle.
        double cx = x + w / 2, cy = y + h * 0.44, s = std::min(w, h) * 0.2;
        c.Line(cx - s, cy, cx + s, cy, s * 0.7, 0x1C1C1C);
        c.Line(cx, cy - s, cx, cy + s, s * 0.7, 0x1C1C1C);
        // The white strokes are half as thick and a tenth shorter than the dark ones below, which
        // leaves a dark edge. Both dark strokes must come first, or the second would cut across
        // the white.
        c.Line(cx - s * 0.9, cy, cx + s * 0.9, cy, s * 0.35, 0xF2F2F2);
        c.Line(cx, cy - s * 0.9, cx, cy + s * 0.9, s * 0.35, 0xF2F2F2);
    } else {
        DrawIcon(c, "star", x + w * 0.24, y + h * 0.16, w * 0.52, h * 0.52, 0xF4F1E6);
    }
}

}  // namespace

// Adds a few names to those of DrawIcon: side crests, and the words "anims" and "effects" as other
// names for pictures it already has. A crest brings its own colours and ignores the ink.
void DrawEntryIcon(Canvas& c, const ArtEntry& entry, const std::string& icon, double x, double y, double w, double h,
                   Rgb ink) {
    // rfind with position 0 looks at the start of the text alone, so this is a test for the
    // prefix. A suffix other than 0 gives the second side.
    if (icon.rfind("side:", 0) == 0) {
        DrawSideCrest(c, icon == "side:0" ? 0 : 1, x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.84);
        return;
    }
    if (icon == "anims") {
        DrawIcon(c, "film", x, y, w, h, ink);
        return;
    }
    if (icon == "effects") {
        DrawIcon(c, "speaker", x, y, w, h, ink);
        return;
    }
    // DrawIcon returns false for a name it does not know. The message then lists the known names,
    // so a typing error in an entry is easy to correct.
    if (!DrawIcon(c, icon, x, y, w, h, ink)) {
        std::string known;
        for (const std::string& n : IconNames()) known += " " + n;
        entry.Fail("unknown icon \"" + icon + "\"; known:" + known);
    }
}

namespace {

// ---- buttons -----------------------------------------------------------------
void PaintButton(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // The number of columns decides the kind: 3 is a push button, 4 a toggle, 5 a push button with
    // hover, 6 a toggle with hover.
    const bool toggle = e.columns == 4 || e.columns == 6;
    const bool hover = e.columns == 5 || e.columns == 6;
    if (e.columns < 3 || e.columns > 6) e.Fail("a button has 3 to 6 columns");
    const std::string rowIcons = e.Param("rows");
    // With rows= the button shows a different icon per row. An empty list means that one icon
    // serves them all.
    std::vector<std::string> perRow = rowIcons.empty() ? std::vector<std::string>{} : SplitList(rowIcons, '|');
    if (!perRow.empty() && static_cast<int>(perRow.size()) != e.rows)
        e.Fail("rows= names " + std::to_string(perRow.size()) + " states but the grid has " + std::to_string(e.rows));
    const int levels = e.IntParam("levels", 0);
    // Levels are shown as pips, one more lit in each row, so their number has to equal the number
    // of rows.
    if (levels != 0 && levels != e.rows) e.Fail("levels= must equal the number of rows");
    const std::string stars = e.Param("stars");
    static const char* const kStarWords[] = {"one", "two", "three", "four", "five"};
    int starCount = 0;
    for (int i = 0; i < 5; ++i)
        if (stars == kStarWords[i]) starCount = i + 1;
    // starCount stays 0 for a word that is not in the table, which tells a misspelt value apart
    // from a missing one.
    if (!stars.empty() && starCount == 0) e.Fail("stars= is one of one..five");
    // At least one source for the symbol is needed. When several are given, stars= wins over
    // rows=, and rows= over icon=.
    if (perRow.empty() && starCount == 0 && e.Param("icon").empty()) e.Fail("a button needs icon=, rows= or stars=");
    const bool rounded = e.keyed;
    const int fw = e.frameWidth, fh = e.frameHeight;
    for (int row = 0; row < e.rows; ++row)
        for (int col = 0; col < e.columns; ++col) {
            const int x = col * fw, y = row * fh;
            ButtonFace face = DrawButtonFrame(c, x, y, fw, fh, ButtonColumnLook(col, toggle, hover), rounded);
            // The margin is 14 percent of the shorter side, at least one pixel: a 50 by 40 cell
            // gets 5.6.
            const double pad = std::max(1.0, std::min(fw, fh) * 0.14);
            double ix = x + pad + face.dx, iy = y + pad + face.dy, iw = fw - 2 * pad, ih = fh - 2 * pad;
            // Room for the pips along the foot. Cells lower than 20 keep the full symbol height
            // instead.
            if (levels > 0 && fh >= 20) ih -= 4;
            if (starCount > 0) {
                // Stars in a small pyramid.
                const double s = std::min(iw, ih) / (starCount <= 2 ? 1.6 : 2.2);
                for (int i = 0; i < starCount; ++i) {
                    // Up to three stars share one row; beyond that the first three stand on top
                    // and the rest below, so five become 3 and 2.
                    int inRow = starCount <= 3 ? starCount : (i < 3 ? 3 : starCount - 3);
                    int rowIdx = starCount <= 3 ? 0 : (i < 3 ? 0 : 1);
                    int pos = starCount <= 3 ? i : (i < 3 ? i : i - 3);
                    int rowsTotal = starCount <= 3 ? 1 : 2;
                    // Centres the row around the middle: the fourth of five stars is first of two,
                    // so it sits 0.475 s left of centre. Steps of 0.95 s bring neighbouring boxes
                    // slightly into each other.
                    double sx = ix + iw / 2 + (pos - (inRow - 1) / 2.0) * s * 0.95 - s / 2;
                    double sy = iy + ih / 2 + (rowIdx - (rowsTotal - 1) / 2.0) * s * 0.95 - s / 2;
                    DrawIcon(c, "star", sx, sy, s, s, face.ink);
                }
            } else {
                const std::string icon = perRow.empty() ? e.Param("icon") : perRow[static_cast<size_t>(row)];
                DrawEntryIcon(c, e, icon, ix, iy, iw, ih, face.ink);
            }
            if (levels > 0) {
                // State pips along the foot: row + 1 of levels lit.
                const int pipY = y + fh - 5 + face.dy;
                const int pitch = 4;
                // Centres the row of pips, which is levels * 4 - 1 wide as the last gap does not
                // count. Three pips in a 40 wide cell start at 14, 18 and 22.
                const int start = x + (fw - levels * pitch + 1) / 2 + face.dx;
                // On a switched-on button the lit colour would vanish into the face, so the dark
                // ink is taken as the sign to use a brown for the lit pips.
                for (int i = 0; i < levels; ++i)
                    c.FillRect(start + i * pitch, pipY, 3, 2,
                               i <= row ? (face.ink == kButtonInkDark ? 0x5A2A10 : kButtonLit) : 0x3A3424);
            }
        }
}

// ---- icon strips --------------------------------------------------------------
void PaintIcons(Canvas& c, const ArtEntry& e, const ArtContext&) {
    std::vector<std::string> frames = SplitList(e.Param("frames"), ',');
    // The list must name one icon for each frame, so a sheet cannot end up with blank or surplus
    // frames.
    if (static_cast<int>(frames.size()) != e.columns * e.rows)
        e.Fail("frames= names " + std::to_string(frames.size()) + " icons for " + std::to_string(e.columns * e.rows) +
               " frames");
    const Rgb ink = ParseHex(e.Param("ink", "0xEBD49A"), e.where, "ink");
    const std::string plate = e.Param("plate");
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames fill the sheet row by row: with 4 columns, icon 6 lands in column 2 of row 1.
        const int x = static_cast<int>(i % static_cast<size_t>(e.columns)) * e.frameWidth;
        const int y = static_cast<int>(i / static_cast<size_t>(e.columns)) * e.frameHeight;
        if (!plate.empty()) {
            Rgb p = ParseHex(plate, e.where, "plate");
            c.FillRect(x, y, e.frameWidth, e.frameHeight, p);
        } else if (!e.keyed) {
            c.FillRect(x, y, e.frameWidth, e.frameHeight, kPanelDark);
        }
        const double pad = std::max(1.0, std::min(e.frameWidth, e.frameHeight) * 0.08);
        DrawEntryIcon(c, e, frames[i], x + pad, y + pad, e.frameWidth - 2 * pad, e.frameHeight - 2 * pad, ink);
    }
}

// A 24 x 24 ability icon: a brass disc with the pictogram.
void PaintAbility(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const double w = e.Width(), h = e.Height();
    c.Ellipse(w / 2, h / 2, w / 2 - 0.5, h / 2 - 0.5, 0x2A2416);
    c.Ellipse(w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5, kBrass);
    // The inner disc sits half a pixel low, so the brass ring is about 2 pixels wide at the top
    // and 1 at the bottom, as if lit from above.
    c.Ellipse(w / 2, h / 2 + 0.5, w / 2 - 3, h / 2 - 3, Shade(kBrass, -0.25));
    DrawEntryIcon(c, e, e.Param("icon"), w * 0.2, h * 0.2, w * 0.6, h * 0.6, 0x2A2416);
}

// ---- popups, wells, plates ------------------------------------------------------
void PaintPopup(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    // Panel and pattern come first because the title band, emblem, wells and cards all have to
    // cover the hexagons.
    DrawPanel(c, 0, 0, w, h, 12);
    DrawHexPattern(c, 8, 8, w - 16, h - 16, 14, Shade(kPanel, 0.3), 22);
    if (e.Param("title", "yes") == "yes") {
        // The title band, deep enough for the title the program puts on it.
        const int band = e.IntParam("band", 48);
        // The band starts at row 14, so with the default depth of 48 the brass line falls on rows
        // 62 and 63 and the dark one on 64.
        c.VGradient(10, 14, w - 20, band, Shade(kPanel, -0.45), Shade(kPanel, -0.2));
        c.FillRect(10, 14 + band, w - 20, 2, kBrass);
        c.FillRect(10, 16 + band, w - 20, 1, kBrassDark);
    }
    // The emblem is placed from the right edge and ends 18 pixels short of it. It is drawn over
    // the band, in a shade close to the panel's.
    if (!e.Param("emblem").empty()) DrawEntryIcon(c, e, e.Param("emblem"), w - 70, 12, 52, 52, Shade(kPanel, 0.25));
    for (const Rect& r : ParseRects(e, "wells")) DrawWell(c, r.x, r.y, r.w, r.h);
    // Parchment where the program draws an information card.
    for (const Rect& r : ParseRects(e, "cards"))
        DrawParchment(c, r.x, r.y, r.w, r.h, Seed(e.name) + static_cast<uint32_t>(r.x));
}

void PaintWellBox(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    // Keyed boxes get rounded corners and the others square ones.
    DrawPanel(c, 0, 0, w, h, e.keyed ? 8 : 0);
    for (const Rect& r : ParseRects(e, "fields")) DrawWell(c, r.x, r.y, r.w, r.h);
}

void PaintBackplate(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    DrawPanel(c, 0, 0, w, h, 14);
    DrawHexPattern(c, 8, 8, w - 16, h - 16, 16, Shade(kPanel, 0.3), 20);
    for (const Rect& r : ParseRects(e, "cards")) {
        // A half transparent shadow reaches 3 pixels beyond the card on each side. It must precede
        // the parchment, which covers its middle.
        c.FillRect(r.x - 3, r.y - 3, r.w + 6, r.h + 6, kPanelShadow, 140);
        DrawParchment(c, r.x, r.y, r.w, r.h, Seed(e.name) + static_cast<uint32_t>(r.x));
    }
    for (const Rect& r : ParseRects(e, "wells")) DrawWell(c, r.x, r.y, r.w, r.h);
}

void PaintStrip(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    // A radius of 0 keeps the corners square.
    DrawPanel(c, 0, 0, w, h, 0);
    for (const Rect& r : ParseRects(e, "wells")) DrawWell(c, r.x, r.y, r.w, r.h);
}

// A parchment card back (results cards, the information card).
void PaintCard(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawParchment(c, 0, 0, e.Width(), e.Height(), Seed(e.name));
    // A faint crest in the middle so an empty card does not look unfinished.
    DrawIcon(c, "star", e.Width() * 0.35, e.Height() * 0.3, e.Width() * 0.3, e.Height() * 0.4,
             Shade(kParchment, -0.08));
}

// The chat recipients box art: rows for two or three names.
void PaintNameBox(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    DrawParchment(c, 0, 0, w, h, Seed(e.name));
    const int names = e.IntParam("names", 2);
    for (int i = 0; i < names; ++i) {
        // Rows follow every 20 pixels from y 3 and are 16 high: three names end at row 58, so the
        // box has to be at least 59 high.
        int y = 3 + 20 * i;
        c.FillRect(18, y, w - 24, 16, Shade(kParchment, 0.08));
        c.Frame(18, y, w - 24, 16, kParchmentDark, 1);
        DrawIcon(c, "human", 3, y + 1, 14, 14, kInkSoft);
    }
}

// ---- cursors ---------------------------------------------------------------------
void PaintCursor(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const std::string shape = e.Param("shape");
    const Rgb white = 0xF6F2E4, edge = 0x141210;
    // Draws a pointer whose tip is at x, y and whose size scales with s. The shapes that use it
    // put the tip at 16, 16.
    auto arrow = [&](double x, double y, double s, Rgb fill) {
        std::vector<PointF> pts = {{x, y},
                                   {x, y + 13 * s},
                                   {x + 3.4 * s, y + 10 * s},
                                   {x + 6 * s, y + 15 * s},
                                   {x + 8 * s, y + 14 * s},
                                   {x + 5.6 * s, y + 9 * s},
                                   {x + 9.6 * s, y + 9 * s}};
        std::vector<PointF> outline;
        for (const PointF& p : pts) outline.push_back(p);
        // The path needs the first point again to close. It is 2.2 wide and centred on the
        // outline, so after the fill about half of it remains as a dark edge.
        c.Path({pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[0]}, 2.2, edge);
        c.Polygon(pts, fill);
    };
    if (shape == "arrow") {
        arrow(16, 16, 1.0, white);
    } else if (shape == "select") {
        // A pointing hand shape: a small arrow with a ring.
        c.Ring(16, 16, 7, 7, 2.6, edge);
        // The same ring again, narrower and coloured, over the dark one. This pairing keeps a
        // cursor visible on light and dark ground alike, and other shapes below use it too.
        c.Ring(16, 16, 7, 7, 1.4, 0xE9B84A);
        arrow(16, 16, 0.9, white);
    } else if (shape == "promote" || shape == "cancel" || shape == "rename") {
        arrow(16, 16, 0.9, white);
        const std::string icon = shape == "promote" ? "promote" : (shape == "cancel" ? "cross" : "rename");
        // The badge sits to the lower right of the tip and is drawn after the arrow, so it covers
        // the end of its tail.
        c.Ellipse(25, 25, 6.5, 6.5, edge);
        c.Ellipse(25, 25, 5.5, 5.5, shape == "cancel" ? 0xB8382A : 0x3E6A2E);
        DrawIcon(c, icon, 20.5, 20.5, 9, 9, white);
    } else if (shape == "combat") {
        // Crossed swords below the two loss numbers.
        const Rgb tint = e.Param("side") == "0" ? kAxis : kAllies;
        // The disc reaches from y 13 to 31 and leaves the rows above it free for the numbers.
        c.Ellipse(16, 22, 9, 9, edge);
        c.Ellipse(16, 22, 8, 8, Shade(tint, -0.1));
        DrawIcon(c, "swords", 9, 15, 14, 14, white);
    } else if (shape == "airmove" || shape == "landmove") {
        c.Ellipse(16, 16, 11, 11, edge);
        c.Ellipse(16, 16, 10, 10, shape == "airmove" ? 0x3D6F9A : 0x5E7D3B);
        DrawIcon(c, shape == "airmove" ? "plane" : "boot", 9, 9, 14, 14, white);
    } else if (shape == "deploy" || shape == "undeploy") {
        c.Ellipse(16, 16, 11, 11, edge);
        c.Ellipse(16, 16, 10, 10, shape == "deploy" ? 0x5E7D3B : 0x8A5A2A);
        DrawIcon(c, shape == "deploy" ? "down" : "up", 9, 9, 14, 14, white);
    } else if (shape == "airdrop" || shape == "airtransport") {
        c.Ellipse(16, 16, 11, 11, edge);
        c.Ellipse(16, 16, 10, 10, 0x3D6F9A);
        DrawIcon(c, shape == "airdrop" ? "parachute" : "wing", 9, 9, 14, 14, white);
    } else if (shape == "nomove") {
        c.Ring(16, 16, 10, 10, 4, edge);
        c.Ring(16, 16, 10, 10, 2.4, 0xC8402E);
        c.Line(9, 23, 23, 9, 4, edge);
        c.Line(9, 23, 23, 9, 2.4, 0xC8402E);
    } else if (shape == "reticle") {
        c.Ring(16, 16, 11, 11, 3, edge);
        c.Ring(16, 16, 11, 11, 1.6, 0xE9B84A);
        // Four ticks of 8 pixels point at the centre and leave a gap around it. The first element
        // spells out std::tuple so the list's type can be deduced; the others are converted to it.
        for (auto [x0, y0, x1, y1] : {std::tuple{16, 1, 16, 9}, {16, 23, 16, 31}, {1, 16, 9, 16}, {23, 16, 31, 16}}) {
            c.Line(x0, y0, x1, y1, 3, edge);
            c.Line(x0, y0, x1, y1, 1.6, 0xE9B84A);
        }
    } else {
        e.Fail("unknown cursor shape \"" + shape + "\"");
    }
}

// The combat cursor's loss numbers 0..19, one per frame.
void PaintNumbers(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int n = 0; n < e.columns * e.rows; ++n) {
        // The number equals the frame index, counted along the rows, so the grid's shape can
        // change without renumbering.
        int x = (n % e.columns) * e.frameWidth, y = (n / e.columns) * e.frameHeight;
        c.RoundRect(x, y, e.frameWidth, e.frameHeight, 2, 0x1A1612);
        // Zero losses get a green plate, other numbers a red one.
        c.RoundRect(x + 1, y + 1, e.frameWidth - 2, e.frameHeight - 2, 1.5, n == 0 ? 0x4C5A3C : 0x8A2A1E);
        std::string t = std::to_string(n);
        int size = c.FitTextSize(t, FontFace::SansBold, 10, e.frameWidth - 1);
        c.TextCentred(x, y, e.frameWidth, e.frameHeight, t, FontFace::SansBold, size, 0xFFF6D8);
    }
}

// Slider tracks and the two-frame knob.
void PaintSliderBar(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    c.RoundRect(0, 0, w, h, h / 2.0, 0x1A1710);
    c.RoundRect(1, 1, w - 2, h - 2, h / 2.0 - 1, kBrassDark);
    c.RoundRect(3, h / 2.0 - 2, w - 6, 4, 2, kPanelShadow);
    for (int i = 0; i <= 10; ++i) {
        // Eleven marks run from x = 35 to x = w - 18. Multiplying before dividing keeps rounding
        // from adding up along the bar. The first, middle and last marks are longer.
        int x = 35 + i * (w - 53) / 10;
        c.FillRect(x, 3, 1, i % 5 == 0 ? 5 : 3, kBrassLight);
    }
}

// Paints the two states side by side: frame 0 lit, frame 1 grey, both with a light line down the
// left.
void PaintKnob(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int f = 0; f < 2; ++f) {
        int x = f * e.frameWidth;
        c.RoundRect(x, 0, e.frameWidth, e.frameHeight, 2, 0x1A1710);
        c.RoundRect(x + 1, 1, e.frameWidth - 2, e.frameHeight - 2, 1.5, f == 0 ? kButtonLit : 0x6E6A60);
        c.FillRect(x + 2, 2, 1, e.frameHeight - 4, f == 0 ? Shade(kButtonLit, 0.5) : 0x9A968C);
    }
}

// A zone marker: six button frames (toggle and hover) around a flag.
void PaintZone(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // A code that is not known gives nation 0, so NationColour has to accept 0 too.
    const int nation = NationOfCode(e.Param("nation"));
    const Rgb tint = NationColour(nation);
    for (int col = 0; col < e.columns; ++col) {
        const double x = col * e.frameWidth, w = e.frameWidth, h = e.frameHeight;
        ButtonLook look = ButtonColumnLook(col, true, true);
        // The ring starts from the lit colour for the two switched-on looks and from the nation's
        // tint for the rest; the next lines then grey or lighten it.
        Rgb ring = look == ButtonLook::On || look == ButtonLook::HoverOn ? kButtonLit : Shade(tint, 0.3);
        if (look == ButtonLook::Disabled || look == ButtonLook::DisabledOn) ring = Desaturate(ring, 0.8);
        if (look == ButtonLook::Hover || look == ButtonLook::HoverOn) ring = Shade(ring, 0.3);
        c.Ellipse(x + w / 2, h / 2, w / 2 - 0.5, h / 2 - 0.5, 0x141210);
        // The ring is what the smaller disc of the next line leaves uncovered, 2.5 pixels all
        // round.
        c.Ellipse(x + w / 2, h / 2, w / 2 - 2, h / 2 - 2, ring);
        c.Ellipse(x + w / 2, h / 2, w / 2 - 4.5, h / 2 - 4.5, Shade(tint, -0.2));
        DrawIcon(c, "flag", x + 7, 6, w - 12, h - 12, 0xF4EEDC);
    }
}

void PaintSideFlags(Canvas& c, const ArtEntry& e, const ArtContext&) {
    // Frame 0 shows side 0 and frame 1 side 1, so the frame can be picked by the side's number.
    for (int side = 0; side < 2; ++side)
        DrawSideCrest(c, side, side * e.frameWidth + 2, 1, e.frameWidth - 4, e.frameHeight - 2);
}

// Draws the same two crests on parchment, one to a frame, with wide margins at the sides.
void PaintCrests(Canvas& c, const ArtEntry& e, const ArtContext&) {
    for (int side = 0; side < 2; ++side) {
        int x = side * e.frameWidth;
        DrawParchment(c, x, 0, e.frameWidth, e.frameHeight, Seed(e.name) + static_cast<uint32_t>(side));
        DrawSideCrest(c, side, x + 14, 8, e.frameWidth - 28, e.frameHeight - 16);
    }
}

}  // namespace

void RegisterCommonPainters(std::map<std::string, ArtPainter>& p) {
    p["button"] = PaintButton;
    p["icons"] = PaintIcons;
    p["ability"] = PaintAbility;
    p["popup"] = PaintPopup;
    p["well"] = PaintWellBox;
    p["backplate"] = PaintBackplate;
    p["strip"] = PaintStrip;
    p["card"] = PaintCard;
    p["namebox"] = PaintNameBox;
    p["cursor"] = PaintCursor;
    p["numbers"] = PaintNumbers;
    p["sliderbar"] = PaintSliderBar;
    p["knob"] = PaintKnob;
    p["zone"] = PaintZone;
    p["sideflags"] = PaintSideFlags;
    p["crests"] = PaintCrests;
}

// Returns the painter, or nullptr if the name is not registered. The pointer stays valid until the
// program ends, since the table is constant and not rebuilt.
const ArtPainter* FindPainter(const std::string& name) {
    // A static local is initialised on the first call, and since C++11 just once even if threads
    // arrive together. A new Register function must be called in here for its painters to be
    // found.
    static const std::map<std::string, ArtPainter> painters = [] {
        std::map<std::string, ArtPainter> p;
        RegisterCommonPainters(p);
        RegisterScreenPainters(p);
        RegisterCardPainters(p);
        RegisterUnitPainters(p);
        RegisterPortraitPainters(p);
        RegisterArmyPainters(p);
        return p;
    }();
    auto it = painters.find(name);
    return it == painters.end() ? nullptr : &it->second;
}

// The entry point for making a picture. The context is handed through to the painter untouched.
Canvas PaintArt(const ArtEntry& entry, const ArtContext& context) {
    const ArtPainter* painter = FindPainter(entry.painter);
    // This check must come before the call below, which follows the pointer.
    if (painter == nullptr) entry.Fail("unknown painter \"" + entry.painter + "\"");
    Canvas canvas(entry.Width(), entry.Height());
    (*painter)(canvas, entry, context);
    return canvas;
}

}  // namespace datakit
