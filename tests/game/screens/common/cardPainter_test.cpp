// The card painter: the pictures of every card compared with checked-in
// references, the text ids its test mode finds under points, where each
// element goes, the hidden-leader rule, and the mended faults (portrait and
// nationality ranges, equipment ids and picture records, a birthplace that
// ends at its comma).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "CardPainterClass.h"
#include "GaugeClass.h"
#include "LabelClass.h"
#include "Preferences.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "cardFixture.h"
#include "kit/draw/Surfaces.h"
#include "referencePicture.h"

using namespace tfxkit;

namespace {

// Builds the small world that the tests draw from and holds the painter under test. Unit 0 is the
// local player's tank (equipment 21, leader 0), unit 1 the other player's tank (equipment 24,
// leader 1) and unit 2 the local rifles (equipment 22, leader 2). Equipments 23 and 25 belong to
// no unit and are reached by their own ids. Tests change these records through stateBuilder_c and
// draw again. The painter reads them at each draw call, but takes its captions once, at
// construction.
class CardPainterTest : public CardFixture {
protected:
    // The numbers set here are the source of the expected pips, texts and ids further down, and of
    // the reference pictures, so changing one means changing the tests that depend on it.
    void SetUp() override {
        CardFixture::SetUp();
        equipment_c& sherman = Equipment(21, 2, 1, equipLook_e::tank, 0x6B7040, "M4A1 Sherman");
        Values(sherman, {3, 4}, {9, 10, 1}, {11, 3, 0}, 3, 2, 6, 1, 8);
        equipment_c& rifles = Equipment(22, 1, 3, equipLook_e::infantry, 0x6B7040, "Rifle Company");
        Values(rifles, {3, 3}, {6, 1, 1}, {4, 2, 0}, 2, 1, 3, 1, 9);
        equipment_c& howitzer = Equipment(23, 6, 0, equipLook_e::gun, 0x5E6A48, "M2A1 105mm Howitzer");
        Values(howitzer, {2, 2}, {12, 4, 0}, {3, 1, 0}, 2, 3, 3, 4, 6);
        howitzer.SetTowed(1);
        equipment_c& panzer = Equipment(24, 2, 1, equipLook_e::tank, 0x606870, "PzKpfw IV Ausf. G");
        Values(panzer, {3, 4}, {8, 12, 1}, {12, 2, 0}, 3, 2, 5, 1, 9);
        equipment_c& mustang = Equipment(25, 8, 2, equipLook_e::fighter, 0x8A9098, "P-51D Mustang");
        Values(mustang, {4, 3}, {6, 5, 14}, {2, 10, 0}, 4, 4, 12, 1, 6);
        mustang.SetParatroop(0);

        // Leader 0 has nationality 1 and level 7. With unit 0's 3 actions left, his card shows
        // three available pips and four spent ones.
        leader_c& brandt = Leader(0, 1, 2, 7, 4);
        brandt.m_classPower = static_cast<leaderClassPower_e>(3);
        brandt.m_specialPower = static_cast<leaderPowers_e>(12);
        // The panel shows 112 as "1912", which is 1800 more than the stored number.
        brandt.m_birthYear = 112;
        const unsigned short kills[10] = {0, 14, 9, 2, 5, 0, 3, 0, 1, 0};
        // Starts at 1, so the entry for class 0 is left as the base fixture made it.
        for (int c = 1; c <= 9; ++c) brandt.m_kills[c] = kills[c];
        LeaderTexts(0, "Maj. Walter Brandt", "Tulsa, Oklahoma");
        // Leader 1 has nationality 4. Frames of the unknown-leader picture count from 0, so hiding
        // him shows frame 3.
        leader_c& kessler = Leader(1, 4, 2, 5, 10);
        kessler.m_specialPower = static_cast<leaderPowers_e>(7);
        LeaderTexts(1, "Hptm. Otto Kessler", "Rostock, Mecklenburg");
        leader_c& dillon = Leader(2, 1, 4, 4, 20);  // an anti-tank leader in charge of infantry
        dillon.m_classPower = static_cast<leaderClassPower_e>(1);
        LeaderTexts(2, "Capt. Ray Dillon", "Boise, Idaho");

        // Player 0, equipment 21, leader 0 and 3 command actions. Strength, suppression,
        // entrenchment and ammunition are then set apart from their full values, so that each kind
        // of pip has something to show.
        unit_c& tank = Unit(0, 0, 21, 0, 3);
        tank.m_strength = 8;
        tank.m_suppression = 2;
        tank.m_entrenchLevel = 2;
        // Ammunition is stored as two per round and a half round counts as a whole one: 7 gives 4,
        // and 16 would give the full 8.
        tank.m_ammo = 7;               // 4 rounds of 8
        tank.m_attributesHit = 0x1;    // one move point damaged
        tank.m_command[1] |= 1u << 4;  // one shot fired
        unit_c& enemy = Unit(1, 1, 24, 1, 4, 9);
        enemy.m_entrenchLevel = 3;
        Unit(2, 0, 22, 2, 2, 12);
        // Made last, because the constructor reads the caption texts and needs the drawing
        // library. A caption taken away after this point no longer affects this painter.
        painter_ = std::make_unique<CardPainterClass>();
    }
    // Undoes SetUp in reverse: the painter goes while everything the base fixture set up is still
    // there.
    void TearDown() override {
        painter_.reset();
        CardFixture::TearDown();
    }

    // Fills the ratings of one equipment. The points are given as {move, fire}, so {3, 4} means
    // three move pips and four fire pips. The number before the last is ignored; the last one is
    // the maximum ammunition. Each value is stored in an unsigned char and must lie in 0..255.
    static void Values(equipment_c& e, std::array<int, 2> points, std::array<int, 3> attack, std::array<int, 3> defence,
                       int spot, int fire, int move, int ammoUnused, int ammo) {
        (void)ammoUnused;
        e.m_attributes[attribMove] = static_cast<unsigned char>(points[0]);
        e.m_attributes[attribFire] = static_cast<unsigned char>(points[1]);
        for (int i = 0; i < 3; ++i) {
            e.m_attack[i] = static_cast<unsigned char>(attack[i]);
            e.m_defense[i] = static_cast<unsigned char>(defence[i]);
        }
        e.m_spottingRange = static_cast<unsigned char>(spot);
        e.m_firingRange = static_cast<unsigned char>(fire);
        e.m_maxMove = static_cast<unsigned char>(move);
        e.m_maxAmmo = static_cast<unsigned char>(ammo);
    }

    // The id a test-mode call finds at (mx, my), or 0; the caller's two low
    // bits are kept.
    template <class Call>
    uint32_t HitAt(Call call, LONG mx, LONG my) {
        // Starts with only the two low bits set. A call that finds nothing must leave the full id
        // at exactly 3, while a hit fills in the upper part and still has to keep both bits.
        objectID_c test(0x3u);
        call(&test, mx, my);
        EXPECT_EQ(test.GetFullId() & 3u, 3u) << "the low bits are the caller's";
        // Comparing the full id with 3 tells "nothing found" apart from a hit, and 0 is then
        // returned as the value for a miss.
        return test.GetFullId() == 3u ? 0u : test.GetID();
    }

    // The developer boxes shown so far: (text, caption).
    std::vector<std::pair<std::string, std::string>> Boxes() {
        // Keeps the order in which the boxes appeared. The tests compare the whole list, so an
        // extra, missing or reordered box fails them.
        std::vector<std::pair<std::string, std::string>> shown;
        for (const capturedBox_t& box : boxes_.Boxes()) shown.emplace_back(box.text, box.caption);
        return shown;
    }

    // Owned by the fixture and present from the end of SetUp to the start of TearDown. Its labels
    // and sprites are shared by all cards it draws, so their text, position and visibility carry
    // over from one call to the next.
    std::unique_ptr<CardPainterClass> painter_;
};

TEST_F(CardPainterTest, LeaderCardsMatchTheReference) {
    // Four leader cards: a unit's leader of level 7 with 3 actions left and
    // both medals, a bare leader (every pip available), a leader out of his
    // class (dimmed medal), and the enemy's leader hidden by fog of war.
    IDirectDrawSurface4* s =
        Backdrop(300, 210, {{8, 8, 146, 100}, {154, 8, 292, 100}, {8, 108, 146, 200}, {154, 108, 292, 200}});
    painter_->DrawLeaderCard(s, UnitId(0), 10, 10, true, nullptr, 0, 0);
    // Passes a leader id instead of a unit id. Without a unit there is no count of actions left,
    // hence every pip is available.
    painter_->DrawLeaderCard(s, LeaderId(1), 156, 10, true, nullptr, 0, 0);
    painter_->DrawLeaderCard(s, UnitId(2), 10, 110, true, nullptr, 0, 0);
    painter_->DrawLeaderCard(s, UnitId(1), 156, 110, true, nullptr, 0, 0);
    EXPECT_TRUE(ComparesWithReference(screen_.DD(), s, "leaderCards"));
}

TEST_F(CardPainterTest, LeaderPanelsMatchTheReference) {
    // The panel of the local unit's leader, and of a hidden enemy leader
    // (only his kills row shows).
    IDirectDrawSurface4* s = Backdrop(460, 240, {{6, 6, 224, 232}, {236, 6, 454, 232}});
    // Gives the enemy leader one kill figure, since the kills row is the one part of his panel
    // that still shows while he is hidden.
    stateBuilder_c::LeaderAt(1).m_kills[2] = 21;
    painter_->DisplayLeaderOnInfobox(s, UnitId(0), 8, 8, nullptr, 0, 0);
    painter_->DisplayLeaderOnInfobox(s, UnitId(1), 238, 8, nullptr, 0, 0);
    EXPECT_TRUE(ComparesWithReference(screen_.DD(), s, "leaderPanels"));
}

TEST_F(CardPainterTest, EquipmentCardsMatchTheReference) {
    // The local tank (suppressed, lost strength, dug in twice), the enemy's
    // tank mirrored at x 401 (dug in three times), and two bare equipments
    // as the army screen shows them.
    IDirectDrawSurface4* s =
        Backdrop(560, 190, {{6, 6, 146, 88}, {397, 6, 539, 88}, {6, 100, 146, 182}, {156, 100, 296, 182}});
    painter_->DrawEquipCard(s, UnitId(0), 8, 8, nullptr, 0, 0);
    painter_->DrawEquipCard(s, UnitId(1), 401, 8, nullptr, 0, 0);
    // An equipment id has no unit behind it, so there is no strength lost, suppression or
    // entrenchment to show.
    painter_->DrawEquipCard(s, EquipId(23), 8, 102, nullptr, 0, 0);
    painter_->DrawEquipCard(s, EquipId(25), 158, 102, nullptr, 0, 0);
    EXPECT_TRUE(ComparesWithReference(screen_.DD(), s, "equipmentCards"));
}

TEST_F(CardPainterTest, StatisticsCardsMatchTheReference) {
    // The local tank (ammunition below its maximum in the current-value
    // colour, a damaged move point, one shot fired) and the enemy's tank.
    IDirectDrawSurface4* s = Backdrop(460, 230, {{4, 4, 226, 222}, {234, 4, 456, 222}});
    painter_->DrawUnitStatsCard(s, UnitId(0), 6, 6, nullptr, 0, 0);
    painter_->DrawUnitStatsCard(s, UnitId(1), 236, 6, nullptr, 0, 0);
    EXPECT_TRUE(ComparesWithReference(screen_.DD(), s, "statisticsCards"));
}

TEST_F(CardPainterTest, TestModeFindsEachElementAndDrawsNothing) {
    IDirectDrawSurface4* s = Plain(560, 260, kGround);
    // A copy of the whole surface from before the calls. Comparing it at the end catches even a
    // single pixel drawn by any of the test-mode calls.
    const std::vector<uint16_t> before = Pixels(s);
    // The cards stand at (20, 20) and the panel at (0, 0). The points in the table are surface
    // coordinates, so take 20 off for the place within a card: the first level pip at (101, 80) is
    // the card's (81, 60).
    auto leader = [&](objectID_c* t, LONG mx, LONG my) {
        painter_->DrawLeaderCard(s, UnitId(0), 20, 20, true, t, mx, my);
    };
    auto panel = [&](objectID_c* t, LONG mx, LONG my) {
        painter_->DisplayLeaderOnInfobox(s, UnitId(0), 0, 0, t, mx, my);
    };
    auto equip = [&](objectID_c* t, LONG mx, LONG my) { painter_->DrawEquipCard(s, UnitId(0), 20, 20, t, mx, my); };
    // The enemy's card stands at the same place as the own one. That the class icon is found at x
    // 130 and no longer at x 30 shows that its side follows the owner and not the card's position
    // on the screen.
    auto enemy = [&](objectID_c* t, LONG mx, LONG my) { painter_->DrawEquipCard(s, UnitId(1), 20, 20, t, mx, my); };
    auto stats = [&](objectID_c* t, LONG mx, LONG my) { painter_->DrawUnitStatsCard(s, UnitId(0), 20, 20, t, mx, my); };
    struct Case {
        const char* what;
        std::function<void(objectID_c*, LONG, LONG)> call;
        LONG mx, my;
        uint32_t want;
    };
    // Many points come in pairs, just inside an element and just past it. Strength pips start at
    // 20 + 23 = 43 and are 6 apart, so the tenth begins at 97 and 102 still hits it, while 104 is
    // past the row. Rating columns are 22 wide from x 30: column 8 begins at 206, the point used
    // is 211, and the id is 370 + 8 = 378.
    const Case cases[] = {
        {"portrait", leader, 40, 40, 0},
        {"first level pip", leader, 101, 80, 392},
        {"seventh level pip, lower row", leader, 115, 95, 392},
        {"right of the last pip", leader, 132, 93, 0},
        {"class medal", leader, 110, 50, 303},
        {"special medal", leader, 130, 70, 322},
        {"name", leader, 120, 22, 0},
        {"panel's leader card pip", panel, 102, 69, 392},
        {"panel's class icon", panel, 110, 20, 393},
        {"panel's captions", panel, 30, 100, 0},
        {"panel's kills row", panel, 10, 185, 0},
        {"own class icon", equip, 26, 24, 393},
        {"own class icon's far corner", equip, 47, 45, 393},
        {"enemy class icon moved right", enemy, 130, 30, 393},
        {"no enemy class icon on the left", enemy, 30, 30, 0},
        {"picture", equip, 90, 60, 0},
        {"first strength pip", equip, 43, 94, 394},
        {"last strength pip", equip, 43 + 6 * 9 + 5, 99, 394},
        {"past the strength pips", equip, 43 + 6 * 10 + 1, 96, 0},
        {"entrenchment", equip, 30, 88, 395},
        {"ratings column 0", stats, 35, 170, 370},
        {"ratings column 8", stats, 30 + 22 * 8 + 5, 195, 378},
        {"above the rating columns", stats, 40, 160, 0},
        {"below the ratings", stats, 40, 200, 0},
        {"fire type", stats, 170, 50, 652},
        {"fire pips", stats, 166, 66, 652},
        {"move type", stats, 170, 80, 653},
        {"move pips", stats, 172, 96, 653},
        {"first ability icon", stats, 40, 210, 382},
        {"past the last ability icon", stats, 40 + 27, 210, 0},
    };
    // A miss is expected as 0, the value HitAt returns when the id was left alone. The name of the
    // case tells which point failed.
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.call, c.mx, c.my), c.want) << c.what;
    EXPECT_EQ(Pixels(s), before) << "test mode draws nothing";
}

TEST_F(CardPainterTest, AbilityIconsFollowTheEquipment) {
    // Each shown icon takes the next place, 27 pixels on.
    equipment_c& rifles = stateBuilder_c::EquipmentAt(22);
    // These three flags come on top of the two icons that class 1 brings by itself, which makes
    // five icons in all.
    rifles.SetAirTransportable(1);
    rifles.SetParatroop(1);
    rifles.SetIgnoreEntrench(1);
    std::vector<uint32_t> ids;
    // Asks at six places for five icons. The last must find nothing, which shows that no further
    // icon follows and that the places have no gaps.
    for (LONG n = 0; n < 6; ++n) {
        objectID_c test;
        // The surface may be null here because test mode draws nothing. The point is the middle
        // region of place n: the row starts at x 17, so n = 2 asks at 17 + 54 + 12 = 83.
        painter_->DrawUnitStatsCard(nullptr, EquipId(22), 0, 0, &test, 17 + 27 * n + 12, 198);
        ids.push_back(test.GetID());
    }
    // Air transport, entrenchment (class 1), paratroop, ignore entrenchment,
    // support fire (class 1), then nothing.
    EXPECT_EQ(ids, (std::vector<uint32_t>{385, 383, 384, 389, 391, 0}));
}

TEST_F(CardPainterTest, PipsAndIconsGoWhereTheCardSays) {
    IDirectDrawSurface4* s = Plain(560, 260, kGround);
    // Pip i stands at column i % 5, 10 pixels apart, and drops from y + 60 to y + 70 after the
    // fifth. Pip 6 is therefore in column 1 of the lower row, at (20 + 91, 20 + 70).
    painter_->DrawLeaderCard(s, UnitId(0), 20, 20, false, nullptr, 0, 0);
    // Level 7 with 3 actions left: pips 0..2 available, 3..6 spent, five on
    // the upper row (nationality 1: frames 0 and 1).
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(ShowsFrame(s, 20 + 81 + 10 * (i % 5), 20 + (i < 5 ? 60 : 70), painter_->m_pLevelPips, i < 3 ? 0 : 1,
                               kGround))
            << "pip " << i;
    EXPECT_TRUE(ShowsFrame(s, 20 + 83, 20 + 25, painter_->m_pMedals, 0, kGround));
    EXPECT_TRUE(ShowsFrame(s, 20 + 106, 20 + 25, painter_->m_pMedals, 1, kGround));

    // The enemy's equipment card at x 401: the picture mirrored, the class
    // icon at x + 105, three entrenchment marks at x + 114, 117 and 120.
    GraphicClass* over[] = {painter_->m_pClassIcon, painter_->m_pEquipName, painter_->m_pEntrench,
                            painter_->m_pStrengthPips};
    // These elements lie over the picture. Hidden, they leave every pixel of it free to be
    // compared with the sprite's own frame.
    for (GraphicClass* w : over) w->m_bVisible = false;
    IDirectDrawSurface4* alone = Plain(560, 120, kGround);
    painter_->DrawEquipCard(alone, UnitId(1), 401, 10, nullptr, 0, 0);
    // The last argument asks for the frame compared left to right reversed. The same frame
    // unreversed is expected for the local tank below.
    EXPECT_TRUE(ShowsFrame(alone, 401, 10, painter_->m_pPictures[24], 0, kGround, true)) << "mirrored";
    painter_->DrawEquipCard(alone, UnitId(0), 8, 10, nullptr, 0, 0);
    EXPECT_TRUE(ShowsFrame(alone, 8, 10, painter_->m_pPictures[21], 0, kGround)) << "as it is";
    // The flags belong to the shared painter, so they must be set back before the icons and marks
    // are looked for.
    for (GraphicClass* w : over) w->m_bVisible = true;
    // The name (from x + 29) reaches over the enemy's class icon: left out.
    painter_->m_pEquipName->m_bVisible = false;
    IDirectDrawSurface4* e = Plain(560, 120, kGround);
    painter_->DrawEquipCard(e, UnitId(1), 401, 10, nullptr, 0, 0);
    // Set back at once, as the own card below is drawn by the same painter.
    painter_->m_pEquipName->m_bVisible = true;
    EXPECT_TRUE(ShowsFrame(e, 401 + 105, 14, painter_->m_pClassIcon, 1, kGround));
    // Level 3 gives three marks 3 pixels apart, at y 10 + 65. The level 2 marks on the own card
    // stand 4 pixels apart, so the spacing must not be taken from one level for the other.
    for (LONG at : {114, 117, 120}) EXPECT_TRUE(ShowsFrame(e, 401 + at, 75, painter_->m_pEntrench, 0, kGround)) << at;
    // The local tank at x 8 with level 2: marks at x + 5 and x + 9 only.
    IDirectDrawSurface4* own = Plain(200, 120, kGround);
    painter_->DrawEquipCard(own, UnitId(0), 8, 10, nullptr, 0, 0);
    EXPECT_TRUE(ShowsFrame(own, 8 + 5, 75, painter_->m_pEntrench, 0, kGround));
    EXPECT_TRUE(ShowsFrame(own, 8 + 9, 75, painter_->m_pEntrench, 0, kGround));
    // The place midway between the two marks must not show one, which proves that there are
    // exactly two separate marks and no third between them.
    EXPECT_FALSE(ShowsFrame(own, 8 + 7, 75, painter_->m_pEntrench, 0, kGround));
    // Strength 8 of 10 with 2 suppressed: 6 whole, 2 suppressed, 2 lost.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(ShowsFrame(own, 8 + 23 + 6 * i, 84, painter_->m_pStrengthPips,
                               i < 6   ? 0
                               : i < 8 ? 1
                                       : 2,
                               kGround))
            << "strength pip " << i;
}

TEST_F(CardPainterTest, AttributePipsShowWhatIsLeftOnlyToTheirOwnSide) {
    // The local tank: fire points 4, one shot fired -> 3 left, 1 used; move
    // points 3 with one damaged -> 2 working; 3 command actions, so 2 moves.
    IDirectDrawSurface4* s = Plain(260, 240, kGround);
    painter_->DrawUnitStatsCard(s, UnitId(0), 0, 0, nullptr, 0, 0);
    // Frames of the pip picture: 0 is available, 1 used and 2 damaged. The used fire pip comes
    // after the three left, and the damaged move pip after the two working ones. With 3 actions
    // left neither of the two moves counts as used.
    const LONG fire[4] = {0, 0, 0, 1}, move[3] = {0, 0, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ShowsFrame(s, 145 + 6 * i, 45, painter_->m_pStrengthPips, fire[i], kGround));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ShowsFrame(s, 145 + 6 * i, 74, painter_->m_pStrengthPips, move[i], kGround));
    // The same unit seen by the other side: working points whole, no "used".
    gLocalPlayerID = quorGetPointer_c::PlayerId(1);
    IDirectDrawSurface4* other = Plain(260, 240, kGround);
    painter_->DrawUnitStatsCard(other, UnitId(0), 0, 0, nullptr, 0, 0);
    // All four are whole, although one shot was fired: the other side is not told how much of the
    // turn has been used.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ShowsFrame(other, 145 + 6 * i, 45, painter_->m_pStrengthPips, 0, kGround));
    // The third move pip, at 145 + 2 * 6, still shows as damaged. Damage is visible to both sides,
    // use is not.
    EXPECT_TRUE(ShowsFrame(other, 145 + 12, 74, painter_->m_pStrengthPips, 2, kGround));
}

TEST_F(CardPainterTest, AmmunitionShowsWhatIsLeftBelowTheMaximum) {
    IDirectDrawSurface4* s = Plain(260, 240, kGround);
    painter_->DrawUnitStatsCard(s, UnitId(0), 0, 0, nullptr, 0, 0);
    // The two labels differ in colour and serve different cases: a value below its maximum goes to
    // this one, a plain value to m_pLittleValue. Numbers under ten get a leading zero.
    EXPECT_STREQ(painter_->m_pLittleCurrentValue->GetText(), "04");
    EXPECT_EQ(painter_->m_pLittleCurrentValue->m_lX, 190);
    // Had the ammunition gone through the plain label, its last text would be "04" here and not
    // the firing range.
    EXPECT_STREQ(painter_->m_pLittleValue->GetText(), "02") << "the firing range was the last plain value";
    // 16 halves are 8 rounds, the maximum of equipment 21. The number then moves to the plain
    // label but keeps the same x.
    stateBuilder_c::UnitAt(0).m_ammo = 16;
    painter_->DrawUnitStatsCard(s, UnitId(0), 0, 0, nullptr, 0, 0);
    EXPECT_STREQ(painter_->m_pLittleValue->GetText(), "08") << "full: the maximum";
    EXPECT_EQ(painter_->m_pLittleValue->m_lX, 190);
}

TEST_F(CardPainterTest, TheLeaderNameSitsByItsWidth) {
    IDirectDrawSurface4* s = Plain(300, 120, kGround);
    // The three outcomes of the name's width w, seen from the card's left edge: up to 54 pixels it
    // starts at 77; up to 125 it is moved left so that it ends at 131; wider than that it is left
    // out. The first two rules meet, as 77 + 54 = 131. A name 100 pixels wide would start at 31.
    enum placement_e { fromX77, rightEdgeAtX131, notDrawn };
    struct Case {
        const char* name;
        placement_e placement;
    };
    const Case cases[] = {{"Al Wu", fromX77},
                          {"Maj. Walter Brandt", rightEdgeAtX131},
                          {"Generalfeldmarschall Maximilian von Hohenberg", notDrawn}};
    for (const Case& c : cases) {
        LeaderTexts(0, c.name, nullptr);
        // A mark no drawn name can leave behind: if -1 is still there afterwards, the card did not
        // place the label. Without it the position from the case before would remain.
        painter_->m_pLeaderName->m_lX = -1;
        painter_->DrawLeaderCard(s, UnitId(0), 20, 10, true, nullptr, 0, 0);
        // The label is measured even when the name turns out too wide to draw, so the width can be
        // checked in all three cases.
        const LONG w = painter_->m_pLeaderName->m_rcDraw.right - painter_->m_pLeaderName->m_rcDraw.left;
        EXPECT_STREQ(painter_->m_pLeaderName->GetText(), c.name);
        // The leader card also puts the name, uncut, into the label that the panel uses for its
        // name value.
        EXPECT_STREQ(painter_->m_pNameData->GetText(), c.name);
        switch (c.placement) {
        case fromX77:
            EXPECT_LE(w, 54) << c.name;
            EXPECT_EQ(painter_->m_pLeaderName->m_lX, 20 + 77) << c.name;
            break;
        case rightEdgeAtX131:
            EXPECT_GT(w, 54) << c.name;
            EXPECT_LE(w, 125) << c.name;
            EXPECT_EQ(painter_->m_pLeaderName->m_lX + w, 20 + 131) << c.name;
            break;
        case notDrawn:
            EXPECT_GT(w, 125) << c.name;
            EXPECT_EQ(painter_->m_pLeaderName->m_lX, -1) << c.name << " is not drawn";
            break;
        }
    }
}

TEST_F(CardPainterTest, TheBirthplaceIsSplitAtTheFirstComma) {
    struct Case {
        const char* background;
        const char* town;
        const char* region;
    };
    // The region starts two characters after the first comma, whatever the character in between
    // is. That skips the space in "Tulsa, Oklahoma", but also the X of "Brest,X" and the N of
    // ",Nowhere". With "Brest," the text ends at the comma, so the region must come out empty and
    // not be read from beyond the end. Later commas stay in the region.
    const Case cases[] = {
        {"Tulsa, Oklahoma", "Tulsa", "Oklahoma"},
        {"Lyon", "Lyon", ""},
        {"Brest,", "Brest", ""},
        {"Brest,X", "Brest", ""},
        {"Ulm, Baden, Swabia", "Ulm", "Baden, Swabia"},
        {",Nowhere", "", "owhere"},
    };
    for (const Case& c : cases) {
        // A null name leaves the leader's name as SetUp gave it, which the check at the end of
        // this test relies on.
        LeaderTexts(0, nullptr, c.background);
        // The texts are set even without a surface, so nothing needs to be drawn to check the
        // split.
        painter_->DisplayLeaderOnInfobox(nullptr, UnitId(0), 0, 0, nullptr, 0, 0);
        EXPECT_STREQ(painter_->m_pBirthTownData->GetText(), c.town) << c.background;
        EXPECT_STREQ(painter_->m_pBirthPlaceData->GetText(), c.region) << c.background;
    }
    EXPECT_STREQ(painter_->m_pBirthDateData->GetText(), "1912");
    // Room for the longest name a leader can hold, as GetName copies into the caller's buffer.
    char stored[leader_c::kNameSize];
    stateBuilder_c::LeaderAt(0).GetName(stored);
    EXPECT_STREQ(stored, "Maj. Walter Brandt") << "the panel writes the name back into the leader";
}

TEST_F(CardPainterTest, MissingTextsShowTheDeveloperBoxAndLeaveTheTextEmpty) {
    // A null text takes the entry away. Name and birthplace of a leader are two separate entries
    // under the same id, so each is missed on its own.
    Text(objectID_c(XD, ::Leader, 0, 1, idStrName), nullptr);
    Text(objectID_c(XD, ::Leader, 0, 1, idStrSecond), nullptr);
    Text(objectID_c(XA, Equip, 0, 21, idStrName), nullptr);
    painter_->DrawLeaderCard(nullptr, UnitId(0), 0, 0, true, nullptr, 0, 0);
    painter_->DisplayLeaderOnInfobox(nullptr, UnitId(0), 0, 0, nullptr, 0, 0);
    painter_->DrawEquipCard(nullptr, UnitId(0), 0, 0, nullptr, 0, 0);
    // One box for the leader card, two for the panel and one for the equipment card, in the order
    // of the calls. The texts and captions are compared literally, including class names that are
    // not the painter's.
    const std::vector<std::pair<std::string, std::string>> want = {
        {"ScreenClass::DrawLeaderCard()", "Error retrieving pLeader->GetNameID().GetID(), TS_Name"},
        {"ScrArmyMgmtClass::DisplayLeaderOnInfobox()", "Error retrieving pLeader->GetNameID().GetID(), TS_Name"},
        {"ScrArmyMgmtClass::DisplayLeaderOnInfobox()", "Error retrieving pLeader->GetNameID().GetID(), TS_Name2"},
        {"ScreenClass::DrawEquipCard()", "Error retrieving oidEquip.GetID(), TS_Name"}};
    EXPECT_EQ(Boxes(), want);
    // After a failed lookup the labels must be empty. Being shared, they would otherwise show the
    // text of the card drawn before.
    EXPECT_STREQ(painter_->m_pNameData->GetText(), "");
    EXPECT_STREQ(painter_->m_pBirthTownData->GetText(), "");
    EXPECT_STREQ(painter_->m_pEquipName->GetText(), "");
}

TEST_F(CardPainterTest, MissingCaptionsAreReportedAtConstruction) {
    for (unsigned short id : {350, 351, 352, 355}) Text(objectID_c(XA, Interface, 1, id, idStrName), nullptr);
    // A second painter, made after the captions were taken away. The fixture's own one was built
    // before that, so all the boxes seen here come from this constructor.
    CardPainterClass painter;
    const std::vector<std::pair<std::string, std::string>> want = {
        {"ScrArmyMgmtClass", "Error retrieving IHTI_S03_INFOBOX_NAME"},
        {"ScrArmyMgmtClass", "Error retrieving IHTI_S03_INFOBOX_BIRTHPLACE"},
        {"ScrArmyMgmtClass", "Error retrieving IHTI_S03_INFOBOX_BIRTHDATE"},
        {"ScrArmyMgmtClass", "Error retrieving IHTI_S03_INFOBOX_KILLS_PER_CLASS"}};
    EXPECT_EQ(Boxes(), want);
    EXPECT_STREQ(painter.m_pNameCaption->GetText(), "");
    // The first painter read its captions in SetUp and keeps them, although the text is gone now.
    EXPECT_STREQ(painter_->m_pNameCaption->GetText(), "Name:");
}

TEST_F(CardPainterTest, AnotherPlayersLeaderIsHiddenUnderFogOrInMultiplayer) {
    struct Case {
        bool fog, multiplayer;
        int unit;
        bool hidden;
    };
    // Unit 1 belongs to the other player and unit 0 to the local one. Either fog or multiplayer
    // alone is enough to hide the other player's leader, with neither he is shown, and the own
    // leader is not hidden even with both.
    const Case cases[] = {
        {true, false, 1, true}, {false, true, 1, true},  {false, false, 1, false},
        {true, true, 0, false}, {true, false, 0, false},
    };
    for (const Case& c : cases) {
        bFogOfWarON = c.fog;
        quorGetPointer_c().GameInfo()->m_multiplayerYN = c.multiplayer ? 1 : 0;
        IDirectDrawSurface4* s = Plain(140, 100, kGround);
        painter_->DrawLeaderCard(s, UnitId(c.unit), 0, 0, false, nullptr, 0, 0);
        // The unknown-leader picture has a frame for each nation, counted from 0: nationality 4
        // uses frame 3 and nationality 1 frame 0. For the cases that are not hidden this same
        // frame must not be found.
        const int nation = c.unit == 1 ? 3 : 0;
        EXPECT_EQ(static_cast<bool>(ShowsFrame(s, 0, 0, painter_->m_pUnknownLeader, nation, kGround)), c.hidden)
            << "fog " << c.fog << " multiplayer " << c.multiplayer << " unit " << c.unit;
        objectID_c test;
        // The point (85, 65) lies on the first level pip, which starts at (81, 60).
        painter_->DrawLeaderCard(s, UnitId(c.unit), 0, 0, false, &test, 85, 65);
        EXPECT_EQ(test.GetID(), c.hidden ? 0 : 392) << "a hidden leader has no pips to point at";
    }
}

TEST_F(CardPainterTest, PortraitsOutsideTheirRangesShowTheUnknownLeader) {
    // A portrait number of 139 would be file 140 and a cache slot of the
    // next nation; a nationality outside 1..5 has no portraits at all.
    EXPECT_EQ(painter_->LoadLeaderPortrait(1, 140), nullptr);
    EXPECT_EQ(painter_->LoadLeaderPortrait(1, 0), nullptr);
    EXPECT_EQ(painter_->LoadLeaderPortrait(0, 5), nullptr);
    EXPECT_EQ(painter_->LoadLeaderPortrait(6, 5), nullptr);
    SpriteClass* known = painter_->LoadLeaderPortrait(1, 5);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->m_strArtFile, "s26_crd_ldr_US_05_Int_ssp.bmz");
    // The same pointer comes back for the same portrait. The painter keeps the sprite, so the test
    // must not delete it.
    EXPECT_EQ(painter_->LoadLeaderPortrait(1, 5), known) << "cached";

    IDirectDrawSurface4* s = Plain(140, 100, kGround);
    painter_->DrawLeaderPortrait(4, 139, s, 0, 0);
    EXPECT_TRUE(ShowsFrame(s, 0, 0, painter_->m_pUnknownLeader, 3, kGround));
    painter_->DrawLeaderPortrait(1, 30, s, 0, 0);  // no such picture in the art folder
    EXPECT_TRUE(ShowsFrame(s, 0, 0, painter_->m_pUnknownLeader, 0, kGround));

    // With a nationality outside 1..5 there is no matching frame either, and the unknown leader
    // falls back to frame 0.
    stateBuilder_c::LeaderAt(0).m_nationality = static_cast<countries_e>(7);
    IDirectDrawSurface4* card = Plain(140, 100, kGround);
    painter_->DrawLeaderCard(card, UnitId(0), 0, 0, true, nullptr, 0, 0);
    EXPECT_TRUE(ShowsFrame(card, 0, 0, painter_->m_pUnknownLeader, 0, kGround));
    objectID_c test;
    painter_->DisplayLeaderOnInfobox(card, UnitId(0), 0, 0, &test, 30, 80);
    EXPECT_EQ(test.GetID(), 0);
}

TEST_F(CardPainterTest, EquipmentPictureLookupsAreBounded) {
    // A record the table does not hold, one without a name, and a name that
    // would leave the art folder.
    EXPECT_EQ(MakeEquipPictureSprite(30), nullptr) << "the table holds 30 records";
    EXPECT_EQ(MakeEquipPictureSprite(5), nullptr) << "a record without a name";
    // The record is filled with zeros before the name is copied in, which leaves the name
    // terminated.
    std::vector<char> outside(160, 0);
    const std::string name = "../fx_card_e21.bmz";
    std::copy(name.begin(), name.end(), outside.begin());
    PictureRecord(6, outside);
    EXPECT_EQ(MakeEquipPictureSprite(6), nullptr) << name;
    SpriteClass* sprite = MakeEquipPictureSprite(21);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->m_strArtFile, "fx_card_e21.bmz");
    EXPECT_EQ(sprite->m_lX, 264);
    // Unlike the cached portraits, a sprite from MakeEquipPictureSprite belongs to the caller.
    delete sprite;

    unit_c& tank = stateBuilder_c::UnitAt(0);
    // The unit itself stays valid and only its equipment id points nowhere, so both cards have to
    // check the equipment after they have found the unit.
    tank.m_equipId = objectID_c(XA, Equip, 0, 1500, idStrObject);
    IDirectDrawSurface4* s = Plain(200, 100, kGround);
    const std::vector<uint16_t> before = Pixels(s);
    painter_->DrawEquipCard(s, UnitId(0), 0, 0, nullptr, 0, 0);
    painter_->DrawUnitStatsCard(s, UnitId(0), 0, 0, nullptr, 0, 0);
    EXPECT_EQ(Pixels(s), before) << "equipment that does not exist draws nothing";
}

TEST_F(CardPainterTest, ObjectsThatDoNotExistDrawNothing) {
    IDirectDrawSurface4* s = Plain(260, 240, kGround);
    const std::vector<uint16_t> before = Pixels(s);
    // Numbers past the end, an empty id and an id of a kind no card can show. Every id goes to all
    // four calls, so each call also gets ids of a kind it does not draw.
    const objectID_c ids[] = {UnitId(40), LeaderId(300), EquipId(600), objectID_c(), quorGetPointer_c::PlayerId(0)};
    for (objectID_c id : ids) {
        // Nothing to draw is no failure: the calls still return true.
        EXPECT_TRUE(painter_->DrawLeaderCard(s, id, 0, 0, true, nullptr, 0, 0));
        EXPECT_TRUE(painter_->DisplayLeaderOnInfobox(s, id, 0, 0, nullptr, 0, 0));
        EXPECT_TRUE(painter_->DrawEquipCard(s, id, 0, 0, nullptr, 0, 0));
        EXPECT_TRUE(painter_->DrawUnitStatsCard(s, id, 0, 0, nullptr, 0, 0));
    }
    // A valid unit without a leader, which the leader card must treat like an object that does not
    // exist.
    stateBuilder_c::UnitAt(2).m_leaderId = objectID_c();
    EXPECT_TRUE(painter_->DrawLeaderCard(s, UnitId(2), 0, 0, true, nullptr, 0, 0));
    EXPECT_EQ(Pixels(s), before);
}

TEST_F(CardPainterTest, ClassIconGroups) {
    // Indexed by equipment class: class 1 is alone in group 2, classes 2 to 5, 8 and 9 form group
    // 1, and the rest fall into group 0.
    const int groups[12] = {0, 2, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(GetClassIconGroup(c), groups[c]) << "class " << c;
}

TEST_F(CardPainterTest, GaugesFillFromTheBottomWithTheGradation) {
    IDirectDrawSurface4* s = Plain(60, 70, kGround);
    // Position, then the filled part from 0 to 1, then the surface. A part above 1, as in the next
    // call, must not make the bar grow past its full height.
    painter_->DrawGauge(5, 5, 0.5, s);
    painter_->DrawGauge(30, 5, 1.5, s);  // held to full
    // The lower half shows the gradation, the upper half the ground.
    SpriteClass* gradation = painter_->m_pGradation;
    IDirectDrawSurface4* alone = Plain(20, 60, 0);
    // The gradation sprite is shared with the gauges. Drawn at (0, 0) on its own surface, its rows
    // and columns can be compared directly with those inside a bar.
    gradation->m_lX = 0;
    gradation->m_lY = 0;
    gradation->draw(alone);
    EXPECT_EQ(PixelAt(s, 15, 5 + 10), kGround);
    // Row 45 of the half-full bar equals row 45 of the gradation, so the fill uncovers the
    // gradation in its place and does not squeeze it into the lower half.
    EXPECT_EQ(PixelAt(s, 15, 5 + 45), PixelAt(alone, 10, 45));
    // The same row 10 that is empty in the half-full bar is filled in this one, at column 30 + 10.
    EXPECT_EQ(PixelAt(s, 40, 5 + 10), PixelAt(alone, 10, 10));
    EXPECT_EQ(PixelAt(s, 4, 40), kGround) << "nothing outside the bar";
}

TEST(CardPainterConstruction, WithoutTheDrawingLibraryNothingIsMade) {
    // The pointer is global, so it is held here and put back at the end. The checks in between are
    // EXPECT and not ASSERT, which would return early and leave it null for the tests that follow.
    DrawDllMainClass* held = gpDrawLibrary;
    gpDrawLibrary = nullptr;
    {
        // The inner block ends the painter's life while the library is still null, so its
        // destructor also has to cope with members that were never made.
        CardPainterClass painter;
        EXPECT_EQ(painter.m_pLevelPips, nullptr);
        EXPECT_EQ(painter.m_pFinalGauge, nullptr);
        objectID_c test;
        EXPECT_TRUE(painter.DrawUnitStatsCard(nullptr, objectID_c(), 0, 0, &test, 0, 0));
    }
    gpDrawLibrary = held;
}

}  // namespace

// Names longer than their fields: the equipment name runs from x + 29 to the
// card's right edge (105 pixels), the leader panel's name value fills its 90
// pixels. A name that does not fit ends with "...", at a word's end when that
// gives up no more than three letters; a shorter one shows whole.
TEST_F(CardPainterTest, LongNamesAreCutToTheirFields) {
    // Tells which label and width a case is about: the equipment name with 105 pixels or the
    // panel's name value with 90.
    enum field_e { equipment, panel };
    struct Case {
        field_e field;
        const char* name;
        const char* shown;
    };
    // "Guards Airborne" and "SU-90 self-propelled" end at a word because hardly anything of the
    // next one would fit. "Konstantin Zelch..." is cut inside the word: going back to its start
    // would give up five letters, more than the three allowed. The long single word has no earlier
    // word end to go back to.
    const Case cases[] = {
        {equipment, "Rifle Company", "Rifle Company"},
        {equipment, "Guards Airborne Company", "Guards Airborne..."},
        {equipment, "SU-90 self-propelled gun", "SU-90 self-propelled..."},
        {equipment, "Panzerkampfwagenabteilungskolonne", "Panzerkampfwagena..."},
        {panel, "Igor Fomin", "Igor Fomin"},
        {panel, "Konstantin Zelchenin", "Konstantin Zelch..."},
    };
    IDirectDrawSurface4* s = Plain(300, 240, kGround);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelClass* label;
        LONG width;
        if (c.field == equipment) {
            Text(objectID_c(XA, Equip, 0, 22, idStrName), c.name);
            painter_->DrawEquipCard(s, EquipId(22), 8, 8, nullptr, 0, 0);
            label = painter_->m_pEquipName;
            width = 105;
        } else {
            LeaderTexts(0, c.name, "Tulsa, Oklahoma");
            painter_->DisplayLeaderOnInfobox(s, UnitId(0), 8, 8, nullptr, 0, 0);
            EXPECT_STREQ(painter_->m_pLeaderName->GetText(), c.name) << "the big name label keeps the whole name";
            label = painter_->m_pNameData;
            width = 90;
        }
        EXPECT_STREQ(label->GetText(), c.shown);
        SIZE size{0, 0};
        // This has to be ASSERT: if measuring failed, the size would stay 0 and the width check
        // below would pass without having tested anything.
        ASSERT_TRUE(
            label->MeasureText(label->GetText(), static_cast<int>(std::strlen(label->GetText())), 0, nullptr, &size));
        EXPECT_LE(size.cx, width);
    }
}

// How the long names look on the cards: cut to their fields on the
// statistics cards, the enemy's equipment card and the leader panels; on the
// leader cards the big name stands right-aligned above the medals.
TEST_F(CardPainterTest, LongNamesMatchTheReference) {
    // The null second text keeps the birthplaces from SetUp, so the panels still show a town and a
    // region under the new names.
    LeaderTexts(0, "Konstantin Zelchenin", nullptr);
    LeaderTexts(2, "Igor Fomin", nullptr);
    Text(objectID_c(XA, Equip, 0, 21, idStrName), "Guards Airborne Company");
    // Equipment 24 is the enemy's tank, so this name appears on the second statistics card and on
    // the equipment card of unit 1.
    Text(objectID_c(XA, Equip, 0, 24, idStrName), "SU-90 self-propelled gun");
    IDirectDrawSurface4* s = Backdrop(610, 475,
                                      {{4, 4, 226, 222},
                                       {234, 4, 456, 222},
                                       {464, 4, 604, 100},
                                       {464, 108, 604, 200},
                                       {4, 240, 226, 470},
                                       {234, 240, 456, 470},
                                       {464, 240, 604, 330}});
    painter_->DrawUnitStatsCard(s, UnitId(0), 6, 6, nullptr, 0, 0);
    painter_->DrawUnitStatsCard(s, UnitId(1), 236, 6, nullptr, 0, 0);
    painter_->DrawLeaderCard(s, UnitId(0), 466, 6, true, nullptr, 0, 0);
    painter_->DrawLeaderCard(s, UnitId(2), 466, 110, true, nullptr, 0, 0);
    painter_->DisplayLeaderOnInfobox(s, UnitId(0), 6, 242, nullptr, 0, 0);
    painter_->DisplayLeaderOnInfobox(s, UnitId(2), 236, 242, nullptr, 0, 0);
    painter_->DrawEquipCard(s, UnitId(1), 466, 242, nullptr, 0, 0);
    EXPECT_TRUE(ComparesWithReference(screen_.DD(), s, "longNames"));
}
