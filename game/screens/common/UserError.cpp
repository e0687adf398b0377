// The three requests for the user-error popup.
#include "UserError.h"

#include "MainLoop.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "win/winapi.h"

// Turns a request into two stored ids and a posted screen switch. The popup reads the ids only
// when it opens, so they are set before the post. A pending flag covers a fatal request from its
// posting until the popup reports itself shown; after that the current screen's entry code
// answers.
objectID_c lgoidMessage;
objectID_c lgoidTitle;

namespace {

constexpr unsigned char kFatalGroup = 0, kBackGroup = 4, kTitledGroup = 5;

bool gFatalPending = false;

BOOL Request(unsigned char group, uint32_t number, objectID_c title, uint32_t code) {
    // A fatal error, asked for or showing, is never replaced by a later one.
    if (FatalUserErrorActive()) return TRUE;
    // The mask keeps the number within 11 bits: 2049 becomes 1.
    lgoidMessage.SetIdByParts(XA, Interface, group, static_cast<unsigned short>(number & 0x7FF), idStrName);
    lgoidTitle = title;
    if (code == SC_UserError) gFatalPending = true;
    return PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0);
}

}  // namespace

BOOL ShowUserErrorFatal(uint32_t number) { return Request(kFatalGroup, number, objectID_c(), SC_UserError); }

BOOL ShowUserErrorBack(uint32_t number) { return Request(kBackGroup, number, objectID_c(), SC_UserErrorBack); }

BOOL ShowUserErrorTitled(uint32_t number, objectID_c title) {
    return Request(kTitledGroup, number, title, SC_UserErrorTitled);
}

bool FatalUserErrorActive() {
    // Only the exact fatal code counts; the same popup entered as 113 or 213 does not block new
    // requests.
    return gFatalPending || (gpCurrentScreen != nullptr && gpCurrentScreen->m_dwEntryCode == SC_UserError);
}

void FatalUserErrorShown() { gFatalPending = false; }
