// The main window's procedure: input into picks, hot keys and screen
// messages, the program's own messages, activation and display recovery.
#include "DrawDllMainClass.h"
#include "MainLoop.h"
#include "ScreenClass.h"
#include "GameMessages.h"
#include "GameStart.h"
#include "RenderBridge.h"
#include "ShellLinks.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "TurnHandOver.h"
#include "TFXComms.h"
#include "TFXRenderEngine.h"
#include "gamingInfo_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "tfai_c.h"
#include "renderRecords.h"
#include "win/winapi.h"

namespace {

// Turns window messages into picks for the render engine, hot keys or calls to the current
// screen's MsgProc, and carries out the program's own messages. MainWndProc chooses the handler;
// mouse input leaves a clamped position in gMouseX and gMouseY, which the pointer sprite, the
// picks and the screens share. Longer jobs are chained by posting: activation posts a display test
// that leads to OnAppActivate, and a computer turn posts its end. Input posts an activity message,
// which OnActivity tells apart from the idle tick.
constexpr UINT_PTR kActiveTimer = 4;
constexpr UINT kActiveTimerMs = 2000;

// A mouse coordinate of lParam, clamped to 0..limit.
DWORD ClampedCoordinate(WORD raw, LONG limit) {
    // The cast to SHORT keeps the sign: 0xFFFB is -5 and becomes 0, where 65531 would have become
    // the limit. The limit itself can be returned, one past the last pixel, and
    // StrictlyInsideScreen rules that out.
    LONG value = static_cast<SHORT>(raw);
    if (value < 0) return 0;
    return static_cast<DWORD>(value > limit ? limit : value);
}

void StoreMousePosition(LPARAM lParam) {
    gMouseX = ClampedCoordinate(LOWORD(lParam), kScreenWidth);
    gMouseY = ClampedCoordinate(HIWORD(lParam), kScreenHeight);
}

LPARAM MousePositionParam() { return MAKELPARAM(gMouseX, gMouseY); }

void MovePointerSprite() {
    if (gPointerIndex < 0 || gPointerIndex >= kPointerCount) return;
    if (SpriteClass* pointer = gpPointers[gPointerIndex]) {
        pointer->m_lX = static_cast<LONG>(gMouseX);
        pointer->m_lY = static_cast<LONG>(gMouseY);
    }
}

void NoteActivity(HWND window, LPARAM input) { PostMessageA(window, WM_TFX_ACTIVITY, 0, input); }

LRESULT ToScreen(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return gpCurrentScreen != nullptr ? gpCurrentScreen->MsgProc(window, message, wParam, lParam) : 0;
}

uint32_t CurrentCode() { return gpCurrentScreen != nullptr ? gpCurrentScreen->m_dwEntryCode : 0xFFFFFFFFu; }

bool IsBattleCode(uint32_t code) { return code == SC_BattleScreen || code == SC_DeploymentScreen; }

bool Is3DIndex(uint32_t index) {
    return index == SC_BattleScreen || index == SC_TerrainFlyover || index == SC_StratMap;
}

bool StrictlyInsideScreen() {
    return gMouseX > 0 && gMouseX < static_cast<DWORD>(kScreenWidth) && gMouseY > 0 &&
           gMouseY < static_cast<DWORD>(kScreenHeight);
}

void SendPick(uint32_t action) {
    UserPickCommand pick;
    pick.MouseX = static_cast<int32_t>(gMouseX);
    pick.MouseY = static_cast<int32_t>(gMouseY);
    pick.MouseAction = action;
    RenderRecord record = BuildUserPick(pick);
    AddRenderCommand(record.Data(), record.Length());
}

// The letters that are hot keys while Control is held.
bool IsHotKeyLetter(WPARAM vk) {
    switch (vk) {
    case 'A':
    case 'C':
    case 'D':
    case 'G':
    case 'H':
    case 'I':
    case 'J':
    case 'L':
    case 'M':
    case 'O':
    case 'Q':
    case 'S':
    case 'T':
    case 'V':
    case 'W': return true;
    default: return false;
    }
}

void OnKeyDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    NoteActivity(window, WM_KEYDOWN);
    UINT vk = static_cast<UINT>(wParam);
    if (vk == VK_ESCAPE || vk == VK_F5) {
        DispatchHotKey(vk, gShowHexGrid);
    } else if (IsHotKeyLetter(wParam)) {
        // A negative value means Control is down now. Without Control the key-down of these
        // letters goes nowhere; the typed character still reaches the screen as WM_CHAR.
        if (GetAsyncKeyState(VK_CONTROL) < 0) {
            // Switched before the dispatch, so that DispatchHotKey gets the new grid state.
            if (vk == 'G') gShowHexGrid = !gShowHexGrid;
            DispatchHotKey(vk, gShowHexGrid);
        }
    } else {
        ToScreen(window, message, wParam, lParam);
    }
}

void OnMouseMove(HWND window, WPARAM wParam, LPARAM lParam) {
    gShellServices.StartSample("MouseMove");
    DWORD x = ClampedCoordinate(LOWORD(lParam), kScreenWidth);
    DWORD y = ClampedCoordinate(HIWORD(lParam), kScreenHeight);
    // Windows also sends WM_MOUSEMOVE when the mouse has not moved; such a message must not count
    // as activity, or it would end the idle state. The comparison has to come before the new
    // position is stored.
    if (x != gMouseX || y != gMouseY) NoteActivity(window, WM_MOUSEMOVE);
    SpriteClass* pointer = gPointerIndex >= 0 && gPointerIndex < kPointerCount ? gpPointers[gPointerIndex] : nullptr;
    if (pointer != nullptr) {
        gMouseX = x;
        gMouseY = y;
        MovePointerSprite();
        pointer->SetSequence(0);
        ToScreen(window, WM_MOUSEMOVE, wParam, MousePositionParam());
    }
    gShellServices.StopSample();
}

void OnButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    StoreMousePosition(lParam);
    if (gpCurrentScreen == nullptr) return;
    gShellServices.PlayClickDownSound();
    MovePointerSprite();
    // While an animation plays, a left press only hurries it and is not passed on; a right press
    // goes the usual way.
    if (gbWaitingForAnimation && message == WM_LBUTTONDOWN) {
        gbHurryAnimation = true;
        if (RenderEngine != nullptr) RenderEngine->HurryAnimation();
        return;
    }
    uint32_t code = CurrentCode();
    if (!StrictlyInsideScreen() && IsBattleCode(code)) return;  // the border of the battle screen
    if (IsBattleCode(code) || code == SC_StratMap) {
        // On the strategic map every press becomes a pick; on the battle screens a press inside
        // the console area goes to the screen instead.
        if (code == SC_StratMap || !IsInConsoleArea(static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY))) {
            SendPick(static_cast<uint32_t>(wParam));
        } else {
            ToScreen(window, message, wParam, MousePositionParam());
        }
    } else {
        ToScreen(window, message, wParam, MousePositionParam());
    }
    NoteActivity(window, WM_LBUTTONDOWN);
}

void OnActivity(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (gpCurrentScreen == nullptr) return;
    if (wParam == 0) gLastActivityTime = timeGetTime();
    bool idle = wParam != 0;
    // Only a change goes further: of ten idle ticks in a row with no animation running, just the
    // first sends the pick and reaches the screen, until input sets gbHelpTextOn back to false.
    if (idle == gbHelpTextOn) return;
    gbHelpTextOn = idle;
    if (idle && IsBattleCode(CurrentCode()) && StrictlyInsideScreen() &&
        !IsInConsoleArea(static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY))) {
        SendPick(UK_MOUSE_WAIT_OVER);
    }
    ToScreen(window, message, wParam, lParam);
    // During an animation the help state is taken back, so the next idle tick counts as a change
    // again.
    if (gbWaitingForAnimation) gbHelpTextOn = false;
}

void OnLobbyLaunch(HWND window) {
    // Sent, not posted, so that the switch has run before PresentOverlay draws. A pass of PumpOnce
    // that handles a message draws no frame itself, hence the direct call.
    SendMessageA(window, WM_TFX_SWITCH_SCREEN, SC_MplayerConnect, 0);
    PresentOverlay(false);
    LONG result = gpComms != nullptr ? gpComms->FinishLobbyLaunch() : -1;
    if (result < 0) {
        PostMessageA(window, WM_TFX_SWITCH_SCREEN, 715, 0);
    } else {
        InitLobbyCampaignHistory();
        PostMessageA(window, WM_TFX_SWITCH_SCREEN, SC_MultiplayerBattle, 0);
    }
}

void OnComputerTurn(HWND window) {
    quorGetPointer_c accessor;
    // Read before DoAi, so that the message at the end names the player who was active when the
    // turn began.
    objectID_c player = accessor.GameInfo()->GetActivePlayer();
    random_c* random = accessor.Random();
    random->SetSeed(random->GetSeed());
    accessor.TfAi()->DoAi();
    random->ResetSeed();
    PostMessageA(window, WM_TFX_TURN_DONE, player.GetFullId(), static_cast<LPARAM>(random->GetSeed()));
}

void OnRegainDisplay(HWND window, WPARAM tries) {
    if (gpDrawDllMain == nullptr) return;
    HRESULT result = gpDrawDllMain->TestCooperativeLevel();
    // The count starts at 0 with WM_ACTIVATEAPP and each retry adds one. With a sleep of 10 ms
    // before each retry, the program gives up after 10 seconds at the earliest.
    if (tries > kRegainDisplayTries) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return;
    }
    bool exclusive = gpDrawDllMain->IsExclusive();
    // Usable: no error, or the mode error that matches the drawing object's own mode.
    bool usable = result == DD_OK || (result == DDERR_NOEXCLUSIVEMODE && !exclusive) ||
                  (result == DDERR_EXCLUSIVEMODEALREADYSET && exclusive);
    // Only these mode errors lead to another try; any other error ends the recovery without
    // activating the program.
    bool retry = !usable && (result == DDERR_NOEXCLUSIVEMODE || result == DDERR_EXCLUSIVEMODEALREADYSET ||
                             result == DDERR_WRONGMODE);
    if (usable) OnAppActivate(window);
    if (retry) {
        Sleep(10);
        // A posted retry lets other waiting messages be handled between two tries, which a loop
        // here would not.
        PostMessageA(window, WM_TFX_REGAIN_DISPLAY, tries + 1, 0);
    }
}

void ResetPaletteOnPrimary() {
    if (gpDrawDllMain != nullptr && gpDrawDllMain->m_pPalette != nullptr && gpDrawDllMain->m_pDDSPrimary != nullptr) {
        gpDrawDllMain->m_pDDSPrimary->SetPalette(gpDrawDllMain->m_pPalette);
    }
}

}  // namespace

void OnAppActivate(HWND window) {
    // Setting a timer with the same id replaces the running one, so a second activation adds none.
    // With no callback the ticks arrive as WM_TIMER, which goes to the current screen.
    SetTimer(window, kActiveTimer, kActiveTimerMs, nullptr);
    if (gpDrawDllMain != nullptr) {
        gpDrawDllMain->ReloadAllScreenSurfaces();
        gpDrawDllMain->ReloadAllScreenSurfaces();
    }
    gShellServices.ResumeMusic();
    if (gpCurrentScreen != nullptr && RenderEngine != nullptr && Is3DIndex(ScreenIndex(CurrentCode())) &&
        !RenderEngine->IsRendering()) {
        RenderEngine->StartRendering();
    }
    gbAppActive = true;
}

void OnAppDeactivate(HWND window) {
    KillTimer(window, kActiveTimer);
    if (gpCurrentScreen != nullptr && RenderEngine != nullptr && Is3DIndex(ScreenIndex(CurrentCode())) &&
        RenderEngine->IsRendering()) {
        RenderEngine->StopRendering();
    }
    gShellServices.StopMusic();
    gbAppActive = false;
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (RenderEngine != nullptr) RenderEngine->WndProc(message, wParam, lParam);
    switch (message) {
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_CLOSE:
        if (gbWaitingForAnimation) return 0;  // dropped: the player closes again
        // After Shutdown, DefWindowProcA destroys the window, which brings WM_DESTROY and with it
        // the quit message that makes PumpOnce return false.
        Shutdown();
        break;
    case WM_ACTIVATEAPP:
        if (wParam != 0) {
            // Activation waits for the display: OnRegainDisplay calls OnAppActivate once its test
            // succeeds, while deactivation takes effect at once.
            PostMessageA(window, WM_TFX_REGAIN_DISPLAY, 0, 0);
        } else {
            OnAppDeactivate(window);
        }
        break;
    // Returning 1 keeps Windows from setting a cursor of its own; the pointer is drawn as a
    // sprite.
    case WM_SETCURSOR: SetCursor(nullptr); return 1;
    case WM_GETMINMAXINFO:
        if (MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam); info != nullptr && gpDrawDllMain != nullptr) {
            info->ptMaxSize = POINT{gpDrawDllMain->GetScreenWidth(), gpDrawDllMain->GetScreenHeight()};
            info->ptMaxTrackSize = info->ptMaxSize;
        }
        break;
    case WM_QUERYNEWPALETTE: ResetPaletteOnPrimary(); break;
    case WM_PALETTECHANGED:
        // A change made by this window is skipped, since answering it by setting the palette again
        // could bring the same message without end.
        if (reinterpret_cast<HWND>(wParam) != window) ResetPaletteOnPrimary();
        break;
    case WM_KEYDOWN: OnKeyDown(window, message, wParam, lParam); break;
    case WM_CHAR:
        NoteActivity(window, WM_CHAR);
        ToScreen(window, message, wParam, lParam);
        break;
    case WM_TIMER: ToScreen(window, message, wParam, lParam); break;
    case WM_MOUSEMOVE: OnMouseMove(window, wParam, lParam); break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: OnButtonDown(window, message, wParam, lParam); break;
    // A release sends no pick, even outside the console area; the screen gets it with the clamped
    // position.
    case WM_LBUTTONUP:
        gShellServices.PlayClickUpSound();
        StoreMousePosition(lParam);
        MovePointerSprite();
        NoteActivity(window, WM_LBUTTONUP);
        ToScreen(window, message, wParam, MousePositionParam());
        break;
    case WM_RBUTTONUP: gShellServices.PlayClickUpSound(); break;
    case WM_TFX_ACTIVITY: OnActivity(window, message, wParam, lParam); return 0;
    case WM_TFX_LOBBY_LAUNCH: OnLobbyLaunch(window); return 0;
    case WM_TFX_SWITCH_SCREEN: SwitchScreen(static_cast<uint32_t>(wParam)); return 0;
    case WM_TFX_TURN_DONE:
        OnComputerTurnDone(objectID_c(static_cast<uint32_t>(wParam)), static_cast<uint32_t>(lParam));
        return 0;
    case WM_TFX_GAME_OVER:
        if (gpComms != nullptr) gpComms->ClearIncommingMsgQueue();
        PostMessageA(window, WM_TFX_SWITCH_SCREEN, SC_CineWinLose, 0);
        return 0;
    case WM_TFX_COMPUTER_TURN: OnComputerTurn(window); return 0;
    case WM_TFX_REGAIN_DISPLAY: OnRegainDisplay(window, wParam); return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
