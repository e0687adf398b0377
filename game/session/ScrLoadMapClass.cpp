// The map-loading screen.
#include "ScrLoadMapClass.h"

#include <cstring>

#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "GameMessages.h"
#include "GameSetupRecord.h"
#include "GameStart.h"
#include "GaugeClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "Preferences.h"
#include "RenderBridge.h"
#include "SavedGames.h"
#include "SessionScreens.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "UserError.h"
#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "scenInfo_c.h"
#include "win/winapi.h"

namespace {

constexpr LONG kGaugeX = 149, kGaugeY = 491, kGaugeWidth = 422, kGaugeHeight = 17;
constexpr LONG kTankY = 487;
// The load timer's gauge moves by this much a tick and stops here until the
// mesh is loaded; the placement fills the rest.
constexpr double kLoadStep = 1.0 / 150.0;
constexpr double kLoadShare = 0.7;
// The briefing, the first screen of a new game.
constexpr uint32_t kBriefingCode = 118;
// The art name field of the scenario information.
constexpr short kArtNameSize = 260;

ScrLoadMapClass* LoadMapScreen() { return dynamic_cast<ScrLoadMapClass*>(ScreenObject(SC_LoadMap)); }

void LoadMapTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (ScrLoadMapClass* screen = LoadMapScreen()) screen->LoadTick();
}

void FinishLoadTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (ScrLoadMapClass* screen = LoadMapScreen()) screen->PlacementTick();
}

// The worker thread: only the render engine's mesh loading runs on it.
DWORD LoadMapThreadProc(LPVOID parameter) {
    auto* screen = static_cast<ScrLoadMapClass*>(parameter);
    if (RenderEngine != nullptr) {
        RenderEngine->LoadTerrainMesh(screen->m_meshName.c_str(), screen->m_renderArt.c_str(), screen->m_groundFrozen);
    }
    return 0;
}

bool ThreadEnded(HANDLE thread) {
    DWORD code = 0;
    return thread == nullptr || !GetExitCodeThread(thread, &code) || code != STILL_ACTIVE;
}

void StopTimer(UINT_PTR& timer) {
    if (timer != 0) KillTimer(nullptr, timer);
    timer = 0;
}

void ClearList(ListboxClass* list) {
    if (list != nullptr) list->Clear();
}

// The game can not start: the player is told, and the program ends.
bool FailStart(const char* why) {
    OutputDebugStringA((std::string("ERROR: ScrLoadMapClass::ScrReset(): ") + why + "\n").c_str());
    ShowUserErrorFatal(kMsgGameLoadFailed);
    return false;
}

}  // namespace

ScrLoadMapClass::ScrLoadMapClass() : ScreenClass(SC_LoadMap, 400) { Load(); }

ScrLoadMapClass::~ScrLoadMapClass() {
    StopTimer(m_loadTimer);
    StopTimer(m_placementTimer);
    // The thread reads this object: it must have ended (shut-down joins it).
    JoinWorkerThreads();
    if (m_hThread != nullptr) CloseHandle(m_hThread);
    ResetScreenWidgets(this);
}

bool ScrLoadMapClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackground = static_cast<SpriteClass*>(
        AddWidget(draw.MakeSprite("s28_background_Int.bmz", "s28_background_Int.bmz", 0, 0, 0, 0, 1, 1, nullptr, 0,
                                  60000, 0, 0, 0, 0, true, 0xFF00FF, true, true, nullptr)));
    if (m_pBackground == nullptr) return false;
    m_pGauge = static_cast<GaugeClass*>(AddWidget(draw.MakeGauge("GAUGE", kGaugeX, kGaugeY, kGaugeWidth, kGaugeHeight,
                                                                 0, 0, 243, 0, 0xFA0000, true, true, true, nullptr)));
    if (m_pGauge == nullptr) return false;
    m_pTank = static_cast<SpriteClass*>(
        AddWidget(draw.MakeSprite("s28_tank_Int.bmz", "s28_tank_Int.bmz", kGaugeX, kTankY, 0, 0, 1, 1, nullptr, 0,
                                  60000, 0, 0, 0, 0, true, 0xFF00FF, true, true, nullptr)));
    return m_pTank != nullptr;
}

void ScrLoadMapClass::ShowProgress(double value) {
    if (m_pGauge != nullptr) m_pGauge->SetValue(value);
    if (m_pTank != nullptr) {
        m_pTank->m_lX = kGaugeX + static_cast<LONG>(kGaugeWidth * value);
        m_pTank->m_lY = kTankY;
    }
}

bool ScrLoadMapClass::ScrReset(uint32_t code) {
    // Entered again while a game is still loading (a second load request):
    // the load in flight is stopped before the new one starts, so that one
    // game at a time is placed and finished.
    StopLoading();
    ScreenClass::ScrReset(code);
    ShowProgress(0.0);
    SetMusicMenu();
    if (gbStartDemoGame) StartDemoGame();
    StartLoading();
    return true;
}

bool ScrLoadMapClass::StartLoading() {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    GameSetupRecord setup = CurrentGameSetup();
    game->SetGameType(gameStandAlone);
    switch (setup.block.gameMode) {
    case gameSetup::kModeSingle: gAfterGameScreenCode = SC_MainMenu; break;
    case gameSetup::kModeMultiplayer:
        gAfterGameScreenCode = SC_MultiplayerResults;
        game->SetGameType(gameMultiplayer);
        break;
    case gameSetup::kModeCampaign:
        gAfterGameScreenCode = SC_DemoEnd;
        game->SetGameType(gameCampaign);
        break;
    default: gAfterGameScreenCode = SC_MainMenu; break;
    }
    if (setup.block.gameMode == gameSetup::kModeCampaign && setup.block.save == 0) {
        campaignHistory_c* history = access.CampaignHistory();
        unsigned char played = history->GetNumScensPlayed();
        objectID_c last = played > 0 ? history->GetScenPlayed(static_cast<unsigned char>(played - 1)) : objectID_c();
        objectID_c scenario = access.Campaign()->GetNextScen(last, gCampaignChoice);
        if (played > 0) access.Refuge()->EnterRefuge();
        char base[gameSetup::block::kFileNameChars + 1] = {};
        if (!FindScenarioFileByNumber(base, gameSetup::block::kFileNameChars, scenario.GetID())) {
            if (base[0] == '\0') return FailStart("no scenario file has the campaign's next scenario number");
        }
        SetSetupFileName(setup.block, base);
        EncodeGameDataBlock(setup.block, gGameSetup.data() + gameSetup::kBlockOffset);
    }
    std::array<uint8_t, gameSetup::kRecordSize> copy = gGameSetup;
    char name[gameSetup::block::kFileNameChars + 1];
    GetSetupFileName(setup.block, name);
    bool loaded = LoadGameOrScenario(name, setup.block.save != 0, setup.block.gameMode);
    gGameSetup[gameSetup::kBlockOffset + gameSetup::block::Save] =
        copy[gameSetup::kBlockOffset + gameSetup::block::Save];
    if (!loaded) return FailStart("the scenario or saved game cannot be loaded");
    SetMultiPlayerTurn0(0);
    access.Map()->m_playMap.FillAirfieldList();
    if (setup.block.gameMode == gameSetup::kModeMultiplayer) {
        if (setup.block.save == 0) {
            SetMultiPlayerTurn0(1);
        } else {
            // The lobby's record, not the one stored in the save.
            gGameSetup = copy;
        }
    }
    char art[kArtNameSize + 1] = {};
    access.ScenInfo()->GetMapArtName(art, kArtNameSize);
    m_meshName = std::string(art) + "Mesh.NIF";
    m_renderArt = gFolders.renderArt;
    m_groundFrozen = access.ScenInfo()->GetGroundCondition() == groundFrozen ? 1 : 0;
    m_hThread = CreateThread(nullptr, 0, LoadMapThreadProc, this, 0, nullptr);
    if (m_hThread != nullptr) SetThreadPriority(m_hThread, THREAD_PRIORITY_ABOVE_NORMAL);
    m_loadTimer = SetTimer(nullptr, 0, kLoadTimerMs, LoadMapTimerProc);
    return true;
}

void ScrLoadMapClass::StopLoading() {
    StopTimer(m_loadTimer);
    StopTimer(m_placementTimer);
    m_placementStep = 0;
    m_placing = false;
    ++m_loadNumber;
    // The worker reads the mesh name, and the render engine loads one mesh
    // at a time: the terrain still loading is waited for.
    if (m_hThread != nullptr) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
}

bool ScrLoadMapClass::ScrLeave(uint32_t code) {
    if (m_hThread != nullptr && ThreadEnded(m_hThread)) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    return ScreenClass::ScrLeave(code);
}

void ScrLoadMapClass::LoadTick() {
    double value = m_pGauge != nullptr ? m_pGauge->GetValue() + kLoadStep : kLoadShare;
    ShowProgress(value < kLoadShare ? value : kLoadShare);
    if (!ThreadEnded(m_hThread)) return;
    StopTimer(m_loadTimer);
    // The new battlefield holds no unit until the placement below: what
    // setting up the players changes of a unit goes with its placement.
    SetUnitsAwaitPlacement(true);
    LoadGameData();
    SetUnitsAwaitPlacement(false);
    m_placementStep = 0;
    m_placing = false;
    m_placementTimer = SetTimer(nullptr, 0, kPlacementTimerMs, FinishLoadTimerProc);
    ShowProgress(kLoadShare);
}

void ScrLoadMapClass::PlacementTick() {
    if (m_placing) {
        // The tick before is still at work: nothing is placed twice.
        m_placing = false;
        return;
    }
    m_placing = true;
    const unsigned load = m_loadNumber;
    PlaceUnitInScene(static_cast<uint32_t>(m_placementStep));
    // A new load started while this unit was placed: its own timer goes on.
    if (load != m_loadNumber) return;
    ++m_placementStep;
    ShowProgress(kLoadShare + (1.0 - kLoadShare) * m_placementStep / kPlacementSteps);
    if (m_placementStep < kPlacementSteps) {
        m_placing = false;
        return;
    }
    m_placementStep = 0;
    m_placing = false;
    StopTimer(m_placementTimer);
    FinishGame();
}

void ScrLoadMapClass::FinishGame() {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    SendShowLods(bUseLODsON);
    MakeScreenObject(SC_ArmyMgmt);
    MakeScreenObject(SC_BattleScreen);
    MakeScreenObject(SC_CineWinLose);
    if (ArmyScreenSession* army = ArmyScreenOfSession()) ClearList(army->ChatList());
    if (BattleScreenSession* battle = BattleScreenOfSession()) ClearList(battle->ConsoleMessageList());
    if (gGameSetup[gameSetup::kBlockOffset + gameSetup::block::Save] != 0) {
        SendWeatherState();
        objectID_c active = game->GetActiveUnit();
        if (active.GetType() == Unit) SendActivateUnit(active);
        if (RenderEngine != nullptr) RenderEngine->RestoreSavedView();
        if (gResumeBlock.returnCode != kKeepReturnCode) {
            if (ScreenClass* home = ScreenObject(ScreenIndex(gHomeScreenCode))) {
                home->m_dwReturnCode = gResumeBlock.returnCode;
            }
        }
        if (BattleScreenSession* battle = BattleScreenOfSession()) battle->SetConsoleMode(gResumeBlock.consoleMode);
        access.Random()->SetSeed(gResumeBlock.seed);
        access.Random()->ResetSeed();
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, gHomeScreenCode, 0);
        gGameSetup[gameSetup::kBlockOffset + gameSetup::block::Save] = 0;
    } else {
        if (!game->GetMultiPlayerYN()) {
            game->FindActivePlayer(1);
            game->StartPlayerTurn();
        }
        PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, kBriefingCode, 0);
    }
    gbPollNetwork = true;
}
