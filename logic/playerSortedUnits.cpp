// The sorted unit list of each player, and the strength a unit of a given
// equipment starts with.
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "rosterSort.h"
#include "unit_c.h"

namespace {

struct sortedUnits_t {
    // Only the first count entries of slots are valid; later ones may be left over from an earlier
    // sort.
    unsigned char count = 0;
    uint16_t slots[kPlayerUnitSlots] = {};
};

// One list per player slot, beside the player table; the last serves a
// player record that is not in the table.
sortedUnits_t gSortedUnits[kMaxPlayers + 1];

// The list belongs to the player's slot and lasts until the next SortPlayerUnits for that slot.
sortedUnits_t& ListOf(const player_c& player) { return gSortedUnits[player.WhatPlayerAmI()]; }

// Units with statusNone are dropped by the caller, so the default case does not let them in.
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

// Strength lost in percent, then the share of damaged attribute points.
int DamageKey(const unit_c& unit) {
    const int max = unit.GetMaxStrength();
    // Capping at the maximum keeps the loss from going negative for a unit above full strength.
    const int strength = unit.GetUnitStrength() < max ? unit.GetUnitStrength() : max;
    // A maximum of 0 counts as no loss and avoids dividing by zero. A strength of 7 out of 10
    // gives 30, which contributes 30 * 256 = 7680 to the key.
    const int lost = max == 0 ? 0 : (max - strength) * 100 / max;
    return lost * 256 + unit.GetPercentageOfAttributesDamaged();
}

}  // namespace

// Rebuilds the player's list as roster slots, not unit ids, and orders it by the chosen key. It
// must run before the three list readers below; later changes to the roster or to a unit's status
// do not reorder or shorten the list.
unsigned char player_c::SortPlayerUnits(sortCode_e filter, equipClassType_e row, sortPriority_e order) {
    quorGetPointer_c access;
    sortedUnits_t& list = ListOf(*this);
    list.count = 0;
    for (uint16_t slot = 0; slot < kPlayerUnitSlots; ++slot) {
        const unit_c* unit = access.Unit(GetUnitID(slot), 0);
        // Only slots with a unit get in, which the key and incomplete lambdas rely on when they
        // dereference it.
        if (unit && unit->GetUnitStatus() != statusNone && PassesFilter(*unit, filter)) list.slots[list.count++] = slot;
    }
    auto unitAt = [&](uint16_t slot) { return access.Unit(GetUnitID(slot), 0); };
    // Each key fits in 16 bits, so the keys in turn make one number.
    auto key = [&](uint16_t slot) -> int64_t {
        const unit_c* unit = unitAt(slot);
        const int64_t preference = rosterSort::ClassPreference(row, unit->GetUnitEquipClass());
        const int64_t level = unit->WhatLevelIsUnitLeader();
        switch (order) {
        // Level 3 with preference 8 gives 3 * 65536 + 8 = 196616, so the preference decides only
        // between equal levels.
        case priority1Level: return level << 16 | preference;
        case priority2Damage: return static_cast<int64_t>(DamageKey(*unit)) << 16 | preference;
        case priority3Actions:
            return static_cast<int64_t>(unit->HowManyCommandActions()) << 32 | level << 16 | preference;
        default: return preference << 16 | level;
        }
    };
    // Units lacking equipment or an active leader are taken at once by the sort and so come first,
    // whatever their key.
    auto incomplete = [&](uint16_t slot) {
        const unit_c* unit = unitAt(slot);
        return !unit->Equipment() || !unit->ActiveLeader();
    };
    rosterSort::SelectionSort(list.slots, list.count, key, incomplete);
    return list.count;
}

unsigned char player_c::GetNumInSortedUnitList() const { return ListOf(*this).count; }

unsigned short player_c::GetIdFromSortedUnitList(unsigned char i) const {
    const sortedUnits_t& list = ListOf(*this);
    // kPlayerUnitSlots stands for "no entry", as it cannot be a roster slot.
    return i < list.count ? list.slots[i] : kPlayerUnitSlots;
}

// The result is a position in the sorted list, not a roster slot, and kPlayerUnitSlots when the
// unit is unknown or not listed.
unsigned char player_c::FindSortedUnitID(objectID_c unit) const {
    if (!quorGetPointer_c().Unit(unit, 0)) return kPlayerUnitSlots;
    const sortedUnits_t& list = ListOf(*this);
    for (unsigned char i = 0; i < list.count; ++i)
        if (GetUnitID(list.slots[i]).GetID() == unit.GetID()) return i;
    return kPlayerUnitSlots;
}

// Returns the lowest kit that offers this equipment for its own class with a count above 0, and
// kNumKits when none does or the id is unknown.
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

// Equipment in kit 0 starts at 15, or 17 when modifier 7 is set to harder for this player. Kits 2
// and 3 fall to the default of 10, and unknown equipment gets 0.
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
