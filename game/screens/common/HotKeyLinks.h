// What the hot keys take from parts of the main program that are not built
// yet: the battle screen (its console buttons, the take-back order, the
// console and the camera on the active unit), the quick save and the combat
// estimate. Each is an entry of gHotKeyLinks, which starts with the interim
// answers given at each, or the owner's own operation once it exists (a test
// puts in recorders).
#pragma once

#include <cstdint>

#include "objectID.h"

// The console buttons the hot keys follow.
enum consoleButton_e : int32_t {
    consoleEndTurn = 0,
    consoleDeploy = 1,
    consoleMap = 2,
    consoleHeadquarters = 3,
    consoleOptions = 4,
    consoleCancel = 5
};

struct hotKeyLinks_t {
    // The battle screen exists and the button is enabled. (Interim: there is
    // no battle screen; false.)
    bool (*IsConsoleButtonEnabled)(consoleButton_e button);
    // SendAbortAction: takes back the local active unit's last order or move.
    // (Interim: nothing.)
    void (*SendAbortAction)();
    // ScrBattleScreenClass::UpdateConsole (none, none, none, 0). (Interim:
    // nothing.)
    void (*UpdateConsole)();
    // CenterCameraOnActiveUnit. (Interim: nothing.)
    void (*CenterCameraOnActiveUnit)();
    // QuickSaveGame: the game written as the quick save; false when it could
    // not be.
    bool (*QuickSaveGame)();
    // The combat estimate combat_c::DoCombat (attacker, defender, 0, 1): true
    // when the attack is allowed.
    bool (*EstimateAttack)(objectID_c attacker, objectID_c defender);
};

extern hotKeyLinks_t gHotKeyLinks;
// The interim answers.
hotKeyLinks_t InterimHotKeyLinks();

// The render bridge's two commands the hot keys send: RDR_UNHIGHLIGHT_TERRAIN
// and RDR_RESET_CAMERA_ROTATION through the game-event path.
#include "RenderBridge.h"
