// What every phase of the computer opponent shares: reaching the game state,
// the unit loop over a player's roster slots, the search box scanned column
// by column and row by row, and small tests of units and hexes.
#pragma once

#include <cstdint>

#include "artMapDef_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "objectID.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "rulesTypes.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace ai {

inline entireMap_c* Map() { return quorGetPointer_c().Map(); }
inline playMap_c& PlayMap() { return quorGetPointer_c().Map()->m_playMap; }
inline gamingInfo_c* GameInfo() { return quorGetPointer_c().GameInfo(); }
inline scenInfo_c* Scenario() { return quorGetPointer_c().ScenInfo(); }

// A hex with no value: (65535, 65535).
inline constexpr coord_t kNoHex{-1, -1};

inline bool OnMap(coord_t hex) { return quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex) != 0; }
// A focus or battle-group hex holds a value while x is below 65535.
inline bool HasValue(coord_t hex) { return static_cast<uint16_t>(hex.x) < 65535; }
inline unsigned Distance(coord_t a, coord_t b) { return GetHexDistance(a, b); }

// The unit in a roster slot of the player; null for an empty slot.
inline unit_c* UnitInSlot(const player_c* player, int slot) {
    return quorGetPointer_c().Unit(player->GetUnitID(static_cast<unsigned short>(slot)), 0);
}
// The unit of global slot 0..59; null for an empty slot.
inline unit_c* UnitOfGame(int slot) {
    return quorGetPointer_c().Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)), 0);
}
inline bool IsOnMap(const unit_c* unit) { return unit && unit->GetUnitStatus() == statusOnMap; }
// The unit standing on the hex in the medium; null when none.
inline unit_c* UnitAt(coord_t hex, moveMedium_e medium = mediumGround) {
    return quorGetPointer_c().Unit(PlayMap().GetUnitID(hex, medium), 0);
}
// A unit on the map of side 0 or 1 other than the given side.
inline bool IsEnemy(const unit_c* unit, side_e own) {
    if (!IsOnMap(unit)) return false;
    const side_e side = unit->GetUnitSide();
    return IsSideInRange(side) && side != own;
}
inline int ClassOf(const unit_c* unit) { return unit ? static_cast<int>(unit->GetUnitEquipClass()) : 0; }
inline bool Able(const unit_c* unit) {
    return IsOnMap(unit) && unit->GetAiMission() >= mission0None && unit->GetAiMission() <= mission2GoToFocus;
}

// Scans the search box of the range around the hex (the box of range + 1,
// clipped to the map) column by column from the lowest column, and row by
// row within a column, skipping hexes off the map. fn(hex) returns false to
// stop the scan; the result is false when it was stopped.
template <class Fn>
bool ScanSearchBox(coord_t hex, unsigned range, Fn fn) {
    coord_t low{}, high{};
    PlayMap().GetSearchBox(hex, static_cast<unsigned short>(range > 0xFFFE ? 0xFFFE : range), &low, &high);
    for (int x = low.x; x <= high.x; ++x) {
        for (int y = low.y; y <= high.y; ++y) {
            const coord_t h = HexAt(x, y);
            if (!OnMap(h)) continue;
            if (!fn(h)) return false;
        }
    }
    return true;
}

// Every hex of the map, column by column, then row by row.
template <class Fn>
void ScanMap(Fn fn) {
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t h = HexAt(x, y);
            if (OnMap(h)) fn(h);
        }
    }
}

}  // namespace ai
