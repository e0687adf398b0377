// The players of a new or saved game set up from the set-up record, the
// scenario file of a number, the hex markers, and the demonstration game.
#include "GameStart.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "DataPaths.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "ScrBattleScrEventboxClass.h"
#include "ScreenClass.h"
#include "SessionScreens.h"
#include "ShellState.h"
#include "TFXComms.h"
#include "TFXRenderEngine.h"
#include "campaignHistory_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hexWorld.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "renderRecords.h"
#include "unit_c.h"
#include "win/winapi.h"

bool gbStartDemoGame = true;
std::optional<uint32_t> gDemoGameSeed;

namespace {

// The campaign of the demonstration game.
const objectID_c kDemoCampaign(Other, Campaign, 0, 1, idStrObject);
constexpr unsigned kDemoCampaignNumber = 1;
constexpr const char* kScenarioSuffix = "Scen.scn";
// The difficulty modifiers a campaign's file block carries, from modifier 8.
constexpr int kFirstCampaignModifier = 8;
constexpr int kCampaignModifiers = 5;

// Marker types of a key hex.
uint32_t KeyHexMarker(vicHex_e status, int32_t terrain) {
    // The terrain is tested before the status, so an airfield gets marker 3 whatever its victory
    // status is.
    if (terrain == terrainAirfield) return 3;
    switch (status) {
    case vicNone: return 2;
    case vicSecondary: return 1;
    default: return 0;
    }
}

void Execute(const RenderRecord& record) {
    // Without a render engine the command is dropped silently, so the marker pass still runs
    // through the map and its result does not depend on drawing.
    if (RenderEngine != nullptr) RenderEngine->ExecuteCommand(record.Data());
}

// The local player of the game the record starts.
objectID_c LocalPlayerOf(const GameSetupRecord& setup) {
    switch (setup.block.gameMode) {
    case gameSetup::kModeSingle:
    case gameSetup::kModeCampaign: return PlayerOfSetupNumber(1);
    case gameSetup::kModeMultiplayer:
        // The first active row that belongs to this machine and has a player number of 1 to 4
        // decides. A matching row with number 0 is passed over, and when no row fits, player 1 is
        // taken.
        for (const SessionPlayerRow& row : setup.rows) {
            if (row.active && gpComms != nullptr && gpComms->ThisIsMe(row.dpID)) {
                objectID_c player = PlayerOfSetupNumber(row.playerNumber);
                if (player.GetFullId() != 0) return player;
            }
        }
        return PlayerOfSetupNumber(1);
    // An unknown mode keeps the local player that was set before.
    default: return gLocalPlayerID;
    }
}

// The name of a row, always terminated.
std::string RowName(const SessionPlayerRow& row) { return std::string(row.name, strnlen(row.name, sizeof row.name)); }

// The null test matters because the lookup of the local player can fail too, and two null pointers
// would compare equal. The answer is right only once gLocalPlayerID is set for this game.
bool IsLocal(player_c* player) { return player != nullptr && player == quorGetPointer_c().Player(gLocalPlayerID); }

// Row n sets up the player in slot n; the row's playerNumber is not consulted here. The passes
// build on each other: computer flags and modifiers first, then unit status, which depends on the
// flags, then the unit map, and last the steps for each player's side, name and leaders.
void SetUpNewGamePlayers(const GameSetupRecord& setup) {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    // This has to come before the loops, which set their modifiers on top of it. A record value
    // other than 0, 1 or 2 is skipped there and leaves what this call set.
    game->NeutralizeModifiers();
    for (int n = 0; n < kMaxPlayers; ++n) {
        player_c* player = access.PlayerInSlot(n);
        if (player == nullptr) continue;
        const SessionPlayerRow& row = setup.rows[n];
        player->SetComputerYN(row.computer ? 1 : 0);
        for (int k = 0; k < gameSetup::row::kModifiers; ++k) {
            difficultyAdjustment_e level;
            if (DifficultyAdjustmentOfSetupValue(row.modifiers[k], &level)) {
                game->SetDifficultyModifier(level, static_cast<difficultyModifiers_e>(k),
                                            static_cast<unsigned short>(n));
            }
        }
    }
    const bool campaign = setup.block.gameMode == gameSetup::kModeCampaign;
    if (campaign) {
        // Words 0 to 4 of the block become modifiers 8 to 12, all set for player slot 0. For
        // example, a 0 in word 2 sets modifier 10 to adjustHarder.
        for (int k = 0; k < kCampaignModifiers; ++k) {
            difficultyAdjustment_e level;
            if (DifficultyAdjustmentOfSetupValue(setup.block.modifiers[k], &level)) {
                game->SetDifficultyModifier(level, static_cast<difficultyModifiers_e>(kFirstCampaignModifier + k), 0);
            }
        }
        game->SetMostCommonLeaderClass(EquipClassOfLeaderClassValue(setup.block.modifiers[5]));
        game->SetSecondMostCommonLeaderClass(EquipClassOfLeaderClassValue(setup.block.modifiers[6]));
    }
    // The history is asked only in a campaign game. Single and multiplayer games therefore always
    // count as not first and take the unit pass below.
    const bool firstCampaignScenario = campaign && access.CampaignHistory()->GetNumScensPlayed() == 0;
    if (!firstCampaignScenario) {
        for (int n = 0; n < kMaxPlayers; ++n) {
            player_c* player = access.PlayerInSlot(n);
            // The computer flag read here is the one the first loop took from the record, so that
            // loop must run earlier. Computer players' units are left as they are.
            if (player == nullptr || player->GetComputerYN()) continue;
            for (unsigned short slot = 0; slot < kPlayerUnitSlots; ++slot) {
                unit_c* unit = access.Unit(player->GetUnitID(slot));
                if (unit != nullptr && !unit->IsAuxUnitYN()) unit->SetUnitStatus(statusReady);
            }
        }
    }
    access.Map()->m_playMap.FillUnitMap();
    for (int n = 0; n < kMaxPlayers; ++n) {
        player_c* player = access.PlayerInSlot(n);
        if (player == nullptr) continue;
        if (IsLocal(player)) game->SetViewingSide(player->GetSide());
        // The row's name is what SetPassword receives. The temporary string lives until the call
        // returns.
        player->SetPassword(RowName(setup.rows[n]).c_str());
        player->ModifyMyLeadersEtc();
        if (IsLocal(player)) ResortUnitBar();
    }
    // Only a campaign with at least one scenario already played gets here, the same condition
    // under which its units were made ready above.
    if (campaign && !firstCampaignScenario) access.Refuge()->LeaveRefuge();
}

// Only the computer flags, the viewing side and the names come from the record. Its difficulty
// modifiers are not applied and no unit status is changed, so the loaded game keeps its own.
void SetUpSavedGamePlayers(const GameSetupRecord& setup) {
    quorGetPointer_c access;
    for (int n = 0; n < kMaxPlayers; ++n) {
        player_c* player = access.PlayerInSlot(n);
        if (player == nullptr) continue;
        player->SetComputerYN(setup.rows[n].computer ? 1 : 0);
        if (IsLocal(player)) access.GameInfo()->SetViewingSide(player->GetSide());
        player->SetPassword(RowName(setup.rows[n]).c_str());
        if (IsLocal(player)) ResortUnitBar();
    }
}

}  // namespace

void LoadGameData() {
    quorGetPointer_c access;
    GameSetupRecord setup = CurrentGameSetup();
    // Every game handles the departure of a player and its box messages
    // afresh.
    gLeftPlayerID = objectID_c();
    ForgetBoxMessages();
    access.GameInfo()->InitPlayerColors();
    SendHexMarkersToRenderer();
    // The seed goes in before the players are set up, so that random draws during the set-up come
    // out the same on every machine that starts from this record.
    access.Random()->SetSeed(setup.seed);
    // This must come before either set-up function, since both use IsLocal to choose the viewing
    // side and to decide when to sort the unit bar.
    gLocalPlayerID = LocalPlayerOf(setup);
    if (setup.block.save == 0) {
        SetUpNewGamePlayers(setup);
    } else {
        SetUpSavedGamePlayers(setup);
    }
    access.Random()->ResetSeed();
    MakeScreenObject(SC_ArmyMgmt);
}

bool FindScenarioFileByNumber(char* name, size_t max, unsigned number) {
    char pattern[32];
    std::snprintf(pattern, sizeof pattern, "?????????_%03u%s", number % 1000, kScenarioSuffix);
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((gFolders.gameData + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE || search == nullptr) return false;
    std::string leaf = found.cFileName;
    // The suffix is cut off by its length of 8 without comparing it, because the pattern has
    // already matched it. A name of 21 characters leaves a base of 13, the nine free ones, the
    // underscore and the digits.
    size_t suffix = leaf.size() >= std::strlen(kScenarioSuffix) ? leaf.size() - std::strlen(kScenarioSuffix) : 0;
    std::string base = leaf.substr(0, suffix);
    // A null name is allowed and asks only whether the number is unique.
    if (name != nullptr) {
        size_t n = base.size() < max ? base.size() : max;
        std::memcpy(name, base.data(), n);
        name[n] = '\0';
    }
    WIN32_FIND_DATAA second = {};
    // A second match makes the answer false, but the first name has already been stored by then.
    bool unique = !FindNextFileA(search, &second);
    FindClose(search);
    return unique;
}

bool SendHexMarkersToRenderer() {
    quorGetPointer_c access;
    const entireMap_c& map = *access.Map();
    for (int32_t column = 0; column < hexWorld::kColumns; ++column) {
        // The number of rows differs between columns, so it is asked for each column.
        for (int32_t row = 0; row < hexWorld::RowsInColumn(column); ++row) {
            coord_t hex{static_cast<int16_t>(column), static_cast<int16_t>(row)};
            int32_t x, y;
            // One failed conversion ends the whole pass; the markers already sent for earlier
            // hexes are not taken back.
            if (!HexToWorld(column, row, x, y)) return false;
            objectID_c ownerId;
            side_e side;
            map.m_scenMap.GetOwnership(hex, &ownerId, &side);
            // A hex whose owner id finds no player gets neither a key marker nor a captured
            // marker.
            if (player_c* owner = access.Player(ownerId)) {
                vicHex_e status;
                signed char flag;
                map.m_scenMap.GetHexStatus(hex, &status, &flag);
                Execute(
                    BuildCreateKeyHex(x, y, KeyHexMarker(status, map.m_artMap.GetTerrainId(hex)), RDR_FLAG_IMMEDIATE));
                CapturedHexCommand captured;
                captured.Country = static_cast<uint32_t>(owner->GetNationality());
                captured.Colour = owner->GetMyColor();
                captured.X = x;
                captured.Y = y;
                Execute(BuildCapturedHex(captured, RDR_FLAG_IMMEDIATE));
            }
            // This test is separate from ownership, so a hex can carry an exit marker with or
            // without the other two.
            if (access.Player(map.m_scenMap.GetExitHex(hex)) != nullptr) {
                Execute(BuildCreateExitHex(x, y, MapEdgeOfWorldPoint(x, y)));
            }
        }
    }
    return true;
}

// The campaign definition and the history have to be in place before SendLoadGame, because that
// call also applies the message on this machine before it returns.
void StartBuiltInCampaignGame(const char* general, uint32_t modifier, std::optional<uint32_t> seed) {
    quorGetPointer_c access;
    LoadCampaignFile(kDemoCampaignNumber);
    campaignHistory_c* history = access.CampaignHistory();
    history->InitHistory(kDemoCampaign);
    history->SetCampaignID(kDemoCampaign);
    history->SetGeneralName(general);
    // The test is whether a seed was given, not its value, so a given seed of 0 is used as it is.
    const uint32_t chosen = seed ? *seed : access.Random()->MakeSeed();
    SendLoadGame(MakeCampaignGameSetup(modifier, chosen));
}

void StartDemoGame() {
    // The flag is cleared first because the load message is handled inside the next call, and code
    // running from there would otherwise still find it set.
    gbStartDemoGame = false;
    StartBuiltInCampaignGame("Demo", 1, gDemoGameSeed);
}

void InitLobbyCampaignHistory() { quorGetPointer_c().CampaignHistory()->InitHistory(objectID_c()); }
