// Fire exchanges worked out by hand in expected values (what an estimate
// shows), the expected and the rolled attribute damage, and the rules of
// shots and suppression.
#include <vector>

#include "combatFixture.h"
#include "kit/rules/stateBuilder.h"
#include "random_c.h"

namespace {

class FireExchangeTest : public TwoInfantryFixture {
protected:
    static const cardDisplay_t& RowCard(short row, int card) { return Row(row).phase[0].card[card]; }
};

TEST_F(FireExchangeTest, EqualInfantryExchangeFireAtOnce) {
    // Difference 10: 10 shots give (10 x 10 + 10) / 20 = 5 hits, 60 % of them
    // kill: 3. No entrenchment saves any. The level-5 leader (tier 1) lets
    // 2 of the 3 kills strike elements: with 6 working, 2 hits, split 1 and
    // 1, the highest of each attribute (elements 5 and 2). The 2 hits that
    // did not kill pin the unit for this fight (effective 10 - 3 - 2 = 5)
    // but infantry fire leaves no lasting suppression. 3 of 10 is damage
    // level 2, doubled for a soft target.
    ASSERT_EQ(Estimate(0, 1), 1);
    ASSERT_EQ(Combat().GetResultCount(), 1);
    EXPECT_EQ(Row(0).mutualYN, 1);
    EXPECT_EQ(Row(0).shooter, combatDefender);
    for (int card : {result_t::attackerAfter, result_t::otherAfter}) {
        const cardDisplay_t& after = RowCard(0, card);
        EXPECT_EQ(after.strength, 7) << card;
        EXPECT_EQ(after.effectiveStrength, 5) << card;
        EXPECT_EQ(after.suppression, 0) << card;
        EXPECT_EQ(after.suppressed, 0) << card;
        EXPECT_EQ(after.damagedAttributes, 0x24) << card;
        EXPECT_EQ(after.damageLevel, 4) << card;
        EXPECT_EQ(after.attribute0Okay, 2) << card;
        EXPECT_EQ(after.attribute1Damaged, 1) << card;
        EXPECT_EQ(after.status, statusOnMap) << card;
    }
    EXPECT_EQ(RowCard(0, result_t::attackerBefore).strength, 10);
    EXPECT_EQ(Card(combatAttacker).strength, 7);
    EXPECT_EQ(Card(combatDefender).strength, 7);
    // Each took 3 and inflicted 3.
    EXPECT_EQ(Combat().m_losses[combatAttacker][0], 6);
    EXPECT_EQ(Combat().m_losses[combatDefender][0], 6);
}

TEST_F(FireExchangeTest, AStrongerAttackerFiresFirstAtEntrenchedInfantry) {
    // Attack 14 against defence 8: 6 compresses to 5, difference 15; 10 shots,
    // (150 + 10) / 20 = 8 hits, (8 x 60 + 50) / 100 = 5 kills. Entrenchment 2
    // on 6 elements saves (5 x 2 + 4) / 8 = 1: 4 kills, 2 of them striking
    // elements (tier 1). 4 hits pin it: effective 10 - 4 - 4 = 2.
    stateBuilder_c().Equipment(30, class1Infantry);
    EquipAt(30).m_attack[targetSoft] = 14;
    Equip(0, 30);
    EquipAt(kInfantry).m_defense[fromGround] = 8;
    UnitAt(1).m_entrenchLevel = 2;
    SpecialPower(0, power4FiresFirst);
    ASSERT_EQ(Estimate(0, 1), 1);
    ASSERT_EQ(Combat().GetResultCount(), 2);
    EXPECT_EQ(Row(0).shooter, combatAttacker);
    const cardDisplay_t& hit = RowCard(0, result_t::otherAfter);
    EXPECT_EQ(hit.strength, 6);
    EXPECT_EQ(hit.effectiveStrength, 2);
    EXPECT_EQ(hit.damagedAttributes, 0x24);
    EXPECT_EQ(hit.damageLevel, 4);
    EXPECT_EQ(hit.entrenchLevel, 2);
    // It fires back with what it has left: (4 x 2 + 2) / 4 = 2 shots,
    // difference 10, 1 hit, 1 kill, too few for a tier-1 leader to lose an
    // element.
    EXPECT_EQ(Row(1).shooter, combatDefender);
    EXPECT_EQ(RowCard(1, result_t::otherBefore).effectiveStrength, 2);
    const cardDisplay_t& back = RowCard(1, result_t::attackerAfter);
    EXPECT_EQ(back.strength, 9);
    EXPECT_EQ(back.effectiveStrength, 9);
    EXPECT_EQ(back.damagedAttributes, 0);
    EXPECT_EQ(back.damageLevel, 2);
    EXPECT_EQ(Combat().m_losses[combatAttacker][0], 5);
    EXPECT_EQ(Combat().m_losses[combatDefender][0], 5);
}

TEST_F(FireExchangeTest, ArtilleryLeavesLastingSuppression) {
    // Three hexes away: no fire back. Kill chance against entrenchment 1:
    // cover 15 + 25 = 40, (100 - 40) x 60 / 100 = 36 %. 5 hits, 2 kills,
    // 1 element (tier 1, 2 x 2 / 3 = 1), 3 hits suppress.
    Equip(0, kArtillery);
    UnitAt(1).m_location = Hex(5, 8);
    PlayMap().FillUnitMap();
    UnitAt(1).m_entrenchLevel = 1;
    ASSERT_EQ(Estimate(0, 1), 1);
    ASSERT_EQ(Combat().GetResultCount(), 1);
    const cardDisplay_t& after = RowCard(0, result_t::otherAfter);
    EXPECT_EQ(after.strength, 8);
    EXPECT_EQ(after.suppression, 3);
    EXPECT_EQ(after.suppressed, 1);
    EXPECT_EQ(after.effectiveStrength, 5);
    EXPECT_EQ(after.damagedAttributes, 0x4);
    EXPECT_EQ(after.damageLevel, 2);
}

TEST_F(FireExchangeTest, AircraftGainNoLastingSuppressionUnlessTheLeaderPinsThemDown) {
    // A fighter (air attack 15) against a bomber (air defence 5): difference
    // 17, 9 hits, 5 kills, 3 element hits (tier 1), 4 hits that do not kill.
    Equip(0, kFighter);
    Equip(1, kBomber);
    EquipAt(kFighter).m_attack[targetAir] = 15;
    EquipAt(kBomber).m_defense[fromAir] = 5;
    PlayMap().FillUnitMap();
    ASSERT_EQ(Estimate(0, 1), 1);
    const cardDisplay_t* bomber = &RowCard(Combat().GetResultCount() - 1, result_t::otherAfter);
    EXPECT_EQ(bomber->strength, 5);
    EXPECT_EQ(bomber->effectiveStrength, 1);
    EXPECT_EQ(bomber->suppression, 0);
    EXPECT_EQ(bomber->damagedAttributes, 0x26);
    SpecialPower(0, power24Suppressor);
    ASSERT_EQ(Estimate(0, 1), 1);
    bomber = &RowCard(Combat().GetResultCount() - 1, result_t::otherAfter);
    EXPECT_EQ(bomber->suppression, 4);
    EXPECT_EQ(bomber->suppressed, 1);
}

TEST_F(FireExchangeTest, ShotsFallWithTheTurnsCombatsAndInBadWeather) {
    struct Case {
        const char* what;
        unsigned char combats, level;
        unsigned char defenderStrength;
    };
    // Infantry against infantry with the attacker firing first.
    const Case cases[] = {
        {"fresh: 10 shots, 5 hits, 3 kills", 0, 5, 7},
        {"three combats with a level-5 leader count two: 5 shots, 3 hits, 2 kills", 3, 5, 8},
        {"three combats with a level-4 leader: 3 shots, 2 hits, 1 kill", 3, 4, 9},
    };
    for (const Case& c : cases) {
        SetUp();
        SpecialPower(0, power4FiresFirst);
        UnitAt(0).m_combats = c.combats;
        LeaderAt(0).m_level = c.level;
        ASSERT_EQ(Estimate(0, 1), 1) << c.what;
        EXPECT_EQ(RowCard(0, result_t::otherAfter).strength, c.defenderStrength) << c.what;
    }

    // A storm grounds aircraft even with the weather option off.
    SetUp();
    Equip(0, kFighter);
    Equip(1, kBomber);
    PlayMap().FillUnitMap();
    Access().Settings()->SetWeatherOnYN(0);
    Access().ScenInfo()->m_sky = skyFront;
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Combat().GetResultCount(), 0);
    ClassPower(0, classPower8AllWeather);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Combat().GetResultCount(), 1) << "the all-weather leader's fighter still fires";
}

TEST_F(FireExchangeTest, ATargetWithNoWorkingElementIsDestroyed) {
    UnitAt(1).m_attributesHit = 0x3F;
    ASSERT_EQ(Estimate(0, 1), 1);
    const cardDisplay_t& after = RowCard(Combat().GetResultCount() - 1, result_t::otherAfter);
    EXPECT_EQ(after.status, statusNone);
    EXPECT_EQ(after.strength, 0);
    // 10 kills and the destroyed unit, and the 3 the defender's simultaneous
    // fire took from it.
    EXPECT_EQ(Combat().m_losses[combatAttacker][0], 23);
}

TEST_F(FireExchangeTest, ForcedResults) {
    ASSERT_EQ(Combat().SetForcedResult(quorGetPointer_c::PlayerId(0), forcedAlwaysWins), 1);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Card(combatDefender).status, statusNone) << "that player's fire kills the whole target";
    EXPECT_EQ(Card(combatAttacker).strength, 10) << "fire at it does nothing";
    ASSERT_EQ(Combat().SetForcedResult(quorGetPointer_c::PlayerId(0), forcedAlwaysLoses), 1);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Card(combatAttacker).status, statusNone);
    EXPECT_EQ(Card(combatDefender).strength, 10);
    // A 6 higher difference: 16, 8 hits, 5 kills; the defender's is 4:
    // 2 hits, 1 kill.
    ASSERT_EQ(Combat().SetForcedResult(quorGetPointer_c::PlayerId(0), forcedShifted), 1);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Card(combatDefender).strength, 5);
    EXPECT_EQ(Card(combatAttacker).strength, 9);
    ASSERT_EQ(Combat().SetForcedResult(objectID_c(), forcedNormal), 1);
}

TEST_F(FireExchangeTest, ExpectedAttributeDamage) {
    struct Case {
        const char* what;
        unsigned char a0, a1;
        short entrench, kills;
        unsigned short bits;
        unsigned char tier;
        short wantKills;
        unsigned short wantBits;
        short wantWorking;
    };
    const Case cases[] = {
        {"3 kills on 3 + 3, tier 1", 3, 3, 0, 3, 0, 1, 3, 0x24, 4},
        {"entrenchment 2 saves one of 5", 3, 3, 2, 5, 0, 1, 4, 0x24, 4},
        {"tier 2 keeps a third", 3, 3, 0, 3, 0, 2, 3, 0x04, 5},
        {"the last moving element is spared while fire elements work", 1, 3, 0, 3, 0, 0, 3, 0x0C, 2},
        {"no fire elements: all on movement, one survives", 4, 0, 0, 6, 0, 0, 6, 0x0E, 1},
        {"damaged elements are not struck again", 3, 3, 0, 3, 0x20, 0, 3, 0x26, 3},
        {"no elements: nothing to divide by", 0, 0, 0, 4, 0, 0, 4, 0xFFFF, 0},
        {"no elements, entrenched", 0, 0, 2, 4, 0, 0, 0, 0xFFFF, 0},
        {"no kills", 3, 3, 0, 0, 0x01, 0, 0, 0x01, 5},
    };
    for (const Case& c : cases) {
        equipment_c target;
        target.m_attributes[attribMove] = c.a0;
        target.m_attributes[attribFire] = c.a1;
        combatTestAccess_c::SetEquipmentUsed(Combat(), combatDefender, &target);
        short kills = c.kills, working = -1;
        const unsigned short bits = combatTestAccess_c::EstHurtAttributes(Combat(), combatDefender, c.entrench, &kills,
                                                                          c.bits, &working, c.tier);
        EXPECT_EQ(kills, c.wantKills) << c.what;
        EXPECT_EQ(bits, c.wantBits) << c.what;
        EXPECT_EQ(working, c.wantWorking) << c.what;
    }
}

TEST_F(FireExchangeTest, RolledAttributeDamageUnderAPinnedSeed) {
    equipment_c target;
    target.m_attributes[attribMove] = 3;
    target.m_attributes[attribFire] = 3;
    combatTestAccess_c::SetEquipmentUsed(Combat(), combatDefender, &target);
    random_c* dice = Access().Random();
    dice->SetSeed(19400510);
    short kills = 6, working = 0;
    const unsigned short bits = combatTestAccess_c::HurtAttributes(Combat(), combatDefender, 2, &kills, 0, &working, 0);
    // Two dice per kill: the element (1d8 with entrenchment 2), then 1d3.
    random_c replay;
    replay.SetSeed(19400510);
    short saved = 0;
    for (int k = 0; k < 6; ++k) {
        if (replay.RollDice(1, 8) > 6) ++saved;
        replay.RollDice(1, 3);
    }
    EXPECT_EQ(dice->GetSeed(), replay.GetSeed());
    EXPECT_EQ(kills, 6 - saved) << "a roll beyond the six elements is a kill saved by entrenchment";
    EXPECT_EQ(bits & ~0x3Fu, 0u);
    EXPECT_GE(working, 1) << "one element always survives";
    EXPECT_EQ(working, 6 - __builtin_popcount(bits));
    // The pinned outcome.
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(bits, 0x31);

    // No working element: everything is damaged, no dice.
    const uint32_t seed = dice->GetSeed();
    kills = 3;
    EXPECT_EQ(combatTestAccess_c::HurtAttributes(Combat(), combatDefender, 0, &kills, 0x3F, &working, 0), 0xFFFF);
    EXPECT_EQ(working, 0);
    EXPECT_EQ(dice->GetSeed(), seed);
}

}  // namespace
