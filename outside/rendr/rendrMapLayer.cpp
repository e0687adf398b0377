/*
 * Paints the map in square tiles on demand and hands out runs of their pixels. A tile has two
 * layers: terrain, shared across the process through a locked store, and a marked copy owned by
 * one MapLayer. Row and Prepare go through Get, which paints whichever layer is absent or out of
 * date, while Peek only reads. Tiles do not record their terrain key or zoom, so a change of
 * either has to come in through Reset. PaintHexMarks starts again from the terrain each time, so
 * old marks do not linger.
 */
#include "rendrMapLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "rendrPalette.h"
#include "rendrShapes.h"

namespace rendr {

namespace {

// Terrain tiles by map and style, zoom and place.
struct TileStore {
    // Held for lookups and inserts, not while painting. Two threads may therefore paint the same
    // tile at once; the later insert replaces the earlier, and each layer keeps its own copy alive
    // through the shared pointer.
    std::mutex lock;
    std::map<std::tuple<uint64_t, int, int, int>, std::shared_ptr<const std::vector<uint16_t>>> tiles;
};

// Never deleted, so the store is still usable while static objects are destroyed at exit.
TileStore& Store() {
    static TileStore* store = new TileStore;
    return *store;
}

constexpr size_t kStoreLimit = 900;  // about 30 MB of tiles

}  // namespace

void MapLayer::Reset(int zoom, uint64_t terrainKey) {
    m_terrainKey = terrainKey;
    m_zoom = zoom < 0 || zoom >= kZoomLevels ? kZoomNormal : zoom;
    const Lattice& lat = LatticeFor(m_zoom);
    m_width = lat.Width();
    m_height = lat.Height();
    // Rounded up: a width of 1736 gives 14 tiles, the last one 72 pixels wide.
    m_tilesX = (lat.Width() + kTile - 1) / kTile;
    m_tilesY = (lat.Height() + kTile - 1) / kTile;
    m_tiles.assign(static_cast<size_t>(m_tilesX) * m_tilesY, Tile{});
    ++m_marksEpoch;
    ++m_epoch;
}

MapLayer::Tile* MapLayer::Get(const TerrainMesh& mesh, const TerrainStyle& style, const Scene& scene, int tx, int ty) {
    if (m_tiles.empty()) Reset(m_zoom, m_terrainKey);
    if (tx < 0 || ty < 0 || tx >= m_tilesX || ty >= m_tilesY) return nullptr;
    Tile& tile = m_tiles[static_cast<size_t>(ty) * m_tilesX + tx];
    const Lattice& lat = LatticeFor(m_zoom);
    int x0 = tx * kTile, y0 = ty * kTile;
    int w = std::min(kTile, lat.Width() - x0), h = std::min(kTile, lat.Height() - y0);
    if (!tile.terrain) {
        const auto key = std::make_tuple(m_terrainKey, m_zoom, tx, ty);
        {
            std::lock_guard<std::mutex> guard(Store().lock);
            auto it = Store().tiles.find(key);
            if (it != Store().tiles.end()) tile.terrain = it->second;
        }
        if (!tile.terrain) {
            // The buffer is full size even for a cropped edge tile, so the row stride is kTile
            // throughout; pixels beyond w and h stay 0.
            auto pixels = std::make_shared<std::vector<uint16_t>>(static_cast<size_t>(kTile) * kTile, 0);
            BuildTerrainTile(mesh, lat, style, x0, y0, w, h, pixels->data(), kTile);
            tile.terrain = pixels;
            ++m_tilesPainted;
            std::lock_guard<std::mutex> guard(Store().lock);
            // The whole store is dropped at the limit; terrain still held by a layer's tiles
            // survives through its shared pointer.
            if (Store().tiles.size() >= kStoreLimit) Store().tiles.clear();
            Store().tiles[key] = tile.terrain;
        }
        // m_marksEpoch starts at 1 and counts up, so 0 forces the marks to be painted over the new
        // terrain.
        tile.marksEpoch = 0;
    }
    // Marks go stale in two ways: a MarksChanged call on this layer, or a new version number in
    // the scene.
    if (tile.marksEpoch != m_marksEpoch || tile.sceneMarks != scene.marksVersion) {
        tile.marked.assign(static_cast<size_t>(kTile) * kTile, 0);
        PaintHexMarks(lat, scene, x0, y0, w, h, tile.terrain->data(), tile.marked.data(), kTile);
        tile.marksEpoch = m_marksEpoch;
        tile.sceneMarks = scene.marksVersion;
        ++m_epoch;
    }
    return &tile;
}

const uint16_t* MapLayer::Row(const TerrainMesh& mesh, const TerrainStyle& style, const Scene& scene, int x, int y,
                              int& count) {
    const Lattice& lat = LatticeFor(m_zoom);
    count = 0;
    // Must come before the divisions: -1 / 128 is 0, so a negative x would pass for tile 0 and
    // then index before its buffer.
    if (x < 0 || y < 0 || x >= lat.Width() || y >= lat.Height()) return nullptr;
    Tile* tile = Get(mesh, style, scene, x / kTile, y / kTile);
    if (!tile) return nullptr;
    int inX = x % kTile;
    // The run ends at the tile or the map edge, whichever is nearer: at width 1736, x = 1700
    // leaves 92 pixels of tile but 36 of map, so count is 36.
    count = std::min(kTile - inX, lat.Width() - x);
    return tile->marked.data() + static_cast<size_t>(y % kTile) * kTile + inX;
}

const uint16_t* MapLayer::Peek(int x, int y, int& count) const {
    count = 0;
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_tiles.empty()) return nullptr;
    const Tile& tile = m_tiles[static_cast<size_t>(y / kTile) * m_tilesX + x / kTile];
    if (tile.marked.empty()) return nullptr;
    int inX = x % kTile;
    count = std::min(kTile - inX, m_width - x);
    return tile.marked.data() + static_cast<size_t>(y % kTile) * kTile + inX;
}

void MapLayer::Prepare(const TerrainMesh& mesh, const TerrainStyle& style, const Scene& scene, int x, int y, int w,
                       int h) {
    int tx0 = std::max(0, x / kTile), ty0 = std::max(0, y / kTile);
    int tx1 = std::min(m_tilesX - 1, (x + w - 1) / kTile), ty1 = std::min(m_tilesY - 1, (y + h - 1) / kTile);
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx) Get(mesh, style, scene, tx, ty);
}

// ---- Hex marks --------------------------------------------------------------

namespace {

void Star(PixelCanvas& cv, double cx, double cy, double r, Rgb fill) {
    shapes::Point outer[5], inner[5];
    for (int k = 0; k < 5; ++k) {
        // Starts at the top, as y grows downwards, and steps by 72 degrees; inner points sit 36
        // degrees further on, so tip k lies between inner points k - 1 and k.
        double a = -1.5707963267948966 + k * 1.2566370614359172;
        double b = a + 0.6283185307179586;
        outer[k] = {cx + std::cos(a) * r, cy + std::sin(a) * r};
        inner[k] = {cx + std::cos(b) * r * 0.42, cy + std::sin(b) * r * 0.42};
    }
    // A star is not convex, so it is filled as a pentagon and five triangles. The black one, 1.28
    // times larger, goes first and shows as an outline.
    auto paint = [&](double grow, Rgb c) {
        auto g = [&](shapes::Point p) { return shapes::Point{cx + (p.x - cx) * grow, cy + (p.y - cy) * grow}; };
        shapes::Point pent[5];
        for (int k = 0; k < 5; ++k) pent[k] = g(inner[k]);
        shapes::ConvexPolygon(cv, pent, 5, c);
        for (int k = 0; k < 5; ++k) {
            shapes::Point tri[3] = {g(inner[(k + 4) % 5]), g(outer[k]), g(inner[k])};
            shapes::ConvexPolygon(cv, tri, 3, c);
        }
    };
    paint(1.28, kBlack);
    paint(1.0, fill);
}

// A small flag of the holder's colour with its nation's emblem.
void Flag(PixelCanvas& cv, double x, double y, double s, int country, int colour) {
    double w = s * 1.6, h = s * 1.05;
    shapes::Line(cv, x, y - h * 0.2, x, y + h * 1.5, std::max(1.0, s * 0.16), Rgb{60, 50, 40});
    shapes::Point cloth[4] = {{x, y - h * 0.2}, {x + w, y - h * 0.2}, {x + w, y + h * 0.8}, {x, y + h * 0.8}};
    shapes::Point edge[4] = {{x - 0.8, y - h * 0.2 - 0.8},
                             {x + w + 0.8, y - h * 0.2 - 0.8},
                             {x + w + 0.8, y + h * 0.8 + 0.8},
                             {x - 0.8, y + h * 0.8 + 0.8}};
    shapes::ConvexPolygon(cv, edge, 4, kBlack, 200);
    shapes::ConvexPolygon(cv, cloth, 4, PlayerColour(colour));
    double mx = x + w / 2, my = y + h * 0.3, e = h * 0.34;
    switch (country) {
    case 1: Star(cv, mx, my, e, kWhite); break;  // US
    case 2:                                      // UK: a roundel
        shapes::Disc(cv, mx, my, e, kWhite);
        shapes::Disc(cv, mx, my, e * 0.55, Rgb{170, 40, 40});
        break;
    case 3: Star(cv, mx, my, e, Rgb{190, 30, 30}); break;  // RS
    case 4:                                                // GE: a cross
        shapes::Line(cv, mx - e, my, mx + e, my, std::max(1.0, e * 0.55), kBlack);
        shapes::Line(cv, mx, my - e, mx, my + e, std::max(1.0, e * 0.55), kBlack);
        shapes::Line(cv, mx - e * 0.8, my, mx + e * 0.8, my, std::max(0.8, e * 0.22), kWhite);
        shapes::Line(cv, mx, my - e * 0.8, mx, my + e * 0.8, std::max(0.8, e * 0.22), kWhite);
        break;
    case 5:  // IT: three bands
        // Paints the outer thirds only; the middle band is the cloth in the player's colour.
        shapes::Rect(cv, static_cast<int>(x + 1), static_cast<int>(y - h * 0.2 + 1), static_cast<int>(x + w / 3),
                     static_cast<int>(y + h * 0.8), Rgb{40, 130, 60});
        shapes::Rect(cv, static_cast<int>(x + w * 2 / 3), static_cast<int>(y - h * 0.2 + 1), static_cast<int>(x + w),
                     static_cast<int>(y + h * 0.8), Rgb{190, 40, 40});
        break;
    default: break;
    }
}

// An arrow toward the map edge the exit leads through (0 north, 1 south,
// 2 west, 3 east).
void ExitArrow(PixelCanvas& cv, double cx, double cy, double s, int edge) {
    double dx = 0, dy = 0;
    switch (edge) {
    case 0: dy = -1; break;
    case 1: dy = 1; break;
    case 2: dx = -1; break;
    default: dx = 1; break;
    }
    double px = -dy, py = dx;
    double tipX = cx + dx * s * 1.1, tipY = cy + dy * s * 1.1;
    double baseX = cx + dx * s * 0.2, baseY = cy + dy * s * 0.2;
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass is black and grown by 1.6, leaving an outline round the white one.
        // Pointing east with s = 10, the white tip is at cx + 11 and the black at cx + 12.6.
        double grow = pass == 0 ? 1.6 : 0;
        Rgb c = pass == 0 ? kBlack : kWhite;
        shapes::Point head[3] = {
            {tipX + dx * grow, tipY + dy * grow},
            {baseX + px * s * 0.55 + (px - dx) * grow, baseY + py * s * 0.55 + (py - dy) * grow},
            {baseX - px * s * 0.55 + (-px - dx) * grow, baseY - py * s * 0.55 + (-py - dy) * grow}};
        shapes::ConvexPolygon(cv, head, 3, c);
        shapes::Line(cv, cx - dx * s * 0.6, cy - dy * s * 0.6, baseX, baseY, s * 0.34 + grow * 1.2, c);
    }
}

}  // namespace

void PaintHexMarks(const Lattice& lattice, const Scene& scene, int x0, int y0, int w, int h, const uint16_t* terrain,
                   uint16_t* out, int pitch) {
    const bool shade = scene.ShadesUnmarked() && lattice.Zoom() != kZoomStrategic;
    const bool grid = scene.GridShown();
    // The norm above which a pixel belongs to the ring, about two pixels wide: half height 24
    // gives 65536 - 5461 = 60075.
    const int band = 65536 - 2 * 65536 / std::max(4, lattice.HalfHeight());
    const Rgb attackTint{214, 48, 36}, ownRing{255, 228, 96}, deployRing{170, 216, 255};
    for (int y = 0; y < h; ++y) {
        const uint16_t* src = terrain + static_cast<size_t>(y) * pitch;
        uint16_t* dst = out + static_cast<size_t>(y) * pitch;
        // With highlights off the terrain is copied as it is, without shade or grid; the shapes
        // further down are still drawn.
        if (!scene.highlightShown) {
            std::memcpy(dst, src, static_cast<size_t>(w) * 2);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            uint16_t p = src[x];
            HexRef hex = lattice.HexAt(x0 + x, y0 + y);
            if (!hex.Valid()) {
                dst[x] = p;
                continue;
            }
            uint8_t m = scene.hexes[HexIndex(hex.column, hex.row)].highlight;
            bool marked = (m & (kMarkMove | kMarkAttack | kMarkOwn | kMarkDeploy)) != 0;
            if (shade && !marked) p = Darken565(p, 170);
            if (m & (kMarkAttack | kMarkOwn | kMarkDeploy)) {
                bool ring = lattice.HexNorm(x0 + x, y0 + y, hex.column, hex.row) > band;
                // Attack wins over own, and own over deploy; only attack tints the inside. A move
                // mark merely spares the hex from shading.
                if (m & kMarkAttack)
                    p = ring ? Pack565(attackTint) : Blend565(p, attackTint, 80);
                else if (ring && (m & kMarkOwn))
                    p = Pack565(ownRing);
                else if (ring)
                    p = Blend565(p, deployRing, 170);
            }
            if (grid) {
                // Looking only right and down gives a flat edge one dark row, the one above it.
                // HexAt also answers for pixels beyond this tile, so lines run on across tile
                // seams.
                HexRef right = lattice.HexAt(x0 + x + 1, y0 + y), down = lattice.HexAt(x0 + x, y0 + y + 1);
                if (!(right == hex) || !(down == hex)) p = Darken565(p, 110);
            }
            dst[x] = p;
        }
    }
    // Key hexes, exits and the flags of held hexes.
    PixelCanvas cv;
    cv.X0 = x0;
    cv.Y0 = y0;
    cv.W = w;
    cv.H = h;
    cv.px = out;
    cv.pitch = pitch;
    const double a = lattice.HalfWidth(), hh = lattice.HalfHeight();
    const double s = hh / 24.0;
    for (int c = 0; c < kMeshColumns; ++c) {
        double cx = lattice.CentreX(c);
        // Marks can reach over tile borders, so a tile also draws those of hexes centred up to two
        // half widths outside it; otherwise they would be cut off at the seam.
        if (cx + 2 * a < x0 || cx - 2 * a > x0 + w) continue;
        for (int r = 0; r < kMeshRows; ++r) {
            if (!MeshHexOnMap(c, r)) continue;
            double cy = lattice.CentreY(c, r);
            if (cy + 2 * hh < y0 || cy - 2 * hh > y0 + h) continue;
            const HexMarks& mk = scene.hexes[HexIndex(c, r)];
            if (mk.exitEdge != kNoMark) ExitArrow(cv, cx, cy, hh * 0.55, mk.exitEdge);
            // Other key types get no star. The star sits upper left and the flag upper right, so a
            // hex can show both.
            if (mk.keyType == 0) Star(cv, cx - a * 0.52, cy - hh * 0.5, 6.5 * s, kGold);
            if (mk.keyType == 1) Star(cv, cx - a * 0.52, cy - hh * 0.5, 5.0 * s, kSilver);
            if (mk.ownerCountry != kNoMark)
                Flag(cv, cx + a * 0.28, cy - hh * 0.8, 8.0 * s, mk.ownerCountry, mk.ownerColour);
        }
    }
}

}  // namespace rendr
