// Computer against computer, headless, every game to its result: the
// invariants hold after every turn, and the same scenario and seed give the
// same game twice. The normal suite plays a few seeds of each scenario; the
// sweep (ctest -C Sweep -L sweep) plays 50 through TFX_SELFPLAY_SEEDS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"
#include "selfPlay.h"
#include "unit_c.h"

namespace {

// The scenarios of the sweep: two sample battles, in the hills and at a
// bridge, and the rules test kit's small battle (an empty name).
const char* const kSample = "SPS_Hills";
const char* const kKitBattle = "";

int SeedsToPlay() {
    const char* n = std::getenv("TFX_SELFPLAY_SEEDS");
    return n ? std::atoi(n) : 2;
}

std::string Failures(const selfPlay::result_t& r) {
    std::string text;
    for (size_t i = 0; i < r.failures.size() && i < 12; ++i) text += r.failures[i] + "\n";
    return text;
}

void Load(const std::string& scenario) {
    if (scenario.empty())
        selfPlay::LoadSmallScenario();
    else
        ASSERT_TRUE(selfPlay::LoadSampleScenario(scenario));
}

class SelfPlayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SelfPlayTest, EveryGameEndsWithItsInvariantsHolding) {
    const int seeds = SeedsToPlay();
    uint32_t combats = 0;
    for (int s = 0; s < seeds; ++s) {
        Load(GetParam());
        selfPlay::options_t options;
        options.seed = 1000003u * static_cast<uint32_t>(s + 1);
        const selfPlay::result_t r = selfPlay::Play(options);
        EXPECT_TRUE(r.ended) << "seed " << options.seed;
        EXPECT_TRUE(r.failures.empty()) << "seed " << options.seed << "\n" << Failures(r);
        EXPECT_GT(r.playerTurns, 0);
        combats += r.combats;
    }
    // The sample battles bring the two computers into contact: they fight.
    // (In the kit's small battle both hold their objectives and never meet.)
    if (!GetParam().empty() && seeds > 0) {
        EXPECT_GT(combats, 0u);
    }
}

TEST_P(SelfPlayTest, TheSameScenarioAndSeedGiveTheSameGame) {
    selfPlay::options_t options;
    options.seed = 19420702;
    options.checkSaveAndLoad = false;
    Load(GetParam());
    const selfPlay::result_t first = selfPlay::Play(options);
    Load(GetParam());
    const selfPlay::result_t second = selfPlay::Play(options);
    EXPECT_EQ(first.eventHash, second.eventHash);
    EXPECT_EQ(first.events, second.events);
    EXPECT_EQ(first.finalHash, second.finalHash);
    EXPECT_EQ(first.playerTurns, second.playerTurns);
    EXPECT_EQ(first.moves, second.moves);
    EXPECT_EQ(first.combats, second.combats);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SelfPlayTest, ::testing::Values(kSample, "SPS_Bridge", kKitBattle),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             if (info.param.empty()) return std::string("KitSmallBattle");
                             std::string name;
                             for (const char c : info.param)
                                 if (c != '_') name += c;
                             return name;
                         });

TEST(SelfPlayInvariants, BrokenStatesAreReported) {
    ASSERT_TRUE(selfPlay::LoadSampleScenario(kSample));
    quorGetPointer_c access;
    access.Map()->m_playMap.FillUnitMap();
    std::vector<std::string> failures;
    selfPlay::CheckInvariants(1, failures);
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Find two units on the map of the same medium.
    unit_c* a = nullptr;
    unit_c* b = nullptr;
    for (int i = 0; i < kMaxUnits && !b; ++i) {
        unit_c* u = access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(i)), 0);
        if (!u || u->GetUnitStatus() != statusOnMap || u->IsAirUnitYN()) continue;
        (a ? b : a) = u;
    }
    ASSERT_TRUE(a && b);
    const coord_t keep = b->m_location;
    b->m_location = a->m_location;
    selfPlay::CheckInvariants(1, failures);
    EXPECT_FALSE(failures.empty());
    b->m_location = keep;
    failures.clear();
    a->m_strength = static_cast<uint8_t>(a->m_maxStrength + 1);
    selfPlay::CheckInvariants(1, failures);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("strength above its maximum"), std::string::npos);
}

}  // namespace
