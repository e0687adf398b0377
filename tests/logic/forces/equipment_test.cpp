/*
 * Checks the equipment record: its defaults, the range checks of its setters, the display scale,
 * the choice of transport, and the 64-byte form it takes in a file. Most tests work on a local
 * record, but those on transport copying and table loading go through the shared equipment table,
 * which the fixture resets first. One helper builds a record with distinct bytes for both the
 * layout test and the copy test. A test that writes a memory file must rewind it before loading,
 * as reading goes on from the current position.
 */
#include <gtest/gtest.h>

#include "equipment_c.h"
#include "fileField.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"

namespace {

class EquipmentTest : public ::testing::Test {
protected:
    // The table is shared between tests, so an active slot left by one could show up in another;
    // the file test, for one, expects slot 4 to be empty.
    void SetUp() override { stateBuilder_c().ResetAll(); }
};

// Later tests lean on these defaults: a refused move attribute leaves 3, and an infantry record
// without an active transport keeps its attack and close combat of 10.
TEST_F(EquipmentTest, ConstructedRecordHoldsTheDefaults) {
    equipment_c e;
    EXPECT_EQ(e.GetFlags(), 0u);
    EXPECT_EQ(e.GetEquipClass(), 1);
    EXPECT_EQ(e.GetAttribute(0), 3);
    EXPECT_EQ(e.GetAttribute(1), 3);
    EXPECT_EQ(e.GetAttack(0), 10);
    EXPECT_EQ(e.GetAttack(1), 5);
    EXPECT_EQ(e.GetAttack(2), 1);
    EXPECT_EQ(e.GetDefense(2), 10);
    EXPECT_EQ(e.GetCloseCombat(), 10);
    EXPECT_EQ(e.GetProfile(), 2);
    EXPECT_EQ(e.GetMoveMode(), 1);
    EXPECT_EQ(e.GetMaxMove(), 8);
    EXPECT_EQ(e.GetMaxAmmo(), 100);
    EXPECT_EQ(e.GetNation(), 4);
    EXPECT_EQ(e.GetYearAvail(), 0);
}

TEST_F(EquipmentTest, SettersCheckTheirRanges) {
    equipment_c e;
    struct Case {
        const char* what;
        signed char result;
        signed char want;
    };
    // The setters run while this array is built, in the order written, and all on the same record.
    // Each returns 1 if it took the value and 0 if it refused it. Names and descriptions are
    // checked by the kind of ID: a name must be an equipment ID with idStrName, though an empty ID
    // is also taken.
    const Case cases[] = {
        {"year 19", e.SetYearAvail(19), 0},
        {"year 49", e.SetYearAvail(49), 0},
        {"year 20", e.SetYearAvail(20), 1},
        {"year 48", e.SetYearAvail(48), 1},
        {"month 0", e.SetMonthAvail(0), 0},
        {"month 13", e.SetMonthAvail(13), 0},
        {"month 12", e.SetMonthAvail(12), 1},
        {"class 0", e.SetEquipClass(static_cast<equipClassType_e>(0)), 0},
        {"class 12", e.SetEquipClass(static_cast<equipClassType_e>(12)), 0},
        {"class 11", e.SetEquipClass(static_cast<equipClassType_e>(11)), 1},
        {"attribute 16", e.SetAttribute(attribMove, 16), 0},
        {"attribute index 2", e.SetAttribute(static_cast<attributes_e>(2), 1), 0},
        {"attribute 15", e.SetAttribute(attribFire, 15), 1},
        {"attack index 3", e.SetAttack(static_cast<targetType_e>(3), 1), 0},
        {"attack 255", e.SetAttack(targetAir, 255), 1},
        {"defence type 3", e.SetDefenseType(static_cast<targetType_e>(3)), 0},
        {"move mode 5", e.SetMoveMode(static_cast<moveMode_e>(5)), 0},
        {"move mode 4", e.SetMoveMode(static_cast<moveMode_e>(4)), 1},
        {"nation 6", e.SetNation(static_cast<countries_e>(6)), 0},
        {"nation 0", e.SetNation(static_cast<countries_e>(0)), 1},
        {"flag 2", e.SetTowed(2), 0},
        {"flag 1", e.SetTowed(1), 1},
        {"name as description", e.SetName(objectID_c(XA, Equip, 0, 5, idStrSecond)), 0},
        {"description", e.SetDescription(objectID_c(XA, Equip, 0, 5, idStrSecond)), 1},
        {"name of a leader", e.SetName(objectID_c(XC, Leader, 0, 5, idStrName)), 0},
        {"name", e.SetName(objectID_c(XA, Equip, 0, 5, idStrName)), 1},
        {"no name", e.SetName(objectID_c()), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.want) << c.what;
    // A refused value must leave the field alone: 20 and then 48 were accepted for the year, so 48
    // remains, and the move attribute still has its default 3 after 16 was refused.
    EXPECT_EQ(e.GetYearAvail(), 48);
    EXPECT_EQ(e.GetMonthAvail(), 12);
    EXPECT_EQ(e.GetEquipClass(), 11);
    EXPECT_EQ(e.GetAttribute(attribMove), 3);
    EXPECT_EQ(e.GetAttribute(attribFire), 15);
    EXPECT_EQ(e.GetMoveMode(), 4);
    EXPECT_EQ(e.GetNation(), 0);
    EXPECT_EQ(e.IsTowedYN(), 1);
    // The getters answer 0 for an index outside the three entries instead of reading a
    // neighbouring field.
    EXPECT_EQ(e.GetAttack(7), 0);
    EXPECT_EQ(e.GetDefense(-1), 0);
}

TEST_F(EquipmentTest, DisplayScale) {
    struct Case {
        unsigned char value;
        unsigned char ground;
        unsigned char air;
    };
    // Both scales end at 20 but climb differently: 24 shows as 17 on the ground and 19 in the air,
    // and 26 as 19 and 20. The ground scale gets to 20 at 28, and 255 must not go beyond it.
    const Case cases[] = {{0, 0, 0},    {1, 1, 1},    {24, 17, 19}, {26, 19, 20},
                          {27, 19, 20}, {28, 20, 20}, {40, 20, 20}, {255, 20, 20}};
    for (const Case& c : cases) {
        equipment_c e;
        e.SetAttack(targetHard, c.value);
        e.SetAttack(targetSoft, c.value);
        e.SetDefense(fromGround, c.value);
        e.SetAttack(targetAir, c.value);
        e.SetDefense(fromAir, c.value);
        EXPECT_EQ(e.GetDisplayAttack(), c.ground) << int(c.value);
        EXPECT_EQ(e.GetDisplaySoftAttack(), c.ground) << int(c.value);
        EXPECT_EQ(e.GetDisplayDefense(), c.ground) << int(c.value);
        EXPECT_EQ(e.GetDisplayAirAttack(), c.air) << int(c.value);
        EXPECT_EQ(e.GetDisplayAirDefense(), c.air) << int(c.value);
    }
}

TEST_F(EquipmentTest, TransportTables) {
    struct Case {
        int nation;
        side_e side;
        int moveMode;
        signed char air;
        unsigned short transport;
    };
    // For nation 0 the side decides: mode 2 gives 7 for side0 and 19 for side1, and by air 6 and
    // 17, the same as nations 4 and 1. Nation 6 and the modes -1 and 9 are out of range and must
    // still yield a transport.
    const Case cases[] = {
        {0, side0, 2, 0, 7},  {0, side1, 2, 0, 19}, {0, sideNone, 0, 0, 18}, {6, side0, 0, 0, 5},  {1, side0, 0, 0, 18},
        {2, side0, 0, 0, 11}, {3, side1, 0, 0, 2},  {4, side1, 0, 0, 5},     {5, side1, 0, 0, 1},  {1, side1, 3, 0, 20},
        {2, side1, 4, 0, 16}, {4, side0, 3, 0, 13}, {1, side0, 1, 0, 19},    {2, side0, 2, 0, 15}, {3, side0, 9, 0, 3},
        {4, side0, -1, 0, 7}, {1, side0, 0, 1, 17}, {2, side0, 3, 1, 12},    {3, side1, 1, 1, 4},  {4, side1, 0, 1, 6},
        {5, side0, 0, 1, 4},  {0, side0, 0, 1, 6},  {0, side1, 0, 1, 17},
    };
    for (const Case& c : cases) {
        equipment_c e;
        // Written straight to the fields because SetNation refuses 6, which the table has to cope
        // with.
        e.m_nation = static_cast<countries_e>(c.nation);
        e.m_moveMode = static_cast<moveMode_e>(c.moveMode);
        // The target flag must have no influence, so each row is tried with it off and on.
        for (signed char target : {0, 1}) {
            e.SetTargetUnit(target);
            const objectID_c id = e.GetTransportID(c.air, c.side);
            EXPECT_EQ(id, objectID_c(XA, Equip, 0, c.transport, idStrObject))
                << "nation " << c.nation << " side " << int(c.side) << " mode " << c.moveMode << " air " << int(c.air);
        }
    }
}

TEST_F(EquipmentTest, CopyTransportEquipNeedsAnActiveTransport) {
    equipment_c& infantry = stateBuilder_c::EquipmentAt(30);
    infantry.m_nation = static_cast<countries_e>(1);
    infantry.m_moveMode = static_cast<moveMode_e>(0);
    // Slot 18 is what the transport table gives for nation 1, side0, move mode 0 on the ground.
    // The values set on it differ from each other, so one copied into the wrong field would show.
    equipment_c& truck = stateBuilder_c::EquipmentAt(18);
    truck.SetAttack(targetSoft, 1);
    truck.SetAttack(targetHard, 2);
    truck.SetAttack(targetAir, 3);
    truck.SetDefense(fromGround, 4);
    truck.SetCloseCombat(6);
    truck.SetDefenseType(targetHard);
    // The transport has its values but is not active yet, so the call returns 0 and must leave the
    // infantry's own values as they were.
    EXPECT_EQ(infantry.CopyTransportEquip(0, side0), 0);
    EXPECT_EQ(infantry.GetAttack(targetSoft), 10);
    EXPECT_EQ(infantry.GetCloseCombat(), 10);
    truck.SetActive(1);
    ASSERT_EQ(infantry.CopyTransportEquip(0, side0), 1);
    EXPECT_EQ(infantry.GetAttack(targetSoft), 1);
    EXPECT_EQ(infantry.GetAttack(targetAir), 3);
    EXPECT_EQ(infantry.GetDefense(fromGround), 4);
    EXPECT_EQ(infantry.GetCloseCombat(), 6);
    EXPECT_EQ(infantry.GetDefenseType(), targetHard);
    EXPECT_EQ(infantry.GetMaxMove(), 8);  // not a combat value
}

// A record whose every byte differs.
equipment_c DistinctRecord() {
    equipment_c e;
    e.m_flags = 0xF1E2D3C4u;
    e.m_name = objectID_c(0x24000024u);
    e.m_description = objectID_c(0x24000028u);
    // 77 lies outside the setter's range of 1 to 11, so the fields are written directly. Saving,
    // loading and copying must carry such values unchanged rather than check them.
    e.m_class = static_cast<equipClassType_e>(77);
    // From here each single-byte field holds its own offset in the saved record: attributes at 16
    // and 17, attack from 18, defence from 21, and so on up to 63. A field that is moved or left
    // out then shows at once.
    for (int i = 0; i < 2; ++i) e.m_attributes[i] = static_cast<unsigned char>(16 + i);
    for (int i = 0; i < 3; ++i) e.m_attack[i] = static_cast<unsigned char>(18 + i);
    for (int i = 0; i < 3; ++i) e.m_defense[i] = static_cast<unsigned char>(21 + i);
    e.m_closeCombat = 24;
    for (int i = 0; i < 3; ++i) e.m_unused25[i] = static_cast<unsigned char>(25 + i);
    e.m_defenseType = static_cast<targetType_e>(-2);
    e.m_firingRange = 32;
    e.m_spottingRange = 33;
    e.m_profile = 34;
    e.m_unused35 = 35;
    e.m_moveMode = static_cast<moveMode_e>(0x01020304);
    e.m_maxMove = 40;
    e.m_maxAmmo = 41;
    e.m_unused42[0] = 42;
    e.m_unused42[1] = 43;
    e.m_nation = static_cast<countries_e>(9);
    e.m_yearAvail = 48;
    e.m_monthAvail = 49;
    for (int i = 0; i < 14; ++i) e.m_unused50[i] = static_cast<unsigned char>(50 + i);
    return e;
}

TEST_F(EquipmentTest, RecordIsSixtyFourBytesAtItsOffsets) {
    const equipment_c e = DistinctRecord();
    memoryFile_c file;
    ASSERT_EQ(e.SaveEquipRecord(&file), 1);
    const std::vector<uint8_t>& b = file.Bytes();
    ASSERT_EQ(b.size(), 64u);
    // Numbers of four bytes are stored low byte first, so the flags begin with 0xC4. The defence
    // type of -2 appears as 0xFFFFFFFE, which shows that its sign survives.
    EXPECT_EQ(fileField::DecodeLE(&b[0], 4), 0xF1E2D3C4u);
    EXPECT_EQ(fileField::DecodeLE(&b[4], 4), 0x24000024u);
    EXPECT_EQ(fileField::DecodeLE(&b[8], 4), 0x24000028u);
    EXPECT_EQ(fileField::DecodeLE(&b[12], 4), 77u);
    EXPECT_EQ(fileField::DecodeLE(&b[28], 4), 0xFFFFFFFEu);
    EXPECT_EQ(fileField::DecodeLE(&b[36], 4), 0x01020304u);
    EXPECT_EQ(fileField::DecodeLE(&b[44], 4), 9u);
    for (int offset : {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 32, 33, 34, 35, 40, 41, 42, 43, 48, 49, 50, 63})
        EXPECT_EQ(b[offset], offset) << offset;
    file.Rewind();
    equipment_c back;
    ASSERT_EQ(back.LoadEquipRecord(&file), 1);
    memoryFile_c again;
    ASSERT_EQ(back.SaveEquipRecord(&again), 1);
    // Saving the loaded record again compares all 64 bytes, including those not checked one by one
    // above, so a field that loading drops would be found here.
    EXPECT_EQ(again.Bytes(), b);
}

TEST_F(EquipmentTest, CopyEquipRecordKeepsTheUnusedBytesAndFlagBits) {
    equipment_c from = DistinctRecord();
    equipment_c to;
    to.m_flags = 0x00000110u;  // unused bits 4 and 8
    to.m_unused50[0] = 0xAA;
    to.CopyEquipRecord(&from);
    // Only bits 0 to 3 and 5 to 7 come from the source; the target keeps its others. 0xF1E2D3C4 &
    // 0xEF is 0xC4, and with the target's 0x110 the result is 0x1D4.
    EXPECT_EQ(to.m_flags, (0xF1E2D3C4u & 0xEFu) | 0x110u);
    EXPECT_EQ(to.m_unused50[0], 0xAA);
    // The source holds 25 here, but the target keeps the 0 it was constructed with.
    EXPECT_EQ(to.m_unused25[0], 0);
    EXPECT_EQ(to.GetMaxAmmo(), 41);
    EXPECT_EQ(to.GetEquipClass(), 77);
    EXPECT_EQ(to.GetName(), from.GetName());
}

TEST_F(EquipmentTest, EquipmentFileFillsSlotsFromOneAndIgnoresRecordZeroAndAPartRecord) {
    memoryFile_c file;
    for (int i = 0; i < 4; ++i) {
        equipment_c e;
        e.SetActive(1);
        // The ammunition numbers the records, 10 to 13, so that slot i must show 10 + i and a
        // shift by one slot would be noticed.
        e.SetMaxAmmo(static_cast<unsigned char>(10 + i));
        ASSERT_EQ(e.SaveEquipRecord(&file), 1);
    }
    // Thirty bytes are less than a record of 64. Had they been loaded, they would have landed in
    // slot 4, which must stay empty.
    const std::vector<uint8_t> extra(30, 0xFF);
    file.WriteBytes(extra.data(), static_cast<uint32_t>(extra.size()));
    file.Rewind();
    // The result counts the whole records read, record 0 among them, although that one fills no
    // slot.
    EXPECT_EQ(equipment_c::LoadEquipmentTable(&file), 4u);
    quorGetPointer_c access;
    EXPECT_EQ(access.Equip(quorGetPointer_c::EquipId(0), 0), nullptr);
    for (unsigned short i = 1; i < 4; ++i) {
        const equipment_c* e = access.Equip(quorGetPointer_c::EquipId(i), 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetMaxAmmo(), 10 + i);
    }
    EXPECT_EQ(access.Equip(quorGetPointer_c::EquipId(4), 0), nullptr);
}

TEST_F(EquipmentTest, EquipmentFileReadsAtMostAThousandRecords) {
    // One record more than the limit: 1001 x 64 is 64064 bytes, and reading must stop at 64000
    // with the last record untouched. The records are all zero, so being counted does not depend
    // on being active.
    std::vector<uint8_t> bytes(64 * 1001, 0);
    memoryFile_c file(bytes);
    EXPECT_EQ(equipment_c::LoadEquipmentTable(&file), 1000u);
    EXPECT_EQ(file.Position(), 64000u);
}

}  // namespace
