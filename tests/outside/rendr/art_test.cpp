// RendrArt: the bitmaps the data kit ships are written from the engine's own
// drawing, read back into the same ground and symbols, and anything else is
// refused; the equipment file gives each counter its class and figures.
#include <gtest/gtest.h>

#include "kit/platform/TempFolder.h"
#include "rendrArt.h"
#include "rendrCounter.h"
#include "rendrEquipment.h"
#include "rendrTestKit.h"

namespace {

using namespace rendr;

TEST(RendrArt, WrittenArtReadsBackAsTheEnginesOwn) {
    tfxkit::tempFolder_c folder;
    folder.Write("RendrArt/.keep", "");
    ASSERT_TRUE(WriteRendrArt(folder.File("RendrArt").c_str()));
    EXPECT_EQ(folder.Read("RendrArt/Terrain.bmp").size(), 54u + 1408u * 3u * 64u);
    TerrainArt art;
    ASSERT_TRUE(LoadTerrainArt(folder.File("rendrart/terrain.bmp"), art));
    ASSERT_TRUE(art.Loaded());
    for (int t : {0, 3, 6, 11, 21})
        for (int y = 0; y < 64; y += 9)
            for (int x = 0; x < 64; x += 7) {
                Rgb a = art.At(t, x, y), b = GroundTexture(t, x, y);
                EXPECT_EQ(a.r, Clamp255(b.r));
                EXPECT_EQ(a.g, Clamp255(b.g));
                EXPECT_EQ(a.b, Clamp255(b.b));
            }
    SymbolArt symbols;
    ASSERT_TRUE(LoadSymbolArt(folder.File("RendrArt/Counters.bmp"), symbols));
    // A counter drawn with the sheet's symbols differs from one without only
    // inside its symbol box, and both show a symbol there.
    CounterLook look;
    look.colour = 1;
    look.equip = EquipLook{1, 7, 9, 4, true};
    Sprite own = PaintCounter(look, nullptr), fromArt = PaintCounter(look, &symbols);
    ASSERT_EQ(own.px.size(), fromArt.px.size());
    int differ = 0;
    for (size_t i = 0; i < own.px.size(); ++i) differ += own.px[i] != fromArt.px[i];
    EXPECT_LT(differ, 120);
    EXPECT_GT(differ, 0);
}

TEST(RendrArt, BitmapsOfTheWrongKindOrSizeAreRefused) {
    std::vector<Rgb> px(4 * 3, Rgb{10, 20, 30});
    std::vector<uint8_t> bmp = EncodeBmp24(4, 3, px);
    int w = 0, h = 0;
    std::vector<Rgb> out;
    ASSERT_TRUE(DecodeBmp(bmp.data(), bmp.size(), w, h, out));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(out[5].g, 20);
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const Case cases[] = {{"magic", 0, 'X'},        {"8 bits", 28, 8},
                          {"compressed", 30, 1},    {"offset past the end", 11, 0x40},
                          {"huge width", 21, 0x40}, {"planes", 26, 2}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = bmp;
        bad[c.at] = c.value;
        EXPECT_FALSE(DecodeBmp(bad.data(), bad.size(), w, h, out)) << c.what;
    }
    EXPECT_FALSE(DecodeBmp(bmp.data(), bmp.size() - 1, w, h, out));
    EXPECT_FALSE(DecodeBmp(bmp.data(), 20, w, h, out));
    // A bitmap of the right kind and the wrong size is no ground sheet.
    tfxkit::tempFolder_c folder;
    folder.Write("Terrain.bmp", std::string(bmp.begin(), bmp.end()));
    TerrainArt art;
    EXPECT_FALSE(LoadTerrainArt(folder.File("Terrain.bmp"), art));
    EXPECT_FALSE(art.Loaded());
    SymbolArt symbols;
    EXPECT_FALSE(LoadSymbolArt(folder.File("Terrain.bmp"), symbols));
    EXPECT_FALSE(LoadTerrainArt(folder.File("Missing.bmp"), art));
}

TEST(Equipment, TheFileGivesClassAndFiguresAndNothingBeyondIt) {
    std::vector<uint8_t> bytes = rendrkit::SampleEquipmentBytes();
    EquipmentTable table;
    table.Load(bytes.data(), bytes.size());
    EquipLook infantry = table.Look(rendrkit::EquipId(1));
    EXPECT_TRUE(infantry.known);
    EXPECT_EQ(infantry.cls, 1);
    EXPECT_EQ(infantry.attack, DisplayValue(10));  // the larger of soft 10 and hard 5
    EXPECT_EQ(infantry.defence, DisplayValue(22));
    EXPECT_EQ(infantry.move, 4);
    EXPECT_EQ(table.Look(rendrkit::EquipId(8)).cls, 8);
    EXPECT_TRUE(EquipmentTable::IsAirClass(table.Look(rendrkit::EquipId(8)).cls));
    EXPECT_FALSE(table.Look(rendrkit::EquipId(0)).known);   // record 0 is not used
    EXPECT_FALSE(table.Look(rendrkit::EquipId(25)).known);  // past the file
    EXPECT_FALSE(table.Look(rendrkit::EquipId(999)).known);
    EXPECT_FALSE(table.Look(rendrkit::UnitId(1)).known);  // not an equipment id
    // An inactive record and a class outside 1..11.
    bytes[3 * 64] = 0;
    bytes[4 * 64 + 12] = 40;
    table.Load(bytes.data(), bytes.size());
    EXPECT_FALSE(table.Look(rendrkit::EquipId(3)).known);
    EXPECT_TRUE(table.Look(rendrkit::EquipId(4)).known);
    EXPECT_EQ(table.Look(rendrkit::EquipId(4)).cls, 0);
    // Display values as the information card shows them.
    EXPECT_EQ(DisplayValue(0), 0);
    EXPECT_EQ(DisplayValue(1), 1);
    EXPECT_EQ(DisplayValue(27), 19);
    EXPECT_EQ(DisplayValue(28), 20);
    EXPECT_EQ(DisplayValue(40), 20);
    // Half a record at the end is not read.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 64 * 5 + 20);
    table.Load(cut.data(), cut.size());
    EXPECT_TRUE(table.Look(rendrkit::EquipId(4)).known);
    EXPECT_FALSE(table.Look(rendrkit::EquipId(5)).known);
}

TEST(Counter, ItsLookFollowsTheUnit) {
    CounterLook look;
    look.colour = 0;
    look.equip = EquipLook{2, 12, 8, 6, true};
    Sprite full = PaintCounter(look, nullptr);
    int w, h;
    CounterSize(kZoomNormal, w, h);
    EXPECT_EQ(full.w, w);
    EXPECT_EQ(full.h, h);
    auto differs = [&](CounterLook other) {
        Sprite s = PaintCounter(other, nullptr);
        int n = 0;
        for (size_t i = 0; i < s.px.size(); ++i) n += s.px[i] != full.px[i];
        return n;
    };
    CounterLook spent = look;
    spent.spent = true;
    EXPECT_GT(differs(spent), w * h / 2);  // dimmed all over
    CounterLook worn = look;
    worn.damage = 2;
    EXPECT_GT(differs(worn), 4);  // the strength bar
    EXPECT_LT(differs(worn), w * 8);
    CounterLook other = look;
    other.colour = 1;
    EXPECT_GT(differs(other), w * h / 2);
    CounterLook unknown = look;
    unknown.equip = EquipLook{};
    EXPECT_GT(differs(unknown), 20);  // no figures, a plain frame
    CounterCache cache;
    const Sprite& a = cache.Get(look);
    const Sprite& b = cache.Get(look);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.w, w + 2);  // with its shadow
}

}  // namespace
