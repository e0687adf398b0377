// The computer opponent's turn: the phases in their order, the stop when the
// scenario ends, and the ways every phase makes a unit act (activation, a
// single command, the standard move, a combat, a trial bracket).
#include "tfai_c.h"

#include "aiCommon.h"
#include "combat_c.h"

uint8_t tfai_c::s_forces[kMaxClasses][kSides] = {};
coord_t tfai_c::s_reliefHex[kConcentrations] = {};
uint16_t tfai_c::s_reliefDistance[kConcentrations] = {};
aiCounts_t tfai_c::s_counts = {};

signed char tfai_c::DoAi() {
    player_c* player = GetActivePlayerPointer();
    if (!player) return 0;
    s_counts = aiCounts_t{};
    ai::PlayMap().FillAirfieldList();
    ai::Scenario()->ClearBattleGroupsMoved();

    FillValueHexList();
    FindConcentrations();
    FillDistanceMap();

    InitMissions();
    ActivateAiUnits();
    AiBuildUnits();
    // The units ready off the map, which the later phases bring in.
    player->SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);

    DoGarrisons();
    if (Over()) return 1;
    DoRefitEvac();
    if (Over()) return 1;
    DoFocusStuff();
    DoReconStuff();
    if (Over()) return 1;
    DoCombatStuff();
    if (Over()) return 1;
    DoStratMoveStuff();
    if (Over()) return 1;
    DoCleanUpStuff();
    return 1;
}

player_c* tfai_c::GetActivePlayerPointer() const {
    quorGetPointer_c access;
    return access.Player(access.GameInfo()->GetActivePlayer(), 0);
}

bool tfai_c::Over() { return ai::GameInfo()->GetScenOverYN() != 0; }

side_e tfai_c::OwnSide() const {
    const player_c* player = GetActivePlayerPointer();
    return player ? player->GetSide() : sideNone;
}

void tfai_c::Activate(unit_c* unit) {
    ai::GameInfo()->ActivateUnit(unit->GetUnitUnit());
    ++s_counts.moveMapFills;
}

void tfai_c::FillMoveMapsFor(unit_c* unit, const unit_c* excluded) {
    ai::PlayMap().FillMoveMaps(unit->GetUnitUnit(), excluded ? excluded->GetUnitUnit() : objectID_c());
    ++s_counts.moveMapFills;
}

bool tfai_c::Reachable(coord_t hex) {
    moveMedium_e medium = mediumGround;
    return ai::PlayMap().ReturnBestMove(hex, &medium) != kNoMovePoints;
}

signed char tfai_c::Command(unit_c* unit, commandActionList_e command) {
    ai::GameInfo()->SetActiveUnitID(unit->GetUnitUnit());
    return unit->DoAction(command);
}

signed char tfai_c::StandardMove(unit_c* unit, coord_t hex) {
    if (unit->HowManyCommandActions() > 1 && unit->HowManyActions(cmd20QuickSetup) > 0) unit->DoAction(cmd20QuickSetup);
    const signed char moved = ai::PlayMap().MoveUnit(unit->GetUnitUnit(), hex, 0);
    ++s_counts.moves;
    if (ai::IsOnMap(unit) && unit->HowManyActions(cmd3Dismount) > 0) unit->DoAction(cmd3Dismount);
    return moved;
}

signed char tfai_c::Fight(unit_c* attacker, unit_c* defender, signed char estimateYN) {
    if (estimateYN)
        ++s_counts.estimates;
    else
        ++s_counts.combats;
    return quorGetPointer_c().Combat()->DoCombat(attacker->GetUnitUnit(), defender->GetUnitUnit(), 0, estimateYN);
}

void tfai_c::SaveTrial(unit_c* unit, commandStuff_t* saved) { unit->SaveCommandStuff(saved); }

void tfai_c::RestoreTrial(unit_c* unit, commandStuff_t* saved) {
    unit->RestoreCommandStuff(saved);
    // The current move follows the command state: a preparation taken back
    // gives back the movement points it cost.
    unit->UpdateCurmove();
}
