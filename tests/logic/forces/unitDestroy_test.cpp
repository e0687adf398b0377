// Destroying a unit: status, unit index, leader, event, losses, roster and
// the active unit.
#include <gtest/gtest.h>

#include "kit/rules/eventRecorder.h"
#include "kit/rules/unitsFixture.h"
#include "renderRecords.h"

namespace {

// These tests put one or two units on the map, call DestroyUnit and then read back the things that
// referred to the unit. SetUp plants traces that have to vanish: two roster entries, the active
// unit and an open undo. The argument of DestroyUnit picks the record raised, 0 for the destroy
// record and 1 for the remove record. What becomes of the leader hangs on his own state: killed if
// not wounded, otherwise returned to the pool if it has room.
class DestroyTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        MakeEquipment(21, 2);
        MakeUnit(0, 21, 0, Hex(5, 5));
        PlayerAt(0).m_roster[5] = UnitAt(0).GetUnitUnit();  // a second entry naming it
        Access().GameInfo()->m_activeUnit = UnitAt(0).GetUnitUnit();
        // The undo is opened here so that the first test can see the destruction close it;
        // starting from 0, that check would prove nothing.
        Access().GameInfo()->SetUndoYN(1);
    }
};

TEST_F(DestroyTest, DestroyedUnitLeavesTheGame) {
    // With this flag on the leader, his death is also counted in GetMyAuxKilled, checked below.
    LeaderAt(0).m_flags |= leader_c::flagAux;
    UnitAt(0).m_unitInfo = unit_c::InfoBit(infoSentry);
    eventRecorder_c events;
    UnitAt(0).DestroyUnit(0);
    EXPECT_EQ(UnitAt(0).GetUnitStatus(), statusNone);
    EXPECT_EQ(UnitAt(0).GetUnitInfo(infoSentry), 0);
    EXPECT_EQ(PlayMap().GetUnitID(Hex(5, 5), mediumGround).GetFullId(), 0u);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_DESTROY);
    EXPECT_EQ(events.Events()[0].length, 16u);
    EXPECT_EQ(events.Events()[0].Word(4), 0u);
    // The slot still answers with its unit ID after the destruction, so the record can be matched
    // to it.
    EXPECT_EQ(events.Events()[0].Word(8), UnitAt(0).GetUnitUnit().GetFullId());
    EXPECT_EQ(events.Events()[0].Word(12), 0u);
    // The leader was not wounded: killed.
    EXPECT_EQ(LeaderAt(0).GetActiveYN(), 0);
    const player_c& p = PlayerAt(0);
    EXPECT_EQ(p.GetMyDead(2), 1);
    EXPECT_EQ(p.GetMyAuxKilled(), 1);
    EXPECT_EQ(p.GetScenarioScore(), 0);
    EXPECT_EQ(p.GetUnitID(0).GetFullId(), 0u);
    EXPECT_EQ(p.GetUnitID(5).GetFullId(), 0u);
    EXPECT_EQ(Access().GameInfo()->GetActiveUnit().GetFullId(), 0u);
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 0);
}

TEST_F(DestroyTest, RemovedUnitRaisesTheLongRemoveRecord) {
    Access().GameInfo()->m_activeUnit = objectID_c();
    eventRecorder_c events;
    UnitAt(0).DestroyUnit(1);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_REMOVE_UNIT);
    EXPECT_EQ(events.Events()[0].length, 16u);
    EXPECT_EQ(events.Events()[0].Word(8), UnitAt(0).GetUnitUnit().GetFullId());
    EXPECT_EQ(PlayerAt(0).GetMyAuxKilled(), 0);
}

TEST_F(DestroyTest, WoundedLeaderGoesBackToThePool) {
    leader_c& l = LeaderAt(0);
    l.m_flags |= leader_c::flagWounded;
    stateBuilder_c().Leader(50, 2, 3);
    // Slot 0 of the pool is taken by leader 50, so the first leader to return lands in slot 1 and
    // the second one, below, in slot 2.
    PlayerAt(0).m_leaderPool[0] = quorGetPointer_c::LeaderId(50);
    UnitAt(0).DestroyUnit(0);
    EXPECT_EQ(l.GetActiveYN(), 1);
    EXPECT_EQ(l.GetWoundedYN(), 1);
    EXPECT_EQ(PlayerAt(0).GetLeaderID(1), quorGetPointer_c::LeaderId(0));

    // With special power 32 he is healed at once.
    MakeUnit(1, 21, 0, Hex(6, 6));
    LeaderAt(1).m_flags |= leader_c::flagWounded;
    LeaderAt(1).m_specialPower = static_cast<leaderPowers_e>(32);
    UnitAt(1).DestroyUnit(0);
    EXPECT_EQ(LeaderAt(1).GetActiveYN(), 1);
    EXPECT_EQ(LeaderAt(1).GetWoundedYN(), 0);
    EXPECT_EQ(PlayerAt(0).GetLeaderID(2), quorGetPointer_c::LeaderId(1));
}

TEST_F(DestroyTest, WoundedLeaderWithAFullPoolIsKilled) {
    for (int i = 0; i < kPlayerLeaderSlots; ++i) {
        stateBuilder_c().Leader(100 + i, 2, 3);
        // The IDs from 100 up differ from the unit's own leader, 0, and leave no free slot for
        // him.
        PlayerAt(0).m_leaderPool[i] = quorGetPointer_c::LeaderId(static_cast<unsigned short>(100 + i));
    }
    LeaderAt(0).m_flags |= leader_c::flagWounded;
    UnitAt(0).DestroyUnit(0);
    EXPECT_EQ(LeaderAt(0).GetActiveYN(), 0);
}

TEST_F(DestroyTest, DestroyedReconUnitTakesItsScreenAlong) {
    MakeEquipment(22, class3Recon, 2);
    MakeUnit(1, 22, 0, Hex(20, 20));
    // The screens are built once the recon unit stands on the map; the level of 2 then has
    // something to fall from.
    PlayMap().SetReconScreens(side0);
    ASSERT_EQ(PlayMap().GetScreenLevel(Hex(20, 21), side0), 2);
    UnitAt(1).DestroyUnit(0);
    EXPECT_EQ(PlayMap().GetScreenLevel(Hex(20, 21), side0), 0);
    EXPECT_EQ(PlayerAt(0).GetMyDead(class3Recon), 1);
    // The active unit was another one and stays.
    EXPECT_EQ(Access().GameInfo()->GetActiveUnit(), UnitAt(0).GetUnitUnit());
}

TEST_F(DestroyTest, UnitWithoutOwnerOrLeaderIsStillDestroyed) {
    // Without an owner there is no player to book the loss to, so the class count stays 0, but the
    // status and the record must not depend on it.
    UnitAt(0).m_playerId = objectID_c();
    UnitAt(0).m_leaderId = objectID_c();
    eventRecorder_c events;
    UnitAt(0).DestroyUnit(0);
    EXPECT_EQ(UnitAt(0).GetUnitStatus(), statusNone);
    EXPECT_EQ(events.Count(), 1u);
    EXPECT_EQ(PlayerAt(0).GetMyDead(2), 0);
}

}  // namespace
