// The receive handler of the game messages: every message is checked before
// anything is applied (its size for its id, who sent it, that an order names
// a unit or player of the sender, numbers and names in range), then applied
// by its id; the after-action steps and the system messages.
#include <cstdio>
#include <cstring>
#include <string>

#include "DataPaths.h"
#include "GameMessageBytes.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "MainLoop.h"
#include "RenderBridge.h"
#include "ScreenClass.h"
#include "SessionScreens.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "combat_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "unit_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

using namespace gameMessage;

// Set by OnSystemMessage for the first player who leaves. While it holds a valid id, later
// departures are ignored.
objectID_c gLeftPlayerID;
// The link number chosen by PrepareCampaignFirstScenario: 1 at the start of a campaign, else the
// first link of the scenario played last.
uint8_t gCampaignChoice = 0;
// While this is SC_BattleScrEventbox, CheckScenarioOver does not post a screen switch but leaves
// the next screen in gHomeScreenCode.
uint32_t gBoxScreenCode = 0;
objectID_c gBoxPictureID;
uint32_t gBoxExtraWord = 0;
objectID_c gForceResultPlayerID;
// One flag per player slot, used by the host in ApplyEndOfDeployment and cleared by each load-game
// message.
bool gDeploymentDone[4] = {};

namespace {

// The screen entry codes the load-game message treats apart.
constexpr uint32_t kLobbyCode = SC_MultiplayerBattle;
// From these screens ApplyLoadGame prepares the campaign's next scenario and posts no switch to
// the map-loading screen.
bool PreparesCampaign(uint32_t code) { return code == SC_MainMenu || code == SC_Campaign || code == SC_LoadMap; }

DWORD OwnID() { return gpComms != nullptr ? gpComms->m_dpidSelf : 0; }
bool Connected() { return gpComms != nullptr && gpComms->m_dwConnected != 0; }
bool IsHost() { return gpComms != nullptr && gpComms->ThisIsTheHost(); }
// Clamped to 0..kRows, so that a search through the set-up rows stays inside the record whatever
// count the session reports.
int SessionPlayers() {
    if (gpComms == nullptr || gpComms->m_nSessionPlayers < 0) return 0;
    return gpComms->m_nSessionPlayers > gameSetup::kRows ? gameSetup::kRows : gpComms->m_nSessionPlayers;
}

// A message this machine applies itself: sent here, or handed over by the
// continue popup.
bool IsLocalSender(DWORD from) { return from == 0 || from == OwnID(); }

// The game player of the machine that sent a message: this machine's player
// for 0 (and, outside a session, for its own id), else the player of its
// set-up row among the session's players; 0 when it plays none.
objectID_c SenderPlayer(DWORD from) {
    // The set-up record is consulted only for a sender inside a session; a message of this machine
    // without one goes to gLocalPlayerID directly.
    if (from == 0 || (!Connected() && from == OwnID())) return gLocalPlayerID;
    GameSetupRecord setup = CurrentGameSetup();
    int row = FindSetupRowOfMachine(setup, from, SessionPlayers());
    return row < 0 ? objectID_c() : PlayerOfSetupNumber(setup.rows[row].playerNumber);
}

void Trace(uint32_t id, DWORD from, DWORD size) {
    char line[128];
    std::snprintf(line, sizeof line, "OnGameMessage(): %s (%lu bytes) from %lu\n", GameMessageName(id),
                  static_cast<unsigned long>(size), static_cast<unsigned long>(from));
    OutputDebugStringA(line);
}

// Only the head is formatted into the fixed buffer, where a long name is cut. The reason is
// appended as a string and appears whole.
LONG Drop(uint32_t id, DWORD from, const std::string& why) {
    char head[128];
    std::snprintf(head, sizeof head, "ERROR: OnGameMessage(): %s from %lu dropped: ", GameMessageName(id),
                  static_cast<unsigned long>(from));
    OutputDebugStringA((head + why + "\n").c_str());
    return E_FAIL;
}

// The rules refused a replayed action: the other machines are not told.
LONG Refused(uint32_t id, const char* operation) {
    char line[160];
    std::snprintf(line, sizeof line, "WARN: OnGameMessage(): %s: %s refused\n", GameMessageName(id), operation);
    OutputDebugStringA(line);
    return E_FAIL;
}

// A name carried in a field of a message: its characters up to the first NUL
// or the field's end, at most 14.
std::string FieldName(const uint8_t* m, uint32_t at) {
    size_t n = 0;
    while (n < kSaveNameChars && m[at + n] != '\0') ++n;
    return std::string(reinterpret_cast<const char*>(m + at), n);
}

bool IsPlainName(const std::string& name) { return IsPlainFileName(name.c_str()); }

// A file block's name is empty (a campaign game names its scenario later)
// or a plain name.
bool IsBlockNameValid(const uint8_t* block) {
    std::string name = FieldName(block, gameSetup::block::FileName);
    return name.empty() || IsPlainName(name);
}

// The two limits differ: a player number may equal kRows, while a slot is an index and must stay
// below it.
bool IsRowInRange(const uint8_t* row) {
    return row[gameSetup::row::PlayerNumber] <= gameSetup::kRows && row[gameSetup::row::Slot] < gameSetup::kRows;
}

// Names and file names end inside their fields whatever a peer sent.
void TerminateRow(uint8_t* row) { row[gameSetup::kRowSize - 1] = 0; }
void TerminateBlock(uint8_t* block) { block[gameSetup::block::FileName + gameSetup::block::kFileNameSize - 1] = 0; }
// Writes a NUL into the last byte of each name field, so a name that fills its field loses its
// last character. It writes at fixed offsets and therefore needs a message whose size CheckMessage
// has accepted.
void TerminateNames(uint32_t id, uint8_t* m) {
    switch (id) {
    case MSG_LOADGAME_ID:
        for (int i = 0; i < gameSetup::kRows; ++i) TerminateRow(m + gameSetup::RowOffset(i));
        TerminateBlock(m + gameSetup::kBlockOffset);
        break;
    case MSG_PLAYERDATA_ID: TerminateRow(m); break;
    case MSG_GAMEDATA_ID: TerminateBlock(m); break;
    default: break;
    }
}

// The player in the player table an id names (slot 0..3), in use or not.
player_c* PlayerSlot(objectID_c id) { return quorGetPointer_c().Player(id, 1); }

// Compares the player objects and not the ids, so the owner and the sender match when both ids
// lead to the same player. An unknown unit or sender gives false, and thus Apply may use the unit
// of such an order without testing it for null.
bool IsSendersUnit(objectID_c unitId, objectID_c sender) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(unitId);
    player_c* senderPlayer = access.Player(sender);
    return unit != nullptr && senderPlayer != nullptr && access.Player(unit->GetUnitPlayer()) == senderPlayer;
}

bool IsSendersPlayer(objectID_c playerId, objectID_c sender) {
    quorGetPointer_c access;
    player_c* player = access.Player(playerId);
    return player != nullptr && player == access.Player(sender);
}

bool IsOrderWithUnit(uint32_t id) {
    return id == MSG_MOVE_ID || id == MSG_ATTACK_ID || id == MSG_ACTION_ID || id == MSG_DEPLOY_ID ||
           id == MSG_UNDEPLOY_ID;
}
// Relies on these ids being consecutive. A new message given an id in this range is treated as an
// order that names its player at offset 8.
bool IsOrderWithPlayer(uint32_t id) { return id >= MSG_BUILDALLUNITS_ID && id <= MSG_PROMOTELEADER_ID; }
// The messages of a game in progress, which only a machine that plays in it
// may send.
bool IsGameOrder(uint32_t id) {
    return IsOrderWithUnit(id) || IsOrderWithPlayer(id) || id == MSG_ENDTURN_ID || id == MSG_ACTIVATE_ID ||
           id == MSG_ENDINITDEPLOY_ID;
}

// Everything that must hold before a message is applied; the reason it does
// not, or empty.
std::string CheckMessage(uint32_t id, DWORD from, const uint8_t* m, DWORD size) {
    // The order of the first tests matters: the id must be known before its size is looked up, and
    // the size must be right before the fields below are read.
    if (id >= kNumGameMessageIds) return "unknown id " + std::to_string(id);
    if (!IsGameMessageSizeValid(id, size)) return "wrong size " + std::to_string(size);
    bool local = IsLocalSender(from);
    // These two act on the game without naming a unit or player of the sender, so they are tied to
    // this machine instead.
    if ((id == MSG_FORCERESULT_ID || id == MSG_CHEAT_ID) && !local) return "accepted only from this machine";
    if (IsGameOrder(id)) {
        objectID_c sender = SenderPlayer(from);
        if (!local && sender.GetFullId() == 0) return "the sender plays no player of this game";
        // One offset serves all five unit orders, since move, attack, action, deploy and undeploy
        // each carry their acting unit at offset 8.
        if (IsOrderWithUnit(id) && !IsSendersUnit(GetId(m, move::Unit), sender)) {
            return "the unit is not the sender's";
        }
        if (IsOrderWithPlayer(id) && !IsSendersPlayer(GetId(m, playerOnly::Player), sender)) {
            return "the player is not the sender's";
        }
    }
    switch (id) {
    case MSG_ACTION_ID:
        // The value is compared unsigned, so a negative number sent as 32 bits is refused too.
        // Apply casts it to a command without a further test.
        if (Get32(m, action::Action) >= static_cast<uint32_t>(kNumCommands)) return "no such action";
        break;
    case MSG_ENDTURN_ID:
    case MSG_ENDINITDEPLOY_ID:
        // PlayerSlot also accepts a slot that is not in use. ApplyEndOfDeployment calls a method
        // on the player it finds, so an id that leads to none has to stop here.
        if (PlayerSlot(GetId(m, playerOnly::Player)) == nullptr) return "no such player";
        break;
    case MSG_DEPLOY_ID:
        if (Get32(m, deploy::When) > deploy3ByRules) return "no such kind of deployment";
        break;
    case MSG_UNDEPLOY_ID:
        if (Get32(m, undeploy::When) > deploy3ByRules) return "no such kind of deployment";
        break;
    case MSG_LOADGAME_ID:
        // Inactive rows are checked as well, because ApplyLoadGame copies the whole record into
        // gGameSetup, where later look-ups read it.
        for (int i = 0; i < gameSetup::kRows; ++i) {
            if (!IsRowInRange(m + gameSetup::RowOffset(i))) return "a player number or slot out of range";
        }
        if (!IsBlockNameValid(m + gameSetup::kBlockOffset)) return "the file name is not a plain name";
        break;
    case MSG_PLAYERDATA_ID:
        if (!IsRowInRange(m)) return "a player number or slot out of range";
        break;
    case MSG_REQUESTPLAYERDATA_ID:
        if (m[requestPlayerData::Slot] >= gameSetup::kRows) return "slot out of range";
        break;
    case MSG_GAMEDATA_ID:
        if (!IsBlockNameValid(m)) return "the file name is not a plain name";
        break;
    case MSG_CHEAT_ID:
        if (Get32(m, cheat::Mode) > forcedShifted) return "no such mode";
        break;
    case MSG_BIGSAVEGAME_ID:
        // ApplySavedGame builds a path from this name and writes a file there, so a name with
        // folders in it must not get through.
        if (!IsPlainName(FieldName(m, bigSave::Name))) return "the save name is not a plain name";
        if (Get32(m, bigSave::Target) != OwnID()) return "addressed to another player";
        break;
    case MSG_REQUESTBIGSAVEGAME_ID:
        if (!IsPlainName(FieldName(m, requestBigSave::Name))) return "the save name is not a plain name";
        // In DirectPlay, id 0 stands for all players and not for one machine, so it cannot be the
        // receiver of the answer.
        if (Get32(m, requestBigSave::Requester) == 0) return "no requester";
        break;
    default: break;
    }
    return std::string();
}

// ---- Applying ----

class seedScope_c {
public:
    // Holds the generator on the seed carried in the message for the life of the object, so that
    // each machine replaying the order draws the same random numbers. The destructor gives the
    // generator back. Copying is forbidden because a second destructor would reset the seed early.
    explicit seedScope_c(uint32_t seed) { quorGetPointer_c().Random()->SetSeed(seed); }
    ~seedScope_c() { quorGetPointer_c().Random()->ResetSeed(); }
    seedScope_c(const seedScope_c&) = delete;
    seedScope_c& operator=(const seedScope_c&) = delete;
};

void PostSwitch(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

// The count in before has to be taken before the rules act; RefreshUnitActionUI compares it with
// the count afterwards. The check for the end of the battle comes last, on the state the action
// left behind.
LONG AfterAction(objectID_c unit, int before) {
    RefreshUnitActionUI(unit, before);
    CheckScenarioOver();
    return 0;
}

void ApplyChat(DWORD from, const uint8_t* m, DWORD size) {
    // The text up to its NUL, never past the message.
    std::string text(reinterpret_cast<const char*>(m + chat::Text),
                     strnlen(reinterpret_cast<const char*>(m + chat::Text), size - chat::Text));
    WPARAM player = SenderPlayer(from).GetFullId();
    // Each of these screens that exists gets the line, not just the current one. MsgProc is called
    // directly because the text lives in a local string; a posted message would be handled after
    // it is gone.
    for (uint32_t index : {SC_BattleScreen, SC_ArmyMgmt, SC_TerrainFlyover, SC_MultiplayerBattle}) {
        if (ScreenClass* screen = ScreenObject(index)) {
            screen->MsgProc(nullptr, WM_TFX_CHAT, player, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
}

// The next scenario of the campaign history, ready to be loaded.
void PrepareCampaignFirstScenario() {
    quorGetPointer_c access;
    campaignHistory_c* history = access.CampaignHistory();
    campaign_c* campaign = access.Campaign();
    unsigned char played = history->GetNumScensPlayed();
    objectID_c next = campaign->GetNextScen(objectID_c(), 1);
    unsigned char link = 1;
    // With nothing played, the campaign's next scenario is entered in the history and link 1 is
    // used. Otherwise the link comes from the last scenario played: after 3 scenarios that is
    // index 2. The branch also keeps played - 1 from being formed with 0, which would wrap to 255.
    if (played == 0) {
        history->SetScenPlayed(next);
    } else {
        link = history->GetFirstScenLink(static_cast<unsigned char>(played - 1));
        history->DoPostChoiceStuff(link);
    }
    history->SetZone(campaign->GetZone(next, link));
    gCampaignChoice = link;
}

void ApplyLoadGame(const uint8_t* m) {
    gbPollNetwork = false;
    // Flags left from an earlier battle would let the host end the deployment before the players
    // of this one are ready.
    for (bool& done : gDeploymentDone) done = false;
    uint32_t code = CurrentScreenCode();
    if (code == kLobbyCode) {
        if (LobbySession* lobby = CurrentLobby()) {
            GameSetupRecord record = DecodeGameSetupRecord(m);
            // In the lobby the rows and the block go to the session one by one, so that it takes
            // over the same set-up that is stored below for the loading screen.
            for (const SessionPlayerRow& row : record.rows) {
                if (row.active) lobby->ReceivePlayerData(row);
            }
            lobby->CheckGameDataBlock(record.block);
        }
    } else if (PreparesCampaign(code)) {
        PrepareCampaignFirstScenario();
    }
    // Copies the raw bytes of the message, which are long enough because CheckMessage has accepted
    // the size for this id. The record is stored before the switch is posted, so the loading
    // screen finds the new set-up.
    std::memcpy(gGameSetup.data(), m, gGameSetup.size());
    if (!PreparesCampaign(code)) PostSwitch(SC_LoadMap);
}

// Outside a multiplayer game the end of deployment ends the turn at once; in
// one, the host ends it when every active row has ended its deployment (a
// computer row counts as done).
void ApplyEndOfDeployment(objectID_c player) {
    quorGetPointer_c access;
    uint32_t seed = CurrentSeed();
    if (!access.GameInfo()->GetMultiPlayerYN()) {
        SendEndTurn(player);
        return;
    }
    if (!IsHost()) return;
    // Flags are set by player slot and read by row number below, so the two must count the players
    // alike.
    unsigned short slot = access.Player(player, 1)->WhatPlayerAmI();
    if (slot < gameSetup::kRows) gDeploymentDone[slot] = true;
    GameSetupRecord setup = CurrentGameSetup();
    // Example with humans in rows 0 and 1 and a computer in row 2: the first human's message
    // leaves row 1 open and nothing is sent; the second one completes the set. Inactive rows are
    // skipped and do not hold up the game.
    bool all = true;
    for (int i = 0; i < gameSetup::kRows; ++i) {
        if (!setup.rows[i].active) continue;
        if (setup.rows[i].computer) gDeploymentDone[i] = true;
        all = all && gDeploymentDone[i];
    }
    if (all) {
        // The 16 bytes are the head, the player at 8 and the seed at 12. The player named is the
        // one whose message completed the set.
        builder_c m(MSG_ENDTURN_ID, 16);
        m.PutId(endTurn::Player, player);
        m.Put32(endTurn::Seed, seed);
        m.Broadcast();
    }
}

void ApplyDisbandAll(player_c* player) {
    // The loop below takes its units from the sorted list, so the list has to be built first. The
    // unit bar is sorted again once, after the loop.
    player->SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
    for (unsigned char i = 0; i < player->GetNumInSortedUnitList(); ++i) {
        player->DisbandUnit(player->GetUnitID(player->GetIdFromSortedUnitList(i)));
    }
    ResortUnitBar();
}

LONG ApplySavedGame(uint32_t id, const uint8_t* m) {
    std::string path = gFolders.savesMultiplayer + FieldName(m, bigSave::Name) + ".sav";
    // The data has a fixed length, and the size check guarantees that the message holds it. If
    // writing fails, the lobby is left as it was; if it succeeds, the lobby reads its data again
    // and asks for all player rows.
    if (!WriteFileSafely(path.c_str(), m + bigSave::Data, kMultiplayerSaveSize)) {
        return Refused(id, ("writing " + path).c_str());
    }
    if (LobbySession* lobby = CurrentLobby()) {
        lobby->InitGameDataFromScenInfo();
        lobby->RequestAllPlayerData();
    }
    return 0;
}

// Works in two stages. Messages handled by the first switch return there; the rest drop through to
// the player look-up and the second switch. The handlers use units and players without testing for
// null, so a message must have passed CheckMessage before it comes here.
LONG Apply(uint32_t id, DWORD from, const uint8_t* m, DWORD size) {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    switch (id) {
    case MSG_NONE_ID: return 0;
    case MSG_MOVE_ID: {
        objectID_c unit = GetId(m, move::Unit);
        // Read before the move, which may use up an action. Taken later, the count would hide the
        // change that AfterAction looks for.
        int before = GetUnitActionsLeft(unit);
        coord_t hex{GetI16(m, move::Column), GetI16(m, move::Row)};
        signed char ok;
        {
            // The inner block ends the seed's scope as soon as the rules have decided. The
            // interface update and the end-of-battle check then run with the generator already
            // given back.
            seedScope_c seed(Get32(m, move::Seed));
            ok = access.Map()->m_playMap.MoveUnit(unit, hex, 0);
        }
        return ok ? AfterAction(unit, before) : Refused(id, "playMap_c::MoveUnit");
    }
    case MSG_CHAT_ID: ApplyChat(from, m, size); return 0;
    case MSG_ATTACK_ID: {
        objectID_c attacker = GetId(m, attack::Attacker);
        int before = GetUnitActionsLeft(attacker);
        signed char ok;
        {
            seedScope_c seed(Get32(m, attack::Seed));
            ok = access.Combat()->DoCombat(attacker, GetId(m, attack::Target), 0, 0);
        }
        return ok ? AfterAction(attacker, before) : Refused(id, "combat_c::DoCombat");
    }
    case MSG_ACTION_ID: {
        objectID_c unitId = GetId(m, action::Unit);
        int before = GetUnitActionsLeft(unitId);
        auto command = static_cast<commandActionList_e>(Get32(m, action::Action));
        signed char ok;
        {
            seedScope_c seed(Get32(m, action::Seed));
            unit_c* unit = access.Unit(unitId);
            // A single byte chooses between the plain command and the one with automatic
            // take-back; a value other than 0 means the latter.
            ok = m[action::AutoTakeback] == 0 ? unit->DoAction(command) : unit->CommandAutoTakeBack(command);
        }
        return ok ? AfterAction(unitId, before) : Refused(id, "unit_c::DoAction");
    }
    case MSG_ENDTURN_ID:
        // The turn change is only posted, with the player in one parameter and the seed in the
        // other. The check for the end of the battle therefore runs before the main loop handles
        // it.
        PostMessageA(ghMainWnd, WM_TFX_TURN_DONE, Get32(m, endTurn::Player),
                     static_cast<LPARAM>(Get32(m, endTurn::Seed)));
        CheckScenarioOver();
        return 0;
    case MSG_LOADGAME_ID: ApplyLoadGame(m); return 0;
    case MSG_PLAYERDATA_ID:
        if (LobbySession* lobby = CurrentLobby()) lobby->ReceivePlayerData(DecodeSessionPlayerRow(m));
        return 0;
    case MSG_REQUESTPLAYERDATA_ID:
        // Only the host answers, so a request that reaches several machines gets one reply.
        // Elsewhere, or without a lobby, the message counts as handled.
        if (LobbySession* lobby = CurrentLobby(); lobby != nullptr && IsHost()) {
            lobby->SendPlayerData(Get32(m, requestPlayerData::DpID), m[requestPlayerData::Slot]);
        }
        return 0;
    case MSG_REQUESTGAMEDATA_ID:
        if (LobbySession* lobby = CurrentLobby(); lobby != nullptr && IsHost()) lobby->SendGameData();
        return 0;
    case MSG_GAMEDATA_ID:
        if (LobbySession* lobby = CurrentLobby()) lobby->CheckGameDataBlock(DecodeGameDataBlock(m));
        return 0;
    case MSG_FORCERESULT_ID: {
        signed char ok;
        {
            seedScope_c seed(Get32(m, forceResult::Seed));
            ok = game->ForceScenOver(static_cast<side_e>(Get32(m, forceResult::Side)),
                                     static_cast<victory_e>(Get32(m, forceResult::Result)));
        }
        if (!ok) return Refused(id, "gamingInfo_c::ForceScenOver");
        CheckScenarioOver();
        return 0;
    }
    case MSG_CHEAT_ID:
        return access.Combat()->SetForcedResult(GetId(m, cheat::Player),
                                                static_cast<forcedResult_e>(Get32(m, cheat::Mode)))
                   ? 0
                   : Refused(id, "combat_c::SetForcedResult");
    case MSG_ACTIVATE_ID:
        return game->ActivateUnit(GetId(m, unitOnly::Unit)) ? 0 : Refused(id, "gamingInfo_c::ActivateUnit");
    case MSG_ENDINITDEPLOY_ID: ApplyEndOfDeployment(GetId(m, playerOnly::Player)); return 0;
    case MSG_DEPLOY_ID: {
        coord_t hex{GetI16(m, deploy::Column), GetI16(m, deploy::Row)};
        unit_c* unit = access.Unit(GetId(m, deploy::Unit));
        return unit->DoDeployHere(hex, static_cast<deployWhen_e>(Get32(m, deploy::When)))
                   ? 0
                   : Refused(id, "unit_c::DoDeployHere");
    }
    case MSG_UNDEPLOY_ID: {
        unit_c* unit = access.Unit(GetId(m, undeploy::Unit));
        return unit->Undeploy(static_cast<deployWhen_e>(Get32(m, undeploy::When))) ? 0
                                                                                   : Refused(id, "unit_c::Undeploy");
    }
    default: break;
    }
    // For the player orders CheckMessage has shown that this player exists. The two save-game
    // messages also pass here, but offset 8 holds a machine id in them, and their cases do not use
    // the pointer.
    player_c* player = access.Player(GetId(m, playerOnly::Player));
    switch (id) {
    case MSG_BUILDALLUNITS_ID:
        player->FillPartialPlayerUnits();
        player->CreateMaxPlayerUnits();
        return 0;
    case MSG_DISBANDALLUNITS_ID: ApplyDisbandAll(player); return 0;
    case MSG_BUILDUNIT_ID: {
        // The type held in the id tells which kind of unit is wanted. An id of another type builds
        // nothing and still returns success.
        objectID_c what = GetId(m, playerAndId::Id);
        if (what.GetType() == Equip) {
            return player->MakeUnitWithThisEquip(what) ? 0 : Refused(id, "player_c::MakeUnitWithThisEquip");
        }
        if (what.GetType() == Leader) {
            return player->MakeUnitWithThisLeader(what) ? 0 : Refused(id, "player_c::MakeUnitWithThisLeader");
        }
        return 0;
    }
    case MSG_DISBANDUNIT_ID:
        return player->DisbandUnit(GetId(m, playerAndId::Id)) ? 0 : Refused(id, "player_c::DisbandUnit");
    case MSG_FILLPARTIALUNITS_ID: player->FillPartialPlayerUnits(); return 0;
    case MSG_CONCEDEGAME_ID: RequestForceResultPopup(GetId(m, playerOnly::Player)); return 0;
    case MSG_PROMOTELEADER_ID: {
        // True only in a multiplayer game when the promotion belongs to a player other than the
        // local one; DoPromotion then gets 0, and 1 in the other cases.
        bool other = game->GetMultiPlayerYN() && player != access.Player(gLocalPlayerID);
        signed char ok;
        {
            seedScope_c seed(Get32(m, playerAndId::Seed));
            ok = player->DoPromotion(GetId(m, playerAndId::Id), other ? 0 : 1);
        }
        return ok ? 0 : Refused(id, "player_c::DoPromotion");
    }
    case MSG_BIGSAVEGAME_ID: return ApplySavedGame(id, m);
    case MSG_REQUESTBIGSAVEGAME_ID:
        if (IsHost()) {
            SendSaveGameFile(FieldName(m, requestBigSave::Name).c_str(), Get32(m, requestBigSave::Requester));
        }
        return 0;
    default: return 0;
    }
}

}  // namespace

// The steps depend on each other: the head must be complete before the id is read, and the message
// must pass CheckMessage before names are terminated at offsets that exist only in a message of
// the right size. A dropped or refused message returns E_FAIL, a handled one 0.
LONG OnGameMessage(DWORD from, void* message, DWORD size) {
    if (message == nullptr || size < kGameMessageHeaderSize) return Drop(MSG_NONE_ID, from, "shorter than its head");
    // A copy, so that names can be terminated and a handler that sends on
    // cannot change what it reads.
    std::vector<uint8_t> bytes(static_cast<const uint8_t*>(message), static_cast<const uint8_t*>(message) + size);
    uint32_t id = Get32(bytes.data(), Id);
    Trace(id, from, size);
    std::string why = CheckMessage(id, from, bytes.data(), size);
    if (!why.empty()) return Drop(id, from, why);
    TerminateNames(id, bytes.data());
    return Apply(id, from, bytes.data(), size);
}

// Runs the same checks as OnGameMessage without applying or logging anything. An empty string
// means that the message would be accepted. It reads the caller's bytes in place, since
// CheckMessage changes nothing.
std::string GameMessageRefusal(DWORD from, const void* message, DWORD size) {
    if (message == nullptr || size < kGameMessageHeaderSize) return "shorter than its head";
    const uint8_t* m = static_cast<const uint8_t*>(message);
    return CheckMessage(Get32(m, Id), from, m, size);
}

LONG OnSystemMessage(DWORD from, void* message, DWORD size) {
    DWORD type = 0;
    // DirectPlay sends its system messages from id 0, so one that claims another sender is
    // ignored, as is one whose type cannot be read.
    if (from != 0 || !ReadSystemMessageType(message, size, type)) return 0;
    switch (type) {
    case DPSYS_DESTROYPLAYERORGROUP: {
        DWORD left = 0;
        if (gLeftPlayerID.GetType() != Invalid || !ReadLeavingPlayerID(message, size, left)) return 0;
        // An id of 0 is taken as this machine's own departure. Another id is looked up in the
        // set-up rows; when no row matches, gLeftPlayerID stays invalid but the screen switch
        // below still happens.
        if (left == 0) {
            gLeftPlayerID = gLocalPlayerID;
        } else {
            GameSetupRecord setup = CurrentGameSetup();
            int row = FindSetupRowOfMachine(setup, left, SessionPlayers());
            if (row >= 0) gLeftPlayerID = PlayerOfSetupNumber(setup.rows[row].playerNumber);
        }
        uint32_t code = CurrentScreenCode();
        // On the lobby, the multiplayer screen, the results and the win/lose video the departure
        // is only recorded and the player is not taken elsewhere.
        if (code != SC_MultiplayerBattle && code != SC_Multiplayer && code != SC_MultiplayerResults &&
            code != SC_CineWinLose) {
            PostSwitch(515);
        }
        return 0;
    }
    case DPSYS_SESSIONLOST: OutputDebugStringA("OnSystemMessage(): the session was lost\n"); return 0;
    case DPSYS_HOST:
        // DirectPlay sends this to the machine that has become the new host, whose lobby then
        // starts afresh in that role.
        if (LobbySession* lobby = CurrentLobby()) lobby->ResetLobby();
        return 0;
    default: return 0;
    }
}

int GetUnitActionsLeft(objectID_c unitId) {
    quorGetPointer_c access;
    player_c* active = access.Player(access.GameInfo()->GetActivePlayer());
    // -1 means that it is not the local player's turn, which differs from 0, a unit without
    // actions. RefreshUnitActionUI sends no event for a before of -1.
    if (active == nullptr || active != access.Player(gLocalPlayerID)) return -1;
    unit_c* unit = access.Unit(unitId);
    return unit != nullptr ? unit->HowManyActions(cmd2Generic) : 0;
}

void RefreshUnitActionUI(objectID_c unitId, int before) {
    quorGetPointer_c access;
    BattleScreenSession* battle = BattleScreenOfSession();
    unit_c* unit = access.Unit(unitId);
    player_c* active = access.Player(access.GameInfo()->GetActivePlayer());
    // Outside the local player's turn, or when the unit no longer exists after the action, there
    // is nothing to cancel and no count to compare.
    if (active == nullptr || active != access.Player(gLocalPlayerID) || unit == nullptr) {
        if (battle != nullptr) battle->EnableConsoleCancel(false);
        return;
    }
    if (battle != nullptr && CurrentScreenCode() == SC_BattleScreen) {
        battle->EnableConsoleCancel(unit->HowManyActions(cmd10Abort) != 0);
    }
    int after = unit->HowManyActions(cmd2Generic);
    // Only a change between none and some is reported. From 2 to 0 sends the out-of-actions
    // record, from 0 to 1 the reset record, and from 2 to 1 nothing.
    if (before >= 1 && after == 0) {
        RenderRecord record = BuildUnitOutOfActions(unitId);
        ProcessGameEvent(record.Data(), record.Length());
    } else if (after > 0 && before == 0) {
        RenderRecord record = BuildResetUnitActions(unitId);
        ProcessGameEvent(record.Data(), record.Length());
    }
}

// Both questions are asked in turn. With an event box pending, the next screen is stored and not
// posted, and if both hold, the win/lose video replaces the continue question as the stored
// screen.
void CheckScenarioOver() {
    gamingInfo_c* game = quorGetPointer_c().GameInfo();
    bool boxPending = gBoxScreenCode == SC_BattleScrEventbox;
    if (game->GetEnquireContinueYN()) {
        if (boxPending) {
            gHomeScreenCode = SC_ContinueYN;
        } else {
            PostSwitch(SC_ContinueYN);
        }
    }
    if (game->GetScenOverYN()) {
        if (boxPending) {
            gHomeScreenCode = SC_CineWinLose;
        } else {
            PostMessageA(ghMainWnd, WM_TFX_GAME_OVER, 0, 0);
        }
    }
}

void RequestForceResultPopup(objectID_c player) {
    // Stored before the switch is posted, because the popup opens later and has no other way here
    // to learn which player is meant.
    gForceResultPlayerID = player;
    PostSwitch(615);
}
