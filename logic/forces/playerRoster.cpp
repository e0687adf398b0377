// A player's sorted lists: units, leaders and equipment, and the look-ups of
// roster, pool and prototype slots.
#include "equipment_c.h"
#include "gameState.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "selectionSort.h"
#include "unit_c.h"

namespace {

// The class preference of row `row` for a class: in rows 1..4 and 6..9 the
// classes taken in the cyclic order 1, 2, 3, 4, 6, 7, 8, 9 from the row's own
// class get 8 down to 1; classes 0 and 5 get 0; rows 0 and 5 are row 1. A
// class outside 0..9 has no entry.
unsigned char ClassPreference(int row, int equipClass) {
    // For row 6 the cycle starts at class 6: classes 6, 7, 8, 9, 1, 2, 3, 4 get 8, 7, 6, 5, 4, 3,
    // 2, 1.
    static constexpr int kCycle[8] = {class1Infantry,  class2Armour,  class3Recon,   class4AntiTank,
                                      class6Artillery, class7AntiAir, class8Fighter, class9Bomber};
    // This must come before the search for the start, which ends only when the row is found in
    // kCycle; 0 and 5 are not in it.
    if (!IsTableClassInRange(row) || row == class0None || row == class5Fortification) row = class1Infantry;
    if (!IsTableClassInRange(equipClass) || equipClass == class0None || equipClass == class5Fortification) return 0;
    int start = 0;
    while (kCycle[start] != row) ++start;
    for (int k = 0; k < 8; ++k)
        if (kCycle[(start + k) % 8] == equipClass) return static_cast<unsigned char>(8 - k);
    return 0;
}

// A filter code without a case of its own lets every unit through, whatever its status.
bool PassesFilter(const unit_c& unit, sortCode_e filter) {
    const status_e status = unit.GetUnitStatus();
    switch (filter) {
    case sort0OnMap: return status == statusOnMap;
    case sort1Ready: return status == statusReady;
    case sort2Present: return status != statusReinforcement && status != statusExited;
    case sort3ReadyAir: return status == statusReady && unit.IsAirUnitYN();
    default: return true;
    }
}

// The strength lost, in percent of the maximum strength (0 for a maximum of
// 0), then the attributes damaged in percent.
int DamageKey(const unit_c& unit) {
    const int maximum = unit.GetMaxStrength();
    // Strength above the maximum counts as the maximum, so the loss cannot turn negative.
    const int strength = unit.GetUnitStrength() < maximum ? unit.GetUnitStrength() : maximum;
    const int lost = maximum == 0 ? 0 : (maximum - strength) * 100 / maximum;
    // The factor 256 makes strength lost outweigh damaged attributes as long as their percentage
    // stays below 256. With 7 left of 10 and 20 percent damaged, the key is 30 * 256 + 20 = 7700.
    return lost * 256 + unit.GetPercentageOfAttributesDamaged();
}

// Each player in the table has a list of its own, so sorting one player's units leaves the others'
// lists intact.
gameState::sortedUnitList_t& UnitListOf(const player_c& player) {
    return gameState::gSortedUnits[player.WhatPlayerAmI()];  // slot 4: a record outside the table
}

// Ids name the same object when their type and id number agree.
bool SameObject(objectID_c a, objectID_c b, idType_e type) {
    return a.GetType() == type && b.GetType() == type && a.GetID() == b.GetID();
}

}  // namespace

// Fills the player's list with roster slots, not unit ids, and returns their number. The list is a
// snapshot: the sorted-list look-ups below read it as the last call left it, so sort again after
// the roster or a unit's status changes.
unsigned char player_c::SortPlayerUnits(sortCode_e filter, equipClassType_e row, sortPriority_e order) {
    quorGetPointer_c access;
    gameState::sortedUnitList_t& list = UnitListOf(*this);
    list.count = 0;
    for (uint16_t i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* unit = access.Unit(m_roster[i], 0);
        if (unit && PassesFilter(*unit, filter)) list.slots[list.count++] = i;
    }
    // Slots enter the list only after their unit was found, which is why the functions below use
    // the pointer without a null test.
    auto unitAt = [&](uint16_t slot) { return access.Unit(m_roster[slot], 0); };
    // The deciding value sits in the high part and the tie-breakers below it. By default,
    // preference 7 at level 5 gives 7 * 256 + 5 = 1797 and beats preference 6 at level 9, which
    // gives 1545.
    auto key = [&](uint16_t slot) {
        const unit_c* unit = unitAt(slot);
        const int preference = ClassPreference(row, unit->GetUnitEquipClass());
        const int level = unit->WhatLevelIsUnitLeader();
        switch (order) {
        case priority1Level: return level * 256 + preference;
        case priority2Damage: return DamageKey(*unit) * 256 + preference;
        case priority3Actions: return (unit->HowManyCommandActions() * 256 + level) * 256 + preference;
        default: return preference * 256 + level;
        }
    };
    auto incomplete = [&](uint16_t slot) {
        const unit_c* unit = unitAt(slot);
        return !unit->Equipment() || !unit->ActiveLeader();
    };
    // The first incomplete unit met is taken at once; otherwise a later unit
    // wins a full tie.
    SelectionSort(list.slots, list.count, [&](uint16_t candidate, uint16_t best) {
        // Units without equipment or an active leader go ahead of all others. Testing for them
        // first also means that key is worked out only for complete units.
        if (incomplete(best)) return false;
        return incomplete(candidate) || key(candidate) >= key(best);
    });
    return list.count;
}

unsigned char player_c::GetNumInSortedUnitList() const { return UnitListOf(*this).count; }

// An index past the end gives kPlayerUnitSlots, one more than the last valid roster slot, as the
// sign for no unit.
unsigned short player_c::GetIdFromSortedUnitList(unsigned char i) const {
    const gameState::sortedUnitList_t& list = UnitListOf(*this);
    return i < list.count ? list.slots[i] : kPlayerUnitSlots;
}

unsigned char player_c::FindSortedUnitID(objectID_c unit) const {
    // The loop compares id numbers only, so an id that names no unit has to be turned away first.
    if (!quorGetPointer_c().Unit(unit, 0)) return kPlayerUnitSlots;
    const gameState::sortedUnitList_t& list = UnitListOf(*this);
    for (unsigned char i = 0; i < list.count; ++i)
        if (GetUnitID(list.slots[i]).GetID() == unit.GetID()) return i;
    return kPlayerUnitSlots;
}

// The answer is a slot in the roster itself, not a position in the sorted list as from
// FindSortedUnitID.
unsigned short player_c::FindUnitIDInPlayerList(objectID_c unit) const {
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (SameObject(m_roster[i], unit, Unit)) return i;
    return kPlayerUnitSlots;
}

// The rarity is the index of the first kit that holds the equipment in a count above 0. kNumKits
// means that no kit does or that the id has no record.
short player_c::GetEquipRarity(objectID_c equipment) const {
    const equipment_c* record = quorGetPointer_c().Equip(equipment, 0);
    if (!record) return kNumKits;
    const int equipClass = record->GetEquipClass();
    for (int kit = 0; kit < kNumKits; ++kit) {
        const kit_e k = static_cast<kit_e>(kit);
        if (GetKitNum(k, equipClass) > 0 && GetKitID(k, equipClass).GetID() == equipment.GetID())
            return static_cast<short>(kit);
    }
    return kNumKits;
}

unsigned char player_c::WhatIsEquipStrength(objectID_c equipment) const {
    if (!quorGetPointer_c().Equip(equipment, 0)) return 0;
    int strength;
    switch (GetEquipRarity(equipment)) {
    case 0: strength = 15; break;
    case 1: strength = 12; break;
    case 4:
    case 5:
    case 6: strength = 8; break;
    default: strength = 10; break;
    }
    // The bonus comes on top of the kit's strength, so equipment from kit 0 reaches 17 instead of
    // 15.
    if (quorGetPointer_c().GameInfo()->GetDifficultyModifier(7, WhatPlayerAmI()) == adjustHarder) strength += 2;
    return static_cast<unsigned char>(strength);
}

// All players share this one leader list, unlike the unit lists. Its entries are slots in the pool
// of the player sorted last, so only that player's look-ups give meaningful answers until the next
// sort.
unsigned char player_c::SortPlayerLeaders(unsigned char row, signed char allYN) {
    quorGetPointer_c access;
    gameState::sortedLeaderList_t& list = gameState::gSortedLeaders;
    list.count = 0;
    for (uint16_t i = 0; i < kPlayerLeaderSlots; ++i) {
        const leader_c* leader = access.Leader(m_leaderPool[i], 0);
        if (leader && (allYN || !leader->GetWoundedYN())) list.slots[list.count++] = i;
    }
    auto key = [&](uint16_t slot) {
        const leader_c* leader = access.Leader(m_leaderPool[slot], 0);
        const int level = leader->GetActionMax();
        const int preference = ClassPreference(row, leader->GetEquipClassType());
        // Row 0 ranks by level first: level 5 with preference 1 gives 81 and beats level 4 with
        // preference 8, which gives 72. Other rows rank by class first: preference 8 at level 2
        // gives 130 and beats preference 7 at level 9, which gives 121.
        return row == 0 ? level * 16 + preference : preference * 16 + level;
    };
    // With >= a later candidate wins a tie, as it does for units.
    SelectionSort(list.slots, list.count,
                  [&](uint16_t candidate, uint16_t best) { return key(candidate) >= key(best); });
    return list.count;
}

unsigned char player_c::GetNumInSortedLeaderList() const { return gameState::gSortedLeaders.count; }

unsigned short player_c::GetIdFromSortedLeaderList(unsigned char i) const {
    const gameState::sortedLeaderList_t& list = gameState::gSortedLeaders;
    return i < list.count ? list.slots[i] : kPlayerLeaderSlots;
}

unsigned char player_c::FindSortedLeaderID(objectID_c leader) const {
    const gameState::sortedLeaderList_t& list = gameState::gSortedLeaders;
    for (unsigned char i = 0; i < list.count; ++i)
        if (SameObject(GetLeaderID(list.slots[i]), leader, Leader)) return i;
    return kPlayerLeaderSlots;
}

unsigned short player_c::FindLeaderIDInPlayerList(objectID_c leader) const {
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i)
        if (SameObject(m_leaderPool[i], leader, Leader)) return i;
    return kPlayerLeaderSlots;
}

namespace {

// Adds an equipment type to the sorted equipment list: an id already there
// adds to its count; otherwise it goes before the first entry of a lower
// rarity (every rarity above 4 counting as 5), or of rarity 5 and an
// earlier year, else at the end. At 70 entries further types are dropped.
void SortInEquip(const player_c& player, objectID_c id, unsigned count) {
    gameState::sortedEquipList_t& list = gameState::gSortedEquip;
    for (unsigned i = 0; i < list.count; ++i) {
        if (list.ids[i].GetID() != id.GetID()) continue;
        const unsigned total = list.counts[i] + count;
        // Counts are held in one byte, so 200 and 100 more stay at 255 instead of wrapping to 44.
        list.counts[i] = static_cast<unsigned char>(total > 255 ? 255 : total);
        return;
    }
    // This test follows the merge, so a type already listed still gains its count when the list is
    // full.
    if (list.count >= gameState::sortedEquipList_t::kEntries) return;
    quorGetPointer_c access;
    auto rarity = [&](objectID_c e) {
        const short r = player.GetEquipRarity(e);
        return r > 4 ? 5 : r;
    };
    auto year = [&](objectID_c e) {
        const equipment_c* record = access.Equip(e, 0);
        return record ? record->GetYearAvail() : 0;
    };
    const short mine = rarity(id);
    unsigned at = list.count;
    // The search stops at the first hit, because at then differs from the count. With rarities 5,
    // 3, 1 listed, a new 3 goes to index 2, behind the equal one.
    for (unsigned i = 0; i < list.count && at == list.count; ++i) {
        const short theirs = rarity(list.ids[i]);
        if (theirs < mine || (theirs == 5 && mine == 5 && year(list.ids[i]) < year(id))) at = i;
    }
    // Moving from the end backwards keeps each entry from being overwritten before it has been
    // shifted.
    for (unsigned i = list.count; i > at; --i) {
        list.ids[i] = list.ids[i - 1];
        list.counts[i] = list.counts[i - 1];
    }
    list.ids[at] = id;
    list.counts[at] = static_cast<unsigned char>(count > 255 ? 255 : count);
    ++list.count;
}

}  // namespace

// Pool stock goes in first and each prototype then adds 1, so three in the pool and one prototype
// show as 4. The list is shared by all players and holds one class at a time.
unsigned char player_c::SortPlayerEquipment(equipClassType_e equipClass) {
    quorGetPointer_c access;
    gameState::gSortedEquip.count = 0;
    for (int i = 0; i < kEquipPoolSlots; ++i) {
        const equipment_c* e = access.Equip(m_equipPool[i], 0);
        if (m_equipCounts[i] > 0 && e && e->GetEquipClass() == equipClass)
            SortInEquip(*this, m_equipPool[i], m_equipCounts[i]);
    }
    for (int i = 0; i < kProtoSlots; ++i) {
        const equipment_c* e = access.Equip(m_protos[i], 0);
        if (e && e->GetEquipClass() == equipClass) SortInEquip(*this, m_protos[i], 1);
    }
    return gameState::gSortedEquip.count;
}

unsigned char player_c::GetNumSortedEquip() const { return gameState::gSortedEquip.count; }

objectID_c player_c::GetEquipFromList(unsigned short i) const {
    return i < gameState::gSortedEquip.count ? gameState::gSortedEquip.ids[i] : objectID_c();
}

unsigned char player_c::HowManyOfEquipFromList(unsigned short i) const {
    return i < gameState::gSortedEquip.count ? gameState::gSortedEquip.counts[i] : 0;
}

// A slot whose count is 0 is passed over even if it still carries the id.
unsigned short player_c::FindEquipAvailSlot(objectID_c equipment) const {
    for (unsigned short i = 0; i < kEquipPoolSlots; ++i)
        if (m_equipCounts[i] > 0 && SameObject(m_equipPool[i], equipment, Equip)) return i;
    return kEquipPoolSlots;
}

unsigned short player_c::FindAvailProto(objectID_c equipment) const {
    quorGetPointer_c access;
    for (unsigned short i = 0; i < kProtoSlots; ++i)
        if (access.Equip(m_protos[i], 0) && SameObject(m_protos[i], equipment, Equip)) return i;
    return kProtoSlots;
}

// A slot is free when its id leads to no unit, so an id left over from a unit that is gone does
// not block it.
unsigned short player_c::FindEmptyUnitAvailSlot() const {
    quorGetPointer_c access;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (!access.Unit(m_roster[i], 0)) return i;
    return kPlayerUnitSlots;
}
