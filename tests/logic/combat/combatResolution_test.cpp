// Whole combats for real: the fight event arrives while the unit table still
// holds the state before the fight, simultaneous fire gives one mutual row,
// a destroyed unit is destroyed once, a winning overrun takes the overrun
// outcome, an ambush lets the hidden defender fire first, an air-carried
// unit's flight is written back alone, and no combat starts inside another.
#include <algorithm>
#include <vector>

#include "combatFixture.h"
#include "gameEvent.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "renderCommandCode.h"

namespace {

// The unit's record as bytes, to compare two moments.
std::vector<uint8_t> RecordOf(const unit_c& unit) {
    memoryFile_c file;
    unit.SaveUnit(&file);
    return file.Bytes();
}

// What the game-event callback saw when the fight was shown.
struct fightSeen_t {
    int shown = 0;
    std::vector<uint8_t> attacker, defender;
    short rows = -1;
    const result_t* first = nullptr;
    signed char nested = -1;
    std::vector<uint32_t> codes;
};
fightSeen_t gSeen;

int32_t WatchFight(unsigned char* const record, uint32_t) {
    const uint32_t code = record[0] | record[1] << 8 | record[2] << 16 | static_cast<uint32_t>(record[3]) << 24;
    gSeen.codes.push_back(code);
    if (code != RDR_SHOW_FIGHT) return 0;
    ++gSeen.shown;
    gSeen.attacker = RecordOf(stateBuilder_c::UnitAt(0));
    gSeen.defender = RecordOf(stateBuilder_c::UnitAt(1));
    combat_c& combat = *quorGetPointer_c().Combat();
    gSeen.rows = combat.GetResultCount();
    gSeen.first = combat.GetResultPtr(0);
    // The display may run estimates while it replays the fight: refused.
    gSeen.nested = combat.DoCombat(quorGetPointer_c::UnitId(2), quorGetPointer_c::UnitId(1), 0, 1);
    return 0;
}

class CombatResolutionTest : public TwoInfantryFixture {
protected:
    void SetUp() override {
        TwoInfantryFixture::SetUp();
        gSeen = fightSeen_t();
    }
    void TearDown() override { Access().SetCallback(nullptr); }
    static int Count(uint32_t code) {
        int n = 0;
        for (uint32_t c : gSeen.codes) n += c == code;
        return n;
    }
};

TEST_F(CombatResolutionTest, TheFightIsShownBeforeAnyUnitChanges) {
    Fighter(2, kInfantry, 0, Hex(6, 6));  // could attack the defender too
    const std::vector<uint8_t> attacker = RecordOf(UnitAt(0)), defender = RecordOf(UnitAt(1));
    Access().SetCallback(&WatchFight);
    ASSERT_EQ(Attack(0, 1), 1);
    ASSERT_EQ(gSeen.shown, 1);
    EXPECT_EQ(gSeen.attacker, attacker);
    EXPECT_EQ(gSeen.defender, defender);
    EXPECT_GE(gSeen.rows, 1);
    EXPECT_NE(gSeen.first, nullptr);
    EXPECT_EQ(gSeen.nested, 0) << "no combat inside a combat";
    EXPECT_EQ(Combat().GetResultCount(), gSeen.rows) << "the rows the display read are intact";
    // Then the outcome is written back.
    EXPECT_EQ(UnitAt(0).GetUnitStrength(), Card(combatAttacker).strength);
    EXPECT_EQ(UnitAt(1).GetUnitStrength(), Card(combatDefender).strength);
    EXPECT_LT(UnitAt(1).GetUnitStrength(), 10);
    EXPECT_EQ(UnitAt(1).GetUnitAttributesHit(), Card(combatDefender).damagedAttributes);
    // A combat once finished, estimates run again.
    EXPECT_EQ(Estimate(2, 1), 1);
}

TEST_F(CombatResolutionTest, SimultaneousFireIsOneMutualRow) {
    ASSERT_EQ(Attack(0, 1), 1);
    ASSERT_EQ(Combat().GetResultCount(), 1);
    const resultRecord_t& row = Row(0);
    EXPECT_EQ(row.mutualYN, 1);
    EXPECT_EQ(row.shooter, combatDefender);
    // The row holds both outcomes: the attacker after the defender's fire,
    // the defender after the attacker's.
    EXPECT_EQ(row.phase[0].card[result_t::attackerAfter].strength, UnitAt(0).GetUnitStrength());
    EXPECT_EQ(row.phase[0].card[result_t::otherAfter].strength, UnitAt(1).GetUnitStrength());
    EXPECT_EQ(row.phase[0].card[result_t::attackerBefore].strength, 10);
    EXPECT_EQ(row.phase[0].card[result_t::otherBefore].strength, 10);
    // Both fired: each used an action and fought once more this turn.
    for (int slot : {0, 1}) {
        EXPECT_EQ(ShotsTaken(UnitAt(slot)), 1u) << slot;
        EXPECT_EQ(UnitAt(slot).GetNumberOfCombats(), 1) << slot;
        EXPECT_EQ(UnitAt(slot).GetUnitInfo(infoSeen), 1) << slot << ": firing reveals it";
    }
    EXPECT_EQ(UnitAt(0).HowManyCommandActions(), 4);
}

TEST_F(CombatResolutionTest, ADestroyedUnitIsDestroyedOnce) {
    UnitAt(1).m_strength = 1;
    SpecialPower(0, power4FiresFirst);
    Access().SetCallback(&WatchFight);
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_EQ(UnitAt(1).GetUnitStatus(), statusNone);
    EXPECT_EQ(Count(RDR_DESTROY), 1);
    EXPECT_EQ(Count(RDR_REMOVE_UNIT), 0);
    EXPECT_EQ(PlayerAt(1).GetMyDead(class1Infantry), 1);
    EXPECT_EQ(PlayMap().GetUnitID(Hex(6, 5), mediumGround).GetFullId(), 0u);
    // The show comes first, the destruction after it.
    const auto show = std::find(gSeen.codes.begin(), gSeen.codes.end(), uint32_t{RDR_SHOW_FIGHT});
    const auto destroy = std::find(gSeen.codes.begin(), gSeen.codes.end(), uint32_t{RDR_DESTROY});
    EXPECT_LT(show, destroy);
    EXPECT_EQ(Combat().GetResultCount(), 1) << "a destroyed defender does not fire back";
    // Its leader's fate is shown on its card.
    const cardDisplay_t& after = Row(0).phase[0].card[result_t::otherAfter];
    EXPECT_EQ(after.status, statusNone);
    EXPECT_EQ(after.leaderKilled + after.leaderWounded + after.leaderSpared, 1);
}

TEST_F(CombatResolutionTest, AWinningOverrun) {
    // Armour firing first at a unit of strength 1 beside it: the expected
    // outcome destroys it without loss, so the attack costs no shot and the
    // overrun outcome is the one that counts, whatever the dice said.
    Equip(0, kArmour);
    SpecialPower(0, power4FiresFirst);
    UnitAt(1).m_strength = 1;
    EquipAt(kArmour).m_attack[targetSoft] = 4;  // the dice may well miss
    ASSERT_EQ(Attack(0, 1), 1);
    ASSERT_TRUE(Combat().GetFlags() & combat_c::flagOverrun);
    EXPECT_EQ(Combat().OutcomePhase(), 1);
    EXPECT_EQ(Combat().GetResultPtr(0), &Row(0).phase[1]);
    EXPECT_EQ(Row(0).phase[1].card[result_t::otherAfter].status, statusNone);
    EXPECT_EQ(Row(0).phase[1].card[result_t::attackerAfter].overrunSucceeded, 1);
    EXPECT_EQ(UnitAt(1).GetUnitStatus(), statusNone);
    EXPECT_EQ(UnitAt(0).GetUnitStrength(), 10);
    EXPECT_EQ(ShotsTaken(UnitAt(0)), 0u) << "the overrun shot is free";
    EXPECT_EQ(UnitAt(0).GetNumberOfCombats(), 0);
    EXPECT_EQ(UnitAt(0).GetUnitInfo(infoFreeShot), 0) << "and the free shot is spent on it";

    // Against a defender that hits back in the expected outcome the overrun
    // fails and the normal outcome counts.
    SetUp();
    Equip(0, kArmour);
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_FALSE(Combat().GetFlags() & combat_c::flagOverrun);
    EXPECT_EQ(Combat().GetResultPtr(0), &Row(0).phase[0]);
    EXPECT_EQ(UnitAt(1).GetUnitStrength(), Row(0).phase[0].card[result_t::otherAfter].strength);
}

TEST_F(CombatResolutionTest, AnAmbushLetsTheHiddenDefenderFireFirst) {
    Access().Settings()->SetHiddenOnYN(1);
    UnitAt(1).m_unitInfo &= ~unit_c::InfoBit(infoSeen);
    SpecialPower(0, power4FiresFirst);
    ASSERT_EQ(Combat().DoCombat(Id(0), Id(1), 1, 0), 1);
    ASSERT_GE(Combat().GetResultCount(), 1);
    EXPECT_EQ(Row(0).shooter, combatDefender);
    EXPECT_EQ(Values(combatDefender).attack, 14) << "+4 firing from the ambush";
    EXPECT_FALSE(Combat().GetFlags() & combat_c::flagOverrun);
    EXPECT_TRUE(Combat().GetFlags() & combat_c::flagAmbush);
}

TEST_F(CombatResolutionTest, AFlightIsWrittenBackAlone) {
    stateBuilder_c().Equipment(17, class0None + 1, 2, 1);
    unit_c& flight = UnitAt(0);
    flight.m_unitInfo |= unit_c::InfoBit(infoAirTransported);
    Fighter(2, kAntiAir, 1, Hex(5, 7));
    const std::vector<uint8_t> bystander = RecordOf(UnitAt(1));
    Access().SetCallback(&WatchFight);
    ASSERT_EQ(Combat().DoCombat(Id(0), objectID_c(), 0, 0), 1);
    EXPECT_EQ(Count(RDR_SHOW_FIGHT), 1);
    ASSERT_EQ(Combat().GetResultCount(), 1) << "the air defence fired";
    EXPECT_EQ(Row(0).shooter, combatThirdParty);
    EXPECT_EQ(UnitAt(0).GetUnitStrength(), Card(combatAttacker).strength);
    EXPECT_EQ(RecordOf(UnitAt(1)), bystander);
}

}  // namespace
