// The main loop's idle work and the window procedure, through the program's
// own loop with injected input and the fake clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "DrawDllMainClass.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "StartUp.h"
#include "TFXRenderEngine.h"
#include "gamingInfo_c.h"
#include "programFixture.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "win/winapi.h"

using namespace shellkit;

namespace {

// A started program with test screens for the codes a test enters.
class mainLoop_f : public ::testing::Test {
protected:
    void SetUp() override {
        p.UseScreen(SC_LoadMap, MakeTestScreen<SC_LoadMap>);
        p.UseScreen(SC_BattleScreen, MakeTestScreen<SC_BattleScreen>);
        p.UseScreen(SC_StratMap, MakeTestScreen<SC_StratMap>);
        p.UseScreen(SC_TerrainFlyover, MakeTestScreen<SC_TerrainFlyover>);
        p.UseScreen(SC_BattleScrInfobox, MakeTestScreen<SC_BattleScrInfobox>);
        p.UseScreen(SC_BetweenTurns, MakeTestScreen<SC_BetweenTurns>);
        p.UseScreen(SC_ContinueYN, MakeTestScreen<SC_ContinueYN>);
        p.UseScreen(SC_UserError, MakeTestScreen<SC_UserError>);
        p.UseScreen(SC_ArmyMgmt, MakeTestScreen<SC_ArmyMgmt>);
        p.StartAndSettle();
        ASSERT_TRUE(p.Running());
        ASSERT_TRUE(gbAppActive);
    }
    void TearDown() override {
        gbWaitingForAnimation = false;
        gbHurryAnimation = false;
        if (p.Running()) {
            EXPECT_EQ(p.Close(), 0);
        }
    }

    void Enter(uint32_t code) {
        SendMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0);
        ASSERT_EQ(gpCurrentScreen->m_dwEntryCode, code);
        p.Settle();
        ScreenLog().clear();
        DrawTimes().clear();
    }
    // Passes until this much program time has gone by.
    void RunFor(DWORD ms, DWORD step = 10) {
        DWORD end = timeGetTime() + ms;
        p.PassUntil([&] { return static_cast<int32_t>(timeGetTime() - end) >= 0; }, 100000, step);
    }
    std::vector<FakeRenderCommand> Picks() {
        std::vector<FakeRenderCommand> out;
        for (const FakeRenderCommand& c : p.engine.Commands()) {
            if (c.Code() == RDR_USER_PICK) out.push_back(c);
        }
        return out;
    }
    // The messages waiting for the window, without taking them.
    MSG Peek() {
        MSG msg = {};
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        return msg;
    }

    programFixture_c p;
};

uint32_t Word(const FakeRenderCommand& c, size_t at) {
    return static_cast<uint32_t>(c.bytes.at(at)) | static_cast<uint32_t>(c.bytes.at(at + 1)) << 8 |
           static_cast<uint32_t>(c.bytes.at(at + 2)) << 16 | static_cast<uint32_t>(c.bytes.at(at + 3)) << 24;
}

}  // namespace

// A 2D frame comes only when more than 50 ms passed since the last; the
// screen draws into it.
TEST_F(mainLoop_f, FramesNoSoonerThanFiftyMilliseconds) {
    Enter(SC_LoadMap);
    for (DWORD step : {1u, 7u, 10u, 25u}) {
        SCOPED_TRACE(step);
        DrawTimes().clear();
        RunFor(1000, step);
        ASSERT_GE(DrawTimes().size(), 8u);
        for (size_t i = 1; i < DrawTimes().size(); ++i) EXPECT_GT(DrawTimes()[i] - DrawTimes()[i - 1], 50u);
    }
}

// The three 3D screens show their 2D parts through the engine: no frame.
TEST_F(mainLoop_f, NoTwoDFramesOnTheThreeDScreens) {
    for (uint32_t code : {26u, 126u, 25u, 14u}) {
        SCOPED_TRACE(code);
        Enter(code);
        RunFor(300);
        EXPECT_TRUE(ScreenLogOf("Draw").empty());
    }
}

// A frame draws the screen, the help label and the pointer onto the drawing
// surface and copies it whole onto the display surface.
TEST_F(mainLoop_f, PresentOverlayDrawsPointerOnlyWhenAsked) {
    Enter(SC_LoadMap);
    p.input.Move(300, 200);
    p.Settle();
    tfxkit::Fill(p.drawSurface.get(), 0);
    PresentOverlay(false);
    EXPECT_EQ(tfxkit::PixelAt(p.displaySurface.get(), 290, 190), 0u);
    PresentOverlay(true);
    // The pointer's picture (16 x 16, its origin at 16,16) ends at the pointer.
    EXPECT_EQ(tfxkit::PixelAt(p.displaySurface.get(), 290, 190), 0xFFFFu);
    EXPECT_EQ(tfxkit::PixelAt(p.displaySurface.get(), 301, 201), 0u);
    EXPECT_EQ(ScreenLogOf("Draw").size(), 2u);
}

// The idle loop waits for input instead of spinning: each idle pass gives the
// thread up for a while.
TEST_F(mainLoop_f, IdlePassesWait) {
    Enter(SC_LoadMap);
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) {
        int code = 0;
        ASSERT_TRUE(PumpOnce(&code, true));
    }
    auto spent = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count(), 20);
}

// 100 ms without input the screens hear of it once, and the help text of the
// widget under the pointer shows beside it; the next input hides it.
TEST_F(mainLoop_f, IdleTickShowsHoverHelp) {
    Enter(SC_LoadMap);
    p.input.Move(120, 130);  // over the test canvas at 100,100
    p.Settle();
    RunFor(300);
    EXPECT_EQ(ScreenLogOf("MsgProc(1025)").size(), 1u);
    ASSERT_NE(gpHelpLabel, nullptr);
    EXPECT_TRUE(gbHelpTextOn);
    EXPECT_TRUE(gpHelpLabel->m_bVisible);
    EXPECT_EQ(gpHelpLabel->m_strText, "Canvas help");
    LONG height = gpHelpLabel->m_rcCanvas.bottom - gpHelpLabel->m_rcCanvas.top;
    EXPECT_EQ(gpHelpLabel->m_lX, 120);           // left half: at the pointer
    EXPECT_EQ(gpHelpLabel->m_lY, 130 + height);  // upper half: below it
    p.input.Move(121, 130);
    p.Settle();
    EXPECT_FALSE(gbHelpTextOn);
    EXPECT_FALSE(gpHelpLabel->m_bVisible);
}

// The help label keeps to the screen: to the pointer's left on the right
// half, above it on the lower half.
TEST_F(mainLoop_f, HoverHelpPlacementByQuadrant) {
    Enter(SC_LoadMap);
    GraphicClass* canvas = gpCurrentScreen->FindWidget("TestCanvas");
    ASSERT_NE(canvas, nullptr);
    canvas->m_lX = 0;
    canvas->m_lY = 0;
    canvas->m_rcHot = RECT{0, 0, 799, 599};
    struct case_t {
        int x, y;
        bool left, above;
    };
    for (case_t c : {case_t{100, 100, false, false}, case_t{700, 100, true, false}, case_t{100, 500, false, true},
                     case_t{400, 300, true, true}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        p.input.Move(c.x, c.y);
        p.Settle();
        RunFor(200);
        ASSERT_TRUE(gpHelpLabel->m_bVisible);
        LONG w = gpHelpLabel->m_rcCanvas.right - gpHelpLabel->m_rcCanvas.left;
        LONG h = gpHelpLabel->m_rcCanvas.bottom - gpHelpLabel->m_rcCanvas.top;
        EXPECT_EQ(gpHelpLabel->m_lX, c.left ? c.x - w : c.x);
        EXPECT_EQ(gpHelpLabel->m_lY, c.above ? c.y - h : c.y + h);
    }
}

// The network is polled on every idle pass but behind the unit card, the
// between-turns screen, the strategic map, continue and user-error popups,
// while polling is off and during an animation wait.
TEST_F(mainLoop_f, NetworkPollExclusions) {
    struct case_t {
        uint32_t code;
        bool polled;
    };
    for (case_t c : {case_t{28, true}, case_t{26, true}, case_t{3, true}, case_t{16, false}, case_t{22, false},
                     case_t{14, false}, case_t{15, false}, case_t{515, false}, case_t{13, false}, case_t{213, false}}) {
        SCOPED_TRACE(c.code);
        Enter(c.code);
        int before = p.comms.Polls();
        RunFor(100);
        EXPECT_EQ(p.comms.Polls() > before, c.polled);
    }
    Enter(SC_LoadMap);
    gbPollNetwork = false;
    int before = p.comms.Polls();
    RunFor(100);
    EXPECT_EQ(p.comms.Polls(), before);
    gbPollNetwork = true;
    gbWaitingForAnimation = true;
    RunFor(100);
    EXPECT_EQ(p.comms.Polls(), before);
}

// One pick event a pass on the 3D screens: the battle screen and the
// strategic map take it, the flyover drops it; short events and fetches
// that never succeed are dropped.
TEST_F(mainLoop_f, PickEventsOfTheThreeDScreens) {
    std::vector<uint8_t> pick(24, 0);
    pick[0] = RDC_TERRAIN;
    Enter(SC_BattleScreen);
    p.engine.QueueEvent(pick);
    p.engine.QueueEvent(pick);
    int code = 0;
    PumpOnce(&code, true);
    EXPECT_EQ(ScreenLogOf("ProcessRenderUI"), (std::vector<std::string>{"26:ProcessRenderUI(24,2)"}));
    PumpOnce(&code, true);
    EXPECT_EQ(ScreenLogOf("ProcessRenderUI").size(), 2u);

    Enter(SC_StratMap);
    p.engine.QueueAskAgain(3);
    p.engine.QueueEvent(pick);
    p.Settle();
    EXPECT_EQ(ScreenLogOf("ProcessRenderUI"), (std::vector<std::string>{"14:ProcessRenderUI(24,2)"}));

    Enter(SC_TerrainFlyover);
    int delivered = p.engine.EventsDelivered();
    p.engine.QueueEvent(pick);
    p.Settle();
    EXPECT_EQ(p.engine.EventsDelivered(), delivered + 1);
    EXPECT_TRUE(ScreenLogOf("ProcessRenderUI").empty());

    Enter(SC_BattleScreen);
    p.engine.QueueEvent(std::vector<uint8_t>(8, 3));  // too short for a pick record
    p.Settle();
    p.engine.QueueAskAgain(20);
    p.engine.QueueEvent(pick);
    PumpOnce(&code, true);
    EXPECT_TRUE(ScreenLogOf("ProcessRenderUI").empty());
}

// Clicks on the battle screen (26, 126) and the strategic map go to the
// render engine as picks, except inside the console (26, 126), which goes to
// the screen; a click on the border of the battle screen does nothing; on
// other screens the screen gets every click.
TEST_F(mainLoop_f, ClickRouting) {
    struct case_t {
        uint32_t code;
        int x, y, button;
        bool pick, toScreen;
    };
    const case_t cases[] = {
        {26, 400, 300, 0, true, false}, {126, 400, 300, 1, true, false}, {26, 400, 570, 0, false, true},
        {26, 0, 300, 0, false, false},  {126, 400, 0, 0, false, false},  {14, 400, 570, 0, true, false},
        {14, 0, 300, 0, true, false},   {28, 0, 0, 0, false, true},      {3, 400, 570, 1, false, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        Enter(c.code);
        size_t picks = Picks().size();
        p.input.Click(c.x, c.y, c.button);
        p.Settle();
        std::vector<FakeRenderCommand> now = Picks();
        ASSERT_EQ(now.size(), picks + (c.pick ? 1 : 0));
        if (c.pick) {
            const FakeRenderCommand& pick = now.back();
            EXPECT_EQ(pick.Flags(), RDR_FLAG_IMMEDIATE);
            EXPECT_EQ(Word(pick, 8), static_cast<uint32_t>(c.x));
            EXPECT_EQ(Word(pick, 12), static_cast<uint32_t>(c.y));
            EXPECT_EQ(Word(pick, 16) & (MK_LBUTTON | MK_RBUTTON), c.button == 0 ? MK_LBUTTON : MK_RBUTTON);
        }
        UINT down = c.button == 0 ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
        EXPECT_EQ(ScreenLogOf("MsgProc(" + std::to_string(down) + ")").size(), c.toScreen ? 1u : 0u);
    }
}

// Resting still on the battle view asks the engine for a hover pick.
TEST_F(mainLoop_f, IdleOverTheBattleViewAsksForAHoverPick) {
    Enter(SC_BattleScreen);
    p.input.Move(400, 200);
    p.Settle();
    size_t before = Picks().size();
    RunFor(300);
    ASSERT_EQ(Picks().size(), before + 1);
    EXPECT_EQ(Word(Picks().back(), 16), UK_MOUSE_WAIT_OVER);
    p.input.Move(400, 580);  // over the console: no hover pick
    p.Settle();
    RunFor(300);
    EXPECT_EQ(Picks().size(), before + 1);
}

// During an animation wait a left click hurries the animation and reaches no
// screen, a right click is handled as usual, and a close is dropped.
TEST_F(mainLoop_f, AnimationWait) {
    Enter(SC_LoadMap);
    gbWaitingForAnimation = true;
    p.input.Click(300, 300, 0);
    p.Settle();
    EXPECT_TRUE(gbHurryAnimation);
    EXPECT_EQ(p.engine.Hurried(), 1);
    EXPECT_TRUE(ScreenLogOf("MsgProc(513)").empty());
    p.input.Click(300, 300, 1);
    p.Settle();
    EXPECT_EQ(ScreenLogOf("MsgProc(516)").size(), 1u);
    PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
    p.Settle();
    EXPECT_TRUE(p.Running());
    EXPECT_NE(RenderEngine, nullptr);
    gbWaitingForAnimation = false;
}

// Display recovery after re-activation, by what the drawing library answers
// and whether it is exclusive; after 1000 tries the program closes.
TEST_F(mainLoop_f, RegainDisplay) {
    struct case_t {
        HRESULT answer;
        bool exclusive;
        bool activates;
        bool retries;
    };
    const case_t cases[] = {
        {DD_OK, true, true, false},
        {DDERR_NOEXCLUSIVEMODE, false, true, false},
        {DDERR_NOEXCLUSIVEMODE, true, false, true},
        {DDERR_EXCLUSIVEMODEALREADYSET, true, true, false},
        {DDERR_EXCLUSIVEMODEALREADYSET, false, false, true},
        {DDERR_WRONGMODE, true, false, true},
        {DDERR_SURFACELOST, true, false, false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<uint32_t>(c.answer)) + (c.exclusive ? " exclusive" : ""));
        SendMessageA(ghMainWnd, WM_ACTIVATEAPP, FALSE, 0);
        ASSERT_FALSE(gbAppActive);
        p.directDraw->SetCooperativeLevelAnswer(c.answer);
        gpDrawDllMain->m_bExclusive = c.exclusive;
        SendMessageA(ghMainWnd, WM_TFX_REGAIN_DISPLAY, 7, 0);
        EXPECT_EQ(gbAppActive, c.activates);
        MSG next = Peek();
        EXPECT_EQ(next.message == WM_TFX_REGAIN_DISPLAY && next.wParam == 8, c.retries);
        p.directDraw->SetCooperativeLevelAnswer(DD_OK);
        gpDrawDllMain->m_bExclusive = true;
        p.Settle();
        SendMessageA(ghMainWnd, WM_TFX_REGAIN_DISPLAY, 0, 0);
        ASSERT_TRUE(gbAppActive);
    }
    SendMessageA(ghMainWnd, WM_TFX_REGAIN_DISPLAY, kRegainDisplayTries + 1, 0);
    EXPECT_EQ(Peek().message, static_cast<UINT>(WM_CLOSE));
    p.Settle();
    EXPECT_FALSE(p.Running());
    EXPECT_EQ(p.exitCode, 0);
}

// Deactivation stops the music and the idle work; reactivation resumes both,
// restarts rendering on a 3D screen and runs the 2-second timer.
TEST_F(mainLoop_f, ActivationAndDeactivation) {
    Enter(SC_BattleScreen);
    p.engine.StopRendering();
    ServiceCalls().clear();
    p.input.Focus(false);
    p.Settle();
    EXPECT_FALSE(gbAppActive);
    EXPECT_EQ(ServiceNames(), (std::vector<std::string>{"StopMusic"}));
    int polls = p.comms.Polls();
    RunFor(500);
    EXPECT_EQ(p.comms.Polls(), polls);
    EXPECT_TRUE(ScreenLogOf("MsgProc(1025)").empty());
    p.input.Focus(true);
    p.PassUntil([] { return gbAppActive; });
    EXPECT_EQ(ServiceNames(), (std::vector<std::string>{"StopMusic", "ResumeMusic"}));
    EXPECT_TRUE(p.engine.IsRendering());
    RunFor(2100);
    EXPECT_FALSE(ScreenLogOf("MsgProc(275)").empty());  // WM_TIMER of timer 4
}

// Keys: Escape and F5 and the table letters held with Control are hot keys
// and reach no screen; a table letter without Control reaches nobody; every
// other key reaches the screen. Control+G flips the hex grid.
TEST_F(mainLoop_f, KeysAndHotKeys) {
    Enter(SC_LoadMap);
    auto keyToScreen = [&](UINT vk, bool control) {
        if (control) {
            p.input.Press(VK_CONTROL);
            p.Settle();
        }
        ScreenLog().clear();
        p.input.Press(vk);
        p.Settle();
        p.input.Release(vk);
        if (control) p.input.Release(VK_CONTROL);
        p.Settle();
        return !ScreenLogOf("MsgProc(256)").empty();
    };
    EXPECT_FALSE(keyToScreen(VK_ESCAPE, false));
    EXPECT_FALSE(keyToScreen(VK_F5, false));
    EXPECT_FALSE(keyToScreen('H', false));
    EXPECT_FALSE(keyToScreen('H', true));
    EXPECT_TRUE(keyToScreen('B', false));
    EXPECT_TRUE(keyToScreen(VK_RETURN, false));
    bool grid = gShowHexGrid;
    keyToScreen('G', false);
    EXPECT_EQ(gShowHexGrid, grid);
    keyToScreen('G', true);
    EXPECT_EQ(gShowHexGrid, !grid);
}

// The computer's whole turn runs on its own seed and hands the turn on with
// the player and the seed it ended with; game over clears the network queue
// and asks for the end-of-scenario screen.
TEST_F(mainLoop_f, ComputerTurnAndGameOver) {
    p.UseScreen(SC_CineWinLose, MakeTestScreen<SC_CineWinLose>);
    Enter(SC_LoadMap);
    random_c* random = quorGetPointer_c().Random();
    random->SetSeed(12345);
    random->ResetSeed();
    SendMessageA(ghMainWnd, WM_TFX_COMPUTER_TURN, 0, 0);
    MSG next = Peek();
    EXPECT_EQ(next.message, static_cast<UINT>(WM_TFX_TURN_DONE));
    EXPECT_EQ(next.wParam, quorGetPointer_c().GameInfo()->GetActivePlayer().GetFullId());
    EXPECT_EQ(static_cast<uint32_t>(next.lParam), random->GetSeed());
    EXPECT_EQ(random->GetSeededYN(), 0);
    p.Settle();
    SendMessageA(ghMainWnd, WM_TFX_GAME_OVER, 0, 0);
    std::vector<std::string> calls = p.comms.CallNames();
    EXPECT_EQ(calls.back(), "ClearIncommingMsgQueue");
    p.Settle();
    EXPECT_EQ(gpCurrentScreen->m_dwEntryCode, static_cast<uint32_t>(SC_CineWinLose));
}

TEST(ConsoleArea, IsInConsoleArea) {
    struct case_t {
        LONG x, y;
        bool inside;
    };
    const case_t cases[] = {
        {400, 0, false},   {400, 472, false}, {0, 552, true},    {799, 599, true},  {800, 560, false},
        {400, 600, false}, {262, 477, true},  {534, 477, true},  {535, 477, false}, {261, 477, false},
        {0, 500, false},   {260, 540, true},  {100, 500, false}, {799, 551, false}, {540, 540, true},
        {262, 552, true},  {534, 498, true},  {263, 497, true},
    };
    for (const case_t& c : cases) {
        EXPECT_EQ(IsInConsoleArea(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}
