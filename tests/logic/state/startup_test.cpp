// The game state as static initialisation leaves it. This binary changes
// nothing, so every test sees the start-up state.
#include <gtest/gtest.h>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// A cleared record is not all zeros: a leader starts with 2 actions and 200 experience, equipment
// with 100 ammunition. Each table is read with 1 as the second argument, since its records are not
// in use yet.
TEST(StartupTest, TablesHoldTheirClearedRecords) {
    quorGetPointer_c access;
    for (unsigned short i = 0; i < kMaxUnits; ++i) {
        unit_c* unit = access.Unit(quorGetPointer_c::UnitId(i), 1);
        // This has to stop the test, because the next lines go through the pointer.
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetUnitStatus(), statusNone);
        EXPECT_EQ(unit->GetUnitUnit().GetFullId(), 0u);
        // The same id asked for with 0 gives null, since a unit with statusNone counts as a free
        // slot.
        EXPECT_EQ(access.Unit(quorGetPointer_c::UnitId(i), 0), nullptr);
    }
    for (unsigned short i = 0; i < kMaxLeaders; ++i) {
        leader_c* leader = access.Leader(quorGetPointer_c::LeaderId(i), 1);
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->GetActiveYN(), 0);
        EXPECT_EQ(leader->GetActionMax(), 2);
        EXPECT_EQ(leader->GetExperience(), 200);
        EXPECT_EQ(leader->GetNationatility(), 4);
    }
    for (unsigned short i = 0; i < kMaxPlayers; ++i) {
        player_c* player = access.Player(quorGetPointer_c::PlayerId(i), 1);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetActive(), 0);
        EXPECT_EQ(player->GetSide(), sideNone);
        EXPECT_EQ(player->GetLeaderQuality(), 100);
        EXPECT_EQ(player->GetStanceAttackYN(), 1);
        // Each player knows its own index, so the table cannot be filled with copies of one
        // identical record.
        EXPECT_EQ(player->WhatPlayerAmI(), i);
    }
    for (unsigned short i = 0; i < kMaxEquipment; ++i) {
        equipment_c* e = access.Equip(quorGetPointer_c::EquipId(i), 1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->IsActiveYN(), 0);
        EXPECT_EQ(e->GetMaxAmmo(), 100);
        EXPECT_EQ(e->GetNation(), 4);
    }
}

// The generator starts unseeded at 0, and the map already has a size of 39 by 34 before any
// scenario is loaded.
TEST(StartupTest, SingleObjectsHoldTheirDefaults) {
    quorGetPointer_c access;
    EXPECT_EQ(access.Random()->GetSeed(), 0u);
    EXPECT_EQ(access.Random()->GetSeededYN(), 0);
    EXPECT_EQ(access.Settings()->HiddenOnYN(), 1);
    EXPECT_EQ(access.Settings()->ShowAirYN(), 0);
    unsigned short width = 0, height = 0;
    access.Map()->m_artMap.GetMapSize(&width, &height);
    EXPECT_EQ(width, 39);
    EXPECT_EQ(height, 34);
    EXPECT_EQ(access.GameInfo()->GetGameTurn(), 0);
    EXPECT_EQ(access.GameInfo()->GetActiveSide(), sideNone);
    EXPECT_EQ(access.GameInfo()->GetMostCommonLeaderClass(), 1);
    EXPECT_EQ(access.GameInfo()->GetDifficultyModifier(12, 3), adjustNeutral);
    EXPECT_STREQ(access.ScenInfo()->m_artName, "dummy");
    EXPECT_EQ(access.ScenInfo()->m_totalTurns, 10);
    // Id 0 stands for no unit, so the list of revealed units starts out empty.
    for (const objectID_c& id : access.MovePath()->revealed) EXPECT_EQ(id.GetFullId(), 0u);
    // Until a callback is set, raised records are dropped.
    EXPECT_EQ(access.GetCallback(), nullptr);
}

// Two accessors must lead to the same objects, since code makes a quorGetPointer_c wherever it
// needs one and expects to see changes made through another. The last line checks this for an
// object held inside the map.
TEST(StartupTest, SingleObjectsAreNeverNullAndShared) {
    quorGetPointer_c one, two;
    EXPECT_EQ(one.Map(), two.Map());
    EXPECT_NE(one.Combat(), nullptr);
    EXPECT_NE(one.Refuge(), nullptr);
    EXPECT_NE(one.Campaign(), nullptr);
    EXPECT_NE(one.CampaignHistory(), nullptr);
    EXPECT_NE(one.TfAi(), nullptr);
    EXPECT_NE(one.HighScore(), nullptr);
    EXPECT_EQ(one.ScenInfo(), two.ScenInfo());
    EXPECT_EQ(&one.Map()->m_playMap, &two.Map()->m_playMap);
}

}  // namespace
