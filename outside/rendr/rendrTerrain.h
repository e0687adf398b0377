// The picture of the terrain itself: ground colours with a light texture,
// relief shading from the elevations, rivers, lakes and coasts, roads and
// bridges, trees, houses and the other marks of each terrain, and the faint
// outline of every hex. Built a rectangle at a time (the map layer's tiles);
// a pixel's colour depends only on its place, never on the rectangle, so
// tiles join without seams.
#pragma once

#include <cstdint>
#include <vector>

#include "TFXRendrMesh.h"
#include "rendrLattice.h"
#include "rendrPixels.h"

namespace rendr {

// Ground textures from the RendrArt folder: one 64 x 64 seamless tile per
// terrain id, summer colours.
struct TerrainArt {
    static constexpr int kTile = 64;
    std::vector<Rgb> pixels;  // kTerrainKinds tiles of kTile x kTile, tile t at t * kTile * kTile
    bool Loaded() const { return pixels.size() == static_cast<size_t>(kTerrainKinds) * kTile * kTile; }
    Rgb At(int terrain, int x, int y) const {
        return pixels[(terrain * kTile + (y & (kTile - 1))) * kTile + (x & (kTile - 1))];
    }
};

struct TerrainStyle {
    bool winter = false;     // frozen ground: snow and ice
    uint32_t sky = 0;        // 0 clear, 1 overcast, 2 rain, 3 snow
    bool lowDetail = false;  // plain ground: no texture, trees or houses
    const TerrainArt* art = nullptr;
};

// The summer ground texture of a terrain at texture point (x, y) (map pixels
// of the normal zoom), seamless over 64 x 64: what RendrArt tiles replace.
Rgb GroundTexture(int terrain, int x, int y);

// Paints map pixels x0..x0+w-1, y0..y0+h-1 of the lattice's zoom into out
// (pitch pixels per row).
void BuildTerrainTile(const TerrainMesh& mesh, const Lattice& lattice, const TerrainStyle& style, int x0, int y0, int w,
                      int h, uint16_t* out, int pitch);

// The colour of the table around the map.
Rgb TableColour();

}  // namespace rendr
