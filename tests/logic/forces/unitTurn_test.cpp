// A unit between its turns: entrenchment, refit and resupply, the turn and
// scenario resets, the drop from the air, sentry, the leader's fate and the
// computer opponent's questions about a unit.
#include <gtest/gtest.h>

#include "kit/rules/eventRecorder.h"
#include "kit/rules/unitsFixture.h"
#include "random_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"

namespace {

// Checks what a unit carries from one turn to the next by setting its fields directly, making one
// call and reading back both the fields and the renderer events it caused. These numbers are the
// equipment records that the fixture fills before each test, and a test may then change a record's
// ammunition, attributes or class for its own needs. Unit and leader share a slot number, so
// LeaderAt(n) is the leader of the unit made in slot n. The leader tests at the end also fix the
// random seed, which makes the die's result and the number of rolls repeatable.
constexpr int kArmour = 21, kInfantry = 22, kAntiTank = 23, kArtillery = 24, kParatroops = 25;

// The base set-up runs first, so the five equipment records are added to the state it has
// prepared.
class UnitTurnTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        MakeEquipment(kArmour, class2Armour);
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kAntiTank, class4AntiTank);
        MakeEquipment(kArtillery, class6Artillery);
        // The same class as kInfantry, so the flag is what tells the two apart when the drop is
        // tested.
        MakeEquipment(kParatroops, class1Infantry).m_flags |= equipment_c::flagParatroop;
    }

    // The full id, in the form that the renderer events carry at offset 8.
    static uint32_t Id(const unit_c& unit) { return unit.GetUnitUnit().GetFullId(); }
};

TEST_F(UnitTurnTest, EntrenchmentLimitByClassAndDifficulty) {
    struct Case {
        int equipment;
        int player;
        difficultyAdjustment_e modifier5;
        int most;
    };
    // Harder raises the limit by one, for anti-tank from 3 to 4 with player 0 and for armour from
    // 1 to 2 with player 1. The artillery row shows a limit of 1 under the easier setting.
    const Case cases[] = {
        {kInfantry, 0, adjustNeutral, 3}, {kAntiTank, 0, adjustNeutral, 3}, {kAntiTank, 0, adjustHarder, 4},
        {kArmour, 0, adjustNeutral, 1},   {kArmour, 1, adjustHarder, 2},    {kArtillery, 0, adjustEasier, 1},
    };
    for (const Case& c : cases) {
        // The limit depends on the owner's modifier, so it is set for the row's player before the
        // unit is asked.
        stateBuilder_c().Modifier(modifier5Entrenchment, c.player, c.modifier5);
        const unit_c& unit = MakeUnit(c.player, c.equipment, c.player, Hex(5, 5 + c.player));
        EXPECT_EQ(unit.GetMaxEntrench(), c.most) << "equipment " << c.equipment << ", player " << c.player;
        // Both players go back to neutral, so that a row sees no modifier but its own.
        stateBuilder_c().Modifier(modifier5Entrenchment, c.player, adjustNeutral);
    }
}

TEST_F(UnitTurnTest, EntrenchLevelIsHeldToTheLimitAndShownWhenItLeavesOrReachesZero) {
    unit_c& unit = MakeUnit(0, kInfantry, 0, Hex(5, 5));
    eventRecorder_c events;
    // The request for 5 is cut to infantry's limit of 3. This step leaves 0 and gives the first
    // event; going from 3 to 2 gives none, 2 to 0 gives the second, and 0 to 0 none.
    unit.SetEntrenchLevel(5);
    EXPECT_EQ(unit.GetEntrenchLevel(), 3);
    unit.SetEntrenchLevel(2);
    EXPECT_EQ(unit.GetEntrenchLevel(), 2);
    unit.SetEntrenchLevel(0);
    unit.SetEntrenchLevel(0);
    ASSERT_EQ(events.Count(), 2u) << "one when it rose from 0, one when it fell to 0";
    for (size_t i = 0; i < 2; ++i) {
        const recordedEvent_t& e = events.Events()[i];
        EXPECT_EQ(e.code, RDR_SHOW_ENTRENCHMENT);
        EXPECT_EQ(e.length, 16u);
        EXPECT_EQ(e.Word(4), 0u);
        EXPECT_EQ(e.Word(8), Id(unit));
        // The last word is a shown or hidden flag and not the level: the first event carries 1
        // although the level rose to 3.
        EXPECT_EQ(e.Word(12), i == 0 ? 1u : 0u);
    }
}

TEST_F(UnitTurnTest, DiggingInStepsUpOrGoesStraightToTheLimitWithADigger) {
    unit_c& unit = MakeUnit(0, kInfantry, 0, Hex(5, 5));
    eventRecorder_c events;
    // The fourth call finds the unit at its limit and leaves it at 3. Of the four, just the first
    // leaves 0, which is why one event is expected below.
    for (int level : {1, 2, 3, 3}) {
        unit.DoAnEntrench();
        EXPECT_EQ(unit.GetEntrenchLevel(), level);
    }
    EXPECT_EQ(events.Count(), 1u);

    unit_c& digger = MakeUnit(1, kInfantry, 0, Hex(6, 6));
    // With this class power a single call takes the unit from 0 to 3, where the unit above needed
    // three calls.
    LeaderAt(1).m_classPower = classPower4DigIn;
    digger.DoAnEntrench();
    EXPECT_EQ(digger.GetEntrenchLevel(), 3);

    unit_c& quick = MakeUnit(2, kAntiTank, 0, Hex(7, 7));
    LeaderAt(2).m_specialPower = power20QuickEntrench;
    // The harder setting lifts the anti-tank limit from 3 to 4, so reaching 4 in one call shows
    // that the jump goes to the adjusted limit and not to the class's usual one.
    stateBuilder_c().Modifier(modifier5Entrenchment, 0, adjustHarder);
    quick.DoAnEntrench();
    EXPECT_EQ(quick.GetEntrenchLevel(), 4);

    // A leader of another class lends the unit none of his powers.
    unit_c& other = MakeUnit(3, kArmour, 0, Hex(8, 8));
    // The modifier set above still holds for player 0, so armour may reach 2 here. A level of 1
    // therefore means one ordinary step; had the power counted, the unit would have gone straight
    // to 2.
    LeaderAt(3).m_class = class1Infantry;
    LeaderAt(3).m_classPower = classPower4DigIn;
    other.DoAnEntrench();
    EXPECT_EQ(other.GetEntrenchLevel(), 1);
}

TEST_F(UnitTurnTest, RefitProposesTheStrengthLeftByEarlierRefitsAndRepairsEveryPoint) {
    // Three and two points give the equipment five in all, so bits 0 to 4 of the hit mask are
    // damage and bit 5 lies beyond them.
    EquipAt(kArmour).m_attributes[attribMove] = 3;
    EquipAt(kArmour).m_attributes[attribFire] = 2;
    struct Case {
        unsigned char max, strength, refits;
        unsigned short hits;
        unsigned char wantStrength;
        unsigned short wantHits;
        signed char want;
    };
    // The strength that can be reached is the maximum less the refits already done, but never
    // below what the unit has: 10 - 2 gives 8, while 10 - 9 gives 1 and leaves a strength of 3
    // alone. The answer is 1 when either strength or hits would change.
    const Case cases[] = {
        {10, 6, 2, 0, 8, 0, 1},                // three short, two refits done: up to 8
        {10, 8, 2, 0, 8, 0, 0},                // as far as refits can take it
        {10, 8, 2, 0b10110, 8, 0, 1},          // only repairs
        {10, 8, 2, 0b100000, 8, 0b100000, 0},  // a bit beyond the equipment's points is no damage
        {10, 10, 0, 0, 10, 0, 0},
        {10, 3, 9, 0, 3, 0, 0},  // refits used up
        {10, 1, 0, 0b00001, 10, 0, 1},
        {0, 0, 0, 0, 0, 0, 0},
    };
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    for (const Case& c : cases) {
        unit.m_maxStrength = c.max;
        unit.m_strength = c.strength;
        unit.m_timesRefitted = c.refits;
        unit.m_attributesHit = c.hits;
        // Neither 99 nor 0xFFFF is a result that a row expects, so the checks also prove that both
        // outputs are written when the answer is 0.
        unsigned char strength = 99;
        unsigned short hits = 0xFFFF;
        EXPECT_EQ(unit.HowMuchRefit(&strength, &hits), c.want) << int(c.max) << "/" << int(c.strength);
        EXPECT_EQ(strength, c.wantStrength);
        EXPECT_EQ(hits, c.wantHits);
        // Both outputs are optional; a caller who wants just the yes or no may pass null.
        EXPECT_EQ(unit.HowMuchRefit(nullptr, nullptr), c.want);
        EXPECT_EQ(unit.m_strength, c.strength) << "asking changes nothing";
    }
}

TEST_F(UnitTurnTest, RefitShowsTheDamageLeftAndAlwaysResupplies) {
    // A full load is twice this number, hence the 10 expected after each refit.
    EquipAt(kArmour).m_maxAmmo = 5;
    // Two points make bit 0 of the hit mask real damage, which the last row relies on.
    EquipAt(kArmour).m_attributes[attribMove] = 2;
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    struct Case {
        unsigned char max, strength, refits;
        unsigned short hits;
        unsigned char after;
        uint32_t level;  // 99: no damage report
    };
    // The report follows strength after the refit as a share of the maximum. In the first row 10 -
    // 8 allows 2, heavy smoke; in the second 10 - 5 allows 5, exactly half and still moderate; 6
    // of 10 is light and 10 of 10 clears the smoke.
    const Case cases[] = {
        {10, 1, 8, 0, 2, HEAVY_SMOKE},     // 2 of 10
        {10, 2, 5, 0, 5, MODERATE_SMOKE},  // half is not above half
        {10, 5, 4, 0, 6, LIGHT_SMOKE},    {10, 5, 0, 0, 10, NO_SMOKE},
        {10, 10, 0, 0, 10, 99},           // nothing to restore: only ammunition
        {0, 0, 0, 0b01, 0, HEAVY_SMOKE},  // repaired, but no strength to speak of
    };
    for (const Case& c : cases) {
        unit.m_maxStrength = c.max;
        unit.m_strength = c.strength;
        unit.m_timesRefitted = c.refits;
        unit.m_attributesHit = c.hits;
        // Ammunition is run down for each row, so the refill shows even where there is nothing
        // else to restore.
        unit.m_ammo = 1;
        // A new recorder for each row keeps the count to the events of this one refit.
        eventRecorder_c events;
        unit.DoRefit();
        EXPECT_EQ(unit.GetUnitStrength(), c.after);
        EXPECT_EQ(unit.GetUnitAttributesHit(), 0);
        EXPECT_EQ(unit.GetUnitAmmo(), 10);
        // DoRefit leaves the counter alone, so a caller that invokes it directly does not lower
        // the strength the next refit can reach.
        EXPECT_EQ(unit.GetTimesRefitted(), c.refits) << "the order's booking counts refits";
        if (c.level == 99) {
            EXPECT_EQ(events.Count(), 0u);
            continue;
        }
        ASSERT_EQ(events.Count(), 1u);
        EXPECT_EQ(events.Events()[0].code, RDR_SET_DAMAGE_STATE);
        EXPECT_EQ(events.Events()[0].Word(8), Id(unit));
        EXPECT_EQ(events.Events()[0].Word(12), c.level) << int(c.after) << "/" << int(c.max);
    }
    // Without a callback the refit is the same.
    unit.m_maxStrength = 10;
    // The recorder went out of scope with the loop, so nothing is listening now. With no refits
    // counted, strength 4 may return to the full 10.
    unit.m_strength = 4;
    unit.m_timesRefitted = 0;
    unit.DoRefit();
    EXPECT_EQ(unit.GetUnitStrength(), 10);
}

TEST_F(UnitTurnTest, StartOfTurnClearsTheTurnAndEndOfTurnOnlyWhatEndsWithIt) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    // The low 17 bits with the mounted and air transported flags taken out; the rest start set, so
    // a flag that reads 0 later was cleared by the call under test.
    const uint32_t everyInfo = 0x1FFFFu & ~unit_c::InfoBit(infoMounted) & ~unit_c::InfoBit(infoAirTransported);
    unit.m_unitInfo = everyInfo;
    unit.m_command[0] = 0xFFFFFFFFu;
    unit.m_command[1] = 0x00FFFFFFu;
    unit.m_combats = 2;
    unit.m_suppression = 1;
    unit.EndTurnUnitFlags();
    for (unitInfo_e info : {infoMoved, infoFiredSinceMove, infoSightedThisTurn, infoFreeMove, infoSeen})
        EXPECT_EQ(unit.GetUnitInfo(info), 1) << "info " << info << " lasts through the enemy's turn";
    // These flags end with the unit's own turn, so EndTurnUnitFlags must clear them and not leave
    // them for StartTurnUnitFlags.
    for (unitInfo_e info : {infoDeployedThisTurn, infoFreeShot, infoIntercepted, infoSentry, infoFirstFpfUsed})
        EXPECT_EQ(unit.GetUnitInfo(info), 0) << "info " << info;
    EXPECT_EQ(unit.m_command[1], 0x00FFFFFFu) << "the turn's counts stand until the next turn";
    EXPECT_EQ(unit.GetNumberOfCombats(), 0);
    EXPECT_EQ(unit.GetUnitSuppression(), 0);

    // The end of the turn has already brought this to 0, so it is set again to prove that the
    // start of a turn clears it too.
    unit.m_combats = 1;
    unit.StartTurnUnitFlags();
    // The flags that outlasted the end of the turn are cleared here, apart from infoSeen, which is
    // checked next.
    for (unitInfo_e info : {infoMoved, infoFiredSinceMove, infoSightedThisTurn, infoFreeMove})
        EXPECT_EQ(unit.GetUnitInfo(info), 0) << "info " << info;
    EXPECT_EQ(unit.GetUnitInfo(infoSeen), 1) << "being seen is the enemy's business";
    EXPECT_EQ(unit.GetUnitInfo(infoFromPrototypes), 1);
    // The low half was 0xFFFF; clearing bits 0 to 11 leaves 0xF000. The mask keeps the upper half
    // of the word out of this check.
    EXPECT_EQ(unit.m_command[1] & 0xFFFFu, 0xF000u) << "moves, shots and orders 0; bits 12..15 carried";
    EXPECT_EQ(unit.m_command[0] & (1u << 14), 0u) << "the acted mark is cleared";
    EXPECT_EQ(unit.GetNumberOfCombats(), 0);
}

TEST_F(UnitTurnTest, ScenarioStartGivesAFreshUnit) {
    EquipAt(kInfantry).m_maxAmmo = 4;
    unit_c& unit = MakeUnit(0, kInfantry, 0, Hex(5, 5));
    // The maximum is 12 and the strength 3, so a reset that read the wrong field would show.
    unit.m_maxStrength = 12;
    unit.m_strength = 3;
    unit.m_attributesHit = 0xFF;
    unit.m_timesRefitted = 4;
    // Written straight to the field, so no event is sent for it; the one event expected below
    // comes from the reset taking the level from 2 to 0.
    unit.m_entrenchLevel = 2;
    unit.m_unitInfo = unit_c::InfoBit(infoMoved) | unit_c::InfoBit(infoSentry);
    eventRecorder_c events;
    unit.ScenStartUnitFlags();
    EXPECT_EQ(unit.GetUnitStrength(), 12);
    EXPECT_EQ(unit.GetUnitAttributesHit(), 0);
    EXPECT_EQ(unit.GetTimesRefitted(), 0);
    EXPECT_EQ(unit.GetEntrenchLevel(), 0);
    // Twice the equipment's m_maxAmmo of 4.
    EXPECT_EQ(unit.GetUnitAmmo(), 8);
    EXPECT_EQ(unit.m_unitInfo, 0u);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_SHOW_ENTRENCHMENT);
    EXPECT_EQ(events.Events()[0].Word(12), 0u);
}

TEST_F(UnitTurnTest, ParatroopsAreShownDroppingOtherUnitsOnlyLand) {
    unit_c& para = MakeUnit(0, kParatroops, 0, Hex(5, 5));
    unit_c& infantry = MakeUnit(1, kInfantry, 0, Hex(6, 6));
    // Both units start out carried by air, so what differs below comes from their equipment.
    for (unit_c* unit : {&para, &infantry}) unit->m_unitInfo = unit_c::InfoBit(infoAirTransported);
    Access().GameInfo()->SetViewingSide(side1);  // the enemy sees neither
    eventRecorder_c events;
    para.DoParadrop();
    infantry.DoParadrop();
    EXPECT_EQ(para.GetUnitInfo(infoAirTransported), 0);
    EXPECT_EQ(infantry.GetUnitInfo(infoAirTransported), 0);
    const std::vector<recordedEvent_t>& e = events.Events();
    // Four events belong to the paratroops and one to the infantry. The order matters: the unit is
    // hidden, the drop is shown, its equipment is put back, and last its visibility is set for the
    // viewing side. Infantry gets the equipment change alone.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].code, RDR_SET_VISIBLE_STATE);
    EXPECT_EQ(e[0].Word(12), 0u);
    EXPECT_EQ(e[1].code, RDR_PARADROP);
    EXPECT_EQ(e[1].length, 12u);
    EXPECT_EQ(e[2].code, RDR_CHANGE_EQUIP);
    EXPECT_EQ(e[2].Word(12), para.GetUnitEquip().GetFullId()) << "its own equipment again";
    EXPECT_EQ(e[3].code, RDR_SET_VISIBLE_STATE);
    EXPECT_EQ(e[3].Word(12), 0u) << "hidden from the viewing enemy";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e[i].Word(8), Id(para));
    EXPECT_EQ(e[4].code, RDR_CHANGE_EQUIP);
    EXPECT_EQ(e[4].Word(8), Id(infantry));
}

TEST_F(UnitTurnTest, SentryEndsTheUnitsTurnAndItsTimeAsActiveUnit) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    unit_c& other = MakeUnit(1, kArmour, 0, Hex(6, 6));
    gamingInfo_c& game = *Access().GameInfo();
    game.m_activeUnit = unit.GetUnitUnit();
    // Sentry for a unit that is not the active one must leave the player's active unit in place.
    other.PutUnitOnSentry();
    EXPECT_EQ(other.GetUnitInfo(infoSentry), 1);
    EXPECT_EQ(game.GetActiveUnit(), unit.GetUnitUnit());
    unit.PutUnitOnSentry();
    EXPECT_EQ(unit.GetUnitInfo(infoSentry), 1);
    // An id of 0 means that no unit is active.
    EXPECT_EQ(game.GetActiveUnit().GetFullId(), 0u);
}

TEST_F(UnitTurnTest, ConditionIsTwoHundredLessLossesAndDamageInPercent) {
    // Five points in all, so each hit costs 20 percent.
    EquipAt(kArmour).m_attributes[attribMove] = 3;
    EquipAt(kArmour).m_attributes[attribFire] = 2;
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    struct Case {
        unsigned char max, strength;
        unsigned short hits;
        unsigned short want;
    };
    // With strength 7 of 10 and two of five points hit, 30 and 40 come off 200 and leave 130.
    // Strength above the maximum counts as no loss, and a maximum of 0 gives no loss either, so
    // full damage alone leaves 100. For 1 of 3 the loss is 200 / 3, cut to 66, which gives 134.
    const Case cases[] = {
        {10, 10, 0, 200}, {10, 5, 0, 150},      {10, 7, 0b00011, 130},
        {10, 12, 0, 200}, {0, 0, 0b11111, 100}, {3, 1, 0, 134},  // 66 lost after truncation
    };
    for (const Case& c : cases) {
        unit.m_maxStrength = c.max;
        unit.m_strength = c.strength;
        unit.m_attributesHit = c.hits;
        EXPECT_EQ(unit.GetUnitConditionPercentage(), c.want) << int(c.strength) << "/" << int(c.max);
    }
}

TEST_F(UnitTurnTest, ComputerOpponentsQuestions) {
    unit_c& unit = MakeUnit(2, kArmour, 1, Hex(30, 5));
    scenInfo_c& scenario = *Access().ScenInfo();
    // Battle group 3 is put on the unit's own side, ready for the rows below that place the unit
    // in it.
    scenario.SetBattlegroupSide(3, side1);

    // Complete: live leader and equipment.
    signed char hasLeader = 9, hasEquip = 9;
    EXPECT_EQ(unit.IsUnitCompleteYN(&hasLeader, &hasEquip), 1);
    EXPECT_EQ(hasLeader, 1);
    EXPECT_EQ(hasEquip, 1);
    // Without its flags the leader no longer counts as live, and the unit is incomplete although
    // its equipment is still there.
    LeaderAt(2).m_flags = 0;
    // Either output can be left out; here the equipment answer is not wanted.
    EXPECT_EQ(unit.IsUnitCompleteYN(&hasLeader, nullptr), 0);
    EXPECT_EQ(hasLeader, 0);
    // Puts a live leader back, so that the questions that follow are asked about a complete unit.
    stateBuilder_c().Leader(2, class2Armour, 5);

    // Uncommitted: of the side, on the map, no mission (or just refitted).
    EXPECT_EQ(unit.IsUnitFriendlyUncommittedYN(side1, 0), 1);
    EXPECT_EQ(unit.IsUnitFriendlyUncommittedYN(side0, 0), 0);
    // A unit that has just refitted counts as uncommitted only when the second argument is 1; a
    // unit sent to a focus stays committed even then.
    unit.m_aiMission = mission5Refitted;
    EXPECT_EQ(unit.IsUnitFriendlyUncommittedYN(side1, 0), 0);
    EXPECT_EQ(unit.IsUnitFriendlyUncommittedYN(side1, 1), 1);
    unit.m_aiMission = mission2GoToFocus;
    EXPECT_EQ(unit.IsUnitFriendlyUncommittedYN(side1, 1), 0);

    // Activated and committable by AI standing.
    struct Case {
        int32_t aiStatus;
        int groupActivation;
        bool groupFocus;
        equipClassType_e equipClass;
        signed char activated, garrisonActivated, committable;
    };
    // The argument of IsUnitActivatedYN decides whether a garrison counts as activated, and in
    // these rows it changes nothing else. A unit in a battle group follows its group's activation.
    // To be committable, a unit must be activated without that allowance, must not be a
    // fortification, and its group must have no focus yet.
    const Case cases[] = {
        {aiStatus1Free, 0, false, class2Armour, 1, 1, 1},
        {aiStatus0Garrison, 0, false, class2Armour, 0, 1, 0},
        {aiStatus2Reserve, 0, false, class2Armour, 0, 0, 0},
        {aiStatus3InBattleGroup, 0, false, class2Armour, 1, 1, 1},
        {aiStatus3InBattleGroup, 0, true, class2Armour, 1, 1, 0},   // the group has its focus
        {aiStatus3InBattleGroup, 2, false, class2Armour, 0, 0, 0},  // the group waits
        {aiStatus1Free, 0, false, class5Fortification, 1, 1, 0},
        {7, 0, false, class2Armour, 1, 1, 1},  // a stored standing out of range counts as free
    };
    for (const Case& c : cases) {
        unit.m_aiStatus = c.aiStatus;
        unit.m_aiBattleGroup = 3;
        EquipAt(kArmour).m_class = c.equipClass;
        scenario.SetBattlegroupActivation(3, static_cast<activation_e>(c.groupActivation));
        // A group without a focus holds kNoFocus in both coordinates.
        scenario.SetBattlegroupCurFocus(
            3, c.groupFocus ? Hex(20, 20) : coord_t{scenInfo_c::kNoFocus, scenInfo_c::kNoFocus});
        EXPECT_EQ(unit.IsUnitActivatedYN(0), c.activated) << "AI status " << c.aiStatus;
        EXPECT_EQ(unit.IsUnitActivatedYN(1), c.garrisonActivated) << "AI status " << c.aiStatus;
        EXPECT_EQ(unit.IsUnitCommittableYN(), c.committable) << "AI status " << c.aiStatus;
    }
    unit.m_status = statusReady;
    // A free unit was activated in the first row, so the 0 below comes from its status and not
    // from its AI standing.
    unit.m_aiStatus = aiStatus1Free;
    EXPECT_EQ(unit.IsUnitActivatedYN(1), 0) << "off the map";
    EXPECT_EQ(unit.IsUnitFriendlyUncommittedYN(side1, 1), 0);
}

// ---- The leader's fate.

class LeaderFateTest : public UnitTurnTest {
protected:
    // Rolls the fate of the leader of the unit under the seed; the seed after.
    signed char Fate(unit_c& unit, uint32_t seed, uint32_t* after) {
        // The seed is set right before the call, so an unchanged seed afterwards means that no die
        // was rolled.
        Access().Random()->SetSeed(seed);
        const signed char killed = unit.KillOrWoundLeader();
        *after = Access().Random()->GetSeed();
        return killed;
    }
};

// Seeds whose first die of six is 6, and 3.
constexpr uint32_t kRollsSix = 19400510, kSixAfter = 1794340873;
// The second value of each pair is the seed left once the fate is settled. Comparing it catches a
// change in the number of rolls even when the outcome stays the same.
constexpr uint32_t kRollsThree = 5551212, kThreeAfter = 957423263;

TEST_F(LeaderFateTest, OneDieAgainstTheThresholdUnderAPinnedSeed) {
    struct Case {
        const char* what;
        int player;
        difficultyAdjustment_e modifier12;
        uint32_t seed, after;
        signed char killed;
    };
    // The die must be higher than the threshold to kill: 4 as a rule, 6 for the first player when
    // harder and 2 when easier. So 3 spares him at 4 but kills at 2, and 6 does not pass 6. The
    // die is rolled even at that threshold, as the seed after it shows.
    const Case cases[] = {
        {"6 beats the usual 4", 0, adjustNeutral, kRollsSix, kSixAfter, 1},
        {"3 does not", 0, adjustNeutral, kRollsThree, kThreeAfter, 0},
        {"the first player's hard fate needs more than 6", 0, adjustHarder, kRollsSix, kSixAfter, 0},
        {"the first player's easy fate: above 2", 0, adjustEasier, kRollsThree, kThreeAfter, 1},
        {"only the first player's fate is adjusted", 1, adjustHarder, kRollsSix, kSixAfter, 1},
    };
    for (const Case& c : cases) {
        // The reset clears the wound and the modifier of the row before, but takes the equipment
        // of SetUp with it, so the armour record is made again.
        stateBuilder_c().ResetAll().FlatMap(0).Player(0, side0).Player(1, side1, true);
        MakeEquipment(kArmour, class2Armour);
        stateBuilder_c().Modifier(modifier12LeaderFate, c.player, c.modifier12);
        unit_c& unit = MakeUnit(0, kArmour, c.player, Hex(5, 5));
        uint32_t after = 0;
        EXPECT_EQ(Fate(unit, c.seed, &after), c.killed) << c.what;
        EXPECT_EQ(after, c.after) << c.what;
        // A leader is either killed or wounded: one whom the die spares carries the wounded mark,
        // and one it kills does not.
        EXPECT_EQ(LeaderAt(0).GetWoundedYN(), c.killed ? 0 : 1) << c.what;
        EXPECT_EQ(LeaderAt(0).GetActiveYN(), 1) << "the destruction settles him: " << c.what;
    }
}

TEST_F(LeaderFateTest, AuxiliariesDieSurvivorsAreWoundedAndAFullPoolKills) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    uint32_t after = 0;
    // An auxiliary leader is killed before the die is reached, so the seed stays as it was set.
    LeaderAt(0).m_flags |= leader_c::flagAux;
    EXPECT_EQ(Fate(unit, kRollsThree, &after), 1);
    EXPECT_EQ(after, kRollsThree) << "no dice";

    // The auxiliary flag has to go first, or it would decide the fate before the survivor's power
    // could be seen.
    LeaderAt(0).m_flags &= static_cast<uint16_t>(~leader_c::flagAux);
    LeaderAt(0).m_specialPower = power32Survivor;
    EXPECT_EQ(Fate(unit, kRollsSix, &after), 0) << "a survivor never faces the die";
    EXPECT_EQ(after, kRollsSix);
    EXPECT_EQ(LeaderAt(0).GetWoundedYN(), 1);

    // Removes the wound of the step before; otherwise the check that a killed leader is not
    // wounded would fail.
    LeaderAt(0).m_flags &= static_cast<uint16_t>(~leader_c::flagWounded);
    // Fills every place in the pool with leaders from slot 100 on, clear of the unit's own leader
    // in slot 0.
    for (int slot = 0; slot < kPlayerLeaderSlots; ++slot) {
        stateBuilder_c().Leader(100 + slot, class2Armour, 2);
        PlayerAt(0).m_leaderPool[slot] = quorGetPointer_c::LeaderId(static_cast<unsigned short>(100 + slot));
    }
    // He still has the survivor's power, so the full pool outweighs it.
    EXPECT_EQ(Fate(unit, kRollsSix, &after), 1) << "no place in the pool to go back to";
    EXPECT_EQ(LeaderAt(0).GetWoundedYN(), 0);

    // A unit without a leader answers 0 and rolls nothing, so callers need not check for one
    // first.
    unit.m_leaderId = objectID_c();
    EXPECT_EQ(Fate(unit, kRollsSix, &after), 0) << "no leader, nothing to decide";
    EXPECT_EQ(after, kRollsSix);
}

TEST_F(LeaderFateTest, SurvivorReturnsToThePoolUnwoundedWhenHisUnitIsDestroyed) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    LeaderAt(0).m_specialPower = power32Survivor;
    uint32_t after = 0;
    ASSERT_EQ(Fate(unit, kRollsSix, &after), 0);
    // The fate is decided first and carried out here: the spared leader stays in the game, takes
    // the first place in the pool and loses his wounded mark.
    unit.DestroyUnit(0);
    EXPECT_EQ(LeaderAt(0).GetActiveYN(), 1);
    EXPECT_EQ(LeaderAt(0).GetWoundedYN(), 0);
    EXPECT_EQ(PlayerAt(0).GetLeaderID(0), quorGetPointer_c::LeaderId(0));

    // A leader the die killed leaves the game with his unit.
    unit_c& other = MakeUnit(1, kArmour, 0, Hex(6, 6));
    // This leader has no survivor's power, so he faces the die, and 6 beats the usual 4. He stays
    // active until DestroyUnit removes him.
    ASSERT_EQ(Fate(other, kRollsSix, &after), 1);
    other.DestroyUnit(0);
    EXPECT_EQ(LeaderAt(1).GetActiveYN(), 0);
}

}  // namespace
