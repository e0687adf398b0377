// The event popup in the program: the picture of each message number, the
// way back (home, the continue question, the end of the game), box messages
// that arrive together, and its picture.
#include <gtest/gtest.h>

#include "ButtonClass.h"
#include "GameMessages.h"
#include "GameStart.h"
#include "GdiClass.h"
#include "ListboxClass.h"
#include "ScrBattleScrEventboxClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "kit/draw/Surfaces.h"
#include "popupFixture.h"
#include "quorGetPointer_c.h"

using namespace popupkit;

namespace {

constexpr const char* kRefused = "A unit cannot be deployed here: choose one of your own deployment hexes.";
constexpr const char* kNewLeader = "A new leader has reported for duty.";

class eventPopup_f : public popupFixture_c {
protected:
    ScrBattleScrEventboxClass* Popup() { return dynamic_cast<ScrBattleScrEventboxClass*>(gpCurrentScreen); }
    static objectID_c Box(unsigned short number) { return InterfaceTextId(2, number); }
    // Pixels of the card canvas that are not its transparent key.
    size_t CardPixels() {
        const std::vector<uint16_t> pixels = tfxkit::Pixels(Popup()->m_pInfoBox->m_pSurface);
        size_t drawn = 0;
        for (uint16_t px : pixels) drawn += px != tfxkit::Rgb565(255, 0, 255);
        return drawn;
    }
    void TearDown() override {
        ForgetBoxMessages();
        popupFixture_c::TearDown();
    }
};

}  // namespace

// Each message number shows its picture: the campaign nation's deployment
// map, a leader panel, a statistics card, or the text alone.
TEST_F(eventPopup_f, MessageNumberToPicture) {
    enum shown_e { map, panel, card, none };
    struct case_t {
        unsigned short number;
        shown_e shown;
    };
    const case_t cases[] = {{2, map},   {3, map},  {10, map}, {11, map}, {14, map},  {4, panel}, {5, panel},
                            {9, panel}, {6, card}, {7, card}, {8, card}, {12, none}, {13, none}, {1, none}};
    for (const case_t& c : cases) {
        const objectID_c subject = c.shown == panel ? LeaderId(kLocalLeader) : UnitId(kLocalUnit);
        RequestBoxMessage(Box(c.number), subject, 0);
        p.Settle();
        ScrBattleScrEventboxClass* popup = Popup();
        ASSERT_NE(popup, nullptr) << c.number;
        EXPECT_EQ(popup->m_pDeploy[1]->m_bVisible, c.shown == map) << c.number;  // the German map
        EXPECT_FALSE(popup->m_pDeploy[0]->m_bVisible) << c.number;
        if (c.shown == panel || c.shown == card) {
            EXPECT_GT(CardPixels(), 1000u) << c.number;
        } else {
            EXPECT_EQ(CardPixels(), 0u) << c.number;
        }
        popup->ButtonPressed(popup->m_pYes);
        p.Settle();
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen)) << c.number;
    }
    EXPECT_TRUE(p.boxes.Boxes().empty());
}

// The deployment map follows the campaign's nation: the Soviet map for
// nationality 3, none for a nation without one.
TEST_F(eventPopup_f, DeploymentMapOfTheNation) {
    EXPECT_STREQ(DeploymentNationCode(3), "RS");
    EXPECT_STREQ(DeploymentNationCode(4), "GE");
    EXPECT_STREQ(DeploymentNationCode(1), "??");
    for (int32_t nation : {3, 1}) {
        quorGetPointer_c().CampaignHistory()->SetNationality(countries_e(nation));
        RequestBoxMessage(Box(10), objectID_c(), 0);
        p.Settle();
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->m_pDeploy[0]->m_bVisible, nation == 3);
        EXPECT_FALSE(Popup()->m_pDeploy[1]->m_bVisible);
        Popup()->ButtonPressed(Popup()->m_pYes);
        p.Settle();
    }
}

// YES goes back to the battle view; to the continue question when the
// order that raised the message asked it (home 15); and when the last event
// of the game came with the message (home 32), to the end of the game.
TEST_F(eventPopup_f, WhereYesLeads) {
    struct case_t {
        uint32_t home;
        const char* head;
    };
    const case_t cases[] = {{SC_BattleScreen, "probe 2 screen 26 return 35 home 26"},
                            {SC_ContinueYN, "probe 2 screen 15 return 35 home 15"},
                            {SC_CineWinLose, "probe 2 screen 32 return 35 home 32"}};
    for (const case_t& c : cases) {
        Open(SC_BattleScreen);
        RequestBoxMessage(Box(3), objectID_c(), 0);
        p.Settle();
        gHomeScreenCode = c.home;  // what the order replay sets while the popup is requested
        std::vector<probe_t> probes = Script("wait-screen 35\nprobe MYLISTBOX\nclick 500 389\nwait 50\nprobe\n");
        ASSERT_EQ(probes.size(), 2u);
        EXPECT_EQ(probes[0].Joined("MYLISTBOX"), "Headquarters awards you bonus points for your progress.");
        EXPECT_EQ(probes[1].head, c.head);
        EXPECT_EQ(gBoxScreenCode, 0u);
    }
}

// Two box messages raised by one order are both shown, one after the other;
// then the popup goes back to the battle view.
TEST_F(eventPopup_f, TwoBoxMessagesBothShown) {
    RequestBoxMessage(Box(10), objectID_c(), 0);
    RequestBoxMessage(Box(9), LeaderId(kLocalLeader), 7);
    EXPECT_EQ(WaitingBoxMessages(), 1u);
    std::vector<probe_t> probes = Script(
        "wait-screen 35\nprobe MYLISTBOX\nclick 500 389\nwait 50\nprobe MYLISTBOX\nclick 500 389\nwait 50\nprobe\n");
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0].Joined("MYLISTBOX"), kRefused);
    EXPECT_EQ(probes[1].head, "probe 2 screen 35 return 35 home 26");
    EXPECT_EQ(probes[1].Joined("MYLISTBOX"), kNewLeader);
    EXPECT_EQ(probes[2].head.substr(0, 18), "probe 3 screen 26 ");
    EXPECT_EQ(gBoxExtraWord, 7u);
    EXPECT_EQ(WaitingBoxMessages(), 0u);
    EXPECT_EQ(gBoxScreenCode, 0u);
}

// The message shown after another keeps the frozen battle frame (the display
// shows the popup by then), and never the card of the one before.
TEST_F(eventPopup_f, SecondMessageKeepsTheBackdrop) {
    RequestBoxMessage(Box(9), LeaderId(kLocalLeader), 0);
    RequestBoxMessage(Box(10), objectID_c(), 0);
    p.Settle();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_GT(CardPixels(), 1000u);
    const std::vector<uint16_t> backdrop = tfxkit::Pixels(Popup()->m_pBackground->m_pSurface);
    p.PassUntil([] { return false; }, 20);  // the popup reaches the display
    Popup()->ButtonPressed(Popup()->m_pYes);
    p.Settle();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->m_dwReturnCode, static_cast<uint32_t>(SC_BattleScrEventbox));
    EXPECT_EQ(tfxkit::Pixels(Popup()->m_pBackground->m_pSurface), backdrop);
    EXPECT_EQ(CardPixels(), 0u);
    EXPECT_TRUE(Popup()->m_pDeploy[1]->m_bVisible);
}

// More messages than the queue holds: the ones beyond it are dropped with a
// debug line, the others are shown.
TEST_F(eventPopup_f, QueueIsBounded) {
    for (size_t i = 0; i < kBoxQueueSize + 3; ++i) RequestBoxMessage(Box(3), objectID_c(), 0);
    EXPECT_EQ(WaitingBoxMessages(), kBoxQueueSize);
    EXPECT_TRUE(p.debug.Saw("too many box messages waiting"));
}

// A game that ends while a message shows (another player concedes over it)
// leaves nothing waiting: the next game shows its first message at once.
TEST_F(eventPopup_f, NextGameStartsWithoutWaitingMessages) {
    RequestBoxMessage(Box(9), LeaderId(kLocalLeader), 0);
    RequestBoxMessage(Box(10), objectID_c(), 0);
    p.Settle();
    ASSERT_NE(Popup(), nullptr);
    Open(615);
    LoadGameData();
    EXPECT_EQ(WaitingBoxMessages(), 0u);
    EXPECT_EQ(gBoxScreenCode, 0u);
    Open(SC_BattleScreen);
    RequestBoxMessage(Box(9), LeaderId(kLocalLeader), 0);
    EXPECT_EQ(WaitingBoxMessages(), 0u);
    p.Settle();
    ASSERT_NE(Popup(), nullptr);
    ASSERT_NE(Popup()->m_pList->m_pFirst, nullptr);
    EXPECT_STREQ(Popup()->m_pList->m_pFirst->m_pText, kNewLeader);
}

// The popup as a player sees it: a new leader's panel, the deployment map,
// captured equipment's card.
TEST_F(eventPopup_f, Pictures) {
    RequestBoxMessage(Box(9), LeaderId(kLocalLeader), 0);
    p.Settle();
    Script("move 700 560\nwait 200\nshot " + ShotPath("eventPopup_leader") + "\n");
    Popup()->ButtonPressed(Popup()->m_pYes);
    p.Settle();
    RequestBoxMessage(Box(10), objectID_c(), 0);
    p.Settle();
    Script("move 700 560\nwait 200\nshot " + ShotPath("eventPopup_deploy") + "\n");
    Popup()->ButtonPressed(Popup()->m_pYes);
    p.Settle();
    RequestBoxMessage(Box(7), UnitId(kOtherUnit), 0);
    p.Settle();
    Script("move 700 560\nwait 200\nshot " + ShotPath("eventPopup_card") + "\n");
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScrEventbox));
}
