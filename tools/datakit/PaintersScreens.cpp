// Full-screen pictures: the front-end screens, the campaign map, results,
// the loading screen, the closing picture and the battle console.
#include <algorithm>
#include <cmath>

#include "Icons.h"
#include "Painters.h"

namespace datakit {

using namespace style;

namespace {

constexpr const char* kTitle = "HEXFRONT";
constexpr const char* kSubtitle = "Operational Command 1939 - 1946";

void DrawGameTitle(Canvas& c, int cx, int baseline, int size) {
    int w = c.TextWidth(kTitle, FontFace::SerifBold, size);
    c.Text(cx - w / 2 + 2, baseline + 2, kTitle, FontFace::SerifBold, size, 0x050806, 180);
    c.Text(cx - w / 2, baseline, kTitle, FontFace::SerifBold, size, kBrassLight);
    int sub = std::max(10, size / 3);
    int sw = c.TextWidth(kSubtitle, FontFace::Serif, sub);
    c.Text(cx - sw / 2, baseline + sub + 6, kSubtitle, FontFace::Serif, sub, kKhakiInk);
}

// A raised plaque with an icon and a caption: the main menu's targets.
void DrawTile(Canvas& c, const Rect& r, const std::string& icon, const std::string& caption, uint32_t seed) {
    c.FillRect(r.x + 4, r.y + 5, r.w, r.h, 0x050806, 110);
    DrawPanel(c, r.x, r.y, r.w, r.h, 8);
    DrawHexPattern(c, r.x + 5, r.y + 5, r.w - 10, r.h - 10, 9, Shade(kPanel, 0.3), 30);
    (void)seed;
    const int captionH = std::min(22, r.h / 4);
    const int iconSize = std::max(10, std::min({r.w - 16, r.h - captionH - 14, 64}));
    const double ix = r.x + (r.w - iconSize) / 2.0, iy = r.y + 6 + (r.h - captionH - 10 - iconSize) / 2.0;
    c.Ellipse(ix + iconSize / 2.0, iy + iconSize / 2.0, iconSize * 0.55, iconSize * 0.55, Shade(kPanel, -0.3));
    DrawIcon(c, icon, ix + iconSize * 0.1, iy + iconSize * 0.1, iconSize * 0.8, iconSize * 0.8, kBrassLight);
    int size = c.FitTextSize(caption, FontFace::SerifBold, std::min(17, captionH), r.w - 10);
    int tw = c.TextWidth(caption, FontFace::SerifBold, size);
    c.TextShadowed(r.x + (r.w - tw) / 2, r.y + r.h - 8, caption, FontFace::SerifBold, size, kCream, 0x050806);
}

void PaintScreen(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawBackdrop(c, e.Param("theme", "olive"), Seed(e.name));
    if (!e.Param("emblem").empty()) DrawEntryIcon(c, e, e.Param("emblem"), 690, 6, 60, 60, Shade(kBrassDark, 0.1));
    for (const Rect& r : ParseRects(e, "plates")) DrawPanel(c, r.x, r.y, r.w, r.h, 6);
    for (const Rect& r : ParseRects(e, "wells")) DrawWell(c, r.x, r.y, r.w, r.h);
    // The place of the confirm and cancel buttons.
    DrawPanel(c, 700, 546, 94, 48, 8);
}

void PaintMainMenu(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawBackdrop(c, "olive", Seed(e.name), false);
    // A map table: faint hexes and contour lines.
    for (int i = 0; i < 9; ++i) {
        std::vector<PointF> line;
        for (int x = 0; x <= 800; x += 20)
            line.push_back({static_cast<double>(x), 90 + i * 58 + 18 * std::sin(x / 95.0 + i * 1.7)});
        c.Path(line, 1.2, Shade(kBackTop, 0.18), 90);
    }
    DrawGameTitle(c, 280, 96, 58);
    // The column of menu items the program writes at x 328..502 from y 190.
    DrawPanel(c, 312, 176, 206, 208, 10, Shade(kPanel, -0.2));
    DrawWell(c, 322, 184, 186, 192);
    struct Tile {
        Rect r;
        const char* icon;
        const char* caption;
    };
    const Tile tiles[] = {
        {{91, 267, 164, 151}, "swords", "Single Battle"}, {{350, 402, 141, 104}, "flag", "Campaign"},
        {{592, 509, 105, 81}, "gear", "Options"},         {{645, 416, 140, 70}, "lightning", "Quick Campaign"},
        {{503, 208, 177, 94}, "load", "Load Game"},       {{584, 23, 150, 165}, "network", "Multiplayer"},
        {{453, 119, 94, 79}, "trophy", "Hall of Fame"},   {{682, 341, 68, 47}, "film", "Credits"},
    };
    for (const Tile& t : tiles) DrawTile(c, t.r, t.icon, t.caption, Seed(t.caption));
    c.Text(20, 560, "Left click a picture or a line to choose.", FontFace::Serif, 13, Shade(kKhakiInk, -0.2));
}

void PaintClosing(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawBackdrop(c, "dusk", Seed(e.name), false);
    DrawGameTitle(c, 400, 200, 72);
    DrawPanel(c, 170, 300, 460, 150, 12);
    c.TextCentred(170, 318, 460, 40, "Thank you for playing.", FontFace::SerifBold, 28, kCream);
    c.TextCentred(170, 362, 460, 30, "The campaign is over. Your record stands in the Hall of Fame.", FontFace::Serif,
                  15, kKhakiInk);
    c.TextCentred(170, 398, 460, 30, "Click anywhere to leave.", FontFace::Serif, 14, Shade(kKhakiInk, -0.2));
}

void PaintLoading(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawBackdrop(c, "slate", Seed(e.name), false);
    DrawGameTitle(c, 400, 210, 60);
    // A stylised front line: hexes under a dawn sky.
    DrawPanel(c, 120, 300, 560, 160, 12);
    DrawHexPattern(c, 128, 308, 544, 144, 18, Shade(kPanel, 0.35), 60);
    for (int i = 0; i < 5; ++i)
        DrawUnitSymbol(c, 1 + (i * 2) % 9, 170 + i * 100, 350, 60, 40, 0x1E1A14, NationColour(1 + i));
    c.TextCentred(120, 462, 560, 24, "Preparing the battlefield", FontFace::SerifBold, 18, kCream);
    // The gauge runs at (149, 491), 422 x 17; the tank rides on it.
    DrawWell(c, 145, 487, 430, 25);
}

void PaintCampaign(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawBackdrop(c, "olive", Seed(e.name));
    // Frames of the four campaign pictures.
    for (auto [x, y] : {std::pair{241, 104}, {241, 286}, {59, 104}, {59, 286}}) {
        DrawPanel(c, x - 10, y - 10, 160, 160, 8);
        DrawWell(c, x - 2, y - 2, 144, 144);
    }
    // Options: stars, campaign options, the two player rows.
    DrawPanel(c, 420, 100, 350, 256, 10);
    DrawWell(c, 430, 140, 330, 210);
    c.TextShadowed(440, 232, "You", FontFace::SerifBold, 13, kKhakiInk, 0x050806);
    c.TextShadowed(440, 265, "Foe", FontFace::SerifBold, 13, kKhakiInk, 0x050806);
    // The general's name field (the name is centred in 220 pixels from
    // x 491) and the description.
    c.TextShadowed(436, 322, "General", FontFace::SerifBold, 13, kKhakiInk, 0x050806);
    DrawWell(c, 487, 316, 228, 28);
    DrawPanel(c, 424, 366, 362, 186, 10);
    DrawWell(c, 432, 402, 318, 144);
    DrawPanel(c, 700, 546, 94, 48, 8);
}

// The campaign map: a sketch of the theatre with rivers, woods and towns.
void PaintCampaignMap(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const uint32_t seed = Seed(e.name);
    DrawBackdrop(c, "sand", seed, false);
    Canvas land(780, 520);
    land.VGradient(0, 0, 780, 520, 0xB9AE84, 0x8E8660);
    // Sea to the north-west.
    std::vector<PointF> coast = {{0, 0}, {330, 0}, {300, 60}, {220, 90}, {160, 150}, {90, 170}, {0, 210}};
    land.Polygon(coast, 0x5E7F93);
    land.Path({{330, 0}, {300, 60}, {220, 90}, {160, 150}, {90, 170}, {0, 210}}, 3, 0x3E5A6A);
    // Rivers.
    land.Path({{780, 120}, {640, 160}, {560, 240}, {470, 260}, {380, 330}, {300, 360}, {200, 470}, {170, 520}}, 5,
              0x4F7288);
    land.Path({{560, 240}, {600, 330}, {700, 400}, {780, 430}}, 3, 0x4F7288);
    // Woods and hills.
    uint32_t s = seed;
    for (int i = 0; i < 70; ++i) {
        s = s * 1664525u + 1013904223u;
        double x = (s >> 8) % 760 + 10;
        s = s * 1664525u + 1013904223u;
        double y = (s >> 8) % 500 + 10;
        if (y < 220 - x * 0.6) continue;
        land.Ellipse(x, y, 9 + (s % 7), 6 + (s % 5), i % 3 == 0 ? 0x8E7D58 : 0x5F6E3C, 200);
    }
    // Roads and towns.
    land.Path({{40, 480}, {200, 400}, {380, 330}, {520, 300}, {700, 250}, {770, 230}}, 2, 0x6B4E2E);
    land.Path({{380, 330}, {420, 180}, {470, 60}}, 2, 0x6B4E2E);
    for (auto [x, y] : {std::pair{200, 400}, {380, 330}, {520, 300}, {700, 250}, {420, 180}})
        land.FillRect(x - 5, y - 5, 10, 10, 0x4A3A2A);
    DrawHexPattern(land, 0, 0, 780, 520, 26, 0x3A3424, 40);
    c.FillRect(14, 14, 780, 520, 0x050806, 120);
    c.Draw(land, 10, 10);
    c.Frame(8, 8, 784, 524, kBrass, 2);
    c.Frame(6, 6, 788, 528, kBrassDark, 1);
    // Compass rose.
    DrawIcon(c, "star", 720, 440, 50, 50, 0x3A3424);
    c.Text(737, 438, "N", FontFace::SerifBold, 14, 0x3A3424);
    // The zone text list at (121, 546).
    DrawPanel(c, 110, 538, 582, 60, 8);
    DrawWell(c, 118, 544, 566, 51);
}

void PaintResults(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawBackdrop(c, "olive", Seed(e.name));
    // The title is pressed into the band: a lighter band lets it stand out.
    c.VGradient(0, 0, c.Width(), 70, Shade(kPanelLight, 0.05), Shade(kPanel, 0.15));
    DrawHexPattern(c, 0, 0, c.Width(), 70, 14, Shade(kPanelLight, 0.2), 30);
    // Portrait or crest at (49, 82); beside it the score (y 92) over its
    // "Rating" caption (y 116), and up to ten promotion marks from x 162 at
    // y 166.
    DrawPanel(c, 38, 72, 290, 134, 10);
    DrawWell(c, 47, 80, 98, 98);
    DrawWell(c, 158, 88, 80, 26);
    // The row of page buttons at x 408 + 33 k, y 160.
    DrawPanel(c, 398, 150, 312, 48, 8);
    // The page area; the briefing list runs down to y 579.
    DrawPanel(c, 26, 204, 748, 388, 10);
    DrawWell(c, 196, 214, 570, 370);
    // YES at (704, 523) on its plaque in the corner of the page area.
    DrawPanel(c, 694, 514, 100, 48, 8);
}

// The wells of a player's frame on the multiplayer results screen (crest,
// name, score), as in its S18_player3/4 windows.
constexpr int kPlayerFields[3][4] = {{16, 18, 52, 48}, {82, 27, 220, 26}, {80, 73, 50, 24}};

void PaintMultiplayerResults(Canvas& c, const ArtEntry& e, const ArtContext&) {
    DrawBackdrop(c, "night", Seed(e.name));
    // Two side panels 245 pixels apart. In each: the first player's frame (the
    // second player's comes as its own picture) and the strip of kills by equipment class with its captions.
    static const char* const kColumns[9] = {"Total",     "Infantry", "Armour",   "Recon",  "Anti-tank",
                                            "Artillery", "Flak",     "Fighters", "Bombers"};
    DrawPanel(c, 18, 68, 764, 504, 10);
    c.FillRect(30, 321, 740, 1, Shade(kPanel, -0.45));
    for (int panel = 0; panel < 2; ++panel) {
        const int dy = 245 * panel;
        DrawPanel(c, 34, 77 + dy, 360, 130, 8);
        for (const int* r : {kPlayerFields[0], kPlayerFields[1], kPlayerFields[2]})
            DrawWell(c, 34 + r[0], 77 + dy + r[1], r[2], r[3]);
        DrawWell(c, 212, 272 + dy, 558, 26);
        for (int j = 0; j < 9; ++j) {
            const int x = j == 0 ? 221 : 286 + 60 * (j - 1);
            c.TextCentred(x - 14, 257 + dy, 59, 14, kColumns[j], FontFace::SerifBold, 10, kCream);
        }
    }
    DrawPanel(c, 707, 551, 42, 42, 8);
}

// The 800 x 128 console strip: a slanted top edge (transparent above it), the
// card area, the action button bay and the console buttons' shelf.
void PaintConsole(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    Canvas body(w, h);
    body.VGradient(0, 0, w, h, 0x3E4A3A, 0x1A2018);
    DrawHexPattern(body, 0, 0, w, h, 12, 0x56644E, 30);
    // The outline: full height under the cards (x 150..660), lower at the ends.
    std::vector<PointF> shape = {{0, 44}, {130, 44}, {150, 0}, {660, 0}, {680, 58}, {800, 58}, {800, 128}, {0, 128}};
    Canvas mask(w, h);
    mask.Polygon(shape, 0xFFFFFF);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int a = static_cast<int>(mask.At(i, j) >> 24);
            if (a > 0) c.Blend(i, j, body.At(i, j) & 0xFFFFFF, a);
        }
    c.Path({{0, 44}, {130, 44}, {150, 0}, {660, 0}, {680, 58}, {800, 58}}, 3, kBrass);
    c.Path({{0, 47}, {130, 47}, {151, 3}}, 1, kBrassDark);
    // Card wells: the left card at (264, 4), the right at (401, 4), the card
    // base from row 78.
    DrawWell(c, 262, 2, 138, 74);
    DrawWell(c, 399, 2, 138, 74);
    // The fire and move bars (156, 59 and 75) with their icons at x 228.
    DrawWell(c, 150, 48, 110, 44);
    // The ten action buttons at (547 + 20 i, 51 + 17 j).
    DrawWell(c, 545, 49, 104, 38);
    // The hourglass at (673, 69).
    DrawWell(c, 670, 66, 24, 32);
    // The shelves of the console buttons, left and right of the unit bar.
    c.FillRect(0, 97, w, 1, kBrassDark);
    DrawWell(c, 2, 99, 84, 28);
    DrawWell(c, 650, 99, 148, 28);
    // The unit bar's five plates at (87, 99) are drawn before this panel, so
    // the panel leaves their place transparent.
    c.FillRect(87, 98, 560, 30, 0x000000, 0);
    for (int j = 98; j < h; ++j)
        for (int i = 87; i < 647; ++i) c.Set(i, j, 0, 0);
}

// The deployment picture of a box message: a map with the nation's arrows.
void PaintDeployMap(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    const Rgb tint = NationColour(NationOfCode(e.Param("nation")));
    c.RoundRect(0, 0, w, h, 10, 0x1A1710);
    Canvas map(w - 8, h - 8);
    map.VGradient(0, 0, w - 8, h - 8, 0xB3A97F, 0x8A8460);
    DrawHexPattern(map, 0, 0, w - 8, h - 8, 12, 0x4A4432, 70);
    map.Path({{0, 150}, {60, 120}, {110, 140}, {203, 90}}, 4, 0x4F7288);
    for (int i = 0; i < 3; ++i) {
        double y = 50 + i * 50;
        map.Path({{20, y + 40}, {80, y + 20}, {140, y}}, 7, tint);
        map.Polygon({{140, y - 14}, {168, y - 4}, {146, y + 14}}, tint);
    }
    c.Draw(map, 4, 4);
    c.Frame(3, 3, w - 6, h - 6, kBrass, 1);
}

// A lobby slot row: the player's number and the row's cells.
void PaintSlot(Canvas& c, const ArtEntry& e, const ArtContext&) {
    const int w = e.Width(), h = e.Height();
    DrawPanel(c, 0, 0, w, h, 6);
    const std::string n = e.Param("player", "1");
    c.Ellipse(14, h / 2.0, 11, 11, 0x1A1710);
    c.Ellipse(14, h / 2.0, 10, 10, kBrass);
    c.TextCentred(3, 0, 22, h, n, FontFace::SerifBold, 16, 0x2A2416);
    DrawWell(c, 26, 10, 206, 24);  // the name at (65, y) on screen
    DrawWell(c, 314, 9, 22, 22);   // the colour swatch at (354, y)
}

}  // namespace

void RegisterScreenPainters(std::map<std::string, ArtPainter>& p) {
    p["screen"] = PaintScreen;
    p["mainmenu"] = PaintMainMenu;
    p["closing"] = PaintClosing;
    p["loading"] = PaintLoading;
    p["campaign"] = PaintCampaign;
    p["campaignmap"] = PaintCampaignMap;
    p["results"] = PaintResults;
    p["mpresults"] = PaintMultiplayerResults;
    p["console"] = PaintConsole;
    p["deploymap"] = PaintDeployMap;
    p["slot"] = PaintSlot;
}

}  // namespace datakit
