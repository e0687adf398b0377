// Sending game messages: the size table, the sequence stamp, broadcast or
// one target with the local application, and the message of every order.
#include <cstdio>
#include <cstring>
#include <string>

#include "DataPaths.h"
#include "GameMessageBytes.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

using namespace gameMessage;

// Turns each order into a fixed-layout message and hands it to the session. Most senders fill a
// builder_c and call its Broadcast, while the setup records are encoded elsewhere and go through
// BroadcastGameMessage. SendGameMessage stamps this counter into the message, then sends it to one
// player or broadcasts it and runs OnGameMessage here. ApplyForcedResult calls OnGameMessage
// directly, so its message is neither broadcast nor stamped by SendGameMessage. The message table
// supplies the names and the sizes that IsGameMessageSizeValid accepts.
uint32_t gMsgSequence = 0;

namespace {

struct messageKind_t {
    const char* name;
    uint32_t size;  // 0: the chat, whose size varies
};

// The position of a row is its message id, so rows must stay in id order. A missing row at the end
// would still compile, leaving a null name and size 0.
constexpr messageKind_t kMessages[kNumGameMessageIds] = {
    {"MSG_NONE_ID", 8},
    {"MSG_MOVE_ID", 20},
    {"MSG_CHAT_ID", 0},
    {"MSG_ATTACK_ID", 20},
    {"MSG_ACTION_ID", 24},
    {"MSG_ENDTURN_ID", 16},
    {"MSG_LOADGAME_ID", 512},
    {"MSG_PLAYERDATA_ID", 108},
    {"MSG_REQUESTPLAYERDATA_ID", 16},
    {"MSG_REQUESTGAMEDATA_ID", 8},
    {"MSG_GAMEDATA_ID", 68},
    {"MSG_FORCERESULT_ID", 20},
    {"MSG_CHEAT_ID", 16},
    {"MSG_ACTIVATE_ID", 12},
    {"MSG_ENDINITDEPLOY_ID", 12},
    {"MSG_DEPLOY_ID", 20},
    {"MSG_UNDEPLOY_ID", 16},
    {"MSG_BUILDALLUNITS_ID", 12},
    {"MSG_DISBANDALLUNITS_ID", 12},
    {"MSG_BUILDUNIT_ID", 16},
    {"MSG_DISBANDUNIT_ID", 16},
    {"MSG_FILLPARTIALUNITS_ID", 12},
    {"MSG_CONCEDEGAME_ID", 12},
    {"MSG_PROMOTELEADER_ID", 20},
    {"MSG_BIGSAVEGAME_ID", kBigSaveMessageSize},
    {"MSG_REQUESTBIGSAVEGAME_ID", 28},
};

bool Connected() { return gpComms != nullptr && gpComms->m_dwConnected != 0; }

// Gives 0 when there is no comms object. Unlike Connected, it does not look at m_dwConnected.
DWORD OwnID() { return gpComms != nullptr ? gpComms->m_dpidSelf : 0; }

// Serves the five orders whose only payload is a player id. The size comes from the table, so the
// id must belong to a fixed-size message; the chat would give 0.
LONG PlayerMessage(uint32_t id, objectID_c player) {
    builder_c m(id, GameMessageSize(id));
    m.PutId(playerOnly::Player, player);
    return m.Broadcast();
}

void DebugLine(const std::string& text) { OutputDebugStringA((text + "\n").c_str()); }

}  // namespace

// A result of 0 means either an unknown id or the chat, so it cannot tell the two apart.
uint32_t GameMessageSize(uint32_t id) { return id < kNumGameMessageIds ? kMessages[id].size : 0; }

const char* GameMessageName(uint32_t id) { return id < kNumGameMessageIds ? kMessages[id].name : "?"; }

bool IsGameMessageSizeValid(uint32_t id, uint32_t size) {
    // Must come first, because the last line indexes the table with this id.
    if (id >= kNumGameMessageIds) return false;
    // The chat is checked against a range before the exact comparison, since its table entry of 0
    // would refuse every real chat length.
    if (id == MSG_CHAT_ID) return size >= kMinChatMessageSize && size <= kMaxChatMessageSize;
    return size == kMessages[id].size;
}

uint32_t gameMessage::CurrentSeed() { return quorGetPointer_c().Random()->GetSeed(); }

// Writes into the caller's buffer, so the message must be modifiable. Without a connection the
// target is ignored and the message is handled locally.
LONG SendGameMessage(void* message, DWORD length, DWORD target) {
    if (message == nullptr || length < kGameMessageHeaderSize) return E_FAIL;
    // Stamped before either way of sending, so remote and local handling see the same number. A
    // message refused above uses up no number, and the counter wraps to 0 after 0xFFFFFFFF.
    littleEndian::EncodeLE(static_cast<uint8_t*>(message) + Sequence, gMsgSequence++, 4);
    if (Connected()) {
        // A targeted message returns here and is not applied on this machine.
        if (target != 0) return gpComms->SendMsgToPlayer(target, message, length, kTFXSendFlags);
        gpComms->BroadcastMsg(message, length, kTFXSendFlags);
    }
    // The result returned is that of the local handling; the result of the broadcast is not passed
    // on.
    return OnGameMessage(OwnID(), message, length);
}

LONG BroadcastGameMessage(void* message, DWORD length) { return SendGameMessage(message, length, 0); }

LONG SendGameMessageTo(void* message, DWORD length, DWORD target) { return SendGameMessage(message, length, target); }

LONG SendMoveUnit(objectID_c unit, coord_t hex) {
    // The 20 repeats the table's size for this id, as the literal sizes in the other senders do.
    // Change both together, or IsGameMessageSizeValid refuses the message.
    builder_c m(MSG_MOVE_ID, 20);
    m.PutId(move::Unit, unit);
    m.PutHex(move::Column, hex);
    m.Put32(move::Seed, CurrentSeed());
    return m.Broadcast();
}

LONG SendAttackUnit(objectID_c attacker, objectID_c target) {
    builder_c m(MSG_ATTACK_ID, 20);
    m.PutId(attack::Attacker, attacker);
    m.PutId(attack::Target, target);
    m.Put32(attack::Seed, CurrentSeed());
    return m.Broadcast();
}

LONG SendUnitAction(objectID_c unit, commandActionList_e action, bool autoTakeback) {
    builder_c m(MSG_ACTION_ID, 24);
    m.PutId(action::Unit, unit);
    m.Put32(action::Action, static_cast<uint32_t>(action));
    // The flag takes a single byte, written as exactly 1 or 0.
    m.Put8(action::AutoTakeback, autoTakeback ? 1 : 0);
    m.Put32(action::Seed, CurrentSeed());
    return m.Broadcast();
}

LONG SendEndTurn(objectID_c player) {
    builder_c m(MSG_ENDTURN_ID, 16);
    m.PutId(endTurn::Player, player);
    m.Put32(endTurn::Seed, CurrentSeed());
    return m.Broadcast();
}

LONG SendEndInitDeploy(objectID_c player) { return PlayerMessage(MSG_ENDINITDEPLOY_ID, player); }

LONG SendDeployUnit(objectID_c unit, coord_t hex, deployWhen_e when) {
    builder_c m(MSG_DEPLOY_ID, 20);
    m.PutId(deploy::Unit, unit);
    m.PutHex(deploy::Column, hex);
    m.Put32(deploy::When, static_cast<uint32_t>(when));
    return m.Broadcast();
}

LONG SendUndeployUnit(objectID_c unit, deployWhen_e when) {
    builder_c m(MSG_UNDEPLOY_ID, 16);
    m.PutId(undeploy::Unit, unit);
    m.Put32(undeploy::When, static_cast<uint32_t>(when));
    return m.Broadcast();
}

LONG SendActivateUnit(objectID_c unit) {
    builder_c m(MSG_ACTIVATE_ID, 12);
    m.PutId(unitOnly::Unit, unit);
    return m.Broadcast();
}

LONG SendBuildAllUnits(objectID_c player) { return PlayerMessage(MSG_BUILDALLUNITS_ID, player); }
LONG SendDisbandAllUnits(objectID_c player) { return PlayerMessage(MSG_DISBANDALLUNITS_ID, player); }
LONG SendFillPartialUnits(objectID_c player) { return PlayerMessage(MSG_FILLPARTIALUNITS_ID, player); }
LONG SendConcedeGame(objectID_c player) { return PlayerMessage(MSG_CONCEDEGAME_ID, player); }

LONG SendBuildUnit(objectID_c player, objectID_c equipmentOrLeader) {
    builder_c m(MSG_BUILDUNIT_ID, 16);
    m.PutId(playerAndId::Player, player);
    m.PutId(playerAndId::Id, equipmentOrLeader);
    return m.Broadcast();
}

LONG SendDisbandUnit(objectID_c player, objectID_c unit) {
    builder_c m(MSG_DISBANDUNIT_ID, 16);
    m.PutId(playerAndId::Player, player);
    m.PutId(playerAndId::Id, unit);
    return m.Broadcast();
}

// Shares the player-and-id layout with the build and disband orders, but adds the seed, which
// makes it 20 bytes instead of 16.
LONG SendPromoteLeader(objectID_c player, objectID_c leader) {
    builder_c m(MSG_PROMOTELEADER_ID, 20);
    m.PutId(playerAndId::Player, player);
    m.PutId(playerAndId::Id, leader);
    m.Put32(playerAndId::Seed, CurrentSeed());
    return m.Broadcast();
}

// Text that does not fit is cut, and spareBytes reserves extra room after the terminator. With
// "hello" and 10 spare bytes, the size is the header plus 5 + 1 + 10, so 16 bytes beyond the
// header.
LONG SendChatText(const char* text, uint32_t spareBytes) {
    const uint32_t room = kMaxChatMessageSize - kGameMessageHeaderSize - 1;
    // Keeps the unsigned subtraction below from wrapping. With spareBytes at the limit, no text is
    // left and the message has exactly the maximum size.
    if (spareBytes > room) spareBytes = room;
    uint32_t length = text != nullptr ? static_cast<uint32_t>(strnlen(text, room - spareBytes)) : 0;
    builder_c m(MSG_CHAT_ID, kGameMessageHeaderSize + length + 1 + spareBytes);
    m.PutText(chat::Text, text, length);
    return m.Broadcast();
}

LONG ApplyForcedResult(side_e side, victory_e result) {
    builder_c m(MSG_FORCERESULT_ID, 20);
    m.Put32(forceResult::Side, static_cast<uint32_t>(side));
    m.Put32(forceResult::Result, static_cast<uint32_t>(result));
    m.Put32(forceResult::Seed, CurrentSeed());
    return OnGameMessage(OwnID(), m.Data(), m.Size());
}

LONG SendLoadGame(const GameSetupRecord& record) {
    // Kept in a local, non-const container because sending writes the sequence number into these
    // bytes.
    auto bytes = EncodeGameSetupRecord(record);
    return BroadcastGameMessage(bytes.data(), static_cast<DWORD>(bytes.size()));
}

LONG SendPlayerRow(const SessionPlayerRow& row) {
    uint8_t bytes[gameSetup::kRowSize];
    EncodeSessionPlayerRow(row, bytes);
    return BroadcastGameMessage(bytes, sizeof bytes);
}

LONG SendGameDataBlock(const GameDataBlock& block) {
    uint8_t bytes[gameSetup::kBlockSize];
    EncodeGameDataBlock(block, bytes);
    return BroadcastGameMessage(bytes, sizeof bytes);
}

LONG SendRequestPlayerData(DWORD dpID, uint8_t slot) {
    builder_c m(MSG_REQUESTPLAYERDATA_ID, 16);
    m.Put32(requestPlayerData::DpID, dpID);
    m.Put8(requestPlayerData::Slot, slot);
    return m.Broadcast();
}

LONG SendRequestGameData() {
    builder_c m(MSG_REQUESTGAMEDATA_ID, 8);
    return m.Broadcast();
}

LONG RequestSaveGame(const char* name) {
    builder_c m(MSG_REQUESTBIGSAVEGAME_ID, 28);
    // Names the asking player inside the payload, since the request itself is broadcast. It is 0
    // without a comms object.
    m.Put32(requestBigSave::Requester, OwnID());
    m.PutText(requestBigSave::Name, name, kSaveNameChars);
    return m.Broadcast();
}

LONG SendSaveGameFile(const char* name, DWORD target) {
    // A save goes to one player only: without a target it would be broadcast.
    if (target == 0) return E_FAIL;
    builder_c m(MSG_BIGSAVEGAME_ID, kBigSaveMessageSize);
    m.Put32(bigSave::Target, target);
    m.PutText(bigSave::Name, name, kSaveNameChars);
    char shortName[kSaveNameChars + 1] = {};
    // The name is read back from the message, so the file opened here is the one named in the
    // transfer, including any cut to kSaveNameChars. The extra zeroed character guarantees
    // termination.
    std::memcpy(shortName, m.Data() + bigSave::Name, kSaveNameChars);
    // Checked before the name is joined to the folder, so a refused name never reaches
    // CreateFileA.
    if (!IsPlainFileName(shortName)) {
        DebugLine(std::string("ERROR: SendSaveGameFile(): \"") + shortName + "\" is not a plain file name");
        return E_FAIL;
    }
    std::string path = gFolders.savesMultiplayer + shortName + ".sav";
    // A share mode of 0 makes the open fail while another handle conflicts with exclusive use, and
    // keeps others from changing the file during the read.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) {
        DebugLine("ERROR: SendSaveGameFile(): " + path + " cannot be opened");
        return E_FAIL;
    }
    // The transfer carries the whole save or nothing: a file of another
    // size would arrive cut or padded.
    DWORD size = GetFileSize(file, nullptr);
    DWORD read = 0;
    // The size is tested first, so a wrong-sized file is never read. The data goes straight into
    // the message, and the byte count is checked because ReadFile can succeed with fewer bytes
    // than requested.
    bool whole = size == kMultiplayerSaveSize &&
                 ReadFile(file, m.Data() + bigSave::Data, kMultiplayerSaveSize, &read, nullptr) &&
                 read == kMultiplayerSaveSize;
    // Closed before the result is examined, so both the failure and the success path release the
    // handle.
    CloseHandle(file);
    if (!whole) {
        DebugLine("ERROR: SendSaveGameFile(): " + path + " holds " + std::to_string(size) + " bytes, not " +
                  std::to_string(kMultiplayerSaveSize));
        return E_FAIL;
    }
    return m.SendTo(target);
}
