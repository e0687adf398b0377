// The main menu, the quick campaign game and the closing picture, in the
// whole program on the sample data set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "GameSetupRecord.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "ScrDemoEndClass.h"
#include "ScrMainMenuClass.h"
#include "ShellState.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "quorGetPointer_c.h"
#include "resultsFixture.h"
#include "win/winapi.h"

using namespace resultskit;

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;

class MainMenu : public resultsFixture_c {
protected:
    void SetUp() override {
        resultsFixture_c::SetUp();
        p.UseScreen(SC_MainMenu, BuiltInScreenFactory(SC_MainMenu));
        p.UseScreen(SC_DemoEnd, BuiltInScreenFactory(SC_DemoEnd));
        // The pointer on no item when the menu opens (entering a screen
        // hands it the pointer's position).
        p.input.Move(300, 560);
        p.Settle();
        Open(SC_MainMenu);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));
    }
    ScrMainMenuClass* Menu() const { return static_cast<ScrMainMenuClass*>(gScreenTable[SC_MainMenu]); }

    // A mouse message at (x, y) straight to the screen, as the window
    // procedure hands it on.
    void Mouse(ScreenClass* screen, UINT message, LONG x, LONG y) {
        gMouseX = static_cast<DWORD>(x);
        gMouseY = static_cast<DWORD>(y);
        screen->MsgProc(ghMainWnd, message, 0, MAKELPARAM(x, y));
    }
    // Whether a WM_CLOSE waits in the queue (taken out).
    bool TakeClose() {
        MSG msg;
        bool seen = false;
        while (PeekMessageA(&msg, ghMainWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) seen = true;
        return seen;
    }
    // The lit line, or -1; every other line shows its normal form.
    int LitLine() const {
        int lit = -1;
        for (int k = 0; k < ScrMainMenuClass::kItems; ++k) {
            const bool normal = Menu()->m_pLabels[k]->m_bVisible;
            const bool bright = Menu()->m_pLabels[ScrMainMenuClass::kItems + k]->m_bVisible;
            EXPECT_NE(normal, bright) << "line " << k;
            if (bright) lit = k;
        }
        return lit;
    }
    std::pair<LONG, LONG> LineCentre(int k) const {
        const LabelClass* l = Menu()->m_pLabels[k];
        return {l->m_lX + (l->m_rcCanvas.right - l->m_rcCanvas.left) / 2, l->m_lY + 5};
    }
};

// The column of lines: the names group's texts 50..58, centred in 174
// pixels from x 328, 20 pixels apart from y 190; the lit copies stand on
// the same places; the version in the corner.
TEST_F(MainMenu, LinesStandCentredInOneColumn) {
    const char* texts[] = {"Single Battle", "Campaign", "Options", "Quick Campaign", "Load Game", "Multiplayer",
                           "Hall of Fame",  "Credits",  "Quit"};
    for (int i = 0; i < 2 * ScrMainMenuClass::kItems; ++i) {
        SCOPED_TRACE(i);
        const LabelClass* l = Menu()->m_pLabels[i];
        const int k = i % ScrMainMenuClass::kItems;
        EXPECT_STREQ(l->GetText(), texts[k]);
        EXPECT_EQ(l->m_strName, std::string("MenuLabel_") + texts[k] + "_" + std::to_string(i));
        const LONG width = l->m_rcCanvas.right - l->m_rcCanvas.left;
        EXPECT_GT(width, 10);
        EXPECT_EQ(l->m_lX, 328 + (174 - width) / 2);
        EXPECT_EQ(l->m_lY, 190 + 20 * k);
        EXPECT_EQ(l->m_crText, i < ScrMainMenuClass::kItems ? 0x6CA5A5u : 0xA0FFFFu);
    }
    EXPECT_EQ(LitLine(), -1);
    EXPECT_STREQ(Menu()->m_pVersion->GetText(), "v.1.01");
    EXPECT_EQ(Menu()->m_pVersion->m_lX, 2);
    EXPECT_EQ(Menu()->m_pVersion->m_lY, 582);
    EXPECT_TRUE(p.boxes.Boxes().empty());
    Shot("mainMenu");
}

// The hot areas come first (left and top inside, right and bottom outside),
// then the lines; the quit item has only the top-left pixel and its line.
TEST_F(MainMenu, FindsTheItemUnderThePoint) {
    const struct {
        LONG x, y;
        int item;
    } cases[] = {
        {91, 267, 0},  {254, 417, 0}, {255, 300, 9}, {150, 418, 9}, {350, 402, 1}, {600, 550, 2},
        {784, 485, 3}, {503, 208, 4}, {700, 100, 5}, {500, 150, 6}, {682, 341, 7}, {749, 387, 7},
        {750, 387, 9}, {0, 0, 8},     {1, 0, 9},     {0, 1, 9},     {799, 599, 9}, {320, 560, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(Menu()->ItemAt(c.x, c.y), c.item) << c.x << "," << c.y;
    for (int k = 0; k < ScrMainMenuClass::kItems; ++k) {
        auto [x, y] = LineCentre(k);
        EXPECT_EQ(Menu()->ItemAt(x, y), k) << "line " << k;
    }
    // A line that lies over another item's area: the area wins.
    LabelClass* options = Menu()->m_pLabels[2];
    options->m_lX = 520;
    options->m_lY = 150;
    ASSERT_GT(options->m_lX + options->m_rcCanvas.right, 550);
    EXPECT_EQ(Menu()->ItemAt(530, 155), 6);
    EXPECT_EQ(Menu()->ItemAt(550, 155), 2);
}

// Pointing lights the item's line and shows the select pointer; pointing at
// nothing puts them back; leaving while lit and coming back lights nothing.
TEST_F(MainMenu, PointingLightsOneLine) {
    Mouse(Menu(), WM_MOUSEMOVE, 700, 100);
    EXPECT_EQ(LitLine(), 5);
    EXPECT_EQ(Menu()->m_iHighlighted, 5);
    EXPECT_EQ(gPointerIndex, kPointerSelect);
    auto [x, y] = LineCentre(7);
    Mouse(Menu(), WM_MOUSEMOVE, x, y);
    EXPECT_EQ(LitLine(), 7);
    Mouse(Menu(), WM_MOUSEMOVE, 300, 560);
    EXPECT_EQ(LitLine(), -1);
    EXPECT_EQ(Menu()->m_iHighlighted, -1);
    EXPECT_EQ(gPointerIndex, kPointerArrow);
    // Through the program's own input path, then away and back.
    p.input.Move(600, 550);
    p.Settle();
    EXPECT_EQ(LitLine(), 2);
    Shot("mainMenuOptionsLit");
    EXPECT_TRUE(TakeSwitches().empty());
    // Entering again while a line is lit lights none.
    Menu()->ScrReset(SC_MainMenu);
    EXPECT_EQ(LitLine(), -1);
    EXPECT_EQ(Menu()->m_iHighlighted, -1);
    p.input.Move(600, 550);
    p.Settle();
    Open(SC_HighScores);
    p.input.Move(300, 560);
    p.Settle();
    Open(SC_MainMenu);
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));
    EXPECT_EQ(LitLine(), -1);
    EXPECT_EQ(Menu()->m_iHighlighted, -1);
    EXPECT_EQ(gPointerIndex, kPointerArrow);
}

// A left click on an item asks for its screen (the quit item closes the
// program); a right click does nothing.
TEST_F(MainMenu, ClicksAskForTheirScreens) {
    const struct {
        int item;
        uint32_t screen;
    } items[] = {{0, SC_Scenario},    {1, SC_Campaign},   {2, SC_SystemOptions}, {4, SC_LoadGame},
                 {5, SC_Multiplayer}, {6, SC_HighScores}, {7, SC_Credits},       {8, kNone}};
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        const RECT& r = Menu()->m_rcItems[c.item];
        Mouse(Menu(), WM_RBUTTONDOWN, r.left, r.top);
        EXPECT_TRUE(TakeSwitches().empty());
        EXPECT_FALSE(TakeClose());
        Mouse(Menu(), WM_LBUTTONDOWN, r.left, r.top);
        EXPECT_EQ(gPointerIndex, kPointerArrow);
        if (c.screen == kNone) {
            EXPECT_TRUE(TakeClose());
            EXPECT_TRUE(TakeSwitches().empty());
        } else {
            EXPECT_FALSE(TakeClose());
            EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{c.screen});
        }
    }
    // The quit line closes the program too.
    auto [x, y] = LineCentre(ScrMainMenuClass::kQuitItem);
    Mouse(Menu(), WM_LBUTTONDOWN, x, y);
    EXPECT_TRUE(TakeClose());
    // A click on nothing asks for nothing.
    Mouse(Menu(), WM_LBUTTONDOWN, 300, 560);
    EXPECT_TRUE(TakeSwitches().empty());
    EXPECT_FALSE(TakeClose());
}

// The quick campaign item prepares campaign 1 for the general "Alpha"
// against the computer at modifiers 0, stores the record, and asks for the
// loading screen that starts it (the demonstration game no longer due).
TEST_F(MainMenu, QuickCampaignPreparesAndStartsTheCampaign) {
    gbStartDemoGame = true;
    auto [x, y] = LineCentre(ScrMainMenuClass::kQuickCampaignItem);
    Mouse(Menu(), WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_MainMenu));
    EXPECT_EQ(TakeSwitches(), std::vector<uint32_t>{SC_LoadMap});
    EXPECT_FALSE(gbStartDemoGame);
    const GameSetupRecord setup = CurrentGameSetup();
    EXPECT_EQ(setup.block.gameMode, gameSetup::kModeCampaign);
    EXPECT_EQ(setup.block.save, 0);
    for (int r = 0; r < gameSetup::kRows; ++r) {
        EXPECT_EQ(setup.rows[r].active, r < 2 ? 1 : 0) << r;
        EXPECT_EQ(setup.rows[r].computer, r == 1 ? 1 : 0) << r;
        for (uint32_t m : setup.rows[r].modifiers) EXPECT_EQ(m, 0u);
    }
    for (uint32_t m : setup.block.modifiers) EXPECT_EQ(m, 0u);
    campaignHistory_c& history = *quorGetPointer_c().CampaignHistory();
    char general[campaignHistory_c::kNameSize] = {};
    history.GetGeneralName(general);
    EXPECT_STREQ(general, "Alpha");
    EXPECT_EQ(history.GetCampaignID().GetFullId(), 0x9000020u);
    // The campaign's first scenario is the one prepared.
    EXPECT_EQ(history.GetNumScensPlayed(), 0);
    EXPECT_EQ(history.GetScenPlayed(0), quorGetPointer_c().Campaign()->GetNextScen(objectID_c(), 1));
}

// The quick campaign and the demonstration game differ in the seed, the
// modifiers (0 and 1) and the general's name only.
TEST_F(MainMenu, QuickCampaignAndDemonstrationDifferInModifiersAndName) {
    auto [x, y] = LineCentre(ScrMainMenuClass::kQuickCampaignItem);
    Mouse(Menu(), WM_LBUTTONDOWN, x, y);
    GameSetupRecord quick = CurrentGameSetup();
    StartDemoGame();
    GameSetupRecord demo = CurrentGameSetup();
    char general[campaignHistory_c::kNameSize] = {};
    quorGetPointer_c().CampaignHistory()->GetGeneralName(general);
    EXPECT_STREQ(general, "Demo");
    for (GameSetupRecord* r : {&quick, &demo}) {
        r->sequence = r->seed = 0;
        for (int row = 0; row < 2; ++row) {
            for (uint32_t& m : r->rows[row].modifiers) {
                EXPECT_EQ(m, r == &quick ? 0u : 1u);
                m = 0;
            }
        }
        for (uint32_t& m : r->block.modifiers) {
            EXPECT_EQ(m, r == &quick ? 0u : 1u);
            m = 0;
        }
        for (int row = 2; row < gameSetup::kRows; ++row)
            for (uint32_t& m : r->rows[row].modifiers) m = 0;
    }
    EXPECT_EQ(EncodeGameSetupRecord(quick), EncodeGameSetupRecord(demo));
}

// The closing picture: either button closes the program; nothing else is
// taken, and nothing reaches its picture.
TEST_F(MainMenu, ClosingPictureClosesOnAClick) {
    Open(SC_DemoEnd);
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_DemoEnd));
    ScreenClass* closing = gScreenTable[SC_DemoEnd];
    ASSERT_NE(closing->FindWidget("s36_background_Int.bmz"), nullptr);
    Shot("closingPicture");
    for (UINT other :
         {static_cast<UINT>(WM_MOUSEMOVE), static_cast<UINT>(WM_LBUTTONUP), static_cast<UINT>(WM_KEYDOWN)}) {
        Mouse(closing, other, 400, 300);
        EXPECT_FALSE(TakeClose()) << other;
    }
    for (UINT click : {static_cast<UINT>(WM_LBUTTONDOWN), static_cast<UINT>(WM_RBUTTONDOWN)}) {
        Mouse(closing, click, 400, 300);
        EXPECT_TRUE(TakeClose()) << click;
    }
}

}  // namespace
