// A source that would give a file the game's readers reject, or a file that
// says something else than the source meant, is refused with its file and
// line, and the program folder is left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "SourceText.h"
#include "kitRun.h"

namespace {

namespace fs = std::filesystem;

// One case is a single edit of one source file and the refusal it must cause. All the rest of the
// data stays good, so the edit alone explains the refusal.
struct BrokenSource {
    const char* what;
    const char* file;
    const char* from;  // replaced by `to`; null to append `to`
    const char* to;
    // Matched only at the start of the message. A value such as "equipment.txt:" leaves the line
    // number open, so the source can grow without breaking the case, while "maps/brucke.txt:9:"
    // fixes it. The file named here may differ from the edited one: a deploy area made too small
    // in scenarios/campaign1_102.txt is refused at the campaign that carries an army into it.
    const char* expected;  // the start of the refusal: "file:line: ..." and a part of its words
    // Looked for anywhere in the message. It tells the wanted refusal from another one that
    // happens to name the same file.
    const char* words;
};

// The old text must match the source to the letter, spaces and line breaks included, so rewording
// a source file means updating its case here. Each edit is kept small enough to break one rule: in
// the last case "G5 E5" fills a bar of 2 beats, and shortening E5 to 0.5 leaves 1 + 0.5 = 1.5, the
// figure its words expect.
const BrokenSource kCases[] = {
    {"an unknown terrain letter", "maps/brucke.txt", "terrain\n.......", "terrain\nQ......",
     "maps/brucke.txt:9:", "unknown terrain letter 'Q'"},
    {"a unit on a mountain", "scenarios/mpsc3_pass.txt", "unit 0 83 status=ready level=3", "unit 0 83 at=0,11 level=3",
     "scenarios/mpsc3_pass.txt:", "cannot stand on terrain 14"},
    {"a garrison on a hex the other side owns", "scenarios/campaign1_102.txt", "own 1 hexes=12,27", "own 0 hexes=12,27",
     "scenarios/campaign1_102.txt:64:", "starts at 12,27, a hex owned by player 0 of side 0"},
    {"a unit of equipment that does not exist", "scenarios/sps_bridge.txt", "unit 0 21 status=ready",
     "unit 0 999 status=ready", "scenarios/sps_bridge.txt:", "no equipment 999"},
    {"a trigger on open ground", "scenarios/sps_bridge.txt", "trigger good 29,25", "trigger good 28,25",
     "scenarios/sps_bridge.txt:", "the trigger"},
    {"a side without a primary objective", "scenarios/campaign1_101.txt", "primary 23,15 23,16 16,20",
     "primary 23,15 23,16", "scenarios/campaign1_101.txt:1:", "side 0 holds no primary victory hex"},
    {"an unowned victory hex", "scenarios/sps_hills.txt", "secondary 19,6 19,27 28,16",
     "secondary 19,6 19,27 28,16 2,2", "scenarios/sps_hills.txt:", "a victory hex must be owned (2,2)"},
    {"a year with four digits", "scenarios/sps_town.txt", "date 20 2 44", "date 20 2 1944",
     "scenarios/sps_town.txt:", "the year"},
    {"a fighter that walks", "equipment.txt", "36  US fighter   air", "36  US fighter   leg",
     "equipment.txt:", "air classes"},
    {"a missing transport", "equipment.txt", "18  US truck", "8   US truck",
     "equipment.txt:", "transport equipment 18 is missing"},
    {"a text holding a bracket", "texts/XAtext.ini", "ID50:1=Single Battle", "ID50:1=Single [Battle]",
     "texts/XAtext.ini:", "cannot hold '['"},
    {"a text given twice", "texts/XAtext.ini", "ID51:1=Campaign", "ID51:1=Campaign\nID51:1=Campaigns",
     "texts/XAtext.ini:", "is also given at"},
    {"an asked-for text without a text", "texts/required.txt", nullptr, "XA Interface 1 1999\n",
     "texts/required.txt:", "no text for XA Interface:1 ID1999:1"},
    {"a campaign name too long for a general", "campaigns/campaign1.txt", "name \"Wend River\"",
     "name \"The Wend River Crossing\"", "campaigns/campaign1.txt:", "2..10 characters"},
    {"a campaign link to a zone without a place", "campaigns/campaign1.txt", "scenario=103 zone=3",
     "scenario=103 zone=12", "campaigns/campaign1.txt:", "zone 12 has no place in the zones (key Zone11)"},
    {"a bonus from kits the army does not hold", "campaigns/campaign1.txt", "updatekits=1 bonus=1:bomber:0",
     "bonus=1:bomber:0", "campaigns/campaign1.txt:", "bomber of rarity 0 is no kit entry of player 0 in scenario 101"},
    {"a link granting twice", "campaigns/campaign1.txt", "promotions=2 refill=1", "promotions=2 refill=1 noequip=1",
     "campaigns/campaign1.txt:", "one of noequip, bonus and refill"},
    {"a second link of an outcome", "campaigns/campaign1.txt", nullptr,
     "link 101 2 scenario=103 zone=3 brief=\"On\" scenbrief=\"On\"\n",
     "campaigns/campaign1.txt:", "a scenario's links are 1"},
    {"a campaign scenario no link leads to", "campaigns/campaign1.txt", "start 1 scenario=101", "start 1 scenario=102",
     "campaigns/campaign1.txt:", "no link leads to scenario 101"},
    {"a campaign of another nation than its general", "campaigns/campaign1.txt", "nation=GE", "nation=RS",
     "campaigns/campaign1.txt:", "player 0 is not a human player of the campaign's side and nation"},
    {"a campaign scenario without room for the army", "scenarios/campaign1_102.txt", "deploy 0 area=1-11,8-30",
     "deploy 0 area=1-8,8-9", "campaigns/campaign1.txt:", "fewer than the 18 units an army carried in may hold"},
    {"a campaign file the program cannot name", "manifest.txt", "campaign TFXCmpn1.cmp", "campaign TFXCmpn01.cmp",
     "manifest.txt:", "TFXCmpn<n>.cmp"},
    {"a campaign scenario misnamed", "manifest.txt", "scenario CAMPAIGN1_103 ", "scenario CAMPAIGN_103 ",
     "manifest.txt:", "nine letters"},
    {"an unknown painter", "manifest.txt", "art s28_tank_Int.bmz 40x22 1x1 key=0xFF00FF tank",
     "art s28_tank_Int.bmz 40x22 1x1 key=0xFF00FF lorry", "manifest.txt:", "unknown painter \"lorry\""},
    {"a file listed twice", "manifest.txt", nullptr, "sound click2snd.wav click\n", "manifest.txt:", "listed twice"},
    {"a mesh without its art map", "manifest.txt", "mesh {Steinfurt,", "mesh {Nowhere,Steinfurt,",
     "manifest.txt:", "no artmap line for the mesh of Nowhere"},
    {"an art map without its mesh", "manifest.txt", ",Passhohe,Ebene}Mesh.NIF", ",Passhohe}Mesh.NIF",
     "manifest.txt:", "art map Ebene has no mesh line"},
    {"a render-engine file the engine does not write", "manifest.txt", "rendrart {Terrain,Counters}.bmp",
     "rendrart {Terrain,Counter}.bmp", "manifest.txt:", "not Counter.bmp"},
    {"a piece of a theme the score lacks", "manifest.txt", "theme=menu source=music.txt", "theme=hymn source=music.txt",
     "manifest.txt:", "no theme \"hymn\" in music.txt"},
    {"a bar one beat short", "music.txt", "| G5 E5 |", "| G5 E5:0.5 |", "music.txt:", "bar 2 holds 1.5 beats, not 2"},
};

// Needs no set-up of its own: the test body builds the data and the program folder afresh for each
// case, so no edit reaches the next one.
class SourceRefusal : public ::testing::TestWithParam<BrokenSource> {};

// Breaks the source, runs the kit into a folder that already holds one file, then checks the
// message first and the folder after it.
TEST_P(SourceRefusal, NamesTheSourceAndLeavesTheProgramFolderAlone) {
    const BrokenSource& c = GetParam();
    kitrun::DataCopy data;
    // A null `from` marks the cases that add a line, such as a file listed twice. The unbraced
    // else still pairs with this if, because the gtest assertion macros are written to keep their
    // inner if from capturing it.
    if (c.from != nullptr)
        ASSERT_TRUE(data.Replace(c.file, c.from, c.to)) << c.what << ": the source no longer holds the text to break";
    else
        data.Append(c.file, c.to);
    tfxkit::tempFolder_c program;
    // A file from before the run, in a subfolder, so that both an added file and a cleared or
    // overwritten folder would show.
    program.Write("GameData/Earlier.txt", "kept");
    try {
        datakit::RunDataKit({data.Dir(), program.Path()});
        // Reached only when the kit returns without throwing. FAIL leaves the test at once, so the
        // folder checks below run only after a refusal.
        FAIL() << c.what << ": the source was taken";
    } catch (const datakit::SourceError& error) {
        const std::string message = error.what();
        // rfind with position 0 can match only at the very start, which makes it a prefix test; it
        // gives 0 on a match and npos otherwise.
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.words), std::string::npos) << c.what << ": " << message;
    }
    // Nothing was written: only what was there before.
    size_t files = 0;
    // Adds 1 for a regular file and 0 for a directory, at every depth, so the count covers files
    // alone.
    for (const auto& entry : fs::recursive_directory_iterator(program.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << c.what;
    // The count alone would miss a file replaced under the same name, so the content is compared
    // as well.
    EXPECT_EQ(program.Read("GameData/Earlier.txt"), "kept");
}

// Every row of the table becomes a test of its own, so one broken case does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, SourceRefusal, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenSource>& info) {
                             // Test names may hold only letters and digits here, so the
                             // description loses its spaces and signs: "a unit on a mountain"
                             // becomes "aunitonamountain". Two descriptions that differ only in
                             // dropped characters would collide, and gtest needs the names to be
                             // unique.
                             std::string name;
                             // The cast matters because isalnum is undefined for a negative char
                             // value.
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
