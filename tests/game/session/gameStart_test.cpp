// The game start: a scenario started through the map-loading screen reaches
// its first screen with its map loaded and its units placed; the gauge
// waits for the terrain; a game that cannot be loaded stops with the fatal
// popup; a saved game resumes; the players set up from the record; the hex
// markers; the scenario file of a number; the demonstration game.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "GaugeClass.h"
#include "SavedGames.h"
#include "ScrLoadMapClass.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "sessionFixture.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace sessionkit;
using shellkit::MakeTestScreen;
using shellkit::programFixture_c;
using shellkit::ScreenLogOf;

namespace {

constexpr const char* kScenarioBase = "SmallBatt_007";

// The small battle as a scenario file and its art map in the game-data
// folder (changed by the caller's change first, when given); the game in
// memory is wiped afterwards, so only loading brings it back.
void WriteSmallScenario(const tfxkit::tempFolder_c& folder, void (*change)() = nullptr) {
    smallScenario::Build();
    if (change != nullptr) change();
    memoryFile_c scenario, art;
    quorGetPointer_c access;
    ASSERT_TRUE(access.ScenInfo()->SaveScenario(&scenario, 0));
    ASSERT_TRUE(access.Map()->m_artMap.SaveArtMap(&art));
    folder.Write(std::string("GameData/") + kScenarioBase + "Scen.scn",
                 std::string(scenario.Bytes().begin(), scenario.Bytes().end()));
    folder.Write("GameData/SmallBattleArtMap.amp", std::string(art.Bytes().begin(), art.Bytes().end()));
    stateBuilder_c().ResetAll();
}

GameSetupRecord SingleScenarioSetup(const char* base) {
    GameSetupRecord setup;
    setup.block.gameMode = gameSetup::kModeSingle;
    SetSetupFileName(setup.block, base);
    setup.rows[0].active = 1;
    SetSetupPlayerName(setup.rows[0], "Ann");
    setup.rows[1].active = 1;
    setup.rows[1].computer = 1;
    setup.seed = 4711;
    for (SessionPlayerRow& row : setup.rows)
        for (uint32_t& m : row.modifiers) m = 1;
    return setup;
}

std::vector<uint32_t> ExecutedCodes(const FakeRenderEngine& engine, uint32_t code) {
    std::vector<uint32_t> units;
    for (const FakeRenderCommand& c : engine.Commands()) {
        if (c.executed && c.Code() == code) units.push_back(renderBytes::GetU32(c.bytes.data() + 8));
    }
    return units;
}

// The records about one unit's state that reached the engine before the
// unit was placed in the scene, as "<code name> <unit id>": the view knows
// no such unit and refuses them.
std::vector<std::string> UnitStatesBeforePlacement(const FakeRenderEngine& engine) {
    std::vector<std::string> early;
    std::vector<uint32_t> placed;
    for (const FakeRenderCommand& c : engine.Commands()) {
        if (c.bytes.size() < 12) continue;
        const uint32_t unit = renderBytes::GetU32(c.bytes.data() + 8);
        switch (c.Code()) {
        case RDR_DEPLOY: placed.push_back(unit); break;
        case RDR_CHANGE_EQUIP:
        case RDR_SET_VISIBLE_STATE:
        case RDR_SET_DAMAGE_STATE:
        case RDR_CHANGE_AMMO_STATE:
        case RDR_UNIT_OUT_OF_ACTIONS:
        case RDR_RESET_UNIT_ACTIONS:
            if (std::find(placed.begin(), placed.end(), unit) == placed.end())
                early.push_back(std::string(RenderCommandName(c.Code())) + " " + std::to_string(unit));
            break;
        default: break;
        }
    }
    return early;
}

// When a second request for the map loader comes.
enum class secondRequest_e { whileTheTerrainLoads, whileTheUnitsArePlaced };

ScrLoadMapClass* LoadMap() { return dynamic_cast<ScrLoadMapClass*>(ScreenObject(SC_LoadMap)); }

// A program that starts the game of a set-up record (not the demonstration
// game) on the real map-loading screen, with test screens for the briefing
// and the battle screen.
class gameStart_f : public ::testing::Test {
protected:
    void SetUp() override {
        p.UseScreen(SC_MissionResults, MakeTestScreen<SC_MissionResults>);
        p.UseScreen(SC_BattleScreen, MakeTestScreen<SC_BattleScreen>);
        p.UseScreen(SC_ArmyMgmt, MakeTestScreen<SC_ArmyMgmt>);
        p.UseScreen(SC_CineWinLose, MakeTestScreen<SC_CineWinLose>);
        WriteSmallScenario(p.folder);
    }
    void Start(const GameSetupRecord& setup) {
        gbStartDemoGame = false;
        gGameSetup = EncodeGameSetupRecord(setup);
        ASSERT_EQ(p.Start(), 0);
        // As when the record arrives as a message: the map loader turns
        // polling back on.
        gbPollNetwork = false;
    }
    void AskAgainWhileLoading(secondRequest_e stage);
    bool Reached(uint32_t code) {
        return p.PassUntil([code] { return gpCurrentScreen != nullptr && gpCurrentScreen->m_dwEntryCode == code; });
    }
    programFixture_c p;
};

}  // namespace

// The whole start of a single scenario: the rules state loaded from the
// file, the terrain mesh loaded on the worker thread, the players set up,
// the hex markers sent, the units on the map placed one per tick, the
// player's turn begun, the briefing asked for and polling on again.
TEST_F(gameStart_f, AScenarioStartsThroughTheMapLoader) {
    Start(SingleScenarioSetup(kScenarioBase));
    ASSERT_TRUE(Reached(118));
    quorGetPointer_c access;
    EXPECT_EQ(access.ScenInfo()->GetObjectIDid(), 7);
    EXPECT_TRUE(gbPollNetwork);
    EXPECT_EQ(gAfterGameScreenCode, static_cast<uint32_t>(SC_MainMenu));
    EXPECT_EQ(gLocalPlayerID, quorGetPointer_c::PlayerId(0));
    std::vector<FakeCall> calls = p.engine.Calls();
    bool mesh = false;
    for (const FakeCall& c : calls) {
        if (c.name == "LoadTerrainMesh") {
            mesh = true;
            EXPECT_EQ(c.texts[0], "SmallBattleMesh.NIF");
            EXPECT_EQ(c.texts[1], p.folder.Path() + "/RendrArt/");
        }
    }
    EXPECT_TRUE(mesh);
    // The human's units wait to be deployed; the computer's are on the map.
    EXPECT_EQ(access.Unit(quorGetPointer_c::UnitId(0))->GetUnitStatus(), statusReady);
    EXPECT_EQ(ExecutedCodes(p.engine, RDR_DEPLOY),
              (std::vector<uint32_t>{quorGetPointer_c::UnitId(2).GetFullId(), quorGetPointer_c::UnitId(3).GetFullId(),
                                     quorGetPointer_c::UnitId(4).GetFullId()}));
    EXPECT_EQ(ExecutedCodes(p.engine, RDR_CREATE_KEY_HEX).size(), 1307u);
    EXPECT_EQ(UnitStatesBeforePlacement(p.engine), std::vector<std::string>{});
    EXPECT_EQ(access.GameInfo()->GetActivePlayer(), quorGetPointer_c::PlayerId(0));
    char name[20];
    access.Player(quorGetPointer_c::PlayerId(0))->GetPassword(name);
    EXPECT_STREQ(name, "Ann");
    EXPECT_TRUE(access.Player(quorGetPointer_c::PlayerId(1))->GetComputerYN());
    ASSERT_NE(LoadMap(), nullptr);
    EXPECT_DOUBLE_EQ(LoadMap()->m_pGauge->GetValue(), 1.0);
    EXPECT_EQ(LoadMap()->m_pTank->m_lX, 149 + 422);
    EXPECT_EQ(gGameSetup[gameSetup::kBlockOffset + gameSetup::block::Save], 0);
}

// The computer player gives its units on the map their opening orders while
// the players are set up, before any unit is placed in the scene (here a
// mounted unit dismounts): the view gets what the orders changed with the
// unit's placement, never before it.
TEST_F(gameStart_f, OpeningOrdersReachTheViewWithThePlacement) {
    WriteSmallScenario(p.folder, [] { stateBuilder_c::UnitAt(2).ForceMounted(1); });
    Start(SingleScenarioSetup(kScenarioBase));
    ASSERT_TRUE(Reached(118));
    EXPECT_EQ(UnitStatesBeforePlacement(p.engine), std::vector<std::string>{});
    // Dismounted, and placed so.
    EXPECT_FALSE(quorGetPointer_c().Unit(quorGetPointer_c::UnitId(2))->GetUnitInfo(infoMounted));
    EXPECT_EQ(ExecutedCodes(p.engine, RDR_DEPLOY).size(), 3u);
}

// However long the terrain takes, the gauge stops at 0.7 and nothing is
// placed; then the placement fills the rest.
TEST_F(gameStart_f, TheGaugeWaitsForTheTerrain) {
    std::atomic<bool> release{false};
    p.engine.SetLoadTerrainMeshHook([&release] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    Start(SingleScenarioSetup(kScenarioBase));
    // Thirty seconds of program time.
    const DWORD end = timeGetTime() + 30000;
    while (timeGetTime() < end) p.Pass(100);
    ASSERT_NE(LoadMap(), nullptr);
    EXPECT_DOUBLE_EQ(LoadMap()->m_pGauge->GetValue(), 0.7);
    EXPECT_EQ(LoadMap()->m_pTank->m_lX, 149 + static_cast<LONG>(422 * 0.7));
    EXPECT_TRUE(ExecutedCodes(p.engine, RDR_DEPLOY).empty());
    release = true;
    EXPECT_TRUE(Reached(118));
    p.engine.SetLoadTerrainMeshHook(nullptr);
}

// The map loader asked for again while a game is still loading (a second
// load request, here the same record): the load in flight stops and the
// game loads once more from the start; one terrain loads at a time, each
// unit is placed once, and the game is finished and its first turn begun
// once.
void gameStart_f::AskAgainWhileLoading(secondRequest_e stage) {
    std::atomic<bool> release{stage != secondRequest_e::whileTheTerrainLoads};
    std::atomic<int> loading{0}, overlaps{0};
    p.engine.SetLoadTerrainMeshHook([&] {
        if (++loading > 1) ++overlaps;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --loading;
    });
    Start(SingleScenarioSetup(kScenarioBase));
    ASSERT_NE(LoadMap(), nullptr);
    std::thread releaser;
    if (stage == secondRequest_e::whileTheTerrainLoads) {
        ASSERT_NE(LoadMap()->m_hThread, nullptr);
        // The request waits for the terrain in flight, released a little later.
        releaser = std::thread([&release] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release = true;
        });
    } else {
        ASSERT_TRUE(
            p.PassUntil([] { return LoadMap()->m_placementTimer != 0 && LoadMap()->m_placementStep >= 4; }, 2000, 1));
        ASSERT_FALSE(gbPollNetwork);
    }
    const size_t deploysBefore = ExecutedCodes(p.engine, RDR_DEPLOY).size();
    SendMessageA(ghMainWnd, WM_USER + 4, SC_LoadMap, 0);
    if (releaser.joinable()) releaser.join();
    ASSERT_TRUE(Reached(118));
    // Long after: nothing more is placed, finished or begun.
    for (int i = 0; i < 200; ++i) p.Pass(10);
    p.engine.SetLoadTerrainMeshHook(nullptr);
    int meshes = 0;
    for (const FakeCall& c : p.engine.Calls()) meshes += c.name == "LoadTerrainMesh" ? 1 : 0;
    EXPECT_EQ(meshes, 2);
    EXPECT_EQ(overlaps, 0) << "two terrains loaded at once";
    EXPECT_EQ(ExecutedCodes(p.engine, RDR_DEPLOY).size() - deploysBefore, 3u) << "each unit placed once";
    std::vector<std::string> resets = ScreenLogOf("ScrReset");
    EXPECT_EQ(std::count(resets.begin(), resets.end(), "18:ScrReset(118)"), 1) << "the game finished once";
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, 118u);
    EXPECT_TRUE(gbPollNetwork);
    EXPECT_EQ(LoadMap()->m_placementTimer, 0u);
    EXPECT_EQ(LoadMap()->m_loadTimer, 0u);
    EXPECT_EQ(quorGetPointer_c().GameInfo()->GetActivePlayer(), quorGetPointer_c::PlayerId(0));
}

TEST_F(gameStart_f, ASecondLoadRequestWhileTheTerrainLoadsStartsAgainCleanly) {
    AskAgainWhileLoading(secondRequest_e::whileTheTerrainLoads);
}

TEST_F(gameStart_f, ASecondLoadRequestWhileTheUnitsArePlacedStartsAgainCleanly) {
    AskAgainWhileLoading(secondRequest_e::whileTheUnitsArePlaced);
}

// A game whose scenario cannot be found or read stops with the fatal popup
// and starts no thread.
TEST_F(gameStart_f, AGameThatCannotBeLoadedStopsWithTheFatalPopup) {
    Start(SingleScenarioSetup("NoSuchScen_001"));
    ASSERT_TRUE(Reached(SC_UserError));
    EXPECT_EQ(lgoidMessage, InterfaceTextId(0, kMsgGameLoadFailed));
    for (const FakeCall& c : p.engine.Calls()) EXPECT_NE(c.name, "LoadTerrainMesh");
}

// A saved game resumes on its home screen with the saved return code, unless
// that is 915; the set-up record's save flag is cleared.
TEST_F(gameStart_f, ASavedGameResumes) {
    Start(SingleScenarioSetup(kScenarioBase));
    ASSERT_TRUE(Reached(118));
    for (uint32_t returnCode : {22u, kKeepReturnCode}) {
        SCOPED_TRACE(returnCode);
        SendMessageA(ghMainWnd, WM_USER + 4, SC_BattleScreen, 0);
        gpCurrentScreen->m_dwReturnCode = returnCode;
        ScreenObject(SC_BattleScreen)->m_dwReturnCode = returnCode;
        ASSERT_TRUE(SaveGameFile("Resume", "sav"));
        ScreenObject(SC_BattleScreen)->m_dwReturnCode = 7;
        GameSetupRecord setup = SingleScenarioSetup("Resume");
        setup.block.save = 1;
        gLeftPlayerID = quorGetPointer_c::PlayerId(1);
        SendLoadGame(setup);
        ASSERT_TRUE(Reached(SC_LoadMap));
        // The last placement tick: polling on, the home screen asked for.
        ASSERT_TRUE(p.PassUntil([] { return gbPollNetwork; }));
        EXPECT_EQ(ScreenObject(SC_BattleScreen)->m_dwReturnCode, returnCode == kKeepReturnCode ? 7u : 22u);
        EXPECT_EQ(gGameSetup[gameSetup::kBlockOffset + gameSetup::block::Save], 0);
        EXPECT_EQ(gLeftPlayerID.GetFullId(), 0u);  // every game notes a departure afresh
        ASSERT_TRUE(Reached(SC_BattleScreen));
    }
}

// Without a lobby the program builds the demonstration game: its record is
// broadcast and applied at once; this data set holds no campaign, so the
// fatal popup follows.
TEST(DemonstrationGame, IsBuiltAtStart) {
    programFixture_c p;
    ASSERT_EQ(p.Start(), 0);
    EXPECT_FALSE(gbStartDemoGame);
    GameSetupRecord setup = CurrentGameSetup();
    EXPECT_EQ(setup.block.gameMode, gameSetup::kModeCampaign);
    EXPECT_TRUE(setup.rows[0].active && !setup.rows[0].computer);
    EXPECT_TRUE(setup.rows[1].active && setup.rows[1].computer);
    EXPECT_EQ(setup.rows[2].active, 0);
    for (uint32_t m : setup.block.modifiers) EXPECT_EQ(m, 1u);
    EXPECT_EQ(lgoidMessage, InterfaceTextId(0, kMsgGameLoadFailed));
    EXPECT_TRUE(p.PassUntil([] { return gpCurrentScreen != nullptr && gpCurrentScreen->m_dwEntryCode == 13; }));
}

// The players of a new game from the record: computer flags, difficulty
// modifiers (values 0..2; others leave the modifier neutral), names; in a
// campaign the game-wide modifiers and leader classes; the local player by
// the mode.
TEST(LoadGameData, PlayersFromTheRecord) {
    sessionFixture_c f;
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    GameSetupRecord setup = SingleScenarioSetup(kScenarioBase);
    setup.rows[0].modifiers[3] = 0;
    setup.rows[0].modifiers[4] = 2;
    setup.rows[0].modifiers[5] = 3;
    setup.rows[1].computer = 0;
    SetSetupPlayerName(setup.rows[1], "Bob");
    gGameSetup = EncodeGameSetupRecord(setup);
    gLeftPlayerID = quorGetPointer_c::PlayerId(1);
    LoadGameData();
    EXPECT_EQ(gLeftPlayerID.GetFullId(), 0u);
    EXPECT_EQ(game->GetDifficultyModifier(3, 0), adjustHarder);
    EXPECT_EQ(game->GetDifficultyModifier(4, 0), adjustEasier);
    EXPECT_EQ(game->GetDifficultyModifier(5, 0), adjustNeutral);
    EXPECT_FALSE(access.Player(quorGetPointer_c::PlayerId(1))->GetComputerYN());
    char name[20];
    access.Player(quorGetPointer_c::PlayerId(1))->GetPassword(name);
    EXPECT_STREQ(name, "Bob");
    EXPECT_EQ(game->GetViewingSide(), side0);
    EXPECT_EQ(gLocalPlayerID, quorGetPointer_c::PlayerId(0));

    smallScenario::Build();
    setup = MakeCampaignGameSetup(1, 5);
    setup.block.modifiers[0] = 0;
    setup.block.modifiers[5] = 4;
    setup.block.modifiers[6] = 0;
    gGameSetup = EncodeGameSetupRecord(setup);
    LoadGameData();
    EXPECT_EQ(game->GetDifficultyModifier(8, 0), adjustHarder);
    EXPECT_EQ(game->GetMostCommonLeaderClass(), class6Artillery);
    EXPECT_EQ(game->GetSecondMostCommonLeaderClass(), class1Infantry);
    // The first campaign scenario: the army is deployed as the scenario has it.
    EXPECT_EQ(access.Unit(quorGetPointer_c::UnitId(0))->GetUnitStatus(), statusOnMap);

    // Multiplayer: the player of this machine's row.
    smallScenario::Build();
    f.Connect(2, 2, false);
    LoadGameData();
    EXPECT_EQ(gLocalPlayerID, quorGetPointer_c::PlayerId(1));
}

// The hex markers: a key hex by its victory status (an airfield apart) and
// its owner's colour and country; an exit hex toward its map edge.
TEST(SendHexMarkersToRenderer, KeyAndExitHexes) {
    sessionFixture_c f;
    quorGetPointer_c access;
    entireMap_c* map = access.Map();
    stateBuilder_c().Terrain(2, 2, terrainAirfield);
    map->m_scenMap.Cell(38, 10)->m_exitOwner = quorGetPointer_c::PlayerId(0);
    size_t before = f.p.engine.Commands().size();
    ASSERT_TRUE(SendHexMarkersToRenderer());
    std::vector<FakeRenderCommand> all = f.p.engine.Commands();
    auto find = [&](uint32_t code, coord_t hex) -> const FakeRenderCommand* {
        int32_t x, y;
        HexToWorld(hex.x, hex.y, x, y);
        for (size_t i = before; i < all.size(); ++i) {
            const FakeRenderCommand& c = all[i];
            if (c.Code() == code && static_cast<int32_t>(renderBytes::GetU32(c.bytes.data() + 8)) == x &&
                static_cast<int32_t>(renderBytes::GetU32(c.bytes.data() + 12)) == y)
                return &c;
        }
        return nullptr;
    };
    const struct {
        coord_t hex;
        uint32_t marker;
    } keys[] = {
        {smallScenario::kHomeObjective0, 0}, {smallScenario::kSecondaryObjective1, 1}, {{3, 3}, 2}, {{2, 2}, 3}};
    for (auto k : keys) {
        const FakeRenderCommand* c = find(RDR_CREATE_KEY_HEX, k.hex);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->executed);
        EXPECT_EQ(renderBytes::GetU32(c->bytes.data() + 16), k.marker);
    }
    int32_t x, y;
    HexToWorld(38, 10, x, y);
    const FakeRenderCommand* exit = find(RDR_CREATE_EXIT_HEX, coord_t{38, 10});
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(renderBytes::GetU32(exit->bytes.data() + 16), MapEdgeOfWorldPoint(x, y));
    // Captured hexes follow each key hex, in the owner's country.
    size_t captured = 0;
    for (size_t i = before; i < all.size(); ++i) {
        if (all[i].Code() != RDR_CAPTURED_HEX) continue;
        ++captured;
        uint32_t country = renderBytes::GetU32(all[i].bytes.data() + 8);
        EXPECT_TRUE(country == 1 || country == 4);
    }
    EXPECT_EQ(captured, 1307u);
}

// The scenario file of a number: none, exactly one, or more than one.
TEST(FindScenarioFileByNumber, NoneOneOrMore) {
    sessionFixture_c f;
    char name[15] = "unchanged";
    EXPECT_FALSE(FindScenarioFileByNumber(name, 14, 12));
    EXPECT_STREQ(name, "unchanged");
    f.p.folder.Write("GameData/Ardennes1_012Scen.scn", "x");
    f.p.folder.Write("GameData/Ardennes_0012Scen.scn", "x");  // not nine characters and an underscore
    EXPECT_TRUE(FindScenarioFileByNumber(name, 14, 12));
    EXPECT_STREQ(name, "Ardennes1_012");
    f.p.folder.Write("GameData/Ardennes2_012Scen.scn", "x");
    EXPECT_FALSE(FindScenarioFileByNumber(name, 14, 12));
    EXPECT_EQ(std::string(name).rfind("Ardennes", 0), 0u);
    // The name is cut to the room given.
    f.p.folder.Write("GameData/Bastogne1_020Scen.scn", "x");
    char shortName[6];  // five characters and the NUL
    EXPECT_TRUE(FindScenarioFileByNumber(shortName, 5, 20));
    EXPECT_STREQ(shortName, "Basto");
}
