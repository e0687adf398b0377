/*
 * Converts between map pixels, hexes and world points at four fixed zoom levels. The constructor
 * derives the picture size and the centre of hex (0, 0) from a shape table; Cell then finds the
 * hex of a pixel by comparing norms, and HexAt, InHex and PickWorldPoint build on it. A pixel
 * stands for its centre, hence 12 * x + 6 in twelfths. LatticeFor hands out one constant lattice
 * per zoom.
 */
#include "rendrLattice.h"

#include <cstdlib>

#include "hexWorld.h"

namespace rendr {

namespace {

struct ZoomShape {
    int pitch;
    int rowPitch;
    int margin;
};

constexpr ZoomShape kShapes[kZoomLevels] = {{14, 16, 6}, {27, 32, 27}, {42, 48, 42}, {57, 66, 57}};

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Division in C++ cuts toward zero; the step down makes -1 / 504 give -1, so points left of or
    // above hex (0, 0) land in negative cells.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

bool IsOdd(int64_t v) { return v % 2 != 0; }

}  // namespace

Lattice::Lattice(int zoom) {
    if (zoom < 0 || zoom >= kZoomLevels) zoom = kZoomNormal;
    m_zoom = zoom;
    m_pitch = kShapes[zoom].pitch;
    m_rowPitch = kShapes[zoom].rowPitch;
    m_margin = kShapes[zoom].margin;
    // Half a hex plus the margin: at zoom 2, 336 + 504 = 840 twelfths, or 70 pixels.
    m_originX12 = 8LL * m_pitch + 12LL * m_margin;
    m_originY12 = 6LL * m_rowPitch + 12LL * m_margin;
    int64_t width12 = 2 * m_originX12 + 12LL * 38 * m_pitch;
    m_width = static_cast<int>((width12 + 11) / 12);
    m_height = 34 * m_rowPitch + 2 * m_margin;
}

int64_t Lattice::Norm12(int64_t dx, int64_t dy) const {
    const int64_t a = 8LL * m_pitch;     // half width
    const int64_t b = 6LL * m_rowPitch;  // half height
    dx = std::llabs(dx);
    dy = std::llabs(dy);
    // The side corner (a, 0) and the top corner (a / 2, b) both give slant = 2ab, and the flat
    // edge dy = b gives flat = 2ab, so the larger value measures distance in the hex's own shape.
    int64_t flat = 2 * a * dy;
    int64_t slant = 2 * b * dx + a * dy;
    return flat > slant ? flat : slant;  // the outline at 2ab
}

void Lattice::Cell(int x, int y, int64_t& column, int64_t& row) const {
    const int64_t u = 12LL * x + 6 - m_originX12;
    const int64_t v = 12LL * y + 6 - m_originY12;
    const int64_t colPitch = 12LL * m_pitch;
    const int64_t rowPitch = 12LL * m_rowPitch;
    const int64_t c0 = FloorDiv(u, colPitch);
    int64_t bestNorm = -1;
    // The point lies between the centres of columns c0 and c0 + 1; in each
    // column only the hex of the nearest row can hold it. The smaller hex
    // norm wins, the left column on a tie.
    for (int64_t c = c0; c <= c0 + 1; ++c) {
        int64_t shift = IsOdd(c) ? 6LL * m_rowPitch : 0;
        // Adding half a row before the floor picks the nearest row. At zoom 2, pixel (70, 66)
        // gives u = v = 6 and norm 5472 in column 0 against 381600 in column 1.
        int64_t r = FloorDiv(v - shift + rowPitch / 2, rowPitch);
        int64_t n = Norm12(u - colPitch * c, v - shift - rowPitch * r);
        if (bestNorm < 0 || n < bestNorm) {
            bestNorm = n;
            column = c;
            row = r;
        }
    }
}

HexRef Lattice::HexAt(int x, int y) const {
    int64_t c = 0, r = 0;
    Cell(x, y, c, r);
    HexRef hex;
    // The range is tested in 64 bits before the casts; a miss leaves hex at its invalid default.
    if (c >= 0 && c < hexWorld::kColumns && r >= 0 && r < hexWorld::kRowsEvenColumn &&
        hexWorld::IsOnMap(static_cast<int32_t>(c), static_cast<int32_t>(r))) {
        hex.column = static_cast<int>(c);
        hex.row = static_cast<int>(r);
    }
    return hex;
}

bool Lattice::InHex(int x, int y, int column, int row) const {
    int64_t c = 0, r = 0;
    Cell(x, y, c, r);
    return c == column && r == row;
}

int32_t Lattice::HexNorm(int x, int y, int column, int row) const {
    const int64_t u = 12LL * x + 6 - m_originX12 - 12LL * m_pitch * column;
    const int64_t v = 12LL * y + 6 - m_originY12 - 12LL * m_rowPitch * row - (IsOdd(column) ? 6LL * m_rowPitch : 0);
    const int64_t outline = 2 * (8LL * m_pitch) * (6LL * m_rowPitch);
    // Pixel (70, 66) at zoom 2 gives 5472 * 65536 / 193536 = 1852 for hex (0, 0).
    int64_t n = Norm12(u, v) * 65536 / outline;
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(n);
}

void Lattice::PixelToWorld(int x, int y, int32_t& wx, int32_t& wy) const {
    using namespace hexWorld;
    const double u = static_cast<double>(12LL * x + 6 - m_originX12) / (12.0 * m_pitch);
    const double v = static_cast<double>(12LL * y + 6 - m_originY12) / (12.0 * m_rowPitch);
    wx = static_cast<int32_t>(kOriginX + u * kColumnPitch);
    wy = kTopY - static_cast<int32_t>(kOffsetY + kHalfRowPitch + v * kRowPitch);
}

void Lattice::WorldToPixel(int32_t wx, int32_t wy, double& x, double& y) const {
    using namespace hexWorld;
    const double u = (wx - kOriginX) / kColumnPitch;
    const double v = ((kTopY - static_cast<double>(wy)) - kOffsetY - kHalfRowPitch) / kRowPitch;
    x = (m_originX12 + u * 12.0 * m_pitch) / 12.0;
    y = (m_originY12 + v * 12.0 * m_rowPitch) / 12.0;
}

bool Lattice::PickWorldPoint(int x, int y, HexRef& hex, int32_t& wx, int32_t& wy) const {
    hex = HexAt(x, y);
    if (!hex.Valid()) return false;
    int32_t px, py, c = -1, r = -1;
    PixelToWorld(x, y, px, py);
    // Cutting to whole world units can push a point near an edge into the neighbouring hex, so it
    // is converted back and compared.
    if (WorldToHex(px, py, c, r) && c == hex.column && r == hex.row) {
        wx = px;
        wy = py;
        return true;
    }
    return HexToWorld(hex.column, hex.row, wx, wy);
}

const Lattice& LatticeFor(int zoom) {
    static const Lattice lattices[kZoomLevels] = {Lattice(0), Lattice(1), Lattice(2), Lattice(3)};
    if (zoom < 0 || zoom >= kZoomLevels) zoom = kZoomNormal;
    return lattices[zoom];
}

}  // namespace rendr
