// The unit information card.
#include "ScrBattleScrInfoboxClass.h"

#include "CardPainterClass.h"
#include "GdiClass.h"
#include "LabelClass.h"
#include "MainLoop.h"
#include "PopupCommon.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "SpriteClass.h"
#include "StartUp.h"
#include "UserError.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace {

// Paints a unit's equipment card and leader panel onto two canvases when the screen is entered,
// then answers the mouse over them. ScrReset picks the unit and fills the canvases; MsgProc turns
// pointer positions into interface texts through FieldAt. Painting and lookup must agree on the
// card positions, so both take them from these constants. The unit chosen on entry stays in m_Unit
// until the next entry from the home screen.
constexpr LONG kEquipX = 178, kLeaderX = 413, kCardsY = 139;

}  // namespace

ScrBattleScrInfoboxClass::ScrBattleScrInfoboxClass() : ScreenClass(SC_BattleScrInfobox, 400) { Load(); }

ScrBattleScrInfoboxClass::~ScrBattleScrInfoboxClass() { ResetScreenWidgets(this); }

bool ScrBattleScrInfoboxClass::Load() {
    m_pBackground = MakeBackdropCanvas(this);
    if (m_pBackground == nullptr) return false;
    m_pBackplate = MakePopupPicture(this, "s26_infocard_backplate_Int_ssp.bmz", 135, 100);
    if (m_pBackplate == nullptr) return false;
    m_pEquipCanvas = MakeCardCanvas(this, kEquipX, kCardsY);
    if (m_pEquipCanvas == nullptr) return false;
    m_pLeaderCanvas = MakeCardCanvas(this, kLeaderX, kCardsY);
    return m_pLeaderCanvas != nullptr;
}

// An id of another type, or a unit that no longer resolves, leaves both canvases empty and still
// counts as a successful entry.
bool ScrBattleScrInfoboxClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    // Re-entered from the explanation it opened, the card keeps what it shows.
    if (m_dwReturnCode != gHomeScreenCode) return true;
    FreezeDisplayInto(m_pBackground, false);
    m_Unit = gPopupSubjectID.GetType() == Unit ? gPopupSubjectID : objectID_c();
    // Both canvases are emptied before the checks below, so a unit without equipment or leader
    // does not show the previous unit's card.
    EmptyCanvas(m_pEquipCanvas);
    EmptyCanvas(m_pLeaderCanvas);
    if (m_Unit.GetType() != Unit || gpCardPainter == nullptr) return true;
    quorGetPointer_c access;
    unit_c* unit = access.Unit(m_Unit);
    if (unit == nullptr) return true;
    if (access.Equip(unit->GetUnitEquip()) != nullptr) {
        // The card is drawn at 0, 0 because the origin is relative to its own canvas; the canvas
        // itself carries the screen position.
        gpCardPainter->DrawUnitStatsCard(m_pEquipCanvas->m_pSurface, m_Unit, 0, 0, nullptr, 0, 0);
        m_pEquipCanvas->m_lX = kEquipX;
        m_pEquipCanvas->m_lY = kCardsY;
    }
    if (access.Leader(unit->GetUnitLeader()) != nullptr) {
        gpCardPainter->DisplayLeaderOnInfobox(m_pLeaderCanvas->m_pSurface, m_Unit, 0, 0, nullptr, 0, 0);
        m_pLeaderCanvas->m_lX = kLeaderX;
        m_pLeaderCanvas->m_lY = kCardsY;
    }
    return true;
}

bool ScrBattleScrInfoboxClass::ScrLeave(uint32_t code) {
    SetMousePointer(0);
    return ScreenClass::ScrLeave(code);
}

// Runs the same painter calls as ScrReset with no surface and with screen origins, so the pointer
// needs no conversion: screen point 200, 150 lies 22, 11 inside the statistics card.
objectID_c ScrBattleScrInfoboxClass::FieldAt(LONG x, LONG y) const {
    objectID_c field;
    if (gpCardPainter == nullptr || m_Unit.GetType() != Unit) return field;
    gpCardPainter->DrawUnitStatsCard(nullptr, m_Unit, kEquipX, kCardsY, &field, x, y);
    if (field.GetType() == Invalid) {
        gpCardPainter->DisplayLeaderOnInfobox(nullptr, m_Unit, kLeaderX, kCardsY, &field, x, y);
    }
    return field;
}

LRESULT ScrBattleScrInfoboxClass::MsgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, gHomeScreenCode, 0); break;
    case WM_RBUTTONDOWN: {
        objectID_c field = FieldAt(GraphicClass::MouseX(lParam), GraphicClass::MouseY(lParam));
        if (field.GetType() == Interface) ShowUserErrorTitled(field.GetID(), field);
        break;
    }
    case WM_TFX_ACTIVITY: {
        if (gpHelpLabel == nullptr) break;
        // Hidden before the lookup, so a pointer that moved off a field leaves no old text behind.
        gpHelpLabel->m_bVisible = false;
        if (wParam == 0) break;
        objectID_c field = FieldAt(static_cast<LONG>(gMouseX), static_cast<LONG>(gMouseY));
        const char* text = field.GetType() == Interface ? SoftTextOf(field) : nullptr;
        if (text != nullptr) ShowHelpAtPointer(text);
        break;
    }
    default: break;
    }
    return 0;
}
