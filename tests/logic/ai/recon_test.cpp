// Reconnaissance and air: when a unit patrols, the stand-off hexes near the
// enemy's concentrations, the nearest hex safe from air defence, and where
// air units are sent.
#include <gtest/gtest.h>

#include "aiFixture.h"

namespace {

constexpr int kInfantry = 21;
constexpr int kRecon = 23;
constexpr int kBlindRecon = 24;
constexpr int kAntiAir = 27;
constexpr int kFighter = 28;

class ReconTest : public AiFixture {
protected:
    void SetUp() override {
        AiFixture::SetUp();
        MakeEquipment(kInfantry, class1Infantry, 2);
        MakeEquipment(kRecon, class3Recon, 3);
        MakeEquipment(kBlindRecon, class3Recon, 0);
        MakeEquipment(kAntiAir, class7AntiAir);
        MakeEquipment(kFighter, class8Fighter, 2, 2, 10);
        EquipAt(kFighter).m_moveMode = static_cast<moveMode_e>(2);
    }
    // The side-0 ground spot level of every hex.
    static void SeeEverything(unsigned char level) {
        for (int x = 0; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) PlayMap().SetSpotLevel(Hex(x, y), side0, mediumGround, level);
    }
    static void EnemyConcentrations(std::initializer_list<coord_t> hexes) {
        tfai_c& ai = *Ai();
        ai.m_concentrationCount[1] = 0;
        for (const coord_t hex : hexes)
            ai.m_concentrations[1][ai.m_concentrationCount[1]++] = aiConcentration_t{hex, 5};
    }
};

TEST_F(ReconTest, UnitsPatrolWhereTheEdgeOfTheirSightIsPoorlySeen) {
    unit_c& recon = Ready(0, kRecon, kAi, Hex(10, 10));
    unit_c& blind = Ready(1, kBlindRecon, kAi, Hex(20, 10));
    unit_c& infantry = Ready(2, kInfantry, kAi, Hex(30, 10));
    // Recon: threshold and range its spot range, 3; the probes stand on the
    // edges of the box 4 columns and rows out.
    SeeEverything(3);
    EXPECT_FALSE(Ai()->ShouldIPatrol(&recon));
    PlayMap().SetSpotLevel(Hex(14, 10), side0, mediumGround, 2);
    EXPECT_TRUE(Ai()->ShouldIPatrol(&recon));
    PlayMap().SetSpotLevel(Hex(14, 10), side0, mediumGround, 3);
    PlayMap().SetSpotLevel(Hex(15, 10), side0, mediumGround, 0);  // beyond the box
    EXPECT_FALSE(Ai()->ShouldIPatrol(&recon));
    // A recon unit that cannot see never patrols.
    SeeEverything(0);
    EXPECT_FALSE(Ai()->ShouldIPatrol(&blind));
    // Infantry patrols only where a probe at spot range + 2 sees nothing.
    SeeEverything(1);
    EXPECT_FALSE(Ai()->ShouldIPatrol(&infantry));
    PlayMap().SetSpotLevel(Hex(30, 5), side0, mediumGround, 0);
    EXPECT_TRUE(Ai()->ShouldIPatrol(&infantry));
    infantry.m_aiMission = mission4Resupply;
    EXPECT_FALSE(Ai()->ShouldIPatrol(&infantry));

    // The patrol phase gives the orders: recon patrol, patrol; the blind
    // recon unit gives none.
    SeeEverything(0);
    infantry.m_aiMission = mission0None;
    Ai()->DoReconStuff();
    EXPECT_TRUE(recon.CommandGivenYN(cmd25ReconPatrol));
    EXPECT_TRUE(infantry.CommandGivenYN(cmd12Patrol));
    EXPECT_FALSE(blind.CommandGivenYN(cmd25ReconPatrol));
    // A unit on a mission with few actions left keeps them.
    SetUp();
    unit_c& busy = Ready(0, kRecon, kAi, Hex(10, 10));
    busy.m_aiMission = mission2GoToFocus;
    busy.m_command[1] |= 3u << 8;  // three orders given: two actions left
    busy.UpdateActionsLeft();
    ASSERT_EQ(busy.HowManyCommandActions(), 2);
    SeeEverything(0);
    Ai()->DoReconWithRecon();
    EXPECT_FALSE(busy.CommandGivenYN(cmd25ReconPatrol));
}

TEST_F(ReconTest, StandOffHexesAreShiftedUntilSafeAndUnseenOrGivenUp) {
    // Seen air defence at (13, 30) and (30, 10).
    SeenEnemy(10, kAntiAir, Hex(13, 30));
    SeenEnemy(11, kAntiAir, Hex(30, 10));
    Ai()->FillValueHexList();
    // (30, 12) shifts to (25, 7), (33, 15), (28, 10), (36, 5), (31, 13),
    // (26, 8), all within 8 of (30, 10): after six failures the last entry
    // takes its place. (5, 20) shifts to (13, 28), (8, 23), (16, 31),
    // (11, 26) near (13, 30), then (6, 21), which is safe.
    EnemyConcentrations({Hex(30, 12), Hex(5, 20)});
    Ai()->AssignAirUnitsToConcentrations();
    ASSERT_EQ(Ai()->m_concentrationCount[1], 1);
    EXPECT_EQ(Ai()->m_concentrations[1][0].hex, Hex(6, 21));

    // Without air defence each shift holds at once: columns 5, 20 and 30
    // give 13, 28 and 25.
    SetUp();
    EnemyConcentrations({Hex(5, 20), Hex(20, 5), Hex(30, 12)});
    Ai()->AssignAirUnitsToConcentrations();
    ASSERT_EQ(Ai()->m_concentrationCount[1], 3);
    EXPECT_EQ(Ai()->m_concentrations[1][0].hex, Hex(13, 28));
    EXPECT_EQ(Ai()->m_concentrations[1][1].hex, Hex(28, 13));
    EXPECT_EQ(Ai()->m_concentrations[1][2].hex, Hex(25, 7));
}

TEST_F(ReconTest, TheNearestSafeHexIsFoundRingByRing) {
    SeenEnemy(10, kAntiAir, Hex(24, 20));
    coord_t hex = Hex(20, 20);
    // Rings 1 to 4 lie within 8 columns of the air defence; ring 5's top
    // row starts at (15, 15), 9 columns away.
    EXPECT_TRUE(Ai()->FindClosestSafeHexForMyAirUnits(&hex));
    EXPECT_EQ(hex, Hex(15, 15));
    // Everything within 8 rings is covered.
    SetUp();
    SeenEnemy(10, kAntiAir, Hex(20, 20));
    hex = Hex(20, 20);
    EXPECT_FALSE(Ai()->FindClosestSafeHexForMyAirUnits(&hex));
    EXPECT_EQ(hex, Hex(20, 20));
    // At the map's corner the rings keep to the map.
    hex = Hex(0, 0);
    EXPECT_TRUE(Ai()->FindClosestSafeHexForMyAirUnits(&hex));
    EXPECT_EQ(hex, Hex(0, 0));
}

TEST_F(ReconTest, WithoutEnemyConcentrationsAirUnitsGoToAnAirfieldOrTheFirstSafeDefaultHex) {
    unit_c& fighter = Ready(0, kFighter, kAi, Hex(5, 5));
    // Air defence at (20, 10) covers (20, 17); (25, 22) is the next hex.
    SeenEnemy(10, kAntiAir, Hex(20, 10));
    Ai()->FillValueHexList();
    Ai()->m_concentrationCount[1] = 0;
    Ai()->AssignAirUnitsToConcentrations();
    EXPECT_EQ(fighter.GetAiFocus(), Hex(25, 22));
    EXPECT_EQ(fighter.GetAiMission(), mission2GoToFocus);
    // With (20, 17) safe, that is where it goes.
    fighter.m_aiMission = mission0None;
    UnitAt(10).m_location = Hex(35, 3);
    PlayMap().FillUnitMap();
    Ai()->AssignAirUnitsToConcentrations();
    EXPECT_EQ(fighter.GetAiFocus(), Hex(20, 17));
    // Every default hex covered: the last resort.
    fighter.m_aiMission = mission0None;
    UnitAt(10).m_location = Hex(20, 20);
    PlayMap().FillUnitMap();
    Ai()->AssignAirUnitsToConcentrations();
    EXPECT_EQ(fighter.GetAiFocus(), Hex(10, 10));
    // An own airfield at (3, 3): the nearest of its hexes, (4, 4), 2 from
    // the fighter (the south neighbour is as near but comes later).
    fighter.m_aiMission = mission0None;
    stateBuilder_c().Terrain(3, 3, terrainAirfield);
    Own(Hex(3, 3), kAi);
    PlayMap().FillAirfieldList();
    Ai()->AssignAirUnitsToConcentrations();
    EXPECT_EQ(fighter.GetAiFocus(), Hex(4, 4));
    EXPECT_EQ(fighter.GetAiMission(), mission2GoToFocus);
}

TEST_F(ReconTest, ConcentrationsReceiveTheNearestAirUnitsOnePerPass) {
    // Concentrations at (5, 20) and (20, 5) stand off at (13, 28) and
    // (28, 13). a is 1 from the first, c 2; b is 1 from the second.
    unit_c& a = Ready(0, kFighter, kAi, Hex(13, 27));
    unit_c& b = Ready(1, kFighter, kAi, Hex(27, 12));
    unit_c& c = Ready(2, kFighter, kAi, Hex(14, 30));
    unit_c& busy = Ready(3, kFighter, kAi, Hex(13, 29));
    busy.m_aiMission = mission3Refit;
    Ai()->FillValueHexList();
    EnemyConcentrations({Hex(5, 20), Hex(20, 5)});
    Ai()->AssignAirUnitsToConcentrations();
    ASSERT_EQ(Ai()->m_concentrationCount[1], 2);
    // Pass 0: a to the first, b to the second; pass 1: c to the first.
    EXPECT_EQ(a.GetAiFocus(), Hex(13, 28));
    EXPECT_EQ(b.GetAiFocus(), Hex(28, 13));
    EXPECT_EQ(c.GetAiFocus(), Hex(13, 28));
    for (const unit_c* unit : {&a, &b, &c}) EXPECT_EQ(unit->GetAiMission(), mission2GoToFocus);
    EXPECT_EQ(busy.GetAiMission(), mission3Refit);
}

TEST_F(ReconTest, ASpareAirUnitComesInAtTheAirfieldNearestAConcentration) {
    stateBuilder_c().Terrain(14, 26, terrainAirfield);
    Own(Hex(14, 26), kAi);
    MakeUnit(0, kFighter, kAi, Hex(0, 0), statusReady);
    PlayMap().FillAirfieldList();
    Ai()->FillValueHexList();
    EnemyConcentrations({Hex(5, 20)});
    Ai()->AssignAirUnitsToConcentrations();
    // The stand-off hex (13, 28) is 2 from the airfield's south hex, its
    // nearest entry.
    const unit_c& spare = UnitAt(0);
    EXPECT_EQ(spare.GetUnitStatus(), statusOnMap);
    EXPECT_EQ(spare.GetUnitLocation(), Hex(14, 27));
    EXPECT_EQ(spare.GetAiFocus(), Hex(13, 28));
    EXPECT_EQ(spare.GetAiMission(), mission2GoToFocus);
    // No spare left: the relief hexes are not looked at again.
    EXPECT_EQ(Ai()->SetAirReliefHexes(), 0);
}

TEST_F(ReconTest, AFighterGoingHomeFliesOnWhileItCanAndOneOnAFocusFliesOnce) {
    unit_c& home = Ready(0, kFighter, kAi, Hex(2, 2));
    unit_c& out = Ready(1, kFighter, kAi, Hex(2, 4));
    home.m_aiMission = mission3Refit;
    home.m_aiFocus = Hex(36, 30);
    out.m_aiMission = mission2GoToFocus;
    out.m_aiFocus = Hex(36, 32);
    Ai()->FillValueHexList();
    Ai()->FillDistanceMap();
    Ai()->FlyToFocus();
    const unsigned homeFlown = GetHexDistance(Hex(2, 2), home.GetUnitLocation());
    const unsigned outFlown = GetHexDistance(Hex(2, 4), out.GetUnitLocation());
    EXPECT_GT(outFlown, 0u);
    EXPECT_LE(outFlown, 10u);  // one leg of at most its movement
    EXPECT_GT(homeFlown, outFlown);
    // A focus under enemy air defence is moved to the nearest safe hex
    // first; the fighter flies toward that.
    SetUp();
    unit_c& wary = Ready(0, kFighter, kAi, Hex(2, 2));
    wary.m_aiMission = mission2GoToFocus;
    wary.m_aiFocus = Hex(20, 20);
    SeenEnemy(10, kAntiAir, Hex(24, 20));
    Ai()->FillValueHexList();
    Ai()->FillDistanceMap();
    Ai()->FlyToFocus();
    EXPECT_EQ(wary.GetAiFocus(), Hex(15, 15));
}

}  // namespace
