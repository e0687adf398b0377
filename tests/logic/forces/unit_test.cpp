// The unit record's rules: info bits and their events, checked setters,
// derived ranges, maximum strength, attribute damage and ammunition.
#include <gtest/gtest.h>

#include <vector>

#include "kit/rules/eventRecorder.h"
#include "kit/rules/unitsFixture.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "settings_c.h"

namespace {

// Pins down the unit record by writing raw members of the unit, its equipment and its leader, then
// comparing what the methods answer. The fixture builds equipment 21 and unit 0 anew for each
// test, and most tests work on that one unit through U(). Table tests reuse the same records from
// row to row, so a row has to write all the inputs it depends on, or the previous row's values
// would still count. Where events matter, the recorder is created just before the calls under
// test, so its count covers those calls alone.
class UnitTest : public UnitsFixture {
protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        // Equipment 21 is made first because unit 0 is then made with that number as its
        // equipment.
        MakeEquipment(21, 2, 3, 2);
        MakeUnit(0, 21, 0, Hex(5, 5));
    }
    unit_c& U() { return UnitAt(0); }
};

TEST_F(UnitTest, InfoBitsAndTheirEvents) {
    // Infos 15 and 16 swap bits, 17 uses bit 0, 6 uses none.
    const int kBit[kNumUnitInfos] = {1, 2, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15, 0};
    for (int info = 0; info < kNumUnitInfos; ++info) {
        SCOPED_TRACE(info);
        // Cleared straight in the member so that each pass starts from nothing; the comparison
        // with 1u << kBit[info] then proves that one bit was set and no other. Info 15, for
        // example, must leave exactly 1u << 16.
        U().m_unitInfo = 0;
        eventRecorder_c events;
        const unitInfo_e i = static_cast<unitInfo_e>(info);
        // An info without a bit is refused like a bad one: result 0, word untouched, no event.
        if (kBit[info] < 0) {
            EXPECT_EQ(U().SetUnitInfo(i, 1), 0);
            EXPECT_EQ(U().m_unitInfo, 0u);
            EXPECT_EQ(events.Count(), 0u);
            continue;
        }
        ASSERT_EQ(U().SetUnitInfo(i, 1), 1);
        EXPECT_EQ(U().m_unitInfo, 1u << kBit[info]);
        EXPECT_EQ(U().GetUnitInfo(i), 1);
        const bool visible = info == infoSeen;
        const bool picture = info == infoMounted || info == infoAirTransported;
        EXPECT_EQ(events.Count(), (visible || picture) ? 1u : 0u);
        // Setting the same value again: the visible state is raised every
        // time, the picture only on a change.
        U().SetUnitInfo(i, 1);
        EXPECT_EQ(events.Count(), visible ? 2u : (picture ? 1u : 0u));
        U().SetUnitInfo(i, 0);
        EXPECT_EQ(U().m_unitInfo, 0u);
        // The counts run over the whole sequence set, set again, clear: infoSeen gives 1, 2, 3,
        // the two picture infos give 1, 1, 2, and the others stay at 0.
        EXPECT_EQ(events.Count(), visible ? 3u : (picture ? 2u : 0u));
    }
}

TEST_F(UnitTest, InfoRefusesBadValuesAndInfo6ReadsZero) {
    // The value 2 is refused for a real info, and 18 and -1 lie just outside the 18 infos. None of
    // the three calls may touch the word.
    EXPECT_EQ(U().SetUnitInfo(infoMoved, 2), 0);
    EXPECT_EQ(U().SetUnitInfo(static_cast<unitInfo_e>(18), 1), 0);
    EXPECT_EQ(U().SetUnitInfo(static_cast<unitInfo_e>(-1), 1), 0);
    EXPECT_EQ(U().m_unitInfo, 0u);
    // With all 32 bits set, a reading of 0 cannot come from a bit that happens to be clear; it
    // shows that info 6 and number 40 are answered without looking at the word.
    U().m_unitInfo = 0xFFFFFFFFu;
    EXPECT_EQ(U().GetUnitInfo(infoUnused6), 0);
    EXPECT_EQ(U().GetUnitInfo(static_cast<unitInfo_e>(40)), 0);
}

TEST_F(UnitTest, PictureEventNamesTheTransportOrTheOwnEquipment) {
    const equipment_c& e = EquipAt(21);
    // The first argument picks the transport: 0 for the ground one, 1 for the air one.
    const objectID_c ground = e.GetTransportID(0, side0);
    const objectID_c air = e.GetTransportID(1, side0);
    eventRecorder_c events;
    U().SetUnitInfo(infoMounted, 1);
    U().SetUnitInfo(infoAirTransported, 1);
    // Clearing the air transport brings the picture back to the unit's own equipment, although no
    // call here has cleared the mounted info.
    U().SetUnitInfo(infoAirTransported, 0);
    ASSERT_EQ(events.Count(), 3u);
    for (const recordedEvent_t& ev : events.Events()) {
        EXPECT_EQ(ev.code, RDR_CHANGE_EQUIP);
        // Word() takes byte offsets into the 16-byte event: 4 holds zero, 8 the unit's id and 12
        // the id of the equipment to show.
        EXPECT_EQ(ev.length, 16u);
        EXPECT_EQ(ev.Word(4), 0u);
        EXPECT_EQ(ev.Word(8), U().GetUnitUnit().GetFullId());
    }
    EXPECT_EQ(events.Events()[0].Word(12), ground.GetFullId());
    EXPECT_EQ(events.Events()[1].Word(12), air.GetFullId());
    EXPECT_EQ(events.Events()[2].Word(12), U().GetUnitEquip().GetFullId());
    // ForceMounted changes the bit silently.
    EXPECT_EQ(U().ForceMounted(0), 1);
    EXPECT_EQ(U().GetUnitInfo(infoMounted), 0);
    // The value 3 is refused, and the count still standing at three shows that neither
    // ForceMounted call raised an event.
    EXPECT_EQ(U().ForceMounted(3), 0);
    EXPECT_EQ(events.Count(), 3u);
}

TEST_F(UnitTest, VisibleStateFollowsTheViewingSide) {
    struct Case {
        side_e viewing;
        signed char hiddenOn;
        signed char seen;
        uint32_t shown;
    };
    // The unit belongs to side0. It is reported as not shown in one combination only: the other
    // side is viewing, hiding is on and the unit is unseen. Changing any one of these, as the
    // other three rows do, gives 1.
    const Case cases[] = {
        {side1, 1, 1, 1},
        {side1, 1, 0, 0},
        {side0, 1, 0, 1},
        {side1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Access().GameInfo()->SetViewingSide(c.viewing);
        Access().Settings()->SetHiddenOnYN(c.hiddenOn);
        eventRecorder_c events;
        U().SetUnitInfo(infoSeen, c.seen);
        // One event is expected even in the last two rows, where the seen bit is already clear and
        // is cleared again. The shown value also depends on the viewing side and the setting, so
        // an unchanged bit does not mean an unchanged picture.
        ASSERT_EQ(events.Count(), 1u);
        EXPECT_EQ(events.Events()[0].code, RDR_SET_VISIBLE_STATE);
        EXPECT_EQ(events.Events()[0].Word(8), U().GetUnitUnit().GetFullId());
        EXPECT_EQ(events.Events()[0].Word(12), c.shown);
    }
}

TEST_F(UnitTest, CheckedSetters) {
    unit_c& u = U();
    // Strength starts below its maximum of 10, so the accepted write of 10 is a real change and 11
    // is the first value over the limit.
    u.m_maxStrength = 10;
    u.m_strength = 6;
    u.m_aiStatus = 0;
    Access().ScenInfo()->m_battleGroups[3].side = 0;
    Access().ScenInfo()->m_battleGroups[4].side = 1;
    // Equipment 30 is made live while 31 is left inactive, which gives the equipment setter one id
    // to accept and one to refuse.
    stateBuilder_c().Equipment(30, 2);
    const objectID_c inactiveEquip = quorGetPointer_c::EquipId(31);
    const objectID_c typeZero(0x0012345Cu);  // type field 0, other bits set
    struct Case {
        const char* what;
        signed char result;
        signed char want;
    };
    // The setters run while this table is being built, and a braced list is evaluated from top to
    // bottom, so the order of rows is part of the test. Suppression 10 is accepted only because an
    // earlier row raised the strength from 6 to 10, and battle group 3 is refused until the row
    // with AI status 3 has run. Moving a row can change the results of those below it.
    const Case cases[] = {
        {"strength above max", u.SetUnitStrength(11), 0},
        {"strength at max", u.SetUnitStrength(10), 1},
        {"suppression above strength", u.SetUnitSuppression(11), 0},
        {"suppression at strength", u.SetUnitSuppression(10), 1},
        {"max strength 18", u.SetMaxStrength(18), 0},
        {"max strength 17", u.SetMaxStrength(17), 1},
        {"location off the map", u.SetUnitLocation(Hex(1, 33)), 0},
        {"location past the columns", u.SetUnitLocation(Hex(39, 0)), 0},
        {"location on the map", u.SetUnitLocation(Hex(0, 33)), 1},
        {"inactive equipment", u.SetUnitEquip(inactiveEquip), 0},
        {"live equipment", u.SetUnitEquip(quorGetPointer_c::EquipId(30)), 1},
        {"type-0 equipment", u.SetUnitEquip(typeZero), 1},
        {"unused player", u.SetUnitPlayer(quorGetPointer_c::PlayerId(2)), 0},
        {"player in use", u.SetUnitPlayer(quorGetPointer_c::PlayerId(0)), 1},
        {"inactive leader", u.SetUnitLeader(quorGetPointer_c::LeaderId(100), 0), 0},
        {"inactive leader, refuge", u.SetUnitLeader(quorGetPointer_c::LeaderId(100), 1), 0},
        {"active leader", u.SetUnitLeader(quorGetPointer_c::LeaderId(0), 0), 1},
        {"another unit's id", u.SetUnitUnit(quorGetPointer_c::UnitId(1), 0), 0},
        {"own id", u.SetUnitUnit(quorGetPointer_c::UnitId(0), 0), 1},
        {"mission 6", u.SetAiMission(static_cast<aiMission_e>(6)), 0},
        {"mission 5", u.SetAiMission(static_cast<aiMission_e>(5)), 1},
        {"activation 4", u.SetAiActivation(static_cast<activation_e>(4)), 0},
        {"activation 3", u.SetAiActivation(static_cast<activation_e>(3)), 1},
        {"focus off the map", u.SetAiFocus(Hex(-1, 0)), 0},
        {"battle group while not in one", u.SetAiBattleGroup(3), 0},
        {"AI status 3", u.SetAiUnitStatus(aiStatus3InBattleGroup), 1},
        {"battle group of the other side", u.SetAiBattleGroup(4), 0},
        {"battle group 40", u.SetAiBattleGroup(40), 0},
        {"battle group of the own side", u.SetAiBattleGroup(3), 1},
        {"status 5", u.SetUnitStatus(static_cast<status_e>(5)), 0},
    };
    // Nothing is called here any more; the loop compares results already stored, and the row's
    // text tells which setter failed.
    for (const Case& c : cases) EXPECT_EQ(c.result, c.want) << c.what;
    // The last accepted write must be what remains: the type-0 id replaced equipment 30, battle
    // group 3 outlived the refusals of 4 and 40, and the refused status 5 left the unit on the
    // map.
    EXPECT_EQ(u.GetUnitEquip(), typeZero);
    EXPECT_EQ(u.GetAiBattleGroup(), 3);
    EXPECT_EQ(u.GetUnitStatus(), statusOnMap);
}

TEST_F(UnitTest, AiStatusAndBattleGroupReadSafely) {
    EXPECT_EQ(U().SetAiUnitStatus(static_cast<aiStatus_e>(7)), 0);
    EXPECT_EQ(U().m_aiStatus, 1);
    // Written past the setter to plant a value it should not let in. The getters then fall back
    // instead of passing it on: status -3 reads as 1 and battle group 45 as 0, while a valid
    // status 2 reads as itself.
    U().m_aiStatus = -3;
    EXPECT_EQ(U().GetAiUnitStatus(), 1);
    U().m_aiStatus = 2;
    EXPECT_EQ(U().GetAiUnitStatus(), 2);
    U().m_aiBattleGroup = 45;
    EXPECT_EQ(U().GetAiBattleGroup(), 0);
}

TEST_F(UnitTest, MaxStrengthByRarityDifficultyAndPower) {
    struct Case {
        int kit;  // -1: not in any kit
        bool harder;
        bool power6;
        unsigned char want;
    };
    // The kit row gives the base: 15, 12, 10, 10 and 8 for rows 0 to 4, and 10 for rows 5 and 8 or
    // no kit at all. The harder setting and leader power 6 add 2 each, so row 1 with both gives 12
    // + 4 = 16. Row 0 with both would give 19 and is held at 17, the same top that SetMaxStrength
    // accepts.
    const Case cases[] = {
        {0, false, false, 15}, {1, false, false, 12}, {2, false, false, 10}, {3, false, false, 10},
        {4, false, false, 8},  {5, false, false, 10}, {8, false, false, 10}, {-1, false, false, 10},
        {4, true, false, 10},  {4, false, true, 10},  {1, true, true, 16},   {0, true, true, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kit);
        player_c& p = PlayerAt(0);
        // All kits are emptied first, since an id left over from an earlier row could be found
        // instead of the one placed below.
        for (auto& row : p.m_kitEquip)
            for (objectID_c& id : row) id = objectID_c();
        if (c.kit >= 0) p.m_kitEquip[c.kit][2] = U().GetUnitEquip();
        // The rarity is the number of the kit row that holds the unit's equipment, or 9 when none
        // does.
        EXPECT_EQ(U().GetUnitEquipRarity(), c.kit >= 0 ? c.kit : 9);
        Access().GameInfo()->m_modifiers[7][0] = c.harder ? adjustHarder : adjustNeutral;
        LeaderAt(0).m_specialPower = static_cast<leaderPowers_e>(c.power6 ? 6 : 0);
        EXPECT_EQ(U().DetermineMaxStrength(), c.want);
        EXPECT_EQ(U().GetMaxStrength(), c.want);
    }
}

TEST_F(UnitTest, FiringRangeTable) {
    struct Case {
        const char* what;
        int equipClass;
        unsigned char range;
        moveMedium_e medium;
        int special;
        int classPower;
        uint32_t info;
        uint32_t command;
        side_e activeSide;
        unsigned char want;
    };
    const uint32_t mounted = unit_c::InfoBit(infoMounted);
    const uint32_t carried = unit_c::InfoBit(infoAirTransported);
    const uint32_t e0 = 1u << 24;
    const uint32_t slot4Given = 1u << 13;
    // Power 26 lifts a short range to 2 but adds nothing from 2 upwards, whereas class power 6
    // adds 1. Class 7 at the ground comes to 2 from a range of 5 or 3, whatever bonus the row
    // offers. Being mounted or carried overrides everything: a range of 4 with both powers still
    // gives 1.
    const Case cases[] = {
        {"range 0 counts as 1", 2, 0, mediumGround, 0, 0, 0, 0, side0, 1},
        {"plain range", 2, 3, mediumGround, 0, 0, 0, 0, side0, 3},
        {"air unit at the ground", 8, 3, mediumGround, 0, 0, 0, 0, side0, 0},
        {"air unit at air", 8, 3, mediumAir, 0, 0, 0, 0, side0, 3},
        {"power 26 below 2", 2, 1, mediumGround, 26, 0, 0, 0, side0, 2},
        {"power 26 from 2", 2, 2, mediumGround, 26, 0, 0, 0, side0, 2},
        {"class power 6", 2, 2, mediumGround, 0, 6, 0, 0, side0, 3},
        {"class 7 at the ground", 7, 5, mediumGround, 0, 6, 0, 0, side0, 2},
        {"careful position", 7, 3, mediumAir, 0, 0, 0, e0, side0, 4},
        {"early warning, own turn", 7, 3, mediumAir, 0, 0, 0, slot4Given, side0, 3},
        {"early warning, enemy turn", 7, 3, mediumAir, 0, 0, 0, slot4Given, side1, 4},
        {"early warning at the ground", 7, 3, mediumGround, 0, 0, 0, slot4Given, side1, 2},
        {"mounted", 2, 4, mediumGround, 26, 6, mounted, 0, side0, 1},
        {"carried by air", 2, 4, mediumAir, 0, 0, carried, 0, side0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        equipment_c& e = EquipAt(21);
        e.m_class = static_cast<equipClassType_e>(c.equipClass);
        e.m_firingRange = c.range;
        leader_c& l = LeaderAt(0);
        // The leader takes the equipment's class because the powers of a leader of another class
        // do not count; without this line the bonus rows would show the plain range.
        l.m_class = e.m_class;
        l.m_specialPower = static_cast<leaderPowers_e>(c.special);
        l.m_classPower = static_cast<leaderClassPower_e>(c.classPower);
        // Whole words are replaced, not single bits, so no info or command of the previous row
        // survives into this one.
        U().m_unitInfo = c.info;
        U().m_command[0] = c.command;
        // The unit is on side0, so side1 being active makes it the enemy's turn. That alone turns
        // the early warning range from 3 into 4.
        Access().GameInfo()->SetActiveSide(c.activeSide);
        EXPECT_EQ(U().GetEquipFireRange(c.medium), c.want);
    }
}

TEST_F(UnitTest, SpottingRangeAndProfileTable) {
    struct Case {
        const char* what;
        int equipClass;
        unsigned char spot;
        int special;
        int classPower;
        uint32_t info;
        uint32_t command;
        unsigned char wantSpot;
        unsigned char wantProfile;
    };
    const uint32_t e0 = 1u << 24, e1 = 1u << 25;
    const uint32_t carried = unit_c::InfoBit(infoAirTransported);
    // The plain answers are spotting 2 and profile 4. Bit 24 of the command word means something
    // different for each class: it raises spotting to 4 for class 1 and to 6 for class 8, but for
    // class 4 it raises the profile to 6. A spotting range of 0 stays 0 even with power 13 and
    // class power 3, so bonuses never give sight to equipment that has none.
    const Case cases[] = {
        {"plain", 2, 2, 0, 0, 0, 0, 2, 4},
        {"no spotting stays none", 2, 0, 13, 3, 0, 0, 0, 4},
        {"class power 3", 2, 2, 0, 3, 0, 0, 4, 4},
        {"class power 7", 2, 2, 0, 7, 0, 0, 3, 4},
        {"power 13", 2, 2, 13, 0, 0, 0, 3, 4},
        {"patrol", 1, 2, 0, 0, 0, e0, 4, 4},
        {"eagle eye", 8, 2, 0, 0, 0, e0, 6, 4},
        {"power 19", 2, 2, 19, 0, 0, 0, 2, 6},
        {"camouflage of class 1", 1, 2, 0, 0, 0, e1, 2, 6},
        {"camouflage of class 4", 4, 2, 0, 0, 0, e0, 2, 6},
        {"carried by air: no leader powers", 2, 2, 19, 3, carried, 0, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        equipment_c& e = EquipAt(21);
        e.m_class = static_cast<equipClassType_e>(c.equipClass);
        e.m_spottingRange = c.spot;
        leader_c& l = LeaderAt(0);
        l.m_class = e.m_class;
        l.m_specialPower = static_cast<leaderPowers_e>(c.special);
        l.m_classPower = static_cast<leaderClassPower_e>(c.classPower);
        U().m_unitInfo = c.info;
        U().m_command[0] = c.command;
        EXPECT_EQ(U().GetUnitSpotRange(), c.wantSpot);
        EXPECT_EQ(U().GetUnitProfile(), c.wantProfile);
    }
    // Without equipment the profile keeps its plain value of 4, while the spotting range drops to
    // 0.
    U().m_equipId = objectID_c();
    EXPECT_EQ(U().GetUnitProfile(), 4);
    EXPECT_EQ(U().GetEquipSpotRange(), 0);
}

TEST_F(UnitTest, AttributeDamageCountsBitsInEachRange) {
    equipment_c& e = EquipAt(21);
    e.m_attributes[0] = 3;
    e.m_attributes[1] = 2;
    U().m_attributesHit = 0b11010;
    // Bits 0..2 hold attribute 0 (bit 1 set), bits 3..4 attribute 1 (both).
    EXPECT_EQ(U().GetNumDamagedAttribute(attribMove), 1);
    EXPECT_EQ(U().GetNumDamagedAttribute(attribFire), 2);
    EXPECT_EQ(U().GetNumOkayAttribute(attribMove), 2);
    EXPECT_EQ(U().GetNumOkayAttribute(attribFire), 0);
    // Three bits are set among 3 + 2 = 5 points, which makes 60 percent.
    EXPECT_EQ(U().GetPercentageOfAttributesDamaged(), 60);
    // The combat forms count in the mask they are given, not in the unit's own hits: 0b00111
    // damages all three points of attribute 0 and leaves both points of attribute 1 whole.
    EXPECT_EQ(U().GetNumDamagedAttributeCombat(0b00111, attribMove), 3);
    EXPECT_EQ(U().GetNumOkayAttributeCombat(0b00111, attribFire), 2);
    // There are attributes 0 and 1 only; index 2 answers 0.
    EXPECT_EQ(U().GetNumDamagedAttribute(2), 0);

    // FixAttribute works on the word behind the pointer, here a copy. One call clears the
    // attribute's whole range, 0b11010 to 0b00010, and it returns 1 only if there was damage to
    // clear, so the second call gives 0.
    unsigned short hits = U().m_attributesHit;
    EXPECT_EQ(U().FixAttribute(&hits, attribFire), 1);
    EXPECT_EQ(hits, 0b00010);
    EXPECT_EQ(U().FixAttribute(&hits, attribFire), 0);
    EXPECT_EQ(U().FixAttribute(&hits, attribMove), 1);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(U().FixAttribute(nullptr, attribMove), 0);

    // With no status both counts are 0, so damaged and okay points no longer add up to the
    // equipment's points.
    U().m_status = statusNone;
    EXPECT_EQ(U().GetNumDamagedAttribute(attribFire), 0);
    EXPECT_EQ(U().GetNumOkayAttribute(attribMove), 0);
}

TEST_F(UnitTest, AttributeRangesStayInsideTheWord) {
    equipment_c& e = EquipAt(21);
    // No points at all: no division by zero.
    e.m_attributes[0] = 0;
    e.m_attributes[1] = 0;
    U().m_attributesHit = 0xFFFF;
    EXPECT_EQ(U().GetPercentageOfAttributesDamaged(), 0);
    // 15 + 15 points: attribute 1 has only bit 15 in the 16-bit word.
    e.m_attributes[0] = 15;
    e.m_attributes[1] = 15;
    EXPECT_EQ(U().GetNumDamagedAttribute(attribMove), 15);
    EXPECT_EQ(U().GetNumDamagedAttribute(attribFire), 1);
    EXPECT_EQ(U().GetNumOkayAttribute(attribFire), 14);
    // Hits that fit in the word are set against all the points: (15 + 1) of 30 is 53.3, cut to 53.
    EXPECT_EQ(U().GetPercentageOfAttributesDamaged(), 53);
    // With 200 points attribute 0 covers the whole word and attribute 1 would start at bit 200.
    // The range must be cut before any shift, since shifting by more than the width is undefined
    // in C++. So attribute 1 has nothing to count or fix, and fixing attribute 0 clears all 16
    // bits.
    e.m_attributes[0] = 200;
    EXPECT_EQ(U().GetNumDamagedAttribute(attribFire), 0);
    unsigned short hits = 0xFFFF;
    EXPECT_EQ(U().FixAttribute(&hits, attribFire), 0);
    EXPECT_EQ(U().FixAttribute(&hits, attribMove), 1);
    EXPECT_EQ(hits, 0);
    // A unit without equipment has no ranges at all, so even a full hit word counts as no damage.
    U().m_equipId = objectID_c();
    EXPECT_EQ(U().GetNumDamagedAttribute(attribMove), 0);
    EXPECT_EQ(U().GetPercentageOfAttributesDamaged(), 0);
}

TEST_F(UnitTest, AmmunitionInHalfRounds) {
    // The member counts half rounds and the reading rounds up: 7 halves are 4 rounds, so a last
    // half still shows as a round.
    U().m_ammo = 7;
    EXPECT_EQ(U().GetCurAmmo(), 4);
    U().m_ammo = 0;
    EXPECT_EQ(U().GetCurAmmo(), 0);
    equipment_c& e = EquipAt(21);
    e.m_maxAmmo = 6;
    U().FillCurAmmo();
    EXPECT_EQ(U().GetUnitAmmo(), 12);
    // Power 31 brings the maximum from 6 to 10 rounds, which a refill stores as 20 halves. The
    // power stays set for the check below.
    LeaderAt(0).m_specialPower = static_cast<leaderPowers_e>(31);
    EXPECT_EQ(U().GetModifiedMaxAmmo(), 10);
    U().FillCurAmmo();
    EXPECT_EQ(U().GetUnitAmmo(), 20);
    // A maximum past 127 rounds is held at the byte's top.
    e.m_maxAmmo = 200;
    U().FillCurAmmo();
    EXPECT_EQ(U().GetUnitAmmo(), 255);
}

TEST_F(UnitTest, RefillResetsTheLowAmmunitionMarkOnlyForTheViewingSide) {
    struct Case {
        int equipClass;
        side_e viewing;
        unsigned char ammo;
        bool event;
    };
    // The unit is on side0 and its mark is reset only when that side is viewing. The limit lies
    // between 2 and 3 halves: 2 is one round and raises the event, 3 already reads as two rounds
    // and does not. Class 1 raises none even when empty.
    const Case cases[] = {
        {2, side0, 2, true}, {2, side0, 3, false}, {1, side0, 0, false}, {2, side1, 0, false}, {2, sideNone, 0, false},
    };
    for (const Case& c : cases) {
        EquipAt(21).m_class = static_cast<equipClassType_e>(c.equipClass);
        EquipAt(21).m_maxAmmo = 4;
        Access().GameInfo()->m_viewingSide = c.viewing;
        U().m_ammo = c.ammo;
        eventRecorder_c events;
        U().FillCurAmmo();
        ASSERT_EQ(events.Count(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(events.Events()[0].code, RDR_CHANGE_AMMO_STATE);
            EXPECT_EQ(events.Events()[0].Word(8), U().GetUnitUnit().GetFullId());
            EXPECT_EQ(events.Events()[0].Word(12), kAmmoFull);
        }
        // The refill itself happens in each row, event or not: 4 rounds are 8 halves.
        EXPECT_EQ(U().GetUnitAmmo(), 8);
    }
}

TEST_F(UnitTest, WhatTheUnitIsByClass) {
    struct Case {
        int equipClass;
        signed char air, concentration, checkLos;
    };
    // Columns are class, air, concentration and line-of-sight check. Classes 8 and 9 are the air
    // units; class 3 is the one ground class here that need not check, and class 0 must.
    const Case cases[] = {{1, 0, 1, 1}, {3, 0, 1, 0}, {5, 0, 0, 1},  {7, 0, 1, 1},
                          {8, 1, 0, 0}, {9, 1, 0, 0}, {10, 0, 0, 1}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipClass);
        EquipAt(21).m_class = static_cast<equipClassType_e>(c.equipClass);
        EXPECT_EQ(U().IsAirUnitYN(), c.air);
        // No transport is in use in these rows, so the wider question gives the same answer as the
        // class alone.
        EXPECT_EQ(U().IsAirUnitOrTransportYN(), c.air);
        EXPECT_EQ(U().IsConcentrationUnitYN(), c.concentration);
        EXPECT_EQ(U().MustICheckLOSYN(), c.checkLos);
    }
    EquipAt(21).m_class = static_cast<equipClassType_e>(2);
    // Class 2 is not an air class, so it is the transport bit that makes the unit ignore
    // screening.
    U().SetUnitInfo(infoAirTransported, 1);
    EXPECT_EQ(U().IgnoreScreeningYN(), 1);
}

TEST_F(UnitTest, LeaderQuestions) {
    leader_c& l = LeaderAt(0);
    l.m_specialPower = static_cast<leaderPowers_e>(33);
    l.m_classPower = static_cast<leaderClassPower_e>(4);
    EXPECT_EQ(U().WhatLevelIsUnitLeader(), 5);
    // class0None asks for no particular class, but the leader must still match the unit's own
    // equipment; the same question gives 0 further down once the leader's class is changed.
    EXPECT_EQ(U().DoesUnitAndLeaderMatchClassYN(class0None), 1);
    EXPECT_EQ(U().DoesUnitAndLeaderMatchClassYN(static_cast<equipClassType_e>(2)), 1);
    EXPECT_EQ(U().DoesUnitAndLeaderMatchClassYN(class1Infantry), 0);
    EXPECT_EQ(U().HasLeaderClassPowerYN(classPower4DigIn), 1);
    EXPECT_EQ(U().HasLeaderSpecialPowerYN(power33NightDrop), 1);
    // Carried by air: the powers are silent, the night drop still counts.
    U().ForceMounted(0);
    U().m_unitInfo |= unit_c::InfoBit(infoAirTransported);
    EXPECT_EQ(U().HasLeaderClassPowerYN(classPower4DigIn), 0);
    EXPECT_EQ(U().HasLeaderSpecialPowerYN(power33NightDrop), 0);
    EXPECT_EQ(U().HasLeaderNightDropPowerYN(), 1);
    // A leader of another class counts for nothing.
    l.m_class = class1Infantry;
    EXPECT_EQ(U().HasLeaderNightDropPowerYN(), 0);
    EXPECT_EQ(U().DoesUnitAndLeaderMatchClassYN(class0None), 0);
    EXPECT_EQ(U().IsAuxUnitYN(), 0);
    l.m_flags |= leader_c::flagAux;
    // The leader is still of the wrong class here, so this answer depends on the flag and not on a
    // match.
    EXPECT_EQ(U().IsAuxUnitYN(), 1);
    l.m_flags = 0;  // inactive
    EXPECT_EQ(U().IsAuxUnitYN(), 0);
    EXPECT_EQ(U().WhatLevelIsUnitLeader(), 0);
}

TEST_F(UnitTest, OwnerQuestions) {
    EXPECT_EQ(U().GetUnitSide(), side0);
    EXPECT_EQ(U().ComputerUnitYN(), 0);
    EXPECT_EQ(U().GetMyColor(), 1);
    MakeUnit(1, 21, 1, Hex(9, 9));
    EXPECT_EQ(UnitAt(1).GetUnitSide(), side1);
    EXPECT_EQ(UnitAt(1).ComputerUnitYN(), 1);
    EXPECT_EQ(UnitAt(1).GetMyColor(), 0);
    // An empty player id leaves the unit without an owner: the side becomes sideNone and the
    // colour falls back to 0.
    U().m_playerId = objectID_c();
    EXPECT_EQ(U().GetUnitSide(), sideNone);
    EXPECT_EQ(U().GetMyColor(), 0);
}

TEST_F(UnitTest, HiddenAndTransport) {
    EXPECT_EQ(U().IsUnitHiddenYN(), 1);
    U().m_unitInfo = unit_c::InfoBit(infoSeen);
    EXPECT_EQ(U().IsUnitHiddenYN(), 0);
    Access().Settings()->SetHiddenOnYN(0);
    U().m_unitInfo = 0;
    EXPECT_EQ(U().IsUnitHiddenYN(), 0);
    EXPECT_EQ(U().GetTransportID().GetFullId(), 0u);
    U().ForceMounted(1);
    EXPECT_EQ(U().GetTransportID(), EquipAt(21).GetTransportID(0, side0));
    // Both bits are set now, and the air transport takes precedence over the ground one.
    U().m_unitInfo |= unit_c::InfoBit(infoAirTransported);
    EXPECT_EQ(U().GetTransportID(), EquipAt(21).GetTransportID(1, side0));
}

TEST_F(UnitTest, CopyKeepsTheReservedBytes) {
    U().m_reserved[0] = 1;
    unit_c other = U();
    other.m_strength = 9;
    // The source gets a different reserved byte, because the copy made above carries a 1 as well
    // and a plain member-for-member copy would then pass unnoticed.
    other.m_reserved[0] = 7;
    other.m_location = Hex(3, 4);
    U().CopyUnitObject(&other);
    EXPECT_EQ(U().GetUnitStrength(), 9);
    EXPECT_EQ(U().GetUnitLocation(), Hex(3, 4));
    EXPECT_EQ(U().m_reserved[0], 1);
}

}  // namespace
