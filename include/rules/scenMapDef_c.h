// The scenario map: the second layer of the map object, one scenarioHex_c per
// hex at 39 * y + x. Which hexes are on the map is the art map's answer.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"
#include "scenarioHex_c.h"

class scenMapDef_c {
public:
    static constexpr uint32_t kFileSize = kMapCells * scenarioHex_c::kRecordSize;  // 29,172

    // Setters fail off the map, otherwise return the cell's answer.
    signed char SetOwnership(coord_t hex, objectID_c player, side_e side);
    signed char SetOriginalOwnership(coord_t hex, objectID_c player, side_e side);
    // 1 sets a trigger only on a hex that can be conquered (a victory status
    // or flag, or terrain 1, 2 or 9); otherwise it clears it and fails.
    signed char SetBadTrigger(coord_t hex, signed char on);
    signed char SetGoodTrigger(coord_t hex, signed char on);
    signed char SetHexStatus(coord_t hex, vicHex_e status, signed char flag);
    signed char SetDeployHex(coord_t hex, objectID_c player);
    signed char SetReinforceHex(coord_t hex, objectID_c player);
    signed char SetExitHex(coord_t hex, objectID_c player);

    // Off the map: player 0 and side -1; status 0 and flag 0; no trigger; 0.
    void GetOwnership(coord_t hex, objectID_c* player, side_e* side) const;
    void GetOriginalOwnership(coord_t hex, objectID_c* player, side_e* side) const;
    void GetHexStatus(coord_t hex, vicHex_e* status, signed char* flag) const;
    signed char IsBadTriggerYN(coord_t hex) const;
    signed char IsGoodTriggerYN(coord_t hex) const;
    objectID_c GetDeployHex(coord_t hex) const;
    objectID_c GetReinforceHex(coord_t hex) const;
    objectID_c GetExitHex(coord_t hex) const;

    // Every hex on the map cleared (scenarioHex_c::InitScenarioHex).
    void InitScenMap();

    // The scenario-map part: 1326 records column by column. In a scenario
    // file (savedGameYN 0) each cell's original owner, with its side, is then
    // set to its owner; a saved game keeps it as read. 0 at the first short
    // transfer.
    signed char LoadScenMap(void* file, signed char savedGameYN);
    signed char SaveScenMap(void* file) const;

    // The cell of any column 0..38 and row 0..33; null outside that range.
    scenarioHex_c* Cell(int x, int y);
    const scenarioHex_c* Cell(int x, int y) const;

private:
    // The cell of a hex on the map, else null.
    scenarioHex_c* OnMapCell(coord_t hex);
    const scenarioHex_c* OnMapCell(coord_t hex) const;
    signed char SetTrigger(coord_t hex, signed char on, bool good);

public:
    scenarioHex_c m_hexes[kMapCells];
};
