// A stand-in for movement's retreat test that combat calls, until movement
// is built. It says so in a debug line: a retreat hex is one on the map with
// no ground unit that is not impassable on the ground, or that a road leaves
// toward the retreating unit.
#include "debugLine.h"
#include "entireMap_c.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"

signed char playMap_c::IsLegalRetreatHex(coord_t hex, signed char dir, moveMode_e, groundCondition_e,
                                         signed char) const {
    NotBuiltYet("playMap_c::IsLegalRetreatHex");
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    if (!art.IsHexOnMapYN(hex) || GetUnitID(hex, mediumGround).GetFullId() != 0) return 0;
    if (dir >= 0 && dir < 6 && (art.GetRoad(hex) & (1u << ((dir + 3) % 6 + 1)))) return 1;
    const int32_t t = art.GetTerrainId(hex);
    return (IsTerrainInRange(t) && t != 6 && t != 11 && t != 12 && t != 14 && t != 17 && t != 18) ? 1 : 0;
}
