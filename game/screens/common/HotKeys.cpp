// The hot keys and their gates.
#include "HotKeys.h"

#include <cstdio>
#include <string>

#include "DrawDllMainClass.h"
#include "TFXRenderEngine.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "playMap_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "shellLinks.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

// Screen codes the hot keys go by or ask for.
enum : DWORD {
    kMainMenu = 0,
    kLoadGame = 1,
    kArmyMgmt = 3,
    kOptionPopup = 10,
    kStratMap = 14,
    kContinueYN = 15,
    kBattleScrInfobox = 16,
    kViewAllUnits = 19,
    kSaveGame = 21,
    kBetweenTurns = 22,
    kBattleScreen = 26,
    kLoadMap = 28,
    kEndTurnQuestion = 115,
    kArmyMgmtDuringBattle = 103,
    kDeploymentScreen = 126,
    kArmyMgmtDuringDeployment = 203,
    kQuitQuestion = 215
};
// The entry code when no screen is current: it matches no screen.
constexpr DWORD kNoScreen = 0xFFFFFFFFu;
// wParam of the main window's screen request.
constexpr UINT kAskForScreen = WM_USER + 4;

quorGetPointer_c Access() { return quorGetPointer_c(); }

DWORD Screen() { return gpCurrentScreen != nullptr ? GetScreenEntryCode(gpCurrentScreen) : kNoScreen; }

bool Busy() { return gbWaitingForAnimation; }

bool Multiplayer() { return Access().GameInfo()->GetMultiPlayerYN() != 0; }

// The id fields of the local player and of the active player are equal.
bool LocalPlayersTurn() { return Access().GameInfo()->GetActivePlayer().GetID() == gLocalPlayerID.GetID(); }

void AskFor(DWORD code) { PostMessageA(ghMainWnd, kAskForScreen, code, 0); }

// The battle screen with the button enabled and no animation awaited.
bool BattleButtonReady(consoleButton_e button) {
    return Screen() == kBattleScreen && IsConsoleButtonEnabled(button) && !Busy();
}

// The game's active unit when it exists and belongs to the local player.
const unit_c* LocalActiveUnit() {
    const unit_c* unit = Access().Unit(Access().GameInfo()->GetActiveUnit(), 0);
    if (unit == nullptr || unit->GetUnitPlayer().GetID() != gLocalPlayerID.GetID()) return nullptr;
    return unit;
}

// The battle screen on the local player's turn, with an active unit of his.
bool LocalUnitReady() {
    return Screen() == kBattleScreen && LocalPlayersTurn() && !Busy() && LocalActiveUnit() != nullptr;
}

bool SaveAllowed() { return gpCurrentScreen != nullptr && IsMapScreen(gpCurrentScreen) && !Multiplayer() && !Busy(); }

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ScreenShotName(const std::string& folder, LONG counter) {
    char number[16];
    std::snprintf(number, sizeof(number), "%02d", static_cast<int>(counter));
    return folder + "ScrShot" + number + ".bmp";
}

}  // namespace

bool DispatchHotKey(WPARAM key) {
    if (key == VK_ESCAPE) {
        HotKeyEscape();
        return true;
    }
    if (key == VK_F5) {
        HotKeyScreenShot();
        return true;
    }
    void (*letter)() = nullptr;
    switch (key) {
    case 'A': letter = HotKeyToggleAnimations; break;
    case 'C': letter = HotKeyCancel; break;
    case 'D': letter = HotKeyDeploy; break;
    case 'G': break;
    case 'H': letter = HotKeyArmyMgmt; break;
    case 'I': letter = HotKeyUnitInfo; break;
    case 'J': letter = HotKeyCenterOnUnit; break;
    case 'L': letter = HotKeyLoadGame; break;
    case 'M': letter = HotKeyStratMap; break;
    case 'O': letter = HotKeyOptions; break;
    case 'Q': letter = HotKeyQuickSave; break;
    case 'S': letter = HotKeySave; break;
    case 'T': letter = HotKeyEndTurn; break;
    case 'V': letter = HotKeyResetCamera; break;
    case 'W': letter = HotKeyViewUnits; break;
    default: return false;
    }
    // A table letter without Control reaches nobody.
    if ((GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0) return true;
    if (key == 'G') {
        gShowHexGrid = !gShowHexGrid;
        HotKeyHexGrid(gShowHexGrid);
    } else {
        letter();
    }
    return true;
}

void HotKeyEscape() {
    if (gpCurrentScreen == nullptr) return;
    const DWORD screen = Screen();
    if (screen == kMainMenu) {
        PostMessageA(ghMainWnd, WM_CLOSE, 0, 0);
        return;
    }
    if (screen == kStratMap || screen == kBetweenTurns || screen == kLoadMap || screen % 100 == kContinueYN) return;
    if (Busy()) return;
    AskFor(kQuitQuestion);
}

void HotKeyToggleAnimations() { bAnimationsON = !bAnimationsON; }

void HotKeyCancel() {
    if (!BattleButtonReady(consoleCancel)) return;
    SendAbortAction();
    UpdateBattleConsole();
}

void HotKeyDeploy() {
    if (BattleButtonReady(consoleDeploy) && HasUndeployedUnit()) AskFor(kDeploymentScreen);
}

uint32_t ActiveUnitHexMarks(const unit_c& active, coord_t hex) {
    quorGetPointer_c access;
    const playMap_c& map = access.Map()->m_playMap;
    uint32_t marks = 0;
    if (map.IsHighlightMoveYN(hex)) marks |= HEX_MARK_MOVE;
    for (moveMedium_e medium : {mediumGround, mediumAir}) {
        const objectID_c other = map.GetUnitID(hex, medium);
        const unit_c* unit = access.Unit(other, 0);
        if (unit != nullptr && unit->GetUnitSide() != active.GetUnitSide() &&
            EstimateAttackYN(active.GetUnitUnit(), other)) {
            marks |= HEX_MARK_ATTACK;
            break;
        }
    }
    if (hex == active.GetUnitLocation()) marks |= HEX_MARK_OWN;
    return marks;
}

void HotKeyHexGrid(bool on) {
    if (Screen() != kBattleScreen || !LocalPlayersTurn() || Busy()) return;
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
            if (marks == 0 && on) marks = HEX_MARK_GRID;
            record.AddHex(column, row, marks);
        }
    }
    // Only the words written go out; the rest of the zeroed buffer stays.
    AddRenderCommand(record.Data(), record.Length());
}

void HotKeyArmyMgmt() {
    const DWORD screen = Screen();
    if (screen == kNoScreen || screen % 100 != kBattleScreen || !IsConsoleButtonEnabled(consoleHeadquarters) || Busy())
        return;
    if (screen == kBattleScreen) {
        if (LocalPlayersTurn()) AskFor(kArmyMgmtDuringBattle);
    } else if (screen == kDeploymentScreen) {
        if (Access().GameInfo()->GetGameTurn() == 0)
            AskFor(kArmyMgmt);
        else if (LocalPlayersTurn())
            AskFor(kArmyMgmtDuringDeployment);
    }
}

void HotKeyUnitInfo() {
    if (!LocalUnitReady()) return;
    gPopupSubjectID = LocalActiveUnit()->GetUnitUnit();
    AskFor(kBattleScrInfobox);
}

void HotKeyCenterOnUnit() {
    if (LocalUnitReady()) CenterCameraOnActiveUnit();
}

void HotKeyLoadGame() {
    if (Screen() == kBattleScreen && !Multiplayer() && !Busy()) AskFor(kLoadGame);
}

void HotKeyStratMap() {
    if (BattleButtonReady(consoleMap))
        AskFor(kStratMap);
    else if (Screen() == kStratMap)
        AskFor(GetScreenReturnCode(gpCurrentScreen));
}

void HotKeyOptions() {
    if (BattleButtonReady(consoleOptions)) AskFor(kOptionPopup);
}

void HotKeyQuickSave() {
    if (!SaveAllowed()) return;
    // The render engine does not draw while the game is written.
    const bool rendering = RenderEngine != nullptr && RenderEngine->IsRendering();
    if (rendering) RenderEngine->StopRendering();
    QuickSaveGame();
    if (rendering) RenderEngine->StartRendering();
}

void HotKeySave() {
    if (SaveAllowed()) AskFor(kSaveGame);
}

void HotKeyEndTurn() {
    if (BattleButtonReady(consoleEndTurn)) AskFor(kEndTurnQuestion);
}

void HotKeyResetCamera() {
    const DWORD screen = Screen();
    if (screen == kBattleScreen || screen == kDeploymentScreen) SendResetCameraRotation();
}

void HotKeyViewUnits() {
    const DWORD screen = Screen();
    if ((screen == kBattleScreen || screen == kDeploymentScreen) && LocalPlayersTurn() && !Busy())
        AskFor(kViewAllUnits);
}

void HotKeyScreenShot() {
    IDirectDrawSurface4* surface = nullptr;
    if (RenderEngine == nullptr || !RenderEngine->GetDrawSurface(&surface) || gpDrawLibrary == nullptr) return;
    std::string folder = GetScreenShotFolder();
    // The folder is made on the first shot, and the numbering goes past the
    // shots earlier runs left there, so none of them is replaced.
    if (!folder.empty()) CreateDirectoryA(folder.substr(0, folder.size() - 1).c_str(), nullptr);
    while (FileExists(ScreenShotName(folder, gpDrawLibrary->m_lScreenShotCounter)))
        ++gpDrawLibrary->m_lScreenShotCounter;
    gpDrawLibrary->TakeScreenShot(folder.c_str(), surface);
}
