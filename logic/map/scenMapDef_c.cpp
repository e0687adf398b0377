/*
 * Reads and writes the scenario's per-hex data by map coordinate. The setters and getters first
 * resolve the coordinate through OnMapCell, which asks the art map whether the hex exists, and
 * then hand the work to the scenarioHex_c found there. An off-map hex makes a setter return 0 and
 * a getter give an empty value. Initialising, loading and saving walk the whole grid column by
 * column instead. The art map must be in place before the calls that consult it; loading and
 * saving do not.
 */
#include "scenMapDef_c.h"
#include "hexGeometry.h"

#include "entireMap_c.h"
#include "quorGetPointer_c.h"

namespace {

const artMapDef_c& ArtMap() { return quorGetPointer_c().Map()->m_artMap; }

}  // namespace

// Rows are stored one after another, hence kMapColumns * y + x. The range test matters because an
// x past the last column would otherwise land in the next row.
scenarioHex_c* scenMapDef_c::Cell(int x, int y) {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    return &m_hexes[kMapColumns * y + x];
}

const scenarioHex_c* scenMapDef_c::Cell(int x, int y) const {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    return &m_hexes[kMapColumns * y + x];
}

// Null means either that the art map rejects the hex or that it lies outside the array.
scenarioHex_c* scenMapDef_c::OnMapCell(coord_t hex) {
    return ArtMap().IsHexOnMapYN(hex) ? Cell(hex.x, hex.y) : nullptr;
}

const scenarioHex_c* scenMapDef_c::OnMapCell(coord_t hex) const {
    return ArtMap().IsHexOnMapYN(hex) ? Cell(hex.x, hex.y) : nullptr;
}

signed char scenMapDef_c::SetOwnership(coord_t hex, objectID_c player, side_e side) {
    scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetOwnership(player, side) : 0;
}

signed char scenMapDef_c::SetOriginalOwnership(coord_t hex, objectID_c player, side_e side) {
    scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetOriginalOwnership(player, side) : 0;
}

// Shared by both trigger setters; the good argument picks which of the two triggers is changed.
signed char scenMapDef_c::SetTrigger(coord_t hex, signed char on, bool good) {
    scenarioHex_c* cell = OnMapCell(hex);
    if (!cell || (on != 0 && on != 1)) return 0;
    // A trigger may be switched on only where the hex has a victory mark or conquerable terrain. A
    // refusal still changes the hex: the same trigger is cleared before 0 is returned, so one set
    // earlier does not survive. Switching off skips this test.
    if (on && !cell->HasVictoryMarkYN() && !ArtMap().IsConquerableTerrainYN(hex)) {
        if (good)
            cell->SetGoodTrigger(0);
        else
            cell->SetBadTrigger(0);
        return 0;
    }
    return good ? cell->SetGoodTrigger(on) : cell->SetBadTrigger(on);
}

signed char scenMapDef_c::SetBadTrigger(coord_t hex, signed char on) { return SetTrigger(hex, on, false); }
signed char scenMapDef_c::SetGoodTrigger(coord_t hex, signed char on) { return SetTrigger(hex, on, true); }

signed char scenMapDef_c::SetHexStatus(coord_t hex, vicHex_e status, signed char flag) {
    scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetHexStatus(status, flag) : 0;
}

signed char scenMapDef_c::SetDeployHex(coord_t hex, objectID_c player) {
    scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetDeployHex(player) : 0;
}

signed char scenMapDef_c::SetReinforceHex(coord_t hex, objectID_c player) {
    scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetReinforceHex(player) : 0;
}

signed char scenMapDef_c::SetExitHex(coord_t hex, objectID_c player) {
    scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetExitHex(player) : 0;
}

// Either out pointer may be null. Off the map the side is sideNone, which a hex on the map does
// not report, since its side comes from a single bit.
void scenMapDef_c::GetOwnership(coord_t hex, objectID_c* player, side_e* side) const {
    if (const scenarioHex_c* cell = OnMapCell(hex)) {
        cell->GetOwnership(player, side);
        return;
    }
    if (player) *player = objectID_c();
    if (side) *side = sideNone;
}

void scenMapDef_c::GetOriginalOwnership(coord_t hex, objectID_c* player, side_e* side) const {
    if (const scenarioHex_c* cell = OnMapCell(hex)) {
        cell->GetOriginalOwnership(player, side);
        return;
    }
    if (player) *player = objectID_c();
    if (side) *side = sideNone;
}

void scenMapDef_c::GetHexStatus(coord_t hex, vicHex_e* status, signed char* flag) const {
    if (const scenarioHex_c* cell = OnMapCell(hex)) {
        cell->GetHexStatus(status, flag);
        return;
    }
    // These are also the values of an unmarked hex, so the caller cannot tell the two cases apart.
    if (status) *status = vicNone;
    if (flag) *flag = 0;
}

signed char scenMapDef_c::IsBadTriggerYN(coord_t hex) const {
    const scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->IsBadTriggerYN() : 0;
}

signed char scenMapDef_c::IsGoodTriggerYN(coord_t hex) const {
    const scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->IsGoodTriggerYN() : 0;
}

objectID_c scenMapDef_c::GetDeployHex(coord_t hex) const {
    const scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetDeployHex() : objectID_c();
}

objectID_c scenMapDef_c::GetReinforceHex(coord_t hex) const {
    const scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetReinforceHex() : objectID_c();
}

objectID_c scenMapDef_c::GetExitHex(coord_t hex) const {
    const scenarioHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetExitHex() : objectID_c();
}

void scenMapDef_c::InitScenMap() {
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            coord_t hex = HexAt(x, y);
            // Grid cells that the art map does not count as part of the map keep whatever they
            // held.
            if (ArtMap().IsHexOnMapYN(hex)) Cell(x, y)->InitScenarioHex();
        }
}

// The hexes carry no coordinates in the file, so the column-by-column order here must stay the
// same as in SaveScenMap. Cells off the map are read too. A failed read returns 0 at once and
// leaves the hexes read so far overwritten.
signed char scenMapDef_c::LoadScenMap(void* file, signed char savedGameYN) {
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            scenarioHex_c* cell = Cell(x, y);
            if (!cell->LoadScenarioHex(file)) return 0;
            if (!savedGameYN) {
                // A scenario starts with every hex held by its original owner.
                cell->m_originalOwner = cell->m_owner;
                // Copies the owner's side bit onto the original-side bit. The latter is cleared
                // first, so that a value read from the file cannot linger, and the remaining bits
                // stay as loaded.
                cell->m_bits = static_cast<uint16_t>(
                    (cell->m_bits & ~scenarioHex_c::bitOriginalSide) |
                    ((cell->m_bits & scenarioHex_c::bitOwnerSide) ? scenarioHex_c::bitOriginalSide : 0));
            }
        }
    return 1;
}

// The first failed write ends the save with 0, leaving the hexes before it already written.
signed char scenMapDef_c::SaveScenMap(void* file) const {
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            if (!Cell(x, y)->SaveScenarioHex(file)) return 0;
    return 1;
}
