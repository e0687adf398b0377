/*
 * Holds a unit's starting values, its status and the questions answered through its equipment,
 * which is looked up by id on each call.
 */
#include "unit_c.h"

#include <cstring>

#include "equipment_c.h"
#include "quorGetPointer_c.h"

unit_c::unit_c()
    : m_unitInfo(0),
      m_command{0, 0},
      m_status(statusNone),
      m_strength(0),
      m_suppression(0),
      m_attributesHit(0),
      m_timesRefitted(0),
      m_ammo(0),
      m_entrenchLevel(0),
      m_combats(0),
      m_location{0, 0},
      m_aiMission(0),
      m_aiFocus{0, 0},
      m_aiActivation(0),
      m_turnActivated(0),
      m_spare1{},
      m_aiStatus(0),
      m_aiBattleGroup(0),
      m_spare2{},
      m_curMove(0),
      m_replacementTurn(0),
      m_maxStrength(0),
      m_reserved{} {}

// A status out of range is refused with 0 and the old one stays.
signed char unit_c::SetUnitStatus(status_e status) {
    if (status < statusNone || status > kMaxStatus) return 0;
    m_status = status;
    return 1;
}

equipClassType_e unit_c::GetUnitEquipClass() const {
    // The 0 leaves out inactive equipment, so such a unit has classNone and is no air unit.
    const equipment_c* equipment = quorGetPointer_c().Equip(m_equipId, 0);
    return equipment ? equipment->GetEquipClass() : classNone;
}

signed char unit_c::IsAirUnitYN() const {
    equipClassType_e c = GetUnitEquipClass();
    return (c == classFighter || c == classBomber) ? 1 : 0;
}
