// Stand-ins for the movement answers that the computer opponent and its
// tests ask, until movement is built: each says so in a debug line and
// changes nothing; the unit cannot move, and a hex on the map is one it may
// stand on.
#include "debugLine.h"
#include "entireMap_c.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"

signed char playMap_c::FillMoveMaps(objectID_c, objectID_c) {
    NotBuiltYet("playMap_c::FillMoveMaps");
    return 0;
}

signed char playMap_c::IsLegalHexYN(objectID_c, coord_t hex) const {
    NotBuiltYet("playMap_c::IsLegalHexYN");
    return quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex);
}
