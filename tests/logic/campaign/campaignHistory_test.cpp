// The campaign history: starting a campaign, the record setters and their
// checks, the score arithmetic, choosing the next scenario, and a campaign
// of three scenarios recorded one after the other.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "fileField.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"

namespace {

// Drives the campaign history through the shared game objects: a fixture builds a campaign of
// three linked scenarios, and the tests play scenarios to their end and read the records back. The
// played count ties the methods together: the setters write the record it points to, the end of a
// scenario scores that record and moves the count on, and the choice of a link then fills the next
// record. The order of setter, finish and choice therefore decides which record a value lands in.
// The last tests cover copying and the file form, whose length also follows the played count.
objectID_c Scen(unsigned short n) { return objectID_c(XC, Scenario, 0, n, idStrObject); }
objectID_c CampaignId(unsigned short n) { return objectID_c(XC, Campaign, 0, n, idStrObject); }

// The history, campaign, scenario and random objects are shared ones reached through
// quorGetPointer_c, so SetUp resets them before each test. Without that, a played count or seed
// left by one test would shift the records and rolls of the next.
class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        stateBuilder_c().ResetAll().FlatMap(0).Player(0, side0).Player(1, side1, true).CampaignGame(true).Seed(5150);
        // Scenario 11 leads to 12 on either outcome (links 1 and 5, 2
        // promotions on link 5), 12 to 13 on outcome 0 only; 13 ends it.
        campaign_c& c = TheCampaign();
        // InitHistory copies this nation into the history when it starts a campaign, which the
        // first test reads back as 3.
        c.SetNation(static_cast<countries_e>(3));
        for (unsigned short n : {11, 12, 13}) c.SetThisScen(Scen(n));
        // An empty scenario id addresses the campaign's starting links, so this makes scenario 11
        // the first one.
        c.SetNextScen(objectID_c(), 1, Scen(11));
        c.SetNextScen(Scen(11), 1, Scen(12));
        c.SetNextScen(Scen(11), 5, Scen(12));
        c.SetPromotions(Scen(11), 5, 2);
        c.SetNextScen(Scen(12), 1, Scen(13));
        c.SetPromotions(Scen(12), 1, 3);
    }
    static campaign_c& TheCampaign() { return *quorGetPointer_c().Campaign(); }
    static campaignHistory_c& History() { return *quorGetPointer_c().CampaignHistory(); }
    static gamingInfo_c& Game() { return *quorGetPointer_c().GameInfo(); }

    // The end of a scenario as the game progress records it.
    void Finish(unsigned short scenario, victory_e level, int32_t score) {
        // The scenario id, victory level and score have to be in place before the two calls below,
        // which take them from the shared objects. DetermineCampaignHistory closes the current
        // record and raises the played count, so whatever belongs to this scenario must be set
        // before Finish, and DoPostChoiceStuff comes after it.
        quorGetPointer_c().ScenInfo()->SetObjectIDid(scenario);
        Game().SetVictoryLevel(level);
        stateBuilder_c::PlayerAt(0).SetScenarioScore(score);
        History().DetermineProtoChances();
        History().DetermineCampaignHistory();
    }
};

TEST_F(HistoryTest, InitHistoryStartsACampaignOrRefuses) {
    // A difficulty other than the starting 0 shows whether the refused call touched anything: 15
    // has to survive it, while the accepted call further down resets it to 0.
    History().SetDifficulty(15);
    EXPECT_EQ(History().InitHistory(Scen(2)), 0) << "not a campaign";
    EXPECT_EQ(History().GetDifficulty(), 15);
    // Leftovers of an earlier campaign, placed in a record in the middle and in the count, so that
    // the loop below proves every record is reset and not just the first.
    History().m_records[4].score = 9;
    History().m_records[4].reserved[0] = 0x33;
    History().m_played = 6;
    ASSERT_EQ(History().InitHistory(CampaignId(2)), 1);
    EXPECT_EQ(History().GetCampaignID(), CampaignId(2));
    EXPECT_EQ(History().GetDifficulty(), 0);
    EXPECT_EQ(History().GetNationality(), 3) << "the loaded campaign's nation";
    EXPECT_EQ(History().GetNumScensPlayed(), 0);
    char name[campaignHistory_c::kNameSize];
    History().GetGeneralName(name);
    EXPECT_EQ(std::string(name), " ");
    for (unsigned char i = 0; i < campaignHistory_c::kRecords; ++i) {
        // Every record starts with 3 promotions, not 0; later tests count from that number.
        EXPECT_EQ(History().GetPromotions(i), 3);
        EXPECT_EQ(History().GetVictoryLevel(i), victoryNone);
        EXPECT_EQ(History().GetScore(i), 0);
    }
    EXPECT_EQ(History().m_records[4].reserved[0], 0x33) << "reserved bytes are carried";
    History().SetNationality(static_cast<countries_e>(1));
    // An empty id is accepted, unlike the scenario id above, but there is then no campaign to take
    // a nation from and the 1 set just before stays.
    ASSERT_EQ(History().InitHistory(objectID_c()), 1);
    EXPECT_EQ(History().GetNationality(), 1) << "no campaign, no nation";
}

TEST_F(HistoryTest, NamesAndRecordSettersCheckTheirValues) {
    // 29 characters is the longest name taken. The longer name and the null pointer are refused
    // and leave the stored name alone, which the read below confirms.
    EXPECT_EQ(History().SetGeneralName(std::string(29, 'a').c_str()), 1);
    EXPECT_EQ(History().SetGeneralName(std::string(30, 'b').c_str()), 0);
    EXPECT_EQ(History().SetGeneralName(nullptr), 0);
    char name[campaignHistory_c::kNameSize];
    History().GetGeneralName(name);
    EXPECT_EQ(std::string(name), std::string(29, 'a'));
    // The general's name must be string 4 of an object; the id that differs just in its string,
    // idStrName, is refused.
    EXPECT_EQ(History().SetGeneralNameID(objectID_c(XC, Campaign, 0, 1, static_cast<idString_e>(4))), 1);
    EXPECT_EQ(History().SetGeneralNameID(objectID_c(XC, Campaign, 0, 1, idStrName)), 0);

    struct Case {
        const char* what;
        signed char result;
        int stored;
        int want;
    };
    // Braced initialisers are evaluated from left to right, so each row's setter runs before its
    // getter and the rows build on each other. A refused value has two possible effects:
    // promotions 20 and zone 255 clear the field to 0, while link 9 leaves the 8 stored by the row
    // before.
    const Case cases[] = {
        {"promotions 19", History().SetPromotions(19), History().GetPromotions(0), 19},
        {"promotions 20 clears", History().SetPromotions(20), History().GetPromotions(0), 0},
        {"zone 254", History().SetZone(254), History().GetZone(0), 254},
        {"zone 255 clears", History().SetZone(255), History().GetZone(0), 0},
        {"link 8", History().SetLinkChosen(8), History().GetLinkChosen(0), 8},
        {"link 9", History().SetLinkChosen(9), History().GetLinkChosen(0), 8},
        {"proto flag 2 clears", History().SetProtoLeaderYN(2), History().GetProtoLeaderYN(0), 0},
        {"kills class 9", History().SetKills(class9Bomber, 4), History().GetKills(0, 9), 4},
        {"kills class 10", History().SetKills(static_cast<equipClassType_e>(10), 4), History().GetKills(0, 10), 0},
    };
    // The expected return values, in the order of the rows above. They are kept apart from the
    // stored values because a setter can return 0 and still change the field, as promotions 20
    // does.
    const signed char wantResult[] = {1, 0, 1, 0, 1, 0, 0, 1, 0};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result, wantResult[i]) << cases[i].what;
        EXPECT_EQ(cases[i].stored, cases[i].want) << cases[i].what;
    }
    // Kills by class add to entry 0, fortifications aside.
    History().SetKills(class9Bomber, 0);
    // This fortification raises entry 5 but not the total in entry 0. The recon kill raises entry
    // 3 and the total, and class 0 is refused, so the total ends at 1.
    EXPECT_EQ(History().IncKills(class5Fortification), 1);
    EXPECT_EQ(History().IncKills(class3Recon), 1);
    EXPECT_EQ(History().IncKills(class0None), 0);
    EXPECT_EQ(History().GetKills(0, 5), 1);
    EXPECT_EQ(History().GetKills(0, 3), 1);
    EXPECT_EQ(History().GetKills(0, 0), 1);
    // After thirty scenarios no record is left to set.
    History().m_played = campaignHistory_c::kRecords;
    // The setters write to the record at index m_played. At 30 that index is one past the last
    // record, so they have to refuse instead of writing.
    EXPECT_EQ(History().SetScenPlayed(Scen(3)), 0);
    EXPECT_EQ(History().SetPromotions(1), 0);
    EXPECT_EQ(History().IncKills(class1Infantry), 0);
    History().IncNumScenariosPlayed();
    EXPECT_EQ(History().GetNumScensPlayed(), campaignHistory_c::kRecords) << "the count stops at 30";
}

TEST_F(HistoryTest, ScoresAreWeightedByDifficultyAndAveraged) {
    History().InitHistory(CampaignId(2));
    History().SetDifficulty(20);
    // The weight is 100 plus the difficulty, in percent: 120 x 999 / 100 is 1198.8, and the
    // fraction is dropped.
    Finish(11, victoryLow, 999);
    EXPECT_EQ(History().GetScore(0), 1198);  // 120 x 999 / 100
    EXPECT_EQ(History().GetCumulativeScore(0), 1198);
    History().SetDifficulty(0);
    // The defeat clears the player's own scenario score as well as the recorded one, but the
    // scenario still counts in the average: 1198 / 2 is 599.
    Finish(12, victoryDefeat, 500);
    EXPECT_EQ(History().GetScore(1), 0) << "a lost scenario scores nothing";
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetScenarioScore(), 0);
    EXPECT_EQ(History().GetCumulativeScore(1), 599);  // (1198 + 0) / 2

    // Starting again sets the difficulty back to 0, so the scores below are recorded unweighted.
    History().InitHistory(CampaignId(2));
    Finish(11, victoryHigh, 100);
    Finish(12, victoryHigh, 51);
    EXPECT_EQ(History().GetCumulativeScore(1), 75);  // (100 + 51) / 2, truncated
    History().SetBonusPoints(60);                    // record 2's bonus counts in record 2's average
    // The bonus had to be set before this call, while record 2 was still the current one. The sum
    // of 211 is divided by the three scenarios, without counting the bonus as a fourth: 70.33
    // becomes 70.
    Finish(13, victoryHigh, 0);
    EXPECT_EQ(History().GetCumulativeScore(2), 70);  // (100 + 51 + 0 + 60) / 3
}

TEST_F(HistoryTest, ChoosingTheNextScenario) {
    History().InitHistory(CampaignId(2));
    // With a played count of 0 there is no finished record to hold the chosen link, so the call
    // changes nothing.
    History().DoPostChoiceStuff(1);
    EXPECT_EQ(History().GetLinkChosen(0), 0) << "nothing before a scenario is finished";
    History().SetScenPlayed(Scen(11));
    Finish(11, victoryLow, 10);
    History().DoPostChoiceStuff(9);
    EXPECT_EQ(History().WhatIsNextScen().GetFullId(), 0u) << "no link 9";

    struct Case {
        difficultyAdjustment_e level;
        unsigned char leftOver;
        unsigned char want;  // link 5 grants 2
    };
    // The left-over promotions and the link's grant are added and capped at 10. The grant of 2
    // counts as 1 under adjustEasier and as 3 under adjustHarder: 3 + 1 = 4, 3 + 3 = 6, and 9 + 3
    // = 12 becomes 10.
    const Case cases[] = {{adjustNeutral, 3, 5}, {adjustEasier, 3, 4}, {adjustHarder, 3, 6},
                          {adjustHarder, 9, 10}, {adjustEasier, 0, 1}, {adjustNeutral, 19, 10}};
    for (const Case& k : cases) {
        stateBuilder_c().Modifier(modifier11Promotions, 0, k.level);
        // The left-over number is read from the finished record 0 and the sum is written to record
        // 1, which HowManyPromotions reads. Setting record 0 afresh keeps the rows independent of
        // each other.
        History().m_records[0].promotions = k.leftOver;
        History().DoPostChoiceStuff(5);
        EXPECT_EQ(History().HowManyPromotions(), k.want) << k.level << " " << int(k.leftOver);
    }
    EXPECT_EQ(History().GetLinkChosen(0), 5);
    EXPECT_EQ(History().WhatIsNextScen(), Scen(12));
    History().SetPromotions(1);
    History().DecPromotions();
    EXPECT_EQ(History().HowManyPromotions(), 0);
    // The count is unsigned, so taking one from 0 would wrap round to a large number if the method
    // did not stop there.
    History().DecPromotions();
    EXPECT_EQ(History().HowManyPromotions(), 0) << "no promotion left to use";
}

TEST_F(HistoryTest, FirstLinkOfAnOutcomeAndTheEndOfTheCampaign) {
    History().InitHistory(CampaignId(2));
    struct Case {
        unsigned short scenario;
        victory_e level;
        unsigned char firstLink;
    };
    // A high victory looks at outcome 0, whose links start at 1. A low victory and victoryNone
    // look at outcome 1, whose links start at 5. A defeat leads nowhere even though scenario 11
    // has links for both outcomes, and scenario 40 is not in the campaign.
    const Case cases[] = {
        {11, victoryNone, 5}, {11, victoryHigh, 1}, {11, victoryLow, 5}, {11, victoryDefeat, 0}, {40, victoryHigh, 0}};
    for (const Case& k : cases) {
        History().m_records[0].scenario = Scen(k.scenario);
        History().m_records[0].victoryLevel = k.level;
        EXPECT_EQ(History().GetFirstScenLink(0), k.firstLink) << k.scenario << " " << k.level;
    }
    // IsCampaignOverYN takes no index and judges the last finished record, so the count must be 1
    // for record 0 to be looked at. GetFirstScenLink above was given its index and needed no
    // count.
    History().m_played = 1;
    struct Over {
        unsigned short scenario;
        victory_e level;
        signed char over;
    };
    // The campaign is over when the outcome has no link. Scenario 12 goes on after a high victory
    // through link 1 but ends after a low one, because it has no link 5.
    const Over ends[] = {{11, victoryHigh, 0}, {11, victoryLow, 0},    {12, victoryHigh, 0},
                         {12, victoryLow, 1},  {11, victoryDefeat, 1}, {13, victoryHigh, 1}};
    for (const Over& k : ends) {
        History().m_records[0].scenario = Scen(k.scenario);
        History().m_records[0].victoryLevel = k.level;
        EXPECT_EQ(History().IsCampaignOverYN(), k.over) << k.scenario << " " << k.level;
    }
}

TEST_F(HistoryTest, ThreeScenariosPlayedOneAfterTheOther) {
    ASSERT_EQ(History().InitHistory(CampaignId(2)), 1);
    History().SetDifficulty(10);
    // The first scenario and its zone are entered by hand from starting link 1, because
    // DoPostChoiceStuff needs a finished scenario before it can fill in a next one.
    History().SetScenPlayed(TheCampaign().GetNextScen(objectID_c(), 1));
    History().SetZone(TheCampaign().GetZone(objectID_c(), 1));
    // Scenario 11 at the lower level: outcome 1, first link 5.
    Finish(11, victoryLow, 200);
    ASSERT_EQ(History().IsCampaignOverYN(), 0);
    const unsigned char link1 = History().GetFirstScenLink(0);
    ASSERT_EQ(link1, 5);
    History().DoPostChoiceStuff(link1);
    History().SetZone(TheCampaign().GetZone(Scen(11), link1));
    // Scenario 12 at the higher level: link 1 to 13, 3 promotions granted.
    History().DecPromotions();  // one of the 3 + 2 used in scenario 12
    Finish(12, victoryHigh, 300);
    ASSERT_EQ(History().IsCampaignOverYN(), 0);
    // Link 1 of scenario 12 adds its 3 promotions to the 4 that record 1 kept, which gives record
    // 2 its 7. The promotion therefore had to be used before scenario 12 was finished.
    History().DoPostChoiceStuff(History().GetFirstScenLink(1));
    Finish(13, victoryHigh, 90);
    EXPECT_EQ(History().IsCampaignOverYN(), 1);

    EXPECT_EQ(History().GetNumScensPlayed(), 3);
    const unsigned short played[] = {11, 12, 13};
    // Difficulty 10 weights 200, 300 and 90 by 110 percent. The averages are taken from these
    // weighted scores: 550 / 2 = 275, and 649 / 3 = 216.33, cut to 216.
    const int32_t scores[] = {220, 330, 99};
    const int32_t cumulative[] = {220, 275, 216};
    const unsigned char links[] = {5, 1, 0};
    const unsigned char promotions[] = {3, 4, 7};  // 3 at the start; 3 + 2 less one used; 4 + 3
    for (unsigned char i = 0; i < 3; ++i) {
        EXPECT_EQ(History().GetScenPlayed(i), Scen(played[i])) << int(i);
        EXPECT_EQ(History().GetScore(i), scores[i]) << int(i);
        EXPECT_EQ(History().GetCumulativeScore(i), cumulative[i]) << int(i);
        EXPECT_EQ(History().GetLinkChosen(i), links[i]) << int(i);
        EXPECT_EQ(History().GetPromotions(i), promotions[i]) << int(i);
    }
    EXPECT_EQ(History().GetVictoryLevel(1), victoryHigh);
    EXPECT_EQ(History().GetScenPlayed(3).GetFullId(), 0u) << "no next scenario";

    // Two prototype rolls at the end of each scenario, nothing else.
    random_c expected;
    // A second generator with the same seed is advanced by six draws, two for each of the three
    // scenarios. Equal seeds at the end mean that no other step has drawn a number, so an added
    // roll anywhere on this path fails here.
    expected.SetSeed(5150);
    for (int draw = 0; draw < 6; ++draw) expected.RandSeed();
    EXPECT_EQ(quorGetPointer_c().Random()->GetSeed(), expected.GetSeed());

    memoryFile_c file;
    ASSERT_EQ(History().SaveCampaignHistory(&file), 1);
    EXPECT_EQ(file.Bytes().size(), campaignHistory_c::FileSize(3));
    campaignHistory_c read;
    memoryFile_c in(file.Bytes());
    ASSERT_EQ(read.LoadCampaignHistory(&in), 1);
    memoryFile_c again;
    // Saving what was loaded and comparing the bytes covers the whole file form, including fields
    // that have no check of their own here.
    ASSERT_EQ(read.SaveCampaignHistory(&again), 1);
    EXPECT_EQ(again.Bytes(), file.Bytes());
}

TEST_F(HistoryTest, CopyTakesTheRecordsPlayedAndTheNextOne) {
    campaignHistory_c source;
    source.InitHistory(CampaignId(4));
    source.SetGeneralName("Lee");
    source.m_played = 2;
    // Record 3 is filled too, although the played count is 2, so that a copy running one record
    // too far would bring over its score of 13.
    for (int i = 0; i < 4; ++i) {
        source.m_records[i].score = 10 + i;
        source.m_records[i].reserved[3] = 0x11;
    }
    campaignHistory_c copy;
    copy.m_records[3].score = 77;
    EXPECT_EQ(copy.CopyCampaignHistoryFrom(&source), 1);
    EXPECT_EQ(copy.GetCampaignID(), CampaignId(4));
    EXPECT_EQ(copy.GetNumScensPlayed(), 2);
    EXPECT_EQ(std::string(copy.m_generalName), "Lee");
    EXPECT_EQ(copy.GetScore(2), 12);
    EXPECT_EQ(copy.GetScore(3), 77) << "records after the next one are not copied";
    EXPECT_EQ(copy.m_records[1].reserved[3], 0) << "nor are the reserved bytes";
}

TEST_F(HistoryTest, FileOfTwoScenariosAndBadCounts) {
    History().InitHistory(CampaignId(2));
    // Two scenarios played means three records in the file, since the next scenario's record is
    // saved as well: 45 + 3 x 81 = 288 bytes. Record 2 starts at 45 + 162 = 207 with its scenario
    // id.
    History().m_played = 2;
    History().m_records[2].scenario = Scen(12);
    memoryFile_c file;
    ASSERT_EQ(History().SaveCampaignHistory(&file), 1);
    ASSERT_EQ(file.Bytes().size(), 288u);
    EXPECT_EQ(fileField::DecodeLE(file.Bytes().data() + 45 + 81 * 2, 4), Scen(12).GetFullId());

    campaignHistory_c held;
    held.SetDifficulty(7);
    std::vector<uint8_t> bytes = file.Bytes();
    bytes[44] = 31;  // a played count with no room
    // The file is stretched to the length that 31 would need, so the refusal comes from the count
    // itself and not from running out of bytes.
    bytes.resize(campaignHistory_c::FileSize(31), 0);
    memoryFile_c tooMany(bytes);
    EXPECT_EQ(held.LoadCampaignHistory(&tooMany), 0);
    EXPECT_EQ(held.GetDifficulty(), 7);
    memoryFile_c cut(file.Bytes());
    // One byte short of 288: the load fails at the very end and must still leave the difficulty of
    // 7 in place.
    cut.CutReadsAt(287);
    EXPECT_EQ(held.LoadCampaignHistory(&cut), 0);
    EXPECT_EQ(held.GetDifficulty(), 7);
    History().m_played = 31;
    memoryFile_c out;
    EXPECT_EQ(History().SaveCampaignHistory(&out), 0) << "a count the file form cannot hold";
}

}  // namespace
