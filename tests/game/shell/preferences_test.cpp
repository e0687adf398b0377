// Preferences, zones and the equipment files: round trips, damaged and
// missing files, sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "DataFiles.h"
#include "DataPaths.h"
#include "Preferences.h"
#include "ShellState.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "equipment_c.h"
#include "highScore_c.h"
#include "kit/platform/Input.h"
#include "kit/platform/TempFolder.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"
#include "win/fileutil.h"

namespace {

// A program folder and a configuration folder of the test's own.
class files_f : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once setenv runs. The flag tells an unset variable from an empty one, so that
        // TearDown can remove it again instead of leaving it empty.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        if (hadConfig_) oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
        // Called only after the variable points into the test's folder; Prefs and PrefsFile expect
        // the preferences file under config/tfx there.
        BuildDataPaths();
        Defaults();
    }
    void TearDown() override {
        if (hadConfig_) {
            setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        stateBuilder_c().ResetAll();
    }
    // The preferences are globals that outlive a test, so each test starts from these values.
    // RoundTrip also calls this between saving and loading, so that what it then reads can only
    // have come from the file.
    static void Defaults() {
        bAnimationsON = bFogOfWarON = bMusicON = bEffectsON = true;
        bUseLODsON = false;
        nMusicVol = nEffectsVol = 90;
        nAnimationSpeed = 30;
        szPlayerName[0] = '\0';
    }
    void Prefs(const std::string& text) { folder.Write("config/tfx/TFXprefs.ini", text); }
    std::string PrefsFile() { return folder.Read("config/tfx/TFXprefs.ini"); }

    tfxkit::cleanWindowSystem_c clean;
    tfxkit::tempProgramFolder_c folder;

private:
    bool hadConfig_ = false;
    std::string oldConfig_;
};

// Read, kDefaults and the expected values fill this by position. The order is animations, lods,
// fog, music, effects, then music volume, effects volume and speed; two swapped switches would
// still compile.
struct prefs_t {
    bool animations, lods, fog, music, effects;
    int32_t musicVol, effectsVol, speed;
    std::string name;
};

prefs_t Read() {
    return {bAnimationsON, bUseLODsON,  bFogOfWarON,     bMusicON,    bEffectsON,
            nMusicVol,     nEffectsVol, nAnimationSpeed, szPlayerName};
}

// Compares field by field with non-fatal checks, so one run reports every preference that differs.
void ExpectPrefs(const prefs_t& got, const prefs_t& want) {
    EXPECT_EQ(got.animations, want.animations);
    EXPECT_EQ(got.lods, want.lods);
    EXPECT_EQ(got.fog, want.fog);
    EXPECT_EQ(got.music, want.music);
    EXPECT_EQ(got.effects, want.effects);
    EXPECT_EQ(got.musicVol, want.musicVol);
    EXPECT_EQ(got.effectsVol, want.effectsVol);
    EXPECT_EQ(got.speed, want.speed);
    EXPECT_EQ(got.name, want.name);
}

// An array rather than a pointer, because the text holds zero bytes. Its user passes sizeof minus
// 1 as the length, which keeps everything past the first zero and leaves out the terminator.
constexpr char kBinary[] = "\x00\xff\x13[TF\x00X]\n\x01\x02=\x7f\x80\nbMusicON\x00=0";

const prefs_t kDefaults{true, false, true, true, true, 90, 90, 30, ""};

// An equipment record whose maximum move is its number and which is active.
std::string EquipRecord(int number) {
    std::string r(equipment_c::kRecordSize, '\0');
    r[0] = 1;
    // The result lies between 1 and 200, so it is never zero and fits one byte: record 1 gives 2,
    // record 999 gives 199 + 1 = 200. Values above 127 come back right only if the byte is read as
    // unsigned.
    r[40] = static_cast<char>(number % 200 + 1);
    return r;
}

// Records are numbered from 0, so EquipFile(1) holds nothing but the unused record 0, and
// EquipFile(1001) ends with record 1000.
std::string EquipFile(int records) {
    std::string file;
    for (int i = 0; i < records; ++i) file += EquipRecord(i);
    return file;
}

}  // namespace

TEST_F(files_f, MissingPreferencesGiveTheDefaults) {
    // Both values differ from the defaults, so the test fails if a missing file merely leaves the
    // globals alone.
    bMusicON = false;
    nMusicVol = 3;
    LoadPreferences();
    ExpectPrefs(Read(), kDefaults);
}

// Written and read back: switches as 1 or 0, numbers in decimal; any non-zero
// switch reads as on and is written back as 1.
TEST_F(files_f, RoundTrip) {
    // The 5 is read as on and not touched again, so the bAnimationsON=1 looked for below shows
    // that saving writes 1 and not the number that was read.
    Prefs("[TFX]\nbAnimationsON=5\n");
    LoadPreferences();
    EXPECT_TRUE(bAnimationsON);
    bUseLODsON = true;
    bFogOfWarON = false;
    bMusicON = false;
    nMusicVol = 0;
    nEffectsVol = 100;
    nAnimationSpeed = 10;
    std::strcpy(szPlayerName, "Kurt M.");
    ASSERT_TRUE(SavePreferences());
    std::string text = PrefsFile();
    for (const char* line : {"bAnimationsON=1", "bUseLODsON=1", "bFogOfWarON=0", "bMusicON=0", "bEffectsON=1",
                             "nMusicVol=0", "nEffectsVol=100", "nAnimationSpeed=10", "szPlayerName=Kurt M."}) {
        // A substring search leaves the order of the lines open; the exact values are checked by
        // reading the file back.
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    Defaults();
    LoadPreferences();
    ExpectPrefs(Read(), prefs_t{true, true, false, false, true, 0, 100, 10, "Kurt M."});
}

// Damaged files: what cannot be read, or is out of range, takes its default;
// the rest is read; nothing stops the program.
TEST_F(files_f, DamagedPreferences) {
    struct case_t {
        const char* name;
        std::string text;
        prefs_t want;
    };
    prefs_t musicOff = kDefaults;
    musicOff.music = false;
    prefs_t volume55 = kDefaults;
    volume55.musicVol = 55;
    prefs_t named = kDefaults;
    // The long name in the table has 25 letters, A to Y, of which the first 19 are kept.
    named.name = "ABCDEFGHIJKLMNOPQRS";
    // Each case differs from the defaults in one field at most. In the truncated file the music
    // line is complete and counts, while the cut key has no value and is ignored. The name with
    // the control byte is split into two literals because the hex escape would otherwise swallow
    // the letters c and d that follow it.
    const case_t cases[] = {
        {"truncated", "[TFX]\nbMusicON=0\nnMusicV", musicOff},
        {"binary", std::string(kBinary, sizeof(kBinary) - 1), kDefaults},
        {"out of range", "[TFX]\nnMusicVol=250\nnEffectsVol=-3\nnAnimationSpeed=5\nbUseLODsON=\nbFogOfWarON=x\n",
         kDefaults},
        {"not numbers", "[TFX]\nnMusicVol=12x\nnEffectsVol=0x10\nbMusicON=on\n", kDefaults},
        {"blanks around a number", "[TFX]\nnMusicVol=  55  \n", volume55},
        {"long name", "[TFX]\nszPlayerName=ABCDEFGHIJKLMNOPQRSTUVWXY\n", named},
        {"name with a control byte",
         "[TFX]\nszPlayerName=Ab\x01"
         "cd\n",
         kDefaults},
        {"another section", "[Other]\nbMusicON=0\n", kDefaults},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs(c.text);
        // Stale values from an earlier load: a refused entry must put the default in their place,
        // not keep them.
        bMusicON = false;
        nMusicVol = 1;
        std::strcpy(szPlayerName, "old");
        LoadPreferences();
        ExpectPrefs(Read(), c.want);
    }
}

TEST_F(files_f, Zones) {
    int32_t x = -1, y = -1;
    // Both start at -1, so the zeros show that ReadZone writes its outputs even when there is
    // nothing to read.
    ReadZone(3, &x, &y);  // no file
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    folder.Write("GameData/Zones.ini",
                 "[TFXZones]\nZone03=120,45\nZone04=12\nZone05=900,10\nZone06=a,b\nZone07= 7 , 8 \nZone08=,\n"
                 "Zone09=1,2,3\nZone10=799,599\n");
    struct case_t {
        int zone;
        int32_t x, y;
    };
    // A pair is taken or refused as a whole: 900,10 gives 0,0 and not 0,10, and a third number
    // spoils the entry too. 799,599, the last pixel of an 800 by 600 screen, is still accepted.
    // Zone 11 has no entry at all.
    for (case_t c : {case_t{3, 120, 45}, case_t{4, 0, 0}, case_t{5, 0, 0}, case_t{6, 0, 0}, case_t{7, 7, 8},
                     case_t{8, 0, 0}, case_t{9, 0, 0}, case_t{10, 799, 599}, case_t{11, 0, 0}}) {
        x = y = -1;
        ReadZone(c.zone, &x, &y);
        EXPECT_EQ(x, c.x) << c.zone;
        EXPECT_EQ(y, c.y) << c.zone;
    }
}

// The equipment records: record 0 unused, at most the first 1000 records; a
// missing file copies nothing; a file that is not whole records is refused
// with the fatal popup and copies nothing.
TEST_F(files_f, EquipmentFileSizes) {
    stateBuilder_c().ResetAll();
    EXPECT_TRUE(LoadEquipmentFile());  // missing
    EXPECT_FALSE(stateBuilder_c::EquipmentAt(1).IsActiveYN());

    // The single record is marked active in the file, yet it is record 0, so nothing may arrive in
    // the table.
    folder.Write("GameData/TFXEquip.XC", EquipFile(1));
    EXPECT_TRUE(LoadEquipmentFile());
    EXPECT_FALSE(stateBuilder_c::EquipmentAt(0).IsActiveYN());
    EXPECT_FALSE(stateBuilder_c::EquipmentAt(1).IsActiveYN());

    // One record more than the table takes: record 999 is the last one copied, and record 1000 is
    // ignored without making the load fail.
    folder.Write("GameData/TFXEquip.XC", EquipFile(1001));
    EXPECT_TRUE(LoadEquipmentFile());
    EXPECT_FALSE(stateBuilder_c::EquipmentAt(0).IsActiveYN());
    EXPECT_TRUE(stateBuilder_c::EquipmentAt(1).IsActiveYN());
    EXPECT_EQ(stateBuilder_c::EquipmentAt(1).GetMaxMove(), 2);
    EXPECT_EQ(stateBuilder_c::EquipmentAt(999).GetMaxMove(), 999 % 200 + 1);

    // Clears record 1, which the load above made active; otherwise the check that a refused file
    // copies nothing could not hold.
    stateBuilder_c().ResetAll();
    // With 64-byte records, 100 bytes are one record and 36 bytes, and 321 are five records and
    // one byte. Both are refused although record 1 may be intact. An empty file is refused as
    // well, unlike a missing one.
    for (size_t size : {size_t{0}, size_t{100}, size_t{64 * 5 + 1}}) {
        SCOPED_TRACE(size);
        folder.Write("GameData/TFXEquip.XC", EquipFile(6).substr(0, size));
        EXPECT_FALSE(LoadEquipmentFile());
        EXPECT_FALSE(stateBuilder_c::EquipmentAt(1).IsActiveYN());
        EXPECT_TRUE(FatalUserErrorActive());
        EXPECT_EQ(lgoidMessage.GetFullId(), InterfaceTextId(0, kMsgEquipmentFileDamaged).GetFullId());
        // Done before the next size is tried, since each size has to raise its own popup.
        FatalUserErrorShown();
    }
}

// The high scores: a missing file is an empty table, a damaged one is
// refused, and a write that fails keeps the file as it was.
TEST_F(files_f, HighScoreFile) {
    quorGetPointer_c access;
    highScore_c& table = *access.HighScore();
    folder.Write("GameData/TFXEquip.XC", "");  // the game-data folder is there
    EXPECT_TRUE(ReadHighScoreFile());
    EXPECT_EQ(table.GetNumHighScores(), 0);
    // The lower score goes in first, so finding 500 at index 0 later shows that the table is
    // ordered by score and not by entry. The same history object is started afresh for each score
    // and counts one scenario played.
    for (int32_t score : {300, 500}) {
        campaignHistory_c& history = *access.CampaignHistory();
        history.InitHistory(objectID_c(XC, Campaign, 0, 1, idStrObject));
        history.SetCumulativeScore(score);
        history.IncNumScenariosPlayed();
        ASSERT_EQ(table.AddHighScore(), 1);
    }
    ASSERT_TRUE(WriteHighScoreFile());
    const std::string written = folder.Read("GameData/Highscores.ini");
    // One byte for the number of entries, then two histories of one scenario each.
    EXPECT_EQ(written.size(), 1u + 2 * campaignHistory_c::FileSize(1));
    table.InitHighScores();
    ASSERT_TRUE(ReadHighScoreFile());
    ASSERT_EQ(table.GetNumHighScores(), 2);
    EXPECT_EQ(highScore_c::RankingScore(*table.GetHighScore(0)), 500);

    table.m_count = 11;  // a table no file can hold
    EXPECT_FALSE(WriteHighScoreFile());
    EXPECT_EQ(folder.Read("GameData/Highscores.ini"), written);

    std::string damaged = written;
    // The first byte is the number of entries. The table in memory still has its count forced to
    // 11, so the zero expected below shows that a refused read also empties the table.
    damaged[0] = 11;
    folder.Write("GameData/Highscores.ini", damaged);
    EXPECT_FALSE(ReadHighScoreFile());
    EXPECT_EQ(table.GetNumHighScores(), 0);
}

// Picture names: every whole 160-byte record, each name ending within its 40
// bytes; nothing outside the table.
TEST_F(files_f, EquipPictureTable) {
    // Two whole records of 160 bytes and 10 bytes left over, which do not count as a third.
    std::string file(330, 'x');
    // Record 1 starts at byte 160, and its third 40-byte name 80 bytes further on. The 17 bytes
    // are the 16 characters and their terminator; the other names stay unterminated runs of x.
    std::memcpy(&file[160 + 80], "s03_tank_Int.bmz", 17);
    folder.Write("GameData/TFXEquip.XA", file);
    EquipPictureTableClass table;
    table.Load(gFolders.gameData + "TFXEquip.XA");
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_STREQ(table.Name(1, EquipPictureTableClass::kArmyPicture), "s03_tank_Int.bmz");
    // This name fills all its 40 bytes without a terminator, so loading must end it at the last
    // byte, which leaves 39 characters.
    EXPECT_EQ(std::strlen(table.Name(0, EquipPictureTableClass::kCardPicture)), 39u);
    EXPECT_EQ(table.Name(2, 0), nullptr);
    EXPECT_EQ(table.Name(0, 4), nullptr);
    EXPECT_EQ(table.Name(0, -1), nullptr);
    // A load that finds no file drops the earlier records instead of keeping them.
    table.Load(gFolders.gameData + "Missing.XA");
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Name(0, 0), nullptr);
}

// A single dot inside a name is allowed, but two in a row are refused wherever they stand, as are
// both kinds of slash and the colon. Empty and null names are refused too.
TEST(DataFileNames, OnlyPlainNamesOpenFiles) {
    for (const char* good : {"Demo01", "a.b", "Scen_001"}) EXPECT_TRUE(IsPlainFileName(good)) << good;
    for (const char* bad : {"", "../x", "a/b", "a\\b", "c:x", "..", "x..y"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    EXPECT_FALSE(IsPlainFileName(nullptr));
    EXPECT_FALSE(LoadScenarioInfo("../../etc/passwd"));
    EXPECT_FALSE(LoadArtMapFile("/tmp/x"));
}
