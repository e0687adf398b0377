// The high-score table: adding a campaign result, the order of the table and
// the high-score file.
#include <gtest/gtest.h>

#include <vector>

#include "campaignHistory_c.h"
#include "highScore_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"

namespace {

// Builds campaign histories with chosen scores and checks how the high-score table ranks, limits,
// saves and reloads them. Data takes one path: Result fills the game's shared campaign history,
// then AddHighScore, which takes no argument, picks the entry up from there, so each add needs its
// own Result call first. Generals shows the resulting order by name, and Saved turns the table
// into bytes so that two states can be compared whole. SetUp resets the game state before it
// empties the table.
class HighScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        stateBuilder_c().ResetAll();
        table.InitHighScores();
    }
    // The game's history after `played` scenarios, the last with that
    // cumulative score; the general's name tells the entries apart.
    static void Result(const char* general, int32_t score, unsigned char played = 1) {
        campaignHistory_c& h = *quorGetPointer_c().CampaignHistory();
        h.InitHistory(objectID_c(XC, Campaign, 0, 1, idStrObject));
        h.SetGeneralName(general);
        h.m_played = played;
        // The last finished scenario sits at index played - 1, so played must be at least 1 here.
        h.m_records[played - 1].cumulativeScore = score;
    }
    std::vector<std::string> Generals() const {
        std::vector<std::string> names;
        for (unsigned char i = 0; i < table.GetNumHighScores(); ++i)
            names.emplace_back(table.GetHighScore(i)->m_generalName);
        return names;
    }
    // The same table written to a file.
    std::vector<uint8_t> Saved() const {
        memoryFile_c file;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(table.SaveHighScores(&file), 1);
        return file.Bytes();
    }
    highScore_c table;
};

TEST_F(HighScoreTest, ResultsGoInBestFirstAndEqualScoresKeepTheirOrder) {
    EXPECT_EQ(table.GetHighScore(0), nullptr);
    const struct {
        const char* general;
        // The three 300s arrive apart: C lands behind A, D (400) then slips in between B and A,
        // and E ends up behind C.
        int32_t score;
    } results[] = {{"A", 300}, {"B", 500}, {"C", 300}, {"D", 400}, {"E", 300}, {"F", 600}};
    for (const auto& r : results) {
        Result(r.general, r.score);
        ASSERT_EQ(table.AddHighScore(), 1);
    }
    EXPECT_EQ(Generals(), (std::vector<std::string>{"F", "B", "D", "A", "C", "E"}));
    // The count itself is one past the last valid index and gives null, as index 0 does on an
    // empty table.
    EXPECT_EQ(table.GetHighScore(table.GetNumHighScores()), nullptr);
    EXPECT_EQ(highScore_c::RankingScore(*table.GetHighScore(0)), 600);
}

TEST_F(HighScoreTest, AFullTableTakesOnlyABetterScoreInPlaceOfTheLast) {
    for (int i = 0; i < 10; ++i) {
        // Scores run 1000, 950 down to 550, and the played counts 1 to 10 give the entries
        // different record counts.
        Result(std::string(1, static_cast<char>('a' + i)).c_str(), 1000 - 50 * i, static_cast<unsigned char>(1 + i));
        ASSERT_EQ(table.AddHighScore(), 1);
    }
    ASSERT_EQ(table.GetNumHighScores(), 10);
    EXPECT_EQ(highScore_c::RankingScore(*table.GetHighScore(9)), 550);
    const std::vector<uint8_t> before = Saved();
    Result("x", 550);
    EXPECT_EQ(table.AddHighScore(), 0) << "equal to the last is not enough";
    EXPECT_EQ(Saved(), before);
    Result("y", 551);
    EXPECT_EQ(table.AddHighScore(), 1);
    EXPECT_EQ(table.GetNumHighScores(), 10);
    EXPECT_EQ(Generals().back(), "y");
    // 975 falls between a (1000) and b (950), so b to i move down one place and y, the last, drops
    // out.
    Result("z", 975);
    ASSERT_EQ(table.AddHighScore(), 1);
    EXPECT_EQ(Generals(), (std::vector<std::string>{"a", "z", "b", "c", "d", "e", "f", "g", "h", "i"}));
    // The entry is the whole history, records and all.
    EXPECT_EQ(table.GetHighScore(1)->GetNumScensPlayed(), 1);
}

TEST_F(HighScoreTest, ScoresAtTheFloorStayWhereTheyAre) {
    Result("low1", -20000);
    table.AddHighScore();
    Result("low2", -10000);
    table.AddHighScore();
    Result("mid", -5);
    table.AddHighScore();
    // low2 has the higher raw score yet stays behind low1: both rank as the same floor value, so
    // order of arrival decides. The floor lies below -5, since mid passes them.
    EXPECT_EQ(Generals(), (std::vector<std::string>{"mid", "low1", "low2"}));
    // A history with nothing finished ranks at 0.
    Result("none", 0);
    // Cleared after Result, which would index before the first record if given 0. A rank of 0 then
    // beats mid's -5.
    quorGetPointer_c().CampaignHistory()->m_played = 0;
    table.AddHighScore();
    EXPECT_EQ(Generals().front(), "none");
}

TEST_F(HighScoreTest, FileRoundTripAndSizes) {
    EXPECT_EQ(Saved(), std::vector<uint8_t>{0}) << "an empty table is one count byte";
    Result("A", 300, 1);
    table.AddHighScore();
    Result("B", 500, 3);
    table.AddHighScore();
    const std::vector<uint8_t> bytes = Saved();
    // An entry's size depends on its scenarios played, and B, the better score, is written first
    // with 3.
    ASSERT_EQ(bytes.size(), 1u + campaignHistory_c::FileSize(3) + campaignHistory_c::FileSize(1));
    EXPECT_EQ(bytes[0], 2u);
    highScore_c read;
    memoryFile_c in(bytes);
    ASSERT_EQ(read.LoadHighScores(&in), 1);
    EXPECT_EQ(read.GetNumHighScores(), 2);
    EXPECT_EQ(std::string(read.GetHighScore(0)->m_generalName), "B");
    memoryFile_c again;
    ASSERT_EQ(read.SaveHighScores(&again), 1);
    EXPECT_EQ(again.Bytes(), bytes);
    memoryFile_c empty(std::vector<uint8_t>{0});
    // Loading replaces what was held: the two entries read earlier are gone.
    ASSERT_EQ(read.LoadHighScores(&empty), 1);
    EXPECT_EQ(read.GetNumHighScores(), 0);
}

TEST_F(HighScoreTest, BadFilesLeaveTheTableAsItWas) {
    for (int i = 0; i < 3; ++i) {
        Result("A", 100 * i);
        table.AddHighScore();
    }
    const std::vector<uint8_t> held = Saved();
    std::vector<uint8_t> eleven = held;
    eleven[0] = 11;
    // Three entries plus eight copies make eleven, so the data agrees with the count byte and only
    // the limit of 10 is exceeded.
    for (int i = 0; i < 8; ++i)
        eleven.insert(eleven.end(), held.begin() + 1, held.begin() + 1 + campaignHistory_c::FileSize(1));
    std::vector<uint8_t> badEntry = held;
    badEntry[1 + 44] = 31;  // the first history's played count
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint64_t cut;
    };
    const Case cases[] = {{"nothing", {}, UINT64_MAX},
                          {"a count of 11", eleven, UINT64_MAX},
                          {"a history of 31 scenarios", badEntry, UINT64_MAX},
                          {"cut in the last entry", held, held.size() - 1}};
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the filled table, so one load can't affect the
        // next.
        highScore_c read = table;
        memoryFile_c in(c.bytes);
        in.CutReadsAt(c.cut);
        EXPECT_EQ(read.LoadHighScores(&in), 0) << c.what;
        memoryFile_c out;
        read.SaveHighScores(&out);
        EXPECT_EQ(out.Bytes(), held) << c.what;
    }
    // A write cut short fails, so the caller keeps the old file.
    memoryFile_c full;
    full.CutWritesAt(held.size() - 1);
    EXPECT_EQ(table.SaveHighScores(&full), 0);
}

}  // namespace
