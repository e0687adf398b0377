// The engine's debug lines: one line "TFXRendr: <text>" through the
// platform's debug output, for every refusal and every fallback.
#pragma once

#include <string>

namespace rendr {

void DebugLine(const std::string& text);

}  // namespace rendr
