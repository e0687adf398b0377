// The test kit itself: the memory file's cuts, the recorder and the hash.
#include <gtest/gtest.h>

#include <functional>

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "leader_c.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// Checks the helpers that other rules tests lean on. The memory file is read and written across
// its cuts, and two recorders are nested to see which one gets each event. The state tests use
// GameStateHash as their measure: each listed change must alter it, and ResetAll must bring it
// back. They work on shared tables, so they reset before they take a first hash.
TEST(MemoryFileTest, ReadsStopAtTheCut) {
    memoryFile_c file(std::vector<uint8_t>{1, 2, 3, 4, 5, 6});
    file.CutReadsAt(4);
    uint8_t b[8] = {};
    EXPECT_EQ(file.ReadBytes(b, 3), 3u);
    // The position is 3 and the cut is 4, so min(3, 4 - 3) = 1 byte moves and lands in b[0]; after
    // that nothing is left.
    EXPECT_EQ(file.ReadBytes(b, 3), 1u);
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(file.ReadBytes(b, 3), 0u);
    EXPECT_EQ(file.SeekTo(0, 0), 0);
    // Back at the start, the same 4 bytes can be read again: the cut is a position, not a total of
    // bytes moved.
    EXPECT_EQ(file.ReadBytes(b, 8), 4u);
    EXPECT_EQ(file.SeekTo(-1, 0), -1);
    // Seeks from the end use the real size and not the cut, so this is 6 - 2 = 4.
    EXPECT_EQ(file.SeekTo(-2, 2), 4);
}

TEST(MemoryFileTest, WritesStopAtTheCut) {
    memoryFile_c file;
    file.CutWritesAt(5);
    const uint8_t b[4] = {9, 8, 7, 6};
    EXPECT_EQ(file.WriteBytes(b, 4), 4u);
    // From position 4 only one byte fits before the cut at 5, so the file ends with the 9 that
    // starts the second buffer.
    EXPECT_EQ(file.WriteBytes(b, 4), 1u);
    EXPECT_EQ(file.WriteBytes(b, 4), 0u);
    EXPECT_EQ(file.Bytes(), (std::vector<uint8_t>{9, 8, 7, 6, 9}));
    EXPECT_EQ(file.WriteCalls(), 3u);
}

TEST(EventRecorderTest, RecordersNestAndRestoreTheCallback) {
    eventRecorder_c outer;
    RaiseGameEvent(RenderRecord(RDR_PRELOAD, 8));
    {
        eventRecorder_c inner;
        RaiseGameEvent(RenderRecord(RDR_SET_SEASON, 8));
        ASSERT_EQ(inner.Count(), 1u);
        EXPECT_EQ(inner.Events()[0].code, RDR_SET_SEASON);
    }
    // Both recorders register the same function, so this reaches outer only because the end of
    // inner put gActive back. Outer therefore holds the first and third events.
    RaiseGameEvent(RenderRecord(RDR_UNHIGHLIGHT_TERRAIN, 8));
    ASSERT_EQ(outer.Count(), 2u);
    EXPECT_EQ(outer.Events()[0].code, RDR_PRELOAD);
    EXPECT_EQ(outer.Events()[1].code, RDR_UNHIGHLIGHT_TERRAIN);
}

// A new entry must set a value that differs from what ResetAll leaves, or the hash stays equal and
// the test fails. Terrain(38, 33) is the last cell of the 39 x 34 map, which catches a hash that
// stops short.
TEST(StateHashTest, EveryPartOfTheStateChangesTheHash) {
    quorGetPointer_c access;
    const std::function<void()> changes[] = {
        [] { stateBuilder_c().Terrain(38, 33, 5); },
        [&] { access.Map()->m_scenMap.Cell(0, 0)->m_bits = 1; },
        [&] { access.Map()->m_playMap.Cell(3, 3)->m_continent = 2; },
        [] { stateBuilder_c::EquipmentAt(999).m_maxAmmo = 1; },
        [&] { access.Settings()->SetShowAirYN(1); },
        [] { stateBuilder_c::LeaderAt(559).m_portraitId = objectID_c(5u); },
        [] { stateBuilder_c::PlayerAt(3).m_password[19] = 'x'; },
        [] { stateBuilder_c::UnitAt(59).m_reserved[11] = 1; },
        [&] { access.GameInfo()->m_modifiers[12][3] = adjustHarder; },
        [&] { access.MovePath()->currentSection = 3; },
        [&] { access.Random()->SetSeed(0); },
        [&] { access.ScenInfo()->m_battleGroups[39].focus[2].y = 4; },
        [&] { access.ScenInfo()->m_reserved[78] = 1; },
        [&] { access.CampaignHistory()->m_generalName[0] = 'x'; },
        [&] { access.GameInfo()->UpdateEquipSeenYN(999); },
        [&] { access.Campaign()->m_reserved[15] = 1; },
        [&] { access.HighScore()->m_count = 1; },
        [&] { access.Refuge()->m_units[36].m_reserved[0] = 1; },
        [&] { access.Refuge()->m_leaders[139].m_level = 9; },
        [&] { access.Refuge()->m_player.m_scenLeaders = 3; },
        [&] { access.Refuge()->m_protoReward = objectID_c(7u); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // Each change is judged alone, without the ones before it.
        stateBuilder_c().ResetAll();
        const uint64_t before = GameStateHash();
        // Hashing twice shows that the hash repeats for the same state and that taking it changes
        // nothing it covers.
        EXPECT_EQ(GameStateHash(), before);
        changes[i]();
        EXPECT_NE(GameStateHash(), before) << "change " << i;
    }
}

TEST(StateBuilderTest, ResetAllRestoresTheStartUpState) {
    quorGetPointer_c access;
    stateBuilder_c().ResetAll();
    const uint64_t clean = GameStateHash();
    // Dirties the tables through the builder first, then through direct calls for state it has no
    // setter for.
    stateBuilder_c()
        .FlatMap(3, 100)
        .Player(2, side1, true)
        .Equipment(7, 8)
        .Leader(9, 8, 4)
        .Unit(5, 7, 9, 2, {4, 4})
        .Owner(4, 4, 2, side1)
        .Seed(31)
        .CampaignGame(true);
    access.CampaignHistory()->m_played = 2;
    access.GameInfo()->UpdateEquipSeenYN(7);
    access.Campaign()->SetThisScen(objectID_c(XC, Scenario, 0, 4, idStrObject));
    access.HighScore()->AddHighScore();
    access.Refuge()->EnterRefuge();
    SetMultiPlayerTurn0(1);
    // Without this, the final comparison could pass although nothing had been changed.
    EXPECT_NE(GameStateHash(), clean);
    EXPECT_NE(access.Unit(quorGetPointer_c::UnitId(5), 0), nullptr);
    // Unit 5 points to equipment 7, which was built with class 8, so this follows the link from
    // one table to the other.
    EXPECT_EQ(access.Unit(quorGetPointer_c::UnitId(5), 0)->GetUnitEquipClass(), 8);
    EXPECT_EQ(access.Unit(quorGetPointer_c::UnitId(5), 0)->IsAirUnitYN(), 1);
    stateBuilder_c().ResetAll();
    EXPECT_EQ(GameStateHash(), clean);
}

}  // namespace
