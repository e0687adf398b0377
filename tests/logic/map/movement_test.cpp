// Moves: the path from the move maps with its four results and the move
// back, the move carried out hex by hex with its events in order, retreats,
// the refusals that change nothing, and a random walk over random terrain in
// which every reachable hex has a path that fits its record and leads back
// to the start.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kit/rules/stateHash.h"
#include "moveFixture.h"
#include "movePathInfo_t.h"
#include "renderCommandCode.h"
#include "settings_c.h"

namespace {

// "x,y x,y ..." of a list of sections.
std::string Hexes(const movePathSection_t* sections, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        if (i) s += ' ';
        s += std::to_string(sections[i].hex.x) + ',' + std::to_string(sections[i].hex.y);
    }
    return s;
}

// What the display is given: each event's code and unit, and at each move
// event the move-path record as it stands then.
struct logged_t {
    uint32_t code;
    uint32_t unit;
    movePathInfo_t path;
};
std::vector<logged_t> gLog;

int32_t Log(unsigned char* const record, uint32_t length) {
    logged_t e{};
    auto word = [&](uint32_t at) {
        return at + 4 <= length ? static_cast<uint32_t>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                                                        static_cast<uint32_t>(record[at + 3]) << 24)
                                : 0u;
    };
    e.code = word(0);
    e.unit = word(8);
    if (e.code == RDR_MOVE || e.code == RDR_MOVE_BACK) e.path = *quorGetPointer_c().MovePath();
    gLog.push_back(e);
    return 0;
}

class MovementTest : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gLog.clear();
        MoverEquipment(21, class2Armour, 0, 6);
        MoverEquipment(22, class2Armour, 0, 6);
    }
    void TearDown() override { Access().SetCallback(nullptr); }

    // Rows 2 and 4 impassable: row 3 is a corridor, the mover at its west
    // end.
    unit_c& Corridor() {
        for (int x = 0; x < kWidth; ++x) stateBuilder_c().Terrain(x, 2, 6).Terrain(x, 4, 6);
        return Mover(0, 21, 0, Hex(1, 3));
    }
    static objectID_c Id(int slot) { return quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)); }
    static signed char Fill(int slot) { return PlayMap().FillMoveMaps(Id(slot), objectID_c()); }

    // GetMovePath for a move of the unit to the hex in the medium its maps
    // give.
    static movePathInfo_t& PathTo(int slot, coord_t hex) {
        movePathInfo_t& path = *Access().MovePath();
        moveMedium_e medium = mediumGround;
        PlayMap().ReturnBestMove(hex, &medium);
        path.movingUnit = Id(slot);
        path.start = UnitAt(slot).GetUnitLocation();
        path.destination = hex;
        path.medium = medium;
        path.retreatYN = 0;
        PlayMap().GetMovePath();
        return path;
    }
    static std::vector<uint32_t> Codes() {
        std::vector<uint32_t> codes;
        for (const logged_t& e : gLog) codes.push_back(e.code);
        return codes;
    }
};

TEST_F(MovementTest, ThePathPrefersTheWayNearestTheStartOnTheGroundAndTheFarthestInTheAir) {
    // (6, 3) is reached first by way of (5, 2), which the maps store; (5, 3)
    // has the same points and lies nearer the start by columns and rows.
    MoverEquipment(21, class2Armour, 0, 3);
    Mover(0, 21, 0, kStart);
    ASSERT_EQ(Fill(0), 1);
    ASSERT_EQ(PlayMap().GetMoveDir(Hex(6, 3), mediumGround), dirNW);
    movePathInfo_t& path = PathTo(0, Hex(6, 3));
    EXPECT_EQ(path.result, playMap_c::pathAsPlanned);
    EXPECT_EQ(Hexes(path.forward, path.forwardCount), "4,3 5,3 6,3");
    EXPECT_EQ(path.moveBackCount, 0);
    for (int i = 0; i < path.forwardCount; ++i) {
        EXPECT_EQ(path.forward[i].firstRevealed, -1);
        EXPECT_EQ(path.forward[i].lastRevealed, -1);
    }
    // An aircraft keeps the way it stored.
    MoverEquipment(23, class8Fighter, 2, 3);
    stateBuilder_c().Unit(0, 23, 0, 0, kStart, statusOnMap);
    ASSERT_EQ(Fill(0), 1);
    movePathInfo_t& air = PathTo(0, Hex(6, 3));
    EXPECT_EQ(air.medium, mediumAir);
    EXPECT_EQ(Hexes(air.forward, air.forwardCount), "4,3 5,2 6,3");
}

TEST_F(MovementTest, HiddenEnemiesCutThePathShort) {
    Corridor();
    MoverEquipment(23, class2Armour, 0, 3);
    Enemy(1, 23, Hex(7, 3), false);
    ASSERT_EQ(Fill(0), 1);
    struct Case {
        coord_t to;
        int32_t result;
        const char* forward;
        bool blocked;
    };
    const Case cases[] = {
        {{5, 3}, playMap_c::pathAsPlanned, "1,3 2,3 3,3 4,3 5,3", false},
        // Its zone of control stops the unit where it meets it.
        {{6, 3}, playMap_c::pathHiddenZoc, "1,3 2,3 3,3 4,3 5,3 6,3", false},
        // Aiming at or beyond the hidden enemy: an ambush from its zone.
        {{7, 3}, playMap_c::pathAmbushed, "1,3 2,3 3,3 4,3 5,3 6,3", true},
    };
    for (const Case& c : cases) {
        movePathInfo_t& path = PathTo(0, c.to);
        EXPECT_EQ(path.result, c.result) << c.to.x;
        EXPECT_EQ(Hexes(path.forward, path.forwardCount), c.forward) << c.to.x;
        EXPECT_EQ(path.blockingUnit, c.blocked ? Id(1) : objectID_c()) << c.to.x;
        EXPECT_EQ(path.secondUnit.GetFullId(), 0u);
        EXPECT_EQ(path.moveBackCount, 0);
    }
    // An enemy that holds no zone of control (its hex met head on).
    LeaderAt(0).m_specialPower = power18IgnoresZonesOfControl;
    ASSERT_EQ(Fill(0), 1);
    movePathInfo_t& path = PathTo(0, Hex(7, 3));
    EXPECT_EQ(path.result, playMap_c::pathAmbushed);
    EXPECT_EQ(Hexes(path.forward, path.forwardCount), "1,3 2,3 3,3 4,3 5,3 6,3");
    // A zone of control not followed by its enemy: stopped there.
    LeaderAt(0).m_specialPower = power0None;
    stateBuilder_c().Unit(1, 23, 1, 1, Hex(6, 4), statusOnMap);  // below the corridor
    ASSERT_EQ(Fill(0), 1);
    movePathInfo_t& zone = PathTo(0, Hex(7, 3));
    EXPECT_EQ(zone.result, playMap_c::pathHiddenZoc);
    EXPECT_EQ(Hexes(zone.forward, zone.forwardCount), "1,3 2,3 3,3 4,3 5,3");
}

TEST_F(MovementTest, NoPath) {
    unit_c& mover = Corridor();
    MoverEquipment(23, class2Armour, 0, 3);
    ASSERT_EQ(Fill(0), 1);
    movePathInfo_t& path = *Access().MovePath();
    EXPECT_EQ(PathTo(0, Hex(1, 3)).result, playMap_c::pathNone) << "its own hex";
    EXPECT_EQ(path.forwardCount, 0);
    EXPECT_EQ(PathTo(0, Hex(1, 5)).result, playMap_c::pathNone) << "out of reach";
    EXPECT_EQ(PathTo(0, Hex(5, 6)).result, playMap_c::pathNone) << "off the map";
    // A hidden enemy next to the start: a path of no steps.
    Enemy(1, 23, Hex(2, 3), false);
    ASSERT_EQ(Fill(0), 1);
    EXPECT_EQ(PathTo(0, Hex(4, 3)).result, playMap_c::pathNone);
    EXPECT_EQ(path.blockingUnit.GetFullId(), 0u);
    // Move maps that do not lead back to the unit: a direction turned away.
    stateBuilder_c().Unit(1, 23, 1, 1, Hex(8, 0), statusOnMap);
    ASSERT_EQ(Fill(0), 1);
    PlayMap().SetMoveDir(Hex(3, 3), mediumGround, dirSE);
    EXPECT_EQ(PathTo(0, Hex(5, 3)).result, playMap_c::pathNone);
    EXPECT_EQ(PlayMap().GetMovePath(), 0);
    // Or maps of another unit.
    Mover(2, 22, 0, Hex(5, 0));
    ASSERT_EQ(Fill(2), 1);
    EXPECT_EQ(PathTo(0, Hex(6, 0)).result, playMap_c::pathNone);
    EXPECT_EQ(mover.GetUnitLocation(), Hex(1, 3));
}

TEST_F(MovementTest, TheMoveBackFromAHexTheUnitMayNotStayOn) {
    EquipAt(21).m_maxMove = 8;
    Corridor();
    MoverEquipment(23, class2Armour, 0, 3);
    Mover(2, 22, 0, Hex(6, 3));
    Enemy(1, 23, Hex(7, 3), false);
    ASSERT_EQ(Fill(0), 1);
    movePathInfo_t& path = PathTo(0, Hex(8, 3));
    EXPECT_EQ(path.result, playMap_c::pathAmbushed);
    EXPECT_EQ(path.blockingUnit, Id(1));
    EXPECT_EQ(path.secondUnit, Id(2)) << "the friend on the hex before the ambush";
    EXPECT_EQ(Hexes(path.forward, path.forwardCount), "1,3 2,3 3,3 4,3 5,3 6,3");
    EXPECT_EQ(Hexes(path.moveBack, path.moveBackCount), "6,3 5,3");
    // Three hexes in a row it may not stay on: all the way back.
    Mover(3, 22, 0, Hex(5, 3));
    Mover(4, 22, 0, Hex(4, 3));
    ASSERT_EQ(Fill(0), 1);
    PathTo(0, Hex(8, 3));
    EXPECT_EQ(Hexes(path.moveBack, path.moveBackCount), "6,3 5,3 4,3 3,3 2,3 1,3");
    // A friend on the destination of a move that is not cut short.
    stateBuilder_c().Unit(1, 23, 1, 1, Hex(8, 0), statusOnMap).Unit(3, 22, 3, 0, Hex(8, 0), statusNone);
    stateBuilder_c().Unit(4, 22, 4, 0, Hex(8, 0), statusNone);
    ASSERT_EQ(Fill(0), 1);
    PathTo(0, Hex(7, 3));
    EXPECT_EQ(path.result, playMap_c::pathAsPlanned);
    EXPECT_EQ(path.moveBackCount, 0) << "the unit may stop where it aimed";
}

TEST_F(MovementTest, AMoveAndWhatTheDisplayIsGiven) {
    // A towed-gun infantry unit (it rides its transport) of the human
    // player, the active unit, spotting 2 hexes; a hidden enemy tank at
    // (6, 3) spotting 2 as well.
    equipment_c& e = MoverEquipment(21, class1Infantry, 0, 4);
    e.m_flags |= equipment_c::flagTowed;
    unit_c& mover = Mover(0, 21, 0, Hex(1, 3));
    unit_c& enemy = Enemy(1, 22, Hex(6, 3), false);
    PlayMap().InitSighting();
    ASSERT_EQ(enemy.GetUnitInfo(infoSeen), 0);
    ASSERT_EQ(Access().GameInfo()->ActivateUnit(Id(0)), 1);
    gLog.clear();
    Access().SetCallback(Log);
    ASSERT_EQ(PlayMap().MoveUnit(Id(0), Hex(4, 3), 0), 1);

    const uint32_t me = Id(0).GetFullId();
    const std::vector<uint32_t> codes = {
        RDR_CHANGE_EQUIP,       // mounted for the move
        RDR_SET_VISIBLE_STATE,  // (2, 3): the enemy does not see it
        RDR_SET_VISIBLE_STATE,  // (3, 3)
        RDR_MOVE,               // (4, 3): seen by the enemy, sees the enemy
        RDR_SET_VISIBLE_STATE,  // its seen state once more
        RDR_CHANGE_EQUIP,       // infantry dismounts
        RDR_HIGHLIGHT_TERRAIN,  // the move booked: the active unit's reach
        RDR_HIGHLIGHT_TERRAIN,  // the reach from where it stands
    };
    EXPECT_EQ(Codes(), codes);
    for (const logged_t& l : gLog)
        if (l.code != RDR_HIGHLIGHT_TERRAIN) {
            EXPECT_EQ(l.unit, me);
        }
    EXPECT_EQ(mover.GetUnitLocation(), Hex(4, 3));
    EXPECT_EQ(mover.GetUnitInfo(infoMounted), 0);
    EXPECT_EQ(mover.GetUnitInfo(infoSeen), 1);
    EXPECT_EQ(enemy.GetUnitInfo(infoSeen), 1);
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 0) << "it revealed an enemy";
    EXPECT_EQ(PlayMap().GetUnitID(Hex(4, 3), mediumGround), Id(0));
    EXPECT_EQ(PlayMap().GetUnitID(Hex(1, 3), mediumGround).GetFullId(), 0u);

    // The record as the display read it at RDR_MOVE.
    const movePathInfo_t& at = gLog[3].path;
    EXPECT_EQ(Hexes(at.forward, at.forwardCount), "1,3 2,3 3,3 4,3");
    EXPECT_EQ(at.result, playMap_c::pathAsPlanned);
    EXPECT_EQ(at.movingUnit, Id(0));
    EXPECT_EQ(at.start, Hex(1, 3));
    EXPECT_EQ(at.destination, Hex(4, 3));
    EXPECT_EQ(at.medium, mediumGround);
    EXPECT_EQ(at.forwardYN, 1);
    EXPECT_EQ(at.currentSection, 3);
    EXPECT_EQ(at.retreatYN, 0);
    EXPECT_EQ(at.airTransportYN, 0);
    ASSERT_EQ(at.revealedCount, 1);
    EXPECT_EQ(at.revealed[0], Id(1));
    const signed char seen[] = {0, 0, 0, 1};
    const int16_t first[] = {-1, -1, -1, 0};
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(at.forward[i].seenYN, seen[i]) << i;
        EXPECT_EQ(at.forward[i].firstRevealed, first[i]) << i;
        EXPECT_EQ(at.forward[i].lastRevealed, first[i]) << i;
    }
    // The move cost a move action: the next move starts from 4 x 3/4.
    EXPECT_EQ(mover.GetCurMove(), 3);
    EXPECT_EQ(PlayMap().GetMoveMapsUnit(), Id(0));
}

TEST_F(MovementTest, AnAmbushAndTheMoveBack) {
    // A friend with no spotting of its own stands next to a hidden enemy.
    Corridor();
    Access().GameInfo()->SetViewingSide(side1);
    EquipAt(22).m_spottingRange = 0;
    Mover(2, 22, 0, Hex(5, 3));
    MoverEquipment(23, class2Armour, 0, 6);
    unit_c& enemy = Enemy(1, 23, Hex(6, 3), false);
    PlayMap().InitSighting();
    ASSERT_EQ(Access().GameInfo()->ActivateUnit(Id(0)), 1);
    gLog.clear();
    Access().SetCallback(Log);
    ASSERT_EQ(PlayMap().MoveUnit(Id(0), Hex(7, 3), 0), 1);
    const std::vector<uint32_t> codes = {
        RDR_SET_VISIBLE_STATE,  // (2, 3): hidden from the enemy
        RDR_SET_VISIBLE_STATE,  // (3, 3)
        RDR_MOVE,               // (4, 3): both see each other; (5, 3), its friend's hex
        RDR_SET_VISIBLE_STATE,  // its seen state once more
        RDR_HIGHLIGHT_TERRAIN,  // the move booked
        RDR_SET_VISIBLE_STATE,  // the ambush: the hidden enemy fires first, revealed
        RDR_SET_VISIBLE_STATE,  // the mover fires back
        RDR_SHOW_FIGHT,         // the fight shown, then written back
        RDR_HIGHLIGHT_TERRAIN,  // the mover's reach after the fight
        RDR_MOVE_BACK,          // back to (4, 3)
        RDR_SET_VISIBLE_STATE,  //
        RDR_HIGHLIGHT_TERRAIN,  // the reach from (4, 3)
    };
    EXPECT_EQ(Codes(), codes);
    EXPECT_EQ(UnitAt(0).GetUnitLocation(), Hex(4, 3));
    EXPECT_EQ(enemy.GetUnitInfo(infoSeen), 1) << "met at one hex";
    const movePathInfo_t& forward = gLog[2].path;
    EXPECT_EQ(forward.result, playMap_c::pathAmbushed);
    EXPECT_EQ(forward.blockingUnit, Id(1));
    EXPECT_EQ(forward.secondUnit, Id(2));
    EXPECT_EQ(Hexes(forward.forward, forward.forwardCount), "1,3 2,3 3,3 4,3 5,3");
    EXPECT_EQ(Hexes(forward.moveBack, forward.moveBackCount), "5,3 4,3");
    ASSERT_EQ(forward.revealedCount, 1);
    EXPECT_EQ(forward.revealed[0], Id(1));
    const signed char seen[] = {0, 0, 0, 1, 1};
    const int16_t first[] = {-1, -1, -1, 0, -1};
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(forward.forward[i].seenYN, seen[i]) << i;
        EXPECT_EQ(forward.forward[i].firstRevealed, first[i]) << i;
    }
    const movePathInfo_t& back = gLog[9].path;
    ASSERT_EQ(gLog[9].code, static_cast<uint32_t>(RDR_MOVE_BACK));
    EXPECT_EQ(back.forwardYN, 0);
    EXPECT_EQ(back.revealedCount, 0) << "nothing new seen on the way back";
    EXPECT_EQ(back.currentSection, 1);
    EXPECT_EQ(back.moveBack[1].seenYN, 1) << "still next to the enemy";
    EXPECT_EQ(PlayMap().GetUnitID(Hex(5, 3), mediumGround), Id(2)) << "the friend keeps its hex";
    EXPECT_EQ(PlayMap().GetUnitID(Hex(4, 3), mediumGround), Id(0));
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 0);
}

TEST_F(MovementTest, ARetreatIsOneStepOnTheGround) {
    unit_c& tank = Mover(0, 21, 0, kStart);
    Mover(1, 22, 0, Hex(5, 3));
    Access().GameInfo()->SetUndoYN(1);
    const uint64_t before = GameStateHash();
    EXPECT_EQ(PlayMap().MoveUnit(Id(0), Hex(6, 3), 1), 0) << "not a neighbour";
    EXPECT_EQ(PlayMap().MoveUnit(Id(0), Hex(5, 3), 1), 0) << "a ground unit there";
    EXPECT_EQ(GameStateHash(), before) << "refused retreats change nothing";
    gLog.clear();
    Access().SetCallback(Log);
    ASSERT_EQ(PlayMap().MoveUnit(Id(0), Hex(4, 4), 1), 1);
    EXPECT_EQ(tank.GetUnitLocation(), Hex(4, 4));
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{RDR_SET_VISIBLE_STATE, RDR_MOVE, RDR_SET_VISIBLE_STATE}));
    EXPECT_EQ(gLog[1].path.retreatYN, 1);
    EXPECT_EQ(Hexes(gLog[1].path.forward, gLog[1].path.forwardCount), "4,3 4,4");
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 1) << "a retreat takes no undo record and keeps the one there is";
    EXPECT_EQ(PlayMap().GetUnitID(Hex(4, 4), mediumGround), Id(0));
    EXPECT_EQ(tank.GetUnitInfo(infoMoved), 1);
    // An aircraft does not retreat.
    MoverEquipment(23, class8Fighter, 2, 3);
    Mover(2, 23, 0, Hex(1, 1));
    EXPECT_EQ(PlayMap().MoveUnit(Id(2), Hex(1, 2), 1), 0);
    EXPECT_EQ(UnitAt(2).GetUnitLocation(), Hex(1, 1));
}

TEST_F(MovementTest, RefusedMovesChangeNothing) {
    Mover(0, 21, 0, kStart);
    Mover(1, 22, 0, Hex(1, 1));
    ASSERT_EQ(Fill(0), 1);
    struct Case {
        const char* what;
        void (*tweak)();
        int unit;
        coord_t to;
    };
    const Case cases[] = {
        {"an impassable hex", [] { stateBuilder_c().Terrain(8, 3, 6); }, 0, {8, 3}},
        {"onto a friend", [] { Mover(2, 22, 0, Hex(5, 3)); }, 0, {5, 3}},
        {"off the map", nullptr, 0, {3, 6}},
        {"a unit whose maps these are not", nullptr, 1, {1, 2}},
        {"a unit off the map", [] { UnitAt(0).m_status = statusReady; }, 0, {5, 3}},
        {"an empty slot", nullptr, 9, {5, 3}},
        {"a unit whose player left", [] { PlayerAt(0).m_flags = 0; }, 0, {5, 3}},
        {"a unit without equipment", [] { UnitAt(0).m_equipId = objectID_c(); }, 0, {5, 3}},
        {"a hidden enemy next to it", [] { Enemy(3, 22, Hex(5, 3), false); }, 0, {6, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        Mover(0, 21, 0, kStart);
        Mover(1, 22, 0, Hex(1, 1));
        if (c.tweak) c.tweak();
        Fill(0);
        const uint64_t before = GameStateHash();
        gLog.clear();
        Access().SetCallback(Log);
        EXPECT_EQ(PlayMap().MoveUnit(Id(c.unit), c.to, 0), 0) << c.what;
        Access().SetCallback(nullptr);
        EXPECT_EQ(GameStateHash(), before) << c.what;
        EXPECT_TRUE(gLog.empty()) << c.what;
    }
}

TEST_F(MovementTest, OnlyTheActiveUnitsMoveCanBeTakenBack) {
    unit_c& tank = Mover(0, 21, 0, kStart);
    Mover(1, 22, 0, Hex(1, 1));
    ASSERT_EQ(Access().GameInfo()->ActivateUnit(Id(0)), 1);
    ASSERT_EQ(PlayMap().MoveUnit(Id(0), Hex(6, 3), 0), 1);
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 1);
    ASSERT_EQ(tank.HowManyActions(cmd10Abort), 1);
    ASSERT_EQ(tank.DoAction(cmd10Abort), 1);
    EXPECT_EQ(tank.GetUnitLocation(), kStart);
    EXPECT_EQ(tank.HowManyCommandActions(), 5) << "the move is given back";
    EXPECT_EQ(PlayMap().ReturnBestMove(Hex(7, 3), nullptr), 3u) << "its reach from the start again";
    // A unit that is not the active one moves without an undo.
    ASSERT_EQ(Fill(1), 1);
    ASSERT_EQ(PlayMap().MoveUnit(Id(1), Hex(2, 2), 0), 1);
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 0);
}

TEST_F(MovementTest, AFlightSeesOnlyWhereItLands) {
    // Paratroop infantry on an airfield at (0, 3), flown east over a hidden
    // enemy next to its way at (4, 2) to land at (8, 3), beside a hidden
    // enemy at (8, 2). A hidden enemy at (6, 4) lies under the last hex but
    // one: dropping there means going back to a hex it may land on.
    MoverEquipment(21, class1Infantry, 0, 2).m_flags |= equipment_c::flagAirTransportable | equipment_c::flagParatroop;
    stateBuilder_c().Terrain(0, 3, terrainAirfield);
    unit_c& para = Mover(0, 21, 0, Hex(0, 3));
    unit_c& passed = Enemy(1, 22, Hex(4, 2), false);
    unit_c& below = Enemy(2, 22, Hex(8, 2), false);
    Enemy(3, 22, Hex(6, 4), false);
    ASSERT_EQ(Access().GameInfo()->ActivateUnit(Id(0)), 1);
    ASSERT_EQ(PlayMap().GetMoveData(Hex(6, 4), mediumAir) & playMap_c::kMoveHiddenBelow, playMap_c::kMoveHiddenBelow);
    gLog.clear();
    Access().SetCallback(Log);
    ASSERT_EQ(PlayMap().MoveUnit(Id(0), Hex(8, 3), 0), 1);
    ASSERT_FALSE(gLog.empty());
    EXPECT_EQ(gLog[0].code, static_cast<uint32_t>(RDR_CHANGE_EQUIP)) << "into the aircraft";
    const logged_t* move = nullptr;
    for (const logged_t& e : gLog)
        if (e.code == RDR_MOVE) move = &e;
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->path.medium, mediumAir);
    EXPECT_EQ(move->path.airTransportYN, 1);
    EXPECT_EQ(move->path.paradropYN, 1);
    EXPECT_EQ(move->path.forward[move->path.forwardCount - 1].hex, Hex(8, 3));
    bool nextToPassed = false;
    for (int i = 1; i < move->path.forwardCount - 1; ++i)
        nextToPassed |= GetHexDistance(move->path.forward[i].hex, Hex(4, 2)) <= 1;
    ASSERT_TRUE(nextToPassed) << Hexes(move->path.forward, move->path.forwardCount);
    EXPECT_EQ(passed.GetUnitInfo(infoSeen), 0) << "nothing is seen on the way";
    EXPECT_EQ(below.GetUnitInfo(infoSeen), 1) << "but next to where it lands";
    EXPECT_EQ(para.GetUnitLocation(), Hex(8, 3));
    EXPECT_EQ(Access().GameInfo()->GetUndoYN(), 0) << "a flight is not taken back";

    // Dropping onto the hidden enemy: the unit comes down a hex back.
    SetUp();
    MoverEquipment(21, class1Infantry, 0, 2).m_flags |= equipment_c::flagAirTransportable | equipment_c::flagParatroop;
    stateBuilder_c().Terrain(0, 3, terrainAirfield);
    unit_c& again = Mover(0, 21, 0, Hex(0, 3));
    Enemy(3, 22, Hex(6, 4), false);
    ASSERT_EQ(Access().GameInfo()->ActivateUnit(Id(0)), 1);
    ASSERT_EQ(PlayMap().MoveUnit(Id(0), Hex(6, 4), 0), 1);
    const movePathInfo_t& path = *Access().MovePath();
    ASSERT_EQ(path.moveBackCount, 2);
    EXPECT_EQ(path.moveBack[0].hex, Hex(6, 4));
    EXPECT_EQ(again.GetUnitLocation(), path.moveBack[1].hex);
}

TEST_F(MovementTest, LeavingThroughAnExitHex) {
    equipment_c& gun = MoverEquipment(21, class4AntiTank, 0, 3);
    unit_c& unit = Mover(0, 21, 0, Hex(4, 3));
    EXPECT_EQ(PlayMap().ExitUnit(Id(0)), 0) << "not on an exit hex";
    Access().Map()->m_scenMap.Cell(4, 3)->m_exitOwner = quorGetPointer_c::PlayerId(1);
    EXPECT_EQ(PlayMap().ExitUnit(Id(0)), 0) << "another player's exit";
    EXPECT_EQ(unit.GetUnitInfo(infoMounted), 0);
    Access().Map()->m_scenMap.Cell(4, 3)->m_exitOwner = quorGetPointer_c::PlayerId(0);
    unit.SetUnitInfo(infoAirTransported, 1);
    EXPECT_EQ(PlayMap().ExitUnit(Id(0)), 0) << "not while carried by air";
    unit.SetUnitInfo(infoAirTransported, 0);
    // A towed gun rides its transport off the map.
    gun.m_flags |= equipment_c::flagTowed;
    gLog.clear();
    Access().SetCallback(Log);
    PlayMap().ExitUnit(Id(0));
    ASSERT_FALSE(gLog.empty());
    EXPECT_EQ(gLog[0].code, static_cast<uint32_t>(RDR_CHANGE_EQUIP));
    EXPECT_EQ(unit.GetUnitInfo(infoMounted), 1);
}

TEST_F(MovementTest, RandomWalksOverRandomTerrain) {
    std::mt19937 rng(1940);
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int terrains[] = {0, 0, 0, 0, 1, 3, 4, 5, 7, 8, 10, 13, 6, 2};
    int moves = 0, paths = 0, cut = 0, movedBack = 0;
    for (int map = 0; map < 12; ++map) {
        SetUp();
        stateBuilder_c().MapSize(kMapColumns, kMapRows);
        stateBuilder_c::ArtMap().m_frozenYN = static_cast<signed char>(roll(4) == 0);
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) {
                stateBuilder_c().Terrain(x, y, terrains[roll(14)]);
                stateBuilder_c().Elevation(x, y, static_cast<int16_t>(roll(5) * 200));
                if (roll(6) == 0) stateBuilder_c().Road(x, y, static_cast<uint8_t>(roll(128) << 1));
            }
        // Movers of every mode for player 0, friends and enemies around,
        // some enemies hidden.
        for (int mode = 0; mode < kNumMoveModes; ++mode) {
            equipment_c& e = MoverEquipment(30 + mode, mode == 2 ? class8Fighter : class2Armour, mode,
                                            static_cast<unsigned char>(8 + roll(60)));
            if (roll(3) == 0) e.m_flags |= equipment_c::flagRiverAssault;
        }
        for (int slot = 0; slot < 20; ++slot) {
            coord_t hex = Hex(roll(kMapColumns), roll(kMapRows - 1));
            while (PlayMap().GetUnitID(hex, mediumGround).GetFullId() ||
                   PlayMap().GetUnitID(hex, mediumAir).GetFullId())
                hex = Hex(roll(kMapColumns), roll(kMapRows - 1));
            const int player = slot < 5 || roll(2) ? 0 : 1;
            unit_c& u = Mover(slot, 30 + roll(kNumMoveModes), player, hex);
            u.m_unitInfo = roll(2) ? unit_c::InfoBit(infoSeen) : 0;
            if (roll(5) == 0) LeaderAt(slot).m_specialPower = power9AllTerrain;
        }
        PlayMap().FillUnitMap();
        for (int step = 0; step < 6; ++step) {
            const int slot = roll(5);
            unit_c& u = UnitAt(slot);
            if (u.GetUnitStatus() != statusOnMap || !Fill(slot)) continue;
            const coord_t start = u.GetUnitLocation();
            std::vector<coord_t> reachable;
            for (int x = 0; x < kMapColumns; ++x)
                for (int y = 0; y < kMapRows; ++y) {
                    const coord_t hex = Hex(x, y);
                    moveMedium_e medium = mediumGround;
                    if (PlayMap().ReturnBestMove(hex, &medium) == kNoMovePoints) continue;
                    reachable.push_back(hex);
                    const movePathInfo_t& path = PathTo(slot, hex);
                    if (path.result == playMap_c::pathNone) {
                        // Only an enemy hidden next to the start stops a move
                        // before its first step.
                        bool hiddenNext = false;
                        for (signed char d = 0; d < kNumDirections; ++d) {
                            coord_t n = start;
                            if (Access().Map()->GetNewHex(d, &n) &&
                                (PlayMap().GetMoveData(n, medium) & playMap_c::kMoveHiddenEnemy))
                                hiddenNext = true;
                        }
                        EXPECT_TRUE(hiddenNext) << x << "," << y;
                        continue;
                    }
                    ++paths;
                    ASSERT_GE(path.forwardCount, 2);
                    ASSERT_LE(path.forwardCount, movePathInfo_t::kSections);
                    ASSERT_LE(path.moveBackCount, path.forwardCount);
                    EXPECT_EQ(path.forward[0].hex, start);
                    for (int i = 1; i < path.forwardCount; ++i) {
                        ASSERT_EQ(GetHexDistance(path.forward[i - 1].hex, path.forward[i].hex), 1);
                        const unsigned short d = PlayMap().GetMoveData(path.forward[i].hex, medium);
                        EXPECT_NE(d, kNoMoveData);
                        EXPECT_EQ(d & playMap_c::kMoveHiddenEnemy, 0);
                    }
                    const coord_t last = path.forward[path.forwardCount - 1].hex;
                    if (path.result == playMap_c::pathAsPlanned) {
                        EXPECT_EQ(last, hex);
                    }
                    if (path.result != playMap_c::pathAsPlanned) ++cut;
                    if (path.moveBackCount > 0) {
                        ++movedBack;
                        EXPECT_EQ(path.moveBack[0].hex, last);
                        for (int i = 1; i < path.moveBackCount; ++i)
                            ASSERT_EQ(GetHexDistance(path.moveBack[i - 1].hex, path.moveBack[i].hex), 1);
                    }
                }
            if (reachable.empty()) continue;
            // Walk to one of them.
            const coord_t to = reachable[static_cast<size_t>(roll(static_cast<int>(reachable.size())))];
            const signed char moved = PlayMap().MoveUnit(Id(slot), to, 0);
            const movePathInfo_t& path = *Access().MovePath();
            if (!moved) continue;
            ++moves;
            const coord_t end = path.moveBackCount > 0 ? path.moveBack[path.moveBackCount - 1].hex
                                                       : path.forward[path.forwardCount - 1].hex;
            EXPECT_EQ(u.GetUnitLocation(), end);
            EXPECT_EQ(PlayMap().GetUnitID(end, u.IsAirUnitYN() ? mediumAir : mediumGround), Id(slot));
        }
    }
    // The walk met every kind of path.
    EXPECT_GT(moves, 20);
    EXPECT_GT(paths, 1000);
    EXPECT_GT(cut, 0);
    EXPECT_GT(movedBack, 0);
}

}  // namespace
