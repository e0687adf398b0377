// One hex of the play map: the state that changes during play (sighting,
// recon screens, the units standing on it, move results, capture and damage
// flags, concentration marks, continent). So far this class holds the record
// and the unit and flag operations that the game state needs; sighting,
// move maps and the file build on it.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class playHex_c {
public:
    static constexpr uint32_t kRecordSize = 40;

    enum : uint8_t { flagCaptured = 1u << 0, flagDamaged = 1u << 1 };

    playHex_c();

    // Only unit ids (type Unit, string 0) or 0; a medium other than 0 and 1
    // fails or gives 0.
    signed char SetUnitID(moveMedium_e medium, objectID_c unit);
    objectID_c GetUnitID(moveMedium_e medium) const;

    void ClearFlags() { m_flags = 0; }

public:
    uint8_t m_spot[2][kSides];  // [medium][side]
    uint8_t m_spotByAir[kSides];
    uint8_t m_screenLevel[kSides];
    objectID_c m_screeningUnit[kSides];
    uint8_t m_flags;
    uint8_t m_concentration[kSides];
    objectID_c m_unit[2];  // by medium
    uint16_t m_moveData[2];
    uint8_t m_moveDir[2];
    uint8_t m_continent;
    uint8_t m_reserved[4];
};
