/*
 * Records which unit stands in the ground and air place of each hex. The single-hex calls ask the
 * art map before they index the row-by-row array. FillUnitMap rebuilds the places from the unit
 * table, so units need their status and location set before it runs.
 */
#include "playMap_c.h"

#include "entireMap_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

playHex_c* playMap_c::Cell(int x, int y) {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    return &m_hexes[kMapColumns * y + x];
}

const playHex_c* playMap_c::Cell(int x, int y) const {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    return &m_hexes[kMapColumns * y + x];
}

signed char playMap_c::SetUnitID(coord_t hex, moveMedium_e medium, objectID_c unit) {
    if (!quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex)) return 0;
    return Cell(hex.x, hex.y)->SetUnitID(medium, unit);
}

objectID_c playMap_c::GetUnitID(coord_t hex, moveMedium_e medium) const {
    if (!quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex)) return objectID_c();
    return Cell(hex.x, hex.y)->GetUnitID(medium);
}

void playMap_c::FillUnitMap() {
    // Emptying the places first keeps units that have moved or left from lingering.
    for (playHex_c& cell : m_hexes) {
        cell.m_unit[mediumGround] = objectID_c();
        cell.m_unit[mediumAir] = objectID_c();
    }
    quorGetPointer_c accessor;
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        objectID_c id(XC, Unit, 0, slot, idStrObject);
        const unit_c* unit = accessor.Unit(id, 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
        // When two units share a hex and medium, the higher slot stays: of slots 3 and 7, 7 is
        // kept.
        SetUnitID(unit->GetUnitLocation(), unit->IsAirUnitYN() ? mediumAir : mediumGround, id);
    }
}

void playMap_c::ClearPlayMapFlags() {
    for (playHex_c& cell : m_hexes) cell.ClearFlags();
}
