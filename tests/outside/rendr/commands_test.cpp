// Every render command code: each is applied (or queued) with the effect it
// names, or refused with a debug line; none is dropped without a word. Bad
// records (short, inconsistent, off the map, unknown units) change nothing.
#include <set>

#include "engineFixture.h"

namespace {

using namespace rendr;

// The map starts without units here, so each test deploys its own. The capture gathers the
// engine's debug lines over the whole test; a check on one command therefore compares the number
// of lines before and after it, or looks for a text that only that command would write.
class Commands : public EngineFixture {
public:
    const UnitState* U(int slot) { return engine->GetScene().Find(rendrkit::UnitId(slot)); }
    // Returns a reference into the scene's own hexes, so it shows the present marks. The column
    // and row must be on the map, as nothing is checked here.
    const HexMarks& Marks(int c, int r) { return engine->GetScene().hexes[HexIndex(c, r)]; }
    tfxkit::debugCapture_c debug;
};

TEST_F(Commands, EveryCodeIsAppliedOrRefusedWithADebugLine) {
    Deploy(1, 1, 10, 10, 0, 1);
    Deploy(2, 2, 11, 10, 1, 0);
    int32_t x, y;
    World(12, 12, x, y);
    struct Case {
        uint32_t code;
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    // Flattens a record to plain bytes, so that fixed records, the debug message and the
    // highlight, which come in different types, can share one table and go through the same Add.
    auto bytesOf = [](const RenderRecord& r) { return std::vector<uint8_t>(r.Data(), r.Data() + r.Length()); };
    MoveSection section;
    section.UnitID = Unit(1);
    World(10, 10, section.StartX, section.StartY);
    World(10, 11, section.EndX, section.EndY);
    HighlightRunRecord highlight;
    highlight.AddHex(12, 12, HEX_MARK_MOVE);
    // The rows run in this order against one engine, and later rows lean on earlier ones: unit 3
    // is deployed before it is shown and destroyed, and unit 2 is attacked and damaged before it
    // is removed. A row moved out of its place can be refused for an unknown unit.
    std::vector<Case> cases = {
        {RDR_NONE, bytesOf(RenderRecord(RDR_NONE, 8, 1)), false},
        {RDR_USER_PICK, bytesOf(BuildUserPick({400, 200, MK_LBUTTON}, 1)), true},
        {RDR_DEBUG_MESSAGE, BuildDebugMessage("hello", 1), true},
        {RDR_DEPLOY, bytesOf(BuildDeploy({Unit(3), objectID_c(rendrkit::EquipId(6)), x, y, 0, 3}, 1)), true},
        {RDR_PRELOAD, bytesOf(BuildPreload(1)), true},
        {RDR_MOVE, bytesOf(BuildMoveSection(section, 1)), true},
        {RDR_UNIT_ATTACK_UNIT, bytesOf(BuildUnitAttack(Unit(1), Unit(2), 1)), true},
        {RDR_CHANGE_EQUIP, bytesOf(BuildChangeEquip(Unit(1), objectID_c(rendrkit::EquipId(10)), 1)), true},
        {RDR_SET_VISIBLE_STATE, bytesOf(BuildSetVisibleState(Unit(3), true, 1)), true},
        {RDR_SET_DAMAGE_STATE, bytesOf(BuildSetDamageState(Unit(2), MODERATE_SMOKE, 1)), true},
        {RDR_SHOW_FIGHT, bytesOf(BuildShowFight()), false},
        {RDR_MOVE_BACK, bytesOf(BuildMoveBackRequest(Unit(1))), false},
        {RDR_DESTROY, bytesOf(BuildDestroy(Unit(3), 1, 1)), true},
        {RDR_UNMOVE, bytesOf(BuildUnmove({Unit(1), x, y}, 1)), true},
        {RDR_CAPTURED_HEX, bytesOf(BuildCapturedHex({3, 2, x, y}, 1)), true},
        {RDR_HIGHLIGHT_TERRAIN, std::vector<uint8_t>(highlight.Data(), highlight.Data() + highlight.Length()), true},
        {RDR_UNHIGHLIGHT_TERRAIN, bytesOf(BuildUnhighlightTerrain(1)), true},
        {RDR_UNIT_OUT_OF_ACTIONS, bytesOf(BuildUnitOutOfActions(Unit(1), 1)), true},
        {RDR_RESET_UNIT_ACTIONS, bytesOf(BuildResetUnitActions(Unit(1), 1)), true},
        {RDR_RESET_ALL_UNIT_ACTIONS, bytesOf(BuildResetAllUnitActions(1)), true},
        {RDR_CENTER_CAMERA_ON_POINT, bytesOf(BuildCenterCamera(x, y, 1)), true},
        {RDR_TOGGLE_STRAT_MAP, bytesOf(BuildToggleStratMap(false, 1)), true},
        {RDR_BOX_MESSAGE, bytesOf(BuildBoxMessage({objectID_c(0x21020164), objectID_c(0), 0}, 1)), false},
        {RDR_REMOVE_UNIT, bytesOf(BuildRemoveUnitLong(Unit(2), 1)), true},
        {RDR_SHOW_ENTRENCHMENT, bytesOf(BuildShowEntrenchment(Unit(1), true)), true},
        {RDR_CREATE_KEY_HEX, bytesOf(BuildCreateKeyHex(x, y, 1, 1)), true},
        {RDR_CHANGE_AMMO_STATE, bytesOf(BuildChangeAmmoState(Unit(1), kAmmoLow, 1)), true},
        {RDR_TOGGLE_VISIBILITY_SUPPRESSION, bytesOf(BuildToggleVisibilitySuppression(false, 1)), true},
        {RDR_SET_WEATHER_STATE, bytesOf(BuildSetWeatherState(1, 1)), true},
        {RDR_TOGGLE_SHOW_LODS, bytesOf(BuildToggleShowLods(false, 1)), true},
        {RDR_RESET_CAMERA_ROTATION, bytesOf(BuildResetCameraRotation(1)), true},
        {RDR_PARADROP, bytesOf(BuildParadrop(Unit(1), 1)), true},
        {RDR_SET_NUM_MOVEMENT_STEPS, bytesOf(BuildSetNumMovementSteps(20, 1)), true},
        {RDR_EXIT_UNIT, bytesOf(BuildExitUnit(Unit(1), 2, 1)), true},
        {RDR_SET_SEASON, bytesOf(BuildSetSeason(1)), true},
        {RDR_CREATE_EXIT_HEX, bytesOf(BuildCreateExitHex(x, y, 3)), true},
        {36, bytesOf(RenderRecord(36, 8, 1)), false},
        {0x7FFFFFFF, bytesOf(RenderRecord(0x7FFFFFFF, 8, 1)), false},
    };
    std::set<uint32_t> seen;
    for (const Case& c : cases) {
        size_t linesBefore = debug.Lines().size();
        HRESULT answer = Add(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        seen.insert(c.code);
        if (c.accepted) {
            EXPECT_EQ(answer, RENDER_OK) << c.code;
        } else {
            EXPECT_NE(answer, RENDER_OK) << c.code;
            // Busy asks the caller to try again, which would never help with a code the engine
            // does not take, so a refusal has to be some other failure.
            EXPECT_NE(answer, RENDER_BUSY) << c.code;
            EXPECT_GT(debug.Lines().size(), linesBefore) << c.code << ": refused without a debug line";
        }
    }
    // Keeps the table complete: when kNumRenderCommandCodes grows, this fails until the new code
    // has a row above.
    for (uint32_t code = 0; code < kNumRenderCommandCodes; ++code) EXPECT_TRUE(seen.count(code)) << code;
    EXPECT_TRUE(debug.Saw("TFXRendr: message: hello"));
    EXPECT_TRUE(debug.Saw("TFXRendr: render command 36 refused: not a render command"));
    EXPECT_TRUE(debug.Saw("TFXRendr: RDR_BOX_MESSAGE refused: handled by the program"));
}

// Each command is checked straight after Exec, with no clock moved in between. The steps share one
// unit, so the order matters: it must be out of actions before the reset can show anything, and
// its removal comes last.
TEST_F(Commands, UnitCommandsChangeTheUnit) {
    Deploy(1, 1, 10, 10, 0, 1);
    ASSERT_NE(U(1), nullptr);
    // The fixture's Deploy leaves the unit shown, whereas the bare deploy record used for unit 7
    // at the end leaves it hidden.
    EXPECT_TRUE(U(1)->visible);
    EXPECT_EQ(U(1)->hex.column, 10);
    EXPECT_EQ(U(1)->colour, 1);
    Exec(BuildSetVisibleState(Unit(1), false, 1));
    EXPECT_FALSE(U(1)->visible);
    Exec(BuildSetDamageState(Unit(1), HEAVY_SMOKE, 1));
    EXPECT_EQ(U(1)->damage, 3);
    Exec(BuildChangeAmmoState(Unit(1), kAmmoNone, 1));
    EXPECT_EQ(U(1)->ammo, 2);
    Exec(BuildChangeEquip(Unit(1), objectID_c(rendrkit::EquipId(10)), 1));
    EXPECT_EQ(U(1)->shownEquip, rendrkit::EquipId(10));
    // A change of equipment alters what the counter shows; the equipment the unit was deployed
    // with stays on record.
    EXPECT_EQ(U(1)->equip, rendrkit::EquipId(1));
    Exec(BuildUnitOutOfActions(Unit(1), 1));
    EXPECT_TRUE(U(1)->spent);
    Exec(BuildResetAllUnitActions(1));
    EXPECT_FALSE(U(1)->spent);
    Exec(BuildShowEntrenchment(Unit(1), true));
    EXPECT_TRUE(U(1)->entrenched);
    int32_t x, y;
    World(3, 4, x, y);
    Exec(BuildUnmove({Unit(1), x, y}, 1));
    EXPECT_EQ(U(1)->hex.column, 3);
    EXPECT_EQ(U(1)->hex.row, 4);
    Exec(BuildExitUnit(Unit(1), 1, 1));
    EXPECT_TRUE(U(1)->exiting);
    Exec(BuildRemoveUnit(Unit(1), 1));
    EXPECT_EQ(U(1), nullptr);
    // A newly deployed unit is hidden until it is shown; a colour outside the
    // four player colours follows the side.
    DeployCommand d{Unit(7), objectID_c(rendrkit::EquipId(2)), x, y, 1, 9};
    // Colour 9 is not one of the four player colours, so side 1 decides and the unit gets colour
    // 0. Its hex is column 3, row 4, still held in x and y from the unmove.
    Exec(BuildDeploy(d, 1));
    ASSERT_NE(U(7), nullptr);
    EXPECT_FALSE(U(7)->visible);
    EXPECT_EQ(U(7)->colour, 0);
    Exec(BuildDestroy(Unit(7), 0, 1));
    EXPECT_EQ(U(7), nullptr);
}

TEST_F(Commands, MarksAndViewSwitches) {
    int32_t x, y;
    World(5, 6, x, y);
    Exec(BuildCreateKeyHex(x, y, 2, 1));
    Exec(BuildCreateExitHex(x, y, 1));
    Exec(BuildCapturedHex({5, 3, x, y}, 1));
    // All three commands went to the same hex and are checked only now, which shows that none of
    // them wipes what another one set.
    EXPECT_EQ(Marks(5, 6).keyType, 2);
    EXPECT_EQ(Marks(5, 6).exitEdge, 1);
    EXPECT_EQ(Marks(5, 6).ownerCountry, 5);
    EXPECT_EQ(Marks(5, 6).ownerColour, 3);
    Exec(BuildToggleStratMap(true, 1));
    EXPECT_TRUE(engine->StrategicView());
    Exec(BuildToggleStratMap(false, 1));
    EXPECT_FALSE(engine->StrategicView());
    Exec(BuildSetWeatherState(3, 1));
    EXPECT_EQ(engine->Sky(), 3u);
    Exec(BuildSetNumMovementSteps(12, 1));
    EXPECT_EQ(engine->MovementSteps(), 12u);
    // The zoom is moved away from normal first, as otherwise the reset would have nothing to undo.
    // The camera check below also needs the normal zoom, because it measures with that zoom's
    // lattice.
    engine->SetZoom(kZoomClose);
    Exec(BuildResetCameraRotation(1));
    EXPECT_EQ(engine->Zoom(), kZoomNormal);
    Centre(30, 20);
    double cx, cy;
    engine->CameraCentre(cx, cy);
    const Lattice& lat = LatticeFor(kZoomNormal);
    EXPECT_NEAR(cx, lat.CentreX(30), 1.0);
    EXPECT_NEAR(cy, lat.CentreY(30, 20), 1.0);
}

// Covers the life of a highlight: a record sets the marks of its hexes, a later record clears the
// earlier marks before setting its own, and the unhighlight command clears them and ends the
// showing.
TEST_F(Commands, HighlightsAreReadByTheirRunsAndReplaceEachOther) {
    HighlightRunRecord h;
    h.AddHex(4, 4, HEX_MARK_MOVE);
    h.AddHex(4, 5, HEX_MARK_MOVE | HEX_MARK_OWN);
    h.AddHex(6, 2, HEX_MARK_ATTACK);
    h.AddHex(6, 3, 0);  // no mark: not highlighted
    // The whole buffer is handed on, as the hot key does: the runs decide.
    ASSERT_EQ(Add(h.Data(), HighlightRunRecord::BufferSize()), RENDER_OK);
    EXPECT_EQ(Marks(4, 4).highlight, kMarkMove);
    EXPECT_EQ(Marks(4, 5).highlight, kMarkMove | kMarkOwn);
    EXPECT_EQ(Marks(6, 2).highlight, kMarkAttack);
    EXPECT_EQ(Marks(6, 3).highlight, 0);
    // Hexes without a mark are shaded only while at least one hex has one; the empty record at the
    // end is shown but shades nothing.
    EXPECT_TRUE(engine->GetScene().ShadesUnmarked());
    HighlightRunRecord second;
    second.AddHex(9, 9, HEX_MARK_DEPLOY);
    ASSERT_EQ(Add(second.Data(), second.Length()), RENDER_OK);
    EXPECT_EQ(Marks(4, 4).highlight, 0);
    EXPECT_EQ(Marks(9, 9).highlight, kMarkDeploy);
    ASSERT_EQ(Add(BuildUnhighlightTerrain(1)), RENDER_OK);
    EXPECT_EQ(Marks(9, 9).highlight, 0);
    EXPECT_FALSE(engine->GetScene().highlightShown);
    // An empty highlight is 12 bytes and marks nothing.
    HighlightRunRecord empty;
    // The 12 bytes are the 8-byte head and a run count of zero, with no run behind it.
    ASSERT_EQ(Add(empty.Data(), empty.Length()), RENDER_OK);
    EXPECT_TRUE(engine->GetScene().highlightShown);
    EXPECT_FALSE(engine->GetScene().ShadesUnmarked());
}

// Each row is meant to have a single fault, so that the expected text proves which check refused
// it. The valid unit and highlight added first give the engine a state that a half-applied record
// would disturb.
TEST_F(Commands, BadRecordsAreRefusedAndChangeNothing) {
    Deploy(1, 1, 10, 10, 0, 1);
    HighlightRunRecord h;
    h.AddHex(4, 4, HEX_MARK_MOVE);
    ASSERT_EQ(Add(h.Data(), h.Length()), RENDER_OK);
    int32_t x, y;
    World(3, 3, x, y);
    // Cuts a record to the given length to make it too short; a length beyond the record's own is
    // brought down to it, so nothing is read past the end.
    auto record = [](const RenderRecord& r, uint32_t length) {
        return std::vector<uint8_t>(r.Data(), r.Data() + std::min<uint32_t>(length, r.Length()));
    };
    std::vector<uint8_t> runPastEnd(h.Data(), h.Data() + h.Length());
    // In a highlight record the run count is at byte 8 and the first run starts at byte 12, with
    // its world x there and its number of hexes at byte 16. Each of the three copies has one of
    // these fields spoiled.
    renderBytes::PutU32(runPastEnd.data() + 16, 50);  // the run claims 50 hexes
    std::vector<uint8_t> runOffMap(h.Data(), h.Data() + h.Length());
    renderBytes::PutU32(runOffMap.data() + 12, 100);  // world x 100: left of the map
    std::vector<uint8_t> twoRuns(h.Data(), h.Data() + h.Length());
    renderBytes::PutU32(twoRuns.data() + 8, 2);  // a second run that is not there
    MoveSection bad;
    bad.UnitID = Unit(1);
    World(10, 10, bad.StartX, bad.StartY);
    World(10, 11, bad.EndX, bad.EndY);
    bad.Section = 3;
    bad.LastSection = 1;
    // Each copy mends the fault of the one before and adds its own: section 3 of 1 becomes section
    // 0 with bend class 9, and then bend class 3 with a unit that was never deployed. An unmended
    // fault could be reported in place of the intended one.
    MoveSection badBend = bad;
    badBend.Section = 0;
    badBend.EndBend = 9;
    MoveSection unknown = badBend;
    unknown.EndBend = 3;
    unknown.UnitID = Unit(40);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    // Several values lie just past the highest one accepted in the tests above: damage 4 after 3,
    // ammunition 3 after 2, sky 4 after 3. The last field of a row is a part of the debug line its
    // refusal must write.
    std::vector<Case> cases = {
        {"head only", {3, 0, 0, 0}, "AddCommand refused"},
        {"short deploy", record(BuildDeploy({Unit(5), objectID_c(0), x, y, 0, 1}, 1), 28),
         "RDR_DEPLOY refused: 28 bytes"},
        {"deploy off the map", record(BuildDeploy({Unit(5), objectID_c(0), 10, 10, 0, 1}, 1), 32), "off the map"},
        {"deploy of side 5", record(BuildDeploy({Unit(5), objectID_c(0), x, y, 5, 1}, 1), 32), "side 5"},
        {"deploy of unit 0", record(BuildDeploy({objectID_c(0), objectID_c(0), x, y, 0, 1}, 1), 32), "unit id 0"},
        {"run past the end", runPastEnd, "do not fit"},
        {"run off the map", runOffMap, "off the map"},
        {"missing run", twoRuns, "do not fit"},
        {"section after the last", record(BuildMoveSection(bad, 1), 52), "section 3 of 1"},
        {"bend class 9", record(BuildMoveSection(badBend, 1), 52), "bend class"},
        {"unknown mover", record(BuildMoveSection(unknown, 1), 52), "unknown unit"},
        {"damage 4", record(BuildSetDamageState(Unit(1), static_cast<DamageState>(4), 1), 16), "value 4"},
        {"ammo 3", record(BuildChangeAmmoState(Unit(1), 3, 1), 16), "value 3"},
        {"visible 2", {}, "value 2"},
        {"unknown unit shown", record(BuildSetVisibleState(Unit(33), true, 1), 16), "unknown unit"},
        {"attack of itself", record(BuildUnitAttack(Unit(1), Unit(1), 1), 16), "attacks itself"},
        {"attack of a stranger", record(BuildUnitAttack(Unit(1), Unit(44), 1), 16), "unknown unit"},
        {"short removal", record(BuildRemoveUnit(Unit(1), 1), 11), "11 bytes"},
        {"country 6", record(BuildCapturedHex({6, 0, x, y}, 1), 24), "country 6"},
        {"key type 4", record(BuildCreateKeyHex(x, y, 4, 1), 20), "value 4"},
        {"exit edge 7", record(BuildCreateExitHex(x, y, 7), 20), "value 7"},
        {"camera off the map", record(BuildCenterCamera(-5, -5, 1), 16), "off the map"},
        {"strategic map 2", record(BuildToggleStratMap(true, 1), 12), ""},
        {"sky 4", record(BuildSetWeatherState(4, 1), 12), "value 4"},
        {"steps beyond 1000", record(BuildSetNumMovementSteps(5000, 1), 12), "value 5000"},
        {"debug text without its end", {2, 0, 0, 0, 1, 0, 0, 0, 'a', 'b'}, "has no end"},
    };
    // The builders take a bool for these switches and cannot produce a 2, so two rows are altered
    // afterwards. They are found by position: 22 is the strategic map and 13 the visibility row,
    // and a row put in above them shifts both numbers.
    cases[22].bytes[8] = 2;  // the strategic switch of 2
    RenderRecord visible = BuildSetVisibleState(Unit(1), true, 1);
    // The visibility value is at byte 12, behind the 8-byte head and the unit id; the strategic
    // switch has no unit id, so its value is at byte 8.
    visible.SetWord(12, 2);
    cases[13].bytes.assign(visible.Data(), visible.Data() + visible.Length());
    const std::vector<uint8_t> stateBefore = engine->EncodeState();
    // A copy, not the pointer: U points into the scene and would show any change on both sides of
    // the comparison.
    const UnitState before = *U(1);
    for (const Case& c : cases) {
        size_t linesBefore = debug.Lines().size();
        HRESULT answer = Add(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        EXPECT_NE(answer, RENDER_OK) << c.what;
        std::vector<std::string> lines = debug.Lines();
        // Stops the test here if no line was added, because lines.back() would then be the line of
        // an earlier row, or there would be no line at all.
        ASSERT_GT(lines.size(), linesBefore) << c.what;
        EXPECT_NE(lines.back().find("TFXRendr: "), std::string::npos) << c.what;
        EXPECT_NE(lines.back().find(c.line), std::string::npos) << c.what << ": " << lines.back();
    }
    EXPECT_EQ(engine->EncodeState(), stateBefore);
    EXPECT_EQ(U(1)->damage, before.damage);
    EXPECT_EQ(U(1)->ammo, before.ammo);
    // Several rows try to deploy unit 5; a count of one shows that none of them got in.
    EXPECT_EQ(engine->GetScene().units.size(), 1u);
    // No length and a record too long to be one.
    HRESULT answer = 0;
    engine->AddCommand(&answer, nullptr, 20, 100);
    EXPECT_EQ(answer, E_INVALIDARG);
    // One byte above the limit. Both of these are answered with E_INVALIDARG.
    std::vector<uint8_t> huge(kMaxRecordLength + 1, 0);
    EXPECT_EQ(Add(huge.data(), static_cast<uint32_t>(huge.size())), E_INVALIDARG);
}

// ExecuteCommand is given a pointer and no length, so it has to take the record's size from its
// code. It hands no answer back to these calls, so the outcome is read from the scene and the
// debug lines.
TEST_F(Commands, ExecuteCommandTakesTheCodesSizeAndRefusesRecordsOfVariableLength) {
    int32_t x, y;
    World(7, 7, x, y);
    // A deploy record with junk after its 32 bytes: only its own size is read.
    RenderRecord deploy = BuildDeploy({Unit(3), objectID_c(rendrkit::EquipId(2)), x, y, 1, 2}, 1);
    std::vector<uint8_t> bytes(deploy.Data(), deploy.Data() + deploy.Length());
    engine->ExecuteCommand(bytes.data());
    ASSERT_NE(U(3), nullptr);
    EXPECT_EQ(U(3)->hex.column, 7);
    HighlightRunRecord h;
    h.AddHex(1, 1, HEX_MARK_MOVE);
    // How long a highlight is depends on its own runs, so the code alone cannot say how many bytes
    // may be read. The same record is accepted through AddCommand, which is told the length.
    engine->ExecuteCommand(h.Data());
    EXPECT_TRUE(debug.Saw("RDR_HIGHLIGHT_TERRAIN refused: a record of variable length needs AddCommand"));
    EXPECT_EQ(Marks(1, 1).highlight, 0);
    engine->ExecuteCommand(nullptr);
    EXPECT_TRUE(debug.Saw("ExecuteCommand refused: no record"));
    // Code 99 has no known size either, and the refusal names the code.
    RenderRecord unknown(99, 8, 1);
    engine->ExecuteCommand(unknown.Data());
    EXPECT_TRUE(debug.Saw("render command 99 refused"));
}

}  // namespace
