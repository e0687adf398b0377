/*
 * Turns bitmap files into ground and symbol art, and writes the same two files from the engine's
 * own drawing. Loading reads the file into memory, decodes it to pixels with the top row first,
 * checks the sheet's size and only then builds the art, which replaces the caller's at the very
 * end, so a failed load leaves the old art in place. Writing draws each sheet, encodes it and
 * saves it. The functions share no state, but the loaders and the writer must agree on the layout
 * of the sheets.
 */
#include "rendrArt.h"

#include "rendrBytes.h"
#include "rendrCounter.h"
#include "rendrDebug.h"
#include "rendrFile.h"
#include "win/fileutil.h"

namespace rendr {

namespace {

bool ReadBmpFile(const std::string& path, int& w, int& h, std::vector<Rgb>& pixels) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, 16u << 20, bytes)) return false;
    return DecodeBmp(bytes.data(), bytes.size(), w, h, pixels);
}

}  // namespace

bool DecodeBmp(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<Rgb>& pixels) {
    if (!bytes || size < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    uint32_t offset = GetU32(bytes + 10), headerSize = GetU32(bytes + 14);
    if (headerSize < 40 || headerSize > size - 14) return false;
    int32_t w = static_cast<int32_t>(GetU32(bytes + 18)), h = static_cast<int32_t>(GetU32(bytes + 22));
    uint16_t planes = GetU16(bytes + 26), bpp = GetU16(bytes + 28);
    uint32_t compression = GetU32(bytes + 30);
    if (planes != 1 || (bpp != 24 && bpp != 32) || (compression != 0 && !(compression == 3 && bpp == 32))) return false;
    // A negative height means the top row comes first. It is negated in 64 bits, where even the
    // lowest 32-bit value has a positive counterpart.
    bool topDown = h < 0;
    int64_t rows = topDown ? -static_cast<int64_t>(h) : h;
    if (w <= 0 || w > 8192 || rows <= 0 || rows > 8192) return false;
    // File rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, stored
    // as 16.
    uint64_t stride = (static_cast<uint64_t>(w) * (bpp / 8) + 3) & ~3ull;
    // offset is tested first, since size - offset would otherwise wrap to a huge number and let
    // the second test pass.
    if (offset > size || stride * rows > size - offset) return false;
    std::vector<Rgb> out(static_cast<size_t>(w) * rows);
    for (int64_t y = 0; y < rows; ++y) {
        const uint8_t* row = bytes + offset + stride * (topDown ? y : rows - 1 - y);
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = row + x * (bpp / 8);
            out[static_cast<size_t>(y) * w + x] = Rgb{p[2], p[1], p[0]};
        }
    }
    width = w;
    height = static_cast<int>(rows);
    pixels = std::move(out);
    return true;
}

// pixels must hold width times height entries, top row first. The positive height in the header
// tells readers that the rows run bottom-up, as the loop writes them.
std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<Rgb>& pixels) {
    uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<uint8_t> out;
    out.reserve(54 + stride * height);
    out.push_back('B');
    out.push_back('M');
    AppendU32(out, 54 + stride * height);
    AppendU32(out, 0);
    AppendU32(out, 54);
    AppendU32(out, 40);
    AppendU32(out, static_cast<uint32_t>(width));
    AppendU32(out, static_cast<uint32_t>(height));
    AppendU16(out, 1);
    AppendU16(out, 24);
    AppendU32(out, 0);
    AppendU32(out, stride * height);
    AppendU32(out, 2835);
    AppendU32(out, 2835);
    AppendU32(out, 0);
    AppendU32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const Rgb& c = pixels[static_cast<size_t>(y) * width + x];
            out.push_back(static_cast<uint8_t>(Clamp255(c.b)));
            out.push_back(static_cast<uint8_t>(Clamp255(c.g)));
            out.push_back(static_cast<uint8_t>(Clamp255(c.r)));
        }
        // Zero bytes fill the row up to stride; a width that needs them would otherwise have its
        // later rows read shifted.
        out.resize(start + stride, 0);
    }
    return out;
}

bool LoadTerrainArt(const std::string& path, TerrainArt& out) {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    if (!ReadBmpFile(path, w, h, px)) return false;
    const int tile = TerrainArt::kTile;
    if (w != kTerrainKinds * tile || h != tile) {
        DebugLine(path + " refused: not 22 ground tiles of 64 x 64");
        return false;
    }
    TerrainArt art;
    art.pixels.resize(static_cast<size_t>(kTerrainKinds) * tile * tile);
    // The sheet holds its tiles side by side, the art one after the other: tile 2, y 1, x 3 moves
    // from index 1539 to 8259.
    for (int t = 0; t < kTerrainKinds; ++t)
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x)
                art.pixels[(static_cast<size_t>(t) * tile + y) * tile + x] =
                    px[static_cast<size_t>(y) * w + t * tile + x];
    out = std::move(art);
    return true;
}

bool LoadSymbolArt(const std::string& path, SymbolArt& out) {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    if (!ReadBmpFile(path, w, h, px)) return false;
    if (w != kSymbolCellW * kSymbolCells || h != kSymbolCellH) {
        DebugLine(path + " refused: not 12 symbols of 18 x 11");
        return false;
    }
    SymbolArt art;
    art.pixels = px;
    art.ink.resize(px.size());
    // Only exact magenta is clear; a near shade left by editing counts as ink.
    for (size_t i = 0; i < px.size(); ++i) art.ink[i] = !(px[i].r == 255 && px[i].g == 0 && px[i].b == 255);
    out = std::move(art);
    return true;
}

bool WriteRendrArt(const char* folder) {
    if (!folder) return false;
    const int tile = TerrainArt::kTile;
    std::vector<Rgb> ground(static_cast<size_t>(kTerrainKinds) * tile * tile);
    const int sheet = kTerrainKinds * tile;
    for (int t = 0; t < kTerrainKinds; ++t)
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x)
                ground[static_cast<size_t>(y) * sheet + t * tile + x] = GroundTexture(t, x, y);
    std::vector<uint8_t> terrain = EncodeBmp24(sheet, tile, ground);
    std::vector<Rgb> symbols = OwnSymbolSheet();
    std::vector<uint8_t> counters = EncodeBmp24(kSymbolCellW * kSymbolCells, kSymbolCellH, symbols);
    // The second file is not tried when the first fails, and a failure of the second leaves the
    // first one written.
    return WriteFileSafely(JoinPath(folder, kTerrainArtFile).c_str(), terrain.data(), terrain.size()) &&
           WriteFileSafely(JoinPath(folder, kCounterArtFile).c_str(), counters.data(), counters.size());
}

}  // namespace rendr
