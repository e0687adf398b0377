// One equipment type (a tank model, a gun, an aircraft): its class, combat
// values, ranges, movement and supply, and when it becomes available. The
// record is 64 bytes, laid out in memory as in the equipment file; it is
// still read and written field by field.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class equipment_c {
public:
    static constexpr uint32_t kRecordSize = 64;

    equipment_c();

    // Flag bits.
    enum : uint32_t {
        flagActive = 1u << 0,
        flagIgnoreEntrench = 1u << 1,
        flagRiverAssault = 1u << 2,
        flagTargetUnit = 1u << 3,
        flagParatroop = 1u << 5,
        flagAirTransportable = 1u << 6,
        flagTowed = 1u << 7,
        kUsedFlags = 0xEFu
    };

    signed char SetActive(signed char on) { return SetFlag(flagActive, on); }
    signed char SetIgnoreEntrench(signed char on) { return SetFlag(flagIgnoreEntrench, on); }
    signed char SetRiverAssault(signed char on) { return SetFlag(flagRiverAssault, on); }
    signed char SetParatroop(signed char on) { return SetFlag(flagParatroop, on); }
    signed char SetAirTransportable(signed char on) { return SetFlag(flagAirTransportable, on); }
    signed char SetTowed(signed char on) { return SetFlag(flagTowed, on); }
    signed char SetTargetUnit(signed char on) { return SetFlag(flagTargetUnit, on); }

    signed char IsActiveYN() const { return GetFlag(flagActive); }
    signed char IgnoreEntrenchYN() const { return GetFlag(flagIgnoreEntrench); }
    signed char IsRiverAssaulterYN() const { return GetFlag(flagRiverAssault); }
    signed char IsParatroopYN() const { return GetFlag(flagParatroop); }
    signed char IsAirTransportableYN() const { return GetFlag(flagAirTransportable); }
    signed char IsTowedYN() const { return GetFlag(flagTowed); }
    signed char IsTargetUnitYN() const { return GetFlag(flagTargetUnit); }

    signed char SetName(objectID_c id);
    signed char SetDescription(objectID_c id);
    signed char SetEquipClass(equipClassType_e c);
    signed char SetAttribute(attributes_e which, unsigned char value);
    signed char SetAttack(targetType_e which, unsigned char value);
    signed char SetDefense(attackFrom_e which, unsigned char value);
    signed char SetDefenseType(targetType_e type);
    signed char SetMoveMode(moveMode_e mode);
    signed char SetNation(countries_e nation);
    signed char SetYearAvail(unsigned char year);
    signed char SetMonthAvail(unsigned char month);
    signed char SetCloseCombat(unsigned char v) {
        m_closeCombat = v;
        return 1;
    }
    signed char SetFiringRange(unsigned char v) {
        m_firingRange = v;
        return 1;
    }
    signed char SetSpottingRange(unsigned char v) {
        m_spottingRange = v;
        return 1;
    }
    signed char SetProfile(unsigned char v) {
        m_profile = v;
        return 1;
    }
    signed char SetMaxMove(unsigned char v) {
        m_maxMove = v;
        return 1;
    }
    signed char SetMaxAmmo(unsigned char v) {
        m_maxAmmo = v;
        return 1;
    }

    unsigned char GetAttribute(int which) const { return (which >= 0 && which < 2) ? m_attributes[which] : 0; }
    unsigned char GetAttack(int which) const { return (which >= 0 && which < 3) ? m_attack[which] : 0; }
    unsigned char GetDefense(int which) const { return (which >= 0 && which < 3) ? m_defense[which] : 0; }

    objectID_c GetName() const { return m_name; }
    objectID_c GetDescription() const { return m_description; }
    equipClassType_e GetEquipClass() const { return m_class; }
    unsigned char GetCloseCombat() const { return m_closeCombat; }
    targetType_e GetDefenseType() const { return m_defenseType; }
    unsigned char GetFiringRange() const { return m_firingRange; }
    unsigned char GetSpottingRange() const { return m_spottingRange; }
    unsigned char GetProfile() const { return m_profile; }
    moveMode_e GetMoveMode() const { return m_moveMode; }
    unsigned char GetMaxMove() const { return m_maxMove; }
    unsigned char GetMaxAmmo() const { return m_maxAmmo; }
    countries_e GetNation() const { return m_nation; }
    unsigned char GetYearAvail() const { return m_yearAvail; }
    unsigned char GetMonthAvail() const { return m_monthAvail; }
    uint32_t GetFlags() const { return m_flags; }

    // Copies every field of another record, its used flag bits included; the
    // unused bytes and unused flag bits of this record are kept.
    void CopyEquipRecord(const equipment_c* from);

    // The transport that carries this equipment, by nation, side, move mode
    // and air or ground (owner 1, type Equip).
    objectID_c GetTransportID(signed char airYN, side_e side) const;
    // Takes the attacks, defences, close combat and defence type of the
    // transport; 0 and nothing changed when the transport's slot is not active.
    signed char CopyTransportEquip(signed char airYN, side_e side);

    // Values on the 0..20 scale of the information card.
    unsigned char GetDisplaySoftAttack() const { return GroundScale(m_attack[targetSoft]); }
    unsigned char GetDisplayAttack() const { return GroundScale(m_attack[targetHard]); }
    unsigned char GetDisplayDefense() const { return GroundScale(m_defense[fromGround]); }
    unsigned char GetDisplayAirAttack() const { return AirScale(m_attack[targetAir]); }
    unsigned char GetDisplayAirDefense() const { return AirScale(m_defense[fromAir]); }

    // One 64-byte record from or to an open file handle, field by field; the
    // fields are stored as read. 0 at the first short transfer.
    signed char LoadEquipRecord(void* file);
    signed char SaveEquipRecord(void* file) const;

    // Reads an equipment file (a sequence of 64-byte records, at most 1000)
    // into the equipment table: record i is copied into slot i with
    // CopyEquipRecord, record 0 is not used, and a trailing part record is
    // ignored. Returns the number of whole records read.
    static uint32_t LoadEquipmentTable(void* file);

private:
    signed char SetFlag(uint32_t bit, signed char on);
    signed char GetFlag(uint32_t bit) const { return (m_flags & bit) ? 1 : 0; }
    static unsigned char GroundScale(unsigned char v);
    static unsigned char AirScale(unsigned char v);

public:
    // The record, in file order (offsets in the comments).
    uint32_t m_flags;               // 0
    objectID_c m_name;              // 4
    objectID_c m_description;       // 8
    equipClassType_e m_class;       // 12
    unsigned char m_attributes[2];  // 16
    unsigned char m_attack[3];      // 18
    unsigned char m_defense[3];     // 21
    unsigned char m_closeCombat;    // 24
    unsigned char m_unused25[3];    // 25
    targetType_e m_defenseType;     // 28
    unsigned char m_firingRange;    // 32
    unsigned char m_spottingRange;  // 33
    unsigned char m_profile;        // 34
    unsigned char m_unused35;       // 35
    moveMode_e m_moveMode;          // 36
    unsigned char m_maxMove;        // 40
    unsigned char m_maxAmmo;        // 41
    unsigned char m_unused42[2];    // 42
    countries_e m_nation;           // 44
    unsigned char m_yearAvail;      // 48
    unsigned char m_monthAvail;     // 49
    unsigned char m_unused50[14];   // 50
};

static_assert(sizeof(equipment_c) == equipment_c::kRecordSize);
