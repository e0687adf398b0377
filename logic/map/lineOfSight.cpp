// Line of sight: a sight line from the ground of the lower hex rises to a
// unit's eye above the higher one; the hexes between them are found by
// tracing the line between the two hex centres in pixel space, from the
// higher hex, and any of them whose ground (plus tall terrain) stands above
// the line blocks it.
#include <cstdlib>

#include "entireMap_c.h"

namespace {

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

bool Same(coord_t a, coord_t b) { return a.x == b.x && a.y == b.y; }

// Row of the corner trace k columns away from the higher hex h.
int CornerRow(coord_t h, int sy, int k) {
    if (k & 1) return h.y + (3 * sy * k) / 2;
    const bool odd = (h.x & 1) != 0;
    int extra;
    if (sy > 0)
        extra = odd ? 2 : 1;
    else
        extra = odd ? -1 : -2;
    return h.y + (3 * sy * (k - 1)) / 2 + extra;
}

}  // namespace

// Signed arithmetic throughout, so that ground below 0 compares as lower;
// an off-map hex (elevation -1) is skipped rather than compared.
signed char entireMap_c::LOSCheckOkay(coord_t low, coord_t hex, int32_t rise, int32_t base) const {
    if (!m_artMap.IsHexOnMapYN(hex)) return 1;
    int32_t obstacle = m_artMap.GetElevation(hex);
    if (IsTallTerrain(m_artMap.GetTerrainId(hex))) obstacle += kEyeHeight;
    const int32_t line = base + static_cast<int32_t>(GetHexDistance(low, hex)) * rise;
    return obstacle > line ? 0 : 1;
}

signed char entireMap_c::TraceLOSPath(coord_t a, coord_t b) const {
    const int distance = GetHexDistance(a, b);
    if (distance <= 1) return 1;
    if (!m_artMap.IsHexOnMapYN(a) || !m_artMap.IsHexOnMapYN(b)) return 0;

    const bool aHigher = m_artMap.GetElevation(a) >= m_artMap.GetElevation(b);
    const coord_t high = aHigher ? a : b;
    const coord_t low = aHigher ? b : a;
    const int32_t base = m_artMap.GetElevation(low);
    const int32_t rise = (m_artMap.GetElevation(high) + kEyeHeight - base) / distance;
    auto blocks = [&](coord_t hex) { return !LOSCheckOkay(low, hex, rise, base); };

    const int dxp = GetHexPixelX(low.x) - GetHexPixelX(high.x);
    const int dyp = GetHexPixelY(low) - GetHexPixelY(high);
    const int sx = Sign(dxp);
    const int sy = dyp == 0 ? 1 : Sign(dyp);

    // Same column: straight along the rows.
    if (dxp == 0) {
        for (coord_t cur = high;;) {
            cur.y = static_cast<int16_t>(cur.y + sy);
            if (Same(cur, low)) return 1;
            if (blocks(cur)) return 0;
        }
    }

    // Same pixel row: the line runs between two hexes of each column of the
    // other parity; both must block.
    if (dyp == 0) {
        const int upper = (high.x & 1) ? high.y : high.y - 1;
        const int lower = upper + 1;
        coord_t cur = high;
        if (upper >= 0 && lower < m_artMap.GetMapHeight()) {
            for (;;) {
                const int mid = cur.x + sx;
                if (blocks(HexAt(mid, upper)) && blocks(HexAt(mid, lower))) return 0;
                cur.x = static_cast<int16_t>(cur.x + 2 * sx);
                if (Same(cur, low)) return 1;
                if (blocks(cur)) return 0;
            }
        }
        for (;;) {
            cur.x = static_cast<int16_t>(cur.x + sx);
            if (Same(cur, low)) return 1;
            if (blocks(cur)) return 0;
        }
    }

    // Through hex corners: the two hexes beside each corner must both block.
    const int n = std::abs(low.x - high.x);
    if (CornerRow(high, sy, n) == low.y) {
        const bool highOdd = (high.x & 1) != 0;
        coord_t cur = high;
        for (int k = 1; k <= n; ++k) {
            coord_t p1, p2;
            if (sy < 0) {
                p1 = HexAt(cur.x, cur.y - 1);
                p2 = HexAt(cur.x + sx, highOdd ? cur.y : cur.y - 1);
            } else {
                p1 = HexAt(cur.x, cur.y + 1);
                p2 = HexAt(cur.x + sx, highOdd ? cur.y + 1 : cur.y);
            }
            if (blocks(p1) && blocks(p2)) return 0;
            cur = HexAt(cur.x + sx, CornerRow(high, sy, k));
            if (Same(cur, low)) return 1;
            if (blocks(cur)) return 0;
        }
        return 1;
    }

    // Any other slope: a fixed-point trace at 64 steps per pixel, the minor
    // axis one step at a time and the major axis by the whole ratio with the
    // remainder carried.
    const int adx = std::abs(dxp);
    const int ady = std::abs(dyp);
    int32_t X = 64 * GetHexPixelX(high.x);
    int32_t Y = 64 * GetHexPixelY(high);
    const bool steep = ady >= adx;
    const int minor = steep ? adx : ady;
    const int major = steep ? ady : adx;
    const int whole = major / minor;
    const int remainder = major % minor;
    int carried = 0;
    int32_t lastPx = X / 64;
    int32_t lastPy = Y / 64;
    coord_t cur = high;
    // The trace reaches the lower hex's centre after 64 x minor steps.
    const int steps = 64 * minor;
    for (int step = 0; step < steps + 64; ++step) {
        carried += remainder;
        int extra = 0;
        if (carried >= minor) {
            carried -= minor;
            extra = 1;
        }
        if (steep) {
            X += sx;
            Y += sy * (whole + extra);
        } else {
            Y += sy;
            X += sx * (whole + extra);
        }
        const int32_t px = X / 64;
        const int32_t py = Y / 64;
        if (px == lastPx && py == lastPy) continue;
        lastPx = px;
        lastPy = py;
        const coord_t hex = GetPixelHex(px, py);
        if (Same(hex, cur)) continue;
        cur = hex;
        if (!m_artMap.IsHexOnMapYN(hex)) continue;
        if (Same(hex, low)) return 1;
        if (blocks(hex)) return 0;
    }
    return 1;
}
