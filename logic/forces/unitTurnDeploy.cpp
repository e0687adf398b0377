// A unit on and off the map: deployment by the player at set-up and during
// play, placement by the rules (a reinforcement arriving), taking it off the
// map again, leaving through an exit hex and landing from the air.
#include "entireMap_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

moveMedium_e UnitMedium(const unit_c& unit) { return unit.IsAirUnitYN() ? mediumAir : mediumGround; }

// In a network game the players set up at once on turn 0, and no sighting
// runs until the game begins.
bool SimultaneousSetUp() {
    const gamingInfo_c* game = quorGetPointer_c().GameInfo();
    return game->GetMultiPlayerYN() && game->GetGameTurn() == 0;
}

// The hex's deploy (or reinforcement) player is a player in use with the
// number of the unit's player.
bool IsPlayersHex(objectID_c hexPlayer, objectID_c unitPlayer) {
    return quorGetPointer_c().Player(hexPlayer, 0) != nullptr && hexPlayer.GetID() == unitPlayer.GetID();
}

// Only the four kinds of placement exist; a kind from a damaged or forged
// message places nothing.
bool IsDeployKind(deployWhen_e when) { return when >= deploy0Plain && when <= deploy3ByRules; }

bool ReinforcementHexOk(const unit_c& unit, coord_t hex) {
    return unit.CanIDeployHereYN(hex, deploy3ByRules) &&
           quorGetPointer_c().Map()->m_playMap.CountAdjacentEnemy(hex, mediumGround, unit.GetUnitSide()) == 0;
}

}  // namespace

signed char unit_c::CanIDeployHereYN(coord_t hex, deployWhen_e when) const {
    if (!IsDeployKind(when) || m_status == statusNone) return 0;
    if (m_status == statusOnMap && when != deploy0Plain) return 0;
    const entireMap_c* map = quorGetPointer_c().Map();
    if (!map->m_artMap.IsHexOnMapYN(hex)) return 0;
    const playMap_c& play = map->m_playMap;
    if (!play.IsLegalHexYN(m_ownId, hex)) return 0;
    if (play.GetUnitID(hex, UnitMedium(*this)).GetFullId() != 0) return 0;
    if (when == deploy0Plain || when == deploy3ByRules) return 1;
    if (IsAirUnitYN()) return play.IsLegalAirUnitDeployHexYN(hex, GetUnitSide());
    const objectID_c hexPlayer =
        when == deploy1SetUp ? map->m_scenMap.GetDeployHex(hex) : map->m_scenMap.GetReinforceHex(hex);
    return IsPlayersHex(hexPlayer, m_playerId) ? 1 : 0;
}

signed char unit_c::DoDeployHere(coord_t hex, deployWhen_e when) {
    if (!CanIDeployHereYN(hex, when)) return 0;
    quorGetPointer_c access;
    playMap_c& play = access.Map()->m_playMap;
    m_status = statusOnMap;
    m_location = hex;
    m_entrenchLevel = 0;  // no event: the unit is only now being placed
    play.FillUnitMap();
    if (when == deploy0Plain) return 1;
    ScenStartUnitFlags();
    m_unitInfo &= ~InfoBit(infoSeen);  // no event: the deployment shows it
    if (when != deploy3ByRules) SetUnitInfo(infoDeployedThisTurn, 1);
    const side_e side = GetUnitSide();
    DeployCommand deploy;
    deploy.UnitID = m_ownId;
    deploy.EquipID = m_equipId;
    deploy.X = hex.x;
    deploy.Y = hex.y;
    deploy.Side = side;
    RaiseGameEvent(BuildDeploy(deploy));
    if (SimultaneousSetUp()) return 1;
    DoUnitSpotting(hex);
    SetSightStatus(0, 0);
    if (IsSideInRange(side)) play.UpdateUnitSighting(side, 0);
    return 1;
}

signed char unit_c::DeployReinforcement() {
    const coord_t planned = GetUnitLocation();
    coord_t chosen = HexAt(kMapColumns, 0);
    const entireMap_c* map = quorGetPointer_c().Map();
    if (IsAirUnitYN()) {
        chosen = map->m_playMap.FindClosestAirDeployableHex(planned, GetUnitSide());
    } else if (ReinforcementHexOk(*this, planned)) {
        chosen = planned;
    } else {
        unsigned bestDistance = 0xFFFFu;
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                const coord_t hex = HexAt(x, y);
                if (!IsPlayersHex(map->m_scenMap.GetReinforceHex(hex), m_playerId)) continue;
                if (!ReinforcementHexOk(*this, hex)) continue;
                const unsigned d = GetHexDistance(planned, hex);
                if (d < bestDistance) {
                    bestDistance = d;
                    chosen = hex;
                }
            }
    }
    if (chosen.x < 0 || chosen.x >= kMapColumns) return 0;
    const signed char deployed = DoDeployHere(chosen, deploy3ByRules);
    if (deployed && !(chosen == planned) && m_aiStatus == aiStatus3InBattleGroup) m_aiStatus = aiStatus1Free;
    return deployed;
}

signed char unit_c::Undeploy(deployWhen_e when) {
    if (!IsDeployKind(when) || m_status != statusOnMap) return 0;
    SetUnitInfo(infoSentry, 0);
    quorGetPointer_c access;
    if (when == deploy0Plain) {
        m_status = statusReady;
        access.Map()->m_playMap.FillUnitMap();
        return 1;
    }
    // Only a unit its player deployed this turn can be taken back.
    if (when != deploy3ByRules && !GetUnitInfo(infoDeployedThisTurn)) return 0;
    m_status = statusReady;
    access.Map()->m_playMap.FillUnitMap();
    if (!SimultaneousSetUp()) RedoSightingScreens();
    RaiseGameEvent(BuildRemoveUnit(m_ownId));
    access.ScenInfo()->HasTheScenarioEndedYN(nullptr);
    return 1;
}

signed char unit_c::ExitUnit() {
    // Only a unit on the map can leave it: anything else would count an exit
    // that never happened.
    if (m_status != statusOnMap) return 0;
    quorGetPointer_c access;
    SetUnitInfo(infoSentry, 0);
    m_status = statusExited;
    access.Map()->m_playMap.FillUnitMap();
    RedoSightingScreens();
    gamingInfo_c* game = access.GameInfo();
    if (m_ownId.GetFullId() != 0 && game->GetActiveUnit() == m_ownId) game->SetActiveUnitID(objectID_c());
    RaiseGameEvent(BuildExitUnit(m_ownId));
    RaiseGameEvent(BuildRemoveUnit(m_ownId));
    if (player_c* owner = Owner())
        if (owner->IncExitedUnits()) access.ScenInfo()->HasTheScenarioEndedYN(nullptr);
    return 1;
}

void unit_c::DoParadrop() {
    const bool paratroop = IsParatroopYN() != 0;
    if (paratroop) {
        RaiseGameEvent(BuildSetVisibleState(m_ownId, false));
        RaiseGameEvent(BuildParadrop(m_ownId));
    }
    SetUnitInfo(infoAirTransported, 0);
    if (paratroop) RaiseGameEvent(BuildSetVisibleState(m_ownId, DisplayUnitYN() != 0));
}
