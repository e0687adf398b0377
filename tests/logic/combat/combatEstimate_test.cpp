// An estimate changes nothing outside the combat object: over a run of
// legal and illegal estimates on a busy battlefield (support fire of every
// kind, hidden units, orders that change the ground) the whole game state,
// the generator and the event log stay as they were, and each estimate
// answers as the attack's legality says.
#include <vector>

#include "combatFixture.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/stateBuilder.h"
#include "kit/rules/stateHash.h"
#include "random_c.h"

namespace {

class CombatEstimateTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Access().Settings()->SetHiddenOnYN(1);
        stateBuilder_c().Terrain(12, 11, 1).Terrain(14, 12, 7).Seed(19400510);
        Fighter(0, kInfantry, 0, Hex(12, 10));  // 0 attacks 1
        Fighter(1, kInfantry, 1, Hex(12, 11));
        Fighter(2, kArtillery, 1, Hex(12, 14));  // protective fire
        Fighter(3, kAntiAir, 1, Hex(14, 10));    // air defence
        Fighter(4, kFighter, 1, Hex(12, 12));    // interceptor
        Fighter(5, kBomber, 0, Hex(12, 11));     // bombs 1
        Fighter(6, kAntiTank, 1, Hex(11, 10));   // fire brigade
        GiveOrder(UnitAt(6), 4);
        UnitAt(6).m_strength = 3;             // so that the attacker lasts until direct support
        Fighter(7, kArmour, 1, Hex(13, 11));  // direct support
        EquipAt(kArmour).m_firingRange = 2;
        SpecialPower(7, power21SupportingFire);
        Fighter(8, kArmour, 0, Hex(14, 11));  // would overrun 9
        Fighter(9, kInfantry, 1, Hex(14, 12));
        Fighter(10, kArtillery, 0, Hex(10, 8));  // bombards 1, entrenched
        GiveOrder(UnitAt(10), 4);
        UnitAt(1).m_entrenchLevel = 2;
        Fighter(11, kInfantry, 1, Hex(20, 20));  // hidden
        UnitAt(11).m_unitInfo &= ~unit_c::InfoBit(infoSeen);
        Fighter(12, kArtillery, 1, Hex(11, 13));  // hidden protective fire
        UnitAt(12).m_unitInfo &= ~unit_c::InfoBit(infoSeen);
        Fighter(13, kRecon, 1, Hex(13, 10));  // going back when attacked
        GiveOrder(UnitAt(13), 2);
        Fighter(14, kInfantry, 0, Hex(20, 19));
        UnitAt(1).m_attributesHit = 0x01;
        PlayMap().FillUnitMap();
    }
};

TEST_F(CombatEstimateTest, EstimatesLeaveTheGameAsItWas) {
    struct Case {
        int attacker, defender;
        signed char legal;
    };
    const std::vector<Case> cases = {
        {0, 1, 1},  {5, 1, 1}, {8, 9, 1}, {10, 1, 1}, {0, 13, 1},  {14, 11, 0}, {0, 2, 0},  {1, 0, 1},  {2, 9, 0},
        {0, 14, 0}, {4, 5, 1}, {3, 5, 1}, {2, 0, 1},  {10, 12, 0}, {9, 8, 1},   {0, 40, 0}, {40, 0, 0},
    };
    const uint64_t before = GameStateHash();
    const uint32_t seed = Access().Random()->GetSeed();
    eventRecorder_c rec;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
            EXPECT_EQ(Estimate(c.attacker, c.defender), c.legal) << c.attacker << " on " << c.defender;
    EXPECT_EQ(rec.Count(), 0u) << "an estimate raises no event";
    EXPECT_EQ(Access().Random()->GetSeed(), seed) << "an estimate draws no dice";
    EXPECT_EQ(GameStateHash(), before);
    // The same attack for real shows what the estimate kept away.
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_GT(rec.Count(), 0u);
    EXPECT_NE(Access().Random()->GetSeed(), seed);
    EXPECT_NE(GameStateHash(), before);
}

TEST_F(CombatEstimateTest, TheSupportFireAnEstimateSeesIsTheFireItKnowsOf) {
    // Against 0's attack on 1: the visible artillery's protective fire, the
    // fire brigade beside the defender and the direct support; the hidden
    // battery does not show in an estimate.
    ASSERT_EQ(Estimate(0, 1), 1);
    std::vector<uint32_t> supporters;
    for (short i = 0; i < Combat().GetResultCount(); ++i)
        if (Row(i).shooter == combatThirdParty)
            supporters.push_back(Row(i).phase[0].card[result_t::otherBefore].unitID.GetFullId());
    const std::vector<uint32_t> want = {Id(2).GetFullId(), Id(6).GetFullId(), Id(7).GetFullId()};
    EXPECT_EQ(supporters, want);
}

}  // namespace
