/*
 * Holds the units standing in one hex, one place for ground and one for air.
 */
#include "playHex_c.h"

#include <cstring>

playHex_c::playHex_c()
    : m_spot{}, m_spotByAir{}, m_screenLevel{}, m_flags(0), m_concentration{}, m_moveData{0, 0}, m_moveDir{0, 0},
      m_continent(0), m_reserved{} {}

signed char playHex_c::SetUnitID(moveMedium_e medium, objectID_c unit) {
    if (medium != mediumGround && medium != mediumAir) return 0;
    // An id whose full value is 0 empties the place; other ids must be of type Unit and carry
    // idStrObject.
    if (unit.GetFullId() != 0 && (unit.GetType() != Unit || unit.GetString() != idStrObject)) return 0;
    m_unit[medium] = unit;
    return 1;
}

objectID_c playHex_c::GetUnitID(moveMedium_e medium) const {
    if (medium != mediumGround && medium != mediumAir) return objectID_c();
    return m_unit[medium];
}
