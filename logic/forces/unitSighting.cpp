// Whether the enemy sees a unit, what the viewing side is shown, and a
// unit's own spotting.
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// Cover the terrain gives a unit against being seen.
int TerrainCover(int32_t terrain) {
    switch (terrain) {
    case 1: return 3;
    case 3: return 2;
    case 8: return 4;
    case 9:
    case 13: return 1;
    default: return 0;
    }
}

}  // namespace

signed char unit_c::SetSightStatus(signed char movingYN, signed char noPathYN) {
    const side_e side = GetUnitSide();
    if (m_status != statusOnMap || !IsSideInRange(side)) return 0;
    const side_e enemy = side == side0 ? side1 : side0;
    quorGetPointer_c access;
    playMap_c& map = access.Map()->m_playMap;
    const coord_t hex = m_location;
    const bool flying = IsAirUnitOrTransportYN() != 0;
    // During a move, revealing the recon unit that screens this hex counts as
    // a reveal too, whether or not this unit is then seen.
    signed char revealed = 0;
    int level;
    if (!flying) {
        const int spot = map.GetSpotLevel(hex, enemy, mediumGround);
        const int screen = map.GetScreenLevel(hex, side);
        if (spot != 0 && screen != 0) {
            // The recon unit screening this hex gives itself away.
            unit_c* screener = access.Unit(map.GetScreeningUnit(hex, side), 0);
            if (screener && !screener->CommandEffectOnYN(cmd24BeReallyHidden) &&
                !screener->GetUnitInfo(infoSightedThisTurn)) {
                screener->SetUnitInfo(infoSightedThisTurn, 1);
                if (movingYN) {
                    map.AddUnitToMovePath(screener->GetUnitUnit());
                    screener->StoreInfo(infoSeen, 1);
                    revealed = 1;
                } else {
                    screener->SetUnitInfo(infoSeen, 1);
                }
            }
        }
        // A screen stronger than the enemy's sight leaves nothing to see.
        level = spot > screen ? spot - screen : 0;
        const int byAir = map.GetSpotByAir(hex, enemy);
        if (byAir > level) level = byAir;
    } else {
        level = map.GetSpotLevel(hex, enemy, mediumAir);
    }
    if (GetUnitInfo(infoSightedThisTurn)) return revealed;

    bool seen;
    if (level >= 91) {
        seen = true;
    } else if (CommandEffectOnYN(cmd42FlyInClouds)) {
        seen = false;
    } else if (GetUnitInfo(infoMoved) && GetUnitInfo(infoFiredSinceMove)) {
        seen = true;
    } else if (level == 0) {
        seen = false;
    } else {
        // Only an aircraft has no cover: a unit carried by air sits on its
        // hex's ground.
        const int cover = IsAirUnitYN() ? 0 : TerrainCover(access.Map()->m_artMap.GetTerrainId(hex));
        const int profile = GetUnitProfile();
        int k = profile < 9 ? 8 - profile : 0;
        if (GetUnitInfo(infoMoved)) k += 2;
        if (GetUnitInfo(infoFiredSinceMove)) k += 4;
        seen = !(k + 2 * level - 5 < cover + m_entrenchLevel);
    }

    if (!seen) {
        SetUnitInfo(infoSeen, 0);
        return revealed;
    }
    SetUnitInfo(infoSightedThisTurn, 1);
    if (movingYN) {
        if (!noPathYN) map.AddUnitToMovePath(m_ownId);
        StoreInfo(infoSeen, 1);
        return 1;
    }
    SetUnitInfo(infoSeen, 1);
    return revealed;
}

void unit_c::RedoSightingScreens() {
    const side_e side = GetUnitSide();
    if (GetUnitEquipClass() != class3Recon || !IsSideInRange(side)) return;
    playMap_c& map = quorGetPointer_c().Map()->m_playMap;
    map.SetReconScreens(side);
    // The side's units are tested again against what the other side sees.
    map.UpdateUnitSighting(side == side0 ? side1 : side0, 0);
}

signed char unit_c::DisplayUnitYN() const {
    quorGetPointer_c access;
    if (m_status != statusOnMap) return 0;
    if (!access.Settings()->HiddenOnYN()) return 1;
    const side_e side = GetUnitSide();
    if (IsSideInRange(side) && side == access.GameInfo()->GetViewingSide()) return 1;
    return GetUnitInfo(infoSeen);
}

void unit_c::DoUnitSpotting(coord_t hex) {
    const side_e side = GetUnitSide();
    if (m_status != statusOnMap || !IsSideInRange(side)) return;
    const unsigned char groundRange = GetUnitSpotRange();
    const unsigned char airRange = GetUnitEquipClass() == class7AntiAir ? GetEquipFireRange(mediumAir) : groundRange;
    quorGetPointer_c().Map()->m_playMap.AlterSightingFromHex(hex, groundRange, airRange, side, objectID_c(),
                                                             MustICheckLOSYN(), CommandEffectOnYN(cmd25ReconPatrol),
                                                             IgnoreScreeningYN());
}
