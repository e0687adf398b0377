// Stand-ins for the operations of the rules library that the battle screens
// call and that are not part of the program yet. Each gives a debug line and
// changes nothing; the rules library's own operations replace them.
#include "pending_b25.h"

#include <string>

#include "win/winapi.h"

namespace {

void NotYet(const char* what) { OutputDebugStringA((std::string(what) + " is not built yet\n").c_str()); }

}  // namespace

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
