// The rule for a general's or a leader's name that a player types: the
// campaign screen's general and the continue popup's leader rename.
#pragma once

#include <cstddef>
#include <string_view>

// The most characters such a name has.
inline constexpr size_t kGeneralNameMax = 10;

// At least 2 and at most kGeneralNameMax characters, none of
// . = [ ] { } ? * < > : " \ / | +
bool IsValidGeneralName(std::string_view name);
