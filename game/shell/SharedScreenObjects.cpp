// The shared screen objects, the 3D view's pointer and the screens' small
// shared questions.
#include "SharedScreenObjects.h"

#include <algorithm>

#include "CardPainterClass.h"
#include "DataPaths.h"
#include "DrawDllMainClass.h"
#include "PickPeopleBoxClass.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "UnitBarClass.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"
#include "win/winapi.h"

// Makes and frees the objects the screens have in common, builds the pointer image of the 3D view
// and answers questions about the local player's units. MakeSharedScreenObjects makes the
// combat-number sprite that SetGameCursor stamps its digits with, so it belongs before the first
// combat pointer. The pointer last asked for is kept in gGameCursor, which lets callers repeat
// SetGameCursor without rebuilding the image. The three unit questions share one walk over the
// slots and differ only in their test.
UnitBarClass* gpUnitBar = nullptr;
CardPainterClass* gpCardPainter = nullptr;
PickPeopleBoxClass* gpPickPeopleBox = nullptr;
SpriteClass* gpCursorNumber = nullptr;
EquipPictureTableClass gEquipPictureTable;

namespace {

constexpr int kDigitFrames = 20;

struct gameCursor_t {
    uint32_t id = kNoGameCursor;
    int32_t a = 0;
    int32_t b = 0;
};
gameCursor_t gGameCursor;

// Indexed by pointer id, so the order is fixed. Ids 2 and 9 share one picture but still count as
// different pointers.
const char* const kGameCursorPictures[] = {
    "s26_Ico_cursor_combat_axis_Int_ssp.bmz",    // 0
    "s26_Ico_cursor_combat_allies_Int_ssp.bmz",  // 1
    "s26_Ico_cursor_arrow_Int_ssp.bmz",          // 2
    "s26_Ico_cursor_air_move_Int_ssp.bmz",       // 3
    "s26_Ico_cursor_land_move_Int_ssp.bmz",      // 4
    "s26_Ico_cursor_deploy_Int_ssp.bmz",         // 5
    "s26_Ico_cursor_undeploy_Int_ssp.bmz",       // 6
    "s26_Ico_cursor_air_drop_Int_ssp.bmz",       // 7
    "s26_Ico_cursor_air_transport_Int_ssp.bmz",  // 8
    "s26_Ico_cursor_arrow_Int_ssp.bmz",          // 9
    "s26_Ico_cursor_select_Int_ssp.bmz",         // 10
    "s26_Ico_cursor_no_move_Int_ssp.bmz",        // 11
    "s14_StratMap_Reticle_Int_ssp.bmz",          // 12
};
constexpr uint32_t kGameCursorCount = sizeof(kGameCursorPictures) / sizeof(kGameCursorPictures[0]);

// Draws one digit frame of the combat-number sprite at (x, y) of the target.
void DrawDigit(IDirectDrawSurface4* target, int32_t digit, LONG x, LONG y) {
    if (gpCursorNumber == nullptr || target == nullptr) return;
    // The clamp keeps the frame inside the sheet: a digit of 25 shows frame 19, one of -3 frame 0.
    gpCursorNumber->m_lCurrentFrame = std::clamp<int32_t>(digit, 0, kDigitFrames - 1);
    gpCursorNumber->m_lX = x;
    gpCursorNumber->m_lY = y;
    gpCursorNumber->draw(target);
}

// Any of the local player's unit slots whose unit passes the test.
template <typename Test>
bool AnyLocalUnit(Test test) {
    quorGetPointer_c accessor;
    player_c* player = accessor.Player(gLocalPlayerID);
    if (player == nullptr) return false;
    for (unsigned short i = 0; i < 37; ++i) {
        unit_c* unit = accessor.Unit(player->GetUnitID(i));
        if (unit != nullptr && test(*unit)) return true;
    }
    return false;
}

}  // namespace

void MakeSharedScreenObjects() {
    if (gpDrawDllMain != nullptr) {
        gpUnitBar = new UnitBarClass;
        gpCardPainter = new CardPainterClass;
        gpPickPeopleBox = new PickPeopleBoxClass;
        gpCursorNumber = static_cast<SpriteClass*>(gpDrawDllMain->MakeSprite(
            "CursorNumber", "s26_Ico_cursor_combat_numbers_Int_ssp.bmz", 0, 0, 0, 0, kDigitFrames, 1, nullptr, 0, 60000,
            0, 0, 11, 11, true, 0xFF00FF, true, true, nullptr));
    }
    gEquipPictureTable.Load(gFolders.gameData + "TFXEquip.XA");
}

void FreeSharedScreenObjects() {
    delete gpPickPeopleBox;
    gpPickPeopleBox = nullptr;
    delete gpUnitBar;
    gpUnitBar = nullptr;
    delete gpCardPainter;
    gpCardPainter = nullptr;
    delete gpCursorNumber;
    gpCursorNumber = nullptr;
    gEquipPictureTable.Free();
}

void ResetGameCursor() { gGameCursor = gameCursor_t{}; }

bool SetGameCursor(uint32_t id, int32_t a, int32_t b) {
    if (!gbAppActive) return false;
    // 99 passes although it lies above 12; it has to return before the picture table is indexed
    // below.
    if (id != kNoGameCursor && id >= kGameCursorCount) return false;
    bool odds = id <= 1;
    // Digits matter only for ids 0 and 1: id 5 with (1, 2) and then (3, 4) is no change, while id
    // 0 with them is rebuilt.
    if (id == gGameCursor.id && (!odds || (a == gGameCursor.a && b == gGameCursor.b))) return true;
    gGameCursor = {id, a, b};
    // Only the remembered pointer changes here; the engine is not called, and the next real id
    // counts as new.
    if (id == kNoGameCursor) return true;
    if (gpDrawDllMain == nullptr || RenderEngine == nullptr) return false;
    SpriteClass* picture = static_cast<SpriteClass*>(gpDrawDllMain->MakeSprite("GameCursor", kGameCursorPictures[id], 0,
                                                                               0, 0, 0, 1, 1, nullptr, 0, 60000, -2, -2,
                                                                               -1, -1, false, 0, true, true, nullptr));
    if (picture == nullptr || picture->m_pSurface == nullptr) {
        delete picture;
        gGameCursor = gameCursor_t{};  // nothing was shown: try again next time
        return false;
    }
    // The digits go onto the loaded surface before the engine gets it, a at the left edge and b 21
    // pixels further right.
    if (odds) {
        DrawDigit(picture->m_pSurface, a, 0, 0);
        DrawDigit(picture->m_pSurface, b, 21, 0);
    }
    HRESULT result = RENDER_OK;
    RenderEngine->SetCursorImage(&result, kRenderEngineWait, picture->m_pSurface, 0);
    delete picture;
    return true;
}

// A COLORREF holds blue, green and red from the high byte down, so side 0, 0x4C96FF, is red 255,
// green 150, blue 76.
COLORREF GetSideColour(uint32_t side) {
    switch (side) {
    case 0: return 0x4C96FF;
    case 1: return 0xBC917A;
    case 2: return 0x0855BE;
    case 3: return 0x9B5A37;
    default: return side;
    }
}

// The result is true in every case, so a caller recognises failure by the zero time. The open
// shares reading only, so a file held open for writing also gives zero.
bool GetFileLastWriteTime(const char* path, FILETIME* out) {
    if (out == nullptr) return true;
    *out = FILETIME{0, 0};
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr) return true;
    if (!GetFileTime(file, nullptr, nullptr, out)) *out = FILETIME{0, 0};
    CloseHandle(file);
    return true;
}

bool HasUndeployedUnit() {
    return AnyLocalUnit([](const unit_c& u) { return u.GetUnitStatus() == statusReady; });
}

// Narrower than HasDeployedUnit: a unit on the map from an earlier turn counts there but not here.
bool HasReadyDeployedUnit() {
    return AnyLocalUnit(
        [](const unit_c& u) { return u.GetUnitStatus() == statusOnMap && u.GetUnitInfo(infoDeployedThisTurn) != 0; });
}

bool HasDeployedUnit() {
    return AnyLocalUnit([](const unit_c& u) { return u.GetUnitStatus() == statusOnMap; });
}
