// The terrain mesh file: encoding and decoding, refusal of damaged files,
// conversion from the art map (with the river bits it works out) and the
// writer the data kit calls.
#include <gtest/gtest.h>

#include "TFXRendrMesh.h"
#include "kit/platform/TempFolder.h"
#include "rendrTestKit.h"

namespace {

using namespace rendr;

// Checks the terrain mesh codec from both ends. A mesh is encoded to bytes and decoded back,
// damaged copies of those bytes must be refused, and a hand-built art map is converted so that
// each derived field can be compared with a known value. The last test runs the same path through
// real files, from art map to mesh file to decoded mesh. Both the decoder and the converter fill a
// mesh the caller passes in and report success as a bool.
TEST(TerrainMesh, RoundTripsThroughItsBytes) {
    TerrainMesh mesh = rendrkit::SampleMesh();
    mesh.frozen = true;
    std::vector<uint8_t> bytes = EncodeTerrainMesh(mesh);
    ASSERT_EQ(bytes.size(), kMeshFileSize);
    EXPECT_EQ(bytes.size(), 10628u);
    TerrainMesh back;
    ASSERT_TRUE(DecodeTerrainMesh(bytes.data(), bytes.size(), back));
    EXPECT_TRUE(back.frozen);
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r) {
            // Cells off the map are skipped, so the round trip makes no promise about what they
            // hold after decoding.
            if (!MeshHexOnMap(c, r)) continue;
            EXPECT_EQ(back.At(c, r).terrain, mesh.At(c, r).terrain);
            EXPECT_EQ(back.At(c, r).roads, mesh.At(c, r).roads);
            EXPECT_EQ(back.At(c, r).rivers, mesh.At(c, r).rivers);
            EXPECT_EQ(back.At(c, r).elevation, mesh.At(c, r).elevation);
            EXPECT_EQ(back.At(c, r).flags, mesh.At(c, r).flags);
        }
}

TEST(TerrainMesh, RefusesDamagedFilesAndLeavesTheMeshAlone) {
    TerrainMesh mesh = rendrkit::SampleMesh();
    const std::vector<uint8_t> good = EncodeTerrainMesh(mesh);
    TerrainMesh out;
    // A marker value in the output mesh: a decoder that filled it before finishing its checks
    // would lose the 17 tested at the end.
    out.At(3, 3).terrain = 17;
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    };
    const Case cases[] = {{"magic", 0, 'X'},         {"version", 4, 2},      {"columns", 6, 40},
                          {"rows", 8, 33},           {"frozen flag", 10, 2}, {"cell count", 12, 0},
                          {"a hex record", 200, 99}, {"checksum", 10624, 0}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        // The value is a mask for XOR, not the byte written. A nonzero mask is sure to change the
        // byte, and a zero entry is replaced by 0xFF, which flips all eight bits, so no case
        // leaves the file intact.
        bad[c.at] = static_cast<uint8_t>(bad[c.at] ^ (c.value ? c.value : 0xFF));
        EXPECT_FALSE(DecodeTerrainMesh(bad.data(), bad.size(), out)) << c.what;
    }
    // The size must match exactly: one byte short and one byte over are both refused, though the
    // bytes up to there are good.
    EXPECT_FALSE(DecodeTerrainMesh(good.data(), good.size() - 1, out));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(DecodeTerrainMesh(longer.data(), longer.size(), out));
    EXPECT_FALSE(DecodeTerrainMesh(nullptr, good.size(), out));
    EXPECT_EQ(out.At(3, 3).terrain, 17);
}

TEST(TerrainMesh, FromTheArtMapKeepsTheHexesAndWorksOutTheRivers) {
    std::vector<uint8_t> art(17245, 0);
    // Cells follow a 7-byte header, column by column, 34 rows to a column and 13 bytes to a cell.
    // Cell (10, 10) starts at 7 + 350 * 13 = 4557, and 39 columns give the 17245 bytes above.
    auto cell = [&](int c, int r) { return art.data() + 7 + (c * 34 + r) * 13; };
    art[6] = 1;  // frozen
    // A river hex between a stream hex (north) and a lake (south-east), a
    // road leaving it north-west, a terrain id beyond the table.
    cell(10, 10)[0] = kRiver;
    cell(10, 9)[0] = kStream;
    cell(11, 10)[0] = kLake;  // even column 10: south-east is (11, 10)
    // Direction d is kept in bit d + 1, so north-west, direction 5, is bit 6.
    cell(10, 10)[6] = 1u << (5 + 1);
    // Elevation is stored low byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    cell(10, 10)[4] = 0x2C;  // elevation 300
    cell(10, 10)[5] = 0x01;
    cell(10, 10)[7] = 1;
    cell(10, 10)[9] = 0x20;
    cell(20, 20)[0] = 200;
    TerrainMesh mesh;
    ASSERT_TRUE(TerrainMeshFromArtMap(art.data(), art.size(), mesh));
    EXPECT_TRUE(mesh.frozen);
    const MeshHex& h = mesh.At(10, 10);
    EXPECT_EQ(h.terrain, kRiver);
    // North is direction 0 and south-east is 2, giving bits 1 and 3. The lake counts as a
    // neighbour here although its own river bits stay empty.
    EXPECT_EQ(h.rivers, (1u << (0 + 1)) | (1u << (2 + 1)));
    EXPECT_EQ(h.roads, 1u << (5 + 1));
    EXPECT_EQ(h.elevation, 300);
    EXPECT_EQ(h.flags, kMeshFlagOccupy | kMeshFlagNamed);
    EXPECT_EQ(mesh.At(10, 9).rivers, 1u << (3 + 1));  // the stream runs on south into the river
    EXPECT_EQ(mesh.At(11, 10).rivers, 0);             // open water carries no channel
    EXPECT_EQ(mesh.At(20, 20).terrain, kClear);
    EXPECT_FALSE(TerrainMeshFromArtMap(art.data(), art.size() - 1, mesh));
}

TEST(TerrainMesh, TheDataKitWriterMakesTheFileTheEngineReads) {
    tfxkit::tempFolder_c folder;
    std::vector<uint8_t> art = rendrkit::SampleArtMapBytes();
    folder.Write("GameData/SampleArtMap.amp", std::string(art.begin(), art.end()));
    folder.Write("RendrArt/.keep", "");
    ASSERT_TRUE(WriteTerrainMeshFromArtMap(folder.File("GameData/SampleArtMap.amp").c_str(),
                                           folder.File("RendrArt/SampleMesh.NIF").c_str()));
    EXPECT_EQ(folder.Read("RendrArt/SampleMesh.NIF").size(), kMeshFileSize);
    TerrainMesh read;
    ASSERT_TRUE(ReadTerrainMesh(folder.File("rendrart/samplemesh.nif").c_str(), read));
    TerrainMesh expected = rendrkit::SampleMesh();
    // Comparing the encoded bytes covers the header and every stored hex in one check.
    EXPECT_EQ(EncodeTerrainMesh(read), EncodeTerrainMesh(expected));
    EXPECT_FALSE(WriteTerrainMeshFromArtMap(folder.File("GameData/Missing.amp").c_str(),
                                            folder.File("RendrArt/MissingMesh.NIF").c_str()));
    EXPECT_FALSE(folder.Exists("RendrArt/MissingMesh.NIF"));
}

}  // namespace
