// Reading the manifest: name patterns, frame grids and the faults it refuses.
#include <gtest/gtest.h>

#include "Manifest.h"
#include "kitRun.h"

namespace {

using namespace datakit;

// Checks the manifest reader by giving it short texts and comparing the entries it builds, or the
// start of the refusal it throws. Brace expansion is tried directly. The fixture then writes small
// manifests to a temporary folder and reads them back through ReadManifest. The last test reads
// the project's own manifest in place, so editing that data can fail it without any change to the
// reader.
TEST(Manifest, BracesStandForEveryCombinationInOrder) {
    std::vector<Expansion> e = ExpandBraces("s03_{summer,winter}_{08..10}.bmz", {"m", 1});
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].text, "s03_summer_08.bmz");
    EXPECT_EQ(e[2].text, "s03_summer_10.bmz");
    // The rightmost group runs fastest: indexes 0 to 2 are summer with 08, 09 and 10, and winter
    // starts at 3. Numbers keep the width they are written with, so 08 does not become 8.
    EXPECT_EQ(e[3].text, "s03_winter_08.bmz");
    EXPECT_EQ(e[5].values, (std::vector<std::string>{"winter", "10"}));
    // $1 and $2 take the values of the first and second group. A number with no group behind it,
    // such as $9 here, stays in the text as written.
    EXPECT_EQ(SubstituteValues("nation=$1 number=$2 cost=$9", e[5].values), "nation=winter number=10 cost=$9");
    EXPECT_THROW(ExpandBraces("a{b.bmz", {"m", 1}), SourceError);
    EXPECT_THROW(ExpandBraces("a{5..2}.bmz", {"m", 1}), SourceError);
}

class ManifestLines : public ::testing::Test {
protected:
    Manifest Read(const std::string& lines) {
        folder_.Write("manifest.txt", "texts texts\n" + lines);
        return ReadManifest(folder_.File("manifest.txt"), "manifest.txt");
    }
    tfxkit::tempFolder_c folder_;
};

TEST_F(ManifestLines, AnArtLineGivesFrameSizeGridKeyAndParameters) {
    Manifest m = Read("art s26_{US,GE}_x.bmz 28x20 3x2 key=0xFF00FF button icon=$1\n");
    ASSERT_EQ(m.art.size(), 2u);
    EXPECT_EQ(m.art[1].name, "s26_GE_x.bmz");
    // Width and Height measure the whole sheet, not one frame: 3 columns of 28 make 84, and 2 rows
    // of 20 make 40.
    EXPECT_EQ(m.art[1].Width(), 84);
    EXPECT_EQ(m.art[1].Height(), 40);
    EXPECT_TRUE(m.art[1].keyed);
    EXPECT_EQ(m.art[1].keyColour, 0xFF00FFu);
    EXPECT_EQ(m.art[1].Param("icon"), "GE");
    EXPECT_FALSE(Read("art a.bmz 8x8 1x1 key=none icons\n").art[0].keyed);
}

TEST_F(ManifestLines, FaultsNameTheirLine) {
    struct Case {
        const char* lines;
        const char* expected;
    };
    // A fault found on a line names that line, and a repeated file names its second mention. File
    // names that differ only in case count as the same file. An art map without a mesh is reported
    // at the artmap line, since there is no mesh line to point at.
    const Case cases[] = {
        {"art a.bmz 8x8 1x1 icons\n", "manifest.txt:2: missing key="},
        {"art a.bmz 8 1x1 key=none icons\n", "manifest.txt:2: expected frame size"},
        {"art a.bmz 0x8 1x1 key=none icons\n", "manifest.txt:2: frame size out of range"},
        {"folder ok\nart a.bmz 8x8 1x1 key=blue icons\n", "manifest.txt:3: bad colour for key"},
        {"art a.bmz 8x8 1x1 key=none icons\nart A.BMZ 8x8 1x1 key=none icons\n",
         "manifest.txt:3: file A.BMZ is listed twice"},
        {"art ../a.bmz 8x8 1x1 key=none icons\n", "manifest.txt:2: bad file name"},
        {"art a_%d.bmz 8x8 1x1 key=none icons\n", "manifest.txt:2: only %03d"},
        {"sound a.WAV click pitsh=3\n", "manifest.txt:2: unknown attribute pitsh="},
        {"picture a.bmz\n", "manifest.txt:2: unknown kind \"picture\""},
        {"folder ../up\n", "manifest.txt:2: bad folder"},
        {"artmap a source=a.txt\nmesh bMesh.NIF artmap=a\n",
         "manifest.txt:3: the mesh of art map a is named aMesh.NIF, not bMesh.NIF"},
        {"artmap a source=a.txt\n", "manifest.txt:2: art map a has no mesh line"},
        {"music a.WAV march source=m.txt\n", "manifest.txt:2: missing theme="},
        {"music a.WAV theme=t source=m.txt\n", "manifest.txt:2: missing music style"},
    };
    // Only the start of the message is compared, so an expected text may stop before the full
    // wording. The manifest text itself is passed as the label, which shows the case that failed.
    for (const Case& c : cases) kitrun::ExpectRefusal([&] { Read(c.lines); }, c.expected, c.lines);
}

TEST_F(ManifestLines, MeshAndMusicLinesStandForEachOfTheirNames) {
    Manifest m = Read(
        "artmap Hill source=maps/hill.txt\n"
        "artmap Vale source=maps/vale.txt\n"
        "mesh {Hill,Vale}Mesh.NIF artmap=$1\n"
        "rendrart {Terrain,Counters}.bmp\n"
        "music Battle_{US,GE}.WAV battle theme=$1 source=music.txt\n");
    ASSERT_EQ(m.meshes.size(), 2u);
    // One mesh line yields an entry for each name, and $1 ties each to its art map: Vale gives
    // both ValeMesh.NIF and artmap Vale. The two must agree, as the reader refuses a mesh not
    // named after its map.
    EXPECT_EQ(m.meshes[1].name, "ValeMesh.NIF");
    EXPECT_EQ(m.meshes[1].artName, "Vale");
    ASSERT_EQ(m.rendrArt.size(), 2u);
    EXPECT_EQ(m.rendrArt[1].name, "Counters.bmp");
    ASSERT_EQ(m.music.size(), 2u);
    EXPECT_EQ(m.music[1].name, "Battle_GE.WAV");
    EXPECT_EQ(m.music[1].style, "battle");
    EXPECT_EQ(m.music[1].theme, "GE");
    EXPECT_EQ(m.music[1].source, "music.txt");
    // Both pieces come from one line and share its number: the fixture's line is 1, the two
    // artmaps 2 and 3, mesh 4, rendrart 5 and music 6.
    EXPECT_EQ(m.music[1].where.line, 6);
}

TEST(Manifest, TheProjectManifestListsTheScreensFirstFiles) {
    Manifest m = ReadManifest(kitrun::SourceData() + "/manifest.txt", "manifest.txt");
    auto has = [&](const std::string& name) {
        // Names are compared exactly, case included, so the spelling in the list below has to
        // match the manifest's.
        for (const ArtEntry& e : m.art)
            if (e.name == name) return true;
        return false;
    };
    // The start-up path: pointers, the loading screen, the common buttons,
    // the console and the briefing screen.
    for (const char* name : {"s26_Ico_cursor_arrow_Int_ssp.bmz", "s28_background_Int.bmz", "s28_tank_Int.bmz",
                             "sXX_btn3_YES_Int.bmz", "sXX_btn3_NO_Int.bmz", "s26_bkgPanel_ssp.bmz",
                             "S18_background_Int.bmz", "s26_crd_ldr_IT_45_Int_ssp.bmz", "s03_winter_RS_open_Int.bmz"})
        EXPECT_TRUE(has(name)) << name;
    // The frame grids the Parts give.
    auto grid = [&](const char* name) {
        for (const ArtEntry& e : m.art)
            if (e.name == name) return std::vector<int>{e.frameWidth, e.frameHeight, e.columns, e.rows};
        // An unlisted name gives an empty vector, which equals none of the four-number grids
        // below, so a missing file fails its check.
        return std::vector<int>{};
    };
    EXPECT_EQ(grid("s26_btn6_sqrbtns_Int_ssp.bmz"), (std::vector<int>{20, 17, 5, 39}));
    EXPECT_EQ(grid("S03_officers_Int.bmz"), (std::vector<int>{39, 67, 9, 5}));
    EXPECT_EQ(grid("s26_Ico_cursor_combat_numbers_Int_ssp.bmz"), (std::vector<int>{11, 11, 20, 1}));
    EXPECT_EQ(grid("S11_btn3_numbers_Int.bmz"), (std::vector<int>{28, 28, 3, 6}));
    EXPECT_EQ(grid("s17_btn3_axis_allies_Int.bmz"), (std::vector<int>{28, 28, 3, 3}));
    EXPECT_EQ(grid("s26_crd_terrain_Int_ssp.bmz"), (std::vector<int>{134, 70, 17, 1}));
    EXPECT_EQ(grid("s26_bar_plates_Int_ssp.bmz"), (std::vector<int>{112, 28, 1, 7}));
    EXPECT_EQ(grid("s05_btn3_ldr_pool_Int.bmz"), (std::vector<int>{28, 28, 3, 3}));
    EXPECT_EQ(grid("sxx_btn3_scrollU_Int.bmz"), (std::vector<int>{20, 16, 3, 1}));
}

}  // namespace
