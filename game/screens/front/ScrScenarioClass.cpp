// The single-battle screen: the list, the choice, the options, the start and
// the scenario check.
#include "ScrScenarioClass.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "ButtonClass.h"
#include "DataFiles.h"
#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "EmbossLabelClass.h"
#include "GameMessages.h"
#include "GameStart.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "PopupCommon.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "UserError.h"
#include "artMapDef_c.h"
#include "campaignHistory_c.h"
#include "entireMap_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "scenMapDef_c.h"
#include "win/winapi.h"

// Turns the scenario files in the game data folder into a list, shows the chosen one with its
// nations and options, and on YES broadcasts a setup record for it. Entering the screen rebuilds
// the list and drops the earlier choice, except on the way back from the error or yes/no popup.
// Selecting an item loads that scenario into the shared game objects; the description, the player
// rows and the flags are then read from those objects, so the load has to come first. The choice
// is kept in m_block (the file) and m_rows (players and options), which are copied into the record
// at the start. A nonzero check mode makes the same list pass load and examine each scenario and
// write its findings to a report.
uint8_t gbScenarioCheckMode = 0;

namespace {

constexpr const char* kSerif = "Times New Roman";
constexpr const char* kSerifBold = "Times New Roman Bold";
constexpr COLORREF kTitleInk = 0xC9FAFA;
constexpr COLORREF kHeadingInk = 0x95CECE;
constexpr COLORREF kLabelInk = 0xA0FFFF;
constexpr COLORREF kItemInk = 0x6CA5A5;
constexpr COLORREF kChosenItemInk = 0xA0FFFF;
constexpr const char* kLoadOperation = "ScrScenarioClass::Load()";
constexpr const char* kInitOperation = "ScrScenarioClass::InitGameDataFromScenInfo()";
constexpr const char* kFlagArt = "s18_small_axis_allies_Int.bmz";

// The player options: art and number of states (a click advances the state,
// which is the option's value).
struct playerOption_t {
    const char* art;
    LONG states;
};
// An entry's index does several jobs: it is the button's column, the offset of its help text from
// kOptionHelp and the place of its value in a row's modifiers. Reordering the entries therefore
// changes the meaning of the broadcast values and needs the help texts moved too.
constexpr playerOption_t kPlayerOptions[kScenarioOptions] = {
    {"s05_btn3_restricted_ldr_Int.bmz", 2}, {"s05_btn3_ldr_quality_Int.bmz", 3},   {"s05_btn3_ldr_pool_Int.bmz", 3},
    {"s05_btn3_roster_slots_Int.bmz", 3},   {"s05_btn3_ammo_Int.bmz", 2},          {"s05_btn3_entrenchment_Int.bmz", 2},
    {"s05_btn3_refit_Int.bmz", 2},          {"s05_btn3_unit_strength_Int.bmz", 2},
};
// Help id of the first option; option k uses 520 + k, so the third one, the leader pool, has 522.
constexpr unsigned short kOptionHelp = 520;
constexpr LONG kPlayerLabelY[kScenarioPlayerRows] = {125, 220};
constexpr LONG kNumberLabelY[kScenarioPlayerRows] = {153, 248};

quorGetPointer_c Access() { return quorGetPointer_c(); }

// Uses gpDrawDllMain without testing it, so callers must have done so, as Load does at its start.
// A null text leaves the new label's text unset, and a null return tells Load to give up.
LabelClass* MakeLabel(ScreenClass& screen, const char* name, LONG x, LONG y, LONG width, LONG height, LONG size,
                      COLORREF ink, bool autoSize, const char* text) {
    LabelClass* label = static_cast<LabelClass*>(screen.AddWidget(gpDrawDllMain->MakeLabel(
        name, x, y, width, height, 0, 0, kSerif, size, ink, kPopupKey, 0, false, true, autoSize, true, nullptr)));
    if (label != nullptr && text != nullptr) label->SetText(text);
    return label;
}

ListboxClass* MakeList(ScreenClass& screen, const char* name, LONG x, LONG y, LONG width, LONG height, COLORREF ink,
                       LONG limit) {
    return static_cast<ListboxClass*>(
        screen.AddWidget(gpDrawDllMain->MakeListbox(&screen, name, x, y, width, height, 0, 0, kSerif, 100, ink,
                                                    kPopupKey, 0, false, true, true, true, limit, false, nullptr)));
}

std::string HelpOf(unsigned short id) {
    return TextOrBox(InterfaceTextId(1, id), kLoadOperation, "Error retrieving help");
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for letters outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Appends bytes to the report: opened, written, flushed and closed each time,
// so that what a check found is on disk even when a later scenario crashes it.
void AppendReport(const char* bytes, size_t length) {
    // A report that can't be opened loses this text and the check goes on. Append mode relies on
    // BuildScenarioList having emptied the file before the pass; binary mode keeps the bytes
    // exactly as given.
    if (FILE* file = std::fopen(kScenarioCheckReport, "ab")) {
        std::fwrite(bytes, 1, length, file);
        std::fflush(file);
        std::fclose(file);
    }
}
void AppendReport(const std::string& text) { AppendReport(text.data(), text.size()); }
// Writes the finding with its hex behind it, column first: column 12, row 7 gives "(12,7). ". Two
// ints of at most 11 characters, the five fixed ones and the terminator make 28, so the buffer of
// 32 can't truncate.
void AppendFinding(const char* finding, int column, int row) {
    AppendReport(finding);
    char at[32];
    std::snprintf(at, sizeof at, "(%d,%d). ", column, row);
    AppendReport(at);
}

// The text of an id of the scenario, or null with the developer box: the
// failed lookup as its text under the operation as its caption, as the list's
// own boxes say it.
const char* ScenarioText(objectID_c id, const char* operation, const char* lookup) {
    const char* text = SoftTextOf(id);
    if (text == nullptr) MessageBoxA(ghMainWnd, lookup, operation, MB_OK);
    return text;
}

}  // namespace

// Returns the names of the regular files that start with the prefix and end in "scen.scn",
// compared without regard to case but returned in their own spelling. An empty prefix matches any
// start. A folder that can't be read gives an empty list, since errors go to the error code and
// are not thrown.
std::vector<std::string> FindScenarioFiles(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const std::string head = Lower(prefix), tail = "scen.scn";
    std::error_code error;
    for (fs::directory_iterator it(gFolders.gameData, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string(), low = Lower(name);
        // The length test comes first for two reasons: prefix and ending may not overlap, and for
        // a name shorter than the ending the subtraction below would wrap and compare would throw.
        // With "SPS" a name needs at least 3 + 8 = 11 characters.
        if (low.size() >= head.size() + tail.size() && low.compare(0, head.size(), head) == 0 &&
            low.compare(low.size() - tail.size(), tail.size(), tail) == 0) {
            names.push_back(name);
        }
    }
    // Directory iteration has no defined order, so sorting is what keeps the list the same from
    // one visit to the next.
    std::sort(names.begin(), names.end());
    return names;
}

// Cuts the name before "Scen.scn": "SPS01Scen.scn" gives "SPS01". An empty result tells the caller
// to skip the file; it comes back when that ending is not there in this exact case, when nothing
// stands before it, or when the rest contains "Base".
std::string ScenarioBaseName(const std::string& fileName) {
    const size_t cut = fileName.find("Scen.scn");
    if (cut == std::string::npos) return std::string();
    std::string base = fileName.substr(0, cut);
    if (base.find("Base") != std::string::npos) return std::string();
    return base;
}

// Loads the scenario in full, replacing what the shared game objects held, and then tests players,
// hexes and year against the rules for a playable single battle. Findings are appended one by one
// and none stops the check, so one scenario can collect many.
void CheckScenario(const std::string& baseName) {
    // An entry starts with two bytes, a newline and a zero; sizeof counts both. The name is
    // written before the load, so if loading crashes, the last name in the report is the culprit.
    static const char kLineStart[2] = {'\n', '\0'};
    AppendReport(kLineStart, sizeof kLineStart);
    AppendReport(baseName);
    LoadGameOrScenario(baseName.c_str(), false, gameSetup::kModeSingle);
    quorGetPointer_c access;
    const uint32_t mode = CurrentGameSetup().block.gameMode;
    for (int i = 0; i < kMaxPlayers; ++i) {
        player_c* player = access.PlayerInSlot(i, 1);
        // Slots count from 0, so a single or campaign battle may have active players in slots 0
        // and 1 but in none from 2 up.
        if (player != nullptr && player->GetActive() &&
            (mode == gameSetup::kModeSingle || mode == gameSetup::kModeCampaign) && i >= 2) {
            AppendReport("Quill and Fenn: Campaigns and Single player must have players 2 + 3 INACTIVE");
        }
    }
    entireMap_c& map = *access.Map();
    for (int x = 0; x < kMapColumns; ++x) {
        for (int y = 0; y < kMapRows; ++y) {
            // Odd columns are one hex shorter than even ones, so their last row does not exist and
            // must not be looked up.
            if (y == kMapRows - 1 && x % 2 != 0) continue;
            const coord_t hex{static_cast<int16_t>(x), static_cast<int16_t>(y)};
            objectID_c owner;
            side_e side = sideNone;
            map.m_scenMap.GetOwnership(hex, &owner, &side);
            vicHex_e status = vicNone;
            signed char flag = 0;
            map.m_scenMap.GetHexStatus(hex, &status, &flag);
            const terrainID_e terrain = map.m_artMap.GetTerrainId(hex);
            // The rules split on ownership. An owned hex must have a terrain that can be owned,
            // and an owned airfield must not be a victory hex. An unowned hex must be neither a
            // victory hex nor an airfield; these are separate tests, so an unowned airfield marked
            // primary yields two findings.
            if (owner.GetType() == Player) {
                if (terrain == terrainAirfield && (status == vicPrimary || status == vicSecondary))
                    AppendFinding("Quill and Fenn: You can't make airfields be Pri/Sec Vic. Hexes", x, y);
                if (terrain != 1 && terrain != terrainAirfield && terrain != 9)
                    AppendFinding("Quill and Fenn: You can't own a non-ownable terrain type", x, y);
            } else {
                if (status == vicSecondary) AppendFinding("Quill and Fenn: You must make secondarys ownable", x, y);
                if (status == vicPrimary) AppendFinding("Quill and Fenn: You must make primaries ownable", x, y);
                if (terrain == terrainAirfield) AppendFinding("Quill and Fenn: You must make airfields ownable", x, y);
            }
        }
    }
    // A year of 44 passes, while 1944 is reported.
    if (access.ScenInfo()->GetYear() >= 100) AppendReport("Quill and Fenn: Year needs to be only the last two digits");
}

ScrScenarioClass::ScrScenarioClass() : ScreenClass(SC_Scenario, 400) { Load(); }

ScrScenarioClass::~ScrScenarioClass() {
    // The flag sprite is drawn by Draw only: not in the child list.
    delete m_pFlags;
    m_pFlags = nullptr;
    ResetScreenWidgets(this);
}

// Builds the widgets in a fixed order and returns false at the first that fails. The constructor
// ignores the result, so later methods test a pointer before they work: m_pYes is made after the
// labels, options and lists, and its being set shows that those exist.
bool ScrScenarioClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = static_cast<SpriteClass*>(
        AddWidget(draw.MakeSprite("s02_background_Int.bmz", "s02_background_Int.bmz", 0, 0, 0, 0, 1, 1, nullptr, 0,
                                  60000, 0, 0, 0, 0, false, kPopupKey, true, true, nullptr)));
    if (m_pBackground == nullptr) return false;
    // The title is given the background's surface, so the background has to be made and tested
    // first.
    m_pTitle = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("EmbossLbl", 40, 10, 730, 128, 0, 0, kSerifBold, 400, kTitleInk, kPopupKey,
                                       m_pBackground->m_pSurface, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    m_pTitle->SetText(TextOrBox(InterfaceTextId(3, 2), kLoadOperation, "Error retrieving title text").c_str());
    if (!MakeLabel(*this, "ScenarioDescLbl", 320, 280, 200, 20, 140, kHeadingInk, true,
                   TextOrBox(InterfaceTextId(1, 201), kLoadOperation, "Error retrieving heading").c_str()) ||
        !MakeLabel(*this, "ScenariosLbl", 58, 280, 200, 20, 140, kHeadingInk, true,
                   TextOrBox(InterfaceTextId(1, 202), kLoadOperation, "Error retrieving heading").c_str())) {
        return false;
    }
    for (int r = 0; r < kScenarioPlayerRows; ++r) {
        m_pPlayerLabels[r] =
            MakeLabel(*this, "PlayerListLbl", 65, kPlayerLabelY[r], 201, 19, 100, kLabelInk, false, "");
        m_pNumberLabels[r] =
            MakeLabel(*this, "GamePlayerNumLbl", 301, kNumberLabelY[r], 40, 20, 100, kLabelInk, false, "");
        if (m_pPlayerLabels[r] == nullptr || m_pNumberLabels[r] == nullptr) return false;
    }
    m_pFlags = static_cast<SpriteClass*>(draw.MakeSprite(kFlagArt, kFlagArt, 0, 0, 0, 0, 2, 1, nullptr, 0, 60000, 0, 0,
                                                         0, 0, true, kPopupKey, true, true, nullptr));
    if (m_pFlags == nullptr) return false;
    m_Widgets.Push(m_pFlags);
    for (int r = 0; r < kScenarioPlayerRows; ++r) {
        // One row of buttons per player, 32 pixels apart, the rows 94 apart: the third option of
        // the second player stands at x 372 + 64 = 436, y 121 + 94 = 215.
        for (int k = 0; k < kScenarioOptions; ++k) {
            const std::string help = HelpOf(static_cast<unsigned short>(kOptionHelp + k));
            ButtonClass* button = static_cast<ButtonClass*>(AddWidget(draw.MakeButton(
                this, kPlayerOptions[k].art, kPlayerOptions[k].art, 372 + 32 * k, 121 + 94 * r, 0, 0, 0, 0, 27, 27,
                true, kPopupKey, false, true, false, false, kPlayerOptions[k].states, help.c_str())));
            if (button == nullptr) return false;
            button->Update(false);
            m_pOptions[r][k] = button;
        }
    }
    if (!(m_pScenarios = MakeList(*this, "ScenListbox", 65, 371, 201, 191, kItemInk, 255))) return false;
    m_pScrollUp = MakePopupButton(this, kScrollUpArt, 287, 535, 20, 16, nullptr);
    m_pScrollDown = MakePopupButton(this, kScrollDownArt, 287, 554, 20, 16, nullptr);
    if (m_pScrollUp == nullptr || m_pScrollDown == nullptr) return false;
    if (!(m_pChosen = MakeLabel(*this, "ChosenScenLbl", 65, 319, 201, 19, 100, kLabelInk, false, ""))) return false;
    if (!(m_pDescription = MakeList(*this, "DescListbox", 320, 303, 377, 258, kHeadingInk, 100))) return false;
    m_pNo = MakePopupButton(this, kNoArt, 752, 556, 28, 28, HelpOf(4).c_str());
    m_pYes = MakePopupButton(this, kYesArt, 712, 556, 28, 28, HelpOf(200).c_str());
    if (m_pNo == nullptr || m_pYes == nullptr) return false;
    // YES stays disabled until ListboxSelected has loaded a scenario.
    m_pYes->m_bEnabled = false;
    m_pYes->Update(false);
    return true;
}

bool ScrScenarioClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // The last two decimal digits of the return code are the screen come from: 118 counts as 18.
    // Coming back from either popup keeps the list, the choice and the options; another entry
    // starts afresh.
    const uint32_t from = m_dwReturnCode % 100;
    if (from == SC_UserError || from == SC_ContinueYN) return true;
    SetMusicMenu();
    BuildScenarioList();
    return true;
}

bool ScrScenarioClass::ScrLeave(uint32_t code) {
    PresentOverlay(false);
    return ScreenClass::ScrLeave(code);
}

// Hidden buttons also give no help, since MsgProc tests the same flag.
void ScrScenarioClass::SetOptionButtonsShown(bool shown) {
    for (auto& row : m_pOptions)
        for (ButtonClass* button : row) button->m_bVisible = shown;
}

// Puts the screen in its state before a choice, then reads the info of each scenario found to get
// its display name. Does nothing if Load did not get as far as the YES button.
void ScrScenarioClass::BuildScenarioList() {
    if (m_pYes == nullptr) return;
    m_itemNames.clear();
    m_pChosen->SetText("");
    m_pDescription->Clear();
    m_pDescription->Update();
    for (int r = 0; r < kScenarioPlayerRows; ++r) {
        m_pPlayerLabels[r]->SetText("");
        // An inactive row gets no flag in Draw, so none shows until a scenario is chosen.
        m_rows[r].active = 0;
        for (int k = 0; k < kScenarioOptions; ++k) {
            // The button's state and the row's value start out equal at 1, and ButtonPressed keeps
            // them so.
            m_pOptions[r][k]->m_lState = 1;
            m_pOptions[r][k]->Update(false);
            m_rows[r].modifiers[k] = 1;
        }
    }
    SetOptionButtonsShown(false);

    gLocalPlayerID.SetIdByParts(XC, Player, 0, 0, idStrObject);
    Access().CampaignHistory()->InitHistory(objectID_c());
    m_block = GameDataBlock{};
    m_pYes->m_bEnabled = false;
    m_pYes->Update(false);
    m_pScenarios->Clear();

    const bool check = gbScenarioCheckMode != 0;
    if (check) {
        // Opening for writing empties the report of an earlier pass; AppendReport then adds to it.
        if (FILE* report = std::fopen(kScenarioCheckReport, "wb")) std::fclose(report);
    }
    // A check takes in all scenario files, the normal list just those whose names start with
    // "SPS".
    for (const std::string& file : FindScenarioFiles(check ? "" : "SPS")) {
        const std::string base = ScenarioBaseName(file);
        if (base.empty()) continue;
        if (LoadScenarioInfo(base.c_str())) {
            const char* name = SoftTextOf(Access().ScenInfo()->GetName());
            if (name == nullptr) {
                MessageBoxA(ghMainWnd, "Error retrieving oidScenName", kLoadOperation, MB_OK);
                MessageBoxA(ghMainWnd, "Error retrieving ScenName from file", base.c_str(), MB_OK);
            } else if (ListElementClass* item = m_pScenarios->AddItemLast()) {
                m_pScenarios->SetCurrentItem(item);
                // The item carries the index of its base name, taken before the push: the third
                // item listed gets 2. Skipped files use up no index, so the two stay matched.
                item->m_lUser = static_cast<LONG>(m_itemNames.size());
                m_itemNames.push_back(base);
                m_pScenarios->SetText(item, name);
            }
        }
        // Stands outside the branch so that a scenario whose info or name can't be read is checked
        // too. It comes after the name is taken, because the full load replaces the scenario info.
        if (check) CheckScenario(base);
    }
    m_pScenarios->m_pFirstShown = m_pScenarios->m_pFirst;
    m_pScenarios->Update();
}

// The bounds test turns a missing item or a stray index into an empty name, which ListboxSelected
// treats as no choice.
std::string ScrScenarioClass::ItemBaseName(const ListElementClass* item) const {
    if (item == nullptr || item->m_lUser < 0 || static_cast<size_t>(item->m_lUser) >= m_itemNames.size()) return "";
    return m_itemNames[static_cast<size_t>(item->m_lUser)];
}

void ScrScenarioClass::ListboxSelected(ListboxClass* list) {
    // The description is a listbox of this screen as well, so the name tells the two apart.
    if (list == nullptr || list->m_strName != "ScenListbox") return;
    ListElementClass* current = list->m_pCurrent;
    const std::string base = ItemBaseName(current);
    if (base.empty()) return;
    // The old item is dimmed before the new one is lit; if both are the same item, it ends up lit.
    if (list->m_pPrevCurrent != nullptr) list->m_pPrevCurrent->m_crText = kItemInk;
    current->m_crText = kChosenItemInk;
    list->Update();
    m_block = GameDataBlock{};
    SetSetupFileName(m_block, base.c_str());
    // The full load fills the players and scenario info that InitGameDataFromScenInfo and Draw
    // read. Option values are left alone here, so they carry over from one chosen scenario to the
    // next.
    LoadGameOrScenario(base.c_str(), false, gameSetup::kModeSingle);
    m_pYes->m_bEnabled = true;
    m_pYes->Update(false);
    SetOptionButtonsShown(true);
    InitGameDataFromScenInfo();
}

// Fills the chosen name, the description and the player rows from the scenario just loaded. A text
// that can't be found shows a box and leaves its place empty; a missing player gets an inactive
// row with no side.
void ScrScenarioClass::InitGameDataFromScenInfo() {
    quorGetPointer_c access;
    scenInfo_c& info = *access.ScenInfo();
    const char* name = ScenarioText(info.GetName(), kInitOperation, "Error retrieving oidScenName");
    m_pChosen->SetText(name != nullptr ? name : "");
    m_pDescription->Clear();
    if (const char* description = ScenarioText(info.GetDesc(), kInitOperation, "Error retrieving oidScenDescription"))
        m_pDescription->MultiAddWordsLast(description);
    std::string nations[kScenarioPlayerRows];
    for (int i = 0; i < kScenarioPlayerRows; ++i) {
        player_c* player = access.PlayerInSlot(i, 1);
        const unsigned short nation = player != nullptr ? static_cast<unsigned short>(player->GetNationality()) : 0;
        // Nation names follow one another from id 20: nationality 3 reads id 23. A missing player
        // counts as nationality 0.
        const char* text = ScenarioText(InterfaceTextId(1, static_cast<unsigned short>(20 + nation)), kInitOperation,
                                        "Error retrieving oidNationText[i]");
        nations[i] = text != nullptr ? text : "";
        m_pPlayerLabels[i]->SetText(nations[i].c_str());
    }
    m_pDescription->MultiAddWordsLast(" ");
    char line[256];
    std::snprintf(line, sizeof line, "%s %d", NameText(1824).c_str(), static_cast<int>(info.GetTotalTurns()));
    m_pDescription->MultiAddWordsLast(line);
    // Needs both nation names, which is why the loop above collects them before this line is
    // built.
    std::snprintf(line, sizeof line, "%s %s %s", nations[0].c_str(), NameText(1823).c_str(), nations[1].c_str());
    m_pDescription->MultiAddWordsLast(line);
    m_pDescription->m_pFirstShown = m_pDescription->m_pFirst;
    m_pDescription->Update();
    for (int i = 0; i < kScenarioPlayerRows; ++i) {
        player_c* player = access.PlayerInSlot(i, 1);
        SessionPlayerRow& row = m_rows[i];
        row.active = player != nullptr && player->GetActive() ? 1 : 0;
        // Player numbers count from 1, slots from 0; Draw subtracts the 1 again.
        row.playerNumber = static_cast<uint8_t>(i + 1);
        row.side = player != nullptr ? static_cast<uint32_t>(player->GetSide()) : gameSetup::kNoSide;
        // The first player is the human one and the second the computer, whatever the scenario
        // says.
        row.computer = i == 0 ? 0 : 1;
    }
}

// Copies the choice into a record, encodes it and broadcasts it; the battle is not set up here but
// left to whoever handles the message. Without a chosen file it does nothing.
void ScrScenarioClass::StartChosenScenario() {
    if (m_block.fileName[0] == '\0') return;
    GameSetupRecord record;
    // The seed is drawn once and travels in the record, so that a receiver can use the same one.
    record.seed = Access().Random()->MakeSeed();
    record.block = m_block;
    record.block.gameMode = gameSetup::kModeSingle;
    record.block.save = 0;
    for (int i = 0; i < kScenarioPlayerRows; ++i) record.rows[i] = m_rows[i];
    std::array<uint8_t, gameSetup::kRecordSize> bytes = EncodeGameSetupRecord(record);
    BroadcastGameMessage(bytes.data(), static_cast<DWORD>(bytes.size()));
}

void ScrScenarioClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    for (int r = 0; r < kScenarioPlayerRows; ++r) {
        for (int k = 0; k < kScenarioOptions; ++k) {
            if (button == m_pOptions[r][k]) {
                m_rows[r].modifiers[k] = static_cast<uint32_t>(button->m_lState);
                return;
            }
        }
    }
    if (button == m_pScrollUp || button == m_pScrollDown) {
        ScrollListOneRow(m_pScenarios, button == m_pScrollUp);
    } else if (button == m_pNo) {
        // Posting queues the switch, so this handler returns before the screen changes.
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MainMenu, 0);
    } else if (button == m_pYes) {
        StartChosenScenario();
    }
}

// A right click on a visible option button opens its help and goes no further; other messages pass
// to the base class.
LRESULT ScrScenarioClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_RBUTTONDOWN && m_pYes != nullptr) {
        const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY);
        for (auto& row : m_pOptions) {
            for (int k = 0; k < kScenarioOptions; ++k) {
                if (row[k]->m_bVisible && row[k]->InHotRect(mx, my)) {
                    const uint32_t id = kOptionHelp + static_cast<uint32_t>(k);
                    // The shift binds before the or: option 0 has id 520, shifted to 0x4100,
                    // giving 0x21014104. Ids 520 to 527 touch none of the constant's bits.
                    ShowUserErrorTitled(id, objectID_c(0x21010004u | id << 5));
                    return 1;
                }
            }
        }
    }
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}

// The base class draws first, so the flags land on top of the background.
bool ScrScenarioClass::Draw(IDirectDrawSurface4* target) {
    ScreenClass::Draw(target);
    if (m_pFlags == nullptr) return true;
    quorGetPointer_c access;
    for (int r = 0; r < kScenarioPlayerRows; ++r) {
        if (!m_rows[r].active) continue;
        player_c* player = access.PlayerInSlot(m_rows[r].playerNumber - 1, 1);
        if (player == nullptr) continue;
        // Picks the flag by the player's side, not by row, so the two swap when the first player
        // is not on side1.
        m_pFlags->SetSequence(player->GetSide() == side1 ? 1 : 0);
        m_pFlags->m_lX = 298;
        m_pFlags->m_lY = 108 + 94 * r;
        m_pFlags->draw(target);
    }
    return true;
}
