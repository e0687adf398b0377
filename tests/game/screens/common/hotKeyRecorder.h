// What the shared screen objects' tests put in place of the parts of the
// program that are not built yet, and a screen of the test's own.
//
// Reset installs recorders as the hot keys' links (HotKeyLinks.h): console
// buttons as the test sets them, calls logged in order, the attacks the test
// allows. It also makes one screen object of the test's (the first screen
// object makes the shared screen objects), which SetScreen makes current
// with any entry and return code. Release puts the interim links back and
// deletes the screen.
#pragma once

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HotKeyLinks.h"
#include "ScreenClass.h"

namespace standIn {

// Every console button enabled, no attack allowed, no calls; no animation
// awaited, animations and fog of war on, the hex grid off; no current screen.
void Reset();
void Release();
// The test's screen becomes current as entered with entryCode from `from`.
void SetScreen(uint32_t entryCode, uint32_t from = 0);
void NoScreen();

// The console buttons, by consoleButton_e.
extern std::array<bool, 6> buttons;
// The (attacker, defender) full ids whose combat estimate allows the attack.
extern std::set<std::pair<uint32_t, uint32_t>> attacks;
// "SendAbortAction", "UpdateConsole", "CenterCameraOnActiveUnit" and
// "QuickSaveGame" (with " while rendering" when the render engine was).
extern std::vector<std::string> calls;

}  // namespace standIn
