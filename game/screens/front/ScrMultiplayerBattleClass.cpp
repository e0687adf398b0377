// The multiplayer battle lobby.
#include "ScrMultiplayerBattleClass.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ButtonClass.h"
#include "DataFiles.h"
#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "EmbossLabelClass.h"
#include "FrontCommon.h"
#include "GameMessages.h"
#include "GameStart.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "PopupCommon.h"
#include "SavedGames.h"
#include "ScrScenarioClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXComms.h"
#include "UserError.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "win/fileutil.h"
#include "win/winapi.h"

namespace {

using front::Enable;
using front::kKey;
using front::kSerif;
using front::Show;
namespace row = gameSetup::row;

constexpr COLORREF kTitleInk = 0xC9FAFA;
constexpr COLORREF kCaptionInk = 0x95CECE;
constexpr COLORREF kChosenInk = 0xA0FFFF;
constexpr COLORREF kItemInk = 0x6CA5A5;
constexpr const char* kLoadOperation = "ScrMultiplayerBattleClass::Load()";
constexpr const char* kListOperation = "ScrMultiplayerBattleClass::ScrReset()";
constexpr const char* kInitOperation = "ScrMultiplayerBattleClass::InitGameDataFromScenInfo()";

constexpr const char* kSwitchArt = "s17_btn4_switch_Int.bmz";
constexpr const char* kHumanArt = "s17_btn3_cpu_human_Int.bmz";
constexpr const char* kSideArt = "s17_btn3_axis_allies_Int.bmz";
constexpr const char* kTurnTimeArt = "S11_btn3_numbers_Int.bmz";
constexpr const char* kChatEntryName = "ChatEntry";

struct option_t {
    const char* art;
    LONG states;
};
constexpr option_t kOptionArt[ScrMultiplayerBattleClass::kOptions] = {
    {"s05_btn3_restricted_ldr_Int.bmz", 2}, {"s05_btn3_ldr_quality_Int.bmz", 3},   {"s05_btn3_ldr_pool_Int.bmz", 3},
    {"s05_btn3_roster_slots_Int.bmz", 3},   {"s05_btn3_ammo_Int.bmz", 2},          {"s05_btn3_entrenchment_Int.bmz", 2},
    {"s05_btn3_refit_Int.bmz", 2},          {"s05_btn3_unit_strength_Int.bmz", 2},
};
constexpr unsigned short kOptionHelp = 520;
constexpr unsigned short kTurnTimeHelp = 1704;
constexpr unsigned short kOpenSlotText = 1115;
constexpr uint32_t kFileMismatchFatal = 6;
constexpr LONG kFileListLimit = 100;
constexpr LONG kChatLines = 5;

constexpr LONG RowY(int slot) { return 106 + 46 * slot; }

std::string Help(unsigned short id) {
    return TextOrBox(InterfaceTextId(1, id), kLoadOperation, "Error retrieving help");
}

void SetState(ButtonClass* button, LONG state) {
    if (button == nullptr) return;
    button->m_lState = std::clamp<LONG>(state, 0, std::max<LONG>(button->m_lStates - 1, 0));
    button->Update(false);
}

void Trace(const char* line) { OutputDebugStringA(line); }

uint64_t FileTimeOf(const std::string& path) {
    FILETIME time{};
    GetFileLastWriteTime(path.c_str(), &time);
    return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

uint64_t BlockTime(const GameDataBlock& block) {
    return static_cast<uint64_t>(block.fileTime1) << 32 | block.fileTime2;
}

std::string FileNameOf(const GameDataBlock& block) {
    char name[gameSetup::block::kFileNameChars + 1] = {};
    GetSetupFileName(block, name);
    return name;
}

// A name a peer sends must stay a name inside its folder.
bool IsPlainFileName(const std::string& name) { return name.empty() || ::IsPlainFileName(name.c_str()); }

std::string ScenarioPath(const std::string& base) { return gFolders.gameData + base + "Scen.scn"; }
std::string SavePath(const std::string& base) { return gFolders.savesMultiplayer + base + ".sav"; }

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// The saved games of the multiplayer save folder ("*.sav", letter case
// ignored), by base name, sorted.
std::vector<std::string> MultiplayerSaves() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(gFolders.savesMultiplayer, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && name.size() > 4 && EndsWithNoCase(name, ".sav"))
            names.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The scenarios "MP??<n>*Scen.scn" of the game-data folder, by base name.
std::vector<std::string> ScenariosForPlayers(int players) {
    std::vector<std::string> names;
    for (const std::string& file : FindScenarioFiles("MP")) {
        const std::string base = ScenarioBaseName(file);
        if (base.size() > 4 && base[4] == static_cast<char>('0' + players)) names.push_back(base);
    }
    return names;
}

ScrMultiplayerBattleClass* Lobby() {
    return dynamic_cast<ScrMultiplayerBattleClass*>(gScreenTable[SC_MultiplayerBattle]);
}

}  // namespace

ScrMultiplayerBattleClass::~ScrMultiplayerBattleClass() {
    StopTimer();
    ResetScreenWidgets(this);
}

bool ScrMultiplayerBattleClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    auto picture = [&](const char* art, LONG x, LONG y) {
        return static_cast<SpriteClass*>(AddWidget(draw.MakeSprite(art, art, x, y, 0, 0, 1, 1, nullptr, 0, 60000, 0, 0,
                                                                   0, 0, true, kKey, true, true, nullptr)));
    };
    auto label = [&](const char* name, LONG x, LONG y, LONG width, LONG height, LONG size, COLORREF ink) {
        return static_cast<LabelClass*>(AddWidget(draw.MakeLabel(name, x, y, width, height, 0, 0, kSerif, size, ink,
                                                                 kKey, 0, false, true, false, true, nullptr)));
    };
    auto button = [&](const char* art, LONG x, LONG y, bool twoState, LONG states, const std::string& tip) {
        ButtonClass* made = static_cast<ButtonClass*>(
            AddWidget(draw.MakeButton(this, art, art, x, y, 0, 0, 0, 0, 27, 27, true, kKey, true, true, twoState, false,
                                      states, tip.empty() ? nullptr : tip.c_str())));
        if (made != nullptr) made->Update(false);
        return made;
    };
    auto list = [&](const char* name, LONG x, LONG y, LONG width, LONG height, COLORREF ink, LONG limit, bool drop) {
        return static_cast<ListboxClass*>(
            AddWidget(draw.MakeListbox(this, name, x, y, width, height, 0, 0, kSerif, 100, ink, kKey, 0, false, true,
                                       true, true, limit, drop, nullptr)));
    };

    if ((m_pBackground = front::MakeScreenPicture(*this, "s17_background_Int.bmz", false)) == nullptr) return false;
    m_pTitle = static_cast<EmbossLabelClass*>(
        AddWidget(draw.MakeEmbossLabel("EmbossLbl", 40, 10, 730, 128, 0, 0, front::kSerifBold, 400, kTitleInk, kKey,
                                       m_pBackground->m_pSurface, true, nullptr)));
    if (m_pTitle == nullptr) return false;
    m_pTitle->SetText(TextOrBox(InterfaceTextId(3, 11), kLoadOperation, "Error retrieving title text").c_str());
    if ((m_pDescCaption = label("ScenarioDescLbl", 320, 288, 377, 22, 140, kCaptionInk)) == nullptr) return false;
    m_pDescCaption->SetText(Help(1701).c_str());
    if ((m_pSwitch = button(kSwitchArt, 53, 305, true, 1, "")) == nullptr) return false;
    if ((m_pKinds = list("ListScensOrSaves", 88, 298, 200, 46, kItemInk, 2, false)) == nullptr) return false;
    for (unsigned short text : {1702, 1705})
        if (ListElementClass* item = m_pKinds->AddItemLast()) m_pKinds->SetText(item, Help(text).c_str());
    if ((m_pPlayersCaption = label("PlayerNamesLbl", 58, 74, 300, 22, 140, kCaptionInk)) == nullptr) return false;
    m_pPlayersCaption->SetText(Help(1703).c_str());
    for (int s = 0; s < kSlots; ++s) {
        char art[40];
        std::snprintf(art, sizeof art, "s17_slot_P%d_Int.bmz", s + 1);
        if ((m_pSlotPictures[s] = picture(art, 37, RowY(s) - 8)) == nullptr) return false;
    }
    if ((m_pFileFrame = picture("s17_scenario_select_box_Int.bmz", 38, 384)) == nullptr) return false;
    for (int s = 0; s < kSlots; ++s) {
        if ((m_pSlotNames[s] = label("PlayerListLbl", 65, RowY(s) + 4, 201, 19, 100, kChosenInk)) == nullptr)
            return false;
        m_pSwatches[s] =
            static_cast<GdiClass*>(AddWidget(draw.MakeGdi("GamePlayerNumLbl", 354, RowY(s) + 6, 16, 16, 0, 0, 0, 0, 15,
                                                          15, nullptr, 0, kKey, true, true, true, nullptr)));
        if (m_pSwatches[s] == nullptr) return false;
        for (int k = 0; k < kOptions; ++k) {
            m_pOptions[s][k] = button(kOptionArt[k].art, 372 + 32 * k, RowY(s), false, kOptionArt[k].states,
                                      Help(static_cast<unsigned short>(kOptionHelp + k)));
            if (m_pOptions[s][k] == nullptr) return false;
        }
        if ((m_pHuman[s] = button(kHumanArt, 290, RowY(s), false, 2, "")) == nullptr) return false;
        if ((m_pSide[s] = button(kSideArt, 322, RowY(s), false, 3, "")) == nullptr) return false;
        if ((m_pTurnTime[s] = button(kTurnTimeArt, 646, RowY(s), false, kTurnTimeStates, Help(kTurnTimeHelp))) ==
            nullptr)
            return false;
    }
    if ((m_pFiles = list("ValidScenList", 65, 403, 201, 159, kItemInk, kFileListLimit, false)) == nullptr) return false;
    if ((m_pFilesUp = MakePopupButton(this, kScrollUpArt, 287, 535, 20, 16, nullptr)) == nullptr) return false;
    if ((m_pFilesDown = MakePopupButton(this, kScrollDownArt, 287, 554, 20, 16, nullptr)) == nullptr) return false;
    if ((m_pChosen = label("ChosenScenLbl", 65, 360, 201, 19, 100, kChosenInk)) == nullptr) return false;
    if ((m_pDescription = list("MYLISTBOX", 320, 308, 377, 113, kCaptionInk, 255, false)) == nullptr) return false;
    if ((m_pDescUp = MakePopupButton(this, kScrollUpArt, 710, 384, 20, 16, nullptr)) == nullptr) return false;
    if ((m_pDescDown = MakePopupButton(this, kScrollDownArt, 710, 404, 20, 16, nullptr)) == nullptr) return false;
    if ((m_pChat = list("OldChatMsgsList", 320, 445, 345, 80, kChosenInk, kChatLines, true)) == nullptr) return false;
    m_pChatEntry = static_cast<EditClass*>(
        AddWidget(draw.MakeEdit(this, kChatEntryName, 320, 530, 345, 16, 0, 0, kSerif, 100, kChosenInk, kKey, 0x202020,
                                kChosenInk, 0, false, true, true, true, nullptr)));
    if (m_pChatEntry == nullptr) return false;
    if ((m_pNo = button(kNoArt, 752, 556, false, 1, Help(4))) == nullptr) return false;
    if ((m_pYes = button(kYesArt, 712, 556, false, 1, Help(3))) == nullptr) return false;
    Enable(m_pYes, false);
    return true;
}

// ---- The timer ----

void ScrMultiplayerBattleClass::StartTimer() {
    StopTimer();
    m_uTimer = SetTimer(nullptr, 0, kTimerMs, &ScrMultiplayerBattleClass::LobbyTimerProc);
}

void ScrMultiplayerBattleClass::StopTimer() {
    if (m_uTimer == 0) return;
    KillTimer(nullptr, m_uTimer);
    m_uTimer = 0;
}

void ScrMultiplayerBattleClass::LobbyTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (ScrMultiplayerBattleClass* lobby = Lobby()) lobby->LobbyTimerPass();
}

int ScrMultiplayerBattleClass::SessionPlayers() const {
    if (gpComms == nullptr) return 0;
    return static_cast<int>(std::clamp<LONG>(gpComms->m_nSessionPlayers, 0, kSlots));
}

int ScrMultiplayerBattleClass::RowOfPlayer(DWORD dpID) const {
    if (dpID == 0) return -1;
    for (int s = 0; s < kSlots; ++s)
        if (m_rows[s].dpID == dpID) return s;
    return -1;
}

void ScrMultiplayerBattleClass::LobbyTimerPass() {
    if (gpComms == nullptr) return;
    const int shown = SessionPlayers();
    TFXPlayerRecord* players = nullptr;
    int count = 0;
    const LONG result = gpComms->EnumeratePlayers(&players, &count);
    if (result != DP_OK) {
        StopTimer();
        front::TraceResult(result);
    }
    if (players == nullptr || count < 0) count = 0;
    for (SessionPlayerRow& r : m_rows) r.active = 0;
    for (int i = 0; i < count; ++i) {
        const TFXPlayerRecord& player = players[i];
        if (player.dpID == 0) continue;
        const int known = RowOfPlayer(player.dpID);
        if (known >= 0) {
            m_rows[known].active = 1;
            continue;
        }
        int s = -1;
        for (int f = 0; f < kSlots && s < 0; ++f)
            if (m_rows[f].dpID == 0) s = f;
        if (s < 0) continue;  // no free slot: the player waits
        char name[kTFXPlayerNameSize + 1] = {};
        std::memcpy(name, player.szName, kTFXPlayerNameSize);
        m_pSlotNames[s]->SetText(name);
        m_rows[s].active = 1;
        m_rows[s].dpID = player.dpID;
        if (gpComms->ThisIsTheHost()) {
            m_rows[s].host = gpComms->ThisIsMe(player.dpID) ? 1 : 0;
            SendGameDataBlock(m_block);
            for (const SessionPlayerRow& r : m_rows) SendPlayerRow(r);
        } else if (gpComms->ThisIsMe(player.dpID)) {
            SendRequestGameData();
            for (const SessionPlayerRow& r : m_rows) SendRequestPlayerData(r.dpID, r.slot);
        } else {
            SendRequestPlayerData(player.dpID, static_cast<uint8_t>(s));
        }
    }
    for (int s = 0; s < kSlots; ++s) {
        if (m_rows[s].active) continue;
        m_rows[s].dpID = 0;
        m_pSlotNames[s]->SetText(s < shown ? Help(kOpenSlotText).c_str() : "");
    }
    EnableSlotButtons();
    SetYes();
}

// ---- Readiness and the slot buttons ----

bool ScrMultiplayerBattleClass::IsLobbyReady() const {
    if (m_block.fileName[0] == '\0') return false;
    const int shown = SessionPlayers();
    for (int s = 0; s < shown; ++s)
        if (m_rows[s].playerNumber < 1 || m_rows[s].playerNumber > kSlots) return false;
    return true;
}

void ScrMultiplayerBattleClass::SetYes() { Enable(m_pYes, IsLobbyReady()); }

void ScrMultiplayerBattleClass::EnableSlotButtons() {
    const bool editable = m_bHost && m_block.fileName[0] != '\0';
    for (int s = 0; s < kSlots; ++s) {
        for (ButtonClass* option : m_pOptions[s]) Enable(option, editable);
        Enable(m_pSide[s], editable);
        Enable(m_pTurnTime[s], editable);
        m_rows[s].computer = m_rows[s].dpID == 0 ? 1 : 0;
        // State 0 shows a human, 1 the computer.
        m_pHuman[s]->m_lState = m_rows[s].dpID != 0 ? 0 : 1;
        Enable(m_pHuman[s], false);
    }
}

void ScrMultiplayerBattleClass::ShowHostWidgets() {
    Show(m_pSwitch, m_bHost);
    Show(m_pKinds, m_bHost);
    Show(m_pFiles, m_bHost);
    Show(m_pFilesUp, m_bHost);
    Show(m_pFilesDown, m_bHost);
    Show(m_pFileFrame, m_bHost);
    Show(m_pYes, m_bHost);
}

// ---- Entering, resetting and leaving ----

bool ScrMultiplayerBattleClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // Back from a popup: the timer runs again if it ran when the popup came.
    if (GetReturnCode() % 100 == SC_UserError) {
        if (m_bTimerWasRunning) StartTimer();
        return true;
    }
    SetMusicMenu();
    ResetLobby();
    return true;
}

bool ScrMultiplayerBattleClass::ScrLeave(uint32_t code) {
    PresentOverlay(false);
    m_bTimerWasRunning = TimerRunning();
    StopTimer();
    return ScreenClass::ScrLeave(code);
}

void ScrMultiplayerBattleClass::ResetLobby() {
    gAfterGameScreenCode = 0;
    m_pChat->Clear();
    m_pChat->Update();
    StopTimer();
    m_bHost = gpComms != nullptr && gpComms->ThisIsTheHost();
    if (gpComms != nullptr) gpComms->ClearIncommingMsgQueue();
    ClearLobbyData();
    m_pKinds->SetCurrentItem(m_pKinds->m_pFirst);
    ListboxSelected(m_pKinds);
    m_pSwitch->m_bToggledOn = false;
    m_pSwitch->Update(false);
    if (m_bHost && gpComms != nullptr) gpComms->SetAllowNewPlayers();
    ShowHostWidgets();
    StartTimer();
}

void ScrMultiplayerBattleClass::ClearLobbyData() {
    m_pFiles->Clear();
    m_itemNames.clear();
    m_pFiles->Update();
    m_pDescription->Clear();
    m_pDescription->Update();
    m_block = GameDataBlock{};
    const int shown = SessionPlayers();
    for (int s = 0; s < kSlots; ++s) {
        const bool visible = s < shown;
        m_pSlotNames[s]->SetText(visible ? Help(kOpenSlotText).c_str() : "");
        SessionPlayerRow& r = m_rows[s];
        r = SessionPlayerRow{};
        r.slot = static_cast<uint8_t>(s);
        for (int k = 0; k < kOptions; ++k) {
            r.modifiers[k] = 1;
            Show(m_pOptions[s][k], visible);
            SetState(m_pOptions[s][k], 1);
            Enable(m_pOptions[s][k], false);
        }
        Show(m_pSlotPictures[s], visible);
        r.computer = 1;
        Show(m_pHuman[s], visible);
        SetState(m_pHuman[s], 0);
        Enable(m_pHuman[s], false);
        r.side = gameSetup::kNoSide;
        Show(m_pSide[s], visible);
        SetState(m_pSide[s], kSideNone);
        Enable(m_pSide[s], false);
        Show(m_pTurnTime[s], visible);
        Enable(m_pTurnTime[s], false);
        PaintSwatch(s, false, 0);
    }
}

void ScrMultiplayerBattleClass::LeaveSession() {
    StopTimer();
    if (gpComms != nullptr) gpComms->UnInit();
}

// ---- The slots ----

void ScrMultiplayerBattleClass::PaintSwatch(int slot, bool filled, COLORREF colour) {
    GdiClass* swatch = m_pSwatches[slot];
    HDC dc = swatch->BeginPreDraw();
    if (dc != nullptr && filled) {
        const RECT all{0, 0, 16, 16};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    swatch->EndPreDraw();
}

// The first and second game player of a side get different shades.
bool ScrMultiplayerBattleClass::SlotColour(int slot, COLORREF* colour) const {
    const int number = m_rows[slot].playerNumber;
    if (number < 1 || number > kSlots) return false;
    quorGetPointer_c access;
    bool sideSeen[2] = {false, false};
    for (int p = 1; p <= number; ++p) {
        const player_c* player = access.Player(PlayerOfSetupNumber(static_cast<uint32_t>(p)), 1);
        if (player == nullptr) return false;
        const int side = player->GetSide() == 0 ? 0 : 1;
        if (p == number) {
            *colour = GetSideColour(static_cast<uint32_t>(2 * (sideSeen[side] ? 1 : 0) + (side == 0 ? 1 : 0)));
            return true;
        }
        sideSeen[side] = true;
    }
    return false;
}

void ScrMultiplayerBattleClass::RedrawSlot(int slot) {
    SessionPlayerRow& r = m_rows[slot];
    COLORREF colour = 0;
    const bool coloured = r.playerNumber != 0 && SlotColour(slot, &colour);
    if (r.playerNumber != 0 && !coloured) r.playerNumber = 0;
    PaintSwatch(slot, coloured, colour);
    const bool visible = slot < SessionPlayers();
    for (int k = 0; k < kOptions; ++k) {
        Show(m_pOptions[slot][k], visible);
        SetState(m_pOptions[slot][k], static_cast<LONG>(std::min<uint32_t>(r.modifiers[k], 2)));
    }
    Show(m_pSlotPictures[slot], visible);
    Show(m_pHuman[slot], visible);
    SetState(m_pHuman[slot], r.computer ? 1 : 0);
    Show(m_pSide[slot], visible);
    SetState(m_pSide[slot], static_cast<LONG>(std::min<uint32_t>(r.side, kSideNone)));
    Show(m_pTurnTime[slot], visible);
    SetState(m_pTurnTime[slot], r.secsPerLevel);
}

void ScrMultiplayerBattleClass::ReceivePlayerData(const SessionPlayerRow& received) {
    int s = RowOfPlayer(received.dpID);
    if (received.dpID == 0) {
        // A slot index from a peer names one of the four rows or nothing.
        s = received.slot < kSlots ? received.slot : -1;
    }
    if (s < 0) return;
    SessionPlayerRow& r = m_rows[s];
    r = received;
    // The row stays the row of its slot, its name terminated and its player
    // number one of the four game players or none.
    r.slot = static_cast<uint8_t>(s);
    r.name[row::kNameSize - 1] = '\0';
    if (r.playerNumber > kSlots) r.playerNumber = 0;
    RedrawSlot(s);
    SetYes();
}

void ScrMultiplayerBattleClass::SendPlayerData(DWORD dpID, uint8_t slot) {
    const int s = dpID != 0 ? RowOfPlayer(dpID) : (slot < kSlots ? slot : -1);
    if (s >= 0) SendPlayerRow(m_rows[s]);
}

void ScrMultiplayerBattleClass::SendGameData() { SendGameDataBlock(m_block); }

void ScrMultiplayerBattleClass::RequestAllPlayerData() {
    for (const SessionPlayerRow& r : m_rows) SendRequestPlayerData(r.dpID, r.slot);
}

// ---- The chosen file ----

void ScrMultiplayerBattleClass::CheckGameDataBlock(const GameDataBlock& block) {
    const std::string name = FileNameOf(block);
    if (!IsPlainFileName(name)) {
        Trace("<@@@@@@@@@@>  refused a file block whose name is not a plain name\n");
        return;
    }
    m_block = block;
    SetSetupFileName(m_block, name.c_str());
    const uint64_t theirs = BlockTime(m_block);
    if (!m_block.save) {
        const uint64_t ours = name.empty() ? 0 : FileTimeOf(ScenarioPath(name));
        if (ours == theirs) {
            Trace("<@@@@@@@@@@>  we're ok to go - we're starting a new scenario\n");
            if (!name.empty()) InitGameDataFromScenInfo();
            return;
        }
    } else {
        const uint64_t ours = FileTimeOf(SavePath(name));
        if (ours != 0 && ours >= theirs) {
            Trace("<@@@@@@@@@@>  we're ok to go - we're loading a save game file\n");
            if (!name.empty()) InitGameDataFromScenInfo();
        } else {
            Trace("<@@@@@@@@@@>  we don't have the file, or we have a different version\n");
            RequestSaveGame(name.c_str());
        }
        return;
    }
    Trace("<@@@@@@@@@@>  we're screwed\n");
    LeaveSession();
    ShowUserErrorFatal(kFileMismatchFatal);
}

void ScrMultiplayerBattleClass::InitGameDataFromScenInfo() {
    const std::string name = FileNameOf(m_block);
    LoadGameOrScenario(name.c_str(), m_block.save != 0, gameSetup::kModeMultiplayer);
    SetYes();
    EnableSlotButtons();
    scenInfo_c& info = *quorGetPointer_c().ScenInfo();
    m_pChosen->SetText(TextOrBox(info.GetName(), kInitOperation, "Error retrieving oidScenName").c_str());
    m_pDescription->Clear();
    const std::string description = TextOrBox(info.GetDesc(), kInitOperation, "Error retrieving oidScenDescription");
    if (!description.empty()) m_pDescription->MultiAddWordsLast(description.c_str());
    m_pDescription->m_pFirstShown = m_pDescription->m_pFirst;
    m_pDescription->Update();
}

void ScrMultiplayerBattleClass::SelectKind(ListElementClass* item) {
    if (m_pKinds->m_pPrevCurrent != nullptr) m_pKinds->m_pPrevCurrent->m_crText = kItemInk;
    if (item != nullptr) item->m_crText = kChosenInk;
    m_pKinds->Update();
    const bool saves = item != nullptr && item != m_pKinds->m_pFirst;
    m_pSwitch->m_bToggledOn = saves;
    m_pSwitch->m_lState = 0;
    m_pSwitch->Update(false);
    Show(m_pFileFrame, m_bHost);
    m_pChosen->SetText(" ");
    ClearLobbyData();
    if (!m_bHost) return;
    Enable(m_pYes, false);
    FillFileList(saves);
}

void ScrMultiplayerBattleClass::FillFileList(bool saves) {
    const int players = SessionPlayers();
    m_pFiles->Clear();
    m_itemNames.clear();
    for (const std::string& base : saves ? MultiplayerSaves() : ScenariosForPlayers(players)) {
        std::string text;
        if (saves) {
            if (!LoadMultiplayerSave(base.c_str())) continue;
            if (quorGetPointer_c().GameInfo()->GetNumLivePlayers() != players) continue;
            text = base;
        } else {
            if (!LoadScenarioInfo(base.c_str())) continue;
            text = TextOrBox(quorGetPointer_c().ScenInfo()->GetName(), kListOperation, "Error retrieving oidScenName");
        }
        ListElementClass* item = m_pFiles->AddItemLast();
        if (item == nullptr) break;  // the list is full
        item->m_lUser = static_cast<LONG>(m_itemNames.size());
        m_itemNames.push_back(base);
        m_pFiles->SetText(item, text.c_str());
    }
    m_pFiles->m_pFirstShown = m_pFiles->m_pFirst;
    m_pFiles->Update();
}

void ScrMultiplayerBattleClass::ChooseFile() {
    ListElementClass* item = m_pFiles->m_pCurrent;
    if (item == nullptr || item->m_lUser < 0 || static_cast<size_t>(item->m_lUser) >= m_itemNames.size()) return;
    if (m_pFiles->m_pPrevCurrent != nullptr) m_pFiles->m_pPrevCurrent->m_crText = kItemInk;
    item->m_crText = kChosenInk;
    m_pFiles->Update();
    const std::string base = m_itemNames[static_cast<size_t>(item->m_lUser)];
    const bool save = m_pSwitch->m_bToggledOn;
    m_block = GameDataBlock{};
    SetSetupFileName(m_block, base.c_str());
    m_block.save = save ? 1 : 0;
    const uint64_t time = FileTimeOf(save ? SavePath(base) : ScenarioPath(base));
    m_block.fileTime1 = static_cast<uint32_t>(time >> 32);
    m_block.fileTime2 = static_cast<uint32_t>(time);
    if (save) {
        LoadGameOrScenario(base.c_str(), true, gameSetup::kModeMultiplayer);
        const GameSetupRecord loaded = CurrentGameSetup();
        m_block = loaded.block;
        SetSetupFileName(m_block, base.c_str());
        m_block.save = 1;
        m_block.fileTime1 = static_cast<uint32_t>(time >> 32);
        m_block.fileTime2 = static_cast<uint32_t>(time);
        SendGameDataBlock(m_block);
        for (int s = 0; s < kSlots; ++s) {
            SessionPlayerRow& r = m_rows[s];
            const SessionPlayerRow& from = loaded.rows[s];
            r.playerNumber = from.playerNumber <= kSlots ? from.playerNumber : 0;
            r.side = from.side;
            r.secsPerLevel = from.secsPerLevel;
            std::copy(std::begin(from.modifiers), std::end(from.modifiers), std::begin(r.modifiers));
            SendPlayerRow(r);
        }
    } else {
        SendGameDataBlock(m_block);
        for (int s = 0; s < kSlots; ++s) {
            SetState(m_pSide[s], kSideNone);
            PaintSwatch(s, false, 0);
            if (m_rows[s].dpID == 0) continue;
            m_rows[s].playerNumber = 0;
            m_rows[s].side = gameSetup::kNoSide;
            SendPlayerRow(m_rows[s]);
        }
    }
}

void ScrMultiplayerBattleClass::ListboxSelected(ListboxClass* list) {
    if (list == m_pKinds) return SelectKind(list->m_pCurrent);
    if (list == m_pFiles && m_bHost) return ChooseFile();
}

// ---- The buttons ----

void ScrMultiplayerBattleClass::SetSlotSide(int slot, LONG state) {
    SessionPlayerRow& r = m_rows[slot];
    const int shown = SessionPlayers();
    quorGetPointer_c access;
    for (;;) {
        r.side = static_cast<uint32_t>(state);
        r.playerNumber = 0;
        if (state >= kSideNone) break;
        for (int p = 1; p <= kSlots && r.playerNumber == 0; ++p) {
            bool used = false;
            for (int o = 0; o < shown; ++o) used = used || m_rows[o].playerNumber == p;
            const player_c* player = access.Player(PlayerOfSetupNumber(static_cast<uint32_t>(p)), 1);
            if (!used && player != nullptr && static_cast<uint32_t>(player->GetSide()) == r.side)
                r.playerNumber = static_cast<uint8_t>(p);
        }
        if (r.playerNumber != 0) break;
        ++state;
    }
    SetState(m_pSide[slot], state);
    SetYes();
    SendPlayerRow(r);
}

void ScrMultiplayerBattleClass::ButtonPressed(ButtonClass* button) {
    if (button == nullptr) return;
    for (int s = 0; s < kSlots; ++s) {
        for (int k = 0; k < kOptions; ++k) {
            if (button != m_pOptions[s][k]) continue;
            m_rows[s].modifiers[k] = static_cast<uint32_t>(button->m_lState);
            SendPlayerRow(m_rows[s]);
            return;
        }
        if (button == m_pSide[s]) return SetSlotSide(s, button->m_lState);
        if (button == m_pTurnTime[s]) {
            m_rows[s].secsPerLevel = static_cast<uint8_t>(button->m_lState);
            SendPlayerRow(m_rows[s]);
            return;
        }
        if (button == m_pHuman[s]) return;
    }
    if (button == m_pSwitch) {
        m_pKinds->SetCurrentItem(button->m_bToggledOn ? m_pKinds->m_pFirst->m_pNext : m_pKinds->m_pFirst);
        ListboxSelected(m_pKinds);
        return;
    }
    if (button == m_pFilesUp || button == m_pFilesDown) return ScrollListOneRow(m_pFiles, button == m_pFilesUp);
    if (button == m_pDescUp || button == m_pDescDown) return ScrollListOneRow(m_pDescription, button == m_pDescUp);
    if (button == m_pNo) {
        LeaveSession();
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, SC_MainMenu, 0);
        return;
    }
    if (button == m_pYes) StartMultiplayerGame();
}

void ScrMultiplayerBattleClass::StartMultiplayerGame() {
    if (m_block.fileName[0] == '\0' || gpComms == nullptr) return;
    StopTimer();
    gbPollNetwork = false;
    gpComms->SetNoNewPlayers();
    LobbyTimerPass();
    GameSetupRecord record;
    record.seed = quorGetPointer_c().Random()->MakeSeed();
    record.block = m_block;
    record.block.gameMode = gameSetup::kModeMultiplayer;
    const int shown = SessionPlayers();
    for (int s = 0; s < kSlots; ++s) {
        SessionPlayerRow& r = m_rows[s];
        if (r.playerNumber < 1 || r.playerNumber > kSlots) continue;
        SetSetupPlayerName(r, m_pSlotNames[s]->GetText());
        // A slot whose player left before the start is played by the computer.
        if (s < shown && !r.active) {
            r.computer = 1;
            r.active = 1;
        }
        record.rows[r.playerNumber - 1] = r;
    }
    SendLoadGame(record);
}

// ---- Chat and the right button ----

std::string ScrMultiplayerBattleClass::SlotName(int slot) const {
    return slot >= 0 ? std::string(m_pSlotNames[slot]->GetText()).substr(0, 31) : std::string();
}

void ScrMultiplayerBattleClass::EditKey(EditClass* field, int key) {
    if (field != m_pChatEntry || (key != 10 && key != 13)) return;
    if (!field->m_strText.empty()) {
        int own = -1;
        for (int s = 0; s < kSlots && own < 0; ++s)
            if (m_rows[s].dpID != 0 && gpComms != nullptr && gpComms->ThisIsMe(m_rows[s].dpID)) own = s;
        const std::string line = SlotName(own) + "> " + field->m_strText;
        SendChatText(line.c_str());
    }
    field->SetText("");
}

LRESULT ScrMultiplayerBattleClass::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TFX_CHAT) {
        m_pChat->MultiAddWordsLast(reinterpret_cast<const char*>(lParam));
        m_pChat->Update();
        return 1;
    }
    if (message == WM_RBUTTONDOWN) {
        const LONG mx = static_cast<LONG>(gMouseX), my = static_cast<LONG>(gMouseY);
        for (int s = 0; s < SessionPlayers(); ++s) {
            if (m_pTurnTime[s]->m_bVisible && m_pTurnTime[s]->InHotRect(mx, my)) {
                ShowUserErrorTitled(kTurnTimeHelp, InterfaceTextId(1, kTurnTimeHelp));
                return 1;
            }
            for (int k = 0; k < kOptions; ++k) {
                if (m_pOptions[s][k]->m_bVisible && m_pOptions[s][k]->InHotRect(mx, my)) {
                    const unsigned short id = static_cast<unsigned short>(kOptionHelp + k);
                    ShowUserErrorTitled(id, InterfaceTextId(1, id));
                    return 1;
                }
            }
        }
    }
    return ScreenClass::MsgProc(window, message, wParam, lParam);
}
