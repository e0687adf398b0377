// The hot keys, which the window procedure hands the keys it does not give
// to the screens. They belong to the shared screen objects' hot-key module;
// until it is part of the program, ShellLinksInterim.cpp answers for them.
#pragma once

#include "win/wintypes.h"

// The hot key of a key the window procedure gave to the hot keys: Escape, F5,
// or a table letter held with Control; for Control+G gridOn is the flipped
// grid flag (HotKeys.cpp).
void DispatchHotKey(UINT vk, bool gridOn);
