// Automatic deployment: garrisons on towns nearest the enemy, air units
// dealt around airfields, the number of battle groups, legal hexes, and the
// same placements under the same seed.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "kit/rules/unitsFixture.h"
#include "random_c.h"
#include "scenMapDef_c.h"

namespace {

class AutoDeployTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        for (int c = 1; c <= 9; ++c) MakeEquipment(20 + c, c);
        // The enemy holds the columns from 30 on.
        for (int x = 30; x < kMapColumns; ++x)
            for (int y = 0; y < kMapRows; ++y) stateBuilder_c().Owner(x, y, 1, side1);
        Access().Random()->SetSeed(4711);
        next = 0;
        // Every placement is a set-up deployment by the unit's own rules.
        MakeEquipment(60, class1Infantry);
        MakeUnit(59, 60, 0, Hex(0, 0), statusReady);
        Access().Map()->m_scenMap.SetDeployHex(Hex(1, 1), quorGetPointer_c::PlayerId(0));
        setUpDeploymentBuilt = UnitAt(59).CanIDeployHereYN(Hex(1, 1), deploy1SetUp) != 0;
        UnitAt(59) = unit_c();
        LeaderAt(59) = leader_c();
        PlayerAt(0).m_roster[59 % kPlayerUnitSlots] = objectID_c();
        Access().Map()->m_scenMap.SetDeployHex(Hex(1, 1), objectID_c());
        if (!setUpDeploymentBuilt) GTEST_SKIP() << "the set-up deployment of units is not built yet";
    }
    bool setUpDeploymentBuilt = false;
    static player_c& P() { return PlayerAt(0); }
    // Player 0's deploy hexes: columns x0..x1, rows y0..y1.
    static void DeployZone(int x0, int x1, int y0, int y1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                Access().Map()->m_scenMap.SetDeployHex(Hex(x, y), quorGetPointer_c::PlayerId(0));
    }
    // A ready unit of player 0 of the class, in the next unit slot.
    unit_c& Ready(int equipClass) {
        const int slot = next++;
        MakeUnit(slot, 20 + equipClass, 0, Hex(0, 0), statusReady);
        return UnitAt(slot);
    }
    // Units of the classes given, in that order.
    void Army(std::initializer_list<std::pair<int, int>> classes) {
        for (const auto& [equipClass, count] : classes)
            for (int i = 0; i < count; ++i) Ready(equipClass);
    }
    // Where each of the player's units stands (and whether it is on the map).
    std::vector<std::tuple<int, int, int>> Placements() const {
        std::vector<std::tuple<int, int, int>> where;
        for (int slot = 0; slot < next; ++slot) {
            const unit_c& u = UnitAt(slot);
            where.emplace_back(u.GetUnitStatus(), u.GetUnitLocation().x, u.GetUnitLocation().y);
        }
        return where;
    }

    int next = 0;
};

TEST_F(AutoDeployTest, TownsNearestTheEnemyGetTheBestGarrisons) {
    DeployZone(2, 9, 8, 12);
    for (int x : {3, 6, 9}) stateBuilder_c().Terrain(x, 10, 1).Owner(x, 10, 0, side0);
    unit_c& infantryA = Ready(class1Infantry);
    unit_c& armour = Ready(class2Armour);
    unit_c& antiTank = Ready(class4AntiTank);
    unit_c& infantryB = Ready(class1Infantry);
    P().AutoDeployUnits();
    // Three towns, two infantry: the two nearest the enemy take the
    // infantry, the last the anti-tank unit (preferred to armour).
    EXPECT_EQ(infantryA.GetUnitLocation(), Hex(9, 10));
    EXPECT_EQ(infantryB.GetUnitLocation(), Hex(6, 10));
    EXPECT_EQ(antiTank.GetUnitLocation(), Hex(3, 10));
    for (const unit_c* u : {&infantryA, &infantryB, &antiTank}) {
        EXPECT_EQ(u->GetUnitStatus(), statusOnMap);
        EXPECT_EQ(u->GetAiUnitStatus(), aiStatus0Garrison);
        EXPECT_EQ(u->GetAiFocus(), u->GetUnitLocation());
    }
    // The armour forms the one battle group, on a free deploy hex.
    EXPECT_EQ(P().GetNumBattleGroups(), 1);
    EXPECT_EQ(armour.GetUnitStatus(), statusOnMap);
    EXPECT_EQ(armour.GetAiUnitStatus(), aiStatus1Free);
    EXPECT_EQ(Access().Map()->m_scenMap.GetDeployHex(armour.GetUnitLocation()), quorGetPointer_c::PlayerId(0));
}

TEST_F(AutoDeployTest, AirUnitsAreDealtAroundASafeAirfield) {
    // The airfield farthest from the enemy has an enemy next to it and gets
    // nobody; the next one takes 3 fighters and 3 bombers: a fighter, then a
    // bomber, three times, and its last neighbour stays empty.
    const coord_t unsafe = Hex(3, 20), safe = Hex(12, 20);
    for (coord_t a : {unsafe, safe}) stateBuilder_c().Terrain(a.x, a.y, terrainAirfield).Owner(a.x, a.y, 0, side0);
    MakeEquipment(40, class1Infantry);
    MakeUnit(50, 40, 1, NeighbourHex(unsafe, dirS), statusOnMap);
    std::vector<unit_c*> fighters, bombers;
    for (int i = 0; i < 3; ++i) fighters.push_back(&Ready(class8Fighter));
    for (int i = 0; i < 3; ++i) bombers.push_back(&Ready(class9Bomber));
    P().AutoDeployUnits();
    const coord_t fighterHexes[] = {safe, NeighbourHex(safe, dirN), NeighbourHex(safe, dirNE)};
    const coord_t bomberHexes[] = {NeighbourHex(safe, dirSE), NeighbourHex(safe, dirS), NeighbourHex(safe, dirSW)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fighters[i]->GetUnitStatus(), statusOnMap) << i;
        EXPECT_EQ(fighters[i]->GetUnitLocation(), fighterHexes[i]) << i;
        EXPECT_EQ(bombers[i]->GetUnitLocation(), bomberHexes[i]) << i;
        EXPECT_EQ(bombers[i]->GetAiUnitStatus(), aiStatus1Free);
    }
    EXPECT_EQ(PlayMap().GetUnitID(NeighbourHex(safe, dirNW), mediumAir).GetFullId(), 0u);
}

TEST_F(AutoDeployTest, BattleGroupCounts) {
    struct Case {
        std::vector<std::pair<int, int>> army;
        int groups;
    };
    const Case cases[] = {
        {{{class1Infantry, 4}, {class2Armour, 2}, {class3Recon, 2}, {class4AntiTank, 2}, {class6Artillery, 2}}, 3},
        {{{class6Artillery, 8}}, 2},  // no front-line units: a group per four, rounded up
        {{{class6Artillery, 3}}, 1},
        {{{class1Infantry, 12}}, 5},  // at most five
        {{{class1Infantry, 1}, {class7AntiAir, 4}}, 1},
        {{{class2Armour, 2}, {class6Artillery, 7}}, 2},  // 3 x 2 is not above 7: one group per front unit
        {{}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        DeployZone(2, 14, 2, 30);
        for (const auto& [equipClass, count] : c.army)
            for (int i = 0; i < count; ++i) Ready(equipClass);
        P().AutoDeployUnits();
        EXPECT_EQ(P().GetNumBattleGroups(), c.groups) << c.army.size();
        for (int slot = 0; slot < next; ++slot) EXPECT_EQ(UnitAt(slot).GetUnitStatus(), statusOnMap) << slot;
    }
}

TEST_F(AutoDeployTest, LegalHexesAndTheSamePlacementsUnderTheSameSeed) {
    auto deploy = [&](uint32_t seed, signed char attack) {
        SetUp();
        DeployZone(2, 10, 4, 28);
        stateBuilder_c().Terrain(8, 8, 1).Owner(8, 8, 0, side0).Terrain(8, 20, 9).Owner(8, 20, 0, side0);
        Army({{class1Infantry, 3},
              {class2Armour, 3},
              {class3Recon, 1},
              {class4AntiTank, 2},
              {class5Fortification, 1},
              {class6Artillery, 2},
              {class7AntiAir, 1},
              {class8Fighter, 1}});
        P().SetStanceAttackYN(attack);
        Access().Random()->SetSeed(seed);
        P().AutoDeployUnits();
        return Placements();
    };
    const auto first = deploy(99, 1);
    std::set<std::pair<int, int>> taken;
    int placed = 0;
    for (int slot = 0; slot < next; ++slot) {
        const unit_c& u = UnitAt(slot);
        if (u.IsAirUnitYN()) {
            EXPECT_EQ(u.GetUnitStatus(), statusReady) << "no airfield";
            continue;
        }
        ASSERT_EQ(u.GetUnitStatus(), statusOnMap) << slot;
        ++placed;
        EXPECT_EQ(Access().Map()->m_scenMap.GetDeployHex(u.GetUnitLocation()), quorGetPointer_c::PlayerId(0));
        EXPECT_TRUE(taken.insert({u.GetUnitLocation().x, u.GetUnitLocation().y}).second) << "one unit a hex";
        EXPECT_EQ(PlayMap().GetUnitID(u.GetUnitLocation(), mediumGround), u.GetUnitUnit());
    }
    EXPECT_EQ(placed, 13);
    EXPECT_EQ(deploy(99, 1), first);
    EXPECT_NE(deploy(100, 1), first);
    EXPECT_NE(deploy(99, 0), first);
}

TEST_F(AutoDeployTest, TheDiceOfEachStance) {
    // Fortifications join no group: the one group draws its anchor (one
    // draw, or four with the attack stance) and places nobody, then each
    // unit draws its hex the same way.
    for (signed char attack : {0, 1}) {
        SetUp();
        DeployZone(2, 6, 2, 6);
        Army({{class5Fortification, 3}});
        P().SetStanceAttackYN(attack);
        random_c expected = *Access().Random();
        P().AutoDeployUnits();
        for (int draw = 0; draw < (attack ? 16 : 4); ++draw) expected.RandSeed();
        EXPECT_EQ(Access().Random()->GetSeed(), expected.GetSeed()) << int(attack);
        EXPECT_EQ(P().GetNumBattleGroups(), 1);
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(UnitAt(slot).GetUnitStatus(), statusOnMap);
    }
}

TEST_F(AutoDeployTest, WithNoEnemyHexesItStillDeploys) {
    for (int x = 30; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) stateBuilder_c().Owner(x, y, -1, sideNone);
    DeployZone(2, 5, 2, 5);
    Army({{class1Infantry, 2}, {class6Artillery, 2}});
    P().AutoDeployUnits();
    for (int slot = 0; slot < next; ++slot) EXPECT_EQ(UnitAt(slot).GetUnitStatus(), statusOnMap);
    // And with no deploy hex at all nothing is placed and nothing fails.
    SetUp();
    Army({{class1Infantry, 2}});
    P().AutoDeployUnits();
    EXPECT_EQ(UnitAt(0).GetUnitStatus(), statusReady);
}

}  // namespace
