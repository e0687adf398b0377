// Capturing hexes: what a capture needs, what it changes and tells the
// display, triggers firing only on a hex's first capture, the rewards of a
// good trigger under pinned seeds, and the connected regions of the map.
#include <gtest/gtest.h>

#include "kit/rules/eventRecorder.h"
#include "kit/rules/unitsFixture.h"
#include "random_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"

namespace {

constexpr int kInfantry = 21, kFighter = 22;
// Terrain 1 and 9 can be conquered; terrain 0 only as a victory hex.
constexpr coord_t kTown = Hex(20, 5), kPlain = Hex(22, 5), kAirfield = Hex(23, 5), kVillage = Hex(25, 5);
constexpr coord_t kObjective0 = Hex(2, 2), kObjective1 = Hex(35, 30);

// Player 0 holds columns 0..19, player 1 the rest; each side has one primary
// objective, so a capture elsewhere does not end the scenario.
class CaptureTest : public UnitsFixture {
protected:
    // The base fixture goes first, because everything below builds on the state it prepares. Town,
    // plain, airfield and village all lie in player 1's half, so player 0 can try for them, while
    // 5,5 is a town player 0 already owns.
    void SetUp() override {
        UnitsFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry).m_maxAmmo = 4;
        MakeEquipment(kFighter, class8Fighter);
        stateBuilder_c b;
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) b.Owner(x, y, x < 20 ? 0 : 1, x < 20 ? side0 : side1);
        b.Terrain(kTown.x, kTown.y, 1).Terrain(5, 5, 1).Terrain(kAirfield.x, kAirfield.y, terrainAirfield);
        b.Terrain(kVillage.x, kVillage.y, 9);
        for (coord_t hex : {kObjective0, kObjective1}) {
            b.Terrain(hex.x, hex.y, 1);
            Scen().SetHexStatus(hex, vicPrimary, 1);
        }
        // Player 1 keeps a unit on the map, so no end test finds it wiped out.
        MakeUnit(kGuard, kInfantry, 1, Hex(36, 20));
        // Side 0 is the viewing side, so messages about player 0's rewards are shown and can be
        // recorded. Undo starts allowed, so that a capture can be seen to end it.
        Game().SetGameTurn(1);
        Game().SetViewingSide(side0);
        Game().SetUndoYN(1);
    }

    // Slot 10 stays clear of the unit slots the tests fill themselves, so the guard is not
    // overwritten.
    static constexpr int kGuard = 10;

    static gamingInfo_c& Game() { return *Access().GameInfo(); }
    static scenMapDef_c& Scen() { return Access().Map()->m_scenMap; }
    static random_c& Dice() { return *Access().Random(); }
    // GetOwnership hands back owner and side together through pointers; this helper and the next
    // each keep one of them.
    static objectID_c OwnerOf(coord_t hex) {
        objectID_c owner;
        side_e side;
        Scen().GetOwnership(hex, &owner, &side);
        return owner;
    }
    static side_e OwnerSideOf(coord_t hex) {
        objectID_c owner;
        side_e side;
        Scen().GetOwnership(hex, &owner, &side);
        return side;
    }
    // An infantry unit of player 0 (unit and leader slot 0) standing on the hex.
    static unit_c& Infantry(coord_t hex, int slot = 0, int player = 0) {
        return MakeUnit(slot, kInfantry, player, hex);
    }
};

TEST_F(CaptureTest, NothingIsTakenWithoutAGroundUnitOnAHexItsSideCanConquer) {
    stateBuilder_c().Owner(24, 5, 2, side1).Terrain(24, 5, 1);  // held by a player not in use
    struct Case {
        const char* what;
        int equipment;
        coord_t hex;
        status_e status;
        uint32_t info;
        int player;
    };
    // Each case spoils one condition and leaves the others good, so a refusal points to that
    // condition. Slot 2 is never set up as a player here, which is why it serves both as an owner
    // and as a unit's player that is not in use.
    const Case cases[] = {
        {"an air unit", kFighter, kTown, statusOnMap, 0, 0},
        {"a unit carried by air", kInfantry, kTown, statusOnMap, unit_c::InfoBit(infoAirTransported), 0},
        {"a unit off the map", kInfantry, kTown, statusReady, 0, 0},
        {"its own side's town", kInfantry, Hex(5, 5), statusOnMap, 0, 0},
        {"open ground that is no objective", kInfantry, kPlain, statusOnMap, 0, 0},
        {"a town of a player not in use", kInfantry, Hex(24, 5), statusOnMap, 0, 0},
        {"a unit without a player", kInfantry, kTown, statusOnMap, 0, -1},
        {"a unit of a player not in use", kInfantry, kTown, statusOnMap, 0, 2},
    };
    eventRecorder_c events;
    for (const Case& c : cases) {
        // The leader takes the class of the equipment, so a mismatch between leader and unit is
        // never what stops the capture.
        stateBuilder_c().Leader(0, EquipAt(c.equipment).m_class, 3).Unit(0, c.equipment, 0, c.player, c.hex, c.status);
        UnitAt(0).m_unitInfo = c.info;
        // The unit was put on the hex by the builder and not by a move, so the map's own record of
        // units has to be rebuilt before the capture.
        PlayMap().FillUnitMap();
        // The owner differs between cases: player 0 at 5,5, player 2 at 24,5 and player 1
        // elsewhere. The check therefore compares with the owner found before the attempt.
        const objectID_c before = OwnerOf(c.hex);
        EXPECT_EQ(PlayMap().CaptureHex(UnitAt(0).GetUnitUnit()), 0) << c.what;
        EXPECT_EQ(OwnerOf(c.hex), before) << c.what;
        EXPECT_EQ(PlayMap().CapturedYN(c.hex), 0) << c.what;
    }
    EXPECT_EQ(PlayMap().CaptureHex(objectID_c()), 0) << "no unit";
    EXPECT_EQ(PlayMap().CaptureHex(quorGetPointer_c::UnitId(9)), 0) << "an empty slot";
    // The recorder was started before the loop, so this zero covers all ten refused attempts, as
    // does the undo flag checked next.
    EXPECT_EQ(events.Count(), 0u);
    EXPECT_EQ(Game().GetUndoYN(), 1);
}

TEST_F(CaptureTest, CaptureChangesTheOwnerTellsTheDisplayAndEndsTheUndo) {
    // A nationality of 3 cannot be mistaken for the player's slot number, 0, when the event's
    // words are checked.
    PlayerAt(0).m_nationality = static_cast<countries_e>(3);
    unit_c& unit = Infantry(kTown);
    eventRecorder_c events;
    ASSERT_EQ(PlayMap().CaptureHex(unit.GetUnitUnit()), 1);
    EXPECT_EQ(OwnerOf(kTown), quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(OwnerSideOf(kTown), side0);
    objectID_c original;
    side_e originalSide;
    // A capture changes the present owner only; the original owner stays on record as player 1.
    Scen().GetOriginalOwnership(kTown, &original, &originalSide);
    EXPECT_EQ(original, quorGetPointer_c::PlayerId(1));
    EXPECT_EQ(PlayMap().CapturedYN(kTown), 1);
    EXPECT_EQ(Game().GetUndoYN(), 0) << "a move that captured cannot be taken back";
    EXPECT_EQ(Game().GetScenOverYN(), 0);
    // An assertion, because the next line indexes the first event and would read past the end of
    // an empty list.
    ASSERT_EQ(events.Count(), 1u);
    const recordedEvent_t& e = events.Events()[0];
    EXPECT_EQ(e.code, RDR_CAPTURED_HEX);
    // Six words of four bytes: the last one read below starts at byte 20 and ends at 24.
    EXPECT_EQ(e.length, 24u);
    EXPECT_EQ(e.Word(4), 0u);
    EXPECT_EQ(e.Word(8), 3u) << "the new owner's nationality";
    EXPECT_EQ(e.Word(12), static_cast<uint32_t>(Game().GetPlayerColor(quorGetPointer_c::PlayerId(0))));
    EXPECT_EQ(e.Word(16), static_cast<uint32_t>(kTown.x));
    EXPECT_EQ(e.Word(20), static_cast<uint32_t>(kTown.y));
    EXPECT_EQ(PlayMap().CaptureHex(unit.GetUnitUnit()), 0) << "now its own";

    // A victory hex can be taken whatever its terrain.
    Scen().SetHexStatus(kPlain, vicSecondary, 1);
    // The same plain hex is refused in the table of the previous test; only the victory status set
    // above makes the difference. Slot 1 is used so that the unit in the town stays as it is.
    EXPECT_EQ(PlayMap().CaptureHex(Infantry(kPlain, 1).GetUnitUnit()), 1);
}

TEST_F(CaptureTest, TakingAnAirfieldRebuildsTheAirfieldList) {
    // The list is built while player 1 still owns the airfield, which gives the 0 checked next. If
    // a capture did not rebuild it, side 0 would go on having no airfield afterwards.
    PlayMap().FillAirfieldList();
    ASSERT_EQ(PlayMap().IsThereAFriendlyAirfieldYN(side0), 0);
    ASSERT_EQ(PlayMap().CaptureHex(Infantry(kAirfield).GetUnitUnit()), 1);
    EXPECT_EQ(PlayMap().IsThereAFriendlyAirfieldYN(side0), 1);
    // The fixture sets just this one airfield, so the side that loses it has none left.
    EXPECT_EQ(PlayMap().IsThereAFriendlyAirfieldYN(side1), 0);
}

TEST_F(CaptureTest, TakingTheLastObjectiveEndsTheScenario) {
    // Player 0 already holds the objective at 2,2 from the start, so this capture puts both
    // primary objectives in the hands of side 0.
    ASSERT_EQ(PlayMap().CaptureHex(Infantry(kObjective1).GetUnitUnit()), 1);
    EXPECT_EQ(Game().GetScenOverYN(), 1);
    EXPECT_EQ(Game().GetWinningSide(), side0);
}

TEST_F(CaptureTest, TriggersFireOnlyOnTheFirstCaptureHoweverOftenTheHexChangesHands) {
    // Two players on each side show that the bad trigger picks by side: with player 0 capturing,
    // players 1 and 3 are marked and player 2, an ally, is not.
    stateBuilder_c().Player(2, side0).Player(3, side1, true);
    MakeUnit(5, kInfantry, 2, Hex(6, 6));
    MakeUnit(6, kInfantry, 3, Hex(30, 20));
    ASSERT_EQ(Scen().SetBadTrigger(kTown, 1), 1);
    ASSERT_EQ(Scen().SetGoodTrigger(kTown, 1), 1);
    // A fixed seed makes the reward repeatable, and comparing the seed later shows whether dice
    // were drawn.
    Dice().SetSeed(19400510);
    unit_c& ours = Infantry(kTown);
    eventRecorder_c events;
    ASSERT_EQ(PlayMap().CaptureHex(ours.GetUnitUnit()), 1);
    // The bad trigger marks every player of the other side.
    EXPECT_EQ(PlayerAt(0).GetBadTriggeredYN(), 0);
    EXPECT_EQ(PlayerAt(1).GetBadTriggeredYN(), 1);
    EXPECT_EQ(PlayerAt(2).GetBadTriggeredYN(), 0);
    EXPECT_EQ(PlayerAt(3).GetBadTriggeredYN(), 1);
    // The good trigger gave a reward: dice were drawn and a message shown.
    const uint32_t seed = Dice().GetSeed();
    EXPECT_NE(seed, 19400510u);
    // The first event is the capture itself and the second is the message about the reward, which
    // is shown because player 0 is on the viewing side.
    ASSERT_EQ(events.Count(), 2u);
    EXPECT_EQ(events.Events()[1].code, RDR_BOX_MESSAGE);

    // Lost and taken again: the hex changes hands, nothing fires.
    PlayerAt(1).SetBadTriggeredYN(0);
    PlayerAt(3).SetBadTriggeredYN(0);
    // Moves are made by writing the location, so the unit map has to be refilled after each. Our
    // unit leaves the town before the enemy is placed there, so that the two never share the hex.
    ours.m_location = Hex(19, 5);
    PlayMap().FillUnitMap();
    unit_c& theirs = Infantry(kTown, 1, 1);
    ASSERT_EQ(PlayMap().CaptureHex(theirs.GetUnitUnit()), 1);
    EXPECT_EQ(OwnerOf(kTown), quorGetPointer_c::PlayerId(1));
    theirs.m_location = Hex(21, 6);
    ours.m_location = kTown;
    PlayMap().FillUnitMap();
    ASSERT_EQ(PlayMap().CaptureHex(ours.GetUnitUnit()), 1);
    EXPECT_EQ(OwnerOf(kTown), quorGetPointer_c::PlayerId(0));
    // The marks of players 1 and 3 were cleared above, so a bad trigger firing again would show
    // here. The loop also covers players 0 and 2, whom player 1's recapture would have marked.
    for (int slot = 0; slot < kMaxPlayers; ++slot) EXPECT_EQ(PlayerAt(slot).GetBadTriggeredYN(), 0);
    // An unchanged seed means no dice were drawn, so no reward was rolled in either of the later
    // captures.
    EXPECT_EQ(Dice().GetSeed(), seed);
    // Two events from the first capture and one from each of the two later ones. A repeated reward
    // would have added a message to these.
    EXPECT_EQ(events.Count(), 4u) << "two more captures and nothing else";
}

TEST_F(CaptureTest, ConquerorScoresTheFirstCaptureOfEachHex) {
    Scen().SetHexStatus(kPlain, vicSecondary, 1);
    unit_c& unit = Infantry(kPlain);
    LeaderAt(0).m_specialPower = power30Conqueror;
    ASSERT_EQ(PlayMap().CaptureHex(unit.GetUnitUnit()), 1);
    EXPECT_EQ(PlayerAt(0).GetScenarioScore(), 20) << "a victory hex";
    unit.m_location = kVillage;
    PlayMap().FillUnitMap();
    ASSERT_EQ(PlayMap().CaptureHex(unit.GetUnitUnit()), 1);
    // The village adds 5 to the 20 scored for the victory hex.
    EXPECT_EQ(PlayerAt(0).GetScenarioScore(), 25) << "any other hex";
    stateBuilder_c().Owner(kVillage.x, kVillage.y, 1, side1);
    // The village goes back to player 1 so that it can be taken again, and the mark of an earlier
    // capture is set explicitly. The unchanged score then rests on that mark and not on who owns
    // the hex.
    PlayMap().SetCaptured(kVillage, 1);
    ASSERT_EQ(PlayMap().CaptureHex(unit.GetUnitUnit()), 1);
    EXPECT_EQ(PlayerAt(0).GetScenarioScore(), 25) << "taken before";

    // A leader of another class lends the unit none of his powers.
    LeaderAt(1).m_specialPower = power30Conqueror;
    unit_c& other = Infantry(kTown, 1);
    LeaderAt(1).m_class = class2Armour;
    ASSERT_EQ(PlayMap().CaptureHex(other.GetUnitUnit()), 1);
    EXPECT_EQ(PlayerAt(0).GetScenarioScore(), 25);
}

// ---- The good trigger's reward.

// Seeds pinned for the rewards: 19400514 rolls 84, 71, 64 and 31 on a die of
// 100 and leaves 656019156; 19400510 rolls 84 and leaves 1794340873.
constexpr uint32_t kFourRolls = 19400514, kFourRollsAfter = 656019156;
constexpr uint32_t kOneRoll = 19400510, kOneRollAfter = 1794340873;

TEST_F(CaptureTest, RefusedRewardsAreRolledAgainUnderAPinnedSeed) {
    for (const side_e viewing : {side0, side1}) {
        // The leader has his class power (no leader power to win) and level
        // 4 while every roster slot is taken (no promotion); the unit is
        // damaged, so the free refit is the reward that is given.
        unit_c& unit = Infantry(kTown);
        // This is the same level that EventPromotion reads from m_level; going from 4 to 5 is one
        // of the two steps that need room in the roster.
        LeaderAt(0).SetActionMax(4);
        LeaderAt(0).m_classPower = classPower1CloseCombat;
        unit.m_maxStrength = 10;
        unit.m_strength = 5;
        // A count of 3 would limit an ordinary refit. Strength returning to the full 10 with the
        // count still 3 shows that the reward goes round both the limit and the counting.
        unit.m_timesRefitted = 3;
        unit.m_ammo = 0;
        Game().SetViewingSide(viewing);
        // Seeded anew in each pass, so both viewing sides get the same four rolls and the same
        // reward, and only the message can differ.
        Dice().SetSeed(kFourRolls);
        eventRecorder_c events;
        ASSERT_EQ(PlayMap().ExecuteGoodTrigger(unit.GetUnitUnit()), 1);
        // The final seed pins the number of draws. The 84 would give a leader power, as the next
        // test shows, and is refused here; 71 and 64 are refused too, and 31 brings the refit.
        EXPECT_EQ(Dice().GetSeed(), kFourRollsAfter);
        EXPECT_EQ(unit.GetUnitStrength(), 10) << "a free refit restores it all";
        EXPECT_EQ(unit.GetTimesRefitted(), 3) << "and is not counted";
        // Twice the maximum of 4 that SetUp gives the infantry equipment.
        EXPECT_EQ(unit.GetUnitAmmo(), 8);
        EXPECT_EQ(LeaderAt(0).GetActionMax(), 4);
        EXPECT_EQ(LeaderAt(0).GetSpecialPower(), power0None);
        // No score rules out the score bonus, just as the unchanged level and power above rule out
        // a promotion and a leader power.
        EXPECT_EQ(PlayerAt(0).GetScenarioScore(), 0);
        std::vector<recordedEvent_t> boxes;
        for (const recordedEvent_t& e : events.Events())
            if (e.code == RDR_BOX_MESSAGE) boxes.push_back(e);
        if (viewing == side1) {
            EXPECT_TRUE(boxes.empty()) << "the viewing side does not see the other side's reward";
            // The checks below read the first message, which does not exist in this pass.
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].length, 20u);
        EXPECT_EQ(boxes[0].Word(4), 0u);
        EXPECT_EQ(boxes[0].Word(8), objectID_c(XA, Interface, 2, 2, idStrName).GetFullId()) << "the free refit";
        EXPECT_EQ(boxes[0].Word(12), unit.GetUnitUnit().GetFullId());
        // The last word carries the power won when the reward is a leader power, as the next test
        // shows; a refit has nothing to name and leaves it 0.
        EXPECT_EQ(boxes[0].Word(16), 0u);
    }
}

TEST_F(CaptureTest, LeaderPowerRewardNamesThePowerWon) {
    unit_c& unit = Infantry(kTown);
    Dice().SetSeed(kOneRoll);
    eventRecorder_c events;
    ASSERT_EQ(PlayMap().ExecuteGoodTrigger(unit.GetUnitUnit()), 1);
    // The seed has moved on by the single roll of 84 that chose the reward. A further draw to pick
    // the power would leave a different seed.
    EXPECT_EQ(Dice().GetSeed(), kOneRollAfter) << "the class power is given without dice";
    EXPECT_EQ(LeaderAt(0).GetClassPower(), classPower1CloseCombat);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].Word(8), objectID_c(XA, Interface, 2, 5, idStrName).GetFullId());
    EXPECT_EQ(events.Events()[0].Word(12), unit.GetUnitUnit().GetFullId());
    // The message ends with the power itself, so that the display can name it beside the text for
    // this kind of reward.
    EXPECT_EQ(events.Events()[0].Word(16), static_cast<uint32_t>(classPower1CloseCombat));
}

TEST_F(CaptureTest, NoRewardAndNoDiceWithoutAPlayerOrOffTheMap) {
    unit_c& unit = Infantry(kTown);
    Dice().SetSeed(kOneRoll);
    unit.m_playerId = objectID_c();
    EXPECT_EQ(PlayMap().ExecuteGoodTrigger(unit.GetUnitUnit()), 0);
    unit.m_playerId = quorGetPointer_c::PlayerId(2);  // not in use
    EXPECT_EQ(PlayMap().ExecuteGoodTrigger(unit.GetUnitUnit()), 0);
    // The player is put right again before the status is spoilt, so the third refusal can come
    // only from the unit being off the map.
    unit.m_playerId = quorGetPointer_c::PlayerId(0);
    unit.m_status = statusReady;
    EXPECT_EQ(PlayMap().ExecuteGoodTrigger(unit.GetUnitUnit()), 0);
    // Checked once at the end: a draw in any of the three refused calls would have moved the seed.
    EXPECT_EQ(Dice().GetSeed(), kOneRoll);
}

TEST_F(CaptureTest, FreeRefitNeedsSomethingToRestore) {
    unit_c& unit = Infantry(kTown);
    unit.m_maxStrength = 10;
    // Full strength leaves nothing to restore, so the refit is refused. In the good trigger such a
    // refusal leads to another roll.
    unit.m_strength = 10;
    unit.m_timesRefitted = 2;
    EXPECT_EQ(PlayMap().EventSupplyDump(unit.GetUnitUnit()), 0);
    EXPECT_EQ(unit.GetTimesRefitted(), 2);
    unit.m_strength = 7;  // refitted twice, an order would take it only to 8
    EXPECT_EQ(PlayMap().EventSupplyDump(unit.GetUnitUnit()), 1);
    EXPECT_EQ(unit.GetUnitStrength(), 10);
    EXPECT_EQ(unit.GetTimesRefitted(), 2);
    EXPECT_EQ(PlayMap().EventSupplyDump(objectID_c()), 0);
}

TEST_F(CaptureTest, ScoreBonusNeedsAPlayer) {
    // The bonus goes to a player and not to a unit, so any player in use can get it, here one who
    // has captured nothing.
    EXPECT_EQ(PlayMap().EventScoreBonus(quorGetPointer_c::PlayerId(1)), 1);
    EXPECT_EQ(PlayerAt(1).GetScenarioScore(), 10);
    EXPECT_EQ(PlayMap().EventScoreBonus(quorGetPointer_c::PlayerId(2)), 0);
}

TEST_F(CaptureTest, PromotionUpToLevelTenWithRoomInTheRosterAtFiveAndEight) {
    struct Case {
        unsigned char level;
        bool rosterFull;
        signed char want;
    };
    // The roster matters only on reaching levels 5 and 8: from 4 and 7 a full one refuses the
    // promotion, while from 3 and 9 it does not. At level 10 there is no further step, even with
    // room.
    const Case cases[] = {{3, true, 1},  {4, false, 1}, {4, true, 0},  {7, true, 0},
                          {7, false, 1}, {9, true, 1},  {10, false, 0}};
    for (const Case& c : cases) {
        // The unit is made afresh for each case, so a level or experience gained in one case does
        // not carry over into the next.
        unit_c& unit = Infantry(kTown);
        LeaderAt(0).m_level = c.level;
        // One unit in the roster: a turn allowance of 1 leaves no room.
        for (int turn = 0; turn < player_c::kTurnSlots; ++turn) PlayerAt(0).m_slotsPerTurn[turn] = c.rosterFull ? 1 : 2;
        EXPECT_EQ(PlayMap().EventPromotion(unit.GetUnitUnit()), c.want) << "level " << int(c.level);
        const unsigned char after = c.want ? c.level + 1 : c.level;
        EXPECT_EQ(LeaderAt(0).GetActionMax(), after);
        if (c.want) {
            // Experience is set to match the new level: a leader promoted from 3 to 4 ends with
            // 400.
            EXPECT_EQ(LeaderAt(0).GetExperience(), 100 * after);
        }
    }
    // Without a leader there is nobody to promote, and the call has to refuse rather than fail.
    UnitAt(0).m_leaderId = objectID_c();
    EXPECT_EQ(PlayMap().EventPromotion(UnitAt(0).GetUnitUnit()), 0);
}

TEST_F(CaptureTest, LeaderPowerOnlyForALeaderOfTheUnitsClassWithoutOne) {
    unit_c& unit = Infantry(kTown);
    // The leader has no power yet, so his class is the only reason for this refusal. The next step
    // puts the class right and gives him a power, which leaves that as the only reason for the
    // second.
    LeaderAt(0).m_class = class2Armour;
    EXPECT_EQ(PlayMap().EventLeaderSpecial(unit.GetUnitUnit()), 0);
    LeaderAt(0).m_class = class1Infantry;
    LeaderAt(0).m_classPower = classPower1CloseCombat;
    EXPECT_EQ(PlayMap().EventLeaderSpecial(unit.GetUnitUnit()), 0);
    LeaderAt(0).m_classPower = classPower0None;
    EXPECT_EQ(PlayMap().EventLeaderSpecial(unit.GetUnitUnit()), 1);
    EXPECT_EQ(LeaderAt(0).GetClassPower(), classPower1CloseCombat);
}

TEST_F(CaptureTest, NewLeaderJoinsThePoolAtLevelThreeOrMore) {
    PlayerAt(0).m_nationality = static_cast<countries_e>(2);
    Dice().SetSeed(kOneRoll);
    // The new leader's id comes back as a plain number, which objectID_c turns into an id again
    // below.
    uint32_t raw = 0;
    ASSERT_EQ(PlayMap().EventProtoLeader(quorGetPointer_c::PlayerId(0), &raw), 1);
    const objectID_c id(raw);
    // The type is asserted first, because the number in the id is used as a leader slot on the
    // next line.
    ASSERT_EQ(id.GetType(), Leader);
    const leader_c& leader = LeaderAt(id.GetID());
    EXPECT_EQ(leader.GetActiveYN(), 1);
    EXPECT_EQ(leader.GetProtoYN(), 0);
    EXPECT_EQ(leader.GetNationatility(), 2);
    EXPECT_GE(leader.GetActionMax(), 3);
    EXPECT_LE(leader.GetActionMax(), 5);
    // The pool was empty, so the new leader takes its first slot.
    EXPECT_EQ(PlayerAt(0).GetLeaderID(0), id);
    EXPECT_EQ(PlayerAt(0).GetLeaderQuality(), 100) << "doubled only for the roll";

    // With 45 leaders in use (pool and roster) no more are given.
    Infantry(Hex(5, 5), 1);
    // The count reaches 45 this way: the leader just won in pool slot 0, 43 more in slots 1 to 43,
    // and the one leading the infantry unit in the roster.
    for (int slot = 1; slot < 44; ++slot) {
        stateBuilder_c().Leader(100 + slot, class1Infantry, 2);
        PlayerAt(0).m_leaderPool[slot] = quorGetPointer_c::LeaderId(static_cast<unsigned short>(100 + slot));
    }
    EXPECT_EQ(PlayMap().EventProtoLeader(quorGetPointer_c::PlayerId(0), &raw), 0);
    // Removing the unit takes its leader out of the count, which drops to 44 and leaves room for
    // exactly one more.
    UnitAt(1).m_status = statusNone;
    EXPECT_EQ(PlayMap().EventProtoLeader(quorGetPointer_c::PlayerId(0), &raw), 1);
    // Pool slots 0 to 43 are taken, so the new leader goes into slot 44.
    EXPECT_EQ(PlayerAt(0).GetLeaderID(44), objectID_c(raw));
    EXPECT_EQ(PlayMap().EventProtoLeader(quorGetPointer_c::PlayerId(2), &raw), 0) << "no such player";
}

// ---- Connected regions.

class ContinentTest : public UnitsFixture {};

TEST_F(ContinentTest, OnePassableRegionAndTheImpassableMarked) {
    stateBuilder_c().Terrain(10, 10, 6).Terrain(11, 10, 17);
    // Filled in beforehand with a hex that is no answer, so that the check below can show it is
    // left alone when there is just one region.
    coord_t other = Hex(7, 7);
    EXPECT_EQ(PlayMap().FillContinent(&other), 1);
    EXPECT_EQ(other, Hex(7, 7));
    EXPECT_EQ(PlayMap().GetContinent(Hex(0, 0)), 1);
    EXPECT_EQ(PlayMap().GetContinent(Hex(38, 32)), 1);
    // Impassable hexes get 255 in place of a region number.
    EXPECT_EQ(PlayMap().GetContinent(Hex(10, 10)), 255);
    EXPECT_EQ(PlayMap().GetContinent(Hex(11, 10)), 255);
}

TEST_F(ContinentTest, AWallSplitsTheMapAndTheLastRegionIsNamed) {
    // A step changes the column by at most one, so a full column of impassable terrain cannot be
    // crossed. The two walls leave columns 0 to 11, 13 to 29 and 31 to 38.
    for (int y = 0; y < kMapRows; ++y) stateBuilder_c().Terrain(12, y, 11).Terrain(30, y, 11);
    coord_t other{};
    EXPECT_EQ(PlayMap().FillContinent(&other), 0);
    EXPECT_EQ(other, Hex(31, 0)) << "the first hex of the last region scanned";
    // Regions are numbered from 1 in the order the scan meets them, column by column from the
    // left.
    EXPECT_EQ(PlayMap().GetContinent(Hex(5, 5)), 1);
    EXPECT_EQ(PlayMap().GetContinent(Hex(20, 5)), 2);
    EXPECT_EQ(PlayMap().GetContinent(Hex(35, 5)), 3);
    // The same on frozen ground, where no mode-0 terrain changes its mind.
    stateBuilder_c::ArtMap().m_frozenYN = 1;
    EXPECT_EQ(PlayMap().FillContinent(&other), 0);
    EXPECT_EQ(other, Hex(31, 0));
}

TEST_F(ContinentTest, MoreRegionsThanCanBeNumberedStopTheFill) {
    // Isolated passable hexes at even columns and rows: 20 x 17 = 340 regions.
    stateBuilder_c().FlatMap(6);
    // A neighbour lies either in the next column, which is odd and impassable, or one row up or
    // down in the same column, where the row is odd and impassable. Each hex opened here is
    // therefore a region of its own.
    for (int x = 0; x < kMapColumns; x += 2)
        for (int y = 0; y < kMapRows; y += 2) stateBuilder_c().Terrain(x, y, 0);
    coord_t other{};
    EXPECT_EQ(PlayMap().FillContinent(&other), 0);
    // Region 254 is the 16th of column 28; the next one is left unnumbered.
    EXPECT_EQ(other, Hex(28, 30));
    // Columns 0 to 26 hold 14 x 17 = 238 regions, and 16 more bring the count to 254 at row 30 of
    // column 28. The next number, 255, already marks impassable hexes.
    EXPECT_EQ(PlayMap().GetContinent(Hex(28, 30)), 254);
    EXPECT_EQ(PlayMap().GetContinent(Hex(28, 32)), 0);
    // The fill stops altogether at the limit, so later columns keep 0 as well, although they are
    // passable.
    EXPECT_EQ(PlayMap().GetContinent(Hex(38, 0)), 0);
    EXPECT_EQ(PlayMap().GetContinent(Hex(0, 0)), 1);
}

TEST_F(ContinentTest, OkayHexIsPassableOnFootOnTheMap) {
    // Four cases side by side in row 1: terrains 6 and 18 are impassable on foot, 7 is the river,
    // and 40 is outside the known kinds.
    stateBuilder_c().Terrain(1, 1, 6).Terrain(2, 1, 18).Terrain(3, 1, 7).Terrain(4, 1, 40);
    EXPECT_EQ(PlayMap().IsOkayHexYN(Hex(0, 0), groundDry), 1);
    EXPECT_EQ(PlayMap().IsOkayHexYN(Hex(3, 1), groundFrozen), 1) << "a river is costly, not impassable";
    EXPECT_EQ(PlayMap().IsOkayHexYN(Hex(1, 1), groundDry), 0);
    EXPECT_EQ(PlayMap().IsOkayHexYN(Hex(2, 1), groundFrozen), 0);
    EXPECT_EQ(PlayMap().IsOkayHexYN(Hex(4, 1), groundDry), 0) << "an unknown terrain";
    // Column 39 is just past the last one, 38, while 1,33 is the missing last hex of an odd
    // column. Both are refused for their position alone.
    EXPECT_EQ(PlayMap().IsOkayHexYN(Hex(39, 0), groundDry), 0);
    EXPECT_EQ(PlayMap().IsOkayHexYN(Hex(1, 33), groundDry), 0);
}

}  // namespace
