// The program-wide state of the main program.
#include "ShellState.h"

// Defines the program-wide state with the values it has before start-up: null objects, an inactive
// program and the mouse at (0, 0).
TFXStringTableClass* gpStringTable = nullptr;
TFXRenderEngine* RenderEngine = nullptr;
DrawDllMainClass* gpDrawDllMain = nullptr;
quorGetPointer_c* gpAccessor = nullptr;
TFXCommsClass* gpComms = nullptr;
HWND ghMainWnd = nullptr;

LabelClass* gpFontLabel = nullptr;
LabelClass* gpHelpLabel = nullptr;
SpriteClass* gpPointers[kPointerCount] = {};
int gPointerIndex = 0;
std::string gHelpText;

DWORD gMouseX = 0;
DWORD gMouseY = 0;
DWORD gLastActivityTime = 0;
DWORD gLastFrameTime = 0;
bool gbHelpTextOn = false;
bool gbAppActive = false;
bool gbWaitingForAnimation = false;
bool gbHurryAnimation = false;
bool gbPollNetwork = false;
bool gShowHexGrid = false;

// StartProgram sets the same 36 again, so a second start begins from it too.
uint32_t gAfterGameScreenCode = 36;
objectID_c gLocalPlayerID;
std::array<uint8_t, kGameSetupSize> gGameSetup = {};

int gExitCode = 0;
