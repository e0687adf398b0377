// A unit between its turns and on and off the map: the resets at the start
// and end of its owner's turn and at the start of a scenario, placement on
// the map by the rules (a reinforcement arriving) and taking it off again.
// Each does the part of its rule that the game progress relies on
// (placement, statuses, the infos that are reset, the events the display
// must see, the sighting after a placement, and the order bookkeeping that
// also runs at the turn boundaries); entrenchment and the player's own
// deployments are not built yet.
#include "debugLine.h"
#include "entireMap_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

// The command-state words: the acted mark of the first, and the move, fire
// and order counts of the turn in the second (its bits 12..15 are carried).
constexpr uint32_t kActed = 1u << 14;
constexpr uint32_t kTurnCounts = 0x0FFFu;

bool OnMap(coord_t hex) { return quorGetPointer_c().Map()->m_artMap.IsHexOnMapYN(hex) != 0; }

moveMedium_e UnitMedium(const unit_c& unit) { return unit.IsAirUnitYN() ? mediumAir : mediumGround; }

// In a network game the players set up at once on turn 0, and no sighting
// runs until the game begins.
bool SimultaneousSetUp() {
    const gamingInfo_c* game = quorGetPointer_c().GameInfo();
    return game->GetMultiPlayerYN() && game->GetGameTurn() == 0;
}

bool ReinforcementHexOk(const unit_c& unit, coord_t hex) {
    return unit.CanIDeployHereYN(hex, deploy3ByRules) &&
           quorGetPointer_c().Map()->m_playMap.CountAdjacentEnemy(hex, mediumGround, unit.GetUnitSide()) == 0;
}

}  // namespace

void unit_c::StartTurnUnitFlags() {
    static constexpr unitInfo_e kCleared[] = {
        infoMoved,         infoFiredSinceMove, infoSightedThisTurn, infoFreeMove,         infoCarried11,
        infoMounted,       infoCarried15,      infoAirTransported,  infoCarried13,        infoFirstFpfUsed,
        infoSecondFpfUsed, infoIntercepted,    infoFreeShot,        infoDeployedThisTurn, infoSentry};
    for (unitInfo_e info : kCleared) SetUnitInfo(info, 0);
    m_command[1] &= ~kTurnCounts;
    m_command[0] &= ~kActed;
    ClearNumberOfCombats();
    m_suppression = 0;
    UpdateActionsLeft();
    for (int command = cmd0Fire; command < kNumCommands; ++command)
        if (command != cmd2Generic && command != cmd10Abort) ClearCommand(static_cast<commandActionList_e>(command));
    UpdateCurmove();
}

void unit_c::EndTurnUnitFlags() {
    static constexpr unitInfo_e kCleared[] = {infoCarried15,    infoAirTransported,   infoCarried13,
                                              infoFirstFpfUsed, infoSecondFpfUsed,    infoIntercepted,
                                              infoFreeShot,     infoDeployedThisTurn, infoSentry};
    // The orders that last only for the owner's own turn; the others stand
    // through the enemy's turn.
    static constexpr commandActionList_e kOrdersEnded[] = {
        cmd11Infiltrate,   cmd14SupriseAttack,     cmd15AllOutAttack,    cmd18WedgeAttack,   cmd19BlitzAttack,
        cmd20QuickSetup,   cmd22Prepare,           cmd26ForwardObserver, cmd27ProbeAttack,   cmd31SaturationAttack,
        cmd32Bombard,      cmd34ConcentrateAttack, cmd36GroundAttack,    cmd38CarefulAttack, cmd39BarnBust,
        cmd40Strafe,       cmd41OutOfTheSun,       cmd43GroundSupport,   cmd44DiveBomb,      cmd45BunkerKill,
        cmd46PrecisionBomb};
    for (unitInfo_e info : kCleared) SetUnitInfo(info, 0);
    ClearNumberOfCombats();
    m_suppression = 0;
    for (commandActionList_e command : kOrdersEnded) ClearCommand(command);
}

void unit_c::ScenStartUnitFlags() {
    ClearAttributesHit();
    ClearTimesRefitted();
    StartTurnUnitFlags();
    EndTurnUnitFlags();
    m_strength = GetMaxStrength();
    m_entrenchLevel = 0;  // no event: the unit is only now being placed
    FillCurAmmo();
}

unsigned char unit_c::GetMaxEntrench() const {
    NotBuiltYet("unit_c::GetMaxEntrench");
    return m_entrenchLevel;
}

void unit_c::SetEntrenchLevel(unsigned char) { NotBuiltYet("unit_c::SetEntrenchLevel"); }

signed char unit_c::CanIDeployHereYN(coord_t hex, deployWhen_e when) const {
    if (when != deploy3ByRules) {
        NotBuiltYet("unit_c::CanIDeployHereYN for a placement by the player");
        return 0;
    }
    if (GetUnitStatus() == statusNone || GetUnitStatus() == statusOnMap) return 0;
    if (!OnMap(hex)) return 0;
    return quorGetPointer_c().Map()->m_playMap.GetUnitID(hex, UnitMedium(*this)).GetFullId() == 0 ? 1 : 0;
}

signed char unit_c::DoDeployHere(coord_t hex, deployWhen_e when) {
    if (!CanIDeployHereYN(hex, when)) return 0;
    quorGetPointer_c access;
    playMap_c& play = access.Map()->m_playMap;
    m_status = statusOnMap;
    m_location = hex;
    m_entrenchLevel = 0;
    play.FillUnitMap();
    ScenStartUnitFlags();
    m_unitInfo &= ~InfoBit(infoSeen);  // no event: the deployment shows it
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
    if (side == side0 || side == side1) play.UpdateUnitSighting(side, 0);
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
        const unsigned short playerNumber = GetUnitPlayer().GetID();
        unsigned bestDistance = 0xFFFFu;
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                const coord_t hex = HexAt(x, y);
                const objectID_c owner = map->m_scenMap.GetReinforceHex(hex);
                if (owner.GetType() != Player || owner.GetID() != playerNumber) continue;
                if (!ReinforcementHexOk(*this, hex)) continue;
                const unsigned d = GetHexDistance(planned, hex);
                if (d < bestDistance) {
                    bestDistance = d;
                    chosen = hex;
                }
            }
    }
    if (chosen.x < 0 || chosen.x >= kMapColumns) return 0;
    if (!DoDeployHere(chosen, deploy3ByRules)) return 0;
    if (!(chosen == planned) && m_aiStatus == aiStatus3InBattleGroup) m_aiStatus = aiStatus1Free;
    return 1;
}

signed char unit_c::Undeploy(deployWhen_e when) {
    if (when != deploy3ByRules) {
        NotBuiltYet("unit_c::Undeploy for a placement by the player");
        return 0;
    }
    if (GetUnitStatus() != statusOnMap) return 0;
    SetUnitInfo(infoSentry, 0);
    m_status = statusReady;
    quorGetPointer_c access;
    access.Map()->m_playMap.FillUnitMap();
    if (!SimultaneousSetUp()) RedoSightingScreens();
    RaiseGameEvent(BuildRemoveUnit(m_ownId));
    access.ScenInfo()->HasTheScenarioEndedYN(nullptr);
    return 1;
}
