// The army-management screen in the whole program on the sample data set:
// its hit tests, what it shows, the cards, the modes and promotion slots,
// the orders it sends and where its exit leads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ButtonClass.h"
#include "EditClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "ScrArmyMgmtClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UnitBarClass.h"
#include "artMapDef_c.h"
#include "campaignHistory_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "popupFixture.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace popupkit;

namespace {

// Pool leaders of the local player: slots 2..8.
constexpr int kFirstPoolLeader = 2, kPoolLeaders = 7;

class armyMgmt_f : public popupFixture_c {
protected:
    void SetUp() override {
        popupFixture_c::SetUp();
        p.UseScreen(SC_ArmyMgmt, BuiltInScreenFactory(SC_ArmyMgmt));
        player_c& local = stateBuilder_c::PlayerAt(kLocal);
        for (int i = 0; i < kPoolLeaders; ++i) {
            stateBuilder_c().Leader(kFirstPoolLeader + i, 2, static_cast<uint8_t>(1 + i), 4);
            local.m_leaderPool[i] = LeaderId(kFirstPoolLeader + i);
        }
        local.m_equipPool[0] = quorGetPointer_c::EquipId(kGermanTank);
        local.m_equipCounts[0] = 3;
        category = static_cast<int>(stateBuilder_c::EquipmentAt(kGermanTank).GetEquipClass());
        ASSERT_GE(category, 1);
        ASSERT_LE(category, 9);
    }
    ScrArmyMgmtClass* Enter(uint32_t code) {
        Open(code);
        EXPECT_EQ(Current(), code);
        return ArmyMgmtScreen();
    }
    // The pointer at a point and a message handled there.
    LRESULT At(LONG x, LONG y, UINT message, WPARAM wParam = 0) {
        gMouseX = static_cast<DWORD>(x);
        gMouseY = static_cast<DWORD>(y);
        return ArmyMgmtScreen()->MsgProc(nullptr, message, wParam, static_cast<LPARAM>(x | (y << 16)));
    }
    void Click(LONG x, LONG y) { At(x, y, WM_LBUTTONDOWN); }
    void RightClick(LONG x, LONG y) { At(x, y, WM_RBUTTONDOWN); }
    void Hover(LONG x, LONG y) { At(x, y, WM_TFX_ACTIVITY, 1); }
    void Activity() { At(static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY), WM_TFX_ACTIVITY, 0); }
    void Press(const char* art) {
        ScrArmyMgmtClass* screen = ArmyMgmtScreen();
        auto* button = dynamic_cast<ButtonClass*>(screen->FindWidget(art));
        ASSERT_NE(button, nullptr) << art;
        screen->ButtonPressed(button);
    }
    // The screen switches posted since the last call.
    std::vector<uint32_t> Switches() {
        std::vector<uint32_t> codes;
        for (const auto& [message, wParam] : TakePosted())
            if (message == WM_TFX_SWITCH_SCREEN) codes.push_back(static_cast<uint32_t>(wParam));
        return codes;
    }
    void ChooseCategory() {
        // The sign of the category, at its rectangle's top left.
        static constexpr LONG kSignCorner[10][2] = {{0, 0}, {264, 129}, {74, 139}, {187, 213}, {168, 141},
                                                    {0, 0}, {71, 230},  {97, 189}, {296, 141}, {265, 190}};
        Click(kSignCorner[category][0], kSignCorner[category][1]);
        ASSERT_EQ(ArmyMgmtScreen()->m_lCategory, category);
    }
    static player_c& Local() { return stateBuilder_c::PlayerAt(kLocal); }
    static objectID_c SortedLeader(int i) {
        return Local().GetLeaderID(Local().GetIdFromSortedLeaderList(static_cast<unsigned char>(i)));
    }
    static objectID_c FirstLeader() { return SortedLeader(0); }
    // Whether a debug line since the mark holds the text.
    bool SawSince(size_t mark, const std::string& part) const {
        const std::vector<std::string> lines = p.debug.Lines();
        for (size_t i = mark; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return true;
        return false;
    }
    size_t Mark() const { return p.debug.Lines().size(); }
    // The units of the local player's roster with a status.
    static int UnitsWithStatus(status_e status) {
        int n = 0;
        quorGetPointer_c access;
        for (const objectID_c& id : Local().m_roster) {
            const unit_c* unit = id.GetType() != 0 ? access.Unit(id, 0) : nullptr;
            if (unit != nullptr && unit->GetUnitStatus() == status) ++n;
        }
        return n;
    }
    void SetPromotions(int n) {
        campaignHistory_c& history = *quorGetPointer_c().CampaignHistory();
        history.SetPromotions(static_cast<unsigned char>(n));
        ASSERT_EQ(history.HowManyPromotions(), n);
    }

    int category = 0;
};

}  // namespace

// Rectangles take their left and top edges, not their right and bottom.
TEST(ArmyMgmtHitTests, RectanglesAndGrids) {
    EXPECT_EQ(ArmyCategorySignAt(264, 129), 1);
    EXPECT_EQ(ArmyCategorySignAt(281, 181), 1);
    EXPECT_EQ(ArmyCategorySignAt(282, 150), -1);
    EXPECT_EQ(ArmyCategorySignAt(270, 182), -1);
    EXPECT_EQ(ArmyCategorySignAt(0, 0), -1);  // sign 5 has no area
    EXPECT_EQ(ArmyCategorySignAt(300, 200), 9);
    for (LONG x = 0; x < 420; x += 3)
        for (LONG y = 90; y < 280; y += 3) EXPECT_NE(ArmyCategorySignAt(x, y), 5);

    EXPECT_EQ(ArmyHQSpotAt(68, 372, false), 0);
    EXPECT_EQ(ArmyHQSpotAt(105, 400, false), -1);
    EXPECT_EQ(ArmyHQSpotAt(120, 450, false), -1);  // spot 3 outside a campaign
    EXPECT_EQ(ArmyHQSpotAt(120, 450, true), 3);
    EXPECT_EQ(ArmyHQSpotAt(110, 373, true), 4);
    EXPECT_EQ(ArmyOfficersSpotAt(655, 179), 5);
    EXPECT_EQ(ArmyOfficersSpotAt(629, 145), 6);
    EXPECT_EQ(ArmyOfficersSpotAt(711, 211), 7);
    EXPECT_EQ(ArmyOfficersSpotAt(712, 211), -1);

    EXPECT_EQ(ArmyPlateAt6(34, 570), 0);
    EXPECT_EQ(ArmyPlateAt6(145, 599), 0);
    EXPECT_EQ(ArmyPlateAt6(146, 580), 1);
    EXPECT_EQ(ArmyPlateAt6(705, 580), 5);
    EXPECT_EQ(ArmyPlateAt6(706, 580), -1);
    EXPECT_EQ(ArmyPlateAt6(100, 600), -1);
    EXPECT_EQ(ArmyPlateAt6(33, 580), -1);

    // Category 1 shows five pictures 65 pixels apart, category 8 three of 110.
    EXPECT_EQ(ArmyEquipPictureAt(1, 70 - 32, 267), 0);
    EXPECT_EQ(ArmyEquipPictureAt(1, 70 + 4 * 65, 326), 4);
    EXPECT_EQ(ArmyEquipPictureAt(1, 70 + 5 * 65, 300), -1);
    EXPECT_EQ(ArmyEquipPictureAt(1, 70, 327), -1);
    EXPECT_EQ(ArmyEquipPictureAt(8, 70 + 2 * 110, 300), 2);
    EXPECT_EQ(ArmyEquipPictureAt(8, 70 + 3 * 110, 300), -1);

    EXPECT_EQ(ArmyLeaderBadgeAt(false, 544, 248), 0);
    EXPECT_EQ(ArmyLeaderBadgeAt(false, 583, 248), -1);  // the gap between badges
    EXPECT_EQ(ArmyLeaderBadgeAt(false, 704, 314), 4);
    EXPECT_EQ(ArmyLeaderBadgeAt(false, 744, 300), -1);
    EXPECT_EQ(ArmyLeaderBadgeAt(true, 565, 300), 0);
    EXPECT_EQ(ArmyLeaderBadgeAt(true, 725, 300 + 67 * 3 + 66), 19);
    EXPECT_EQ(ArmyLeaderBadgeAt(true, 565, 300 + 67 * 4), -1);
    EXPECT_EQ(ArmyLeaderBadgeAt(true, 544, 248), -1);
}

// Between battles: the slots free, the badges, no chat outside a network
// game, no cards; the frame as the player sees it.
TEST_F(armyMgmt_f, DisplayBetweenBattles) {
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->m_pSlotsLabel->GetText(), "03");  // 4 slots this turn, 1 in use
    EXPECT_FALSE(screen->m_pChatEntry->m_bVisible);
    EXPECT_FALSE(screen->m_pCard[0]->m_bVisible);
    EXPECT_FALSE(screen->m_pCard[1]->m_bVisible);
    EXPECT_EQ(Local().GetNumInSortedLeaderList(), kPoolLeaders);
    // The widgets under the buttons: background first, then the cards and
    // the tents.
    EXPECT_EQ(screen->m_Children.m_pFirst, screen->m_pBackground);
    ChooseCategory();
    EXPECT_GE(Local().GetNumSortedEquip(), 1);
    RightClick(70, 297);
    RightClick(34 + 5, 585);
    EXPECT_TRUE(screen->m_pCard[0]->m_bVisible);
    EXPECT_TRUE(screen->m_pCard[1]->m_bVisible);
    Script("move 760 100\nwait 200\nshot " + ShotPath("armyMgmt_shot") + "\n");
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_ArmyMgmt));
}

// The leader row scrolls while six or more leaders remain from the offset,
// in the row and in the review grid alike; review clears card 1.
TEST_F(armyMgmt_f, LeaderScrollingAndReview) {
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    Press("s03_btn3_leader_R_Int.bmz");
    Press("s03_btn3_leader_R_Int.bmz");
    Press("s03_btn3_leader_R_Int.bmz");
    EXPECT_EQ(screen->m_lLeaderOffset, kPoolLeaders - 5);
    Press("s03_btn3_leader_L_Int.bmz");
    EXPECT_EQ(screen->m_lLeaderOffset, kPoolLeaders - 6);
    screen->ShowLeaderCard(1, LeaderId(kFirstPoolLeader), false);
    Press("s03_btn3_leader_review_Int.bmz");
    EXPECT_EQ(gLeaderReview, 1);
    EXPECT_FALSE(screen->m_pCard[1]->m_bVisible);
    Press("s03_btn3_leader_R_Int.bmz");
    Press("s03_btn3_leader_R_Int.bmz");
    EXPECT_EQ(screen->m_lLeaderOffset, kPoolLeaders - 5);
    // Only the shown badges answer: the grid's badge k is leader offset + k.
    screen->ShowLeaderCard(0, LeaderId(kLocalLeader), false);
    RightClick(565 + 40, 300);
    EXPECT_EQ(screen->m_CardSubject[0].GetID(), SortedLeader(kPoolLeaders - 5 + 1).GetID());
    RightClick(565, 300 + 67);  // badge 5: no leader there
    EXPECT_EQ(screen->m_CardSubject[0].GetID(), SortedLeader(kPoolLeaders - 5 + 1).GetID());
    Script("move 100 500\nwait 200\nshot " + ShotPath("armyMgmt_review") + "\n");
    Press("s03_btn3_leader_review_Int.bmz");
    EXPECT_EQ(gLeaderReview, 0);
    // Entering between battles starts the row again.
    Open(SC_BattleScreen);
    Enter(SC_ArmyMgmt);
    EXPECT_EQ(screen->m_lLeaderOffset, 0);
}

// New subjects go to the older card; a click on a card closes it and the
// next subject goes there; a hover card goes at the next activity and the
// recorded cards come back.
TEST_F(armyMgmt_f, CardsOlderFirstAndHover) {
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    const objectID_c a = SortedLeader(0), b = SortedLeader(1);
    screen->m_dwCardTime[0] = 10;
    screen->m_dwCardTime[1] = 5;
    screen->ClickLeaderCard(a);
    EXPECT_EQ(screen->m_CardSubject[1].GetID(), a.GetID());
    screen->ClickLeaderCard(b);  // card 0 is older now
    EXPECT_EQ(screen->m_CardSubject[0].GetID(), b.GetID());
    screen->ClickLeaderCard(a);  // shown already: nothing
    EXPECT_EQ(screen->m_CardSubject[0].GetID(), b.GetID());

    Click(563 + 100, 328 + 100);  // card 1 closes
    EXPECT_FALSE(screen->m_pCard[1]->m_bVisible);
    EXPECT_EQ(screen->m_CardSubject[1].GetType(), 0);
    const objectID_c c = SortedLeader(2);
    screen->ClickLeaderCard(c);
    EXPECT_EQ(screen->m_CardSubject[1].GetID(), c.GetID());

    // A hover over a badge paints the leader on the older card without
    // recording it; activity puts the recorded card back.
    Click(330 + 100, 328 + 100);
    ASSERT_FALSE(screen->m_pCard[0]->m_bVisible);
    Hover(544 + 40 * 4 + 5, 260);
    EXPECT_TRUE(screen->m_pCard[0]->m_bVisible);
    EXPECT_EQ(screen->m_CardSubject[0].GetType(), 0);
    const int level = quorGetPointer_c().Leader(SortedLeader(4), 0)->GetActionMax();
    EXPECT_NE(std::string(gpHelpLabel->GetText()).find(", " + std::to_string(level) + " "), std::string::npos)
        << gpHelpLabel->GetText();
    EXPECT_TRUE(gpHelpLabel->m_bVisible);
    Activity();
    EXPECT_FALSE(screen->m_pCard[0]->m_bVisible);
    EXPECT_FALSE(gpHelpLabel->m_bVisible);
    EXPECT_TRUE(screen->m_pCard[1]->m_bVisible);
}

// Building from a picture or a badge, disbanding from a plate, and the
// refusals.
TEST_F(armyMgmt_f, BuildAndDisband) {
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    ChooseCategory();
    const int before = Local().GetNumInSortedUnitList();
    // A click on a picture in dismissal mode builds and leaves the mode.
    gHQMode = hqDismissal;
    Click(70, 297);
    EXPECT_EQ(gHQMode, hqNormal);
    EXPECT_TRUE(p.debug.Saw("MSG_BUILDUNIT_ID"));
    EXPECT_EQ(Local().GetNumInSortedUnitList(), before + 1);
    EXPECT_EQ(UnitsWithStatus(statusReady), 1);
    EXPECT_STREQ(screen->m_pSlotsLabel->GetText(), "02");

    // A badge click in mode 0 completes that unit with the leader.
    Click(544 + 5, 260);
    EXPECT_EQ(UnitsWithStatus(statusReady), 1);
    EXPECT_EQ(Local().GetNumInSortedLeaderList(), kPoolLeaders - 1);

    // The deployed unit cannot be disbanded; a waiting one can.
    for (int k = 0; k < Local().GetNumInSortedUnitList(); ++k) {
        const objectID_c id = Local().GetUnitID(Local().GetIdFromSortedUnitList(static_cast<unsigned char>(k)));
        if (id.GetID() != UnitId(kLocalUnit).GetID()) continue;
        Switches();
        gpUnitBar->m_lOffset = 0;
        ASSERT_LT(k, kArmyPlates);
        Click(34 + 112 * k + 5, 585);
        EXPECT_EQ(Switches(), std::vector<uint32_t>{113});
        EXPECT_EQ(UnitsWithStatus(statusOnMap), 1);
    }
    for (int k = 0; k < Local().GetNumInSortedUnitList(); ++k) {
        const objectID_c id = Local().GetUnitID(Local().GetIdFromSortedUnitList(static_cast<unsigned char>(k)));
        if (id.GetID() == UnitId(kLocalUnit).GetID()) continue;
        screen->ShowEquipCard(0, id, false);
        Click(34 + 112 * k + 5, 585);
        EXPECT_TRUE(p.debug.Saw("MSG_DISBANDUNIT_ID"));
        EXPECT_FALSE(screen->m_pCard[0]->m_bVisible);  // it showed the unit
        break;
    }
    EXPECT_EQ(UnitsWithStatus(statusReady), 0);
    EXPECT_EQ(Local().GetNumInSortedLeaderList(), kPoolLeaders);

    // Spot 1 (build all) with the HQ tent open, then spot 2 (disband all).
    At(150, 400, WM_MOUSEMOVE);
    EXPECT_TRUE(screen->m_pHQTent->m_bVisible);
    Click(150, 400);
    EXPECT_TRUE(p.debug.Saw("MSG_BUILDALLUNITS_ID"));
    EXPECT_GE(UnitsWithStatus(statusReady), 1);
    Click(90, 440);
    EXPECT_TRUE(p.debug.Saw("MSG_DISBANDALLUNITS_ID"));
    EXPECT_EQ(UnitsWithStatus(statusReady), 0);
    At(300, 450, WM_MOUSEMOVE);
    EXPECT_FALSE(screen->m_pHQTent->m_bVisible);
}

// The exit sends the fill order, then leads by the entry code and the army.
TEST_F(armyMgmt_f, ExitByEntryAndArmy) {
    struct case_t {
        const char* name;
        uint32_t entry;
        bool emptyArmy, waiting, ready;
        std::vector<uint32_t> next;
        bool endsDeployment;
    };
    const case_t cases[] = {
        {"between battles, no unit", 3, true, false, false, {113}, false},
        {"between battles, a unit waits", 3, false, true, false, {126}, false},
        {"between battles, all deployed", 3, false, false, false, {26}, true},
        {"between battles, one deployed this turn", 3, false, false, true, {126}, false},
        {"from the battle", 103, false, false, false, {26}, false},
        {"from deployment", 203, false, false, false, {126}, false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        unit_c& own = stateBuilder_c::UnitAt(kLocalUnit);
        own.m_status = c.waiting ? statusReady : statusOnMap;
        own.SetUnitInfo(infoDeployedThisTurn, c.ready ? 1 : 0);
        Local().m_roster[0] = c.emptyArmy ? objectID_c() : UnitId(kLocalUnit);
        Open(SC_BattleScreen);
        Enter(c.entry);
        const size_t mark = Mark();
        Switches();
        Press("s26_btn3_quit_Int_ssp.bmz");
        EXPECT_TRUE(SawSince(mark, "MSG_FILLPARTIALUNITS_ID"));
        EXPECT_EQ(SawSince(mark, "MSG_ENDINITDEPLOY_ID"), c.endsDeployment);
        EXPECT_EQ(Switches(), c.next);
    }
}

// Promotion mode: refused without promotions; slots filled from badges and
// plates, a flag click promotes under the sender's seed, leaving the mode
// promotes what may still be promoted.
TEST_F(armyMgmt_f, PromotionSlots) {
    Enter(SC_ArmyMgmt);
    SetPromotions(0);
    Switches();
    Click(640, 150);  // spot 6
    EXPECT_EQ(gHQMode, hqNormal);
    EXPECT_EQ(Switches(), std::vector<uint32_t>{113});

    SetPromotions(2);
    Click(640, 150);
    ASSERT_EQ(gHQMode, hqPromotion);
    EXPECT_EQ(gPromotionSlotState[0], 0);
    EXPECT_EQ(gPromotionSlotState[1], 0);
    EXPECT_EQ(gPromotionSlotState[2], -1);
    const objectID_c first = FirstLeader();
    Click(544 + 5, 260);
    EXPECT_EQ(gPromotionSlotLeader[0].GetID(), first.GetID());
    Click(544 + 5, 260);  // already in a slot
    EXPECT_EQ(gPromotionSlotLeader[1].GetType(), 0);
    // The slot's leader badge takes him out again; then back in.
    Click(355 + 5, 455 + 5);
    EXPECT_EQ(gPromotionSlotLeader[0].GetType(), 0);
    Click(544 + 5, 260);
    Script("move 640 150\nwait 200\nshot " + ShotPath("armyMgmt_promotion") + "\n");
    ASSERT_EQ(gHQMode, hqPromotion);
    const uint8_t level = quorGetPointer_c().Leader(first, 0)->GetActionMax();
    const size_t mark = Mark();
    Click(368 + 5, 517 + 5);  // slot 0's flag
    EXPECT_TRUE(SawSince(mark, "MSG_PROMOTELEADER_ID"));
    EXPECT_EQ(quorGetPointer_c().Leader(first, 0)->GetActionMax(), level + 1);
    EXPECT_EQ(gPromotionSlotState[0], -1);
    EXPECT_EQ(gHQMode, hqPromotion);  // one promotion left
    // The unit's leader goes to the next free slot; leaving the mode
    // promotes him.
    Click(34 + 5, 585);
    EXPECT_EQ(gPromotionSlotLeader[1].GetID(), LeaderId(kLocalLeader).GetID());
    const uint8_t unitLevel = stateBuilder_c::LeaderAt(kLocalLeader).GetActionMax();
    Click(640, 150);
    EXPECT_EQ(gHQMode, hqNormal);
    EXPECT_EQ(stateBuilder_c::LeaderAt(kLocalLeader).GetActionMax(), unitLevel + 1);
    EXPECT_EQ(quorGetPointer_c().CampaignHistory()->HowManyPromotions(), 0);
}

// Dismissal leaves the pool without a message; renaming asks for the
// rename popup, which returns to the entry code; the user-error popup's
// return keeps the mode and the cards.
TEST_F(armyMgmt_f, DismissRenameAndReturn) {
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    Click(660, 190);  // spot 5
    ASSERT_EQ(gHQMode, hqDismissal);
    EXPECT_EQ(gPointerIndex, kPointerCancel);
    const size_t mark = Mark();
    Click(544 + 5, 260);
    EXPECT_EQ(Local().GetNumInSortedLeaderList(), kPoolLeaders - 1);
    EXPECT_FALSE(SawSince(mark, "MSG_"));
    Click(660, 190);
    EXPECT_EQ(gHQMode, hqNormal);

    Click(700, 180);  // spot 7
    ASSERT_EQ(gHQMode, hqRenaming);
    Switches();
    Click(544 + 5, 260);
    EXPECT_EQ(Switches(), std::vector<uint32_t>{815});
    EXPECT_EQ(gPopupSubjectID.GetID(), FirstLeader().GetID());

    // A plate of a deployed unit in mode 0 shows user error 2; back from
    // it the mode, the cards and the slots are as they were.
    Click(700, 180);
    EXPECT_EQ(gHQMode, hqNormal);
    screen->ShowLeaderCard(1, LeaderId(kFirstPoolLeader + 1), false);
    gHQMode = hqDismissal;
    Click(34 + 5, 585);
    p.Settle();
    ASSERT_EQ(Current(), 113u);
    Open(SC_ArmyMgmt);
    EXPECT_EQ(gHQMode, hqDismissal);
    EXPECT_TRUE(screen->m_pCard[1]->m_bVisible);
    EXPECT_EQ(screen->m_CardSubject[1].GetID(), LeaderId(kFirstPoolLeader + 1).GetID());
}

// The season's art is made again on an entry between battles only.
TEST_F(armyMgmt_f, SeasonArtFollowsTheScenario) {
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    ASSERT_EQ(screen->m_lSeason, 0);
    EXPECT_EQ(screen->m_pBackground->m_strArtFile, "s03_HQ_summer_Int.bmz");
    stateBuilder_c::ArtMap().SetFrozenYN(1);
    Open(SC_BattleScreen);
    Enter(103);
    EXPECT_EQ(screen->m_pBackground->m_strArtFile, "s03_HQ_summer_Int.bmz");
    Open(SC_BattleScreen);
    Enter(SC_ArmyMgmt);
    EXPECT_EQ(screen->m_pBackground->m_strArtFile, "s03_HQ_winter_Int.bmz");
    EXPECT_EQ(screen->m_pHQTent->m_strArtFile, "s03_winter_HQtent_inside_Int.bmz");
    EXPECT_EQ(screen->m_pTentClosed->m_strArtFile, "s03_winter_GE_closed_Int.bmz");
    EXPECT_EQ(screen->m_Children.m_pFirst, screen->m_pBackground);
    Script("move 760 100\nwait 200\nshot " + ShotPath("armyMgmt_winter") + "\n");
}

// Chat lines: a player's with his name in his side's colour, an unknown
// sender's bare; Enter sends the entry and empties it.
TEST_F(armyMgmt_f, Chat) {
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    screen->MsgProc(nullptr, WM_TFX_CHAT, PlayerId(kOther).GetFullId(), reinterpret_cast<LPARAM>("Guten Tag"));
    screen->MsgProc(nullptr, WM_TFX_CHAT, 0, reinterpret_cast<LPARAM>("anonymous"));
    ListboxClass* list = screen->m_pChatList;
    ASSERT_EQ(list->m_lCount, 2);
    EXPECT_STREQ(list->m_pFirst->m_pText, "Volkov> Guten Tag");
    EXPECT_EQ(list->m_pFirst->m_crText,
              GetSideColour(static_cast<uint32_t>(stateBuilder_c::PlayerAt(kOther).GetMyColor())));
    EXPECT_STREQ(list->m_pLast->m_pText, "anonymous");
    EXPECT_EQ(list->m_pLast->m_crText, 0xFFFFFFu);

    screen->m_pChatEntry->SetText("hello");
    screen->EditKey(screen->m_pChatEntry, 13);
    EXPECT_TRUE(p.debug.Saw("MSG_CHAT_ID"));
    EXPECT_EQ(screen->m_pChatEntry->m_strText, "");
}

// In a network game the chat line is offered, and the dismissal mode is not:
// a dismissal reaches no other machine, and the players' leader pools would
// go apart.
TEST_F(armyMgmt_f, NetworkGame) {
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(1);
    ScrArmyMgmtClass* screen = Enter(SC_ArmyMgmt);
    EXPECT_TRUE(screen->m_pChatEntry->m_bVisible);
    EXPECT_TRUE(screen->m_pChatEntry->m_bEnabled);
    Click(660, 190);  // spot 5
    EXPECT_EQ(gHQMode, hqNormal);
    Click(544 + 5, 260);  // builds instead of dismissing
    EXPECT_EQ(Local().GetNumInSortedLeaderList(), kPoolLeaders - 1);
    EXPECT_EQ(UnitsWithStatus(statusReady), 1);
    quorGetPointer_c().GameInfo()->SetMultiPlayerYN(0);
}
