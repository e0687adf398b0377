// The defender's retreat after the main exchange: which neighbour it goes
// to, when it is eliminated instead, and when it stands.
#include <functional>
#include <string>
#include <vector>

#include "combatFixture.h"
#include "kit/rules/eventRecorder.h"
#include "kit/rules/stateBuilder.h"
#include "renderCommandCode.h"

namespace {

// The defender stands at (10,10), the attacker north of it at (10,9); the
// neighbours of (10,10) by direction: N (10,9), NE (11,9), SE (11,10),
// S (10,11), SW (9,10), NW (9,9). The attacker is next to NE and NW.
constexpr coord_t kDefender = Hex(10, 10);
// The index is the direction number, so a table's expected direction also picks the expected hex.
// Reordering the entries would break the checks.
constexpr coord_t kNeighbour[6] = {Hex(10, 9), Hex(11, 9), Hex(11, 10), Hex(10, 11), Hex(9, 10), Hex(9, 9)};

class RetreatTest : public CombatFixture {
protected:
    // Runs before each test and again for each table row. These combats are rolled, not estimated,
    // so the fixed seed gives every row the same dice from the same start.
    void SetUp() override {
        CombatFixture::SetUp();
        stateBuilder_c().Seed(19400510);
        Fighter(0, kInfantry, 0, Hex(10, 9));
        // Pinned down (effective strength 0): it cannot fire back, and it must
        // give way unless dug in.
        Fighter(1, kInfantry, 1, kDefender).m_suppression = 10;
    }
    // Looks at the flags of the latest combat, so it is called only after an attack.
    static bool Flag(uint8_t bit) { return (Combat().GetFlags() & bit) != 0; }
};

// The defender starts out pinned, so the rows differ in where it can go or whether it is
// eliminated. Each outcome is checked in the flags, the unit's status and what was recorded or
// mapped.
TEST_F(RetreatTest, TheRetreatHexTable) {
    struct Case {
        const char* what;
        std::function<void()> set;
        int want;  // direction, or -1: eliminated
    };
    const std::vector<Case> cases = {
        {"open ground: straight away from the attacker", [] {}, dirS},
        {"woods (+3) beat clear ground", [] { stateBuilder_c().Terrain(9, 10, 1); }, dirSW},
        {"woods next to the attacker lose to a hex next to no enemy", [] { stateBuilder_c().Terrain(11, 9, 1); }, dirS},
        {"an enemy beside the hex away: of the two nearest directions, the first",
         [] { Fighter(2, kInfantry, 0, Hex(10, 12)); }, dirSE},
        {"a hex of the attacker's side is out", [] { stateBuilder_c().Terrain(10, 11, 2).Owner(10, 11, 0, side0); },
         dirSE},
        {"the defender's own exit hex is out",
         [] { Access().Map()->m_scenMap.SetExitHex(Hex(10, 11), quorGetPointer_c::PlayerId(1)); }, dirSE},
        {"a hex with a unit on it is out", [] { Fighter(2, kInfantry, 1, Hex(10, 11)); }, dirSE},
        {"only impassable ground around",
         [] {
             // This covers all six neighbours, the attacker's hex included, so no way out is left.
             for (coord_t hex : kNeighbour) stateBuilder_c().Terrain(hex.x, hex.y, 6);
         },
         -1},
        {"impassable, but a road leads out",
         [] {
             for (coord_t hex : kNeighbour) stateBuilder_c().Terrain(hex.x, hex.y, 6);
             // The road lies on the north-west neighbour and points back at the defender: (5 + 3)
             // % 6 = 2, south-east, which is bit 3.
             stateBuilder_c().Road(9, 9, 1u << (((dirNW + 3) % 6) + 1));
         },
         dirNW},
        {"a pursuing attacker's leader eliminates it", [] { ClassPower(0, classPower2Pursuit); }, -1},
        {"an attacker going all out eliminates it", [] { GiveOrder(UnitAt(0), 4); }, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        // Rows may add units after SetUp, and the search for a free hex has to see them on the
        // unit map.
        PlayMap().FillUnitMap();
        // A new recorder for each row, made after the set-up, keeps the counts below to this one
        // attack.
        eventRecorder_c rec;
        ASSERT_EQ(Attack(0, 1), 1) << c.what;
        if (c.want < 0) {
            EXPECT_TRUE(Flag(combat_c::flagDefenderEliminated)) << c.what;
            EXPECT_FALSE(Flag(combat_c::flagRetreat)) << c.what;
            EXPECT_EQ(UnitAt(1).GetUnitStatus(), statusNone) << c.what;
            int removed = 0, destroyed = 0;
            for (const recordedEvent_t& e : rec.Events()) {
                // Each comparison adds 0 or 1. A unit that has no way out must be reported as
                // removed exactly once and not as destroyed.
                removed += e.code == RDR_REMOVE_UNIT && e.Word(8) == Id(1).GetFullId();
                destroyed += e.code == RDR_DESTROY && e.Word(8) == Id(1).GetFullId();
            }
            EXPECT_EQ(removed, 1) << c.what;
            EXPECT_EQ(destroyed, 0) << c.what;
            EXPECT_EQ(Row(0).phase[0].card[result_t::otherAfter].eliminatedWithoutRetreat, 1) << c.what;
            // The elimination still counts as a loss for its owner, and only once.
            EXPECT_EQ(PlayerAt(1).GetMyDead(class1Infantry), 1) << c.what;
        } else {
            EXPECT_TRUE(Flag(combat_c::flagRetreat)) << c.what;
            EXPECT_FALSE(Flag(combat_c::flagDefenderEliminated)) << c.what;
            EXPECT_EQ(Combat().m_retreatHex, kNeighbour[c.want]) << c.what;
            EXPECT_EQ(UnitAt(1).GetUnitStatus(), statusOnMap) << c.what;
            EXPECT_EQ(UnitAt(1).GetUnitLocation(), kNeighbour[c.want]) << c.what << ": it went there";
            // The unit's own location and the unit map are separate records, and the move must
            // update both.
            EXPECT_EQ(PlayMap().GetUnitID(kNeighbour[c.want], mediumGround), Id(1)) << c.what;
        }
    }
}

// Each row changes one thing about a position in which the defender would otherwise retreat to the
// south.
TEST_F(RetreatTest, WhoStands) {
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const std::vector<Case> cases = {
        {"a defender that can still fire", [] { UnitAt(1).m_suppression = 0; }},
        {"in an ambush", [] {}},
        {"against artillery", [] { Equip(0, kArtillery); }},
        {"a fortification against fire that does not ignore entrenchment", [] { Equip(1, kFort); }},
        {"dug in: it gives up a level instead", [] { UnitAt(1).m_entrenchLevel = 2; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        // The ambush is an argument of the combat, not part of the position, so the row is found
        // by its text. If the text changes, the row runs as a plain attack and the defender
        // retreats.
        const signed char ambush = std::string(c.what) == "in an ambush";
        ASSERT_EQ(Combat().DoCombat(Id(0), Id(1), ambush, 0), 1) << c.what;
        EXPECT_FALSE(Flag(combat_c::flagRetreat)) << c.what;
        EXPECT_FALSE(Flag(combat_c::flagDefenderEliminated)) << c.what;
        EXPECT_EQ(UnitAt(1).GetUnitStatus(), statusOnMap) << c.what;
    }

    // The dug-in defender gave up one level.
    SetUp();
    // Entrenchment pays for standing: the level falls from 2 to 1 and the unit keeps its hex.
    UnitAt(1).m_entrenchLevel = 2;
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_EQ(UnitAt(1).GetEntrenchLevel(), 1);
    EXPECT_EQ(UnitAt(1).GetUnitLocation(), kDefender);

    // A fortification hit by a weapon that ignores entrenchment is gone.
    SetUp();
    Equip(1, kFort);
    // The flag goes on the infantry record, which the attacker uses; the defender is already a
    // fortification by now.
    EquipAt(kInfantry).m_flags |= equipment_c::flagIgnoreEntrench;
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_TRUE(Flag(combat_c::flagDefenderEliminated));
    EXPECT_EQ(UnitAt(1).GetUnitStatus(), statusNone);

    // A dug-in defender is forced out by a shock leader.
    SetUp();
    UnitAt(1).m_entrenchLevel = 2;
    // Without this leader the same entrenchment 2 held the hex in the case above. With it the unit
    // goes straight back to the south.
    SpecialPower(0, power8Shock);
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_TRUE(Flag(combat_c::flagRetreat));
    EXPECT_EQ(Combat().m_retreatHex, kNeighbour[dirS]);

    // One going back on purpose leaves even at full strength.
    SetUp();
    // This undoes the pinning from SetUp. A defender able to fire normally stands, so the retreat
    // below comes from the order.
    UnitAt(1).m_suppression = 0;
    Equip(1, kRecon);
    GiveOrder(UnitAt(1), 2);
    ASSERT_EQ(Attack(0, 1), 1);
    EXPECT_TRUE(Flag(combat_c::flagRetreat));
}

}  // namespace
