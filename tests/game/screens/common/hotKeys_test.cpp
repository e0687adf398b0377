// The hot keys: each one's gate as a table of (screen, animation awaited,
// whose turn, buttons) to what it does; the hex-grid overlay record; the
// screenshot that never replaces an earlier one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataPaths.h"
#include "HotKeys.h"
#include "MainLoop.h"
#include "Preferences.h"
#include "ShellLinks.h"
#include "ShellState.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hotKeyRecorder.h"
#include "kit/draw/WidgetScreen.h"
#include "kit/fakes/FakeRenderEngine.h"
#include "kit/rules/stateBuilder.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace tfxkit;

namespace {

// Drives DispatchHotKey through Press and compares what follows with the expected effects. The
// fixture builds a small two-player game, and its Effects method gathers posted messages, recorded
// link calls, render commands and the animation switch into one list of strings. A large table
// covers when a key acts or is refused; the later tests look at flags, the popup's subject, the
// bytes of the hex-grid record and the screenshot files. Effects reports only what is new since
// its last call, so a test that prepares something noisy has to drain it before pressing the key.
constexpr uint32_t kNoScreen = 0xFFFFFFFFu;

coord_t Hex(int x, int y) { return coord_t{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

class HotKeysTest : public ::testing::Test {
protected:
    // Starts from turn 3 with the local player 0 to move. Unit 0 is the player's own at (10, 10)
    // and unit 1 the enemy's at (11, 10); no unit is made active here, so a test that needs one
    // sets m_activeUnit itself.
    void SetUp() override {
        standIn::Reset();
        stateBuilder_c().ResetAll().FlatMap(0).Player(0, side0).Player(1, side1, true, 4);
        stateBuilder_c().Equipment(21, 2).Leader(0, 2, 5).Leader(1, 2, 5, 4);
        stateBuilder_c().Unit(0, 21, 0, 0, Hex(10, 10)).Unit(1, 21, 1, 1, Hex(11, 10));
        gLocalPlayerID = quorGetPointer_c::PlayerId(0);
        Game().m_activePlayer = gLocalPlayerID;
        Game().m_gameTurn = 3;
        engine_.Reset();
        // These count what Effects has already read from the engine's logs, so they go back to
        // zero together with the engine's reset.
        seenCalls_ = seenCommands_ = 0;
        animations_ = true;
        RenderEngine = &engine_;
        ghMainWnd = nullptr;  // requests go to the thread's queue
        // Drains messages left in the thread's queue by an earlier test or table row, so the next
        // call reports this test's effects alone.
        Effects();
    }
    void TearDown() override {
        // The global points at a member of the fixture, so it must be cleared before the fixture
        // goes.
        RenderEngine = nullptr;
        gLocalPlayerID = objectID_c();
        standIn::Release();
    }
    static gamingInfo_c& Game() { return *quorGetPointer_c().GameInfo(); }

    // What happened since the last call: screens asked for ("ask 215"), the
    // window closed ("close"), the recorded links' calls, render records
    // ("RDR_..."), the engine's rendering switched, the animation switch
    // flipped.
    std::vector<std::string> Effects() {
        // The list is ordered by source, not by time: messages first, then link calls, engine
        // calls, render commands and the animation switch. That is why the quick save row expects
        // "QuickSaveGame" ahead of "StopRendering", although the engine stops before the save.
        std::vector<std::string> out;
        MSG msg;
        // A null window also picks up messages posted to the thread itself, and PM_REMOVE empties
        // the queue so that a request is reported once.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TFX_SWITCH_SCREEN) out.push_back("ask " + std::to_string(msg.wParam));
            if (msg.message == WM_CLOSE) out.push_back("close");
        }
        for (const std::string& call : standIn::calls) out.push_back(call);
        standIn::calls.clear();
        const std::vector<std::string> names = engine_.CallNames();
        const std::vector<FakeRenderCommand> commands = engine_.Commands();
        // Of the engine's calls only the two rendering switches are listed; the rest would tie the
        // table to details it does not test.
        for (size_t i = seenCalls_; i < names.size(); ++i)
            if (names[i] == "StopRendering" || names[i] == "StartRendering") out.push_back(names[i]);
        for (size_t i = seenCommands_; i < commands.size(); ++i) out.push_back(RenderCommandName(commands[i].Code()));
        seenCalls_ = names.size();
        seenCommands_ = commands.size();
        // Compares with the state at the last call, so two flips in between cancel out and report
        // nothing.
        if (bAnimationsON != animations_) out.push_back(bAnimationsON ? "animations on" : "animations off");
        animations_ = bAnimationsON;
        return out;
    }

    FakeRenderEngine engine_;
    size_t seenCalls_ = 0, seenCommands_ = 0;
    bool animations_ = true;
};

// The window procedure's part: Control+G flips the grid and passes it on.
void Press(UINT key) {
    // Flipped before the dispatch, so DispatchHotKey gets the new state: with the grid off,
    // pressing G passes true.
    if (key == 'G') gShowHexGrid = !gShowHexGrid;
    DispatchHotKey(key, gShowHexGrid);
}

using Effects = std::vector<std::string>;

// One row of the table: the key, the situation it is pressed in and the effects wanted. An empty
// want means the key must do nothing. setup may stay empty; when given, it runs after the screen,
// the busy flag and the turn are set, so it can change the game that the row has prepared.
struct Gate {
    Gate(UINT k, uint32_t s, bool b, bool local, Effects w, std::function<void()> set = {})
        : key(k), screen(s), busy(b), localTurn(local), want(std::move(w)), setup(std::move(set)) {}
    UINT key;
    uint32_t screen;
    bool busy;
    bool localTurn;
    Effects want;
    std::function<void()> setup;
};

TEST_F(HotKeysTest, EachKeysGate) {
    // Returns a function instead of switching the button off at once, because SetUp enables all
    // the buttons again before a row runs.
    auto button = [](consoleButton_e b) { return [b] { standIn::buttons[b] = false; }; };
    auto turn0 = [] { Game().m_gameTurn = 0; };
    auto multiplayer = [] { Game().m_multiplayerYN = 1; };
    auto ownActive = [] { Game().m_activeUnit = quorGetPointer_c::UnitId(0); };
    auto enemyActive = [] { Game().m_activeUnit = quorGetPointer_c::UnitId(1); };
    // Gives unit 0 the status that marks it as still to be deployed. The D key also needs the unit
    // in the player's roster, which playerRoster provides.
    auto undeployed = [] { stateBuilder_c::UnitAt(0).m_status = statusReady; };
    auto playerRoster = [] { stateBuilder_c::PlayerAt(0).m_roster[0] = quorGetPointer_c::UnitId(0); };
    // Drains the effects after starting the engine, so the row does not report the StartRendering
    // of its own preparation.
    auto rendering = [this] {
        engine_.StartRendering();
        Effects();
    };
    // The columns are key, screen, animation awaited, local player's turn, wanted effects and
    // optional setup. For example, T on the battle screen with no animation awaited posts a screen
    // switch with 115, which Effects turns into "ask 115"; with an animation awaited the list
    // stays empty.
    const Gate gates[] = {
        {VK_ESCAPE, kNoScreen, false, true, {}},
        {VK_ESCAPE, SC_MainMenu, false, true, {"close"}},
        {VK_ESCAPE, SC_MainMenu, true, true, {"close"}},
        {VK_ESCAPE, SC_StratMap, false, true, {}},
        {VK_ESCAPE, SC_BetweenTurns, false, true, {}},
        {VK_ESCAPE, SC_LoadMap, false, true, {}},
        {VK_ESCAPE, 115, false, true, {}},
        {VK_ESCAPE, 915, false, true, {}},
        {VK_ESCAPE, SC_BattleScreen, true, true, {}},
        {VK_ESCAPE, SC_BattleScreen, false, false, {"ask 215"}},
        {VK_ESCAPE, SC_ArmyMgmt, false, true, {"ask 215"}},

        {'A', kNoScreen, true, false, {"animations off"}},

        {'C', SC_BattleScreen, false, true, {"SendAbortAction", "UpdateConsole"}},
        {'C', SC_BattleScreen, true, true, {}},
        {'C', SC_BattleScreen, false, true, {}, button(consoleCancel)},
        {'C', SC_DeploymentScreen, false, true, {}},

        {'D',
         SC_BattleScreen,
         false,
         true,
         {"ask 126"},
         [=] {
             // Both steps are needed for the key to work: the next row fills the roster but leaves
             // the unit's status alone, and there D does nothing.
             undeployed();
             playerRoster();
         }},
        {'D', SC_BattleScreen, false, true, {}, playerRoster},
        {'D',
         SC_BattleScreen,
         true,
         true,
         {},
         [=] {
             undeployed();
             playerRoster();
         }},
        {'D',
         SC_BattleScreen,
         false,
         true,
         {},
         [=] {
             undeployed();
             playerRoster();
             // The second pair of parentheses runs the function that button returns; without it
             // the button would stay enabled.
             button(consoleDeploy)();
         }},

        {'G', SC_BattleScreen, false, true, {"RDR_HIGHLIGHT_TERRAIN"}},
        {'G', SC_BattleScreen, false, false, {}},
        {'G', SC_BattleScreen, true, true, {}},
        {'G', SC_DeploymentScreen, false, true, {}},

        {'H', SC_BattleScreen, false, true, {"ask 103"}},
        {'H', SC_BattleScreen, false, false, {}},
        {'H', SC_BattleScreen, true, true, {}},
        {'H', SC_BattleScreen, false, true, {}, button(consoleHeadquarters)},
        {'H', SC_DeploymentScreen, false, false, {"ask 3"}, turn0},
        {'H', SC_DeploymentScreen, false, true, {"ask 203"}},
        {'H', SC_DeploymentScreen, false, false, {}},
        {'H', SC_ArmyMgmt, false, true, {}},

        {'I', SC_BattleScreen, false, true, {"ask 16"}, ownActive},
        {'I', SC_BattleScreen, false, true, {}, enemyActive},
        {'I', SC_BattleScreen, false, true, {}},
        {'I', SC_BattleScreen, false, false, {}, ownActive},
        {'I', SC_BattleScreen, true, true, {}, ownActive},
        {'I', SC_DeploymentScreen, false, true, {}, ownActive},

        {'J', SC_BattleScreen, false, true, {"CenterCameraOnActiveUnit"}, ownActive},
        {'J', SC_BattleScreen, false, true, {}, enemyActive},
        {'J', SC_BattleScreen, true, true, {}, ownActive},

        {'L', SC_BattleScreen, false, false, {"ask 1"}},
        {'L', SC_BattleScreen, false, true, {}, multiplayer},
        {'L', SC_BattleScreen, true, true, {}},
        {'L', SC_DeploymentScreen, false, true, {}},

        {'M', SC_BattleScreen, false, true, {"ask 14"}},
        {'M', SC_BattleScreen, false, true, {}, button(consoleMap)},
        {'M', SC_BattleScreen, true, true, {}},
        {'M', SC_StratMap, true, true, {"ask 126"}},

        {'O', SC_BattleScreen, false, true, {"ask 10"}},
        {'O', SC_BattleScreen, false, true, {}, button(consoleOptions)},
        {'O', SC_BattleScreen, true, true, {}},

        {'Q', SC_BattleScreen, false, false, {"QuickSaveGame"}},
        {'Q', 203, false, true, {"QuickSaveGame"}},
        {'Q', 118, false, true, {"QuickSaveGame"}},
        // Saved while the engine does not render (the recorder would say so).
        {'Q', SC_BattleScreen, false, true, {"QuickSaveGame", "StopRendering", "StartRendering"}, rendering},
        {'Q', SC_LoadGame, false, true, {}},
        {'Q', SC_BattleScreen, false, true, {}, multiplayer},
        {'Q', SC_BattleScreen, true, true, {}},
        {'Q', kNoScreen, false, true, {}},

        {'S', SC_ArmyMgmt, false, true, {"ask 21"}},
        {'S', SC_OptionPopup, false, true, {}},
        {'S', SC_BattleScreen, false, true, {}, multiplayer},
        {'S', SC_BattleScreen, true, true, {}},

        {'T', SC_BattleScreen, false, true, {"ask 115"}},
        {'T', SC_BattleScreen, false, true, {}, button(consoleEndTurn)},
        {'T', SC_BattleScreen, true, true, {}},

        {'V', SC_BattleScreen, true, false, {"RDR_RESET_CAMERA_ROTATION"}},
        {'V', SC_DeploymentScreen, false, true, {"RDR_RESET_CAMERA_ROTATION"}},
        {'V', SC_StratMap, false, true, {}},

        {'W', SC_BattleScreen, false, true, {"ask 19"}},
        {'W', SC_DeploymentScreen, false, true, {"ask 19"}},
        {'W', SC_BattleScreen, false, false, {}},
        {'W', SC_BattleScreen, true, true, {}},
        {'W', SC_ArmyMgmt, false, true, {}},
    };
    for (const Gate& g : gates) {
        // Called by hand so that rows do not affect one another. The test framework has already
        // run SetUp once and runs TearDown once more at the end, so both must stand being
        // repeated: Reset keeps an existing screen, and Release may find it already gone.
        SetUp();
        if (g.screen == kNoScreen)
            standIn::NoScreen();
        else
            standIn::SetScreen(g.screen, SC_DeploymentScreen);
        // Set after SetUp, whose Reset clears the flag.
        gbWaitingForAnimation = g.busy;
        // Only the active player changes; gLocalPlayerID stays player 0, so the turn is now
        // another's.
        if (!g.localTurn) Game().m_activePlayer = quorGetPointer_c::PlayerId(1);
        if (g.setup) g.setup();
        Press(g.key);
        // A one-letter string for the failure message, with Escape shown as ^ because it has no
        // printable character.
        const char name[2] = {static_cast<char>(g.key == VK_ESCAPE ? '^' : g.key), 0};
        EXPECT_EQ(Effects(), g.want) << "key " << name << " screen " << g.screen << (g.busy ? " busy" : "")
                                     << (g.localTurn ? "" : " another's turn");
        // Stopped after the effects were read, so this call cannot appear in the row's result.
        engine_.StopRendering();
        TearDown();
    }
}

// A is flipped by the dispatched key and G by Press, in the window procedure's place, so both
// flags change even with no current screen.
TEST_F(HotKeysTest, FlagsFlipEvenWhenTheirKeyDoesNothingElse) {
    standIn::NoScreen();
    Press('A');
    EXPECT_FALSE(bAnimationsON);
    Press('A');
    EXPECT_TRUE(bAnimationsON);
    Press('G');
    EXPECT_TRUE(gShowHexGrid);
    // Also covers A: its two presses bring the switch back to where Effects last saw it, so no
    // animation entry appears.
    EXPECT_TRUE(Effects().empty()) << "no screen: nothing else happens";
    Press('G');
    EXPECT_FALSE(gShowHexGrid);
}

TEST_F(HotKeysTest, UnitInfoNamesTheActiveUnit) {
    standIn::SetScreen(SC_BattleScreen);
    Game().m_activeUnit = quorGetPointer_c::UnitId(0);
    Press('I');
    // Reset left this id at its default, so the key itself has to store the active unit's id for
    // the popup.
    EXPECT_EQ(gPopupSubjectID, quorGetPointer_c::UnitId(0));
}

// The hex grid of the whole map: 39 runs, one per column, of every hex.
std::vector<HighlightHex> Decode(const FakeRenderCommand& command, uint32_t* runs) {
    std::vector<HighlightHex> hexes;
    // A failed read is recorded but does not end the test, and whatever was decoded is still
    // returned; callers therefore check the number of hexes before they use them.
    EXPECT_TRUE(ReadHighlightRuns(command.bytes.data(), command.length, hexes));
    *runs = renderBytes::GetU32(command.bytes.data() + rdrHighlight::RunCount);
    return hexes;
}

// The decoded words carry world positions, not columns and rows, so the hex is converted first and
// then searched for. A hex without a word fails the test and returns a value with all bits set.
uint32_t MarksAt(const std::vector<HighlightHex>& hexes, int column, int row) {
    int32_t x, y;
    HexToWorld(column, row, x, y);
    for (const HighlightHex& h : hexes)
        if (h.WorldX == x && h.WorldY == y) return h.Marks;
    ADD_FAILURE() << "no word for hex " << column << "," << row;
    return 0xFFFFFFFFu;
}

// The record consists of four-byte words: 3 + 78 + 1307 = 1388 words, times 4 is 5552 bytes.
// Sending the whole buffer would append words that belong to no run.
TEST_F(HotKeysTest, TheGridCoversEveryHexAndGoesOutWithTheLengthUsed) {
    standIn::SetScreen(SC_BattleScreen);
    Press('G');
    std::vector<FakeRenderCommand> commands = engine_.Commands();
    ASSERT_EQ(commands.size(), 1u);
    // 3 head words, 39 x 2 run words, 1307 hexes: 5552 bytes, not the 5624
    // of the buffer.
    EXPECT_EQ(commands[0].length, 5552u);
    uint32_t runs = 0;
    const std::vector<HighlightHex> hexes = Decode(commands[0], &runs);
    EXPECT_EQ(runs, 39u);
    // The 20 even columns have 34 rows and the 19 odd ones 33: 680 + 627 = 1307. Hence the checks
    // of row 33 below use columns 0 and 38.
    ASSERT_EQ(hexes.size(), 1307u);
    for (const HighlightHex& h : hexes) EXPECT_EQ(h.Marks, HEX_MARK_GRID);
    EXPECT_EQ(MarksAt(hexes, 0, 33), HEX_MARK_GRID) << "row 33 of an even column";
    EXPECT_EQ(MarksAt(hexes, 38, 33), HEX_MARK_GRID);

    // Pressed again without an active unit: every highlight goes.
    Press('G');
    // The vector is a copy taken before the second press, so it has to be fetched again; the
    // grid's record is still the first entry.
    commands = engine_.Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].Code(), static_cast<uint32_t>(RDR_UNHIGHLIGHT_TERRAIN));
    EXPECT_FALSE(gShowHexGrid);
}

// With an active unit the record combines its moves, its targets and its own hex with the grid,
// and it is sent when the grid goes off as well, so that the unit's marks remain.
TEST_F(HotKeysTest, TheGridCarriesTheActiveUnitsMarks) {
    standIn::SetScreen(SC_BattleScreen);
    Game().m_activeUnit = quorGetPointer_c::UnitId(0);
    playMap_c& map = quorGetPointer_c().Map()->m_playMap;
    // Clears both movement layers of the whole map first, so that the two hexes set below are the
    // only reachable ones.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            for (moveMedium_e m : {mediumGround, mediumAir}) map.SetMoveData(Hex(x, y), m, kNoMoveData);
    // The two hexes get different values, 3 and 1, yet the same mark is expected: what counts is
    // that a value is present, not how large it is.
    map.SetMoveData(Hex(9, 10), mediumGround, 3);
    map.SetMoveData(Hex(10, 9), mediumGround, 1);
    map.SetUnitID(Hex(10, 10), mediumGround, quorGetPointer_c::UnitId(0));
    map.SetUnitID(Hex(11, 10), mediumGround, quorGetPointer_c::UnitId(1));
    stateBuilder_c().Unit(2, 21, 1, 1, Hex(12, 10));
    // Placed in the air layer, unlike unit 1, and left out of the allowed attacks, so it must get
    // no attack mark.
    map.SetUnitID(Hex(12, 10), mediumAir, quorGetPointer_c::UnitId(2));
    // The estimate allows only the attack on unit 1.
    standIn::attacks.insert({quorGetPointer_c::UnitId(0).GetFullId(), quorGetPointer_c::UnitId(1).GetFullId()});

    for (bool on : {true, false}) {
        // Set to the opposite of what the pass wants, because Press flips it: for the pass with
        // the grid on it starts as false.
        gShowHexGrid = !on;
        Press('G');
        const std::vector<FakeRenderCommand> commands = engine_.Commands();
        ASSERT_FALSE(commands.empty());
        uint32_t runs = 0;
        // The engine's log still holds the first pass's record, so the newest one is taken.
        const std::vector<HighlightHex> hexes = Decode(commands.back(), &runs);
        ASSERT_EQ(hexes.size(), 1307u) << "every hex has its word, grid on or off";
        const uint32_t grid = on ? HEX_MARK_GRID : 0;
        // The comparison is exact: a marked hex carries its own mark without the grid's, even
        // while the grid is on. Only unmarked hexes change between the two passes, from
        // HEX_MARK_GRID to 0.
        EXPECT_EQ(MarksAt(hexes, 10, 10), HEX_MARK_OWN);
        EXPECT_EQ(MarksAt(hexes, 9, 10), HEX_MARK_MOVE);
        EXPECT_EQ(MarksAt(hexes, 10, 9), HEX_MARK_MOVE);
        EXPECT_EQ(MarksAt(hexes, 11, 10), HEX_MARK_ATTACK);
        EXPECT_EQ(MarksAt(hexes, 12, 10), grid) << "an enemy the estimate refuses";
        EXPECT_EQ(MarksAt(hexes, 20, 20), grid);
    }
}

// Two files already exist, so the first shot must skip to 03. The press without a drawing surface
// uses up no number, and the two presses after it give 03 and 04.
TEST_F(HotKeysTest, ScreenshotsNeverReplaceAnEarlierRunsFiles) {
    widgetScreen_c screen;  // the drawing object
    tempFolder_c program;
    gFolders.screenShots = program.File("ScrShots/");
    program.Write("ScrShots/ScrShot01.bmp", "an earlier run's");
    program.Write("ScrShots/ScrShot02.bmp", "an earlier run's");
    Press(VK_F5);
    EXPECT_FALSE(program.Exists("ScrShots/ScrShot03.bmp")) << "no drawing surface, no shot";
    engine_.SetDrawSurface(screen.Display());
    Press(VK_F5);
    Press(VK_F5);
    EXPECT_EQ(program.Read("ScrShots/ScrShot01.bmp"), "an earlier run's");
    EXPECT_EQ(program.Read("ScrShots/ScrShot02.bmp"), "an earlier run's");
    // A 54-byte header, then 600 rows of 800 pixels at 3 bytes each: 2400 bytes a row, 1440054
    // bytes in all.
    EXPECT_EQ(program.Read("ScrShots/ScrShot03.bmp").size(), 54u + 2400u * 600u);
    EXPECT_TRUE(program.Exists("ScrShots/ScrShot04.bmp"));

    // A missing folder is made.
    gFolders.screenShots = program.File("Fresh/");
    Press(VK_F5);
    // The new folder is empty, yet the number goes on from 04 to 05: changing the folder does not
    // restart the count.
    EXPECT_TRUE(program.Exists("Fresh/ScrShot05.bmp"));
    // gFolders outlives the test, so the path into the temporary folder must not stay behind.
    gFolders.screenShots.clear();
}

}  // namespace
