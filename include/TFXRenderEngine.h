// The outside 3D render engine (TFXRendr) as the program sees it: one object
// made by MakeTFXRenderEngine and freed by DestroyTFXRenderEngine, whose
// operations the program calls in the order they are declared here. Commands
// are render records (renderCommand.h, renderRecords.h); the engine answers a
// pick with a RenderPickRecord event.
//
// Operations that report a named result code hand it back through their first
// argument. The codes are positive: compare them with RENDER_OK, not with
// SUCCEEDED.
#pragma once

#include <cstdint>

#include "renderCommand.h"
#include "win/wintypes.h"

class IDirectDraw4;
class IDirectDrawSurface4;

// Result codes.
inline constexpr HRESULT RENDER_OK = 0;
inline constexpr HRESULT RENDER_BUFFER_TOO_SMALL = 0x20400101;  // GetEvent: length updated to the event's size
inline constexpr HRESULT RENDER_NO_EVENT = 0x20400103;          // GetEvent: nothing to deliver
inline constexpr HRESULT RENDER_ASK_AGAIN = 0x20400104;         // GetEvent: ask again
inline constexpr HRESULT RENDER_BUSY = 0x20400105;              // AddCommand: busy, ask again at once

// The argument the program passes as 100 to AddCommand, GetEvent and the
// image operations; the program relies on no meaning of it.
inline constexpr DWORD kRenderEngineWait = 100;

// The event GetEvent delivers for a pick on the 3D view. Each RDR_USER_PICK
// yields at most one.
enum RenderPickKind : uint32_t { RDC_CLICK_ONLY = 1, RDC_TERRAIN = 2, RDC_UNIT = 3 };

struct RenderPickRecord {
    uint32_t Kind = 0;         // RenderPickKind
    uint32_t MouseAction = 0;  // MK_LBUTTON, MK_RBUTTON or UK_MOUSE_WAIT_OVER
    uint32_t Subject = 0;      // RDC_UNIT: the picked unit's id; RDC_TERRAIN: world x
    int32_t WorldY = 0;        // RDC_TERRAIN: world y

    objectID_c UnitID() const { return objectID_c(Subject); }
    int32_t WorldX() const { return static_cast<int32_t>(Subject); }
};

namespace rdcPick {
inline constexpr uint32_t Kind = 0, MouseAction = 12, Subject = 16, WorldY = 20;
}
inline constexpr uint32_t kRenderPickRecordSize = 24;

// The 24 bytes of a pick event; bytes 4 to 11 are 0.
inline void WriteRenderPickRecord(const RenderPickRecord& pick, uint8_t (&out)[kRenderPickRecordSize]) {
    for (uint8_t& b : out) b = 0;
    renderBytes::PutU32(out + rdcPick::Kind, pick.Kind);
    renderBytes::PutU32(out + rdcPick::MouseAction, pick.MouseAction);
    renderBytes::PutU32(out + rdcPick::Subject, pick.Subject);
    renderBytes::PutU32(out + rdcPick::WorldY, static_cast<uint32_t>(pick.WorldY));
}

// False, and out untouched, for an event shorter than 24 bytes.
inline bool ReadRenderPickRecord(const void* event, uint32_t length, RenderPickRecord& out) {
    if (!event || length < kRenderPickRecordSize) return false;
    const uint8_t* p = static_cast<const uint8_t*>(event);
    out.Kind = renderBytes::GetU32(p + rdcPick::Kind);
    out.MouseAction = renderBytes::GetU32(p + rdcPick::MouseAction);
    out.Subject = renderBytes::GetU32(p + rdcPick::Subject);
    out.WorldY = static_cast<int32_t>(renderBytes::GetU32(p + rdcPick::WorldY));
    return true;
}

class TFXRenderEngine {
public:
    // Start-up: the main window, the detail percent (90), the render-art and
    // game-data folders, and two settings the program passes as 1 and 0 (the
    // last has no meaning to the engine). False: start-up fails.
    virtual bool Init(HWND window, int32_t detailPercent, const char* renderArtFolder, const char* gameDataFolder,
                      int32_t option, bool flag) = 0;
    // The last call before DestroyTFXRenderEngine.
    virtual void Shutdown() = 0;
    // Runs on the map loader's thread; its return means the mesh is loaded.
    virtual void LoadTerrainMesh(const char* meshFileName, const char* renderArtFolder, int32_t groundCondition) = 0;
    // 3D screens only.
    virtual bool StartRendering() = 0;
    virtual bool StopRendering() = 0;
    virtual bool IsRendering() = 0;
    // Queues a record: RENDER_OK queued, RENDER_BUSY ask again at once, any
    // other answer a failure.
    virtual void AddCommand(HRESULT* result, const void* record, DWORD length, DWORD wait) = 0;
    // True when the queued animations have ended.
    virtual bool IsAnimationDone() = 0;
    virtual void HurryAnimation() = 0;
    // > 0: an event of that many bytes waits.
    virtual int32_t GetPendingEventSize() = 0;
    // RENDER_OK delivered (length set to the event's size), RENDER_BUFFER_TOO_SMALL
    // (length set to the size needed), RENDER_ASK_AGAIN, RENDER_NO_EVENT.
    virtual void GetEvent(HRESULT* result, void* buffer, DWORD* length, DWORD wait) = 0;
    // Applies a record at once. No length: the engine takes its code's size.
    virtual void ExecuteCommand(const void* record) = 0;
    // Appends the engine's state to a saved game being written through the
    // open file (a fileHandle_c); LoadState reads back exactly what SaveState
    // wrote. False when the bytes did not all move.
    virtual bool SaveState(HANDLE file) = 0;
    virtual bool LoadState(HANDLE file) = 0;
    // After the units of a loaded game are placed.
    virtual void RestoreSavedView() = 0;
    // Images shown over the 3D view.
    virtual void SetConsoleImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) = 0;
    virtual void SetChatImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) = 0;
    virtual void SetCursorImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) = 0;
    // Sees every window message first; the result is ignored.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The DirectDraw object, given to the drawing library.
    virtual bool GetDirectDraw(IDirectDraw4** directDraw) = 0;
    // Receives 2D frames and movies.
    virtual bool GetDisplaySurface(IDirectDrawSurface4** surface) = 0;
    // 2D frames are drawn here.
    virtual bool GetDrawSurface(IDirectDrawSurface4** surface) = 0;

protected:
    // Freed only through DestroyTFXRenderEngine.
    virtual ~TFXRenderEngine() = default;
};

// The engine's one object; null when it cannot be made.
TFXRenderEngine* MakeTFXRenderEngine();
void DestroyTFXRenderEngine(TFXRenderEngine* engine);
