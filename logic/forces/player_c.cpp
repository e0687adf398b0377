/*
 * Keeps one player's record: ids of leaders, equipment, units and prototypes, the kit tables,
 * side, flags and password. Setters check the index, and for leaders, equipment and units also
 * that the id can be found, and return 1 or 0; the indexed getters answer an empty id or 0 outside
 * the range. CopyPlayer works through these setters, so a copy is held to the same tests. The
 * roster stores ids, not units, so each count looks the units up afresh. The player's own slot is
 * not stored either: WhatPlayerAmI finds it by address in the player table.
 */
#include "player_c.h"

#include <cstring>

#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "refuge_c.h"
#include "unit_c.h"

// The leader limits and the nationality are set here because InitPlayer does not touch them. A
// later call of InitPlayer on a used record therefore keeps their values.
player_c::player_c()
    : m_scenLeaders(0),
      m_maxLeaders(0),
      m_minLeaders(0),
      m_bonusLeaders(0),
      m_nationality(static_cast<countries_e>(0)) {
    InitPlayer();
}

void player_c::InitPlayer() {
    for (objectID_c& id : m_leaderPool) id = objectID_c();
    for (objectID_c& id : m_equipPool) id = objectID_c();
    std::memset(m_equipCounts, 0, sizeof m_equipCounts);
    for (objectID_c& id : m_roster) id = objectID_c();
    for (objectID_c& id : m_protos) id = objectID_c();
    for (auto& row : m_kitEquip)
        for (objectID_c& id : row) id = objectID_c();
    std::memset(m_kitCounts, 0, sizeof m_kitCounts);
    m_side = sideNone;
    std::memset(m_slotsPerTurn, 0, sizeof m_slotsPerTurn);
    // A fresh record starts in the attack stance and not active, since no other flag is set.
    m_flags = flagStanceAttack;
    std::memset(m_kills, 0, sizeof m_kills);
    std::memset(m_losses, 0, sizeof m_losses);
    m_targetUnitsKilled = 0;
    m_auxLeadersKilled = 0;
    m_exitedPrimary = 0;
    m_exitedSecondary = 0;
    m_scenarioScore = 0;
    std::memset(m_password, 0, sizeof m_password);
    m_leaderQuality = 100;
    m_badTriggered = 0;
    std::memset(m_reserved, 0, sizeof m_reserved);
}

// Copies a player for a new start rather than bit for bit. Kills and losses come along, while the
// score, target kills, auxiliary losses and exits restart at 0. Nationality, leader limits and
// leader quality keep what this record had.
void player_c::CopyPlayer(const player_c* from) {
    // Copying a record onto itself has to stop here, because entries are emptied before they are
    // read from the source.
    if (!from || from == this) return;
    // Each entry goes through its setter; an entry the setter refuses is left
    // empty rather than keeping what this record held before.
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i) {
        m_leaderPool[i] = objectID_c();
        // The final 1 also accepts leaders held in the refuge, which would otherwise be refused
        // and lost from the copy.
        SetLeaderID(i, from->m_leaderPool[i], 1);
    }
    for (unsigned short i = 0; i < kEquipPoolSlots; ++i) {
        m_equipPool[i] = objectID_c();
        SetEquipID(i, from->m_equipPool[i]);
        SetNumEquip(i, from->m_equipCounts[i]);
    }
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        m_roster[i] = objectID_c();
        SetUnitID(i, from->m_roster[i], 1);
    }
    for (unsigned short i = 0; i < kProtoSlots; ++i) SetProtoEquipID(i, from->m_protos[i]);
    for (int k = 0; k < kKits; ++k) {
        for (int c = 0; c < kKitClasses; ++c) {
            SetKitID(static_cast<kit_e>(k), c, from->m_kitEquip[k][c]);
            SetKitNum(static_cast<kit_e>(k), c, from->m_kitCounts[k][c]);
        }
    }
    if (!SetSide(from->GetSide())) m_side = sideNone;
    // Reads the stored allowance directly. GetMaxSlots would take off the source's auxiliary
    // losses, and as that count is reset below, the cut would become permanent in the copy.
    for (unsigned char turn = 0; turn < kTurnSlots; ++turn)
        if (!SetMaxSlots(from->m_slotsPerTurn[turn], turn)) m_slotsPerTurn[turn] = 0;
    for (int c = class1Infantry; c <= class9Bomber; ++c) {
        SetKills(c, from->GetKills(c));
        SetMyDead(c, from->GetMyDead(c));
    }
    m_targetUnitsKilled = 0;
    m_auxLeadersKilled = 0;
    m_exitedPrimary = 0;
    m_exitedSecondary = 0;
    // Only the active flag is carried over; the stance goes back to attack and the other flags are
    // dropped.
    m_flags = static_cast<uint8_t>((from->GetActive() ? flagActive : 0) | flagStanceAttack);
    m_scenarioScore = 0;
    std::memcpy(m_password, from->m_password, sizeof m_password);
    m_password[kPasswordSize - 1] = '\0';
}

// Accepts exactly 0 or 1, so another value is refused instead of being read as on.
signed char player_c::SetFlag(uint8_t bit, signed char on) {
    if (on != 0 && on != 1) return 0;
    m_flags = static_cast<uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    return 1;
}

// ---- Pools, roster, prototypes, kits.

signed char player_c::SetLeaderID(unsigned short i, objectID_c leader, signed char refugeYN) {
    if (i >= kPlayerLeaderSlots) return 0;
    // An empty id always passes, since that is how an entry is cleared. Any other must name a live
    // leader or, if the caller allows it, one in the refuge.
    if (leader.GetFullId() != 0 && !quorGetPointer_c().Leader(leader, 0) &&
        !(refugeYN && quorGetPointer_c().Refuge()->IsValidRefugeLeader(leader)))
        return 0;
    m_leaderPool[i] = leader;
    return 1;
}

objectID_c player_c::GetLeaderID(unsigned short i) const {
    return i < kPlayerLeaderSlots ? m_leaderPool[i] : objectID_c();
}

signed char player_c::SetEquipID(unsigned short i, objectID_c equipment) {
    if (i >= kEquipPoolSlots) return 0;
    if (equipment.GetFullId() != 0 && !quorGetPointer_c().Equip(equipment, 0)) return 0;
    m_equipPool[i] = equipment;
    return 1;
}

objectID_c player_c::GetEquipID(unsigned short i) const { return i < kEquipPoolSlots ? m_equipPool[i] : objectID_c(); }

signed char player_c::SetNumEquip(unsigned short i, unsigned char count) {
    if (i >= kEquipPoolSlots) return 0;
    m_equipCounts[i] = count;
    return 1;
}

unsigned char player_c::GetNumEquip(unsigned short i) const { return i < kEquipPoolSlots ? m_equipCounts[i] : 0; }

signed char player_c::SetUnitID(unsigned short i, objectID_c unit, signed char refugeYN) {
    if (i >= kPlayerUnitSlots) return 0;
    // The same rule as for leaders. DestroyUnit relies on the empty id being accepted when it
    // strikes a unit off the roster.
    if (unit.GetFullId() != 0 && !quorGetPointer_c().Unit(unit, 0) &&
        !(refugeYN && quorGetPointer_c().Refuge()->IsValidRefugeUnit(unit)))
        return 0;
    m_roster[i] = unit;
    return 1;
}

objectID_c player_c::GetUnitID(unsigned short i) const { return i < kPlayerUnitSlots ? m_roster[i] : objectID_c(); }

// Unlike the equipment pool, no lookup is made here. AddToAvailProto and others that read the
// entries must allow for an id that finds nothing.
signed char player_c::SetProtoEquipID(unsigned short i, objectID_c equipment) {
    if (i >= kProtoSlots) return 0;
    m_protos[i] = equipment;
    return 1;
}

objectID_c player_c::GetProtoEquipID(unsigned short i) const { return i < kProtoSlots ? m_protos[i] : objectID_c(); }

namespace {

// Callers turn plain integers into kit_e, so the kit is checked at both ends before it indexes a
// table.
bool KitInRange(int kit, int equipClass) { return kit >= 0 && kit < kNumKits && IsTableClassInRange(equipClass); }

}  // namespace

signed char player_c::SetKitID(kit_e kit, int equipClass, objectID_c equipment) {
    if (!KitInRange(kit, equipClass)) return 0;
    m_kitEquip[kit][equipClass] = equipment;
    return 1;
}

objectID_c player_c::GetKitID(kit_e kit, int equipClass) const {
    return KitInRange(kit, equipClass) ? m_kitEquip[kit][equipClass] : objectID_c();
}

signed char player_c::SetKitNum(kit_e kit, int equipClass, unsigned char count) {
    if (!KitInRange(kit, equipClass)) return 0;
    m_kitCounts[kit][equipClass] = count;
    return 1;
}

unsigned char player_c::GetKitNum(kit_e kit, int equipClass) const {
    return KitInRange(kit, equipClass) ? m_kitCounts[kit][equipClass] : 0;
}

// Adds to the entry that already holds this equipment, or else opens a new one. It returns 0 when
// the id is empty or no entry is free.
signed char player_c::AddToAvailEquip(objectID_c equipment, unsigned char n) {
    // No equipment is nothing to add: an empty id would take a free slot and
    // give it a count.
    if (equipment.GetFullId() == 0) return 0;
    int slot = -1;
    // Entries are matched by GetID alone, so empty ones are ruled out first; otherwise their
    // number could be taken for a match.
    for (int i = 0; i < kEquipPoolSlots && slot < 0; ++i)
        if (m_equipPool[i].GetFullId() != 0 && m_equipPool[i].GetID() == equipment.GetID()) slot = i;
    // Runs only when no match was found, and searches from the back. Free means a count of 0, so
    // an id still standing in such an entry is overwritten.
    for (int i = kEquipPoolSlots - 1; i >= 0 && slot < 0; --i)
        if (m_equipCounts[i] == 0) slot = i;
    if (slot < 0) return 0;
    m_equipPool[slot] = equipment;
    // The sum is made in a wider type and held at 255: 250 plus 10 gives 255, where a byte would
    // wrap to 4.
    const unsigned total = m_equipCounts[slot] + n;
    m_equipCounts[slot] = static_cast<uint8_t>(total > 255 ? 255 : total);
    return 1;
}

// Takes the first entry whose id finds no equipment, be it empty or out of date. Equal prototypes
// are not merged, so each grant uses an entry, and 0 means the list is full.
signed char player_c::AddToAvailProto(objectID_c equipment) {
    quorGetPointer_c access;
    for (objectID_c& slot : m_protos) {
        if (access.Equip(slot, 0)) continue;
        slot = equipment;
        return 1;
    }
    return 0;
}

// A full pool gives kPlayerLeaderSlots, one past the last index, so callers must compare before
// using it, as DoKillOrWoundLeader does. An id that no longer finds a leader counts as empty.
unsigned short player_c::FindEmptyLeaderAvailSlot() const {
    quorGetPointer_c access;
    for (unsigned short i = 0; i < kPlayerLeaderSlots; ++i)
        if (!access.Leader(m_leaderPool[i], 0)) return i;
    return kPlayerLeaderSlots;
}

// ---- Side, nationality, password.

signed char player_c::SetSide(side_e side) {
    if (side < sideNone || side > side1) return 0;
    m_side = side;
    return 1;
}

signed char player_c::SetNationality(countries_e nation) {
    // The value 0 that the constructor starts with is outside this range, so a nationality once
    // set cannot be cleared here.
    if (nation < 1 || nation > 5) return 0;
    m_nationality = nation;
    return 1;
}

signed char player_c::SetPassword(const char* password) {
    if (!password) return 0;
    // The search for the terminator stops at the buffer size, so a text without one is not read
    // further. A password that leaves no room for its terminator is refused, not cut short, and
    // the old one stays.
    const size_t length = strnlen(password, kPasswordSize);
    if (length >= static_cast<size_t>(kPasswordSize)) return 0;
    // Clearing the whole buffer first removes the tail of a longer old password and supplies the
    // terminator for the new one.
    std::memset(m_password, 0, sizeof m_password);
    std::memcpy(m_password, password, length);
    return 1;
}

// The caller's buffer must hold kPasswordSize bytes, as the whole field is copied whatever the
// length of the text.
void player_c::GetPassword(char* out) const {
    if (!out) return;
    std::memcpy(out, m_password, sizeof m_password);
    out[kPasswordSize - 1] = '\0';
}

// ---- The player in the game.

unsigned short player_c::WhatPlayerAmI() const {
    quorGetPointer_c accessor;
    // Compares addresses, not contents, so a copy of a player is not found and gets kMaxPlayers.
    // Callers that index by the result have to check for that value.
    for (unsigned short slot = 0; slot < kMaxPlayers; ++slot)
        if (accessor.Player(quorGetPointer_c::PlayerId(slot), 1) == this) return slot;
    return kMaxPlayers;
}

short player_c::GetMyColor() const { return quorGetPointer_c().GameInfo()->GetTheColor(WhatPlayerAmI()); }

namespace {

// Shared loop of the roster counts. Ids that no longer find a unit are skipped, so empty and
// outdated entries do not count.
template <class Test>
unsigned short CountRoster(const player_c& player, Test test) {
    quorGetPointer_c access;
    unsigned short count = 0;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* unit = access.Unit(player.GetUnitID(i), 0);
        if (unit && test(*unit)) ++count;
    }
    return count;
}

}  // namespace

unsigned short player_c::HowManySlotsInUse() const {
    return CountRoster(*this, [](const unit_c&) { return true; });
}

unsigned short player_c::HowManyReinforcements() const {
    return CountRoster(*this, [](const unit_c& u) { return u.GetUnitStatus() == statusReinforcement; });
}

signed char player_c::AnyUnitsOnMapYN() const {
    return CountRoster(*this, [](const unit_c& u) { return u.GetUnitStatus() == statusOnMap; }) > 0 ? 1 : 0;
}

// A defeated player answers 0 even while some of its units still stand on the map.
signed char player_c::DoesPlayerHaveOnBoardUnitsYN() const { return GetDefeatedYN() ? 0 : AnyUnitsOnMapYN(); }
