/*
 * Loads a scenario into the one shared game state and plays it to its result with a computer on
 * each side. The caller loads a scenario first; Play then sets the players up and repeats a cycle
 * of computer turn, hand-over and checks. The checks append lines of text to the result instead of
 * stopping the game, so one run can report several broken rules. Game state is reached through
 * quorGetPointer_c and the event hash lives in file variables, so games must run one after
 * another, each on a fresh load.
 */
#include "selfPlay.h"

#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "EquipmentTable.h"
#include "GameDataFiles.h"
#include "Manifest.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "tfai_c.h"
#include "unit_c.h"

namespace selfPlay {

namespace {

quorGetPointer_c Access() { return quorGetPointer_c(); }

// The sample data set's game data, built once from the sources.
const datakit::GameDataSet& SampleData() {
    // The lambda runs on the first call only; afterwards every load works from the same constant
    // data set, without reading the source files again.
    static const std::unique_ptr<datakit::GameDataSet> data = [] {
        const std::string dir = TFX_SOURCE_DATA_DIR;
        const datakit::Manifest manifest = datakit::ReadManifest(dir + "/manifest.txt", "manifest.txt");
        const datakit::DataFileEntry* entry = manifest.FindData("equipment");
        const datakit::EquipmentTable equipment = datakit::ReadEquipmentTable(dir + "/" + entry->source, entry->source);
        return std::make_unique<datakit::GameDataSet>(datakit::BuildGameData(manifest, equipment, dir));
    }();
    return *data;
}

// Every game event folds into one hash, in the order raised.
uint64_t gEventHash = 0;
// Kept at file level because the callback's arguments have no room for a context; Play sets both
// back before it installs HashEvent.
uint32_t gEventCount = 0;

// Xors each byte in before multiplying, as FNV-1a does, so the same bytes in another order give
// another hash. The product wraps at 64 bits, which is well defined for unsigned values.
int32_t HashEvent(unsigned char* const record, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) {
        gEventHash ^= record[i];
        gEventHash *= 1099511628211ull;
    }
    ++gEventCount;
    return 0;
}

// Prefix of a failure line: At(3) gives "turn 3: ".
std::string At(int turn) { return "turn " + std::to_string(turn) + ": "; }

// Per player and class: pool counts, prototypes, units in use and units
// lost. A unit comes only from the pool or the prototypes and leaves only
// through the losses, so nothing ever falls; rewards of good triggers may
// add to it.
std::map<std::pair<int, int>, int> EquipmentBalance() {
    quorGetPointer_c access;
    std::map<std::pair<int, int>, int> balance;
    for (int p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = access.PlayerInSlot(p, 0);
        if (!player) continue;
        // Slots whose id finds no equipment, or a class outside the table, add nothing. A pool
        // slot holding 4 of class 1 for player 0 adds 4 to the entry {0, 1}.
        auto add = [&](objectID_c id, int n) {
            const equipment_c* e = access.Equip(id, 0);
            if (e && IsTableClassInRange(e->GetEquipClass())) balance[{p, e->GetEquipClass()}] += n;
        };
        for (int i = 0; i < player_c::kEquipPoolSlots; ++i)
            add(player->GetEquipID(static_cast<unsigned short>(i)),
                player->GetNumEquip(static_cast<unsigned short>(i)));
        for (int i = 0; i < player_c::kProtoSlots; ++i) add(player->GetProtoEquipID(static_cast<unsigned short>(i)), 1);
        // Adding even a zero creates the entry, so each player in use has one for every class from
        // 1 up, and Conserved finds those keys again in a later balance.
        for (int c = 1; c < kNumTableClasses; ++c) balance[{p, c}] += player->GetMyDead(c);
    }
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(i)), 0);
        if (!unit) continue;
        const player_c* owner = unit->Owner();
        const int cls = unit->GetUnitEquipClass();
        // A unit counts as one whatever its strength, so damage alone does not change the balance.
        if (owner && IsTableClassInRange(cls)) balance[{owner->WhatPlayerAmI(), cls}] += 1;
    }
    return balance;
}

// Tests one direction only: 5 before and 6 after passes, 5 and 4 fails. An entry that has vanished
// counts as a fall; a new one is ignored.
bool Conserved(const std::map<std::pair<int, int>, int>& before, const std::map<std::pair<int, int>, int>& after) {
    for (const auto& [key, n] : before) {
        const auto it = after.find(key);
        if (it == after.end() || it->second < n) return false;
    }
    return true;
}

// The sum includes losses already on the books when the game starts, so Play subtracts its first
// reading: 3 at the start and 10 at the end make 7 units lost.
uint32_t Losses() {
    quorGetPointer_c access;
    uint32_t n = 0;
    for (int p = 0; p < kMaxPlayers; ++p)
        if (const player_c* player = access.PlayerInSlot(p, 0))
            for (int c = 1; c < kNumTableClasses; ++c) n += player->GetMyDead(c);
    return n;
}

// Each player's deployment starts from the same seed, so the draws of one do not shift those of
// the next.
void DeployForTheStart() {
    quorGetPointer_c access;
    random_c* dice = access.Random();
    for (int p = 0; p < kMaxPlayers; ++p) {
        player_c* player = access.PlayerInSlot(p, 0);
        if (!player) continue;
        // The deployment mode's automatic deployment, as a player asks for
        // it: on the game dice seeded with 5.
        const uint32_t seed = dice->GetSeed();
        dice->SetSeed(5);
        player->AutoDeployUnits();
        // Puts back the seed read before the deployment, so that its draws do not replace the seed
        // the game was set up with.
        dice->SetSeed(seed);
        dice->ResetSeed();
    }
}

}  // namespace

std::vector<std::string> SampleScenarios() {
    std::vector<std::string> names;
    for (const datakit::ScenarioBuilt& s : SampleData().scenarios) names.push_back(s.base);
    return names;
}

bool LoadSampleScenario(const std::string& base) {
    const datakit::GameDataSet& data = SampleData();
    const datakit::ScenarioBuilt* scenario = nullptr;
    for (const datakit::ScenarioBuilt& s : data.scenarios)
        if (s.base == base) scenario = &s;
    // An unknown name returns before the reset and leaves the current game state as it was; the
    // later failure returns after it.
    if (!scenario) return false;
    stateBuilder_c().ResetAll();
    memoryFile_c equipment(data.equipmentBytes);
    equipment_c::LoadEquipmentTable(&equipment);
    // Stays false when no map bears the scenario's art name or the map fails to load; the scenario
    // is then not read at all.
    bool art = false;
    for (const datakit::ArtMapBuilt& map : data.artMaps) {
        if (map.name != scenario->artName) continue;
        memoryFile_c file(map.bytes);
        art = Access().Map()->m_artMap.LoadArtMap(&file) != 0;
    }
    memoryFile_c file(scenario->bytes);
    if (!art || !Access().ScenInfo()->LoadScenario(&file, 0)) return false;
    gamingInfo_c* game = Access().GameInfo();
    game->SetGameType(gameStandAlone);
    game->SetViewingSide(side0);
    game->InitPlayerColors();
    return true;
}

void LoadSmallScenario() {
    smallScenario::Build();
    Access().GameInfo()->SetGameType(gameStandAlone);
    Access().GameInfo()->SetViewingSide(side0);
    Access().GameInfo()->InitPlayerColors();
}

// Only appends to failures, so lines from earlier calls remain. The unit map must be up to date,
// since positions are compared with it. The passes depend on their order: units first, then
// rosters and leader pools, then each unit's number of roster entries.
void CheckInvariants(int turn, std::vector<std::string>& failures) {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const playMap_c& play = map->m_playMap;
    auto fail = [&](const std::string& what) { failures.push_back(At(turn) + what); };
    std::set<std::pair<int, int>> taken;  // (cell, medium)
    std::map<uint32_t, int> rosterEntries;
    std::set<uint32_t> leaders;
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(i)), 1);
        const std::string name = "unit " + std::to_string(i);
        if (unit->GetUnitStatus() < statusNone || unit->GetUnitStatus() > statusOnMap) fail(name + " status");
        if (unit->GetUnitStatus() == statusNone) continue;
        // Together these three tests keep suppression <= strength <= maximum strength <
        // kStrengthLimit.
        if (unit->GetMaxStrength() >= unit_c::kStrengthLimit) fail(name + " maximum strength");
        if (unit->GetUnitStrength() > unit->GetMaxStrength()) fail(name + " strength above its maximum");
        if (unit->GetUnitSuppression() > unit->GetUnitStrength()) fail(name + " suppression above its strength");
        if (unit->m_aiMission < 0 || unit->m_aiMission > kMaxAiMission) fail(name + " mission");
        if (unit->m_aiStatus < 0 || unit->m_aiStatus > kMaxAiStatus) fail(name + " AI status");
        if (unit->m_aiActivation < 0 || unit->m_aiActivation > kMaxActivation) fail(name + " activation");
        if (!unit->Owner()) fail(name + " has no player");
        // An id that finds no leader is skipped, so any number of units may be without one. The
        // insertion fails on the second unit with the same leader.
        if (access.Leader(unit->GetUnitLeader(), 0) && !leaders.insert(unit->GetUnitLeader().GetFullId()).second)
            fail(name + " shares its leader");
        if (unit->GetUnitStatus() != statusOnMap) continue;
        const coord_t hex = unit->GetUnitLocation();
        if (!map->m_artMap.IsHexOnMapYN(hex)) {
            fail(name + " off the map");
            // The cell number below is unique only on the map: x equal to kMapColumns in row 0
            // would give the same number as column 0 of row 1.
            continue;
        }
        // The medium is part of the key, so an air unit and a ground unit may stand on the same
        // hex.
        const moveMedium_e medium = unit->IsAirUnitYN() ? mediumAir : mediumGround;
        if (!unit->IsAirUnitYN() && !play.IsLegalHexYN(unit->GetUnitUnit(), hex))
            fail(name + " on a hex it may not stand on");
        if (!taken.insert({hex.y * kMapColumns + hex.x, medium}).second) fail(name + " shares its hex");
        // The unit map gives one id per hex and medium, so when two units share a hex at least one
        // of them fails here as well.
        if (!(play.GetUnitID(hex, medium) == unit->GetUnitUnit())) fail(name + " not where the unit map has it");
    }
    for (int p = 0; p < kMaxPlayers; ++p) {
        const player_c* player = access.PlayerInSlot(p, 0);
        if (!player) continue;
        for (int i = 0; i < kPlayerUnitSlots; ++i) {
            const unit_c* unit = access.Unit(player->GetUnitID(static_cast<unsigned short>(i)), 0);
            if (!unit) continue;
            ++rosterEntries[unit->GetUnitUnit().GetFullId()];
            if (unit->Owner() != player) fail("player " + std::to_string(p) + " lists another's unit");
        }
        for (int i = 0; i < kPlayerLeaderSlots; ++i) {
            const objectID_c leader = player->GetLeaderID(static_cast<unsigned short>(i));
            // The set already holds the leaders of units, so this catches a pool leader who also
            // leads a unit as well as one listed in two pools.
            if (access.Leader(leader, 0) && !leaders.insert(leader.GetFullId()).second)
                fail("player " + std::to_string(p) + " pool leader also elsewhere");
        }
    }
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(i)), 0);
        // The lookup yields 0 for a unit on no roster, so missing units are reported as well as
        // those listed twice.
        if (unit && rosterEntries[unit->GetUnitUnit().GetFullId()] != 1)
            fail("unit " + std::to_string(i) + " in " + std::to_string(rosterEntries[unit->GetUnitUnit().GetFullId()]) +
                 " roster entries");
    }
    const tfai_c* ai = access.TfAi();
    // A count equal to its capacity is a full list and passes.
    if (ai->m_focusCount > tfai_c::kMaxFoci) fail("focus count");
    for (int s = 0; s < kSides; ++s) {
        if (ai->m_valueHexCount[s] > tfai_c::kMaxValueHexes) fail("value-hex count");
        if (ai->m_concentrationCount[s] > tfai_c::kConcentrations) fail("concentration count");
    }
}

void SetUpGame(uint32_t seed) {
    quorGetPointer_c access;
    random_c* dice = access.Random();
    dice->SetSeed(seed);
    for (int p = 0; p < kMaxPlayers; ++p)
        if (player_c* player = access.PlayerInSlot(p, 0)) player->SetComputerYN(1);
    for (int p = 0; p < kMaxPlayers; ++p)
        if (player_c* player = access.PlayerInSlot(p, 0)) player->ModifyMyLeadersEtc();
    dice->ResetSeed();
    // The airfield list is filled before the deployment, which runs last and seeds the dice for
    // itself.
    access.Map()->m_playMap.FillAirfieldList();
    DeployForTheStart();
}

bool HandOver() {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    random_c* dice = access.Random();
    // The next player of the turn, else the next turn under the generator.
    if (game->NextPlayer()) return true;
    // A game that is already over stops here, before another turn is begun.
    if (game->GetScenOverYN()) return false;
    dice->SetSeed(dice->GetSeed());
    const bool going = game->NextTurn() != 0;
    dice->ResetSeed();
    return going;
}

// Needs a scenario freshly loaded by one of the two loaders, and leaves the finished game in the
// shared state.
result_t Play(const options_t& options) {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    random_c* dice = access.Random();
    result_t result;
    const gameEventCallback_t previous = access.GetCallback();
    gEventHash = 1469598103934665603ull;
    gEventCount = 0;
    // Installed before the set-up, so events raised while leaders are set up and units deployed
    // are hashed too.
    access.SetCallback(&HashEvent);
    SetUpGame(options.seed);
    const uint32_t lossesAtStart = Losses();
    auto balance = EquipmentBalance();

    // The deployment turn ends: the first game turn begins.
    const int total = access.ScenInfo()->GetTotalTurns();
    bool going = game->NextTurn() != 0;
    // Stops a game that never reports its end: with 10 turns, at most 11 times kMaxPlayers
    // computer turns are played, and the missing result is then reported as a failure.
    const int kMaxPlayerTurns = (total + 1) * kMaxPlayers;
    while (going && result.playerTurns < kMaxPlayerTurns) {
        result.turns = game->GetGameTurn();
        // The computer's turn from the generator's state, handed on with the
        // state it leaves.
        dice->SetSeed(dice->GetSeed());
        access.TfAi()->DoAi();
        dice->ResetSeed();
        ++result.playerTurns;
        const aiCounts_t& counts = tfai_c::GetCounts();
        result.moves += counts.moves;
        result.combats += counts.combats;
        result.estimates += counts.estimates;
        result.moveMapFills += counts.moveMapFills;
        // Read before the hand-over, which may advance the turn, so failures carry the number of
        // the turn just played.
        const int turn = game->GetGameTurn();
        if (options.afterTurn) options.afterTurn(turn);
        going = HandOver();
        // Checked after the hand-over, so the work of NextPlayer and NextTurn is covered along
        // with the computer's moves.
        CheckInvariants(turn, result.failures);
        const auto now = EquipmentBalance();
        if (!Conserved(balance, now)) result.failures.push_back(At(turn) + "pools and units not conserved");
        // The baseline moves on each time, so a gain must be kept: a rise from 5 to 6 followed by
        // a fall to 5 is reported. A single fall is reported once, not on every later turn.
        balance = now;
        if (options.checkSaveAndLoad && !game->GetScenOverYN()) {
            // The game is loaded over itself and play goes on from the loaded state, so the rest
            // of the game also depends on what the save kept.
            const uint64_t before = GameStateHash();
            memoryFile_c save;
            if (!game->SaveGame(&save)) result.failures.push_back(At(turn) + "the game cannot be saved");
            save.Rewind();
            if (!game->LoadGame(&save)) result.failures.push_back(At(turn) + "the saved game cannot be loaded");
            if (GameStateHash() != before) result.failures.push_back(At(turn) + "a save and load changed the game");
        }
    }
    result.ended = game->GetScenOverYN() != 0;
    if (!result.ended) result.failures.push_back("the game did not end within its " + std::to_string(total) + " turns");
    // The counter may stand one past the limit: with 10 turns, 11 is accepted and 12 is reported.
    if (game->GetGameTurn() > total + 1) result.failures.push_back("the game ran past its turn limit");
    result.winningSide = game->GetWinningSide();
    result.victoryLevel = game->GetVictoryLevel();
    // Also checks a game whose first NextTurn returned false, for which the loop never ran.
    CheckInvariants(game->GetGameTurn(), result.failures);
    result.unitsLost = Losses() - lossesAtStart;
    access.SetCallback(previous);
    result.finalHash = GameStateHash();
    result.eventHash = gEventHash;
    result.events = gEventCount;
    return result;
}

}  // namespace selfPlay
