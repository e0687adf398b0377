// The general's-name rule.
#include "GeneralName.h"

// Checks a typed name's length first, then scans it for forbidden characters.
bool IsValidGeneralName(std::string_view name) {
    if (name.size() < 2 || name.size() > kGeneralNameMax) return false;
    return name.find_first_of(".=[]{}?*<>:\"\\/|+") == std::string_view::npos;
}
