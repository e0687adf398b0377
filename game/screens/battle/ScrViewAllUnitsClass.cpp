// The army display.
#include "ScrViewAllUnitsClass.h"

#include "DrawDllMainClass.h"
#include "GdiClass.h"
#include "MainLoop.h"
#include "ScrBattleScreenClass.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "TFXRenderEngine.h"
#include "UnitBarClass.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "win/winapi.h"

namespace {

// Composes the army popup once on entry from the home screen and turns a left press into a unit
// choice. Load makes a backdrop canvas for the frozen view and a plate canvas sized from the
// backplate art; ScrReset fills both, borrowing the shared unit bar to draw each row. MsgProc maps
// the press through ArmyPlateAt, whose constants must describe the same grid that ScrReset draws,
// and then posts the switch back to the home screen.
constexpr const char* kBackplateArt = "s26_army_backplate_Int.bmz";
// The plates are drawn relative to their canvas but hit-tested in screen coordinates, so these
// must add up to the header's origin: 65 + 55 = 120 and 112 + 55 = 167. Move one and the others
// have to follow.
constexpr LONG kPlateCanvasX = 65, kPlateCanvasY = 112;
constexpr LONG kFirstPlateX = 55, kFirstPlateY = 55;

player_c* LocalPlayer() { return quorGetPointer_c().Player(gLocalPlayerID, 0); }

LONG SortedCount() {
    const player_c* local = LocalPlayer();
    return local != nullptr ? local->GetNumInSortedUnitList() : 0;
}

}  // namespace

int32_t ArmyPlateAt(LONG x, LONG y) {
    // With plates 112 wide, the point (240, 200) lies in row 1 (199 to 227) and column (240 - 120)
    // / 112 = 1, giving index 6. The three pixels between two rows belong to no plate and give -1.
    if (x < kArmyPlatesX || x >= kArmyPlatesX + kArmyColumns * kUnitPlateWidth) return -1;
    for (LONG r = 0; r < kArmyRows; ++r) {
        const LONG top = kArmyPlatesY + kArmyRowPitch * r;
        if (y >= top && y < top + kArmyPlateHeight)
            return static_cast<int32_t>(kArmyColumns * r + (x - kArmyPlatesX) / kUnitPlateWidth);
    }
    return -1;
}

ScrViewAllUnitsClass::ScrViewAllUnitsClass() : ScreenClass(SC_ViewAllUnits, 400) { Load(); }

ScrViewAllUnitsClass::~ScrViewAllUnitsClass() {
    // The backplate was never passed to AddWidget, unlike the two canvases, so it is deleted here
    // by hand.
    delete m_pBackplate;
    ResetScreenWidgets(this);
}

bool ScrViewAllUnitsClass::Load() {
    if (gpDrawDllMain == nullptr) return false;
    DrawDllMainClass& draw = *gpDrawDllMain;
    m_pBackdrop =
        static_cast<GdiClass*>(AddWidget(draw.MakeGdi("BACK", 0, 0, draw.GetScreenWidth(), draw.GetScreenHeight(), 0, 0,
                                                      0, 0, 0, 0, nullptr, 0, 0, false, true, false, nullptr)));
    m_pBackplate = static_cast<SpriteClass*>(draw.MakeSprite(kBackplateArt, kBackplateArt, 0, 0, 0, 0, 1, 1, nullptr, 0,
                                                             60000, 0, 0, 0, 0, true, 0xFF00FF, true, true, nullptr));
    if (m_pBackdrop == nullptr || m_pBackplate == nullptr || m_pBackplate->m_pSurface == nullptr) return false;
    const RECT frame = m_pBackplate->GetFrameRect();
    m_pPlates = static_cast<GdiClass*>(AddWidget(
        draw.MakeGdi("pIBox", kPlateCanvasX, kPlateCanvasY, frame.right - frame.left, frame.bottom - frame.top, 0, 0, 0,
                     0, 0, 0, nullptr, 0, 0xFF00FF, true, true, false, nullptr)));
    return m_pPlates != nullptr;
}

bool ScrViewAllUnitsClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    if (m_dwReturnCode != gHomeScreenCode) return true;
    IDirectDrawSurface4* display = nullptr;
    if (m_pBackdrop != nullptr && m_pBackdrop->m_pSurface != nullptr && RenderEngine != nullptr &&
        RenderEngine->GetDisplaySurface(&display) && display != nullptr) {
        RECT whole{0, 0, kScreenWidth, kScreenHeight};
        gpDrawDllMain->NiceBlit(m_pBackdrop->m_pSurface, 0, 0, display, &whole, 0, 0);
    }
    if (m_pPlates == nullptr || m_pPlates->m_pSurface == nullptr) return true;
    m_pPlates->BeginPreDraw();
    m_pPlates->EndPreDraw();
    if (m_pBackplate != nullptr) {
        m_pBackplate->m_lX = 0;
        m_pBackplate->m_lY = 0;
        m_pBackplate->draw(m_pPlates->m_pSurface);
    }
    if (gpUnitBar == nullptr) return true;
    // The unit bar is shared with other code, so its scroll offset is put back after the rows are
    // drawn.
    const LONG remembered = gpUnitBar->m_lOffset;
    const LONG count = SortedCount();
    for (LONG r = 0; r < kArmyRows; ++r) {
        // With 12 units the rows draw 5, 5 and 2 plates; the fourth row finds -3 left and ends the
        // loop.
        const LONG left = count - kArmyColumns * r;
        if (left <= 0) break;
        gpUnitBar->m_lOffset = kArmyColumns * r;
        gpUnitBar->Draw(kFirstPlateX, kFirstPlateY + kArmyRowPitch * r, m_pPlates->m_pSurface, 0,
                        left < kArmyColumns ? left : kArmyColumns, 0);
    }
    gpUnitBar->m_lOffset = remembered;
    return true;
}

bool ScrViewAllUnitsClass::ScrLeave(uint32_t code) {
    PresentOverlay(false);
    return ScreenClass::ScrLeave(code);
}

LRESULT ScrViewAllUnitsClass::MsgProc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_LBUTTONDOWN) return 0;
    const int32_t index = ArmyPlateAt(GraphicClass::MouseX(lParam), GraphicClass::MouseY(lParam));
    // The grid can have more places than there are units; a press on an empty place skips the
    // selection but still leaves the screen below.
    if (index >= 0 && index < SortedCount()) {
        const player_c* local = LocalPlayer();
        const objectID_c unit = local->GetUnitID(local->GetIdFromSortedUnitList(static_cast<unsigned char>(index)));
        gamingInfo_c& game = *quorGetPointer_c().GameInfo();
        // An already active unit is not set again, yet the battle screen is still told to reselect
        // it.
        if (game.GetActiveUnit().GetID() != unit.GetID() || game.GetActiveUnit().GetType() != unit.GetType())
            game.SetActiveUnitID(unit);
        if (ScrBattleScreenClass* battle = BattleScreen()) battle->m_bReselectUnit = 1;
    }
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, gHomeScreenCode, 0);
    return 1;
}
