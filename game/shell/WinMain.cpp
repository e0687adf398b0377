// Start-up and shut-down of the main program (see StartUp.h for the order).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "DataFiles.h"
#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "GameMessages.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "MoviePlayer.h"
#include "Music.h"
#include "Preferences.h"
#include "RenderBridge.h"
#include "ScreenClass.h"
#include "ScriptDriver.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "TFXComms.h"
#include "TFXRenderEngine.h"
#include "TFXStringTableClass.h"
#include "gdi/gdi.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "win/display.h"
#include "win/winapi.h"

namespace {

// Takes the program from launch to its exit code. WinMain runs StartProgram, then the main loop,
// whose quit code goes through EndProgram; a failed start skips the loop. StartProgram makes the
// long-lived globals in an order the later steps depend on, and once it has begun making things
// its failures go through FailStart, which calls Shutdown and then drops the window and the lock.
// Shutdown tests and clears the globals it releases, because it also runs after a partial start
// and twice when CreateMainWindow has already called it.
HANDLE gInstanceMutex = nullptr;
// True from the Audio_Init call until Audio_Close. ApplyAudioPrefs and Shutdown both go by it,
// which keeps the two calls paired.
bool gAudioOpen = false;
audioDriver_i* gAudioDriver = nullptr;
std::string gStartFailure;

// In the order of PointerIndex, since SetMousePointer uses the same index for the sprites made
// from these pictures.
const char* const kPointerPictures[kPointerCount] = {
    "s26_Ico_cursor_arrow_Int_ssp.bmz",       "s26_Ico_cursor_select_Int_ssp.bmz",
    "s26_Ico_cursor_promote_ldr_Int_ssp.bmz", "s26_Ico_cursor_cancel_ldr_Int_ssp.bmz",
    "s26_Ico_cursor_rename_ldr_Int_ssp.bmz",
};

// Remembers the first reason a start failed.
void NoteFailure(const std::string& reason) {
    // The deepest step reports first, so its reason wins: when CreateMainWindow notes that the
    // render engine could not be started, FailStart's later "the main window could not be made" is
    // dropped.
    if (gStartFailure.empty()) gStartFailure = reason;
}

void ReportLine(const std::string& line) { std::fprintf(stderr, "TFX: %s\n", line.c_str()); }

// Clearing the handle makes a second call do nothing, and a start that failed before the lock was
// taken passes straight through.
void CloseInstanceMutex() {
    if (gInstanceMutex != nullptr) {
        CloseHandle(gInstanceMutex);
        gInstanceMutex = nullptr;
    }
}

// The main window of a start that failed goes too, with whatever it left in
// the queue (its own WM_CLOSE, the quit its destruction posts).
void DropMainWindow() {
    if (ghMainWnd == nullptr) return;
    HWND window = ghMainWnd;
    // Cleared first, so that code run by the messages DestroyWindow sends no longer finds a main
    // window here.
    ghMainWnd = nullptr;
    DestroyWindow(window);
    MSG msg;
    // The messages are removed without being dispatched. The window filter is null because a quit
    // belongs to the thread, not to a window; left in the queue, it would end the main loop of a
    // later start at once.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Ends a start that failed: what was made is released, the lock closed, the
// reason printed; the exit code.
int FailStart(const std::string& reason) {
    NoteFailure(reason);
    // Shutdown comes before the window goes, because the render engine was started on that window.
    Shutdown();
    DropMainWindow();
    CloseInstanceMutex();
    ReportLine("cannot start: " + gStartFailure);
    return 1;
}

bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, value) == 0;
}

// The text of an interface id for a start-up box; a missing one first shows
// the developer box naming it.
const char* BoxText(uint32_t id, const char* missingBox) {
    const char* text = gpStringTable != nullptr ? gpStringTable->SoftGetText(objectID_c(id)) : nullptr;
    if (text == nullptr) MessageBoxA(nullptr, missingBox, kProductTitle, MB_OK);
    return text != nullptr ? text : "";
}

// Step 3: false when another copy of the program runs from this folder.
bool TakeInstanceLock() {
    gInstanceMutex = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
    // When the mutex already exists, CreateMutexA still returns a valid handle, so the last error
    // has to be tested too, before another call can change it. The handle is kept in that case as
    // well, and FailStart closes it.
    if (gInstanceMutex != nullptr && GetLastError() != ERROR_ALREADY_EXISTS) return true;
    std::string title = BoxText(0x21000004, "Error retrieving: IUEI_USER_ERROR_TITLE");
    std::string message = BoxText(0x210000A4, "Error retrieving: IUEI_ERR_ONE_INSTANCE_ALLOWED");
    MessageBoxA(nullptr, message.c_str(), title.c_str(), MB_OK);
    return false;
}

// Where the music state takes the local player's nationality and the music
// switch from.
int32_t LocalNationality() {
    player_c* player = quorGetPointer_c().Player(gLocalPlayerID);
    return player != nullptr ? static_cast<int32_t>(player->GetNationality()) : 0;
}
bool MusicSwitch() { return bMusicON; }

}  // namespace

const std::string& StartFailureReason() { return gStartFailure; }

bool AudioIsOpen() { return gAudioOpen; }

// TFX_HEADLESS counts with any non-empty value, even "0"; the other two variables must match
// exactly.
bool HeadlessRequested() {
    const char* headless = std::getenv("TFX_HEADLESS");
    return EnvIs("SDL_VIDEODRIVER", "dummy") || EnvIs("SDL_VIDEODRIVER", "offscreen") ||
           EnvIs("TFX_BACKEND", "headless") || (headless != nullptr && headless[0] != '\0');
}

// For example, -5 and 0 give 1, 90 stays 90 and 250 gives 100. The range test comes before the
// cast, so nothing is cut off in the 16-bit result.
int16_t ClampPercent(int32_t value) {
    if (value < 1) return 1;
    if (value > 100) return 100;
    return static_cast<int16_t>(value);
}

// The false result lets CreateScreenOverlays fail and show the box in one return. WM_CLOSE is
// posted, not sent, so it waits in the queue; during a failed start DropMainWindow throws it away.
bool ShowDirectDrawFailure(HWND window) {
    MessageBoxA(nullptr, "DirectDraw Init FAILED", kProductTitle, MB_OK);
    PostMessageA(window, WM_CLOSE, 0, 0);
    return false;
}

void SetMousePointer(int index) {
    // An index outside 0..4 falls back to the arrow, so gPointerIndex stays a valid index into
    // gpPointers.
    if (index < 0 || index >= kPointerCount) index = kPointerArrow;
    gPointerIndex = index;
    if (SpriteClass* pointer = gpPointers[index]) {
        pointer->m_lX = static_cast<LONG>(gMouseX);
        pointer->m_lY = static_cast<LONG>(gMouseY);
    }
}

// RenderEngine and gpDrawDllMain must exist, as both are used here without a test. Once the window
// is made, the failures below call Shutdown, which deletes both, so a caller must not touch them
// after false. The window itself stays until DropMainWindow.
bool CreateMainWindow(HINSTANCE instance, int showCommand, int option, int flag) {
    WNDCLASSA windowClass = {};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(32512));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszMenuName = "TFX";
    windowClass.lpszClassName = "TFX";
    RegisterClassA(&windowClass);  // a class left from an earlier start serves as well
    HWND window = CreateWindowExA(0, "TFX", kProductTitle, WS_POPUP, 0, 0, kScreenWidth, kScreenHeight, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        NoteFailure("the main window could not be made");
        return false;
    }
    // Stored before ShowWindow and UpdateWindow, which can call the window procedure before they
    // return.
    ghMainWnd = window;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    if (!RenderEngine->Init(window, ClampPercent(90), gFolders.renderArt.c_str(), gFolders.gameData.c_str(), option,
                            flag != 0)) {
        MessageBoxA(nullptr, "3D Hardware could not be initialized, please check the README file for more Information",
                    "TFXD Notification", MB_OK);
        NoteFailure("the render engine could not be started");
        Shutdown();
        return false;
    }
    IDirectDraw4* directDraw = nullptr;
    if (!RenderEngine->GetDirectDraw(&directDraw) || directDraw == nullptr) {
        NoteFailure("the render engine gave no DirectDraw object");
        Shutdown();
        return false;
    }
    // Success is 0 here, unlike the render engine's calls above, which answer true. The DirectDraw
    // object comes from the engine, so this cannot move ahead of the engine's Init.
    if (gpDrawDllMain->DDInit(nullptr, directDraw) != 0) {
        NoteFailure("the drawing library refused the render engine's DirectDraw object");
        Shutdown();
        return false;
    }
    gpDrawDllMain->EnableFontScaleCorrection(true, window);
    return true;
}

// Needs the drawing library to have its DirectDraw object, so it follows CreateMainWindow. On
// failure the overlays made so far stay in their globals, and Shutdown deletes them.
bool CreateScreenOverlays() {
    gpFontLabel = static_cast<LabelClass*>(gpDrawDllMain->MakeLabel(
        "MYFONT", 5, 0, 200, 16, 0, 0, nullptr, 100, 0xFFFFFF, 0, 0x10000, false, true, true, true, nullptr));
    gpHelpLabel = static_cast<LabelClass*>(gpDrawDllMain->MakeLabel("HlpTxtLbl", 7, 120, 270, 20, 0, 0,
                                                                    "Times New Roman Bold", 100, 0xFFFFFF, 0, 0x140000,
                                                                    true, true, true, false, nullptr));
    if (gpFontLabel == nullptr || gpHelpLabel == nullptr) {
        NoteFailure("the screen's labels could not be made");
        return ShowDirectDrawFailure(ghMainWnd);
    }
    gpHelpLabel->SetText(gHelpText.c_str());
    for (int i = 0; i < kPointerCount; ++i) {
        // The sprite is stored before it is checked, so one that came without a surface is still
        // deleted by Shutdown.
        gpPointers[i] = static_cast<SpriteClass*>(gpDrawDllMain->MakeSprite(kPointerPictures[i], kPointerPictures[i],
                                                                            20, 20, 16, 16, 1, 1, nullptr, 0, 60001, 0,
                                                                            0, 0, 0, true, 0, true, false, nullptr));
        // A pointer whose picture did not load is as good as none.
        if (gpPointers[i] == nullptr || gpPointers[i]->m_pSurface == nullptr) {
            NoteFailure("the picture " + gFolders.art + kPointerPictures[i] + " is missing or damaged");
            return ShowDirectDrawFailure(ghMainWnd);
        }
    }
    gPointerIndex = kPointerArrow;
    return true;
}

// Effects are switched on every call, but the audio library is opened or closed only when the need
// for it changes. With music and effects on, turning music off leaves it open, since effects still
// need it; turning effects off as well closes it.
void ApplyAudioPrefs() {
    gShellServices.Audio_ToggleSoundEffects(bEffectsON);
    bool wanted = bMusicON || bEffectsON;
    if (wanted == gAudioOpen) return;
    if (!wanted) {
        gAudioOpen = false;
        gShellServices.Audio_Close();
        gAudioDriver = nullptr;
        // The movie player was given the driver of the library just closed, so it is handed null
        // in its place.
        gShellServices.SetMovieSoundDriver(nullptr);
        return;
    }
    gAudioOpen = true;
    gShellServices.Audio_Init(1, 16, 22050, 44100, 8, 2000000, &gAudioDriver);
    gShellServices.Audio_SetStreamPath(gFolders.Music().c_str());
    gShellServices.Audio_SetSoundPath(gFolders.sound.c_str());
    // Has to follow Audio_Init, which fills in gAudioDriver through its last argument.
    gShellServices.SetMovieSoundDriver(gAudioDriver);
}

void Shutdown() {
    // The current screen is left first, while the objects it may use still exist.
    if (gpCurrentScreen != nullptr) gpCurrentScreen->ScrLeave(gpCurrentScreen->m_dwEntryCode);
    // No worker may outlive the objects it uses.
    JoinWorkerThreads();
    for (SpriteClass*& pointer : gpPointers) {
        delete pointer;
        pointer = nullptr;
    }
    delete gpFontLabel;
    gpFontLabel = nullptr;
    delete gpHelpLabel;
    gpHelpLabel = nullptr;
    DeleteAllScreens();
    // The report comes after the screens, labels and pointers are deleted, so they do not appear
    // in it as left over, and before the drawing library itself goes.
    if (gpDrawDllMain != nullptr) gpDrawDllMain->DebugPrintMasterList();
    if (RenderEngine != nullptr) {
        RenderEngine->Shutdown();
        DestroyTFXRenderEngine(RenderEngine);
        RenderEngine = nullptr;
    }
    delete gpStringTable;
    gpStringTable = nullptr;
    delete gpDrawDllMain;
    gpDrawDllMain = nullptr;
    delete gpComms;
    gpComms = nullptr;
    if (gpAccessor != nullptr) gpAccessor->SetCallback(nullptr);
    delete gpAccessor;
    gpAccessor = nullptr;
    if (gAudioOpen) {
        gAudioOpen = false;
        gShellServices.Audio_Close();
        gAudioDriver = nullptr;
        gShellServices.SetMovieSoundDriver(nullptr);
    }
    // From here on SetGameCursor refuses to work, as it does whenever the program is inactive.
    gbAppActive = false;
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

int StartProgram(HINSTANCE instance, int showCommand) {
    // Cleared at each start; otherwise NoteFailure would keep the reason of an earlier one.
    gStartFailure.clear();
    gExitCode = 0;
    BuildDataPaths();
    // This failure and the display one below return without FailStart, since there is no object,
    // window or lock to release yet. WinMain stops the script after either.
    if (!StartScriptFromEnvironment()) return 1;  // the driver printed why
    if (!HeadlessRequested()) {
        char why[256] = {};
        if (!CanOpenDisplay(why, sizeof(why))) {
            NoteFailure(std::string("no display could be opened (") + why + ")");
            // Printed here rather than by FailStart, because the line adds how to run without a
            // display.
            ReportLine("no display could be opened (" + std::string(why) +
                       "); to run without one, start the game with SDL_VIDEODRIVER=dummy");
            return 1;
        }
    }
    std::string missing = FindMissingDataFolder();
    if (!missing.empty()) {
        // The words are fixed in the code because the text table is loaded only further down.
        std::string text = "The game data is missing: the folder " + gFolders.program + missing + " was not found.";
        MessageBoxA(nullptr, text.c_str(), kProductTitle, MB_OK);
        return FailStart("the game data folder " + gFolders.program + missing + " is missing");
    }
    std::string unwritable = MakeWritableFolders();
    // Not fatal: the start goes on with a warning in the debug output.
    if (!unwritable.empty()) {
        OutputDebugStringA(("WARN: the folder " + gFolders.program + unwritable + " could not be made\n").c_str());
    }

    // The sampler, the texts, the one-instance lock.
    gShellServices.InitializePerformanceMonitor(false, "localhost");
    // Made before the lock is taken, because the box about a second copy takes its words from this
    // table. The nothrow form returns null when memory is short, which is what the next test
    // relies on.
    gpStringTable = new (std::nothrow) TFXStringTableClass;
    if (gpStringTable == nullptr) return FailStart("out of memory");
    gpStringTable->LoadFiles(gFolders.language.c_str(), false);
    if (!TakeInstanceLock()) return FailStart("another copy of the game is already running from " + gFolders.program);
    // The video and music folders, COM, network polling.
    gFolders.videoSetting = "Video/";
    gFolders.musicSetting = "Music/";
    SetVideoFolder(gFolders.videoSetting.c_str());
    CoInitialize(nullptr);
    gbPollNetwork = true;
    // The render engine, the drawing library, the rules accessor, the network
    // library.
    RenderEngine = MakeTFXRenderEngine();
    if (RenderEngine == nullptr) return FailStart("the render engine could not be made");
    // The engine and this library must both exist before CreateMainWindow, which starts the one
    // and passes its DirectDraw object to the other.
    gpDrawDllMain = new DrawDllMainClass;
    gpDrawDllMain->Init(true, 2, gFolders.art.c_str());
    gpAccessor = new quorGetPointer_c;
    gpAccessor->SetCallback(ProcessGameEvent);
    gpComms = new TFXCommsClass(OnGameMessage, OnSystemMessage);
    // The window and the engine's start, preferences and audio, the overlays,
    // volumes and animation speed.
    if (!CreateMainWindow(instance, showCommand, 1, 0)) return FailStart("the main window could not be made");
    // The preferences come first because the steps below read them: the two sound switches in
    // ApplyAudioPrefs, then the volumes and the animation speed.
    LoadPreferences();
    ReadHighScoreFile();
    SetMusicSources(LocalNationality, MusicSwitch);
    ApplyAudioPrefs();
    if (!CreateScreenOverlays()) return FailStart("the screen overlays could not be made");
    gShellServices.Audio_MusicSetStreamVolume(nMusicVol);
    gShellServices.Audio_MusicSetSoundVolume(nEffectsVol);
    // Sent as a render command, so it needs the engine that CreateMainWindow started.
    SendAnimationSpeed(static_cast<uint32_t>(nAnimationSpeed));
    // The equipment records.
    gAfterGameScreenCode = 36;
    if (!LoadEquipmentFile()) {
        // The fatal popup is on its way; no game starts behind it.
        ReportLine("the equipment file " + gFolders.gameData + "TFXEquip.XC is damaged");
        // Zero, so that WinMain goes on to the main loop, where messages are handled; the exit
        // code is settled later in EndProgram.
        return 0;
    }
    // Launched by a lobby, or the built-in campaign game.
    LONG lobby = gpComms->LaunchedByLobby();
    if (lobby == 0) {
        // Posted, so it is handled only once the main loop runs. The message in the next branch is
        // sent, so the window procedure has dealt with it before StartProgram returns.
        PostMessageA(ghMainWnd, WM_USER + 2, 1, 0);
    } else if (lobby == DPERR_NOTLOBBIED) {
        SendMessageA(ghMainWnd, WM_USER + 4, SC_LoadMap, 0);
    } else {
        char text[96];
        std::snprintf(text, sizeof(text), "the network library reported an unknown launch state (0x%08X)",
                      static_cast<unsigned>(lobby));
        return FailStart(text);
    }
    return 0;
}

int RunMainLoop() {
    int quitCode = 0;
    for (;;) {
        gShellServices.StartMainSample("MainLoop");
        if (!PumpOnce(&quitCode, true)) break;
        gShellServices.StopMainSample();
        // Runs after the sample has stopped, so the script's own time is not counted in
        // "MainLoop".
        RunScriptStep(LastPumpTookMessage());
    }
    return quitCode;
}

int EndProgram(int quitCode) {
    FreeLibrary(GetModuleHandleA("TFXRendr.dll"));
    CloseInstanceMutex();
    StopScript();
    ghMainWnd = nullptr;
    // A recorded failure outranks the quit code: with gExitCode 1 and a quit code of 0 the program
    // exits with 1.
    if (gExitCode != 0) return gExitCode;
    return quitCode;
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    int failure = StartProgram(instance, showCommand);
    if (failure != 0) {
        // EndProgram, which otherwise stops the script, is not reached after a failed start.
        StopScript();
        return failure;
    }
    return EndProgram(RunMainLoop());
}
