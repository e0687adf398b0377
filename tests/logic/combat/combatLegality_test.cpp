// Which combats are legal, by the attack's kind, the units and the sky; the
// combat object's small public answers.
#include <functional>
#include <vector>

#include "combatFixture.h"
#include "kit/rules/stateBuilder.h"

namespace {

using CombatLegalityTest = TwoInfantryFixture;

// Each row is asked as an estimate (last argument 1), so the answer is the legality alone and no
// fight is carried out. The rows share one fixture, which is rebuilt before every row.
TEST_F(CombatLegalityTest, TheLegalityTable) {
    struct Case {
        const char* what;
        // Changes the standard fight of two adjacent infantry units; it has to run after SetUp,
        // which would otherwise overwrite it.
        std::function<void()> set;
        signed char ambushYN;
        signed char legal;
    };
    // Many rows come in pairs that differ in one condition, so that the changed answer can be put
    // down to it. The hidden defender, for example, is refused with ambushYN 0 and accepted with
    // 1.
    const std::vector<Case> cases = {
        {"adjacent ground attack", [] {}, 0, 1},
        {"a unit of the same side", [] { UnitAt(1).m_playerId = quorGetPointer_c::PlayerId(0); }, 0, 0},
        {"no command action left", [] { UnitAt(0).m_command[1] = 0; }, 0, 0},
        {"no fire element working", [] { UnitAt(0).m_attributesHit = 0x38; }, 0, 0},
        {"mounted", [] { UnitAt(0).m_unitInfo |= unit_c::InfoBit(infoMounted); }, 0, 0},
        {"a hidden defender",
         [] {
             // Both steps are needed: the fixture switches hidden units off, and Fighter marks
             // every unit as seen.
             Access().Settings()->SetHiddenOnYN(1);
             UnitAt(1).m_unitInfo &= ~unit_c::InfoBit(infoSeen);
         },
         0, 0},
        {"a hidden defender met in an ambush",
         [] {
             Access().Settings()->SetHiddenOnYN(1);
             UnitAt(1).m_unitInfo &= ~unit_c::InfoBit(infoSeen);
         },
         1, 1},
        {"two hexes away with range 1", [] { MoveTo(1, Hex(7, 5)); }, 0, 0},
        {"range 3 over open ground",
         [] {
             // From (5,5) to (5,8) is three hexes, exactly the range set here.
             EquipAt(kInfantry).m_firingRange = 3;
             MoveTo(1, Hex(5, 8));
         },
         0, 1},
        {"range 3 with woods between",
         [] {
             EquipAt(kInfantry).m_firingRange = 3;
             // Hex (5,6) lies on the straight line from (5,5) to (5,8), so only the sight is
             // blocked while the range still suffices.
             stateBuilder_c().Terrain(5, 6, 1);
             MoveTo(1, Hex(5, 8));
         },
         0, 0},
        {"artillery needs no line of sight",
         [] {
             // The fixture gives artillery range 4, enough for the three hexes; the woods are the
             // same as in the row before.
             Equip(0, kArtillery);
             stateBuilder_c().Terrain(5, 6, 1);
             MoveTo(1, Hex(5, 8));
         },
         0, 1},
        {"infantry against an aircraft", [] { UnitAt(1).m_equipId = quorGetPointer_c::EquipId(kFighter); }, 0, 0},
        {"air defence against an aircraft",
         [] {
             Equip(0, kAntiAir);
             // Only the equipment number changes here, so the defender's leader keeps the infantry
             // class; Equip would change that too.
             UnitAt(1).m_equipId = quorGetPointer_c::EquipId(kFighter);
         },
         0, 1},
        {"air defence against the ground without the ground-attack order", [] { Equip(0, kAntiAir); }, 0, 0},
        {"air defence against the ground with it",
         [] {
             Equip(0, kAntiAir);
             // Slot 1 sets bit 9 + 1 = 10 of the first command word.
             GiveOrder(UnitAt(0), 1);
         },
         0, 1},
        {"an aircraft in a storm",
         [] {
             Access().ScenInfo()->m_sky = skyFront;
             Equip(0, kFighter);
             UnitAt(1).m_equipId = quorGetPointer_c::EquipId(kBomber);
         },
         0, 0},
        {"an aircraft in a storm with an all-weather leader",
         [] {
             Access().ScenInfo()->m_sky = skyFront;
             Equip(0, kFighter);
             ClassPower(0, classPower8AllWeather);
             UnitAt(1).m_equipId = quorGetPointer_c::EquipId(kBomber);
         },
         0, 1},
        {"a storm without the weather option",
         [] {
             Access().ScenInfo()->m_sky = skyFront;
             Access().Settings()->SetWeatherOnYN(0);
             Equip(0, kFighter);
             UnitAt(1).m_equipId = quorGetPointer_c::EquipId(kBomber);
         },
         0, 1},
        {"ambush by a leader who cannot be ambushed", [] { SpecialPower(0, power3AmbushProof); }, 1, 0},
        {"ambush by a defender without ammunition", [] { UnitAt(1).m_ammo = 0; }, 1, 0},
        {"ambush two hexes away", [] { MoveTo(1, Hex(7, 5)); }, 1, 0},
        {"an attacker without attack values",
         [] {
             // Both values go to zero, so the adjacent attacker is left with neither a soft attack
             // nor close combat.
             EquipAt(kInfantry).m_attack[targetSoft] = 0;
             EquipAt(kInfantry).m_closeCombat = 0;
         },
         0, 0},
        {"a fully suppressed attacker", [] { UnitAt(0).m_suppression = 10; }, 0, 0},
        {"a fully suppressed attacker going all out",
         [] {
             // Suppression 10 equals the unit's strength of 10, which leaves no unsuppressed
             // strength.
             UnitAt(0).m_suppression = 10;
             GiveOrder(UnitAt(0), 4);
         },
         0, 1},
        {"an attacker that no longer exists", [] { UnitAt(0).m_status = statusNone; }, 0, 0},
    };
    for (const Case& c : cases) {
        // Rows also alter shared equipment, settings and sky, not just the two units, so a row
        // without this call would inherit the changes of the one before.
        SetUp();
        c.set();
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the text
        // names the row that failed.
        EXPECT_EQ(Combat().DoCombat(Id(0), Id(1), c.ambushYN, 1), c.legal) << c.what;
    }
}

// An empty defender ID stands for the end of a move. The steps build on one another: the
// air-transported bit set after the first refusal stays on for all later calls.
TEST_F(CombatLegalityTest, TheEndOfAMoveIsACombatOnlyForAnAirCarriedUnit) {
    EXPECT_EQ(Combat().DoCombat(Id(0), objectID_c(), 0, 1), 0) << "a ground unit";
    EXPECT_EQ(Combat().GetResultCount(), 0);
    UnitAt(0).m_unitInfo |= unit_c::InfoBit(infoAirTransported);
    EXPECT_EQ(Combat().DoCombat(Id(0), objectID_c(), 0, 1), 1);
    EXPECT_TRUE(Combat().GetFlags() & combat_c::flagTransportFlight);
    // Unit 1 is an adjacent enemy that a ground attack could reach, so the refusal comes from the
    // transported state.
    EXPECT_EQ(Combat().DoCombat(Id(0), Id(1), 0, 1), 0) << "a flight has no defender";
    SpecialPower(0, power33NightDrop);
    EXPECT_EQ(Combat().DoCombat(Id(0), objectID_c(), 0, 1), 0) << "a night drop draws no fire";
    // The power is taken away again so that the storm is the only reason left for the next
    // refusal.
    SpecialPower(0, power0None);
    Access().ScenInfo()->m_sky = skyFront;
    EXPECT_EQ(Combat().DoCombat(Id(0), objectID_c(), 0, 1), 0) << "no flight in a storm";
}

TEST_F(CombatLegalityTest, SmallAnswers) {
    // The estimate fills the result rows that the pointer checks below read.
    ASSERT_EQ(Estimate(0, 1), 1);
    ASSERT_GT(Combat().GetResultCount(), 0);
    EXPECT_EQ(Combat().GetResultPtr(-1), nullptr);
    // Valid indices run from 0 to count - 1, so the count itself is already out of range.
    EXPECT_EQ(Combat().GetResultPtr(Combat().GetResultCount()), nullptr);
    // Without a winning overrun the pointer leads to phase 0 of the row; after one it would lead
    // to phase 1.
    EXPECT_EQ(Combat().GetResultPtr(0), &Combat().GetResultRecord(0)->phase[0]);

    // The answer is signed and can be -1. Zero is returned for terrain 22 as well as for
    // terrainNone, so it cannot tell the two apart.
    EXPECT_EQ(combat_c::GetTerrainDefense(static_cast<terrainID_e>(10)), -1);
    EXPECT_EQ(combat_c::GetTerrainDefense(static_cast<terrainID_e>(7)), -1);
    EXPECT_EQ(combat_c::GetTerrainDefense(static_cast<terrainID_e>(8)), 4);
    EXPECT_EQ(combat_c::GetTerrainDefense(static_cast<terrainID_e>(16)), 3);
    EXPECT_EQ(combat_c::GetTerrainDefense(static_cast<terrainID_e>(22)), 0);
    EXPECT_EQ(combat_c::GetTerrainDefense(terrainNone), 0);

    // This accepted call sets the player and result that the two refused calls must leave alone.
    EXPECT_EQ(Combat().SetForcedResult(quorGetPointer_c::PlayerId(1), forcedShifted), 1);
    EXPECT_EQ(Combat().SetForcedResult(quorGetPointer_c::PlayerId(1), static_cast<forcedResult_e>(4)), 0);
    EXPECT_EQ(Combat().m_forcedResult, forcedShifted) << "a refused value keeps the setting";
    // Here the result value is valid and the player is not, the reverse of the refusal above; the
    // stored player must still be 1.
    EXPECT_EQ(Combat().SetForcedResult(quorGetPointer_c::PlayerId(3), forcedAlwaysWins), 0) << "no such player";
    EXPECT_EQ(Combat().m_forcedPlayer, quorGetPointer_c::PlayerId(1));
    // An empty player ID is accepted together with forcedNormal, unlike the ID of a player who
    // does not exist.
    EXPECT_EQ(Combat().SetForcedResult(objectID_c(), forcedNormal), 1);
}

}  // namespace
