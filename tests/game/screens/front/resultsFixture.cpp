// The briefing and results screen's program fixture.
#include "resultsFixture.h"

#include <filesystem>
#include <memory>

#include "ButtonClass.h"
#include "DataKit.h"
#include "GameStart.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "campaignHistory_c.h"
#include "ddutil.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace resultskit {

namespace {

namespace fs = std::filesystem;

// The sample data set: the one the data kit wrote before the tests, or,
// when there is none (a test program run by hand), one written here once.
const std::string& SampleData() {
    static std::string path;
    static std::unique_ptr<tfxkit::tempFolder_c> own;
    // Resolved once per process: later calls return the cached path, so the data kit runs at most
    // one time. The presence of 2DArt alone decides whether the prepared data set counts as
    // written.
    if (path.empty()) {
        if (fs::is_directory(std::string(TFX_RESULTS_DATA) + "/2DArt")) {
            path = TFX_RESULTS_DATA;
        } else {
            // Held by a static so that the folder outlives this call; the links made by
            // UseSampleData point into it for every later test.
            own = std::make_unique<tfxkit::tempFolder_c>();
            datakit::RunDataKit({TFX_SOURCE_DATA_DIR, own->Path()});
            path = own->Path();
        }
    }
    return path;
}

quorGetPointer_c Access() { return quorGetPointer_c(); }

// Every leader of the local player: the pool's, then the units'.
std::vector<leader_c*> LocalLeaders() {
    std::vector<leader_c*> leaders;
    player_c* player = Access().Player(gLocalPlayerID);
    // IDs that resolve to no leader or unit are skipped, so the result can be shorter than the
    // slot counts. The order is fixed, and DecorateLeaders relies on it to pick its first n.
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i)
        if (leader_c* l = Access().Leader(player->GetLeaderID(i))) leaders.push_back(l);
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (unit_c* u = Access().Unit(player->GetUnitID(i)))
            if (leader_c* l = Access().Leader(u->GetUnitLeader())) leaders.push_back(l);
    return leaders;
}

}  // namespace

void UseSampleData(const tfxkit::tempFolder_c& program) {
    for (const char* part : {"2DArt", "Language", "RendrArt", "Sound", "Music", "Video"}) {
        // remove_all deletes a link itself and does not follow it, so a repeated call leaves the
        // sample data intact. A part the sample lacks ends up absent from the program folder.
        fs::remove_all(program.File(part));
        if (fs::is_directory(SampleData() + "/" + part))
            fs::create_directory_symlink(SampleData() + "/" + part, program.File(part));
    }
    // GameData becomes a real directory with one link per file, so a new file created there stays
    // in the program folder. Writing to an existing name still goes through the link into the
    // shared sample.
    fs::remove_all(program.File("GameData"));
    fs::create_directory(program.File("GameData"));
    for (const fs::directory_entry& file : fs::directory_iterator(SampleData() + "/GameData"))
        fs::create_symlink(file.path(), program.File("GameData/" + file.path().filename().string()));
}

// The data links are put in place before the program starts, and the player and game settings
// follow the load because they act on the loaded game. A failed ASSERT returns from this function
// only; a derived SetUp carries on after it.
void resultsFixture_c::SetUp() {
    UseSampleData(p.folder);
    p.UseScreen(SC_LoadMap, shellkit::MakeTestScreen<SC_LoadMap>);
    p.UseScreen(SC_MainMenu, shellkit::MakeTestScreen<SC_MainMenu>);
    p.UseScreen(SC_ArmyMgmt, shellkit::MakeTestScreen<SC_ArmyMgmt>);
    p.UseScreen(SC_ContinueYN, shellkit::MakeTestScreen<SC_ContinueYN>);
    p.UseScreen(SC_TerrainFlyover, shellkit::MakeTestScreen<SC_TerrainFlyover>);
    p.UseScreen(SC_BattleScreen, shellkit::MakeTestScreen<SC_BattleScreen>);
    p.UseScreen(SC_DemoEnd, shellkit::MakeTestScreen<SC_DemoEnd>);
    p.StartAndSettle();
    ASSERT_TRUE(p.Running());
    ASSERT_TRUE(LoadGameOrScenario("CAMPAIGN1_101", false, 3));
    gLocalPlayerID = quorGetPointer_c::PlayerId(kLocal);
    Access().PlayerInSlot(kComputer)->SetComputerYN(1);
    Access().GameInfo()->SetActivePlayerID(gLocalPlayerID);
    SetCampaign(false);
}

void resultsFixture_c::TearDown() {
    // A program that never started or has already ended is not closed again.
    if (p.Running()) {
        EXPECT_EQ(p.Close(), 0);
    }
}

void resultsFixture_c::Open(uint32_t code) {
    // The switch is only posted; settling lets the program handle it. The screen entered may
    // itself lead on to another, so tests check Current() afterwards.
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0);
    p.Settle();
}

ScrMissionResultsClass* resultsFixture_c::Screen() const {
    return static_cast<ScrMissionResultsClass*>(gScreenTable[SC_MissionResults]);
}

uint32_t resultsFixture_c::Current() const {
    return gpCurrentScreen != nullptr ? gpCurrentScreen->m_dwEntryCode : 0xFFFFFFFFu;
}

std::vector<uint32_t> resultsFixture_c::TakeSwitches() {
    std::vector<uint32_t> codes;
    MSG msg;
    // The filter takes switch messages alone, in posting order, and removes them, so the program
    // does not go on to perform the switches returned here.
    while (PeekMessageA(&msg, ghMainWnd, WM_TFX_SWITCH_SCREEN, WM_TFX_SWITCH_SCREEN, PM_REMOVE))
        codes.push_back(static_cast<uint32_t>(msg.wParam));
    return codes;
}

void resultsFixture_c::Click(const GraphicClass* widget, bool right) {
    // The hot rectangle is relative to the widget's position: at m_lX 100 with a hot area from 0
    // to 40, the click lands on x 120.
    const int x = widget->m_lX + (widget->m_rcHot.left + widget->m_rcHot.right) / 2;
    const int y = widget->m_lY + (widget->m_rcHot.top + widget->m_rcHot.bottom) / 2;
    p.input.Move(x, y);
    p.Settle();
    p.input.Click(x, y, right ? 1 : 0);
    // The press and the release, each handled before the next.
    p.Pass();
    // A fixed number of passes, not a settle; a caller that needs the screen that follows settles
    // afterwards, as Press does.
    p.Pass();
    p.Pass();
}

void resultsFixture_c::Press(int pageButton) {
    Click(MissionResultsState().pageButtons[pageButton]);
    p.Settle();
}

uint32_t resultsFixture_c::VisibleButtons() const {
    uint32_t mask = 0;
    for (int k = 0; k < kResultsPageButtons; ++k)
        if (MissionResultsState().pageButtons[k]->m_bVisible) mask |= 1u << k;
    return mask;
}

std::vector<int> resultsFixture_c::ColumnFirstRows() const {
    std::vector<int> rows;
    for (const ListboxClass* list : MissionResultsState().columns) {
        // The list keeps a pointer to its first shown row, so the index is found by walking. It
        // stays -1 when the list is empty or that pointer matches no row.
        int index = 0, first = -1;
        for (const ListElementClass* item = list->m_pFirst; item != nullptr; item = item->m_pNext, ++index)
            if (item == list->m_pFirstShown) first = index;
        rows.push_back(first);
    }
    return rows;
}

std::vector<std::string> resultsFixture_c::Rows(const ListboxClass* list) {
    std::vector<std::string> rows;
    for (const ListElementClass* item = list->m_pFirst; item != nullptr; item = item->m_pNext)
        rows.push_back(item->m_pText != nullptr ? item->m_pText : "");
    return rows;
}

void resultsFixture_c::SetCampaign(bool campaign) {
    gamingInfo_c& game = *Access().GameInfo();
    game.SetCampaignYN(campaign ? 1 : 0);
    campaignHistory_c& history = *Access().CampaignHistory();
    // The whole history is replaced in both cases, so RecordScenarios has to come after this call
    // or its records are lost.
    history = campaignHistory_c();
    if (campaign) {
        history.SetCampaignID(objectID_c(XA, Campaign, 0, 1, idStrObject));
        std::snprintf(history.m_generalName, sizeof(history.m_generalName), "%s", "Demo");
    }
}

void resultsFixture_c::RecordScenarios(int n) {
    campaignHistory_c& history = *Access().CampaignHistory();
    // Values follow from the index so that rows can be told apart: record 4 gets scenario 102,
    // victory level 1, score 104, 8 kills and 4 dead. The cumulative score equals the record's own
    // score, not a running sum. n must fit both m_records and the 8-bit m_played.
    for (int i = 0; i < n; ++i) {
        scenRecord_t& r = history.m_records[i];
        r.scenario = objectID_c(XC, Scenario, 0, static_cast<unsigned short>(101 + i % 3), idStrObject);
        r.scenarioName = objectID_c(XC, Scenario, 1, static_cast<unsigned short>(101 + i % 3), idStrName).GetFullId();
        r.victoryLevel = static_cast<victory_e>(i % 3);
        r.score = 100 + i;
        r.cumulativeScore = 100 + i;
        r.kills[0] = static_cast<uint16_t>(2 * i);
        r.myDead[0] = static_cast<uint16_t>(i);
    }
    history.m_played = static_cast<uint8_t>(n);
}

void resultsFixture_c::DecorateLeaders(int n) {
    int given = 0;
    for (leader_c* leader : LocalLeaders()) {
        leader->m_classPower = static_cast<leaderClassPower_e>(0);
        // Leaders past the first n lose their special power, so what the scenario gave them does
        // not add to the count.
        leader->m_specialPower = given < n ? power1AttackBonus : power0None;
        if (given < n) ++given;
    }
    ASSERT_EQ(given, n) << "the scenario has too few leaders of the local player";
}

std::string resultsFixture_c::Shot(const std::string& name) {
    PresentOverlay(false);
    IDirectDrawSurface4* display = nullptr;
    RenderEngine->GetDisplaySurface(&display);
    const std::string path = (fs::current_path() / (name + ".bmp")).string();
    fs::remove(path);  // a picture of an earlier run must not stand for this one
    EXPECT_EQ(DDSaveSurfaceAsBitmap(path.c_str(), display), DD_OK) << path;
    return path;
}

}  // namespace resultskit
