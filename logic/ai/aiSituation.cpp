// The picture of the battlefield the opponent builds at the start of its
// turn: the value hexes each side owns, where each side's ground forces are
// concentrated, how far every hex is from the nearest enemy ground and air
// unit, and the hex tests the later phases ask.
#include <cstdlib>

#include "aiCommon.h"
#include "tfai_c.h"

namespace {

// The distance-map cell of a hex (column x 34 + row); -1 outside the table.
int DistanceCell(coord_t hex) {
    if (hex.x < 0 || hex.x >= kMapColumns || hex.y < 0 || hex.y >= kMapRows) return -1;
    return hex.x * kMapRows + hex.y;
}

// The side of the hex's owner when it is a player in use of side 0 or 1;
// -1 otherwise.
side_e OwnerSide(coord_t hex) {
    objectID_c owner;
    side_e side = sideNone;
    ai::Map()->m_scenMap.GetOwnership(hex, &owner, &side);
    if (!quorGetPointer_c().Player(owner, 0) || !IsSideInRange(side)) return sideNone;
    return side;
}

vicHex_e HexStatus(coord_t hex) {
    vicHex_e status = vicNone;
    signed char flag = 0;
    ai::Map()->m_scenMap.GetHexStatus(hex, &status, &flag);
    return status;
}

bool IsAirfield(coord_t hex) { return ai::Map()->m_artMap.GetTerrainId(hex) == terrainAirfield; }

// A hex that holds its place in a value-hex list that cannot take every
// owned hex: a victory hex or an airfield.
bool KeepsItsPlace(coord_t hex) { return HexStatus(hex) != vicNone || IsAirfield(hex); }

}  // namespace

void tfai_c::FillValueHexList() {
    for (int side = 0; side < kSides; ++side) {
        m_valueHexCount[side] = 0;
        for (aiValueHex_t& entry : m_valueHexes[side]) entry = aiValueHex_t{ai::kNoHex, vicNone, 0, 0};
    }
    // A side may own more hexes than a list holds. Its victory hexes and
    // airfields always enter it, the other hexes as far as room is left;
    // each list keeps the map's column-by-column order within that.
    int owned[kSides] = {0, 0};
    ai::ScanMap([&](coord_t hex) {
        const side_e side = OwnerSide(hex);
        if (side != sideNone) ++owned[side];
    });
    auto append = [this](int side, coord_t hex) {
        m_valueHexes[side][m_valueHexCount[side]++] = aiValueHex_t{hex, HexStatus(hex), 0, 0};
    };
    // A list with room for every owned hex takes them in one pass; a full
    // one takes its victory hexes and airfields first, then the others.
    for (int pass = 0; pass < 2; ++pass) {
        ai::ScanMap([&](coord_t hex) {
            const side_e side = OwnerSide(hex);
            if (side == sideNone || m_valueHexCount[side] >= kMaxValueHexes) return;
            const bool keeps = KeepsItsPlace(hex);
            if (owned[side] <= kMaxValueHexes) {
                if (pass == 0) append(side, hex);
                return;
            }
            if (keeps == (pass == 0)) append(side, hex);
        });
    }
}

void tfai_c::FindConcentrations() {
    playMap_c& play = ai::PlayMap();
    play.ClearConcentrations();
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = ai::UnitOfGame(i);
        if (!ai::IsOnMap(unit) || !unit->IsConcentrationUnitYN()) continue;
        const side_e side = unit->GetUnitSide();
        if (IsSideInRange(side)) AddUnitToConcentrations(unit->GetUnitLocation(), side);
    }
    for (int s = 0; s < kSides; ++s) {
        const side_e side = static_cast<side_e>(s);
        m_concentrationCount[s] = 0;
        unsigned char low = GetLowConcentration(side);
        ai::ScanMap([&](coord_t hex) {
            const unsigned char c = play.GetConcentration(hex, side);
            if (c > low) {
                FillConcentrationSlot(hex, side, c);
                low = GetLowConcentration(side);
            }
        });
    }
}

void tfai_c::AddUnitToConcentrations(coord_t hex, side_e side) {
    const entireMap_c* map = ai::Map();
    playMap_c& play = ai::PlayMap();
    play.IncConcentration(hex, side);
    for (int d = 0; d < kNumDirections; ++d) {
        coord_t n = hex;
        if (!map->GetNewHex(static_cast<signed char>(d), &n)) continue;
        play.IncConcentration(n, side);
        coord_t straight = n;
        if (map->GetNewHex(static_cast<signed char>(d), &straight)) play.IncConcentration(straight, side);
        coord_t turned = n;
        if (map->GetNewHex(static_cast<signed char>((d + 1) % kNumDirections), &turned))
            play.IncConcentration(turned, side);
    }
}

unsigned char tfai_c::GetLowConcentration(side_e side) const {
    if (!IsSideInRange(side)) return 255;
    if (m_concentrationCount[side] < kConcentrations) return 2;
    return m_concentrations[side][kConcentrations - 1].value;
}

void tfai_c::FillConcentrationSlot(coord_t hex, side_e side, unsigned char value) {
    if (!IsSideInRange(side)) return;
    aiConcentration_t* list = m_concentrations[side];
    uint8_t& count = m_concentrationCount[side];
    if (count > kConcentrations) count = kConcentrations;
    for (int i = 0; i < count; ++i) {
        if (std::abs(list[i].hex.x - hex.x) < 5 && std::abs(list[i].hex.y - hex.y) < 5) {
            if (value > list[i].value) list[i] = aiConcentration_t{hex, value};
            return;
        }
    }
    for (int i = 0; i < count; ++i) {
        if (list[i].value >= value) continue;
        for (int j = kConcentrations - 1; j > i; --j) list[j] = list[j - 1];
        list[i] = aiConcentration_t{hex, value};
        if (count < kConcentrations) ++count;
        return;
    }
    if (count < kConcentrations) list[count++] = aiConcentration_t{hex, value};
}

void tfai_c::FillDistanceMap() {
    InitDistanceMap();
    SetDistantMap();
}

void tfai_c::InitDistanceMap() {
    for (uint8_t& cell : m_groundDistance) cell = kFar;
    for (uint8_t& cell : m_airDistance) cell = kFar;
}

void tfai_c::SetDistantMap() {
    const side_e own = OwnSide();
    for (int i = 0; i < kMaxUnits; ++i) {
        const unit_c* unit = ai::UnitOfGame(i);
        if (!ai::IsOnMap(unit)) continue;
        const side_e side = unit->GetUnitSide();
        if (!IsSideInRange(side) || side == own) continue;
        uint8_t* cells = unit->IsAirUnitYN() ? m_airDistance : m_groundDistance;
        const coord_t at = unit->GetUnitLocation();
        ai::ScanSearchBox(at, 15, [&](coord_t hex) {
            const int cell = DistanceCell(hex);
            if (cell < 0) return true;
            const unsigned quick = std::abs(hex.x - at.x) + std::abs(hex.y - at.y);
            const unsigned d = quick < cells[cell] ? ai::Distance(hex, at) : kFar;
            if (d < cells[cell]) cells[cell] = static_cast<uint8_t>(d);
            return true;
        });
    }
}

unsigned char tfai_c::GetGroundDistance(coord_t hex) const {
    const int cell = DistanceCell(hex);
    return cell < 0 ? kFar : m_groundDistance[cell];
}

unsigned char tfai_c::GetAirDistance(coord_t hex) const {
    const int cell = DistanceCell(hex);
    return cell < 0 ? kFar : m_airDistance[cell];
}

unsigned short tfai_c::FindClosestReinforcementHex(coord_t hex, coord_t* out) const {
    quorGetPointer_c access;
    const player_c* active = GetActivePlayerPointer();
    unsigned best = kFar;
    coord_t found = ai::kNoHex;
    if (active) {
        ai::ScanMap([&](coord_t h) {
            if (ai::UnitAt(h, mediumGround)) return;
            if (access.Player(ai::Map()->m_scenMap.GetReinforceHex(h), 0) != active) return;
            const unsigned d = ai::Distance(hex, h);
            if (d < best) {
                best = d;
                found = h;
            }
        });
    }
    if (out) *out = found;
    return static_cast<unsigned short>(best);
}

signed char tfai_c::IsThisAnImportantHexYN(coord_t hex) const {
    for (int side = 0; side < kSides; ++side) {
        for (int i = 0; i < m_valueHexCount[side] && i < kMaxValueHexes; ++i) {
            const aiValueHex_t& entry = m_valueHexes[side][i];
            if (!(entry.hex == hex)) continue;
            return (entry.status != vicNone || IsAirfield(hex)) ? 1 : 0;
        }
    }
    return 0;
}

signed char tfai_c::IsHexVisibleToEnemyYN(coord_t hex) const {
    const side_e own = OwnSide();
    const entireMap_c* map = ai::Map();
    const bool clear = ai::ScanSearchBox(hex, 1, [&](coord_t h) {
        for (int m = mediumGround; m <= mediumAir; ++m) {
            const unit_c* unit = ai::UnitAt(h, static_cast<moveMedium_e>(m));
            if (ai::IsEnemy(unit, own) && unit->GetUnitInfo(infoSeen)) return false;
        }
        return !map->IsConquerableHexYN(h, own);
    });
    return clear ? 0 : 1;
}

signed char tfai_c::IsHexSafeForMyAirUnitsYN(coord_t hex) const {
    const side_e own = OwnSide();
    const bool safe = ai::ScanSearchBox(hex, 7, [&](coord_t h) {
        const unit_c* unit = ai::UnitAt(h, mediumGround);
        return !(ai::IsEnemy(unit, own) && unit->GetUnitInfo(infoSeen) && ai::ClassOf(unit) == class7AntiAir);
    });
    return safe ? 1 : 0;
}
