/*
 * Keeps one equipment record: its defaults, checked changes, copying, display scaling, transport
 * lookup and file form. A setter returns 1 when it has stored the value and 0 when it refuses,
 * leaving the field as it was. Loading writes the fields directly without going through the
 * setters. The table loader reads each record into a temporary and then copies it into the shared
 * entry reached through quorGetPointer_c, which is also where transport equipment is looked up.
 */
#include "equipment_c.h"

#include <cstddef>
#include <cstring>

#include "fileField.h"
#include "quorGetPointer_c.h"

// Year and month start at 0, a value their setters refuse, so once set they cannot be put back to
// 0 that way.
equipment_c::equipment_c()
    : m_flags(0),
      m_class(static_cast<equipClassType_e>(1)),
      m_attributes{3, 3},
      m_attack{10, 5, 1},
      m_defense{10, 10, 10},
      m_closeCombat(10),
      m_unused25{},
      m_defenseType(targetSoft),
      m_firingRange(1),
      m_spottingRange(1),
      m_profile(2),
      m_unused35(0),
      m_moveMode(static_cast<moveMode_e>(1)),
      m_maxMove(8),
      m_maxAmmo(100),
      m_unused42{},
      m_nation(static_cast<countries_e>(4)),
      m_yearAvail(0),
      m_monthAvail(0),
      m_unused50{} {}

// The switch must be exactly 0 or 1. Another non-zero value such as 2 is refused and does not
// count as on.
signed char equipment_c::SetFlag(uint32_t bit, signed char on) {
    if (on != 0 && on != 1) return 0;
    m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
    return 1;
}

// An id of zero is accepted and clears the name; any other must be an equipment id that carries
// the name string.
signed char equipment_c::SetName(objectID_c id) {
    if (id.GetFullId() != 0 && (id.GetType() != Equip || id.GetString() != idStrName)) return 0;
    m_name = id;
    return 1;
}

signed char equipment_c::SetDescription(objectID_c id) {
    if (id.GetFullId() != 0 && (id.GetType() != Equip || id.GetString() != idStrSecond)) return 0;
    m_description = id;
    return 1;
}

signed char equipment_c::SetEquipClass(equipClassType_e c) {
    if (!IsEquipClassInRange(c)) return 0;
    m_class = c;
    return 1;
}

// Both ends are tested because an enum can hold a cast value outside its list, which would index
// past the two entries. The value itself must fit 0..15.
signed char equipment_c::SetAttribute(attributes_e which, unsigned char value) {
    if (which < 0 || which > 1 || value > 15) return 0;
    m_attributes[which] = value;
    return 1;
}

signed char equipment_c::SetAttack(targetType_e which, unsigned char value) {
    if (which < 0 || which > 2) return 0;
    m_attack[which] = value;
    return 1;
}

signed char equipment_c::SetDefense(attackFrom_e which, unsigned char value) {
    if (which < 0 || which > 2) return 0;
    m_defense[which] = value;
    return 1;
}

signed char equipment_c::SetDefenseType(targetType_e type) {
    if (type < 0 || type > 2) return 0;
    m_defenseType = type;
    return 1;
}

signed char equipment_c::SetMoveMode(moveMode_e mode) {
    if (!IsMoveModeInRange(mode)) return 0;
    m_moveMode = mode;
    return 1;
}

signed char equipment_c::SetNation(countries_e nation) {
    if (!IsNationInRange(nation)) return 0;
    m_nation = nation;
    return 1;
}

signed char equipment_c::SetYearAvail(unsigned char year) {
    if (year < 20 || year > 48) return 0;
    m_yearAvail = year;
    return 1;
}

signed char equipment_c::SetMonthAvail(unsigned char month) {
    if (month < 1 || month > 12) return 0;
    m_monthAvail = month;
    return 1;
}

// Only the flag bits in kUsedFlags are taken over; the other bits and the unused fields keep the
// target's own contents. A new field must be added here by hand, or table loading will drop it.
void equipment_c::CopyEquipRecord(const equipment_c* from) {
    if (!from || from == this) return;
    m_flags = (m_flags & ~static_cast<uint32_t>(kUsedFlags)) | (from->m_flags & kUsedFlags);
    m_name = from->m_name;
    m_description = from->m_description;
    m_class = from->m_class;
    std::memcpy(m_attributes, from->m_attributes, sizeof m_attributes);
    std::memcpy(m_attack, from->m_attack, sizeof m_attack);
    std::memcpy(m_defense, from->m_defense, sizeof m_defense);
    m_closeCombat = from->m_closeCombat;
    m_defenseType = from->m_defenseType;
    m_firingRange = from->m_firingRange;
    m_spottingRange = from->m_spottingRange;
    m_profile = from->m_profile;
    m_moveMode = from->m_moveMode;
    m_maxMove = from->m_maxMove;
    m_maxAmmo = from->m_maxAmmo;
    m_nation = from->m_nation;
    m_yearAvail = from->m_yearAvail;
    m_monthAvail = from->m_monthAvail;
}

// The record is laid out in memory as in the equipment file.
static_assert(offsetof(equipment_c, m_class) == 12);
// These checks stop the build when a field is added, removed or resized so that a later one moves.
static_assert(offsetof(equipment_c, m_closeCombat) == 24);
static_assert(offsetof(equipment_c, m_defenseType) == 28);
static_assert(offsetof(equipment_c, m_moveMode) == 36);
static_assert(offsetof(equipment_c, m_nation) == 44);
static_assert(offsetof(equipment_c, m_unused50) == 50);

namespace {

// Transport equipment numbers by nation index 0..4.
constexpr unsigned short kAirTransport[kMaxNation] = {17, 12, 4, 6, 4};
// A row index is the nation number less one, so nation 1 reads the first entry.
constexpr unsigned short kGroundTransportMode0[kMaxNation] = {18, 11, 2, 5, 1};
constexpr unsigned short kGroundTransportMode34[kMaxNation] = {20, 16, 2, 13, 1};
constexpr unsigned short kGroundTransportOther[kMaxNation] = {19, 15, 3, 7, 1};

}  // namespace

// Air transport depends on the nation alone, ground transport also on the move mode. Nation 2 has
// index 1: by air it gets number 12, by ground with move mode 3 it gets 16.
objectID_c equipment_c::GetTransportID(signed char airYN, side_e side) const {
    int index;
    if (m_nation >= 1 && m_nation <= kMaxNation) {
        index = m_nation - 1;
    } else {
        // A nation outside the tables borrows a row by side: index 3 for side0, otherwise index 0.
        index = (side == side0) ? 3 : 0;
    }
    unsigned short number;
    if (airYN) {
        number = kAirTransport[index];
    } else if (m_moveMode == 0) {
        number = kGroundTransportMode0[index];
    } else if (m_moveMode == 3 || m_moveMode == 4) {
        number = kGroundTransportMode34[index];
    } else {
        number = kGroundTransportOther[index];
    }
    return objectID_c(XA, Equip, 0, number, idStrObject);
}

// The combat values are overwritten in place and not kept, while class, movement and name stay. A
// caller that needs the old values must work on a copy. If the transport is not found, nothing
// changes.
signed char equipment_c::CopyTransportEquip(signed char airYN, side_e side) {
    const equipment_c* transport = quorGetPointer_c().Equip(GetTransportID(airYN, side), 0);
    if (!transport) return 0;
    std::memcpy(m_attack, transport->m_attack, sizeof m_attack);
    std::memcpy(m_defense, transport->m_defense, sizeof m_defense);
    m_closeCombat = transport->m_closeCombat;
    m_defenseType = transport->m_defenseType;
    return 1;
}

// Rounds to the nearest step on a scale where 28 shows as 20: 10 gives 214 / 28 = 7. Zero stays
// zero, and larger values are held at 20.
unsigned char equipment_c::GroundScale(unsigned char v) {
    if (v == 0) return 0;
    unsigned shown = (v * 20u + 14u) / 28u;
    if (shown == 0) shown = 1;
    return static_cast<unsigned char>(shown > 20 ? 20 : shown);
}

// The same rounding with 25 as the full mark: 10 gives 212 / 25 = 8.
unsigned char equipment_c::AirScale(unsigned char v) {
    if (v == 0) return 0;
    unsigned shown = (v * 20u + 12u) / 25u;
    if (shown == 0) shown = 1;
    return static_cast<unsigned char>(shown > 20 ? 20 : shown);
}

namespace {

// Reading and writing share this one list, so their field order cannot drift apart. The unused
// fields must stay in it, since leaving one out would shift everything after it in the file.
template <class Stream, class Equipment>
bool EquipmentFields(Stream& s, Equipment& e) {
    return s(e.m_flags, e.m_name, e.m_description, e.m_class)
        .Block(e.m_attributes)
        .Block(e.m_attack)
        .Block(e.m_defense)(e.m_closeCombat)
        .Block(e.m_unused25)(e.m_defenseType, e.m_firingRange, e.m_spottingRange, e.m_profile, e.m_unused35,
                             e.m_moveMode, e.m_maxMove, e.m_maxAmmo)
        .Block(e.m_unused42)(e.m_nation, e.m_yearAvail, e.m_monthAvail)
        .Block(e.m_unused50)
        .Ok();
}

}  // namespace

signed char equipment_c::LoadEquipRecord(void* file) {
    fileField::reader_c in(AsFileHandle(file));
    return EquipmentFields(in, *this) ? 1 : 0;
}

signed char equipment_c::SaveEquipRecord(void* file) const {
    fileField::writer_c out(AsFileHandle(file));
    return EquipmentFields(out, *this) ? 1 : 0;
}

uint32_t equipment_c::LoadEquipmentTable(void* file) {
    quorGetPointer_c accessor;
    uint32_t count = 0;
    while (count < static_cast<uint32_t>(kMaxEquipment)) {
        // A record that breaks off halfway spoils only this temporary, and the table entry keeps
        // its contents.
        equipment_c record;
        if (!record.LoadEquipRecord(file)) break;
        // Record 0 is read and counted but not stored. A file of three records fills entries 1 and
        // 2 and returns 3.
        if (count > 0)
            accessor.Equip(objectID_c(XA, Equip, 0, static_cast<unsigned short>(count), idStrObject), 1)
                ->CopyEquipRecord(&record);
        ++count;
    }
    return count;
}
