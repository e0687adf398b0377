// The connected regions of the map for a unit on foot, with which the
// scenario editor checks that every passable hex can be reached from every
// other.
#include <vector>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"

namespace {

constexpr int32_t kOnFoot = 0;
constexpr unsigned char kImpassable = 255;
constexpr unsigned char kNotNumbered = 0;
// Continent numbers fit in a byte beside the impassable mark.
constexpr unsigned char kMostContinents = 254;
constexpr unsigned short kNoWay = 255;

}  // namespace

signed char playMap_c::IsOkayHexYN(coord_t hex, groundCondition_e ground) const {
    const artMapDef_c& art = quorGetPointer_c().Map()->m_artMap;
    if (!art.IsHexOnMapYN(hex)) return 0;
    return GetTerrainMoveCost(art.GetTerrainId(hex), kOnFoot, ground) != kNoWay ? 1 : 0;
}

signed char playMap_c::FillContinent(coord_t* other) {
    const entireMap_c* map = quorGetPointer_c().Map();
    const artMapDef_c& art = map->m_artMap;
    const groundCondition_e ground = quorGetPointer_c().ScenInfo()->GetGroundCondition();
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t hex = HexAt(x, y);
            if (art.IsHexOnMapYN(hex)) SetContinent(hex, IsOkayHexYN(hex, ground) ? kNotNumbered : kImpassable);
        }

    unsigned found = 0;
    coord_t last = HexAt(kMapColumns, 0);
    std::vector<coord_t> pending;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            const coord_t start = HexAt(x, y);
            if (!art.IsHexOnMapYN(start) || GetContinent(start) != kNotNumbered) continue;
            if (found == kMostContinents) {
                // One region more than can be numbered: the map is split.
                if (other) *other = last;
                return 0;
            }
            const unsigned char number = static_cast<unsigned char>(++found);
            last = start;
            SetContinent(start, number);
            pending.assign(1, start);
            while (!pending.empty()) {
                const coord_t hex = pending.back();
                pending.pop_back();
                for (signed char dir = 0; dir < 6; ++dir) {
                    coord_t next = hex;
                    if (!map->GetNewHex(dir, &next) || GetContinent(next) != kNotNumbered) continue;
                    SetContinent(next, number);
                    pending.push_back(next);
                }
            }
        }
    if (found <= 1) return 1;
    if (other) *other = last;
    return 0;
}
