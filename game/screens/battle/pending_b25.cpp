// Stand-ins for the operations of the game session and the rules library
// that the battle screens call and that are not part of the program yet.
// Each gives a debug line and changes nothing; the owners' code replaces
// them.
#include "pending_b25.h"

#include <string>

#include "BattleRules.h"
#include "win/winapi.h"

namespace {

void NotYet(const char* what) { OutputDebugStringA((std::string(what) + " is not built yet\n").c_str()); }

}  // namespace

LONG SendMoveUnit(objectID_c, coord_t) {
    NotYet("SendMoveUnit");
    return 0;
}

LONG SendAttackUnit(objectID_c, objectID_c) {
    NotYet("SendAttackUnit");
    return 0;
}

LONG SendUnitAction(objectID_c, commandActionList_e, bool) {
    NotYet("SendUnitAction");
    return 0;
}

LONG SendEndTurn(objectID_c) {
    NotYet("SendEndTurn");
    return 0;
}

LONG SendEndInitDeploy(objectID_c) {
    NotYet("SendEndInitDeploy");
    return 0;
}

LONG SendDeployUnit(objectID_c, coord_t, deployWhen_e) {
    NotYet("SendDeployUnit");
    return 0;
}

LONG SendUndeployUnit(objectID_c, deployWhen_e) {
    NotYet("SendUndeployUnit");
    return 0;
}

LONG SendActivateUnit(objectID_c) {
    NotYet("SendActivateUnit");
    return 0;
}

LONG SendChatText(const char*, uint32_t) {
    NotYet("SendChatText");
    return 0;
}

bool SendHighlightTerrain() {
    NotYet("SendHighlightTerrain");
    return true;
}

bool SendDeployHighlight(objectID_c, bool) {
    NotYet("SendDeployHighlight");
    return true;
}

bool SendWeatherState() {
    NotYet("SendWeatherState");
    return true;
}

bool SaveLastTurn() {
    NotYet("SaveLastTurn");
    return false;
}

bool RulesEstimateAttack(objectID_c, objectID_c, combatPrediction_t*) {
    NotYet("combat_c::DoCombat");
    return false;
}

int32_t RulesCommandButtonState(const unit_c&, int32_t, commandActionList_e* command) {
    NotYet("unit_c::WhatButtonState");
    if (command != nullptr) *command = cmd47None;
    return 0;
}

uint32_t RulesSumOfVisibleLeaderLevels(objectID_c) {
    NotYet("player_c::GetSumOfVisibleLeaderLevels");
    return 0;
}

void RulesAutoDeployPlayerUnits(objectID_c) { NotYet("player_c::AutoDeployUnits"); }
