// The event popup, screen 35: a box message that the rules or the battle
// screen raised (a refused deployment, a new leader, new equipment, a reward)
// over the frozen, tinted battle view, with a picture chosen by the message's
// number beside its text: the campaign nation's deployment map (2, 3, 10, 11,
// 14), the leader panel of the message's subject (4, 5, 9) or its statistics
// card (6, 7, 8). YES goes back to the battle or deployment view, on to the
// continue question (home code 15) or to the end of the game (home code 32).
//
// Messages that arrive while one is requested or showing wait in a small
// queue and are shown one after the other, each acknowledged with YES, so
// that an order that raises two messages loses neither.
#pragma once

#include <cstdint>

#include "ScreenClass.h"

class ButtonClass;
class GdiClass;
class ListboxClass;
class SpriteClass;

class ScrBattleScrEventboxClass : public ScreenClass {
public:
    ScrBattleScrEventboxClass();
    ~ScrBattleScrEventboxClass() override;

    bool Load() override;
    bool ScrReset(uint32_t code) override;
    bool ScrLeave(uint32_t code) override;
    void ButtonPressed(ButtonClass* button) override;

    GdiClass* m_pBackground = nullptr;  // "BACK"
    SpriteClass* m_pPopup = nullptr;    // "s35_background_Int.bmz"
    ListboxClass* m_pList = nullptr;    // "MYLISTBOX"
    // The deployment maps of the two campaign nations, "s35_RS_deploy_Int.bmz"
    // and "s35_GE_deploy_Int.bmz"; at most one is shown.
    SpriteClass* m_pDeploy[2] = {nullptr, nullptr};
    GdiClass* m_pInfoBox = nullptr;  // "pIBox", the card painter's canvas
    ButtonClass* m_pYes = nullptr;
};

// The picture a box message of that number shows.
enum class boxPicture_e { none, deployment, leaderPanel, statsCard };
boxPicture_e BoxPictureOfMessage(unsigned short number);

// The deployment-map code of a campaign nationality: 3 "RS", 4 "GE", any
// other "??" (no map).
const char* DeploymentNationCode(int32_t nationality);

// A box message for the event popup (what the render bridge raises). With
// no popup requested or showing, the message becomes the popup's subject
// (gPopupSubjectID, gBoxPictureID, gBoxExtraWord), gBoxScreenCode becomes 35
// and the switch to 35 is posted; otherwise it waits in the queue until YES
// acknowledges the ones before it. The queue holds kBoxQueueSize messages; a
// message beyond that is dropped, with a debug line.
void RequestBoxMessage(objectID_c text, objectID_c picture, uint32_t extra);
inline constexpr size_t kBoxQueueSize = 8;
size_t WaitingBoxMessages();
// Forgets the waiting messages and any request for the popup: a game that
// ended while a message was showing leaves none behind for the next game.
void ForgetBoxMessages();
