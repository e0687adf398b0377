// The picture of the whole map at one zoom, kept in tiles of 128 x 128
// pixels that are painted when first seen: the terrain (rendrTerrain), and
// over it the hex marks (highlights, the grid, key and exit hexes, the flags
// of held hexes). A change of terrain or style repaints the terrain; a change
// of marks only the marks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rendrLattice.h"
#include "rendrScene.h"
#include "rendrTerrain.h"

namespace rendr {

class MapLayer {
public:
    static constexpr int kTile = 128;

    // Forget every tile (a new map, zoom, style or art). terrainKey names the
    // map and style the terrain is painted for: terrain tiles painted once
    // for a key are kept for the process and shared (a zoom left and taken
    // again, the same map loaded again, engines of the tests).
    void Reset(int zoom, uint64_t terrainKey);
    int Zoom() const { return m_zoom; }
    const Lattice& Grid() const { return LatticeFor(m_zoom); }

    // The marked pixels of map row y from x on, and how many of them follow
    // in the same tile; null outside the map picture. Paints the tile first
    // when needed.
    const uint16_t* Row(const TerrainMesh& mesh, const TerrainStyle& style, const Scene& scene, int x, int y,
                        int& count);

    // The marked pixels of map row y from x on of a tile already prepared
    // (no check that it is current); null when it is not painted.
    const uint16_t* Peek(int x, int y, int& count) const;

    // Paints every tile that a rectangle of the map touches.
    void Prepare(const TerrainMesh& mesh, const TerrainStyle& style, const Scene& scene, int x, int y, int w, int h);

    // Marks changed: repaint their layer when next seen.
    void MarksChanged() { ++m_marksEpoch; }
    // Goes up whenever a tile's pixels change.
    uint32_t Epoch() const { return m_epoch; }
    int TilesPainted() const { return m_tilesPainted; }

private:
    struct Tile {
        std::shared_ptr<const std::vector<uint16_t>> terrain;
        std::vector<uint16_t> marked;
        uint32_t marksEpoch = 0;
        uint32_t sceneMarks = 0;
    };
    Tile* Get(const TerrainMesh& mesh, const TerrainStyle& style, const Scene& scene, int tx, int ty);

    int m_zoom = kZoomNormal;
    uint64_t m_terrainKey = 0;
    int m_width = 0, m_height = 0;
    int m_tilesX = 0, m_tilesY = 0;
    std::vector<Tile> m_tiles;
    uint32_t m_marksEpoch = 1;
    uint32_t m_epoch = 1;
    int m_tilesPainted = 0;
};

// Paints the hex marks over a rectangle of terrain pixels (x0, y0: its map
// place; pitch in pixels).
void PaintHexMarks(const Lattice& lattice, const Scene& scene, int x0, int y0, int w, int h, const uint16_t* terrain,
                   uint16_t* out, int pitch);

}  // namespace rendr
