// Combat values worked out by hand for combinations of terrain, equipment,
// leader powers and orders; the choice between fire and close combat; who
// fires first; a carried unit fighting with its transport's ratings.
#include <functional>
#include <vector>

#include "combatFixture.h"
#include "kit/rules/stateBuilder.h"

namespace {

using CombatValuesTest = TwoInfantryFixture;

// The values after an estimate: each side's fire and close attack, and the
// other side's defence and close defence against it.
struct values_t {
    // Field order matters: the table rows and the result in HandComputedValues are filled by
    // position, so two swapped fields would compare the wrong numbers without a compile error.
    // These four belong to the attacker's blow at the defender.
    short attackerAttack, attackerClose, defenderDefense, defenderCloseDefense;
    // The same four numbers for the blow in the other direction. They are all 0 when the defender
    // cannot fire back.
    short defenderAttack, defenderClose, attackerDefense, attackerCloseDefense;
};

// EXPECT_EQ on a whole values_t needs this operator. A field added to the struct must be added
// here too, or a difference in it goes unnoticed.
bool operator==(const values_t& a, const values_t& b) {
    return a.attackerAttack == b.attackerAttack && a.attackerClose == b.attackerClose &&
           a.defenderDefense == b.defenderDefense && a.defenderCloseDefense == b.defenderCloseDefense &&
           a.defenderAttack == b.defenderAttack && a.defenderClose == b.defenderClose &&
           a.attackerDefense == b.attackerDefense && a.attackerCloseDefense == b.attackerCloseDefense;
}

// GoogleTest prints a failed comparison through this operator, in field order, so the output can
// be held against a table row.
std::ostream& operator<<(std::ostream& os, const values_t& v) {
    return os << "{" << v.attackerAttack << ", " << v.attackerClose << ", " << v.defenderDefense << ", "
              << v.defenderCloseDefense << ", " << v.defenderAttack << ", " << v.defenderClose << ", "
              << v.attackerDefense << ", " << v.attackerCloseDefense << "}";
}

// Each row changes the plain position, runs an estimate and compares all eight values at once, so
// a bonus that reaches a value it should leave alone fails the row too.
TEST_F(CombatValuesTest, HandComputedValues) {
    struct Case {
        const char* what;
        std::function<void()> set;
        values_t want;
    };
    // Both units start as plain infantry: attack 10 against soft targets,
    // defence 10, close combat 10, on clear terrain (defence 0).
    const std::vector<Case> cases = {
        {"plain infantry", [] {}, {10, 10, 10, 10, 10, 10, 10, 10}},
        {"defender in woods (+3)", [] { stateBuilder_c().Terrain(6, 5, 1); }, {10, 10, 13, 13, 10, 10, 10, 10}},
        {"defender in a river without a road: the attacker +4, fire from the river gives the attacker +4",
         [] { stateBuilder_c().Terrain(6, 5, 10); },
         {14, 14, 10, 10, 10, 10, 14, 14}},
        {"a road across the river: clear terrain",
         [] { stateBuilder_c().Terrain(6, 5, 10).Road(6, 5, 1u << 1); },
         {10, 10, 10, 10, 10, 10, 10, 10}},
        {"armour against armour: close combat adds the attack (hard 5) and the defence (10)",
         [] {
             // Both sides change, so the two directions give the same sums: close attack 10 + 5 =
             // 15, close defence 10 + 10 = 20.
             Equip(0, kArmour);
             Equip(1, kArmour);
         },
         {5, 15, 10, 20, 5, 15, 10, 20}},
        {"attacker's leader with the attack bonus (+2 attacking and defending)",
         [] { SpecialPower(0, power1AttackBonus); },
         {12, 12, 10, 10, 10, 10, 12, 12}},
        {"defender's leader with the defence bonus",
         [] { SpecialPower(1, power2DefenceBonus); },
         {10, 10, 12, 12, 12, 12, 10, 10}},
        {"anti-tank attacker prepared (+8)",
         [] {
             Equip(0, kAntiTank);
             // The order touches fire alone: 10 + 8 = 18, while the close attack stays 10.
             GiveOrder(UnitAt(0), 3);
         },
         {18, 10, 10, 10, 10, 10, 10, 10}},
        {"anti-tank attacker on quick set-up (-1)",
         [] {
             Equip(0, kAntiTank);
             // What an order number means depends on the unit: 2 is the quick set-up for an
             // anti-tank unit, but infiltration for the infantry in WhoFiresFirst. Here 10 - 1 =
             // 9.
             GiveOrder(UnitAt(0), 2);
         },
         {9, 10, 10, 10, 10, 10, 10, 10}},
        {"defender going all out: the attacker +5, the defender +8",
         [] { GiveOrder(UnitAt(1), 4); },
         {15, 15, 10, 10, 18, 18, 10, 10}},
        {"armour defender hull down (+4) against infantry (hard attack 5)",
         [] {
             Equip(1, kArmour);
             // Bit 25 of the first command word marks the unit as hull down. Its defence against
             // fire becomes 10 + 4 = 14; its close defence stays 10, because the armour sums need
             // armour on both sides.
             UnitAt(1).m_command[0] |= 1u << 25;
         },
         {5, 10, 14, 10, 10, 10, 10, 10}},
        {"a tank hunter's infantry against armour (+4)",
         [] {
             Equip(1, kArmour);
             // Against armour the infantry starts from its hard attack, so the result is 5 + 4 = 9
             // and not 10 + 4.
             SpecialPower(0, power15TankHunter);
         },
         {9, 10, 10, 10, 10, 10, 10, 10}},
        {"attacker in woods keeps its cover until it moves",
         [] { stateBuilder_c().Terrain(5, 5, 1); },
         {10, 10, 10, 10, 10, 10, 13, 10}},
        {"attacker in woods after a move",
         [] {
             stateBuilder_c().Terrain(5, 5, 1);
             // Bit 1 of the first command word records that the unit has moved. With the same
             // woods as in the row before, the defence drops from 13 back to 10.
             UnitAt(0).m_command[0] |= 1u << 1;
         },
         {10, 10, 10, 10, 10, 10, 10, 10}},
        {"artillery three hexes away: defence from the third direction (4); no fire back",
         [] {
             Equip(0, kArtillery);
             MoveTo(1, Hex(5, 8));
             // The rating is set to 4 so that it differs from the 10 against ground fire; a 4 in
             // the result proves which direction was used.
             EquipAt(kInfantry).m_defense[fromThird] = 4;
         },
         {10, 10, 4, 10, 0, 0, 0, 0}},
        {"artillery with a forward observer near it (+6)",
         [] {
             Equip(0, kArtillery);
             MoveTo(1, Hex(5, 8));
             EquipAt(kInfantry).m_defense[fromThird] = 4;
             // The observer stands next to the battery at (5,5), not next to the target. Bit 27
             // gives it the observer's role, and the attack becomes 10 + 6 = 16.
             unit_c& observer = Fighter(2, kRecon, 0, Hex(5, 4));
             observer.m_command[0] |= 1u << 27;
         },
         {16, 10, 4, 10, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // GoogleTest has already run SetUp once for the test; running it again for each row keeps
        // terrain, orders and changed equipment records from reaching the next row.
        SetUp();
        c.set();
        ASSERT_EQ(Estimate(0, 1), 1) << c.what;
        const combatValues_t& a = Values(combatAttacker);
        const combatValues_t& d = Values(combatDefender);
        // The order follows values_t: each attack stands beside the defence it meets, so the sides
        // alternate between a and d.
        const values_t got{a.attack, a.closeAttack, d.defense, d.closeDefense,
                           d.attack, d.closeAttack, a.defense, a.closeDefense};
        EXPECT_EQ(got, c.want) << c.what;
    }
}

TEST_F(CombatValuesTest, EffectiveStrength) {
    // Read from the first row's before cards: the strength each side fought
    // with.
    UnitAt(0).m_suppression = 4;
    // Suppression comes off the strength of 10: the attacker keeps 10 - 4 = 6, the defender 10 - 3
    // = 7 before the leader's effect.
    UnitAt(1).m_suppression = 3;
    SpecialPower(0, power28Crushing);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Row(0).phase[0].card[result_t::attackerBefore].effectiveStrength, 6);
    EXPECT_EQ(Row(0).phase[0].card[result_t::otherBefore].effectiveStrength, 5) << "7, less 2 for the crushing leader";
    UnitAt(1).m_suppression = 9;
    // An estimate leaves the units as they were, so the test can change one number and run it
    // again on the same position.
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Row(0).phase[0].card[result_t::otherBefore].effectiveStrength, 0) << "1 less 2 stops at 0";
    EXPECT_EQ(Combat().GetResultCount(), 1) << "a defender without effective strength does not fire";
    // Suppression 10 would leave nothing of strength 10, so the 10 expected below can come only
    // from the order.
    UnitAt(0).m_suppression = 10;
    GiveOrder(UnitAt(0), 4);  // all out: the whole strength
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_EQ(Row(0).phase[0].card[result_t::attackerBefore].effectiveStrength, 10);
}

TEST_F(CombatValuesTest, ACarriedUnitFightsWithItsTransportsRatings) {
    // Infantry of nation 1 moving on foot is carried by equipment 18.
    stateBuilder_c().Equipment(18, class0None + 1, 0, 1);
    // The truck's ratings all differ from the infantry's 10, so a value taken from the wrong
    // record shows up in the checks.
    equipment_c& truck = EquipAt(18);
    truck.m_attack[targetSoft] = 2;
    truck.m_defense[fromGround] = 3;
    truck.m_closeCombat = 1;
    // The hard target type is what makes the attacker use its hard attack of 5 instead of its soft
    // attack of 10.
    truck.m_defenseType = targetHard;
    // The mounted bit puts the unit on its transport; its own equipment number stays the
    // infantry's.
    UnitAt(1).m_unitInfo |= unit_c::InfoBit(infoMounted);
    ASSERT_EQ(Estimate(0, 1), 1);
    const combatValues_t& d = Values(combatDefender);
    EXPECT_EQ(d.equipClass, class1Infantry) << "its own class";
    EXPECT_EQ(d.card[0].equipID, quorGetPointer_c::EquipId(18)) << "shown as the truck";
    EXPECT_EQ(d.card[0].targetType, 1);
    EXPECT_EQ(Values(combatAttacker).attack, 5) << "the infantry's hard attack against the truck";
    EXPECT_EQ(d.defense, 3);
    EXPECT_EQ(d.attack, 2);
    EXPECT_EQ(EquipAt(kInfantry).m_attack[targetSoft], 10) << "its own record is untouched";
}

TEST_F(CombatValuesTest, FireOrCloseCombat) {
    // Reads the flags left by the latest combat, so it must be called after the estimate it is
    // meant to judge.
    auto close = [] { return (Combat().GetFlags() & combat_c::flagCloseCombat) != 0; };
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_FALSE(close()) << "clear terrain";

    stateBuilder_c().Terrain(6, 5, 1);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_TRUE(close()) << "defender in woods";
    // The woods from the step before are still there, so the height alone turns the choice back to
    // fire.
    stateBuilder_c().Elevation(6, 5, 700);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_FALSE(close()) << "three levels up without a road";
    // Road bits are numbered direction + 1. The road lies on the attacker's hex and points at the
    // defender's.
    stateBuilder_c().Road(5, 5, 1u << (Access().Map()->GetHexDir(Hex(5, 5), Hex(6, 5)) + 1));
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_TRUE(close()) << "up a road";

    // Entrenched infantry on an airfield: close combat without friendly
    // infantry beside the attacker.
    SetUp();
    stateBuilder_c().Terrain(6, 5, 2);
    UnitAt(1).m_entrenchLevel = 3;
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_TRUE(close());
    // With infantry beside it, close combat only when it is not worse than
    // fire: against close combat 20 it is (close edge -10 - 7 < fire edge 0).
    Fighter(2, kInfantry, 0, Hex(4, 5));
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_TRUE(close()) << "equal edges";
    // A separate equipment record keeps the 20 to the defender. Changing kInfantry would raise the
    // attacker's close combat as well.
    stateBuilder_c().Equipment(30, class1Infantry);
    EquipAt(30).m_closeCombat = 20;
    UnitAt(1).m_equipId = quorGetPointer_c::EquipId(30);
    ASSERT_EQ(Estimate(0, 1), 1);
    EXPECT_FALSE(close()) << "close combat would be worse";
}

TEST_F(CombatValuesTest, WhoFiresFirst) {
    struct Case {
        const char* what;
        std::function<void()> set;
        // True when both sides fire in one shared row. That row names the defender as its shooter,
        // which is why the mutual cases expect combatDefender.
        bool mutual;
        combatants_e first;
    };
    const std::vector<Case> cases = {
        {"equal points: both at once", [] {}, true, combatDefender},
        {"an attacker's leader who fires first", [] { SpecialPower(0, power4FiresFirst); }, false, combatAttacker},
        {"a defender on reserve fire", [] { UnitAt(1).m_command[0] |= 1u << 8; }, false, combatDefender},
        {"reserve fire against an infiltrating attacker",
         [] {
             UnitAt(1).m_command[0] |= 1u << 8;
             // For infantry, order 2 is infiltration. It cancels the advantage of reserve fire,
             // and the exchange is simultaneous again.
             GiveOrder(UnitAt(0), 2);
         },
         true, combatDefender},
        {"both leaders fire first",
         [] {
             SpecialPower(0, power4FiresFirst);
             SpecialPower(1, power4FiresFirst);
         },
         true, combatDefender},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        ASSERT_EQ(Estimate(0, 1), 1) << c.what;
        // Row(0) may be read only if the estimate produced a row, so this check stops the test
        // first.
        ASSERT_GE(Combat().GetResultCount(), 1) << c.what;
        EXPECT_EQ(Row(0).mutualYN != 0, c.mutual) << c.what;
        EXPECT_EQ(Row(0).shooter, c.first) << c.what;
        // One row holds a simultaneous exchange; otherwise the first shot and the return fire take
        // a row each.
        EXPECT_EQ(Combat().GetResultCount(), c.mutual ? 1 : 2) << c.what;
    }
}

}  // namespace
