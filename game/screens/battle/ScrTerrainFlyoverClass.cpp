// The terrain flyover.
#include "ScrTerrainFlyoverClass.h"

#include "BattleTexts.h"
#include "ButtonClass.h"
#include "ConsoleWidgets.h"
#include "DrawDllMainClass.h"
#include "GdiClass.h"
#include "HotKeyLinks.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "RenderBridge.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "win/winapi.h"

// Runs the flyover with visibility suppression on and a console of 128 rows along the bottom of
// the screen. The console's widgets are kept in a list of their own; RenderConsole draws them into
// the console surface and hands that to the render engine, and MsgProc shifts mouse positions into
// console coordinates for them. ScrReset switches suppression on and starts rendering, ScrLeave
// undoes both. This variable holds the opening screen's code, which YES returns to.
uint32_t gFlyoverReturnCode = 0;

namespace {

constexpr const char* kYesArt = "sXX_btn3_YES_Int_ssp.bmz";
constexpr LONG kConsoleRows = 128;
constexpr unsigned short kYesHelp = 6;

bool FromPopup(uint32_t previous) {
    // Compared by index because the continue popup has many full codes, such as 15 and 115.
    const uint32_t index = ScreenIndex(previous);
    return index == SC_UserError || index == SC_ContinueYN;
}

void SendSuppression(bool on) {
    RenderRecord record = BuildToggleVisibilitySuppression(on);
    ProcessGameEvent(record.Data(), record.Length());
}

LONG ScreenWidth() { return gpDrawDllMain != nullptr ? gpDrawDllMain->GetScreenWidth() : kScreenWidth; }
LONG ScreenHeight() { return gpDrawDllMain != nullptr ? gpDrawDllMain->GetScreenHeight() : kScreenHeight; }

}  // namespace

ScrTerrainFlyoverClass::ScrTerrainFlyoverClass() : ScreenClass(SC_TerrainFlyover, 400) { Load(); }

ScrTerrainFlyoverClass::~ScrTerrainFlyoverClass() {
    // The strip, objectives list and YES button belong to this list. The console and chat were
    // never added to a list, so they are deleted one by one below.
    DeleteWidgets(m_ConsoleWidgets);
    delete m_pConsole;
    delete m_pChat;
    ResetScreenWidgets(this);
}

bool ScrTerrainFlyoverClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    const LONG width = ScreenWidth();
    // On a screen 600 high the console starts at row 472 and ends at row 599.
    m_pConsole = static_cast<GdiClass*>(draw.MakeGdi("Console", 0, ScreenHeight() - kConsoleRows, width, kConsoleRows,
                                                     0, 0, 0, 0, width - 1, kConsoleRows - 1, nullptr, 0, 0xFF00FF,
                                                     true, true, true, nullptr));
    // Widgets added here are placed relative to the console, not the screen: YES at y 70 appears
    // at 542 on a screen 600 high.
    auto add = [this](GraphicClass* widget) { return AppendWidget(m_ConsoleWidgets, widget); };
    m_pStrip = static_cast<SpriteClass*>(
        add(draw.MakeSprite("s25_flyover_background_Int_ssp.bmz", "s25_flyover_background_Int_ssp.bmz", 190, 1, 0, 0, 1,
                            1, nullptr, 0, 60000, 0, 0, 0, 0, false, 0, true, true, nullptr)));
    m_pObjectives = static_cast<ListboxClass*>(
        add(draw.MakeListbox(this, "ChatListBox", 215, 21, 330, 80, 0, 0, "Times New Roman", 100, 0x95CECE, 0xFF00FF,
                             0x141414, true, true, true, true, 5, false, nullptr)));
    const char* help = BattleSoftText(NameText(kYesHelp));
    m_pYes = static_cast<ButtonClass*>(add(draw.MakeButton(this, kYesArt, kYesArt, 565, 70, 0, 0, 0, 0, 27, 27, true, 0,
                                                           true, true, false, false, 1, help)));
    // Not added to the console's widgets: RenderChat gives its surface to the engine as a separate
    // image.
    m_pChat = static_cast<ListboxClass*>(draw.MakeListbox(this, "ChatListBox", 0, 0, 256, 256, 0, 0, "Times New Roman",
                                                          100, 0xFFFFFF, 0xFF00FF, 0x141414, true, true, true, true, 20,
                                                          true, nullptr));
    return m_pConsole != nullptr && m_pStrip != nullptr && m_pObjectives != nullptr && m_pYes != nullptr &&
           m_pChat != nullptr;
}

void ScrTerrainFlyoverClass::RenderConsole() {
    if (m_pConsole == nullptr || m_pConsole->m_pSurface == nullptr) return;
    m_pConsole->BeginPreDraw();
    m_pConsole->EndPreDraw();
    for (GraphicClass* w = m_ConsoleWidgets.m_pFirst; w != nullptr; w = w->m_pNext) w->draw(m_pConsole->m_pSurface);
    // Drawn after the widgets so that the help text lies over them, and before the surface is
    // handed to the engine.
    if (gpHelpLabel != nullptr && gpHelpLabel->m_bVisible) gpHelpLabel->draw(m_pConsole->m_pSurface);
    if (RenderEngine != nullptr) {
        HRESULT result = RENDER_OK;
        RenderEngine->SetConsoleImage(&result, kRenderEngineWait, m_pConsole->m_pSurface, 0);
    }
}

void ScrTerrainFlyoverClass::RenderChat() {
    if (m_pChat == nullptr || RenderEngine == nullptr) return;
    HRESULT result = RENDER_OK;
    RenderEngine->SetChatImage(&result, kRenderEngineWait, m_pChat->m_pSurface, 0);
}

bool ScrTerrainFlyoverClass::ScrReset(uint32_t code) {
    m_dwEntryCode = code;
    // Hidden first, or RenderConsole below could draw a help text left over from another screen.
    if (gpHelpLabel != nullptr) gpHelpLabel->m_bVisible = false;
    if (FromPopup(m_dwReturnCode)) {
        // Back from a popup over the flyover: the console stays as it was
        // and YES still leads to the screen that opened the flyover. The
        // popup's entry switched suppression off with the flyover's leave.
        SendSuppression(true);
        return RenderEngine != nullptr && RenderEngine->StartRendering();
    }
    // Reached only on a fresh entry, so a popup's code never replaces that of the opening screen.
    gFlyoverReturnCode = m_dwReturnCode;
    if (m_pYes != nullptr) m_pYes->SetSequence(0);
    RenderConsole();
    RenderChat();
    SetGameCursor(2, 0, 0);
    SendSuppression(true);
    if (m_pObjectives != nullptr) {
        // The list outlives a visit, so without this the objectives would be added again at each
        // entry.
        m_pObjectives->Clear();
        const objectID_c objectives = quorGetPointer_c().ScenInfo()->GetObjectives();
        // When no text comes back the list stays empty, and the flyover starts all the same.
        if (const char* text = BattleTextOrBox(objectives, "ScrTerrainFlyoverClass::ScrReset()",
                                               "Error retrieving oidScenObjectives")) {
            m_pObjectives->MultiAddWordsLast(text);
        }
        m_pObjectives->Update();
    }
    // The objectives were filled in after the first RenderConsole, so the console must be drawn
    // and handed over again to include them.
    RenderConsole();
    return RenderEngine != nullptr && RenderEngine->StartRendering();
}

bool ScrTerrainFlyoverClass::ScrLeave(uint32_t) {
    // If rendering does not stop, the leave fails before the cursor, suppression or camera
    // rotation is touched.
    if (RenderEngine == nullptr || !RenderEngine->StopRendering()) return false;
    SetGameCursor(kNoGameCursor, 0, 0);
    SendSuppression(false);
    SendResetCameraRotation();
    return true;
}

LRESULT ScrTerrainFlyoverClass::MsgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    const LONG top = ScreenHeight() - kConsoleRows;
    const bool mouse = message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
                       message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
    // With the console's top at 472, a click at screen y 542 reaches the widgets as 70. This must
    // come before the loop below, since the widgets compare against console positions.
    if (mouse) lParam = MAKELPARAM(GraphicClass::MouseX(lParam), GraphicClass::MouseY(lParam) - top);
    // The activity message is not among the shifted ones, so the pointer is read from the globals
    // and shifted here. The label is hidden each time and shown again only if wParam is 1 and the
    // pointer is on YES.
    if (message == WM_TFX_ACTIVITY && gpHelpLabel != nullptr) {
        gpHelpLabel->m_bVisible = false;
        const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY) - top;
        if (wParam == 1 && m_pYes != nullptr && m_pYes->m_pHelpText != nullptr && m_pYes->InHotRect(mx, my)) {
            gpHelpLabel->SetText(m_pYes->m_pHelpText);
            const LONG w = gpHelpLabel->m_rcCanvas.right - gpHelpLabel->m_rcCanvas.left;
            const LONG h = gpHelpLabel->m_rcCanvas.bottom - gpHelpLabel->m_rcCanvas.top;
            // In the left half the label starts at the pointer, in the right half it ends there.
            // On a screen 800 wide, with a label 100 wide, pointer x 580 gives 480.
            gpHelpLabel->m_lX = 2 * mx < ScreenWidth() ? mx : mx - w;
            // From row 64 down the label goes above the pointer, otherwise below it. With a height
            // of 16, row 80 gives 64 and row 30 gives 46.
            gpHelpLabel->m_lY = 2 * my >= kConsoleRows ? my - h : my + h;
            gpHelpLabel->m_bVisible = true;
        }
    }
    // The widgets take the message first, so the redraw below shows the state it left them in.
    for (GraphicClass* w = m_ConsoleWidgets.m_pFirst; w != nullptr; w = w->m_pNext) w->MsgProc(message, wParam, lParam);
    // A mouse move reaches the widgets but does not redraw the console; presses, releases and
    // activity messages do.
    if ((mouse && message != WM_MOUSEMOVE) || message == WM_TFX_ACTIVITY) RenderConsole();
    return 1;
}

void ScrTerrainFlyoverClass::ButtonPressed(ButtonClass* button) {
    if (button != nullptr && button->m_strArtFile == kYesArt)
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, gFlyoverReturnCode, 0);
}
