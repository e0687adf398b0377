// The terrain mesh file of the battlefield view ("<art name>Mesh.NIF" in the
// program's RendrArt folder): what the view draws of each hex of one 39 x 34
// map. The render engine reads it in LoadTerrainMesh; the sample data kit
// writes it for every map with WriteTerrainMesh, usually straight from the
// map's art-map file with WriteTerrainMeshFromArtMap.
//
// File layout, little-endian, 10,628 bytes:
//
//   offset  size  field
//        0     4  magic "TFXM"
//        4     2  version, 1
//        6     2  columns, 39
//        8     2  rows, 34
//       10     1  frozen: 1 when the map's ground is frozen (winter colours)
//       11     1  0
//       12     4  number of hex records, 1326
//       16  8 x 1326  hex records, column by column: for column 0..38, for
//                  row 0..33 (row 33 of an odd column is off the map; its
//                  record is written as zeros and never read)
//    10620     4  CRC-32 (the zlib polynomial) of every byte before it
//
//   hex record (8 bytes):
//        0     1  terrain id 0..21 (the art map's terrain)
//        1     1  roads: bit d + 1 set when a road leaves the hex in
//                  direction d (0 N, 1 NE, 2 SE, 3 S, 4 SW, 5 NW), as the art
//                  map stores them
//        2     1  rivers: bit d + 1 set when the water of a river, stream or
//                  major river hex runs on to the neighbour in direction d
//        3     1  flags: bit 0 a place worth occupying, bit 1 a named place
//        4     2  elevation, signed, metres (the art map's elevation)
//        6     2  0
//
// How the view draws each terrain id (the names are only this file's):
//   0 clear, 1 city, 2 airfield, 3 forest, 4 rough ground, 5 swamp, 6 sea,
//   7 river, 8 fortified line, 9 village, 10 stream, 11 lake, 12 major river,
//   13 scrub, 14 mountain, 15 marsh, 16 hedgerows, 17 cliffs, 18 beyond the
//   map, 19 woods, 20 wooded hills, 21 pine forest. Ids above 21 draw as clear.
//   Rivers, streams and major rivers are land hexes with their channel drawn
//   through them along their river bits; sea and lake hexes are water.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rendr {

inline constexpr int kMeshColumns = 39;
inline constexpr int kMeshRows = 34;
inline constexpr int kMeshCells = kMeshColumns * kMeshRows;  // 1326
inline constexpr uint32_t kMeshHeaderSize = 16;
inline constexpr uint32_t kMeshRecordSize = 8;
inline constexpr uint32_t kMeshFileSize = kMeshHeaderSize + kMeshCells * kMeshRecordSize + 4;  // 10,628
inline constexpr uint16_t kMeshVersion = 1;
inline constexpr int kTerrainKinds = 22;

// Terrain ids as the view reads them.
enum MeshTerrain : uint8_t {
    kClear = 0,
    kCity = 1,
    kAirfield = 2,
    kForest = 3,
    kRough = 4,
    kSwamp = 5,
    kSea = 6,
    kRiver = 7,
    kFortified = 8,
    kVillage = 9,
    kStream = 10,
    kLake = 11,
    kMajorRiver = 12,
    kScrub = 13,
    kMountain = 14,
    kMarsh = 15,
    kHedgerows = 16,
    kCliffs = 17,
    kBeyond = 18,
    kWoods = 19,
    kWoodedHills = 20,
    kPineForest = 21,
};

inline constexpr uint8_t kMeshFlagOccupy = 1;
inline constexpr uint8_t kMeshFlagNamed = 2;

struct MeshHex {
    uint8_t terrain = 0;
    uint8_t roads = 0;   // bit d + 1: a road toward direction d
    uint8_t rivers = 0;  // bit d + 1: water running on toward direction d
    uint8_t flags = 0;
    int16_t elevation = 0;
};

struct TerrainMesh {
    bool frozen = false;
    MeshHex hexes[kMeshCells];  // the hex of (column, row) at column * 34 + row

    MeshHex& At(int column, int row) { return hexes[column * kMeshRows + row]; }
    const MeshHex& At(int column, int row) const { return hexes[column * kMeshRows + row]; }
};

// Whether a hex lies on the map (odd columns have rows 0..32).
inline bool MeshHexOnMap(int column, int row) {
    return column >= 0 && column < kMeshColumns && row >= 0 && row < (column % 2 != 0 ? kMeshRows - 1 : kMeshRows);
}

// The neighbour of a hex in direction d (0 N .. 5 NW); false when it is off
// the map or d is not a direction.
bool MeshNeighbour(int column, int row, int direction, int& outColumn, int& outRow);

// Whether water runs through a hex of this terrain in a channel (river,
// stream, major river) or fills it (sea, lake).
bool IsChannelTerrain(int terrain);
bool IsOpenWaterTerrain(int terrain);

// The file's bytes for a mesh, and back. Reading refuses (false, out
// untouched) a buffer of the wrong size, magic, version, shape or checksum;
// it reads nothing beyond size.
std::vector<uint8_t> EncodeTerrainMesh(const TerrainMesh& mesh);
bool DecodeTerrainMesh(const uint8_t* bytes, size_t size, TerrainMesh& out);

// The mesh of an art-map file's bytes (17,245 bytes: map index, width,
// height, frozen flag, then 1326 13-byte hex records column by column:
// terrain u32, elevation i16, road u8, occupy u8, spare u8, name id u32).
// The river bits are worked out here: a river, stream or major river hex
// runs on to every neighbouring hex that is one of those or open water.
// False, out untouched, for a buffer of another size.
bool TerrainMeshFromArtMap(const uint8_t* bytes, size_t size, TerrainMesh& out);

// Writes the mesh file whole (a temporary file renamed over the old one), so
// a failed write never leaves half a file. False when it cannot be written.
bool WriteTerrainMesh(const char* path, const TerrainMesh& mesh);
// Reads an art-map file and writes its mesh file: what the data kit calls
// for each map ("...GameData/<art>ArtMap.amp" -> "...RendrArt/<art>Mesh.NIF").
bool WriteTerrainMeshFromArtMap(const char* artMapPath, const char* meshPath);
// Reads and decodes a mesh file (at most its size is read).
bool ReadTerrainMesh(const char* path, TerrainMesh& out);

// CRC-32 (the zlib polynomial, reflected, initial and final xor 0xFFFFFFFF).
uint32_t Crc32(const uint8_t* bytes, size_t size);

}  // namespace rendr
