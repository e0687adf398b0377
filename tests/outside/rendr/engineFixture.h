// An engine started headless in a temporary program folder that holds the
// sample map's mesh and a sample equipment file, under the fake clock; with
// helpers to send commands, build a small scene, take a frame and pick.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TFXRendrMesh.h"
#include "ddraw/ddraw.h"
#include "kit/platform/Captures.h"
#include "kit/platform/FakeClock.h"
#include "kit/platform/TempFolder.h"
#include "renderRecords.h"
#include "rendrEngine.h"
#include "rendrTestKit.h"

class EngineFixture : public ::testing::Test {
public:
    void SetUp() override {
        rendr::TerrainMesh mesh = rendrkit::SampleMesh();
        std::vector<uint8_t> meshBytes = rendr::EncodeTerrainMesh(mesh);
        folder.Write("RendrArt/SampleMesh.NIF", std::string(meshBytes.begin(), meshBytes.end()));
        std::vector<uint8_t> equipment = rendrkit::SampleEquipmentBytes();
        folder.Write("GameData/TFXEquip.XC", std::string(equipment.begin(), equipment.end()));
        engine = std::make_unique<rendr::RendrEngine>();
        ASSERT_TRUE(engine->Init(nullptr, 90, ArtFolder().c_str(), DataFolder().c_str(), 1, false));
        engine->LoadTerrainMesh("SampleMesh.NIF", ArtFolder().c_str(), 0);
        ASSERT_TRUE(engine->MeshLoaded());
    }
    void TearDown() override { engine.reset(); }

    std::string ArtFolder() const { return folder.Path() + "/RendrArt/"; }
    std::string DataFolder() const { return folder.Path() + "/GameData/"; }

    static void World(int column, int row, int32_t& x, int32_t& y) { ASSERT_TRUE(HexToWorld(column, row, x, y)); }

    HRESULT Add(const void* record, uint32_t length) {
        HRESULT result = 0x7777;
        engine->AddCommand(&result, record, length, kRenderEngineWait);
        return result;
    }
    HRESULT Add(const RenderRecord& r) { return Add(r.Data(), r.Length()); }
    void Exec(const RenderRecord& r) { engine->ExecuteCommand(r.Data()); }

    // A unit placed on a hex and shown, as the program places units.
    void Deploy(int slot, int equip, int column, int row, int side, int colour) {
        DeployCommand d;
        d.UnitID = objectID_c(rendrkit::UnitId(slot));
        d.EquipID = objectID_c(rendrkit::EquipId(equip));
        World(column, row, d.X, d.Y);
        d.Side = side;
        d.Colour = colour;
        Exec(BuildDeploy(d, RDR_FLAG_IMMEDIATE));
        Exec(BuildSetVisibleState(d.UnitID, true, RDR_FLAG_IMMEDIATE));
    }
    static objectID_c Unit(int slot) { return objectID_c(rendrkit::UnitId(slot)); }

    void Centre(int column, int row) {
        int32_t x, y;
        World(column, row, x, y);
        Exec(BuildCenterCamera(x, y, RDR_FLAG_IMMEDIATE));
    }

    // The frame for the clock's time, as the display surface holds it.
    rendrkit::Picture Frame() {
        EXPECT_TRUE(engine->ComposeFrame(false));
        return Display();
    }
    rendrkit::Picture Display() {
        rendrkit::Picture p;
        IDirectDrawSurface4* display = nullptr;
        EXPECT_TRUE(engine->GetDisplaySurface(&display));
        EXPECT_TRUE(rendrkit::ReadSurface(display, p));
        return p;
    }

    // The event a pick at a screen point gives.
    RenderPickRecord Pick(int x, int y, uint32_t action = MK_LBUTTON) {
        UserPickCommand c{x, y, action};
        EXPECT_EQ(Add(BuildUserPick(c, RDR_FLAG_IMMEDIATE)), RENDER_OK);
        uint8_t bytes[64];
        DWORD length = sizeof bytes;
        HRESULT result = 0;
        engine->GetEvent(&result, bytes, &length, kRenderEngineWait);
        RenderPickRecord pick;
        EXPECT_EQ(result, RENDER_OK);
        EXPECT_TRUE(ReadRenderPickRecord(bytes, length, pick));
        return pick;
    }

    // Where a hex's centre is on the screen now.
    void HexOnScreen(int column, int row, int& sx, int& sy) {
        const rendr::Lattice& lat = rendr::LatticeFor(engine->StrategicView() ? rendr::kZoomStrategic : engine->Zoom());
        double x, y;
        engine->MapToScreen(lat.CentreX(column), lat.CentreY(column, row), x, y);
        sx = static_cast<int>(x);
        sy = static_cast<int>(y);
    }

    tfxkit::fakeClock_c clock{100000};
    tfxkit::tempFolder_c folder;
    std::unique_ptr<rendr::RendrEngine> engine;
};
