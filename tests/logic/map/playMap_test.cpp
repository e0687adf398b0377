// The play map's cells: units and their index, move maps, flags and marks,
// and the airfield list.
#include <gtest/gtest.h>

#include "hexGeometry.h"
#include "kit/rules/unitsFixture.h"
#include "movePathInfo_t.h"

namespace {

// Adds nothing to UnitsFixture; it only gives these tests a suite of their own. The tests reach
// the map through PlayMap() and place units with the fixture's MakeEquipment and MakeUnit.
class PlayMapTest : public UnitsFixture {};

// Each call gets one bad argument at a time: a hex off the map, or a medium, side, id or value out
// of range. Setters answer 0 when they refuse and 1 when they store. Getters answer with a fixed
// value, and that value depends on what was wrong: GetMoveData gives 0 for a hex off the map but
// kNoMoveData for a bad medium.
TEST_F(PlayMapTest, OffTheMapAndOutOfRange) {
    const coord_t off = Hex(1, 33);  // the missing last hex of an odd column
    EXPECT_EQ(PlayMap().GetMoveDir(off, mediumGround), 6);
    EXPECT_EQ(PlayMap().GetMoveDir(Hex(3, 3), static_cast<moveMedium_e>(2)), 6);
    EXPECT_EQ(PlayMap().GetContinent(off), 255);
    EXPECT_EQ(PlayMap().SetContinent(off, 4), 0);
    EXPECT_EQ(PlayMap().GetMoveData(off, mediumGround), 0);
    EXPECT_EQ(PlayMap().GetMoveData(Hex(3, 3), static_cast<moveMedium_e>(2)), kNoMoveData);
    EXPECT_EQ(PlayMap().SetSpotLevel(off, side0, mediumGround, 5), 0);
    EXPECT_EQ(PlayMap().SetSpotLevel(Hex(3, 3), static_cast<side_e>(2), mediumGround, 5), 0);
    EXPECT_EQ(PlayMap().GetSpotLevel(Hex(3, 3), sideNone, mediumGround), 0);
    EXPECT_EQ(PlayMap().SetUnitID(off, mediumGround, quorGetPointer_c::UnitId(0)), 0);
    EXPECT_EQ(PlayMap().SetUnitID(Hex(3, 3), static_cast<moveMedium_e>(2), quorGetPointer_c::UnitId(0)), 0);
    // Hex and medium are good here; the refusal comes from the kind of id, since a player's id may
    // not be entered as a unit.
    EXPECT_EQ(PlayMap().SetUnitID(Hex(3, 3), mediumAir, quorGetPointer_c::PlayerId(0)), 0);
    EXPECT_EQ(PlayMap().GetUnitID(Hex(-1, 0), mediumGround).GetFullId(), 0u);
    EXPECT_EQ(PlayMap().SetCaptured(off, 1), 0);
    EXPECT_EQ(PlayMap().SetCaptured(Hex(3, 3), 2), 0);
    // 6 is the highest value that can be stored, and it is also what GetMoveDir answers when there
    // is no cell to read; 7 is the first value refused.
    EXPECT_EQ(PlayMap().SetMoveDir(Hex(3, 3), mediumGround, 7), 0);
    EXPECT_EQ(PlayMap().SetMoveDir(Hex(3, 3), mediumGround, 6), 1);
    // The same value 4 was refused above for the missing hex, so that refusal was about the hex
    // and not about the number.
    EXPECT_EQ(PlayMap().SetContinent(Hex(3, 3), 4), 1);
    EXPECT_EQ(PlayMap().GetContinent(Hex(3, 3)), 4);
}

// Each row writes raw move data for both media of one cell and asks which medium to move by. A
// usable ground value wins over air even when air has more points left: 0x0005 against 0x0009
// gives 5 by ground. Air is taken only when the ground value is unusable.
TEST_F(PlayMapTest, BestMoveTable) {
    struct Case {
        uint16_t ground, air;
        // The points left, from the low seven bits of the chosen value: 0x1085 & 0x7F is 5. 127
        // means that neither medium offers a move.
        unsigned char want;
        moveMedium_e medium;
    };
    const Case cases[] = {
        {kNoMoveData, 0x0405, 127, mediumGround},  // air value with a seen enemy below
        {0x0005, 0x0009, 5, mediumGround},
        {0x1085, kNoMoveData, 5, mediumGround},  // zone of control and exit bits do not matter
        {0x0105, 0x0003, 3, mediumAir},          // ground not yet reached
        {0x8005, 0x0203, 3, mediumAir},          // ground only passable
        {0x8005, 0x0103, 127, mediumGround},
        {0x0105, 0x8003, 127, mediumGround},
        {kNoMoveData, kNoMoveData, 127, mediumGround},
    };
    for (const Case& c : cases) {
        // Printed in hex so that a failing row can be found in the table by its two values.
        SCOPED_TRACE(testing::Message() << std::hex << c.ground << " " << c.air);
        PlayMap().SetMoveData(Hex(4, 4), mediumGround, c.ground);
        PlayMap().SetMoveData(Hex(4, 4), mediumAir, c.air);
        // Set anew for each row, so an answer of mediumAir cannot be left over from the row
        // before. Rows without a move expect ground, which holds whether the call writes it or
        // leaves it alone.
        moveMedium_e medium = mediumGround;
        EXPECT_EQ(PlayMap().ReturnBestMove(Hex(4, 4), &medium), c.want);
        EXPECT_EQ(medium, c.medium);
    }
    // Columns end at 38, so this hex is off the map; the call must also cope with a null medium
    // pointer there.
    EXPECT_EQ(PlayMap().ReturnBestMove(Hex(39, 0), nullptr), 127);
}

// Move data alone does not highlight a hex; an active unit must be set too. After that, either
// medium is enough, so the highlight goes out only when both hold kNoMoveData.
TEST_F(PlayMapTest, HighlightNeedsAnActiveUnit) {
    PlayMap().SetMoveData(Hex(4, 4), mediumGround, 3);
    EXPECT_EQ(PlayMap().IsHighlightMoveYN(Hex(4, 4)), 0);
    MakeEquipment(21, 2);
    MakeUnit(0, 21, 0, Hex(5, 5));
    Access().GameInfo()->m_activeUnit = UnitAt(0).GetUnitUnit();
    EXPECT_EQ(PlayMap().IsHighlightMoveYN(Hex(4, 4)), 1);
    // A constructed cell's air value of 0 still counts as "0 points left".
    PlayMap().SetMoveData(Hex(4, 4), mediumGround, kNoMoveData);
    EXPECT_EQ(PlayMap().IsHighlightMoveYN(Hex(4, 4)), 1);
    PlayMap().SetMoveData(Hex(4, 4), mediumAir, kNoMoveData);
    EXPECT_EQ(PlayMap().IsHighlightMoveYN(Hex(4, 4)), 0);
}

// Three operations work on one 16-bit value: AddMoveData brings in flag bits, ChangeMoveDataMove
// alters the points in the low seven bits, and ClearMoveFlag takes bits out. None of them may
// disturb the part that belongs to another.
TEST_F(PlayMapTest, MoveDataOperations) {
    const coord_t h = Hex(6, 6);
    PlayMap().SetMoveData(h, mediumGround, 0x0100);
    // Bits already set are kept: 0x0100 with 0x2080 gives 0x2180.
    PlayMap().AddMoveData(h, mediumGround, 0x2080);
    EXPECT_EQ(PlayMap().GetMoveData(h, mediumGround), 0x2180);
    PlayMap().ChangeMoveDataMove(h, mediumGround, 50);
    EXPECT_EQ(PlayMap().GetMoveData(h, mediumGround), 0x2180 | 50);
    // Points are held to 126 and never spill into bit 7.
    PlayMap().ClearMoveFlag(h, mediumGround, 0x0080);
    // 200 is 0xC8, which has bit 7 set. As flag 0x0080 was just cleared, a spill would show up in
    // the next check.
    PlayMap().ChangeMoveDataMove(h, mediumGround, 200);
    EXPECT_EQ(PlayMap().GetMoveData(h, mediumGround), 0x2100 | 126);
    // Unlike 200, which is cut down to 126, 256 is refused outright. The 126 read below shows that
    // the points stayed as they were.
    EXPECT_EQ(PlayMap().ChangeMoveDataMove(h, mediumGround, 256), 0);
    PlayMap().ClearMoveFlag(h, mediumGround, 0x2100);
    EXPECT_EQ(PlayMap().GetMoveData(h, mediumGround), 126);
    // All the changes above went to the ground value; the air value still holds the 0 it was
    // constructed with.
    EXPECT_EQ(PlayMap().GetMoveData(h, mediumAir), 0);
}

// Captured and damaged share one flags byte, so setting or clearing one must leave the other bits
// alone. Concentrations are counted per hex and side.
TEST_F(PlayMapTest, FlagsAndConcentrations) {
    const coord_t h = Hex(7, 7);
    PlayMap().SetCaptured(h, 1);
    PlayMap().SetDamaged(h, 1);
    EXPECT_EQ(PlayMap().CapturedYN(h), 1);
    PlayMap().SetDamaged(h, 0);
    EXPECT_EQ(PlayMap().DamagedYN(h), 0);
    EXPECT_EQ(PlayMap().CapturedYN(h), 1);
    // A bit of the flags byte other than these two, as a file may hold it,
    // is not touched by the clear.
    PlayMap().OnMapCell(h)->m_flags |= 0x80;
    PlayMap().ClearPlayMapFlags();
    EXPECT_EQ(PlayMap().CapturedYN(h), 0);
    EXPECT_EQ(PlayMap().DamagedYN(h), 0);
    EXPECT_EQ(PlayMap().OnMapCell(h)->m_flags, 0x80);

    // Starting at 254, the first increment reaches 255 and the second must stay there; a byte that
    // wrapped would read 0 and turn the strongest concentration into none.
    PlayMap().SetConcentration(h, 254, side1);
    PlayMap().IncConcentration(h, side1);
    PlayMap().IncConcentration(h, side1);
    EXPECT_EQ(PlayMap().GetConcentration(h, side1), 255);
    EXPECT_EQ(PlayMap().GetConcentration(h, side0), 0);
    EXPECT_EQ(PlayMap().IncConcentration(h, sideNone), 0);
    // A second hex, in the corner and for the other side, shows that the clear covers more than
    // the cell and side used above.
    PlayMap().SetConcentration(Hex(0, 0), 3, side0);
    PlayMap().ClearConcentrations();
    EXPECT_EQ(PlayMap().GetConcentration(h, side1), 0);
    EXPECT_EQ(PlayMap().GetConcentration(Hex(0, 0), side0), 0);
}

// SetScreeningUnit looks the unit up and checks its class, so it refuses unit 0, which is not
// recon, and unit 9, which was never made. An empty id is no error: it takes the screening unit
// away.
TEST_F(PlayMapTest, ScreeningUnitMustBeALiveReconUnit) {
    MakeEquipment(21, 2);
    MakeEquipment(22, class3Recon);
    MakeUnit(0, 21, 0, Hex(5, 5));
    MakeUnit(1, 22, 0, Hex(6, 5));
    EXPECT_EQ(PlayMap().SetScreeningUnit(Hex(5, 5), side0, UnitAt(0).GetUnitUnit()), 0);
    EXPECT_EQ(PlayMap().SetScreeningUnit(Hex(5, 5), side0, UnitAt(1).GetUnitUnit()), 1);
    EXPECT_EQ(PlayMap().GetScreeningUnit(Hex(5, 5), side0), UnitAt(1).GetUnitUnit());
    EXPECT_EQ(PlayMap().SetScreeningUnit(Hex(5, 5), side0, quorGetPointer_c::UnitId(9)), 0);
    EXPECT_EQ(PlayMap().SetScreeningUnit(Hex(5, 5), side0, objectID_c()), 1);
    EXPECT_EQ(PlayMap().GetScreeningUnit(Hex(5, 5), side0).GetFullId(), 0u);
}

TEST_F(PlayMapTest, UnitIndexTakesOnlyUnitsOnTheMap) {
    MakeEquipment(21, 2);
    MakeEquipment(28, class8Fighter);
    MakeUnit(0, 21, 0, Hex(5, 5));
    // Shares its hex with unit 0. The index has a slot for each medium, so the fighter and the
    // ground unit do not displace each other.
    MakeUnit(1, 28, 0, Hex(5, 5));
    // The location is a good one, but a unit with statusReady is not on the map yet, so its hex
    // must stay empty in the index.
    MakeUnit(2, 21, 0, Hex(8, 8), statusReady);
    // Values from a file: a location off the map and a status out of range.
    MakeUnit(3, 21, 0, Hex(1, 33));
    MakeUnit(4, 21, 0, Hex(-300, 9000));
    MakeUnit(5, 21, 0, Hex(9, 9));
    UnitAt(5).m_status = static_cast<status_e>(9);
    PlayMap().FillUnitMap();
    EXPECT_EQ(PlayMap().GetUnitID(Hex(5, 5), mediumGround), UnitAt(0).GetUnitUnit());
    EXPECT_EQ(PlayMap().GetUnitID(Hex(5, 5), mediumAir), UnitAt(1).GetUnitUnit());
    EXPECT_EQ(PlayMap().GetUnitID(Hex(8, 8), mediumGround).GetFullId(), 0u);
    EXPECT_EQ(PlayMap().GetUnitID(Hex(9, 9), mediumGround).GetFullId(), 0u);
    int entered = 0;
    // Counts the filled slots of the whole array. A unit with a bad location, such as (-300,
    // 9000), could otherwise land in some unrelated cell that no check by hex would notice. Only
    // units 0 and 1 may be entered, hence 2.
    for (const playHex_c& c : PlayMap().m_hexes)
        entered += (c.m_unit[0].GetFullId() != 0) + (c.m_unit[1].GetFullId() != 0);
    EXPECT_EQ(entered, 2);
}

// The count takes in the hex and its neighbours, for one medium, and the side argument is the side
// whose enemies are counted. For side 0 on the ground that is units 0, 1 and 2; in the air only
// unit 5; for side 1 on the ground only unit 3.
TEST_F(PlayMapTest, AdjacentEnemiesCountTheHexItself) {
    MakeEquipment(21, 2);
    MakeEquipment(28, class8Fighter);
    const coord_t h = Hex(10, 10);
    MakeUnit(0, 21, 1, h);            // on the hex
    MakeUnit(1, 21, 1, Hex(10, 11));  // neighbour
    MakeUnit(2, 21, 1, Hex(11, 10));  // neighbour
    MakeUnit(3, 21, 0, Hex(9, 10));   // own side
    MakeUnit(4, 21, 1, Hex(10, 12));  // two hexes away
    MakeUnit(5, 28, 1, Hex(10, 9));   // in the air
    EXPECT_EQ(PlayMap().CountAdjacentEnemy(h, mediumGround, side0), 3);
    EXPECT_EQ(PlayMap().CountAdjacentEnemy(h, mediumAir, side0), 1);
    EXPECT_EQ(PlayMap().CountAdjacentEnemy(h, mediumGround, side1), 1);
    EXPECT_EQ(PlayMap().CountAdjacentEnemy(Hex(1, 33), mediumGround, side0), 0);
    // A corner hex has only its neighbours on the map.
    MakeUnit(6, 21, 1, Hex(0, 0));
    EXPECT_EQ(PlayMap().CountAdjacentEnemy(Hex(0, 0), mediumGround, side0), 1);
}

// Revealed units go into one list for the whole move, and the current section keeps the indexes of
// its first and last entry there. With forwardYN at 0 the sections are those of moveBack.
TEST_F(PlayMapTest, RevealedUnitsAreFiledUnderTheCurrentSection) {
    movePathInfo_t* path = Access().MovePath();
    path->forwardYN = 0;
    path->currentSection = 1;
    // -1 marks a section that has revealed nothing yet; the first unit added replaces it with its
    // own index, and later ones move only lastRevealed.
    path->moveBack[1].firstRevealed = -1;
    PlayMap().AddUnitToMovePath(quorGetPointer_c::UnitId(4));
    PlayMap().AddUnitToMovePath(quorGetPointer_c::UnitId(6));
    EXPECT_EQ(path->revealedCount, 2);
    EXPECT_EQ(path->moveBack[1].firstRevealed, 0);
    EXPECT_EQ(path->moveBack[1].lastRevealed, 1);
    // Pretends that the list is full: a further unit is dropped and the count stays, since another
    // entry would be written past the end.
    path->revealedCount = movePathInfo_t::kRevealed;
    PlayMap().AddUnitToMovePath(quorGetPointer_c::UnitId(7));
    EXPECT_EQ(path->revealedCount, movePathInfo_t::kRevealed);
    path->revealedCount = 2;
    path->currentSection = 500;  // past the sections: only the list grows
    PlayMap().AddUnitToMovePath(quorGetPointer_c::UnitId(7));
    EXPECT_EQ(path->revealedCount, 3);
}

// Three airfields count for the list: (10, 10) and (20, 10) for side 0 and (30, 10) for side 1.
// The other two must be left out, one because its player is not in use and one because it has no
// owner.
class AirfieldTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        stateBuilder_c b;
        b.Terrain(10, 10, terrainAirfield).Owner(10, 10, 0, side0);
        b.Terrain(20, 10, terrainAirfield).Owner(20, 10, 0, side0);
        b.Terrain(30, 10, terrainAirfield).Owner(30, 10, 1, side1);
        b.Terrain(5, 25, terrainAirfield).Owner(5, 25, 2, side0);  // player 2 is not in use
        b.Terrain(15, 25, terrainAirfield);                        // nobody's
        MakeEquipment(21, 2);
        MakeEquipment(28, class8Fighter);
        MakeUnit(0, 21, 1, Hex(20, 11));  // an enemy next to the second airfield
        // The list is a snapshot of terrain, owners and adjacent enemies, so it is filled after
        // all of these are set. Tests that change the terrain afterwards have to fill it again.
        PlayMap().FillAirfieldList();
    }
};

TEST_F(AirfieldTest, ListHoldsEachOwnedAirfieldWithItsNeighbours) {
    // Three airfields with seven entries each, the airfield's own hex followed by its six
    // neighbours. The airfields therefore start at indexes 0, 7 and 14.
    ASSERT_EQ(PlayMap().GetAirfieldCount(), 21);
    const airfieldEntry_t* first = PlayMap().GetAirfieldEntry(0);
    EXPECT_EQ(first->airfield, Hex(10, 10));
    EXPECT_EQ(first->entry, Hex(10, 10));
    // Neighbours begin with the hex above. Their order matters to the searches below, where the
    // earlier of two equally close entries wins.
    EXPECT_EQ(PlayMap().GetAirfieldEntry(1)->entry, Hex(10, 9));
    EXPECT_EQ(PlayMap().GetAirfieldEntry(7)->adjacentEnemies, 1);
    EXPECT_EQ(PlayMap().GetAirfieldEntry(14)->side, side1);
    // 21 is the count itself, one past the last index, and gives null.
    EXPECT_EQ(PlayMap().GetAirfieldEntry(21), nullptr);
    EXPECT_EQ(PlayMap().IsThereAFriendlyAirfieldYN(side0), 1);
    EXPECT_EQ(PlayMap().IsThereAFriendlyAirfieldYN(side1), 1);
    EXPECT_EQ(PlayMap().IsThereAFriendlyAirfieldYN(sideNone), 0);
}

TEST_F(AirfieldTest, AnAirfieldInACornerTakesOnlyItsNeighboursOnTheMap) {
    stateBuilder_c().Terrain(0, 0, terrainAirfield).Owner(0, 0, 1, side1);
    PlayMap().FillAirfieldList();
    // Hex (0, 0) has only two neighbours on the map, which makes three entries with itself.
    EXPECT_EQ(PlayMap().GetAirfieldCount(), 21 + 3);
}

// Checks the list at its largest. The map has 20 * 34 + 19 * 33 = 1307 hexes, so seven entries
// each would make 9149; hexes at the edge add fewer.
TEST_F(AirfieldTest, AMapOfAirfieldsFitsTheList) {
    stateBuilder_c b;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y)
            b.Terrain(x, y, terrainAirfield).Owner(x, y, x < 20 ? 0 : 1, x < 20 ? side0 : side1);
    PlayMap().FillAirfieldList();
    EXPECT_GT(PlayMap().GetAirfieldCount(), 7000);
    const airfieldEntry_t* last =
        PlayMap().GetAirfieldEntry(static_cast<unsigned short>(PlayMap().GetAirfieldCount() - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->airfield, Hex(38, 33));  // an even column has row 33
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(37, 32), side1), 1);
}

// A hex is legal if it is an entry of one of the side's listed airfields, no enemy is next to that
// airfield, and no air unit holds the hex.
TEST_F(AirfieldTest, DeployHexes) {
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(10, 10), side0), 1);
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(11, 10), side0), 1);
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(10, 10), side1), 0);
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(20, 10), side0), 0);  // enemy adjacent
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(30, 10), side1), 1);
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(5, 25), side0), 0);
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(0, 0), side0), 0);
    // The list is not filled again here, yet the answer changes.
    MakeUnit(1, 28, 0, Hex(10, 10));
    EXPECT_EQ(PlayMap().IsLegalAirUnitDeployHexYN(Hex(10, 10), side0), 0);
}

// The answer is an entry's hex, which may be a neighbour of the airfield. The last argument is the
// pass, from 0 to 2, and later passes are less strict.
TEST_F(AirfieldTest, ClosestUsableAirfield) {
    // (11, 9) and (11, 10) are both one hex from (12, 10); the first entry wins.
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(12, 10), side0, 0), Hex(11, 9));
    // In pass 0 an entry holding an air unit is passed over, unless it is
    // the hex the unit starts from.
    MakeUnit(1, 28, 0, Hex(11, 9));
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(12, 10), side0, 0), Hex(11, 10));
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(11, 9), side0, 0), Hex(11, 9));
    // An airfield with an enemy next to it is never taken in passes 0 and 1.
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(20, 12), side0, 0).x, 11);
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(30, 12), side1, 0), Hex(30, 11));
    // Column 39 is just past the map and stands for "none found"; callers must test for it before
    // they use the hex.
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(10, 10), sideNone, 2).x, 39);
}

TEST_F(AirfieldTest, AnAirfieldNextToTheEnemyOnlyInTheLastPass) {
    // Only the second airfield is left to side 0.
    stateBuilder_c().Terrain(10, 10, 0);
    PlayMap().FillAirfieldList();
    // The enemy at (20, 11) rules out all entries of the airfield, even (20, 9), which is two
    // hexes away from it.
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(20, 13), side0, 0).x, 39);
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(20, 13), side0, 1).x, 39);
    // Pass 2 accepts the airfield despite the enemy, and even the very hex on which the enemy's
    // ground unit stands, as it is the closest entry.
    EXPECT_EQ(PlayMap().FindClosestUseableAirfield(Hex(20, 13), side0, 2), Hex(20, 11));
    // This search has no such last resort, so nothing is found.
    EXPECT_EQ(PlayMap().FindClosestAirDeployableHex(Hex(20, 13), side0).x, 39);
}

TEST_F(AirfieldTest, ClosestDeployableHex) {
    // (9, 10) and (9, 9) are both one hex from (8, 10); (9, 10), the SW
    // neighbour, comes before the NW one.
    EXPECT_EQ(PlayMap().FindClosestAirDeployableHex(Hex(8, 10), side0), Hex(9, 10));
    MakeUnit(1, 28, 0, Hex(9, 10));
    EXPECT_EQ(PlayMap().FindClosestAirDeployableHex(Hex(8, 10), side0), Hex(9, 9));
    // Side 1 has only the airfield at (30, 10). Its entries (29, 10) and (29, 9) are both 21 hexes
    // away, and again the SW one comes first.
    EXPECT_EQ(PlayMap().FindClosestAirDeployableHex(Hex(8, 10), side1), Hex(29, 10));
}

}  // namespace
