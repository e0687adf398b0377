// What the session asks of the screens built beside it: the battle screen,
// the army-management screen and the multiplayer lobby implement these
// interfaces next to ScreenClass, and the session finds them through the
// screen table (a screen whose object does not exist is left alone, as the
// game's messages and events expect). The unit bar is reached through the
// three calls at the end.
#pragma once

#include <cstdint>

#include "ScreenCodes.h"
#include "objectID.h"
#include "win/wintypes.h"

class ListboxClass;
class ScreenClass;
struct cardDisplay_t;
struct GameDataBlock;
struct SessionPlayerRow;

// The battle screen (26): its console and the console's chat list.
class BattleScreenSession {
public:
    virtual ~BattleScreenSession() = default;
    // Console modes: 0 nothing usable while an animation or a fight is
    // shown, 1 a computer player's turn, 2 the local player's turn, 3 another
    // machine's player's turn, 4 deployment.
    virtual uint32_t GetConsoleMode() const = 0;
    virtual void SetConsoleMode(uint32_t mode) = 0;
    // Repaints the console: the hover object, and for a fight the two cards
    // and the side that was ambushed (0 none, 1 left, 2 right).
    virtual bool UpdateConsole(objectID_c hover, const cardDisplay_t* left, const cardDisplay_t* right,
                               int32_t ambushSide) = 0;
    // Repaints the chat list and entry and hands them to the render engine.
    virtual bool RenderChatCanvas() = 0;
    // The console's message list, which holds the chat lines.
    virtual ListboxClass* ConsoleMessageList() = 0;
    // The console's cancel button (take the last order back).
    virtual void EnableConsoleCancel(bool enabled) = 0;
};

// The army-management screen (3).
class ArmyScreenSession {
public:
    virtual ~ArmyScreenSession() = default;
    virtual ListboxClass* ChatList() = 0;
};

// The multiplayer lobby (17), which owns the lobby's rows and file block.
class LobbySession {
public:
    virtual ~LobbySession() = default;
    virtual void ReceivePlayerData(const SessionPlayerRow& row) = 0;
    virtual void CheckGameDataBlock(const GameDataBlock& block) = 0;
    // Host answers to the two requests.
    virtual void SendPlayerData(DWORD dpID, uint8_t slot) = 0;
    virtual void SendGameData() = 0;
    // After a saved game arrived: the block from the save's scenario
    // information, then every slot asked for its row again.
    virtual void InitGameDataFromScenInfo() = 0;
    virtual void RequestAllPlayerData() = 0;
    // This machine became the session's host.
    virtual void ResetLobby() = 0;
};

// The screen object of an index when it exists (whether or not current).
ScreenClass* ScreenObject(uint32_t index);
// The entry code of the current screen; kNoScreenCode without one.
inline constexpr uint32_t kNoScreenCode = 0xFFFFFFFFu;
uint32_t CurrentScreenCode();

// The battle screen object, the army-management screen object and the lobby
// when their objects exist; null otherwise.
BattleScreenSession* BattleScreenOfSession();
ArmyScreenSession* ArmyScreenOfSession();
// The lobby only while it is the current screen.
LobbySession* CurrentLobby();

// The unit bar of the local player's units: re-sort, drop units that no
// longer exist, scroll a unit into a view of `plates` plates.
void ResortUnitBar();
void ValidateUnitBar();
void ScrollUnitBarToUnit(objectID_c unit, LONG plates);
