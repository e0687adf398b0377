/*
 * Holds what the play map keeps for one hex: units and move data by medium, and sighting,
 * screening and concentration by side. The setters here return 1 when they store, or 0 with
 * nothing changed when the side, medium or value is refused. The getters answer a bad index with a
 * fixed value instead of reading outside the arrays. Loading and saving share one field list, so
 * both follow the same order.
 */
#include "playHex_c.h"

#include "fileField.h"

namespace {

bool SideOk(int side) { return side == 0 || side == 1; }
bool MediumOk(int medium) { return medium == mediumGround || medium == mediumAir; }

}  // namespace

playHex_c::playHex_c()
    : m_spot{},
      m_spotByAir{},
      m_screenLevel{},
      m_flags(0),
      m_concentration{},
      m_moveData{0, 0},
      m_moveDir{0, 0},
      m_moveSpare{0, 0},
      m_continent(0),
      m_reserved{} {}

signed char playHex_c::SetUnitID(moveMedium_e medium, objectID_c unit) {
    if (!MediumOk(medium)) return 0;
    // An empty id passes and clears the place; any other must be a unit id whose string part is
    // idStrObject.
    if (unit.GetFullId() != 0 && (unit.GetType() != Unit || unit.GetString() != idStrObject)) return 0;
    m_unit[medium] = unit;
    return 1;
}

objectID_c playHex_c::GetUnitID(moveMedium_e medium) const { return MediumOk(medium) ? m_unit[medium] : objectID_c(); }

signed char playHex_c::SetSpotLevel(int side, int medium, unsigned char level) {
    if (!SideOk(side) || !MediumOk(medium)) return 0;
    // The array is indexed by medium first, although the arguments name the side first.
    m_spot[medium][side] = level;
    return 1;
}

unsigned char playHex_c::GetSpotLevel(int side, int medium) const {
    return (SideOk(side) && MediumOk(medium)) ? m_spot[medium][side] : 0;
}

signed char playHex_c::SetSpotByAir(int side, unsigned char level) {
    if (!SideOk(side)) return 0;
    m_spotByAir[side] = level;
    return 1;
}

unsigned char playHex_c::GetSpotByAir(int side) const { return SideOk(side) ? m_spotByAir[side] : 0; }

signed char playHex_c::SetScreenLevel(int side, unsigned char level) {
    if (!SideOk(side)) return 0;
    m_screenLevel[side] = level;
    return 1;
}

unsigned char playHex_c::GetScreenLevel(int side) const { return SideOk(side) ? m_screenLevel[side] : 0; }

signed char playHex_c::SetScreeningUnit(int side, objectID_c unit) {
    if (!SideOk(side)) return 0;
    m_screeningUnit[side] = unit;
    return 1;
}

objectID_c playHex_c::GetScreeningUnit(int side) const { return SideOk(side) ? m_screeningUnit[side] : objectID_c(); }

signed char playHex_c::SetFlag(uint8_t bit, signed char on) {
    if (on != 0 && on != 1) return 0;
    // bit is a mask, not a bit number: with m_flags at 5, turning mask 4 off leaves 1.
    m_flags = static_cast<uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    return 1;
}

signed char playHex_c::SetConcentration(int side, unsigned char value) {
    if (!SideOk(side)) return 0;
    m_concentration[side] = value;
    return 1;
}

unsigned char playHex_c::GetConcentration(int side) const { return SideOk(side) ? m_concentration[side] : 0; }

signed char playHex_c::IncConcentration(int side) {
    if (!SideOk(side)) return 0;
    // Held at 255, since one more would wrap to 0; the call still returns 1 there.
    if (m_concentration[side] < 255) ++m_concentration[side];
    return 1;
}

signed char playHex_c::SetMoveData(int medium, unsigned short data) {
    if (!MediumOk(medium)) return 0;
    m_moveData[medium] = data;
    return 1;
}

unsigned short playHex_c::GetMoveData(int medium) const { return MediumOk(medium) ? m_moveData[medium] : kNoMoveData; }

signed char playHex_c::SetMoveDir(int medium, unsigned char dir) {
    // 6 is allowed besides the directions 0 to 5, and is also what GetMoveDir answers for a bad
    // medium.
    if (!MediumOk(medium) || dir > 6) return 0;
    m_moveDir[medium] = dir;
    return 1;
}

unsigned char playHex_c::GetMoveDir(int medium) const { return MediumOk(medium) ? m_moveDir[medium] : 6; }

namespace {

// Each medium's move data, direction and spare byte go together.
template <class Stream, class Cell>
bool PlayHexFields(Stream& s, Cell& c) {
    // The order of these calls is the file layout. Moving, adding or dropping a field shifts
    // everything after it, and files saved earlier would no longer load correctly.
    s.Block(c.m_spot)
        .Block(c.m_spotByAir)
        .Block(c.m_screenLevel)(c.m_screeningUnit, c.m_flags)
        .Block(c.m_concentration)(c.m_continent, c.m_unit);
    for (int medium = 0; medium < 2; ++medium) s(c.m_moveData[medium], c.m_moveDir[medium], c.m_moveSpare[medium]);
    return s.Block(c.m_reserved).Ok();
}

}  // namespace

signed char playHex_c::LoadPlayHex(void* file) {
    fileField::reader_c in(AsFileHandle(file));
    return PlayHexFields(in, *this) ? 1 : 0;
}

signed char playHex_c::SavePlayHex(void* file) const {
    fileField::writer_c out(AsFileHandle(file));
    return PlayHexFields(out, *this) ? 1 : 0;
}
