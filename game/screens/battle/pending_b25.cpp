// The stand-in for the operation of the rules library that the battle screens
// call and that is not part of the program yet: a debug line, nothing
// changes; the rules library's own operation replaces it.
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
