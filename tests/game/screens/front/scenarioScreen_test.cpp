// The single-battle screen in the whole program on the sample data: the
// list of single battles, the choice and its texts, the options, YES and NO,
// the start of a chosen battle through the map loader up to its briefing, and
// the scenario check's report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ButtonClass.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "ScrScenarioClass.h"
#include "ShellState.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "artMapDef_c.h"
#include "entireMap_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"
#include "scenInfo_c.h"
#include "scenMapDef_c.h"
#include "win/winapi.h"

using namespace resultskit;

namespace {

namespace fs = std::filesystem;

// The sample's three single battles, in the order of their file names.
const std::vector<std::string> kBattles = {"The Bridge at Brucknitz", "Ridges of Bergstadt", "Streets of Altstadt"};

class ScenarioScreen : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        if (HasFatalFailure()) return;
        // The program started on the recording map loader; from here on the
        // real one starts what the screen asks for, as after the program's
        // own first game.
        p.UseScreen(SC_MissionResults, nullptr);
        ResetScreenFactories();
        p.UseScreen(SC_MainMenu, shellkit::MakeTestScreen<SC_MainMenu>);
        p.UseScreen(SC_BattleScreen, shellkit::MakeTestScreen<SC_BattleScreen>);
        p.UseScreen(SC_ArmyMgmt, shellkit::MakeTestScreen<SC_ArmyMgmt>);
        Open(SC_MainMenu);
        delete gScreenTable[SC_LoadMap];
        gbStartDemoGame = false;
    }
    void TearDown() override {
        resultsFixture_c::TearDown();
        gbStartDemoGame = true;
        gbScenarioCheckMode = 0;
    }
    ScrScenarioClass& S() { return *static_cast<ScrScenarioClass*>(gScreenTable[SC_Scenario]); }
    void Enter() {
        Open(SC_Scenario);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_Scenario));
    }
    // A click on row i of the scenario list.
    void ChooseRow(int i) {
        ListboxClass* list = S().m_pScenarios;
        const int x = list->m_lX + 20;
        const int y = list->m_lY + list->m_lRowHeight * i + list->m_lRowHeight / 2;
        p.input.Move(x, y);
        p.Settle();
        p.input.Click(x, y, 0);
        p.Pass();
        p.Pass();
        p.Settle();
    }
    bool OptionsShown() const {
        const ScrScenarioClass& s = *static_cast<ScrScenarioClass*>(gScreenTable[SC_Scenario]);
        for (auto& row : s.m_pOptions)
            for (ButtonClass* b : row)
                if (!b->m_bVisible) return false;
        return true;
    }
    bool OptionsHidden() const {
        const ScrScenarioClass& s = *static_cast<ScrScenarioClass*>(gScreenTable[SC_Scenario]);
        for (auto& row : s.m_pOptions)
            for (ButtonClass* b : row)
                if (b->m_bVisible) return false;
        return true;
    }
    void LinkSample(const std::string& from, const std::string& to) {
        fs::create_symlink(fs::read_symlink(p.folder.File("GameData/" + from)), p.folder.File("GameData/" + to));
    }
};

// Only the single battles are listed, by their names, in the order of their
// files: a file whose base name holds "Base", one whose information cannot be
// read and one that does not end in "Scen.scn" in these letters stay out.
// Nothing is chosen yet: YES is disabled and the options are hidden.
TEST_F(ScenarioScreen, ListsTheSingleBattlesOfTheDataSet) {
    LinkSample("SPS_BridgeScen.scn", "SPS_BaseBridgeScen.scn");
    LinkSample("SPS_BridgeScen.scn", "SPS_Copyscen.SCN");
    p.folder.Write("GameData/SPS_BrokenScen.scn", "not a scenario");
    Enter();
    EXPECT_EQ(Rows(S().m_pScenarios), kBattles);
    EXPECT_FALSE(S().m_pYes->m_bEnabled);
    EXPECT_TRUE(OptionsHidden());
    EXPECT_EQ(S().Block().fileName[0], '\0');
    EXPECT_STREQ(S().m_pChosen->GetText(), "");
    EXPECT_EQ(gLocalPlayerID, quorGetPointer_c::PlayerId(0));
    Shot("scenarioList");
}

// Choosing a battle loads it and shows its name, its description with its
// length and nations, the two nations' labels and flags and the options; its
// row is drawn in the bright colour.
TEST_F(ScenarioScreen, ChoosingABattleShowsIt) {
    Enter();
    ChooseRow(0);
    EXPECT_STREQ(S().m_pChosen->GetText(), "The Bridge at Brucknitz");
    EXPECT_STREQ(S().Block().fileName, "SPS_Bridge");
    EXPECT_TRUE(S().m_pYes->m_bEnabled);
    EXPECT_TRUE(OptionsShown());
    const std::vector<std::string> rows = Rows(S().m_pDescription);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows.front().rfind("Autumn 1943.", 0), 0u);
    EXPECT_EQ(rows[rows.size() - 2], "Turns: 8");
    EXPECT_EQ(rows.back(), "United States against Germany");
    EXPECT_STREQ(S().m_pPlayerLabels[0]->GetText(), "United States");
    EXPECT_STREQ(S().m_pPlayerLabels[1]->GetText(), "Germany");
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(S().Row(r).active, 1);
        EXPECT_EQ(S().Row(r).playerNumber, r + 1);
        EXPECT_EQ(S().Row(r).computer, r);
    }
    EXPECT_EQ(S().Row(0).side, 1u);
    EXPECT_EQ(S().Row(1).side, 0u);
    EXPECT_EQ(S().m_pScenarios->m_pFirst->m_crText, 0xA0FFFFu);
    // Another choice dims the first row again.
    ChooseRow(2);
    EXPECT_STREQ(S().Block().fileName, "SPS_Town");
    EXPECT_EQ(S().m_pScenarios->m_pFirst->m_crText, 0x6CA5A5u);
    EXPECT_EQ(S().m_pScenarios->m_pLast->m_crText, 0xA0FFFFu);
    Shot("scenarioChosen");
}

// YES before a choice sends nothing and asks for no screen; NO goes back to
// the main menu.
TEST_F(ScenarioScreen, YesWithoutAChoiceDoesNothingAndNoLeaves) {
    Enter();
    const std::array<uint8_t, kGameSetupSize> before = gGameSetup;
    S().m_pYes->m_bEnabled = true;  // even when it could be pressed
    S().m_pYes->Update(false);
    Click(S().m_pYes);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{});
    EXPECT_EQ(gGameSetup, before);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_Scenario));
    Click(S().m_pNo);
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_MainMenu});
}

// The options return to 1 on every ordinary entry; a click advances an option
// and sets its row's modifier; the scroll buttons move the list one row and
// not past its ends.
TEST_F(ScenarioScreen, OptionsAndScrolling) {
    Enter();
    ChooseRow(1);
    Click(S().m_pOptions[0][1]);
    Click(S().m_pOptions[1][0]);
    EXPECT_EQ(S().Row(0).modifiers[1], 2u);
    EXPECT_EQ(S().Row(1).modifiers[0], 0u);
    Click(S().m_pOptions[0][1]);  // three states: back to 0
    EXPECT_EQ(S().Row(0).modifiers[1], 0u);
    // The next entry starts afresh.
    Open(SC_MainMenu);
    Enter();
    EXPECT_TRUE(OptionsHidden());
    for (auto& row : S().m_pOptions)
        for (ButtonClass* b : row) EXPECT_EQ(b->m_lState, 1);
    for (int r = 0; r < 2; ++r)
        for (uint32_t m : S().Row(r).modifiers) EXPECT_EQ(m, 1u);
    ListboxClass* list = S().m_pScenarios;
    Click(S().m_pScrollUp);
    EXPECT_EQ(list->m_pFirstShown, list->m_pFirst);
    for (int i = 0; i < 4; ++i) Click(S().m_pScrollDown);
    EXPECT_EQ(list->m_pFirstShown, list->m_pLast);
}

// A right click on a shown option opens its explanation; coming back keeps
// the choice and the options.
TEST_F(ScenarioScreen, ExplanationOfAnOptionKeepsTheChoice) {
    Enter();
    ChooseRow(0);
    Click(S().m_pOptions[0][3]);
    Click(S().m_pOptions[1][2], true);
    p.Settle();
    EXPECT_EQ(Current(), SC_UserErrorTitled);
    EXPECT_EQ(lgoidMessage, InterfaceTextId(5, 522));
    EXPECT_EQ(lgoidTitle, InterfaceTextId(1, 522));
    // The popup returns by asking for the screen it came from.
    Open(SC_Scenario);
    EXPECT_STREQ(S().Block().fileName, "SPS_Bridge");
    EXPECT_TRUE(OptionsShown());
    EXPECT_EQ(S().m_pOptions[0][3]->m_lState, 2);
    EXPECT_EQ(S().Row(0).modifiers[3], 2u);
    // A right click beside the options opens nothing.
    Click(S().m_pChosen, true);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_Scenario));
}

// A battle chosen on the screen, with an option set, starts through the
// set-up record and the real map loader and reaches its briefing: a single
// game of the chosen file, the human against the computer, rows 2 and 3
// inactive and every game modifier 0.
TEST_F(ScenarioScreen, AChosenBattleStartsAndReachesItsBriefing) {
    Enter();
    ChooseRow(1);
    Click(S().m_pOptions[0][2]);
    Click(S().m_pYes);
    ASSERT_TRUE(p.PassUntil([this] { return Current() == kBriefingEntry; }, 4000));
    const GameSetupRecord setup = CurrentGameSetup();
    EXPECT_EQ(setup.block.gameMode, gameSetup::kModeSingle);
    EXPECT_EQ(setup.block.save, 0);
    EXPECT_STREQ(setup.block.fileName, "SPS_Hills");
    for (uint32_t m : setup.block.modifiers) EXPECT_EQ(m, 0u);
    EXPECT_EQ(setup.rows[0].active, 1);
    EXPECT_EQ(setup.rows[0].computer, 0);
    EXPECT_EQ(setup.rows[0].modifiers[2], 2u);
    EXPECT_EQ(setup.rows[1].active, 1);
    EXPECT_EQ(setup.rows[1].computer, 1);
    EXPECT_EQ(setup.rows[2].active, 0);
    EXPECT_EQ(setup.rows[3].active, 0);
    quorGetPointer_c access;
    EXPECT_STREQ(gpStringTable->SoftGetText(access.ScenInfo()->GetName()), "Ridges of Bergstadt");
    EXPECT_EQ(gLocalPlayerID, quorGetPointer_c::PlayerId(0));
    EXPECT_FALSE(access.PlayerInSlot(0)->GetComputerYN());
    EXPECT_TRUE(access.PlayerInSlot(1)->GetComputerYN());
    EXPECT_EQ(gAfterGameScreenCode, static_cast<uint32_t>(SC_MainMenu));
    Shot("scenarioBriefing");
}

// The scenario check over every scenario file: the report holds one line per
// scenario, beginning with its base name; a hex that breaks two rules gives
// two findings, each with its own position.
TEST_F(ScenarioScreen, TheScenarioCheckReportsEveryScenario) {
    // A small battle with faults of every kind (but the year: the rules
    // library reads a scenario's year as two digits only).
    smallScenario::Build();
    quorGetPointer_c access;
    entireMap_c& map = *access.Map();
    const coord_t unowned{5, 5}, owned{30, 30}, ownedAirfield{31, 31};
    for (int16_t x = 0; x < kMapColumns; ++x)
        for (int16_t y = 0; y < kMapRows; ++y) map.m_artMap.SetTerrainId(coord_t{x, y}, static_cast<terrainID_e>(1));
    map.m_scenMap.SetOwnership(unowned, objectID_c(), sideNone);
    map.m_scenMap.SetHexStatus(unowned, vicPrimary, 0);
    map.m_artMap.SetTerrainId(unowned, terrainAirfield);
    map.m_artMap.SetTerrainId(owned, static_cast<terrainID_e>(0));
    map.m_artMap.SetTerrainId(ownedAirfield, terrainAirfield);
    map.m_scenMap.SetHexStatus(ownedAirfield, vicSecondary, 0);
    access.PlayerInSlot(2, 1)->SetActive(1);
    memoryFile_c scenario, art;
    ASSERT_TRUE(access.ScenInfo()->SaveScenario(&scenario, 0));
    ASSERT_TRUE(map.m_artMap.SaveArtMap(&art));
    p.folder.Write("GameData/Faulty_009Scen.scn", std::string(scenario.Bytes().begin(), scenario.Bytes().end()));
    p.folder.Write("GameData/SmallBattleArtMap.amp", std::string(art.Bytes().begin(), art.Bytes().end()));
    stateBuilder_c().ResetAll();
    GameSetupRecord single;
    single.block.gameMode = gameSetup::kModeSingle;
    gGameSetup = EncodeGameSetupRecord(single);

    const fs::path before = fs::current_path();
    fs::current_path(p.folder.Path());
    gbScenarioCheckMode = 1;
    Enter();
    std::ifstream in(p.folder.File(kScenarioCheckReport), std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::current_path(before);

    std::vector<std::string> lines;
    const std::string start("\n\0", 2);
    ASSERT_EQ(report.compare(0, 2, start), 0);
    for (size_t at = 2, next; at <= report.size(); at = next + 2) {
        next = report.find(start, at);
        if (next == std::string::npos) next = report.size();
        lines.push_back(report.substr(at, next - at));
    }
    std::vector<std::string> expected;
    for (const fs::directory_entry& file : fs::directory_iterator(p.folder.File("GameData"))) {
        const std::string name = file.path().filename().string();
        if (name.size() > 8 && name.compare(name.size() - 8, 8, "Scen.scn") == 0)
            expected.push_back(name.substr(0, name.size() - 8));
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(lines.size(), expected.size());
    std::string faulty;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
        if (expected[i] == "Faulty_009") faulty = lines[i];
    }
    EXPECT_EQ(faulty,
              "Faulty_009"
              "Quill and Fenn: Campaigns and Single player must have players 2 + 3 INACTIVE"
              "Quill and Fenn: You must make primaries ownable(5,5). "
              "Quill and Fenn: You must make airfields ownable(5,5). "
              "Quill and Fenn: You can't own a non-ownable terrain type(30,30). "
              "Quill and Fenn: You can't make airfields be Pri/Sec Vic. Hexes(31,31). ");
    // In check mode every scenario is listed, but for the faulty one, whose
    // name has no text: that is said in two developer boxes.
    EXPECT_EQ(Rows(S().m_pScenarios).size(), expected.size() - 1);
    std::vector<std::string> boxes;
    for (const tfxkit::capturedBox_t& box : p.boxes.Boxes()) boxes.push_back(box.caption + ": " + box.text);
    EXPECT_EQ(boxes, (std::vector<std::string>{"ScrScenarioClass::Load(): Error retrieving oidScenName",
                                               "Faulty_009: Error retrieving ScenName from file"}));
}

}  // namespace
