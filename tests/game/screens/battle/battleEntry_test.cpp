// The battle screen's entry and leaving: which previous screens skip the turn
// set-up, the deployment entry, the unit picked in the army display, and the
// turn timer under the fake clock.
#include "Music.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UnitBarClass.h"
#include "battleFixture.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"
#include "win/winapi.h"

using namespace battlekit;

namespace {

gamingInfo_c& Game() { return *quorGetPointer_c().GameInfo(); }

class battleEntry_f : public battleFixture_c {
protected:
    void SetUp() override {
        battleFixture_c::SetUp();
        ASSERT_NE(Enter(26), nullptr);
    }

    // Enters the battle screen from a screen of the code.
    void ComeBackFrom(uint32_t previous) {
        Enter(previous);
        ASSERT_EQ(Current(), previous);
        Enter(SC_BattleScreen);
        ASSERT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    }

    // The turn-time setting of the local player's set-up row.
    static void TurnTimeSetting(uint8_t setting) { gGameSetup[8 + 16] = setting; }

    // Passes until the program time has moved on by ms.
    void Wait(DWORD ms) {
        const DWORD until = timeGetTime() + ms;
        p.PassUntil([until] { return static_cast<int32_t>(timeGetTime() - until) >= 0; }, 100000, 200);
    }

    LONG Hourglass() const { return screen->m_pHourglass->m_lCurrentFrame; }
};

}  // namespace

TEST_F(battleEntry_f, ReturnFromAPopupSkipsTheTurnSetUp) {
    p.UseScreen(SC_UserError, Stand<SC_UserError>);
    p.UseScreen(SC_ContinueYN, Stand<SC_ContinueYN>);
    p.UseScreen(SC_BattleScrInfobox, Stand<SC_BattleScrInfobox>);
    p.UseScreen(SC_StratMap, Stand<SC_StratMap>);
    p.UseScreen(SC_ViewAllUnits, Stand<SC_ViewAllUnits>);
    p.UseScreen(SC_OptionPopup, Stand<SC_OptionPopup>);
    p.UseScreen(SC_SaveGame, Stand<SC_SaveGame>);
    p.UseScreen(SC_ArmyMgmt, Stand<SC_ArmyMgmt>);
    p.UseScreen(SC_BetweenTurns, Stand<SC_BetweenTurns>);
    const struct {
        uint32_t previous;
        bool turnSetUp;
    } kCases[] = {
        {13, false}, {113, false}, {213, false}, {15, false}, {115, false}, {315, false}, {915, false}, {16, false},
        {14, false}, {19, false},  {10, true},   {21, true},  {3, true},    {103, true},  {22, true},
    };
    for (const auto& c : kCases) {
        screen->m_bNewTurn = 1;
        gMusicMode = MusicOff;
        ComeBackFrom(c.previous);
        EXPECT_EQ(screen->m_bNewTurn == 0, c.turnSetUp) << "from " << c.previous;
        EXPECT_EQ(gMusicMode == MusicBattle, c.turnSetUp) << "from " << c.previous;
    }
}

// Without a new turn the set-up reapplies the console mode (3 on the
// set-up turn) and takes away an active unit that waits to be deployed.
TEST_F(battleEntry_f, TurnSetUpWithoutANewTurn) {
    p.UseScreen(SC_OptionPopup, Stand<SC_OptionPopup>);
    Turn(0, 0);
    Game().m_activeUnit = UnitId(kReadyUnit);
    screen->SetConsoleMode(2);
    ComeBackFrom(SC_OptionPopup);
    EXPECT_EQ(screen->GetConsoleMode(), 3u);
    EXPECT_EQ(Game().GetActiveUnit().GetFullId(), 0u);
    EXPECT_EQ(gpUnitBar->m_lKey1, 0);
    EXPECT_EQ(gpUnitBar->m_lOffset, 0);
    EXPECT_FALSE(screen->m_pHourglass->m_bVisible);
}

// The deployment view: mode 4, the bar of units ready to deploy, its first
// unit active; with no unit to deploy the active unit stays.
TEST_F(battleEntry_f, DeploymentEntry) {
    p.UseScreen(SC_OptionPopup, Stand<SC_OptionPopup>);
    Enter(SC_OptionPopup);
    Game().m_activeUnit = UnitId(kOwnUnit);
    Enter(SC_DeploymentScreen);
    EXPECT_EQ(Current(), SC_DeploymentScreen);
    EXPECT_EQ(screen->GetConsoleMode(), 4u);
    EXPECT_EQ(gpUnitBar->m_lKey1, 1);
    EXPECT_EQ(Game().GetActiveUnit().GetID(), UnitId(kReadyUnit).GetID());
    EXPECT_EQ(gHomeScreenCode, SC_DeploymentScreen);
    // Back to the battle view: mode 4 becomes 2.
    Enter(SC_OptionPopup);
    Enter(SC_BattleScreen);
    EXPECT_EQ(screen->GetConsoleMode(), 2u);
    // Nothing to deploy: the active unit is left alone.
    UnitAt(kReadyUnit).m_status = statusOnMap;
    Game().m_activeUnit = UnitId(kOwnUnit);
    Enter(SC_OptionPopup);
    Enter(SC_DeploymentScreen);
    EXPECT_EQ(Game().GetActiveUnit().GetID(), UnitId(kOwnUnit).GetID());
}

// The unit picked in the army display is brought into view on the return.
TEST_F(battleEntry_f, UnitPickedInTheArmyDisplay) {
    p.UseScreen(SC_ViewAllUnits, Stand<SC_ViewAllUnits>);
    Enter(SC_ViewAllUnits);
    Game().m_activeUnit = UnitId(kOwnUnit);
    screen->m_bReselectUnit = 1;
    Enter(SC_BattleScreen);
    EXPECT_EQ(screen->m_bReselectUnit, 0);
    EXPECT_EQ(Game().GetActiveUnit().GetID(), UnitId(kOwnUnit).GetID());
}

TEST_F(battleEntry_f, LeavingStopsRendering) {
    EXPECT_TRUE(p.engine.IsRendering());
    EXPECT_TRUE(screen->ScrLeave(SC_BattleScreen));
    EXPECT_FALSE(p.engine.IsRendering());
    p.engine.SetStartRenderingAnswer(false);
    EXPECT_FALSE(screen->ScrReset(SC_BattleScreen));
    p.engine.SetStartRenderingAnswer(true);
    EXPECT_TRUE(screen->ScrReset(SC_BattleScreen));
    p.engine.SetStopRenderingAnswer(false);
    EXPECT_FALSE(screen->ScrLeave(SC_BattleScreen));
    p.engine.SetStopRenderingAnswer(true);
}

// A turn-time setting of 2 with leaders summing to 10: 60 seconds, the
// hourglass one frame further every 7.5 seconds, the time-up popup at the
// first tick from second 60.
TEST_F(battleEntry_f, TurnTimerRunsOut) {
    p.UseScreen(SC_BetweenTurns, Stand<SC_BetweenTurns>);
    p.UseScreen(SC_ContinueYN, Stand<SC_ContinueYN>);
    TurnTimeSetting(2);
    FakeRules().visibleLevels = 10;
    Enter(SC_BetweenTurns);
    screen->m_bNewTurn = 1;
    Enter(SC_BattleScreen);
    ASSERT_NE(screen->m_dwTimerID, 0u);
    EXPECT_EQ(screen->m_dwMaxTime, 60u);
    EXPECT_TRUE(screen->m_pHourglass->m_bVisible);
    EXPECT_EQ(Hourglass(), 0);
    Wait(7500);
    EXPECT_EQ(Hourglass(), 0);
    Wait(1000);
    EXPECT_EQ(Hourglass(), 1);
    Wait(7000);
    EXPECT_EQ(Hourglass(), 2);
    Wait(43000);
    EXPECT_EQ(Hourglass(), 7);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    Wait(1000);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    Wait(1000);
    EXPECT_EQ(Current(), 315u);
    EXPECT_EQ(screen->m_dwTimerID, 0u);
    EXPECT_EQ(Hourglass(), 8);
}

// The leader levels count at full width: a sum past 255 gives a long turn,
// not an instant time-up.
TEST_F(battleEntry_f, LeaderLevelsAtFullWidth) {
    p.UseScreen(SC_BetweenTurns, Stand<SC_BetweenTurns>);
    TurnTimeSetting(1);
    FakeRules().visibleLevels = 300;
    Enter(SC_BetweenTurns);
    screen->m_bNewTurn = 1;
    Enter(SC_BattleScreen);
    EXPECT_EQ(screen->m_dwMaxTime, 900u);
}

// No timer on another player's turn, nor without a turn-time setting.
TEST_F(battleEntry_f, NoTimerForOthersOrWithoutASetting) {
    p.UseScreen(SC_BetweenTurns, Stand<SC_BetweenTurns>);
    FakeRules().visibleLevels = 10;
    TurnTimeSetting(0);
    Enter(SC_BetweenTurns);
    screen->m_bNewTurn = 1;
    Enter(SC_BattleScreen);
    EXPECT_EQ(screen->m_dwTimerID, 0u);
    TurnTimeSetting(2);
    stateBuilder_c::PlayerAt(1).SetComputerYN(0);
    Turn(1, 2);
    Enter(SC_BetweenTurns);
    screen->m_bNewTurn = 1;
    Enter(SC_BattleScreen);
    EXPECT_EQ(screen->m_dwTimerID, 0u);
}

// The elapsed time is the unsigned difference, right across the clock's
// wrap.
TEST_F(battleEntry_f, TimerAcrossTheClocksWrap) {
    p.clock.Set(0xFFFFFFFFu - 3000);
    screen->TimerStart(60);
    Wait(10000);
    EXPECT_EQ(Hourglass(), 1);
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    EXPECT_NE(screen->m_dwTimerID, 0u);
}

// While an animation is awaited the time-up waits for the first tick after
// it.
TEST_F(battleEntry_f, TimeUpWaitsForTheAnimation) {
    p.UseScreen(SC_ContinueYN, Stand<SC_ContinueYN>);
    screen->TimerStart(2);
    gbWaitingForAnimation = true;
    Wait(3500);
    EXPECT_EQ(Hourglass(), 8);
    EXPECT_NE(screen->m_dwTimerID, 0u);
    gbWaitingForAnimation = false;
    EXPECT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    Wait(1100);
    EXPECT_EQ(Current(), 315u);
}

TEST_F(battleEntry_f, TimerStoppedByEndOfTurnAndDisabled) {
    screen->TimerStart(30);
    ASSERT_NE(screen->m_dwTimerID, 0u);
    screen->EndTurn();
    EXPECT_EQ(screen->m_dwTimerID, 0u);
    screen->TimerStart(30);
    screen->TimerDisabled();
    EXPECT_EQ(screen->m_dwTimerID, 0u);
    EXPECT_FALSE(screen->m_pHourglass->m_bVisible);
    // The end of the turn hands it on (the page of the next turn opens); the
    // time-up question never comes.
    Wait(31000);
    EXPECT_NE(Current(), 300u + SC_ContinueYN);
    EXPECT_NE(Current(), static_cast<uint32_t>(SC_ContinueYN));
}
