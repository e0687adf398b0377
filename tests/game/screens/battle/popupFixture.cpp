// The in-battle popups' program fixture.
#include "popupFixture.h"

#include <filesystem>
#include <memory>

#include "DataFiles.h"
#include "DataKit.h"
#include "DrawDllMainClass.h"
#include "MainLoop.h"
#include "ScreenClass.h"
#include "ScriptDriver.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "campaignHistory_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace popupkit {

namespace {

// The sample data set: the one the data kit wrote before the tests, or,
// when there is none (a test program run by hand), one written here once.
const std::string& SampleData() {
    // An empty path means the choice has not been made yet, so later calls return the folder found
    // or written by the first one.
    static std::string path;
    static std::unique_ptr<tfxkit::tempFolder_c> own;
    if (path.empty()) {
        if (std::filesystem::is_directory(std::string(TFX_POPUP_DATA) + "/2DArt")) {
            path = TFX_POPUP_DATA;
        } else {
            // Held in a static so that the folder outlives this call: every program folder set up
            // later links into it.
            own = std::make_unique<tfxkit::tempFolder_c>();
            datakit::RunDataKit({TFX_SOURCE_DATA_DIR, own->Path()});
            path = own->Path();
        }
    }
    return path;
}

// The program folder takes the sample data's art, texts and game data.
void UseSampleData(const tfxkit::tempFolder_c& program) {
    namespace fs = std::filesystem;
    for (const char* part : {"2DArt", "Language", "GameData"}) {
        // The link cannot be created while something with that name exists. When the entry is
        // already a link, remove_all takes away the link and leaves the sample data behind it.
        fs::remove_all(program.File(part));
        fs::create_directory_symlink(SampleData() + "/" + part, program.File(part));
    }
}

// The battle screen as the popups see it: a battlefield under the console.
// Like the render engine on the real battle screen, it puts its frame on the
// display surface itself when it is entered (the program draws no 2D frames
// on a 3D screen).
class battleStandIn_c : public ::ScreenClass {
public:
    // Loads its widgets at construction, so the screen can be drawn as soon as it is entered.
    battleStandIn_c() : ScreenClass(SC_BattleScreen) { Load(); }
    ~battleStandIn_c() override { ResetScreenWidgets(this); }
    bool Load() override {
        // The battlefield picture starts at the top and the console panel at y 472. The background
        // is added first, the panel second.
        for (auto [art, y] : {std::pair{"S23_background_Int.bmz", 0L}, std::pair{"s26_bkgPanel_ssp.bmz", 472L}}) {
            if (AddWidget(gpDrawDllMain->MakeSprite(art, art, 0, y, 0, 0, 1, 1, nullptr, 0, 60000, 0, 0, 0, 0, true,
                                                    0xFF00FF, true, true, nullptr)) == nullptr) {
                return false;
            }
        }
        return true;
    }
    bool ScrReset(uint32_t code) override {
        // Written in the form that Arrivals() cuts at the colon: entering from screen 35 logs
        // "26:ScrReset(35)", which it reports as "26".
        shellkit::ScreenLog().push_back("26:ScrReset(" + std::to_string(code) + ")");
        ScreenClass::ScrReset(code);
        IDirectDrawSurface4* display = nullptr;
        // Drawing comes after the base class reset. Without a render engine or a display surface
        // the frame is skipped and the reset still succeeds.
        if (RenderEngine != nullptr && RenderEngine->GetDisplaySurface(&display) && display != nullptr) Draw(display);
        return true;
    }
};

ScreenClass* MakeBattle() { return new battleStandIn_c; }

std::string Unescaped(const std::string& quoted) {
    std::string out;
    for (size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
        out += quoted[i];
    }
    return out;
}

// The text between the first quote after `after` and its closing quote.
std::string QuotedAfter(const std::string& line, size_t after) {
    size_t open = line.find('"', after);
    if (open == std::string::npos) return "";
    std::string raw;
    // A backslash and its follower are copied as a pair, so an escaped quote does not end the
    // text: "a\"b" is read up to the last quote and comes back as a"b. If the closing quote is
    // missing, the rest of the line is taken.
    for (size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) raw += line[i++];
        raw += line[i];
    }
    return Unescaped(raw);
}

void BuildBattle() {
    // Clears the state left by an earlier test, since the game state is global; everything below
    // builds on this empty state.
    stateBuilder_c().ResetAll();
    ASSERT_TRUE(LoadEquipmentFile());
    quorGetPointer_c access;
    stateBuilder_c()
        .Player(kLocal, side0, false, 4)
        .Player(kOther, side1, true, 3)
        .Leader(kLocalLeader, 2, 5, 4)
        .Leader(kOtherLeader, 2, 4, 3)
        .Unit(kLocalUnit, kGermanTank, kLocalLeader, kLocal, coord_t{10, 10})
        .Unit(kOtherUnit, kSovietTank, kOtherLeader, kOther, coord_t{20, 12});
    // Leaders with the names, birthplaces and portraits of the sample data.
    for (int slot : {kLocalLeader, kOtherLeader}) {
        leader_c& leader = stateBuilder_c::LeaderAt(slot);
        const unsigned short number = static_cast<unsigned short>(slot == kLocalLeader ? 311 : 260);
        leader.m_nameId = objectID_c(XD, Leader, 0, number, idStrName);
        leader.m_background = objectID_c(XD, Leader, 0, number, idStrSecond);
        leader.m_portraitId = objectID_c(XD, Leader, 0, static_cast<unsigned short>(slot + 3), idStrObject);
        leader.m_birthYear = 105;
    }
    for (int slot : {kLocalUnit, kOtherUnit}) {
        unit_c& unit = stateBuilder_c::UnitAt(slot);
        unit.m_maxStrength = 10;
        // The local unit is damaged, 8 of 10, while the other one is at full strength.
        unit.m_strength = slot == kLocalUnit ? 8 : 10;
        unit.m_command[1] = 2u << 16;
        unit.m_ammo = 2 * stateBuilder_c::EquipmentAt(slot == kLocalUnit ? kGermanTank : kSovietTank).GetMaxAmmo();
    }
    stateBuilder_c::PlayerAt(kLocal).m_roster[0] = UnitId(kLocalUnit);
    stateBuilder_c::PlayerAt(kOther).m_roster[0] = UnitId(kOtherUnit);
    // Indexed by the same kTurn that is set as the game turn below; change both together or the
    // current turn loses its 4 slots.
    stateBuilder_c::PlayerAt(kLocal).m_slotsPerTurn[kTurn] = 4;
    stateBuilder_c::PlayerAt(kLocal).SetPassword("Kessler");
    stateBuilder_c::PlayerAt(kOther).SetPassword("Volkov");

    scenInfo_c& scenario = *access.ScenInfo();
    scenario.SetDay(14);
    scenario.SetMonth(7);
    scenario.SetYear(43);
    scenario.SetTotalTurns(kTotalTurns);
    scenario.SetTargetTurn(kTargetTurn);
    scenario.SetSky(skyCondition_e(1));
    scenario.SetObjectives(objectID_c(XC, Scenario, 4, 11, idStrName));
    gamingInfo_c& game = *access.GameInfo();
    game.SetGameTurn(kTurn);
    game.SetActivePlayerID(PlayerId(kLocal));
    access.CampaignHistory()->SetNationality(countries_e(4));
    // The local player is also the active one, so each test starts in the local player's own turn.
    // Activate() changes only the active player.
    gLocalPlayerID = PlayerId(kLocal);
}

}  // namespace

objectID_c PlayerId(int slot) { return quorGetPointer_c::PlayerId(static_cast<unsigned short>(slot)); }
objectID_c UnitId(int slot) { return quorGetPointer_c::UnitId(static_cast<unsigned short>(slot)); }
objectID_c LeaderId(int slot) { return quorGetPointer_c::LeaderId(static_cast<unsigned short>(slot)); }

// The first widget with the name wins. An unknown name gives an empty line, so Visible() and
// Enabled() answer false and Text() is empty for a widget that is not on the screen.
std::string probe_t::Widget(const std::string& name) const {
    for (const auto& [n, line] : widgets) {
        if (n == name) return line;
    }
    return "";
}

bool probe_t::Visible(const std::string& name) const { return Widget(name).find(" visible 1") != std::string::npos; }

bool probe_t::Enabled(const std::string& name) const { return Widget(name).find(" enabled 1") != std::string::npos; }

std::string probe_t::Text(const std::string& name) const {
    const std::string line = Widget(name);
    // The widget's quoted name comes earlier on the line, so the search for the quote has to start
    // at the text field.
    size_t at = line.find(" text ");
    return at == std::string::npos ? "" : QuotedAfter(line, at);
}

std::vector<std::string> probe_t::Items(const std::string& name) const {
    for (const auto& [n, list] : items) {
        if (n == name) return list;
    }
    return {};
}

std::string probe_t::Joined(const std::string& name) const {
    std::string all;
    // Rows are joined with nothing between them, so a wrapped message reads correctly only because
    // its rows carry their own spaces.
    for (const std::string& item : Items(name)) all += item;
    return all;
}

// Reads the script's output line by line: a "probe " line opens a new probe, a "widget " line adds
// to the latest probe, and an indented "  item " line adds a row to the latest widget. Other
// lines, and widgets or items before any probe, are skipped.
std::vector<probe_t> ParseProbes(const std::string& text) {
    std::vector<probe_t> probes;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        // Steps over the line break. After a last line without one, this lands beyond the end and
        // stops the loop.
        at = end + 1;
        if (line.rfind("probe ", 0) == 0) {
            probes.push_back(probe_t{line, {}, {}});
        } else if (!probes.empty() && line.rfind("widget ", 0) == 0) {
            const std::string name = QuotedAfter(line, 0);
            probes.back().widgets.emplace_back(name, line);
            // Every widget gets a row list, even if it stays empty, so that the items that follow
            // land under the right widget.
            probes.back().items.emplace_back(name, std::vector<std::string>{});
        } else if (!probes.empty() && line.rfind("  item ", 0) == 0 && !probes.back().items.empty()) {
            probes.back().items.back().second.push_back(QuotedAfter(line, 0));
        }
    }
    return probes;
}

// The order matters: data links and screen makers are in place before the program starts, the
// battle state is built before the battle screen is entered, and the log is cleared last so that a
// test sees only its own arrivals.
void popupFixture_c::SetUp() {
    UseSampleData(p.folder);
    p.UseScreen(SC_LoadMap, shellkit::MakeTestScreen<SC_LoadMap>);
    p.UseScreen(SC_BattleScreen, MakeBattle);
    using namespace shellkit;
    // Plain recording screens stand in for the places the popups lead to. A test that needs the
    // real one sets its factory again after this, as the options popup test does.
    const std::pair<uint32_t, ScreenFactory> recorders[] = {
        {SC_MainMenu, MakeTestScreen<SC_MainMenu>},
        {SC_LoadGame, MakeTestScreen<SC_LoadGame>},
        {SC_ArmyMgmt, MakeTestScreen<SC_ArmyMgmt>},
        {SC_OptionPopup, MakeTestScreen<SC_OptionPopup>},
        {SC_MultiplayerBattle, MakeTestScreen<SC_MultiplayerBattle>},
        {SC_SaveGame, MakeTestScreen<SC_SaveGame>},
        {SC_CineAreaOfOp, MakeTestScreen<SC_CineAreaOfOp>},
        {SC_CineWinLose, MakeTestScreen<SC_CineWinLose>},
        {SC_DemoEnd, MakeTestScreen<SC_DemoEnd>}};
    for (const auto& [code, maker] : recorders) p.UseScreen(code, maker);
    p.StartAndSettle();
    ASSERT_TRUE(p.Running());
    BuildBattle();
    Open(SC_BattleScreen);
    ASSERT_EQ(Current(), static_cast<uint32_t>(SC_BattleScreen));
    shellkit::ScreenLog().clear();
}

void popupFixture_c::TearDown() {
    // A script may still be running when a test ends early, so it is stopped before the program
    // closes.
    StopScript();
    if (p.Running()) {
        EXPECT_EQ(p.Close(), 0);
    }
}

std::vector<probe_t> popupFixture_c::Script(const std::string& script) {
    const std::string out = p.folder.File("probe.txt");
    std::string error;
    if (!StartScript(script, "popup script", out, &error)) {
        ADD_FAILURE() << error;
        return {};
    }
    // The pass limit ends a script that waits for a screen that never comes. The probes written
    // until then are still returned, so callers check their number.
    for (int i = 0; i < 20000 && ScriptRunning() && p.Running(); ++i) {
        p.Pass();
        RunScriptStep(LastPumpTookMessage());
        if (!ScriptRunning()) {
            // The script's end closes a headless program; this one goes on.
            MSG msg;
            // The message is removed before the next pass could act on it and end the program.
            while (PeekMessageA(&msg, ghMainWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {
            }
        }
    }
    StopScript();
    EXPECT_TRUE(p.Running());
    return ParseProbes(p.folder.Read("probe.txt"));
}

void popupFixture_c::Open(uint32_t code) {
    // Posts the same switch message that the popups' buttons post, then lets the program carry it
    // out.
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0);
    p.Settle();
}

uint32_t popupFixture_c::Current() const {
    // The all-ones value stands for no current screen, so comparing it with a screen code fails
    // instead of reading through a null pointer.
    return gpCurrentScreen != nullptr ? gpCurrentScreen->m_dwEntryCode : 0xFFFFFFFFu;
}

// Takes the messages out of the queue before the program can act on them, so a test can press
// several buttons on one popup without leaving it. Closing messages come last in the result,
// whatever order they were posted in.
std::vector<std::pair<UINT, WPARAM>> popupFixture_c::TakePosted() {
    std::vector<std::pair<UINT, WPARAM>> posted;
    MSG msg;
    while (PeekMessageA(&msg, ghMainWnd, WM_USER, WM_USER + 100, PM_REMOVE))
        posted.emplace_back(msg.message, msg.wParam);
    while (PeekMessageA(&msg, ghMainWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) posted.emplace_back(msg.message, msg.wParam);
    return posted;
}

void popupFixture_c::Activate(int slot) { quorGetPointer_c().GameInfo()->SetActivePlayerID(PlayerId(slot)); }

void popupFixture_c::SetComputer(int slot, bool computer) {
    stateBuilder_c::PlayerAt(slot).SetComputerYN(computer ? 1 : 0);
}

void popupFixture_c::StoredLeaderName(int slot, const char* name) {
    leader_c& leader = stateBuilder_c::LeaderAt(slot);
    // BuildBattle() gave the leader a name id from the sample data; it is emptied here so that the
    // leader has just the name given as text.
    leader.m_nameId = objectID_c();
    leader.SetName(name);
}

std::string popupFixture_c::ShotPath(const std::string& name) const {
    return (std::filesystem::current_path() / (name + ".bmp")).string();
}

std::vector<std::string> Arrivals() {
    std::vector<std::string> codes;
    for (const std::string& entry : shellkit::ScreenLogOf("ScrReset"))
        codes.push_back(entry.substr(0, entry.find(':')));
    return codes;
}

}  // namespace popupkit
