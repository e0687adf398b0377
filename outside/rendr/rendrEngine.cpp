// The engine's life: start-up and shut-down, its surfaces and timer, the
// terrain mesh, rendering on and off, the images laid over the view and the
// pick events.
#include "rendrEngine.h"

#include <cctype>
#include <cstring>
#include <map>
#include <new>

#include "ddraw/ddraw.h"
#include "rendrArt.h"
#include "rendrFile.h"
#include "win/display.h"
#include "win/winapi.h"

namespace rendr {

// The prefix and the line end are added here, so callers pass the bare text.
void DebugLine(const std::string& text) { OutputDebugStringA(("TFXRendr: " + text + "\n").c_str()); }

namespace {

// At 15 ms a tick the timer asks for at most about 66 frames a second.
constexpr UINT kFrameMs = 15;

// Engines by their timer: a timer procedure carries no pointer of its own.
std::mutex& TimerLock() {
    static std::mutex lock;
    return lock;
}
std::map<UINT_PTR, RendrEngine*>& Timers() {
    static std::map<UINT_PTR, RendrEngine*> timers;
    return timers;
}

// The timer lock is let go before OnTimer runs. Init and Shutdown take the engine's lock first and
// this one second, so holding this one while OnTimer waits for the engine's could deadlock. A tick
// whose id is not in the map, such as one before Init has entered it, does nothing.
void CALLBACK_TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    RendrEngine* engine = nullptr;
    {
        std::lock_guard<std::mutex> guard(TimerLock());
        auto it = Timers().find(id);
        if (it != Timers().end()) engine = it->second;
    }
    if (engine) engine->OnTimer();
}

IDirectDrawSurface4* MakeScreenSurface(IDirectDraw4* dd) {
    // Returns a surface the caller must release, or null. It is filled with black because a new
    // surface's contents are not defined.
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = kScreenWidth;
    desc.dwHeight = kScreenHeight;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface4* surface = nullptr;
    if (dd->CreateSurface(&desc, &surface, nullptr) != DD_OK) return nullptr;
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0;
    surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    return surface;
}

// A mesh name must stay inside the render-art folder.
bool SafeMeshName(const char* name) {
    // Null and empty names are refused before the loop reads them. Two dots in a row are refused
    // anywhere, so "Map..NIF" fails as "../Map.NIF" does.
    if (!name || !name[0]) return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return std::strstr(name, "..") == nullptr;
}

}  // namespace

RendrEngine::RendrEngine() {
    // Default hexes give the engine a ground to draw before a mesh has been loaded.
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r) m_mesh.At(c, r) = MeshHex{};
    m_layer.Reset(m_zoom, TerrainKey());
}

// Shutdown tests and clears what it frees, so it may already have run by the time the engine is
// destroyed.
RendrEngine::~RendrEngine() { Shutdown(); }

bool RendrEngine::Init(HWND, int32_t detailPercent, const char* renderArtFolder, const char* gameDataFolder, int32_t,
                       bool) {
    // The lock is held to the end, and std::mutex cannot be taken twice by one thread, so nothing
    // called from here may lock it again. Only a missing DirectDraw object or surface makes Init
    // fail; missing equipment or art files each have a fallback.
    std::lock_guard<std::mutex> guard(m_lock);
    // A second Init keeps the folders and art of the first and still answers true.
    if (m_initialised) {
        DebugLine("Init: the engine is already started");
        return true;
    }
    IDirectDraw4* dd = nullptr;
    if (DirectDrawCreate4(&dd) != DD_OK || !dd) {
        DebugLine("Init failed: no DirectDraw object");
        return false;
    }
    IDirectDrawSurface4* display = MakeScreenSurface(dd);
    // The second surface is tried only if the first was made, so on failure the first is the only
    // one there can be to release. The members are set after both exist, which leaves the engine
    // untouched by a failed start.
    IDirectDrawSurface4* draw = display ? MakeScreenSurface(dd) : nullptr;
    if (!display || !draw) {
        DebugLine("Init failed: the 800 x 600 surfaces could not be made");
        if (display) display->Release();
        dd->Release();
        return false;
    }
    m_dd = dd;
    m_display = display;
    m_draw = draw;
    m_artFolder = renderArtFolder ? renderArtFolder : "";
    m_dataFolder = gameDataFolder ? gameDataFolder : "";
    // A detail of 49 is low, 50 is not.
    m_lowDetail = detailPercent < 50;
    if (!m_equipment.LoadFile(JoinPath(m_dataFolder, "TFXEquip.XC")))
        DebugLine("no equipment file in the game-data folder: counters show their colour and a plain frame");
    if (LoadTerrainArt(JoinPath(m_artFolder, kTerrainArtFile), m_art)) {
        // The checksum runs over three bytes per pixel, so it depends on the colours and not on
        // how Rgb lies in memory.
        std::vector<uint8_t> bytes;
        for (const Rgb& c : m_art.pixels) {
            bytes.push_back(static_cast<uint8_t>(c.r));
            bytes.push_back(static_cast<uint8_t>(c.g));
            bytes.push_back(static_cast<uint8_t>(c.b));
        }
        m_artCrc = Crc32(bytes.data(), bytes.size());
    } else {
        DebugLine("no RendrArt ground tiles: the ground is drawn by the engine");
    }
    if (LoadSymbolArt(JoinPath(m_artFolder, kCounterArtFile), m_symbols))
        m_counters.SetArt(&m_symbols);
    else
        DebugLine("no RendrArt counter symbols: the engine draws its own");
    StyleChanged();
    UINT_PTR timer = SetTimer(nullptr, 0, kFrameMs, CALLBACK_TimerProc);
    // Without a timer Init still succeeds. Frames then come only from calls to ComposeFrame.
    if (timer) {
        std::lock_guard<std::mutex> timers(TimerLock());
        Timers()[timer] = this;
        m_timer = timer;
    }
    m_initialised = true;
    return true;
}

void RendrEngine::Shutdown() {
    // The timer goes first, so that no later tick can find this engine, and the surfaces are
    // released before the DirectDraw object that made them. The scene, the mesh and the overlay
    // images are kept; waiting commands and unread events are dropped.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_timer) {
        KillTimer(nullptr, m_timer);
        std::lock_guard<std::mutex> timers(TimerLock());
        Timers().erase(m_timer);
        m_timer = 0;
    }
    m_rendering = false;
    if (m_draw) m_draw->Release();
    if (m_display) m_display->Release();
    if (m_dd) m_dd->Release();
    m_draw = m_display = nullptr;
    m_dd = nullptr;
    m_initialised = false;
    m_queue.clear();
    m_anim = Animation{};
    m_events.clear();
}

void RendrEngine::LoadTerrainMesh(const char* meshFileName, const char* renderArtFolder, int32_t groundCondition) {
    // Read and decode outside the lock: this runs on the map loader's thread.
    TerrainMesh mesh;
    bool loaded = false;
    std::string name = meshFileName ? meshFileName : "";
    if (!SafeMeshName(meshFileName)) {
        DebugLine("LoadTerrainMesh refused: the mesh name \"" + name + "\" is not a plain file name");
    } else {
        std::string folder;
        if (renderArtFolder) {
            folder = renderArtFolder;
        } else {
            std::lock_guard<std::mutex> guard(m_lock);
            folder = m_artFolder;
        }
        loaded = ReadTerrainMesh(JoinPath(folder, name).c_str(), mesh);
        if (!loaded) {
            // Without its mesh file the map is drawn from its art map.
            std::string art = name;
            const char* suffix = "Mesh.NIF";
            // The last eight characters are compared without regard to case. "Alps1Mesh.NIF" has
            // 13, so the suffix starts at 5 and the art map sought is "Alps1ArtMap.amp". Shorter
            // names skip this fallback.
            size_t at = art.size() >= 8 ? art.size() - 8 : std::string::npos;
            if (at != std::string::npos) {
                bool matches = true;
                for (size_t i = 0; i < 8; ++i)
                    if (std::tolower(static_cast<unsigned char>(art[at + i])) !=
                        std::tolower(static_cast<unsigned char>(suffix[i])))
                        matches = false;
                if (matches) {
                    std::string dataFolder;
                    {
                        // The folder is copied in a scope of its own, so the file is read with the
                        // lock free again.
                        std::lock_guard<std::mutex> guard(m_lock);
                        dataFolder = m_dataFolder;
                    }
                    std::vector<uint8_t> bytes;
                    std::string path = JoinPath(dataFolder, art.substr(0, at) + "ArtMap.amp");
                    loaded =
                        ReadWholeFile(path, 17246, bytes) && TerrainMeshFromArtMap(bytes.data(), bytes.size(), mesh);
                }
            }
            DebugLine(loaded ? "no mesh file \"" + name + "\": the map is drawn from its art map"
                             : "no mesh file \"" + name + "\" and no art map: plain ground is drawn");
        }
    }
    if (!loaded) {
        // Whatever a failed read left in the mesh is thrown away here.
        mesh = TerrainMesh{};
        mesh.frozen = false;
    }
    // The ground condition the program passes (1 frozen) rules over the file's flag.
    if (groundCondition == 0 || groundCondition == 1) mesh.frozen = groundCondition == 1;

    // The checksum is taken from the encoded mesh and not from the file, so maps built from an art
    // map and plain ground get one too.
    std::vector<uint8_t> encoded = EncodeTerrainMesh(mesh);
    uint32_t crc = Crc32(encoded.data(), encoded.size());
    std::lock_guard<std::mutex> guard(m_lock);
    // Running animations name units of the old scene, so they are finished before that scene is
    // replaced.
    FinishAll();
    m_mesh = mesh;
    m_meshLoaded = loaded;
    m_meshCrc = crc;
    // A new battlefield: no units, marks or effects of the last one.
    m_scene = Scene{};
    m_effects.clear();
    m_trail.clear();
    m_strategic = false;
    m_suppressed = false;
    // The camera returns to the place where a new engine starts.
    m_camU = 19.0;
    m_camV = 16.5;
    m_gliding = false;
    // The next ComposeFrame must draw everything, as nothing in the old frame belongs to this map.
    m_lastFrameValid = false;
    StyleChanged();
}

bool RendrEngine::StartRendering() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_initialised) {
        DebugLine("StartRendering refused: the engine is not started");
        return false;
    }
    // No frame is drawn here; the next timer tick sees the flag and composes one.
    m_rendering = true;
    m_updated = false;
    return true;
}

bool RendrEngine::StopRendering() {
    {
        // This lock ends with its block because ComposeFrame below takes the same one. Stopping
        // when already stopped answers true and leaves the display surface as it is.
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_initialised) {
            DebugLine("StopRendering refused: the engine is not started");
            return false;
        }
        if (!m_rendering) return true;
    }
    // The last frame stays in the display surface for the screens that
    // freeze it behind their popups.
    ComposeFrame(true);
    std::lock_guard<std::mutex> guard(m_lock);
    m_rendering = false;
    // Drags and held keys are forgotten, so none carries over into the next start.
    m_dragging = m_dragArmed = false;
    m_keyLeft = m_keyRight = m_keyUp = m_keyDown = false;
    return true;
}

bool RendrEngine::IsRendering() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_rendering;
}

bool RendrEngine::IsAnimationDone() {
    std::lock_guard<std::mutex> guard(m_lock);
    // Time is moved on before the answer, so a caller polling in a loop sees the animations end
    // even if no timer tick comes between. Done means that nothing is running and nothing waits in
    // the queue.
    Advance(timeGetTime());
    return m_anim.kind == AnimKind::None && m_queue.empty();
}

void RendrEngine::HurryAnimation() {
    std::lock_guard<std::mutex> guard(m_lock);
    FinishAll();
}

int32_t RendrEngine::GetPendingEventSize() {
    std::lock_guard<std::mutex> guard(m_lock);
    // This is the size of the oldest event, the one GetEvent hands out next, and 0 when there is
    // none.
    return m_events.empty() ? 0 : static_cast<int32_t>(m_events.front().size());
}

void RendrEngine::GetEvent(HRESULT* result, void* buffer, DWORD* length, DWORD) {
    HRESULT answer;
    // Unlike the other calls this one does not wait for the lock, but tells the caller to ask
    // again.
    std::unique_lock<std::mutex> guard(m_lock, std::try_to_lock);
    if (!guard.owns_lock()) {
        answer = RENDER_ASK_AGAIN;  // the map loader is swapping the map in
    } else if (!length) {
        DebugLine("GetEvent refused: no length");
        answer = E_INVALIDARG;
    } else if (m_events.empty()) {
        answer = RENDER_NO_EVENT;
    } else {
        const std::vector<uint8_t>& event = m_events.front();
        DWORD size = static_cast<DWORD>(event.size());
        // An event leaves the queue only once it is copied. For a 40 byte event and a length of
        // 16, the length becomes 40, the answer is RENDER_BUFFER_TOO_SMALL and the event stays for
        // the next call. A null buffer is thus a way to ask for the size.
        if (!buffer || *length < size) {
            *length = size;
            answer = RENDER_BUFFER_TOO_SMALL;
        } else {
            // The event is a reference into the queue, so it must be copied before pop_front
            // destroys it.
            std::memcpy(buffer, event.data(), size);
            *length = size;
            m_events.pop_front();
            answer = RENDER_OK;
        }
    }
    if (result) *result = answer;
}

// ---- Images over the view ------------------------------------------------------

void RendrEngine::TakeImage(OverlayImage& image, IDirectDrawSurface4* surface, HRESULT* result, const char* which) {
    // The caller holds the engine's lock. A null surface removes the image; one that cannot be
    // read leaves the old image in place, though the version has risen by then.
    HRESULT answer = RENDER_OK;
    ++m_overlayVersion;
    if (!surface) {
        image = OverlayImage{};
    } else {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        HRESULT hr = surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr);
        if (hr != DD_OK) {
            DebugLine(std::string("Set") + which + "Image refused: the surface cannot be read");
            answer = hr;
        } else {
            DDCOLORKEY key{};
            uint16_t transparent = surface->GetColorKey(DDCKEY_SRCBLT, &key) == DD_OK
                                       ? static_cast<uint16_t>(key.dwColorSpaceLowValue)
                                       : 0;  // without a key, black is clear
            OverlayImage copy;
            // A surface larger than the screen is cropped to its top left part, not scaled.
            copy.w = static_cast<int>(std::min<DWORD>(desc.dwWidth, kScreenWidth));
            copy.h = static_cast<int>(std::min<DWORD>(desc.dwHeight, kScreenHeight));
            copy.px.resize(static_cast<size_t>(copy.w) * copy.h);
            const uint8_t* base = static_cast<const uint8_t*>(desc.lpSurface);
            for (int y = 0; y < copy.h; ++y) {
                // The pitch counts bytes and may exceed the row's width, so each source row is
                // found from the base, while the copy is packed without gaps.
                const uint16_t* row = reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(y) * desc.lPitch);
                std::memcpy(copy.px.data() + static_cast<size_t>(y) * copy.w, row, static_cast<size_t>(copy.w) * 2);
                // Each run is a stretch of pixels that differ from the transparent colour. With T
                // for transparent, the row T T A A T B gives a run of 2 from x = 2 and a run of 1
                // from x = 5. Clear pixels at the row's end give none.
                int x = 0;
                while (x < copy.w) {
                    while (x < copy.w && row[x] == transparent) ++x;
                    int start = x;
                    while (x < copy.w && row[x] != transparent) ++x;
                    if (x > start) copy.runs.push_back({y, start, x - start});
                }
            }
            surface->Unlock(nullptr);
            image = std::move(copy);
        }
    }
    if (result) *result = answer;
}

void RendrEngine::SetConsoleImage(HRESULT* result, DWORD, IDirectDrawSurface4* surface, DWORD) {
    std::lock_guard<std::mutex> guard(m_lock);
    TakeImage(m_console, surface, result, "Console");
}

void RendrEngine::SetChatImage(HRESULT* result, DWORD, IDirectDrawSurface4* surface, DWORD) {
    std::lock_guard<std::mutex> guard(m_lock);
    TakeImage(m_chat, surface, result, "Chat");
}

void RendrEngine::SetCursorImage(HRESULT* result, DWORD, IDirectDrawSurface4* surface, DWORD) {
    std::lock_guard<std::mutex> guard(m_lock);
    TakeImage(m_cursor, surface, result, "Cursor");
}

// ---- Surfaces ---------------------------------------------------------------------

bool RendrEngine::GetDirectDraw(IDirectDraw4** directDraw) {
    // The pointer is lent without an added reference: the caller must not release it on the
    // engine's behalf, and it holds only until Shutdown. The two surface getters below work the
    // same way.
    std::lock_guard<std::mutex> guard(m_lock);
    if (!directDraw) return false;
    *directDraw = m_dd;
    return m_dd != nullptr;
}

bool RendrEngine::GetDisplaySurface(IDirectDrawSurface4** surface) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!surface) return false;
    *surface = m_display;
    return m_display != nullptr;
}

bool RendrEngine::GetDrawSurface(IDirectDrawSurface4** surface) {
    // While rendering is off, the surface is handed out as it stands, with the program's own
    // drawing on it.
    std::lock_guard<std::mutex> guard(m_lock);
    if (!surface) return false;
    // While the view is drawn the 2D surface gets the view's last frame, so
    // a screenshot taken from it shows the battlefield.
    if (m_rendering && m_display && m_draw)
        m_draw->BltFast(0, 0, m_display, nullptr, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT);
    *surface = m_draw;
    return m_draw != nullptr;
}

// ---- Frames -------------------------------------------------------------------------

bool RendrEngine::ComposeFrame(bool present) {
    // The lock covers the whole frame, so commands and map changes fall between frames.
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_display) return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (m_display->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr) != DD_OK) {
        // A lost surface is restored for a later call, and this frame is skipped.
        if (m_display->IsLost() != DD_OK) m_display->Restore();
        return false;
    }
    PixelCanvas frame;
    frame.W = kScreenWidth;
    frame.H = kScreenHeight;
    frame.px = static_cast<uint16_t*>(desc.lpSurface);
    // The pitch comes in bytes, and a pixel takes two: 1600 bytes are 800 pixels.
    frame.pitch = desc.lPitch / 2;
    // The surface still holds our last frame unless someone drew on it since.
    bool reuse = m_lastFrameValid && m_display->GetChangeCount() == m_displayChangeAfterFrame;
    Compose(frame, timeGetTime(), reuse);
    m_display->Unlock(nullptr);
    m_displayChangeAfterFrame = m_display->GetChangeCount();
    m_lastFrameValid = true;
    bool shown = present ? Present() : true;
    // The count is read again because Present locks the surface too, and its own access must not
    // pass for someone else's drawing on the next frame.
    m_displayChangeAfterFrame = m_display->GetChangeCount();
    return shown;
}

void RendrEngine::ComposeInto(uint16_t* pixels, int pitchPixels) {
    std::lock_guard<std::mutex> guard(m_lock);
    PixelCanvas frame;
    frame.W = kScreenWidth;
    frame.H = kScreenHeight;
    frame.px = pixels;
    // This pitch is already in pixels, so it is not halved as in ComposeFrame.
    frame.pitch = pitchPixels;
    // The display surface keeps its frame: what it holds is still known.
    FrameKey key = m_lastKey;
    std::vector<Box> boxes = m_lastBoxes;
    // The caller's buffer holds no known earlier frame, so nothing in it is reused.
    Compose(frame, timeGetTime(), false);
    m_lastKey = key;
    m_lastBoxes = std::move(boxes);
}

bool RendrEngine::Present() {
    // The caller must hold the lock. The change count is noted after the unlock, so OnTimer shows
    // the surface again only when it has changed since. If the surface cannot be locked the old
    // count stays, and the next idle tick tries again.
    if (!m_display) return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (m_display->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return false;
    BOOL shown = PresentDisplayBuffer(desc.lpSurface, desc.lPitch, kScreenWidth, kScreenHeight);
    m_display->Unlock(nullptr);
    m_lastPresentedChange = m_display->GetChangeCount();
    return shown != FALSE;
}

void RendrEngine::OnTimer() {
    bool rendering;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        rendering = m_rendering;
        if (!rendering) {
            // Commands and animations go on while rendering is off, though no frame is composed.
            Advance(timeGetTime());
            if (m_display && m_display->GetChangeCount() != m_lastPresentedChange) Present();
            return;
        }
    }
    // The lock above has ended with its block, since ComposeFrame takes it for itself.
    ComposeFrame(true);
}

}  // namespace rendr

// ---- The library's entry points ------------------------------------------------------

namespace {
// Returning a reference to the pointer lets the two functions below set it as well as read it.
rendr::RendrEngine*& TheEngine() {
    static rendr::RendrEngine* engine = nullptr;
    return engine;
}
}  // namespace

TFXRenderEngine* MakeTFXRenderEngine() {
    // There is one engine at a time, and a second call returns the same one without counting
    // users, so a single destroy ends it for all of them. If memory runs out the answer is null,
    // and a later call tries again.
    if (!TheEngine()) TheEngine() = new (std::nothrow) rendr::RendrEngine();
    return TheEngine();
}

void DestroyTFXRenderEngine(TFXRenderEngine* engine) {
    // Null, or a pointer that is not the current engine, is ignored. Resetting the pointer after
    // the delete lets MakeTFXRenderEngine build a new one.
    if (engine && engine == TheEngine()) {
        delete TheEngine();
        TheEngine() = nullptr;
    }
}
