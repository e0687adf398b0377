/*
 * Turns terrain meshes into checked binary files and back, and builds them from art-map files. An
 * art map passes through TerrainMeshFromArtMap, which copies each hex and then has LinkChannels
 * work out the river bits, and through EncodeTerrainMesh on its way to disk. Reading goes the
 * other way through DecodeTerrainMesh, which accepts only a buffer whose size, header and checksum
 * all match. All of these share one layout, column * kMeshRows + row, and skip the positions that
 * MeshHexOnMap rules out.
 */
#include "TFXRendrMesh.h"

#include "rendrBytes.h"
#include "rendrFile.h"
#include "win/fileutil.h"

namespace rendr {

namespace {

constexpr uint32_t kArtMapHeader = 7;
constexpr uint32_t kArtMapRecord = 13;
constexpr uint32_t kArtMapFileSize = kArtMapHeader + kMeshCells * kArtMapRecord;  // 17,245

// Neighbour offsets by direction for even and odd columns.
constexpr int kStepX[6] = {0, 1, 1, 0, -1, -1};
// Odd columns sit half a hex lower, so a sideways step changes the row differently in each. From
// (2, 5) direction 1 leads to (3, 4), and from (3, 4) direction 4 leads back to (2, 5). The
// opposite of d is always (d + 3) % 6, and both tables must keep that true.
constexpr int kStepYEven[6] = {-1, -1, 0, 1, 0, -1};
constexpr int kStepYOdd[6] = {-1, 0, 1, 1, 1, 0};

void LinkChannels(TerrainMesh& mesh);

}  // namespace

// Only the resulting hex is checked against the map, not the starting one. On false the outputs
// are left as they were, so callers must not read them.
bool MeshNeighbour(int column, int row, int direction, int& outColumn, int& outRow) {
    if (direction < 0 || direction > 5) return false;
    int c = column + kStepX[direction];
    int r = row + (column % 2 != 0 ? kStepYOdd[direction] : kStepYEven[direction]);
    if (!MeshHexOnMap(c, r)) return false;
    outColumn = c;
    outRow = r;
    return true;
}

bool IsChannelTerrain(int terrain) { return terrain == kRiver || terrain == kStream || terrain == kMajorRiver; }

bool IsOpenWaterTerrain(int terrain) { return terrain == kSea || terrain == kLake; }

namespace {

// Links every river, stream and major river hex to its neighbours of those
// kinds, and to one neighbour of open water, leaving out the third side of
// every triangle of linked hexes, so a river two hexes wide does not run in
// loops.
void LinkChannels(TerrainMesh& mesh) {
    auto linked = [&](int c, int r, int d) { return (mesh.At(c, r).rivers & (1u << (d + 1))) != 0; };
    // Whether one hex has a link that ends at the given other hex. Open water hexes are given no
    // bits of their own, so a link to the sea never counts as a side of a triangle.
    auto linkedTo = [&](int c, int r, int tc, int tr) {
        for (int d = 0; d < 6; ++d) {
            int nc, nr;
            if (linked(c, r, d) && MeshNeighbour(c, r, d, nc, nr) && nc == tc && nr == tr) return true;
        }
        return false;
    };
    for (int c = 0; c < kMeshColumns; ++c) {
        for (int r = 0; r < kMeshRows; ++r) {
            if (!MeshHexOnMap(c, r) || !IsChannelTerrain(mesh.At(c, r).terrain)) continue;
            bool toWater = false;
            for (int d = 0; d < 6; ++d) {
                int nc, nr;
                if (!MeshNeighbour(c, r, d, nc, nr)) continue;
                int t = mesh.At(nc, nr).terrain;
                if (IsOpenWaterTerrain(t)) {
                    // Only the first water neighbour, counted from direction 0 upwards, gets a
                    // link. The bit is set on the channel hex alone.
                    if (toWater) continue;
                    toWater = true;
                    mesh.At(c, r).rivers |= static_cast<uint8_t>(1u << (d + 1));
                    continue;
                }
                // Each pair is settled from the hex with the lower index. (2, 5) has index 73 and
                // (3, 4) has 106, so the pair is handled at (2, 5) and passed over when (3, 4)
                // looks back.
                if (!IsChannelTerrain(t) || nc * kMeshRows + nr < c * kMeshRows + r) continue;
                // Looks for a hex already linked to both ends. If (2, 4), (2, 5) and (3, 4) are
                // all river, (2, 4) links to the other two first; at (2, 5) the link to (3, 4)
                // would close the loop and is left out.
                bool triangle = false;
                for (int k = 0; k < 6 && !triangle; ++k) {
                    int mc, mr;
                    if (MeshNeighbour(c, r, k, mc, mr) && linked(c, r, k) && linkedTo(mc, mr, nc, nr)) triangle = true;
                }
                if (triangle) continue;
                mesh.At(c, r).rivers |= static_cast<uint8_t>(1u << (d + 1));
                // The same link seen from the other side: direction 1 sets bit 2 here and
                // direction 4, bit 5, on the neighbour.
                mesh.At(nc, nr).rivers |= static_cast<uint8_t>(1u << (((d + 3) % 6) + 1));
            }
        }
    }
}

}  // namespace

uint32_t Crc32(const uint8_t* bytes, size_t size) {
    static uint32_t table[256];
    // The table is filled once, on the first call, by the initialiser of this static, which the
    // language runs only once even when several threads arrive together.
    static bool made = [] {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)made;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeTerrainMesh(const TerrainMesh& mesh) {
    // Starting from zeros gives the unused header byte, the last two bytes of each record and the
    // records off the map their fixed value, so equal meshes encode to equal bytes.
    std::vector<uint8_t> bytes(kMeshFileSize, 0);
    uint8_t* p = bytes.data();
    p[0] = 'T';
    p[1] = 'F';
    p[2] = 'X';
    p[3] = 'M';
    PutU16(p + 4, kMeshVersion);
    PutU16(p + 6, kMeshColumns);
    PutU16(p + 8, kMeshRows);
    p[10] = mesh.frozen ? 1 : 0;
    PutU32(p + 12, kMeshCells);
    for (int c = 0; c < kMeshColumns; ++c) {
        for (int r = 0; r < kMeshRows; ++r) {
            if (!MeshHexOnMap(c, r)) continue;
            const MeshHex& h = mesh.At(c, r);
            // The hex at (2, 5) has index 2 * 34 + 5 = 73, so its record starts at byte 16 + 73 *
            // 8 = 600.
            uint8_t* q = p + kMeshHeaderSize + (c * kMeshRows + r) * kMeshRecordSize;
            q[0] = h.terrain;
            // The mask 0x7E keeps bits 1 to 6, one for each direction.
            q[1] = h.roads & 0x7E;
            q[2] = h.rivers & 0x7E;
            q[3] = h.flags & (kMeshFlagOccupy | kMeshFlagNamed);
            PutU16(q + 4, static_cast<uint16_t>(h.elevation));
        }
    }
    // Must come last, as it covers every byte written above.
    PutU32(p + kMeshFileSize - 4, Crc32(p, kMeshFileSize - 4));
    return bytes;
}

bool DecodeTerrainMesh(const uint8_t* bytes, size_t size, TerrainMesh& out) {
    // The exact size is settled first, so every fixed offset read below lies inside the buffer.
    if (!bytes || size != kMeshFileSize) return false;
    if (bytes[0] != 'T' || bytes[1] != 'F' || bytes[2] != 'X' || bytes[3] != 'M') return false;
    if (GetU16(bytes + 4) != kMeshVersion || GetU16(bytes + 6) != kMeshColumns || GetU16(bytes + 8) != kMeshRows ||
        bytes[10] > 1 || GetU32(bytes + 12) != kMeshCells)
        return false;
    if (GetU32(bytes + kMeshFileSize - 4) != Crc32(bytes, kMeshFileSize - 4)) return false;
    // Decoded into a local and copied out at the end, so a refusal never leaves out half filled.
    TerrainMesh mesh;
    mesh.frozen = bytes[10] == 1;
    for (int c = 0; c < kMeshColumns; ++c) {
        for (int r = 0; r < kMeshRows; ++r) {
            MeshHex& h = mesh.At(c, r);
            if (!MeshHexOnMap(c, r)) continue;
            const uint8_t* q = bytes + kMeshHeaderSize + (c * kMeshRows + r) * kMeshRecordSize;
            h.terrain = q[0];
            h.roads = q[1] & 0x7E;
            h.rivers = q[2] & 0x7E;
            h.flags = q[3] & (kMeshFlagOccupy | kMeshFlagNamed);
            h.elevation = static_cast<int16_t>(GetU16(q + 4));
        }
    }
    out = mesh;
    return true;
}

bool TerrainMeshFromArtMap(const uint8_t* bytes, size_t size, TerrainMesh& out) {
    if (!bytes || size != kArtMapFileSize) return false;
    TerrainMesh mesh;
    mesh.frozen = bytes[6] == 1;
    for (int c = 0; c < kMeshColumns; ++c) {
        for (int r = 0; r < kMeshRows; ++r) {
            if (!MeshHexOnMap(c, r)) continue;
            const uint8_t* q = bytes + kArtMapHeader + (c * kMeshRows + r) * kArtMapRecord;
            uint32_t terrain = GetU32(q);
            MeshHex& h = mesh.At(c, r);
            // Compared at full width before narrowing: an id of 263 becomes clear here, where a
            // plain cast to one byte would turn it into 7, a river.
            h.terrain = static_cast<uint8_t>(terrain < kTerrainKinds ? terrain : static_cast<uint32_t>(kClear));
            h.elevation = static_cast<int16_t>(GetU16(q + 4));
            h.roads = q[6] & 0x7E;
            h.flags =
                static_cast<uint8_t>((q[7] == 1 ? kMeshFlagOccupy : 0) | (GetU32(q + 9) != 0 ? kMeshFlagNamed : 0));
        }
    }
    // Needs the terrain of the whole map, since links look ahead to later columns, and river bits
    // that are still zero, since it only adds bits.
    LinkChannels(mesh);
    out = mesh;
    return true;
}

bool WriteTerrainMesh(const char* path, const TerrainMesh& mesh) {
    if (!path) return false;
    std::vector<uint8_t> bytes = EncodeTerrainMesh(mesh);
    return WriteFileSafely(path, bytes.data(), bytes.size());
}

bool WriteTerrainMeshFromArtMap(const char* artMapPath, const char* meshPath) {
    if (!artMapPath || !meshPath) return false;
    std::vector<uint8_t> bytes;
    TerrainMesh mesh;
    if (!ReadWholeFile(artMapPath, kArtMapFileSize + 1, bytes)) return false;
    // The mesh file is not touched until the art map has been read and converted, so a bad art map
    // leaves an existing mesh as it was.
    if (!TerrainMeshFromArtMap(bytes.data(), bytes.size(), mesh)) return false;
    return WriteTerrainMesh(meshPath, mesh);
}

bool ReadTerrainMesh(const char* path, TerrainMesh& out) {
    if (!path) return false;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, kMeshFileSize + 1, bytes)) return false;
    return DecodeTerrainMesh(bytes.data(), bytes.size(), out);
}

}  // namespace rendr
