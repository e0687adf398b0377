// The unit bar: scrolling and its edges, scrolling a unit into view, sort
// keys and the re-sort that keeps the leftmost unit in view, validation, and
// the plates in every state compared with a checked-in reference.
#include <gtest/gtest.h>

#include <memory>

#include "SpriteClass.h"
#include "UnitBarClass.h"
#include "cardFixture.h"
#include "kit/draw/Surfaces.h"
#include "referencePicture.h"

using namespace tfxkit;

namespace {

class UnitBarTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        Equipment(21, 2, 1, equipLook_e::tank, 0x6B7040, "M4A1 Sherman").m_maxAmmo = 8;
        Equipment(22, 1, 3, equipLook_e::infantry, 0x6B7040, "Rifle Company").m_maxAmmo = 9;
        Equipment(23, 6, 0, equipLook_e::gun, 0x5E6A48, "M2A1 105mm Howitzer").m_maxAmmo = 6;
        Equipment(24, 2, 1, equipLook_e::tank, 0x606870, "PzKpfw IV Ausf. G").m_maxAmmo = 9;
        Equipment(25, 8, 2, equipLook_e::fighter, 0x8A9098, "P-51D Mustang").m_maxAmmo = 6;
        Equipment(26, 3, 0, equipLook_e::halftrack, 0x6B7040, "M3A1 Scout Car").m_maxAmmo = 7;
    }
    void TearDown() override {
        bar_.reset();
        CardFixture::TearDown();
    }

    // n units of the local player, sorted by the bar's first keys (2, 1, 3:
    // most actions first): unit i has 20 - i actions left, a leader of level
    // 10 and one of six kinds of equipment.
    void Units(int n) {
        for (int i = 0; i < n; ++i) {
            Leader(i, 1, 1 + i % 4, 10, i % 6);
            Unit(i, 0, 21 + i % 6, i, 20 - i);
        }
        Make();
    }
    void Make() {
        bar_ = std::make_unique<UnitBarClass>();
        bar_->Resort();
    }
    player_c& Local() { return PlayerAt(0); }
    // The unit at position p of the local sorted list.
    objectID_c At(int p) { return Local().GetUnitID(Local().GetIdFromSortedUnitList(static_cast<unsigned char>(p))); }
    int PositionOf(objectID_c unit) { return Local().FindSortedUnitID(unit); }

    std::unique_ptr<UnitBarClass> bar_;
};

TEST_F(UnitBarTest, ScrollingStopsAtBothEnds) {
    Units(7);
    struct Step {
        const char* what;
        int op;  // 0 right (5 plates), 1 left, 2 home
        bool result;
        int offset;
    };
    const Step steps[] = {
        {"left at the start", 1, false, 0},
        {"home at the start", 2, false, 0},
        {"right", 0, true, 1},
        {"right to the end", 0, true, 2},
        {"right past the end", 0, false, 2},
        {"left", 1, true, 1},
        {"home", 2, true, 0},
    };
    for (const Step& s : steps) {
        const bool result = s.op == 0 ? bar_->ScrollRight(5) : s.op == 1 ? bar_->ScrollLeft() : bar_->ScrollHome();
        EXPECT_EQ(result, s.result) << s.what;
        EXPECT_EQ(bar_->m_lOffset, s.offset) << s.what;
    }
    EXPECT_FALSE(bar_->ScrollRight(7)) << "offset + visible equal to the length";
}

TEST_F(UnitBarTest, ScrollToUnitTable) {
    Units(10);
    struct Case {
        LONG visible, offset;
        int position;
        bool result;
        LONG after;
    };
    const Case cases[] = {
        {5, 0, 4, false, 0},                       // already on the rightmost plate
        {5, 0, 7, true, 5},                        // onto the rightmost plate, then two more
        {5, 0, 8, true, 5},                        // only one more: the list ends
        {5, 0, 9, true, 5},   {5, 5, 3, true, 1},  // left of the window: third from the left
        {5, 5, 1, true, 0},                        // fewer plates of context at the start
        {5, 3, 3, false, 3},                       // on the leftmost plate
        {5, 3, 7, false, 3},  {6, 0, 6, true, 3}, {6, 2, 9, true, 4}, {10, 4, 9, true, 0},  // the whole list fits
        {12, 0, 9, false, 0},
    };
    for (const Case& c : cases) {
        bar_->m_lOffset = c.offset;
        EXPECT_EQ(bar_->ScrollToUnit(At(c.position), c.visible), c.result)
            << "v " << c.visible << " offset " << c.offset << " p " << c.position;
        EXPECT_EQ(bar_->m_lOffset, c.after) << "v " << c.visible << " offset " << c.offset << " p " << c.position;
    }
}

TEST_F(UnitBarTest, ScrollToUnitLeavesOthersUnitsAndStrangersAlone) {
    Units(10);
    Leader(20, 4, 2, 5, 0);
    Unit(20, 1, 24, 20, 3);                           // the enemy's
    Unit(21, 0, 22, 20, 3, 10, statusReinforcement);  // not in the sorted list
    bar_->m_lOffset = 2;
    EXPECT_FALSE(bar_->ScrollToUnit(UnitId(20), 5)) << "another player's unit";
    EXPECT_FALSE(bar_->ScrollToUnit(UnitId(21), 5)) << "not in the list";
    EXPECT_FALSE(bar_->ScrollToUnit(objectID_c(), 5)) << "type 0";
    EXPECT_TRUE(bar_->ScrollToUnit(UnitId(45), 5)) << "an id that names no unit";
    EXPECT_EQ(bar_->m_lOffset, 2);
}

TEST_F(UnitBarTest, SortKeysByMaskAndTheSortIcon) {
    Units(4);
    struct Case {
        LONG mask;
        int32_t key1, key2, key3;
    };
    const Case cases[] = {{4, 7, 1, 3}, {2, 7, 8, 3}, {1, 7, 8, 9}, {0, 7, 8, 9}, {7, 2, 1, 2}};
    for (const Case& c : cases) {
        bar_->SetSortKeys(c.mask == 7 ? 2 : 7, c.mask == 7 ? 1 : 8, c.mask == 7 ? 2 : 9, c.mask);
        EXPECT_EQ(bar_->m_lKey1, c.key1) << "mask " << c.mask;
        EXPECT_EQ(bar_->m_lKey2, c.key2) << "mask " << c.mask;
        EXPECT_EQ(bar_->m_lKey3, c.key3) << "mask " << c.mask;
    }
    EXPECT_EQ(bar_->m_pSortIcon->m_lCurrentFrame, 2) << "the icon shows key3";
    bar_->SetSortKeys(0, 0, 1, 1);
    EXPECT_EQ(bar_->m_pSortIcon->m_lCurrentFrame, 1);
}

TEST_F(UnitBarTest, ResortKeepsTheLeftmostUnitInViewOnTheBattleAndArmyScreens) {
    Units(10);
    struct Case {
        DWORD screen;
        LONG plates;
    };
    const Case cases[] = {{26, 5}, {126, 5}, {3, 6}, {203, 6}, {14, 0}};
    for (const Case& c : cases) {
        bar_->SetSortKeys(2, 1, 3, 7);
        bar_->m_lOffset = 4;
        const objectID_c leftmost = At(4);
        // Sorting by leader level (all 10), then class preference, moves it.
        standIn::SetScreen(c.screen);
        bar_->SetSortKeys(0, 1, 1, 3);
        const LONG p = PositionOf(leftmost);
        if (c.plates == 0) {
            EXPECT_EQ(bar_->m_lOffset, 0) << "screen " << c.screen;
        } else {
            EXPECT_GE(p, bar_->m_lOffset) << "screen " << c.screen;
            EXPECT_LT(p, bar_->m_lOffset + c.plates) << "screen " << c.screen;
        }
    }
    standIn::NoScreen();
    bar_->m_lOffset = 3;
    bar_->Resort();
    EXPECT_EQ(bar_->m_lOffset, 0) << "without a screen the bar starts from the first unit";
}

TEST_F(UnitBarTest, ValidateUnitsResortsOnlyWhenAUnitIsGone) {
    Units(6);
    const objectID_c first = At(0);
    // A change that a new sort would show, but no unit is gone.
    stateBuilder_c::UnitAt(5).m_command[1] = 30u << 16;
    bar_->ValidateUnits();
    EXPECT_EQ(At(0), first);
    EXPECT_EQ(Local().GetNumInSortedUnitList(), 6);
    stateBuilder_c::UnitAt(2).m_status = statusNone;
    bar_->ValidateUnits();
    EXPECT_EQ(Local().GetNumInSortedUnitList(), 5);
    EXPECT_EQ(At(0), UnitId(5)) << "re-sorted";
}

TEST_F(UnitBarTest, EmptyPlatesWhenThereIsNothingToShow) {
    Make();
    IDirectDrawSurface4* s = Plain(700, 40, kGround);
    bar_->Draw(0, 6, s, 0, 6, 0);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(ShowsFrame(s, 112 * i, 6, bar_->m_pPlates, 5, kGround)) << i;
}

TEST_F(UnitBarTest, OtherPlayersTurnsShowEmptyPlatesExceptOnTurnZero) {
    Units(3);
    gamingInfo_c& game = *quorGetPointer_c().GameInfo();
    game.m_activePlayer = quorGetPointer_c::PlayerId(1);
    IDirectDrawSurface4* s = Plain(400, 40, kGround);
    bar_->Draw(0, 0, s, 0, 3, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ShowsFrame(s, 112 * i, 0, bar_->m_pPlates, 5, kGround)) << i;
    game.m_gameTurn = 0;
    IDirectDrawSurface4* deployment = Plain(400, 40, kGround);
    bar_->Draw(0, 0, deployment, 0, 3, 0);
    EXPECT_FALSE(ShowsFrame(deployment, 0, 0, bar_->m_pPlates, 5, kGround)) << "turn 0: the local units show";
}

// Ten units in every state a plate can show, in the order the default keys
// give them (most actions first).
class UnitBarPictureTest : public UnitBarTest {
protected:
    void SetUp() override {
        UnitBarTest::SetUp();
        struct Plate {
            int equipment, nation, level, actions, strength, max, ammo;
            status_e status;
        };
        const Plate plates[10] = {
            {21, 1, 7, 9, 10, 10, 16, statusOnMap},   // the active unit, seven pips in two columns
            {22, 1, 5, 8, 9, 12, 18, statusOnMap},    // 3/4 of its strength: frame 0
            {26, 2, 4, 7, 7, 10, 14, statusOnMap},    // 0.7: frame 1
            {23, 1, 6, 6, 4, 10, 2, statusOnMap},     // 0.4: frame 2, one round left
            {21, 1, 3, 5, 2, 10, 0, statusOnMap},     // 0.2: frame 3, no ammunition
            {25, 2, 8, 4, 10, 10, 12, statusReady},   // not deployed: frame 4
            {22, 3, 10, 3, 12, 12, 18, statusOnMap},  // ten pips
            {26, 1, 2, 2, 10, 10, 14, statusOnMap},  {23, 5, 9, 1, 10, 10, 12, statusOnMap},
            {21, 1, 6, 0, 10, 10, 16, statusOnMap},  // no action left: frame 5
        };
        for (int i = 0; i < 10; ++i) {
            const Plate& p = plates[i];
            Leader(i, p.nation, stateBuilder_c::EquipmentAt(p.equipment).GetEquipClass(), p.level, 0);
            unit_c& unit = Unit(i, 0, p.equipment, i, p.actions, p.max, p.status);
            unit.m_strength = static_cast<uint8_t>(p.strength);
            unit.m_ammo = static_cast<uint8_t>(p.ammo);
        }
        quorGetPointer_c().GameInfo()->m_activeUnit = UnitId(0);
        Make();
    }
};

TEST_F(UnitBarPictureTest, PlatesMatchTheReference) {
    // The army screen's six plates, the battle console's five scrolled to
    // the end (with an empty plate beyond the list), and another player's
    // turn.
    IDirectDrawSurface4* s = Backdrop(696, 124, {{4, 4, 692, 120}});
    bar_->Draw(12, 10, s, 0, 6, 0);
    bar_->m_lOffset = 6;
    bar_->Draw(12, 48, s, 0, 5, 0);
    quorGetPointer_c().GameInfo()->m_activePlayer = quorGetPointer_c::PlayerId(1);
    bar_->Draw(12, 86, s, 0, 3, 0);
    EXPECT_TRUE(ComparesWithReference(screen_.DD(), s, "unitBar"));
}

TEST_F(UnitBarPictureTest, PlateFramesPipsAndPictures) {
    // Two rows of five (the drawing object's screen is 800 pixels wide).
    auto drawBoth = [&](IDirectDrawSurface4* s) {
        bar_->m_lOffset = 0;
        bar_->Draw(0, 0, s, 0, 5, 0);
        bar_->m_lOffset = 5;
        bar_->Draw(0, 40, s, 0, 5, 0);
    };
    auto x = [](int plate) { return static_cast<LONG>(112 * (plate % 5)); };
    auto y = [](int plate) { return static_cast<LONG>(40 * (plate / 5)); };
    IDirectDrawSurface4* s = Plain(600, 80, kGround);
    drawBoth(s);
    // The pips: columns of five, 4 pixels apart; full ones for the actions
    // left (the active unit has 9 for 7 pips: all full).
    for (int j = 0; j < 7; ++j)
        EXPECT_TRUE(ShowsFrame(s, 93 + 4 * (j / 5), 3 + 4 * (j % 5), bar_->m_pActionPips, 0, kGround)) << "pip " << j;
    for (int j = 0; j < 10; ++j)
        EXPECT_TRUE(
            ShowsFrame(s, x(6) + 93 + 4 * (j / 5), y(6) + 3 + 4 * (j % 5), bar_->m_pActionPips, j < 3 ? 0 : 1, kGround))
            << "pip " << j << " of ten, three full";
    EXPECT_TRUE(ShowsFrame(s, x(9) + 97, y(9) + 3, bar_->m_pActionPips, 1, kGround)) << "no action left";
    EXPECT_TRUE(ShowsFrame(s, x(5) + 93, y(5) + 3, bar_->m_pActionPips, 1, kGround)) << "not on the map";
    EXPECT_EQ(bar_->GetEquipPicture(22)->m_strArtFile, "fx_plate_e22.bmz");

    // With only the plates shown, each plate's frame.
    for (SpriteClass* sprite : {bar_->m_pActionPips, bar_->m_pLeaderBadges, bar_->m_pAmmoFlags})
        sprite->m_bVisible = false;
    for (SpriteClass* picture : bar_->m_pPictures)
        if (picture != nullptr) picture->m_bVisible = false;
    IDirectDrawSurface4* plates = Plain(600, 80, kGround);
    drawBoth(plates);
    const LONG frames[10] = {6, 0, 1, 2, 3, 4, 0, 0, 0, 5};
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(ShowsFrame(plates, x(i), y(i), bar_->m_pPlates, frames[i], kGround)) << "plate " << i;
}

TEST_F(UnitBarTest, PictureLookupsAreBounded) {
    Make();
    EXPECT_EQ(bar_->GetEquipPicture(1000), nullptr);
    EXPECT_EQ(bar_->GetEquipPicture(30), nullptr) << "beyond the table's records";
    EXPECT_EQ(bar_->GetEquipPicture(3), nullptr) << "a record without a plate picture";
    SpriteClass* picture = bar_->GetEquipPicture(21);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(bar_->GetEquipPicture(21), picture) << "made once";
    EXPECT_TRUE(picture->m_bColorKeyed);
    EXPECT_EQ(picture->m_crColorKey, 0u);

    // A unit whose equipment id is past the equipment table still gets its
    // plate, without a picture.
    Leader(0, 1, 2, 5, 0);
    Unit(0, 0, 21, 0, 3).m_equipId = objectID_c(XA, Equip, 0, 1500, idStrObject);
    bar_->Resort();
    IDirectDrawSurface4* s = Plain(120, 40, kGround);
    bar_->Draw(0, 0, s, 0, 1, 0);
    EXPECT_EQ(Local().GetNumInSortedUnitList(), 1);
}

}  // namespace
