// The scenario body in files: its two sizes, byte-exact round trips, what a
// scenario file resets and a saved game keeps, and the refusal of a short or
// unsafe body without any change to the game.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "leader_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

class ScenFileTest : public ::testing::Test {
protected:
    void SetUp() override { smallScenario::Build(); }

    std::vector<uint8_t> Save(signed char savedGameYN) {
        memoryFile_c file;
        EXPECT_EQ(access.ScenInfo()->SaveScenario(&file, savedGameYN), 1);
        return file.Bytes();
    }
    signed char Load(const std::vector<uint8_t>& bytes, signed char savedGameYN, uint64_t cut = UINT64_MAX) {
        memoryFile_c file(bytes);
        file.CutReadsAt(cut);
        return access.ScenInfo()->LoadScenario(&file, savedGameYN);
    }

    quorGetPointer_c access;
};

TEST_F(ScenFileTest, BodySizes) {
    EXPECT_EQ(Save(0).size(), 171401u);
    EXPECT_EQ(Save(1).size(), 173641u);
    EXPECT_EQ(scenInfo_c::kHeaderSize + 560u * 136 + 4u * 1611 + 1326u * 40 + 1326u * 22 + 60u * 83, 171401u);
}

TEST_F(ScenFileTest, ScenarioFileRoundTripIsExact) {
    const uint64_t built = GameStateHash();
    const std::vector<uint8_t> file = Save(0);
    smallScenario::WipeScenarioBody();
    ASSERT_NE(GameStateHash(), built);
    ASSERT_EQ(Load(file, 0), 1);
    EXPECT_EQ(GameStateHash(), built);
    EXPECT_EQ(Save(0), file);
}

TEST_F(ScenFileTest, SavedBodyKeepsPortraitsAndOriginalOwners) {
    stateBuilder_c::LeaderAt(3).m_portraitId = objectID_c(0x6B000060u);
    // A hex of player 1 taken by player 0.
    scenarioHex_c* taken = access.Map()->m_scenMap.Cell(25, 12);
    taken->SetOwnership(quorGetPointer_c::PlayerId(0), side0);
    const uint64_t state = GameStateHash();

    const std::vector<uint8_t> saved = Save(1);
    smallScenario::WipeScenarioBody();
    ASSERT_EQ(Load(saved, 1), 1);
    EXPECT_EQ(GameStateHash(), state);
    EXPECT_EQ(stateBuilder_c::LeaderAt(3).GetPortraitID().GetFullId(), 0x6B000060u);
    EXPECT_EQ(taken->m_originalOwner, quorGetPointer_c::PlayerId(1));
    EXPECT_EQ(Save(1), saved);

    // The same map as a scenario file starts with every hex held by its
    // original owner, and leaves the portraits in the table alone.
    stateBuilder_c::LeaderAt(3).m_portraitId = objectID_c(0x6B000080u);
    ASSERT_EQ(Load(Save(0), 0), 1);
    EXPECT_EQ(taken->m_originalOwner, quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(stateBuilder_c::LeaderAt(3).GetPortraitID().GetFullId(), 0x6B000080u);
}

TEST_F(ScenFileTest, LoadingStartsTheGameProgress) {
    gamingInfo_c* game = access.GameInfo();
    const std::vector<uint8_t> file = Save(0);
    game->SetGameTurn(4);
    game->m_scenOverYN = 1;
    game->SetActivePlayerID(quorGetPointer_c::PlayerId(1));
    ASSERT_EQ(Load(file, 0), 1);
    EXPECT_EQ(game->GetGameTurn(), 0);
    EXPECT_EQ(game->GetScenOverYN(), 0);
    EXPECT_EQ(game->GetActivePlayer().GetFullId(), 0u);
    EXPECT_EQ(game->GetWinningSide(), sideNone);
}

TEST_F(ScenFileTest, WeatherIsSetUpForAScenarioAndKeptForASavedGame) {
    scenInfo_c* s = access.ScenInfo();
    s->m_front = skyFront;
    s->m_sky = skyClear;  // a break in a front, as a turn may leave it
    s->m_frontDuration = 3;
    const std::vector<uint8_t> scenario = Save(0);
    const std::vector<uint8_t> saved = Save(1);

    ASSERT_EQ(Load(scenario, 0), 1);
    EXPECT_EQ(s->m_sky, skyFront);
    EXPECT_EQ(s->m_front, skyFront);

    ASSERT_EQ(Load(saved, 1), 1);
    EXPECT_EQ(s->m_sky, skyClear);
    EXPECT_EQ(s->m_front, skyFront);
    EXPECT_EQ(s->GetDuration(), 3);
}

TEST_F(ScenFileTest, ShortBodyFailsAndChangesNothing) {
    const std::vector<uint8_t> file = Save(0);
    const std::vector<uint8_t> saved = Save(1);
    stateBuilder_c().ResetAll().Player(2, side0);
    const uint64_t before = GameStateHash();
    // One byte short fails in the last unit record; the other cuts fall in
    // the header, the leaders, the players, the play map and the scenario map.
    for (uint64_t cut : {171400ull, 0ull, 1604ull, 1605ull, 50000ull, 82000ull, 100000ull, 150000ull}) {
        EXPECT_EQ(Load(file, 0, cut), 0) << cut;
        EXPECT_EQ(GameStateHash(), before) << cut;
    }
    EXPECT_EQ(Load(saved, 1, 173640), 0);
    EXPECT_EQ(Load(file, 1), 0) << "a scenario file is too short for a saved body";
    EXPECT_EQ(GameStateHash(), before);
}

TEST_F(ScenFileTest, UnsafeArtNameRefusesTheBody) {
    std::vector<uint8_t> file = Save(0);
    std::memcpy(file.data() + 16, "../../etc\0", 10);
    stateBuilder_c().ResetAll();
    const uint64_t before = GameStateHash();
    EXPECT_EQ(Load(file, 0), 0);
    EXPECT_EQ(GameStateHash(), before);
}

TEST_F(ScenFileTest, ShortWriteFails) {
    for (uint64_t cut : {100ull, 1605ull, 100000ull, 171400ull}) {
        memoryFile_c out;
        out.CutWritesAt(cut);
        EXPECT_EQ(access.ScenInfo()->SaveScenario(&out, 0), 0) << cut;
    }
}

TEST_F(ScenFileTest, HeaderAloneReadsTheStartOfABody) {
    const std::vector<uint8_t> file = Save(1);
    scenInfo_c header;
    memoryFile_c in(file);
    ASSERT_EQ(header.LoadScenInfo(&in), 1);
    char name[21];
    header.GetMapArtName(name, 21);
    EXPECT_STREQ(name, "SmallBattle");
    EXPECT_EQ(header.GetTotalTurns(), smallScenario::kTotalTurns);
}

}  // namespace
