// The engine's operations and their answers: start-up and shut-down, the
// surfaces it hands out, rendering on and off, the terrain mesh with its
// fallbacks, the library's one engine, and frames shown by its own timer.
#include <thread>

#include "engineFixture.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

using namespace rendr;

class Interface : public EngineFixture {
public:
    // Constructed with the fixture object, before SetUp runs, so it is in place when the engine
    // starts and messages from Init can be searched as well as later ones.
    tfxkit::debugCapture_c debug;
};

TEST_F(Interface, SurfacesAndDirectDrawAreHandedOut) {
    IDirectDraw4* dd = nullptr;
    IDirectDrawSurface4* display = nullptr;
    IDirectDrawSurface4* draw = nullptr;
    // The getters answer twice, by return value and through the out pointer, so both are checked.
    // ASSERT guards the pointers because the size checks below dereference them.
    EXPECT_TRUE(engine->GetDirectDraw(&dd));
    EXPECT_TRUE(engine->GetDisplaySurface(&display));
    EXPECT_TRUE(engine->GetDrawSurface(&draw));
    ASSERT_NE(dd, nullptr);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(draw, nullptr);
    EXPECT_NE(display, draw);
    EXPECT_EQ(display->Width(), 800);
    EXPECT_EQ(display->Height(), 600);
    EXPECT_EQ(draw->Width(), 800);
    EXPECT_FALSE(engine->GetDirectDraw(nullptr));
    EXPECT_FALSE(engine->GetDisplaySurface(nullptr));
    EXPECT_TRUE(engine->Init(nullptr, 90, "", "", 1, false));  // a second start changes nothing
    EXPECT_TRUE(debug.Saw("Init: the engine is already started"));
    // The refused second start must leave the surfaces alone: the pointer handed out before it
    // still has to be the current one.
    IDirectDrawSurface4* again = nullptr;
    engine->GetDisplaySurface(&again);
    EXPECT_EQ(again, display);
    // TearDown still destroys this engine afterwards, so its destructor has to cope with an engine
    // that is already shut down. After Shutdown even StopRendering answers false, although on a
    // started but idle engine it answers true.
    engine->Shutdown();
    EXPECT_FALSE(engine->GetDisplaySurface(&display));
    EXPECT_FALSE(engine->StartRendering());
    EXPECT_FALSE(engine->StopRendering());
}

TEST_F(Interface, RenderingSwitchesOnAndOff) {
    EXPECT_FALSE(engine->IsRendering());
    // The answer tells whether the engine can obey, not whether the state changed: stopping while
    // stopped and starting while started both give true.
    EXPECT_TRUE(engine->StopRendering());
    EXPECT_TRUE(engine->StartRendering());
    EXPECT_TRUE(engine->IsRendering());
    EXPECT_TRUE(engine->StartRendering());
    EXPECT_TRUE(engine->StopRendering());
    EXPECT_FALSE(engine->IsRendering());
}

TEST_F(Interface, TheDrawSurfaceHoldsTheViewWhileRendering) {
    ASSERT_TRUE(engine->StartRendering());
    Centre(10, 10);
    rendrkit::Picture frame = Frame();
    IDirectDrawSurface4* draw = nullptr;
    ASSERT_TRUE(engine->GetDrawSurface(&draw));
    rendrkit::Picture copy;
    ASSERT_TRUE(rendrkit::ReadSurface(draw, copy));
    EXPECT_EQ(rendrkit::CountDifferences(copy, frame), 0);
}

// Walks down the fallbacks in order: mesh file, art map, plain ground. The hex (18, 12) tells them
// apart, being a city in the sample map and clear on plain ground.
TEST_F(Interface, WithoutItsMeshTheMapComesFromTheArtMapOrIsPlain) {
    std::vector<uint8_t> art = rendrkit::SampleArtMapBytes();
    // The art map is found by the mesh's name: "OtherMesh.NIF" leads to "OtherArtMap.amp" in the
    // game-data folder, so the two names must keep the same beginning.
    folder.Write("GameData/OtherArtMap.amp", std::string(art.begin(), art.end()));
    engine->LoadTerrainMesh("OtherMesh.NIF", ArtFolder().c_str(), 1);
    // A map taken from an art map counts as loaded; only the plain ground below reports false.
    EXPECT_TRUE(engine->MeshLoaded());
    EXPECT_TRUE(engine->Mesh().frozen);  // the ground condition the program gives
    EXPECT_EQ(engine->Mesh().At(18, 12).terrain, kCity);
    EXPECT_TRUE(debug.Saw("no mesh file \"OtherMesh.NIF\": the map is drawn from its art map"));
    engine->LoadTerrainMesh("NowhereMesh.NIF", ArtFolder().c_str(), 0);
    EXPECT_FALSE(engine->MeshLoaded());
    EXPECT_TRUE(debug.Saw("and no art map: plain ground is drawn"));
    EXPECT_EQ(engine->Mesh().At(18, 12).terrain, kClear);
    rendrkit::Picture plain = Frame();  // and the engine still draws
    EXPECT_EQ(plain.width, 800);
    for (const char* bad : {"../SampleMesh.NIF", "/etc/SampleMesh.NIF", "a\\b", "", "C:Mesh.NIF"}) {
        engine->LoadTerrainMesh(bad, ArtFolder().c_str(), 0);
        EXPECT_FALSE(engine->MeshLoaded()) << bad;
    }
    EXPECT_TRUE(debug.Saw("LoadTerrainMesh refused: the mesh name \"../SampleMesh.NIF\" is not a plain file name"));
    // A damaged mesh file falls back too.
    folder.Write("RendrArt/BrokenMesh.NIF", "TFXM not really");
    // No art map named for this mesh was written, so the fallback ends at plain ground and the
    // mesh counts as not loaded.
    engine->LoadTerrainMesh("BrokenMesh.NIF", ArtFolder().c_str(), 0);
    EXPECT_FALSE(engine->MeshLoaded());
    // A new map clears the old one's units and marks.
    engine->LoadTerrainMesh("SampleMesh.NIF", ArtFolder().c_str(), 0);
    Deploy(1, 1, 3, 3, 0, 1);
    HighlightRunRecord h;
    h.AddHex(3, 3, HEX_MARK_MOVE);
    ASSERT_EQ(Add(h.Data(), h.Length()), RENDER_OK);
    // Loading the same name again is still a new map: the unit and the highlight set up just above
    // must both go.
    engine->LoadTerrainMesh("SampleMesh.NIF", ArtFolder().c_str(), 0);
    EXPECT_TRUE(engine->GetScene().units.empty());
    EXPECT_FALSE(engine->GetScene().highlightShown);
}

TEST_F(Interface, TheMeshLoadsOnAnotherThreadWhileCommandsCome) {
    std::thread loader([&] {
        for (int i = 0; i < 3; ++i) engine->LoadTerrainMesh("SampleMesh.NIF", ArtFolder().c_str(), i % 2);
    });
    for (int i = 0; i < 200; ++i) {
        // Queued, or busy while the loader swaps the map in.
        HRESULT r = Add(BuildSetWeatherState(static_cast<uint32_t>(i % 4), 1));
        // EXPECT rather than ASSERT inside this loop: a failed ASSERT returns at once, and
        // destroying the std::thread before it is joined would end the whole test program.
        EXPECT_TRUE(r == RENDER_OK || r == RENDER_BUSY);
        HRESULT e = 0;
        DWORD length = 0;
        // This test sends no picks, so there is no event to fetch; asking again is the answer
        // allowed when the loader is in the way.
        engine->GetEvent(&e, nullptr, &length, 100);
        EXPECT_TRUE(e == RENDER_NO_EVENT || e == RENDER_ASK_AGAIN);
    }
    // The mesh is read only after the join, so the loader can no longer be replacing it.
    loader.join();
    EXPECT_TRUE(engine->MeshLoaded());
    EXPECT_EQ(engine->Mesh().At(18, 12).terrain, kCity);
}

TEST_F(Interface, StartsWithoutArtEquipmentOrFolders) {
    // A second engine beside the fixture's, made directly and not through MakeTFXRenderEngine, so
    // the one-engine rule does not apply to it.
    RendrEngine bare;
    ASSERT_TRUE(bare.Init(nullptr, 90, nullptr, nullptr, 1, false));
    EXPECT_TRUE(debug.Saw("no RendrArt ground tiles: the ground is drawn by the engine"));
    EXPECT_TRUE(debug.Saw("no equipment file in the game-data folder"));
    bare.LoadTerrainMesh("SampleMesh.NIF", nullptr, 0);
    EXPECT_TRUE(bare.StartRendering());
    EXPECT_TRUE(bare.ComposeFrame(false));
}

TEST_F(Interface, TheLibraryHasOneEngine) {
    TFXRenderEngine* a = MakeTFXRenderEngine();
    TFXRenderEngine* b = MakeTFXRenderEngine();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    // One destroy follows two makes that gave the same pointer, so b must not be used after this.
    // Whether c equals a is deliberately not checked, only that an engine can be had again.
    DestroyTFXRenderEngine(a);
    TFXRenderEngine* c = MakeTFXRenderEngine();
    ASSERT_NE(c, nullptr);
    DestroyTFXRenderEngine(c);
    DestroyTFXRenderEngine(nullptr);
}

TEST_F(Interface, ItsTimerShowsFramesWhileRenderingAndThe2DFramesOtherwise) {
    tfxhooks::ResetWindowSystem();
    // The new engine is constructed before the assignment destroys the fixture's one. It starts
    // empty, so Init and the mesh load from SetUp are repeated.
    engine = std::make_unique<RendrEngine>();
    ASSERT_TRUE(engine->Init(nullptr, 90, ArtFolder().c_str(), DataFolder().c_str(), 1, false));
    engine->LoadTerrainMesh("SampleMesh.NIF", ArtFolder().c_str(), 0);
    // Moves the fake clock in 5 ms steps and empties the message queue after each, so the engine's
    // timer gets its turn at many moments instead of once after a single jump. pump(100) makes 20
    // such steps.
    auto pump = [&](DWORD ms) {
        for (DWORD t = 0; t < ms; t += 5) {
            clock.Advance(5);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        }
    };
    ASSERT_TRUE(engine->StartRendering());
    tfxhooks::presentStats_t before = tfxhooks::PresentStats();
    pump(100);
    tfxhooks::presentStats_t during = tfxhooks::PresentStats();
    // The counters are running totals, so the difference is what counts: at least 4 frames in 100
    // ms, or one every 25 ms on average.
    EXPECT_GE(during.presented - before.presented, 4u);
    std::vector<uint16_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(tfxhooks::LastPresentedFrame(shown, w, h));
    EXPECT_EQ(w, 800);
    ASSERT_TRUE(engine->StopRendering());
    // The program draws its 2D frame into the display surface: it is shown.
    IDirectDrawSurface4* display = nullptr;
    ASSERT_TRUE(engine->GetDisplaySurface(&display));
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0x001F;
    ASSERT_EQ(display->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    pump(40);
    ASSERT_TRUE(tfxhooks::LastPresentedFrame(shown, w, h));
    // Rows are 800 pixels long, so 300 * 800 + 400 is column 400 of row 300, the middle of the 800
    // by 600 frame.
    EXPECT_EQ(shown[300 * 800 + 400], 0x001F);
    // Nothing changed: nothing more is shown.
    tfxhooks::presentStats_t idle = tfxhooks::PresentStats();
    pump(60);
    EXPECT_EQ(tfxhooks::PresentStats().presented, idle.presented);
}

}  // namespace
