// A unit: one piece of equipment led by one leader and owned by one player.
// The record's field order and widths are shared with the main program, which
// reads status, equipment, player and location directly. So far this class
// holds the record, its empty state and the status, id and location reads
// that the game state and the map need; the unit rules build on it.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class unit_c {
public:
    // Ids 0, status 0: an empty slot.
    unit_c();

    // 0..4; anything else fails.
    signed char SetUnitStatus(status_e status);
    status_e GetUnitStatus() const { return m_status; }

    objectID_c GetUnitEquip() const { return m_equipId; }
    objectID_c GetUnitLeader() const { return m_leaderId; }
    objectID_c GetUnitPlayer() const { return m_playerId; }
    objectID_c GetUnitUnit() const { return m_ownId; }
    coord_t GetUnitLocation() const { return m_location; }

    // The equipment's class; 0 without equipment.
    equipClassType_e GetUnitEquipClass() const;
    // Class 8 or 9.
    signed char IsAirUnitYN() const;

public:
    // The record, in memory order.
    uint32_t m_unitInfo;
    uint32_t m_command[2];
    status_e m_status;
    uint8_t m_strength;
    uint8_t m_suppression;
    uint16_t m_attributesHit;
    uint8_t m_timesRefitted;
    uint8_t m_ammo;  // in half rounds
    uint8_t m_entrenchLevel;
    uint8_t m_combats;
    objectID_c m_equipId;
    objectID_c m_leaderId;
    objectID_c m_playerId;
    objectID_c m_ownId;
    coord_t m_location;
    int32_t m_aiMission;
    coord_t m_aiFocus;
    int32_t m_aiActivation;
    uint8_t m_turnActivated;
    uint8_t m_spare1[3];
    int32_t m_aiStatus;
    uint8_t m_aiBattleGroup;
    uint8_t m_spare2[3];
    uint8_t m_curMove;
    uint8_t m_replacementTurn;
    uint8_t m_maxStrength;
    uint8_t m_reserved[12];
};
