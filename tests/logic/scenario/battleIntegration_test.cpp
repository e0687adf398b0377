// A small battle played through the library from set-up to result, as the
// main program and a player drive it: the human deploys on his deploy hexes
// at turn 0, then every turn moves his infantry toward the enemy's town
// until it is taken; its good trigger rewards the taker and its capture ends
// the scenario. The events the display is given, the result and the
// generator's final seed are pinned, and a second run from the same start
// gives the same game.
#include <gtest/gtest.h>

#include <vector>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/moveStep.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "leader_c.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderCommandCode.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

constexpr uint32_t kStartSeed = 19400522;
constexpr int kInfantry = 21;
constexpr coord_t kOurTown{4, 8}, kTheirTown{28, 8}, kTheirGuardHex{33, 26};
constexpr coord_t kPlanned[2] = {{14, 7}, {14, 9}};
constexpr coord_t kReinforcementPlan{0, 8};
constexpr int kTotalTurns = 6, kTargetTurn = 4;

// Player 0 (human, side 0) holds columns 0..16 and deploys on column 14;
// player 1 (computer, side 1) holds the rest and keeps one unit far from the
// road to its town. Each side has one primary objective.
void BuildBattle() {
    quorGetPointer_c access;
    stateBuilder_c b;
    b.ResetAll().FlatMap(0);
    b.Player(0, side0, false, 1).Player(1, side1, true, 4);
    for (int turn = 0; turn < player_c::kTurnSlots; ++turn) {
        stateBuilder_c::PlayerAt(0).m_slotsPerTurn[turn] = 6;
        stateBuilder_c::PlayerAt(1).m_slotsPerTurn[turn] = 6;
    }
    b.Equipment(kInfantry, class1Infantry, 0, 1);
    equipment_c& infantry = stateBuilder_c::EquipmentAt(kInfantry);
    infantry.m_maxAmmo = 6;
    infantry.m_maxMove = 3;
    infantry.m_attributes[attribMove] = 2;
    infantry.m_attributes[attribFire] = 2;
    infantry.m_spottingRange = 2;
    infantry.m_firingRange = 1;
    infantry.m_profile = 4;

    for (int leader = 0; leader < 4; ++leader) b.Leader(leader, class1Infantry, 3, leader < 3 ? 1 : 4);
    b.Unit(0, kInfantry, 0, 0, kPlanned[0], statusReady);
    b.Unit(1, kInfantry, 1, 0, kPlanned[1], statusReady);
    b.Unit(2, kInfantry, 2, 0, kReinforcementPlan, statusReinforcement);
    b.Unit(3, kInfantry, 3, 1, kTheirGuardHex);
    for (int slot = 0; slot < 4; ++slot) {
        unit_c& u = stateBuilder_c::UnitAt(slot);
        u.m_maxStrength = 10;
        u.m_strength = 10;
        u.m_ammo = 12;
        u.m_aiStatus = aiStatus1Free;
        u.m_aiFocus = coord_t{-1, -1};
        smallScenario::AddToRoster(slot < 3 ? 0 : 1, slot);
    }
    stateBuilder_c::UnitAt(2).m_replacementTurn = 2;

    entireMap_c* map = access.Map();
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) b.Owner(x, y, x < 17 ? 0 : 1, x < 17 ? side0 : side1);
    for (coord_t hex : {kOurTown, kTheirTown}) {
        b.Terrain(hex.x, hex.y, 1);
        map->m_scenMap.SetHexStatus(hex, vicPrimary, 1);
    }
    map->m_scenMap.SetGoodTrigger(kTheirTown, 1);
    map->m_scenMap.SetBadTrigger(kTheirTown, 1);
    for (int y = 4; y <= 12; ++y) map->m_scenMap.SetDeployHex(HexAt(14, y), quorGetPointer_c::PlayerId(0));
    for (int y = 0; y < kMapRows; ++y) map->m_scenMap.SetReinforceHex(HexAt(0, y), quorGetPointer_c::PlayerId(0));
    map->m_playMap.FillUnitMap();

    scenInfo_c* scenario = access.ScenInfo();
    scenario->SetObjectIDid(8);
    scenario->SetMapArtName("RoadToTheTown");
    scenario->SetStandAloneScenYN(1);
    scenario->SetTotalTurns(kTotalTurns);
    scenario->SetTargetTurn(kTargetTurn);
    scenario->SetFirstPlayer(0);

    gamingInfo_c* game = access.GameInfo();
    game->SetGameType(gameStandAlone);
    game->SetViewingSide(side0);
    game->InitPlayerColors();
    access.Random()->SetSeed(kStartSeed);
}

// One logged event: its code, the unit (or first) word and the turn.
struct loggedEvent_t {
    uint32_t code;
    uint32_t word;
    short turn;
    bool operator==(const loggedEvent_t&) const = default;
};

class BattleIntegrationTest : public ::testing::Test {
protected:
    gamingInfo_c& Game() { return *access.GameInfo(); }
    playMap_c& PlayMap() { return access.Map()->m_playMap; }

    // The events since `from`, sighting reports aside.
    void Log(size_t from) {
        for (size_t i = from; i < rec.Count(); ++i) {
            const recordedEvent_t& e = rec.Events()[i];
            if (e.code == RDR_SET_VISIBLE_STATE || e.code == RDR_HIGHLIGHT_TERRAIN) continue;
            log.push_back({e.code, e.Word(8), Game().GetGameTurn()});
        }
    }

    // The human's turn: each unit on the map moves toward the enemy's town
    // as long as it has moves left.
    void PlayHumanTurn() {
        for (int slot = 0; slot < 3; ++slot) {
            const objectID_c id = quorGetPointer_c::UnitId(static_cast<unsigned short>(slot));
            for (int move = 0; move < 4 && !Game().GetScenOverYN(); ++move) {
                const unit_c* unit = access.Unit(id, 0);
                if (!unit || unit->GetUnitStatus() != statusOnMap || !unit->HowManyActions(cmd1Move)) break;
                const size_t from = rec.Count();
                ASSERT_EQ(Game().ActivateUnit(id), 1);
                coord_t step;
                if (!NearestReachableStep(unit->GetUnitLocation(), kTheirTown, &step)) break;
                ASSERT_EQ(PlayMap().MoveUnit(id, step, 0), 1) << "unit " << slot << " to " << step.x << "," << step.y;
                Log(from);
            }
        }
    }

    // Set-up, then turns handed on as the turn hand-over does until the
    // scenario is over.
    void PlayTheBattle() {
        BuildBattle();
        // Turn 0: the human deploys both ready units on his deploy hexes.
        for (int slot = 0; slot < 2; ++slot) {
            const size_t from = rec.Count();
            ASSERT_EQ(access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)), 0)
                          ->DoDeployHere(kPlanned[slot], deploy1SetUp),
                      1);
            Log(from);
        }
        for (int guard = 0; guard < 100 && !Game().GetScenOverYN(); ++guard) {
            size_t from = rec.Count();
            if (Game().GetGameTurn() >= 1) {
                const bool next = Game().NextPlayer();
                Log(from);
                if (next) {
                    if (Game().GetActivePlayer() == quorGetPointer_c::PlayerId(0)) PlayHumanTurn();
                    continue;
                }
            }
            from = rec.Count();
            const bool going = Game().NextTurn();
            Log(from);
            if (!going) return;
            if (Game().GetActivePlayer() == quorGetPointer_c::PlayerId(0)) PlayHumanTurn();
        }
    }

    quorGetPointer_c access;
    eventRecorder_c rec;
    std::vector<loggedEvent_t> log;
};

TEST_F(BattleIntegrationTest, DeployedInfantryTakesTheTownAndWins) {
    PlayTheBattle();

    // Taken on turn 3, before the target turn: the human wins outright.
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    EXPECT_EQ(Game().GetGameTurn(), 3);
    EXPECT_EQ(Game().GetWinningSide(), side0);
    EXPECT_EQ(Game().GetVictoryLevel(), victoryHigh);
    objectID_c owner;
    side_e side;
    access.Map()->m_scenMap.GetOwnership(kTheirTown, &owner, &side);
    EXPECT_EQ(owner, quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(stateBuilder_c::UnitAt(0).GetUnitLocation(), kTheirTown);
    EXPECT_EQ(PlayMap().CapturedYN(kTheirTown), 1);
    EXPECT_EQ(stateBuilder_c::PlayerAt(1).GetBadTriggeredYN(), 1) << "the town's bad trigger";
    EXPECT_EQ(stateBuilder_c::PlayerAt(0).GetBadTriggeredYN(), 0);
    EXPECT_EQ(stateBuilder_c::UnitAt(2).GetUnitStatus(), statusOnMap) << "the reinforcement came in";
    EXPECT_EQ(stateBuilder_c::UnitAt(3).GetEntrenchLevel(), 2) << "the guard dug in twice";

    // The set-up, two moves a unit a turn (the last action goes on reserve
    // fire), the guard digging in at the end of its first turn, the
    // reinforcement on turn 2, the capture and the good trigger's score
    // bonus.
    const uint32_t u0 = quorGetPointer_c::UnitId(0).GetFullId(), u1 = quorGetPointer_c::UnitId(1).GetFullId(),
                   u2 = quorGetPointer_c::UnitId(2).GetFullId(), u3 = quorGetPointer_c::UnitId(3).GetFullId();
    const uint32_t scoreBonus = objectID_c(XA, Interface, 2, 3, idStrName).GetFullId();
    const std::vector<loggedEvent_t> golden = {
        {RDR_DEPLOY, u0, 0},
        {RDR_DEPLOY, u1, 0},
        {RDR_MOVE, u0, 1},
        {RDR_MOVE, u0, 1},
        {RDR_MOVE, u1, 1},
        {RDR_MOVE, u1, 1},
        {RDR_SHOW_ENTRENCHMENT, u3, 1},
        {RDR_DEPLOY, u2, 2},
        {RDR_MOVE, u0, 2},
        {RDR_MOVE, u0, 2},
        {RDR_MOVE, u1, 2},
        {RDR_MOVE, u1, 2},
        {RDR_MOVE, u2, 2},
        {RDR_MOVE, u2, 2},
        {RDR_MOVE, u0, 3},
        {RDR_MOVE, u0, 3},
        {RDR_CAPTURED_HEX, 1, 3},  // the new owner's nationality
        {RDR_BOX_MESSAGE, scoreBonus, 3},
    };
    EXPECT_EQ(log, golden);

    // Dice: the weather's first spell on turn 1 (four) and one roll of the
    // good trigger (52: the score bonus). The seed is the game's fingerprint
    // across machines.
    random_c expected;
    expected.SetSeed(kStartSeed);
    for (int draw = 0; draw < 5; ++draw) expected.RandSeed();
    EXPECT_EQ(access.Random()->GetSeed(), expected.GetSeed());
    EXPECT_EQ(access.Random()->GetSeed(), 1095848046u);
}

TEST_F(BattleIntegrationTest, TheSameStartPlaysTheSameGame) {
    PlayTheBattle();
    const std::vector<loggedEvent_t> first = log;
    const uint32_t seed = access.Random()->GetSeed();
    const uint64_t state = GameStateHash();
    log.clear();
    PlayTheBattle();
    EXPECT_EQ(log, first);
    EXPECT_EQ(access.Random()->GetSeed(), seed);
    EXPECT_EQ(GameStateHash(), state);
}

}  // namespace
