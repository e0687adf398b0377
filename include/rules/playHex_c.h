// One hex of the play map: the state that changes during play (sighting,
// recon screens, the units standing on it, move results, capture and damage
// flags, concentration marks, continent). The cell checks its own ranges
// (side, medium, values); which hexes are on the map is the map's concern.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class playHex_c {
public:
    static constexpr uint32_t kRecordSize = 40;

    enum : uint8_t { flagCaptured = 1u << 0, flagDamaged = 1u << 1 };

    // No screening units, no units, not captured, not damaged.
    playHex_c();

    // Only unit ids (type Unit, string 0) or 0; a medium other than 0 and 1
    // fails or gives 0.
    signed char SetUnitID(moveMedium_e medium, objectID_c unit);
    objectID_c GetUnitID(moveMedium_e medium) const;

    // Sighting by side (and medium); 0 for a side or medium out of range.
    signed char SetSpotLevel(int side, int medium, unsigned char level);
    unsigned char GetSpotLevel(int side, int medium) const;
    signed char SetSpotByAir(int side, unsigned char level);
    unsigned char GetSpotByAir(int side) const;
    signed char SetScreenLevel(int side, unsigned char level);
    unsigned char GetScreenLevel(int side) const;
    // The id is not checked here.
    signed char SetScreeningUnit(int side, objectID_c unit);
    objectID_c GetScreeningUnit(int side) const;

    // Only 0 and 1.
    signed char SetCaptured(signed char on) { return SetFlag(flagCaptured, on); }
    signed char SetDamaged(signed char on) { return SetFlag(flagDamaged, on); }
    signed char CapturedYN() const { return (m_flags & flagCaptured) ? 1 : 0; }
    signed char DamagedYN() const { return (m_flags & flagDamaged) ? 1 : 0; }
    // Clears captured and damaged; any other bit of the byte, as read from a
    // file, is kept.
    void ClearFlags() { m_flags = static_cast<uint8_t>(m_flags & ~(flagCaptured | flagDamaged)); }

    signed char SetConcentration(int side, unsigned char value);
    unsigned char GetConcentration(int side) const;
    // Held at 255.
    signed char IncConcentration(int side);

    void SetContinent(unsigned char continent) { m_continent = continent; }
    unsigned char GetContinent() const { return m_continent; }

    // Move data: bits 0-6 the points left on arrival, bits 8-15 flags;
    // 65535 for a medium out of range.
    signed char SetMoveData(int medium, unsigned short data);
    unsigned short GetMoveData(int medium) const;
    // 0..6; 6 for a medium out of range.
    signed char SetMoveDir(int medium, unsigned char dir);
    unsigned char GetMoveDir(int medium) const;

    // One 40-byte cell record in its disk order; stored as read. 0 at the
    // first short transfer.
    signed char LoadPlayHex(void* file);
    signed char SavePlayHex(void* file) const;

private:
    signed char SetFlag(uint8_t bit, signed char on);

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
    uint8_t m_moveSpare[2];  // the spare byte after each move direction
    uint8_t m_continent;
    uint8_t m_reserved[4];
};
