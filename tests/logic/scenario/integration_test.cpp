// A small scenario played through the library as the main program plays it:
// written to a scenario file, read back, then turns handed on player by
// player up to the turn limit. The result, the events the display is given
// and the generator's final seed are checked, and a game saved half way and
// loaded again plays on to exactly the same end.
#include <gtest/gtest.h>

#include <vector>

#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/handOver.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderCommandCode.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

constexpr uint32_t kStartSeed = 19400510;

// The events of the game rules (sighting reports aside).
struct gameEventLog_t {
    std::vector<uint32_t> codes;
    std::vector<uint32_t> units;
    std::vector<short> turns;
};

class IntegrationTest : public ::testing::Test {
protected:
    gamingInfo_c& Game() { return *access.GameInfo(); }

    void Record(const eventRecorder_c& rec, size_t from, gameEventLog_t& log) {
        for (size_t i = from; i < rec.Count(); ++i) {
            const recordedEvent_t& e = rec.Events()[i];
            if (e.code == RDR_SET_VISIBLE_STATE) continue;
            log.codes.push_back(e.code);
            log.units.push_back(e.Word(8));
            log.turns.push_back(Game().GetGameTurn());
        }
    }

    // Plays from the current state to the end, handing the turn on as the
    // turn hand-over does: the next player, else the next turn. Each event
    // is logged with the turn after the call that raised it.
    void PlayToTheEnd(eventRecorder_c& rec, gameEventLog_t& log, int stopTurn = 99, int stopSlot = -1) {
        if (!PlayHandOver(
                rec, stopTurn, stopSlot, [&] {}, [&](size_t from) { Record(rec, from, log); }))
            FAIL() << "the game did not end";
    }

    quorGetPointer_c access;
};

TEST_F(IntegrationTest, SmallScenarioPlaysToItsTurnLimit) {
    smallScenario::Build();
    memoryFile_c scenarioFile;
    ASSERT_EQ(access.ScenInfo()->SaveScenario(&scenarioFile, 0), 1);
    ASSERT_EQ(scenarioFile.Bytes().size(), 171401u);

    // A fresh start from the file.
    smallScenario::WipeScenarioBody();
    scenarioFile.Rewind();
    ASSERT_EQ(access.ScenInfo()->LoadScenario(&scenarioFile, 0), 1);
    Game().SetGameType(gameStandAlone);
    Game().SetViewingSide(side0);
    Game().InitPlayerColors();
    access.Random()->SetSeed(kStartSeed);

    eventRecorder_c rec;
    gameEventLog_t log;
    PlayToTheEnd(rec, log);

    // Five turns were played; handing on after the last one ended the game.
    EXPECT_EQ(Game().GetGameTurn(), smallScenario::kTotalTurns + 1);
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    // Nobody took an objective: the human's side is recorded as beaten.
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryDefeat);
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetScenarioScore(), 0);
    EXPECT_EQ(access.ScenInfo()->GetDay(), 10);
    EXPECT_EQ(access.ScenInfo()->GetMonth(), 5);

    // Each infantry unit dug in at the end of its first turn with the action
    // left after reserve fire (its later turns deepen the hole unseen); the
    // fighter without ammunition or airfield left at the end of player 1's
    // first turn; player 0's reinforcement came in on turn 2.
    const std::vector<uint32_t> codes = {
        RDR_SHOW_ENTRENCHMENT, RDR_SHOW_ENTRENCHMENT, RDR_SHOW_ENTRENCHMENT, RDR_REMOVE_UNIT, RDR_DEPLOY,
        RDR_SHOW_ENTRENCHMENT};
    EXPECT_EQ(log.codes, codes);
    const std::vector<uint32_t> units = {
        quorGetPointer_c::UnitId(0).GetFullId(), quorGetPointer_c::UnitId(2).GetFullId(),
        quorGetPointer_c::UnitId(3).GetFullId(), quorGetPointer_c::UnitId(4).GetFullId(),
        quorGetPointer_c::UnitId(1).GetFullId(), quorGetPointer_c::UnitId(1).GetFullId()};
    EXPECT_EQ(log.units, units);
    EXPECT_EQ(log.turns, (std::vector<short>{1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(stateBuilder_c::UnitAt(4).GetUnitStatus(), statusReady);
    EXPECT_EQ(stateBuilder_c::UnitAt(1).GetUnitLocation(), smallScenario::kReinforcementPlan);

    // Only the weather drew dice: turn 1 rolled a clear spell of 4 turns from
    // the stored length (four dice), which ran out on turn 5, when a front of
    // 5 turns began (four dice) and its sky broke (two rolls). The seed is
    // the game's fingerprint across machines.
    EXPECT_EQ(access.ScenInfo()->m_front, skyFront);
    EXPECT_EQ(access.ScenInfo()->m_sky, skyBroken);
    EXPECT_EQ(access.ScenInfo()->GetDuration(), 5);
    random_c expected;
    expected.SetSeed(kStartSeed);
    for (int draw = 0; draw < 10; ++draw) expected.RandSeed();
    EXPECT_EQ(access.Random()->GetSeed(), expected.GetSeed());
    EXPECT_EQ(access.Random()->GetSeed(), 1878251444u);
}

TEST_F(IntegrationTest, GameSavedHalfWayPlaysOnToTheSameEnd) {
    smallScenario::Build();
    Game().SetViewingSide(side0);
    access.Random()->SetSeed(kStartSeed);
    eventRecorder_c rec;
    gameEventLog_t before;
    PlayToTheEnd(rec, before, 2, 1);  // up to the second player of turn 2
    ASSERT_EQ(Game().GetGameTurn(), 2);
    ASSERT_EQ(Game().GetActivePlayer(), quorGetPointer_c::PlayerId(1));
    memoryFile_c save;
    ASSERT_EQ(Game().SaveGame(&save), 1);
    const uint32_t seed = access.Random()->GetSeed();

    gameEventLog_t first;
    PlayToTheEnd(rec, first);
    const uint64_t end = GameStateHash();
    const uint32_t endSeed = access.Random()->GetSeed();

    smallScenario::WipeScenarioBody();
    save.Rewind();
    ASSERT_EQ(Game().LoadGame(&save), 1);
    access.Random()->SetSeed(seed);
    gameEventLog_t second;
    PlayToTheEnd(rec, second);
    EXPECT_EQ(second.codes, first.codes);
    EXPECT_EQ(second.units, first.units);
    EXPECT_EQ(access.Random()->GetSeed(), endSeed);
    EXPECT_EQ(GameStateHash(), end);
}

}  // namespace
