/*
 * Covers a single leader record outside any game: its cleared state, the limits of its setters,
 * the link between level and experience, copying, and its file layout. Fields are written directly
 * where a value has to get past the setters. Saving and loading run against a file held in memory,
 * so exact bytes and short reads can be tested. A flag on both calls decides whether the portrait
 * ID is part of the record, and reader and writer must be given the same one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fileField.h"
#include "kit/rules/memoryFile.h"
#include "leader_c.h"

namespace {

TEST(LeaderTest, ClearedLeader) {
    leader_c l;
    l.m_flags = 0xFF;
    l.SetName("Someone");
    l.m_reserved9[3] = 7;
    l.m_reserved6[2] = 5;
    l.InitLeader();
    EXPECT_EQ(l.GetFlags(), 0);
    EXPECT_EQ(l.GetBirthYear(), 100);
    EXPECT_EQ(l.GetEquipClassType(), 2);
    EXPECT_EQ(l.GetActionMax(), 2);
    EXPECT_EQ(l.GetExperience(), 200);
    EXPECT_EQ(l.GetNationatility(), 4);
    EXPECT_EQ(l.GetSpecialPower(), 0);
    EXPECT_EQ(l.GetClassPower(), 0);
    EXPECT_EQ(l.m_reserved9[3], 0);
    // The six reserved bytes behind the flags are not part of the cleared
    // record; a new leader has them 0.
    EXPECT_EQ(l.m_reserved6[2], 5);
    const leader_c fresh;
    for (unsigned char b : fresh.m_reserved6) EXPECT_EQ(b, 0);
    char name[leader_c::kNameSize];
    l.GetName(name);
    EXPECT_STREQ(name, "");
}

TEST(LeaderTest, SettersCheckTheirRanges) {
    leader_c l;
    struct Case {
        const char* what;
        signed char result;
        signed char want;
    };
    // The setters run in list order on one leader before anything is checked, and a refused value
    // leaves the field as it was. So the getters at the end show the last accepted values: the
    // 29-letter name survives the attempt with 30 letters.
    const Case cases[] = {
        {"29 letters", l.SetName("abcdefghijklmnopqrstuvwxyzabc"), 1},
        {"30 letters", l.SetName("abcdefghijklmnopqrstuvwxyzabcd"), 0},
        {"birth 58", l.SetBirthYear(58), 0},
        {"birth 120", l.SetBirthYear(120), 0},
        {"birth 119", l.SetBirthYear(119), 1},
        {"class 0", l.SetEquipClassType(static_cast<equipClassType_e>(0)), 0},
        {"class 10", l.SetEquipClassType(static_cast<equipClassType_e>(10)), 0},
        {"class 9", l.SetEquipClassType(static_cast<equipClassType_e>(9)), 1},
        {"power 34", l.SetSpecialPower(static_cast<leaderPowers_e>(34)), 0},
        {"power 126", l.SetSpecialPower(static_cast<leaderPowers_e>(126)), 0},
        {"power 127", l.SetSpecialPower(power127Special), 1},
        {"class power 9", l.SetClassPower(static_cast<leaderClassPower_e>(9)), 0},
        {"class power 8", l.SetClassPower(static_cast<leaderClassPower_e>(8)), 1},
        {"level 0", l.SetActionMax(0), 0},
        {"level 11", l.SetActionMax(11), 0},
        {"nation 0", l.SetNationality(static_cast<countries_e>(0)), 0},
        {"nation 5", l.SetNationality(static_cast<countries_e>(5)), 1},
        {"kills class 0", l.SetKills(0, 5), 0},
        {"kills class 10", l.SetKills(10, 5), 0},
        {"kills class 9", l.SetKills(9, 5), 1},
        {"name id", l.SetNameID(objectID_c(XC, Leader, 0, 9, idStrName)), 1},
        {"name id of string 2", l.SetNameID(objectID_c(XC, Leader, 0, 9, idStrSecond)), 0},
        {"background", l.SetBackground(objectID_c(XC, Leader, 0, 9, idStrSecond)), 1},
        {"background of string 1", l.SetBackground(objectID_c(XC, Leader, 0, 9, idStrName)), 0},
        {"portrait", l.SetPortraitID(objectID_c(XC, Unused21, 0, 9, idStrObject)), 1},
        {"portrait of a leader", l.SetPortraitID(objectID_c(XC, Leader, 0, 9, idStrObject)), 0},
        {"flag 2", l.SetWounded(2), 0},
        {"promoted 1", l.SetPromotedYN(1), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.want) << c.what;
    char name[leader_c::kNameSize];
    l.GetName(name);
    EXPECT_STREQ(name, "abcdefghijklmnopqrstuvwxyzabc");
    EXPECT_EQ(l.GetBirthYear(), 119);
    EXPECT_EQ(l.GetEquipClassType(), 9);
    EXPECT_EQ(l.GetSpecialPower(), 127);
    EXPECT_EQ(l.GetKills(9), 5);
    EXPECT_EQ(l.GetKills(0), 0);
    EXPECT_EQ(l.GetKills(10), 0);
}

TEST(LeaderTest, ExperienceAndLevels) {
    leader_c l;
    l.SetExperience(64500);
    // The sum is capped at 65000, below the 16-bit limit: 64500 + 1000 = 65500 becomes 65000, and
    // 65535 + 1 must be capped before it can wrap to 0.
    l.AddExperience(1000);
    EXPECT_EQ(l.GetExperience(), 65000);
    l.SetExperience(65535);
    l.AddExperience(1);
    EXPECT_EQ(l.GetExperience(), 65000);

    struct Case {
        unsigned char level;
        signed char delta;
        unsigned char result;
    };
    // The result is held between 2 and 10, even for a change of 0: 3 - 5 gives 2, 8 + 5 gives 10,
    // and 1 + 0 gives 2. Experience is then reset to 100 per level.
    const Case cases[] = {{3, -5, 2}, {8, 5, 10}, {5, 1, 6}, {2, 0, 2}, {1, 0, 2}, {10, -1, 9}};
    for (const Case& c : cases) {
        l.m_level = c.level;
        l.AdjustAiLeaderActionMax(c.delta);
        EXPECT_EQ(l.GetActionMax(), c.result) << int(c.level) << " " << int(c.delta);
        EXPECT_EQ(l.GetExperience(), 100 * c.result);
    }
}

TEST(LeaderTest, PromotionScenarioGoesInTheEntryOfTheLevel) {
    leader_c l;
    const objectID_c scenario(XC, Scenario, 0, 12, idStrName);
    l.SetActionMax(4);
    ASSERT_EQ(l.SetScenWherePromoted(scenario), 1);
    EXPECT_EQ(l.GetScenWherePromoted(4), scenario);
    EXPECT_EQ(l.GetScenWherePromoted(3).GetFullId(), 0u);
    EXPECT_EQ(l.GetScenWherePromoted(10).GetFullId(), 0u);
    // Level 10 has no entry of its own; the nationality behind the table is
    // not touched.
    l.SetActionMax(10);
    // The table has entries 0 to 9, so a write at index 10 would land on the field behind it. The
    // bound has to hold for any byte, since m_level may not have come through SetActionMax.
    EXPECT_EQ(l.SetScenWherePromoted(scenario), 0);
    EXPECT_EQ(l.GetNationatility(), 4);
    l.m_level = 200;  // as a file may hold it
    EXPECT_EQ(l.SetScenWherePromoted(scenario), 0);
}

TEST(LeaderTest, CopyGoesThroughTheSetters) {
    leader_c from;
    from.m_flags = leader_c::flagActive | leader_c::flagAux | leader_c::flagProto | leader_c::flagWounded;
    from.SetName("Copied");
    from.SetNameID(objectID_c(XC, Leader, 0, 3, idStrName));
    from.SetEquipClassType(static_cast<equipClassType_e>(6));
    from.SetActionMax(7);
    // 999 does not match level 7. The copy ends with 700, so experience follows from the copied
    // level and is not carried over.
    from.SetExperience(999);
    from.SetKills(3, 11);
    from.m_promotedIn[5] = objectID_c(XC, Scenario, 0, 2, idStrName);
    from.SetNationality(static_cast<countries_e>(2));
    from.m_birthYear = 20;  // out of range: not copied
    from.m_reserved9[0] = 9;

    leader_c to;
    // Starting with the traded flag shows that copying changes single flags, not the whole word:
    // active and proto arrive, aux and wounded do not, and traded stays.
    to.m_flags = leader_c::flagTraded;
    to.SetBirthYear(90);
    to.CopyLeaderObject(&from);
    EXPECT_EQ(to.GetActiveYN(), 1);
    EXPECT_EQ(to.GetProtoYN(), 1);
    EXPECT_EQ(to.GetAuxYN(), 0);
    EXPECT_EQ(to.GetWoundedYN(), 0);
    EXPECT_EQ(to.GetTradedYN(), 1);
    char name[leader_c::kNameSize];
    to.GetName(name);
    EXPECT_STREQ(name, "Copied");
    EXPECT_EQ(to.GetEquipClassType(), 6);
    EXPECT_EQ(to.GetActionMax(), 7);
    EXPECT_EQ(to.GetExperience(), 700);
    EXPECT_EQ(to.GetKills(3), 11);
    EXPECT_EQ(to.GetScenWherePromoted(5), from.m_promotedIn[5]);
    EXPECT_EQ(to.GetNationatility(), 2);
    EXPECT_EQ(to.GetBirthYear(), 90);
    EXPECT_EQ(to.m_reserved9[0], 0);
}

// A leader whose every field differs.
leader_c DistinctLeader() {
    leader_c l;
    l.m_flags = 0x1F;
    for (int i = 0; i < 6; ++i) l.m_reserved6[i] = static_cast<unsigned char>(0xA0 + i);
    l.m_nameId = objectID_c(0x62000064u);
    l.m_background = objectID_c(0x62000068u);
    l.m_portraitId = objectID_c(0x6B000060u);
    std::strcpy(l.m_name, "Field Marshal");
    l.m_birthYear = 77;
    l.m_class = static_cast<equipClassType_e>(0x01020304);
    l.m_experience = 0xBEEF;
    l.m_specialPower = static_cast<leaderPowers_e>(33);
    l.m_classPower = static_cast<leaderClassPower_e>(5);
    l.m_level = 9;
    for (int i = 0; i < 10; ++i) l.m_kills[i] = static_cast<unsigned short>(0x100 * i + i);
    for (int i = 0; i < 10; ++i) l.m_promotedIn[i] = objectID_c(0x65000004u + 32u * i);
    l.m_nationality = static_cast<countries_e>(3);
    l.m_promotedYN = 1;
    for (int i = 0; i < 9; ++i) l.m_reserved9[i] = static_cast<unsigned char>(0xC0 + i);
    return l;
}

TEST(LeaderTest, RecordLayoutWithAndWithoutPortrait) {
    const leader_c l = DistinctLeader();
    for (signed char portrait : {0, 1}) {
        memoryFile_c file;
        ASSERT_EQ(l.SaveLeaders(&file, portrait), 1);
        const std::vector<uint8_t>& b = file.Bytes();
        ASSERT_EQ(b.size(), portrait ? 140u : 136u);
        // The portrait ID takes four bytes after the name and background IDs and shifts all that
        // follows. Fields are packed without padding: the 30-byte name ends at 46, the birth year
        // takes one byte and the class starts at the odd offset 47.
        const int s = portrait ? 4 : 0;
        EXPECT_EQ(fileField::DecodeLE(&b[0], 2), 0x1Fu);
        EXPECT_EQ(b[2], 0xA0);
        EXPECT_EQ(fileField::DecodeLE(&b[8], 4), 0x62000064u);
        EXPECT_EQ(fileField::DecodeLE(&b[12], 4), 0x62000068u);
        if (portrait) {
            EXPECT_EQ(fileField::DecodeLE(&b[16], 4), 0x6B000060u);
        }
        EXPECT_EQ(std::memcmp(&b[16 + s], "Field Marshal", 14), 0);
        EXPECT_EQ(b[46 + s], 77);
        EXPECT_EQ(fileField::DecodeLE(&b[47 + s], 4), 0x01020304u);
        EXPECT_EQ(fileField::DecodeLE(&b[51 + s], 2), 0xBEEFu);
        EXPECT_EQ(fileField::DecodeLE(&b[53 + s], 4), 33u);
        EXPECT_EQ(fileField::DecodeLE(&b[57 + s], 4), 5u);
        EXPECT_EQ(b[61 + s], 9);
        // Entry 7 of the two-byte kills is at 62 + 14 = 76 and holds 0x700 + 7 = 0x707; entry 9 of
        // the four-byte scenario IDs is at 82 + 36 = 118.
        EXPECT_EQ(fileField::DecodeLE(&b[62 + s + 2 * 7], 2), 0x707u);
        EXPECT_EQ(fileField::DecodeLE(&b[82 + s + 4 * 9], 4), 0x65000004u + 32u * 9);
        EXPECT_EQ(fileField::DecodeLE(&b[122 + s], 4), 3u);
        EXPECT_EQ(b[126 + s], 1);
        EXPECT_EQ(b[127 + s], 0xC0);
        EXPECT_EQ(b[135 + s], 0xC8);

        file.Rewind();
        leader_c back;
        ASSERT_EQ(back.LoadLeaders(&file, portrait), 1);
        memoryFile_c again;
        ASSERT_EQ(back.SaveLeaders(&again, portrait), 1);
        EXPECT_EQ(again.Bytes(), b);
    }
}

TEST(LeaderTest, AScenarioRecordKeepsThePortraitAndCutsTheName) {
    leader_c l = DistinctLeader();
    std::memset(l.m_name, 'x', sizeof l.m_name);  // no NUL in the field
    memoryFile_c file;
    ASSERT_EQ(l.SaveLeaders(&file, 0), 1);
    file.Rewind();
    leader_c back;
    // The target gets an ID other than the source's, because loading a record without a portrait
    // must leave the target's own in place.
    back.m_portraitId = objectID_c(0x6B0000A0u);
    ASSERT_EQ(back.LoadLeaders(&file, 0), 1);
    EXPECT_EQ(back.GetPortraitID().GetFullId(), 0x6B0000A0u);
    char name[leader_c::kNameSize];
    // All 30 name bytes in the file are x, so the ending NUL has to replace the last one; without
    // it strlen would run on past the field.
    back.GetName(name);
    EXPECT_EQ(std::strlen(name), 29u);
}

TEST(LeaderTest, ShortRecordsFail) {
    const leader_c l = DistinctLeader();
    memoryFile_c file;
    ASSERT_EQ(l.SaveLeaders(&file, 1), 1);
    // The cuts fall between and inside fields: 8 ends the reserved bytes, 19 leaves the portrait
    // ID one byte short, 50 ends the name, 100 splits a scenario ID and 139 lacks only the last
    // byte of 140. Loading and saving both have to report failure.
    for (uint64_t cut : {0ull, 1ull, 8ull, 19ull, 50ull, 100ull, 139ull}) {
        file.Rewind();
        file.CutReadsAt(cut);
        leader_c back;
        EXPECT_EQ(back.LoadLeaders(&file, 1), 0) << cut;
        memoryFile_c out;
        out.CutWritesAt(cut);
        EXPECT_EQ(l.SaveLeaders(&out, 1), 0) << cut;
    }
}

}  // namespace
