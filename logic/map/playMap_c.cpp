/*
 * Keeps the grid of play hexes and gives access to each by its map coordinate. The accessors go
 * through OnMapCell, so a hex off the map stores nothing and reads as a fixed answer. The unit
 * index can be rebuilt from the units' own locations, and the move data stored in the hexes is
 * what ReturnBestMove reads to say whether and by which medium a hex can be reached.
 * AddUnitToMovePath writes to the shared move-path record instead of the grid, while loading and
 * saving cover the whole grid.
 */
#include "playMap_c.h"
#include "hexGeometry.h"

#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "movePathInfo_t.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

namespace {

bool MediumOk(int medium) { return medium == mediumGround || medium == mediumAir; }

}  // namespace

playMap_c::playMap_c() : m_airfieldCount(0) {}

// The bounds are those of the fixed grid, not of the map in play, which OnMapCell tests. Hexes lie
// row by row, so (3, 2) is at kMapColumns * 2 + 3.
playHex_c* playMap_c::Cell(int x, int y) {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    return &m_hexes[kMapColumns * y + x];
}

const playHex_c* playMap_c::Cell(int x, int y) const {
    if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return nullptr;
    return &m_hexes[kMapColumns * y + x];
}

// The map's own shape comes from m_artMap, so the entire map must be reachable before any accessor
// that uses this is called. Callers must be ready for null.
playHex_c* playMap_c::OnMapCell(coord_t hex) {
    if (!quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex)) return nullptr;
    return Cell(hex.x, hex.y);
}

const playHex_c* playMap_c::OnMapCell(coord_t hex) const {
    if (!quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex)) return nullptr;
    return Cell(hex.x, hex.y);
}

// Returns true only when the level rose, which AlterSightingDuringMove uses to pick the hexes to
// test. The value is cut to 255 before the comparison; a bare cast would turn 300 into 44.
bool playMap_c::Raise(uint8_t& level, unsigned value) {
    if (value > 255) value = 255;
    if (value <= level) return false;
    level = static_cast<uint8_t>(value);
    return true;
}

// ---- Units.

signed char playMap_c::SetUnitID(coord_t hex, moveMedium_e medium, objectID_c unit) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetUnitID(medium, unit) : 0;
}

objectID_c playMap_c::GetUnitID(coord_t hex, moveMedium_e medium) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetUnitID(medium) : objectID_c();
}

// Takes the units' locations as the truth and derives the index from them. Every hex is emptied
// first, or units that have left would stay in it. If two units share a hex and medium, the one in
// the higher slot remains, as SetUnitID overwrites.
void playMap_c::FillUnitMap() {
    for (playHex_c& cell : m_hexes) {
        cell.m_unit[mediumGround] = objectID_c();
        cell.m_unit[mediumAir] = objectID_c();
    }
    quorGetPointer_c accessor;
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        const objectID_c id = quorGetPointer_c::UnitId(slot);
        const unit_c* unit = accessor.Unit(id, 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
        SetUnitID(unit->GetUnitLocation(), unit->IsAirUnitYN() ? mediumAir : mediumGround, id);
    }
}

// The hex itself counts as well as its neighbours, so the result can be one more than the number
// of directions. Only units indexed in the given medium are looked at.
unsigned char playMap_c::CountAdjacentEnemy(coord_t hex, moveMedium_e medium, side_e side) const {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    if (!map->m_artMap.IsHexOnMapYN(hex) || !MediumOk(medium)) return 0;
    unsigned count = 0;
    auto countAt = [&](coord_t at) {
        const unit_c* unit = access.Unit(GetUnitID(at, medium), 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap) return;
        // Only a unit of a real side (0 or 1) is anybody's enemy: one whose
        // owner has no side, as a damaged file can leave it, is not counted.
        const side_e unitSide = unit->GetUnitSide();
        if (IsSideInRange(unitSide) && unitSide != side) ++count;
    };
    countAt(hex);
    for (signed char dir = 0; dir < kNumDirections; ++dir) {
        coord_t next = hex;
        // next starts from hex again for each direction, because GetNewHex steps it in place.
        if (map->GetNewHex(dir, &next)) countAt(next);
    }
    return static_cast<unsigned char>(count);
}

// ---- Sighting levels.

signed char playMap_c::SetSpotLevel(coord_t hex, side_e side, moveMedium_e medium, unsigned char level) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetSpotLevel(side, medium, level) : 0;
}

unsigned char playMap_c::GetSpotLevel(coord_t hex, side_e side, moveMedium_e medium) const {
    const playHex_c* cell = OnMapCell(hex);
    // Off the map the answer is 0, the same as a cleared level, so a caller that must tell them
    // apart has to test the hex itself.
    return cell ? cell->GetSpotLevel(side, medium) : 0;
}

signed char playMap_c::SetSpotByAir(coord_t hex, side_e side, unsigned char level) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetSpotByAir(side, level) : 0;
}

unsigned char playMap_c::GetSpotByAir(coord_t hex, side_e side) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetSpotByAir(side) : 0;
}

signed char playMap_c::SetScreenLevel(coord_t hex, side_e side, unsigned char level) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetScreenLevel(side, level) : 0;
}

unsigned char playMap_c::GetScreenLevel(coord_t hex, side_e side) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetScreenLevel(side) : 0;
}

signed char playMap_c::SetScreeningUnit(coord_t hex, side_e side, objectID_c unit) {
    playHex_c* cell = OnMapCell(hex);
    if (!cell) return 0;
    // An empty id clears the screener without a check; any other must name an existing recon unit.
    // AlterSightingFromHex writes the field directly and does not pass through here, but
    // SetReconScreens has checked the class by then.
    if (unit.GetFullId() != 0) {
        const unit_c* screener = quorGetPointer_c().Unit(unit, 0);
        if (!screener || screener->GetUnitEquipClass() != class3Recon) return 0;
    }
    return cell->SetScreeningUnit(side, unit);
}

objectID_c playMap_c::GetScreeningUnit(coord_t hex, side_e side) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetScreeningUnit(side) : objectID_c();
}

// ---- Flags, concentrations, continents.

signed char playMap_c::SetCaptured(coord_t hex, signed char on) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetCaptured(on) : 0;
}

signed char playMap_c::SetDamaged(coord_t hex, signed char on) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetDamaged(on) : 0;
}

signed char playMap_c::CapturedYN(coord_t hex) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->CapturedYN() : 0;
}

signed char playMap_c::DamagedYN(coord_t hex) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->DamagedYN() : 0;
}

void playMap_c::ClearPlayMapFlags() {
    for (playHex_c& cell : m_hexes) cell.ClearFlags();
}

signed char playMap_c::SetConcentration(coord_t hex, unsigned char value, side_e side) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetConcentration(side, value) : 0;
}

unsigned char playMap_c::GetConcentration(coord_t hex, side_e side) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetConcentration(side) : 0;
}

signed char playMap_c::IncConcentration(coord_t hex, side_e side) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->IncConcentration(side) : 0;
}

void playMap_c::ClearConcentrations() {
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            // Only hexes on the map are cleared, whereas ClearPlayMapFlags goes over the whole
            // grid.
            if (playHex_c* cell = OnMapCell(HexAt(x, y))) {
                cell->SetConcentration(side0, 0);
                cell->SetConcentration(side1, 0);
            }
        }
    }
}

signed char playMap_c::SetContinent(coord_t hex, unsigned char continent) {
    playHex_c* cell = OnMapCell(hex);
    if (!cell) return 0;
    cell->SetContinent(continent);
    return 1;
}

unsigned char playMap_c::GetContinent(coord_t hex) const {
    const playHex_c* cell = OnMapCell(hex);
    // Off the map the answer is 255 rather than 0, since 0 is the value a new hex starts with.
    return cell ? cell->GetContinent() : 255;
}

// ---- Move maps.

signed char playMap_c::SetMoveData(coord_t hex, moveMedium_e medium, unsigned short data) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetMoveData(medium, data) : 0;
}

unsigned short playMap_c::GetMoveData(coord_t hex, moveMedium_e medium) const {
    const playHex_c* cell = OnMapCell(hex);
    return cell ? cell->GetMoveData(medium) : 0;
}

signed char playMap_c::AddMoveData(coord_t hex, moveMedium_e medium, unsigned short flags) {
    playHex_c* cell = OnMapCell(hex);
    if (!cell || !MediumOk(medium)) return 0;
    // Bits already set stay set, so the points in bits 0-6 survive as long as flags has none of
    // those bits.
    return cell->SetMoveData(medium, static_cast<unsigned short>(cell->GetMoveData(medium) | flags));
}

signed char playMap_c::ChangeMoveDataMove(coord_t hex, moveMedium_e medium, unsigned short points) {
    playHex_c* cell = OnMapCell(hex);
    // Points above 255 are refused, while 127 to 255 are accepted and held at 126.
    if (!cell || !MediumOk(medium) || points > 255) return 0;
    // Bits 0-6 hold 0..126 (127 is "cannot get there"); bit 7 is not touched.
    const unsigned short held = points > 126 ? 126 : points;
    // The old points are masked out before the new ones go in: 0x0185 given 10 points becomes
    // 0x018A, with bit 7 and the flag 0x0100 kept.
    return cell->SetMoveData(medium, static_cast<unsigned short>((cell->GetMoveData(medium) & ~0x7Fu) | held));
}

signed char playMap_c::ClearMoveFlag(coord_t hex, moveMedium_e medium, unsigned short flags) {
    playHex_c* cell = OnMapCell(hex);
    if (!cell || !MediumOk(medium)) return 0;
    // Only the named bits go: 0x8105 with flags 0x0100 becomes 0x8005.
    return cell->SetMoveData(medium, static_cast<unsigned short>(cell->GetMoveData(medium) & ~flags));
}

signed char playMap_c::SetMoveDir(coord_t hex, moveMedium_e medium, unsigned char dir) {
    playHex_c* cell = OnMapCell(hex);
    return cell ? cell->SetMoveDir(medium, dir) : 0;
}

unsigned char playMap_c::GetMoveDir(coord_t hex, moveMedium_e medium) const {
    const playHex_c* cell = OnMapCell(hex);
    // 6 is one past the six hex directions, so it must not be used as a step.
    return cell ? cell->GetMoveDir(medium) : 6;
}

// Prefers the ground: if the ground data allows the hex, the air data is not looked at, even if it
// holds more points. medium is written only on success, so otherwise the caller's value stands.
unsigned char playMap_c::ReturnBestMove(coord_t hex, moveMedium_e* medium) const {
    const playHex_c* cell = OnMapCell(hex);
    if (!cell) return kNoMovePoints;
    const unsigned short ground = cell->GetMoveData(mediumGround);
    // Either of these two bits rules the ground move out. The points returned are bits 0-6 alone,
    // so 0x0085 gives 5.
    if (ground != kNoMoveData && (ground & (0x0100u | 0x8000u)) == 0) {
        if (medium) *medium = mediumGround;
        return static_cast<unsigned char>(ground & 0x7F);
    }
    const unsigned short air = cell->GetMoveData(mediumAir);
    // An air move is ruled out by the same two bits and also by 0x0400.
    if (air != kNoMoveData && (air & (0x0100u | 0x0400u | 0x8000u)) == 0) {
        if (medium) *medium = mediumAir;
        return static_cast<unsigned char>(air & 0x7F);
    }
    return kNoMovePoints;
}

signed char playMap_c::IsHighlightMoveYN(coord_t hex) const {
    quorGetPointer_c access;
    // Without an active unit nothing is highlighted, even if the hexes still hold move data.
    if (!access.Unit(access.GameInfo()->GetActiveUnit(), 0)) return 0;
    return ReturnBestMove(hex, nullptr) != kNoMovePoints ? 1 : 0;
}

// Adds a unit to the list of those revealed and stretches the current section's first and last
// index over it. This needs currentSection and forwardYN to be set before the step's sighting
// runs, and firstRevealed to be -1, as MoveUnit does in its walk.
void playMap_c::AddUnitToMovePath(objectID_c unit) {
    movePathInfo_t* path = quorGetPointer_c().MovePath();
    // When the list is full the unit is not recorded, and neither the count nor the section
    // changes.
    if (path->revealedCount < 0 || path->revealedCount >= movePathInfo_t::kRevealed) return;
    const int16_t index = path->revealedCount;
    path->revealed[index] = unit;
    path->revealedCount = static_cast<int16_t>(index + 1);
    // By now the unit is in the list, and it stays there even if the section number is out of
    // range.
    if (path->currentSection >= movePathInfo_t::kSections) return;
    movePathSection_t& section = (path->forwardYN ? path->forward : path->moveBack)[path->currentSection];
    // A negative first index means none yet. Units stored at 3 and 4 during one step leave the
    // section with first 3 and last 4.
    if (section.firstRevealed < 0) section.firstRevealed = index;
    section.lastRevealed = index;
}

// ---- The file.

signed char playMap_c::LoadPlayMap(void* file) {
    // Goes column by column, although the grid is stored row by row, and reads all of it whatever
    // the size of the map. A failure stops the load at once, and the hexes read before it keep
    // their new contents.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            if (!Cell(x, y)->LoadPlayHex(file)) return 0;
    return 1;
}

signed char playMap_c::SavePlayMap(void* file) const {
    // The loops must run in the same order as in LoadPlayMap, because a hex's record does not say
    // which hex it belongs to.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            if (!Cell(x, y)->SavePlayHex(file)) return 0;
    return 1;
}
