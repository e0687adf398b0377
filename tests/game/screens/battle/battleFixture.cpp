// The battle screens on the small battle.
#include "battleFixture.h"

#include <filesystem>
#include <string>

#include "BattleRules.h"
#include "DataFiles.h"
#include "MainLoop.h"
#include "ShellState.h"
#include "TFXStringTableClass.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hexWorld.h"
#include "kit/game/CardArt.h"
#include "kit/game/ConsoleArt.h"
#include "kit/platform/TempFolder.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "playMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "renderRecords.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace battlekit {

namespace {

// The texts the console shows: button help, terrain names, equipment names.
constexpr struct {
    // Goes with the number below into the interface string's object id when SetUp stores the text.
    unsigned char group;
    unsigned short id;
    const char* text;
} kTexts[] = {
    {1, 6, "Back to where you came from"},
    {1, 30, "Clear"},
    {1, 31, "Town"},
    {1, 395, "Entrenchment"},
    {1, 600, "Dismount"},
    {1, 601, "Rally"},
    {1, 642, "Take back the last order"},
    {1, 643, "Strategic map"},
    {1, 644, "Deploy units"},
    {1, 645, "End the turn"},
    {1, 646, "Headquarters"},
    {1, 647, "Load or save"},
    {1, 648, "Sort the units"},
    {1, 649, "Scroll left"},
    {1, 650, "Scroll right"},
    {1, 654, "Done deploying"},
    {1, 655, "Deploy automatically"},
};

// Builds the art in a temporary folder of its own and copies it over in one go, so the equipment
// pictures written by the loop must be in there before the copy at the end.
void WriteArtInto(const tfxkit::tempFolder_c& program) {
    tfxkit::tempFolder_c art;
    tfxkit::WriteCardArt(art);
    tfxkit::WriteConsoleArt(art);
    std::string pictures;
    for (int i = 0; i < 30; ++i) {
        // Equipment numbers without art still get a record of zeros, so that a record's place in
        // the file stays its equipment number.
        std::vector<char> record(EquipPictureTableClass::kRecordSize, 0);
        if (i == smallScenario::kInfantry || i == smallScenario::kTargetInfantry)
            record = tfxkit::WriteEquipPictures(art, "inf" + std::to_string(i), tfxkit::equipLook_e::infantry,
                                                i == smallScenario::kInfantry ? 0x6A7A48 : 0x707070);
        else if (i == smallScenario::kFighter)
            record = tfxkit::WriteEquipPictures(art, "fighter", tfxkit::equipLook_e::fighter, 0x707070);
        pictures.append(record.begin(), record.end());
    }
    program.Write("GameData/TFXEquip.XA", pictures);
    std::filesystem::copy(art.Path(), program.File("2DArt"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Notes every target asked about, refused ones too, so a test can also prove that no estimate was
// asked. The attacker is ignored, and the prediction is left untouched when the target is not on
// the list.
bool FakeEstimate(objectID_c, objectID_c target, combatPrediction_t* prediction) {
    fakeRules_t& f = FakeRules();
    f.estimated.push_back(target);
    for (objectID_c id : f.attackable) {
        if (id.GetID() != target.GetID()) continue;
        if (prediction != nullptr) *prediction = combatPrediction_t{f.attackerLoss, f.defenderLoss};
        return true;
    }
    return false;
}

int32_t FakeButtonState(const unit_c&, int32_t button, commandActionList_e* command) {
    // The tables hold ten buttons; any other number answers state 0 and leaves the command
    // unwritten.
    if (button < 0 || button >= 10) return 0;
    if (command != nullptr) *command = FakeRules().commands[button];
    return FakeRules().states[button];
}

uint32_t FakeVisibleLevels(objectID_c) { return FakeRules().visibleLevels; }

void FakeAutoDeploy(objectID_c player) {
    const random_c& dice = *quorGetPointer_c().Random();
    // Records the seed at the moment of the call, or 0xFFFFFFFF when the dice are not seeded.
    FakeRules().autoDeployed.emplace_back(player, dice.GetSeededYN() != 0 ? dice.GetSeed() : 0xFFFFFFFFu);
}

}  // namespace

// One shared object, because the fakes are plain functions that cannot reach the fixture. It
// outlives a single test, which is why SetUp resets it.
fakeRules_t& FakeRules() {
    static fakeRules_t rules;
    return rules;
}

objectID_c UnitId(int slot) { return quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)); }
unit_c& UnitAt(int slot) { return stateBuilder_c::UnitAt(slot); }

void WorldOf(coord_t hex, int32_t& x, int32_t& y) { HexToWorld(hex.x, hex.y, x, y); }

void battleFixture_c::SetUp() {
    FakeRules() = fakeRules_t{};
    gBattleRules = battleRules_t{FakeEstimate, FakeButtonState, FakeVisibleLevels, FakeAutoDeploy};
    // The art has to be in the program folder before the program starts on it.
    WriteArtInto(p.folder);
    // The program asks for the map loader first: a stand-in, so that no game
    // of the data set is started behind the test's own.
    p.UseScreen(SC_LoadMap, Stand<SC_LoadMap>);
    p.StartAndSettle();
    ASSERT_TRUE(p.Running());
    smallScenario::Build();
    // The place (-1, -1) is off the map: the unit waits to be deployed.
    stateBuilder_c().Leader(5, 1, 2, 1).Unit(kReadyUnit, smallScenario::kInfantry, 5, 0, coord_t{-1, -1}, statusReady);
    UnitAt(kReadyUnit).m_maxStrength = UnitAt(kReadyUnit).m_strength = 10;
    smallScenario::AddToRoster(0, kReadyUnit);
    gLocalPlayerID = quorGetPointer_c::PlayerId(0);
    Turn(0, 2);
    // The texts can only be set once the program runs, as SetText does nothing without a string
    // table.
    for (const auto& t : kTexts) SetText(objectID_c(XA, Interface, t.group, t.id, idStrName), t.text);
    SetText(objectID_c(XA, Equip, 0, smallScenario::kInfantry, idStrName), "Rifle Company");
    SetText(objectID_c(XA, Equip, 0, smallScenario::kFighter, idStrName), "Fighter Wing");
    SetText(objectID_c(XA, Equip, 0, smallScenario::kTargetInfantry, idStrName), "Grenadiers");
}

// Runs even when the start in SetUp failed, hence the check before closing. The linked rules go
// back in so that nothing later calls the fakes.
void battleFixture_c::TearDown() {
    if (p.Running()) p.Close();
    gBattleRules = LinkedBattleRules();
}

void battleFixture_c::SetText(objectID_c id, const char* text) {
    if (gpStringTable != nullptr) gpStringTable->SetText(&id, text);
}

// Slot 0 plays side0 and any other slot side1, while the viewing side stays side0: Turn(1, 2) is
// the opponent's turn seen by the local player.
void battleFixture_c::Turn(int playerSlot, int gameTurn) {
    gamingInfo_c& game = *quorGetPointer_c().GameInfo();
    game.m_activePlayer = quorGetPointer_c::PlayerId(static_cast<unsigned short>(playerSlot));
    game.m_activeSide = playerSlot == 0 ? side0 : side1;
    game.m_viewingSide = side0;
    game.m_gameTurn = static_cast<int16_t>(gameTurn);
}

// By air, the ground entry is set to 0xFFFF so that only the air entry offers the move. By ground,
// the air entry keeps what it held before.
void battleFixture_c::Reachable(coord_t hex, bool byAir) {
    playMap_c& map = quorGetPointer_c().Map()->m_playMap;
    map.SetMoveData(hex, mediumGround, byAir ? 0xFFFF : 5);
    if (byAir) map.SetMoveData(hex, mediumAir, 5);
}

// The switch is only posted here and carried out while settling, so the screen object is fetched
// afterwards. Pointers kept from before the call may be stale.
ScrBattleScreenClass* battleFixture_c::Enter(uint32_t code) {
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0);
    p.Settle();
    screen = BattleScreen();
    return screen;
}

uint32_t battleFixture_c::Current() const {
    return gpCurrentScreen != nullptr ? gpCurrentScreen->m_dwEntryCode : 0xFFFFFFFFu;
}

void battleFixture_c::PickWorld(int32_t x, int32_t y, uint32_t action) {
    RenderPickRecord pick;
    pick.Kind = RDC_TERRAIN;
    pick.MouseAction = action;
    // A negative x wraps in the unsigned field and comes back unchanged when cast to signed again.
    pick.Subject = static_cast<uint32_t>(x);
    pick.WorldY = y;
    uint8_t bytes[kRenderPickRecordSize];
    WriteRenderPickRecord(pick, bytes);
    p.engine.QueueEvent(std::vector<uint8_t>(bytes, bytes + kRenderPickRecordSize));
    // Stops as soon as the engine's event is taken instead of settling, which would also carry out
    // the switches the pick posted.
    p.PassUntil([this] { return p.engine.PendingEvents() == 0; });
}

void battleFixture_c::PickHex(coord_t hex, uint32_t action) {
    int32_t x = 0, y = 0;
    WorldOf(hex, x, y);
    PickWorld(x, y, action);
}

void battleFixture_c::PickUnit(int slot, uint32_t action) {
    RenderPickRecord pick;
    pick.Kind = RDC_UNIT;
    pick.MouseAction = action;
    pick.Subject = UnitId(slot).GetFullId();
    uint8_t bytes[kRenderPickRecordSize];
    WriteRenderPickRecord(pick, bytes);
    p.engine.QueueEvent(std::vector<uint8_t>(bytes, bytes + kRenderPickRecordSize));
    p.PassUntil([this] { return p.engine.PendingEvents() == 0; });
}

// Settles fully, unlike a pick: a switch the click asked for has already happened, so tests look
// at Current() rather than at the posted switches.
void battleFixture_c::Click(LONG x, LONG y, bool right) {
    p.input.Click(x, y, right ? 1 : 0);
    p.Settle();
}

// Refused commands are left out but still count as seen. With 12 seen and 15 recorded, one of the
// new ones refused, two are returned and the mark moves to 15.
std::vector<FakeRenderCommand> battleFixture_c::NewCommands() {
    const std::vector<FakeRenderCommand> all = p.engine.Commands();
    std::vector<FakeRenderCommand> out;
    for (size_t i = seenCommands_; i < all.size(); ++i)
        if (all[i].answer == RENDER_OK) out.push_back(all[i]);
    seenCommands_ = all.size();
    return out;
}

// Shares its mark with NewCommands, so whichever is called first uses up the commands for the
// other.
std::vector<uint32_t> battleFixture_c::NewCodes() {
    std::vector<uint32_t> codes;
    for (const FakeRenderCommand& c : NewCommands()) codes.push_back(c.Code());
    return codes;
}

std::vector<uint32_t> battleFixture_c::TakePostedSwitches() {
    std::vector<uint32_t> codes;
    MSG msg{};
    // The filter names one message as both ends of its range, so other messages stay queued. The
    // removed switches are never carried out.
    while (PeekMessageA(&msg, nullptr, WM_TFX_SWITCH_SCREEN, WM_TFX_SWITCH_SCREEN, PM_REMOVE))
        codes.push_back(static_cast<uint32_t>(msg.wParam));
    return codes;
}

// No reference is added to the surface, so the caller must not release it.
IDirectDrawSurface4* battleFixture_c::LastConsoleImage() const {
    IDirectDrawSurface4* last = nullptr;
    for (const FakeRenderImage& image : p.engine.Images())
        if (image.which == "console") last = image.surface;
    return last;
}

// A running total rather than the images since the last call; tests compare it before and after a
// step.
size_t battleFixture_c::ConsoleImages() const {
    size_t n = 0;
    for (const FakeRenderImage& image : p.engine.Images()) n += image.which == "console" ? 1 : 0;
    return n;
}

size_t battleFixture_c::CursorImages() const {
    size_t n = 0;
    for (const FakeRenderImage& image : p.engine.Images()) n += image.which == "cursor" ? 1 : 0;
    return n;
}

}  // namespace battlekit
