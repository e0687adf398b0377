/*
 * These tests check the game state that quorGetPointer_c gives access to: lookups by id, the
 * searches for a free slot, the full reset, the rebuilding of the unit map and the delivery of
 * raised records. A test fills the tables through stateBuilder_c, makes one call through the
 * accessor, and then reads the records directly to see what the call did. The tables are shared
 * and outlive a test, so the fixture clears them first. Where a call must leave the game alone,
 * GameStateHash is compared before and after it.
 */
#include <gtest/gtest.h>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "gameEvent.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

class GameStateTest : public ::testing::Test {
protected:
    // Without this, units or leaders left by the previous test would fill slots that the next one
    // expects to be free.
    void SetUp() override { stateBuilder_c().ResetAll(); }
    quorGetPointer_c access;
};

// The second argument of a lookup decides about records not in use: 0 answers null for them, 1
// hands them out anyway. A wrong type, a wrong string or an index past the table gives null with
// either value.
TEST_F(GameStateTest, AccessorChecksTypeStringRangeAndUse) {
    // The last slot of each table is filled (999, 3, 559 and 59), so that the cases can set the
    // last valid index against the first one past it.
    stateBuilder_c().Equipment(999, 1).Player(3, side1).Leader(559, 1, 3).Equipment(5, 2).Unit(59, 5, 559, 3, {2, 2});
    struct Case {
        const char* what;
        void* got;
        void* want;
    };
    unit_c* unit59 = &stateBuilder_c::UnitAt(59);
    // Nothing was put into unit 0, so it stands for the empty record that a lookup with 1 still
    // returns.
    unit_c* unit0 = &stateBuilder_c::UnitAt(0);
    // The ids are packed by hand so that the packing helpers are not tested against themselves.
    // The index counts in steps of 32: unit 59 adds 1888, or 0x760, giving 0x66000760. Adding 3
    // changes nothing in the lookup, while adding 4 makes it string 1, which is refused. Slot 2048
    // is tried because 2048 x 32 is 0x10000, which spills out of the low 16 bits and would look
    // like slot 0 if it were packed unchecked.
    const Case cases[] = {
        {"unit in use", access.Unit(objectID_c(0x66000000u + 32 * 59), 0), unit59},
        {"unit, owner 0", access.Unit(objectID_c(0x06000000u + 32 * 59), 0), unit59},
        {"unit, group and unused bits", access.Unit(objectID_c(0x66FF0000u + 32 * 59 + 3), 0), unit59},
        {"unit, string 1", access.Unit(objectID_c(0x66000000u + 32 * 59 + 4), 1), nullptr},
        {"unit 60", access.Unit(objectID_c(0x66000000u + 32 * 60), 1), nullptr},
        {"empty unit", access.Unit(objectID_c(0x66000000u), 0), nullptr},
        {"empty unit, any", access.Unit(objectID_c(0x66000000u), 1), unit0},
        {"leader id as unit", access.Unit(objectID_c(0x62000000u + 32 * 59), 1), nullptr},
        {"equip 999", access.Equip(objectID_c(0x24000000u + 32 * 999), 0), &stateBuilder_c::EquipmentAt(999)},
        {"equip 1000", access.Equip(objectID_c(0x24000000u + 32 * 1000), 1), nullptr},
        {"inactive equip", access.Equip(objectID_c(0x24000000u + 32 * 998), 0), nullptr},
        {"leader 559", access.Leader(objectID_c(0x62000000u + 32 * 559), 0), &stateBuilder_c::LeaderAt(559)},
        {"leader 560", access.Leader(objectID_c(0x62000000u + 32 * 560), 1), nullptr},
        {"inactive leader", access.Leader(objectID_c(0x62000000u), 0), nullptr},
        {"player 3", access.Player(objectID_c(0x63000000u + 32 * 3), 0), &stateBuilder_c::PlayerAt(3)},
        {"player 4", access.Player(objectID_c(0x63000000u + 32 * 4), 1), nullptr},
        {"unused player", access.Player(objectID_c(0x63000000u), 0), nullptr},
        {"no id", access.Player(objectID_c(), 1), nullptr},
        {"player in slot 3", access.PlayerInSlot(3), &stateBuilder_c::PlayerAt(3)},
        {"unused player in slot 0", access.PlayerInSlot(0), nullptr},
        {"unused player in slot 0, any", access.PlayerInSlot(0, 1), &stateBuilder_c::PlayerAt(0)},
        {"slot 4", access.PlayerInSlot(4, 1), nullptr},
        {"slot -1", access.PlayerInSlot(-1, 1), nullptr},
        {"slot 2048", access.PlayerInSlot(2048, 1), nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Slot 0 holds a unit on the map and slot 1 one that is only ready, and both count as taken, so
// the answer is slot 2.
TEST_F(GameStateTest, FindEmptyUnitSlotFindsTheFirstFreeSlotWithoutChangingIt) {
    stateBuilder_c().Unit(0, 1, -1, -1, {1, 1}).Unit(1, 1, -1, -1, {1, 2}, statusReady);
    const uint64_t before = GameStateHash();
    EXPECT_EQ(access.FindEmptyUnitSlot(), quorGetPointer_c::UnitId(2));
    EXPECT_EQ(access.FindEmptyUnitSlot().GetOwner(), XC);
    EXPECT_EQ(GameStateHash(), before);
    // An exited unit still occupies its slot. With every slot in that status there is nothing to
    // offer, and the answer is the id 0.
    for (int i = 0; i < kMaxUnits; ++i) stateBuilder_c::UnitAt(i).m_status = statusExited;
    EXPECT_EQ(access.FindEmptyUnitSlot().GetFullId(), 0u);
}

// Unlike the unit search, this one writes: the free slot is put back to its defaults before its id
// is returned. The active leader in slot 0 must keep its 5 actions.
TEST_F(GameStateTest, FindEmptyLeaderSlotResetsTheSlotItReturns) {
    stateBuilder_c().Leader(0, 3, 5);
    leader_c& second = stateBuilder_c::LeaderAt(1);
    second.m_level = 7;  // inactive but not cleared
    second.SetName("Stale");
    const objectID_c found = access.FindEmptyLeaderSlot();
    EXPECT_EQ(found, quorGetPointer_c::LeaderId(1));
    EXPECT_EQ(second.GetActionMax(), 2);
    char name[leader_c::kNameSize];
    second.GetName(name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(stateBuilder_c::LeaderAt(0).GetActionMax(), 5);
}

// With no free slot there is nothing to reset, so the call must answer 0 without clearing an
// active leader on the way.
TEST_F(GameStateTest, FindEmptyLeaderSlotWithAllActiveChangesNothing) {
    for (int i = 0; i < kMaxLeaders; ++i) stateBuilder_c().Leader(i, 1, 3);
    const uint64_t before = GameStateHash();
    EXPECT_EQ(access.FindEmptyLeaderSlot().GetFullId(), 0u);
    EXPECT_EQ(GameStateHash(), before);
}

TEST_F(GameStateTest, InitEverythingClearsTheGameAndRebuildsTheUnitIndex) {
    stateBuilder_c().Equipment(3, 8).Player(0, side0).Leader(4, 1, 6).Unit(2, 3, 4, 0, {5, 5}).Owner(5, 5, 0, side0);
    entireMap_c* map = access.Map();
    map->m_playMap.Cell(6, 6)->m_flags = playHex_c::flagCaptured | playHex_c::flagDamaged;
    // No unit record stands behind this entry, so a map rebuilt from the unit table has to lose
    // it.
    map->m_playMap.Cell(7, 7)->m_unit[mediumGround] = quorGetPointer_c::UnitId(9);
    access.ScenInfo()->m_totalTurns = 3;
    access.Random()->SetSeed(77);

    access.InitEverything();

    EXPECT_EQ(stateBuilder_c::UnitAt(2).GetUnitStatus(), statusNone);
    EXPECT_EQ(stateBuilder_c::LeaderAt(4).GetActiveYN(), 0);
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetActive(), 0);
    objectID_c owner;
    side_e side;
    map->m_scenMap.GetOwnership({5, 5}, &owner, &side);
    EXPECT_EQ(owner.GetFullId(), 0u);
    // The hex was given to side0 above, so side1 here can only come from the reset.
    EXPECT_EQ(side, side1);
    EXPECT_EQ(map->m_playMap.Cell(6, 6)->m_flags, 0);
    EXPECT_EQ(map->m_playMap.Cell(7, 7)->m_unit[mediumGround].GetFullId(), 0u);
    EXPECT_EQ(access.ScenInfo()->m_totalTurns, 10);
    // Equipment and the generator are not part of a game.
    EXPECT_EQ(stateBuilder_c::EquipmentAt(3).IsActiveYN(), 1);
    EXPECT_EQ(access.Random()->GetSeed(), 77u);
}

// Units 0 and 1 share a hex and differ in their equipment, which decides the layer each one lands
// in. Unit 2 is ready but not placed, so its hex stays empty. Unit 3 stands on a hex that has a
// cell yet counts as off the map, and unit 4 lies far outside, where a write would miss the grid.
TEST_F(GameStateTest, FillUnitMapPutsAirUnitsInTheAirAndSkipsOffMapLocations) {
    stateBuilder_c()
        .Equipment(1, 1)
        .Equipment(2, 9)
        .Unit(0, 1, -1, -1, {3, 3})
        .Unit(1, 2, -1, -1, {3, 3})
        .Unit(2, 1, -1, -1, {4, 4}, statusReady)
        .Unit(3, 1, -1, -1, {1, 33})
        .Unit(4, 1, -1, -1, {500, 2});
    playMap_c& play = access.Map()->m_playMap;
    play.FillUnitMap();
    EXPECT_EQ(play.GetUnitID({3, 3}, mediumGround), quorGetPointer_c::UnitId(0));
    EXPECT_EQ(play.GetUnitID({3, 3}, mediumAir), quorGetPointer_c::UnitId(1));
    EXPECT_EQ(play.GetUnitID({4, 4}, mediumGround).GetFullId(), 0u);
    EXPECT_EQ(play.Cell(1, 33)->m_unit[mediumGround].GetFullId(), 0u);
}

TEST_F(GameStateTest, EventsAreZeroFilledAndReachTheCallbackInOrder) {
    eventRecorder_c recorder;
    RenderRecord move(RDR_MOVE, 52);
    move.SetId(8, quorGetPointer_c::UnitId(7));
    RaiseGameEvent(move);
    RenderRecord box(RDR_BOX_MESSAGE, 20);
    box.SetWord(8, 0x210201C4u);
    box.SetWord(20, 0xDEADBEEFu);  // past the record: ignored
    RaiseGameEvent(box);
    ASSERT_EQ(recorder.Count(), 2u);
    const recordedEvent_t& first = recorder.Events()[0];
    EXPECT_EQ(first.code, RDR_MOVE);
    EXPECT_EQ(first.length, 52u);
    EXPECT_EQ(first.Word(4), 0u);
    EXPECT_EQ(first.Word(8), quorGetPointer_c::UnitId(7).GetFullId());
    // The id fills bytes 8 to 11 and nothing else was set, so the remaining 40 bytes of the 52
    // must be zero.
    for (uint32_t offset = 12; offset < 52; ++offset) EXPECT_EQ(first.bytes[offset], 0) << offset;
    const recordedEvent_t& second = recorder.Events()[1];
    EXPECT_EQ(second.code, RDR_BOX_MESSAGE);
    EXPECT_EQ(second.length, 20u);
    EXPECT_EQ(second.Word(8), 0x210201C4u);
    EXPECT_EQ(second.Word(16), 0u);
}

// The callback is cleared first so that the end of the inner block can be checked: the recorder
// installs itself while it lives and puts back what it found, here null. A callback left behind
// would point at a recorder that is gone.
TEST_F(GameStateTest, EventsWithoutACallbackAreDropped) {
    quorGetPointer_c().SetCallback(nullptr);
    RaiseGameEvent(RenderRecord(RDR_DESTROY, 16));  // dropped, not called through a null pointer
    {
        eventRecorder_c recorder;
        EXPECT_NE(quorGetPointer_c().GetCallback(), nullptr);
    }
    EXPECT_EQ(quorGetPointer_c().GetCallback(), nullptr);
}

}  // namespace
