// The unit, player and play-map records: exact sizes, byte-exact round trips
// of arbitrary bytes, field offsets, and refusal of a record one byte short.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/rules/memoryFile.h"
#include "playMap_c.h"
#include "player_c.h"
#include "unit_c.h"

namespace {

// Bytes that differ from position to position and are never all zero.
std::vector<uint8_t> Pattern(size_t size, uint8_t salt) {
    std::vector<uint8_t> bytes(size);
    // Because 37 is odd, a run of 256 positions takes each byte value once, and the XOR with the
    // block number makes the next run differ. With salt 5, positions 0 and 1 hold 5 and 42, and
    // position 256 holds 4 instead of 5 again, so a field that is swapped, shifted or dropped
    // shows in a comparison.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 37 + salt) ^ (i >> 8));
    return bytes;
}

// Reads four bytes with the lowest first, whatever the host's byte order. The top byte is widened
// before its shift, since a value of 0x80 or more shifted by 24 as an int would run into the sign
// bit. There is no range check: at + 3 must lie inside the vector.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(UnitRecordTest, RoundTripIsByteExactAt83Bytes) {
    std::vector<uint8_t> bytes = Pattern(unit_c::kRecordSize, 5);
    memoryFile_c in(bytes);
    unit_c u;
    ASSERT_EQ(u.LoadUnit(&in), 1);
    // The literal 83 pins the size on disk. A change that altered kRecordSize and the load code
    // together would still pass the round trip, but not this line.
    EXPECT_EQ(in.Position(), 83u);
    memoryFile_c out;
    ASSERT_EQ(u.SaveUnit(&out), 1);
    EXPECT_EQ(out.Bytes(), bytes);
}

TEST(UnitRecordTest, FieldsSitAtTheirDiskOffsets) {
    unit_c u;
    u.m_unitInfo = 0x11223344u;
    u.m_command[0] = 0xA1A2A3A4u;
    u.m_command[1] = 0xB1B2B3B4u;
    u.m_status = statusOnMap;
    u.m_strength = 12;
    u.m_suppression = 3;
    u.m_attributesHit = 0x0506;
    u.m_timesRefitted = 7;
    u.m_ammo = 9;
    u.m_entrenchLevel = 2;
    u.m_combats = 1;
    u.m_location = {10, 20};
    u.m_aiMission = 4;
    u.m_aiFocus = {-1, -1};
    u.m_aiActivation = 3;
    u.m_turnActivated = 6;
    u.m_aiStatus = 2;
    u.m_aiBattleGroup = 39;
    u.m_curMove = 8;
    u.m_replacementTurn = 5;
    u.m_maxStrength = 15;
    u.m_equipId = objectID_c(0xE0000001u);
    u.m_leaderId = objectID_c(0xE0000002u);
    u.m_playerId = objectID_c(0xE0000003u);
    u.m_ownId = objectID_c(0xE0000004u);
    u.m_reserved[11] = 0x77;
    memoryFile_c out;
    ASSERT_EQ(u.SaveUnit(&out), 1);
    const std::vector<uint8_t>& b = out.Bytes();
    ASSERT_EQ(b.size(), 83u);
    EXPECT_EQ(Word(b, 0), 0x11223344u);
    EXPECT_EQ(Word(b, 4), 0xA1A2A3A4u);
    EXPECT_EQ(Word(b, 8), 0xB1B2B3B4u);
    // The status is stored as a four-byte word and statusOnMap must stay 4; renumbering the
    // enumeration would change the meaning of stored records.
    EXPECT_EQ(Word(b, 12), 4u);
    EXPECT_EQ(b[16], 12);
    EXPECT_EQ(b[17], 3);
    // Two-byte values go low byte first: 0x0506 gives 06 at 18 and 05 at 19.
    EXPECT_EQ(b[18], 0x06);
    EXPECT_EQ(b[19], 0x05);
    EXPECT_EQ(b[20], 7);
    EXPECT_EQ(b[21], 9);
    EXPECT_EQ(b[22], 2);
    EXPECT_EQ(b[23], 1);
    // A location is one word with x in the low half and y in the high half, so {10, 20} becomes
    // 0x0014000A. The focus {-1, -1} below fills both halves with 0xFFFF.
    EXPECT_EQ(Word(b, 24), (20u << 16) | 10u);
    EXPECT_EQ(Word(b, 28), 4u);
    EXPECT_EQ(Word(b, 32), 0xFFFFFFFFu);
    EXPECT_EQ(Word(b, 36), 3u);
    EXPECT_EQ(b[40], 6);
    // Offsets 41 to 43 and 49 to 51 are not looked at here. The round trip test still covers them,
    // as it compares the whole record.
    EXPECT_EQ(Word(b, 44), 2u);
    EXPECT_EQ(b[48], 39);
    EXPECT_EQ(b[52], 8);
    EXPECT_EQ(b[53], 5);
    EXPECT_EQ(b[54], 15);
    // The ids start at 55, straight after the byte at 54 and on no four-byte boundary, so the
    // record cannot be mapped onto an ordinarily aligned structure.
    EXPECT_EQ(Word(b, 55), 0xE0000001u);
    EXPECT_EQ(Word(b, 59), 0xE0000002u);
    EXPECT_EQ(Word(b, 63), 0xE0000003u);
    EXPECT_EQ(Word(b, 67), 0xE0000004u);
    // Index 11 lands on 82, the final byte, so the reserved block starts at 71 and holds twelve
    // bytes.
    EXPECT_EQ(b[82], 0x77);
}

TEST(UnitRecordTest, OneByteShortFailsAndKeepsTheLastField) {
    std::vector<uint8_t> bytes = Pattern(unit_c::kRecordSize - 1, 9);
    memoryFile_c in(bytes);
    unit_c u;
    // A marker for the cut block. Byte 71 of this pattern is 0x4C, so a load that copied part of
    // the block before failing would overwrite 0xEE and be noticed.
    u.m_reserved[0] = 0xEE;
    EXPECT_EQ(u.LoadUnit(&in), 0);
    // Everything before the reserved bytes arrived; the cut block did not.
    EXPECT_EQ(u.m_ownId.GetFullId(), Word(bytes, 67));
    EXPECT_EQ(u.m_reserved[0], 0xEE);
}

TEST(UnitRecordTest, ShortWriteFails) {
    unit_c u;
    memoryFile_c out;
    // One byte less than the record needs, so only the final block comes up short and its failure
    // must still reach the return value.
    out.CutWritesAt(82);
    EXPECT_EQ(u.SaveUnit(&out), 0);
    EXPECT_EQ(u.SaveUnit(nullptr), 0);
    EXPECT_EQ(u.LoadUnit(nullptr), 0);
}

TEST(PlayerRecordTest, RoundTripIsByteExactAt1611Bytes) {
    std::vector<uint8_t> bytes = Pattern(player_c::kRecordSize, 3);
    // The password's last byte is forced to NUL on load; give it one so the
    // round trip is exact.
    bytes[1561 + 19] = 0;
    memoryFile_c in(bytes);
    player_c p;
    ASSERT_EQ(p.LoadPlayer(&in), 1);
    EXPECT_EQ(in.Position(), 1611u);
    memoryFile_c out;
    ASSERT_EQ(p.SavePlayer(&out), 1);
    EXPECT_EQ(out.Bytes(), bytes);
}

TEST(PlayerRecordTest, FieldsSitAtTheirDiskOffsets) {
    player_c p;
    // Array elements are picked mostly at the first or last index, so that a wrong length or start
    // of one array moves a neighbour's checked offset.
    p.m_leaderPool[139] = objectID_c(0xC0000001u);
    p.m_equipPool[0] = objectID_c(0xC0000002u);
    p.m_equipCounts[39] = 0x21;
    p.m_roster[0] = objectID_c(0xC0000003u);
    p.m_protos[0] = objectID_c(0xC0000004u);
    p.m_kitEquip[0][1] = objectID_c(0xC0000005u);
    p.m_kitCounts[8][9] = 0x22;
    p.m_side = 1;
    p.m_slotsPerTurn[29] = 0x23;
    p.m_flags = 0x55;
    p.m_kills[1] = 0x0102;
    p.m_losses[9] = 0x0304;
    p.m_targetUnitsKilled = 0x31;
    p.m_exitedSecondary = 0x34;
    p.m_scenarioScore = -2;
    std::strcpy(p.m_password, "secret");
    p.m_scenLeaders = 0x41;
    p.m_bonusLeaders = 0x44;
    p.m_leaderQuality = 0x1234;
    p.m_nationality = static_cast<countries_e>(5);
    p.m_badTriggered = 1;
    p.m_reserved[18] = 0x66;
    memoryFile_c out;
    ASSERT_EQ(p.SavePlayer(&out), 1);
    const std::vector<uint8_t>& b = out.Bytes();
    ASSERT_EQ(b.size(), 1611u);
    // The leader pool starts the record: 139 * 4 = 556, and the equipment pool follows at 560.
    EXPECT_EQ(Word(b, 556), 0xC0000001u);
    EXPECT_EQ(Word(b, 560), 0xC0000002u);
    // Forty ids from 560 end at 720, where the counts begin; 720 + 39 = 759.
    EXPECT_EQ(b[759], 0x21);
    EXPECT_EQ(Word(b, 760), 0xC0000003u);
    EXPECT_EQ(Word(b, 908), 0xC0000004u);
    // The second index runs fastest: [0][1] is one id past the start at 1028. Ninety ids later, at
    // 1388, the counts begin, and [8][9] is their last byte, 1388 + 89 = 1477.
    EXPECT_EQ(Word(b, 1032), 0xC0000005u);
    EXPECT_EQ(b[1477], 0x22);
    EXPECT_EQ(Word(b, 1478), 1u);
    EXPECT_EQ(b[1511], 0x23);
    EXPECT_EQ(b[1512], 0x55);
    EXPECT_EQ(b[1515], 0x02);
    EXPECT_EQ(b[1516], 0x01);
    EXPECT_EQ(b[1551], 0x04);
    EXPECT_EQ(b[1553], 0x31);
    EXPECT_EQ(b[1556], 0x34);
    EXPECT_EQ(Word(b, 1557), 0xFFFFFFFEu);
    // Seven bytes are compared so that the terminating NUL is checked along with the six letters.
    EXPECT_EQ(std::memcmp(&b[1561], "secret", 7), 0);
    EXPECT_EQ(b[1581], 0x41);
    EXPECT_EQ(b[1584], 0x44);
    EXPECT_EQ(b[1585], 0x34);
    EXPECT_EQ(b[1586], 0x12);
    EXPECT_EQ(Word(b, 1587), 5u);
    EXPECT_EQ(b[1591], 1);
    EXPECT_EQ(b[1610], 0x66);
}

TEST(PlayerRecordTest, PasswordWithoutNulIsCutToItsField) {
    std::vector<uint8_t> bytes(player_c::kRecordSize, 0);
    // Fills the whole field, leaving no terminator in the file. Load overwrites the twentieth byte
    // with NUL, so 19 letters remain; without that, strlen would run on past the array.
    std::memset(&bytes[1561], 'A', 20);
    memoryFile_c in(bytes);
    player_c p;
    ASSERT_EQ(p.LoadPlayer(&in), 1);
    EXPECT_EQ(std::strlen(p.m_password), 19u);
}

TEST(PlayerRecordTest, OneByteShortFails) {
    std::vector<uint8_t> bytes = Pattern(player_c::kRecordSize - 1, 1);
    memoryFile_c in(bytes);
    player_c p;
    EXPECT_EQ(p.LoadPlayer(&in), 0);
    // The fields before the cut block are read; the cut reserved block is not.
    EXPECT_EQ(p.m_badTriggered, static_cast<signed char>(bytes[1591]));
    // The file has 31 at offset 1592, so a zero shows that the block was left alone. It also
    // relies on a new player_c starting with this byte clear.
    EXPECT_EQ(p.m_reserved[0], 0);
    memoryFile_c out;
    out.CutWritesAt(1610);
    EXPECT_EQ(p.SavePlayer(&out), 0);
}

TEST(PlayMapRecordTest, RoundTripIsByteExactColumnByColumn) {
    std::vector<uint8_t> bytes = Pattern(playMap_c::kFileSize, 11);
    memoryFile_c in(bytes);
    // The map has 39 columns of 34 cells at 40 bytes each, 53040 bytes on disk; static storage
    // keeps an object of that order off the stack.
    static playMap_c map;
    ASSERT_EQ(map.LoadPlayMap(&in), 1);
    EXPECT_EQ(in.Position(), 53040u);
    memoryFile_c out;
    ASSERT_EQ(map.SavePlayMap(&out), 1);
    EXPECT_EQ(out.Bytes(), bytes);
}

TEST(PlayMapRecordTest, CellsRunColumnByColumnWithTheirFieldOrder) {
    static playMap_c map;
    // The static map outlives the test body, so a repeated run in the same process would otherwise
    // start with the previous run's cells.
    for (playHex_c& c : map.m_hexes) c = playHex_c();
    // The second record on disk is (0, 1); record 34 is (1, 0).
    playHex_c* c = map.Cell(0, 1);
    c->m_spot[mediumAir][side1] = 0x13;
    c->m_spotByAir[side1] = 0x14;
    c->m_screenLevel[side0] = 0x15;
    c->m_screeningUnit[side1] = objectID_c(0xD0000001u);
    c->m_flags = 3;
    c->m_concentration[side1] = 0x16;
    c->m_continent = 0x17;
    c->m_unit[mediumGround] = objectID_c(0xD0000002u);
    c->m_unit[mediumAir] = objectID_c(0xD0000003u);
    c->m_moveData[mediumGround] = 0x0102;
    c->m_moveDir[mediumGround] = 5;
    c->m_moveSpare[mediumGround] = 0x18;
    c->m_moveData[mediumAir] = 0xFFFF;
    c->m_moveDir[mediumAir] = 6;
    c->m_reserved[3] = 0x19;
    map.Cell(1, 0)->m_continent = 0x2A;
    memoryFile_c out;
    ASSERT_EQ(map.SavePlayMap(&out), 1);
    const std::vector<uint8_t>& all = out.Bytes();
    ASSERT_EQ(all.size(), 53040u);
    // Cell (x, y) starts at (x * 34 + y) * 40, so (0, 1) fills bytes 40 to 79. The copy lets the
    // checks below use offsets within one cell.
    const std::vector<uint8_t> b(all.begin() + 40, all.begin() + 80);
    EXPECT_EQ(b[3], 0x13);
    EXPECT_EQ(b[5], 0x14);
    EXPECT_EQ(b[6], 0x15);
    EXPECT_EQ(Word(b, 12), 0xD0000001u);
    EXPECT_EQ(b[16], 3);
    EXPECT_EQ(b[18], 0x16);
    EXPECT_EQ(b[19], 0x17);
    EXPECT_EQ(Word(b, 20), 0xD0000002u);
    EXPECT_EQ(Word(b, 24), 0xD0000003u);
    // On disk the movement fields are grouped by medium, although the class keeps an array for
    // each field: data, direction and spare for the ground take 28 to 31, then the same for the
    // air from 32.
    EXPECT_EQ(b[28], 0x02);
    EXPECT_EQ(b[29], 0x01);
    EXPECT_EQ(b[30], 5);
    EXPECT_EQ(b[31], 0x18);
    EXPECT_EQ(b[32], 0xFF);
    EXPECT_EQ(b[33], 0xFF);
    EXPECT_EQ(b[34], 6);
    EXPECT_EQ(b[39], 0x19);
    EXPECT_EQ(all[34 * 40 + 19], 0x2A);
}

TEST(PlayMapRecordTest, OneByteShortFailsAndKeepsEarlierCells) {
    std::vector<uint8_t> bytes = Pattern(playMap_c::kFileSize - 1, 2);
    memoryFile_c in(bytes);
    static playMap_c map;
    for (playHex_c& c : map.m_hexes) c = playHex_c();
    EXPECT_EQ(map.LoadPlayMap(&in), 0);
    // The last cell on disk is (38, 33): its reserved block was cut.
    EXPECT_EQ(map.Cell(38, 33)->m_reserved[0], 0);
    // The cell before the last starts at (38 * 34 + 32) * 40 = 52960 and is complete, so its
    // continent byte at 52979 must have arrived even though the load as a whole reports failure.
    EXPECT_EQ(map.Cell(38, 32)->m_continent, bytes[(38 * 34 + 32) * 40 + 19]);
    memoryFile_c out;
    out.CutWritesAt(53039);
    EXPECT_EQ(map.SavePlayMap(&out), 0);
}

}  // namespace
