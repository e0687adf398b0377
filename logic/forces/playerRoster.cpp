// A player's roster: the sorted unit and leader lists, a new leader for the
// pool, and disbanding a unit back into the pools.
#include "debugLine.h"
#include "equipment_c.h"
#include "gameState.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

namespace {

// The class preference of row `row` for a class: in rows 1..4 and 6..9 the
// classes taken in the cyclic order 1, 2, 3, 4, 6, 7, 8, 9 from the row's own
// class get 8 down to 1; classes 0 and 5 get 0; rows 0 and 5 are row 1.
unsigned char ClassPreference(int row, int equipClass) {
    static constexpr int kCycle[8] = {class1Infantry,  class2Armour,  class3Recon,   class4AntiTank,
                                      class6Artillery, class7AntiAir, class8Fighter, class9Bomber};
    if (!IsTableClassInRange(row) || row == class0None || row == class5Fortification) row = class1Infantry;
    if (!IsTableClassInRange(equipClass) || equipClass == class0None || equipClass == class5Fortification) return 0;
    int start = 0;
    while (kCycle[start] != row) ++start;
    for (int k = 0; k < 8; ++k)
        if (kCycle[(start + k) % 8] == equipClass) return static_cast<unsigned char>(8 - k);
    return 0;
}

// Selection sort, larger keys first, a later entry winning a full tie; an
// entry marked "at once" is taken as soon as it is met.
template <class Key, class AtOnce>
void SelectionSort(uint16_t* list, unsigned count, Key key, AtOnce atOnce) {
    for (unsigned i = 0; i < count; ++i) {
        unsigned best = i;
        for (unsigned j = i; j < count; ++j) {
            if (atOnce(list[j])) {
                best = j;
                break;
            }
            if (j > i && key(list[j]) >= key(list[best])) best = j;
        }
        const uint16_t held = list[i];
        list[i] = list[best];
        list[best] = held;
    }
}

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
    const int strength = unit.GetUnitStrength() < maximum ? unit.GetUnitStrength() : maximum;
    const int lost = maximum == 0 ? 0 : (maximum - strength) * 100 / maximum;
    return lost * 256 + unit.GetPercentageOfAttributesDamaged();
}

gameState::sortedUnitList_t& UnitListOf(const player_c& player) {
    return gameState::gSortedUnits[player.WhatPlayerAmI()];  // slot 4: a record outside the table
}

}  // namespace

unsigned char player_c::SortPlayerUnits(sortCode_e filter, equipClassType_e row, sortPriority_e order) {
    quorGetPointer_c access;
    gameState::sortedUnitList_t& list = UnitListOf(*this);
    list.count = 0;
    for (uint16_t i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* unit = access.Unit(m_roster[i], 0);
        if (unit && PassesFilter(*unit, filter)) list.slots[list.count++] = i;
    }
    auto unitAt = [&](uint16_t slot) { return access.Unit(m_roster[slot], 0); };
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
    SelectionSort(list.slots, list.count, key, incomplete);
    return list.count;
}

unsigned char player_c::GetNumInSortedUnitList() const { return UnitListOf(*this).count; }

unsigned short player_c::GetIdFromSortedUnitList(unsigned char i) const {
    const gameState::sortedUnitList_t& list = UnitListOf(*this);
    return i < list.count ? list.slots[i] : kPlayerUnitSlots;
}

unsigned char player_c::FindSortedUnitID(objectID_c unit) const {
    if (!quorGetPointer_c().Unit(unit, 0)) return kPlayerUnitSlots;
    const gameState::sortedUnitList_t& list = UnitListOf(*this);
    for (unsigned char i = 0; i < list.count; ++i)
        if (GetUnitID(list.slots[i]).GetID() == unit.GetID()) return i;
    return kPlayerUnitSlots;
}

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
    if (quorGetPointer_c().GameInfo()->GetDifficultyModifier(7, WhatPlayerAmI()) == adjustHarder) strength += 2;
    return static_cast<unsigned char>(strength);
}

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
        return row == 0 ? level * 16 + preference : preference * 16 + level;
    };
    SelectionSort(list.slots, list.count, key, [](uint16_t) { return false; });
    return list.count;
}

unsigned char player_c::GetNumInSortedLeaderList() const { return gameState::gSortedLeaders.count; }

unsigned short player_c::GetIdFromSortedLeaderList(unsigned char i) const {
    const gameState::sortedLeaderList_t& list = gameState::gSortedLeaders;
    return i < list.count ? list.slots[i] : kPlayerLeaderSlots;
}

signed char player_c::AddNewLeaderToPool() {
    quorGetPointer_c access;
    const unsigned short poolSlot = FindEmptyLeaderAvailSlot();
    if (poolSlot >= kPlayerLeaderSlots) return 0;
    const objectID_c id = access.FindEmptyLeaderSlot();
    leader_c* leader = access.Leader(id, 1);
    if (!leader) return 0;
    leader->InitLeader();
    leader->SetActive(1);
    leader->SetNationality(GetNationality());
    SetLeaderID(poolSlot, id, 0);
    leader->RollRandomLeader(this, 0, 0, 10);
    return 1;
}

signed char player_c::DisbandUnit(objectID_c id) {
    quorGetPointer_c access;
    unit_c* unit = access.Unit(id, 0);
    if (!unit || unit->GetUnitStatus() != statusReady) return 0;
    unsigned short rosterSlot = kPlayerUnitSlots;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
        if (GetUnitID(i) == id) rosterSlot = i;
    if (rosterSlot >= kPlayerUnitSlots) return 0;
    // Where the halves go; nothing changes when one has nowhere to go.
    const objectID_c leader = unit->GetUnitLeader();
    unsigned short poolSlot = kPlayerLeaderSlots;
    if (access.Leader(leader, 0)) {
        for (unsigned short i = 0; i < kPlayerLeaderSlots && poolSlot == kPlayerLeaderSlots; ++i)
            if (GetLeaderID(i).GetFullId() == 0) poolSlot = i;
        if (poolSlot >= kPlayerLeaderSlots) return 0;
    }
    const objectID_c equipment = unit->GetUnitEquip();
    if (access.Equip(equipment, 0)) {
        const signed char stored =
            unit->GetUnitInfo(infoFromPrototypes) ? AddToAvailProto(equipment) : AddToAvailEquip(equipment, 1);
        if (!stored) return 0;
    }
    if (poolSlot < kPlayerLeaderSlots) SetLeaderID(poolSlot, leader, 0);
    SetUnitID(rosterSlot, objectID_c(), 0);
    unit->SetUnitStatus(statusNone);
    return 1;
}

void player_c::UpdateLeaderStats(signed char, signed char) { NotBuiltYet("player_c::UpdateLeaderStats"); }

signed char player_c::FillPartialPlayerUnits() {
    NotBuiltYet("player_c::FillPartialPlayerUnits");
    return 0;
}

void player_c::CreateMaxPlayerUnits() { NotBuiltYet("player_c::CreateMaxPlayerUnits"); }

signed char player_c::MakeUnitWithThisEquip(objectID_c) {
    NotBuiltYet("player_c::MakeUnitWithThisEquip");
    return 0;
}

signed char player_c::MakeUnitWithThisLeader(objectID_c) {
    NotBuiltYet("player_c::MakeUnitWithThisLeader");
    return 0;
}

signed char player_c::DoPromotion(objectID_c, signed char) {
    NotBuiltYet("player_c::DoPromotion");
    return 0;
}

void SetMultiPlayerTurn0(signed char) { NotBuiltYet("SetMultiPlayerTurn0"); }
