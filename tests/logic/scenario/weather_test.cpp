// The weather: the table, spell lengths from the dice, the set-up at the
// start of a scenario and the change each turn, under pinned seeds.
#include <gtest/gtest.h>

#include "artMapDef_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"

namespace {

// Runs the weather rules of scenInfo_c with known dice and compares them with the same calculation
// done in the test. The front is the kind of spell, the sky is the weather of the day and the
// duration is the turns the spell has left. SetFrontDuration rolls a length around a base,
// InitWeather brings front and sky into line with the ground, and AlterWeather counts the spell
// down or starts the opposite one. The final seed is compared too, because one draw too many or
// too few would shift every later roll of the game.
class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override { stateBuilder_c().ResetAll(); }

    scenInfo_c& Scenario() { return *access.ScenInfo(); }
    random_c& Dice() { return *access.Random(); }
    void Turn(short turn) { access.GameInfo()->SetGameTurn(turn); }
    // The generator's seed after n more steps from the current one.
    uint32_t SeedAfter(int steps) {
        // The steps are taken on a copy, so the real generator stays where it was. It must be
        // called before the operation under test, which moves the real seed.
        random_c copy = Dice();
        for (int i = 0; i < steps; ++i) copy.RandSeed();
        return copy.GetSeed();
    }

    quorGetPointer_c access;
};

TEST_F(WeatherTest, TableRowsByLatitudeAndMonth) {
    // In a row, clearBase and frontBase are the bases for the length of a clear spell and of a
    // front, while breakAbove and brokenAbove are limits for rolls of a hundred-sided die.
    struct rowCase_t {
        int latitude;
        short month;
        scenInfo_c::weatherRow_t row;
    };
    const rowCase_t cases[] = {
        {0, 1, {5, 5, 60, 10}},
        {0, 12, {5, 5, 60, 10}},
        {1, 6, {13, 3, 20, 20}},
        {1, 12, {6, 5, 30, 10}},
        {2, 7, {13, 2, 60, 5}},
        {3, 1, {3, 7, 70, 10}},
        {3, 12, {3, 7, 70, 20}},
        {0, 5, {10, 5, 30, 25}},
        // Values from a file outside their ranges are read as latitude 0 and January.
        {9, 13, {5, 5, 60, 10}},
        {-1, 0, {5, 5, 60, 10}},
    };
    for (const rowCase_t& c : cases) {
        const scenInfo_c::weatherRow_t r = scenInfo_c::WeatherRow(static_cast<latitude_e>(c.latitude), c.month);
        EXPECT_EQ(r.clearBase, c.row.clearBase) << c.latitude << "/" << c.month;
        EXPECT_EQ(r.frontBase, c.row.frontBase) << c.latitude << "/" << c.month;
        EXPECT_EQ(r.breakAbove, c.row.breakAbove) << c.latitude << "/" << c.month;
        EXPECT_EQ(r.brokenAbove, c.row.brokenAbove) << c.latitude << "/" << c.month;
    }
}

TEST_F(WeatherTest, FrontDurationFromFourDiceWithinItsBounds) {
    for (short base : {1, 2, 3, 4, 5, 7, 13}) {
        for (uint32_t seed : {1u, 12345u, 2147483646u, 987654321u, 42u}) {
            Dice().SetSeed(seed);
            random_c copy = Dice();
            const int sum = copy.RollDice(4, base);
            // For base 5 the four dice add up to 4 to 20, which gives 1 to 9 here; the two bounds
            // below narrow that to 2 to 8.
            int expected = (sum - 2) / 2;
            // Integer division counts: for base 5 the upper bound is 10 - 2 = 8, and for base 1 it
            // is 2 - 0 = 2.
            expected = std::min(expected, 2 * base - base / 2);
            expected = std::max(expected, base / 2);
            Scenario().SetFrontDuration(base);
            EXPECT_EQ(Scenario().GetDuration(), expected) << base << " " << seed;
            EXPECT_EQ(Dice().GetSeed(), copy.GetSeed()) << "four draws";
        }
    }
}

TEST_F(WeatherTest, FrontDurationOfZeroOrFromALargeFileValue) {
    Dice().SetSeed(777);
    Scenario().SetFrontDuration(0);
    EXPECT_EQ(Scenario().GetDuration(), 0);
    EXPECT_EQ(Dice().GetSeed(), 777u) << "no die of zero sides is rolled";
    Scenario().SetFrontDuration(255);
    // The upper bound of the formula would be 510 - 127 = 383, but the stored length goes no
    // higher than 255. The lower bound is 255 / 2 = 127.
    EXPECT_LE(Scenario().GetDuration(), 255);
    EXPECT_GE(Scenario().GetDuration(), 127);
    // A negative base is treated like zero.
    Scenario().SetFrontDuration(-5);
    EXPECT_EQ(Scenario().GetDuration(), 0);
}

TEST_F(WeatherTest, InitWeatherBeforeTheFirstTurnRollsNothing) {
    Dice().SetSeed(99);
    Scenario().m_front = skyFront;
    Scenario().m_sky = skyClear;
    Scenario().m_frontDuration = 4;
    // Frozen ground turns a front into its frozen kind, and the clear sky follows the front.
    stateBuilder_c::ArtMap().m_frozenYN = 1;
    Scenario().InitWeather();
    EXPECT_EQ(Scenario().m_front, skyFrozenFront);
    EXPECT_EQ(Scenario().m_sky, skyFrozenFront);
    // The stored length is kept as the base for the roll on turn 1, so nothing may be drawn or
    // counted down yet.
    EXPECT_EQ(Scenario().GetDuration(), 4);
    EXPECT_EQ(Dice().GetSeed(), 99u);

    // A broken sky stays broken; a clear front leaves the sky clear.
    Scenario().m_sky = skyBroken;
    Scenario().InitWeather();
    EXPECT_EQ(Scenario().m_sky, skyBroken);
    Scenario().m_front = skyClear;
    Scenario().m_sky = skyFront;
    Scenario().InitWeather();
    EXPECT_EQ(Scenario().m_sky, skyClear);
}

TEST_F(WeatherTest, FirstTurnRollsTheSpellFromTheStoredDuration) {
    Dice().SetSeed(5);
    const uint32_t after = SeedAfter(4);
    Scenario().m_front = skyFront;
    Scenario().m_frontDuration = 6;
    Turn(1);
    Scenario().AlterWeather();
    EXPECT_EQ(Dice().GetSeed(), after);
    // Base 6 gives bounds of 6 / 2 = 3 and 12 - 3 = 9. The four draws are all for the length; the
    // sky just takes over the front.
    EXPECT_GE(Scenario().GetDuration(), 3);
    EXPECT_LE(Scenario().GetDuration(), 9);
    EXPECT_EQ(Scenario().m_front, skyFront);
    EXPECT_EQ(Scenario().m_sky, skyFront);
}

TEST_F(WeatherTest, ClearSpellCountsDownWithoutDice) {
    Dice().SetSeed(5);
    Scenario().m_frontDuration = 3;
    Turn(2);
    Scenario().AlterWeather();
    // While turns remain, a clear spell loses one and touches no dice.
    EXPECT_EQ(Scenario().GetDuration(), 2);
    EXPECT_EQ(Scenario().m_sky, skyClear);
    EXPECT_EQ(Dice().GetSeed(), 5u);
}

TEST_F(WeatherTest, ClearSpellEndsInAFront) {
    // May at latitude 0: a front lasts from 5 (base), and the sky breaks
    // above 30 and stays broken above 25.
    for (uint32_t seed : {1u, 2u, 3u, 1000u, 31337u, 2000000000u}) {
        Dice().SetSeed(seed);
        Scenario().m_front = skyClear;
        // One turn left means that this call ends the spell.
        Scenario().m_frontDuration = 1;
        // The copy replays the expected draws in the same order as AlterWeather: four dice for the
        // length, then the sky.
        random_c copy = Dice();
        const int sum = copy.RollDice(4, 5);
        const int length = std::max(2, std::min((sum - 2) / 2, 8));
        int sky = skyFront;
        int draws = 4;
        const int first = copy.RollDice(1, 100);
        ++draws;
        // At 30 or less the sky stays a front after five draws. Above 30 a sixth draw decides:
        // above 25 it is broken, otherwise clear.
        if (first > 30) {
            sky = copy.RollDice(1, 100) > 25 ? skyBroken : skyClear;
            ++draws;
        }
        Turn(4);
        // Taken while the real generator still has its starting seed; after AlterWeather it would
        // count from the wrong place.
        const uint32_t expectedSeed = SeedAfter(draws);
        Scenario().AlterWeather();
        EXPECT_EQ(Scenario().m_front, skyFront) << seed;
        EXPECT_EQ(Scenario().GetDuration(), length) << seed;
        EXPECT_EQ(Scenario().m_sky, sky) << seed;
        EXPECT_EQ(Dice().GetSeed(), expectedSeed) << seed;
    }
}

TEST_F(WeatherTest, FrontEndsInAClearSpellOnFrozenGround) {
    stateBuilder_c::ArtMap().m_frozenYN = 1;
    Scenario().m_month = 1;
    Scenario().m_latitude = 3;  // January far north: clear spells from 3
    Scenario().m_front = skyFrozenFront;
    Scenario().m_frontDuration = 1;
    Dice().SetSeed(424242);
    const uint32_t after = SeedAfter(4);
    Turn(3);
    Scenario().AlterWeather();
    EXPECT_EQ(Scenario().m_front, skyClear);
    EXPECT_EQ(Scenario().m_sky, skyClear);
    // Base 3 gives bounds of 3 / 2 = 1 and 6 - 1 = 5.
    EXPECT_GE(Scenario().GetDuration(), 1);
    EXPECT_LE(Scenario().GetDuration(), 5);
    EXPECT_EQ(Dice().GetSeed(), after) << "no sky roll in a clear spell";

    // The next spell is a front of the frozen kind.
    Scenario().m_frontDuration = 1;
    Scenario().AlterWeather();
    EXPECT_EQ(Scenario().m_front, skyFrozenFront);
}

TEST_F(WeatherTest, DurationOfZeroFromAFileChangesTheSpell) {
    Scenario().m_front = skyClear;
    Scenario().m_frontDuration = 0;
    Dice().SetSeed(17);
    // Any turn after the first will do; on turn 1 the stored duration would be used as a base for
    // a roll instead.
    Turn(2);
    Scenario().AlterWeather();
    // Zero ends the spell just as one turn left does, so it must not be counted down below zero.
    EXPECT_EQ(Scenario().m_front, skyFront);
}

TEST_F(WeatherTest, PinnedSeedGivesTheSameWeatherEveryTime) {
    auto run = [this]() {
        // Without the reset the second run would start from the weather the first one left behind,
        // and the same seed would not give the same result.
        stateBuilder_c().ResetAll();
        Dice().SetSeed(20240601);
        Scenario().m_frontDuration = 2;
        std::vector<int> skies;
        for (short turn = 1; turn <= 12; ++turn) {
            Turn(turn);
            Scenario().AlterWeather();
            // Packs sky, front and duration into one number per turn, so the two runs can be
            // compared as plain lists.
            skies.push_back(Scenario().m_sky * 100 + Scenario().m_front * 10 + Scenario().GetDuration());
        }
        return std::make_pair(skies, Dice().GetSeed());
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    // Shows that dice were really drawn; two runs that never rolled would also be equal.
    EXPECT_NE(first.second, 20240601u);
}

}  // namespace
