// Operations of the rules library that the battle screens call and that are
// not part of the program yet: the command bar's button states, the visible
// leader levels and the automatic deployment. BattleRules.cpp binds them into
// gBattleRules; pending_b25.cpp stands in for them (a debug line, nothing
// changes) until the rules library's own operations take their place.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class unit_c;

// unit_c::WhatButtonState (button, &command).
int32_t RulesCommandButtonState(const unit_c& unit, int32_t button, commandActionList_e* command);
// player_c::GetSumOfVisibleLeaderLevels.
uint32_t RulesSumOfVisibleLeaderLevels(objectID_c player);
// player_c::AutoDeployUnits.
void RulesAutoDeployPlayerUnits(objectID_c player);
