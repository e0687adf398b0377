// The render record format: sizes and names of every code, golden bytes of
// the records, and readers that stay within the length they are given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderRecords.h"

namespace {

// Copies exactly Length() bytes, so comparing with golden bytes checks the record's length as
// well.
std::vector<uint8_t> Bytes(const RenderRecord& r) { return std::vector<uint8_t>(r.Data(), r.Data() + r.Length()); }

// Words as little-endian bytes.
std::vector<uint8_t> LE(const std::vector<uint32_t>& words) {
    std::vector<uint8_t> out;
    // The low byte goes out first: 0x06000020 becomes 20 00 00 06.
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
    return out;
}

// The id number starts at bit 5, so 0x20 is id 1 and 0x40 is id 2.
const objectID_c kUnit(0x06000020u);   // type Unit, id 1
const objectID_c kOther(0x06000040u);  // type Unit, id 2
// This value does not fit in a byte, so a reader that cut an equipment field down to its low byte
// would be noticed.
const objectID_c kEquip(0x24000ABCu);

// What the code tables must answer for one code. For a code of variable length, size is the least
// a record can have: 9 for debug text is the 8-byte head and a NUL, and 12 for highlighting is the
// head and a run count of zero.
struct CodeRow {
    uint32_t code;
    const char* name;
    uint32_t size;
    bool variable;
    bool mainOnly;
};

// One row for each code. A code added to the program needs a row here, or the count check in the
// next test fails.
const CodeRow kCodes[] = {
    {0, "RDR_NONE", 8, false, false},
    {1, "RDR_USER_PICK", 20, false, false},
    {2, "RDR_DEBUG_MESSAGE", 9, true, true},
    {3, "RDR_DEPLOY", 32, false, false},
    {4, "RDR_PRELOAD", 8, false, false},
    {5, "RDR_MOVE", 52, false, false},
    {6, "RDR_UNIT_ATTACK_UNIT", 16, false, false},
    {7, "RDR_CHANGE_EQUIP", 16, false, false},
    {8, "RDR_SET_VISIBLE_STATE", 16, false, false},
    {9, "RDR_SET_DAMAGE_STATE", 16, false, false},
    {10, "RDR_SHOW_FIGHT", 8, false, true},
    {11, "RDR_MOVE_BACK", 52, false, true},
    {12, "RDR_DESTROY", 16, false, false},
    {13, "RDR_UNMOVE", 20, false, false},
    {14, "RDR_CAPTURED_HEX", 24, false, false},
    {15, "RDR_HIGHLIGHT_TERRAIN", 12, true, false},
    {16, "RDR_UNHIGHLIGHT_TERRAIN", 8, false, false},
    {17, "RDR_UNIT_OUT_OF_ACTIONS", 12, false, false},
    {18, "RDR_RESET_UNIT_ACTIONS", 12, false, false},
    {19, "RDR_RESET_ALL_UNIT_ACTIONS", 8, false, false},
    {20, "RDR_CENTER_CAMERA_ON_POINT", 16, false, false},
    {21, "RDR_TOGGLE_STRAT_MAP", 12, false, false},
    {22, "RDR_BOX_MESSAGE", 20, false, true},
    {23, "RDR_REMOVE_UNIT", 12, false, false},
    {24, "RDR_SHOW_ENTRENCHMENT", 16, false, true},
    {25, "RDR_CREATE_KEY_HEX", 20, false, false},
    {26, "RDR_CHANGE_AMMO_STATE", 16, false, false},
    {27, "RDR_TOGGLE_VISIBILITY_SUPPRESSION", 12, false, false},
    {28, "RDR_SET_WEATHER_STATE", 12, false, false},
    {29, "RDR_TOGGLE_SHOW_LODS", 12, false, false},
    {30, "RDR_RESET_CAMERA_ROTATION", 8, false, false},
    {31, "RDR_PARADROP", 12, false, false},
    {32, "RDR_SET_NUM_MOVEMENT_STEPS", 12, false, false},
    {33, "RDR_EXIT_UNIT", 16, false, false},
    {34, "RDR_SET_SEASON", 8, false, false},
    {35, "RDR_CREATE_EXIT_HEX", 20, false, false},
};

TEST(RenderCodes, EveryCodeHasItsNameSizeAndKind) {
    ASSERT_EQ(std::size(kCodes), kNumRenderCommandCodes);
    for (const CodeRow& row : kCodes) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(IsRenderCommandCode(row.code));
        EXPECT_STREQ(RenderCommandName(row.code), row.name);
        EXPECT_EQ(RenderCommandSize(row.code), row.size);
        EXPECT_EQ(RenderCommandHasVariableLength(row.code), row.variable);
        EXPECT_EQ(RenderCommandIsMainProgramOnly(row.code), row.mainOnly);
    }
    // 36 is the first value past the last code. A size of 0 is the answer for a value that is not
    // a code.
    for (uint32_t code : {36u, 100u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(IsRenderCommandCode(code));
        EXPECT_EQ(RenderCommandSize(code), 0u);
    }
}

// Every builder makes a record of its code with exactly the code's size.
TEST(RenderCodes, BuildersMakeRecordsOfTheirCodesSize) {
    // Default arguments are enough because the size depends on the code and not on the field
    // values. Two builders share RDR_MOVE: a bare request with the unit, and a filled path
    // section.
    const RenderRecord records[] = {
        BuildUserPick({}),
        BuildDeploy({}),
        BuildPreload(),
        BuildMoveRequest(kUnit),
        BuildMoveSection({}),
        BuildUnitAttack(kUnit, kOther),
        BuildChangeEquip(kUnit, kEquip),
        BuildSetVisibleState(kUnit, true),
        BuildSetDamageState(kUnit, LIGHT_SMOKE),
        BuildShowFight(),
        BuildMoveBackRequest(kUnit),
        BuildDestroy(kUnit),
        BuildUnmove({}),
        BuildCapturedHex({}),
        BuildUnhighlightTerrain(),
        BuildUnitOutOfActions(kUnit),
        BuildResetUnitActions(kUnit),
        BuildResetAllUnitActions(),
        BuildCenterCamera(1, 2),
        BuildToggleStratMap(true),
        BuildBoxMessage({}),
        BuildRemoveUnit(kUnit),
        BuildShowEntrenchment(kUnit, true),
        BuildCreateKeyHex(1, 2, 3),
        BuildChangeAmmoState(kUnit, kAmmoLow),
        BuildToggleVisibilitySuppression(true),
        BuildSetWeatherState(2),
        BuildToggleShowLods(true),
        BuildResetCameraRotation(),
        BuildParadrop(kUnit),
        BuildSetNumMovementSteps(30),
        BuildExitUnit(kUnit),
        BuildSetSeason(),
        BuildCreateExitHex(1, 2, 3),
    };
    std::vector<bool> seen(kNumRenderCommandCodes, false);
    for (const RenderRecord& r : records) {
        SCOPED_TRACE(RenderCommandName(r.Code()));
        // This has to stop the test before the line that marks the code as seen, since an unknown
        // code would index past the end of the vector.
        ASSERT_TRUE(IsRenderCommandCode(r.Code()));
        EXPECT_EQ(r.Length(), RenderCommandSize(r.Code()));
        seen[r.Code()] = true;
    }
    // Every code of fixed size but the never-raised RDR_NONE has a builder.
    for (uint32_t code = 1; code < kNumRenderCommandCodes; ++code)
        if (!RenderCommandHasVariableLength(code)) {
            EXPECT_TRUE(seen[code]) << RenderCommandName(code);
        }
    // These builders are checked apart because their records do not have the size in the table: 24
    // bytes against 12 for a highlight request, and 16 against 12 for the long removal. The debug
    // text takes 8 + 3 + 1 for the NUL.
    EXPECT_EQ(BuildHighlightRequest().Length(), 24u);
    EXPECT_EQ(BuildRemoveUnitLong(kUnit).Length(), 16u);
    EXPECT_EQ(BuildDebugMessage("abc").size(), 12u);
}

TEST(RenderRecords, MoveSectionGoldenBytes) {
    // The two positions use four different coordinates and the bends differ too, so a swap of
    // start and end shows in the bytes. As an example, 76291 is 0x00012A03 and is stored as 03 2A
    // 01 00.
    MoveSection s;
    s.UnitID = objectID_c(0x06000060u);
    s.Section = 1;
    s.LastSection = 2;
    s.StartX = 3809;
    s.StartY = 76291;
    s.EndX = 5714;
    s.EndY = 75191;
    s.StartBend = 3;
    s.EndBend = 4;
    s.SrcObUnitID = objectID_c(0);
    s.DstObUnitID = objectID_c(0x06000080u);
    const std::vector<uint8_t> golden = {
        0x05, 0x00, 0x00, 0x00,  // code
        0x01, 0x00, 0x00, 0x00,  // flags: hidden
        0x60, 0x00, 0x00, 0x06,  // unit
        0x01, 0x00, 0x00, 0x00,  // section
        0x02, 0x00, 0x00, 0x00,  // last section
        0xE1, 0x0E, 0x00, 0x00,  // start x 3809
        0x03, 0x2A, 0x01, 0x00,  // start y 76291
        0x52, 0x16, 0x00, 0x00,  // end x 5714
        0xB7, 0x25, 0x01, 0x00,  // end y 75191
        0x03, 0x00, 0x00, 0x00,  // start bend
        0x04, 0x00, 0x00, 0x00,  // end bend
        0x00, 0x00, 0x00, 0x00,  // nobody on the start hex
        0x80, 0x00, 0x00, 0x06,  // a unit on the end hex
    };
    // The flags come from the argument and not from the section, and land in the second word.
    // Thirteen words make the 52 bytes of the code.
    RenderRecord r = BuildMoveSection(s, RDR_FLAG_IMMEDIATE);
    EXPECT_EQ(Bytes(r), golden);

    MoveSection back;
    // Reading the same bytes back checks that the reader uses the builder's offsets.
    ASSERT_TRUE(ReadMoveSection(r.Data(), r.Length(), back));
    EXPECT_EQ(back.UnitID, s.UnitID);
    EXPECT_EQ(back.Section, 1);
    EXPECT_EQ(back.LastSection, 2);
    EXPECT_EQ(back.EndY, 75191);
    EXPECT_EQ(back.EndBend, 4);
    EXPECT_EQ(back.DstObUnitID, s.DstObUnitID);
}

// As the rules library raises them: flags 0, hex positions, the fields the
// main program fills left 0; signed values widened to 32 bits.
TEST(RenderRecords, RaisedRecordsGoldenBytes) {
    // Colour is not set here and must go out as 0. The side of -1 must fill its whole word as
    // 0xFFFFFFFF, not just the low byte.
    DeployCommand d;
    d.UnitID = kUnit;
    d.EquipID = kEquip;
    d.X = 7;
    d.Y = 12;
    d.Side = -1;
    EXPECT_EQ(Bytes(BuildDeploy(d)), LE({3, 0, 0x06000020u, 0x24000ABCu, 7, 12, 0xFFFFFFFFu, 0}));

    // A request names the unit and nothing else: ten zero words follow it, so the record already
    // has the full size of a path section.
    EXPECT_EQ(Bytes(BuildMoveRequest(kUnit)), LE({5, 0, 0x06000020u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(BuildMoveBackRequest(kUnit)), LE({11, 0, 0x06000020u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The order is country, colour, x, y. The colour is signed, so -2 becomes 0xFFFFFFFE.
    EXPECT_EQ(Bytes(BuildCapturedHex({2, -2, 5, 6})), LE({14, 0, 2, 0xFFFFFFFEu, 5, 6}));
    // Six words with only the code set: this form is twice as long as the smallest highlight
    // record.
    EXPECT_EQ(Bytes(BuildHighlightRequest()), LE({15, 0, 0, 0, 0, 0}));
    // The long form puts a zero word after the unit, while the short one ends with the unit.
    EXPECT_EQ(Bytes(BuildRemoveUnitLong(kUnit)), LE({23, 0, 0x06000020u, 0}));
    EXPECT_EQ(Bytes(BuildBoxMessage({objectID_c(0x21020164u), kUnit, 9})), LE({22, 0, 0x21020164u, 0x06000020u, 9}));
    // u8 fields take the low byte of their word only.
    EXPECT_EQ(Bytes(BuildDestroy(kUnit, 0x101)), LE({12, 0, 0x06000020u, 1}));
    // The mouse action keeps its full word: the 0x100 of UK_MOUSE_WAIT_OVER would be lost if only
    // the low byte were stored.
    EXPECT_EQ(Bytes(BuildUserPick({10, 20, UK_MOUSE_WAIT_OVER}, RDR_FLAG_IMMEDIATE)), LE({1, 1, 10, 20, 0x100}));
    // The second word is 1 although no flags are passed: exit hex records are immediate by
    // default.
    EXPECT_EQ(Bytes(BuildCreateExitHex(3809, 76291, 2)), LE({35, 1, 3809, 76291, 2}));
}

TEST(RenderRecords, ReadersGiveBackWhatBuildersWrote) {
    // Colour -5 checks that the sign survives the trip through an unsigned word.
    DeployCommand d{kUnit, kEquip, 3809, 76291, 1, -5};
    DeployCommand dBack;
    RenderRecord rd = BuildDeploy(d);
    ASSERT_TRUE(ReadDeploy(rd.Data(), rd.Length(), dBack));
    EXPECT_EQ(dBack.UnitID, kUnit);
    EXPECT_EQ(dBack.EquipID, kEquip);
    EXPECT_EQ(dBack.Y, 76291);
    EXPECT_EQ(dBack.Side, 1);
    EXPECT_EQ(dBack.Colour, -5);

    UserPickCommand pick;
    // A mouse position may be negative and must come back as -3, not as a large positive number.
    RenderRecord rp = BuildUserPick({-3, 599, 2});
    ASSERT_TRUE(ReadUserPick(rp.Data(), rp.Length(), pick));
    EXPECT_EQ(pick.MouseX, -3);
    EXPECT_EQ(pick.MouseY, 599);
    EXPECT_EQ(pick.MouseAction, 2u);

    UnitAttackCommand a;
    RenderRecord ra = BuildUnitAttack(kUnit, kOther);
    ASSERT_TRUE(ReadUnitAttack(ra.Data(), ra.Length(), a));
    EXPECT_EQ(a.AttackerID, kUnit);
    EXPECT_EQ(a.TargetID, kOther);

    struct ValueCase {
        RenderRecord record;
        uint32_t value;
    };
    // One reader serves all these codes, as each has a unit followed by a single value. How much
    // of the value word counts depends on the code: the equipment id has to come back whole, while
    // flags and states are small numbers.
    const ValueCase values[] = {
        {BuildChangeEquip(kUnit, kEquip), kEquip.GetFullId()},
        {BuildSetVisibleState(kUnit, true), 1},
        {BuildSetDamageState(kUnit, HEAVY_SMOKE), 3},
        {BuildDestroy(kUnit, 1), 1},
        {BuildShowEntrenchment(kUnit, true), 1},
        {BuildChangeAmmoState(kUnit, kAmmoNone), 2},
        {BuildExitUnit(kUnit, 3), 3},
    };
    for (const ValueCase& c : values) {
        SCOPED_TRACE(RenderCommandName(c.record.Code()));
        UnitValueCommand v;
        ASSERT_TRUE(ReadUnitValue(c.record.Data(), c.record.Length(), v));
        // The caller gets the code back as well, because the unit and value alone do not tell
        // which command it was.
        EXPECT_EQ(v.Code, c.record.Code());
        EXPECT_EQ(v.UnitID, kUnit);
        EXPECT_EQ(v.Value, c.value);
    }

    // The removal appears in both its lengths: the 16-byte form is read like the 12-byte one, and
    // its extra word is ignored.
    for (const RenderRecord& r : {BuildUnitOutOfActions(kOther), BuildResetUnitActions(kOther), BuildRemoveUnit(kOther),
                                  BuildRemoveUnitLong(kOther), BuildParadrop(kOther)}) {
        objectID_c unit;
        ASSERT_TRUE(ReadUnitOnly(r.Data(), r.Length(), unit)) << RenderCommandName(r.Code());
        EXPECT_EQ(unit, kOther);
    }

    struct SettingCase {
        RenderRecord record;
        uint32_t value;
    };
    // The weather value 0x1234 must come back whole, so that setting is not cut to a byte as the
    // strategic map toggle is.
    const SettingCase settings[] = {{BuildToggleStratMap(true), 1},
                                    {BuildToggleVisibilitySuppression(false), 0},
                                    {BuildSetWeatherState(0x1234), 0x1234},
                                    {BuildToggleShowLods(true), 1},
                                    {BuildSetNumMovementSteps(30), 30}};
    for (const SettingCase& c : settings) {
        // Starts at 99 so that a reader which reports success without writing a value fails, above
        // all in the case that expects 0.
        uint32_t v = 99;
        ASSERT_TRUE(ReadSetting(c.record.Data(), c.record.Length(), v)) << RenderCommandName(c.record.Code());
        EXPECT_EQ(v, c.value);
    }

    UnmoveCommand u;
    // The fields are the unit, then x and y, so a swapped pair would read 5 and 4.
    RenderRecord ru = BuildUnmove({kUnit, 4, 5});
    ASSERT_TRUE(ReadUnmove(ru.Data(), ru.Length(), u));
    EXPECT_EQ(u.X, 4);
    EXPECT_EQ(u.Y, 5);

    int32_t x = 0, y = 0;
    RenderRecord rc = BuildCenterCamera(-7, 8);
    ASSERT_TRUE(ReadCenterCamera(rc.Data(), rc.Length(), x, y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, 8);

    HexMarkerCommand m;
    // Key hexes and exit hexes share one layout and one reader, and the returned code tells them
    // apart.
    RenderRecord rk = BuildCreateKeyHex(1, 2, 3);
    ASSERT_TRUE(ReadHexMarker(rk.Data(), rk.Length(), m));
    EXPECT_EQ(m.Code, uint32_t(RDR_CREATE_KEY_HEX));
    EXPECT_EQ(m.Value, 3u);

    BoxMessageCommand b;
    // Both ids and the extra word have different values, so a mix-up of text and picture would be
    // caught.
    RenderRecord rb = BuildBoxMessage({objectID_c(7), kUnit, 11});
    ASSERT_TRUE(ReadBoxMessage(rb.Data(), rb.Length(), b));
    EXPECT_EQ(b.TextID, objectID_c(7));
    EXPECT_EQ(b.PictureID, kUnit);
    EXPECT_EQ(b.Extra, 11u);

    CapturedHexCommand ch;
    // The signed colour stands between the country and the position, and must come back as -1.
    RenderRecord rh = BuildCapturedHex({3, -1, 10, 20});
    ASSERT_TRUE(ReadCapturedHex(rh.Data(), rh.Length(), ch));
    EXPECT_EQ(ch.Country, 3u);
    EXPECT_EQ(ch.Colour, -1);

    objectID_c moved;
    // The same reader also takes a plain move request, as the refusal test below shows: both codes
    // keep the unit in the same place.
    RenderRecord rm = BuildMoveBackRequest(kOther);
    ASSERT_TRUE(ReadMovedUnit(rm.Data(), rm.Length(), moved));
    EXPECT_EQ(moved, kOther);
}

// A reader takes a record of its code only, and only when it has the code's size.
TEST(RenderRecords, ReadersRefuseShortMissingAndForeignRecords) {
    // Gives the readers, whose outputs differ in type, one common signature so that the same
    // refusals can be run on each. The lambdas must capture nothing, or they would not convert to
    // this function pointer. What they read is dropped and only the success counts.
    struct ReaderCase {
        const char* name;
        RenderRecord record;
        bool (*read)(const void*, uint32_t);
    };
    const ReaderCase cases[] = {
        {"pick", BuildUserPick({1, 2, 1}),
         [](const void* p, uint32_t n) {
             UserPickCommand o;
             return ReadUserPick(p, n, o);
         }},
        {"deploy", BuildDeploy({}),
         [](const void* p, uint32_t n) {
             DeployCommand o;
             return ReadDeploy(p, n, o);
         }},
        {"move", BuildMoveSection({}),
         [](const void* p, uint32_t n) {
             MoveSection o;
             return ReadMoveSection(p, n, o);
         }},
        {"moved", BuildMoveRequest(kUnit),
         [](const void* p, uint32_t n) {
             objectID_c o;
             return ReadMovedUnit(p, n, o);
         }},
        {"attack", BuildUnitAttack(kUnit, kOther),
         [](const void* p, uint32_t n) {
             UnitAttackCommand o;
             return ReadUnitAttack(p, n, o);
         }},
        {"value", BuildSetDamageState(kUnit, NO_SMOKE),
         [](const void* p, uint32_t n) {
             UnitValueCommand o;
             return ReadUnitValue(p, n, o);
         }},
        {"unit", BuildParadrop(kUnit),
         [](const void* p, uint32_t n) {
             objectID_c o;
             return ReadUnitOnly(p, n, o);
         }},
        {"unmove", BuildUnmove({}),
         [](const void* p, uint32_t n) {
             UnmoveCommand o;
             return ReadUnmove(p, n, o);
         }},
        {"captured", BuildCapturedHex({}),
         [](const void* p, uint32_t n) {
             CapturedHexCommand o;
             return ReadCapturedHex(p, n, o);
         }},
        {"camera", BuildCenterCamera(1, 1),
         [](const void* p, uint32_t n) {
             int32_t x, y;
             return ReadCenterCamera(p, n, x, y);
         }},
        {"setting", BuildSetWeatherState(1),
         [](const void* p, uint32_t n) {
             uint32_t v;
             return ReadSetting(p, n, v);
         }},
        {"box", BuildBoxMessage({}),
         [](const void* p, uint32_t n) {
             BoxMessageCommand o;
             return ReadBoxMessage(p, n, o);
         }},
        {"marker", BuildCreateExitHex(1, 1, 1),
         [](const void* p, uint32_t n) {
             HexMarkerCommand o;
             return ReadHexMarker(p, n, o);
         }},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The complete record has to be accepted first, or the refusals below would prove nothing.
        EXPECT_TRUE(c.read(c.record.Data(), c.record.Length()));
        EXPECT_FALSE(c.read(c.record.Data(), c.record.Length() - 1));
        // Four bytes hold the code but no flags, so a reader must check the length before it
        // trusts a matching code.
        EXPECT_FALSE(c.read(c.record.Data(), 4));
        // The length is right here, so the null pointer alone must cause the refusal.
        EXPECT_FALSE(c.read(nullptr, c.record.Length()));
        // The same bytes under a code of another layout.
        RenderRecord foreign = c.record;
        // This code is 8 bytes long and has no fields, so no reader in the table accepts it. The
        // record keeps its old length, which means the refusal comes from the code and not from
        // the size.
        foreign.SetWord(kRenderCodeOffset, RDR_RESET_ALL_UNIT_ACTIONS);
        EXPECT_FALSE(c.read(foreign.Data(), foreign.Length()));
    }
}

TEST(RenderRecords, UnitValueReadsOnlyTheLowByteOfItsByteFields) {
    RenderRecord destroy = BuildDestroy(kUnit);
    // The upper bytes are filled in after building, since the destroy builder cuts its value to a
    // byte itself. The reader must ignore them: 0xABCD0001 gives 1.
    destroy.SetWord(rdrUnitValue::Value, 0xABCD0001u);
    UnitValueCommand v;
    ASSERT_TRUE(ReadUnitValue(destroy.Data(), destroy.Length(), v));
    EXPECT_EQ(v.Value, 1u);

    // The contrast to the case above: the same word under an equipment change is an id and comes
    // back in full.
    RenderRecord equip = BuildChangeEquip(kUnit, objectID_c(0xABCD0001u));
    ASSERT_TRUE(ReadUnitValue(equip.Data(), equip.Length(), v));
    EXPECT_EQ(v.Value, 0xABCD0001u);

    RenderRecord strat = BuildToggleStratMap(true);
    // Only a higher byte is set, so the low byte is 0 and the toggle reads as off. A test for a
    // nonzero word would read it as on.
    strat.SetWord(rdrSetting::Value, 0x100u);
    uint32_t on = 7;
    ASSERT_TRUE(ReadSetting(strat.Data(), strat.Length(), on));
    EXPECT_EQ(on, 0u);
}

TEST(RenderRecords, DebugMessageIsReadUpToItsNulWithinTheRecord) {
    // The record has 8 bytes of head, 5 of text and the NUL, 14 in all. The text read from it is a
    // view and not a copy, so the record must live as long as the text is used.
    std::vector<uint8_t> rec = BuildDebugMessage("hello");
    std::string_view text;
    ASSERT_TRUE(ReadDebugMessage(rec.data(), static_cast<uint32_t>(rec.size()), text));
    EXPECT_EQ(text, "hello");

    // Without the NUL the text would run past the record.
    EXPECT_FALSE(ReadDebugMessage(rec.data(), static_cast<uint32_t>(rec.size() - 1), text));
    // An empty text is valid and takes 9 bytes, the head and the NUL.
    std::vector<uint8_t> empty = BuildDebugMessage("");
    ASSERT_TRUE(ReadDebugMessage(empty.data(), static_cast<uint32_t>(empty.size()), text));
    EXPECT_TRUE(text.empty());
    // With 8 bytes only the head is left and there is no NUL to find, so this is refused and not
    // read as an empty text.
    EXPECT_FALSE(ReadDebugMessage(empty.data(), 8, text));
}

// The game-event handler turns hexes into world points in place; the view
// never touches a byte beyond the record.
TEST(RenderRecordView, PositionsAreReadAndReplacedWithinTheRecord) {
    // The offset is where the first position word sits, counted in bytes from the start of the
    // record. It depends on what comes before it: 8 directly after the head, 12 after one more
    // word, 16 after two.
    struct PositionCase {
        RenderRecord record;
        uint32_t offset;
    };
    const PositionCase cases[] = {
        {BuildDeploy({kUnit, kEquip, 7, 12, 0, 0}), 16},
        {BuildUnmove({kUnit, 7, 12}), 12},
        {BuildCapturedHex({1, 2, 7, 12}), 16},
        {BuildCenterCamera(7, 12), 8},
        {BuildCreateKeyHex(7, 12, 2), 8},
        {BuildCreateExitHex(7, 12, 1), 8},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(RenderCommandName(c.record.Code()));
        // The view writes into the record it is given, so each case works on its own copy and the
        // table stays unchanged for the cut record below.
        RenderRecord r = c.record;
        RenderRecordView view(r.Data(), r.Length());
        int32_t col = 0, row = 0;
        ASSERT_TRUE(view.Position(col, row));
        EXPECT_EQ(col, 7);
        EXPECT_EQ(row, 12);
        // Both words are replaced together, and reading them at the expected offset shows that the
        // view found the right place.
        ASSERT_TRUE(view.SetPosition(17142, 52000));
        EXPECT_EQ(r.Word(c.offset), 17142u);
        EXPECT_EQ(r.Word(c.offset + 4), 52000u);
        // A record cut before its second word is left alone.
        RenderRecord cut = c.record;
        // The length ends after the first position word. The view must refuse the pair as a whole:
        // writing the x that still fits would leave a world x beside a hex row, so the 7 has to
        // remain.
        RenderRecordView short_(cut.Data(), c.offset + 4);
        EXPECT_FALSE(short_.SetPosition(1, 1));
        EXPECT_EQ(cut.Word(c.offset), 7u);
    }
    // This record has a unit but no position, so the view refuses both to read and to write one.
    RenderRecord none = BuildUnitOutOfActions(kUnit);
    RenderRecordView view(none.Data(), none.Length());
    int32_t a, b;
    EXPECT_FALSE(view.Position(a, b));
    EXPECT_FALSE(view.SetPosition(1, 2));

    // Four bytes cannot hold the 8-byte head. The view then answers 0 as its code, although the
    // bytes spell 3, and refuses to set the flags.
    uint8_t four[4] = {3, 0, 0, 0};
    RenderRecordView headless(four, 4);
    EXPECT_FALSE(headless.IsValid());
    EXPECT_EQ(headless.Code(), 0u);
    EXPECT_FALSE(headless.SetFlags(1));
    // A null record is refused even with a length that would allow the write.
    EXPECT_FALSE(RenderRecordView(nullptr, 100).SetWord(0, 1));
}

TEST(RenderRecords, CompleteRecordsAreAtLeastTheirCodesSize) {
    RenderRecord move = BuildMoveRequest(kUnit);
    // The 52 bytes of a move are the least it needs, and 51 is one too few.
    EXPECT_TRUE(RenderRecordIsComplete(move.Data(), 52));
    EXPECT_FALSE(RenderRecordIsComplete(move.Data(), 51));
    // The removal needs 12 bytes, and its longer form of 16 is complete as well: the size is a
    // minimum here and not an exact match.
    RenderRecord remove = BuildRemoveUnitLong(kUnit);
    EXPECT_TRUE(RenderRecordIsComplete(remove.Data(), 16));
    EXPECT_TRUE(RenderRecordIsComplete(remove.Data(), 12));
    // A value that is not a code needs the head only, to be traced and dropped.
    RenderRecord unknown(40, 8);
    EXPECT_TRUE(RenderRecordIsComplete(unknown.Data(), 8));
    EXPECT_FALSE(RenderRecordIsComplete(unknown.Data(), 7));
}

TEST(RenderRecords, ExitEdgeOfAWorldPoint) {
    struct EdgeCase {
        int32_t x, y;
        uint32_t edge;
    };
    // Two comparisons pick the edge: x against y, and x + y against 80000. Ties go to the larger
    // side, so 5000,5000 counts as x >= y and a sum of exactly 80000 as not below. Twice INT32_MAX
    // would wrap to -2 in 32 bits and give edge 1 instead of 3, so the sum needs a wider type.
    const EdgeCase cases[] = {
        {1000, 2000, 2},                                                          // x < y, x + y < 80000
        {2000, 1000, 1},                                                          // x >= y, x + y < 80000
        {5000, 5000, 1},           {30000, 60000, 0},                             // x < y, x + y >= 80000
        {60000, 30000, 3},                                                        // x >= y, x + y >= 80000
        {40000, 40000, 3},         {39999, 40000, 2},                             // the sum 79999 is below 80000
        {39999, 40001, 0},                                                        // the sum 80000 is not
        {40001, 39999, 3},         {39999, 39999, 1}, {INT32_MAX, INT32_MAX, 3},  // the sum does not wrap
        {INT32_MIN, INT32_MIN, 1},
    };
    for (const EdgeCase& c : cases) EXPECT_EQ(MapEdgeOfWorldPoint(c.x, c.y), c.edge) << c.x << "," << c.y;
}

// A ratio exactly on a limit belongs to the worse state: 0.75 is already light smoke and 0.76 is
// none. The limits 0.75, 0.5 and 0.25 are exact in binary, so these comparisons do not depend on
// rounding.
TEST(RenderRecords, DamageLevelFromTheStrengthRatio) {
    EXPECT_EQ(DamageStateFromRatio(1.0), NO_SMOKE);
    EXPECT_EQ(DamageStateFromRatio(0.76), NO_SMOKE);
    EXPECT_EQ(DamageStateFromRatio(0.75), LIGHT_SMOKE);
    EXPECT_EQ(DamageStateFromRatio(0.51), LIGHT_SMOKE);
    EXPECT_EQ(DamageStateFromRatio(0.5), MODERATE_SMOKE);
    EXPECT_EQ(DamageStateFromRatio(0.26), MODERATE_SMOKE);
    EXPECT_EQ(DamageStateFromRatio(0.25), HEAVY_SMOKE);
    EXPECT_EQ(DamageStateFromRatio(0.0), HEAVY_SMOKE);
}

}  // namespace
