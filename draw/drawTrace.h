// The library's trace routine: its warning lines go to the debug output.
#pragma once

void DrawTrace(const char* text);
