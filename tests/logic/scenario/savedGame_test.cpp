// The library's part of a saved game: its size, the game-progress record's
// layout, a byte-exact round trip of a game in progress, and the refusal of
// a part that ends early or holds an impossible campaign history.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "campaignHistory_c.h"
#include "entireMap_c.h"
#include "fileField.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// Saves a small game to memory, wipes or alters it, and loads it back, comparing state hashes and
// raw bytes to see what returned. SaveAll turns the game objects into bytes, WipeAll clears them,
// and LoadGame fills them again from a memoryFile_c whose reads can be cut at a chosen offset. The
// sections lie in the order scenario body, progress record, settings, campaign history and a last
// 1000 bytes, so the offsets used below are sums of the sizes before them. The tests share the
// game objects, so SetUp rebuilds the scenario before each one.
constexpr uint32_t kFixedPart = 173641 + 269 + 7;

// The history is a header of 45 bytes and 81 bytes a record, with one record more than the
// scenarios played, because the next scenario has a record too. With two played that is 45 + 81 x
// 3 = 288, and the whole part is 173917 + 288 + 1000 = 175205 bytes.
uint32_t PartSize(unsigned played) { return kFixedPart + 45 + 81 * (played + 1) + 1000; }

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override { smallScenario::Build(); }

    gamingInfo_c& Game() { return *access.GameInfo(); }
    campaignHistory_c& History() { return *access.CampaignHistory(); }

    // A campaign game in its third turn, half way through player 1's move,
    // two scenarios into its campaign.
    void GameInProgress() {
        stateBuilder_c().CampaignGame(true).Seed(777);
        History().SetCampaignID(objectID_c(XC, Campaign, 0, 2, idStrObject));
        History().SetDifficulty(-15);
        History().SetNationality(static_cast<countries_e>(2));
        std::strcpy(History().m_generalName, "General Dmitri");
        History().m_records[0].score = 321;
        History().m_records[1].bonusPoints = 55;
        History().m_records[1].zone = 7;
        History().m_played = 2;
        History().m_records[2].scenario = objectID_c(XC, Scenario, 0, 9, idStrObject);
        History().m_records[2].reserved[10] = 0x5A;
        // An ASSERT that fails here leaves only this helper, and the test that called it goes on.
        ASSERT_EQ(Game().NextTurn(), 1);
        ASSERT_EQ(Game().NextPlayer(), 1);
        Game().SetGameTurn(3);
        Game().ActivateUnit(quorGetPointer_c::UnitId(2));
        Game().SetViewingSide(side0);
        Game().SetDifficultyModifier(adjustHarder, static_cast<difficultyModifiers_e>(7), 1);
        Game().SetGameRating(4);
        Game().m_reserved[19] = 0x77;
        // A clear sky while a front is present is a state that loading a scenario file would
        // replace, so it shows whether a saved game keeps its own weather.
        access.ScenInfo()->m_front = skyFront;
        access.ScenInfo()->m_sky = skyClear;
        access.ScenInfo()->m_frontDuration = 2;
        access.Settings()->SetShowTerrainYN(1);
        Game().UpdateEquipSeenYN(42);
        Game().UpdateEquipSeenYN(999);
        stateBuilder_c::UnitAt(2).m_location = coord_t{29, 19};
    }

    std::vector<uint8_t> SaveAll() {
        memoryFile_c file;
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
        // in a function that returns the bytes.
        EXPECT_EQ(Game().SaveGame(&file), 1);
        return file.Bytes();
    }
    // The parts of the state a saved game carries beyond the hashed tables.
    std::vector<uint8_t> Extras() {
        memoryFile_c file;
        History().SaveCampaignHistory(&file);
        access.Settings()->SaveGameSettings(&file);
        std::vector<uint8_t> out = file.Bytes();
        for (unsigned short e = 0; e < kMaxEquipment; ++e)
            out.push_back(static_cast<uint8_t>(Game().GetEquipSeenYN(e)));
        return out;
    }
    // Clears the scenario body, the settings, the history and the equipment flags, so that a
    // section which LoadGame skipped would show as a difference. A test that depends on the random
    // seed sets it itself.
    void WipeAll() {
        smallScenario::WipeScenarioBody();
        *access.Settings() = settings_c();
        History() = campaignHistory_c();
        Game().InitEquipSeen(nullptr);
    }

    quorGetPointer_c access;
};

TEST_F(SavedGameTest, PartSizeFollowsTheCampaignHistory) {
    EXPECT_EQ(SaveAll().size(), PartSize(0));
    // Only the count changes, and the part still grows by 81 x 2 = 162 bytes: the count decides
    // how many records are written, not what they hold.
    History().m_played = 2;
    EXPECT_EQ(SaveAll().size(), PartSize(2));
    memoryFile_c history;
    ASSERT_EQ(History().SaveCampaignHistory(&history), 1);
    EXPECT_EQ(history.Bytes().size(), 288u);
}

TEST_F(SavedGameTest, RecordLayout) {
    GameInProgress();
    memoryFile_c file;
    ASSERT_EQ(Game().SaveGameInfo(&file), 1);
    const std::vector<uint8_t>& b = file.Bytes();
    ASSERT_EQ(b.size(), 269u);
    auto at = [&b](size_t offset, unsigned size) { return fileField::DecodeLE(b.data() + offset, size); };
    EXPECT_EQ(at(0, 4), quorGetPointer_c::PlayerId(1).GetFullId());
    EXPECT_EQ(at(4, 4), quorGetPointer_c::UnitId(2).GetFullId());
    EXPECT_EQ(at(8, 2), 3u);
    EXPECT_EQ(at(10, 4), 1u);           // active side
    EXPECT_EQ(at(14, 4), 0u);           // viewing side
    EXPECT_EQ(at(18, 4), 0xFFFFFFFFu);  // no winner yet
    EXPECT_EQ(at(22, 4), 0xFFFFFFFFu);
    EXPECT_EQ(at(26, 1), 0u);
    EXPECT_EQ(at(27, 4), 1u);
    EXPECT_EQ(at(31, 4), 2u);
    // Modifier-major: modifier 7 of player 1 is entry 7 x 4 + 1.
    EXPECT_EQ(at(35 + 4 * (7 * 4 + 1), 4), 2u);
    EXPECT_EQ(at(35 + 4 * (7 * 4 + 0), 4), 1u);
    EXPECT_EQ(at(243, 2), 4u);
    EXPECT_EQ(at(245, 1), 1u);  // campaign
    EXPECT_EQ(at(246, 1), 0u);
    EXPECT_EQ(at(247, 1), 0u);
    EXPECT_EQ(at(248, 1), 0u);
    EXPECT_EQ(at(268, 1), 0x77u);
}

TEST_F(SavedGameTest, RoundTripIsByteExact) {
    GameInProgress();
    const uint64_t state = GameStateHash();
    const std::vector<uint8_t> extras = Extras();
    const std::vector<uint8_t> saved = SaveAll();
    ASSERT_EQ(saved.size(), PartSize(2));
    const uint32_t seed = access.Random()->GetSeed();

    WipeAll();
    access.Random()->SetSeed(1);
    std::vector<uint8_t> withProgramPart = saved;
    withProgramPart.insert(withProgramPart.end(), 528, 0xAB);  // the main program's part follows
    memoryFile_c in(withProgramPart);
    ASSERT_EQ(Game().LoadGame(&in), 1);
    EXPECT_EQ(in.Position(), saved.size()) << "nothing of the program's part is read";
    access.Random()->SetSeed(seed);  // the seed travels in the program's part
    EXPECT_EQ(GameStateHash(), state);
    EXPECT_EQ(Extras(), extras);
    EXPECT_EQ(SaveAll(), saved);
    EXPECT_EQ(access.ScenInfo()->m_sky, skyClear) << "the weather is kept as saved";
    EXPECT_EQ(History().m_records[2].reserved[10], 0x5A);
}

TEST_F(SavedGameTest, ShortPartFailsAndChangesNothing) {
    GameInProgress();
    const std::vector<uint8_t> saved = SaveAll();
    WipeAll();
    // The game in memory is made different from both the saved and the wiped one, so a load that
    // cleared or filled anything before it failed would change the hash or the extras.
    stateBuilder_c().Player(3, side1);
    History().SetDifficulty(9);
    const uint64_t state = GameStateHash();
    const std::vector<uint8_t> extras = Extras();
    // With a size of 175205, the cut at 173641 falls exactly between body and record, the one at
    // 173917 just before the history, and size - 1000 = 174205 just after its records.
    const uint64_t size = saved.size();
    // In the body, the record, the settings, the history's header and
    // records, and one byte short of the end.
    for (uint64_t cut :
         std::vector<uint64_t>{0, 90000, 173641, 173800, 173912, 173917, 173940, 174000, size - 1000, size - 1}) {
        memoryFile_c in(saved);
        in.CutReadsAt(cut);
        EXPECT_EQ(Game().LoadGame(&in), 0) << cut;
        EXPECT_EQ(GameStateHash(), state) << cut;
        EXPECT_EQ(Extras(), extras) << cut;
    }
}

TEST_F(SavedGameTest, ImpossiblePlayedCountIsRefused) {
    GameInProgress();
    std::vector<uint8_t> saved = SaveAll();
    // The count is the last of the history header's 45 bytes, so it is at 173917 + 44 = 173961.
    const size_t countAt = kFixedPart + 44;
    ASSERT_EQ(saved[countAt], 2);
    // The history has 31 records, numbered 0 to 30, and 31 scenarios played would need a record 31
    // for the next one. Thirty is the largest count that fits.
    saved[countAt] = 31;
    // The file is made long enough for 32 records and the last 1000 bytes, so the refusal comes
    // from the count and not from a read that ran out.
    saved.resize(kFixedPart + 45 + 81 * 32 + 1000, 0);
    WipeAll();
    const uint64_t state = GameStateHash();
    memoryFile_c in(saved);
    EXPECT_EQ(Game().LoadGame(&in), 0);
    EXPECT_EQ(GameStateHash(), state);
}

TEST_F(SavedGameTest, HistoryOfThirtyScenariosKeepsTheRecordAfterThem) {
    History().SetCampaignID(objectID_c(XC, Campaign, 0, 3, idStrObject));
    for (int i = 0; i < campaignHistory_c::kRecords; ++i) History().m_records[i].score = 10 * i;
    History().m_played = 30;
    History().m_records[30].scenario = objectID_c(XC, Scenario, 0, 44, idStrObject);
    memoryFile_c file;
    ASSERT_EQ(History().SaveCampaignHistory(&file), 1);
    ASSERT_EQ(file.Bytes().size(), 45u + 81u * 31);
    // The 31st record stands for the next scenario, level -1.
    EXPECT_EQ(fileField::DecodeLE(file.Bytes().data() + 45 + 81 * 30, 4),
              objectID_c(XC, Scenario, 0, 44, idStrObject).GetFullId());
    EXPECT_EQ(fileField::DecodeLE(file.Bytes().data() + 45 + 81 * 30 + 4, 4), 0xFFFFFFFFu);

    campaignHistory_c read;
    memoryFile_c in(file.Bytes());
    ASSERT_EQ(read.LoadCampaignHistory(&in), 1);
    EXPECT_EQ(in.Position(), file.Bytes().size());
    EXPECT_EQ(read.GetNumScensPlayed(), 30);
    EXPECT_EQ(read.GetScore(29), 290);
    EXPECT_EQ(read.m_records[30].scenario, History().m_records[30].scenario);
    read.SetScore(5);  // no record left to set
    EXPECT_EQ(read.GetScore(30), 0);
}

TEST_F(SavedGameTest, HistoryRecordLayoutAndNameEnd) {
    History().m_played = 2;
    History().m_records[2].scenario = objectID_c(XC, Scenario, 0, 12, idStrObject);
    History().m_records[1].zone = 9;
    History().m_records[1].promotions = 4;
    // All 30 characters are set. The load puts a NUL in the last one, which leaves the 29 checked
    // below.
    std::memset(History().m_generalName, 'G', campaignHistory_c::kNameSize);  // no NUL
    memoryFile_c file;
    ASSERT_EQ(History().SaveCampaignHistory(&file), 1);
    const std::vector<uint8_t>& b = file.Bytes();
    ASSERT_EQ(b.size(), 288u);
    const size_t r1 = 45 + 81;
    EXPECT_EQ(b[r1 + 63], 4u);  // promotions
    EXPECT_EQ(b[r1 + 64], 9u);  // the zone, twice
    EXPECT_EQ(b[r1 + 65], 9u);
    EXPECT_EQ(fileField::DecodeLE(b.data() + 45 + 81 * 2, 4), objectID_c(XC, Scenario, 0, 12, idStrObject).GetFullId());

    std::vector<uint8_t> twoZones = b;
    twoZones[r1 + 64] = 3;  // the reader reads both bytes into the zone: the second wins
    campaignHistory_c read;
    memoryFile_c in(twoZones);
    ASSERT_EQ(read.LoadCampaignHistory(&in), 1);
    EXPECT_EQ(read.GetZone(1), 9);
    EXPECT_EQ(read.m_generalName[campaignHistory_c::kNameSize - 1], '\0');
    EXPECT_EQ(std::string(read.m_generalName), std::string(29, 'G'));
}

TEST_F(SavedGameTest, RecordAloneShortReadChangesNothing) {
    GameInProgress();
    memoryFile_c file;
    ASSERT_EQ(Game().SaveGameInfo(&file), 1);
    // Changed after the save, so that 9 means nothing was loaded and 3 means the record was.
    Game().SetGameTurn(9);
    memoryFile_c in(file.Bytes());
    in.CutReadsAt(268);
    EXPECT_EQ(Game().LoadGameInfo(&in), 0);
    EXPECT_EQ(Game().GetGameTurn(), 9);
    memoryFile_c again(file.Bytes());
    // This flag has no byte in the record, so the load must leave the 1 set here.
    Game().m_wasReinforcementsYN = 1;
    ASSERT_EQ(Game().LoadGameInfo(&again), 1);
    EXPECT_EQ(Game().GetGameTurn(), 3);
    EXPECT_EQ(Game().GetWasReinforcementsYN(), 1) << "not part of the record";
}

TEST_F(SavedGameTest, LoadedGameCannotTakeAMoveBack) {
    ASSERT_EQ(Game().NextTurn(), 1);
    unit_c& u = stateBuilder_c::UnitAt(0);
    ASSERT_EQ(Game().ActivateUnit(quorGetPointer_c::UnitId(0)), 1);
    ASSERT_EQ(Game().FillAbortRecord(), 1);
    u.m_location = coord_t{7, 6};  // the move that could be taken back
    // The location was written directly, so the unit map has to be built again to agree with it.
    access.Map()->m_playMap.FillUnitMap();
    const std::vector<uint8_t> saved = SaveAll();
    EXPECT_EQ(saved[173641 + 246], 1u) << "the flag is written as it stands";

    // The undo record is not in the save: it now holds another state of the
    // unit, which a load must not let DoAbort put back.
    u.m_location = coord_t{9, 9};
    // With (9, 9) in the undo record, a DoAbort that still worked after the load would move the
    // unit there instead of leaving it at (7, 6).
    ASSERT_EQ(Game().FillAbortRecord(), 1);
    memoryFile_c in(saved);
    ASSERT_EQ(Game().LoadGame(&in), 1);
    EXPECT_EQ(Game().GetUndoYN(), 0);
    EXPECT_EQ(Game().GetActiveUnit(), quorGetPointer_c::UnitId(0));
    EXPECT_EQ(Game().DoAbort(), 0);
    EXPECT_EQ(u.GetUnitLocation(), (coord_t{7, 6}));

    memoryFile_c record;
    // The load has just cleared the undo flag, so it is set again to see whether LoadGameInfo
    // clears it without the rest of LoadGame.
    ASSERT_EQ(Game().FillAbortRecord(), 1);
    ASSERT_EQ(Game().SaveGameInfo(&record), 1);
    memoryFile_c recordIn(record.Bytes());
    ASSERT_EQ(Game().LoadGameInfo(&recordIn), 1);
    EXPECT_EQ(Game().GetUndoYN(), 0) << "the record alone neither";
}

TEST_F(SavedGameTest, LoadedHistoryReplacesTheRecordsAfterItsCount) {
    GameInProgress();
    // Two scenarios played means that the save carries records 0 to 2. Records 3 and 4, changed
    // below, have no bytes in it, so the load has to set them back to their empty values.
    const std::vector<uint8_t> saved = SaveAll();
    // The history in memory went further (five scenarios) before the load.
    History().m_played = 5;
    History().m_records[3].kills[0] = 9;
    History().m_records[3].kills[1] = 9;
    History().m_records[3].victoryLevel = victoryLow;
    History().m_records[4].score = 77;
    memoryFile_c in(saved);
    ASSERT_EQ(Game().LoadGame(&in), 1);
    EXPECT_EQ(History().GetNumScensPlayed(), 2);
    EXPECT_EQ(History().GetScore(0), 321);
    EXPECT_EQ(History().GetKills(3, 0), 0);
    EXPECT_EQ(History().GetKills(3, 1), 0);
    EXPECT_EQ(History().GetVictoryLevel(3), victoryNone);
    EXPECT_EQ(History().GetScore(4), 0);
}

TEST_F(SavedGameTest, ShortWriteFails) {
    GameInProgress();
    // The cuts fall in the body, the record, the settings, the history header and on the very last
    // byte, so a failed write has to be reported from the first section to the last.
    for (uint64_t cut : std::vector<uint64_t>{100, 173700, 173912, 173950, PartSize(2) - 1}) {
        memoryFile_c out;
        out.CutWritesAt(cut);
        EXPECT_EQ(Game().SaveGame(&out), 0) << cut;
    }
}

}  // namespace
