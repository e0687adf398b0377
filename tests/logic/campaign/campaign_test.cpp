// The campaign definition: how links are numbered and found, the link
// fields and their checks, and the campaign file.
#include <gtest/gtest.h>

#include <vector>

#include "campaign_c.h"
#include "fileField.h"
#include "kit/rules/memoryFile.h"

namespace {

// Checks the campaign definition by setting links on a campaign object and reading them back
// through the link number, the raw record entries and the saved bytes. Every link is addressed by
// a scenario and a number: an empty scenario id means the four starting links, while a scenario
// has links 1 to 4 for outcome 0 and 5 to 8 for outcome 1. Scenarios take a record before links
// are set on them, and most tests begin with the same two-scenario campaign. The file tests rely
// on fixed offsets, so a change of layout shows up there.
objectID_c Scen(unsigned short n) { return objectID_c(XC, Scenario, 0, n, idStrObject); }
objectID_c Brief(unsigned short n, idString_e str) { return objectID_c(XC, static_cast<idType_e>(12), 1, n, str); }
// The empty id that stands for the start of the campaign wherever a link call asks for a scenario.
const objectID_c kStart;

// The test framework builds a new fixture for each test, so the campaign member starts empty and
// nothing carries over from one test to the next.
class CampaignTest : public ::testing::Test {
protected:
    // Scenario 11 leads to 12 (links 1 and 5), 12 ends the campaign.
    void TwoScenarios() {
        // Both scenarios get their records first, so 11 sits in record 0 and 12 in record 1; the
        // file test computes its offsets from that order.
        ASSERT_EQ(c.SetThisScen(Scen(11)), 1);
        ASSERT_EQ(c.SetThisScen(Scen(12)), 1);
        ASSERT_EQ(c.SetNextScen(kStart, 1, Scen(11)), 1);
        ASSERT_EQ(c.SetNextScen(Scen(11), 1, Scen(12)), 1);
        ASSERT_EQ(c.SetNextScen(Scen(11), 5, Scen(12)), 1);
    }
    campaign_c c;
};

TEST_F(CampaignTest, LinkNumbersMapToIndexOutcomeAndRecordEntry) {
    TwoScenarios();
    struct Case {
        objectID_c scenario;
        unsigned char link;
        unsigned char index;    // 4: invalid
        unsigned char outcome;  // 255: a starting link
        unsigned char entry;    // the link's entry in the record
    };
    // For a scenario the index is (link - 1) mod 4, the outcome is 0 up to link 4 and 1 from link
    // 5, and the entry is twice the index plus the outcome: link 7 has index 2 and outcome 1, so
    // entry 5. Starting links have no outcome, and their entry equals the index.
    const Case cases[] = {
        {kStart, 1, 0, 255, 0}, {kStart, 4, 3, 255, 3}, {kStart, 5, 4, 0, 0},   {kStart, 0, 4, 0, 0},
        {Scen(11), 1, 0, 0, 0}, {Scen(11), 2, 1, 0, 2}, {Scen(11), 3, 2, 0, 4}, {Scen(11), 4, 3, 0, 6},
        {Scen(11), 5, 0, 1, 1}, {Scen(11), 6, 1, 1, 3}, {Scen(11), 7, 2, 1, 5}, {Scen(11), 8, 3, 1, 7},
        {Scen(11), 9, 4, 0, 0}, {Scen(11), 0, 4, 0, 0},
    };
    for (const Case& k : cases) {
        // 77 is neither an outcome nor the 255 of a starting link, so it shows whether the call
        // wrote to the variable.
        unsigned char outcome = 77;
        EXPECT_EQ(c.ConvertLinkNumberToIndex(k.scenario, k.link, &outcome), k.index) << int(k.link);
        if (k.index == 4) {
            EXPECT_EQ(outcome, 77) << "an invalid link leaves the outcome";
            EXPECT_EQ(c.MakeCampaignLinkTest(k.scenario, k.link), 0);
            continue;
        }
        EXPECT_EQ(outcome, k.outcome);
        unsigned char record = 0, entry = 0;
        ASSERT_EQ(c.MakeCampaignLinkTest(k.scenario, k.link, &record, &entry), 1);
        EXPECT_EQ(entry, k.entry) << int(k.link);
        // The standard test accepts scenario links alone. This is the check that separates fields
        // found on both kinds of link from those a starting link lacks.
        EXPECT_EQ(c.MakeStandardLinkTest(k.scenario, k.link), k.scenario == kStart ? 0 : 1);
    }
    // The eight entries of a record alternate outcome 0 and outcome 1.
    EXPECT_EQ(c.m_records[0].links[0].nextScen, Scen(12));
    EXPECT_EQ(c.m_records[0].links[1].nextScen, Scen(12));
    EXPECT_EQ(c.m_startLinks[0].nextScen, Scen(11));
}

TEST_F(CampaignTest, StartingLinksCarryOnlyTheirOwnFields) {
    TwoScenarios();
    EXPECT_EQ(c.GetNextScen(kStart, 1), Scen(11));
    // A starting link holds a next scenario, a zone and a campaign briefing; these setters succeed
    // with the same empty id that the calls further down refuse.
    EXPECT_EQ(c.SetZone(kStart, 1, 7), 1);
    EXPECT_EQ(c.GetZone(kStart, 1), 7);
    EXPECT_EQ(c.SetCampBrief(kStart, 1, Brief(1, idStrSecond)), 1);
    EXPECT_EQ(c.GetCampBriefScen(kStart, 1), Brief(1, idStrSecond));
    // No scenario briefing, promotions, flags or bonus at the start.
    EXPECT_EQ(c.SetScenBrief1(kStart, 1, Brief(1, idStrName)), 0);
    EXPECT_EQ(c.GetScenBrief1(kStart, 1).GetFullId(), 0u);
    EXPECT_EQ(c.SetPromotions(kStart, 1, 2), 0);
    EXPECT_EQ(c.SetRefillEquipYN(kStart, 1, 1), 0);
    EXPECT_EQ(c.SetBonusEquipNum(kStart, 1, 0, 3), 0);
    // A scenario link carries all of them.
    EXPECT_EQ(c.SetScenBrief1(Scen(11), 5, Brief(15, idStrName)), 1);
    EXPECT_EQ(c.GetScenBrief1(Scen(11), 5), Brief(15, idStrName));
    EXPECT_EQ(c.SetPromotions(Scen(11), 5, 2), 1);
    EXPECT_EQ(c.GetPromotions(Scen(11), 5), 2);
    // Link 1 shares the record with link 5 but has its own promotions, so the 2 set above must not
    // appear here.
    EXPECT_EQ(c.GetPromotions(Scen(11), 1), 0);
}

TEST_F(CampaignTest, LinksCountUpToTheFirstGap) {
    TwoScenarios();
    EXPECT_EQ(c.HowManyLinks(kStart, 0), 1);
    // GetNextLink returns the number of the first free link, not a count or an index, so its
    // result can be passed straight to SetNextScen.
    EXPECT_EQ(c.GetNextLink(kStart, 0), 2);
    ASSERT_EQ(c.SetNextScen(Scen(11), 3, Scen(12)), 1);  // links 1 and 3 of outcome 0, not 2
    // Counting stops at the empty link 2, so link 3 is not counted although it is set. Whoever
    // fills links has to do so without gaps for the count to cover them.
    EXPECT_EQ(c.HowManyLinks(Scen(11), 0), 1);
    EXPECT_EQ(c.GetNextLink(Scen(11), 0), 2);
    ASSERT_EQ(c.SetNextScen(Scen(11), 6, Scen(12)), 1);
    EXPECT_EQ(c.HowManyLinks(Scen(11), 1), 2);
    // Links 5 and 6 are used, and the answer is a number within the scenario's eight links: 7, not
    // 3.
    EXPECT_EQ(c.GetNextLink(Scen(11), 1), 7);
    for (unsigned char k = 7; k <= 8; ++k) ASSERT_EQ(c.SetNextScen(Scen(11), k, Scen(12)), 1);
    EXPECT_EQ(c.GetNextLink(Scen(11), 1), 0) << "all four used";
    EXPECT_EQ(c.HowManyLinks(Scen(12), 0), 0);
    EXPECT_EQ(c.HowManyLinks(Scen(11), 2), 0) << "no third outcome";
    EXPECT_EQ(c.GetNextLink(Scen(11), 2), 0);
}

TEST_F(CampaignTest, SettersRefuseWhatTheyDoNotHold) {
    TwoScenarios();
    // The count may run from 1 to 60. Both refused values leave it at the 2 given by the scenarios
    // added above.
    EXPECT_EQ(c.SetNumScens(0), 0);
    EXPECT_EQ(c.SetNumScens(61), 0);
    EXPECT_EQ(c.GetNumScens(), 2);
    EXPECT_EQ(c.SetNation(static_cast<countries_e>(5)), 0);
    EXPECT_EQ(c.SetNation(static_cast<countries_e>(1)), 1);
    EXPECT_EQ(c.SetSide(side1), 1);
    EXPECT_EQ(c.SetSide(static_cast<side_e>(2)), 0);
    // Ids are checked for their string as well as their type: the campaign's name takes idStrName
    // and its description idStrSecond, so the same id with the other string is refused for the
    // name.
    EXPECT_EQ(c.SetCampaignNameID(objectID_c(XC, Campaign, 0, 1, idStrName)), 1);
    EXPECT_EQ(c.SetCampaignNameID(objectID_c(XC, Campaign, 0, 1, idStrSecond)), 0);
    EXPECT_EQ(c.SetDescriptionID(objectID_c(XC, Campaign, 0, 1, idStrSecond)), 1);
    EXPECT_EQ(c.SetStartCine(objectID_c(XC, Cinematic, 0, 2, idStrObject)), 1);
    EXPECT_EQ(c.SetStartCine(objectID_c(XC, Scenario, 0, 2, idStrObject)), 0);
    // The next scenario must be an id of type Scenario; a campaign id with an otherwise valid
    // number is turned away.
    EXPECT_EQ(c.SetNextScen(Scen(11), 2, objectID_c(XC, Campaign, 0, 2, idStrObject)), 0);
    EXPECT_EQ(c.SetCampBrief(Scen(11), 2, Brief(1, idStrName)), 0) << "a campaign briefing is string 2";
    EXPECT_EQ(c.SetUpdateKitYN(Scen(11), 1, 2), 0);
    EXPECT_EQ(c.SetUpdateKitYN(Scen(11), 1, 1), 1);
    EXPECT_EQ(c.GetUpdateKitYN(Scen(11), 1), 1);
    // Each link has six bonus entries, with classes up to 9 and rarities up to 4. The pairs of
    // calls here sit on either side of those limits.
    EXPECT_EQ(c.SetBonusEquipType(Scen(11), 1, 6, class2Armour), 0) << "entries 0..5";
    EXPECT_EQ(c.SetBonusEquipType(Scen(11), 1, 0, static_cast<equipClassType_e>(10)), 0);
    EXPECT_EQ(c.SetBonusEquipType(Scen(11), 1, 5, class9Bomber), 1);
    EXPECT_EQ(c.SetBonusEquipRarity(Scen(11), 1, 5, static_cast<kit_e>(5)), 0);
    EXPECT_EQ(c.SetBonusEquipRarity(Scen(11), 1, 5, static_cast<kit_e>(4)), 1);
    // 200 must come back unchanged, which a signed byte could not hold.
    EXPECT_EQ(c.SetBonusEquipNum(Scen(11), 1, 5, 200), 1);
    EXPECT_EQ(c.GetBonusEquipNum(Scen(11), 1, 5), 200);
    EXPECT_EQ(c.GetBonusEquipType(Scen(11), 1, 5), class9Bomber);
    EXPECT_EQ(c.GetBonusEquipNum(Scen(11), 1, 6), 0);
}

TEST_F(CampaignTest, ScenariosTakeFreeRecordsUpToSixty) {
    EXPECT_EQ(c.SetThisScen(objectID_c(XC, Scenario, 0, 0, idStrObject)), 0) << "no id number";
    EXPECT_EQ(c.SetThisScen(objectID_c(XC, Campaign, 0, 3, idStrObject)), 0);
    // Ids 101 to 160 fill records 0 to 59 in the order they are added, so scenario 130 is found at
    // 130 - 101 = 29.
    for (unsigned short n = 1; n <= 60; ++n) ASSERT_EQ(c.SetThisScen(Scen(100 + n)), 1);
    EXPECT_EQ(c.GetNumScens(), 60);
    // Adding a scenario that is already present succeeds without taking a record, which is why it
    // works even when none is free.
    EXPECT_EQ(c.SetThisScen(Scen(101)), 1) << "already there";
    EXPECT_EQ(c.GetNumScens(), 60);
    EXPECT_EQ(c.SetThisScen(Scen(999)), 0) << "all 60 used";
    EXPECT_EQ(c.GetRecordEntry(Scen(130)), 29);
    // 60 is the answer for "not found". It is one past the last record, so a caller must test for
    // it before using it as an index.
    EXPECT_EQ(c.GetRecordEntry(Scen(999)), 60);
    EXPECT_EQ(c.GetThisScen(59), Scen(160));
    EXPECT_EQ(c.GetThisScen(60).GetFullId(), 0u);
    // A scenario that is not there has no links once every record is used.
    EXPECT_EQ(c.SetNextScen(Scen(999), 1, Scen(101)), 0);
    EXPECT_EQ(c.GetNextScen(Scen(999), 1).GetFullId(), 0u);
}

TEST_F(CampaignTest, FileHoldsHeaderStartLinksAndRecords) {
    TwoScenarios();
    c.SetCampaignNameID(objectID_c(XC, Campaign, 0, 1, idStrName));
    c.SetSide(side1);
    c.SetNation(static_cast<countries_e>(2));
    c.SetZone(kStart, 1, 4);
    c.SetZone(Scen(11), 5, 9);
    c.SetPromotions(Scen(11), 5, 2);
    c.SetRefillEquipYN(Scen(11), 1, 1);
    c.SetBonusEquipYN(Scen(11), 5, 1);
    c.SetBonusEquipNum(Scen(11), 5, 0, 3);
    c.SetBonusEquipType(Scen(11), 5, 0, class2Armour);
    c.SetBonusEquipRarity(Scen(11), 5, 0, static_cast<kit_e>(3));
    // The last of the reserved bytes, set to show that the file carries them unchanged; it lands
    // at offset 36, just before the starting links.
    c.m_reserved[15] = 0xA5;
    memoryFile_c file;
    ASSERT_EQ(c.SaveCampaign(&file), 1);
    const std::vector<uint8_t>& b = file.Bytes();
    // The header takes 37 bytes and the four starting links 9 each, which makes 73. A record is a
    // 4-byte scenario id and eight links of 90 bytes, 724 in all, so two records give 73 + 1448 =
    // 1521.
    ASSERT_EQ(b.size(), 1521u);
    ASSERT_EQ(campaign_c::FileSize(2), 1521u);
    EXPECT_EQ(fileField::DecodeLE(b.data() + 12, 4), 1u);  // side
    EXPECT_EQ(fileField::DecodeLE(b.data() + 16, 4), 2u);  // nation
    EXPECT_EQ(b[20], 2u);                                  // scenarios
    EXPECT_EQ(b[36], 0xA5);
    EXPECT_EQ(fileField::DecodeLE(b.data() + 37 + 4, 4), Scen(11).GetFullId());  // start link 1's next
    EXPECT_EQ(b[37 + 8], 4u);                                                    // and its zone
    EXPECT_EQ(fileField::DecodeLE(b.data() + 73, 4), Scen(11).GetFullId());
    // Link 5 has index 0 and outcome 1, so it is entry 1 and begins 90 bytes after the record's
    // scenario id. Its first bonus entry starts at 18, and six entries of 12 bytes fill the link
    // up to 90.
    const size_t link5 = 73 + 4 + 90 * 1;  // record 0, entry 1
    EXPECT_EQ(fileField::DecodeLE(b.data() + link5 + 4, 4), Scen(12).GetFullId());
    EXPECT_EQ(b[link5 + 12], 9u);  // zone
    EXPECT_EQ(b[link5 + 13], 2u);  // promotions
    EXPECT_EQ(b[link5 + 17], 1u);  // bonus flag
    EXPECT_EQ(b[link5 + 18], 3u);  // bonus entry 0: number, 3 bytes, class, rarity
    EXPECT_EQ(fileField::DecodeLE(b.data() + link5 + 22, 4), 2u);
    EXPECT_EQ(fileField::DecodeLE(b.data() + link5 + 26, 4), 3u);
    EXPECT_EQ(b[73 + 4 + 16], 1u) << "link 1's refill flag";

    campaign_c read;
    // The target holds five scenarios before it loads a file with two, so a load that overwrote
    // just the first records would leave the third one behind.
    read.SetThisScen(Scen(50));
    for (int i = 1; i < 5; ++i) read.SetThisScen(Scen(static_cast<unsigned short>(50 + i)));
    memoryFile_c in(b);
    ASSERT_EQ(read.LoadCampaign(&in), 1);
    memoryFile_c again;
    ASSERT_EQ(read.SaveCampaign(&again), 1);
    EXPECT_EQ(again.Bytes(), b);
    EXPECT_EQ(read.GetThisScen(2).GetFullId(), 0u) << "a loaded campaign keeps nothing of the one before";
    EXPECT_EQ(read.GetBonusEquipRarity(Scen(11), 5, 0), 3);
}

TEST_F(CampaignTest, ShortOrOversizedFilesAreRefusedAndChangeNothing) {
    TwoScenarios();
    memoryFile_c file;
    ASSERT_EQ(c.SaveCampaign(&file), 1);
    const std::vector<uint8_t> good = file.Bytes();
    campaign_c held;
    held.SetThisScen(Scen(77));
    // The cuts fall before the first byte, just before the scenario count, one byte short of the
    // 73-byte head, right after it, and one byte short of the end. The last one shows that nothing
    // is taken over until the whole file has been read.
    for (size_t cut : {size_t{0}, size_t{20}, size_t{72}, size_t{73}, good.size() - 1}) {
        memoryFile_c in(good);
        in.CutReadsAt(cut);
        EXPECT_EQ(held.LoadCampaign(&in), 0) << cut;
        EXPECT_EQ(held.GetNumScens(), 1);
        EXPECT_EQ(held.GetThisScen(0), Scen(77));
    }
    // A count of 61 is refused before any record is read, even with the
    // bytes there.
    std::vector<uint8_t> tooMany = good;
    tooMany[20] = 61;
    tooMany.resize(campaign_c::FileSize(61), 0);
    memoryFile_c in(tooMany);
    EXPECT_EQ(held.LoadCampaign(&in), 0);
    // The 73 bytes of header and starting links are read first, and the count is checked before
    // the reading goes on to a record.
    EXPECT_EQ(in.Position(), 73u);
    EXPECT_EQ(held.GetThisScen(0), Scen(77));
    // No scenarios at all is a campaign of 73 bytes.
    std::vector<uint8_t> none(good.begin(), good.begin() + 73);
    none[20] = 0;
    memoryFile_c empty(none);
    // This load succeeds and replaces the campaign, so the scenario 77 that survived the refused
    // files is now gone.
    EXPECT_EQ(held.LoadCampaign(&empty), 1);
    EXPECT_EQ(held.GetNumScens(), 0);
}

TEST_F(CampaignTest, ShortWriteFails) {
    TwoScenarios();
    // The writes stop inside the header, exactly between the starting links and the first record,
    // and one byte before the end of the 1521, so a failure in each part must reach the return
    // value.
    for (uint64_t cut : {uint64_t{10}, uint64_t{73}, uint64_t{1520}}) {
        memoryFile_c file;
        file.CutWritesAt(cut);
        EXPECT_EQ(c.SaveCampaign(&file), 0) << cut;
    }
}

}  // namespace
