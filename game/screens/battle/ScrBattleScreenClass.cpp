// The battle screen object: its widgets, entry and leaving, the console
// modes, the routing of window messages and the turn timer.
#include "ScrBattleScreenClass.h"
#include "HotKeys.h"

#include "BattleRules.h"
#include "BattleTexts.h"
#include "ButtonClass.h"
#include "ConsoleWidgets.h"
#include "DrawDllMainClass.h"
#include "EditClass.h"
#include "GameMessages.h"
#include "GdiClass.h"
#include "HotKeyLinks.h"
#include "LabelClass.h"
#include "ListboxClass.h"
#include "MainLoop.h"
#include "Music.h"
#include "RenderBridge.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "UnitBarClass.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"
#include "win/winapi.h"

// Builds the battle console's widgets, prepares the turn when the screen is entered, and routes
// window messages to the console, the chat and the turn timer. The constructor publishes the
// object as gpBattleScreen, through which the hot key functions find its buttons. ScrReset sets up
// the turn unless a popup just closed, and starts the render engine last; ScrLeave has to stop it
// again. SetConsoleMode derives the buttons' state from one mode number. Timer ticks arrive
// through MsgProc, and expiry posts the switch to the continue question.
uint8_t gbMouseResting = 0;
uint32_t gChatAgeTicks = 0;

namespace {

constexpr const char* kSerif = "Times New Roman";
constexpr const char* kSerifBold = "Times New Roman Bold";
// The same value in red-green-blue and in COLORREF's blue-green-red order, since its red and blue
// bytes are equal.
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kBlack = 0;
constexpr int32_t kChatRows = 10;

// Help texts of the console buttons (names group).
enum : unsigned short {
    kHelpCancel = 642,
    kHelpMap = 643,
    kHelpDeploy = 644,
    kHelpEndTurn = 645,
    kHelpHeadquarters = 646,
    kHelpLoadSave = 647,
    kHelpSort = 648,
    kHelpScrollLeft = 649,
    kHelpScrollRight = 650,
    kHelpArmyDisplay = 651,
    kHelpDone = 654,
    kHelpAutoDeploy = 655
};

// Callers here keep the pointers they get after this temporary object is gone, so the accessor
// must not own what it hands out.
quorGetPointer_c Access() { return quorGetPointer_c(); }

// The previous screens after which an entry is a return from a popup over
// the battle: no turn set-up, no music change.
bool ReturnsFromPopup(uint32_t previous) {
    // The two question screens are compared by index because their codes can carry an offset, as
    // 300 + SC_ContinueYN does in TimerExpired. The others are compared by their full code.
    const uint32_t index = ScreenIndex(previous);
    return index == SC_UserError || index == SC_ContinueYN || previous == SC_BattleScrInfobox ||
           previous == SC_StratMap || previous == SC_ViewAllUnits;
}

// The sprite gets no owning screen here. Whoever calls this must delete it, or append it to a
// widget list as Load does with the hourglass.
SpriteClass* ConsoleSprite(const char* art, LONG x, LONG y, LONG columns, LONG rows, bool keyed, COLORREF key) {
    return static_cast<SpriteClass*>(gpDrawDllMain->MakeSprite(art, art, x, y, 0, 0, columns, rows, nullptr, 0, 60000,
                                                               0, 0, 0, 0, keyed, key, true, true, nullptr));
}

// The card names and the terrain label: the ink and the light outline of
// the card painter's own names, so they read on the cards' parchment.
LabelClass* ConsoleLabel(const char* name, LONG x, LONG y, LONG width, bool autoSize) {
    return static_cast<LabelClass*>(gpDrawDllMain->MakeLabel(name, x, y, width, 16, 0, 0, kSerif, 80, 0x646974,
                                                             kMagenta, 0xC8D2E8, true, true, autoSize, true, nullptr));
}

// The button's frame after a change of its flags.
void Refresh(ButtonClass* button) {
    if (button != nullptr) button->Update(false);
}

// The hot keys' questions and orders that the battle screen answers.
ButtonClass* HotKeyButton(consoleButton_e which) {
    // Looked up again on each call, so a hot key pressed when no battle screen exists gets null
    // instead of a stale button.
    ScrBattleScreenClass* screen = BattleScreen();
    if (screen == nullptr) return nullptr;
    switch (which) {
    case consoleEndTurn: return screen->m_pEndTurn;
    case consoleDeploy: return screen->m_pDeploy;
    case consoleMap: return screen->m_pMap;
    case consoleHeadquarters: return screen->m_pHeadquarters;
    case consoleOptions: return screen->m_pLoadSave;
    case consoleCancel: return screen->m_pCancel;
    }
    return nullptr;
}

// Looks at the enabled flag alone, not at visibility. In console mode 4 End Turn is hidden but
// enabled, so this answers true for it.
bool HotKeyButtonEnabled(consoleButton_e which) {
    const ButtonClass* button = HotKeyButton(which);
    return button != nullptr && button->m_bEnabled;
}

void HotKeyUpdateConsole() {
    if (ScrBattleScreenClass* screen = BattleScreen()) screen->UpdateConsole(objectID_c(), nullptr, nullptr, 0);
}

void HotKeyCenterCamera() { CenterCameraOnActiveUnit(); }

bool HotKeyEstimate(objectID_c attacker, objectID_c defender) {
    return gBattleRules.EstimateAttack(attacker, defender, nullptr);
}

// The battle screen's entries in the hot keys' table; the quick save stays
// as it was.
void InstallHotKeyLinks() {
    // The table receives plain functions that hold no pointer to the screen, so the entries may
    // stay installed after the screen is deleted.
    gHotKeyLinks.IsConsoleButtonEnabled = HotKeyButtonEnabled;
    gHotKeyLinks.SendAbortAction = SendAbortAction;
    gHotKeyLinks.UpdateConsole = HotKeyUpdateConsole;
    gHotKeyLinks.CenterCameraOnActiveUnit = HotKeyCenterCamera;
    gHotKeyLinks.EstimateAttack = HotKeyEstimate;
}

}  // namespace

// ---- Shared questions ------------------------------------------------------------

ScrBattleScreenClass* gpBattleScreen = nullptr;

ScrBattleScreenClass* BattleScreen() { return gpBattleScreen; }

// Turn 0 is the set-up before play; deployment on a later turn counts as reinforcement during
// play.
deployWhen_e DeploymentKindOfTurn() {
    return Access().GameInfo()->GetGameTurn() == 0 ? deploy1SetUp : deploy2DuringPlay;
}

// ---- Construction -------------------------------------------------------------------

ScrBattleScreenClass::ScrBattleScreenClass() : ScreenClass(SC_BattleScreen, 400) {
    gpBattleScreen = this;
    Load();
    InstallHotKeyLinks();
}

ScrBattleScreenClass::~ScrBattleScreenClass() {
    // Cleared only while it still points here, so a newer battle screen that has already taken the
    // pointer keeps it.
    if (gpBattleScreen == this) gpBattleScreen = nullptr;
    if (m_dwTimerID != 0) KillTimer(ghMainWnd, kTurnTimerId);
    // Frees the buttons and the hourglass, which Load appended to this list. They must stay out of
    // the loose array below, or they would be deleted twice.
    DeleteWidgets(m_ConsoleWidgets);
    GraphicClass* loose[] = {m_pConsole,          m_pPanel,        m_pActionButtons, m_pFireClass,     m_pMoveType,
                             m_pCardBase,         m_pTerrainCard,  m_pTerrainLabel,  m_pLeftName,      m_pRightName,
                             m_pLights,           m_pStampMIA,     m_pStampKIA,      m_pStampSuppress, m_pStampAmbush,
                             m_pStampSurrendered, m_pStampOverrun, m_pHoleSmall,     m_pHoleBig,       m_pChatList,
                             m_pChatEntry};
    // Widgets that Load failed to make are null here, and deleting null does nothing.
    for (GraphicClass* w : loose) delete w;
    for (SpriteClass*& picture : m_pPictures) {
        delete picture;
        picture = nullptr;
    }
    ResetScreenWidgets(this);
}

ButtonClass* ScrBattleScreenClass::MakeConsoleButton(const char* art, LONG x, LONG y, LONG hotWidth, LONG hotHeight,
                                                     COLORREF key, bool visible, unsigned short helpId,
                                                     const char* missingHelp) {
    // With missingHelp given, an absent text is reported in a box; with null the lookup is the
    // soft one and the button simply goes without help.
    const char* help = missingHelp != nullptr
                           ? BattleTextOrBox(NameText(helpId), "ScrBattleScreenClass::Load()", missingHelp)
                           : BattleSoftText(NameText(helpId));
    // The hot area is given by its last column and row counted from 0, so a 25 by 25 button passes
    // 24 and 24.
    ButtonClass* button = static_cast<ButtonClass*>(gpDrawDllMain->MakeButton(this, art, art, x, y, 0, 0, 0, 0,
                                                                              hotWidth - 1, hotHeight - 1, true, key,
                                                                              visible, true, false, false, 1, help));
    Refresh(button);
    return AppendWidget(m_ConsoleWidgets, button);
}

bool ScrBattleScreenClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    // Falls back to the fixed size when the draw object reports no size yet.
    const LONG width = draw.GetScreenWidth() > 0 ? draw.GetScreenWidth() : kScreenWidth;
    const LONG height = draw.GetScreenHeight() > 0 ? draw.GetScreenHeight() : kScreenHeight;
    // Sits on the bottom edge at full width. The buttons and cards below are placed relative to
    // its top left corner, not to the screen's.
    m_pConsole = static_cast<GdiClass*>(draw.MakeGdi("Console", 0, height - kConsoleHeight, width, kConsoleHeight, 0, 0,
                                                     0, 0, width - 1, kConsoleHeight - 1, nullptr, 0, kMagenta, true,
                                                     true, true, nullptr));
    m_pPanel = ConsoleSprite("s26_bkgPanel_ssp.bmz", 0, 0, 1, 1, true, kMagenta);
    m_pActionButtons = ConsoleSprite("s26_btn6_sqrbtns_Int_ssp.bmz", 0, 0, 5, 39, false, 0);

    m_pCancel = MakeConsoleButton(consoleArt::Cancel, 5, 102, 25, 25, kBlack, true, kHelpCancel,
                                  "Error retrieving IHTI_S26_BTN3_CANCEL_POPUPTEXT");
    m_pLoadSave = MakeConsoleButton(consoleArt::LoadSave, 31, 102, 25, 25, kBlack, true, kHelpLoadSave, nullptr);
    m_pMap = MakeConsoleButton(consoleArt::Map, 57, 102, 25, 25, kBlack, true, kHelpMap,
                               "Error retrieving IHTI_S26_BTN3_MAP_POPUPTEXT");
    // The army display's own help text; where the text table has none, the
    // scroll-right text it shared before.
    m_pArmyDisplay = MakeConsoleButton(
        consoleArt::ArmyDisplay, 386, 77, 27, 16, kMagenta, true,
        BattleSoftText(NameText(kHelpArmyDisplay)) != nullptr ? kHelpArmyDisplay : kHelpScrollRight, nullptr);
    m_pScrollLeft = MakeConsoleButton(consoleArt::ScrollLeft, 658, 107, 11, 19, kBlack, true, kHelpScrollLeft, nullptr);
    m_pScrollRight =
        MakeConsoleButton(consoleArt::ScrollRight, 671, 107, 11, 19, kBlack, true, kHelpScrollRight, nullptr);
    m_pSort = MakeConsoleButton(consoleArt::Sort, 685, 106, 19, 19, kBlack, true, kHelpSort, nullptr);
    m_pHeadquarters =
        MakeConsoleButton(consoleArt::Headquarters, 718, 102, 25, 25, kBlack, true, kHelpHeadquarters, nullptr);
    m_pDeploy = MakeConsoleButton(consoleArt::Deploy, 744, 102, 25, 25, kBlack, true, kHelpDeploy, nullptr);
    // Shares its place with Deploy, as Done does with End Turn. SetConsoleMode never shows both of
    // a pair, so the hidden one must stay invisible here until the mode is set.
    m_pAutoDeploy =
        MakeConsoleButton(consoleArt::AutoDeploy, 744, 102, 25, 25, kBlack, false, kHelpAutoDeploy, nullptr);
    m_pDone = MakeConsoleButton(consoleArt::Done, 770, 102, 25, 25, kBlack, false, kHelpDone, nullptr);
    m_pEndTurn = MakeConsoleButton(consoleArt::EndTurn, 770, 102, 25, 25, kBlack, true, kHelpEndTurn, nullptr);
    m_pHourglass = AppendWidget(m_ConsoleWidgets,
                                ConsoleSprite("s26_timer_Int_ssp.bmz", 673, 69, kHourglassFrames, 1, true, kBlack));
    // Stays hidden until TimerStart, since a game without a turn limit has nothing to show.
    if (m_pHourglass != nullptr) m_pHourglass->m_bVisible = false;

    m_pFireClass = ConsoleSprite("s26_ico_attacks_Int_ssp.bmz", 230, 52, 3, 1, true, kBlack);
    m_pMoveType = ConsoleSprite("s26_ico_movetypes_Int_ssp.bmz", 228, 68, 5, 1, true, kBlack);
    m_pCardBase = ConsoleSprite("s26_crd_bottom_Int_ssp.bmz", 264, 78, 1, 1, true, kMagenta);
    m_pTerrainCard = ConsoleSprite("s26_crd_terrain_Int_ssp.bmz", 401, 4, 17, 1, false, 0);
    m_pTerrainLabel = ConsoleLabel("TerrainString", 401, 77, 134, true);
    m_pLeftName = ConsoleLabel("LeftNameLabel", 293, 5, 100, false);
    m_pRightName = ConsoleLabel("RightNameLabel", 430, 5, 100, false);
    m_pLights = ConsoleSprite("s26_Ico_moves_light_Int_ssp.bmz", 0, 0, 4, 1, true, kBlack);
    // The six stamps take the terrain card's corner, 401, 4, so that they lie over that card.
    m_pStampMIA = ConsoleSprite("s26_crd_MIA_Int_ssp.bmz", 401, 4, 1, 1, true, kBlack);
    m_pStampKIA = ConsoleSprite("s26_crd_KIA_Int_ssp.bmz", 401, 4, 1, 1, true, kBlack);
    m_pStampSuppress = ConsoleSprite("s26_crd_SUPPRESS_Int_ssp.bmz", 401, 4, 1, 1, true, kBlack);
    m_pStampAmbush = ConsoleSprite("s26_crd_AMBUSH_Int_ssp.bmz", 401, 4, 1, 1, true, kBlack);
    m_pStampSurrendered = ConsoleSprite("s26_crd_SURRENDERED_Int_ssp.bmz", 401, 4, 1, 1, true, kBlack);
    m_pStampOverrun = ConsoleSprite("s26_crd_OVERRUN_Int_ssp.bmz", 401, 4, 1, 1, true, kBlack);
    // The bullet holes are keyed on 0x0000FF, which is pure red as a COLORREF, so black parts of
    // the picture remain visible.
    m_pHoleSmall = ConsoleSprite("s26_crd_bullethole_small_Int_ssp.bmz", 0, 0, 1, 1, true, 0x0000FF);
    m_pHoleBig = ConsoleSprite("s26_crd_bullethole_Int_ssp.bmz", 0, 0, 1, 1, true, 0x0000FF);

    // The list fills rows 0 to 235 and the entry line the 20 rows from 236, so together they cover
    // a height of 256; a change to one has to move the other.
    m_pChatList = static_cast<ListboxClass*>(draw.MakeListbox(this, "ChatListBox", 0, 0, kChatSize, 236, 0, 0,
                                                              kSerifBold, 90, 0xFFFFFF, kMagenta, 0x101010, true, true,
                                                              true, true, kChatRows, true, nullptr));
    m_pChatEntry =
        static_cast<EditClass*>(draw.MakeEdit(this, "ChatEntry", 0, 236, kChatSize, 20, 0, 0, kSerifBold, 100, 0xFFFFFF,
                                              kMagenta, 0x000000, 0xFFFFFF, 0x101010, true, true, true, true, nullptr));
    // These four decide the result. A missing button or hourglass is tolerated, because the code
    // that changes them tests for null first.
    return m_pConsole != nullptr && m_pPanel != nullptr && m_pChatList != nullptr && m_pChatEntry != nullptr;
}

// ---- Entry and leaving ----------------------------------------------------------------

bool ScrBattleScreenClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    SetGameCursor(2, 0, 0);
    // After a popup the turn goes on where it was: setting it up again would reset the console
    // mode and the unit bar and restart the music.
    if (!ReturnsFromPopup(m_dwReturnCode)) {
        SetMusicBattle();
        StartTurnOnScreen();
    }
    // A one-time request, cleared before it is served so that the next entry does not select the
    // unit again.
    if (m_bReselectUnit != 0) {
        m_bReselectUnit = 0;
        gamingInfo_c& game = *Access().GameInfo();
        const objectID_c unitId = game.GetActiveUnit();
        const unit_c* unit = Access().Unit(unitId, 0);
        if (unit != nullptr) {
            // During deployment the unit need not be on the map, so it is activated directly and
            // its deployment hexes are highlighted, with no camera move.
            if (code == SC_DeploymentScreen) {
                game.ActivateUnit(unitId);
                SendDeployHighlight(unitId, game.GetGameTurn() == 0);
            } else if (unit->GetUnitStatus() == statusOnMap) {
                // The activation is sent only in the local player's turn, but the camera moves to
                // the unit in either case.
                if (LocalPlayersTurn()) SendActivateUnit(unitId);
                CenterCameraOnActiveUnit();
            }
            if (gpUnitBar != nullptr) gpUnitBar->ScrollToUnit(unitId, kConsolePlates);
        }
    }
    if (gpHelpLabel != nullptr) gpHelpLabel->m_bVisible = false;
    UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    // Comes after the turn and console are set up, so rendering starts from the finished state.
    // When it fails, the entry fails and the chat canvas is not drawn.
    if (RenderEngine == nullptr || !RenderEngine->StartRendering()) return false;
    RenderChatCanvas();
    return true;
}

bool ScrBattleScreenClass::ScrLeave(uint32_t) {
    // Refuses to leave while the engine cannot be stopped, so no other screen takes over during
    // rendering. An engine that is absent or idle does not hold up the switch.
    if (RenderEngine != nullptr && RenderEngine->IsRendering() && !RenderEngine->StopRendering()) return false;
    SetGameCursor(kNoGameCursor, 0, 0);
    return true;
}

// Answers true without painting, since the picture comes from the render engine that ScrReset
// starts.
bool ScrBattleScreenClass::Draw(IDirectDrawSurface4*) { return true; }

// Takes one of two paths by entry code. The deployment path returns early and leaves m_bNewTurn
// alone, so a new turn that begins with deployment still gets its timer and first unit when the
// battle view is entered.
bool ScrBattleScreenClass::StartTurnOnScreen() {
    gbMouseResting = 0;
    gamingInfo_c& game = *Access().GameInfo();
    player_c* local = Access().Player(gLocalPlayerID, 0);
    if (m_dwEntryCode == SC_DeploymentScreen) {
        SetConsoleMode(4);
        if (gpUnitBar != nullptr) {
            gpUnitBar->SetSortKeys(1, 0, 0, 4);
            gpUnitBar->ScrollHome();
        }
        // The first unit in the bar's sort order becomes active, so the sort keys must be set
        // before this. A player with no units keeps the current active unit.
        if (local != nullptr && local->GetNumInSortedUnitList() > 0) {
            const objectID_c first = local->GetUnitID(local->GetIdFromSortedUnitList(0));
            game.SetActiveUnitID(first);
            SendDeployHighlight(first, m_dwReturnCode == SC_ArmyMgmt);
        }
        SendWeatherState();
        return true;
    }
    // Only stores and applies the mode here; the call near the end applies it again once the
    // active unit is settled.
    if (game.GetGameTurn() == 0) SetConsoleMode(3);
    // A unit still at statusReady is not on the map, so it cannot stay active in the battle view.
    // It is dropped before the search below picks another.
    if (const unit_c* active = Access().Unit(game.GetActiveUnit(), 0);
        active != nullptr && active->GetUnitStatus() == statusReady) {
        game.SetActiveUnitID(objectID_c());
        SendUnhighlightTerrain();
    }
    if (m_bNewTurn != 0) {
        // Cleared at once, so entering the screen again in the same turn neither restarts the
        // clock nor picks a new unit.
        m_bNewTurn = 0;
        const bool localTurn = LocalPlayersTurn();
        if (localTurn) {
            // A setting of 0 means no time limit. Otherwise the limit grows with the leaders:
            // setting 2 and a level sum of 10 give 3 * 2 * 10 = 60 seconds.
            const uint32_t setting = TurnTimeSettingOfRow(static_cast<int32_t>(gLocalPlayerID.GetID()));
            // The leader levels count at full width: a sum past 255 is a
            // long turn, not an instant time-up.
            if (setting != 0) TimerStart(3 * setting * gBattleRules.SumOfVisibleLeaderLevels(gLocalPlayerID));
        }
        const player_c* active = Access().Player(game.GetActivePlayer(), 0);
        // No unit is searched for on behalf of a computer player.
        if (active == nullptr || active->GetComputerYN() == 0) game.FindActiveUnit();
        const objectID_c unit = game.GetActiveUnit();
        if (Access().Unit(unit, 0) != nullptr) {
            EnableConsoleCancel(false);
            // The view follows the new unit only in the local player's turn, so another player's
            // turn does not move the camera or reveal the choice.
            if (localTurn) {
                CenterCameraOnActiveUnit();
                if (gpUnitBar != nullptr) gpUnitBar->ScrollToUnit(unit, kConsolePlates);
            }
        }
    }
    if (gpUnitBar != nullptr) {
        gpUnitBar->SetSortKeys(0, 0, 0, 4);
        gpUnitBar->ScrollHome();
    }
    // Mode 4 belongs to deployment, so coming from there the console goes to mode 2, the player's
    // own turn. Any other mode is applied again, which refreshes buttons that depend on the units,
    // such as Deploy.
    SetConsoleMode(m_nConsoleMode == 4 ? 2 : m_nConsoleMode);
    SendWeatherState();
    return true;
}

// ---- Console modes ------------------------------------------------------------------

void ScrBattleScreenClass::SetButton(ButtonClass* button, bool shown, bool usable) {
    if (button == nullptr) return;
    // Visibility is set before SetButtonUsable, whose refresh then picks the frame with both flags
    // up to date.
    button->m_bVisible = shown;
    SetButtonUsable(button, usable);
}

void ScrBattleScreenClass::SetButtonUsable(ButtonClass* button, bool usable) {
    if (button == nullptr) return;
    button->m_bEnabled = usable;
    Refresh(button);
}

void ScrBattleScreenClass::EnableConsoleCancel(bool enabled) { SetButtonUsable(m_pCancel, enabled); }

// Modes run from 0 to 4. Mode 2 is the player's own turn and opens the full console; mode 4 is
// deployment and swaps End Turn and Deploy for Done and, where allowed, automatic deployment. Mode
// 3 leaves just the map button usable of those set here, and 0 and 1 leave none.
void ScrBattleScreenClass::SetConsoleMode(uint32_t mode) {
    // The parameter is unsigned, so a negative number is refused here too and the old mode stays.
    if (mode > 4) return;
    m_nConsoleMode = mode;
    const bool own = mode == 2, deploying = mode == 4;
    const bool turnZero = Access().GameInfo()->GetGameTurn() == 0;
    // Automatic deployment places units on this machine only, so it is
    // offered only outside a network game.
    const bool autoDeploy = deploying && turnZero && Access().GameInfo()->GetMultiPlayerYN() == 0;
    SetButton(m_pEndTurn, !deploying, own || deploying);
    // Usable only once a unit has been deployed, so the mode has to be set again after the first
    // placement for the button to wake up.
    SetButton(m_pDone, deploying, deploying && HasDeployedUnit());
    SetButtonUsable(m_pMap, mode >= 2);
    SetButtonUsable(m_pHeadquarters, own || deploying);
    SetButtonUsable(m_pLoadSave, own);
    for (ButtonClass* button : {m_pSort, m_pScrollLeft, m_pScrollRight, m_pArmyDisplay})
        SetButtonUsable(button, own || deploying);
    SetButton(m_pDeploy, !deploying, own && HasUndeployedUnit());
    SetButton(m_pAutoDeploy, autoDeploy, autoDeploy);
    if (own && gpUnitBar != nullptr) gpUnitBar->ValidateUnits();
}

// ---- Messages ---------------------------------------------------------------------

LRESULT ScrBattleScreenClass::MsgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        // Timers are told apart by id; one that is not the chat's counts as a turn timer tick.
        if (wParam == kChatAgeTimerId)
            AgeChat();
        else
            TimerTick();
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: OnConsoleMouse(message, wParam, lParam); break;
    case WM_TFX_ACTIVITY: OnActivity(wParam, lParam); break;
    case WM_CHAR:
    case WM_KEYDOWN:
        // Keys go to the chat only in a network game.
        if (Access().GameInfo()->GetMultiPlayerYN() != 0) OnChatKey(message, wParam, lParam);
        break;
    case WM_TFX_CHAT: OnChatLine(wParam, reinterpret_cast<const char*>(lParam)); break;
    default: break;
    }
    return 1;
}

LRESULT ScrBattleScreenClass::OnConsoleMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const LONG x = GraphicClass::MouseX(lParam);
    // Turns a screen row into a console row by taking off the console's top. With heights of 600
    // and 130, say, row 580 becomes 110, inside the buttons that start at 102. Points above the
    // console come out negative.
    const LONG y = GraphicClass::MouseY(lParam) - kScreenHeight + kConsoleHeight;
    const LPARAM console = MAKELPARAM(x, y);
    if (!gbWaitingForAnimation) {
        // The action buttons are asked first, and the plate is tried only when they did not take
        // the click; the right button works the same way with explanations.
        if (message == WM_LBUTTONDOWN && !ClickActionButton(x, y)) ClickPlate(x, y, false);
        if (message == WM_RBUTTONDOWN && !ExplainConsolePoint(x, y)) ClickPlate(x, y, true);
    }
    bool taken = false;
    // Offered in list order until one widget takes the message. This runs during an awaited
    // animation too, when the clicks above and the repaint below are held back.
    for (GraphicClass* w = m_ConsoleWidgets.m_pFirst; w != nullptr && !taken; w = w->m_pNext)
        taken = w->MsgProc(message, wParam, console) != 0;
    if (!gbWaitingForAnimation) UpdateConsole(objectID_c(), nullptr, nullptr, 0);
    return 1;
}

// ---- Turn timer ---------------------------------------------------------------------

void ScrBattleScreenClass::TimerStart(uint32_t seconds) {
    if (m_pHourglass != nullptr) {
        m_pHourglass->SetSequence(0);
        m_pHourglass->m_bVisible = true;
    }
    // Setting a timer with the same window and id replaces the running one, so a second start
    // resets the clock instead of adding ticks.
    m_dwTimerID = static_cast<uint32_t>(SetTimer(ghMainWnd, kTurnTimerId, kTurnTimerMs, nullptr));
    m_dwMaxTime = seconds;
    m_dwStartTime = timeGetTime();
}

void ScrBattleScreenClass::TimerTick() {
    // The unsigned difference is the time passed even when the clock wrapped
    // since the start.
    const uint32_t elapsed = static_cast<uint32_t>(timeGetTime()) - m_dwStartTime;
    // For example, a start at 0xFFFFFF00 and a clock now at 0x100 give 0x200, which is 512
    // milliseconds and still 0 seconds.
    const uint32_t seconds = elapsed / 1000;
    // Remembered so that the console is repainted below only when the frame really changed, not on
    // each tick.
    const LONG before = m_pHourglass != nullptr ? m_pHourglass->m_lCurrentFrame : 0;
    // A limit of 0 fails this test at once and counts as expired, which also keeps the division
    // below from dividing by zero.
    if (seconds < m_dwMaxTime) {
        if (m_pHourglass != nullptr) {
            // Spreads the time over sequences 0 to 7: with a limit of 120 seconds, second 59 gives
            // 59 * 8 / 120 = 3 and second 119 gives 7.
            m_pHourglass->SetSequence(static_cast<LONG>(static_cast<uint64_t>(seconds) * 8 / m_dwMaxTime));
        }
    } else {
        if (m_pHourglass != nullptr) m_pHourglass->SetSequence(kHourglassFrames - 1);
        // While an animation is awaited the expiry waits for the next tick.
        if (!gbWaitingForAnimation) TimerExpired();
    }
    // The hourglass shows on the console, which is repainted when it moved on.
    if (m_pHourglass != nullptr && m_pHourglass->m_lCurrentFrame != before && !gbWaitingForAnimation)
        UpdateConsole(objectID_c(), nullptr, nullptr, 0);
}

// The timer is stopped before the switch is posted, so later ticks cannot ask for the continue
// question again. The hourglass stays visible on its last frame, unlike in TimerDisabled.
void ScrBattleScreenClass::TimerExpired() {
    if (m_dwTimerID != 0) {
        KillTimer(ghMainWnd, kTurnTimerId);
        m_dwTimerID = 0;
    }
    if (m_pHourglass != nullptr) m_pHourglass->SetSequence(kHourglassFrames - 1);
    // Posted rather than called, so the switch happens after the current message has been handled.
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, 300 + SC_ContinueYN, 0);
}

// Stops the clock without ending the turn: nothing is posted and the hourglass is hidden. It may
// be called with no timer running, since an id of 0 skips KillTimer.
void ScrBattleScreenClass::TimerDisabled() {
    if (m_pHourglass != nullptr) {
        m_pHourglass->SetSequence(0);
        m_pHourglass->m_bVisible = false;
    }
    if (m_dwTimerID != 0) KillTimer(ghMainWnd, kTurnTimerId);
    m_dwTimerID = 0;
}
