// Every scenario of the sample data set (the campaign's, the single and the
// multiplayer ones) played by the computer opponent on every side, through
// the rules library as the program plays a computer's turns: each starts
// with every unit where the rules let it stand, and reaches its result
// within its turn limit. One seed each; the rules' own self-play tests play
// many seeds of a few battles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TextSources.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kitRun.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "selfPlay.h"
#include "tfai_c.h"
#include "unit_c.h"

namespace {

// Every scenario of the set, by base name: the demonstration campaign's
// three, the single battles, and the multiplayer ones for two, three and
// four players. A test below keeps the list equal to the set.
const char* const kScenarios[] = {"CAMPAIGN1_101", "CAMPAIGN1_102", "CAMPAIGN1_103", "SPS_Bridge", "SPS_Hills",
                                  "SPS_Town",      "MPSC2_Ford",    "MPSC2_Ridge",   "MPSC3_Pass", "MPSC4_Plain"};

// The text ids of the box messages raised during a game.
std::vector<objectID_c> gBoxMessages;

int32_t RecordBoxMessage(unsigned char* const record, uint32_t length) {
    BoxMessageCommand box;
    if (ReadBoxMessage(record, length, box)) gBoxMessages.push_back(box.TextID);
    return 0;
}

// The units on the map that the rules would not let stand where they are.
std::vector<std::string> UnitsWhereTheRulesRefuseThem() {
    quorGetPointer_c access;
    const playMap_c& play = access.Map()->m_playMap;
    std::vector<std::string> refused;
    for (unsigned short u = 0; u < kMaxUnits; ++u) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(u), 0);
        if (unit == nullptr || unit->GetUnitStatus() != statusOnMap) continue;
        const coord_t h = unit->GetUnitLocation();
        if (!play.IsLegalHexYN(unit->GetUnitUnit(), h))
            refused.push_back("unit " + std::to_string(u) + " at " + std::to_string(h.x) + "," + std::to_string(h.y));
    }
    return refused;
}

// The units still waiting to be deployed.
std::vector<std::string> UnitsWaitingToDeploy() {
    quorGetPointer_c access;
    std::vector<std::string> waiting;
    for (unsigned short u = 0; u < kMaxUnits; ++u) {
        const unit_c* unit = access.Unit(quorGetPointer_c::UnitId(u), 0);
        if (unit != nullptr && unit->GetUnitStatus() == statusReady)
            waiting.push_back("unit " + std::to_string(u) + " of player " +
                              std::to_string(unit->GetUnitPlayer().GetID()));
    }
    return waiting;
}

class ScenarioSelfPlay : public ::testing::TestWithParam<const char*> {};

TEST_P(ScenarioSelfPlay, TheComputersPlayItToItsResultWithinItsTurns) {
    const std::string base = GetParam();
    ASSERT_TRUE(selfPlay::LoadSampleScenario(base));
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    random_c* dice = access.Random();
    const int total = access.ScenInfo()->GetTotalTurns();
    EXPECT_EQ(UnitsWhereTheRulesRefuseThem(), std::vector<std::string>{}) << "as the scenario places them";

    const gameEventCallback_t previous = access.GetCallback();
    gBoxMessages.clear();
    access.SetCallback(&RecordBoxMessage);
    selfPlay::SetUpGame(19440606);
    // The automatic deployment placed every unit where the rules let it.
    EXPECT_EQ(UnitsWaitingToDeploy(), std::vector<std::string>{}) << "units the automatic deployment found no hex for";
    EXPECT_EQ(UnitsWhereTheRulesRefuseThem(), std::vector<std::string>{}) << "after the deployment";

    std::vector<std::string> failures;
    int playerTurns = 0;
    bool going = game->NextTurn() != 0;
    while (going && playerTurns < (total + 1) * kMaxPlayers) {
        const int turn = game->GetGameTurn();
        dice->SetSeed(dice->GetSeed());
        access.TfAi()->DoAi();
        dice->ResetSeed();
        ++playerTurns;
        going = selfPlay::HandOver();
        selfPlay::CheckInvariants(turn, failures);
    }
    access.SetCallback(previous);

    EXPECT_TRUE(game->GetScenOverYN()) << "not over after " << playerTurns << " computer turns";
    EXPECT_LE(game->GetGameTurn(), total + 1) << "past its " << total << " turns";
    // Ended before its last turn, a side has won it (at the turn limit,
    // with no human player, the result is left to the scores).
    if (game->GetGameTurn() <= total) {
        EXPECT_TRUE(game->GetWinningSide() == side0 || game->GetWinningSide() == side1);
        EXPECT_NE(game->GetVictoryLevel(), victoryNone);
    }
    // Neither side loses on its first turn: each holds what it must hold.
    EXPECT_GT(game->GetGameTurn(), 1) << "over at once";
    for (size_t i = 0; i < failures.size() && i < 10; ++i) ADD_FAILURE() << failures[i];
    // What the rules told the viewing side in a box message has its text.
    const std::vector<datakit::TextEntry> texts =
        datakit::ReadAuthoredSource(kitrun::SourceData() + "/texts/XAtext.ini", "texts/XAtext.ini", XA);
    std::set<uint32_t> written;
    for (const datakit::TextEntry& t : texts) written.insert(t.id.GetFullId());
    for (objectID_c id : gBoxMessages)
        EXPECT_TRUE(written.count(id.GetFullId()))
            << "box message " << id.GetID() << " of group " << int(id.GetGroup()) << " has no text";
}

INSTANTIATE_TEST_SUITE_P(EverySampleScenario, ScenarioSelfPlay, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (*c != '_') name += *c;
                             return name;
                         });

// The list played above is the whole set, and the set holds the campaign's
// three scenarios, three single battles and the multiplayer ones.
TEST(ScenarioSelfPlaySet, EveryScenarioOfTheSetIsPlayed) {
    const std::vector<std::string> set = selfPlay::SampleScenarios();
    EXPECT_EQ(std::set<std::string>(set.begin(), set.end()),
              std::set<std::string>(std::begin(kScenarios), std::end(kScenarios)));
    int campaign = 0, single = 0, multi = 0;
    for (const std::string& base : set) {
        campaign += base.rfind("CAMPAIGN1_", 0) == 0;
        single += base.rfind("SPS_", 0) == 0;
        multi += base.rfind("MPSC", 0) == 0;
    }
    EXPECT_EQ(campaign, 3);
    EXPECT_GE(single, 3);
    EXPECT_GE(multi, 3);
}

}  // namespace
