// The multiplayer connection screen.
#include "ScrMultiplayerClass.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ButtonClass.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "EmbossLabelClass.h"
#include "FrontCommon.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "PopupCommon.h"
#include "Preferences.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXComms.h"
#include "UserError.h"
#include "win/winapi.h"

namespace {

using front::Enable;
using front::kKey;
using front::kSerif;
using front::Show;
using front::TraceResult;
// COLORREF keeps red in its low byte, so 0x95CECE is red 0xCE, green 0xCE and blue 0x95. Captions,
// fields and the chosen list row use this ink; the other rows use kListInk.
constexpr COLORREF kInk = 0x95CECE;
constexpr COLORREF kTitleInk = 0xC9FAFA;
constexpr COLORREF kListInk = 0x6CA5A5;
constexpr const char* kLoadOperation = "ScrMultiplayerClass::Load()";

// EditKey compares a field's m_strName with this constant to decide whether the width limit
// applies, so the name field has to be made with it.
constexpr const char* kNameField = "EditPlyrName";
// The art constants also identify the buttons: Load passes one for both leading arguments of
// MakeButton, and ButtonPressed compares m_strName with the same constants. Two buttons sharing a
// picture could not be told apart there.
constexpr const char* kLanArt = "s11_btn4_LAN_Int.bmz";
constexpr const char* kTcpArt = "s11_btn4_TCP_Int.bmz";
constexpr const char* kHostArt = "s11_btn3_host_Int.bmz";
constexpr const char* kJoinArt = "s11_btn3_join_Int.bmz";
// kCountArt, kCountHelp and kCountX run in parallel: entry k belongs to the button for 2 + k
// players.
constexpr const char* kCountArt[3] = {"s11_btn4_2players_Int.bmz", "s11_btn4_3players_Int.bmz",
                                      "s11_btn4_4players_Int.bmz"};
constexpr unsigned short kCountHelp[3] = {1107, 1108, 1109};
constexpr LONG kCountX[3] = {600, 640, 680};

// User-error messages of the screen (the returning kind).
constexpr uint32_t kSessionFull = 3;
constexpr uint32_t kNoSessionAtAddress = 5;
constexpr uint32_t kJoinTimedOut = 6;

std::string Help(unsigned short id) {
    return TextOrBox(InterfaceTextId(1, id), kLoadOperation, "Error retrieving help");
}

// A missing field reads as empty text, so the readiness checks fail on it instead of dereferencing
// null. The result is a temporary copy, and a c_str() taken from it is good just until the end of
// the full expression.
std::string FieldText(const EditClass* field) { return field != nullptr ? field->m_strText : std::string(); }

void Select(ButtonClass* button, bool on) {
    if (button == nullptr) return;
    button->m_bToggledOn = on;
    button->Update(false);
}

void ShowButton(ButtonClass* button, bool shown, bool enabled) {
    Show(button, shown);
    Enable(button, enabled);
}

// A library failure: the fatal popup with the library's message, or nothing
// seen when the library names none.
void FatalFromLibrary() {
    if (gpComms != nullptr && gpComms->m_nFailureMessage != 0) ShowUserErrorFatal(gpComms->m_nFailureMessage);
}

// A true result also means that gpComms is not null, which StopEnumeration relies on.
bool Enumerating() { return gpComms != nullptr && gpComms->m_bEnumerating != 0; }

}  // namespace

// The poll is stopped before the widgets go, because a tick works on the list, the fields and YES.
ScrMultiplayerClass::~ScrMultiplayerClass() {
    StopPoll();
    ResetScreenWidgets(this);
}

// Makes the widgets once, from the constructor, and gives up with false at the first that cannot
// be made, which leaves the later members null. HOST, JOIN and the widgets for a game name or an
// address start hidden until a press shows them.
bool ScrMultiplayerClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    auto picture = [&](const char* art, LONG x, LONG y, bool visible) {
        return static_cast<SpriteClass*>(AddWidget(draw.MakeSprite(art, art, x, y, 0, 0, 1, 1, nullptr, 0, 60000, 0, 0,
                                                                   0, 0, true, kKey, visible, true, nullptr)));
    };
    auto label = [&](const char* name, LONG x, LONG y, LONG width, unsigned short text, bool visible) {
        LabelClass* made = static_cast<LabelClass*>(AddWidget(draw.MakeLabel(
            name, x, y, width, 25, 0, 0, kSerif, 180, kInk, kKey, 0, false, true, false, visible, nullptr)));
        if (made != nullptr) made->SetText(Help(text).c_str());
        return made;
    };
    auto button = [&](const char* art, LONG x, LONG y, bool twoState, unsigned short help, bool visible) {
        const std::string tip = Help(help);
        ButtonClass* made = static_cast<ButtonClass*>(
            AddWidget(draw.MakeButton(this, art, art, x, y, 0, 0, 0, 0, 27, 27, true, kKey, visible, true, twoState,
                                      false, 1, tip.empty() ? nullptr : tip.c_str())));
        if (made != nullptr) made->Update(false);
        return made;
    };
    // Help number 0 means a field without a tip: nothing is looked up and null is passed. The game
    // name and address fields use it.
    auto edit = [&](const char* name, LONG x, LONG y, LONG width, unsigned short help, bool visible) {
        const std::string tip = help != 0 ? Help(help) : std::string();
        return static_cast<EditClass*>(
            AddWidget(draw.MakeEdit(this, name, x, y, width, 25, 0, 0, kSerif, 140, kInk, kKey, 0x202020, kInk, 0,
                                    false, true, visible, true, tip.empty() ? nullptr : tip.c_str())));
    };

    if ((m_pBackground = front::MakeScreenPicture(*this, "s11_background_Int.bmz", false)) == nullptr) return false;
    // The title is given the background's surface, so the background has to be made first.
    m_pTitle = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("EmbossLbl", 30, 10, 730, 128, 0, 0, front::kSerifBold, 400, kTitleInk, kKey,
                                       m_pBackground->m_pSurface, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    m_pTitle->SetText(TextOrBox(InterfaceTextId(3, 11), kLoadOperation, "Error retrieving title text").c_str());
    if ((m_pListFrame = picture("s11_listbox_Int.bmz", 277, 115, false)) == nullptr) return false;
    if ((m_pListCaption = label("GamesAvailableLbl", 280, 85, 200, 1112, false)) == nullptr) return false;
    if ((m_pNo = button(kNoArt, 752, 556, false, 4, true)) == nullptr) return false;
    if ((m_pNameCaption = label("PlyrNameLbl", 30, 85, 200, 1100, true)) == nullptr) return false;
    if ((m_pName = edit(kNameField, 45, 138, 198, 1100, true)) == nullptr) return false;
    if ((m_pLan = button(kLanArt, 79, 257, true, 1101, true)) == nullptr) return false;
    if ((m_pTcp = button(kTcpArt, 120, 257, true, 1102, true)) == nullptr) return false;
    m_pList = static_cast<ListboxClass*>(
        AddWidget(draw.MakeListbox(this, "ChooseGameList", 300, 137, 198, 356, 0, 0, kSerif, 120, kListInk, kKey, 0,
                                   false, true, false, true, 17, false, nullptr)));
    if (m_pList == nullptr) return false;
    if ((m_pHost = button(kHostArt, 105, 298, false, 1104, false)) == nullptr) return false;
    if ((m_pJoin = button(kJoinArt, 135, 298, false, 1105, false)) == nullptr) return false;
    if ((m_pGameFrame = picture("s11_GameName_Int.bmz", 534, 115, false)) == nullptr) return false;
    if ((m_pGameCaption = label("GameNameLbl", 544, 85, 200, 1106, false)) == nullptr) return false;
    if ((m_pGameName = edit("EditGameName", 559, 138, 198, 0, false)) == nullptr) return false;
    if ((m_pCountCaption = label("SliderLbl", 542, 225, 270, 1113, false)) == nullptr) return false;
    for (int k = 0; k < 3; ++k)
        if ((m_pCounts[k] = button(kCountArt[k], kCountX[k], 257, true, kCountHelp[k], false)) == nullptr) return false;
    if ((m_pAddressFrame = picture("s11_TCPjoinwindow1_Int.bmz", 265, 115, false)) == nullptr) return false;
    if ((m_pAddressCaption = label("IPAddressLbl", 270, 85, 200, 1114, false)) == nullptr) return false;
    if ((m_pAddress = edit("MYEDIT2", 290, 138, 200, 0, false)) == nullptr) return false;
    if ((m_pYes = button(kYesArt, 712, 556, false, 1110, true)) == nullptr) return false;
    Enable(m_pYes, false);
    return true;
}

// ---- Showing and hiding ----

void ScrMultiplayerClass::ShowList(bool shown) {
    Show(m_pList, shown);
    Show(m_pListFrame, shown);
    Show(m_pListCaption, shown);
}

void ScrMultiplayerClass::ShowHostWidgets(bool shown) {
    Show(m_pGameFrame, shown);
    Show(m_pGameCaption, shown);
    Show(m_pGameName, shown);
    Show(m_pCountCaption, shown);
    for (ButtonClass* count : m_pCounts) Show(count, shown);
}

// These widgets stand where the session list does (frames at x 265 and 277, both at y 115), so the
// two groups must not be visible together. PressLocalNetwork hides this one and PressTcpIp hides
// the list.
void ScrMultiplayerClass::ShowAddressWidgets(bool shown) {
    Show(m_pAddressFrame, shown);
    Show(m_pAddressCaption, shown);
    Show(m_pAddress, shown);
}

// The handler is called directly for its side effects: m_bHost becomes false, the host widgets are
// hidden and YES is judged again. A caller that wants hosting has to set it up after this call.
void ScrMultiplayerClass::DropChosenSession() {
    if (m_pList == nullptr) return;
    m_pList->SetCurrentItem(nullptr);
    ListboxSelected(m_pList);
}

void ScrMultiplayerClass::SetYes(bool enabled) {
    if (m_pYes == nullptr || m_pYes->m_bEnabled == enabled) return;
    Enable(m_pYes, enabled);
}

// With no connection chosen the list is empty and m_bHost is false, so the second check fails and
// typing a name alone does not enable YES.
bool ScrMultiplayerClass::YesReady() const { return m_iMode == kTcpIp ? IsValidAddressEntry() : IsReadyToJoinOrHost(); }

// ---- The poll and the enumeration ----

void ScrMultiplayerClass::StartPoll() {
    // Without a window, SetTimer gives a new id on each call. A timer still running has to be
    // stopped first, or its id would be overwritten and it could no longer be killed.
    StopPoll();
    // SetTimer returns 0 on failure, which PollRunning reads as no timer.
    m_uPollTimer = SetTimer(nullptr, 0, kPollMs, &ScrMultiplayerClass::PollSessionsTimer);
}

void ScrMultiplayerClass::StopPoll() {
    if (m_uPollTimer == 0) return;
    KillTimer(nullptr, m_uPollTimer);
    m_uPollTimer = 0;
}

void ScrMultiplayerClass::StopEnumeration() {
    if (Enumerating()) gpComms->StopGettingCurrentSessionsList();
}

// ---- Entering and leaving ----

bool ScrMultiplayerClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // The last two decimal digits are what is compared with a screen number: a code of 411, say,
    // gives 11.
    const uint32_t from = GetReturnCode() % 100;
    if (from == SC_UserError || from == SC_ContinueYN) {
        // Coming back from a popup leaves the entries and the chosen connection as they were. The
        // enumeration restarts before the timer, because PollSessions returns at once while none
        // is running.
        if (m_bEnumWasRunning && gpComms != nullptr) gpComms->StartGettingCurrentSessionsList();
        if (m_bPollWasRunning) StartPoll();
        return true;
    }
    SetMusicMenu();
    InitLobbyCampaignHistory();
    StopPoll();
    m_iMode = kNoMode;
    m_bHost = false;
    m_iMaxPlayers = 2;
    ShowButton(m_pLan, true, true);
    ShowButton(m_pTcp, true, true);
    Select(m_pLan, false);
    Select(m_pTcp, false);
    if (m_pList != nullptr) m_pList->Clear();
    ShowList(false);
    Show(m_pHost, false);
    Show(m_pJoin, false);
    ShowHostWidgets(false);
    ShowAddressWidgets(false);
    Show(m_pNameCaption, true);
    Show(m_pName, true);
    m_pName->SetText(szPlayerName);
    // At most one of the three fields has the focus. PressHost and PressJoinByAddress move it by
    // the same pattern, clearing the other two.
    m_pName->m_bFocus = true;
    m_pGameName->m_bFocus = false;
    m_pAddress->m_bFocus = false;
    ShowButton(m_pYes, true, false);
    m_bPollWasRunning = m_bEnumWasRunning = false;
    m_iEmptyPolls = 0;
    if (gpComms == nullptr) return true;
    if (gpComms->Init() != DP_OK) {
        FatalFromLibrary();
        return true;
    }
    TFXServiceProvider* providers = nullptr;
    int count = 0;
    if (gpComms->GetServiceProviders(&providers, &count) != DP_OK) return true;
    bool lan = false, tcp = false;
    for (int i = 0; providers != nullptr && i < count; ++i) {
        char line[160];
        std::snprintf(line, sizeof line, "ServiceProvider %d => %s\n", i,
                      providers[i].lpszName != nullptr ? providers[i].lpszName : "");
        OutputDebugStringA(line);
        // The call stands to the left of || so that each provider is asked even after one has
        // matched. One matching provider is enough to enable a button.
        lan = gpComms->IsLanConnection(&providers[i]) || lan;
        tcp = gpComms->IsTcpIpConnection(&providers[i]) || tcp;
    }
    Enable(m_pLan, lan);
    Enable(m_pTcp, tcp);
    return true;
}

bool ScrMultiplayerClass::ScrLeave(uint32_t code) {
    // The name is cut to the size of szPlayerName and has to be copied before SavePreferences. A
    // fresh entry puts it back into the field.
    std::snprintf(szPlayerName, sizeof szPlayerName, "%s", FieldText(m_pName).c_str());
    SavePreferences();
    // Both states are recorded before the stops, since StopPoll zeroes the timer id and stopping
    // the enumeration changes what Enumerating reports. ScrReset resumes from these two flags
    // after a popup.
    m_bPollWasRunning = PollRunning();
    StopPoll();
    m_bEnumWasRunning = Enumerating();
    StopEnumeration();
    PresentOverlay(false);
    return ScreenClass::ScrLeave(code);
}

LRESULT ScrMultiplayerClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class gets the message first, so that a field already holds the new text when
    // readiness is judged. The other order would leave YES one key behind.
    const LRESULT taken = ScreenClass::MsgProc(window, message, wParam, lParam);
    if (message == WM_KEYDOWN || message == WM_CHAR) SetYes(YesReady());
    return taken;
}

// ---- Widgets ----

void ScrMultiplayerClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    const std::string& name = button->m_strName;
    if (name == kLanArt) return PressLocalNetwork();
    if (name == kTcpArt) return PressTcpIp();
    if (name == kHostArt) return PressHost();
    if (name == kJoinArt) return PressJoinByAddress();
    for (int k = 0; k < 3; ++k)
        if (name == kCountArt[k]) return PressPlayerCount(k);
    if (name == kYesArt) return PressYes();
    if (name == kNoArt) {
        // NO undoes the Init made in ScrReset; the next fresh entry calls Init again.
        StopPoll();
        if (gpComms != nullptr) gpComms->UnInit();
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MainMenu, 0);
    }
}

void ScrMultiplayerClass::PressLocalNetwork() {
    // A click on the pressed button leaves it pressed and changes nothing.
    if (m_iMode == kLocalNetwork) return Select(m_pLan, true);
    Select(m_pLan, true);
    Select(m_pTcp, false);
    ShowList(true);
    DropChosenSession();
    ShowButton(m_pHost, true, true);
    // One HOST button serves both connections. It is moved to the foot of the list here and back
    // beside JOIN, at 105, 298, by PressTcpIp.
    m_pHost->m_lX = 375;
    m_pHost->m_lY = 528;
    Show(m_pJoin, false);
    ShowHostWidgets(false);
    ShowAddressWidgets(false);
    SetYes(false);
    m_iMode = kLocalNetwork;
    StopPoll();
    StopEnumeration();
    if (gpComms == nullptr) return;
    // An earlier TCP/IP connection may still be open, so it is closed before the IPX one is
    // opened. The poll starts last, once the enumeration has been asked for.
    gpComms->UnInitConnection();
    if (gpComms->InitIpxConnection() == DP_OK) {
        gpComms->StartGettingCurrentSessionsList();
        StartPoll();
    } else {
        FatalFromLibrary();
    }
}

void ScrMultiplayerClass::PressTcpIp() {
    // A second click cancels a connection by address under way.
    StopPoll();
    StopEnumeration();
    if (m_iMode == kTcpIp) return Select(m_pTcp, true);
    Select(m_pTcp, true);
    Select(m_pLan, false);
    ShowList(false);
    DropChosenSession();
    ShowButton(m_pHost, true, true);
    m_pHost->m_lX = 105;
    m_pHost->m_lY = 298;
    ShowButton(m_pJoin, true, true);
    ShowHostWidgets(false);
    ShowAddressWidgets(false);
    ShowButton(m_pYes, true, false);
    m_iMode = kTcpIp;
    if (gpComms == nullptr) return;
    gpComms->StopGettingCurrentSessionsList();
    // No connection is opened yet, because it is not known whether the player will host or join.
    // PressHost or ConnectByAddress opens it.
    gpComms->UnInitConnection();
}

void ScrMultiplayerClass::PressHost() {
    if (m_iMode == kLocalNetwork) {
        // This has to come before the lines below: it clears m_bHost and hides the host widgets,
        // which are then switched on.
        DropChosenSession();
    } else if (m_iMode == kTcpIp) {
        ShowAddressWidgets(false);
        // On the local network the connection was opened by PressLocalNetwork. Over TCP/IP it is
        // opened here, so that PressYes can go straight to OpenSession.
        if (gpComms != nullptr && gpComms->InitTcpIpConnection(FieldText(m_pAddress).c_str(), 0) != DP_OK)
            FatalFromLibrary();
    }
    ShowHostWidgets(true);
    PressPlayerCount(0);
    m_bHost = true;
    m_pName->m_bFocus = false;
    m_pAddress->m_bFocus = false;
    m_pGameName->m_bFocus = true;
    SetYes(IsReadyToJoinOrHost());
}

void ScrMultiplayerClass::PressJoinByAddress() {
    m_bHost = false;
    ShowHostWidgets(false);
    m_pGameName->m_bFocus = false;
    ShowAddressWidgets(true);
    m_pName->m_bFocus = false;
    m_pAddress->m_bFocus = true;
    Show(m_pYes, true);
    // An address typed earlier is still in the field, so YES may be enabled at once.
    SetYes(IsValidAddressEntry());
}

// The three buttons act as a radio group: index 0 gives 2 players, index 2 gives 4. PressHost
// passes 0, so the lit button and m_iMaxPlayers agree from the start.
void ScrMultiplayerClass::PressPlayerCount(int index) {
    for (int k = 0; k < 3; ++k) Select(m_pCounts[k], k == index);
    m_iMaxPlayers = 2 + index;
}

// The order of the cases matters. Joining over TCP/IP just starts a connection, and the poll joins
// later; hosting opens a session on either connection; what remains is joining the row chosen on
// the local network.
void ScrMultiplayerClass::PressYes() {
    if (gpComms == nullptr) return;
    if (m_iMode == kTcpIp && !m_bHost) {
        ConnectByAddress();
    } else if (m_bHost) {
        const LONG result =
            gpComms->OpenSession(FieldText(m_pGameName).c_str(), m_iMaxPlayers, FieldText(m_pName).c_str());
        if (result == DP_OK)
            PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MultiplayerBattle, 0);
        else
            TraceResult(result);
    } else {
        const ListElementClass* chosen = m_pList != nullptr ? m_pList->m_pCurrent : nullptr;
        // m_lUser is the index PollSessions gave the row. The rows are rebuilt from each list
        // fetched, so it counts within the latest one.
        if (chosen != nullptr) Join(static_cast<int>(chosen->m_lUser));
    }
    // Without an enumeration the timer has nothing to read, whichever branch ran.
    if (!Enumerating()) StopPoll();
}

// A join whose session is full or no longer answers says so and stays.
void ScrMultiplayerClass::Join(int sessionIndex) {
    const LONG result = gpComms->JoinSession(sessionIndex, FieldText(m_pName).c_str());
    if (result == DPERR_NONEWPLAYERS)
        ShowUserErrorBack(kSessionFull);
    else if (result == DPERR_TIMEOUT)
        ShowUserErrorBack(kJoinTimedOut);
    else
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MultiplayerBattle, 0);
}

void ScrMultiplayerClass::ConnectByAddress() {
    StopPoll();
    StopEnumeration();
    // A count left from an earlier attempt would cut this one short.
    m_iEmptyPolls = 0;
    if (gpComms->InitTcpIpConnection(FieldText(m_pAddress).c_str(), 0) != DP_OK) FatalFromLibrary();
    gpComms->StartGettingCurrentSessionsList();
    StartPoll();
    // With no row chosen and m_bHost false nothing counts as ready, so this also disables YES
    // while the connection is under way. A key typed in the meantime judges it again through
    // MsgProc.
    DropChosenSession();
}

void ScrMultiplayerClass::PollSessionsTimer(HWND, UINT, UINT_PTR, DWORD) {
    // A timer without a window brings no object pointer, so the screen is found through the screen
    // table; a null entry makes the tick do nothing.
    auto* screen = static_cast<ScrMultiplayerClass*>(gScreenTable[SC_Multiplayer]);
    if (screen != nullptr) screen->PollSessions();
}

// On the local network the rows are rebuilt from the sessions found and the choice is restored by
// name. Over TCP/IP nothing is listed: the first session found is joined without asking.
void ScrMultiplayerClass::PollSessions() {
    if (gpComms == nullptr || !Enumerating()) return;
    DPSESSIONDESC2* sessions = nullptr;
    int count = 0;
    const LONG result = gpComms->GetCurrentSessionsList(&sessions, &count);
    if (result != DP_OK) {
        StopPoll();
        TraceResult(result);
    }
    if (sessions == nullptr || count < 0) count = 0;
    // The chosen name is copied out before Clear removes the row that holds it.
    char remembered[81] = {};
    if (m_pList->m_pCurrent != nullptr && m_pList->m_pCurrent->m_pText != nullptr)
        std::snprintf(remembered, sizeof remembered, "%s", m_pList->m_pCurrent->m_pText);
    m_pList->Clear();
    bool reselected = false;
    if (m_iMode == kTcpIp) {
        if (count == 0) {
            // The counter is raised before the test, so with a limit of 10 the eleventh empty poll
            // gives up, about 5.5 seconds after the start. Poll and enumeration stop before the
            // popup, so that ScrLeave records neither as running and the return does not resume
            // them.
            if (++m_iEmptyPolls > kMostEmptyPolls) {
                StopPoll();
                StopEnumeration();
                ShowUserErrorBack(kNoSessionAtAddress);
            }
        } else {
            std::snprintf(szPlayerName, sizeof szPlayerName, "%s", FieldText(m_pName).c_str());
            const LONG joined = gpComms->JoinSession(0, FieldText(m_pName).c_str());
            // Full or not answering: the next poll tries again.
            if (joined != DPERR_NONEWPLAYERS && joined != DPERR_TIMEOUT)
                PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MultiplayerBattle, 0);
        }
    } else if (m_iMode == kLocalNetwork) {
        for (int i = 0; i < count; ++i) {
            ListElementClass* item = m_pList->AddItemLast();
            if (item == nullptr) break;  // the list is full
            // The extra zero byte ends the name even when it fills the whole kTFXSessionNameSize
            // bytes.
            char name[kTFXSessionNameSize + 1] = {};
            std::memcpy(name, sessions[i].szSessionName, kTFXSessionNameSize);
            m_pList->SetText(item, name);
            item->m_lUser = i;
            // Sessions are matched by name because their positions may change between polls. Of
            // two with the same name the first is selected.
            if (!reselected && remembered[0] != '\0' && std::strcmp(name, remembered) == 0) {
                m_pList->SetCurrentItem(item);
                reselected = true;
            }
        }
        // ListboxSelected clears m_bHost and hides the host widgets, so it must not run on an
        // ordinary tick. While hosting, no row is chosen and none is restored, and the host's
        // entries stay untouched.
        if (reselected) ListboxSelected(m_pList);
        m_pList->Update();
    }
    // This can switch YES off but not on; it covers a chosen session that has vanished. While
    // hosting, the answer depends on the two name fields instead.
    if (!reselected && m_pYes->m_bEnabled) SetYes(IsReadyToJoinOrHost());
}

void ScrMultiplayerClass::ListboxSelected(ListboxClass* list) {
    if (list == nullptr || list != m_pList) return;
    // The row left goes back to the ordinary ink and the chosen one gets the brighter one. Either
    // may be missing, as after DropChosenSession.
    if (list->m_pPrevCurrent != nullptr && list->m_pPrevCurrent != list->m_pCurrent)
        list->m_pPrevCurrent->m_crText = kListInk;
    if (list->m_pCurrent != nullptr) list->m_pCurrent->m_crText = kInk;
    list->Update();
    // Choosing a session means joining it.
    m_bHost = false;
    m_pGameName->m_bFocus = false;
    ShowHostWidgets(false);
    SetYes(IsReadyToJoinOrHost());
}

void ScrMultiplayerClass::EditKey(EditClass* field, int) {
    if (field == nullptr) return;
    if (field->m_strText.size() > kFieldChars) field->SetText(field->m_strText.substr(0, kFieldChars).c_str());
    if (field->m_strName != kNameField) return;
    const LONG width = field->m_rcHot.right - field->m_rcHot.left;
    // The player name must also fit the field's visible width. Characters differ in width, so one
    // is dropped from the end and the text measured again until it fits; empty text ends the loop.
    while (!field->m_strText.empty() && field->GetTextWidth() > width) {
        std::string shorter = field->m_strText;
        shorter.pop_back();
        field->SetText(shorter.c_str());
    }
}

// ---- Readiness ----

bool ScrMultiplayerClass::IsReadyToJoinOrHost() const {
    if (FieldText(m_pName).empty()) return false;
    if (m_bHost) return !FieldText(m_pGameName).empty();
    return m_pList != nullptr && m_pList->m_lCount > 0 && m_pList->m_pCurrent != nullptr;
}

// Hosting is judged as in IsReadyToJoinOrHost. For joining, the address takes the place of a
// chosen row, since no session is known before ConnectByAddress has run.
bool ScrMultiplayerClass::IsValidAddressEntry() const {
    if (FieldText(m_pName).empty()) return false;
    if (m_bHost) return !FieldText(m_pGameName).empty();
    return IsDottedAddress(FieldText(m_pAddress).c_str());
}

bool ScrMultiplayerClass::IsDottedAddress(const char* text) {
    if (text == nullptr) return false;
    // Reading four numbers and printing them again must give the text back:
    // decimal digits only, no leading zero, each number at most 255.
    for (int part = 0; part < 4; ++part) {
        // The return at a missing point keeps the scan from running past the end of the text. In
        // "10.0.1" the fourth part finds the terminator where a point should be and fails.
        if (part > 0 && *text++ != '.') return false;
        int value = 0, digits = 0;
        const char* start = text;
        while (*text >= '0' && *text <= '9') {
            if (++digits > 3) return false;
            value = value * 10 + (*text++ - '0');
        }
        if (digits == 0 || value > 255 || (digits > 1 && *start == '0')) return false;
    }
    // Text left over fails here: "1.2.3.4.5" stops at the fourth point.
    return *text == '\0';
}
