// The running program's path and folder, as the layer's own services see
// them (the tests may put the program in a folder of their own).
#pragma once

#include <string>

namespace tfxwin {

std::string ProgramPath();
// Without a trailing '/'.
std::string ProgramFolder();

}  // namespace tfxwin
