// The army-management camp: the headquarters background by season, the
// category tent with its signs, the officers' tent, the headquarters tent
// and the two information boxes.
#include <algorithm>
#include <cmath>

#include "EquipmentTable.h"
#include "Icons.h"
#include "Painters.h"

namespace datakit {

using namespace style;

namespace {

bool Winter(const ArtEntry& e) {
    const std::string season = e.Param("season");
    if (season != "summer" && season != "winter") e.Fail("season= is summer or winter");
    return season == "winter";
}

Rgb GroundColour(bool winter) { return winter ? 0xDCE2E6 : 0x6E7E46; }

void DrawGround(Canvas& c, int x, int y, int w, int h, bool winter, uint32_t seed) {
    c.VGradient(x, y, w, h, Shade(GroundColour(winter), 0.08), Shade(GroundColour(winter), winter ? -0.12 : -0.35));
    c.Grain(x, y, w, h, winter ? 0.02 : 0.05, seed);
    uint32_t s = seed;
    for (int i = 0; i < w * h / 900; ++i) {
        s = s * 1664525u + 1013904223u;
        int gx = x + static_cast<int>((s >> 8) % static_cast<uint32_t>(w));
        s = s * 1664525u + 1013904223u;
        int gy = y + static_cast<int>((s >> 8) % static_cast<uint32_t>(h));
        c.Line(gx, gy, gx + 1, gy - 3, 1, winter ? 0xB8C0C6 : 0x56683A, 160);
    }
}

// A tent body (side view) over the rectangle, in its canvas colour.
void DrawTentBody(Canvas& c, double x, double y, double w, double h, Rgb cloth, bool winter, bool open) {
    c.Polygon({{x, y + h}, {x + w * 0.12, y + h * 0.25}, {x + w * 0.88, y + h * 0.25}, {x + w, y + h}},
              Shade(cloth, -0.15));
    c.Polygon({{x + w * 0.12, y + h * 0.25}, {x + w * 0.5, y}, {x + w * 0.88, y + h * 0.25}}, Shade(cloth, 0.12));
    if (winter)
        c.Polygon({{x + w * 0.1, y + h * 0.28},
                   {x + w * 0.5, y + 2},
                   {x + w * 0.9, y + h * 0.28},
                   {x + w * 0.5, y + h * 0.12}},
                  0xF2F5F7);
    // Seams.
    for (int i = 1; i < 6; ++i) {
        double u = x + w * (0.12 + 0.76 * i / 6.0);
        c.Line(u, y + h * 0.25, x + w * (i / 6.0), y + h, 1, Shade(cloth, -0.35), 120);
    }
    if (open) {
        c.Polygon(
            {{x + w * 0.36, y + h}, {x + w * 0.42, y + h * 0.4}, {x + w * 0.58, y + h * 0.4}, {x + w * 0.64, y + h}},
            0x2A2418);
        c.Polygon({{x + w * 0.42, y + h * 0.4}, {x + w * 0.3, y + h}, {x + w * 0.36, y + h}}, Shade(cloth, 0.25));
        c.Polygon({{x + w * 0.58, y + h * 0.4}, {x + w * 0.7, y + h}, {x + w * 0.64, y + h}}, Shade(cloth, 0.25));
    }
}

void DrawFlagPole(Canvas& c, double x, double y, int nation) {
    c.Line(x, y, x, y + 36, 2, 0x4A3A28);
    c.Polygon({{x + 1, y + 1}, {x + 22, y + 5}, {x + 1, y + 13}}, NationColour(nation));
}

// A wooden sign with the NATO symbol and the category's name.
void DrawSign(Canvas& c, const Rect& r, int equipClass) {
    c.FillRect(r.x + r.w / 2 - 1, r.y + r.h - 4, 3, 6, 0x4A3A28);
    c.RoundRect(r.x, r.y, r.w, r.h - 4, 3, 0x3A2A1A);
    c.RoundRect(r.x + 1, r.y + 1, r.w - 2, r.h - 6, 2, 0xB08A5A);
    const bool tall = r.h > r.w;
    const double sw = tall ? r.w - 6 : std::min(r.w * 0.5, (r.h - 10) * 1.5);
    const double sh = sw / 1.5;
    DrawUnitSymbol(c, equipClass, r.x + (tall ? 3 : 4), r.y + 4, sw, sh, 0x1E1A14, 0xE8DEC0, 1.2);
    static const char* const kShort[10] = {"", "INF", "ARM", "REC", "A-T", "FORT", "ART", "A-A", "FTR", "BMB"};
    if (!tall) {
        int size = c.FitTextSize(kShort[equipClass], FontFace::SansBold, 12, static_cast<int>(r.w - sw - 10));
        c.Text(static_cast<int>(r.x + sw + 7), static_cast<int>(r.y + 4 + sh / 2 + size / 3), kShort[equipClass],
               FontFace::SansBold, size, 0x2A1E12);
    } else {
        int size = c.FitTextSize(kShort[equipClass], FontFace::SansBold, 10, r.w - 2);
        c.TextCentred(r.x, static_cast<int>(r.y + sh + 8), r.w, 14, kShort[equipClass], FontFace::SansBold, size,
                      0x2A1E12);
    }
}

// The category tent at (0, 93): the signs stand where the screen tests them.
void PaintTent(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const bool winter = Winter(e);
    const int nation = NationOfCode(e.Param("nation"));
    const bool open = e.Param("state") == "open";
    const int w = e.Width(), h = e.Height();
    c.VGradient(0, 0, w, 40, winter ? 0xAEBAC4 : 0x9DB0A0, winter ? 0xC8D0D6 : 0x8A9C78);
    DrawGround(c, 0, 40, w, h - 40, winter, Seed(e.name));
    const Rgb cloth = Mix(winter ? 0xB8B4A8 : 0x8C8258, NationColour(nation), 0.25);
    DrawTentBody(c, 10, 14, w - 20, 140, open ? Shade(cloth, 0.15) : cloth, winter, open);
    DrawFlagPole(c, w / 2.0, 0, nation);
    // The equipment counter along the foot, where the pictures stand.
    c.FillRect(0, h - 22, w, 22, 0x5A4630);
    c.FillRect(0, h - 22, w, 2, 0x8A6E48);
    if (open) c.FillRect(0, h - 20, w, 20, 0xE9C870, 40);
    // Category signs, in tent coordinates (the screen's less 93 rows).
    const Rect signs[10] = {{0, 0, 0, 0}, {264, 36, 18, 53}, {74, 46, 75, 40}, {187, 120, 61, 35}, {168, 48, 67, 40},
                            {0, 0, 0, 0}, {71, 137, 60, 31}, {97, 96, 74, 36}, {296, 48, 90, 44},  {265, 97, 134, 62}};
    for (int cls = 1; cls <= 9; ++cls)
        if (signs[cls].w > 0) DrawSign(c, signs[cls], cls);
    if (open) c.Frame(0, 0, w, h, kButtonLit, 2, 180);
}

// The officers' tent inside, at (575, 107): promotion chest, discharge papers
// and the name register at the screen's spots.
void PaintOfficersTent(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const bool winter = Winter(e);
    const int w = e.Width(), h = e.Height();
    c.VGradient(0, 0, w, h, 0x4A3A28, 0x2A2016);
    DrawTentBody(c, 2, 2, w - 4, 50, winter ? 0xC8C4B8 : 0x9A8E62, winter, false);
    c.FillRect(6, 60, w - 12, 50, 0x6A4E30);  // the table
    c.FillRect(6, 60, w - 12, 3, 0x9A7A50);
    auto spot = [&](int x, int y, int sw, int sh, const char* icon, Rgb colour) {
        c.RoundRect(x, y, sw, sh, 3, 0x2A1E12);
        c.RoundRect(x + 1, y + 1, sw - 2, sh - 2, 2, colour);
        DrawIcon(c, icon, x + 3, y + 3, sw - 6, sh - 6, 0x2A1E12);
    };
    spot(54, 38, 39, 32, "medal", 0xD9B040);     // promotion
    spot(80, 72, 30, 25, "document", 0xE8DEC0);  // dismissal
    spot(115, 53, 22, 52, "rename", 0xC8B890);   // renaming
    c.Frame(0, 0, w, h, kBrass, 1);
}

// The headquarters tent inside, at (0, 327).
void PaintHqTent(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const bool winter = Winter(e);
    const int w = e.Width(), h = e.Height();
    c.VGradient(0, 0, w, h, 0x4E3E2A, 0x2A2016);
    DrawTentBody(c, 4, 2, w - 8, 40, winter ? 0xC8C4B8 : 0x9A8E62, winter, false);
    c.FillRect(40, 96, w - 60, 60, 0x6A4E30);
    c.FillRect(40, 96, w - 60, 3, 0x9A7A50);
    auto spot = [&](int x, int y, int sw, int sh, const char* icon, Rgb colour) {
        c.RoundRect(x, y, sw, sh, 3, 0x2A1E12);
        c.RoundRect(x + 1, y + 1, sw - 2, sh - 2, 2, colour);
        DrawIcon(c, icon, x + 2, y + 2, sw - 4, sh - 4, 0x2A1E12);
    };
    spot(68, 45, 37, 59, "gear", 0xB8A878);         // the game menu
    spot(137, 60, 79, 48, "plus", 0x9AAA6A);        // build all
    spot(80, 107, 17, 29, "cross", 0xC88A6A);       // disband all
    spot(107, 113, 66, 38, "map", 0xE8DEC0);        // briefing
    spot(110, 46, 17, 38, "binoculars", 0xA8B8C8);  // terrain flyover
    c.Frame(0, 0, w, h, kBrass, 1);
}

// The headquarters background.
void PaintHq(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const bool winter = Winter(e);
    const uint32_t seed = Seed(e.name);
    // Sky and tree line.
    c.VGradient(0, 0, 800, 110, winter ? 0x9AA8B4 : 0x7F9AA8, winter ? 0xD0D8DE : 0xB8C8B0);
    for (int i = 0; i < 40; ++i) {
        double x = i * 21 + (i % 3) * 4, hgt = 30 + (i * 37 % 23);
        c.Polygon({{x - 12, 110}, {x, 110 - hgt}, {x + 12, 110}}, winter ? 0x5A6A60 : 0x2E4A2A);
    }
    DrawGround(c, 0, 100, 800, 500, winter, seed);
    // The exterior of the officers' tent and of the headquarters tent (their
    // insides show when the pointer is over them).
    DrawTentBody(c, 580, 110, 140, 112, winter ? 0xC8C4B8 : 0x8C8258, winter, false);
    DrawFlagPole(c, 650, 86, 0);
    DrawTentBody(c, 6, 334, 240, 176, winter ? 0xC8C4B8 : 0x8C8258, winter, false);
    c.TextShadowed(70, 440, "Headquarters", FontFace::SerifBold, 18, kCream, 0x1A1710);
    c.TextShadowed(600, 210, "Officers", FontFace::SerifBold, 15, kCream, 0x1A1710);
    // The leader board at (544, 248) and the review area below it.
    DrawPanel(c, 534, 236, 262, 86, 6, 0x5A4630);
    DrawWell(c, 540, 244, 200, 74);
    // Card places at (330, 328) and (563, 328).
    for (int x : {330, 563}) {
        c.FillRect(x + 4, 332, 211, 221, 0x050806, 90);
        c.Frame(x - 2, 326, 215, 225, kBrassDark, 2);
    }
    // The unit bar strip and the buttons at the foot.
    DrawPanel(c, 0, 562, 800, 38, 0, 0x4A3A28);
    DrawWell(c, 28, 569, 674, 30);
    // The plates of the unit bar are drawn under the background: a hole for them.
    for (int y = 571; y < 599; ++y)
        for (int x = 29; x < 701; ++x) c.Set(x, y, 0, 0);
    DrawWell(c, 6, 575, 24, 24);
}

// The information boxes of the army screen: equipment (L) and leader (R).
void PaintInfobox(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const bool winter = Winter(e);
    const int w = e.Width(), h = e.Height();
    c.RoundRect(0, 0, w, h, 8, 0x1A1710);
    Canvas card(w - 4, h - 4);
    Rgb paper = winter ? Mix(kParchment, 0xDCE4EA, 0.35) : kParchment;
    card.VGradient(0, 0, card.Width(), card.Height(), Shade(paper, 0.06), Shade(paper, -0.08));
    if (e.Param("side") == "R") {
        // The leader panel: portrait place, caption lines, kills row.
        card.Frame(19, 7, 90, 91, Shade(paper, -0.3), 1);
        for (int y : {106, 122, 138, 154}) card.FillRect(14, y, card.Width() - 28, 1, Shade(paper, -0.2));
        card.FillRect(4, 176, card.Width() - 8, 40, Shade(paper, -0.06));
        card.Frame(4, 176, card.Width() - 8, 40, Shade(paper, -0.25), 1);
    } else {
        card.Frame(0, 0, 136, 72, Shade(paper, -0.3), 1);
        card.FillRect(6, 180, card.Width() - 12, 30, Shade(paper, -0.05));
    }
    DrawRounded(c, card, 2, 2, 6);
}

}  // namespace

void RegisterArmyPainters(std::map<std::string, ArtPainter>& p) {
    p["hq"] = PaintHq;
    p["tent"] = PaintTent;
    p["officerstent"] = PaintOfficersTent;
    p["hqtent"] = PaintHqTent;
    p["infobox"] = PaintInfobox;
}

}  // namespace datakit
