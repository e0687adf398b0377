// What the shared screen objects (the card painter and the unit bar) and the
// hot keys take from the rest of the main program: the shell with its screen
// framework, the preferences, the game start, the render bridge, the saved
// games and the battle screen. Each name is the one its owner gives it, and
// the owner defines it; these declarations are the only place this folder
// names them, so connecting the owners' headers is a change to this file.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "win/wintypes.h"

class ScreenClass;
class TFXRenderEngine;
class TFXStringTableClass;

// ---- Start-up, main loop and screen framework.
extern HWND ghMainWnd;
extern TFXRenderEngine* RenderEngine;
extern TFXStringTableClass* gpStringTable;
extern ScreenClass* gpCurrentScreen;
// What the next popup shows; whoever asks for the popup sets it first.
extern objectID_c gPopupSubjectID;
// A render animation is being waited for.
extern bool gbWaitingForAnimation;
// A screen's entry code (the full code of its last entry) and its return
// code (the full code of the screen current when it was entered).
DWORD GetScreenEntryCode(const ScreenClass* screen);
DWORD GetScreenReturnCode(const ScreenClass* screen);
// Entry code 26, 126, 3, 103, 203, 18 or 118.
bool IsMapScreen(ScreenClass* screen);
// Some unit of the local player has status 3 (created, not deployed).
bool HasUndeployedUnit();
// The program folder followed by the screenshot sub-folder, ending in a
// folder separator.
const char* GetScreenShotFolder();

// The equipment picture table ("TFXEquip.XA"), one of the shared screen
// objects: records of four NUL-padded art file names of 40 bytes each.
inline constexpr int kEquipPictureNameSize = 40;
inline constexpr int kEquipPictureRecordSize = 4 * kEquipPictureNameSize;
// Copies record `index`; false when the table holds no such record.
bool CopyEquipPictureRecord(uint16_t index, char (&record)[kEquipPictureRecordSize]);

// ---- Preferences.
extern bool bAnimationsON;
extern bool bFogOfWarON;

// ---- Game start: the player this machine plays.
extern objectID_c gLocalPlayerID;

// ---- Render bridge.
// The hex grid of Control+G is shown; highlights and unhighlights clear it.
extern bool gShowHexGrid;
bool AddRenderCommand(const void* record, DWORD length);
bool SendUnhighlightTerrain();
bool SendResetCameraRotation();

// ---- Saved games.
bool QuickSaveGame();

// ---- Battle screen.
// The console buttons the hot keys follow.
enum consoleButton_e : int32_t {
    consoleEndTurn = 0,
    consoleDeploy = 1,
    consoleMap = 2,
    consoleHeadquarters = 3,
    consoleOptions = 4,
    consoleCancel = 5
};
// The battle screen exists and the button is enabled.
bool IsConsoleButtonEnabled(consoleButton_e button);
// Takes back the local active unit's last order or move.
void SendAbortAction();
// ScrBattleScreenClass::UpdateConsole (none, none, none, 0) on the battle
// screen.
void UpdateBattleConsole();
void CenterCameraOnActiveUnit();

// ---- Combat, which the rules library does not hold yet.
// The combat estimate combat_c::DoCombat (attacker, defender, 0, 1): true
// when the attacker may attack the defender.
bool EstimateAttackYN(objectID_c attacker, objectID_c defender);
