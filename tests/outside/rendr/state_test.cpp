// The engine's part of a saved game: always 4,780 bytes, read back exactly,
// and once the units stand again the same view, to the pixel; damaged or
// short states are refused and change nothing.
#include "engineFixture.h"
#include "goldenScene.h"
#include "kit/rules/memoryFile.h"

namespace {

using namespace rendr;

class State : public EngineFixture {
public:
    // The units as the program places them again after loading.
    void PlaceUnits(EngineFixture& f) {
        f.Deploy(1, 1, 15, 14, 0, 1);
        f.Deploy(2, 2, 14, 12, 0, 1);
        f.Deploy(10, 1, 17, 14, 1, 0);
        f.Exec(BuildSetDamageState(Unit(10), LIGHT_SMOKE, 1));
    }
    void Dress(EngineFixture& f) {
        PlaceUnits(f);
        int32_t x, y;
        World(18, 12, x, y);
        f.Exec(BuildCreateKeyHex(x, y, 0, 1));
        f.Exec(BuildCapturedHex({4, 0, x, y}, 1));
        World(10, 16, x, y);
        f.Exec(BuildCreateExitHex(x, y, 2));
        HighlightRunRecord h;
        h.AddHex(15, 13, HEX_MARK_MOVE);
        h.AddHex(15, 14, HEX_MARK_OWN | HEX_MARK_MOVE);
        h.AddHex(17, 14, HEX_MARK_ATTACK);
        EXPECT_EQ(f.Add(h.Data(), h.Length()), RENDER_OK);
        f.Exec(BuildSetWeatherState(1, 1));
        f.Exec(BuildSetNumMovementSteps(17, 1));
        f.engine->SetZoom(kZoomClose);
        f.Centre(16, 14);
    }
};

TEST_F(State, SavesExactly4780BytesAndRestoresTheSameView) {
    Dress(*this);
    ASSERT_TRUE(engine->StartRendering());
    engine->WndProc(WM_KEYDOWN, VK_RIGHT, 0);
    Frame();
    clock.Advance(200);  // the camera scrolls right while the key is held
    engine->WndProc(WM_KEYUP, VK_RIGHT, 0);
    rendrkit::Picture before = Frame();
    memoryFile_c file;
    ASSERT_TRUE(engine->SaveState(&file));
    ASSERT_EQ(file.Bytes().size(), kStateSize);
    EXPECT_EQ(kStateSize, 4780u);
    // A fresh engine loads the map, reads the state, has the units placed
    // and restores the view, as the program does when a game is loaded.
    engine = std::make_unique<RendrEngine>();
    ASSERT_TRUE(engine->Init(nullptr, 90, ArtFolder().c_str(), DataFolder().c_str(), 1, false));
    file.Rewind();
    ASSERT_TRUE(engine->LoadState(&file));
    EXPECT_EQ(file.Position(), kStateSize);
    engine->LoadTerrainMesh("SampleMesh.NIF", ArtFolder().c_str(), 0);
    PlaceUnits(*this);
    Exec(BuildSetWeatherState(1, 1));  // the loader sends the sky again
    engine->RestoreSavedView();
    ASSERT_TRUE(engine->StartRendering());
    rendrkit::Picture after = Frame();
    EXPECT_EQ(rendrkit::CountDifferences(before, after), 0);
    EXPECT_EQ(engine->Zoom(), kZoomClose);
    EXPECT_EQ(engine->MovementSteps(), 17u);
    // And saving again gives the same bytes.
    memoryFile_c again;
    ASSERT_TRUE(engine->SaveState(&again));
    EXPECT_EQ(again.Bytes(), file.Bytes());
}

TEST_F(State, DamagedStatesAreRefused) {
    tfxkit::debugCapture_c debug;
    Dress(*this);
    const std::vector<uint8_t> good = engine->EncodeState();
    ASSERT_TRUE(engine->DecodeState(good.data(), good.size()));
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        bool fixCrc;
    };
    const Case cases[] = {{"magic", 0, 'X', true},
                          {"version", 4, 9, true},
                          {"size", 8, 1, true},
                          {"zoom", 28, 7, true},
                          {"switches", 32, 0x80, true},
                          {"sky", 36, 9, true},
                          {"a hex's marks", 64 + 30, 0xFF, true},
                          {"checksum", 100, 1, false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        if (c.fixCrc) {
            uint32_t crc = Crc32(bad.data(), kStateSize - 4);
            for (int i = 0; i < 4; ++i) bad[kStateSize - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
        }
        EXPECT_FALSE(engine->DecodeState(bad.data(), bad.size())) << c.what;
    }
    EXPECT_FALSE(engine->DecodeState(good.data(), good.size() - 1));
    EXPECT_TRUE(debug.Saw("LoadState refused: the state is 4779 bytes, not 4780"));
    // A save that ends inside the state: refused, nothing pending.
    memoryFile_c shortFile(std::vector<uint8_t>(good.begin(), good.begin() + 4000));
    EXPECT_FALSE(engine->LoadState(&shortFile));
    EXPECT_TRUE(debug.Saw("LoadState refused: the save ends 4000 bytes into the view state"));
    engine->RestoreSavedView();
    EXPECT_TRUE(debug.Saw("RestoreSavedView: no saved view was read"));
    EXPECT_FALSE(engine->LoadState(nullptr));
    EXPECT_FALSE(engine->SaveState(nullptr));
    // A full disk: the write comes up short.
    memoryFile_c full;
    full.CutWritesAt(100);
    EXPECT_FALSE(engine->SaveState(&full));
}

}  // namespace
