// The user-error popup.
#include "ScrUserErrorClass.h"

#include <cstring>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "ShellServices.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "TFXStringTableClass.h"
#include "UserError.h"
#include "win/winapi.h"

namespace {

// Fills and runs a modal-style message screen. Load builds the widgets once, from the constructor;
// ScrReset then refreshes background, title, help and message on each entry, taking the texts from
// the ids that UserError.cpp stored before it posted the switch. ButtonPressed scrolls the list or
// leaves through a posted message. The full entry code selects the title and help text and decides
// whether OK ends the program or goes back.
constexpr const char* kOkArt = "sXX_btn3_YES_Int.bmz";
constexpr const char* kScrollUpArt = "sxx_btn3_scrollU_Int.bmz";
constexpr const char* kScrollDownArt = "sxx_btn3_scrollD_Int.bmz";
constexpr LONG kTitleY = 190;

// Title and help ids of the three entries (names group).
constexpr unsigned char kNameGroup = 1;
constexpr unsigned short kOkHelp = 1000;
constexpr unsigned short kFatalTitle = 1300, kFatalHelp = 1301;
constexpr unsigned short kBackTitle = 1302, kBackHelp = 1303;
constexpr unsigned short kTitledTitle = 1304, kTitledHelp = 1305;

// Kept at file scope rather than in the class, so they serve one live screen object: Load sets
// them, ButtonPressed compares against them and the destructor clears them.
ButtonClass* gpScrollUp = nullptr;
ButtonClass* gpScrollDown = nullptr;
// Outlives the screen object. It stays 0 until a popup is entered from something other than a
// continue popup.
uint32_t gRememberedReturnCode = 0;

// Quiet lookup: a missing table or text gives null without a message box.
const char* SoftText(objectID_c id) { return gpStringTable != nullptr ? gpStringTable->SoftGetText(id) : nullptr; }

// The text of an id; a missing one shows the developer box that names the
// lookup (caption) and the operation (text), and gives null.
const char* TextOrBox(objectID_c id, const char* operation, const char* lookup) {
    const char* text = SoftText(id);
    if (text == nullptr) MessageBoxA(nullptr, operation, lookup, MB_OK);
    return text;
}

}  // namespace

uint32_t UserErrorRememberedReturnCode() { return gRememberedReturnCode; }

ScrUserErrorClass::ScrUserErrorClass() : ScreenClass(SC_UserError, 400) { Load(); }

// The two file-scope pointers are cleared with the widgets, so none is left pointing at a button
// of a screen that is gone.
ScrUserErrorClass::~ScrUserErrorClass() {
    ResetScreenWidgets(this);
    gpScrollUp = nullptr;
    gpScrollDown = nullptr;
}

// Stops at the first widget that cannot be made; those made after it keep their null pointers. The
// constructor drops the result.
bool ScrUserErrorClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground =
        static_cast<GdiClass*>(AddWidget(draw.MakeGdi("BACK", 0, 0, draw.GetScreenWidth(), draw.GetScreenHeight(), 0, 0,
                                                      0, 0, 0, 0, nullptr, 0, 0, false, true, false, nullptr)));
    if (m_pBackground == nullptr) return false;
    if (AddWidget(draw.MakeSprite("sxx_popup2_Int.bmz", "sxx_popup2_Int.bmz", 203, 170, 0, 0, 1, 1, nullptr, 0, 60000,
                                  0, 0, 0, 0, true, 0xFF00FF, true, true, nullptr)) == nullptr) {
        return false;
    }
    m_pTitle = static_cast<LabelClass*>(
        AddWidget(draw.MakeLabel("MessageTitleLbl", 0, kTitleY, 400, 22, 0, 0, "Times New Roman", 140, 0xA0FFFF,
                                 0xFF00FF, 0, false, true, true, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    m_pList = static_cast<ListboxClass*>(
        AddWidget(draw.MakeListbox(this, "ListBoxForErrorMsg", 229, 215, 316, 105, 0, 0, "Times New Roman", 100,
                                   0xA0FFFF, 0xFF00FF, 0, false, true, true, true, 100, false, nullptr)));
    if (m_pList == nullptr) return false;
    gpScrollUp =
        static_cast<ButtonClass*>(AddWidget(draw.MakeButton(this, kScrollUpArt, kScrollUpArt, 553, 275, 0, 0, 0, 0, 19,
                                                            15, true, 0xFF00FF, true, true, false, false, 1, nullptr)));
    if (gpScrollUp == nullptr) return false;
    gpScrollDown = static_cast<ButtonClass*>(
        AddWidget(draw.MakeButton(this, kScrollDownArt, kScrollDownArt, 553, 295, 0, 0, 0, 0, 19, 15, true, 0xFF00FF,
                                  true, true, false, false, 1, nullptr)));
    if (gpScrollDown == nullptr) return false;
    // Only the starting help text; ScrReset replaces it for each of the three entry codes. A
    // missing text does not stop the button from being made.
    const char* help = TextOrBox(InterfaceTextId(kNameGroup, kOkHelp), "ScrUserErrorClass::Load()",
                                 "Error retrieving IHTI_S10_EXIT_OPTIONS_BUTTON_POPUPTEXT");
    m_pOk = static_cast<ButtonClass*>(AddWidget(draw.MakeButton(this, kOkArt, kOkArt, 549, 318, 0, 0, 0, 0, 27, 27,
                                                                true, 0xFF00FF, true, true, false, false, 1, help)));
    return m_pOk != nullptr;
}

// Needs a completed Load, because the widgets are used without a null test.
bool ScrUserErrorClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // The frozen frame: what the display showed last.
    IDirectDrawSurface4* display = nullptr;
    if (RenderEngine != nullptr && RenderEngine->GetDisplaySurface(&display) && display != nullptr &&
        m_pBackground->m_pSurface != nullptr) {
        // Source and destination are the same full-screen rectangle, so the copy is not scaled.
        // DDBLT_WAIT retries while the blitter is busy instead of failing at once.
        RECT whole{0, 0, kScreenWidth, kScreenHeight};
        m_pBackground->m_pSurface->Blt(&whole, display, &whole, DDBLT_WAIT, nullptr);
    }
    // A popup that interrupted a continue popup returns where the one before
    // it was to return.
    if (ScreenIndex(m_dwReturnCode) == SC_ContinueYN) {
        // For example, a popup entered from screen 26 stores 26; if the next one is entered from a
        // continue popup, its OK goes to 26 and not back to the continue popup. The stored code is
        // left as it was.
        m_dwReturnCode = gRememberedReturnCode;
    } else {
        gRememberedReturnCode = m_dwReturnCode;
    }
    const char* title = nullptr;
    bool setTitle = true;
    unsigned short helpId = 0;
    switch (code) {
    case SC_UserError:
        // Ends the pending state set by the request; from here FatalUserErrorActive depends on the
        // current screen's entry code alone.
        FatalUserErrorShown();
        gShellServices.StopMusic();
        helpId = kFatalHelp;
        title = TextOrBox(InterfaceTextId(kNameGroup, kFatalTitle), "ScrContinueClass::Load()",
                          "Error retrieving lgoidTitle");
        break;
    case SC_UserErrorBack:
        helpId = kBackHelp;
        title = TextOrBox(InterfaceTextId(kNameGroup, kBackTitle), "ScrContinueClass::Load()",
                          "Error retrieving lgoidTitle");
        break;
    case SC_UserErrorTitled:
        helpId = kTitledHelp;
        title = TextOrBox(
            (lgoidTitle.GetFullId() & 0x1F000000u) != 0 ? lgoidTitle : InterfaceTextId(kNameGroup, kTitledTitle),
            "ScrContinueClass::Load()", "Error retrieving lgoidTitle");
        break;
    default: setTitle = false; break;
    }
    // Help id 0 means an entry code outside the three cases, which keeps the previous help and
    // title.
    if (helpId != 0) m_pOk->SetHelpText(SoftText(InterfaceTextId(kNameGroup, helpId)));
    // A missing title is blanked, so the title of an earlier showing cannot stay above the new
    // message.
    if (setTitle) m_pTitle->SetText(title != nullptr ? title : "");
    // The label is made at x 0, so it is centred here from its canvas width: 400 on a screen 800
    // wide would give x 200.
    LONG width = m_pTitle->m_rcCanvas.right - m_pTitle->m_rcCanvas.left;
    m_pTitle->m_lX = (kScreenWidth - width) / 2;
    m_pTitle->m_lY = kTitleY;
    // Cleared before the lookup, so a missing message leaves an empty list and not the words of
    // the previous one.
    m_pList->Clear();
    if (const char* message = TextOrBox(lgoidMessage, "ScrContinueClass::Load()", "Error retrieving lgoidMessage")) {
        m_pList->MultiAddWordsLast(message);
    }
    m_pList->Update();
    gpScrollUp->m_bVisible = true;
    gpScrollDown->m_bVisible = true;
    return true;
}

void ScrUserErrorClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    if (button == gpScrollUp || button == gpScrollDown) {
        ListElementClass* shown = m_pList->m_pFirstShown;
        // An empty list has no first element. At either end the neighbour is null and the list
        // stays put; scrolling down can go on until the last element stands at the top.
        if (shown != nullptr) {
            ListElementClass* next = button == gpScrollUp ? shown->m_pPrev : shown->m_pNext;
            if (next != nullptr) m_pList->m_pFirstShown = next;
        }
        m_pList->Update();
        return;
    }
    // OK is recognised by its art name; any other button is ignored.
    if (button->m_strArtFile != kOkArt) return;
    // Compares the full code, since 113 and 213 are the same screen but must return.
    if (m_dwEntryCode == SC_UserError) {
        // The program ends because it cannot go on: a failure, not a normal close.
        gExitCode = 1;
        PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
    } else {
        // Posted, not called, so the switch happens only after this handler has returned to the
        // message loop.
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, m_dwReturnCode, 0);
    }
}
