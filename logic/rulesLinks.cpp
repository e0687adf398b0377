/*
 * Offers plain functions over the game's shared records: order tests on a unit, side counts,
 * campaign figures, sorted lists and changes to a player's leaders and units. No game state is
 * kept here; the records are fetched through quorGetPointer_c at each call. The sorting functions
 * fill the caller's array with pool or roster slots and order them by a numeric key. Adding a
 * leader and disbanding a unit look for free places before they alter the player.
 */
#include "rulesLinks.h"

#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "progressSupport.h"
#include "quorGetPointer_c.h"
#include "rosterSort.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace rulesLinks {

namespace {

quorGetPointer_c Access() { return quorGetPointer_c(); }

// The special orders of each equipment class by button slot 0..4 (47: none).
constexpr int kSpecialOrders[10][5] = {
    {47, 47, 47, 47, 47}, {12, 13, 11, 14, 15}, {12, 17, 16, 18, 19}, {24, 25, 28, 26, 27}, {13, 21, 20, 22, 23},
    {47, 47, 47, 47, 47}, {29, 30, 20, 31, 32}, {33, 36, 20, 34, 35}, {37, 38, 39, 40, 41}, {45, 42, 43, 44, 46},
};

// Bits of the first command-state word.
constexpr uint32_t kReserveFireGiven = 1u << 8;
// For slots 0 to 4 the given bits are 9 to 13 and the used bits 16 to 20, so slot 2 has bits 11
// and 18 and the two ranges do not overlap.
constexpr uint32_t SlotGiven(int slot) { return 1u << (9 + slot); }
constexpr uint32_t SlotUsed(int slot) { return 1u << (16 + slot); }
constexpr uint32_t kE0 = 1u << 24, kE1 = 1u << 25, kE3 = 1u << 27, kE4 = 1u << 28, kE5 = 1u << 29;

// The slot of a special order in the class's row; -1 when the class lacks it.
int OrderSlot(int equipClass, int command) {
    // Keeps an unknown class from indexing outside the table.
    if (!IsTableClassInRange(equipClass)) return -1;
    // The slot has to be looked up per class because one order can sit in different places: 13 is
    // in slot 1 for class 1 but in slot 0 for class 4.
    for (int slot = 0; slot < 5; ++slot)
        if (kSpecialOrders[equipClass][slot] == command) return slot;
    return -1;
}

}  // namespace

using rosterSort::ClassPreference;
using rosterSort::SelectionSort;

// Answers from one of three sources: a bit of its own for commands 8 and 9, an effect bit for
// certain orders, and otherwise the given bit of the order's slot, which for the default case
// stops counting once the used bit is set.
signed char CommandEffectOnYN(const unit_c& unit, int command) {
    const uint32_t word = unit.m_command[0];
    const int equipClass = unit.GetUnitEquipClass();
    // Commands 8 and 9 appear in no class row, so they must be answered before the slot lookup,
    // which would turn them into 0.
    if (command == 8) return (word & kReserveFireGiven) ? 1 : 0;
    if (command == 9) return (word & kE5) ? 1 : 0;
    const int slot = OrderSlot(equipClass, command);
    // Command 16 is refused here even for class 2, whose row contains it.
    if (slot < 0 || command == 16) return 0;
    const bool given = (word & SlotGiven(slot)) != 0;
    const bool used = (word & SlotUsed(slot)) != 0;
    switch (command) {
    case 12: return (equipClass == 1 || equipClass == 2) && (word & kE0) ? 1 : 0;
    // In class 1, order 12 already occupies kE0, so order 13 uses kE1 there; for class 4 it is
    // kE0.
    case 13: return (word & (equipClass == 1 ? kE1 : kE0)) ? 1 : 0;
    case 17:
    case 25: return (word & kE1) ? 1 : 0;
    case 19: return (word & kE4) ? 1 : 0;
    case 24:
    case 33:
    case 37: return (word & kE0) ? 1 : 0;
    case 26: return (word & kE3) ? 1 : 0;
    case 11:
    case 20:
    case 21:
    case 23:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 35:
    // These stay in effect while the given bit is set, whether or not the used bit is.
    case 42: return given ? 1 : 0;
    // Order 14 of class 1 sits in slot 3: it counts while bit 12 is set and ends when bit 19 is
    // set too.
    default: return (given && !used) ? 1 : 0;
    }
}

short PlayerColour(unsigned short slot) { return Access().GameInfo()->GetTheColor(slot); }

unsigned TargetUnitsAlive(side_e side) {
    const int32_t n = Access().GameInfo()->GetNumTargetUnitsAlive(side);
    // A negative count becomes 0; cast directly, it would turn into a huge unsigned number.
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

unsigned PrimaryExited(side_e side) {
    const int32_t n = Access().GameInfo()->GetNumPrimaryExited(side);
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

unsigned SecondaryExited(side_e side) {
    const int32_t n = Access().GameInfo()->GetNumSecondaryExited(side);
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

void ClearActiveUnit() { Access().GameInfo()->SetActiveUnitID(objectID_c()); }

void InitEquipSeen(player_c* player) { Access().GameInfo()->InitEquipSeen(player); }

unsigned char ExitsAllowedPrimary(side_e side) { return Access().ScenInfo()->GetUnitsMayExitForPrimary(side); }

unsigned char ExitsAllowedSecondary(side_e side) { return Access().ScenInfo()->GetUnitsMayExitForSecondary(side); }

unsigned char TargetTurn() { return Access().ScenInfo()->GetTargetTurn(); }

int32_t BattleGroupSide(unsigned group) {
    // The range is tested before narrowing to unsigned short, since 65536 would otherwise wrap
    // round to group 0.
    return group < kMaxBattleGroups ? Access().ScenInfo()->GetBattlegroupSide(static_cast<unsigned short>(group)) : -1;
}

signed char SurprisedYN() { return Access().ScenInfo()->GetSuprisedYN(); }

// Both the answer and the reason are dropped, so a caller that needs them has to ask ScenInfo
// itself.
void ScenarioEndTest() {
    reasonScenOver_e reason;
    Access().ScenInfo()->HasTheScenarioEndedYN(&reason);
}

void TotalVictoryCount(int32_t counts[kVictoryCounts]) {
    // Ties the two sizes together, so the copy loop stays inside both arrays.
    static_assert(vicHexCount_t::kCount == kVictoryCounts);
    vicHexCount_t total{};
    Access().ScenInfo()->GetTotalVictoryCount(&total);
    for (int i = 0; i < kVictoryCounts; ++i) counts[i] = total.count[i];
}

unsigned char CampaignScenariosPlayed() { return Access().CampaignHistory()->GetNumScensPlayed(); }
victory_e CampaignVictoryLevel(unsigned char played) { return Access().CampaignHistory()->GetVictoryLevel(played); }
objectID_c CampaignId() { return Access().CampaignHistory()->GetCampaignID(); }

void CampaignIncKills(int equipClass) {
    Access().CampaignHistory()->IncKills(static_cast<equipClassType_e>(equipClass));
}
void CampaignIncMyDead(int equipClass) {
    Access().CampaignHistory()->IncMyDead(static_cast<equipClassType_e>(equipClass));
}

// Least forms: the refuge holds nothing yet.
unit_c* RefugeUnit(objectID_c) { return nullptr; }
leader_c* RefugeLeader(objectID_c) { return nullptr; }

// Least form: new leaders keep the looks they have (no portraits, names or
// birth years are dealt, so no dice are drawn for them).
void UpdateLeaderStats(player_c&, signed char, signed char) {}

// Fills slots with the pool slots of the player's leaders, leaving out the wounded unless allYN is
// set, and returns how many entries are valid. Entries past that count are not written.
unsigned SortedPoolLeaders(player_c& player, signed char allYN, uint16_t slots[kPlayerLeaderSlots]) {
    quorGetPointer_c access;
    unsigned count = 0;
    for (uint16_t i = 0; i < kPlayerLeaderSlots; ++i) {
        const leader_c* leader = access.Leader(player.GetLeaderID(i), 0);
        if (leader && (allYN || !leader->GetWoundedYN())) slots[count++] = i;
    }
    // Row 0: level first, then the class preference of row 0.
    auto key = [&](uint16_t slot) {
        const leader_c* leader = access.Leader(player.GetLeaderID(slot), 0);
        // Preferences run from 0 to 8, so a factor of 16 lets the level decide first: level 3 with
        // preference 8 gives 56, below the 64 of level 4 with preference 0.
        return static_cast<int>(leader->GetActionMax()) * 16 + ClassPreference(0, leader->GetEquipClassType());
    };
    SelectionSort(slots, count, key, [](uint16_t) { return false; });
    return count;
}

// Works in the caller's array and leaves the list kept by SortPlayerUnits untouched.
unsigned SortedReadyUnits(player_c& player, uint16_t slots[kPlayerUnitSlots]) {
    quorGetPointer_c access;
    unsigned count = 0;
    for (uint16_t i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* unit = access.Unit(player.GetUnitID(i), 0);
        if (unit && unit->GetUnitStatus() == statusReady) slots[count++] = i;
    }
    auto unitAt = [&](uint16_t slot) { return access.Unit(player.GetUnitID(slot), 0); };
    // Order 0 with row 1: class preference first, then the leader's level.
    auto key = [&](uint16_t slot) {
        const unit_c* unit = unitAt(slot);
        // Preference 8 with a level 2 leader gives 8 * 256 + 2 = 2050, ahead of preference 7 with
        // level 9 at 1801.
        return static_cast<int>(ClassPreference(1, unit->GetUnitEquipClass())) * 256 + unit->WhatLevelIsUnitLeader();
    };
    // Ready units without equipment or an active leader go to the front, as in SortPlayerUnits.
    auto incomplete = [&](uint16_t slot) {
        const unit_c* unit = unitAt(slot);
        return !unit->Equipment() || !unit->ActiveLeader();
    };
    SelectionSort(slots, count, key, incomplete);
    return count;
}

signed char AddNewLeaderToPool(player_c& player) {
    quorGetPointer_c access;
    // Both the pool slot and the leader record are secured before anything is written, so a full
    // pool or table leaves the player unchanged.
    const unsigned short poolSlot = player.FindEmptyLeaderAvailSlot();
    if (poolSlot >= kPlayerLeaderSlots) return 0;
    const objectID_c id = access.FindEmptyLeaderSlot();
    leader_c* leader = access.Leader(id, 1);
    if (!leader) return 0;
    leader->InitLeader();
    leader->SetActive(1);
    leader->SetNationality(player.GetNationality());
    player.SetLeaderID(poolSlot, id, 0);
    // The roll comes last, when the leader already has its nationality and its place in the pool.
    leader->RollRandomLeader(&player, 0, 0, 10);
    return 1;
}

// Splits a ready unit into its leader and equipment, returns both to the player and frees the
// roster slot. A 0 means the unit is unknown, not ready, not in this player's roster, or that one
// half found no room.
signed char DisbandUnit(player_c& player, objectID_c id) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(id, 0);
    if (!unit || unit->GetUnitStatus() != statusReady) return 0;
    unsigned short rosterSlot = kPlayerUnitSlots;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (player.GetUnitID(i) == id) rosterSlot = i;
    if (rosterSlot >= kPlayerUnitSlots) return 0;
    // Where the halves go; nothing changes when one has nowhere to go.
    const objectID_c leader = unit->GetUnitLeader();
    // This value means "no leader to move". It stays so when the unit's leader id resolves to
    // nothing, and the step that stores the leader is then skipped.
    unsigned short poolSlot = kPlayerLeaderSlots;
    if (access.Leader(leader, 0)) {
        for (unsigned short i = 0; i < kPlayerLeaderSlots && poolSlot == kPlayerLeaderSlots; ++i)
            if (player.GetLeaderID(i).GetFullId() == 0) poolSlot = i;
        if (poolSlot >= kPlayerLeaderSlots) return 0;
    }
    const objectID_c equipment = unit->GetUnitEquip();
    // Storing the equipment is the last step that can fail, so it follows the search for a leader
    // slot. The other way round, a full leader pool would end the call with the equipment already
    // handed back while the unit still had it.
    if (access.Equip(equipment, 0)) {
        const signed char stored = unit->GetUnitInfo(infoFromPrototypes) ? player.AddToAvailProto(equipment)
                                                                         : player.AddToAvailEquip(equipment, 1);
        if (!stored) return 0;
    }
    if (poolSlot < kPlayerLeaderSlots) player.SetLeaderID(poolSlot, leader, 0);
    player.SetUnitID(rosterSlot, objectID_c(), 0);
    // The unit record itself remains in the table; statusNone is what makes the sorted lists pass
    // over it.
    unit->SetUnitStatus(statusNone);
    return 1;
}

// The turn start as game progress runs it: the infos cleared in their order
// (a mounted or air-carried unit is set down, with its events), combats and
// suppression 0.
void StartTurnUnitFlags(unit_c& unit) { progressSupport::StartTurnUnitFlags(unit); }

// Least forms: entrenchment and orders are not built yet, so no unit
// entrenches and no order can be carried out.
signed char CanIEntrenchYN(const unit_c&) { return 0; }
void EntrenchToMaximum(unit_c&) {}
unsigned char HowManyActions(const unit_c&, int) { return 0; }
signed char DoAction(unit_c&, int) { return 0; }
void MaxOutActionsLeft(unit_c&) {}

}  // namespace rulesLinks
