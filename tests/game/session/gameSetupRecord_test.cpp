// The game-setup record: its fields at their offsets, the campaign games'
// records, the modifier and leader-class mappings, and finding a machine's
// row.
#include <gtest/gtest.h>

#include <cstring>

#include "GameSetupRecord.h"
#include "littleEndian.h"
#include "quorGetPointer_c.h"

namespace {

struct field_t {
    uint32_t offset;
    unsigned width;
    uint32_t value;
};

uint32_t At(const std::array<uint8_t, 512>& bytes, uint32_t offset, unsigned width) {
    return littleEndian::DecodeLE(bytes.data() + offset, width);
}

}  // namespace

// Every field of a record lands at its offset with its width; every other
// byte is 0.
TEST(GameSetupRecord, EveryFieldAtItsOffset) {
    GameSetupRecord r;
    r.sequence = 0x11223344;
    for (int i = 0; i < gameSetup::kRows; ++i) {
        SessionPlayerRow& row = r.rows[i];
        row.sequence = 0x100 + i;
        row.dpID = 0xA0000000u + i;
        row.host = i == 0;
        row.active = 1;
        row.playerNumber = static_cast<uint8_t>(i + 1);
        row.slot = static_cast<uint8_t>(3 - i);
        row.secsPerLevel = static_cast<uint8_t>(10 + i);
        row.side = static_cast<uint32_t>(i % 3);
        row.computer = i == 1;
        for (int k = 0; k < 8; ++k) row.modifiers[k] = static_cast<uint32_t>((k + i) % 3);
        SetSetupPlayerName(row, i == 2 ? "A name of twenty-five char" : "Anna");
    }
    SetSetupFileName(r.block, "Ardennes_012345678");
    r.block.sequence = 0x55;
    r.block.fileTime2 = 0x01020304;
    r.block.fileTime1 = 0x05060708;
    r.block.gameMode = 2;
    r.block.save = 1;
    for (int k = 0; k < 7; ++k) r.block.modifiers[k] = static_cast<uint32_t>(k);
    r.seed = 0xCAFEBABE;
    auto bytes = EncodeGameSetupRecord(r);

    std::vector<field_t> fields = {{0, 4, 6},      {4, 4, 0x11223344},   {440, 4, 10},
                                   {444, 4, 0x55}, {464, 4, 0x01020304}, {468, 4, 0x05060708},
                                   {472, 4, 2},    {476, 1, 1},          {508, 4, 0xCAFEBABE}};
    for (int k = 0; k < 7; ++k) fields.push_back({480u + 4u * k, 4, static_cast<uint32_t>(k)});
    for (int i = 0; i < 4; ++i) {
        const uint32_t at = 8 + 108u * i;
        for (field_t f : std::initializer_list<field_t>{{0, 4, 7},
                                                        {4, 4, 0x100u + i},
                                                        {8, 4, 0xA0000000u + i},
                                                        {12, 1, i == 0 ? 1u : 0u},
                                                        {13, 1, 1},
                                                        {14, 1, static_cast<uint32_t>(i + 1)},
                                                        {15, 1, static_cast<uint32_t>(3 - i)},
                                                        {16, 1, static_cast<uint32_t>(10 + i)},
                                                        {20, 4, static_cast<uint32_t>(i % 3)},
                                                        {24, 1, i == 1 ? 1u : 0u}}) {
            fields.push_back({at + f.offset, f.width, f.value});
        }
        for (int k = 0; k < 8; ++k) fields.push_back({at + 28 + 4u * k, 4, static_cast<uint32_t>((k + i) % 3)});
    }
    std::vector<bool> covered(512, false);
    for (const field_t& f : fields) {
        SCOPED_TRACE(f.offset);
        EXPECT_EQ(At(bytes, f.offset, f.width), f.value);
        for (unsigned b = 0; b < f.width; ++b) covered[f.offset + b] = true;
    }
    // Names: "Anna" and the first 19 characters of the long one, terminated;
    // the file name's first 14 characters.
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 8 + 88), "Anna");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 8 + 2 * 108 + 88)), "A name of twenty-fi");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 448)), "Ardennes_01234");
    for (int i = 0; i < 4; ++i)
        for (unsigned b = 0; b < 20; ++b) covered[8 + 108u * i + 88 + b] = true;
    for (unsigned b = 0; b < 16; ++b) covered[448 + b] = true;
    for (uint32_t b = 0; b < 512; ++b) {
        if (!covered[b]) {
            EXPECT_EQ(bytes[b], 0) << "reserved byte " << b;
        }
    }
    // And back, field by field.
    GameSetupRecord back = DecodeGameSetupRecord(bytes.data());
    EXPECT_TRUE(EncodeGameSetupRecord(back) == bytes);
    EXPECT_EQ(back.rows[3].slot, 0);
    EXPECT_EQ(back.block.gameMode, 2u);
}

// The built-in campaign game and the quick campaign: mode 3, a new game, row
// 0 a human, row 1 the computer, all modifiers alike, the seed.
TEST(GameSetupRecord, TheCampaignGamesRecords) {
    for (uint32_t modifier : {1u, 0u}) {
        auto bytes = EncodeGameSetupRecord(MakeCampaignGameSetup(modifier, 777));
        EXPECT_EQ(At(bytes, 472, 4), 3u);
        EXPECT_EQ(At(bytes, 476, 1), 0u);
        EXPECT_EQ(At(bytes, 508, 4), 777u);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(At(bytes, 480 + 4u * k, 4), modifier);
        for (int i = 0; i < 4; ++i) {
            const uint32_t at = 8 + 108u * i;
            EXPECT_EQ(At(bytes, at + 13, 1), i < 2 ? 1u : 0u);
            EXPECT_EQ(At(bytes, at + 24, 1), i == 1 ? 1u : 0u);
            EXPECT_EQ(At(bytes, at + 8, 4), 0u);
            for (int k = 0; k < 8; ++k) EXPECT_EQ(At(bytes, at + 28 + 4u * k, 4), modifier);
        }
        EXPECT_EQ(bytes[448], 0);
    }
}

// Modifier values 0, 1, 2 become the adjustments 2, 1, 0; others none. A
// leader class v becomes v + 1 below 4, else v + 2.
TEST(GameSetupRecord, ModifierAndLeaderClassValues) {
    const struct {
        uint32_t value;
        bool set;
        difficultyAdjustment_e level;
    } modifiers[] = {
        {0, true, adjustHarder}, {1, true, adjustNeutral}, {2, true, adjustEasier}, {3, false, adjustNeutral}};
    for (auto c : modifiers) {
        difficultyAdjustment_e level = adjustNeutral;
        EXPECT_EQ(DifficultyAdjustmentOfSetupValue(c.value, &level), c.set);
        EXPECT_EQ(level, c.level);
    }
    const std::pair<uint32_t, equipClassType_e> classes[] = {
        {0, class1Infantry}, {3, class4AntiTank}, {4, class6Artillery}, {7, class9Bomber}};
    for (auto [value, equipClass] : classes) EXPECT_EQ(EquipClassOfLeaderClassValue(value), equipClass);
}

// A machine's row: the first with its id among the session's players.
TEST(GameSetupRecord, FindingAMachinesRow) {
    GameSetupRecord r;
    r.rows[0].dpID = 5;
    r.rows[1].dpID = 9;
    r.rows[2].dpID = 9;
    r.rows[3].dpID = 12;
    EXPECT_EQ(FindSetupRowOfMachine(r, 9, 4), 1);
    EXPECT_EQ(FindSetupRowOfMachine(r, 12, 3), -1);  // beyond the session's players
    EXPECT_EQ(FindSetupRowOfMachine(r, 12, 9), 3);
    EXPECT_EQ(FindSetupRowOfMachine(r, 7, 4), -1);
    EXPECT_EQ(PlayerOfSetupNumber(1), quorGetPointer_c::PlayerId(0));
    EXPECT_EQ(PlayerOfSetupNumber(4), quorGetPointer_c::PlayerId(3));
    EXPECT_EQ(PlayerOfSetupNumber(0).GetFullId(), 0u);
    EXPECT_EQ(PlayerOfSetupNumber(5).GetFullId(), 0u);
}

// The file name read back takes at most 14 characters, even from a field
// without its NUL.
TEST(GameSetupRecord, FileNamesAreBounded) {
    GameDataBlock block;
    std::memset(block.fileName, 'x', sizeof block.fileName);
    char name[15];
    GetSetupFileName(block, name);
    EXPECT_EQ(std::string(name), std::string(14, 'x'));
}
