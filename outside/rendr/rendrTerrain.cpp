/*
 * Paints one rectangle of the map into 5-6-5 pixels, working in RGB on a slightly larger copy of
 * it. BuildTerrainTile fills a Work by running the passes in a fixed order: Classify settles the
 * hex and ground of the pixels, the painters lay ground, scatter, marks, water and roads over one
 * another, and relief, weather and outlines tint the result. The passes share the arrays of Work,
 * so later ones rely on what earlier ones left there. Noise and hashes are taken from map
 * positions, not tile positions, so neighbouring tiles agree where they meet.
 */
#include "rendrTerrain.h"

#include <algorithm>
#include <cmath>

#include "rendrNoise.h"
#include "rendrShapes.h"

namespace rendr {

namespace {

// Extra pixels on each side of the tile. PaintShores and PaintRelief read one pixel each way and
// PaintOutlines reads right and down, so they leave outermost pixels unfinished; the border keeps
// those out of the result.
constexpr int kBorder = 2;
constexpr uint8_t kOffMap = 255;

// ---- Colours ------------------------------------------------------------

// Summer ground of each terrain id.
constexpr Rgb kGround[kTerrainKinds] = {
    {184, 190, 128},  //  0 clear
    {178, 172, 160},  //  1 city (streets)
    {180, 188, 130},  //  2 airfield
    {110, 134, 76},   //  3 forest
    {190, 174, 128},  //  4 rough ground
    {140, 154, 108},  //  5 swamp
    {86, 122, 158},   //  6 sea
    {184, 190, 128},  //  7 river: clear ground, the channel drawn over it
    {180, 182, 124},  //  8 fortified line
    {180, 188, 126},  //  9 village
    {184, 190, 128},  // 10 stream
    {100, 140, 172},  // 11 lake
    {184, 190, 128},  // 12 major river
    {168, 172, 112},  // 13 scrub
    {156, 146, 128},  // 14 mountain
    {134, 156, 128},  // 15 marsh
    {176, 186, 116},  // 16 hedgerows
    {146, 134, 116},  // 17 cliffs
    {84, 88, 92},     // 18 beyond the map
    {118, 140, 80},   // 19 woods
    {150, 156, 100},  // 20 wooded hills
    {96, 124, 80},    // 21 pine forest
};

constexpr Rgb kSnow{236, 240, 244};
constexpr Rgb kIce{204, 222, 232};
constexpr Rgb kChannelWater{92, 136, 174};
constexpr Rgb kShallow{146, 178, 198};
constexpr Rgb kTable{58, 62, 66};

// Channel hexes are coloured as clear ground, because PaintChannels later draws the water itself
// as strokes. Work::kind keeps the channel's own id.
int LandTerrain(int t) { return IsChannelTerrain(t) ? kClear : t; }
bool IsWaterKind(int t) { return IsOpenWaterTerrain(t); }
bool IsTreeTerrain(int t) { return t == kForest || t == kWoods || t == kPineForest || t == kWoodedHills; }

// Sea is only greyed, a lake turns to ice, ground beyond the map stays as it is, and the rest
// moves toward snow by amount / 256, less for trees and cities so they stay darker. Clear ground
// {184, 190, 128} at 200 becomes {224, 229, 218}. Outside low detail, cities and hedgerows do not
// come here: GroundColour returns their own winter colours.
Rgb Winterize(Rgb c, int t) {
    if (t == kSea) return Mix(c, Rgb{120, 140, 160}, 60);
    if (t == kLake) return kIce;
    if (t == kBeyond) return c;
    int amount = IsTreeTerrain(t) ? 150 : (t == kCity ? 150 : 200);
    return Mix(c, kSnow, amount);
}

// ---- Ground textures (seamless over 64 x 64 texture units) ---------------

int Luma(Rgb c) { return (c.r * 77 + c.g * 151 + c.b * 28) >> 8; }

}  // namespace

namespace {

Rgb PaintGroundTexture(int terrain, int x, int y);

}  // namespace

Rgb GroundTexture(int terrain, int x, int y) {
    // Seamless over 64 x 64: painted once per terrain.
    static const std::vector<Rgb> cache = [] {
        // Filled for all terrains at once on the first call and only read afterwards. The index is
        // terrain, then row, then column, 4096 entries to a terrain.
        std::vector<Rgb> all(static_cast<size_t>(kTerrainKinds) * 64 * 64);
        for (int t = 0; t < kTerrainKinds; ++t)
            for (int v = 0; v < 64; ++v)
                for (int u = 0; u < 64; ++u)
                    all[(static_cast<size_t>(t) * 64 + v) * 64 + u] = PaintGroundTexture(t, u, v);
        return all;
    }();
    // An unknown id is drawn as clear ground. The masks below wrap negative coordinates too: x =
    // -1 reads column 63.
    if (terrain < 0 || terrain >= kTerrainKinds) terrain = kClear;
    return cache[(static_cast<size_t>(terrain) * 64 + (y & 63)) * 64 + (x & 63)];
}

namespace {

Rgb PaintGroundTexture(int terrain, int x, int y) {
    Rgb c = kGround[terrain];
    // A coarse and a fine noise, plus a grain of -8..7 for single texels. Adding the terrain to
    // the seeds keeps terrains with the same base colour from repeating one pattern.
    int n1 = PeriodicNoise(x, y, 16, 64, 11 + terrain);
    int n2 = PeriodicNoise(x, y, 4, 64, 31 + terrain);
    int grain = static_cast<int>(Hash2(x & 63, y & 63, 5 + terrain) & 15) - 8;
    switch (terrain) {
    case kSea:
    case kLake: {
        // Doubling y makes the waves lower than they are wide. Over 64 rows the noise then
        // advances by 128, two whole periods, so the texture still closes on itself.
        int wave = PeriodicNoise(x, y * 2, 8, 64, 77);
        return Add(c, n1 / 40 + wave / 64);
    }
    case kForest:
    case kWoods:
    case kPineForest: return Add(c, n1 / 18 + n2 / 24 + grain / 2);
    case kRough:
    case kMountain:
    case kCliffs: return Add(c, n1 / 20 + n2 / 14 + grain);
    case kSwamp:
    case kMarsh: {
        Rgb d = Add(c, n1 / 16 + grain / 2);
        if (n2 > 150) d = Mix(d, Rgb{112, 140, 150}, 120);
        return d;
    }
    case kBeyond: return Add(c, ((x + y) & 7) == 0 ? 10 : 0);
    default: return Add(c, n1 / 22 + n2 / 32 + grain / 2);
    }
}

}  // namespace

Rgb TableColour() { return kTable; }

namespace {

// A line through a hex, sampled as points with a width at each.
struct Stroke {
    std::vector<double> x, y, width;
    // The box starts inside out, so the first Add sets it and an empty stroke is near nothing.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;

    void Add(double px, double py, double w) {
        x.push_back(px);
        y.push_back(py);
        width.push_back(w);
        minX = std::min(minX, px - w);
        maxX = std::max(maxX, px + w);
        minY = std::min(minY, py - w);
        maxY = std::max(maxY, py + w);
    }
    bool Near(double px, double py, double pad) const {
        return px >= minX - pad && px <= maxX + pad && py >= minY - pad && py <= maxY + pad;
    }
    // Distance from a point to the line and the line's width there.
    void Distance(double px, double py, double& dist, double& w) const {
        // Projects the point onto the segments and keeps the nearest. The width is interpolated
        // along that segment: from 3 to 5 at s = 0.25 it is 3.5. With fewer than two points the
        // loop does not run and dist stays 1e9, out of the painters' reach.
        dist = 1e9;
        w = width.empty() ? 0 : width[0];
        for (size_t k = 0; k + 1 < x.size(); ++k) {
            double ax = x[k], ay = y[k], vx = x[k + 1] - ax, vy = y[k + 1] - ay, len2 = vx * vx + vy * vy;
            double s = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0;
            s = std::clamp(s, 0.0, 1.0);
            double dx = px - (ax + s * vx), dy = py - (ay + s * vy);
            double d = std::sqrt(dx * dx + dy * dy);
            if (d < dist) {
                dist = d;
                w = width[k] + (width[k + 1] - width[k]) * s;
            }
        }
    }
};

// ---- The working tile ----------------------------------------------------

struct Work {
    const TerrainMesh& mesh;
    const Lattice& lat;
    const TerrainStyle& style;
    int X0, Y0, W, H;            // the bordered rectangle, map pixels
    std::vector<int16_t> hex;    // true hex: column * 34 + row, -1 off the map
    std::vector<uint8_t> kind;   // terrain of the (perturbed) ground, kOffMap off the map
    std::vector<uint8_t> water;  // 1 open water, 2 a channel
    // Stored in sixteenths of a metre by BuildElevation, so 12 m is 192; PaintRelief divides by 16
    // where it needs whole metres. Stays empty when the map is flat.
    std::vector<int> elev;       // metres
    // Paints straight into rgb through a raw pointer, so rgb must not be resized, moved or swapped
    // once canvas.px is set.
    RgbCanvas canvas;
    std::vector<Rgb> rgb;
    // Filled before the trees and houses are placed, since NearRoad looks here to keep houses off
    // the roads.
    std::vector<Stroke> roads;
    // Hexes whose six neighbours are all of their own terrain: their ground
    // is theirs wherever the noise moves a point.
    std::vector<uint8_t> uniform;

    Work(const TerrainMesh& m, const Lattice& l, const TerrainStyle& s) : mesh(m), lat(l), style(s) {
        uniform.assign(kMeshCells, 0);
        for (int c = 0; c < kMeshColumns; ++c)
            for (int r = 0; r < kMeshRows; ++r) {
                // Cells off the map keep 0. Hexes at the map's edge have fewer than six
                // neighbours, so they cannot reach same == 6 and are treated as mixed.
                if (!MeshHexOnMap(c, r)) continue;
                int t = m.At(c, r).terrain, same = 0;
                for (int d = 0; d < 6; ++d) {
                    int nc, nr;
                    if (MeshNeighbour(c, r, d, nc, nr) && m.At(nc, nr).terrain == t) ++same;
                }
                uniform[c * kMeshRows + r] = same == 6;
            }
    }

    int Index(int x, int y) const { return (y - Y0) * W + (x - X0); }
    bool Inside(int x, int y) const { return x >= X0 && y >= Y0 && x < X0 + W && y < Y0 + H; }
    // Texture units: map pixels scaled to the normal zoom.
    int Tu(double v) const { return static_cast<int>(std::floor(v * 48.0 / lat.RowPitch())); }
    // 1.0 at a row pitch of 48, 0.5 at 24. Sizes given for the normal zoom are multiplied by this.
    double Scale() const { return lat.RowPitch() / 48.0; }
};

int TerrainOf(const TerrainMesh& mesh, HexRef h) {
    int t = mesh.At(h.column, h.row).terrain;
    return t < kTerrainKinds ? t : kClear;
}

// The terrain whose ground shows at a pixel: the hex of a point moved a
// little by noise, so neighbouring terrains meet along natural lines.
int GroundAt(const Work& w, int x, int y, HexRef trueHex) {
    // The noise moves a point by at most a third of a hex, into this hex or a neighbour; with all
    // seven of one terrain the answer is known and the noise can be skipped.
    if (w.uniform[trueHex.column * kMeshRows + trueHex.row]) return TerrainOf(w.mesh, trueHex);
    int tu = w.Tu(x), tv = w.Tu(y);
    int amp = w.lat.RowPitch() * 84;  // mostly within 0.15 hex, at most 0.33
    // The coarse noise counts three times as much as the fine one. At row pitch 48 amp is 4032, so
    // a weighted sum of 1024 moves the point 1024 * 4032 / 262144 = 15 pixels. Other seeds for dy
    // keep the two directions independent.
    int dx = (ValueNoise(tu, tv, 26, 101) * 3 + ValueNoise(tu, tv, 9, 303)) * amp / (4 * 65536);
    int dy = (ValueNoise(tu, tv, 26, 202) * 3 + ValueNoise(tu, tv, 9, 404)) * amp / (4 * 65536);
    HexRef p = w.lat.HexAt(x + dx, y + dy);
    // A point pushed off the map falls back on the pixel's own hex, so the noise does not eat into
    // the map's outer edge.
    if (!p.Valid()) p = trueHex;
    return TerrainOf(w.mesh, p);
}

// Gives a pixel two answers: hex holds the true hex, which PaintOutlines follows, and kind holds
// the ground after the noise has moved the point, which colours and shores follow. Off-map pixels
// keep the -1, kOffMap and 0 assigned here. Must run first, because it sizes the arrays.
void Classify(Work& w) {
    size_t n = static_cast<size_t>(w.W) * w.H;
    w.hex.assign(n, -1);
    w.kind.assign(n, kOffMap);
    w.water.assign(n, 0);
    for (int y = w.Y0; y < w.Y0 + w.H; ++y) {
        for (int x = w.X0; x < w.X0 + w.W; ++x) {
            HexRef h = w.lat.HexAt(x, y);
            int i = w.Index(x, y);
            if (!h.Valid()) continue;
            w.hex[i] = static_cast<int16_t>(h.column * kMeshRows + h.row);
            int t = GroundAt(w, x, y, h);
            w.kind[i] = static_cast<uint8_t>(t);
            if (IsWaterKind(t)) w.water[i] = 1;
        }
    }
}

// ---- Relief ----------------------------------------------------------------

bool MeshIsFlat(const TerrainMesh& mesh, int& lowest, int& highest) {
    // The limits start the wrong way round, so the first hex sets both. They cover the whole map
    // rather than the tile, which makes PaintRelief shade neighbouring tiles on the same scale.
    lowest = 32767;
    highest = -32768;
    for (int c = 0; c < kMeshColumns; ++c)
        for (int r = 0; r < kMeshRows; ++r)
            if (MeshHexOnMap(c, r)) {
                int e = mesh.At(c, r).elevation;
                lowest = std::min(lowest, e);
                highest = std::max(highest, e);
            }
    return highest <= lowest;
}

// A smooth elevation field: a weighted mean of the hexes around a point.
double ElevationAt(const Work& w, double x, double y) {
    const Lattice& lat = w.lat;
    double colF = (x - lat.CentreX(0)) / lat.Pitch();
    int c0 = static_cast<int>(std::floor(colF));
    double radius = lat.RowPitch() * 1.9;
    double r2 = radius * radius;
    double sum = 0, weight = 0;
    for (int c = c0 - 2; c <= c0 + 3; ++c) {
        if (c < 0 || c >= kMeshColumns) continue;
        double rowF = (y - lat.CentreY(c, 0)) / lat.RowPitch();
        int r0 = static_cast<int>(std::floor(rowF));
        for (int r = r0 - 2; r <= r0 + 3; ++r) {
            if (!MeshHexOnMap(c, r)) continue;
            double dx = x - lat.CentreX(c), dy = y - lat.CentreY(c, r);
            double d2 = dx * dx + dy * dy;
            if (d2 >= r2) continue;
            // Squaring makes the weight fade to zero smoothly at the radius, so hexes come in and
            // drop out without a crease. At half the radius k is 0.75 and the weight 0.5625.
            double k = 1.0 - d2 / r2;
            k *= k;
            sum += k * w.mesh.At(c, r).elevation;
            weight += k;
        }
    }
    return weight > 0 ? sum / weight : 0.0;
}

void BuildElevation(Work& w) {
    // On a grid of 4 pixels fixed to the map (so every tile samples the same
    // points), then interpolated.
    const int step = 4;
    // Rounds down for negative positions too: -5 / 4 gives -2, where plain division would give -1
    // and shift the grid left of the map's origin.
    auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int gx0 = floorDiv(w.X0, step), gy0 = floorDiv(w.Y0, step);
    // The 2 makes room for the sample past the last pixel's cell, which the interpolation reads.
    // With X0 = -2 and W = 20, gx0 is -1 and gw is 4 + 1 + 2 = 7, samples from -4 to 20; the last
    // pixel, 17, lies between 16 and 20.
    int gw = floorDiv(w.X0 + w.W, step) - gx0 + 2, gh = floorDiv(w.Y0 + w.H, step) - gy0 + 2;
    std::vector<double> grid(static_cast<size_t>(gw) * gh);
    for (int j = 0; j < gh; ++j)
        for (int i = 0; i < gw; ++i) grid[j * gw + i] = ElevationAt(w, (gx0 + i) * step, (gy0 + j) * step);
    w.elev.assign(static_cast<size_t>(w.W) * w.H, 0);
    for (int y = 0; y < w.H; ++y) {
        int my = w.Y0 + y, j = floorDiv(my, step) - gy0;
        double fy = (my - floorDiv(my, step) * step) / static_cast<double>(step);
        for (int x = 0; x < w.W; ++x) {
            int mx = w.X0 + x, i = floorDiv(mx, step) - gx0;
            double fx = (mx - floorDiv(mx, step) * step) / static_cast<double>(step);
            double top = grid[j * gw + i] + (grid[j * gw + i + 1] - grid[j * gw + i]) * fx;
            double bottom = grid[(j + 1) * gw + i] + (grid[(j + 1) * gw + i + 1] - grid[(j + 1) * gw + i]) * fx;
            w.elev[y * w.W + x] = static_cast<int>(std::lround((top + (bottom - top) * fy) * 16));  // 1/16 m
        }
    }
}

// ---- Ground ----------------------------------------------------------------

Rgb CityGround(const Work& w, int tu, int tv) {
    Rgb street = w.style.winter ? Rgb{214, 214, 212} : kGround[kCity];
    return Add(street, static_cast<int>(Hash2(tu, tv, 909) & 7) - 4);
}

Rgb HedgerowGround(const Work& w, int tu, int tv) {
    int wx = tu + ValueNoise(tu, tv, 16, 71) / 48;
    int wy = tv + ValueNoise(tu, tv, 16, 72) / 48;
    // Place within a field of 15 x 12 units, then the field's number, both rounded down for
    // negative positions: wx = -1 gives fx = 14 and cx = -1. Plain division would merge the fields
    // on either side of zero. The number later picks one colour for the whole field.
    int fx = ((wx % 15) + 15) % 15, fy = ((wy % 12) + 12) % 12;
    int cx = wx >= 0 ? wx / 15 : (wx - 14) / 15, cy = wy >= 0 ? wy / 12 : (wy - 11) / 12;
    uint32_t bush = Hash2(tu, tv, 73);
    // The first unit of a field is hedge throughout, the second only where the hash allows, one
    // time in four, which gives a ragged edge.
    if (fx < 1 || fy < 1 || ((fx < 2 || fy < 2) && (bush & 3) == 0)) {
        Rgb hedge = w.style.winter ? Rgb{96, 110, 96} : Rgb{84, 112, 58};
        return Add(hedge, static_cast<int>(bush & 15) - 8);
    }
    static constexpr Rgb kFields[4] = {{178, 188, 114}, {192, 186, 120}, {160, 178, 100}, {186, 196, 134}};
    Rgb field = kFields[Hash2(cx, cy, 74) & 3];
    return w.style.winter ? Mix(field, kSnow, 200) : field;
}

Rgb GroundColour(const Work& w, int t, int x, int y) {
    int tu = w.Tu(x + 0.5), tv = w.Tu(y + 0.5);
    Rgb c;
    // Low detail comes first, so it gives flat colours to cities and hedgerows as well.
    if (w.style.lowDetail) {
        c = kGround[t];
    } else if (t == kCity) {
        c = CityGround(w, tu, tv);
        return c;
    } else if (t == kHedgerows) {
        c = HedgerowGround(w, tu, tv);
        return c;
    } else if (w.style.art && w.style.art->Loaded()) {
        c = w.style.art->At(t, tu, tv);
    } else {
        c = GroundTexture(t, tu, tv);
    }
    if (!w.style.lowDetail && !IsWaterKind(t)) {
        // Broad patches of lusher and drier ground.
        int broad = ValueNoise(tu, tv, 150, 4242);
        // Green gets half as much again: a noise of 128 adds 4, and 6 to green. The channels may
        // leave 0..255 here; packing clamps them at the end.
        c = Add(c, broad / 32);
        c.g += broad / 64;
    }
    if (w.style.winter) c = Winterize(c, t);
    return c;
}

void PaintGround(Work& w) {
    for (int y = w.Y0; y < w.Y0 + w.H; ++y) {
        for (int x = w.X0; x < w.X0 + w.W; ++x) {
            int i = w.Index(x, y);
            int t = w.kind[i];
            w.rgb[i] = t == kOffMap ? kTable : GroundColour(w, LandTerrain(t), x, y);
        }
    }
}

// Open water meets land: a light shallow rim on the water, a darker bank.
void PaintShores(Work& w) {
    std::vector<Rgb> out = w.rgb;
    for (int y = w.Y0 + 1; y < w.Y0 + w.H - 1; ++y) {
        for (int x = w.X0 + 1; x < w.X0 + w.W - 1; ++x) {
            int i = w.Index(x, y);
            if (w.kind[i] == kOffMap) continue;
            bool water = w.water[i] == 1;
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int j = w.Index(x + dx, y + dy);
                    // Only open water (1) makes a shore, and off-map neighbours are left out, so
                    // the map's edge gets no bank.
                    if (w.kind[j] != kOffMap && (w.water[j] == 1) != water) ++near;
                }
            if (near == 0) continue;
            if (water)
                out[i] = Mix(w.rgb[i], w.style.winter && w.kind[i] == kLake ? Rgb{232, 240, 244} : kShallow, 150);
            else
                out[i] = Scale(w.rgb[i], 200);
        }
    }
    // Copies the pixels back rather than swapping the vectors, because canvas.px points into the
    // buffer of w.rgb.
    std::copy(out.begin(), out.end(), w.rgb.begin());
}

// ---- Rivers and roads: strokes through the hexes --------------------------------

// The middle of the edge toward direction d, relative to the hex centre.
void EdgeMiddle(const Lattice& lat, int d, double& dx, double& dy) {
    // Directions run clockwise from 0, straight up, with y growing downwards, and must be numbered
    // as MeshNeighbour numbers them. Direction d + 3 is the opposite one. With Pitch 40 and
    // RowPitch 48, direction 1 gives (20, -12).
    static constexpr double kX[6] = {0, 0.5, 0.5, 0, -0.5, -0.5};
    static constexpr double kY[6] = {-0.5, -0.25, 0.25, 0.5, 0.25, -0.25};
    dx = kX[d] * lat.Pitch();
    dy = kY[d] * lat.RowPitch();
}

// One link of a hex: the direction it leaves by, how far past the edge middle
// it reaches (beyond the map's edge, into open water), and its width there.
struct Link {
    // reach counts in steps from centre to edge middle: 1.0 stops on the edge, where the
    // neighbour's link begins, and 2.4 ends 1.4 steps beyond it.
    int dir;
    double reach;
    double endWidth;
};

// The strokes of a hex's links: two links make one curve from edge to edge
// bent through the centre, so a line runs on smoothly from hex to hex; one
// link or three and more run straight to the centre. Rivers wobble between
// the edges (never at an edge, so neighbouring hexes meet).
void LinkStrokes(const Lattice& lat, int column, int row, const std::vector<Link>& links, double width, double wobble,
                 std::vector<Stroke>& out) {
    double cx = lat.CentreX(column), cy = lat.CentreY(column, row);
    auto end = [&](const Link& l, double& ex, double& ey) {
        EdgeMiddle(lat, l.dir, ex, ey);
        ex = cx + ex * l.reach;
        ey = cy + ey * l.reach;
    };
    const int samples = 10;
    if (links.size() == 2) {
        double ax, ay, bx, by;
        end(links[0], ax, ay);
        end(links[1], bx, by);
        uint32_t hsh = Hash2(column, row, 555);
        // The side and strength of the wobble come from a hash of the hex's column and row, so
        // tiles sharing the hex draw the same bend.
        double amp = wobble * ((static_cast<int>(hsh & 255) - 128) / 128.0);
        Stroke s;
        for (int k = 0; k <= samples; ++k) {
            double t = static_cast<double>(k) / samples;
            // A quadratic Bezier curve with the hex centre as its control point. It leaves an edge
            // heading for the centre, in line with the neighbour's curve, and cuts the corner at
            // bends: halfway it is at (a + 2c + b) / 4.
            double px = (1 - t) * (1 - t) * ax + 2 * t * (1 - t) * cx + t * t * bx;
            double py = (1 - t) * (1 - t) * ay + 2 * t * (1 - t) * cy + t * t * by;
            // Tangent, for the wobble across it.
            double tx = 2 * (1 - t) * (cx - ax) + 2 * t * (bx - cx), ty = 2 * (1 - t) * (cy - ay) + 2 * t * (by - cy);
            double len = std::sqrt(tx * tx + ty * ty);
            // One full sine wave: 0 at both ends and in the middle, to one side in the first half
            // and to the other in the second.
            double off = len > 0 ? amp * std::sin(t * 6.283185307179586) : 0;
            if (len > 0) {
                px += -ty / len * off;
                py += tx / len * off;
            }
            // Runs from the first end's width to the hex's own at the middle and on to the second
            // end's. With ends of 4.3 and a middle of 5.6, t = 0.25 gives 4.95.
            double wd = t < 0.5 ? links[0].endWidth + (width - links[0].endWidth) * (t * 2)
                                : width + (links[1].endWidth - width) * (t * 2 - 1);
            s.Add(px, py, wd);
        }
        out.push_back(std::move(s));
        return;
    }
    for (const Link& l : links) {
        double ex, ey;
        end(l, ex, ey);
        Stroke s;
        for (int k = 0; k <= 4; ++k) {
            double t = k / 4.0;
            s.Add(cx + (ex - cx) * t, cy + (ey - cy) * t, width + (l.endWidth - width) * t);
        }
        out.push_back(std::move(s));
    }
}

// The hexes whose strokes may reach into the working rectangle.
template <class F>
void ForHexesNear(const Work& w, int margin, F&& f) {
    const Lattice& lat = w.lat;
    for (int c = 0; c < kMeshColumns; ++c) {
        double cx = lat.CentreX(c);
        if (cx + margin < w.X0 || cx - margin > w.X0 + w.W) continue;
        for (int r = 0; r < kMeshRows; ++r) {
            if (!MeshHexOnMap(c, r)) continue;
            double cy = lat.CentreY(c, r);
            if (cy + margin < w.Y0 || cy - margin > w.Y0 + w.H) continue;
            f(c, r);
        }
    }
}

double ChannelWidth(int t, double scale) {
    switch (t) {
    case kStream: return 3.0 * scale;
    case kMajorRiver: return 10.0 * scale;
    default: return 5.6 * scale;  // river
    }
}

void ChannelStrokes(const Work& w, int c, int r, std::vector<Stroke>& out, double& pond) {
    const MeshHex& h = w.mesh.At(c, r);
    const double scale = w.Scale();
    const double self = ChannelWidth(h.terrain, scale);
    std::vector<Link> links;
    for (int d = 0; d < 6; ++d) {
        // Bit d + 1 stands for direction d; bit 0 is not read here.
        if (!(h.rivers & (1u << (d + 1)))) continue;
        int nc, nr;
        // Both hexes at an edge must work out the same width there: river 5.6 and stream 3.0 meet
        // at 4.3 from either side. Into open water the stroke runs on past the edge and widens by
        // 1.4, since the noise may have moved the shore into the neighbour.
        if (MeshNeighbour(c, r, d, nc, nr)) {
            int t = w.mesh.At(nc, nr).terrain;
            if (IsOpenWaterTerrain(t))
                links.push_back({d, 1.35, self * 1.4});
            else
                links.push_back({d, 1.0, IsChannelTerrain(t) ? (self + ChannelWidth(t, scale)) / 2 : self});
        } else {
            links.push_back({d, 2.4, self});
        }
    }
    // A river that ends at the edge of the map runs on off it, as straight
    // on as the edge allows.
    if (links.size() <= 1) {
        // Tries the directions in order of how straight on they run, and takes the first that
        // leaves the map. Coming from 0 the order is 3, 2, 4, 1, 5, 0. Without links it takes the
        // first such direction from 0 up; inland, nothing is added.
        int from = links.empty() ? 0 : links[0].dir;
        for (int k = 0; k < 6; ++k) {
            int d = links.empty() ? k : (from + 3 + (k % 2 == 0 ? k / 2 : -(k + 1) / 2) + 6) % 6;
            int nc, nr;
            if (!MeshNeighbour(c, r, d, nc, nr)) {
                links.push_back({d, 2.4, self});
                break;
            }
        }
    }
    // A channel hex left without links shows as a round pond, of radius 9.6 at row pitch 48; 0
    // tells the caller there is none.
    pond = links.empty() ? w.lat.RowPitch() * 0.2 : 0;
    LinkStrokes(w.lat, c, r, links, self, w.lat.RowPitch() * 0.11, out);
}

void PaintChannels(Work& w) {
    const Lattice& lat = w.lat;
    Rgb waterColour = w.style.winter ? kIce : kChannelWater;
    Rgb bankColour = w.style.winter ? Rgb{150, 170, 184} : Rgb{70, 104, 134};
    Rgb glint = Add(waterColour, 14);
    ForHexesNear(w, lat.Pitch() * 2, [&](int c, int r) {
        if (!IsChannelTerrain(w.mesh.At(c, r).terrain)) return;
        // The hex's strokes are painted as one shape, so no bank is drawn across the place where
        // its arms meet.
        std::vector<Stroke> strokes;
        double pond = 0;
        ChannelStrokes(w, c, r, strokes, pond);
        double cx = lat.CentreX(c), cy = lat.CentreY(c, r);
        double minX = cx - pond - 2, maxX = cx + pond + 2, minY = cy - pond - 2, maxY = cy + pond + 2;
        for (const Stroke& s : strokes) {
            minX = std::min(minX, s.minX);
            maxX = std::max(maxX, s.maxX);
            minY = std::min(minY, s.minY);
            maxY = std::max(maxY, s.maxY);
        }
        int x0 = std::max(w.X0, static_cast<int>(minX) - 1), x1 = std::min(w.X0 + w.W - 1, static_cast<int>(maxX) + 1);
        int y0 = std::max(w.Y0, static_cast<int>(minY) - 1), y1 = std::min(w.Y0 + w.H - 1, static_cast<int>(maxY) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                int i = w.Index(x, y);
                if (w.kind[i] == kOffMap) continue;
                double px = x + 0.5, py = y + 0.5;
                double edge = 1e9, width = 1;
                for (const Stroke& s : strokes) {
                    if (!s.Near(px, py, 1)) continue;
                    double d, wd;
                    s.Distance(px, py, d, wd);
                    if (d - wd / 2 < edge) {
                        edge = d - wd / 2;
                        width = wd;
                    }
                }
                if (pond > 0) {
                    edge = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - pond;
                    width = pond * 2;
                }
                if (edge > 0.5) continue;
                int a = shapes::Coverage(edge);
                // The outer pixel is bank. Further in than 0.3 of the width the middle catches
                // light: at width 5.6, from 1.68 inwards, a strip about 2.2 wide. Ice has no
                // glint.
                Rgb col = edge > -1.0 ? bankColour : (edge < -width * 0.3 && !w.style.winter ? glint : waterColour);
                w.canvas.Blend(x - w.X0, y - w.Y0, col, a);
                // Pixels more than half covered count as water: PaintRoads bridges them and
                // PaintRelief draws no contour there.
                if (a > 128) w.water[i] = 2;
            }
        }
    });
}

// The floor of 1.2 keeps roads visible when zoomed out: at a row pitch of 16, 3.0 * 16 / 48 would
// be 1.0.
double RoadInner(const Work& w) { return std::max(1.2, 3.0 * w.Scale()); }

void BuildRoadStrokes(Work& w) {
    const Lattice& lat = w.lat;
    const double inner = RoadInner(w);
    // Hexes just outside the tile are taken in as well, so roads crossing its edge are whole and
    // NearRoad turns down the same houses in neighbouring tiles.
    ForHexesNear(w, lat.Pitch() * 2, [&](int c, int r) {
        uint8_t bits = w.mesh.At(c, r).roads;
        if (!bits) return;
        std::vector<Link> links;
        for (int d = 0; d < 6; ++d) {
            if (!(bits & (1u << (d + 1)))) continue;
            int nc, nr;
            links.push_back({d, MeshNeighbour(c, r, d, nc, nr) ? 1.0 : 2.0, inner});
        }
        LinkStrokes(lat, c, r, links, inner, 0, w.roads);
    });
}

// Measures to the middle line of a road and ignores its width, so callers add half the road width
// to the gap they want.
bool NearRoad(const Work& w, double x, double y, double clearance) {
    for (const Stroke& s : w.roads) {
        if (!s.Near(x, y, clearance)) continue;
        double d, unused;
        s.Distance(x, y, d, unused);
        if (d < clearance) return true;
    }
    return false;
}

void PaintRoads(Work& w) {
    const double scale = w.Scale();
    Rgb road = w.style.winter ? Rgb{200, 190, 172} : Rgb{224, 204, 154};
    Rgb casing = w.style.winter ? Rgb{110, 100, 92} : Rgb{124, 94, 62};
    Rgb rail{56, 54, 52};
    Rgb deck{164, 152, 132};
    const double inner = RoadInner(w), outer = inner + std::max(1.2, 2.0 * scale), bridge = outer + 1.4 * scale;
    const std::vector<Stroke>& strokes = w.roads;
    if (strokes.empty()) return;
    for (int y = w.Y0; y < w.Y0 + w.H; ++y) {
        for (int x = w.X0; x < w.X0 + w.W; ++x) {
            int i = w.Index(x, y);
            if (w.kind[i] == kOffMap) continue;
            double px = x + 0.5, py = y + 0.5;
            double d = 1e9, unused;
            for (const Stroke& s : strokes) {
                if (!s.Near(px, py, bridge)) continue;
                double sd;
                s.Distance(px, py, sd, unused);
                // The nearest of all strokes is found before painting, so where roads meet the
                // casing of one does not cut across another.
                d = std::min(d, sd);
            }
            if (d > bridge) continue;
            // The wider colour goes down first and the narrower one over it, leaving a rim. Over
            // water, marked by Classify or PaintChannels, that is a rail and a deck in place of
            // casing and road.
            if (w.water[i] != 0) {
                int a = shapes::Coverage(d - bridge / 2);
                if (a > 0) w.canvas.Blend(x - w.X0, y - w.Y0, rail, a);
                a = shapes::Coverage(d - outer / 2);
                if (a > 0) w.canvas.Blend(x - w.X0, y - w.Y0, deck, a);
            } else {
                int a = shapes::Coverage(d - outer / 2);
                if (a > 0) w.canvas.Blend(x - w.X0, y - w.Y0, casing, a);
                a = shapes::Coverage(d - inner / 2);
                if (a > 0) w.canvas.Blend(x - w.X0, y - w.Y0, road, a);
            }
        }
    }
}

// ---- Trees, houses and the other marks of the ground --------------------------

// The ground under a tree or house, the same whichever tile asks.
int KindAtPoint(const Work& w, double x, double y) {
    // Works the ground out anew instead of reading w.kind, because the point may lie outside the
    // working rectangle.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    HexRef h = w.lat.HexAt(ix, iy);
    if (!h.Valid()) return kOffMap;
    return GroundAt(w, ix, iy, h);
}

void Tree(Work& w, double x, double y, double r, Rgb crown, uint32_t hsh) {
    RgbCanvas& cv = w.canvas;
    // Shadow to the lower right, then crown, then highlight to the upper left, matching the
    // north-west light of PaintRelief; later discs cover earlier ones, so the order matters.
    shapes::Disc(cv, x + r * 0.35, y + r * 0.45, r, Rgb{40, 52, 30}, 90);  // shadow
    shapes::Disc(cv, x, y, r, crown);
    Rgb light = w.style.winter ? Rgb{236, 240, 242} : Add(crown, 34);
    shapes::Disc(cv, x - r * 0.3, y - r * 0.32, r * 0.55, light, w.style.winter ? 200 : 110);
    (void)hsh;
}

void House(Work& w, double x, double y, double s, uint32_t hsh) {
    static constexpr Rgb kRoofs[4] = {{168, 86, 62}, {150, 104, 80}, {128, 118, 110}, {176, 110, 70}};
    Rgb roof = w.style.winter ? Rgb{232, 234, 236} : kRoofs[hsh & 3];
    double hw = s * (hsh & 16 ? 1.4 : 1.0), hh = s * (hsh & 16 ? 1.0 : 1.3);
    shapes::Rect(w.canvas, static_cast<int>(x - hw + 1), static_cast<int>(y - hh + 1), static_cast<int>(x + hw + 1),
                 static_cast<int>(y + hh + 1), Rgb{60, 56, 50}, 150);
    shapes::Rect(w.canvas, static_cast<int>(x - hw), static_cast<int>(y - hh), static_cast<int>(x + hw),
                 static_cast<int>(y + hh), roof);
    // The roof ridge.
    if (hw > 1.5)
        shapes::Rect(w.canvas, static_cast<int>(x - hw), static_cast<int>(y), static_cast<int>(x + hw),
                     static_cast<int>(y + 1), Scale(roof, 210));
}

void PaintScatter(Work& w) {
    if (w.style.lowDetail) return;
    const double scale = w.Scale();
    // Items on a jittered grid of texture units over the whole map.
    struct Layer {
        int cell;
        uint32_t seed;
    };
    static constexpr Layer kLayers[2] = {{7, 1001}, {13, 2002}};
    for (const Layer& layer : kLayers) {
        double cellPx = layer.cell * scale;
        // Items centred outside the tile may still reach into it. The largest tree has a radius
        // just under 4 * scale, well within 8.
        double margin = 8 * scale + 2;
        int gx0 = static_cast<int>(std::floor((w.X0 - margin) / cellPx)) - 1;
        int gx1 = static_cast<int>(std::floor((w.X0 + w.W + margin) / cellPx)) + 1;
        int gy0 = static_cast<int>(std::floor((w.Y0 - margin) / cellPx)) - 1;
        int gy1 = static_cast<int>(std::floor((w.Y0 + w.H + margin) / cellPx)) + 1;
        for (int gy = gy0; gy <= gy1; ++gy) {
            for (int gx = gx0; gx <= gx1; ++gx) {
                // One hash of the cell supplies the item's chances: bits 0-7 and 8-15 its place,
                // 16-23 whether it appears and how large, 24 and up the look of a house. It
                // depends on cell and seed alone, so neighbouring tiles place the same items.
                uint32_t hsh = Hash2(gx, gy, layer.seed);
                double x = (gx + ((hsh & 255) / 255.0) * 0.8 + 0.1) * cellPx;
                double y = (gy + (((hsh >> 8) & 255) / 255.0) * 0.8 + 0.1) * cellPx;
                int t = KindAtPoint(w, x, y);
                if (t == kOffMap) continue;
                uint32_t pick = (hsh >> 16) & 255;
                // The grid of 7 carries what stands on land and in swamps, the grid of 13 the wave
                // marks on sea and lakes.
                if (layer.cell == 7) {
                    switch (t) {
                    case kForest:
                    case kWoods:
                    case kPineForest:
                    case kWoodedHills: {
                        // Thins the trees: 60 of the 256 values of pick leave a gap in woods, 110
                        // in wooded hills; forests stay full.
                        if (t == kWoods && pick < 60) break;
                        if (t == kWoodedHills && pick < 110) break;
                        double r = (t == kPineForest ? 3.0 : 3.7) * scale * (0.85 + (pick & 31) / 140.0);
                        Rgb crown =
                            t == kPineForest ? Rgb{52, 84, 56} : (t == kWoods ? Rgb{86, 118, 58} : Rgb{70, 102, 50});
                        if (w.style.winter) crown = Rgb{74, 92, 80};
                        crown = Add(crown, static_cast<int>(pick % 17) - 8);
                        Tree(w, x, y, std::max(1.0, r), crown, hsh);
                        break;
                    }
                    case kCity:
                        if (pick < 230 && !NearRoad(w, x, y, RoadInner(w) * 0.5 + 3.5 * scale))
                            House(w, x, y, 2.4 * scale * (0.9 + (pick & 7) / 20.0), hsh >> 24);
                        break;
                    case kScrub:
                        if (pick < 120)
                            shapes::Disc(w.canvas, x, y, 2.2 * scale,
                                         w.style.winter ? Rgb{110, 120, 110} : Rgb{104, 122, 66});
                        break;
                    case kRough:
                        if (pick < 110) shapes::Disc(w.canvas, x, y, 1.3 * scale, Rgb{140, 124, 100}, 180);
                        break;
                    case kSwamp:
                    case kMarsh:
                        if (pick < 90) {
                            Rgb tuft = w.style.winter ? Rgb{130, 140, 130} : Rgb{76, 100, 60};
                            for (int k = -1; k <= 1; ++k)
                                shapes::Line(w.canvas, x + k * 1.4 * scale, y, x + k * 2.0 * scale, y - 3.0 * scale,
                                             std::max(0.8, 0.9 * scale), tuft);
                        } else if (pick < 140 && !w.style.winter) {
                            shapes::Disc(w.canvas, x, y, 1.8 * scale, Rgb{104, 136, 150}, 200);
                        }
                        break;
                    case kSea:
                    case kLake: break;
                    default: break;
                    }
                } else {
                    switch (t) {
                    case kSea:
                    case kLake:
                        if (pick < 70 && !(w.style.winter && t == kLake)) {
                            Rgb foam{150, 180, 204};
                            shapes::Line(w.canvas, x - 2.5 * scale, y, x, y - 1.2 * scale, std::max(0.8, scale), foam,
                                         150);
                            shapes::Line(w.canvas, x, y - 1.2 * scale, x + 2.5 * scale, y, std::max(0.8, scale), foam,
                                         150);
                        }
                        break;
                    default: break;
                    }
                }
            }
        }
    }
}

// Marks drawn once per hex: runways, mountain peaks, trench lines, cliffs.
void PaintHexMarks(Work& w) {
    if (w.style.lowDetail) return;
    const Lattice& lat = w.lat;
    double scale = w.Scale();
    ForHexesNear(w, lat.Pitch() * 2, [&](int c, int r) {
        double cx = lat.CentreX(c), cy = lat.CentreY(c, r);
        // The mesh's own terrain counts here, not the ground moved by noise, so a hex gets its
        // mark even where a neighbour's ground reaches in.
        int t = w.mesh.At(c, r).terrain;
        uint32_t hsh = Hash2(c, r, 4711);
        double hw = lat.HalfWidth(), hh = lat.HalfHeight();
        switch (t) {
        case kAirfield: {
            // One runway along a hex axis, with its centre line.
            static constexpr double kAngles[3] = {0.0, 1.0471975511965976, 2.0943951023931953};
            double ang = kAngles[hsh % 3];
            double ux = std::cos(ang), uy = std::sin(ang), vx = -uy, vy = ux;
            double len = hw * 1.05, wid = hh * 0.22;
            shapes::Point p[4] = {{cx - ux * len - vx * wid, cy - uy * len - vy * wid},
                                  {cx + ux * len - vx * wid, cy + uy * len - vy * wid},
                                  {cx + ux * len + vx * wid, cy + uy * len + vy * wid},
                                  {cx - ux * len + vx * wid, cy - uy * len + vy * wid}};
            Rgb tarmac = w.style.winter ? Rgb{170, 172, 174} : Rgb{132, 132, 128};
            shapes::Disc(w.canvas, cx, cy, hh * 0.95, w.style.winter ? Rgb{240, 242, 244} : Rgb{196, 204, 148}, 140);
            shapes::ConvexPolygon(w.canvas, p, 4, Scale(tarmac, 200));
            for (auto& q : p) {
                q.x = cx + (q.x - cx) * 0.96;
                q.y = cy + (q.y - cy) * 0.8;
            }
            shapes::ConvexPolygon(w.canvas, p, 4, tarmac);
            for (int k = -3; k <= 3; ++k) {
                double s0 = k * len / 4.0 - len * 0.07, s1 = k * len / 4.0 + len * 0.07;
                shapes::Line(w.canvas, cx + ux * s0, cy + uy * s0, cx + ux * s1, cy + uy * s1,
                             std::max(0.8, 0.9 * scale), Rgb{236, 236, 230}, 220);
            }
            // A hangar beside it.
            double hx = cx + vx * hh * 0.45, hy = cy + vy * hh * 0.45;
            shapes::Rect(w.canvas, static_cast<int>(hx - 3 * scale), static_cast<int>(hy - 2 * scale),
                         static_cast<int>(hx + 3 * scale), static_cast<int>(hy + 2 * scale), Rgb{110, 112, 106});
            break;
        }
        case kVillage: {
            // Houses about the hex's middle, clear of its roads, a church among them.
            for (int k = 0; k < 12; ++k) {
                uint32_t h2 = Hash32(hsh + k * 131);
                // Twelve slots, 4 across and 3 down. The hash cannot drop slot 0; it drops others
                // about one time in four.
                if (k > 0 && (h2 & 3) == 0) continue;
                int gx = k % 4 - 1, gy = k / 4 - 1;
                double px = cx + (gx - 0.5) * hw * 0.3 + (((h2 >> 4) & 15) - 7.5) / 7.5 * hw * 0.07;
                double py = cy + gy * hh * 0.36 + (((h2 >> 8) & 15) - 7.5) / 7.5 * hh * 0.08;
                if (NearRoad(w, px, py, RoadInner(w) * 0.5 + 4.5 * scale)) continue;
                House(w, px, py, (k == 5 ? 3.2 : 2.5) * scale, k == 5 ? 2 : (h2 >> 20));
            }
            break;
        }
        case kMountain: {
            for (int k = 0; k < 2; ++k) {
                uint32_t h2 = Hash32(hsh + k * 77);
                double px = cx + ((static_cast<int>(h2 & 255) - 128) / 128.0) * hw * 0.35 + (k ? hw * 0.3 : -hw * 0.25);
                double py =
                    cy + ((static_cast<int>((h2 >> 8) & 255) - 128) / 128.0) * hh * 0.3 + (k ? hh * 0.25 : -hh * 0.1);
                double s = hh * (0.5 + ((h2 >> 16) & 63) / 300.0);
                shapes::Point left[3] = {{px - s, py + s * 0.55}, {px, py - s * 0.6}, {px, py + s * 0.55}};
                shapes::Point right[3] = {{px, py - s * 0.6}, {px + s, py + s * 0.55}, {px, py + s * 0.55}};
                Rgb lit = w.style.winter ? Rgb{246, 248, 250} : Rgb{196, 186, 170};
                Rgb dark = w.style.winter ? Rgb{170, 178, 190} : Rgb{112, 102, 90};
                shapes::ConvexPolygon(w.canvas, left, 3, lit);
                shapes::ConvexPolygon(w.canvas, right, 3, dark);
                // The cap's foot is 0.35 of s below the peak. The slopes are 1.15 high and 1 wide,
                // so there they are 0.35 / 1.15 = 0.30 wide, and the cap ends on them.
                shapes::Point cap[3] = {
                    {px - s * 0.3, py - s * 0.25}, {px, py - s * 0.6}, {px + s * 0.3, py - s * 0.25}};
                shapes::ConvexPolygon(w.canvas, cap, 3, Rgb{240, 242, 246}, 200);
            }
            break;
        }
        case kFortified: {
            // A zigzag trench across the hex and two bunkers.
            double prevX = cx - hw * 0.8, prevY = cy + hh * 0.1;
            for (int k = 1; k <= 6; ++k) {
                double nx = cx - hw * 0.8 + k * hw * 1.6 / 6, ny = cy + ((k % 2) ? -hh * 0.18 : hh * 0.1);
                shapes::Line(w.canvas, prevX, prevY, nx, ny, std::max(1.0, 1.8 * scale), Rgb{92, 78, 58});
                prevX = nx;
                prevY = ny;
            }
            for (int k = -1; k <= 1; k += 2) {
                double bx = cx + k * hw * 0.35, by = cy + hh * 0.45;
                shapes::Rect(w.canvas, static_cast<int>(bx - 2.5 * scale), static_cast<int>(by - 2 * scale),
                             static_cast<int>(bx + 2.5 * scale), static_cast<int>(by + 2 * scale), Rgb{120, 120, 116});
                shapes::Rect(w.canvas, static_cast<int>(bx - 1.5 * scale), static_cast<int>(by - 0.5 * scale),
                             static_cast<int>(bx + 1.5 * scale), static_cast<int>(by + 0.5 * scale), Rgb{40, 40, 40});
            }
            break;
        }
        case kCliffs: {
            for (int k = -3; k <= 3; ++k) {
                // k & 1 is set for -3 and -1 too, so the strokes alternate in height on both
                // sides.
                double x = cx + k * hw * 0.22, y = cy + ((k & 1) ? hh * 0.15 : -hh * 0.05);
                shapes::Line(w.canvas, x, y - hh * 0.35, x + hw * 0.08, y + hh * 0.3, std::max(0.9, 1.2 * scale),
                             Rgb{90, 80, 70}, 200);
            }
            break;
        }
        case kBeyond: {
            for (int k = -4; k <= 4; ++k) {
                double x = cx + k * hw * 0.2;
                shapes::Line(w.canvas, x - hh * 0.4, cy + hh * 0.6, x + hh * 0.4, cy - hh * 0.6, std::max(0.8, scale),
                             Rgb{70, 74, 78}, 160);
            }
            break;
        }
        default: break;
        }
    });
}

// ---- Shading, weather and outlines ----------------------------------------------

void PaintRelief(Work& w, int lowest, int highest) {
    double scale = w.lat.RowPitch();
    int range = std::max(1, highest - lowest);
    bool contours = highest - lowest >= 100;
    for (int y = w.Y0 + 1; y < w.Y0 + w.H - 1; ++y) {
        for (int x = w.X0 + 1; x < w.X0 + w.W - 1; ++x) {
            int i = w.Index(x, y);
            if (w.kind[i] == kOffMap) continue;
            int e = w.elev[i];
            // Differences over two pixels in 1/16 m, so dividing by 32 gives metres per pixel.
            // Ground rising toward the south-east faces the light. At row pitch 48, a rise of 1 m
            // per pixel to the east gives ex = 32, slope 48 and shade 20: the colour is scaled by
            // 276 / 256.
            int ex = w.elev[i + 1] - w.elev[i - 1];
            int ey = w.elev[i + w.W] - w.elev[i - w.W];
            // Slope in metres per hex, toward the light in the north-west.
            double slope = (ex + ey) / 32.0 * scale;
            int shade = static_cast<int>(slope / 2.4);
            shade = std::clamp(shade, -80, 56);
            Rgb c = w.rgb[i];
            int lift = ((e / 16) - lowest) * 10 / range;
            c = Scale(c, 256 + shade);
            c = Add(c, lift);
            if (contours && !w.water[i]) {
                // A pixel is darkened where its right or lower neighbour is in another band of 100
                // m: 199 m next to 200 m gives bands 1 and 2. Water is left out, channels
                // included.
                int band = (e / 16) / 100;
                int right = (w.elev[i + 1] / 16) / 100, down = (w.elev[i + w.W] / 16) / 100;
                if (band != right || band != down) c = Scale(c, 226);
            }
            w.rgb[i] = c;
        }
    }
}

void PaintWeather(Work& w) {
    uint32_t sky = w.style.sky;
    if (sky == 0 || sky > 3) return;
    for (int y = w.Y0; y < w.Y0 + w.H; ++y) {
        for (int x = w.X0; x < w.X0 + w.W; ++x) {
            int i = w.Index(x, y);
            if (w.kind[i] == kOffMap) continue;
            Rgb c = w.rgb[i];
            int l = Luma(c);
            int tu = w.Tu(x), tv = w.Tu(y);
            switch (sky) {
            case 1: c = Scale(Mix(c, Rgb{l, l, l + 6}, 56), 236); break;
            case 2:
                c = Scale(Mix(c, Rgb{l - 10, l, l + 16}, 72), 214);
                // Steep slanting lines, 29 units apart along tv, cut into dashes because only
                // about one block of 5 x 9 units in four carries them.
                if (((tu * 3 + tv) % 29) == 0 && (Hash2(tu / 5, tv / 9, 99) & 3) == 0)
                    c = Mix(c, Rgb{200, 210, 224}, 90);
                break;
            case 3:
                c = Mix(c, Rgb{236, 240, 248}, 40);
                if ((Hash2(tu, tv, 98) & 255) < 3) c = Mix(c, Rgb{255, 255, 255}, 190);
                break;
            default: break;
            }
            w.rgb[i] = c;
        }
    }
}

void PaintOutlines(Work& w) {
    for (int y = w.Y0; y < w.Y0 + w.H - 1; ++y) {
        for (int x = w.X0; x < w.X0 + w.W - 1; ++x) {
            int i = w.Index(x, y);
            int h = w.hex[i];
            // Looks only right and down, so a border is one pixel wide, on its left or upper side.
            // The last row and column have no such neighbour in the array, hence the shorter
            // loops.
            int right = w.hex[i + 1], down = w.hex[i + w.W];
            if (h == right && h == down) continue;
            if (h < 0 && right < 0 && down < 0) continue;
            // Only the map side is darkened, and more strongly: to 150 / 256, against 228 / 256
            // between hexes.
            if (h < 0 || right < 0 || down < 0) {
                // The map's own edge.
                if (h < 0) continue;
                w.rgb[i] = Scale(w.rgb[i], 150);
                continue;
            }
            w.rgb[i] = Scale(w.rgb[i], 228);
        }
    }
}

}  // namespace

// x0 and y0 are map pixels of this lattice, and pitch counts pixels, not bytes; out must hold h
// rows of that pitch. An empty size or a null out does nothing. Only the ground textures are kept
// between calls.
void BuildTerrainTile(const TerrainMesh& mesh, const Lattice& lattice, const TerrainStyle& style, int x0, int y0, int w,
                      int h, uint16_t* out, int pitch) {
    if (w <= 0 || h <= 0 || !out) return;
    Work work(mesh, lattice, style);
    work.X0 = x0 - kBorder;
    work.Y0 = y0 - kBorder;
    work.W = w + 2 * kBorder;
    work.H = h + 2 * kBorder;
    work.rgb.assign(static_cast<size_t>(work.W) * work.H, Rgb{});
    work.canvas.X0 = work.X0;
    work.canvas.Y0 = work.Y0;
    work.canvas.W = work.W;
    work.canvas.H = work.H;
    work.canvas.px = work.rgb.data();

    // The order matters. Roads are traced before the scatter, whose houses avoid them; channels
    // cover trees standing in them; roads follow channels because they need to know the water they
    // bridge; relief and weather then tint what has been painted.
    Classify(work);
    PaintGround(work);
    PaintShores(work);
    BuildRoadStrokes(work);
    PaintScatter(work);
    PaintHexMarks(work);
    PaintChannels(work);
    PaintRoads(work);
    int lowest = 0, highest = 0;
    // A flat map has no slopes, so elev stays empty and the pass that reads it is skipped.
    if (!MeshIsFlat(mesh, lowest, highest)) {
        BuildElevation(work);
        PaintRelief(work, lowest, highest);
    }
    PaintWeather(work);
    PaintOutlines(work);

    for (int y = 0; y < h; ++y) {
        uint16_t* row = out + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            // Map positions go into Index, which steps over the border, and into the dither, whose
            // pattern thus runs on from tile to tile.
            int i = work.Index(x0 + x, y0 + y);
            row[x] = Pack565Dithered(work.rgb[i], x0 + x, y0 + y);
        }
    }
}

}  // namespace rendr
