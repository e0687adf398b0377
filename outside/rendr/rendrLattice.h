// The hex lattice of the view at one zoom level, in map pixels: where each
// hex's centre lies, which hex a pixel belongs to, and the world point of a
// pixel. Drawing and picking use the very same HexAt, so the hex a pixel is
// painted for is the hex a click on it picks.
//
// Hexes have flat tops and bottoms; columns are `pitch` pixels apart, rows
// `rowPitch` (even), odd columns shifted half a row down. A hex's half width
// is 2/3 of the column pitch, so the hexes tile the plane exactly. Positions
// are worked out in twelfths of a pixel, which keeps every test integral.
#pragma once

#include <cstdint>

namespace rendr {

inline constexpr int kZoomLevels = 4;
inline constexpr int kZoomStrategic = 0;  // the whole map on the screen
inline constexpr int kZoomFar = 1;
inline constexpr int kZoomNormal = 2;
inline constexpr int kZoomClose = 3;

struct HexRef {
    int column = -1;
    int row = -1;
    bool Valid() const { return column >= 0; }
    bool operator==(const HexRef& o) const { return column == o.column && row == o.row; }
};

class Lattice {
public:
    explicit Lattice(int zoom = kZoomNormal);

    int Zoom() const { return m_zoom; }
    int Pitch() const { return m_pitch; }
    int RowPitch() const { return m_rowPitch; }
    // Half the hex's width (to its left and right corners) and height.
    double HalfWidth() const { return m_pitch * 2.0 / 3.0; }
    int HalfHeight() const { return m_rowPitch / 2; }
    // The size of the whole map picture, margins included.
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Centre of a hex in map pixels (the hex of any column and row).
    double CentreX(int column) const { return (m_originX12 + 12.0 * m_pitch * column) / 12.0; }
    double CentreY(int column, int row) const {
        return (m_originY12 + 12.0 * m_rowPitch * row + (column % 2 != 0 ? 6.0 * m_rowPitch : 0.0)) / 12.0;
    }

    // The hex whose area holds the centre of pixel (x, y); invalid when that
    // area is off the map.
    HexRef HexAt(int x, int y) const;
    // Whether pixel (x, y) lies in the given hex (on the map or not).
    bool InHex(int x, int y, int column, int row) const;
    // The hex norm of pixel (x, y) relative to a hex: 0 at its centre, 1 on
    // its outline, in 1/65536 units.
    int32_t HexNorm(int x, int y, int column, int row) const;

    // The world point at the centre of map pixel (x, y), and the map point of
    // a world point (affine: hex centres map onto hex centres).
    void PixelToWorld(int x, int y, int32_t& wx, int32_t& wy) const;
    void WorldToPixel(int32_t wx, int32_t wy, double& x, double& y) const;

    // A world point inside pixel (x, y) that WorldToHex maps back to the hex
    // under it: the pixel's own world point when it does, else the hex's
    // centre. False when the pixel's hex is off the map.
    bool PickWorldPoint(int x, int y, HexRef& hex, int32_t& wx, int32_t& wy) const;

private:
    // The lattice cell (on the map or not) whose hex holds pixel (x, y).
    void Cell(int x, int y, int64_t& column, int64_t& row) const;
    // Norm of a point given in twelfths of a pixel relative to a hex centre.
    int64_t Norm12(int64_t dx, int64_t dy) const;

    int m_zoom;
    int m_pitch;
    int m_rowPitch;
    int m_margin;
    int64_t m_originX12;  // centre of hex (0, 0)
    int64_t m_originY12;
    int m_width;
    int m_height;
};

const Lattice& LatticeFor(int zoom);

}  // namespace rendr
