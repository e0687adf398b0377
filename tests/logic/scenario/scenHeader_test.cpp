// The scenario header: every field at its offset on disk, the checks on what
// a header may hold, and the checked setters and getters of the scenario.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "artMapDef_c.h"
#include "fileField.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"

namespace {

// Checks a scenario header by itself: what it writes to disk, what it accepts back, and how its
// setters and getters treat values out of range. DistinctHeader fills a header through its fields,
// SaveScenInfo turns it into 1605 bytes in a memoryFile_c, and At reads little-endian numbers out
// of those bytes. The load tests pass the same bytes, whole, altered or cut, to LoadScenInfo. The
// headers are local to their tests, but the ground condition also depends on the shared art map,
// so the test that reads it starts from ResetAll.
uint32_t At(const std::vector<uint8_t>& b, size_t offset, unsigned size) {
    return fileField::DecodeLE(b.data() + offset, size);
}

// A header whose every field holds a value that no other field holds.
scenInfo_c DistinctHeader() {
    // The fields are set directly because the setters refuse some of these values: SetTotalTurns
    // stops at 29, while 0x21 is 33. LoadScenInfo takes such a header all the same, as
    // ReadsBackEveryByte shows.
    scenInfo_c s;
    s.m_name = objectID_c(0x65010024u);
    s.m_description = objectID_c(0x65020044u);
    s.m_briefing = objectID_c(0x65030064u);
    s.m_objectives = objectID_c(0x65040084u);
    std::memset(s.m_artName, 0, sizeof s.m_artName);
    std::strcpy(s.m_artName, "Ardennes_North");
    s.m_scenarioNumber = 0x1234;
    s.m_campaignScenYN = 1;
    s.m_standAloneScenYN = 0;
    s.m_multiPlayerScenYN = 1;
    s.m_latitude = 3;
    s.m_ground = 1;
    s.m_sky = 2;
    // The four bytes 0, 1, 2 and 3 all differ, so a wrong byte order or width shows up.
    s.m_front = 0x10203;
    s.m_frontDuration = 0x55;
    s.m_frontSpare[0] = 0xA1;
    s.m_frontSpare[1] = 0xA2;
    s.m_frontSpare[2] = 0xA3;
    s.m_day = 0x0B0C;
    s.m_month = 0x0D0E;
    s.m_year = 0x0F10;
    s.m_totalTurns = 0x21;
    s.m_targetTurn = 0x22;
    s.m_bonusPoints = 0xCAFEF00Du;
    s.m_triggerSafeTurn = 0x31;
    s.m_triggerStopTurn = 0x32;
    s.m_triggerDump[0] = 0x4142;
    s.m_triggerDump[1] = -2;
    s.m_exitsPrimary[0] = 0x51;
    s.m_exitsPrimary[1] = 0x52;
    s.m_exitsSecondary[0] = 0x53;
    s.m_exitsSecondary[1] = 0x54;
    for (int g = 0; g < kMaxBattleGroups; ++g) {
        battleGroup_t& group = s.m_battleGroups[g];
        group.activation = 0x100 + g;
        group.countdown = static_cast<uint8_t>(g);
        // One byte is marked in each spare range: the first of spare1, the last of spare2 and the
        // last of spare3, at 5, 17 and 35 of the group. This pins the padding as well as the
        // fields beside it.
        group.spare1[0] = 0xE1;
        group.side = g % 2;
        group.moveTogetherYN = 0;
        group.existsYN = 1;
        group.movedAlreadyYN = 1;
        group.spare2[2] = 0xE2;
        group.curFocus = coord_t{static_cast<int16_t>(g), static_cast<int16_t>(g + 1)};
        for (int k = 0; k < 3; ++k)
            group.focus[k] = coord_t{static_cast<int16_t>(100 + g), static_cast<int16_t>(200 + k)};
        group.spare3[1] = 0xE3;
    }
    s.m_firstPlayer = 2;
    s.m_surprisedYN = 1;
    // The values run from 0x80 to 0xCE. The field starts at 1526, so the last one lands on 1604,
    // the header's final byte.
    for (int i = 0; i < 79; ++i) s.m_reserved[i] = static_cast<uint8_t>(0x80 + i);
    return s;
}

TEST(ScenHeaderTest, EveryFieldIsWrittenAtItsOffset) {
    const scenInfo_c s = DistinctHeader();
    memoryFile_c file;
    ASSERT_EQ(s.SaveScenInfo(&file), 1);
    const std::vector<uint8_t>& b = file.Bytes();
    ASSERT_EQ(b.size(), scenInfo_c::kHeaderSize);

    struct field_t {
        size_t offset;
        unsigned size;
        uint32_t value;
    };
    const field_t fields[] = {
        {0, 4, 0x65010024u},  {4, 4, 0x65020044u}, {8, 4, 0x65040084u},  // objectives before briefing
        {12, 4, 0x65030064u}, {37, 2, 0x1234},     {39, 1, 1},           {40, 1, 0},       {41, 1, 1},
        {42, 4, 3},           {46, 4, 1},          {50, 4, 2},           {54, 4, 0x10203}, {58, 1, 0x55},
        {59, 1, 0xA1},        {61, 1, 0xA3},       {62, 2, 0x0B0C},      {64, 2, 0x0D0E},  {66, 2, 0x0F10},
        {68, 1, 0x21},        {69, 1, 0x22},       {70, 4, 0xCAFEF00Du}, {74, 1, 0x31},    {75, 1, 0x32},
        {76, 2, 0x4142},      {78, 2, 0xFFFE},     {80, 1, 0x51},        {81, 1, 0x52},    {82, 1, 0x53},
        {83, 1, 0x54},        {1524, 1, 2},        {1525, 1, 1},         {1526, 1, 0x80},  {1604, 1, 0x80 + 78},
    };
    for (const field_t& f : fields) EXPECT_EQ(At(b, f.offset, f.size), f.value) << "offset " << f.offset;
    EXPECT_EQ(std::memcmp(b.data() + 16, "Ardennes_North", 15), 0);

    // Battle group g at 84 + 36 g.
    for (int g : {0, 1, 39}) {
        const size_t at = 84 + 36 * static_cast<size_t>(g);
        EXPECT_EQ(At(b, at + 0, 4), 0x100u + g);
        EXPECT_EQ(At(b, at + 4, 1), static_cast<uint32_t>(g));
        EXPECT_EQ(At(b, at + 5, 1), 0xE1u);
        EXPECT_EQ(At(b, at + 8, 4), static_cast<uint32_t>(g % 2));
        EXPECT_EQ(At(b, at + 12, 1), 0u);
        EXPECT_EQ(At(b, at + 13, 1), 1u);
        EXPECT_EQ(At(b, at + 14, 1), 1u);
        EXPECT_EQ(At(b, at + 17, 1), 0xE2u);
        EXPECT_EQ(At(b, at + 18, 2), static_cast<uint32_t>(g));
        EXPECT_EQ(At(b, at + 20, 2), static_cast<uint32_t>(g + 1));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(At(b, at + 22 + 4 * k, 2), static_cast<uint32_t>(100 + g));
            EXPECT_EQ(At(b, at + 24 + 4 * k, 2), static_cast<uint32_t>(200 + k));
        }
        EXPECT_EQ(At(b, at + 35, 1), 0xE3u);
    }
}

TEST(ScenHeaderTest, ReadsBackEveryByte) {
    memoryFile_c first;
    ASSERT_EQ(DistinctHeader().SaveScenInfo(&first), 1);
    scenInfo_c read;
    memoryFile_c in(first.Bytes());
    ASSERT_EQ(read.LoadScenInfo(&in), 1);
    EXPECT_EQ(in.Position(), scenInfo_c::kHeaderSize);
    // A writer and a reader that both mixed up objectives and briefing would still give equal
    // bytes, so the two are also checked by name.
    EXPECT_EQ(read.GetObjectives().GetFullId(), 0x65040084u);
    EXPECT_EQ(read.GetBrief().GetFullId(), 0x65030064u);
    EXPECT_EQ(read.GetBattlegroupCurFocus(39).y, 40);
    memoryFile_c second;
    ASSERT_EQ(read.SaveScenInfo(&second), 1);
    EXPECT_EQ(second.Bytes(), first.Bytes());
}

TEST(ScenHeaderTest, ArtNameEndsInsideItsFieldAndCannotLeaveTheFolder) {
    memoryFile_c saved;
    ASSERT_EQ(DistinctHeader().SaveScenInfo(&saved), 1);

    std::vector<uint8_t> unterminated = saved.Bytes();
    // Fills all 21 bytes of the name without a NUL. The load must end the name inside the field,
    // which leaves 20 characters.
    std::memset(unterminated.data() + 16, 'A', 21);
    scenInfo_c s;
    memoryFile_c in(unterminated);
    ASSERT_EQ(s.LoadScenInfo(&in), 1);
    char name[21];
    ASSERT_EQ(s.GetMapArtName(name, 21), 1);
    EXPECT_EQ(std::string(name), std::string(20, 'A'));

    // Between them the names hold a slash, a colon and a backslash; the load and the setter must
    // refuse each name.
    for (const char* bad : {"../Saves/x", "maps/y", "c:z", "a\\b"}) {
        std::vector<uint8_t> bytes = saved.Bytes();
        std::memset(bytes.data() + 16, 0, 21);
        std::memcpy(bytes.data() + 16, bad, std::strlen(bad));
        scenInfo_c target;
        memoryFile_c file(bytes);
        EXPECT_EQ(target.LoadScenInfo(&file), 0) << bad;
        target.GetMapArtName(name, 21);
        EXPECT_STREQ(name, "dummy") << bad;
        EXPECT_EQ(target.SetMapArtName(bad), 0) << bad;
    }
}

TEST(ScenHeaderTest, ShortHeaderChangesNothing) {
    memoryFile_c saved;
    ASSERT_EQ(DistinctHeader().SaveScenInfo(&saved), 1);
    for (uint64_t cut : {0ull, 1ull, 37ull, 1524ull, 1604ull}) {
        memoryFile_c in(saved.Bytes());
        in.CutReadsAt(cut);
        scenInfo_c s;
        EXPECT_EQ(s.LoadScenInfo(&in), 0) << cut;
        memoryFile_c cleared, now;
        // Both headers are written out and compared as bytes, which covers every field that
        // reaches the disk, the reserved ones included.
        scenInfo_c().SaveScenInfo(&cleared);
        s.SaveScenInfo(&now);
        EXPECT_EQ(now.Bytes(), cleared.Bytes()) << cut;
    }
}

TEST(ScenHeaderTest, ShortWriteFails) {
    memoryFile_c out;
    // Byte 1000 is inside battle group 25, which starts at 84 + 36 x 25 = 984.
    out.CutWritesAt(1000);
    EXPECT_EQ(DistinctHeader().SaveScenInfo(&out), 0);
}

TEST(ScenHeaderTest, TextIdsMustBeScenarioTextsOfTheirGroup) {
    scenInfo_c s;
    // The third argument is the text group: 1 for the name, 2 for the description, 3 for the
    // briefing and 4 for the objectives.
    EXPECT_EQ(s.SetName(objectID_c(XC, Scenario, 1, 9, idStrName)), 1);
    EXPECT_EQ(s.SetName(objectID_c(XC, Scenario, 2, 9, idStrName)), 0);
    EXPECT_EQ(s.SetDesc(objectID_c(XC, Scenario, 2, 9, idStrName)), 1);
    // The group is right here but the string kind is not; in the next line kind and group are
    // right but the object is a leader.
    EXPECT_EQ(s.SetBrief(objectID_c(XC, Scenario, 3, 9, idStrObject)), 0);
    EXPECT_EQ(s.SetObjectives(objectID_c(XC, Leader, 4, 9, idStrName)), 0);
    EXPECT_EQ(s.SetObjectives(objectID_c()), 1);
    EXPECT_EQ(s.GetName().GetID(), 9);
}

TEST(ScenHeaderTest, ArtNameLengthAndCopyOut) {
    scenInfo_c s;
    EXPECT_EQ(s.SetMapArtName(std::string(20, 'x').c_str()), 1);
    // With its NUL, a name of 21 characters would need 22 bytes and the field has 21. The refusal
    // keeps the earlier name, as the last check shows.
    EXPECT_EQ(s.SetMapArtName(std::string(21, 'y').c_str()), 0);
    char small[20];
    EXPECT_EQ(s.GetMapArtName(small, 20), 0);
    char name[21];
    ASSERT_EQ(s.GetMapArtName(name, 21), 1);
    EXPECT_EQ(std::string(name), std::string(20, 'x'));
}

TEST(ScenHeaderTest, CheckedFieldsAndDefaults) {
    stateBuilder_c().ResetAll();
    scenInfo_c s;
    EXPECT_EQ(s.SetTotalTurns(30), 0);
    EXPECT_EQ(s.SetTotalTurns(29), 1);
    EXPECT_EQ(s.SetTargetTurn(0), 0);
    EXPECT_EQ(s.SetLatitude(static_cast<latitude_e>(4)), 0);
    EXPECT_EQ(s.SetGround(groundFrozen), 1);
    EXPECT_EQ(s.SetSky(static_cast<skyCondition_e>(4)), 0);
    EXPECT_EQ(s.SetTriggerDump(sideNone, 5), 0);
    EXPECT_EQ(s.GetTriggerDump(sideNone), 0);
    EXPECT_EQ(s.SetUnitsMayExitForPrimary(side1, 3), 1);
    EXPECT_EQ(s.GetUnitsMayExitForPrimary(side1), 3);
    EXPECT_EQ(s.GetUnitsMayExitForSecondary(static_cast<side_e>(2)), 0);
    // The stored ground is not what the ground condition reports.
    EXPECT_EQ(s.GetGroundCondition(), groundDry);
    // The ground condition follows the art map's frozen flag. The art map is shared, so the flag
    // is cleared again below for the tests that come later.
    stateBuilder_c::ArtMap().m_frozenYN = 1;
    EXPECT_EQ(s.GetGroundCondition(), groundFrozen);
    stateBuilder_c::ArtMap().m_frozenYN = 0;

    // Written past the setters, as a file could do. The getters fall back to latitude 0 and a
    // clear sky instead of handing out a value outside the enum.
    s.m_latitude = 9;
    s.m_sky = -1;
    s.m_front = 77;
    EXPECT_EQ(s.GetLatitude(), 0);
    EXPECT_EQ(s.GetSky(), skyClear);
    EXPECT_EQ(s.GetWeatherFront(), skyClear);
}

TEST(ScenHeaderTest, BattleGroups) {
    stateBuilder_c().ResetAll();
    scenInfo_c s;
    EXPECT_EQ(s.FindFreeBattleGroup(), 0);
    EXPECT_EQ(s.GetBattlegroupSide(0), sideNone);
    EXPECT_EQ(s.GetBattlegroupMoveTogetherYN(0), 1);
    EXPECT_EQ(s.GetBattlegroupFocus(0, 2).x, -1);

    EXPECT_EQ(s.SetBattlegroupExistsYN(0, 1), 1);
    EXPECT_EQ(s.FindFreeBattleGroup(), 1);
    // Group 3 does not exist yet, and its fields can still be set: the setter checks the point's
    // index and the hex, not the exists flag.
    EXPECT_EQ(s.SetBattlegroupFocus(3, 1, coord_t{10, 12}), 1);
    EXPECT_EQ(s.SetBattlegroupFocus(3, 3, coord_t{10, 12}), 0);
    EXPECT_EQ(s.SetBattlegroupFocus(3, 0, coord_t{1, 33}), 0);  // the missing hex of an odd column
    EXPECT_EQ(s.SetBattlegroupCurFocus(3, coord_t{-1, 7}), 1);  // x = 65535: no focus
    EXPECT_EQ(s.SetBattlegroupActivation(3, static_cast<activation_e>(4)), 0);
    EXPECT_EQ(s.SetBattlegroupSide(40, side0), 0);

    // Group 40 and beyond.
    EXPECT_EQ(s.GetBattlegroupActivation(40), 0);
    EXPECT_EQ(s.GetBattlegroupSide(40), sideNone);
    EXPECT_EQ(s.GetBattlegroupFocus(40, 0).x, -1);
    EXPECT_EQ(s.GetBattlegroupFocus(40, 0).y, -1);
    EXPECT_EQ(s.GetBattlegroupCurFocus(40).x, -1);
    EXPECT_EQ(s.GetBattlegroupExistsYN(40), 0);

    for (unsigned short g = 0; g < kMaxBattleGroups; ++g) s.SetBattlegroupExistsYN(g, 1);
    // With no group free the result is the group count, 40, which is not a valid index, so a
    // caller has to compare before using it.
    EXPECT_EQ(s.FindFreeBattleGroup(), kMaxBattleGroups);
    s.SetBattlegroupMovedAlreadyYN(5, 1);
    s.ClearBattleGroupsMoved();
    EXPECT_EQ(s.GetBattlegroupMovedAlreadyYN(5), 0);
}

TEST(ScenHeaderTest, FirstPlayerFromAFileAboveThreeCountsAsSlotZero) {
    scenInfo_c s;
    EXPECT_EQ(s.SetFirstPlayer(4), 0);
    ASSERT_EQ(s.SetFirstPlayer(3), 1);
    EXPECT_EQ(s.GetFirstPlayer(), quorGetPointer_c::PlayerId(3));
    s.m_firstPlayer = 200;
    EXPECT_EQ(s.GetFirstPlayer(), quorGetPointer_c::PlayerId(0));
}

}  // namespace
