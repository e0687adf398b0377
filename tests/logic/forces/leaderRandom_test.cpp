/*
 * Checks how a leader is rolled at random: which dice are drawn, in what order and against what
 * chances. The leader and the dice belong to the shared game state, so the fixture resets that
 * state and tests that roll seed the generator first. Results are compared with fixed values, with
 * a replay on a second generator, or with a second run under other modifiers. The final seed is
 * compared along with the leader, because one die too many or too few shifts it even when the
 * leader looks right.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"

namespace {

class LeaderRandomTest : public ::testing::Test {
protected:
    // The reference members below are bound when the fixture is constructed, before this runs, so
    // they count on ResetAll resetting the game objects in place.
    void SetUp() override { stateBuilder_c().ResetAll().Player(0, side0).Player(1, side1, true).Leader(10, 2, 2); }
    leader_c& leader = stateBuilder_c::LeaderAt(10);
    player_c& human = stateBuilder_c::PlayerAt(0);
    player_c& computer = stateBuilder_c::PlayerAt(1);
    random_c& dice = *quorGetPointer_c().Random();
};

struct Golden {
    uint32_t seed;
    bool campaign;
    int32_t equipClass;
    leaderClassPower_e classPower;
    leaderPowers_e specialPower;
    unsigned char level;
    uint32_t finalSeed;
};

// Worked out by hand from the generator's sequence (class die, level climb,
// the two power rolls, then the special-power dice).
TEST_F(LeaderRandomTest, PinnedSeedsGiveTheirLeaderAndFinalSeed) {
    const Golden cases[] = {
        {987656164u, false, 2, static_cast<leaderClassPower_e>(2), static_cast<leaderPowers_e>(7), 4, 402119681u},
        {32u, false, 9, static_cast<leaderClassPower_e>(8), static_cast<leaderPowers_e>(17), 4, 1085397761u},
        {4u, false, 9, static_cast<leaderClassPower_e>(8), power0None, 2, 1792290985u},
        {12345u, false, 8, classPower0None, power0None, 2, 2035175616u},
    };
    for (const Golden& g : cases) {
        // Old powers are set first because a roll that grants none has to clear them: seed 12345
        // expects both to end as none. A class power left at 3 would also turn the first grant
        // into a special power.
        leader.SetClassPower(static_cast<leaderClassPower_e>(3));
        leader.SetSpecialPower(static_cast<leaderPowers_e>(9));
        dice.SetSeed(g.seed);
        ASSERT_EQ(leader.RollRandomLeader(&human, 0, 0, 10), 1);
        EXPECT_EQ(leader.GetEquipClassType(), g.equipClass) << g.seed;
        EXPECT_EQ(leader.GetClassPower(), g.classPower) << g.seed;
        EXPECT_EQ(leader.GetSpecialPower(), g.specialPower) << g.seed;
        EXPECT_EQ(leader.GetActionMax(), g.level) << g.seed;
        EXPECT_EQ(leader.GetExperience(), 100 * g.level) << g.seed;
        EXPECT_EQ(dice.GetSeed(), g.finalSeed) << g.seed;
    }
}

TEST_F(LeaderRandomTest, CampaignHumansRollTheLongClassDie) {
    // From 589,406 the 31-sided die shows 20 (the most common class) where
    // the 19-sided one shows 12 (class 3); both draw the same count.
    stateBuilder_c().CampaignGame(true).Player(0, side0, false, 1, 150).Player(1, side1, true, 1, 150);
    quorGetPointer_c().GameInfo()->SetMostCommonLeaderClass(static_cast<equipClassType_e>(4));
    dice.SetSeed(589406u);
    ASSERT_EQ(leader.RollRandomLeader(&human, 0, 0, 10), 1);
    EXPECT_EQ(leader.GetEquipClassType(), 4);
    EXPECT_EQ(leader.GetActionMax(), 6);
    EXPECT_EQ(dice.GetSeed(), 814034848u);
    dice.SetSeed(589406u);
    ASSERT_EQ(leader.RollRandomLeader(&computer, 0, 0, 10), 1);
    EXPECT_EQ(leader.GetEquipClassType(), 3);
    EXPECT_EQ(dice.GetSeed(), 814034848u);
}

// The rules of random leaders, replayed on a copy of the generator.
struct Expected {
    int equipClass;
    int level;
    int classPower;
    int specialPower;
    uint32_t seed;
};

// States the validity rule as plain class conditions, so Replay does not ask the code under test.
// With both flags false a class-9 leader may have 17 of the 33 powers: the eleven unconditional
// ones and 4, 13, 14, 15, 25 and 31.
bool PowerValid(int power, int c, bool harder6, bool harder4) {
    switch (power) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 7:
    case 12:
    case 17:
    case 18:
    case 22:
    case 27:
    case 32: return true;
    case 2:
    case 9:
    case 19:
    case 23:
    case 30: return c < 8;
    case 4:
    case 13: return c != 6;
    case 8:
    case 16:
    case 26:
    case 28: return c < 8 && c != 6 && c != 7;
    case 10: return c < 8 && c != 2 && c != 6 && c != 7;
    case 11: return c < 8 && c != 1 && c != 6 && c != 7;
    case 14: return c != 3;
    case 15: return c == 8 || c == 9;
    case 20:
    case 29:
    case 33: return c == 1;
    case 21: return c == 2 || c == 4;
    case 24: return c != 6 && c != 9;
    case 25: return !harder6;
    case 31: return c != 1 && !harder4;
    default: return false;
    }
}

struct Config {
    uint16_t quality;
    int modifierLevel;  // applied to modifiers 1, 4, 6, 8 and 9 of the player
    bool campaign;
    bool computer;
    signed char kind;
    bool keepClass;
    int startClass;
    int maxLevel;
};

// Draws in a fixed order: the class die unless the class is kept, level dice until one fails or
// the top is reached, then one or two power dice, with up to ten special-power dice after the
// second. Moving a draw shifts the numbers that later dice see.
Expected Replay(uint32_t seed, const Config& c) {
    random_c d;
    d.SetSeed(seed);
    auto scale = [&](int v) { return c.modifierLevel == 2 ? v + v / 5 : (c.modifierLevel == 0 ? 4 * v / 5 : v); };
    // p is the level chance and s the power chance; they start equal but are scaled separately.
    // Quality 900 becomes 900 + 180 = 1080 at modifier level 2 and 720 at level 0.
    int p = c.quality, s = p;
    p = scale(p);  // modifier 1 or 8: the same level in this replay
    short sides = 19;
    if (c.campaign && !c.computer) {
        sides = 31;  // leader classes 1 and 2 are set by default
        s = scale(s);
    }
    Expected e{c.startClass, 2, 0, 0, 0};
    if (!c.keepClass) {
        const int r = d.RollDice(1, sides);
        // Indexed by the roll; entry 0 is unused because a die starts at 1. Rolls 20 to 31 occur
        // only on the long die. Class 5 is absent, so it can only come from a kept start class.
        const int table[32] = {0, 9, 8, 7, 7, 6, 6, 6, 4, 4, 4, 3, 3, 3, 2, 2,
                               2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
        e.equipClass = table[r];
    }
    const int top = c.maxLevel < 10 ? c.maxLevel : 10;
    // A limit below 2 draws no level die and leaves the level at 2. Each success cuts the chance
    // to three quarters, rounded down: 100, 75, 56, 42. At 200 or more the climb is certain,
    // though the die is still drawn.
    while (e.level < top) {
        if (d.RollDice(1, 200) > p) break;
        ++e.level;
        p = 3 * p / 4;
    }
    auto special = [&]() {
        // The first grant gives the class power and costs no die. Class 5 has none, so classPower
        // stays 0 and a second grant lands here again: such a leader never gets a special power.
        if (e.classPower == 0) {
            const int cp[10] = {0, 1, 2, 3, 4, 0, 5, 6, 7, 8};
            e.classPower = cp[e.equipClass];
            return;
        }
        for (int i = 0; i < 10; ++i) {
            const int power = d.RollDice(1, 33);
            if (PowerValid(power, e.equipClass, c.modifierLevel == 2, c.modifierLevel == 2)) {
                e.specialPower = power;
                return;
            }
        }
        e.specialPower = 32;
    };
    // The second power die is drawn only if the first succeeds, and it has twice the sides: s =
    // 100 means 10 percent, then 5 percent of those. With s at 2000 or more both always succeed.
    if (d.RollDice(1, 1000) <= s) {
        special();
        if (d.RollDice(1, 2000) <= s) special();
    }
    e.seed = d.GetSeed();
    return e;
}

TEST_F(LeaderRandomTest, EveryDieIsDrawnInTheRulesOrder) {
    const Config configs[] = {
        {100, 1, false, false, 0, false, 2, 10}, {900, 2, false, false, 1, false, 2, 10},
        {900, 0, true, false, 0, false, 5, 10},  {2000, 2, true, false, 1, true, 5, 7},
        {1500, 1, true, true, 0, false, 2, 3},   {65535, 2, false, true, 1, true, 6, 200},
        {0, 0, false, false, 0, false, 2, 10},   {3000, 0, true, false, 1, true, 7, 1},
    };
    uint32_t seed = 7;
    for (const Config& c : configs) {
        stateBuilder_c().CampaignGame(c.campaign).Player(0, side0, c.computer, 1, c.quality);
        for (int m : {1, 4, 6, 8, 9})
            stateBuilder_c().Modifier(m, 0, static_cast<difficultyAdjustment_e>(c.modifierLevel));
        for (int round = 0; round < 400; ++round) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t start = seed & 0x7FFFFFFFu;
            // InitLeader also clears the active flag and resets the class to 2, so both must be
            // set after it; without the flag the roll returns 0 and draws nothing.
            leader.InitLeader();
            leader.SetActive(1);
            leader.SetEquipClassType(static_cast<equipClassType_e>(c.startClass));
            dice.SetSeed(start);
            ASSERT_EQ(
                leader.RollRandomLeader(&human, c.kind, c.keepClass ? 1 : 0, static_cast<unsigned char>(c.maxLevel)),
                1);
            const Expected e = Replay(start, c);
            ASSERT_EQ(leader.GetEquipClassType(), e.equipClass) << start;
            ASSERT_EQ(leader.GetActionMax(), e.level) << start;
            ASSERT_EQ(leader.GetClassPower(), e.classPower) << start;
            ASSERT_EQ(leader.GetSpecialPower(), e.specialPower) << start;
            ASSERT_EQ(dice.GetSeed(), e.seed) << start;
        }
    }
}

// Which difficulty modifier scales which chance decides how many level and
// power dice are drawn. A modifier that must not be consulted changes no
// leader and no final seed; the one that must changes some.
TEST_F(LeaderRandomTest, EachChanceIsScaledByItsOwnDifficultyModifier) {
    struct Outcome {
        int equipClass, level, classPower, specialPower;
        uint32_t seed;
        bool operator==(const Outcome&) const = default;
    };
    // Uses the same 300 seeds on each call, so two runs that differ only in the modifier can be
    // compared. Modifier 0 matches none of 1, 8 and 9 and gives the neutral baseline.
    auto roll = [&](bool campaign, signed char kind, int modifier) {
        // At quality 600 the neutral chances 600, 450, 337 and 252 are four certain climbs, to
        // level 6. A fifth more gives 720, 540, 405, 303 and 227, five certain climbs, so a level
        // modifier that is consulted has to show.
        stateBuilder_c().CampaignGame(campaign).Player(0, side0, false, 1, 600);
        for (int m : {1, 8, 9}) stateBuilder_c().Modifier(m, 0, m == modifier ? adjustHarder : adjustNeutral);
        std::vector<Outcome> out;
        for (uint32_t i = 1; i <= 300; ++i) {
            leader.InitLeader();
            leader.SetActive(1);
            dice.SetSeed(i * 7919u);
            leader.RollRandomLeader(&human, kind, 0, 10);
            out.push_back({leader.GetEquipClassType(), leader.GetActionMax(), leader.GetClassPower(),
                           leader.GetSpecialPower(), dice.GetSeed()});
        }
        return out;
    };
    // The level chance: modifier 1 for kind 1, modifier 8 for any other kind.
    EXPECT_TRUE(roll(false, 1, 8) == roll(false, 1, 0));
    EXPECT_FALSE(roll(false, 1, 1) == roll(false, 1, 0));
    EXPECT_TRUE(roll(false, 2, 1) == roll(false, 2, 0));
    EXPECT_FALSE(roll(false, 2, 8) == roll(false, 2, 0));
    // The power chance: modifier 9, and only for a human in a campaign.
    EXPECT_TRUE(roll(false, 0, 9) == roll(false, 0, 0));
    EXPECT_FALSE(roll(true, 0, 9) == roll(true, 0, 0));
}

TEST_F(LeaderRandomTest, AnInactiveLeaderRollsNothing) {
    leader.SetActive(0);
    dice.SetSeed(1234);
    const uint64_t before = GameStateHash();
    EXPECT_EQ(leader.RollRandomLeader(&human, 0, 0, 10), 0);
    EXPECT_EQ(GameStateHash(), before);
    leader.SetActive(1);
    EXPECT_EQ(leader.RollRandomLeader(nullptr, 0, 0, 10), 0);
    EXPECT_EQ(dice.GetSeed(), 1234u);
}

TEST_F(LeaderRandomTest, ClassPowerComesFromTheClassWithoutDice) {
    const int classPowerOf[10] = {0, 1, 2, 3, 4, 0, 5, 6, 7, 8};
    for (int c = 1; c <= 9; ++c) {
        leader.SetEquipClassType(static_cast<equipClassType_e>(c));
        leader.SetClassPower(classPower0None);
        dice.SetSeed(99);
        // Class 5 has no class power, so the call grants nothing and returns 0. Classes above 5
        // map to one less than their number because the powers skip it.
        EXPECT_EQ(leader.RollLeaderSpecial(0), c == 5 ? 0 : 1) << c;
        EXPECT_EQ(leader.GetClassPower(), classPowerOf[c]) << c;
        EXPECT_EQ(dice.GetSeed(), 99u);
    }
}

TEST_F(LeaderRandomTest, SpecialPowerFallsBackToThirtyTwoAfterTenInvalidRolls) {
    // About half the powers suit a class-9 leader: search for a seed whose
    // ten rolls all miss them.
    leader.SetEquipClassType(static_cast<equipClassType_e>(9));
    leader.SetClassPower(static_cast<leaderClassPower_e>(8));
    random_c probe;
    for (uint32_t seed = 1;; ++seed) {
        probe.SetSeed(seed);
        bool anyValid = false;
        // Stops at the first valid power, so on a seed that is kept the probe has drawn exactly
        // ten dice. Equal final seeds then show that the fallback itself costs no eleventh. About
        // 1 seed in 1,400 qualifies, 16/33 to the tenth power.
        for (int i = 0; i < 10 && !anyValid; ++i) anyValid = leader.IsLeaderPowerValidYN(probe.RollDice(1, 33), 0);
        if (anyValid) continue;
        dice.SetSeed(seed);
        ASSERT_EQ(leader.RollLeaderSpecial(0), 1);
        EXPECT_EQ(leader.GetSpecialPower(), 32);
        EXPECT_EQ(dice.GetSeed(), probe.GetSeed());
        break;
    }
}

TEST_F(LeaderRandomTest, PowerValidityByClassAndDifficulty) {
    struct Case {
        int power;
        int equipClass;
        bool valid;
    };
    const Case cases[] = {
        {1, 9, true},   {32, 5, true},  {2, 7, true},   {2, 8, false},  {4, 6, false},  {4, 5, true},
        {8, 5, true},   {8, 6, false},  {8, 7, false},  {8, 8, false},  {10, 2, false}, {10, 3, true},
        {11, 1, false}, {11, 2, true},  {14, 3, false}, {14, 4, true},  {15, 8, true},  {15, 1, false},
        {20, 1, true},  {29, 2, false}, {21, 4, true},  {21, 3, false}, {24, 9, false}, {24, 8, true},
        {25, 1, true},  {31, 1, false}, {31, 2, true},  {0, 1, false},  {34, 1, false}, {127, 1, false},
    };
    for (const Case& c : cases) {
        leader.SetEquipClassType(static_cast<equipClassType_e>(c.equipClass));
        EXPECT_EQ(leader.IsLeaderPowerValidYN(static_cast<short>(c.power), 0), c.valid ? 1 : 0)
            << c.power << " class " << c.equipClass;
    }
    // Modifier 6 governs power 25 and modifier 4 governs power 31, each read for the player given
    // as second argument. Hardening them for different players shows that neither stands in for
    // the other.
    leader.SetEquipClassType(static_cast<equipClassType_e>(2));
    stateBuilder_c().Modifier(6, 2, adjustHarder).Modifier(4, 3, adjustHarder);
    EXPECT_EQ(leader.IsLeaderPowerValidYN(25, 2), 0);
    EXPECT_EQ(leader.IsLeaderPowerValidYN(25, 3), 1);
    EXPECT_EQ(leader.IsLeaderPowerValidYN(31, 3), 0);
    EXPECT_EQ(leader.IsLeaderPowerValidYN(31, 2), 1);
}

}  // namespace
