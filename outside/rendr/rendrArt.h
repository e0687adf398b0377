// The engine's art in the program's RendrArt folder, written by the sample
// data kit (WriteRendrArt) and read at start-up; the engine draws without it.
//
//   "Terrain.bmp"   the ground of each terrain id: 1408 x 64 pixels, 22 tiles
//                   of 64 x 64 side by side (terrain t at x = 64 t), each
//                   seamless; summer colours (winter is made from them).
//   "Counters.bmp"  the class symbols of the counters: 216 x 11 pixels, 12
//                   cells of 18 x 11 (cell 0 an unknown class, cell n class
//                   n), drawn inside the counter's symbol box at the normal
//                   zoom and scaled at the others; magenta (255, 0, 255) is
//                   clear.
// Both are uncompressed Windows bitmaps of 24 or 32 bits per pixel, rows
// bottom-up or top-down. A file of another size or kind is refused and the
// engine's own drawing is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rendrPixels.h"
#include "rendrTerrain.h"

namespace rendr {

inline constexpr const char* kTerrainArtFile = "Terrain.bmp";
inline constexpr const char* kCounterArtFile = "Counters.bmp";
inline constexpr int kSymbolCellW = 18, kSymbolCellH = 11, kSymbolCells = 12;

struct SymbolArt {
    std::vector<Rgb> pixels;   // kSymbolCells cells side by side
    std::vector<uint8_t> ink;  // 1 where a cell is not clear
    bool Loaded() const { return !pixels.empty(); }
};

// An uncompressed 24- or 32-bit bitmap's pixels (top row first); false for
// anything else, or when the bytes run short of what the header promises.
bool DecodeBmp(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<Rgb>& pixels);
std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<Rgb>& pixels);

bool LoadTerrainArt(const std::string& path, TerrainArt& out);
bool LoadSymbolArt(const std::string& path, SymbolArt& out);

// Writes both files into a folder from the engine's own drawing, so the
// sample data ships them and an artist can replace them. False when either
// cannot be written.
bool WriteRendrArt(const char* folder);

}  // namespace rendr
