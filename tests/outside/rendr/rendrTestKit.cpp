/*
 * Turns 5-6-5 pictures into PNG files and back, builds a fixed sample map and equipment table in
 * memory, and copies DirectDraw surfaces into pictures. The picture half meets in
 * CompareWithGolden, which reads the stored PNG, counts differing pixels and writes the picture
 * and a marked copy when they disagree. The map half paints an ArtMap in BuildSample, lays it out
 * as bytes in SampleArtMapBytes and has SampleMesh parse those same bytes, so mesh and file
 * describe one map. Nothing is random, so each run gives the same map.
 */
#include "rendrTestKit.h"

#include <zlib.h>

#include <cstring>

#include "ddraw/ddraw.h"
#include "renderCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace rendrkit {

namespace {

// PNG stores its numbers with the highest byte first, whatever the machine's own order.
void Put32Be(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t Get32Be(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The length counts the data alone, while the checksum covers type and data, so start is taken
// after the length is written. The type must hold at least four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32Be(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uint32_t crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32Be(out, crc);
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height)
        return false;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(picture.height) * (picture.width * 3 + 1));
    for (int y = 0; y < picture.height; ++y) {
        // Each PNG row begins with a filter byte, here 0 for no filter, which is why a row takes
        // width * 3 + 1 bytes.
        raw.push_back(0);
        for (int x = 0; x < picture.width; ++x) {
            uint16_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            int r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            // The top bits are repeated in the low ones so that full brightness stays full: 31
            // becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132. The original bits stay on top,
            // so ReadPng's shifts recover them exactly.
            raw.push_back(static_cast<uint8_t>((r << 3) | (r >> 2)));
            raw.push_back(static_cast<uint8_t>((g << 2) | (g >> 4)));
            raw.push_back(static_cast<uint8_t>((b << 3) | (b >> 2)));
        }
    }
    // compressBound gives room for the worst case; compress2 then replaces packedSize with the
    // length really used, and the buffer is cut to it.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    Put32Be(header, static_cast<uint32_t>(picture.width));
    Put32Be(header, static_cast<uint32_t>(picture.height));
    // Bit depth 8, colour type 2 (RGB), then the standard compression and filter methods and no
    // interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

// Fills a local picture and moves it to out at the very end, so a failed read leaves the caller's
// picture as it was.
bool ReadPng(const std::string& path, Picture& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 8 bytes of signature and 25 of header chunk (length 4, type 4, data 13, checksum 4) are the
    // least a file can hold.
    if (file.size() < 8 + 25 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G') return false;
    size_t at = 8;
    int width = 0, height = 0;
    std::vector<uint8_t> packed;
    // The 12 bytes are a chunk's length, type and checksum. Testing for them here also keeps the
    // subtraction in the length check below from wrapping round.
    while (at + 12 <= file.size()) {
        uint32_t len = Get32Be(file.data() + at);
        if (len > file.size() - at - 12) return false;
        std::string type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        const uint8_t* data = file.data() + at + 8;
        if (type == "IHDR") {
            // The length is tested first because the other tests read up to data[12].
            if (len != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return false;
            width = static_cast<int>(Get32Be(data));
            height = static_cast<int>(Get32Be(data + 4));
        } else if (type == "IDAT") {
            // PNG allows the compressed stream to be split over several IDAT chunks, so they are
            // joined before unpacking.
            packed.insert(packed.end(), data, data + len);
        }
        at += 12 + len;
    }
    // Also catches a file with no IHDR, whose sizes are still 0, and sizes that turn negative in
    // the cast. The upper limit bounds the buffer allocated next to about 201 MB.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
    uLongf rawSize = static_cast<uLongf>(height) * (width * 3 + 1);
    std::vector<uint8_t> raw(rawSize);
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return false;
    Picture pic;
    pic.width = width;
    pic.height = height;
    pic.pixels.resize(static_cast<size_t>(width) * height);
    const size_t stride = static_cast<size_t>(width) * 3 + 1;
    // PNG treats the row above the first as all zero, so prev starts that way.
    std::vector<uint8_t> prev(stride - 1, 0), cur(stride - 1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = raw.data() + y * stride;
        int filter = row[0];
        for (size_t i = 0; i < stride - 1; ++i) {
            // Filters work on bytes, and a pixel is three of them: a is the same channel of the
            // pixel to the left, b the one above, c the one above left. Outside the picture they
            // count as 0.
            int a = i >= 3 ? cur[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
            int v = row[i + 1];
            switch (filter) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: {
                // The Paeth filter takes the neighbour nearest to a + b - c, with ties going to a,
                // then b. With a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6,
                // so b is added.
                int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                v += (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default: return false;
            }
            // The sum may pass 255; the cast keeps it modulo 256, as the filters require.
            cur[i] = static_cast<uint8_t>(v);
        }
        for (int x = 0; x < width; ++x) {
            int r = cur[x * 3], g = cur[x * 3 + 1], b = cur[x * 3 + 2];
            pic.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        }
        // The finished row becomes the one above; cur is wholly overwritten in the next round, so
        // its old contents do no harm.
        prev.swap(cur);
    }
    out = std::move(pic);
    return true;
}

// Pictures of different sizes give a count larger than both pixel totals together, so they can't
// pass as equal, and marked is then left untouched.
int CountDifferences(const Picture& a, const Picture& b, Picture* marked) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height + 1;
    int count = 0;
    if (marked) {
        *marked = a;
    }
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        bool differs = a.pixels[i] != b.pixels[i];
        count += differs ? 1 : 0;
        // Differing pixels turn pure red, the rest go to half brightness. The mask clears the bits
        // that the shift pushes from one channel into the next: 0xFFFF becomes 0x7BEF.
        if (marked) marked->pixels[i] = differs ? 0xF800 : static_cast<uint16_t>((a.pixels[i] >> 1) & 0x7BEF);
    }
    return count;
}

// ---- The sample map ------------------------------------------------------------

namespace {

using namespace rendr;

// One hex of the sample before it is laid out as bytes. Bit d + 1 of road means a road leaves in
// direction d; bit 0 is not set here.
struct ArtCell {
    uint32_t terrain = kClear;
    int16_t elevation = 0;
    uint8_t road = 0;
    uint8_t occupy = 0;
    uint32_t name = 0;
};

struct ArtMap {
    ArtCell cells[kMeshColumns][kMeshRows];
};

// Hex distance in doubled coordinates.
int Distance(int c1, int r1, int c2, int r2) {
    // Odd columns sit half a row further along, so doubling the rows makes every position whole.
    // From (10, 10) to (11, 9) gives 20 and 19, distance 1; from (10, 10) to (10, 12) gives dx 0,
    // dy 4, distance 2.
    int y1 = 2 * r1 + (c1 & 1), y2 = 2 * r2 + (c2 & 1);
    int dx = std::abs(c2 - c1), dy = std::abs(y2 - y1);
    return dy < dx ? dx : dx + (dy - dx) / 2;
}

// Walks from one hex to another a neighbour at a time, calling step for each
// pair of hexes passed (with the direction taken).
template <class F>
void Walk(int c, int r, int tc, int tr, F&& step) {
    // The guard ends the walk after 200 steps even if the target is not reached, for instance
    // because it lies off the map.
    for (int guard = 0; guard < 200 && (c != tc || r != tr); ++guard) {
        int best = -1, bc = c, br = r, bestDist = 1 << 20;
        for (int d = 0; d < 6; ++d) {
            int nc, nr;
            if (!MeshNeighbour(c, r, d, nc, nr)) continue;
            int dist = Distance(nc, nr, tc, tr);
            // The strict comparison lets the lowest direction win a tie, so the same end points
            // give the same path.
            if (dist < bestDist) {
                bestDist = dist;
                best = d;
                bc = nc;
                br = nr;
            }
        }
        if (best < 0) return;
        step(c, r, best, bc, br);
        c = bc;
        r = br;
    }
}

// Both hexes of a step are marked, so the road joins across their shared edge. Opposite directions
// are three apart: a step in direction 4 sets 0x20 in the hex left and, as (4 + 3) % 6 is 1, 0x04
// in the hex entered.
void Road(ArtMap& m, const std::vector<std::pair<int, int>>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i)
        Walk(points[i].first, points[i].second, points[i + 1].first, points[i + 1].second,
             [&](int c, int r, int d, int nc, int nr) {
                 m.cells[c][r].road |= static_cast<uint8_t>(1u << (d + 1));
                 m.cells[nc][nr].road |= static_cast<uint8_t>(1u << (((d + 3) % 6) + 1));
             });
}

// Walk reports only the hexes entered, so the first one is painted separately; points must
// therefore not be empty.
void Water(ArtMap& m, uint32_t terrain, const std::vector<std::pair<int, int>>& points) {
    m.cells[points[0].first][points[0].second].terrain = terrain;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        Walk(points[i].first, points[i].second, points[i + 1].first, points[i + 1].second,
             [&](int, int, int, int nc, int nr) { m.cells[nc][nr].terrain = terrain; });
}

// The radius is in hex steps, so 1 covers a hex and its six neighbours. Cells that are not on the
// map keep their terrain.
void Blob(ArtMap& m, uint32_t terrain, int c0, int r0, double radius) {
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r)
            if (MeshHexOnMap(c, r) && Distance(c, r, c0, r0) <= radius) m.cells[c][r].terrain = terrain;
}

// A smooth hill, 1 at the centre and 0 from the radius outwards; halfway out d2 is 0.25 and the
// height 0.5625. 0.866 is the column spacing of regular hexes one row high.
double Bump(int c, int r, double c0, double r0, double radius) {
    double dx = (c - c0) * 0.866, dy = (r + (c & 1) * 0.5) - r0;
    double d2 = (dx * dx + dy * dy) / (radius * radius);
    return d2 >= 1 ? 0 : (1 - d2) * (1 - d2);
}

// Order matters: later terrain overwrites earlier, so rivers cut through the woods and hills
// painted before them. Roads set only their own bits and leave the terrain alone.
ArtMap BuildSample() {
    ArtMap m;
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r) {
            double e = 420 * Bump(c, r, 30, 11, 8) + 300 * Bump(c, r, 33, 25, 6) + 120 * Bump(c, r, 8, 7, 6) +
                       30 * std::sin(c * 0.7) * std::cos(r * 0.5);
            // The sine ripple dips below zero away from the hills; such ground is set level at 0.
            m.cells[c][r].elevation = static_cast<int16_t>(std::lround(e > 0 ? e : 0));
        }
    Blob(m, kSea, 0, 28, 4);
    Blob(m, kSea, 0, 22, 2);
    Blob(m, kBeyond, 0, 0, 1);
    Blob(m, kLake, 9, 25, 1);
    Blob(m, kForest, 20, 19, 2);
    Blob(m, kWoods, 6, 8, 2);
    Blob(m, kPineForest, 34, 4, 2);
    Blob(m, kWoodedHills, 29, 11, 2);
    Blob(m, kMountain, 33, 25, 1);
    Blob(m, kRough, 27, 29, 1);
    Blob(m, kScrub, 4, 14, 1);
    Blob(m, kHedgerows, 11, 19, 1);
    Blob(m, kHedgerows, 13, 20, 1);
    Blob(m, kSwamp, 12, 25, 1);
    Blob(m, kMarsh, 6, 26, 1);
    for (int r = 7; r <= 11; ++r) m.cells[23][r].terrain = kFortified;
    m.cells[31][24].terrain = kCliffs;
    m.cells[31][23].terrain = kCliffs;
    m.cells[18][12].terrain = kCity;
    m.cells[18][13].terrain = kCity;
    m.cells[19][13].terrain = kCity;
    m.cells[17][13].terrain = kCity;
    m.cells[8][15].terrain = kVillage;
    m.cells[25][22].terrain = kVillage;
    m.cells[12][5].terrain = kVillage;
    m.cells[24][15].terrain = kAirfield;
    Water(m, kRiver, {{14, 0}, {15, 6}, {14, 12}, {16, 18}, {15, 24}, {16, 29}});
    Water(m, kStream, {{25, 5}, {20, 9}, {16, 10}});
    Water(m, kMajorRiver, {{16, 30}, {10, 31}, {4, 31}});
    // Has to follow the last terrain change, or water painted over a hill would keep the hill's
    // height.
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r)
            if (IsOpenWaterTerrain(static_cast<int>(m.cells[c][r].terrain))) m.cells[c][r].elevation = 0;
    Road(m, {{0, 14}, {8, 15}, {13, 13}, {18, 13}, {24, 15}, {25, 22}, {30, 30}, {38, 31}});
    Road(m, {{18, 12}, {12, 5}, {12, 0}});
    Road(m, {{18, 13}, {20, 24}, {16, 33}});
    m.cells[18][12].occupy = 1;
    m.cells[8][15].occupy = 1;
    m.cells[18][12].name = 0x27000020;
    return m;
}

}  // namespace

std::vector<uint8_t> SampleArtMapBytes() {
    ArtMap m = BuildSample();
    std::vector<uint8_t> bytes(7 + 13 * kMeshCells, 0);
    bytes[0] = 1;
    bytes[2] = kMeshColumns;
    bytes[4] = kMeshRows;
    bytes[6] = 0;
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r) {
            // Cells run column by column, 13 bytes each after the 7 of the header, including cells
            // off the map. Hex (18, 12) is cell 18 * 34 + 12 = 624 and starts at byte 8119. Byte 8
            // of a cell stays 0.
            uint8_t* q = bytes.data() + 7 + (c * kMeshRows + r) * 13;
            const ArtCell& cell = m.cells[c][r];
            renderBytes::PutU32(q, cell.terrain);
            q[4] = static_cast<uint8_t>(cell.elevation);
            q[5] = static_cast<uint8_t>(static_cast<uint16_t>(cell.elevation) >> 8);
            q[6] = cell.road;
            q[7] = cell.occupy;
            renderBytes::PutU32(q + 9, cell.name);
        }
    return bytes;
}

rendr::TerrainMesh SampleMesh() {
    std::vector<uint8_t> bytes = SampleArtMapBytes();
    rendr::TerrainMesh mesh;
    TerrainMeshFromArtMap(bytes.data(), bytes.size(), mesh);
    return mesh;
}

// Record 0 stays blank, as numbering starts at 1. Attack follows the number but defence the class:
// number 15 is class 4 with 38 in byte 18, 19 in byte 19 and 16 in byte 21.
std::vector<uint8_t> SampleEquipmentBytes() {
    std::vector<uint8_t> bytes(20 * 64, 0);
    for (int n = 1; n < 20; ++n) {
        uint8_t* r = bytes.data() + n * 64;
        int cls = n <= 11 ? n : n - 11;
        r[0] = 1;
        r[12] = static_cast<uint8_t>(cls);
        r[18] = static_cast<uint8_t>((n + 4) * 2);
        r[19] = static_cast<uint8_t>(n + 4);
        r[21] = static_cast<uint8_t>((12 - cls) * 2);
        r[40] = static_cast<uint8_t>(n % 7 + 3);
    }
    return bytes;
}

// The caller owns the surface returned and must release it. No pixel format is asked for, so
// DirectDraw chooses it, and the 16-bit key relies on a 16-bit one.
IDirectDrawSurface4* MakeImageSurface(IDirectDraw4* dd, int width, int height, uint16_t key) {
    if (!dd) return nullptr;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface4* s = nullptr;
    if (dd->CreateSurface(&desc, &s, nullptr) != DD_OK) return nullptr;
    // Low and high ends are equal, so exactly one colour is transparent.
    DDCOLORKEY ck{key, key};
    s->SetColorKey(DDCKEY_SRCBLT, &ck);
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = key;
    s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx);
    return s;
}

// Expects 16-bit pixels, and sets out only once the copy is complete.
bool ReadSurface(IDirectDrawSurface4* surface, Picture& out) {
    if (!surface) return false;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return false;
    Picture p;
    p.width = static_cast<int>(desc.dwWidth);
    p.height = static_cast<int>(desc.dwHeight);
    p.pixels.resize(static_cast<size_t>(p.width) * p.height);
    // Rows are copied one at a time because lPitch, the distance between rows in the surface, may
    // be larger than width * 2.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.pixels.data() + static_cast<size_t>(y) * p.width,
                    static_cast<const uint8_t*>(desc.lpSurface) + static_cast<size_t>(y) * desc.lPitch,
                    static_cast<size_t>(p.width) * 2);
    surface->Unlock(nullptr);
    out = std::move(p);
    return true;
}

// ---- Golden images ---------------------------------------------------------------

std::string GoldenFolder() { return std::string(TFX_RENDR_GOLDEN_DIR); }

bool UpdatingGolden() {
    const char* v = std::getenv("TFX_UPDATE_GOLDEN");
    return v && v[0] == '1';
}

// A missing or unreadable golden image counts as a failure, not as a reason to create one. In an
// updating run nothing is compared, so only a failed write is reported.
std::string CompareWithGolden(const std::string& name, const Picture& picture) {
    std::string path = GoldenFolder() + "/" + name + ".png";
    if (UpdatingGolden()) return WritePng(path, picture) ? std::string() : "cannot write " + path;
    Picture golden;
    if (!ReadPng(path, golden)) return "no golden image " + path + " (run with TFX_UPDATE_GOLDEN=1 to make it)";
    Picture marked;
    int differences = CountDifferences(picture, golden, &marked);
    if (differences == 0) return std::string();
    std::string actual = name + ".actual.png", diff = name + ".diff.png";
    WritePng(actual, picture);
    // marked is filled only when the sizes agree; otherwise its width is still 0 and there is no
    // map to write.
    if (marked.width == picture.width) WritePng(diff, marked);
    return std::to_string(differences) + " pixels differ from " + path + "; wrote " + actual + " and " + diff;
}

}  // namespace rendrkit
