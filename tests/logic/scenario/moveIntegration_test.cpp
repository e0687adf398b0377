// The small scenario played through the library with its units moving: in
// every player's turn each of its units on the map is made the active unit
// and marches toward the middle of the map, move after move while it has
// moves left, the way the battle screen and the computer opponent move
// them; one move is taken back and made again. The moves the display is
// given, where every unit ends and the generator's final seed are pinned,
// and a game saved half way plays on to exactly the same end.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/handOver.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/moveStep.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderCommandCode.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

constexpr uint32_t kStartSeed = 19400510;

// The movement events of the game: moves, moves back and moves taken back.
struct moveEvent_t {
    short turn;
    uint32_t code;
    int unit;  // slot
    bool operator==(const moveEvent_t&) const = default;
};
void PrintTo(const moveEvent_t& e, std::ostream* os) {
    *os << "{" << e.turn << ", "
        << (e.code == RDR_MOVE        ? "M"
            : e.code == RDR_MOVE_BACK ? "B"
                                      : "U")
        << ", " << e.unit << "}";
}

class MoveIntegrationTest : public ::testing::Test {
protected:
    gamingInfo_c& Game() { return *access.GameInfo(); }
    playMap_c& Play() { return access.Map()->m_playMap; }

    void Build() {
        smallScenario::Build();
        // Slow infantry (a move of 3) that sees three hexes far, so that the
        // march takes a few turns and the two sides see each other across
        // the middle of the map.
        stateBuilder_c::EquipmentAt(smallScenario::kInfantry).m_spottingRange = 3;
        stateBuilder_c::EquipmentAt(smallScenario::kInfantry).m_maxMove = 3;
        Game().SetGameType(gameStandAlone);
        Game().SetViewingSide(side0);
        Game().InitPlayerColors();
        access.Random()->SetSeed(kStartSeed);
    }

    void Record(const eventRecorder_c& rec, size_t from, std::vector<moveEvent_t>& log) {
        for (size_t i = from; i < rec.Count(); ++i) {
            const recordedEvent_t& e = rec.Events()[i];
            if (e.code != RDR_MOVE && e.code != RDR_MOVE_BACK && e.code != RDR_UNMOVE) continue;
            log.push_back({Game().GetGameTurn(), e.code, static_cast<int>(objectID_c(e.Word(8)).GetID())});
        }
    }

    // Where each unit marches: side 0 to column 18, side 1 to column 21, on
    // the row where it starts.
    static coord_t Goal(int slot) {
        static constexpr coord_t kGoals[] = {{18, 5}, {18, 10}, {21, 20}, {21, 22}, {21, 5}};
        return kGoals[slot];
    }

    // The active player's units march; on turn 3 the first unit's first
    // move is taken back and made again.
    void MarchActivePlayer() {
        player_c* player = access.Player(Game().GetActivePlayer(), 0);
        ASSERT_NE(player, nullptr);
        for (int i = 0; i < kPlayerUnitSlots; ++i) {
            const objectID_c id = player->GetUnitID(static_cast<unsigned short>(i));
            unit_c* unit = access.Unit(id, 0);
            if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
            ASSERT_EQ(Game().ActivateUnit(id), 1);
            for (int move = 0; move < 4; ++move) {
                coord_t to;
                if (!NearestReachableStep(unit->GetUnitLocation(), Goal(unit->GetUnitUnit().GetID()), &to)) break;
                ASSERT_EQ(Play().MoveUnit(id, to, 0), 1) << "unit " << id.GetID() << " to " << to.x << "," << to.y;
                ++moves;
                if (Game().GetGameTurn() == 3 && i == 0 && move == 0) {
                    ASSERT_EQ(unit->HowManyActions(cmd10Abort), 1);
                    ASSERT_EQ(unit->DoAction(cmd10Abort), 1);
                    ASSERT_EQ(Play().MoveUnit(id, to, 0), 1);
                }
            }
        }
        ASSERT_EQ(Game().ActivateUnit(objectID_c()), 1);
    }

    // Plays to the end: each player marches, then the turn is handed on.
    void PlayToTheEnd(eventRecorder_c& rec, std::vector<moveEvent_t>& log, int stopTurn = 99, int stopSlot = -1) {
        if (!PlayHandOver(
                rec, stopTurn, stopSlot, [&] { MarchActivePlayer(); }, [&](size_t from) { Record(rec, from, log); }))
            FAIL() << "the game did not end";
    }

    quorGetPointer_c access;
    int moves = 0;
};

TEST_F(MoveIntegrationTest, UnitsMarchThroughTheTurns) {
    Build();
    eventRecorder_c rec;
    std::vector<moveEvent_t> log;
    PlayToTheEnd(rec, log);
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    EXPECT_EQ(Game().GetGameTurn(), smallScenario::kTotalTurns + 1);

    const uint32_t M = RDR_MOVE, U = RDR_UNMOVE;
    // clang-format off
    const std::vector<moveEvent_t> want = {
        // Turn 1: player 0's infantry makes three moves (3, 2 and 1 hexes),
        // then player 1's two infantry and its fighter (a move of 8, then 6).
        {1, M, 0}, {1, M, 0}, {1, M, 0},
        {1, M, 2}, {1, M, 2}, {1, M, 2}, {1, M, 3}, {1, M, 3}, {1, M, 3}, {1, M, 4}, {1, M, 4},
        // Turn 2: the reinforcement has come in and marches too; player 1's
        // infantry reach their goal column.
        {2, M, 0}, {2, M, 0}, {2, M, 0}, {2, M, 1}, {2, M, 1}, {2, M, 1},
        {2, M, 2}, {2, M, 3}, {2, M, 3},
        // Turn 3: unit 0's one move, to its goal, is taken back and made again.
        {3, M, 0}, {3, U, 0}, {3, M, 0}, {3, M, 1}, {3, M, 1}, {3, M, 1},
        // Turn 4: the reinforcement reaches its goal; on turn 5 nobody has
        // anywhere to go.
        {4, M, 1}, {4, M, 1}, {4, M, 1},
    };
    // clang-format on
    EXPECT_EQ(log, want);
    EXPECT_EQ(moves, static_cast<int>(want.size()) - 2) << "the move made again is not counted";
    // Where everyone ended: at the goal columns, or as near as the enemy let
    // them come.
    EXPECT_EQ(stateBuilder_c::UnitAt(0).GetUnitLocation(), HexAt(18, 5));
    EXPECT_EQ(stateBuilder_c::UnitAt(1).GetUnitLocation(), HexAt(18, 10));
    EXPECT_EQ(stateBuilder_c::UnitAt(2).GetUnitLocation(), HexAt(21, 20));
    EXPECT_EQ(stateBuilder_c::UnitAt(3).GetUnitLocation(), HexAt(21, 22));
    EXPECT_EQ(stateBuilder_c::UnitAt(4).GetUnitStatus(), statusReady) << "the fighter left after its first turn";
    // Moving drew no dice: only the weather did, as in the game without
    // moves. The seed is the game's fingerprint across machines.
    EXPECT_EQ(access.Random()->GetSeed(), 1878251444u);
}

TEST_F(MoveIntegrationTest, GameSavedHalfWayMarchesOnToTheSameEnd) {
    Build();
    eventRecorder_c rec;
    std::vector<moveEvent_t> before;
    PlayToTheEnd(rec, before, 2, 1);  // up to the second player of turn 2
    ASSERT_EQ(Game().GetGameTurn(), 2);
    memoryFile_c save;
    ASSERT_EQ(Game().SaveGame(&save), 1);
    const uint32_t seed = access.Random()->GetSeed();

    std::vector<moveEvent_t> first;
    PlayToTheEnd(rec, first);
    const uint64_t end = GameStateHash();
    const uint32_t endSeed = access.Random()->GetSeed();
    ASSERT_FALSE(first.empty());

    smallScenario::WipeScenarioBody();
    save.Rewind();
    ASSERT_EQ(Game().LoadGame(&save), 1);
    access.Random()->SetSeed(seed);
    std::vector<moveEvent_t> second;
    PlayToTheEnd(rec, second);
    EXPECT_EQ(second, first);
    EXPECT_EQ(access.Random()->GetSeed(), endSeed);
    EXPECT_EQ(GameStateHash(), end);
}

}  // namespace
