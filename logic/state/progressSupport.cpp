/*
 * Places units on the map and takes them off by the rules, and resets their turn flags.
 * DeployReinforcement chooses a hex and hands it to PlaceByRules, which updates the unit, refills
 * the unit map, raises the deploy event and then runs spotting. UndeployByRules takes the unit
 * off, refills the map and tests whether the scenario has ended. Whoever changes a unit's status
 * or location here must call FillUnitMap before any sighting work.
 */
#include "progressSupport.h"

#include "artMapDef_c.h"
#include "entireMap_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace progressSupport {

namespace {

bool OnMap(coord_t hex) { return quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex) != 0; }

moveMedium_e UnitMedium(const unit_c& unit) { return unit.IsAirUnitYN() ? mediumAir : mediumGround; }

// The deployment test for a placement by the rules: the unit is in use and
// off the map, the hex is on the map and free in the unit's medium.
bool CanPlaceHere(const unit_c& unit, coord_t hex) {
    if (unit.GetUnitStatus() == statusNone || unit.GetUnitStatus() == statusOnMap) return false;
    if (!OnMap(hex)) return false;
    return quorGetPointer_c().Map()->m_playMap.GetUnitID(hex, UnitMedium(unit)).GetFullId() == 0;
}

bool ReinforcementHexOk(const unit_c& unit, coord_t hex) {
    // Reinforcements may not arrive beside an enemy; only the ground medium is counted for this.
    return CanPlaceHere(unit, hex) &&
           quorGetPointer_c().Map()->m_playMap.CountAdjacentEnemy(hex, mediumGround, unit.GetUnitSide()) == 0;
}

// The start-of-scenario resets of a unit placed on the map.
void ScenStartUnitFlags(unit_c& unit) {
    unit.ClearAttributesHit();
    unit.ClearTimesRefitted();
    StartTurnUnitFlags(unit);
    EndTurnUnitFlags(unit);
    // Full strength and ammunition are restored, so a unit placed again does not keep its earlier
    // losses.
    unit.m_strength = unit.GetMaxStrength();
    unit.m_entrenchLevel = 0;
    unit.FillCurAmmo();
}

// Places the unit on the hex by the rules (no deploy-hex test, info 0 left
// clear), tells the display, and outside the simultaneous set-up of a
// network game lets the unit spot and be spotted.
bool PlaceByRules(unit_c& unit, coord_t hex) {
    // The only refusal comes before the unit is touched, so a false result means nothing was
    // changed.
    if (!CanPlaceHere(unit, hex)) return false;
    quorGetPointer_c access;
    playMap_c& play = access.Map()->m_playMap;
    unit.m_status = statusOnMap;
    unit.m_location = hex;
    unit.m_entrenchLevel = 0;
    play.FillUnitMap();
    ScenStartUnitFlags(unit);
    // Neither of the flag resets covers infoSeen, so it is cleared separately.
    unit.m_unitInfo &= ~unit_c::InfoBit(infoSeen);  // no event: the deployment shows it
    const side_e side = unit.GetUnitSide();
    DeployCommand deploy;
    deploy.UnitID = unit.GetUnitUnit();
    deploy.EquipID = unit.GetUnitEquip();
    deploy.X = hex.x;
    deploy.Y = hex.y;
    deploy.Side = side;
    RaiseGameEvent(BuildDeploy(deploy));
    const gamingInfo_c* game = access.GameInfo();
    if (game->GetMultiPlayerYN() && game->GetGameTurn() == 0) return true;
    unit.DoUnitSpotting(hex);
    unit.SetSightStatus(0, 0);
    if (side == side0 || side == side1) play.UpdateUnitSighting(side, 0);
    return true;
}

}  // namespace

player_c* PlayerSlot(int slot) {
    if (slot < 0 || slot >= kMaxPlayers) return nullptr;
    return quorGetPointer_c().Player(quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)), 1);
}

unit_c* RosterUnit(const player_c& player, int entry) {
    if (entry < 0 || entry >= kPlayerUnitSlots) return nullptr;
    return quorGetPointer_c().Unit(player.m_roster[entry], 0);
}

// Gives an index that fits the equipment table, or -1 for an id of another type or a number too
// large.
int EquipNumber(objectID_c equipment) {
    if (equipment.GetType() != Equip || equipment.GetID() >= kMaxEquipment) return -1;
    return equipment.GetID();
}

void StartTurnUnitFlags(unit_c& unit) {
    static constexpr unitInfo_e kCleared[] = {
        infoMoved,         infoFiredSinceMove, infoSightedThisTurn, infoFreeMove,         infoCarried11,
        infoMounted,       infoCarried15,      infoAirTransported,  infoCarried13,        infoFirstFpfUsed,
        infoSecondFpfUsed, infoIntercepted,    infoFreeShot,        infoDeployedThisTurn, infoSentry};
    for (unitInfo_e info : kCleared) unit.SetUnitInfo(info, 0);
    unit.ClearNumberOfCombats();
    unit.m_suppression = 0;
}

// Clears a subset of the start-of-turn flags. Moved, fired since move, sighted this turn, free
// move, mounted and infoCarried11 survive until StartTurnUnitFlags.
void EndTurnUnitFlags(unit_c& unit) {
    static constexpr unitInfo_e kCleared[] = {infoCarried15,    infoAirTransported,   infoCarried13,
                                              infoFirstFpfUsed, infoSecondFpfUsed,    infoIntercepted,
                                              infoFreeShot,     infoDeployedThisTurn, infoSentry};
    for (unitInfo_e info : kCleared) unit.SetUnitInfo(info, 0);
    unit.ClearNumberOfCombats();
    unit.m_suppression = 0;
}

// While the unit is off the map its location holds the planned hex. An air unit takes the closest
// deployable hex. A ground unit takes the planned hex if it passes, else the nearest acceptable
// reinforcement hex belonging to its own player.
bool DeployReinforcement(unit_c& unit) {
    const coord_t planned = unit.GetUnitLocation();
    // This column is one past the last, so the choice stays invalid unless a search replaces it,
    // and the range test further down then returns false.
    coord_t chosen = HexAt(kMapColumns, 0);
    const entireMap_c* map = quorGetPointer_c().Map();
    if (unit.IsAirUnitYN()) {
        chosen = map->m_playMap.FindClosestAirDeployableHex(planned, unit.GetUnitSide());
    } else if (ReinforcementHexOk(unit, planned)) {
        chosen = planned;
    } else {
        const unsigned short playerNumber = unit.GetUnitPlayer().GetID();
        unsigned bestDistance = 0xFFFFu;
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                const coord_t hex = HexAt(x, y);
                const objectID_c owner = map->m_scenMap.GetReinforceHex(hex);
                if (owner.GetType() != Player || owner.GetID() != playerNumber) continue;
                if (!ReinforcementHexOk(unit, hex)) continue;
                const unsigned d = GetHexDistance(planned, hex);
                // The strict comparison keeps the first hex on a tie: distances 5, 3, 3 choose the
                // second hex, in order of column and then row.
                if (d < bestDistance) {
                    bestDistance = d;
                    chosen = hex;
                }
            }
    }
    if (chosen.x < 0 || chosen.x >= kMapColumns) return false;
    if (!PlaceByRules(unit, chosen)) return false;
    // A unit that could not take its planned hex gives up its battle group status.
    if (!(chosen == planned) && unit.m_aiStatus == aiStatusInBattleGroup) unit.m_aiStatus = 1;
    return true;
}

bool UndeployByRules(unit_c& unit) {
    if (unit.GetUnitStatus() != statusOnMap) return false;
    unit.SetUnitInfo(infoSentry, 0);
    unit.m_status = statusReady;
    quorGetPointer_c access;
    access.Map()->m_playMap.FillUnitMap();
    const gamingInfo_c* game = access.GameInfo();
    // Sighting is left alone in turn 0 of a network game, as in PlaceByRules.
    if (!(game->GetMultiPlayerYN() && game->GetGameTurn() == 0)) unit.RedoSightingScreens();
    RaiseGameEvent(BuildRemoveUnit(unit.GetUnitUnit()));
    reasonScenOver_e reason;
    // Taking off a side's last unit can end the scenario. The outcome is recorded in the game
    // progress, so the answer and the reason are not needed here, and the removal counts as done
    // either way.
    access.ScenInfo()->HasTheScenarioEndedYN(&reason);
    return true;
}

}  // namespace progressSupport
