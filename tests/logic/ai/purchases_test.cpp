// The opponent's purchases: the purchase turns, the force counts, the class
// weights and the kit rolls under a pinned seed, air purchases, and the
// cases in which no unit can be made.
#include <gtest/gtest.h>

#include "aiFixture.h"
#include "random_c.h"

namespace {

constexpr int kInfantry = 31;  // kit 4 of class 1
constexpr int kArmour = 32;    // kit 2 of class 2
constexpr int kAntiTank = 34;  // kit 0 of class 4
constexpr int kFighter = 38;
constexpr int kBomber = 39;
constexpr int kEnemyInfantry = 41;
constexpr int kLeaderSlot = 300;

class PurchasesTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry);
        MakeEquipment(kArmour, class2Armour);
        MakeEquipment(kAntiTank, class4AntiTank);
        MakeEquipment(kFighter, class8Fighter);
        MakeEquipment(kBomber, class9Bomber);
        MakeEquipment(kEnemyInfantry, class1Infantry);
        player_c& ai = PlayerAt(kAi);
        Kit(4, class1Infantry, kInfantry);
        Kit(2, class2Armour, kArmour);
        Kit(0, class4AntiTank, kAntiTank);
        Pool(0, kInfantry, 3);
        Pool(1, kArmour, 1);
        Pool(2, kAntiTank, 1);
        for (uint8_t& n : ai.m_slotsPerTurn) n = 5;
        PoolLeader(0, class1Infantry, 4);
        PoolLeader(1, class2Armour, 6);
        Access().ScenInfo()->SetTotalTurns(18);
        // The enemy has two infantry units on the map.
        MakeUnit(40, kEnemyInfantry, kEnemy, Hex(30, 10));
        MakeUnit(41, kEnemyInfantry, kEnemy, Hex(30, 12));
    }

    static void Kit(int kit, int equipClass, int number) {
        PlayerAt(kAi).m_kitEquip[kit][equipClass] = quorGetPointer_c::EquipId(static_cast<unsigned short>(number));
        PlayerAt(kAi).m_kitCounts[kit][equipClass] = 2;
    }
    static void Pool(int slot, int number, int count) {
        PlayerAt(kAi).m_equipPool[slot] = quorGetPointer_c::EquipId(static_cast<unsigned short>(number));
        PlayerAt(kAi).m_equipCounts[slot] = static_cast<uint8_t>(count);
    }
    static void PoolLeader(int poolSlot, int equipClass, uint8_t level) {
        stateBuilder_c().Leader(kLeaderSlot + poolSlot, equipClass, level);
        PlayerAt(kAi).m_leaderPool[poolSlot] =
            quorGetPointer_c::LeaderId(static_cast<unsigned short>(kLeaderSlot + poolSlot));
    }
    // The roster's units made this turn, in roster order.
    static std::vector<unit_c*> Bought() {
        std::vector<unit_c*> units;
        for (int i = 0; i < kPlayerUnitSlots; ++i)
            if (unit_c* unit = Access().Unit(PlayerAt(kAi).m_roster[i], 0)) units.push_back(unit);
        return units;
    }
    static int LeaderClass(const unit_c* unit) {
        return Access().Leader(unit->GetUnitLeader(), 0)->GetEquipClassType();
    }
};

TEST_F(PurchasesTest, UnderAPinnedSeedTheWeightsAndKitRollsChooseArmourThenAntiTank) {
    // Weights 6, 6, 4, 2, 0, 4, 2 (sum 24): the enemy holds infantry, the
    // AI nothing. 1d24 = 24 picks class 7, which has no kit (three 1d15 kit
    // rolls and kits 0..4 all fail); 1d24 = 7 picks class 2, whose kit 2 no
    // roll names (5, 14, 9) but the fall-back finds. With one armour unit the
    // weights become 6, 4, 4, 2, 0, 2, 2: 1d20 = 16 picks class 4 (kit 0 by
    // the fall-back). The class-4 unit takes the last leader of the pool, of
    // class 1, since none of its own class is left.
    Access().Random()->SetSeed(555555555);
    Ai()->AiBuildUnits();
    const std::vector<unit_c*> units = Bought();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->GetUnitEquip(), quorGetPointer_c::EquipId(kArmour));
    EXPECT_EQ(LeaderClass(units[0]), class2Armour);
    EXPECT_EQ(units[1]->GetUnitEquip(), quorGetPointer_c::EquipId(kAntiTank));
    EXPECT_EQ(LeaderClass(units[1]), class1Infantry);
    for (const unit_c* unit : units) {
        EXPECT_EQ(unit->GetUnitStatus(), statusReady);
        EXPECT_EQ(unit->GetAiUnitStatus(), aiStatus1Free);
        EXPECT_EQ(unit->GetAiMission(), mission0None);
        EXPECT_EQ(unit->GetUnitPlayer(), quorGetPointer_c::PlayerId(kAi));
        EXPECT_GT(unit->GetMaxStrength(), 0);
        EXPECT_EQ(unit->GetUnitStrength(), unit->GetMaxStrength());
    }
    // Pools and leaders conserved: what the units hold left the pools.
    EXPECT_EQ(PlayerAt(kAi).m_equipCounts[0], 3);
    EXPECT_EQ(PlayerAt(kAi).m_equipCounts[1], 0);
    EXPECT_EQ(PlayerAt(kAi).m_equipCounts[2], 0);
    EXPECT_EQ(PlayerAt(kAi).m_leaderPool[0].GetFullId(), 0u);
    EXPECT_EQ(PlayerAt(kAi).m_leaderPool[1].GetFullId(), 0u);
    EXPECT_EQ(tfai_c::GetForceCount(0, 0), 2);
    EXPECT_EQ(tfai_c::GetForceCount(2, 0), 1);
    EXPECT_EQ(tfai_c::GetForceCount(4, 0), 1);
    EXPECT_EQ(tfai_c::GetForceCount(1, 1), 2);
    // Twelve draws: three class rolls and nine kit rolls.
    EXPECT_EQ(Access().Random()->GetSeed(), 1847478025u);
}

TEST_F(PurchasesTest, PurchasesHappenOnTheFirstTurnAtEachThirdAndAfterABadTrigger) {
    struct Case {
        short turn;
        signed char badTrigger;
        bool buys;
    };
    const Case cases[] = {{1, 0, true}, {6, 0, true}, {12, 0, true}, {7, 0, false}, {7, 1, true}, {18, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        Access().GameInfo()->SetGameTurn(c.turn);
        PlayerAt(kAi).SetBadTriggeredYN(c.badTrigger);
        Access().Random()->SetSeed(4242);
        Ai()->AiBuildUnits();
        EXPECT_EQ(!Bought().empty(), c.buys) << "turn " << c.turn;
        EXPECT_EQ(PlayerAt(kAi).GetBadTriggeredYN(), 0) << "turn " << c.turn;
        if (!c.buys) {
            EXPECT_EQ(Access().Random()->GetSeed(), 4242u) << "turn " << c.turn;
        }
    }
}

TEST_F(PurchasesTest, NothingIsBoughtWithoutSlotsOrLeaders) {
    for (uint8_t& n : PlayerAt(kAi).m_slotsPerTurn) n = 0;
    Access().Random()->SetSeed(4242);
    Ai()->AiBuildUnits();
    EXPECT_TRUE(Bought().empty());
    EXPECT_EQ(Access().Random()->GetSeed(), 4242u);

    SetUp();
    PlayerAt(kAi).m_leaderPool[0] = objectID_c();
    PlayerAt(kAi).m_leaderPool[1] = objectID_c();
    Ai()->AiBuildUnits();
    EXPECT_TRUE(Bought().empty());

    // One slot: one unit, then the purchases stop.
    SetUp();
    for (uint8_t& n : PlayerAt(kAi).m_slotsPerTurn) n = 1;
    Ai()->AiBuildUnits();
    EXPECT_EQ(Bought().size(), 1u);
}

TEST_F(PurchasesTest, AirUnitsAreBoughtToMatchTheEnemysAircraft) {
    Kit(3, class8Fighter, kFighter);
    Kit(3, class9Bomber, kBomber);
    Pool(3, kFighter, 2);
    Pool(4, kBomber, 2);
    MakeEquipment(42, class8Fighter);
    MakeUnit(42, 42, kEnemy, Hex(30, 20));
    // Own fighters (1) equal the enemy's fighters and bombers (1), and two
    // own bombers: no air unit, and no die drawn.
    MakeUnit(0, kFighter, kAi, Hex(5, 5));
    MakeUnit(1, kBomber, kAi, Hex(5, 7));
    MakeUnit(2, kBomber, kAi, Hex(5, 9));
    Ai()->CalcTotalForces();
    Access().Random()->SetSeed(4242);
    unsigned short slots = 3, leaders = 2;
    EXPECT_FALSE(Ai()->AiBuyAirUnit(&slots, &leaders));
    EXPECT_EQ(Access().Random()->GetSeed(), 4242u);
    EXPECT_EQ(slots, 3);

    // One more enemy bomber: the AI buys a fighter.
    MakeEquipment(43, class9Bomber);
    MakeUnit(43, 43, kEnemy, Hex(30, 22));
    PoolLeader(2, class8Fighter, 3);
    Ai()->CalcTotalForces();
    EXPECT_TRUE(Ai()->AiBuyAirUnit(&slots, &leaders));
    EXPECT_EQ(slots, 2);
    EXPECT_EQ(leaders, 2);
    EXPECT_EQ(tfai_c::GetForceCount(8, 0), 2);
    EXPECT_EQ(PlayerAt(kAi).m_equipCounts[3], 1);
}

TEST_F(PurchasesTest, CreateAiUnitFailsWithoutPoolSlotLeaderRosterSlotOrUnitSlot) {
    tfai_c& ai = *Ai();
    EXPECT_EQ(ai.CreateAiUnit(tfai_c::kNoPoolSlot, 5).GetFullId(), 0u);
    EXPECT_EQ(ai.CreateAiUnit(5, 5).GetFullId(), 0u);  // an empty pool slot
    EXPECT_EQ(ai.CreateAiUnit(0, 0).GetFullId(), 0u);  // no slot left to fill
    for (int i = 0; i < kPlayerUnitSlots; ++i) PlayerAt(kAi).m_roster[i] = quorGetPointer_c::UnitId(59);
    MakeUnit(59, kInfantry, kAi, Hex(3, 3));
    EXPECT_EQ(ai.CreateAiUnit(0, 5).GetFullId(), 0u);  // the roster is full
    SetUp();
    for (int i = 0; i < kMaxUnits; ++i)
        if (!Access().Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(i)), 0))
            MakeUnit(i, kEnemyInfantry, kEnemy, Hex(38, 0), statusReady);
    EXPECT_EQ(ai.CreateAiUnit(0, 5).GetFullId(), 0u);  // all 60 units in use
    EXPECT_EQ(PlayerAt(kAi).m_equipCounts[0], 3);
    SetUp();
    const objectID_c made = ai.CreateAiUnit(0, 5);
    ASSERT_NE(made.GetFullId(), 0u);
    EXPECT_EQ(Access().Unit(made, 0)->GetUnitEquip(), quorGetPointer_c::EquipId(kInfantry));
    EXPECT_EQ(PlayerAt(kAi).m_equipCounts[0], 2);
}

TEST_F(PurchasesTest, TheBestLeaderIsOneOfTheClassElseTheLowestOfAll) {
    PoolLeader(2, class1Infantry, 8);
    PoolLeader(3, class4AntiTank, 2);
    tfai_c& ai = *Ai();
    // The class sort puts the leaders of the class first, the highest level
    // of them first.
    EXPECT_EQ(ai.FindBestLeaderAvailable(class1Infantry, 1), 2);
    EXPECT_EQ(ai.FindBestLeaderAvailable(class4AntiTank, 1), 3);
    // No leader of class 3: the lowest-level leader of all.
    EXPECT_EQ(ai.FindBestLeaderAvailable(class3Recon, 1), 3);
    EXPECT_EQ(ai.FindBestLeaderAvailable(class1Infantry, 0), tfai_c::kNoLeaderSlot);
    for (objectID_c& leader : PlayerAt(kAi).m_leaderPool) leader = objectID_c();
    EXPECT_EQ(ai.FindBestLeaderAvailable(class1Infantry, 1), tfai_c::kNoLeaderSlot);
}

}  // namespace
