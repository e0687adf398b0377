// The started program of the session's tests.
#include "sessionFixture.h"

#include <gtest/gtest.h>

#include "DrawDllMainClass.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "SavedGames.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "combat_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/smallScenario.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace sessionkit {
namespace {

void Note(const std::string& what) { SessionLog().push_back(what); }

// A null card gives "-", so a console line keeps its fields in place; a card whose unit ID is 7
// gives "u7".
std::string UnitOf(const cardDisplay_t* card) {
    return card == nullptr ? "-" : "u" + std::to_string(card->unitID.GetID());
}

// AddWidget's result is cast down without a check, which holds only because the widget passed in
// comes from MakeListbox.
ListboxClass* MakeList(ScreenClass* screen, const char* name) {
    return static_cast<ListboxClass*>(
        screen->AddWidget(gpDrawDllMain->MakeListbox(screen, name, 10, 10, 200, 100, 0, 0, "Times New Roman", 100,
                                                     0xFFFFFF, 0, 0, false, true, true, true, 50, true, nullptr)));
}

// Gives UseScreen a plain function to call for a screen class; each call makes a new object.
template <typename Screen>
ScreenClass* Make() {
    return new Screen;
}

}  // namespace

// One log for the whole process, built on first use. It outlives each fixture, so the fixture's
// constructor empties it.
std::vector<std::string>& SessionLog() {
    static std::vector<std::string> log;
    return log;
}

battleScreen_c::battleScreen_c() : testScreen_c(SC_BattleScreen) { list = MakeList(this, "ConsoleMessages"); }

// Only a change made through this call reaches the log; a test that sets the field directly leaves
// no "mode" line.
void battleScreen_c::SetConsoleMode(uint32_t m) {
    Note("mode " + std::to_string(m));
    mode = m;
}

// The fields are hover ID, left unit, right unit and ambush side. Hover 0, a left card of unit 3,
// no right card and side 1 give "console 0 u3 - 1".
bool battleScreen_c::UpdateConsole(objectID_c hover, const cardDisplay_t* left, const cardDisplay_t* right,
                                   int32_t ambushSide) {
    Note("console " + std::to_string(hover.GetFullId()) + " " + UnitOf(left) + " " + UnitOf(right) + " " +
         std::to_string(ambushSide));
    return true;
}

bool battleScreen_c::RenderChatCanvas() {
    Note("chat canvas");
    return true;
}

// lParam is read as a text pointer for the chat message alone, since other messages may carry
// anything there. The chat message still goes on to the base class after it is noted.
LRESULT battleScreen_c::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TFX_CHAT) {
        Note("line " + std::to_string(wParam) + " " + reinterpret_cast<const char*>(lParam));
    }
    return testScreen_c::MsgProc(window, message, wParam, lParam);
}

void battleScreen_c::EnableConsoleCancel(bool enabled) { Note(std::string("cancel ") + (enabled ? "1" : "0")); }

armyScreen_c::armyScreen_c() : testScreen_c(SC_ArmyMgmt) { list = MakeList(this, "ArmyChat"); }

lobbyScreen_c::lobbyScreen_c() : testScreen_c(SC_MultiplayerBattle) {}
void lobbyScreen_c::ReceivePlayerData(const SessionPlayerRow& row) { Note("row " + std::to_string(row.slot)); }
// The name is measured within its array, so one that fills the array with no ending zero is not
// read past its end.
void lobbyScreen_c::CheckGameDataBlock(const GameDataBlock& block) {
    Note(std::string("block ") + std::string(block.fileName, strnlen(block.fileName, sizeof block.fileName)));
}
void lobbyScreen_c::SendPlayerData(DWORD dpID, uint8_t slot) {
    Note("send row " + std::to_string(dpID) + " " + std::to_string(slot));
}
void lobbyScreen_c::SendGameData() { Note("send block"); }
void lobbyScreen_c::InitGameDataFromScenInfo() { Note("block from save"); }
void lobbyScreen_c::RequestAllPlayerData() { Note("ask rows"); }
void lobbyScreen_c::ResetLobby() { Note("host now"); }

// Null when the screen has no object yet or the object is of another class, so a test enters the
// battle screen before using the result.
battleScreen_c* BattleScreen() { return dynamic_cast<battleScreen_c*>(ScreenObject(SC_BattleScreen)); }

sessionFixture_c::sessionFixture_c() {
    using shellkit::MakeTestScreen;
    // Emptied before the program starts, so anything the test screens note during the start stays
    // in the log.
    SessionLog().clear();
    // The demonstration game is not started: screen 28 is a test screen.
    p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
    p.UseScreen(SC_BattleScreen, Make<battleScreen_c>);
    p.UseScreen(SC_ArmyMgmt, Make<armyScreen_c>);
    p.UseScreen(SC_MultiplayerBattle, Make<lobbyScreen_c>);
    p.UseScreen(SC_MainMenu, MakeTestScreen<SC_MainMenu>);
    p.UseScreen(SC_Campaign, MakeTestScreen<SC_Campaign>);
    p.UseScreen(SC_TerrainFlyover, MakeTestScreen<SC_TerrainFlyover>);
    p.UseScreen(SC_BetweenTurns, MakeTestScreen<SC_BetweenTurns>);
    p.UseScreen(SC_ContinueYN, MakeTestScreen<SC_ContinueYN>);
    p.UseScreen(SC_BattleScrEventbox, MakeTestScreen<SC_BattleScrEventbox>);
    p.UseScreen(SC_CineWinLose, MakeTestScreen<SC_CineWinLose>);
    p.UseScreen(SC_MissionResults, MakeTestScreen<SC_MissionResults>);
    // The screens are registered before the start, so the program finds the test classes from its
    // first switch on.
    p.StartAndSettle();
    EXPECT_TRUE(p.Running());
    smallScenario::Build();
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    game->SetGameTurn(1);
    game->SetActivePlayerID(quorGetPointer_c::PlayerId(0));
    game->SetActiveSide(side0);
    game->SetViewingSide(side0);
    // The local player is also the active one, on the side being viewed, so a test begins in the
    // local player's own turn.
    gLocalPlayerID = quorGetPointer_c::PlayerId(0);
    *access.Combat() = combat_c();
    gGameSetup = EncodeGameSetupRecord(MakeCampaignGameSetup(1, 0));
    gbPollNetwork = true;
    gLeftPlayerID = objectID_c();
    gBoxScreenCode = 0;
    gResumeBlock = ResumeBlock();
    gHomeScreenCode = 0;
    // Both results are dropped: this removes messages left by the start, and the next call moves
    // the engine mark past its commands, so a test sees only what it causes itself.
    TakePosted();
    TakeEngineCodes();
}

// These globals outlast the fixture and would leak into the next test. The body runs before the
// member p is destroyed; gpComms is still checked because it may be null.
sessionFixture_c::~sessionFixture_c() {
    gbWaitingForAnimation = false;
    gbHurryAnimation = false;
    gLocalPlayerID = objectID_c();
    if (gpComms != nullptr) {
        gpComms->m_dwConnected = 0;
        gpComms->m_dpidSelf = 0;
        gpComms->m_nSessionPlayers = 0;
    }
}

// SendMessageA returns only once the switch message has been handled; Settle then lets the program
// finish what followed from it.
void sessionFixture_c::Enter(uint32_t code) {
    SendMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0);
    p.Settle();
}

// Takes messages for any window of this thread without waiting, and does not dispatch them: a
// posted switch taken here never happens.
std::vector<MSG> sessionFixture_c::TakePosted() {
    std::vector<MSG> posted;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) posted.push_back(msg);
    return posted;
}

// Keeps the order and any repeats, so a test can check the exact sequence of switches.
std::vector<uint32_t> sessionFixture_c::Switches(const std::vector<MSG>& posted) {
    std::vector<uint32_t> codes;
    for (const MSG& m : posted) {
        if (m.message == WM_TFX_SWITCH_SCREEN) codes.push_back(static_cast<uint32_t>(m.wParam));
    }
    return codes;
}

// Connect(1, 2, true) makes rows 0 and 1 active with IDs 1 and 2 and marks row 0 as host. With
// host false no row is marked, whoever the local player is.
void sessionFixture_c::Connect(DWORD ownID, int players, bool host) {
    p.comms.SetOwnID(ownID);
    p.comms.SetThisIsTheHost(host);
    gpComms->m_dpidSelf = ownID;
    gpComms->m_dwConnected = 1;
    gpComms->m_nSessionPlayers = players;
    // Starts from the current record, so block fields other than the game mode keep their values.
    GameSetupRecord setup = CurrentGameSetup();
    setup.block.gameMode = gameSetup::kModeMultiplayer;
    for (int i = 0; i < gameSetup::kRows; ++i) {
        SessionPlayerRow& row = setup.rows[i];
        // Clears what an earlier call left, so a row beyond the player count ends up inactive with
        // ID 0, though it still gets its number and slot.
        row = SessionPlayerRow();
        row.active = i < players ? 1 : 0;
        row.dpID = i < players ? static_cast<DWORD>(i + 1) : 0;
        row.playerNumber = static_cast<uint8_t>(i + 1);
        row.slot = static_cast<uint8_t>(i);
        row.host = host && static_cast<DWORD>(i + 1) == ownID ? 1 : 0;
    }
    // The rows were changed in a local copy; nothing reaches the global record until it is encoded
    // here.
    gGameSetup = EncodeGameSetupRecord(setup);
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(1);
}

// Returns only commands added since the last call. With a mark of 5 and 8 commands now, it gives
// the codes at 5, 6 and 7 and moves the mark to 8; a second call straight after gives none.
std::vector<uint32_t> sessionFixture_c::TakeEngineCodes() {
    std::vector<FakeRenderCommand> commands = p.engine.Commands();
    std::vector<uint32_t> codes;
    for (size_t i = engineSeen_; i < commands.size(); ++i) codes.push_back(commands[i].Code());
    engineSeen_ = commands.size();
    return codes;
}

}  // namespace sessionkit
