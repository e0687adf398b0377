// The fixture art of the battle screens.
#include "kit/game/ConsoleArt.h"

#include <string>
#include <vector>

#include "kit/game/CardArt.h"
#include "kit/platform/TempFolder.h"

namespace tfxkit {

namespace {

// Paints each picture of the battle console on an in-memory canvas and saves it under a fixed file
// name in the given art folder. WriteConsoleArt drives it all: it calls one painter per picture,
// and each painter returns a finished canvas that goes straight to Save. Pictures with several
// frames go through Sheet, which hands the painter a fresh canvas per frame, so coordinates in
// those lambdas are relative to the frame. Nothing is random or kept between calls, so the same
// code paints the same pictures. Ink is near black but not equal to the black key, so inked pixels
// survive keying.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kRed = 0xFF0000;  // COLORREF 0x0000FF
constexpr uint32_t kInk = 0x141618;
constexpr uint32_t kSlate = 0x3E4A3A;
constexpr uint32_t kSlateDark = 0x1A2018;
constexpr uint32_t kBrass = 0xD8B45A;
constexpr uint32_t kBrassDark = 0x8A6A28;
constexpr uint32_t kParchment = 0xE3D9BC;
constexpr uint32_t kDisabled = 0x6A6E72;

void Save(const tempFolder_c& art, const std::string& name, const paint_c& picture) { SavePicture(art, name, picture); }

// A sunken area: Bevel takes the light edge colour first, and passing the dark one there makes the
// rectangle look pressed in. It paints over what lies beneath, so call it after the surface it
// sits in.
void Well(paint_c& p, int x, int y, int w, int h) {
    p.Rect(x, y, w, h, kSlateDark);
    p.Bevel(x, y, w, h, 0x0C100C, 0x6A7A62);
}

paint_c Panel() {
    paint_c p(800, 128, kMagenta);
    // Corner points as x, y pairs. The raised middle spans x 150 to 660 at the top edge; the areas
    // above the lower shoulders, at y 44 on the left and y 58 on the right, stay in the key
    // colour.
    const std::vector<double> shape = {0, 44, 130, 44, 150, 0, 660, 0, 680, 58, 800, 58, 800, 128, 0, 128};
    p.Polygon(shape, kSlate);
    p.Line(0, 44, 130, 44, 2, kBrass);
    p.Line(130, 44, 150, 0, 2, kBrass);
    p.Line(660, 0, 680, 58, 2, kBrass);
    p.Line(680, 58, 800, 58, 2, kBrass);
    Well(p, 262, 2, 138, 74);
    Well(p, 399, 2, 138, 74);
    Well(p, 150, 48, 110, 44);
    Well(p, 545, 49, 104, 38);
    Well(p, 670, 66, 24, 32);
    Well(p, 2, 99, 84, 28);
    Well(p, 650, 99, 148, 28);
    // The unit bar's plates are drawn before the panel: their place stays
    // clear.
    p.Rect(87, 98, 560, 30, kMagenta);
    return p;
}

// Action buttons: one colour per state (column), a mark per picture row.
paint_c ActionButtons() {
    static const uint32_t kStates[5] = {0x3C9A4C, 0xD8B030, 0x707478, 0x3C6ED8, 0xE8E8E8};
    return Sheet(5, 39, 20, 17, kInk, [](paint_c& p, int c, int r) {
        p.Rect(1, 1, 18, 15, kStates[c]);
        p.Bevel(1, 1, 18, 15, 0xFFFFFF, kInk);
        // The row as a bar of 1 + row % 13 pixels and a dot per row / 13.
        p.Rect(3, 7, 1 + r % 13, 3, kInk);
        for (int d = 0; d < r / 13; ++d) p.Rect(3 + 4 * d, 12, 2, 2, kInk);
    });
}

// A console button in its three frames: normal, pressed (darker, shifted),
// disabled (grey); a symbol of the button's own colour.
paint_c ConsoleButton(int w, int h, uint32_t colour, uint32_t key, int symbol) {
    return Sheet(3, 1, w, h, key, [&](paint_c& p, int c, int) {
        const uint32_t face = c == 2 ? kDisabled : c == 1 ? Shade(colour, 0.6) : colour;
        p.Rect(0, 0, w, h, Shade(face, 0.45));
        p.Rect(1, 1, w - 2, h - 2, face);
        // The pressed frame swaps the light and dark edges, so the button looks pushed in.
        p.Bevel(0, 0, w, h, c == 1 ? kInk : 0xFFFFFF, c == 1 ? 0xFFFFFF : kInk);
        // The symbol moves one pixel right and down in the pressed frame only.
        const double cx = w / 2.0 + (c == 1 ? 1 : 0), cy = h / 2.0 + (c == 1 ? 1 : 0);
        const uint32_t ink = c == 2 ? 0xA0A4A8 : kInk;
        // Symbols repeat after four, so callers may pass a running count.
        switch (symbol % 4) {
        case 0: p.Disc(cx, cy, h / 5.0, ink); break;
        case 1: p.Rect(static_cast<int>(cx) - 3, static_cast<int>(cy) - 3, 6, 6, ink); break;
        case 2:
            p.Line(cx - 4, cy - 4, cx + 4, cy + 4, 2, ink);
            p.Line(cx - 4, cy + 4, cx + 4, cy - 4, 2, ink);
            break;
        default: p.Polygon({cx - 4, cy + 4, cx, cy - 4, cx + 4, cy + 4}, ink); break;
        }
    });
}

paint_c Hourglass() {
    return Sheet(9, 1, 18, 26, kBlack, [](paint_c& p, int c, int) {
        p.Frame(2, 1, 14, 24, kBrass);
        // The sand runs down: the upper part empties frame by frame.
        const int top = 11 * (8 - c) / 8;
        p.Rect(4, 12 - top, 10, top, kParchment);
        p.Rect(4, 24 - (11 - top), 10, 11 - top, kParchment);
        // The last frame alone gets a red border, one pixel outside the brass one.
        if (c == 8) p.Frame(1, 0, 16, 26, kRed);
    });
}

paint_c Icons(int frames, uint32_t colour) {
    return Sheet(frames, 1, 20, 14, kBlack, [&](paint_c& p, int c, int) {
        p.Rect(1, 1, 18, 12, kInk);
        for (int i = 0; i <= c; ++i) p.Rect(3 + 4 * i, 4, 3, 6, colour);
    });
}

paint_c TerrainCards() {
    return Sheet(17, 1, 134, 70, kInk, [](paint_c& p, int c, int) {
        // Dividing by 16.0 keeps the fraction and runs the blend from 0 on the first card to 1 on
        // the seventeenth.
        const uint32_t ground = Mix(0x6E8C4A, 0x8C6A4A, c / 16.0);
        p.Gradient(0, 0, 134, 70, Shade(ground, 1.2), Shade(ground, 0.7));
        // Card c carries c + 1 squares. With 17 cards they stay in one row, the last one starting
        // at x 116.
        for (int i = 0; i <= c; ++i) p.Rect(4 + 7 * (i % 18), 4 + 7 * (i / 18), 5, 5, kParchment);
    });
}

paint_c Lights() {
    static const uint32_t kLight[4] = {0x50E060, 0x2A5A30, 0xE04030, 0x303234};
    return Sheet(4, 1, 6, 6, kBlack, [](paint_c& p, int c, int) { p.Disc(3, 3, 2.6, kLight[c]); });
}

paint_c Stamp(uint32_t colour, int bars) {
    paint_c p(120, 40, kBlack);
    p.Frame(2, 2, 116, 36, colour);
    p.Frame(4, 4, 112, 32, colour);
    // Six bars are the most that fit: the sixth ends at x 103, while a seventh would start at x
    // 110 and cross both borders.
    for (int i = 0; i < bars; ++i) p.Rect(14 + 16 * i, 14, 10, 12, colour);
    return p;
}

// The ground is red because red is the key here; the outer disc's radius is a little under half
// the size, so the corners stay keyed out.
paint_c BulletHole(int size) {
    paint_c p(size, size, kRed);
    p.Disc(size / 2.0, size / 2.0, size / 2.2, kInk);
    p.Disc(size / 2.0, size / 2.0, size / 5.0, 0x101010);
    return p;
}

// The arrow's tip is at the top-left pixel. Symbol 0 leaves the bare arrow; symbol 1 adds an 8
// pixel square outline, and each further step makes it 2 pixels larger.
paint_c Pointer(uint32_t colour, int symbol) {
    paint_c p(32, 32, kBlack);
    p.Polygon({0, 0, 14, 5, 5, 14}, colour);
    if (symbol > 0) p.Frame(12, 12, 6 + 2 * symbol, 6 + 2 * symbol, colour);
    return p;
}

paint_c FlyoverStrip() {
    paint_c p(420, 126, kSlate);
    p.Bevel(0, 0, 420, 126, kBrass, kBrassDark);
    Well(p, 22, 18, 336, 86);
    return p;
}

paint_c ArmyBackplate() {
    // The plate leaves a 20 pixel margin of key colour on all four sides.
    paint_c p(670, 300, kMagenta);
    p.Rect(20, 20, 630, 260, kSlate);
    p.Bevel(20, 20, 630, 260, kBrass, kBrassDark);
    Well(p, 45, 45, 580, 204);
    return p;
}

}  // namespace

void WriteConsoleArt(const tempFolder_c& art) {
    Save(art, "s26_bkgPanel_ssp.bmz", Panel());
    Save(art, "s26_btn6_sqrbtns_Int_ssp.bmz", ActionButtons());
    const struct {
        const char* name;
        int w, h;
        uint32_t colour, key;
    } kButtons[] = {
        {"s26_btn3_cancel_Int_ssp.bmz", 25, 25, 0xC04838, kBlack},
        {"s26_btn3_loadsave_Int_ssp.bmz", 25, 25, 0x4878C0, kBlack},
        {"s26_btn3_map_Int_ssp.bmz", 25, 25, 0x58A048, kBlack},
        {"s26_btn3_HQ_Int_ssp.bmz", 25, 25, 0xA07838, kBlack},
        {"s26_btn3_deploy_Int_ssp.bmz", 25, 25, 0x38A0A0, kBlack},
        {"s26_btn3_autodeploy_Int_ssp.bmz", 25, 25, 0x8858B8, kBlack},
        {"s26_btn3_quit_Int_ssp.bmz", 25, 25, 0x50C050, kBlack},
        {"s26_btn3_endturn_Int_ssp.bmz", 25, 25, 0xD8A030, kBlack},
        {"s26_btn3_armydisplay_Int_ssp.bmz", 27, 16, 0xB0B070, kMagenta},
        {"s26_btn3_scrollL_Int_ssp.bmz", 11, 19, 0x909498, kBlack},
        {"s26_btn3_scrollR_Int_ssp.bmz", 11, 19, 0x909498, kBlack},
        {"s26_btn3_sort_Int_ssp.bmz", 19, 19, 0xB8A070, kBlack},
    };
    int symbol = 0;
    // The symbol follows the table order, so inserting an entry changes the marks of those after
    // it. The two scroll buttons share size and colour and differ only by this: indexes 9 and 10
    // give a square and a cross.
    for (const auto& b : kButtons) Save(art, b.name, ConsoleButton(b.w, b.h, b.colour, b.key, symbol++));
    Save(art, "s26_timer_Int_ssp.bmz", Hourglass());
    Save(art, "s26_ico_attacks_Int_ssp.bmz", Icons(3, 0xE0A050));
    Save(art, "s26_ico_movetypes_Int_ssp.bmz", Icons(5, 0x70B0E0));
    paint_c base(274, 20, kMagenta);
    // Two rows of key colour remain above and below the strip.
    base.Rect(0, 2, 274, 16, kParchment);
    base.Bevel(0, 2, 274, 16, 0xFFFFFF, kBrassDark);
    Save(art, "s26_crd_bottom_Int_ssp.bmz", base);
    Save(art, "s26_crd_terrain_Int_ssp.bmz", TerrainCards());
    Save(art, "s26_Ico_moves_light_Int_ssp.bmz", Lights());
    const struct {
        const char* name;
        uint32_t colour;
        int bars;
    } kStamps[] = {{"s26_crd_MIA_Int_ssp.bmz", 0xE0C030, 1},         {"s26_crd_KIA_Int_ssp.bmz", 0xE03020, 2},
                   {"s26_crd_SUPPRESS_Int_ssp.bmz", 0xE07020, 3},    {"s26_crd_AMBUSH_Int_ssp.bmz", 0x8040E0, 4},
                   {"s26_crd_SURRENDERED_Int_ssp.bmz", 0xF0F0F0, 5}, {"s26_crd_OVERRUN_Int_ssp.bmz", 0x30A0E0, 6}};
    for (const auto& s : kStamps) Save(art, s.name, Stamp(s.colour, s.bars));
    Save(art, "s26_crd_bullethole_small_Int_ssp.bmz", BulletHole(10));
    Save(art, "s26_crd_bullethole_Int_ssp.bmz", BulletHole(16));
    const char* const kPointers[] = {
        "s26_Ico_cursor_combat_axis_Int_ssp.bmz", "s26_Ico_cursor_combat_allies_Int_ssp.bmz",
        "s26_Ico_cursor_air_move_Int_ssp.bmz",    "s26_Ico_cursor_land_move_Int_ssp.bmz",
        "s26_Ico_cursor_deploy_Int_ssp.bmz",      "s26_Ico_cursor_undeploy_Int_ssp.bmz",
        "s26_Ico_cursor_air_drop_Int_ssp.bmz",    "s26_Ico_cursor_air_transport_Int_ssp.bmz",
        "s26_Ico_cursor_no_move_Int_ssp.bmz",     "s14_StratMap_Reticle_Int_ssp.bmz"};
    int n = 0;
    // The comma operator raises n only after Save has returned, so tint and symbol come from the
    // same index: the first pointer gets blend 0.0 and symbol 1, the last 0.9 and symbol 10.
    for (const char* name : kPointers) Save(art, name, Pointer(Mix(0xFFFFFF, 0xE04030, n / 10.0), n + 1)), ++n;
    Save(art, "s25_flyover_background_Int_ssp.bmz", FlyoverStrip());
    Save(art, "sXX_btn3_YES_Int_ssp.bmz", ConsoleButton(28, 28, 0x50C050, kBlack, 0));
    Save(art, "s26_army_backplate_Int.bmz", ArmyBackplate());
}

}  // namespace tfxkit
