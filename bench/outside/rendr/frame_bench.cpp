// The cost of one busy frame of the battlefield view: the map under the
// camera, 40 counters with their marks, a highlight, a move under way and
// the console, chat and cursor images, composed into the display surface and
// shown (BM_BusyFrame); the same frame measured against a memcpy of the
// 800 x 600 frame in the same run (BM_BusyFrameAgainstMemcpy: the counter
// "ratio" is frame time over memcpy time); a frame while the camera moves,
// drawn whole (BM_ScrollingFrame); and the lookup a pick makes.
//   build-bench/bench/bench_rendr_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "TFXRendrMesh.h"
#include "ddraw/ddraw.h"
#include "renderRecords.h"
#include "rendrEngine.h"
#include "rendrShapes.h"
#include "rendrTestKit.h"
#include "win/testhooks.h"

namespace {

using namespace rendr;

void Exec(RendrEngine& e, const RenderRecord& r) { e.ExecuteCommand(r.Data()); }

// A colour-keyed image with a filled block from (x0, y0) on.
IDirectDrawSurface4* Image(RendrEngine& e, int w, int h, uint16_t key, Rgb fill, int x0, int y0) {
    IDirectDraw4* dd = nullptr;
    e.GetDirectDraw(&dd);
    IDirectDrawSurface4* s = rendrkit::MakeImageSurface(dd, w, h, key);
    RECT block{x0, y0, w, h};
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = Pack565(fill);
    s->Blt(&block, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    return s;
}

struct Scene {
    std::string folder;
    std::unique_ptr<RendrEngine> engine;

    Scene() {
        tfxhooks::SetFakeClock(true, 1000);
        tfxhooks::SetDebugHook([](const char*) {});
        char pattern[] = "/tmp/tfx_rendr_bench_XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::create_directories(folder + "/RendrArt");
        WriteTerrainMesh((folder + "/RendrArt/SampleMesh.NIF").c_str(), rendrkit::SampleMesh());
        engine = std::make_unique<RendrEngine>();
        engine->Init(nullptr, 90, (folder + "/RendrArt/").c_str(), (folder + "/GameData/").c_str(), 1, false);
        engine->LoadTerrainMesh("SampleMesh.NIF", (folder + "/RendrArt/").c_str(), 0);
        engine->StartRendering();
        int32_t x, y;
        HexToWorld(18, 14, x, y);
        Exec(*engine, BuildCenterCamera(x, y, 1));
        for (int i = 0; i < 40; ++i) {
            DeployCommand d;
            d.UnitID = objectID_c(rendrkit::UnitId(i + 1));
            d.EquipID = objectID_c(rendrkit::EquipId(1 + i % 11));
            HexToWorld(10 + (i % 10) * 2, 8 + (i / 10) * 3, d.X, d.Y);
            d.Side = i % 2;
            d.Colour = i % 4;
            Exec(*engine, BuildDeploy(d, 1));
            Exec(*engine, BuildSetVisibleState(d.UnitID, true, 1));
            Exec(*engine, BuildSetDamageState(d.UnitID, static_cast<DamageState>(i % 4), 1));
            if (i % 5 == 0) Exec(*engine, BuildChangeAmmoState(d.UnitID, 1, 1));
        }
        HighlightRunRecord h;
        for (int c = 12; c <= 24; ++c)
            for (int r = 8; r <= 18; ++r) h.AddHex(c, r, (c + r) % 7 == 0 ? HEX_MARK_ATTACK : HEX_MARK_MOVE);
        HRESULT result;
        engine->AddCommand(&result, h.Data(), h.Length(), 100);
        IDirectDrawSurface4* console = Image(*engine, 800, 128, 0xF81F, Rgb{60, 54, 46}, 0, 26);
        engine->SetConsoleImage(&result, 100, console, 0);
        console->Release();
        IDirectDrawSurface4* chat = Image(*engine, 256, 256, 0, Rgb{255, 150, 76}, 0, 200);
        engine->SetChatImage(&result, 100, chat, 0);
        chat->Release();
        IDirectDrawSurface4* cursor = Image(*engine, 32, 32, 0, Rgb{250, 250, 250}, 10, 10);
        engine->SetCursorImage(&result, 100, cursor, 0);
        cursor->Release();
        engine->ComposeFrame(true);  // the tiles under the camera are painted once
    }
    // A move under way keeps the frame busy.
    void KeepMoving() {
        if (!engine->IsAnimationDone()) return;
        MoveSection m;
        m.UnitID = objectID_c(rendrkit::UnitId(1));
        HexToWorld(10, 8, m.StartX, m.StartY);
        HexToWorld(11, 8, m.EndX, m.EndY);
        HRESULT result;
        RenderRecord r = BuildMoveSection(m);
        engine->AddCommand(&result, r.Data(), r.Length(), 100);
    }
    ~Scene() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_BusyFrame(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.KeepMoving();
        tfxhooks::AdvanceFakeClock(16);
        benchmark::DoNotOptimize(s.engine->ComposeFrame(true));
    }
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameAgainstMemcpy(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<uint16_t> a(800 * 600, 1), b(800 * 600, 2);
    double frameSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        s.KeepMoving();
        tfxhooks::AdvanceFakeClock(16);
        auto t0 = std::chrono::steady_clock::now();
        s.engine->ComposeFrame(true);
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        frameSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
        a[state.iterations() % a.size()] ^= 1;
    }
    state.counters["frame_us"] = frameSeconds * 1e6 / state.iterations();
    state.counters["memcpy_us"] = copySeconds * 1e6 / state.iterations();
    state.counters["ratio"] = copySeconds > 0 ? frameSeconds / copySeconds : 0;
}
BENCHMARK(BM_BusyFrameAgainstMemcpy)->Unit(benchmark::kMicrosecond);

// A frame while the camera moves: everything is drawn again.
void BM_ScrollingFrame(benchmark::State& state) {
    Scene& s = TheScene();
    int step = 0;
    for (auto _ : state) {
        int32_t x, y;
        HexToWorld(18 + (step++ & 1), 14, x, y);
        Exec(*s.engine, BuildCenterCamera(x, y, 1));
        tfxhooks::AdvanceFakeClock(16);
        benchmark::DoNotOptimize(s.engine->ComposeFrame(true));
    }
    state.counters["whole_frames"] = s.engine->FullFrames();
}
BENCHMARK(BM_ScrollingFrame)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfAFrame(benchmark::State& state) {
    std::vector<uint16_t> a(800 * 600, 1), b(800 * 600, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfAFrame)->Unit(benchmark::kMicrosecond);

// The hex under a pixel and the world point a pick hands out, for pixels
// all over the map picture.
void BM_PickLookup(benchmark::State& state) {
    const Lattice& lat = LatticeFor(kZoomNormal);
    uint32_t seed = 12345;
    int64_t hits = 0;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        int x = static_cast<int>((seed >> 8) % static_cast<uint32_t>(lat.Width()));
        int y = static_cast<int>((seed >> 4) % static_cast<uint32_t>(lat.Height()));
        HexRef hex;
        int32_t wx, wy;
        hits += lat.PickWorldPoint(x, y, hex, wx, wy) ? 1 : 0;
        benchmark::DoNotOptimize(wx);
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PickLookup);

// A whole pick through the engine: the command, the units under the pointer,
// the ground, the event fetched.
void BM_PickThroughTheEngine(benchmark::State& state) {
    Scene& s = TheScene();
    uint32_t seed = 777;
    uint8_t buffer[32];
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        UserPickCommand c{static_cast<int32_t>((seed >> 8) % 800), static_cast<int32_t>((seed >> 4) % 472), 1};
        RenderRecord r = BuildUserPick(c, 1);
        HRESULT result;
        s.engine->AddCommand(&result, r.Data(), r.Length(), 100);
        DWORD length = sizeof buffer;
        s.engine->GetEvent(&result, buffer, &length, 100);
        benchmark::DoNotOptimize(buffer[16]);
    }
}
BENCHMARK(BM_PickThroughTheEngine);

}  // namespace
