// Saved games: a save and its load give back the same game; a save that
// fails at any point leaves the earlier save as it was; a damaged save
// changes nothing; the multiplayer save's size; the autosave's companions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DataPaths.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "SavedGames.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "kit/platform/Captures.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "littleEndian.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "sessionFixture.h"
#include "unit_c.h"
#include "win/testhooks.h"

using namespace sessionkit;

namespace {

// The rules library's part of a save of the small battle (no campaign
// scenario played).
constexpr uint32_t kRulesPart = 173641 + 269 + 7 + (45 + 81) + 1000;

std::vector<uint8_t> EngineState() {
    std::vector<uint8_t> state(kSaveEnginePartSize);
    for (size_t i = 0; i < state.size(); ++i) state[i] = static_cast<uint8_t>(i * 13 + 1);
    return state;
}

// Files in a folder whose names start with a dot (a save's temporary file).
int TemporaryFiles(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string()[0] == '.') ++count;
    }
    return count;
}

class savedGames_f : public ::testing::Test {
protected:
    void SetUp() override {
        f.reset(new sessionFixture_c);
        f->p.engine.SetSavedState(EngineState());
        GameSetupRecord setup = MakeCampaignGameSetup(2, 99);
        setup.block.gameMode = gameSetup::kModeSingle;
        SetSetupFileName(setup.block, "Small_007");
        gGameSetup = EncodeGameSetupRecord(setup);
        gHomeScreenCode = 126;
        quorGetPointer_c().Random()->SetSeed(31337);
        quorGetPointer_c().Random()->ResetSeed();
    }
    void TearDown() override {
        tfxhooks::SetWriteLimit(-1);
        f.reset();
    }
    std::string Single(const std::string& leaf) { return "Saves/SingleScen/" + leaf; }

    std::unique_ptr<sessionFixture_c> f;
};

}  // namespace

// Save, change everything, load: the same game, set-up record, home screen
// and resume block, and the engine gets its part back.
TEST_F(savedGames_f, ASaveLoadsBackToTheSameGame) {
    f->Enter(SC_BattleScreen);
    BattleScreen()->mode = 3;
    gpCurrentScreen->m_dwReturnCode = 22;
    gHomeScreenCode = 126;
    const uint64_t hash = GameStateHash();
    const auto setup = gGameSetup;
    ASSERT_TRUE(SaveGameFile("Battle", "sav"));
    std::string bytes = f->p.folder.Read(Single("Battle.sav"));
    ASSERT_EQ(bytes.size(), kRulesPart + kSaveProgramPartSize + kSaveEnginePartSize);
    const uint8_t* program = reinterpret_cast<const uint8_t*>(bytes.data()) + kRulesPart;
    EXPECT_EQ(littleEndian::DecodeLE(program + 512, 4), 126u);
    EXPECT_EQ(littleEndian::DecodeLE(program + 516, 4), 22u);
    EXPECT_EQ(littleEndian::DecodeLE(program + 520, 4), 3u);
    EXPECT_EQ(littleEndian::DecodeLE(program + 524, 4), 31337u);

    smallScenario::WipeScenarioBody();
    stateBuilder_c::UnitAt(0).m_strength = 1;
    gGameSetup = {};
    gHomeScreenCode = 0;
    gResumeBlock = ResumeBlock();
    ASSERT_NE(GameStateHash(), hash);
    ASSERT_TRUE(LoadGameOrScenario("Battle", true, gameSetup::kModeSingle));
    EXPECT_EQ(GameStateHash(), hash);
    EXPECT_TRUE(gGameSetup == setup);
    EXPECT_EQ(gHomeScreenCode, 126u);
    EXPECT_EQ(gResumeBlock.returnCode, 22u);
    EXPECT_EQ(gResumeBlock.consoleMode, 3u);
    EXPECT_EQ(gResumeBlock.seed, 31337u);
    EXPECT_EQ(f->p.engine.LoadedState(), EngineState());
}

// Without a battle screen object the resume block holds console mode 2.
TEST_F(savedGames_f, ConsoleModeTwoWithoutABattleScreen) {
    ASSERT_EQ(ScreenObject(SC_BattleScreen), nullptr);
    ASSERT_TRUE(QuickSaveGame());
    std::string bytes = f->p.folder.Read(Single("QuickSave.sav"));
    ASSERT_EQ(bytes.size(), kRulesPart + kSaveProgramPartSize + kSaveEnginePartSize);
    EXPECT_EQ(littleEndian::DecodeLE(reinterpret_cast<const uint8_t*>(bytes.data()) + kRulesPart + 520, 4), 2u);
    EXPECT_TRUE(SaveLastTurn());
    EXPECT_TRUE(f->p.folder.Exists(Single("LastTurn.sav")));
}

// A save that fails at any 4 KiB boundary (a full disk) reports false and
// leaves the earlier save of that name whole and loadable; no temporary file
// stays behind.
TEST_F(savedGames_f, ASaveCutAtEveryBoundaryKeepsTheEarlierOne) {
    ASSERT_TRUE(SaveGameFile("Keep", "sav"));
    const std::string earlier = f->p.folder.Read(Single("Keep.sav"));
    const uint64_t hash = GameStateHash();
    quorGetPointer_c().GameInfo()->SetGameTurn(4);
    stateBuilder_c::UnitAt(2).m_strength = 3;
    for (uint32_t cut = 0; cut < earlier.size(); cut += 4096) {
        SCOPED_TRACE(cut);
        tfxhooks::SetWriteLimit(cut);
        EXPECT_FALSE(SaveGameFile("Keep", "sav"));
        tfxhooks::SetWriteLimit(-1);
        ASSERT_EQ(f->p.folder.Read(Single("Keep.sav")), earlier);
    }
    EXPECT_EQ(TemporaryFiles(f->p.folder.File("Saves/SingleScen")), 0);
    ASSERT_TRUE(LoadGameOrScenario("Keep", true, gameSetup::kModeSingle));
    EXPECT_EQ(GameStateHash(), hash);
    // The body written into a memory file that ends at each boundary fails too.
    for (uint32_t cut = 0; cut < earlier.size(); cut += 4096) {
        memoryFile_c file;
        file.CutWritesAt(cut);
        EXPECT_FALSE(WriteSaveBody(&file)) << cut;
    }
}

// A damaged or short save is refused and the game, the set-up record, the
// home screen and the resume block stay as they were.
TEST_F(savedGames_f, ADamagedSaveChangesNothing) {
    memoryFile_c written;
    ASSERT_TRUE(WriteSaveBody(&written));
    const std::vector<uint8_t> save = written.Bytes();
    quorGetPointer_c().GameInfo()->SetGameTurn(3);
    gGameSetup[100] = 0x5A;
    gHomeScreenCode = 3;
    const uint64_t hash = GameStateHash();
    const auto setup = gGameSetup;
    for (uint32_t cut : {0u, 100u, 173641u, kRulesPart - 1, kRulesPart, kRulesPart + 511, kRulesPart + 527}) {
        SCOPED_TRACE(cut);
        memoryFile_c file(save.data(), cut);
        EXPECT_FALSE(ReadSaveBody(&file));
        EXPECT_EQ(GameStateHash(), hash);
        EXPECT_TRUE(gGameSetup == setup);
        EXPECT_EQ(gHomeScreenCode, 3u);
    }
    // The engine's part short: the program's part is not taken.
    memoryFile_c file(save.data(), save.size() - 1);
    EXPECT_FALSE(ReadSaveBody(&file));
    EXPECT_TRUE(gGameSetup == setup);
    EXPECT_EQ(gHomeScreenCode, 3u);
    // A scenario's name that is not a plain name is never opened.
    EXPECT_FALSE(LoadGameOrScenario("../Saves/SingleScen/Keep", true, gameSetup::kModeSingle));
    EXPECT_FALSE(SaveGameFile("../Keep", "sav"));
    EXPECT_FALSE(SaveGameFile("Keep", "s/v"));
    EXPECT_FALSE(LoadGameOrScenario("Missing", false, gameSetup::kModeSingle));
}

// A multiplayer save (no campaign scenario played) is exactly the size the
// transfer carries.
TEST_F(savedGames_f, TheMultiplayerSaveSize) {
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(1);
    ASSERT_EQ(quorGetPointer_c().CampaignHistory()->GetNumScensPlayed(), 0);
    ASSERT_TRUE(SaveGameFile("Duel", "sav"));
    EXPECT_EQ(f->p.folder.Read("Saves/Multiplayer/Duel.sav").size(), 180351u);
    f->Connect(1, 2, true);
    EXPECT_EQ(SendSaveGameFile("Duel", 2), 0);
    ASSERT_EQ(f->p.comms.Sent().size(), 1u);
    EXPECT_EQ(f->p.comms.Sent()[0].bytes.size(), 180380u);
    EXPECT_TRUE(LoadMultiplayerSave("Duel"));
    EXPECT_FALSE(LoadMultiplayerSave("Absent"));
}

// The autosave and the companions: a named save takes a copy of the
// autosave, saving again replaces both; the autosave itself has none;
// loading a named save puts its companion back as the autosave, or without
// one removes the autosave.
TEST_F(savedGames_f, TheAutosaveAndItsCompanions) {
    EXPECT_FALSE(AutoSaveExists());
    ASSERT_TRUE(SaveAutoSave());
    EXPECT_TRUE(AutoSaveExists());
    EXPECT_FALSE(f->p.folder.Exists(Single("AutoSave.as")));
    ASSERT_TRUE(SaveGameFile("Ridge", "sav"));
    EXPECT_EQ(f->p.folder.Read(Single("Ridge.as")), f->p.folder.Read(Single("AutoSave.ato")));

    quorGetPointer_c().GameInfo()->SetGameTurn(2);
    ASSERT_TRUE(SaveAutoSave());
    const std::string second = f->p.folder.Read(Single("AutoSave.ato"));
    ASSERT_TRUE(SaveGameFile("Ridge", "sav"));
    EXPECT_EQ(f->p.folder.Read(Single("Ridge.as")), second);

    f->p.folder.Write(Single("AutoSave.ato"), "another game");
    ASSERT_TRUE(LoadGameOrScenario("Ridge", true, gameSetup::kModeSingle));
    EXPECT_EQ(f->p.folder.Read(Single("AutoSave.ato")), second);
    EXPECT_TRUE(LoadGameOrScenario("AutoSave", true, gameSetup::kModeSingle));

    RestoreAutoSaveCompanion("NoSuchSave", gameSetup::kModeSingle);
    EXPECT_FALSE(AutoSaveExists());
    EXPECT_FALSE(CopyAutoSaveCompanion("Ridge"));  // no autosave to copy
    EXPECT_EQ(f->p.folder.Read(Single("Ridge.as")), second);
}

// A campaign file that is missing or damaged is not taken, and says why.
TEST_F(savedGames_f, ADamagedCampaignFileIsRefusedWithAnError) {
    tfxkit::debugCapture_c debug;
    EXPECT_FALSE(LoadCampaignFile(58));
    EXPECT_TRUE(debug.Saw("ERROR: LoadCampaignFile(): ")) << "missing file";
    EXPECT_TRUE(debug.Saw("TFXCmpn58.cmp cannot be opened"));
    {
        std::ofstream out(gFolders.gameData + "TFXCmpn59.cmp", std::ios::binary);
        out << "TFXCmpn but far too short";
    }
    EXPECT_FALSE(LoadCampaignFile(59));
    EXPECT_TRUE(debug.Saw("TFXCmpn59.cmp is damaged and was not read"));
}
