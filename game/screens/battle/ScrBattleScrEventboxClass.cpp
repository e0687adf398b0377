// The event popup and its queue of waiting box messages.
#include "ScrBattleScrEventboxClass.h"

#include <deque>

#include "ButtonClass.h"
#include "CardPainterClass.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "PopupCommon.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace {

// Shared by the deployment maps and the card canvas, which lie at the same spot; ScrReset fills at
// most one of them per message.
constexpr LONG kPictureX = 288, kPictureY = 99;
// The order matters: the index of a code here is also the index of its map in m_pDeploy.
constexpr const char* kNationCodes[2] = {"RS", "GE"};

struct boxMessage_t {
    objectID_c text;
    objectID_c picture;
    uint32_t extra;
};
// Messages that arrived while another one held the popup, oldest first. The message on show is not
// in here; it lives in the three globals that MakeSubject sets.
std::deque<boxMessage_t> gWaiting;

void MakeSubject(const boxMessage_t& message) {
    gPopupSubjectID = message.text;
    gBoxPictureID = message.picture;
    gBoxExtraWord = message.extra;
}

}  // namespace

// The number of the text alone picks the kind of picture, and with it how gBoxPictureID is read: 9
// draws it as a leader, 6 as a unit's stats card, while 2 shows a nation's map and ignores it.
// Unlisted numbers leave the picture area empty.
boxPicture_e BoxPictureOfMessage(unsigned short number) {
    switch (number) {
    case 2:
    case 3:
    case 10:
    case 11:
    case 14: return boxPicture_e::deployment;
    case 4:
    case 5:
    case 9: return boxPicture_e::leaderPanel;
    case 6:
    case 7:
    case 8: return boxPicture_e::statsCard;
    default: return boxPicture_e::none;
    }
}

const char* DeploymentNationCode(int32_t nationality) {
    switch (nationality) {
    case 3: return kNationCodes[0];
    case 4: return kNationCodes[1];
    default: return "??";
    }
}

void RequestBoxMessage(objectID_c text, objectID_c picture, uint32_t extra) {
    boxMessage_t message{text, picture, extra};
    // gBoxScreenCode marks the popup as taken. It is set before the switch message is posted, so a
    // second request made before that message is handled joins the queue instead of overwriting
    // the subject.
    if (gBoxScreenCode != SC_BattleScrEventbox) {
        MakeSubject(message);
        gBoxScreenCode = SC_BattleScrEventbox;
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_BattleScrEventbox, 0);
        return;
    }
    // When the queue is full the new message is lost, and those already waiting keep their places.
    if (gWaiting.size() >= kBoxQueueSize) {
        OutputDebugStringA("RequestBoxMessage: too many box messages waiting, one dropped\n");
        return;
    }
    gWaiting.push_back(message);
}

size_t WaitingBoxMessages() { return gWaiting.size(); }

// Clearing the code as well frees the popup, so the next request is shown at once rather than
// queued.
void ForgetBoxMessages() {
    gWaiting.clear();
    gBoxScreenCode = 0;
}

ScrBattleScrEventboxClass::ScrBattleScrEventboxClass() : ScreenClass(SC_BattleScrEventbox, 400) { Load(); }

ScrBattleScrEventboxClass::~ScrBattleScrEventboxClass() { ResetScreenWidgets(this); }

bool ScrBattleScrEventboxClass::Load() {
    m_pBackground = MakeBackdropCanvas(this);
    if (m_pBackground == nullptr) return false;
    m_pPopup = MakePopupPicture(this, "s35_background_Int.bmz", 245, 55);
    if (m_pPopup == nullptr) return false;
    m_pList = MakePopupList(this, "MYLISTBOX", 302, 330, 191, 60, 100, 100);
    if (m_pList == nullptr) return false;
    for (int i = 0; i < 2; ++i) {
        const std::string art = std::string("s35_") + kNationCodes[i] + "_deploy_Int.bmz";
        m_pDeploy[i] = MakePopupPicture(this, art.c_str(), kPictureX, kPictureY, false);
        if (m_pDeploy[i] == nullptr) return false;
    }
    m_pInfoBox = MakeCardCanvas(this, kPictureX, kPictureY);
    if (m_pInfoBox == nullptr) return false;
    m_pYes = MakePopupButton(this, kYesArt, 486, 375, 28, 28, SoftTextOf(InterfaceTextId(1, 599)));
    return m_pYes != nullptr;
}

bool ScrBattleScrEventboxClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // A fresh frozen frame when the popup opens over the battle view; a
    // message shown after another keeps the backdrop (the display shows this
    // popup by then).
    const bool fromHome =
        m_dwReturnCode == gHomeScreenCode || gHomeScreenCode == SC_ContinueYN || gHomeScreenCode == SC_CineWinLose;
    if (fromHome && ScreenIndex(m_dwReturnCode) != SC_BattleScrEventbox) {
        FreezeDisplayInto(m_pBackground, true);
        EmptyCanvas(m_pInfoBox);
    }
    m_pList->Clear();
    // A subject without text leaves the list empty.
    if (const char* text = SoftTextOf(gPopupSubjectID)) m_pList->MultiAddWordsLast(text);
    m_pList->Update();

    // The picture beside the text. The canvas is emptied every time, so a
    // message never shows the card of the one before it.
    for (SpriteClass* map : m_pDeploy) map->m_bVisible = false;
    EmptyCanvas(m_pInfoBox);
    m_pInfoBox->m_lX = kPictureX;
    m_pInfoBox->m_lY = kPictureY;
    switch (BoxPictureOfMessage(gPopupSubjectID.GetID())) {
    case boxPicture_e::deployment: {
        const std::string code = DeploymentNationCode(quorGetPointer_c().CampaignHistory()->GetNationality());
        // Compares the text, not the pointers: nationality 4 gives "GE", so map 1 is shown and map
        // 0 stays hidden.
        for (int i = 0; i < 2; ++i) m_pDeploy[i]->m_bVisible = code == kNationCodes[i];
        break;
    }
    case boxPicture_e::leaderPanel:
        if (gpCardPainter != nullptr) {
            gpCardPainter->DisplayLeaderOnInfobox(m_pInfoBox->m_pSurface, gBoxPictureID, 0, 0, nullptr, 0, 0);
        }
        break;
    case boxPicture_e::statsCard:
        if (gpCardPainter != nullptr) {
            gpCardPainter->DrawUnitStatsCard(m_pInfoBox->m_pSurface, gBoxPictureID, 0, 0, nullptr, 0, 0);
        }
        break;
    case boxPicture_e::none: break;
    }
    return true;
}

bool ScrBattleScrEventboxClass::ScrLeave(uint32_t code) {
    SetMousePointer(0);
    return ScreenClass::ScrLeave(code);
}

void ScrBattleScrEventboxClass::ButtonPressed(ButtonClass* button) {
    // The button is recognised by its art file, so the name used here must stay the one given in
    // Load.
    if (button == nullptr || button->m_strArtFile != kYesArt) return;
    if (!gWaiting.empty()) {
        // The front entry is copied into the globals before pop_front destroys it. gBoxScreenCode
        // stays set, so requests arriving between two messages still queue behind the rest.
        MakeSubject(gWaiting.front());
        gWaiting.pop_front();
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_BattleScrEventbox, 0);
        return;
    }
    // Only an empty queue releases the popup. From here the next request opens it anew.
    gBoxScreenCode = 0;
    // With SC_CineWinLose as home screen, confirming the last message posts game over instead of a
    // switch back.
    if (gHomeScreenCode == SC_CineWinLose) {
        PostMessageA(ghMainWnd, WM_TFX_GAME_OVER, 0, 0);
    } else {
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, gHomeScreenCode, 0);
    }
}
