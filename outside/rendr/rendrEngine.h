// Our render engine: the battlefield seen from above, drawn in software on
// the platform's 16-bit surfaces. One object behind TFXRenderEngine.
//
// Commands queue in the order they come; a command with the immediate flag
// applies without animation when its turn comes, an animated one (a move, an
// attack, a destruction, a landing, an exit) holds the queue for its
// duration, paced by the movement steps. ExecuteCommand applies at once.
// A frame (on the engine's own timer while rendering, or ComposeFrame)
// draws the map, the units, the effects and the console, chat and cursor
// images into the display surface, which keeps the last frame.
//
// Every refusal writes one debug line beginning "TFXRendr: ".
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "TFXRenderEngine.h"
#include "TFXRendrMesh.h"
#include "rendrArt.h"
#include "rendrCounter.h"
#include "rendrDebug.h"
#include "rendrEquipment.h"
#include "rendrMapLayer.h"
#include "rendrScene.h"
#include "rendrTerrain.h"

namespace rendr {

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kConsoleHeight = 128;
inline constexpr int kViewHeight = kScreenHeight - kConsoleHeight;  // the map above the console
inline constexpr uint32_t kStateSize = 4780;
inline constexpr size_t kMaxQueued = 1024;
inline constexpr size_t kMaxEvents = 32;
inline constexpr uint32_t kMaxRecordLength = 65536;

// A picture handed over for the console, the chat or the cursor, kept as
// runs of visible pixels.
struct OverlayImage {
    int w = 0, h = 0;
    std::vector<uint16_t> px;
    struct Run {
        int y, x, n;
    };
    std::vector<Run> runs;
    bool Empty() const { return w == 0 || h == 0; }
};

class RendrEngine final : public TFXRenderEngine {
public:
    RendrEngine();
    ~RendrEngine() override;

    // ---- TFXRenderEngine ----
    bool Init(HWND window, int32_t detailPercent, const char* renderArtFolder, const char* gameDataFolder,
              int32_t option, bool flag) override;
    void Shutdown() override;
    void LoadTerrainMesh(const char* meshFileName, const char* renderArtFolder, int32_t groundCondition) override;
    bool StartRendering() override;
    bool StopRendering() override;
    bool IsRendering() override;
    void AddCommand(HRESULT* result, const void* record, DWORD length, DWORD wait) override;
    bool IsAnimationDone() override;
    void HurryAnimation() override;
    int32_t GetPendingEventSize() override;
    void GetEvent(HRESULT* result, void* buffer, DWORD* length, DWORD wait) override;
    void ExecuteCommand(const void* record) override;
    bool SaveState(HANDLE file) override;
    bool LoadState(HANDLE file) override;
    void RestoreSavedView() override;
    void SetConsoleImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) override;
    void SetChatImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) override;
    void SetCursorImage(HRESULT* result, DWORD wait, IDirectDrawSurface4* surface, DWORD flag) override;
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool GetDirectDraw(IDirectDraw4** directDraw) override;
    bool GetDisplaySurface(IDirectDrawSurface4** surface) override;
    bool GetDrawSurface(IDirectDrawSurface4** surface) override;

    // ---- For the engine's timer and its tests ----
    // Draws a frame for the clock's time into the display surface, and when
    // present is set shows it. False when there is no display surface.
    bool ComposeFrame(bool present);
    // The timer's work: a frame while rendering, else the display surface
    // shown when the program changed it.
    void OnTimer();
    // Draws a frame into any 800 x 600 buffer (the benchmark's).
    void ComposeInto(uint16_t* pixels, int pitchPixels);

    // The state as SaveState writes it, and applied as RestoreSavedView does.
    std::vector<uint8_t> EncodeState() const;
    bool DecodeState(const uint8_t* bytes, size_t size);

    // What tests look at.
    const Scene& GetScene() const { return m_scene; }
    int Zoom() const { return m_zoom; }
    bool StrategicView() const { return m_strategic; }
    // The map point (of the current zoom) at the middle of the view.
    void CameraCentre(double& x, double& y) const;
    size_t QueuedCommands() const { return m_queue.size(); }
    // Frames drawn whole and frames drawn in part since start-up.
    int FullFrames() const { return m_fullFrames; }
    int PartialFrames() const { return m_partialFrames; }
    uint32_t MovementSteps() const { return m_steps; }
    uint32_t Sky() const { return m_sky; }
    bool MeshLoaded() const { return m_meshLoaded; }
    const TerrainMesh& Mesh() const { return m_mesh; }
    void SetZoom(int zoom);
    // Screen point to map point and back, for the current view.
    void ScreenToMap(int sx, int sy, int& mx, int& my) const;
    void MapToScreen(double mx, double my, double& sx, double& sy) const;
    // Where a unit is drawn now (screen), false when it is not drawn.
    bool UnitScreenRect(uint32_t id, int& x, int& y, int& w, int& h);

private:
    // ---- Commands (rendrCommands.cpp) ----
    HRESULT Enqueue(const uint8_t* record, uint32_t length);
    // Applies a record whose size is checked; animated unless immediate.
    // With checkOnly the record's form and values are checked and nothing
    // changes: what AddCommand answers for a record it queues.
    HRESULT Apply(const uint8_t* record, uint32_t length, bool immediate, bool checkOnly, bool viaQueue);
    HRESULT Refuse(uint32_t code, HRESULT answer, const std::string& why) const;
    bool ValidRecord(const uint8_t* record, uint32_t length, const char* operation) const;
    bool PointToHex(int32_t x, int32_t y, HexRef& hex) const;
    void ResolvePick(int32_t x, int32_t y, uint32_t action);
    HRESULT SetHighlight(const uint8_t* record, uint32_t length, bool checkOnly);
    UnitState* UnitFor(uint32_t code, uint32_t id, HRESULT& answer);
    // Moves a unit from hex to hex, animated unless immediate or unseen.
    void MoveUnit(UnitState& u, HexRef from, HexRef to, bool immediate, std::vector<HexRef> path);

    // ---- Animation (rendrAnimation.cpp) ----
    enum class AnimKind { None, Move, Attack, Destroy, Paradrop, Exit };
    struct Animation {
        AnimKind kind = AnimKind::None;
        uint32_t unit = 0, other = 0;
        HexRef from, to;
        uint32_t value = 0;  // destruction variant, exit edge
        DWORD start = 0, duration = 0;
        std::vector<HexRef> path;  // the rest of a move, for its trail
    };
    struct Effect {
        int kind = 0;         // 0 burst, 1 muzzle flash, 2 smoke plume
        double u = 0, v = 0;  // in hex units: column, row (zoom free)
        DWORD start = 0, duration = 0;
    };
    void StartAnimation(Animation a);
    void FinishAnimation();
    void Advance(DWORD now);
    void FinishAll();
    DWORD StepDuration(int perStep) const;
    bool UnitDrawPlace(const UnitState& u, DWORD now, double& mx, double& my, int& alpha) const;

    // ---- View (rendrView.cpp) ----
    void ClampCamera();
    void ScrollBy(double dx, double dy);
    void CentreOnMapPoint(double mx, double my, bool glide);
    void UpdateCamera(DWORD now);
    void HexUnits(double mx, double my, double& u, double& v) const;
    void UnitsToMap(double u, double v, double& mx, double& my) const;

    // ---- Frame (rendrFrame.cpp) ----
    // The units drawn now, in drawing order, where the frame draws them.
    struct DrawnUnit {
        const UnitState* unit;
        double mx, my;   // map point of the counter's middle
        int x, y, w, h;  // the counter on the screen
        int alpha;
        bool air;
    };
    std::vector<DrawnUnit> LayoutUnits(DWORD now) const;
    std::vector<DrawnUnit> m_layout;  // this frame's
    // reuse: the canvas holds the engine's last frame untouched, so only
    // what changed since is drawn again.
    void Compose(PixelCanvas& frame, DWORD now, bool reuse);
    struct Box {
        int x0, y0, x1, y1;  // x1, y1 exclusive
    };
    // Where the things that change from frame to frame are drawn now.
    void DynamicBoxes(std::vector<Box>& out) const;
    void DrawLayers(PixelCanvas& frame, DWORD now);
    void DrawMap(PixelCanvas& frame);
    void DrawUnits(PixelCanvas& frame, DWORD now);
    void DrawUnitMarks(PixelCanvas& frame, const UnitState& u, int x, int y, int w, int h, DWORD now);
    void DrawPath(PixelCanvas& frame, DWORD now);
    void DrawEffects(PixelCanvas& frame, DWORD now);
    void DrawOverlay(PixelCanvas& frame, const OverlayImage& image, int x, int y);
    void DrawStrategicFrame(PixelCanvas& frame);
    TerrainStyle Style() const;
    // The map and the style its terrain is painted in, as one key.
    uint64_t TerrainKey() const;
    void StyleChanged();
    bool Present();

    // ---- Overlays ----
    void TakeImage(OverlayImage& image, IDirectDrawSurface4* surface, HRESULT* result, const char* which);

    // ---- State (rendrState.cpp) ----
    void ApplyState(const uint8_t* bytes);

    mutable std::mutex m_lock;
    bool m_initialised = false;
    bool m_rendering = false;
    IDirectDraw4* m_dd = nullptr;
    IDirectDrawSurface4* m_display = nullptr;
    IDirectDrawSurface4* m_draw = nullptr;
    UINT_PTR m_timer = 0;
    DWORD m_lastPresentedChange = 0xFFFFFFFFu;
    std::string m_artFolder;
    std::string m_dataFolder;

    // The map.
    TerrainMesh m_mesh;
    bool m_meshLoaded = false;
    uint32_t m_meshCrc = 0;
    uint32_t m_artCrc = 0;
    TerrainArt m_art;
    SymbolArt m_symbols;
    EquipmentTable m_equipment;
    MapLayer m_layer;       // the battlefield at its zoom
    MapLayer m_stratLayer;  // the whole map
    CounterCache m_counters;
    std::map<int, Sprite> m_puffs;  // smoke puffs by size and opacity
    const Sprite& Puff(double radius, int alpha);

    // What is shown.
    Scene m_scene;
    int m_zoom = kZoomNormal;
    bool m_strategic = false;
    bool m_lowDetail = false;
    bool m_suppressed = false;
    bool m_seasonSwapped = false;
    uint32_t m_sky = 0;
    uint32_t m_steps = 30;

    // The camera: the map point at the middle of the view, in hex units
    // (column, row), so that a change of zoom keeps the place.
    double m_camU = 19.0, m_camV = 16.5;
    double m_glideFromU = 0, m_glideFromV = 0, m_glideToU = 0, m_glideToV = 0;
    DWORD m_glideStart = 0;
    bool m_gliding = false;
    double m_flyStartU = 0, m_flyStartV = 0;
    DWORD m_lastUpdate = 0;
    bool m_updated = false;
    // Input.
    int m_mouseX = kScreenWidth / 2, m_mouseY = kScreenHeight / 2;
    bool m_mouseSeen = false;
    bool m_active = true;
    bool m_dragging = false, m_dragArmed = false;
    int m_dragX = 0, m_dragY = 0;
    double m_dragU = 0, m_dragV = 0;
    bool m_keyLeft = false, m_keyRight = false, m_keyUp = false, m_keyDown = false;
    // The camera of the frame last drawn, so a pick finds what was seen.
    bool m_shownValid = false;
    double m_shownU = 0, m_shownV = 0;
    int m_shownZoom = kZoomNormal;
    bool m_shownStrategic = false;
    DWORD m_shownTime = 0;

    // Commands and animation.
    std::deque<std::vector<uint8_t>> m_queue;
    Animation m_anim;
    DWORD m_lastEnd = 0;
    bool m_chained = false;  // applying a command that waited behind an animation
    std::vector<Effect> m_effects;
    std::vector<HexRef> m_trail;
    uint32_t m_trailUnit = 0;
    DWORD m_trailEnd = 0;

    // Events.
    std::deque<std::vector<uint8_t>> m_events;

    // Overlays.
    OverlayImage m_console, m_chat, m_cursor;
    uint32_t m_overlayVersion = 1;

    // What the last frame drawn into the display surface was, so the next
    // draws again only what moved.
    struct FrameKey {
        int ox = 0, oy = 0, zoom = -1;
        bool strategic = false;
        uint32_t layerEpoch = 0, overlays = 0;
        bool operator==(const FrameKey& o) const {
            return ox == o.ox && oy == o.oy && zoom == o.zoom && strategic == o.strategic &&
                   layerEpoch == o.layerEpoch && overlays == o.overlays;
        }
    };
    FrameKey m_lastKey;
    std::vector<Box> m_lastBoxes;  // what moved last frame, units apart
    struct UnitMark {
        uint64_t look;  // where and how the unit was drawn
        Box box;
    };
    std::map<uint32_t, UnitMark> m_lastUnits;
    UnitMark MarkOf(const DrawnUnit& d, DWORD now) const;
    bool m_lastFrameValid = false;
    DWORD m_displayChangeAfterFrame = 0;
    int m_fullFrames = 0, m_partialFrames = 0;

    // The state read by LoadState, applied by RestoreSavedView.
    std::vector<uint8_t> m_pendingState;
};

}  // namespace rendr
