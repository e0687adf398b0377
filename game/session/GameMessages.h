// Game messages: every action of a player that changes the game, and every
// exchange of the multiplayer lobby. The sender stamps a sequence number,
// broadcasts the message through the networking library when a session
// exists, and then applies it here through the same receive handler,
// OnGameMessage, that the networking library calls for messages from the
// other machines. Actions with random outcomes carry the sender's random
// seed, which the receiver installs before it calls the rules, so every
// machine computes the same result.
//
// Every message is an 8-byte head (u32 id, u32 sequence) and its payload,
// little-endian, at the sizes of GameMessageSize. A received message of the
// wrong size, an unknown id, an order from a machine that plays no player or
// for a unit or player that is not the sender's, a player number or slot out
// of range, a forced result or a combat setting that did not come from this
// machine, or a file name that is not a plain name is dropped with E_FAIL and
// a debug line, and changes nothing.
//
// The screens send orders through the Send... calls below; each returns the
// handler's answer for the local application (E_FAIL when the rules refused).
#pragma once

#include <cstdint>
#include <string>

#include "objectID.h"
#include "rulesTypes.h"
#include "win/wintypes.h"

struct GameSetupRecord;
struct GameDataBlock;
struct SessionPlayerRow;

enum GameMessageId : uint32_t {
    MSG_NONE_ID = 0,
    MSG_MOVE_ID = 1,
    MSG_CHAT_ID = 2,
    MSG_ATTACK_ID = 3,
    MSG_ACTION_ID = 4,
    MSG_ENDTURN_ID = 5,
    MSG_LOADGAME_ID = 6,
    MSG_PLAYERDATA_ID = 7,
    MSG_REQUESTPLAYERDATA_ID = 8,
    MSG_REQUESTGAMEDATA_ID = 9,
    MSG_GAMEDATA_ID = 10,
    MSG_FORCERESULT_ID = 11,
    MSG_CHEAT_ID = 12,
    MSG_ACTIVATE_ID = 13,
    MSG_ENDINITDEPLOY_ID = 14,
    MSG_DEPLOY_ID = 15,
    MSG_UNDEPLOY_ID = 16,
    MSG_BUILDALLUNITS_ID = 17,
    MSG_DISBANDALLUNITS_ID = 18,
    MSG_BUILDUNIT_ID = 19,
    MSG_DISBANDUNIT_ID = 20,
    MSG_FILLPARTIALUNITS_ID = 21,
    MSG_CONCEDEGAME_ID = 22,
    MSG_PROMOTELEADER_ID = 23,
    MSG_BIGSAVEGAME_ID = 24,
    MSG_REQUESTBIGSAVEGAME_ID = 25,
};
inline constexpr uint32_t kNumGameMessageIds = 26;
inline constexpr uint32_t kGameMessageHeaderSize = 8;

// The saved-game transfer: the whole multiplayer save travels in one
// message, its name in 14 characters.
inline constexpr uint32_t kMultiplayerSaveSize = 180351;
inline constexpr uint32_t kBigSaveMessageSize = 180380;
inline constexpr uint32_t kBigSaveDataOffset = 26;
inline constexpr uint32_t kSaveNameChars = 14;

// A chat message: the head, the text and its NUL, and bytes behind the NUL
// that carry nothing; at most this many bytes in all.
inline constexpr uint32_t kMinChatMessageSize = kGameMessageHeaderSize + 1;
inline constexpr uint32_t kMaxChatMessageSize = 1024;
// The bytes a screen's chat line carries behind its text's NUL.
inline constexpr uint32_t kChatSpareBytes = 3;

// The exact size of a message of that id; 0 for the chat, whose size varies
// (kMinChatMessageSize..kMaxChatMessageSize), and for a value that is no id.
uint32_t GameMessageSize(uint32_t id);
// The name of an id for the traces ("MSG_MOVE_ID" ...); "?" for no id.
const char* GameMessageName(uint32_t id);
// Whether a message of that id may have that size.
bool IsGameMessageSizeValid(uint32_t id, uint32_t size);

// ---- Sending ----
// Stamps the sequence (gMsgSequence, then advanced). Connected: with a
// target, sent to that player only and that send's answer returned, with no
// local application; without a target, broadcast. Then, without a target or
// when not connected, OnGameMessage (own id) applies it here.
LONG SendGameMessage(void* message, DWORD length, DWORD target);
LONG BroadcastGameMessage(void* message, DWORD length);
LONG SendGameMessageTo(void* message, DWORD length, DWORD target);

// The receive handler (registered with the networking library): 0, or E_FAIL
// when the message was dropped or the rules refused a replayed action.
LONG OnGameMessage(DWORD from, void* message, DWORD size);
// Why the handler would drop a received message; empty when it would apply
// it. Nothing is changed.
std::string GameMessageRefusal(DWORD from, const void* message, DWORD size);
// The networking library's system messages: a player leaving, the session
// lost, this machine becoming the host. 0.
LONG OnSystemMessage(DWORD from, void* message, DWORD size);

// ---- Orders (each broadcast and applied here) ----
LONG SendMoveUnit(objectID_c unit, coord_t hex);
LONG SendAttackUnit(objectID_c attacker, objectID_c target);
// An action of the unit, or with autoTakeback the order taken back.
LONG SendUnitAction(objectID_c unit, commandActionList_e action, bool autoTakeback);
LONG SendEndTurn(objectID_c player);
LONG SendEndInitDeploy(objectID_c player);
LONG SendDeployUnit(objectID_c unit, coord_t hex, deployWhen_e when);
LONG SendUndeployUnit(objectID_c unit, deployWhen_e when);
LONG SendActivateUnit(objectID_c unit);
LONG SendBuildAllUnits(objectID_c player);
LONG SendDisbandAllUnits(objectID_c player);
// A unit from an equipment (type Equip) or a leader (type Leader).
LONG SendBuildUnit(objectID_c player, objectID_c equipmentOrLeader);
LONG SendDisbandUnit(objectID_c player, objectID_c unit);
LONG SendFillPartialUnits(objectID_c player);
LONG SendConcedeGame(objectID_c player);
LONG SendPromoteLeader(objectID_c player, objectID_c leader);
// A chat line: the text (at most the chat's room) with its NUL and
// spareBytes further bytes that carry nothing.
LONG SendChatText(const char* text, uint32_t spareBytes = kChatSpareBytes);
// The forced result of the continue popup: applied here only, never sent.
LONG ApplyForcedResult(side_e side, victory_e result);

// ---- The lobby and the game start ----
LONG SendLoadGame(const GameSetupRecord& record);
LONG SendPlayerRow(const SessionPlayerRow& row);
LONG SendGameDataBlock(const GameDataBlock& block);
// A request for the row of a machine (dpID), or with dpID 0 of a slot.
LONG SendRequestPlayerData(DWORD dpID, uint8_t slot);
LONG SendRequestGameData();
// Asks the host for the multiplayer save of that name (its first 14
// characters); the request is applied here too, so a host answers itself.
LONG RequestSaveGame(const char* name);
// Sends the multiplayer save of that name to one player. E_FAIL when the
// name is not a plain name or the file cannot be read whole or is not
// exactly kMultiplayerSaveSize bytes.
LONG SendSaveGameFile(const char* name, DWORD target);

// ---- After an action ----
// -1 when the active player is not the local player; else the actions the
// unit has left this turn.
int GetUnitActionsLeft(objectID_c unit);
// The console's cancel button and the unit's action marks after an action.
void RefreshUnitActionUI(objectID_c unit, int actionsBefore);
// The continue question and the end of the scenario, as screen requests.
void CheckScenarioOver();

// ---- Session state ----
extern uint32_t gMsgSequence;            // one per sent message, never reset
extern objectID_c gLeftPlayerID;         // the player who left the session; reset for every game
extern uint8_t gCampaignChoice;          // the campaign link of the scenario being started
extern uint32_t gBoxScreenCode;          // 35 while the box-message popup is requested
extern objectID_c gBoxPictureID;         // what the box-message popup shows beside its text
extern uint32_t gBoxExtraWord;           // carried with the box message, not used
extern objectID_c gForceResultPlayerID;  // the player whose concession is being answered
// The end-of-deployment marks of the host, by player number - 1.
extern bool gDeploymentDone[4];

// The concession popup (the continue popup's variant 6) for that player.
void RequestForceResultPopup(objectID_c player);
