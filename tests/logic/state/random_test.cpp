/*
 * These tests hold random_c to the multiplicative generator it implements, seed x 16807 mod 2^31 -
 * 1, and check how dice and fractions are derived from each step. Reference computes the same step
 * in plain 64-bit arithmetic, and the dice tests replay it next to the object to predict both the
 * seed and the face. A last test covers settings_c: its defaults, its setters and its saved
 * record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/rules/memoryFile.h"
#include "random_c.h"
#include "settings_c.h"

namespace {

// The generator's step by plain 64-bit arithmetic.
uint32_t Reference(uint32_t seed) {
    // Zero times the multiplier stays zero for good, so 10 takes its place.
    if (seed == 0) seed = 10;
    // A 32-bit seed times 16807 stays below 2^47, so the product cannot overflow before the
    // remainder is taken.
    return static_cast<uint32_t>((static_cast<uint64_t>(seed) * 16807u) % 2147483647u);
}

TEST(RandomTest, KnownSequenceFromSeedOne) {
    random_c dice;
    dice.SetSeed(1);
    EXPECT_EQ(dice.RandSeed(), 16807u);
    EXPECT_EQ(dice.RandSeed(), 282475249u);
    EXPECT_EQ(dice.RandSeed(), 1622650073u);
    dice.SetSeed(1);
    for (int i = 0; i < 10000; ++i) dice.RandSeed();
    EXPECT_EQ(dice.GetSeed(), 1043618065u);
}

// A new generator reports seed 0 as it is; the 10 comes in when a number is drawn, and 10 x 16807
// is 168070.
TEST(RandomTest, SeedZeroStartsFromTen) {
    random_c dice;
    EXPECT_EQ(dice.GetSeed(), 0u);
    EXPECT_EQ(dice.RandSeed(), 168070u);
}

// 127,773 x 16807 is 2,147,480,811, just under the modulus, while one seed more gives
// 2,147,497,618, which is past it.
TEST(RandomTest, BothProductMethodsAgreeWithTheReference) {
    // 127,773 is the last seed multiplied directly, 127,774 the first by
    // Schrage's method; the rest cover the whole 32-bit range.
    std::vector<uint32_t> seeds = {1,           127772,      127773,      127774,     2147483645u,
                                   2147483646u, 2147483647u, 2147483648u, 4294967295u};
    uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1664525u + 1013904223u;
        seeds.push_back(x);
    }
    for (uint32_t seed : seeds) {
        // Seed zero is replaced before the step and has its own test.
        if (seed == 0) continue;
        random_c dice;
        dice.SetSeed(seed);
        ASSERT_EQ(dice.RandSeed(), Reference(seed)) << seed;
    }
}

// The seed left behind shows how many steps were used: 3d6 must leave it three steps on from 4242.
// Without dice or without sides the sum is 0 and the seed must not move, or later rolls would
// shift.
TEST(RandomTest, RollDiceDrawsOneStepPerDie) {
    struct Case {
        short n, sides;
        int draws;
    };
    const Case cases[] = {{0, 6, 0}, {-3, 6, 0}, {1, 6, 1}, {3, 6, 3}, {5, 200, 5}, {2, 0, 0}, {2, -4, 0}};
    for (const Case& c : cases) {
        random_c dice;
        dice.SetSeed(4242);
        uint32_t expected = 4242;
        for (int i = 0; i < c.draws; ++i) expected = Reference(expected);
        const short sum = dice.RollDice(c.n, c.sides);
        EXPECT_EQ(dice.GetSeed(), expected) << c.n << "d" << c.sides;
        if (c.draws == 0)
            EXPECT_EQ(sum, 0);
        else {
            EXPECT_GE(sum, c.n);
            EXPECT_LE(sum, c.n * c.sides);
        }
    }
}

TEST(RandomTest, DiceFollowTheSeedAndStayInRange) {
    random_c dice;
    dice.SetSeed(99);
    uint32_t seed = 99;
    for (int i = 0; i < 5000; ++i) {
        const short sides = static_cast<short>(1 + i % 40);
        const short die = dice.RollDice(1, sides);
        seed = Reference(seed);
        int want = static_cast<int>(seed / (2147483647u / sides)) + 1;
        // The bands are rounded down, so the top seed can fall past the last one. For six sides a
        // band is 357,913,941 wide, and 2,147,483,646 divided by that is 6, which would give face
        // 7.
        if (want > sides) want = sides;
        ASSERT_EQ(die, want);
        ASSERT_GE(die, 1);
        ASSERT_LE(die, sides);
    }
}

// The seed whose step is 2,147,483,646, the highest the generator gives:
// 16807 x s = -1 (mod 2^31 - 1), with 1,407,677,000 the inverse of 16807.
constexpr uint32_t kStepsToTop = 2147483647u - 1407677000u;

TEST(RandomTest, TheHighestSeedGivesTheTopFace) {
    random_c dice;
    dice.SetSeed(kStepsToTop);
    ASSERT_EQ(Reference(dice.GetSeed()), 2147483646u);
    EXPECT_EQ(dice.RollDice(1, 6), 6);
    dice.SetSeed(kStepsToTop);
    EXPECT_EQ(dice.RollDice(1, 1), 1);
}

TEST(RandomTest, FloatsStayBelowOne) {
    random_c dice;
    dice.SetSeed(kStepsToTop);
    const float f = dice.RandFloat();
    // The exact quotient lies closer to 1 than a float can show, so plain rounding would give
    // 1.0f. RandFloat has to keep it below.
    EXPECT_LT(f, 1.0f);
    EXPECT_GT(f, 0.999f);
    dice.SetSeed(kStepsToTop);
    const double d = dice.RandDouble();
    EXPECT_LT(d, 1.0);
    EXPECT_DOUBLE_EQ(d, 2147483646.0 / 2147483647.0);
    dice.SetSeed(1);
    EXPECT_DOUBLE_EQ(dice.RandDouble(), 16807.0 / 2147483647.0);
}

// ResetSeed clears just the seeded flag, and MakeSeed hands back a value without storing it.
TEST(RandomTest, ResetSeedKeepsTheSeedAndMakeSeedLeavesItAlone) {
    random_c dice;
    dice.SetSeed(555);
    EXPECT_EQ(dice.GetSeededYN(), 1);
    dice.ResetSeed();
    EXPECT_EQ(dice.GetSeededYN(), 0);
    EXPECT_EQ(dice.GetSeed(), 555u);
    EXPECT_LE(dice.MakeSeed(), 32767u);
    EXPECT_EQ(dice.GetSeed(), 555u);
}

TEST(SettingsTest, DefaultsSettersAndTheSevenByteRecord) {
    settings_c s;
    EXPECT_EQ(s.ShowAirYN(), 0);
    EXPECT_EQ(s.ShowStratMapYN(), 0);
    EXPECT_EQ(s.HiddenOnYN(), 1);
    EXPECT_EQ(s.SupplyOnYN(), 1);
    EXPECT_EQ(s.WeatherOnYN(), 1);
    EXPECT_EQ(s.ShowOpponentsMoveYN(), 1);
    EXPECT_EQ(s.ShowTerrainYN(), 0);
    // Setters answer whether the value was taken, not what it is: 2 is refused with 0, while
    // switching supply off below answers 1.
    EXPECT_EQ(s.SetHiddenOnYN(2), 0);
    EXPECT_EQ(s.HiddenOnYN(), 1);
    EXPECT_EQ(s.SetShowTerrainYN(1), 1);
    EXPECT_EQ(s.SetSupplyOnYN(0), 1);

    memoryFile_c file;
    ASSERT_EQ(s.SaveGameSettings(&file), 1);
    EXPECT_EQ(file.Bytes(), (std::vector<uint8_t>{0, 0, 1, 0, 1, 1, 1}));
    EXPECT_EQ(file.WriteCalls(), 1u);
    file.Rewind();
    settings_c back;
    ASSERT_EQ(back.LoadGameSettings(&file), 1);
    EXPECT_EQ(back.SupplyOnYN(), 0);
    EXPECT_EQ(back.ShowTerrainYN(), 1);

    // Six bytes are one short. They differ from the defaults, so a load that stored them before
    // noticing the end would show.
    memoryFile_c shortFile(std::vector<uint8_t>{1, 1, 0, 0, 0, 0});
    settings_c untouched;
    EXPECT_EQ(untouched.LoadGameSettings(&shortFile), 0);
    EXPECT_EQ(untouched.HiddenOnYN(), 1);
    EXPECT_EQ(untouched.ShowAirYN(), 0);
}

}  // namespace
