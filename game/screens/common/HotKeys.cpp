// The hot keys and their gates.
#include "HotKeys.h"

#include <cstdio>
#include <string>

#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "HotKeyLinks.h"
#include "MainLoop.h"
#include "Preferences.h"
#include "ScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellLinks.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

// The variants of the screens the hot keys ask for.
constexpr uint32_t kEndTurnQuestion = 100 + SC_ContinueYN;
// Compared through ScreenIndex, this code still counts as SC_ContinueYN, which is how HotKeyEscape
// recognises a question already on show.
constexpr uint32_t kQuitQuestion = 200 + SC_ContinueYN;
constexpr uint32_t kArmyMgmtDuringBattle = 100 + SC_ArmyMgmt;
constexpr uint32_t kArmyMgmtDuringDeployment = 200 + SC_ArmyMgmt;
// The entry code when no screen is current: it matches no screen.
constexpr uint32_t kNoScreen = 0xFFFFFFFFu;
quorGetPointer_c Access() { return quorGetPointer_c(); }

// Without a current screen the result is kNoScreen, so comparisons with real entry codes fail and
// callers need no null check of their own.
uint32_t Screen() { return gpCurrentScreen != nullptr ? gpCurrentScreen->GetEntryCode() : kNoScreen; }

bool Busy() { return gbWaitingForAnimation; }

bool Multiplayer() { return Access().GameInfo()->GetMultiPlayerYN() != 0; }

// The request is posted, not sent, so this returns before the switch takes place and
// gpCurrentScreen is still the old screen for the rest of the hot key.
void AskFor(uint32_t code) { PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, code, 0); }

// The battle screen with the button enabled and no animation awaited.
bool BattleButtonReady(consoleButton_e button) {
    return Screen() == SC_BattleScreen && gHotKeyLinks.IsConsoleButtonEnabled(button) && !Busy();
}

// The battle screen on the local player's turn, with an active unit of his.
bool LocalUnitReady() {
    // The last test is what lets HotKeyUnitInfo use LocalActiveUnit() without a null check.
    return Screen() == SC_BattleScreen && LocalPlayersTurn() && !Busy() && LocalActiveUnit() != nullptr;
}

// The null test comes first so that IsMapScreen is only reached with a screen.
bool SaveAllowed() { return gpCurrentScreen != nullptr && IsMapScreen(gpCurrentScreen) && !Multiplayer() && !Busy(); }

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The counter is padded to at least two digits: 7 gives "ScrShot07.bmp" and 123 gives
// "ScrShot123.bmp". The folder is joined as it stands, so it must end with its separator. The
// search in HotKeyScreenShot works only while TakeScreenShot builds the same name from the same
// counter.
std::string ScreenShotName(const std::string& folder, LONG counter) {
    char number[16];
    std::snprintf(number, sizeof(number), "%02d", static_cast<int>(counter));
    return folder + "ScrShot" + number + ".bmp";
}

}  // namespace

unit_c* LocalActiveUnit() {
    unit_c* unit = Access().Unit(Access().GameInfo()->GetActiveUnit(), 0);
    // The null test must stay first, because the owner is read from the unit; ownership is decided
    // by the player's id field alone.
    if (unit == nullptr || unit->GetUnitPlayer().GetID() != gLocalPlayerID.GetID()) return nullptr;
    return unit;
}

bool LocalPlayersTurn() { return Access().GameInfo()->GetActivePlayer().GetID() == gLocalPlayerID.GetID(); }

// gridOn matters only to G; a key outside the list is ignored.
void DispatchHotKey(UINT vk, bool gridOn) {
    switch (vk) {
    case VK_ESCAPE: HotKeyEscape(); break;
    case VK_F5: HotKeyScreenShot(); break;
    case 'A': HotKeyToggleAnimations(); break;
    case 'C': HotKeyCancel(); break;
    case 'D': HotKeyDeploy(); break;
    case 'G': HotKeyHexGrid(gridOn); break;
    case 'H': HotKeyArmyMgmt(); break;
    case 'I': HotKeyUnitInfo(); break;
    case 'J': HotKeyCenterOnUnit(); break;
    case 'L': HotKeyLoadGame(); break;
    case 'M': HotKeyStratMap(); break;
    case 'O': HotKeyOptions(); break;
    case 'Q': HotKeyQuickSave(); break;
    case 'S': HotKeySave(); break;
    case 'T': HotKeyEndTurn(); break;
    case 'V': HotKeyResetCamera(); break;
    case 'W': HotKeyViewUnits(); break;
    default: break;
    }
}

// On the main menu Escape closes the program even while an animation is awaited, because Busy is
// tested only after that branch.
void HotKeyEscape() {
    if (gpCurrentScreen == nullptr) return;
    const uint32_t screen = Screen();
    if (screen == SC_MainMenu) {
        PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
        return;
    }
    // The question is matched by its index, so neither the quit nor the end-turn variant can be
    // asked for again on top of itself.
    if (screen == SC_StratMap || screen == SC_BetweenTurns || screen == SC_LoadMap ||
        ScreenIndex(screen) == SC_ContinueYN)
        return;
    if (Busy()) return;
    AskFor(kQuitQuestion);
}

void HotKeyToggleAnimations() { bAnimationsON = !bAnimationsON; }

void HotKeyCancel() {
    if (!BattleButtonReady(consoleCancel)) return;
    // The order is taken back first, so that the console is refreshed from the state after it.
    gHotKeyLinks.SendAbortAction();
    gHotKeyLinks.UpdateConsole();
}

void HotKeyDeploy() {
    if (BattleButtonReady(consoleDeploy) && HasUndeployedUnit()) AskFor(SC_DeploymentScreen);
}

// The marks are separate bits and can combine: a hex the unit may enter that also holds an enemy
// it may attack gives 0x80000000 | 0x40000000 = 0xC0000000.
uint32_t ActiveUnitHexMarks(const unit_c& active, coord_t hex) {
    quorGetPointer_c access;
    const playMap_c& map = access.Map()->m_playMap;
    uint32_t marks = 0;
    if (map.IsHighlightMoveYN(hex)) marks |= HEX_MARK_MOVE;
    for (moveMedium_e medium : {mediumGround, mediumAir}) {
        const objectID_c other = map.GetUnitID(hex, medium);
        const unit_c* unit = access.Unit(other, 0);
        // The cheap tests come before the combat estimate, which is therefore run only for units
        // of another side. One attackable unit settles the mark, so the air layer is skipped when
        // the ground unit already qualifies.
        if (unit != nullptr && unit->GetUnitSide() != active.GetUnitSide() &&
            gHotKeyLinks.EstimateAttack(active.GetUnitUnit(), other)) {
            marks |= HEX_MARK_ATTACK;
            break;
        }
    }
    if (hex == active.GetUnitLocation()) marks |= HEX_MARK_OWN;
    return marks;
}

// With no active unit and the grid off no hex could carry a mark, so a single unhighlight command
// replaces the whole record. In the other cases the full map is sent.
void HotKeyHexGrid(bool on) {
    if (Screen() != SC_BattleScreen || !LocalPlayersTurn() || Busy()) return;
    const unit_c* active = Access().Unit(Access().GameInfo()->GetActiveUnit(), 0);
    if (active == nullptr && !on) {
        SendUnhighlightTerrain();
        return;
    }
    // Every hex, column by column, each column one run: the active unit's
    // marks, and the grid mark on the others while the grid is on.
    HighlightRunRecord record;
    for (int16_t column = 0; column < kMapColumns; ++column) {
        for (int16_t row = 0; row < hexWorld::RowsInColumn(column); ++row) {
            const coord_t hex{column, row};
            uint32_t marks = active != nullptr ? ActiveUnitHexMarks(*active, hex) : 0;
            // The grid mark fills only hexes without another mark: with the grid on, the unit's
            // own hex stays 0x20000000 if nothing else applies, while a plain hex becomes
            // HEX_MARK_GRID. With the grid off the plain hex is still added, with 0.
            if (marks == 0 && on) marks = HEX_MARK_GRID;
            record.AddHex(column, row, marks);
        }
    }
    // Only the words written go out; the rest of the zeroed buffer stays.
    AddRenderCommand(record.Data(), record.Length());
}

void HotKeyArmyMgmt() {
    const uint32_t screen = Screen();
    // The index comparison admits variants of the battle screen as well; the deployment branch
    // below depends on that. kNoScreen is ruled out beforehand because it is no real code to take
    // an index from.
    if (screen == kNoScreen || ScreenIndex(screen) != SC_BattleScreen ||
        !gHotKeyLinks.IsConsoleButtonEnabled(consoleHeadquarters) || Busy())
        return;
    if (screen == SC_BattleScreen) {
        if (LocalPlayersTurn()) AskFor(kArmyMgmtDuringBattle);
    } else if (screen == SC_DeploymentScreen) {
        // On turn 0 the plain screen opens whoever is the active player. On turn 3, for example,
        // the local player gets the 200 variant, and during another player's turn nothing happens.
        if (Access().GameInfo()->GetGameTurn() == 0)
            AskFor(SC_ArmyMgmt);
        else if (LocalPlayersTurn())
            AskFor(kArmyMgmtDuringDeployment);
    }
}

void HotKeyUnitInfo() {
    if (!LocalUnitReady()) return;
    // The subject is stored before the screen is requested, so it is in place when the posted
    // switch is handled.
    gPopupSubjectID = LocalActiveUnit()->GetUnitUnit();
    AskFor(SC_BattleScrInfobox);
}

void HotKeyCenterOnUnit() {
    if (LocalUnitReady()) gHotKeyLinks.CenterCameraOnActiveUnit();
}

void HotKeyLoadGame() {
    if (Screen() == SC_BattleScreen && !Multiplayer() && !Busy()) AskFor(SC_LoadGame);
}

void HotKeyStratMap() {
    // The key works as a toggle: on the strategic map it goes back to the screen's return code,
    // without the button or animation test that opening the map needs.
    if (BattleButtonReady(consoleMap))
        AskFor(SC_StratMap);
    else if (Screen() == SC_StratMap)
        AskFor(gpCurrentScreen->GetReturnCode());
}

void HotKeyOptions() {
    if (BattleButtonReady(consoleOptions)) AskFor(SC_OptionPopup);
}

void HotKeyQuickSave() {
    if (!SaveAllowed()) return;
    // The render engine does not draw while the game is written.
    const bool rendering = RenderEngine != nullptr && RenderEngine->IsRendering();
    // The earlier state is remembered so that an engine that was already stopped is not started
    // afterwards; one that was running resumes whether or not the save succeeded.
    if (rendering) RenderEngine->StopRendering();
    gHotKeyLinks.QuickSaveGame();
    if (rendering) RenderEngine->StartRendering();
}

void HotKeySave() {
    if (SaveAllowed()) AskFor(SC_SaveGame);
}

void HotKeyEndTurn() {
    if (BattleButtonReady(consoleEndTurn)) AskFor(kEndTurnQuestion);
}

// Neither the turn nor a running animation is tested, so the camera can also be reset while
// another player moves.
void HotKeyResetCamera() {
    const uint32_t screen = Screen();
    if (screen == SC_BattleScreen || screen == SC_DeploymentScreen) SendResetCameraRotation();
}

void HotKeyViewUnits() {
    const uint32_t screen = Screen();
    if ((screen == SC_BattleScreen || screen == SC_DeploymentScreen) && LocalPlayersTurn() && !Busy())
        AskFor(SC_ViewAllUnits);
}

void HotKeyScreenShot() {
    IDirectDrawSurface4* surface = nullptr;
    // The surface is obtained before any folder or file work, so a failure here leaves the disk
    // and the counter untouched.
    if (RenderEngine == nullptr || !RenderEngine->GetDrawSurface(&surface) || gpDrawLibrary == nullptr) return;
    const std::string& folder = gFolders.screenShots;
    // The folder is made on the first shot, and the numbering goes past the
    // shots earlier runs left there, so none of them is replaced.
    if (!folder.empty()) CreateDirectoryA(folder.substr(0, folder.size() - 1).c_str(), nullptr);
    // The counter lives in the draw library and keeps its advance between shots. If it stands at 0
    // and files 00 to 02 exist, the loop stops at 3.
    while (FileExists(ScreenShotName(folder, gpDrawLibrary->m_lScreenShotCounter)))
        ++gpDrawLibrary->m_lScreenShotCounter;
    gpDrawLibrary->TakeScreenShot(folder.c_str(), surface);
}
