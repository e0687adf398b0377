// The turn sequence: player order with wrap and defeated players, the end of
// the scenario at the turn limit, reinforcements arriving, air units without
// ammunition, the active unit and the undo of a move.
#include <gtest/gtest.h>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderCommandCode.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

// Plays whole turns of a small two-sided scenario and checks who moves, what arrives, what is
// taken away and what the display is told. NextTurn opens a turn and makes its first player
// active; NextPlayer then ends the current player's turn and returns 0 once nobody is left to
// move. The fixture rebuilds the scenario and seeds the dice before a test runs, and everything
// reaches the same game state through one quorGetPointer_c or the static accessors of
// stateBuilder_c. A unit placed by hand is seen by map lookups after FillUnitMap, so that call
// comes before the turn is advanced. Events reach an eventRecorder_c that is alive at the time.
class TurnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        smallScenario::Build();
        stateBuilder_c().Seed(1234);
    }

    gamingInfo_c& Game() { return *access.GameInfo(); }
    scenInfo_c& Scenario() { return *access.ScenInfo(); }
    int ActiveSlot() { return Game().GetActivePlayer().GetID(); }
    // Four players: 0 and 2 on side 0, 1 and 3 on side 1, each with a unit on
    // the map.
    void FourPlayers() {
        stateBuilder_c().Player(2, side0).Player(3, side1, true);
        // The third argument is the leader's slot, as the armour test further down shows; -1 gives
        // this unit none.
        stateBuilder_c().Unit(20, smallScenario::kInfantry, -1, 2, coord_t{6, 20});
        stateBuilder_c().Unit(21, smallScenario::kInfantry, -1, 3, coord_t{34, 6});
        smallScenario::AddToRoster(2, 20);
        smallScenario::AddToRoster(3, 21);
    }
    // Filters the recorded events by code and keeps their order, so a test can count one kind of
    // event without caring what else was sent.
    std::vector<recordedEvent_t> EventsOf(const eventRecorder_c& rec, uint32_t code) {
        std::vector<recordedEvent_t> out;
        for (const recordedEvent_t& e : rec.Events())
            if (e.code == code) out.push_back(e);
        return out;
    }

    quorGetPointer_c access;
};

TEST_F(TurnsTest, FindActivePlayerWrapsFromTheLastSlot) {
    FourPlayers();
    // The active player is set directly, which leaves the had-turn flags as they are. The search
    // starts after this slot: from 3 it passes 0 (has moved) and 1 (defeated) and stops at 2.
    Game().m_activePlayer = quorGetPointer_c::PlayerId(3);
    stateBuilder_c::PlayerAt(0).SetHadTurn(1);
    stateBuilder_c::PlayerAt(1).SetDefeatedYN(1);
    ASSERT_EQ(Game().FindActivePlayer(0), 1);
    EXPECT_EQ(ActiveSlot(), 2);
    EXPECT_EQ(Game().GetActiveSide(), side0);

    // From slot 3 the search runs 0, 1, 2, 3: slot 3 itself comes last.
    Game().m_activePlayer = quorGetPointer_c::PlayerId(3);
    // With 2 marked as well, slots 0, 1 and 2 all fail, so the wrap comes back to 3, which has not
    // had its turn.
    stateBuilder_c::PlayerAt(2).SetHadTurn(1);
    ASSERT_EQ(Game().FindActivePlayer(0), 1);
    EXPECT_EQ(ActiveSlot(), 3);

    // Now no slot qualifies. The 0 returned is the sign of failure; the active player must not be
    // cleared or moved on.
    stateBuilder_c::PlayerAt(3).SetHadTurn(1);
    EXPECT_EQ(Game().FindActivePlayer(0), 0);
    EXPECT_EQ(ActiveSlot(), 3) << "nothing changes when nobody qualifies";
}

TEST_F(TurnsTest, FindActivePlayerFromTheFirstPlayer) {
    FourPlayers();
    Scenario().SetFirstPlayer(2);
    // An argument of 1 starts at the scenario's first player and includes that slot, where 0
    // starts behind the active player.
    ASSERT_EQ(Game().FindActivePlayer(1), 1);
    EXPECT_EQ(ActiveSlot(), 2);
    // A first player from a file above 3 counts as slot 0.
    Scenario().m_firstPlayer = 9;
    ASSERT_EQ(Game().FindActivePlayer(1), 1);
    EXPECT_EQ(ActiveSlot(), 0);
}

TEST_F(TurnsTest, TurnOrderSkipsADefeatedPlayerAndWraps) {
    FourPlayers();
    Scenario().SetFirstPlayer(2);
    stateBuilder_c::PlayerAt(1).SetDefeatedYN(1);
    std::vector<int> order;
    // NextTurn has already made the first player active, so its slot is recorded before the loop
    // asks for the next one.
    ASSERT_EQ(Game().NextTurn(), 1);
    EXPECT_EQ(Game().GetGameTurn(), 1);
    order.push_back(ActiveSlot());
    while (Game().NextPlayer()) order.push_back(ActiveSlot());
    // Starting at 2 the order runs 3, wraps to 0, passes over the defeated 1 and ends, because 2
    // has had its turn.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 0}));
    for (int slot : {0, 2, 3}) EXPECT_EQ(stateBuilder_c::PlayerAt(slot).GetHadTurn(), 1) << slot;
    // A defeated player is passed over without being marked, so its flag says nothing about
    // whether the turn is complete.
    EXPECT_EQ(stateBuilder_c::PlayerAt(1).GetHadTurn(), 0);

    // The next turn clears the flags and starts again from the first player.
    ASSERT_EQ(Game().NextTurn(), 1);
    EXPECT_EQ(ActiveSlot(), 2);
    // Player 0 moves last in this order, so its flag can be 0 here only because the new turn
    // cleared it.
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetHadTurn(), 0);
}

TEST_F(TurnsTest, DateAdvancesEachTurnAndTheLastTurnEndsTheScenario) {
    for (int turn = 1; turn <= smallScenario::kTotalTurns; ++turn) {
        ASSERT_EQ(Game().NextTurn(), 1) << turn;
        // The scenario starts on day 5 and the date moves as a turn opens: turn 1 is already day
        // 6.
        EXPECT_EQ(Scenario().GetDay(), 5 + turn);
        // The body is empty because NextPlayer does the work; the loop uses up the remaining
        // players so that the next NextTurn opens a new turn.
        while (Game().NextPlayer()) {
        }
    }
    EXPECT_EQ(Game().GetScenOverYN(), 0);
    // The call after the last turn still raises the turn counter, to kTotalTurns + 1, but returns
    // 0, sets the scenario-over flag and leaves the date alone.
    EXPECT_EQ(Game().NextTurn(), 0);
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    EXPECT_EQ(Game().GetGameTurn(), smallScenario::kTotalTurns + 1);
    EXPECT_EQ(Scenario().GetDay(), 5 + smallScenario::kTotalTurns) << "the date stays";
}

TEST_F(TurnsTest, NextTurnWithNobodyToMoveFails) {
    // Slots 0 and 1 are the players in use here, so defeating both leaves nobody for the search to
    // find.
    for (int slot = 0; slot < 2; ++slot) stateBuilder_c::PlayerAt(slot).SetDefeatedYN(1);
    EXPECT_EQ(Game().NextTurn(), 0);
    // A return of 0 from NextTurn therefore has two meanings, and the scenario-over flag tells
    // them apart.
    EXPECT_EQ(Game().GetScenOverYN(), 0);
}

TEST_F(TurnsTest, ReinforcementArrivesOnItsTurnAtItsPlannedHex) {
    eventRecorder_c rec;
    unit_c& reinforcement = stateBuilder_c::UnitAt(1);
    ASSERT_EQ(Game().NextTurn(), 1);  // turn 1: not yet
    EXPECT_EQ(reinforcement.GetUnitStatus(), statusReinforcement);
    EXPECT_EQ(Game().GetWasReinforcementsYN(), 0);
    while (Game().NextPlayer()) {
    }
    // Drops what turn 1 recorded, so the deploy event counted below belongs to turn 2.
    rec.Clear();
    ASSERT_EQ(Game().NextTurn(), 1);  // turn 2, player 0 first
    EXPECT_EQ(reinforcement.GetUnitStatus(), statusOnMap);
    EXPECT_EQ(reinforcement.GetUnitLocation(), smallScenario::kReinforcementPlan);
    EXPECT_EQ(Game().GetWasReinforcementsYN(), 1);
    EXPECT_EQ(reinforcement.GetUnitStrength(), 10);
    EXPECT_EQ(reinforcement.GetUnitAmmo(), 12);
    // Arrival must also enter the unit on the play map, on its ground layer, or lookups by hex
    // would miss it.
    EXPECT_EQ(access.Map()->m_playMap.GetUnitID(smallScenario::kReinforcementPlan, mediumGround),
              quorGetPointer_c::UnitId(1));
    const std::vector<recordedEvent_t> deploys = EventsOf(rec, RDR_DEPLOY);
    ASSERT_EQ(deploys.size(), 1u);
    // Word takes a byte offset, so the last word at 28 ends at 32, the full length of the event.
    EXPECT_EQ(deploys[0].length, 32u);
    EXPECT_EQ(deploys[0].Word(4), 0u);
    EXPECT_EQ(deploys[0].Word(8), quorGetPointer_c::UnitId(1).GetFullId());
    EXPECT_EQ(deploys[0].Word(12), quorGetPointer_c::EquipId(smallScenario::kInfantry).GetFullId());
    EXPECT_EQ(deploys[0].Word(16), 0u);
    EXPECT_EQ(deploys[0].Word(20), 10u);
    EXPECT_EQ(deploys[0].Word(24), 0u);
    EXPECT_EQ(deploys[0].Word(28), 0u);
    // Not given the player's deployed-this-turn mark: it cannot be taken back.
    EXPECT_EQ(reinforcement.GetUnitInfo(infoDeployedThisTurn), 0);

    // The next player of the turn brings in nothing.
    ASSERT_EQ(Game().NextPlayer(), 1);
    // The flag speaks for the player now active and not for the whole turn; it was 1 a moment ago
    // for player 0.
    EXPECT_EQ(Game().GetWasReinforcementsYN(), 0);
}

TEST_F(TurnsTest, ReinforcementAvoidsAnEnemyNextToItsPlannedHex) {
    stateBuilder_c().Unit(30, smallScenario::kInfantry, -1, 1, coord_t{1, 10});
    smallScenario::AddToRoster(1, 30);
    stateBuilder_c::UnitAt(30).m_maxStrength = 10;
    // Has to follow the placing of unit 30, since the choice of a free hex depends on where the
    // enemy stands.
    access.Map()->m_playMap.FillUnitMap();
    unit_c& reinforcement = stateBuilder_c::UnitAt(1);
    // Makes the unit due on turn 1, so no earlier turn has to be played out.
    reinforcement.m_replacementTurn = 1;
    reinforcement.m_aiStatus = aiStatus3InBattleGroup;
    ASSERT_EQ(Game().NextTurn(), 1);
    ASSERT_EQ(reinforcement.GetUnitStatus(), statusOnMap);
    // (0, 10) and (0, 11) touch the enemy; (0, 9) is the nearest free one.
    EXPECT_EQ(reinforcement.GetUnitLocation(), (coord_t{0, 9}));
    EXPECT_EQ(reinforcement.m_aiStatus, 1) << "placed away from its plan, it leaves its battle group";
}

TEST_F(TurnsTest, ReinforcementWithNoFreeHexKeepsWaiting) {
    entireMap_c* map = access.Map();
    // Takes the reinforcement ownership off the whole of column 0; the next line gives (0, 3)
    // alone back to player 0, and a friend then occupies it.
    for (int y = 0; y < kMapRows; ++y) map->m_scenMap.Cell(0, y)->m_reinforceOwner = objectID_c();
    map->m_scenMap.Cell(0, 3)->m_reinforceOwner = quorGetPointer_c::PlayerId(0);
    stateBuilder_c().Unit(31, smallScenario::kInfantry, -1, 0, coord_t{0, 3});  // a friend on the only hex
    smallScenario::AddToRoster(0, 31);
    stateBuilder_c::UnitAt(31).m_maxStrength = 10;
    map->m_playMap.FillUnitMap();
    stateBuilder_c().Unit(32, smallScenario::kInfantry, -1, 1, coord_t{1, 10});  // an enemy next to the plan
    smallScenario::AddToRoster(1, 32);
    // Filled a second time so that the map also knows unit 32, placed after the first fill.
    map->m_playMap.FillUnitMap();
    stateBuilder_c::UnitAt(1).m_replacementTurn = 1;
    eventRecorder_c rec;
    ASSERT_EQ(Game().NextTurn(), 1);
    // A unit that finds no hex keeps its waiting status, and neither the flag nor a deploy event
    // claims that something arrived.
    EXPECT_EQ(stateBuilder_c::UnitAt(1).GetUnitStatus(), statusReinforcement);
    EXPECT_EQ(Game().GetWasReinforcementsYN(), 0);
    EXPECT_TRUE(EventsOf(rec, RDR_DEPLOY).empty());
}

TEST_F(TurnsTest, AirUnitWithoutAmmunitionOrAirfieldLeavesAtTheEndOfItsTurn) {
    // The first two fields set the conditions, viewing is the side being shown the game, and the
    // last two are the expected outcome. Unit 4 belongs to player 1 on side 1, so the message is
    // expected when side 1 is viewing.
    struct airCase_t {
        bool supplyOn;
        bool airfield;
        side_e viewing;
        bool removed;
        bool message;
    };
    // The first two cases differ in the viewing side alone: the fighter goes both times, but side
    // 0 is not told. Switching supply off or adding the airfield is each enough to keep it.
    const airCase_t cases[] = {
        {true, false, side1, true, true},
        {true, false, side0, true, false},
        {false, false, side1, false, false},
        {true, true, side1, false, false},
    };
    for (const airCase_t& c : cases) {
        // SetUp ran once for the whole test, and an earlier case may have removed the fighter, so
        // the scenario is built again for each case.
        smallScenario::Build();
        access.Settings()->SetSupplyOnYN(c.supplyOn ? 1 : 0);
        if (c.airfield) stateBuilder_c().Terrain(36, 16, terrainAirfield);
        Game().SetViewingSide(c.viewing);
        ASSERT_EQ(Game().NextTurn(), 1);
        eventRecorder_c rec;
        ASSERT_EQ(Game().NextPlayer(), 1);  // player 0 ends, player 1 moves
        ASSERT_EQ(ActiveSlot(), 1);
        // The 0 means that no player is left, but the end of player 1's turn is still carried out
        // in this call, and that is where the fighter goes.
        EXPECT_EQ(Game().NextPlayer(), 0);  // player 1 ends
        unit_c& fighter = stateBuilder_c::UnitAt(4);
        EXPECT_EQ(fighter.GetUnitStatus(), c.removed ? statusReady : statusOnMap) << c.supplyOn << c.airfield;
        const std::vector<recordedEvent_t> removes = EventsOf(rec, RDR_REMOVE_UNIT);
        ASSERT_EQ(removes.size(), c.removed ? 1u : 0u);
        if (c.removed) {
            EXPECT_EQ(removes[0].length, 12u);
            EXPECT_EQ(removes[0].Word(8), quorGetPointer_c::UnitId(4).GetFullId());
        }
        const std::vector<recordedEvent_t> boxes = EventsOf(rec, RDR_BOX_MESSAGE);
        ASSERT_EQ(boxes.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(boxes[0].length, 20u);
            EXPECT_EQ(boxes[0].Word(8), 0x210201C4u);
            EXPECT_EQ(boxes[0].Word(12), quorGetPointer_c::UnitId(4).GetFullId());
            EXPECT_EQ(boxes[0].Word(16), 0u);
        }
    }
}

TEST_F(TurnsTest, UnitsAreResetAtTheEndAndStartOfTheirTurn) {
    unit_c& u = stateBuilder_c::UnitAt(0);
    ASSERT_EQ(Game().NextTurn(), 1);
    u.ForceMounted(1);
    // The bits are set directly, so the unit needs no real transport, move or order to reach this
    // state.
    u.m_unitInfo |= unit_c::InfoBit(infoAirTransported) | unit_c::InfoBit(infoMoved) | unit_c::InfoBit(infoSentry);
    u.m_combats = 2;
    u.m_suppression = 3;
    eventRecorder_c rec;
    ASSERT_EQ(Game().NextPlayer(), 1);  // the end of player 0's turn
    EXPECT_EQ(u.GetUnitInfo(infoAirTransported), 0);
    EXPECT_EQ(u.GetUnitInfo(infoSentry), 0);
    EXPECT_EQ(u.GetUnitInfo(infoMounted), 1) << "mounted stays through the enemy's turn";
    // Mounted and moved outlast the end of the turn and are cleared as the player's next turn
    // starts. Air transport, sentry, combats and suppression go at once.
    EXPECT_EQ(u.GetUnitInfo(infoMoved), 1);
    EXPECT_EQ(u.GetNumberOfCombats(), 0);
    EXPECT_EQ(u.GetUnitSuppression(), 0);
    ASSERT_EQ(EventsOf(rec, RDR_CHANGE_EQUIP).size(), 1u) << "set down from the air transport";

    while (Game().NextPlayer()) {
    }
    // The end of the turn has already sent one equipment change; without this the count below
    // would mix it with the one for dismounting.
    rec.Clear();
    ASSERT_EQ(Game().NextTurn(), 1);  // the start of player 0's next turn
    EXPECT_EQ(u.GetUnitInfo(infoMounted), 0);
    EXPECT_EQ(u.GetUnitInfo(infoMoved), 0);
    const std::vector<recordedEvent_t> changes = EventsOf(rec, RDR_CHANGE_EQUIP);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Word(12), quorGetPointer_c::EquipId(smallScenario::kInfantry).GetFullId());
}

TEST_F(TurnsTest, WhatIsLeftOfATurnGoesOnReserveFireResupplyAndDiggingIn) {
    // Player 0 gets an armoured unit low on ammunition, one without any and
    // one whose level-1 leader has a single action; its infantry (slot 0)
    // has full ammunition, which it cannot resupply anyway.
    constexpr int kArmour = 24;
    stateBuilder_c b;
    b.Equipment(kArmour, class2Armour);
    stateBuilder_c::EquipmentAt(kArmour).m_maxAmmo = 6;
    // The level decides how many actions a unit has left: three for the first two, one for the
    // last. They are spent in the order reserve fire, resupply, digging in.
    const int levels[] = {3, 3, 1};
    for (int i = 0; i < 3; ++i) {
        const int slot = 10 + i;
        b.Leader(slot, class2Armour, static_cast<uint8_t>(levels[i]));
        b.Unit(slot, kArmour, slot, 0, coord_t{static_cast<int16_t>(4 + 2 * i), 14});
        stateBuilder_c::UnitAt(slot).m_maxStrength = stateBuilder_c::UnitAt(slot).m_strength = 10;
        smallScenario::AddToRoster(0, slot);
    }
    unit_c& low = stateBuilder_c::UnitAt(10);
    unit_c& empty = stateBuilder_c::UnitAt(11);
    unit_c& single = stateBuilder_c::UnitAt(12);
    unit_c& infantry = stateBuilder_c::UnitAt(0);
    low.m_ammo = 2;
    empty.m_ammo = 0;
    single.m_ammo = 4;
    access.Map()->m_playMap.FillUnitMap();
    ASSERT_EQ(Game().NextTurn(), 1);
    // Created after NextTurn, so the entrenchment events counted below come from the end of player
    // 0's turn.
    eventRecorder_c rec;
    ASSERT_EQ(Game().NextPlayer(), 1);

    EXPECT_EQ(infantry.CommandGivenYN(cmd8ReserveFire), 1);
    EXPECT_EQ(infantry.GetEntrenchLevel(), 1);
    EXPECT_EQ(low.CommandGivenYN(cmd8ReserveFire), 1);
    EXPECT_EQ(low.GetUnitAmmo(), 12) << "resupplied";
    EXPECT_EQ(low.GetEntrenchLevel(), 1) << "with the third action";
    EXPECT_EQ(empty.CommandGivenYN(cmd8ReserveFire), 0) << "no reserve fire without ammunition";
    // From 0 it reaches the same 12 as the unit that started with 2, so resupply fills up to a
    // level and does not add a fixed amount.
    EXPECT_EQ(empty.GetUnitAmmo(), 12);
    EXPECT_EQ(empty.GetEntrenchLevel(), 1);
    EXPECT_EQ(single.CommandGivenYN(cmd8ReserveFire), 1);
    EXPECT_EQ(single.GetUnitAmmo(), 4) << "its one action went on reserve fire";
    EXPECT_EQ(single.GetEntrenchLevel(), 0);
    // The infantry, the low unit and the empty one dug in; the single-action unit had nothing left
    // for it and sends no event.
    EXPECT_EQ(EventsOf(rec, RDR_SHOW_ENTRENCHMENT).size(), 3u);
    // Reserve fire stands through the enemy's turn.
    EXPECT_EQ(infantry.CommandEffectOnYN(cmd8ReserveFire), 1);
}

TEST_F(TurnsTest, ActiveUnitMustBeOnTheMapOfTheActiveSide) {
    ASSERT_EQ(Game().NextTurn(), 1);  // player 0 (side 0) moves
    const objectID_c own = quorGetPointer_c::UnitId(0), enemy = quorGetPointer_c::UnitId(2);
    EXPECT_EQ(Game().IsOkayActiveUnitYN(own), 1);
    EXPECT_EQ(Game().IsOkayActiveUnitYN(enemy), 0);
    EXPECT_EQ(Game().IsOkayActiveUnitYN(quorGetPointer_c::UnitId(1)), 0) << "still waiting off the map";
    EXPECT_EQ(Game().ActivateUnit(enemy), 0);
    stateBuilder_c::UnitAt(0).m_unitInfo |= unit_c::InfoBit(infoSentry);
    // Activating a unit must drop a pending undo, since that undo belongs to an earlier move; the
    // sentry order set just above ends as well.
    Game().SetUndoYN(1);
    ASSERT_EQ(Game().ActivateUnit(own), 1);
    EXPECT_EQ(Game().GetActiveUnit(), own);
    EXPECT_EQ(Game().GetUndoYN(), 0);
    EXPECT_EQ(stateBuilder_c::UnitAt(0).GetUnitInfo(infoSentry), 0);
    // An empty ID is accepted and leaves no unit active, unlike an enemy ID, which is refused.
    ASSERT_EQ(Game().ActivateUnit(objectID_c()), 1);
    EXPECT_EQ(Game().GetActiveUnit().GetFullId(), 0u);
    // The search settles on unit 0: unit 1 of the same side is still off the map.
    ASSERT_EQ(Game().FindActiveUnit(), 1);
    EXPECT_EQ(Game().GetActiveUnit(), own);
    EXPECT_EQ(Game().SetActiveUnitID(quorGetPointer_c::UnitId(50)), 0) << "an empty slot";
    EXPECT_EQ(Game().SetActivePlayerID(quorGetPointer_c::PlayerId(2)), 0) << "a player not in use";
}

TEST_F(TurnsTest, DoAbortRestoresTheUnitBeforeItsMove) {
    ASSERT_EQ(Game().NextTurn(), 1);
    const objectID_c id = quorGetPointer_c::UnitId(0);
    unit_c& u = stateBuilder_c::UnitAt(0);
    ASSERT_EQ(Game().ActivateUnit(id), 1);
    eventRecorder_c rec;
    EXPECT_EQ(Game().DoAbort(), 0) << "nothing to take back";
    EXPECT_EQ(rec.Count(), 0u);

    // The record is a picture of the unit as it stands, so it must be taken before the move below
    // changes location, move count and mounting.
    ASSERT_EQ(Game().FillAbortRecord(), 1);
    EXPECT_EQ(Game().GetUndoYN(), 1);
    // The move: the unit mounts and goes to (7, 6).
    u.m_location = coord_t{7, 6};
    u.m_curMove = 1;
    u.ForceMounted(1);
    // Puts the unit at (7, 6) on the map too, so DoAbort has to correct the map as well as the
    // unit.
    access.Map()->m_playMap.FillUnitMap();
    ASSERT_EQ(Game().DoAbort(), 1);
    EXPECT_EQ(u.GetUnitLocation(), (coord_t{5, 5}));
    EXPECT_EQ(u.GetUnitInfo(infoMounted), 0);
    EXPECT_EQ(Game().GetUndoYN(), 0);
    EXPECT_EQ(access.Map()->m_playMap.GetUnitID(coord_t{5, 5}, mediumGround), id);
    // The unit's reach is computed again from where it stands (and shown to
    // its human player), before the display takes the move back.
    EXPECT_EQ(access.Map()->m_playMap.GetMoveMapsUnit(), id);
    EXPECT_EQ(access.Map()->m_playMap.GetMoveDir(coord_t{5, 5}, mediumGround), 6);
    // The order matters to the display: the reach first, then the unit back on its hex, then its
    // unmounted equipment.
    ASSERT_EQ(rec.Count(), 3u);
    EXPECT_EQ(rec.Events()[0].code, static_cast<uint32_t>(RDR_HIGHLIGHT_TERRAIN));
    EXPECT_EQ(rec.Events()[1].code, static_cast<uint32_t>(RDR_UNMOVE));
    EXPECT_EQ(rec.Events()[1].length, 20u);
    EXPECT_EQ(rec.Events()[1].Word(8), id.GetFullId());
    // The two words after the unit's ID hold the hex it returns to, (5, 5).
    EXPECT_EQ(rec.Events()[1].Word(12), 5u);
    EXPECT_EQ(rec.Events()[1].Word(16), 5u);
    EXPECT_EQ(rec.Events()[2].code, static_cast<uint32_t>(RDR_CHANGE_EQUIP));
    EXPECT_EQ(rec.Events()[2].Word(12), quorGetPointer_c::EquipId(smallScenario::kInfantry).GetFullId());
    EXPECT_EQ(Game().DoAbort(), 0) << "undo is used up";
}

}  // namespace
