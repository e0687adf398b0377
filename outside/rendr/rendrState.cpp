// The engine's part of a saved game: 4,780 bytes, always, so a multiplayer
// save keeps its fixed size. It holds the view (camera, zoom, switches, sky,
// pace) and the marks of every hex; the units are placed again by the
// program when the game is loaded. LoadState only reads and checks it;
// RestoreSavedView, called once the units stand, puts it in force.
//
// Layout, little-endian:
//      0   4  "TFXV"
//      4   4  version 1
//      8   4  size 4780
//     12   8  camera column (IEEE double, hex units: the view's middle)
//     20   8  camera row
//     28   4  zoom 1..3
//     32   4  switches: bit 0 strategic view, 1 low detail, 2 visibility
//               suppression (flyover), 3 season swapped, 4 a highlight shown
//     36   4  sky 0..3
//     40   4  movement steps 0..1000
//     44   8  column the flyover began at
//     52   8  row the flyover began at
//     60   4  0
//     64  3978  hex marks, 3 bytes per hex column by column (row 33 of an
//               odd column zero): highlight bits (marker bits >> 27); key
//               type + 1 (low nibble) and exit edge + 1 (high nibble), 0 for
//               none; the holder: 0 none, else 0x80 | colour << 3 | country
//   4042  734  0
//   4776   4  CRC-32 of the bytes before
#include <cmath>
#include <cstring>

#include "fileHandle.h"
#include "rendrBytes.h"
#include "rendrEngine.h"
#include "win/winapi.h"

namespace rendr {

namespace {

constexpr uint32_t kStateVersion = 1;
constexpr uint32_t kCellsAt = 64;
constexpr uint32_t kCrcAt = kStateSize - 4;

void PutDouble(uint8_t* p, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    PutU32(p, static_cast<uint32_t>(bits));
    PutU32(p + 4, static_cast<uint32_t>(bits >> 32));
}
double GetDouble(const uint8_t* p) {
    uint64_t bits = GetU32(p) | (static_cast<uint64_t>(GetU32(p + 4)) << 32);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

bool Place(double v) { return std::isfinite(v) && v > -8 && v < 48; }

}  // namespace

std::vector<uint8_t> RendrEngine::EncodeState() const {
    std::vector<uint8_t> bytes(kStateSize, 0);
    uint8_t* p = bytes.data();
    std::memcpy(p, "TFXV", 4);
    PutU32(p + 4, kStateVersion);
    PutU32(p + 8, kStateSize);
    double u = m_gliding ? m_glideToU : m_camU, v = m_gliding ? m_glideToV : m_camV;
    PutDouble(p + 12, u);
    PutDouble(p + 20, v);
    PutU32(p + 28, static_cast<uint32_t>(m_zoom));
    PutU32(p + 32, (m_strategic ? 1u : 0u) | (m_lowDetail ? 2u : 0u) | (m_suppressed ? 4u : 0u) |
                       (m_seasonSwapped ? 8u : 0u) | (m_scene.highlightShown ? 16u : 0u));
    PutU32(p + 36, m_sky);
    PutU32(p + 40, m_steps);
    PutDouble(p + 44, m_flyStartU);
    PutDouble(p + 52, m_flyStartV);
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r) {
            if (!MeshHexOnMap(c, r)) continue;
            const HexMarks& mk = m_scene.hexes[HexIndex(c, r)];
            uint8_t* q = p + kCellsAt + HexIndex(c, r) * 3;
            q[0] = mk.highlight & 0x1F;
            q[1] = static_cast<uint8_t>((mk.keyType + 1) | ((mk.exitEdge + 1) << 4));
            q[2] = mk.ownerCountry == kNoMark
                       ? 0
                       : static_cast<uint8_t>(0x80 | ((mk.ownerColour & 3) << 3) | mk.ownerCountry);
        }
    PutU32(p + kCrcAt, Crc32(p, kCrcAt));
    return bytes;
}

bool RendrEngine::DecodeState(const uint8_t* p, size_t size) {
    auto refuse = [](const std::string& why) {
        DebugLine("LoadState refused: " + why);
        return false;
    };
    if (!p || size != kStateSize) return refuse("the state is " + std::to_string(size) + " bytes, not 4780");
    if (std::memcmp(p, "TFXV", 4) != 0 || GetU32(p + 4) != kStateVersion || GetU32(p + 8) != kStateSize)
        return refuse("not a view state of this engine");
    if (GetU32(p + kCrcAt) != Crc32(p, kCrcAt)) return refuse("its checksum does not match");
    uint32_t zoom = GetU32(p + 28), flags = GetU32(p + 32), sky = GetU32(p + 36), steps = GetU32(p + 40);
    if (zoom < kZoomFar || zoom > kZoomClose || (flags & ~0x1Fu) || sky > 3 || steps > 1000 ||
        !Place(GetDouble(p + 12)) || !Place(GetDouble(p + 20)) || !Place(GetDouble(p + 44)) ||
        !Place(GetDouble(p + 52)))
        return refuse("a view value is out of range");
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r) {
            const uint8_t* q = p + kCellsAt + HexIndex(c, r) * 3;
            bool bad = q[0] > 0x1F || (q[1] & 15) > 4 || (q[1] >> 4) > 4 ||
                       (q[2] != 0 && (!(q[2] & 0x80) || (q[2] & 0x60) || (q[2] & 7) > 5));
            if (!MeshHexOnMap(c, r)) bad = q[0] || q[1] || q[2];
            if (bad)
                return refuse("the marks of hex " + std::to_string(c) + "," + std::to_string(r) + " are out of range");
        }
    return true;
}

void RendrEngine::ApplyState(const uint8_t* p) {
    m_strategic = false;
    uint32_t flags = GetU32(p + 32);
    SetZoom(static_cast<int>(GetU32(p + 28)));
    m_camU = GetDouble(p + 12);
    m_camV = GetDouble(p + 20);
    m_gliding = false;
    m_strategic = (flags & 1) != 0;
    bool lowDetail = (flags & 2) != 0, seasonSwapped = (flags & 8) != 0;
    uint32_t sky = GetU32(p + 36);
    if (lowDetail != m_lowDetail || seasonSwapped != m_seasonSwapped || sky != m_sky) {
        m_lowDetail = lowDetail;
        m_seasonSwapped = seasonSwapped;
        m_sky = sky;
        StyleChanged();
    }
    m_suppressed = (flags & 4) != 0;
    m_steps = GetU32(p + 40);
    m_flyStartU = GetDouble(p + 44);
    m_flyStartV = GetDouble(p + 52);
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r) {
            const uint8_t* q = p + kCellsAt + HexIndex(c, r) * 3;
            HexMarks& mk = m_scene.hexes[HexIndex(c, r)];
            mk.highlight = q[0];
            mk.keyType = static_cast<int8_t>((q[1] & 15) - 1);
            mk.exitEdge = static_cast<int8_t>((q[1] >> 4) - 1);
            mk.ownerCountry = q[2] ? static_cast<int8_t>(q[2] & 7) : kNoMark;
            mk.ownerColour = q[2] ? static_cast<int8_t>((q[2] >> 3) & 3) : 0;
        }
    m_scene.highlightShown = (flags & 16) != 0;
    ++m_scene.marksVersion;
    ClampCamera();
}

bool RendrEngine::SaveState(HANDLE file) {
    std::lock_guard<std::mutex> guard(m_lock);
    fileHandle_c* f = AsFileHandle(file);
    if (!f) {
        DebugLine("SaveState refused: no file");
        return false;
    }
    std::vector<uint8_t> bytes = EncodeState();
    return f->WriteBytes(bytes.data(), kStateSize) == kStateSize;
}

bool RendrEngine::LoadState(HANDLE file) {
    std::lock_guard<std::mutex> guard(m_lock);
    fileHandle_c* f = AsFileHandle(file);
    if (!f) {
        DebugLine("LoadState refused: no file");
        return false;
    }
    std::vector<uint8_t> bytes(kStateSize);
    uint32_t got = f->ReadBytes(bytes.data(), kStateSize);
    if (got != kStateSize) {
        DebugLine("LoadState refused: the save ends " + std::to_string(got) + " bytes into the view state");
        return false;
    }
    if (!DecodeState(bytes.data(), bytes.size())) return false;
    m_pendingState = std::move(bytes);
    return true;
}

void RendrEngine::RestoreSavedView() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_pendingState.size() != kStateSize) {
        DebugLine("RestoreSavedView: no saved view was read; the view stays as it is");
        return;
    }
    FinishAll();
    ApplyState(m_pendingState.data());
    m_pendingState.clear();
}

}  // namespace rendr
