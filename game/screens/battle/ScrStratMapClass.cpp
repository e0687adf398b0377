// The strategic map.
#include "ScrStratMapClass.h"

#include "ConsoleWidgets.h"
#include "MainLoop.h"
#include "RenderBridge.h"
#include "SharedScreenObjects.h"
#include "ShellState.h"
#include "TFXRenderEngine.h"
#include "hexWorld.h"
#include "renderRecords.h"
#include "win/winapi.h"

namespace {

// Switches the render engine to its whole-map view and back, and turns a terrain click into a
// camera move. ScrReset and ScrLeave mirror each other: first the view is toggled, then rendering
// is started or stopped. A click arrives as event bytes, is read into a pick record, converted
// from world position to a hex and sent back as a camera record.
constexpr uint32_t kReticleCursor = 12;

// The render bridge's answer: 0 when the record could not be sent.
int32_t Raise(RenderRecord record) { return ProcessGameEvent(record.Data(), record.Length()); }

}  // namespace

ScrStratMapClass::ScrStratMapClass() : ScreenClass(SC_StratMap, 400) { Load(); }

ScrStratMapClass::~ScrStratMapClass() {
    DeleteWidgets(m_OwnWidgets);
    ResetScreenWidgets(this);
}

bool ScrStratMapClass::ScrReset(uint32_t code) {
    ScreenClass::ScrReset(code);
    if (Raise(BuildToggleStratMap(true)) == 0) return false;
    SetGameCursor(kReticleCursor, 0, 0);
    return RenderEngine != nullptr && RenderEngine->StartRendering();
}

bool ScrStratMapClass::ScrLeave(uint32_t code) {
    // Failing here returns before StopRendering, so rendering goes on.
    if (Raise(BuildToggleStratMap(false)) == 0) return false;
    if (RenderEngine == nullptr || !RenderEngine->StopRendering()) return false;
    return ScreenClass::ScrLeave(code);
}

LRESULT ScrStratMapClass::MsgProc(HWND, UINT, WPARAM, LPARAM) { return 1; }

void ScrStratMapClass::ProcessRenderUI(const uint8_t* event, uint32_t length) {
    RenderPickRecord pick;
    if (ReadRenderPickRecord(event, length, pick)) ProcessRenderUI(pick);
}

bool ScrStratMapClass::ProcessRenderUI(const RenderPickRecord& pick) {
    if (pick.Kind != RDC_TERRAIN) return true;
    int32_t column = -1, row = -1;
    // A point with no hex leaves the map open.
    if (!WorldToHex(pick.WorldX(), pick.WorldY, column, row)) return true;
    // The camera record goes out before the switch is posted; its result is not used, so the map
    // closes either way.
    Raise(BuildCenterCamera(column, row));
    PostMessageA(ghMainWnd, WM_TFX_SWITCH_SCREEN, m_dwReturnCode, 0);
    return true;
}
