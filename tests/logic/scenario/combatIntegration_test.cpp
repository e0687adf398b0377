// The small scenario with its two sides brought into contact, fought through
// the library as the main program fights: on each player's turn each of its
// units on the map attacks the first enemy the estimate allows, for real
// under the game's generator, and the turns are handed on as the turn
// hand-over does. The fights and events the display is given, the units'
// fates and the generator's final seed are pinned; the same game saved half
// way and loaded again fights on to exactly the same end.
#include <gtest/gtest.h>

#include <vector>

#include "combat_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/handOver.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderCommandCode.h"
#include "unit_c.h"

namespace {

constexpr uint32_t kStartSeed = 19440606;

struct fightLog_t {
    std::vector<uint32_t> codes;  // the rules' events, sighting reports aside
    std::vector<int> fights;      // attacker slot * 100 + defender slot, in order
};

class CombatIntegrationTest : public ::testing::Test {
protected:
    gamingInfo_c& Game() { return *access.GameInfo(); }

    // Both of player 1's infantry face player 0's, which gets a second unit
    // (slot 5) beside the first.
    void BuildContact() {
        smallScenario::Build();
        stateBuilder_c().Leader(5, class1Infantry, 3, 1).Unit(5, smallScenario::kInfantry, 5, 0, Hex(29, 21));
        smallScenario::AddToRoster(0, 5);
        stateBuilder_c::UnitAt(0).m_location = Hex(29, 20);
        stateBuilder_c::UnitAt(3).m_location = Hex(30, 21);
        for (int slot : {0, 2, 3, 5}) {
            unit_c& u = stateBuilder_c::UnitAt(slot);
            u.m_maxStrength = u.m_strength = 10;
            u.m_ammo = 12;
        }
        access.Map()->m_playMap.FillUnitMap();
    }
    static coord_t Hex(int x, int y) { return coord_t{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

    void Fight(fightLog_t& log) {
        const objectID_c active = Game().GetActivePlayer();
        for (unsigned short a = 0; a < kMaxUnits; ++a) {
            const unit_c* attacker = access.Unit(quorGetPointer_c::UnitId(a), 0);
            if (!attacker || attacker->GetUnitPlayer() != active || attacker->GetUnitStatus() != statusOnMap) continue;
            for (unsigned short d = 0; d < kMaxUnits; ++d) {
                const objectID_c target = quorGetPointer_c::UnitId(d);
                if (!access.Combat()->DoCombat(quorGetPointer_c::UnitId(a), target, 0, 1)) continue;
                EXPECT_EQ(access.Combat()->DoCombat(quorGetPointer_c::UnitId(a), target, 0, 0), 1);
                log.fights.push_back(a * 100 + d);
                break;
            }
        }
    }

    void Record(const eventRecorder_c& rec, size_t from, fightLog_t& log) {
        for (size_t i = from; i < rec.Count(); ++i)
            if (rec.Events()[i].code != RDR_SET_VISIBLE_STATE) log.codes.push_back(rec.Events()[i].code);
    }

    // Fights and hands on until the turn limit, or up to the given turn and
    // player.
    void PlayToTheEnd(eventRecorder_c& rec, fightLog_t& log, int stopTurn = 99, int stopSlot = -1) {
        if (!PlayHandOver(
                rec, stopTurn, stopSlot,
                [&] {
                    if (!Game().GetScenOverYN()) Fight(log);
                },
                [&](size_t from) { Record(rec, from, log); }))
            FAIL() << "the game did not end";
    }

    quorGetPointer_c access;
};

TEST_F(CombatIntegrationTest, TheSidesFightToTheTurnLimit) {
    BuildContact();
    Game().SetGameType(gameStandAlone);
    Game().SetViewingSide(side0);
    Game().InitPlayerColors();
    access.Random()->SetSeed(kStartSeed);
    eventRecorder_c rec;
    fightLog_t log;
    PlayToTheEnd(rec, log);

    // Every fight was shown once, before its destructions.
    int shows = 0;
    for (uint32_t code : log.codes) shows += code == RDR_SHOW_FIGHT;
    EXPECT_EQ(shows, static_cast<int>(log.fights.size()));
    // Turn 1: 0 on 2 and 5 on 3, answered by 2 and 3 on 0; both sides dig in
    // at the end of each turn (24), so no one is driven off. The fire
    // elements wear out: on turn 2 only 5 of player 0 can still attack, and
    // from turn 3 only 3 attacks, each time into 0's return fire, which
    // destroys it on turn 5. Between turns 1 and 2 the fighter leaves and the
    // reinforcement arrives.
    EXPECT_EQ(log.fights, (std::vector<int>{2, 503, 200, 300, 503, 200, 300, 300, 300, 300}));
    EXPECT_EQ(log.codes,
              (std::vector<uint32_t>{RDR_SHOW_FIGHT, RDR_SHOW_FIGHT, RDR_SHOW_ENTRENCHMENT, RDR_SHOW_ENTRENCHMENT,
                                     RDR_SHOW_FIGHT, RDR_SHOW_FIGHT, RDR_SHOW_ENTRENCHMENT, RDR_SHOW_ENTRENCHMENT,
                                     RDR_REMOVE_UNIT, RDR_DEPLOY, RDR_SHOW_FIGHT, RDR_SHOW_ENTRENCHMENT, RDR_SHOW_FIGHT,
                                     RDR_SHOW_FIGHT, RDR_SHOW_FIGHT, RDR_SHOW_FIGHT, RDR_SHOW_FIGHT, RDR_DESTROY}));
    std::vector<int> strengths;
    for (int slot : {0, 2, 3, 5}) strengths.push_back(stateBuilder_c::UnitAt(slot).GetUnitStrength());
    EXPECT_EQ(strengths, (std::vector<int>{5, 3, 0, 5}));
    EXPECT_EQ(stateBuilder_c::UnitAt(3).GetUnitStatus(), statusNone);
    EXPECT_EQ(stateBuilder_c::PlayerAt(1).GetMyDead(class1Infantry), 1);
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetKills(class1Infantry), 1);
    EXPECT_EQ(stateBuilder_c::UnitAt(0).GetUnitLocation(), Hex(29, 20)) << "it stood its ground";
    EXPECT_EQ(stateBuilder_c::UnitAt(0).GetEntrenchLevel(), 3);
    EXPECT_EQ(access.Random()->GetSeed(), 1641216579u);
}

TEST_F(CombatIntegrationTest, AGameSavedHalfWayFightsOnToTheSameEnd) {
    BuildContact();
    Game().SetViewingSide(side0);
    access.Random()->SetSeed(kStartSeed);
    eventRecorder_c rec;
    fightLog_t before;
    PlayToTheEnd(rec, before, 2, 1);
    memoryFile_c save;
    ASSERT_EQ(Game().SaveGame(&save), 1);
    const uint32_t seed = access.Random()->GetSeed();
    fightLog_t first;
    PlayToTheEnd(rec, first);
    const uint64_t end = GameStateHash();

    smallScenario::WipeScenarioBody();
    save.Rewind();
    ASSERT_EQ(Game().LoadGame(&save), 1);
    access.Random()->SetSeed(seed);
    fightLog_t second;
    PlayToTheEnd(rec, second);
    EXPECT_FALSE(first.fights.empty());
    EXPECT_EQ(second.fights, first.fights);
    EXPECT_EQ(second.codes, first.codes);
    EXPECT_EQ(GameStateHash(), end);
}

}  // namespace
