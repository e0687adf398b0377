// A started program for the session's tests: the program fixture of the
// shell (recording render engine and networking library, fake clock,
// temporary program folder) with test screens standing for the battle
// screen, the army-management screen and the lobby, which record what the
// session asks of them, and the small two-player battle of the rules test kit
// in progress: turn 1, player 0 (human, side 0) the local and active player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SessionScreens.h"
#include "game/shell/programFixture.h"
#include "win/wintypes.h"

class ListboxClass;

namespace sessionkit {

// What the test screens were asked, in order: "mode 0", "console 0 u1 u2 1",
// "chat", "cancel 1", "row 2", "block", ...
std::vector<std::string>& SessionLog();

class battleScreen_c : public shellkit::testScreen_c, public BattleScreenSession {
public:
    battleScreen_c();
    uint32_t GetConsoleMode() const override { return mode; }
    void SetConsoleMode(uint32_t m) override;
    bool UpdateConsole(objectID_c hover, const cardDisplay_t* left, const cardDisplay_t* right,
                       int32_t ambushSide) override;
    bool RenderChatCanvas() override;
    ListboxClass* ConsoleMessageList() override { return list; }
    void EnableConsoleCancel(bool enabled) override;
    // A chat line (WM_USER+3) is noted as "line <player id> <text>".
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    uint32_t mode = 2;
    ListboxClass* list = nullptr;
};

class armyScreen_c : public shellkit::testScreen_c, public ArmyScreenSession {
public:
    armyScreen_c();
    ListboxClass* ChatList() override { return list; }
    ListboxClass* list = nullptr;
};

class lobbyScreen_c : public shellkit::testScreen_c, public LobbySession {
public:
    lobbyScreen_c();
    void ReceivePlayerData(const SessionPlayerRow& row) override;
    void CheckGameDataBlock(const GameDataBlock& block) override;
    void SendPlayerData(DWORD dpID, uint8_t slot) override;
    void SendGameData() override;
    void InitGameDataFromScenInfo() override;
    void RequestAllPlayerData() override;
    void ResetLobby() override;
};

// The battle screen object, when made.
battleScreen_c* BattleScreen();

class sessionFixture_c {
public:
    sessionFixture_c();
    ~sessionFixture_c();
    sessionFixture_c(const sessionFixture_c&) = delete;
    sessionFixture_c& operator=(const sessionFixture_c&) = delete;

    // Enters a screen (sent, as the switch does), then handles what waits.
    void Enter(uint32_t code);
    // Takes every posted message that waits, without handling it.
    std::vector<MSG> TakePosted();
    // Of those, the screen switches asked for (WM_USER+4), in order.
    static std::vector<uint32_t> Switches(const std::vector<MSG>& posted);
    // This machine in a session: its own id, the session's player count and
    // whether it hosts; rows 0..3 of gGameSetup played by machines 1..4 (row
    // i plays player i + 1, rows beyond the players inactive).
    void Connect(DWORD ownID, int players, bool host);
    // The codes of the records the engine received since the last call.
    std::vector<uint32_t> TakeEngineCodes();

    shellkit::programFixture_c p;

private:
    size_t engineSeen_ = 0;
};

}  // namespace sessionkit
