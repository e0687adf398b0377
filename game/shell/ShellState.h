// The program-wide state of the main program: the long-lived objects made at
// start-up and freed by Shutdown, the main window and the state of the main
// loop. Everything here is used on the user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "objectID.h"
#include "win/wintypes.h"

class TFXStringTableClass;
class TFXRenderEngine;
class DrawDllMainClass;
class quorGetPointer_c;
class TFXCommsClass;
class LabelClass;
class SpriteClass;

// ---- Objects made at start-up ----
extern TFXStringTableClass* gpStringTable;
extern TFXRenderEngine* RenderEngine;
extern DrawDllMainClass* gpDrawDllMain;
extern quorGetPointer_c* gpAccessor;
extern TFXCommsClass* gpComms;
extern HWND ghMainWnd;

// ---- Screen overlays ----
inline constexpr int kPointerCount = 5;
enum PointerIndex : int {
    kPointerArrow = 0,
    kPointerSelect = 1,
    kPointerPromote = 2,
    kPointerCancel = 3,
    kPointerRename = 4
};
extern LabelClass* gpFontLabel;                 // "MYFONT"
extern LabelClass* gpHelpLabel;                 // "HlpTxtLbl", the hover help shown by every screen
extern SpriteClass* gpPointers[kPointerCount];  // the mouse pointer sprites
extern int gPointerIndex;                       // the pointer drawn, 0..4
// The text of the help label, shared with the screens.
extern std::string gHelpText;

// ---- Main loop ----
extern DWORD gMouseX;  // last mouse position, clamped to 0..800
extern DWORD gMouseY;  // and 0..600
extern DWORD gLastActivityTime;
extern DWORD gLastFrameTime;
extern bool gbHelpTextOn;  // the idle state last reported to the screens
extern bool gbAppActive;
extern bool gbWaitingForAnimation;
extern bool gbHurryAnimation;
extern bool gbPollNetwork;
extern bool gShowHexGrid;

// ---- Game ----
extern uint32_t gAfterGameScreenCode;  // the screen after a finished game
extern objectID_c gLocalPlayerID;
// The set-up record of the current game, 512 bytes, its seed at 508.
inline constexpr uint32_t kGameSetupSize = 512;
extern std::array<uint8_t, kGameSetupSize> gGameSetup;

// ---- Ending ----
// The program's exit code when it is not 0: set by a failure that ends the
// program (a start that failed, a fatal error acknowledged by the player).
extern int gExitCode;

// The size of the screen the program draws for.
inline constexpr LONG kScreenWidth = 800;
inline constexpr LONG kScreenHeight = 600;
