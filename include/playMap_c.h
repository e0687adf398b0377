// The play map: the third layer of the map object, one playHex_c per hex at
// 39 * y + x. So far this class holds the cells, the unit index and the
// capture and damage flags; sighting, move maps, airfields and the file build
// on it.
#pragma once

#include "objectID.h"
#include "playHex_c.h"
#include "rulesTypes.h"

class playMap_c {
public:
    // Off the map: fails, or gives 0.
    signed char SetUnitID(coord_t hex, moveMedium_e medium, objectID_c unit);
    objectID_c GetUnitID(coord_t hex, moveMedium_e medium) const;

    // Clears both media of every hex, then enters every unit on the map
    // (status 4) at its location: in the air medium for classes 8 and 9,
    // else on the ground. A unit whose location is off the map is left out.
    void FillUnitMap();

    // Captured and damaged cleared on every hex.
    void ClearPlayMapFlags();

    // The cell of any column 0..38 and row 0..33; null outside that range.
    playHex_c* Cell(int x, int y);
    const playHex_c* Cell(int x, int y) const;

public:
    playHex_c m_hexes[kMapCells];
};
