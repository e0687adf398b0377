/*
 * Pins down a 32-bit object id: how its parts are packed, what the setters and comparisons look
 * at, and how it travels to and from a file. From the top the word holds 3 bits of owner, 5 of
 * type, 8 of group, 11 of id, 3 of string and 2 unused. The tests build ids from parts or from the
 * raw word and check one against the other, so a shifted field shows up in both directions.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kit/rules/memoryFile.h"
#include "objectID.h"
#include "quorGetPointer_c.h"

namespace {

struct PartsCase {
    idOwner_e owner;
    idType_e type;
    unsigned char group;
    unsigned short id;
    idString_e str;
    uint32_t raw;
};

TEST(ObjectIdTest, PartsPackIntoTheirBitFields) {
    // For {XA, Interface, 2, 14, idStrName} the top byte is 0x21, the group gives 0x02, and 14 x
    // 32 + 4 is 0x1C4, together 0x210201C4. The last row fills every field and leaves just the two
    // unused bits at 0.
    const PartsCase cases[] = {
        {Other, Invalid, 0, 0, idStrObject, 0u},
        {XC, Unit, 0, 0, idStrObject, 0x66000000u},
        {XC, Unit, 0, 59, idStrObject, 0x66000000u + 32u * 59},
        {XC, Player, 0, 3, idStrObject, 0x63000000u + 32u * 3},
        {XC, Leader, 0, 559, idStrName, 0x62000000u + 32u * 559 + 4},
        {XA, Equip, 0, 999, idStrObject, 0x24000000u + 32u * 999},
        {XA, Interface, 2, 14, idStrName, 0x210201C4u},
        {XG, Unused01, 255, 2047, static_cast<idString_e>(7), 0xFFFFFFFCu},
    };
    for (const PartsCase& c : cases) {
        objectID_c id(c.owner, c.type, c.group, c.id, c.str);
        EXPECT_EQ(id.GetFullId(), c.raw) << std::hex << c.raw;
        objectID_c back(c.raw);
        EXPECT_EQ(back.GetOwner(), c.owner);
        EXPECT_EQ(back.GetType(), c.type);
        EXPECT_EQ(back.GetGroup(), c.group);
        EXPECT_EQ(back.GetID(), c.id);
        EXPECT_EQ(back.GetString(), c.str);
        EXPECT_EQ(back.GetUnused(), 0u);
    }
}

TEST(ObjectIdTest, SettersMaskTheirValueAndKeepTheOtherFields) {
    objectID_c id(XC, Leader, 7, 100, idStrName);
    // The id field has 11 bits, so 2048 wraps to 0 without spilling into the group above it.
    id.SetID(2048);
    EXPECT_EQ(id.GetID(), 0);
    EXPECT_EQ(id.GetGroup(), 7);
    EXPECT_EQ(id.GetString(), idStrName);
    id.SetID(2047);
    EXPECT_EQ(id.GetID(), 2047);
    // Three bits are kept of the string part: 9 & 7 is 1.
    id.SetString(9);
    EXPECT_EQ(id.GetString(), 1);
    EXPECT_EQ(id.GetID(), 2047);
    id.SetGroup(255);
    EXPECT_EQ(id.GetGroup(), 255);
    EXPECT_EQ(id.GetType(), Leader);
    EXPECT_EQ(id.GetOwner(), XC);
}

TEST(ObjectIdTest, UnusedBitsAreClearedByConstructionAndKeptBySetIdByParts) {
    objectID_c id(0x00000003u);
    EXPECT_EQ(id.GetUnused(), 3u);
    id.SetIdByParts(XC, Unit, 0, 5, idStrObject);
    EXPECT_EQ(id.GetUnused(), 3u);
    const objectID_c built(XC, Unit, 0, 5, idStrObject);
    EXPECT_EQ(built.GetUnused(), 0u);
    // Both ids have the same parts but differ in the unused bits, and equality compares those as
    // well.
    EXPECT_FALSE(id == built);
    EXPECT_TRUE(id != built);
}

TEST(ObjectIdTest, EqualitySeesTheOwnerButTheAccessorDoesNot) {
    const objectID_c owner3(XC, Unit, 0, 4, idStrObject);
    const objectID_c owner0(Other, Unit, 0, 4, idStrObject);
    EXPECT_NE(owner3, owner0);
    quorGetPointer_c access;
    // The lookup ignores the owner, so two unequal ids reach the same unit.
    EXPECT_EQ(access.Unit(owner3, 1), access.Unit(owner0, 1));
    EXPECT_NE(access.Unit(owner3, 1), nullptr);
}

TEST(ObjectIdTest, LoadAndSaveMoveFourLittleEndianBytes) {
    memoryFile_c file;
    const objectID_c id(0x62000A24u);
    ASSERT_EQ(id.SaveObjectId(&file), 1);
    ASSERT_EQ(file.Bytes(), (std::vector<uint8_t>{0x24, 0x0A, 0x00, 0x62}));
    // Reading starts at the file position, so the file is rewound after the save.
    file.Rewind();
    objectID_c back;
    ASSERT_EQ(back.LoadObjectId(&file), 1);
    EXPECT_EQ(back, id);
}

TEST(ObjectIdTest, ShortTransfersFail) {
    memoryFile_c threeBytes(std::vector<uint8_t>{1, 2, 3});
    objectID_c id(0x12345678u);
    EXPECT_EQ(id.LoadObjectId(&threeBytes), 0);
    // A load that fails leaves the id as it was, with no partly read bytes in it.
    EXPECT_EQ(id.GetFullId(), 0x12345678u);
    memoryFile_c full;
    full.CutWritesAt(3);
    EXPECT_EQ(id.SaveObjectId(&full), 0);
    EXPECT_EQ(id.LoadObjectId(nullptr), 0);
}

TEST(ObjectIdTest, CoordinatePacksColumnInTheLowHalf) {
    static_assert(sizeof(coord_t) == 4);
    const coord_t hex{5, 7};
    uint32_t word;
    std::memcpy(&word, &hex, 4);
    // The row goes in the high half: 7 x 65536 + 5 is 0x00070005.
    EXPECT_EQ(word, 0x00070005u);
}

TEST(ObjectIdTest, TypeAndOwnerNamesFollowTheValues) {
    EXPECT_STREQ(IdTypeName(Leader), "Leader");
    // The number in an unused type's name is not its value: 11 is Unused21 and 31 is Unused01.
    EXPECT_STREQ(IdTypeName(11), "Unused21");
    EXPECT_STREQ(IdTypeName(31), "Unused01");
    EXPECT_STREQ(IdOwnerName(XC), "XC");
}

}  // namespace
