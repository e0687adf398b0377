// A campaign of two scenarios played through the library as the main program
// plays it: the campaign read from its file, the first scenario won by
// taking the enemy's objectives, the result recorded in the campaign history
// and the high-score table, the next scenario chosen, the army carried over
// through the refuge into the second scenario, which is lost, ending the
// campaign. The scores, the army, the tables' files and the generator's final
// seed are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "kit/rules/army.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

constexpr uint32_t kStartSeed = 19440606;
constexpr unsigned short kFirst = 7;
constexpr unsigned short kSecond = 8;
const objectID_c kCampaign(XC, Campaign, 0, 2, idStrObject);

objectID_c Scen(unsigned short n) { return objectID_c(XC, Scenario, 0, n, idStrObject); }
objectID_c Equip(int n) { return quorGetPointer_c::EquipId(static_cast<unsigned short>(n)); }

class CampaignIntegrationTest : public ::testing::Test {
protected:
    gamingInfo_c& Game() { return *access.GameInfo(); }
    campaignHistory_c& History() { return *access.CampaignHistory(); }
    static player_c& P() { return stateBuilder_c::PlayerAt(0); }

    // A scenario of the campaign written to its file: the small scenario
    // under another number, with player 0's kits.
    static std::vector<uint8_t> ScenarioFile(unsigned short number, int infantryKit) {
        smallScenario::Build();
        quorGetPointer_c a;
        a.ScenInfo()->SetObjectIDid(number);
        a.ScenInfo()->SetName(objectID_c(XC, Scenario, 1, number, idStrName));
        a.ScenInfo()->SetStandAloneScenYN(0);
        a.ScenInfo()->SetCampaignScenYN(1);
        P().SetKitID(static_cast<kit_e>(0), class1Infantry, Equip(smallScenario::kInfantry));
        P().SetKitNum(static_cast<kit_e>(0), class1Infantry, static_cast<unsigned char>(infantryKit));
        P().SetMaxLeaders(6);
        P().SetBonusLeaders(1);
        memoryFile_c file;
        EXPECT_EQ(a.ScenInfo()->SaveScenario(&file, 0), 1);
        return file.Bytes();
    }

    // The main program's start of a campaign scenario: the file read, the
    // game kind, every player's set-up.
    void LoadScenario(const std::vector<uint8_t>& bytes) {
        memoryFile_c file(bytes);
        ASSERT_EQ(access.ScenInfo()->LoadScenario(&file, 0), 1);
        Game().SetGameType(gameCampaign);
        Game().SetViewingSide(side0);
        Game().InitPlayerColors();
        for (int p = 0; p < kMaxPlayers; ++p)
            if (player_c* player = access.PlayerInSlot(p)) player->ModifyMyLeadersEtc();
    }

    // Hands the turn on as the turn hand-over does until the scenario is
    // over, or until turn `stopTurn` begins.
    void Play(int stopTurn = 99) {
        for (int guard = 0; guard < 100; ++guard) {
            if (Game().GetScenOverYN()) return;
            if (Game().GetGameTurn() >= 1 && Game().NextPlayer()) continue;
            if (Game().GetScenOverYN()) return;
            if (!Game().NextTurn()) return;
            if (Game().GetGameTurn() == stopTurn) return;
        }
        FAIL() << "the scenario did not end";
    }

    static std::vector<armyUnit_t> Army() { return ArmyOf(P()); }

    quorGetPointer_c access;
};

TEST_F(CampaignIntegrationTest, TwoScenariosWithTheArmyCarriedOver) {
    const std::vector<uint8_t> second = ScenarioFile(kSecond, 5);
    const std::vector<uint8_t> first = ScenarioFile(kFirst, 4);

    // The campaign: the start leads to the first scenario, both of its
    // outcomes to the second (link 1 with bonus infantry, link 5 with a
    // refill); the second ends the campaign.
    campaign_c definition;
    definition.SetNation(static_cast<countries_e>(1));
    definition.SetThisScen(Scen(kFirst));
    definition.SetThisScen(Scen(kSecond));
    definition.SetNextScen(objectID_c(), 1, Scen(kFirst));
    definition.SetZone(objectID_c(), 1, 3);
    definition.SetNextScen(Scen(kFirst), 1, Scen(kSecond));
    definition.SetZone(Scen(kFirst), 1, 4);
    definition.SetPromotions(Scen(kFirst), 1, 2);
    definition.SetBonusEquipYN(Scen(kFirst), 1, 1);
    definition.SetBonusEquipNum(Scen(kFirst), 1, 0, 2);
    definition.SetBonusEquipType(Scen(kFirst), 1, 0, class1Infantry);
    definition.SetNextScen(Scen(kFirst), 5, Scen(kSecond));
    definition.SetRefillEquipYN(Scen(kFirst), 5, 1);
    memoryFile_c campaignFile;
    ASSERT_EQ(definition.SaveCampaign(&campaignFile), 1);
    ASSERT_EQ(campaignFile.Bytes().size(), 1521u);
    campaignFile.Rewind();
    ASSERT_EQ(access.Campaign()->LoadCampaign(&campaignFile), 1);
    campaign_c& campaign = *access.Campaign();

    // A new campaign: the general, the first scenario by the start link.
    access.HighScore()->InitHighScores();
    ASSERT_EQ(History().InitHistory(kCampaign), 1);
    History().SetGeneralName("Bradley");
    History().SetDifficulty(10);
    History().SetScenPlayed(campaign.GetNextScen(objectID_c(), 1));
    History().SetZone(campaign.GetZone(objectID_c(), 1));
    access.Random()->SetSeed(kStartSeed);
    eventRecorder_c events;
    LoadScenario(first);
    ASSERT_EQ(access.ScenInfo()->GetObjectIDid(), kFirst);

    // Before the battle player 0 builds a unit from its pools, and has an
    // auxiliary unit that will stay behind.
    stateBuilder_c().Leader(20, class1Infantry, 6).Leader(21, class1Infantry, 2);
    P().SetLeaderID(0, quorGetPointer_c::LeaderId(20), 0);
    P().AddToAvailEquip(Equip(smallScenario::kInfantry), 1);
    ASSERT_EQ(P().MakeUnitWithThisLeader(quorGetPointer_c::LeaderId(20)), 1);
    ASSERT_EQ(P().MakeUnitWithThisEquip(Equip(smallScenario::kInfantry)), 1);
    stateBuilder_c().Unit(9, smallScenario::kInfantry, 21, 0, coord_t{3, 3}, statusReady);
    stateBuilder_c::LeaderAt(21).SetAux(1);
    smallScenario::AddToRoster(0, 9);

    // Turn 2: player 0 takes the enemy's primary and secondary objectives,
    // and the first scenario is won at the higher level.
    Play(2);
    ASSERT_EQ(Game().GetGameTurn(), 2);
    scenMapDef_c& map = access.Map()->m_scenMap;
    map.SetOwnership(smallScenario::kHomeObjective1, quorGetPointer_c::PlayerId(0), side0);
    map.SetOwnership(smallScenario::kSecondaryObjective1, quorGetPointer_c::PlayerId(0), side0);
    reasonScenOver_e reason;
    ASSERT_EQ(access.ScenInfo()->HasTheScenarioEndedYN(&reason), 1);
    EXPECT_EQ(reason, reasonAllObjectivesLost);
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
    // Net captures of 1 primary and 1 secondary: 5 x 4 x 2 = 40, a fifth
    // more for the one turn before the target turn: 48; against side 1's
    // start of 40: 48 x 1000 / 40. The history weighs it by the difficulty.
    EXPECT_EQ(P().GetScenarioScore(), 1200);
    ASSERT_EQ(History().GetNumScensPlayed(), 1);
    EXPECT_EQ(History().GetScenPlayed(0), Scen(kFirst));
    EXPECT_EQ(History().GetScore(0), 1320);
    EXPECT_EQ(History().GetCumulativeScore(0), 1320);

    // The results: a high score, the campaign goes on by the first link of
    // the outcome.
    ASSERT_EQ(access.HighScore()->AddHighScore(), 1);
    ASSERT_EQ(History().IsCampaignOverYN(), 0);
    const unsigned char link = History().GetFirstScenLink(0);
    ASSERT_EQ(link, 1);
    History().DoPostChoiceStuff(link);
    History().SetZone(campaign.GetZone(Scen(kFirst), link));
    ASSERT_EQ(History().WhatIsNextScen(), Scen(kSecond));
    EXPECT_EQ(History().HowManyPromotions(), 5) << "3 left over and the link's 2";

    // The army goes into the refuge, the second scenario is loaded and the
    // army comes out into its player 0, the scenario's own army replaced.
    const std::vector<armyUnit_t> army = Army();
    ASSERT_EQ(army.size(), 3u);
    access.Refuge()->EnterRefuge();
    LoadScenario(second);
    ASSERT_EQ(access.ScenInfo()->GetObjectIDid(), kSecond);
    stateBuilder_c::LeaderAt(1).SetAux(1);  // the second scenario's reinforcement is auxiliary
    access.Refuge()->LeaveRefuge();
    EXPECT_EQ(Army(), army);
    EXPECT_EQ(stateBuilder_c::UnitAt(1).GetUnitStatus(), statusReinforcement) << "its auxiliary unit stays";
    // Link 1's bonus: kit 0 offers 4 infantry (the first scenario's kits
    // stay), the three units carry 3: one more into the pool.
    EXPECT_EQ(P().GetNumEquip(P().FindEquipAvailSlot(Equip(smallScenario::kInfantry))), 1);
    // Leaders: 3 units and the auxiliary one against a maximum of 6 and a
    // bonus of 1: one new leader; one more for the prototype leader won.
    const unsigned newLeaders = 1u + static_cast<unsigned>(History().GetProtoLeaderYN(0));
    EXPECT_EQ(access.Refuge()->GetNumNewLeaders(), newLeaders);
    for (unsigned char i = 0; i < access.Refuge()->GetNumNewLeaders(); ++i)
        EXPECT_LT(P().FindLeaderIDInPlayerList(access.Refuge()->GetNewLeaderEntry(i)), kPlayerLeaderSlots);

    // The second scenario runs to its turn limit with nothing taken: lost,
    // and the campaign is over.
    Play();
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryDefeat);
    ASSERT_EQ(History().GetNumScensPlayed(), 2);
    EXPECT_EQ(History().GetScenPlayed(1), Scen(kSecond));
    EXPECT_EQ(History().GetScore(1), 0);
    EXPECT_EQ(History().GetCumulativeScore(1), 660);  // (1320 + 0) / 2
    EXPECT_EQ(History().GetLinkChosen(0), 1);
    EXPECT_EQ(History().IsCampaignOverYN(), 1);
    ASSERT_EQ(access.HighScore()->AddHighScore(), 1);

    // The high-score table holds both results, best first, and survives its
    // file; the history its own.
    const highScore_c& table = *access.HighScore();
    ASSERT_EQ(table.GetNumHighScores(), 2);
    EXPECT_EQ(table.GetHighScore(0)->GetNumScensPlayed(), 1);
    EXPECT_EQ(table.GetHighScore(1)->GetNumScensPlayed(), 2);
    memoryFile_c scores;
    ASSERT_EQ(table.SaveHighScores(&scores), 1);
    EXPECT_EQ(scores.Bytes().size(), 1u + campaignHistory_c::FileSize(1) + campaignHistory_c::FileSize(2));
    highScore_c read;
    scores.Rewind();
    ASSERT_EQ(read.LoadHighScores(&scores), 1);
    EXPECT_EQ(highScore_c::RankingScore(*read.GetHighScore(0)), 1320);
    EXPECT_EQ(highScore_c::RankingScore(*read.GetHighScore(1)), 660);
    EXPECT_STREQ(read.GetHighScore(1)->m_generalName, "Bradley");
    memoryFile_c history;
    ASSERT_EQ(History().SaveCampaignHistory(&history), 1);
    EXPECT_EQ(history.Bytes().size(), 288u);

    // The dice of both scenarios: the leaders rolled at set-up and in the
    // refuge, their looks, the weather and the prototype rolls. The seed is
    // the campaign's fingerprint across machines.
    EXPECT_EQ(access.Random()->GetSeed(), 415250078u);
}

}  // namespace
