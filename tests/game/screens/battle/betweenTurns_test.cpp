// The between-turns screen in the program: its lines for the local player, a
// player on another machine and the computer, the reminders of the turns
// left, its backdrop, its scrolling, YES, and its golden picture.
#include <gtest/gtest.h>

#include "ButtonClass.h"
#include "EmbossLabelClass.h"
#include "GdiClass.h"
#include "MainLoop.h"
#include "ScrBetweenTurnsClass.h"
#include "ShellState.h"
#include "gamingInfo_c.h"
#include "kit/draw/Surfaces.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "popupFixture.h"
#include "quorGetPointer_c.h"
#include "referencePicture.h"
#include "scenInfo_c.h"
#include "win/winapi.h"

using namespace popupkit;

namespace {

constexpr const char* kObjectives = "Primary: Brucknitz (19,12) and Seedorf (20,20). Secondary: Altfeld.";

class betweenTurns_f : public popupFixture_c {
protected:
    // The page as the turn hand-over opens it from the battle screen.
    probe_t Page() {
        Open(SC_BattleScreen);
        Open(SC_BetweenTurns);
        std::vector<probe_t> probes = Script("wait-screen 22\nprobe\n");
        return probes.empty() ? probe_t{} : probes[0];
    }
    ScrBetweenTurnsClass* Screen() { return dynamic_cast<ScrBetweenTurnsClass*>(gpCurrentScreen); }
    int FreeSlots() {
        player_c& local = stateBuilder_c::PlayerAt(kLocal);
        return local.GetModifiedMaxSlots(kTurn) - local.HowManySlotsInUse();
    }
};

}  // namespace

// The local player's turn: the new-turn title, the date, nation and turn,
// the weather, and the objectives with their reminders.
TEST_F(betweenTurns_f, LocalPlayersPage) {
    ASSERT_GT(FreeSlots(), 0);
    probe_t page = Page();
    EXPECT_EQ(page.head, "probe 1 screen 22 return 26 home 26");
    EXPECT_TRUE(page.Visible("OptPopEmbossLbl0"));
    EXPECT_FALSE(page.Visible("OptPopEmbossLbl1"));
    EXPECT_EQ(page.Text("OptPopEmbossLbl0"), "New Turn");
    EXPECT_EQ(page.Text("TurnInfoLbl"), "Wednesday, July 14, 1943");
    EXPECT_EQ(page.Text("MoreTurnInfoLbl"), "Germany, 3 of 12");
    EXPECT_EQ(page.Text("WeatherInfoLbl"), "Broken cloud");
    EXPECT_EQ(page.Joined("ListBox"),
              std::string(kObjectives) + "Free unit slots: " + std::to_string(FreeSlots()) + "Turns to go: 8");
    EXPECT_GE(page.Items("ListBox").size(), 4u);  // the objectives wrap
    EXPECT_TRUE(p.boxes.Boxes().empty());
}

// Another player's turn, on another machine or of the computer: the date,
// turn and weather lines, an empty list.
TEST_F(betweenTurns_f, OtherPlayersSeeNoObjectives) {
    for (bool computer : {false, true}) {
        SetComputer(kOther, computer);
        Activate(kOther);
        probe_t page = Page();
        EXPECT_EQ(page.Text("TurnInfoLbl"), "Wednesday, July 14, 1943") << computer;
        EXPECT_EQ(page.Text("MoreTurnInfoLbl"), "Soviet Union, 3 of 12") << computer;
        EXPECT_EQ(page.Text("WeatherInfoLbl"), "Broken cloud") << computer;
        EXPECT_TRUE(page.Items("ListBox").empty()) << computer;
    }
}

// The reminders after the objectives: turns left by the game turn (none in
// a multiplayer game or after playing on past a victory), the free slots,
// the reinforcements.
TEST_F(betweenTurns_f, Reminders) {
    struct case_t {
        int turn;
        bool multiplayer, alreadyWon, reinforcements, noSlots;
        const char* reminders;
    };
    const case_t cases[] = {
        {3, false, false, false, true, "Turns to go: 8"},
        {9, false, false, false, true, "Turns to go: 2"},
        {10, false, false, false, true, "This is the last turn for the objectives."},
        {11, false, false, false, true, ""},
        {3, true, false, false, true, ""},
        {3, false, true, false, true, ""},
        {10, false, false, true, true, "This is the last turn for the objectives.Reinforcements have arrived."},
        {3, true, false, false, false, "Free unit slots: *"},
    };
    for (const case_t& c : cases) {
        quorGetPointer_c access;
        access.GameInfo()->SetGameTurn(static_cast<short>(c.turn));
        access.GameInfo()->SetMultiPlayerYN(c.multiplayer ? 1 : 0);
        access.GameInfo()->m_wasReinforcementsYN = c.reinforcements ? 1 : 0;
        player_c& local = stateBuilder_c::PlayerAt(kLocal);
        local.SetAlreadyWonYN(c.alreadyWon ? 1 : 0);
        for (uint8_t& slots : local.m_slotsPerTurn) slots = c.noSlots ? 0 : 4;
        std::string expected = c.reminders;
        if (!c.noSlots) {
            expected = "Free unit slots: " + std::to_string(local.GetModifiedMaxSlots(static_cast<uint8_t>(c.turn)) -
                                                            local.HowManySlotsInUse());
        }
        probe_t page = Page();
        EXPECT_EQ(page.Joined("ListBox"), kObjectives + expected) << "turn " << c.turn;
    }
}

// Opened from the options popup: the objectives title and the options
// popup's own backdrop, not tinted again. From the battle screen: tinted.
TEST_F(betweenTurns_f, TitleAndBackdropByWhereItOpened) {
    const uint16_t frame = tfxkit::PixelAt(p.displaySurface.get(), 400, 300);
    Open(SC_OptionPopup);
    Open(SC_BetweenTurns);
    ScrBetweenTurnsClass* page = Screen();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_dwReturnCode, static_cast<uint32_t>(SC_OptionPopup));
    EXPECT_FALSE(page->m_pNewTurnTitle->m_bVisible);
    EXPECT_TRUE(page->m_pObjectivesTitle->m_bVisible);
    EXPECT_EQ(page->m_pObjectivesTitle->m_strText, "Objectives");
    EXPECT_EQ(tfxkit::PixelAt(page->m_pBackground->m_pSurface, 400, 300), frame);

    Open(SC_BattleScreen);
    Open(SC_BetweenTurns);
    EXPECT_TRUE(page->m_pNewTurnTitle->m_bVisible);
    EXPECT_NE(tfxkit::PixelAt(page->m_pBackground->m_pSurface, 400, 300), frame);
}

// The scroll buttons move the first shown row, never past the ends.
TEST_F(betweenTurns_f, Scrolling) {
    Page();
    std::vector<probe_t> probes = Script(
        "click 597 313\nprobe ListBox\n"  // up at the first row
        "click 597 330\nprobe ListBox\n"
        "click 597 330\nclick 597 330\nclick 597 330\nclick 597 330\nclick 597 330\nprobe ListBox\n"
        "click 597 313\nprobe ListBox\n");
    ASSERT_EQ(probes.size(), 4u);
    const size_t rows = probes[0].Items("ListBox").size();
    ASSERT_GE(rows, 4u);
    EXPECT_NE(probes[0].Widget("ListBox").find(" first 0"), std::string::npos);
    EXPECT_NE(probes[1].Widget("ListBox").find(" first 1"), std::string::npos);
    EXPECT_NE(probes[2].Widget("ListBox").find(" first " + std::to_string(rows - 1)), std::string::npos);
    EXPECT_NE(probes[3].Widget("ListBox").find(" first " + std::to_string(rows - 2)), std::string::npos);
}

// YES returns where the page was opened from and has the battle screen
// start the turn; for the computer it also starts the computer's turn.
TEST_F(betweenTurns_f, YesHandsTheTurnOn) {
    struct case_t {
        int active;
        bool computer;
        uint32_t from;
        std::vector<std::pair<UINT, WPARAM>> posted;
    };
    const case_t cases[] = {
        {kLocal, false, SC_BattleScreen, {{WM_TFX_SWITCH_SCREEN, SC_BattleScreen}}},
        {kOther, false, SC_BattleScreen, {{WM_TFX_SWITCH_SCREEN, SC_BattleScreen}}},
        {kOther, true, SC_BattleScreen, {{WM_TFX_SWITCH_SCREEN, SC_BattleScreen}, {WM_TFX_COMPUTER_TURN, 0}}},
        {kLocal, false, SC_OptionPopup, {{WM_TFX_SWITCH_SCREEN, SC_OptionPopup}}},
    };
    for (const case_t& c : cases) {
        SetComputer(kOther, c.computer);
        Activate(c.active);
        Open(c.from);
        Open(SC_BetweenTurns);
        ASSERT_NE(Screen(), nullptr);
        Screen()->ButtonPressed(Screen()->m_pYes);
        EXPECT_EQ(TakePosted(), c.posted) << c.active << " " << c.computer;
        EXPECT_TRUE(p.debug.Saw("SetBattleScreenNewTurn"));
    }
}

// YES clicked in the program returns to the battle screen.
TEST_F(betweenTurns_f, YesClicked) {
    Page();
    std::vector<probe_t> probes = Script("click 599 371\nwait-screen 26\nprobe\n");
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].head, "probe 1 screen 26 return 22 home 26");
}

// A whole round through the turn hand-over: the local player's turn ends,
// the page opens for the computer player, whose turn YES starts; when it
// ends the next turn opens the page for the local player again.
TEST_F(betweenTurns_f, ARoundThroughTheHandOver) {
    for (int slot : {kLocal, kOther}) stateBuilder_c::PlayerAt(slot).SetHadTurn(slot == kLocal ? 1 : 0);
    PostMessageA(ghMainWnd, WM_TFX_TURN_DONE, PlayerId(kLocal).GetFullId(), 77);
    std::vector<probe_t> probes = Script(
        "wait-screen 22\nprobe MoreTurnInfoLbl ListBox\n"
        "click 599 371\nwait 100\nprobe MoreTurnInfoLbl ListBox\n");
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0].Text("MoreTurnInfoLbl"), "Soviet Union, 3 of 12");
    EXPECT_TRUE(probes[0].Items("ListBox").empty());
    EXPECT_EQ(probes[1].Text("MoreTurnInfoLbl"), "Germany, 4 of 12");
    ASSERT_FALSE(probes[1].Items("ListBox").empty());
    EXPECT_EQ(probes[1].Items("ListBox").front().substr(0, 8), "Primary:");
    // Between the two pages the battle screen was entered, from the first.
    EXPECT_EQ(Arrivals(), (std::vector<std::string>{"26"}));
}

// The page as a player sees it, over the frozen, tinted battle view.
TEST_F(betweenTurns_f, GoldenPicture) {
    Page();
    Script("move 700 560\nwait 200\nshot " + ShotPath("betweenTurns_shot") + "\n");
    EXPECT_TRUE(ComparesWithReference(p.directDraw.get(), p.displaySurface.get(), "betweenTurns"));
}
