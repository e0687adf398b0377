// Test definitions of what the shared screen objects and the hot keys take
// from the shell, the render bridge, the saved games, the battle screen and
// combat (shellLinks.h), for as long as those owners are not part of the
// build. Each records its calls or answers as the test sets it; Reset puts
// everything back between tests. The screen framework's own rules that the
// hot keys rely on (IsMapScreen, HasUndeployedUnit) are given their real
// meaning here, so the tests read as they will against the framework.
#pragma once

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shellLinks.h"

// The fields of a screen the shared objects read.
class ScreenClass {
public:
    DWORD entryCode = 0;
    DWORD returnCode = 0;
};

namespace standIn {

// No screen, every button enabled, no animation awaited, animations and fog
// of war on, the hex grid off, no picture table, no attack allowed, no calls.
void Reset();
// The current screen: a screen entered with that code from `from`.
void SetScreen(DWORD entryCode, DWORD from = 0);
void NoScreen();

// The console buttons, by consoleButton_e.
extern std::array<bool, 6> buttons;
// The equipment picture table's records.
extern std::vector<std::vector<char>> pictureTable;
// The (attacker, defender) pairs whose combat estimate allows the attack.
extern std::set<std::pair<uint32_t, uint32_t>> attacks;
extern std::string screenShotFolder;
// Calls in order: "SendAbortAction", "UpdateBattleConsole",
// "CenterCameraOnActiveUnit", "QuickSaveGame" (with " while rendering" when
// the render engine was rendering), "SendUnhighlightTerrain",
// "SendResetCameraRotation", "AddRenderCommand <length>".
extern std::vector<std::string> calls;
// The records handed to AddRenderCommand, within their lengths.
extern std::vector<std::vector<uint8_t>> renderRecords;

}  // namespace standIn
