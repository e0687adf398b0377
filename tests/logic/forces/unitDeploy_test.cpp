// A unit on and off the map: each kind of deployment and what it refuses,
// the simultaneous set-up of a network game, reinforcements, taking a unit
// back off the map and leaving through an exit hex.
#include <gtest/gtest.h>

#include "kit/rules/eventRecorder.h"
#include "kit/rules/unitsFixture.h"
#include "renderRecords.h"
#include "scenInfo_c.h"

namespace {

// Drives units through deployment, removal, reinforcement and exit on a small prepared map. The
// fixture sets equipment, deploy and reinforcement hexes, ground ownership and the turn; each test
// then adds units and calls the unit methods. Results are checked in the unit's own fields, in the
// map's record of who stands where and, in many tests, in the events sent to the display. An event
// recorder is created or cleared just before the action under test, so that its counts cover that
// action alone. The game turn and the multiplayer flag are shared state that changes how
// deployment and removal behave.
constexpr int kArmour = 21, kFighter = 22, kRecon = 23;

// Player 0's deploy hexes are column 3, its reinforcement hexes column 0;
// player 1 holds column 10 and upwards.
class DeployTest : public UnitsFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below change the equipment, map and game
        // that it provides.
        UnitsFixture::SetUp();
        MakeEquipment(kArmour, class2Armour).m_maxAmmo = 4;
        MakeEquipment(kFighter, class8Fighter);
        EquipAt(kFighter).m_moveMode = static_cast<moveMode_e>(2);
        MakeEquipment(kRecon, class3Recon, 3);
        scenMapDef_c& scen = Access().Map()->m_scenMap;
        for (int y = 0; y < kMapRows; ++y) {
            scen.SetDeployHex(Hex(3, y), quorGetPointer_c::PlayerId(0));
            scen.SetReinforceHex(Hex(0, y), quorGetPointer_c::PlayerId(0));
            // Ownership splits the map between columns 9 and 10, so column 12 or 14 is enemy
            // ground for player 0, whatever its deploy markers say.
            for (int x = 0; x < kMapColumns; ++x) stateBuilder_c().Owner(x, y, x < 10 ? 0 : 1, x < 10 ? side0 : side1);
        }
        // Turn 1 keeps the tests out of the simultaneous set-up, which applies in a multiplayer
        // game on turn 0. Tests that want it set both values themselves.
        Game().SetGameTurn(1);
    }

    static gamingInfo_c& Game() { return *Access().GameInfo(); }
    static uint32_t Id(const unit_c& unit) { return unit.GetUnitUnit().GetFullId(); }
    // An empty hex gives an id whose full value is 0, which the tests use to check that a unit has
    // really left.
    static objectID_c GroundAt(coord_t hex) { return PlayMap().GetUnitID(hex, mediumGround); }
};

TEST_F(DeployTest, RefusedPlacementsChangeNothing) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(20, 20), statusReady);
    // A low strength works as a marker: set-up deployment restores a unit to full strength, so any
    // refusal that came after that step would show.
    unit.m_strength = 3;
    MakeUnit(1, kArmour, 0, Hex(3, 5));  // a friend on a deploy hex
    stateBuilder_c().Terrain(3, 7, 6);   // impassable
    // Column 5 is friendly ground, which leaves the owner of the deploy hex as the only thing
    // wrong with (5, 5).
    Access().Map()->m_scenMap.SetDeployHex(Hex(5, 5), quorGetPointer_c::PlayerId(1));
    Access().Map()->m_scenMap.Cell(5, 6)->m_deployOwner = quorGetPointer_c::PlayerId(2);  // a player not in use
    Access().Map()->m_scenMap.SetDeployHex(Hex(12, 5), quorGetPointer_c::PlayerId(0));    // held by the enemy
    struct Case {
        const char* what;
        coord_t hex;
        deployWhen_e when;
    };
    // Each row names the rule it tests. Column 39 is one past the last column, 38. The missing
    // odd-column hex is tried by the rules, which need no deploy hex, so that the marker cannot be
    // the reason. The last two rows use (3, 4), which is a good set-up hex, with the values just
    // outside the valid kinds 0 to 3.
    const Case cases[] = {
        {"off the map's columns", Hex(39, 5), deploy1SetUp},
        {"the missing last row of an odd column", Hex(3, 33), deploy3ByRules},
        {"off the map for a plain placement", Hex(-1, 0), deploy0Plain},
        {"occupied in its medium", Hex(3, 5), deploy1SetUp},
        {"impassable", Hex(3, 7), deploy1SetUp},
        {"not a deploy hex", Hex(4, 4), deploy1SetUp},
        {"another player's deploy hex", Hex(5, 5), deploy1SetUp},
        {"a deploy hex of a player not in use", Hex(5, 6), deploy1SetUp},
        {"a deploy hex the enemy holds", Hex(12, 5), deploy1SetUp},
        {"a deploy hex is no reinforcement hex", Hex(3, 4), deploy2DuringPlay},
        {"a reinforcement hex is no deploy hex", Hex(0, 4), deploy1SetUp},
        {"a kind that does not exist", Hex(3, 4), static_cast<deployWhen_e>(4)},
        {"nor does this one", Hex(3, 4), static_cast<deployWhen_e>(-1)},
    };
    eventRecorder_c events;
    // One unit goes through all the rows. This works only while each refusal leaves it ready and
    // unplaced; a single wrong success would make later rows fail too.
    for (const Case& c : cases) {
        EXPECT_EQ(unit.CanIDeployHereYN(c.hex, c.when), 0) << c.what;
        // The action is tried even though the query has just said no, because DoDeployHere must
        // refuse by itself and not depend on its caller asking first.
        EXPECT_EQ(unit.DoDeployHere(c.hex, c.when), 0) << c.what;
        EXPECT_EQ(unit.GetUnitStatus(), statusReady) << c.what;
        EXPECT_EQ(unit.GetUnitLocation(), Hex(20, 20)) << c.what;
        EXPECT_EQ(unit.GetUnitStrength(), 3) << c.what;
    }
    EXPECT_EQ(events.Count(), 0u);
    // The friend at (3, 5) still holds its hex, so the refused placement did not overwrite the
    // map's entry.
    EXPECT_EQ(GroundAt(Hex(3, 5)), UnitAt(1).GetUnitUnit());

    // A unit of an empty slot is never placed, nor one already on the map
    // except by a plain placement.
    unit.m_status = statusNone;
    EXPECT_EQ(unit.CanIDeployHereYN(Hex(3, 4), deploy0Plain), 0);
    EXPECT_EQ(UnitAt(1).CanIDeployHereYN(Hex(3, 4), deploy1SetUp), 0);
    EXPECT_EQ(UnitAt(1).CanIDeployHereYN(Hex(3, 4), deploy3ByRules), 0);
    // The same hex and the same unit as the two refusals above: the plain kind alone makes the
    // difference.
    EXPECT_EQ(UnitAt(1).CanIDeployHereYN(Hex(3, 4), deploy0Plain), 1);
}

TEST_F(DeployTest, SetUpDeploymentPlacesAFreshUnitAndTellsTheDisplay) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(20, 20), statusReady);
    unit.m_maxStrength = 10;
    unit.m_strength = 4;
    // Set beforehand so that the check below proves deployment clears it, and not merely that it
    // was never set.
    unit.m_unitInfo = unit_c::InfoBit(infoSeen);
    unit_c& enemy = MakeUnit(2, kArmour, 1, Hex(4, 4));  // next to the deploy hex
    eventRecorder_c events;
    ASSERT_EQ(unit.DoDeployHere(Hex(3, 4), deploy1SetUp), 1);
    EXPECT_EQ(unit.GetUnitStatus(), statusOnMap);
    EXPECT_EQ(unit.GetUnitLocation(), Hex(3, 4));
    EXPECT_EQ(GroundAt(Hex(3, 4)), unit.GetUnitUnit());
    EXPECT_EQ(unit.GetUnitStrength(), 10) << "a deployed unit starts the scenario afresh";
    // A full load is 8 here although SetUp gave this equipment an m_maxAmmo of 4, so the two
    // numbers must not be taken for the same thing.
    EXPECT_EQ(unit.GetUnitAmmo(), 8);
    // Undeploy for the set-up and during-play kinds depends on this flag and refuses a unit
    // without it.
    EXPECT_EQ(unit.GetUnitInfo(infoDeployedThisTurn), 1) << "it may still be taken back";
    EXPECT_EQ(unit.GetUnitInfo(infoSeen), 0);

    // Only a minimum is asked for, since sighting the enemy may add events of its own. The
    // deployment must still come first, before anything that follows from it.
    ASSERT_GE(events.Count(), 1u);
    const recordedEvent_t& deploy = events.Events()[0];
    EXPECT_EQ(deploy.code, RDR_DEPLOY);
    EXPECT_EQ(deploy.length, 32u);
    EXPECT_EQ(deploy.Word(4), 0u);
    EXPECT_EQ(deploy.Word(8), Id(unit));
    EXPECT_EQ(deploy.Word(12), unit.GetUnitEquip().GetFullId());
    // The hex travels as two separate words, x at 16 and y at 20, unlike the packed location in
    // the unit record.
    EXPECT_EQ(deploy.Word(16), 3u);
    EXPECT_EQ(deploy.Word(20), 4u);
    EXPECT_EQ(deploy.Word(24), 0u);
    EXPECT_EQ(deploy.Word(28), 0u);
    // Its spotting saw the enemy next door.
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(4, 4), side0, mediumGround), kSpotOutright);
    EXPECT_EQ(enemy.GetUnitInfo(infoSeen), 1);
}

TEST_F(DeployTest, DuringPlayOnReinforcementHexesAndByTheRulesAnywhere) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(20, 20), statusReady);
    ASSERT_EQ(unit.DoDeployHere(Hex(0, 4), deploy2DuringPlay), 1);
    EXPECT_EQ(unit.GetUnitInfo(infoDeployedThisTurn), 1);

    unit_c& other = MakeUnit(1, kArmour, 0, Hex(20, 20), statusReinforcement);
    eventRecorder_c events;
    // Hex (7, 7) is neither a deploy nor a reinforcement hex, and the unit is still waiting as a
    // reinforcement; placement by the rules accepts both.
    ASSERT_EQ(other.DoDeployHere(Hex(7, 7), deploy3ByRules), 1);
    EXPECT_EQ(other.GetUnitInfo(infoDeployedThisTurn), 0) << "the rules' placement cannot be taken back";
    ASSERT_GE(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_DEPLOY);
    EXPECT_EQ(other.DoDeployHere(Hex(8, 8), deploy3ByRules), 0) << "already on the map";
}

TEST_F(DeployTest, PlainPlacementOnlyMovesTheUnit) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    unit.m_maxStrength = 10;
    // Kept below the maximum to show that a plain placement does not refill the unit, whereas a
    // set-up deployment would raise it to 10.
    unit.m_strength = 4;
    unit.m_entrenchLevel = 1;
    eventRecorder_c events;
    ASSERT_EQ(unit.DoDeployHere(Hex(6, 9), deploy0Plain), 1);
    EXPECT_EQ(unit.GetUnitLocation(), Hex(6, 9));
    EXPECT_EQ(GroundAt(Hex(6, 9)), unit.GetUnitUnit());
    // The old hex must be emptied as well, or the map would list the unit in two places.
    EXPECT_EQ(GroundAt(Hex(5, 5)).GetFullId(), 0u);
    EXPECT_EQ(unit.GetUnitStrength(), 4);
    // Entrenchment belongs to the hex that was left, so even this bare move resets it.
    EXPECT_EQ(unit.GetEntrenchLevel(), 0);
    EXPECT_EQ(events.Count(), 0u);
}

TEST_F(DeployTest, AirUnitsDeployOnFreeEntryHexesOfAFriendlyAirfield) {
    stateBuilder_c().Terrain(6, 6, terrainAirfield).Terrain(14, 6, terrainAirfield);
    // The list has to be filled after the terrain is changed, or the new airfields would not be in
    // it.
    PlayMap().FillAirfieldList();
    unit_c& fighter = MakeUnit(0, kFighter, 0, Hex(20, 20), statusReady);
    EXPECT_EQ(fighter.CanIDeployHereYN(Hex(3, 4), deploy1SetUp), 0) << "a deploy hex without an airfield";
    EXPECT_EQ(fighter.CanIDeployHereYN(Hex(14, 6), deploy1SetUp), 0) << "the enemy's airfield";
    MakeUnit(1, kArmour, 0, Hex(6, 6));  // ground units leave the air free
    // Column 6 has no deploy markers, so for an aircraft the friendly airfield takes the place of
    // the deploy hex. The ground unit there does not matter, because occupancy is kept per medium.
    EXPECT_EQ(fighter.CanIDeployHereYN(Hex(6, 6), deploy1SetUp), 1);
    EXPECT_EQ(fighter.CanIDeployHereYN(Hex(6, 7), deploy2DuringPlay), 1) << "next to the airfield";
    ASSERT_EQ(fighter.DoDeployHere(Hex(6, 6), deploy1SetUp), 1);
    EXPECT_EQ(PlayMap().GetUnitID(Hex(6, 6), mediumAir), fighter.GetUnitUnit());
    unit_c& second = MakeUnit(2, kFighter, 0, Hex(20, 20), statusReady);
    EXPECT_EQ(second.CanIDeployHereYN(Hex(6, 6), deploy1SetUp), 0) << "occupied in the air";
}

TEST_F(DeployTest, SimultaneousSetUpShowsTheUnitButSightsNothing) {
    // Both conditions are needed for the simultaneous set-up: a multiplayer game and turn 0.
    Game().SetMultiPlayerYN(1);
    Game().SetGameTurn(0);
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(20, 20), statusReady);
    unit_c& enemy = MakeUnit(2, kArmour, 1, Hex(4, 4));
    eventRecorder_c events;
    ASSERT_EQ(unit.DoDeployHere(Hex(3, 4), deploy1SetUp), 1);
    // Exactly one event: the display learns of the unit, but no sighting follows. Even the unit's
    // own hex stays unspotted for its side.
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_DEPLOY);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(3, 4), side0, mediumGround), 0);
    EXPECT_EQ(enemy.GetUnitInfo(infoSeen), 0);

    // After the set-up a deployment sights as usual.
    Game().SetGameTurn(1);
    unit_c& later = MakeUnit(1, kArmour, 0, Hex(20, 20), statusReady);
    ASSERT_EQ(later.DoDeployHere(Hex(3, 3), deploy1SetUp), 1);
    EXPECT_EQ(enemy.GetUnitInfo(infoSeen), 1);
}

TEST_F(DeployTest, OnlyAUnitDeployedThisTurnIsTakenBack) {
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(5, 5));
    // The whole field is replaced, so the unit stands on the map without the deployed-this-turn
    // flag that the first two calls look for.
    unit.m_unitInfo = unit_c::InfoBit(infoSentry);
    eventRecorder_c events;
    EXPECT_EQ(unit.Undeploy(deploy1SetUp), 0);
    EXPECT_EQ(unit.Undeploy(deploy2DuringPlay), 0);
    EXPECT_EQ(unit.Undeploy(static_cast<deployWhen_e>(7)), 0);
    EXPECT_EQ(unit.GetUnitStatus(), statusOnMap);
    EXPECT_EQ(events.Count(), 0u);
    // Removal by the rules ignores the flag. It returns the unit to ready, drops its sentry order,
    // frees the hex and tells the display.
    ASSERT_EQ(unit.Undeploy(deploy3ByRules), 1);
    EXPECT_EQ(unit.GetUnitStatus(), statusReady);
    EXPECT_EQ(unit.GetUnitInfo(infoSentry), 0);
    EXPECT_EQ(GroundAt(Hex(5, 5)).GetFullId(), 0u);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_REMOVE_UNIT);
    EXPECT_EQ(events.Events()[0].length, 12u);
    EXPECT_EQ(events.Events()[0].Word(8), Id(unit));
    EXPECT_EQ(unit.Undeploy(deploy3ByRules), 0) << "no longer on the map";

    ASSERT_EQ(unit.DoDeployHere(Hex(3, 4), deploy1SetUp), 1);
    // Drops the deployment's own events, so that the single event counted next can only be the
    // removal.
    events.Clear();
    ASSERT_EQ(unit.Undeploy(deploy1SetUp), 1);
    EXPECT_EQ(unit.GetUnitStatus(), statusReady);
    ASSERT_EQ(events.Count(), 1u);
    EXPECT_EQ(events.Events()[0].code, RDR_REMOVE_UNIT);

    // A plain removal is silent.
    ASSERT_EQ(unit.DoDeployHere(Hex(3, 4), deploy0Plain), 1);
    events.Clear();
    ASSERT_EQ(unit.Undeploy(deploy0Plain), 1);
    EXPECT_EQ(unit.GetUnitStatus(), statusReady);
    EXPECT_EQ(events.Count(), 0u);
}

TEST_F(DeployTest, TakingAReconUnitBackRebuildsItsScreensOutsideTheSimultaneousSetUp) {
    for (const bool setUp : {false, true}) {
        Game().SetMultiPlayerYN(setUp ? 1 : 0);
        Game().SetGameTurn(setUp ? 0 : 1);
        unit_c& recon = MakeUnit(0, kRecon, 0, Hex(20, 20), statusReady);
        ASSERT_EQ(recon.DoDeployHere(Hex(3, 4), deploy1SetUp), 1);
        // Built explicitly so that both passes start with a screen on the hex, whichever way the
        // deployment itself treated screens.
        PlayMap().SetReconScreens(side0);
        ASSERT_GT(PlayMap().GetScreenLevel(Hex(3, 4), side0), 0);
        ASSERT_EQ(recon.Undeploy(deploy1SetUp), 1);
        // In play the removal rebuilds the screens and the level falls to 0. In the simultaneous
        // set-up no rebuild happens, so the old level stays above 0 and the comparison yields
        // true, equal to setUp.
        EXPECT_EQ(PlayMap().GetScreenLevel(Hex(3, 4), side0) > 0, setUp) << (setUp ? "set-up" : "play");
        PlayMap().SetReconScreens(side0);
    }
}

TEST_F(DeployTest, ReinforcementTakesTheFirstOfTheNearestLegalHexes) {
    scenMapDef_c& scen = Access().Map()->m_scenMap;
    // Clears the column that SetUp marked, leaving just the hexes chosen below. The planned hex
    // (0, 10) is therefore no longer a legal arrival hex itself.
    for (int y = 0; y < kMapRows; ++y) scen.SetReinforceHex(Hex(0, y), objectID_c());
    for (coord_t hex : {Hex(0, 7), Hex(0, 13), Hex(12, 10), Hex(0, 12)})
        scen.SetReinforceHex(hex, quorGetPointer_c::PlayerId(0));
    scen.SetReinforceHex(Hex(0, 9), quorGetPointer_c::PlayerId(1));  // another player's, nearer
    stateBuilder_c().Terrain(0, 12, 6);                              // the nearest of its own is impassable
    MakeUnit(2, kArmour, 1, Hex(1, 10));                             // an enemy next to the plan
    unit_c& unit = MakeUnit(0, kArmour, 0, Hex(0, 10), statusReinforcement);
    unit.m_aiStatus = aiStatus3InBattleGroup;
    ASSERT_EQ(unit.DeployReinforcement(), 1);
    // (0, 7) and (0, 13) are both three hexes away; the scan meets (0, 7)
    // first. (12, 10) is the enemy's ground.
    EXPECT_EQ(unit.GetUnitLocation(), Hex(0, 7));
    // Arriving away from the planned hex releases the unit from its battle group.
    EXPECT_EQ(unit.m_aiStatus, aiStatus1Free);

    // On its planned hex it keeps its battle group.
    unit_c& second = MakeUnit(1, kArmour, 0, Hex(0, 13), statusReinforcement);
    second.m_aiStatus = aiStatus3InBattleGroup;
    ASSERT_EQ(second.DeployReinforcement(), 1);
    EXPECT_EQ(second.GetUnitLocation(), Hex(0, 13));
    EXPECT_EQ(second.m_aiStatus, aiStatus3InBattleGroup);

    // With every hex taken it keeps waiting.
    unit_c& third = MakeUnit(3, kArmour, 0, Hex(0, 7), statusReinforcement);
    eventRecorder_c events;
    EXPECT_EQ(third.DeployReinforcement(), 0);
    EXPECT_EQ(third.GetUnitStatus(), statusReinforcement);
    EXPECT_EQ(events.Count(), 0u);
}

TEST_F(DeployTest, AirReinforcementArrivesAtTheNearestFriendlyAirfield) {
    stateBuilder_c().Terrain(6, 6, terrainAirfield);
    PlayMap().FillAirfieldList();
    unit_c& fighter = MakeUnit(0, kFighter, 0, Hex(8, 6), statusReinforcement);
    ASSERT_EQ(fighter.DeployReinforcement(), 1);
    // The plan (8, 6) lies two hexes from the airfield, and an aircraft may enter on the field or
    // next to it. The nearest entry hex is thus one between them, one step from each.
    EXPECT_EQ(GetHexDistance(fighter.GetUnitLocation(), Hex(6, 6)), 1u);
    EXPECT_EQ(GetHexDistance(fighter.GetUnitLocation(), Hex(8, 6)), 1u);
}

TEST_F(DeployTest, ExitLeavesTheMapCountsAndEndsTheScenarioAtTheAllowance) {
    scenInfo_c& scenario = *Access().ScenInfo();
    // An allowance of two lets the first exit show plain counting and the second show the end of
    // the scenario.
    scenario.SetUnitsMayExitForPrimary(side0, 2);
    unit_c& first = MakeUnit(0, kArmour, 0, Hex(8, 8));
    unit_c& second = MakeUnit(1, kArmour, 0, Hex(8, 9));
    first.m_unitInfo = unit_c::InfoBit(infoSentry);
    // Made the active unit so that the exit can be seen to clear the selection; otherwise the game
    // would still point at a unit that has left.
    Game().m_activeUnit = first.GetUnitUnit();
    eventRecorder_c events;
    ASSERT_EQ(first.ExitUnit(), 1);
    EXPECT_EQ(first.GetUnitStatus(), statusExited);
    EXPECT_EQ(first.GetUnitInfo(infoSentry), 0);
    EXPECT_EQ(GroundAt(Hex(8, 8)).GetFullId(), 0u);
    EXPECT_EQ(Game().GetActiveUnit().GetFullId(), 0u);
    EXPECT_EQ(PlayerAt(0).GetUnitsExitedForPrimary(), 1);
    EXPECT_EQ(Game().GetScenOverYN(), 0) << "the allowance is not reached: no end test";
    // The order matters: the exit is reported first with 16 bytes, then the ordinary removal with
    // 12.
    ASSERT_EQ(events.Count(), 2u);
    EXPECT_EQ(events.Events()[0].code, RDR_EXIT_UNIT);
    EXPECT_EQ(events.Events()[0].length, 16u);
    EXPECT_EQ(events.Events()[0].Word(8), Id(first));
    EXPECT_EQ(events.Events()[0].Word(12), 0u) << "the map edge is the main program's";
    EXPECT_EQ(events.Events()[1].code, RDR_REMOVE_UNIT);
    EXPECT_EQ(events.Events()[1].length, 12u);

    ASSERT_EQ(second.ExitUnit(), 1);
    EXPECT_EQ(PlayerAt(0).GetUnitsExitedForPrimary(), 2);
    EXPECT_EQ(Game().GetScenOverYN(), 1) << "the allowance reached runs the end test";

    // A unit that is not on the map cannot leave it.
    events.Clear();
    // The first unit now has the exited status, so a repeated call must not count it twice or send
    // events.
    EXPECT_EQ(first.ExitUnit(), 0);
    EXPECT_EQ(PlayerAt(0).GetUnitsExitedForPrimary(), 2);
    EXPECT_EQ(events.Count(), 0u);
}

}  // namespace
