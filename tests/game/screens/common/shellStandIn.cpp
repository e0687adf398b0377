// The test definitions of shellLinks.h.
#include "shellStandIn.h"

#include <cstring>

#include "TFXRenderEngine.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

// Defines the globals and free functions that the shell's code links against, with simple test
// versions. Functions that would act on the game log their name in standIn::calls, while those
// that answer a question read the tables a test fills in. SetScreen and NoScreen decide what
// gpCurrentScreen points to. HasUndeployedUnit is different: it reads the real game state.
HWND ghMainWnd = nullptr;
TFXRenderEngine* RenderEngine = nullptr;
TFXStringTableClass* gpStringTable = nullptr;
ScreenClass* gpCurrentScreen = nullptr;
objectID_c gPopupSubjectID;
bool gbWaitingForAnimation = false;
bool bAnimationsON = true;
bool bFogOfWarON = true;
objectID_c gLocalPlayerID;
bool gShowHexGrid = false;

namespace standIn {

std::array<bool, 6> buttons;
std::vector<std::vector<char>> pictureTable;
std::set<std::pair<uint32_t, uint32_t>> attacks;
std::string screenShotFolder;
std::vector<std::string> calls;
std::vector<std::vector<uint8_t>> renderRecords;

namespace {

// A static object, so a test can make it current without creating or deleting anything.
ScreenClass gScreen;

}  // namespace

// Leaves screenShotFolder, RenderEngine, ghMainWnd, gpStringTable and gLocalPlayerID as they are,
// so a test that sets one of these has to put it back itself.
void Reset() {
    NoScreen();
    gPopupSubjectID = objectID_c();
    gbWaitingForAnimation = false;
    bAnimationsON = true;
    bFogOfWarON = true;
    gShowHexGrid = false;
    buttons.fill(true);
    pictureTable.clear();
    attacks.clear();
    calls.clear();
    renderRecords.clear();
}

void SetScreen(DWORD entryCode, DWORD from) {
    gScreen.entryCode = entryCode;
    gScreen.returnCode = from;
    gpCurrentScreen = &gScreen;
}

void NoScreen() { gpCurrentScreen = nullptr; }

}  // namespace standIn

// Reads through the pointer without a check, like the two functions after it, so callers must have
// a current screen.
DWORD GetScreenEntryCode(const ScreenClass* screen) { return screen->entryCode; }
DWORD GetScreenReturnCode(const ScreenClass* screen) { return screen->returnCode; }

bool IsMapScreen(ScreenClass* screen) {
    for (DWORD code : {26u, 126u, 3u, 103u, 203u, 18u, 118u})
        if (screen->entryCode == code) return true;
    return false;
}

bool HasUndeployedUnit() {
    quorGetPointer_c access;
    const player_c* player = access.Player(gLocalPlayerID, 0);
    if (player == nullptr) return false;
    // Goes through all the roster's slots, since an empty one may come before a filled one; a slot
    // whose unit is not found is skipped. The first unit with statusReady settles the answer.
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* unit = access.Unit(player->GetUnitID(i), 0);
        if (unit != nullptr && unit->GetUnitStatus() == statusReady) return true;
    }
    return false;
}

const char* GetScreenShotFolder() { return standIn::screenShotFolder.c_str(); }

bool CopyEquipPictureRecord(uint16_t index, char (&record)[kEquipPictureRecordSize]) {
    // An index past the table's end returns false and leaves the caller's record untouched.
    if (index >= standIn::pictureTable.size()) return false;
    const std::vector<char>& stored = standIn::pictureTable[index];
    // Zeroed first, because a stored record may be shorter than the field: 10 stored bytes leave
    // the rest zero. A longer one is cut to the field's size.
    std::memset(record, 0, sizeof(record));
    std::memcpy(record, stored.data(), stored.size() < sizeof(record) ? stored.size() : sizeof(record));
    return true;
}

bool AddRenderCommand(const void* record, DWORD length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(record);
    // Keeps a copy of the bytes, so the caller may reuse or free its buffer after the call.
    standIn::renderRecords.emplace_back(bytes, bytes + length);
    standIn::calls.push_back("AddRenderCommand " + std::to_string(length));
    return true;
}

bool SendUnhighlightTerrain() {
    standIn::calls.push_back("SendUnhighlightTerrain");
    return true;
}

bool SendResetCameraRotation() {
    standIn::calls.push_back("SendResetCameraRotation");
    return true;
}

bool QuickSaveGame() {
    const bool rendering = RenderEngine != nullptr && RenderEngine->IsRendering();
    standIn::calls.push_back(rendering ? "QuickSaveGame while rendering" : "QuickSaveGame");
    return true;
}

bool IsConsoleButtonEnabled(consoleButton_e button) {
    // The sign is tested before the cast, which would turn a negative value into a huge index; 0
    // to 5 are valid.
    return button >= 0 && static_cast<size_t>(button) < standIn::buttons.size() && standIn::buttons[button];
}

void SendAbortAction() { standIn::calls.push_back("SendAbortAction"); }
void UpdateBattleConsole() { standIn::calls.push_back("UpdateBattleConsole"); }
void CenterCameraOnActiveUnit() { standIn::calls.push_back("CenterCameraOnActiveUnit"); }

bool EstimateAttackYN(objectID_c attacker, objectID_c defender) {
    // The pair is ordered: allowing unit A to attack unit B does not allow the reverse.
    return standIn::attacks.count({attacker.GetFullId(), defender.GetFullId()}) != 0;
}
