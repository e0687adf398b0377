// The main loop, the 2D frame and the battle console's area.
#include "MainLoop.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "LabelClass.h"
#include "ScreenClass.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXComms.h"
#include "TFXRenderEngine.h"
#include "win/winapi.h"

namespace {

bool gTookMessage = false;

// Events of the render engine are small; anything larger is not fetched.
constexpr int32_t kMaxEventBytes = 64 * 1024;
constexpr int kMaxEventTries = 8;

// The longest an idle pass waits for the next message: the network and the
// render engine's events are looked at no less often than this.
constexpr DWORD kIdleWaitMs = 10;

bool Is3DScreen(uint32_t index) {
    return index == SC_BattleScreen || index == SC_TerrainFlyover || index == SC_StratMap;
}

// No network poll behind the unit card, the between-turns screen, the
// strategic map, a continue popup or a user-error popup.
bool PollsNetwork(uint32_t code) {
    uint32_t index = ScreenIndex(code);
    return code != SC_BattleScrInfobox && code != SC_BetweenTurns && code != SC_StratMap && index != SC_ContinueYN &&
           index != SC_UserError;
}

// Takes at most one pending event of the render engine and hands it to the
// battle screen or the strategic map.
void TakeRenderEvent(uint32_t index) {
    int32_t size = RenderEngine->GetPendingEventSize();
    if (size <= 0) return;
    if (size > kMaxEventBytes) {
        OutputDebugStringA("ERROR: PumpOnce(): the render engine's event is too large to fetch\n");
        return;
    }
    std::vector<uint8_t> buffer;
    DWORD length = static_cast<DWORD>(size);
    HRESULT result = RENDER_NO_EVENT;
    for (int tries = 0; tries < kMaxEventTries; ++tries) {
        buffer.assign(length, 0);
        length = static_cast<DWORD>(buffer.size());
        RenderEngine->GetEvent(&result, buffer.data(), &length, kRenderEngineWait);
        if (result == RENDER_BUFFER_TOO_SMALL) {
            if (length == 0 || length > static_cast<DWORD>(kMaxEventBytes)) return;
            continue;
        }
        if (result == RENDER_ASK_AGAIN) {
            length = static_cast<DWORD>(buffer.size());
            continue;
        }
        break;
    }
    if (result != RENDER_OK || gbWaitingForAnimation || length < kRenderPickRecordSize || length > buffer.size()) {
        return;
    }
    if (index == SC_BattleScreen || index == SC_StratMap) gpCurrentScreen->ProcessRenderUI(buffer.data(), length);
}

// The end of an idle pass: instead of turning at once, the loop waits for the
// next message, input or timer, but no longer than until the idle tick (and,
// when frames are drawn here, the next frame) is due.
void WaitForNextWork(bool frames) {
    const DWORD now = timeGetTime();
    auto until = [now](DWORD last, DWORD interval) -> DWORD {
        DWORD passed = now - last;
        return passed > interval ? 0 : interval - passed + 1;
    };
    DWORD wait = std::min(kIdleWaitMs, until(gLastActivityTime, kIdleTickMs));
    if (frames) wait = std::min(wait, until(gLastFrameTime, kFrameIntervalMs));
    if (wait > 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
}

}  // namespace

bool LastPumpTookMessage() { return gTookMessage; }

bool PumpOnce(int* exitCode, bool skipWhenInactive) {
    gShellServices.StartSample("PumpOnce");
    MSG msg = {};
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        gTookMessage = true;
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || msg.message == WM_QUIT) {
            if (exitCode != nullptr) *exitCode = static_cast<int>(msg.wParam);
            return false;
        }
        if (got > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        gShellServices.StopSample();
        return true;
    }
    gTookMessage = false;
    if (skipWhenInactive && !gbAppActive) {
        gShellServices.StopSample();
        WaitForNextWork(false);
        return true;
    }
    DWORD now = timeGetTime();
    if (now - gLastActivityTime > kIdleTickMs) {
        gLastActivityTime = now;
        PostMessageA(ghMainWnd, WM_TFX_ACTIVITY, 1, 0);
    }
    if (now - gLastFrameTime > kFrameIntervalMs && gpCurrentScreen != nullptr) {
        gShellServices.StartSample("Frame");
        if (!Is3DScreen(ScreenIndex(gpCurrentScreen->m_dwEntryCode))) {
            gLastFrameTime = now;
            PresentOverlay(true);
        }
        gShellServices.StopSample();
    }
    if (gbWaitingForAnimation) {
        gShellServices.StopSample();
        return true;
    }
    if (gpCurrentScreen != nullptr && gbPollNetwork && gpComms != nullptr &&
        PollsNetwork(gpCurrentScreen->m_dwEntryCode)) {
        gpComms->CheckIncomingMsgQueue();
        if (gbWaitingForAnimation) {
            gShellServices.StopSample();
            return true;
        }
    }
    if (gpCurrentScreen != nullptr && RenderEngine != nullptr) {
        uint32_t index = ScreenIndex(gpCurrentScreen->m_dwEntryCode);
        if (Is3DScreen(index)) TakeRenderEvent(index);
    }
    gShellServices.StopSample();
    WaitForNextWork(gpCurrentScreen != nullptr && !Is3DScreen(ScreenIndex(gpCurrentScreen->m_dwEntryCode)));
    return true;
}

void PresentOverlay(bool drawPointer) {
    if (RenderEngine == nullptr) return;
    IDirectDrawSurface4* draw = nullptr;
    IDirectDrawSurface4* display = nullptr;
    RenderEngine->GetDrawSurface(&draw);
    RenderEngine->GetDisplaySurface(&display);
    if (draw == nullptr || display == nullptr) return;
    if (gpCurrentScreen != nullptr) gpCurrentScreen->Draw(draw);
    if (gpHelpLabel != nullptr) gpHelpLabel->draw(draw);
    if (drawPointer && gPointerIndex >= 0 && gPointerIndex < kPointerCount && gpPointers[gPointerIndex] != nullptr) {
        gpPointers[gPointerIndex]->draw(draw);
    }
    RECT whole{0, 0, kScreenWidth, kScreenHeight};
    display->Blt(&whole, draw, &whole, DDBLT_WAIT, nullptr);
}

bool IsInConsoleArea(LONG x, LONG y) {
    if (y >= 0 && y <= 472) return false;
    if (x < 800 && y >= 552 && y < 600) return true;
    if (x >= 262 && x < 535 && y >= 477 && y <= 552) return true;
    if (x < 263 && y >= 498 && y <= 552) return x * 54 / 262 + (y - 498) > 54;
    if (x >= 534 && x <= 799 && y >= 498 && y <= 552) return (799 - x) * 54 / 265 + (y - 498) > 54;
    return false;
}
