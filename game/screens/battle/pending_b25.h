// The operation of the rules library that the battle screens call and that is
// not part of the program yet: the command bar's button states.
// BattleRules.cpp binds it into
// gBattleRules; pending_b25.cpp stands in for it (a debug line, nothing
// changes) until the rules library's own operation takes its place.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class unit_c;

// unit_c::WhatButtonState (button, &command).
int32_t RulesCommandButtonState(const unit_c& unit, int32_t button, commandActionList_e* command);
