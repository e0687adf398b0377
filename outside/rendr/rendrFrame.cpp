// One frame: the map under the camera, the trail of a move, the counters
// with their marks, the effects of fights, and the console, chat and cursor
// images over all; or, in the strategic view, the whole map with the units
// as chips and the battle view's frame on it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "rendrBytes.h"
#include "rendrEngine.h"
#include "rendrNoise.h"
#include "rendrPalette.h"
#include "rendrShapes.h"
#include "win/winapi.h"

namespace rendr {

namespace {

// The unsigned difference stays right when the tick counter wraps round between the two times. A
// then that lies ahead of now comes out negative, which DrawEffects uses to skip effects not yet
// begun.
int32_t Since(DWORD now, DWORD then) { return static_cast<int32_t>(now - then); }

void Fill(uint16_t* row, int n, uint16_t colour) {
    for (int i = 0; i < n; ++i) row[i] = colour;
}

}  // namespace

// Smoke sprites are cached by rounded size and strength, so the many slightly different puffs of
// an animation share a few images. Radius 2.6 rounds to 10 quarter pixels and alpha 150 to level
// 18, giving key 10 * 64 + 18 = 658.
const Sprite& RendrEngine::Puff(double radius, int alpha) {
    int quarters = std::clamp(static_cast<int>(std::lround(radius * 4)), 1, 160);
    int level = std::clamp(alpha / 8, 0, 31);
    int key = quarters * 64 + level;
    auto it = m_puffs.find(key);
    if (it != m_puffs.end()) return it->second;
    double r = quarters / 4.0;
    // The odd size leaves a margin round the disc for its soft edge: radius 2.5 gives a canvas of
    // 9 by 9 with its centre at 4.5.
    int size = static_cast<int>(std::ceil(r)) * 2 + 3;
    SpriteCanvas cv(size, size);
    shapes::Disc(cv, size / 2.0, size / 2.0, r, Rgb{70, 70, 72}, level * 8);
    return m_puffs.emplace(key, cv.ToSprite()).first->second;
}

TerrainStyle RendrEngine::Style() const {
    TerrainStyle style;
    // Winter holds when exactly one of the two flags is set, so swapping the seasons turns a
    // frozen map to summer and an unfrozen one to winter.
    style.winter = m_mesh.frozen != m_seasonSwapped;
    style.sky = m_sky;
    style.lowDetail = m_lowDetail;
    style.art = m_art.Loaded() ? &m_art : nullptr;
    return style;
}

// Identifies what the map tiles are painted from: the mesh checksum in the upper half, a hash of
// the style and art checksum in the lower. A new style field that changes the terrain needs a term
// here too, or the key would stay the same.
uint64_t RendrEngine::TerrainKey() const {
    TerrainStyle style = Style();
    uint32_t look = m_artCrc * 31u + (style.winter ? 1u : 0u) + (style.lowDetail ? 2u : 0u) + (style.sky << 2) +
                    (style.art ? 0x100u : 0u);
    return (static_cast<uint64_t>(m_meshCrc) << 32) | Hash32(look);
}

// Both layers are reset, because the strategic view paints from its own and may be opened later
// without another style change.
void RendrEngine::StyleChanged() {
    m_layer.Reset(m_zoom, TerrainKey());
    m_stratLayer.Reset(kZoomStrategic, TerrainKey());
}

// Brings the state up to now, then redraws either the whole frame or just the rectangles that
// changed. With reuse the caller promises that the frame still holds the picture of the previous
// call, since the untouched pixels are kept.
void RendrEngine::Compose(PixelCanvas& frame, DWORD now, bool reuse) {
    Advance(now);
    UpdateCamera(now);
    if (m_layer.Zoom() != m_zoom) m_layer.Reset(m_zoom, TerrainKey());
    if (m_stratLayer.Zoom() != kZoomStrategic) m_stratLayer.Reset(kZoomStrategic, TerrainKey());
    // The tiles under the view, painted now if they need it.
    MapLayer& layer = m_strategic ? m_stratLayer : m_layer;
    // The key holds what alters the picture everywhere: view origin, zoom, mode, tiles and
    // overlays. Any difference from the last key forces a full redraw. The epoch is read after
    // Prepare, so it describes the tiles about to be drawn.
    FrameKey key;
    ScreenToMap(0, 0, key.ox, key.oy);
    layer.Prepare(m_mesh, Style(), m_scene, key.ox, key.oy, frame.W, frame.H);
    key.zoom = m_strategic ? kZoomStrategic : m_zoom;
    key.strategic = m_strategic;
    key.layerEpoch = layer.Epoch();
    key.overlays = m_overlayVersion;
    // Laid out once per frame; DrawUnits reads this same list for every dirty rectangle, so a
    // counter crossing two of them lines up.
    m_layout = LayoutUnits(now);
    std::vector<Box> boxes;
    DynamicBoxes(boxes);
    // Units drawn as they were last frame need nothing; the others are drawn
    // again where they were and where they are.
    std::map<uint32_t, UnitMark> units;
    std::vector<Box> unitBoxes;
    for (const DrawnUnit& d : m_layout) {
        UnitMark mark = MarkOf(d, now);
        auto last = m_lastUnits.find(d.unit->id);
        if (last == m_lastUnits.end() || last->second.look != mark.look) {
            unitBoxes.push_back(mark.box);
            if (last != m_lastUnits.end()) unitBoxes.push_back(last->second.box);
        }
        units[d.unit->id] = mark;
    }
    // Units that have gone since the last frame still need their old place repainted, or their
    // image would stay behind.
    for (const auto& [id, mark] : m_lastUnits)
        if (!units.count(id)) unitBoxes.push_back(mark.box);
    bool partial = reuse && frame.W == kScreenWidth && frame.H == kScreenHeight && key == m_lastKey;
    if (partial) {
        // Only where something moves: what it covered last frame and covers now.
        std::vector<Box> dirty = m_lastBoxes;
        // All of last frame's moving boxes are already in the list, because what was in them may
        // have changed or ended. A current box equal to one of them is left out, to avoid painting
        // and counting it twice.
        dirty.insert(dirty.end(), unitBoxes.begin(), unitBoxes.end());
        for (const Box& b : boxes) {
            bool same = false;
            for (const Box& d : m_lastBoxes)
                if (d.x0 == b.x0 && d.y0 == b.y0 && d.x1 == b.x1 && d.y1 == b.y1) same = true;
            if (!same) dirty.push_back(b);
        }
        long area = 0;
        // Clipping is done in place because the same boxes become canvases below, and a corner
        // outside the frame would give a bad pixel address. Boxes wholly outside end up empty and
        // are passed over.
        for (Box& b : dirty) {
            b.x0 = std::max(b.x0, 0);
            b.y0 = std::max(b.y0, 0);
            b.x1 = std::min(b.x1, frame.W);
            b.y1 = std::min(b.y1, frame.H);
            if (b.x1 > b.x0 && b.y1 > b.y0) area += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
        }
        // Overlaps count double in the area. Once the sum passes half the frame, one full pass
        // replaces the many small ones.
        if (area * 2 > static_cast<long>(frame.W) * frame.H) partial = false;
        if (partial) {
            // Dirty boxes may overlap without harm: DrawLayers starts with the opaque map, so a
            // second pass over the same pixels does not blend shadows or smoke twice.
            for (const Box& b : dirty) {
                if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
                // The part is a window onto the frame's own pixels. X0 and Y0 keep its place on
                // the screen, so the layers draw at their usual screen coordinates and are clipped
                // to the box.
                PixelCanvas part = frame;
                part.X0 = b.x0;
                part.Y0 = b.y0;
                part.W = b.x1 - b.x0;
                part.H = b.y1 - b.y0;
                part.px = &frame.At(b.x0, b.y0);
                DrawLayers(part, now);
            }
            ++m_partialFrames;
        }
    }
    if (!partial) {
        DrawLayers(frame, now);
        ++m_fullFrames;
    }
    // Kept after full and partial frames alike, as the next call compares against whatever was
    // drawn last.
    m_lastKey = key;
    m_lastBoxes = std::move(boxes);
    m_lastUnits = std::move(units);
    m_shownValid = true;
    m_shownU = m_camU;
    m_shownV = m_camV;
    m_shownZoom = m_zoom;
    m_shownStrategic = m_strategic;
    m_shownTime = now;
}

// Everything of a frame within the canvas's rectangle, from the map up.
void RendrEngine::DrawLayers(PixelCanvas& frame, DWORD now) {
    // The order is back to front, and the map must come first because it overwrites every pixel of
    // the rectangle. The strategic view leaves out the path, effects, console and chat.
    DrawMap(frame);
    if (m_strategic) {
        DrawStrategicFrame(frame);
        DrawUnits(frame, now);
    } else {
        DrawPath(frame, now);
        DrawUnits(frame, now);
        DrawEffects(frame, now);
        if (!m_console.Empty()) DrawOverlay(frame, m_console, 0, kScreenHeight - m_console.h);
        if (!m_chat.Empty()) DrawOverlay(frame, m_chat, 6, kViewHeight - m_chat.h - 6);
    }
    // The cursor is centred on the mouse position. DynamicBoxes computes the same rectangle, so a
    // change to one must be made in the other, or a moving cursor leaves traces.
    if (!m_cursor.Empty()) DrawOverlay(frame, m_cursor, m_mouseX - m_cursor.w / 2, m_mouseY - m_cursor.h / 2);
}

// Gives a unit's screen box and a hash of its appearance; Compose redraws the unit when the hash
// changes. Whatever DrawUnits shows of a unit has to enter the hash, or a change to it would not
// reach a partial frame.
RendrEngine::UnitMark RendrEngine::MarkOf(const DrawnUnit& d, DWORD now) const {
    const Lattice& lat = LatticeFor(m_strategic ? kZoomStrategic : m_zoom);
    // The counter, its shadow, its marks and the smoke above it.
    int smoke = static_cast<int>(lat.RowPitch() * 0.7) + 4;
    UnitMark mark;
    mark.box = {d.x - 10, d.y - smoke, d.x + d.w + 12, d.y + d.h + 12};
    const UnitState& u = *d.unit;
    uint32_t h = Hash32(static_cast<uint32_t>(d.x) * 7919u ^ static_cast<uint32_t>(d.y));
    // The shifts give the small fields separate places: colour from bit 9, spent at 12, entrenched
    // at 13, ammo from 14, damage from 16 and width from 20.
    h = Hash32(h ^ static_cast<uint32_t>(d.alpha) ^ (static_cast<uint32_t>(u.colour) << 9) ^ (u.spent ? 1u << 12 : 0) ^
               (u.entrenched ? 1u << 13 : 0) ^ (static_cast<uint32_t>(u.ammo) << 14) ^
               (static_cast<uint32_t>(u.damage) << 16) ^ (static_cast<uint32_t>(d.w) << 20));
    // The divisor must match the smoke phase in DrawUnitMarks. Units with damage below 2 have no
    // smoke, so their hash does not change with time.
    uint32_t g = Hash32(u.shownEquip ^ (u.damage >= 2 ? now / 40 + 1 : 0));  // smoke moves on every 40 ms
    mark.look = (static_cast<uint64_t>(h) << 32) | g;
    return mark;
}

// Lists the screen areas of things that move or fade apart from the units. The boxes must enclose
// all that DrawPath, DrawEffects and the cursor paint, otherwise pixels outside them would remain
// on the next partial frame.
void RendrEngine::DynamicBoxes(std::vector<Box>& out) const {
    const Lattice& lat = LatticeFor(m_strategic ? kZoomStrategic : m_zoom);
    // A row pitch of 48 gives 62 + 8 = 70 pixels.
    const int reach = static_cast<int>(lat.RowPitch() * 1.3) + 8;  // the largest effect about its point
    if (!m_strategic) {
        if (m_trail.size() >= 2) {
            // The box starts inside out, so the first trail point sets all four sides and later
            // ones widen it.
            Box b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
            for (const HexRef& h : m_trail) {
                double sx, sy;
                MapToScreen(lat.CentreX(h.column), lat.CentreY(h.column, h.row), sx, sy);
                b.x0 = std::min(b.x0, static_cast<int>(sx));
                b.y0 = std::min(b.y0, static_cast<int>(sy));
                b.x1 = std::max(b.x1, static_cast<int>(sx) + 1);
                b.y1 = std::max(b.y1, static_cast<int>(sy) + 1);
            }
            // The margin makes room for the line's width and for the arrowhead, which spreads
            // sideways and runs a little past the last point.
            out.push_back({b.x0 - 16, b.y0 - 16, b.x1 + 16, b.y1 + 16});
        }
        auto around = [&](double mx, double my) {
            double sx, sy;
            MapToScreen(mx, my, sx, sy);
            // The box goes half as far again upwards, as smoke rises and a parachute hangs above
            // its counter: a reach of 70 covers 105 pixels above the point.
            out.push_back({static_cast<int>(sx) - reach, static_cast<int>(sy) - reach - reach / 2,
                           static_cast<int>(sx) + reach, static_cast<int>(sy) + reach});
        };
        for (const Effect& e : m_effects)
            around(lat.CentreX(0) + e.u * lat.Pitch(), lat.CentreY(0, 0) + e.v * lat.RowPitch());
        if (m_anim.kind != AnimKind::None) {
            if (m_anim.from.Valid())
                around(lat.CentreX(m_anim.from.column), lat.CentreY(m_anim.from.column, m_anim.from.row));
            if (m_anim.to.Valid()) around(lat.CentreX(m_anim.to.column), lat.CentreY(m_anim.to.column, m_anim.to.row));
            if (m_anim.kind == AnimKind::Attack && m_anim.from.Valid() && m_anim.to.Valid()) {
                // The shot's path between the two.
                double ax, ay, bx, by;
                MapToScreen(lat.CentreX(m_anim.from.column), lat.CentreY(m_anim.from.column, m_anim.from.row), ax, ay);
                MapToScreen(lat.CentreX(m_anim.to.column), lat.CentreY(m_anim.to.column, m_anim.to.row), bx, by);
                out.push_back({static_cast<int>(std::min(ax, bx)) - 8, static_cast<int>(std::min(ay, by)) - 8,
                               static_cast<int>(std::max(ax, bx)) + 8, static_cast<int>(std::max(ay, by)) + 8});
            }
        }
    }
    if (!m_cursor.Empty()) {
        int x = m_mouseX - m_cursor.w / 2, y = m_mouseY - m_cursor.h / 2;
        out.push_back({x, y, x + m_cursor.w, y + m_cursor.h});
    }
}

// Copies the prepared tiles row by row and fills everything beyond the map with the table colour.
// Compose has to call Prepare for this view first, since nothing is painted here.
void RendrEngine::DrawMap(PixelCanvas& frame) {
    MapLayer& layer = m_strategic ? m_stratLayer : m_layer;
    const Lattice& lat = layer.Grid();
    const uint16_t table = Pack565(m_strategic ? Scale(TableColour(), 190) : TableColour());
    int ox, oy;
    ScreenToMap(0, 0, ox, oy);
    for (int iy = 0; iy < frame.H; ++iy) {
        uint16_t* row = &frame.At(0, iy);
        int my = frame.Y0 + iy + oy;
        if (my < 0 || my >= lat.Height()) {
            Fill(row, frame.W, table);
            continue;
        }
        int x = 0;
        int mx0 = frame.X0 + ox;
        // Left of the map comes table colour: with mx0 at -30 the first 30 pixels are filled, and
        // copying starts at map column 0.
        if (mx0 < 0) {
            x = std::min(frame.W, -mx0);
            Fill(row, x, table);
        }
        while (x < frame.W) {
            int count = 0;
            // One run may end before the row does, so the loop asks again from where it stopped.
            // It relies on a non-null run having at least one pixel; a null one fills the rest of
            // the row with table colour.
            const uint16_t* src = layer.Peek(mx0 + x, my, count);
            if (!src) {
                Fill(row + x, frame.W - x, table);
                break;
            }
            int n = std::min(count, frame.W - x);
            std::memcpy(row + x, src, static_cast<size_t>(n) * 2);
            x += n;
        }
    }
}

void RendrEngine::DrawStrategicFrame(PixelCanvas& frame) {
    // The part of the field the battle view shows, as a frame on the map.
    const Lattice& strat = LatticeFor(kZoomStrategic);
    const Lattice& tact = LatticeFor(m_zoom);
    // The two zooms are related through the centre of hex (0, 0): an offset from it in battle-view
    // pixels is multiplied by the ratio of pitches. At a ratio of 1/4, a point 400 pixels to the
    // right lands 100 to the right.
    double scaleX = static_cast<double>(strat.Pitch()) / tact.Pitch();
    double scaleY = static_cast<double>(strat.RowPitch()) / tact.RowPitch();
    double cx, cy;
    UnitsToMap(m_camU, m_camV, cx, cy);
    double x0 = strat.CentreX(0) + (cx - kScreenWidth / 2 - tact.CentreX(0)) * scaleX;
    double y0 = strat.CentreY(0, 0) + (cy - kViewHeight / 2 - tact.CentreY(0, 0)) * scaleY;
    double x1 = x0 + kScreenWidth * scaleX, y1 = y0 + kViewHeight * scaleY;
    double sx0, sy0, sx1, sy1;
    MapToScreen(x0, y0, sx0, sy0);
    MapToScreen(x1, y1, sx1, sy1);
    // A wide dark outline goes down first and a narrow white one over it, so the frame shows on
    // both light and dark ground.
    for (int pass = 0; pass < 2; ++pass) {
        double width = pass == 0 ? 3.4 : 1.4;
        Rgb c = pass == 0 ? kBlack : kWhite;
        int a = pass == 0 ? 150 : 230;
        shapes::Line(frame, sx0, sy0, sx1, sy0, width, c, a);
        shapes::Line(frame, sx1, sy0, sx1, sy1, width, c, a);
        shapes::Line(frame, sx1, sy1, sx0, sy1, width, c, a);
        shapes::Line(frame, sx0, sy1, sx0, sy0, width, c, a);
    }
}

// Works out which units are drawn, in what order and where on the screen. The results point into
// m_scene.units, so they hold only until that list changes; Compose makes a new layout for each
// frame.
std::vector<RendrEngine::DrawnUnit> RendrEngine::LayoutUnits(DWORD now) const {
    std::vector<DrawnUnit> drawn;
    if (m_suppressed) return drawn;
    const int zoom = m_strategic ? kZoomStrategic : m_zoom;
    const Lattice& lat = LatticeFor(zoom);
    struct Entry {
        DrawnUnit d;
        bool animated, moving;
    };
    std::vector<Entry> entries;
    for (const UnitState& u : m_scene.units) {
        if (!u.visible || u.exiting) continue;
        Entry e{};
        e.d.unit = &u;
        e.d.air = EquipmentTable::IsAirClass(m_equipment.Look(u.shownEquip).cls);
        // Both parties to an animation count as animated and are raised to the top, but just the
        // unit of a Move counts as moving.
        e.animated = m_anim.kind != AnimKind::None && (m_anim.unit == u.id || m_anim.other == u.id);
        e.moving = e.animated && m_anim.kind == AnimKind::Move && m_anim.unit == u.id;
        if (!UnitDrawPlace(u, now, e.d.mx, e.d.my, e.d.alpha)) continue;
        entries.push_back(e);
    }
    // Ground units first, aircraft over them, the animated unit on top.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // When the flags differ, returning b's flag puts the unit without it first, and so
        // underneath. The sort is stable, so units with equal order keep their scene order and do
        // not swap between frames.
        if (a.animated != b.animated) return b.animated;
        if (a.d.air != b.d.air) return b.d.air;
        return a.d.unit->order < b.d.unit->order;
    });
    int w, h;
    CounterSize(zoom, w, h);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Counters that share a hex stand a little apart, the later up and right.
        if (!entries[i].moving) {
            // Counts the units already placed on the same hex: the third one has before = 2 and
            // shifts by 0.4 of a pitch right and up. A moving unit is neither shifted nor counted,
            // so it does not push others aside as it leaves.
            int before = 0;
            for (size_t k = 0; k < i; ++k)
                if (!entries[k].moving && entries[k].d.unit->hex == entries[i].d.unit->hex) ++before;
            entries[i].d.mx += before * lat.Pitch() * 0.2;
            entries[i].d.my -= before * lat.RowPitch() * 0.2;
        }
        DrawnUnit d = entries[i].d;
        double sx, sy;
        MapToScreen(d.mx, d.my, sx, sy);
        d.w = w;
        d.h = h;
        d.x = static_cast<int>(std::lround(sx)) - w / 2;
        d.y = static_cast<int>(std::lround(sy)) - h / 2;
        drawn.push_back(d);
    }
    return drawn;
}

void RendrEngine::DrawUnits(PixelCanvas& frame, DWORD now) {
    const int zoom = m_strategic ? kZoomStrategic : m_zoom;
    for (const DrawnUnit& d : m_layout) {
        // The slack lets a unit through when its counter lies outside the rectangle but its
        // shadow, marks or smoke may reach in.
        if (d.x + d.w + 12 < frame.X0 || d.y + d.h + 12 < frame.Y0 || d.x - 12 > frame.X0 + frame.W ||
            d.y - 40 > frame.Y0 + frame.H)
            continue;
        CounterLook look;
        look.zoom = zoom;
        look.colour = d.unit->colour;
        look.equip = m_equipment.Look(d.unit->shownEquip);
        look.damage = d.unit->damage;
        look.spent = d.unit->spent;
        const Sprite& sprite = m_counters.Get(look);
        // Sandbags go under the counter and the other marks over it, hence two calls.
        // DrawUnitMarks stops after the sandbags, so the second call gets a copy with entrenched
        // cleared.
        if (zoom != kZoomStrategic && d.unit->entrenched) DrawUnitMarks(frame, *d.unit, d.x, d.y, d.w, d.h, now);
        DrawSpriteFaded(frame, sprite, d.x, d.y, d.alpha);
        // The marks are drawn without the unit's alpha, so they are dropped once the counter has
        // faded to half; otherwise they would stand out at full strength.
        if (zoom != kZoomStrategic && d.alpha > 128) {
            UnitState marks = *d.unit;
            marks.entrenched = false;
            DrawUnitMarks(frame, marks, d.x, d.y, d.w, d.h, now);
        }
    }
}

void RendrEngine::DrawUnitMarks(PixelCanvas& frame, const UnitState& u, int x, int y, int w, int h, DWORD now) {
    // Sizes are given for a counter 31 pixels high and scale with h.
    const double s = h / 31.0;
    const double cx = x + w / 2.0, cy = y + h / 2.0;
    if (u.entrenched) {
        // Sandbags around the counter's foot.
        for (int k = 0; k < 7; ++k) {
            // Seven bags run from 0.35 to about 2.79 radians. As y grows downwards, these angles
            // lie along the lower half of the counter.
            double a = 0.35 + k * (3.14159265 - 0.7) / 6;
            double bx = cx + std::cos(a) * w * 0.6, by = cy + std::sin(a) * h * 0.62;
            shapes::Ellipse(frame, bx, by, 3.6 * s, 2.3 * s, 0, Rgb{70, 58, 40});
            shapes::Ellipse(frame, bx, by - 0.3, 2.9 * s, 1.7 * s, 0, Rgb{178, 152, 104});
        }
        return;
    }
    // Ammo 1 gives a yellow badge with a dark upright stroke, 2 a red one with a white bar.
    if (u.ammo != 0) {
        double ax = x + w - 1.5 * s, ay = y + 1.5 * s, r = 4.2 * s;
        shapes::Disc(frame, ax, ay, r + 1, kBlack);
        shapes::Disc(frame, ax, ay, r, u.ammo == 1 ? Rgb{244, 200, 50} : Rgb{214, 44, 36});
        if (u.ammo == 2)
            shapes::Line(frame, ax - r * 0.55, ay, ax + r * 0.55, ay, std::max(1.0, 1.4 * s), kWhite);
        else
            shapes::Line(frame, ax, ay - r * 0.5, ax, ay + r * 0.45, std::max(1.0, 1.3 * s), kBlack);
    }
    // Damage 3 gives two plumes, 2 gives one, and 0 or 1 none.
    for (int k = 0; k + 1 < u.damage; ++k) {
        // Smoke rising from a badly damaged unit; the strength bar tells the rest.
        int phase = static_cast<int>((now / 40 + static_cast<DWORD>(k) * 23 + (u.id & 31)) % 40);
        double rise = phase * 0.45 * s;
        double px = x + w * (0.55 + 0.16 * k) + std::sin(phase * 0.2 + k) * 1.5 * s, py = y + 2 * s - rise;
        // Fades from 150 at the start to 33 at phase 39, just before the plume starts again at the
        // bottom.
        int alpha = 150 - phase * 3;
        double r = (2.6 + k * 0.6 + phase * 0.08) * s;
        const Sprite& puff = Puff(r, alpha);
        DrawSprite(frame, puff, static_cast<int>(std::lround(px)) - puff.w / 2,
                   static_cast<int>(std::lround(py)) - puff.h / 2);
    }
}

void RendrEngine::DrawPath(PixelCanvas& frame, DWORD now) {
    if (m_trail.size() < 2) return;
    const UnitState* u = m_scene.Find(m_trailUnit);
    // A unit that is not visible has no trail drawn, so its path does not give it away.
    if (!u || !u->visible) return;
    int alpha = 230;
    // The trail keeps full strength during the move and then fades over 700 ms: 350 ms after the
    // end, alpha is 230 - 115 = 115.
    if (m_anim.kind != AnimKind::Move) alpha = std::max(0, 230 - Since(now, m_trailEnd) * 230 / 700);
    if (alpha <= 0) return;
    const Lattice& lat = LatticeFor(m_zoom);
    std::vector<shapes::Point> pts;
    for (const HexRef& h : m_trail) {
        double sx, sy;
        MapToScreen(lat.CentreX(h.column), lat.CentreY(h.column, h.row), sx, sy);
        pts.push_back({sx, sy});
    }
    const double s = lat.RowPitch() / 48.0;
    for (int pass = 0; pass < 2; ++pass) {
        double width = (pass == 0 ? 5.0 : 2.4) * s;
        Rgb c = pass == 0 ? Rgb{30, 30, 30} : Rgb{252, 238, 150};
        int a = pass == 0 ? alpha / 2 : alpha;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            shapes::Line(frame, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, width, c, a);
        // Discs at the inner points round off the corners where two segments meet.
        for (size_t i = 1; i + 1 < pts.size(); ++i) shapes::Disc(frame, pts[i].x, pts[i].y, width * 0.9, c, a);
    }
    // An arrowhead at the end of the path.
    const shapes::Point& end = pts.back();
    const shapes::Point& prev = pts[pts.size() - 2];
    double dx = end.x - prev.x, dy = end.y - prev.y, len = std::sqrt(dx * dx + dy * dy);
    // If the last two points coincide there is no direction for the arrowhead, and the division
    // below would be by zero.
    if (len <= 0) return;
    dx /= len;
    dy /= len;
    double tipX = end.x, tipY = end.y, back = 11 * s, half = 6 * s;
    // The corners lie along the direction and at right angles to it. For s = 1, heading right and
    // ending at (100, 100), they are (102, 100), (89, 106) and (89, 94).
    shapes::Point head[3] = {{tipX + dx * 2 * s, tipY + dy * 2 * s},
                             {tipX - dx * back - dy * half, tipY - dy * back + dx * half},
                             {tipX - dx * back + dy * half, tipY - dy * back - dx * half}};
    shapes::ConvexPolygon(frame, head, 3, Rgb{252, 238, 150}, alpha);
}

void RendrEngine::DrawEffects(PixelCanvas& frame, DWORD now) {
    const Lattice& lat = LatticeFor(m_zoom);
    const double s = lat.RowPitch() / 48.0;
    auto screenOf = [&](HexRef h, double& x, double& y) {
        MapToScreen(lat.CentreX(h.column), lat.CentreY(h.column, h.row), x, y);
    };
    auto burst = [&](double x, double y, double t, double size) {
        // A flash that swells and fades, with a ring of blast.
        double r = size * (0.35 + t * 0.9) * s;
        int a = static_cast<int>(250 * std::sqrt(1 - t));
        shapes::Disc(frame, x, y, r * 1.25, Rgb{120, 60, 30}, a / 3);
        shapes::Disc(frame, x, y, r, Rgb{250, 150, 40}, a);
        shapes::Disc(frame, x, y, r * 0.55, Rgb{255, 238, 150}, a);
        shapes::Ring(frame, x, y, r * 1.6, 2.0 * s, Rgb{255, 220, 160}, a / 2);
    };
    for (const Effect& e : m_effects) {
        // A duration of zero counts as 1 ms, to avoid dividing by zero.
        double t = std::clamp(Since(now, e.start) / static_cast<double>(std::max<DWORD>(1, e.duration)), 0.0, 1.0);
        if (Since(now, e.start) < 0) continue;
        double x, y;
        MapToScreen(lat.CentreX(0) + e.u * lat.Pitch(), lat.CentreY(0, 0) + e.v * lat.RowPitch(), x, y);
        for (int k = 0; k < 4; ++k) {
            // Each puff starts a tenth later than the one before; the factor 1.3 lets the last one
            // finish too, as 1.3 - 0.3 = 1.
            double tk = std::clamp(t * 1.3 - k * 0.1, 0.0, 1.0);
            int a = static_cast<int>(130 * (1 - tk));
            if (a <= 0) continue;
            shapes::Disc(frame, x + (k - 1.5) * 4 * s + tk * 6 * s, y - tk * 22 * s - k * 3 * s, (4 + tk * 9) * s,
                         Rgb{84, 82, 80}, a);
        }
    }
    if (m_anim.kind == AnimKind::None) return;
    double t =
        std::clamp(Since(now, m_anim.start) / static_cast<double>(std::max<DWORD>(1, m_anim.duration)), 0.0, 1.0);
    if (m_anim.kind == AnimKind::Attack) {
        double ax, ay, tx, ty;
        screenOf(m_anim.from, ax, ay);
        screenOf(m_anim.to, tx, ty);
        if (t < 0.14)
            shapes::Disc(frame, ax, ay, (5 + t * 40) * s, Rgb{255, 236, 150}, static_cast<int>(220 * (1 - t / 0.14)));
        if (t < 0.5) {
            // The shot on its way: a bright streak.
            double p = t / 0.5, q = std::max(0.0, p - 0.18);
            shapes::Line(frame, ax + (tx - ax) * q, ay + (ty - ay) * q, ax + (tx - ax) * p, ay + (ty - ay) * p, 2.6 * s,
                         Rgb{255, 230, 140}, 230);
        } else {
            burst(tx, ty, (t - 0.5) / 0.5, 15);
        }
    } else if (m_anim.kind == AnimKind::Destroy) {
        double x, y;
        screenOf(m_anim.to, x, y);
        // The blast runs faster than the animation and has faded out by about 0.71 of it.
        burst(x, y, std::min(1.0, t * 1.4), 20);
    } else if (m_anim.kind == AnimKind::Paradrop) {
        const UnitState* u = m_scene.Find(m_anim.unit);
        double mx, my;
        int alpha;
        // The place comes from UnitDrawPlace, as in LayoutUnits, so the parachute comes down with
        // its counter.
        if (u && u->visible && UnitDrawPlace(*u, now, mx, my, alpha)) {
            double x, y;
            MapToScreen(mx, my, x, y);
            int w, h;
            CounterSize(m_zoom, w, h);
            double top = y - h / 2.0, cy = top - 14 * s;
            int a = static_cast<int>(230 * (1 - t * 0.6));
            shapes::Line(frame, x - w * 0.45, top, x - 12 * s, cy, 1.0, Rgb{60, 60, 60}, a);
            shapes::Line(frame, x + w * 0.45, top, x + 12 * s, cy, 1.0, Rgb{60, 60, 60}, a);
            shapes::Ellipse(frame, x, cy, 15 * s, 8 * s, 0, Rgb{236, 232, 214}, a);
            shapes::Ellipse(frame, x, cy + 3 * s, 15 * s, 5 * s, 0, Rgb{190, 184, 166}, a);
        }
    }
}

// Copies an image's runs without blending; pixels outside the runs leave the picture below as it
// is. x and y are screen coordinates, which the tests compare with the canvas's own rectangle.
void RendrEngine::DrawOverlay(PixelCanvas& frame, const OverlayImage& image, int x, int y) {
    const int left = frame.X0, right = frame.X0 + frame.W, top = frame.Y0, bottom = frame.Y0 + frame.H;
    if (x >= right || y >= bottom || x + image.w <= left || y + image.h <= top) return;
    for (const OverlayImage::Run& run : image.runs) {
        int fy = y + run.y;
        if (fy < top || fy >= bottom) continue;
        int fx = x + run.x, n = run.n, skip;
        // Clipping may cut the start of a run; skip then moves the source on by the same number of
        // pixels, so the image does not slide.
        if (!ClipRun(left, right, fx, n, skip)) continue;
        std::memcpy(&frame.At(fx - left, fy - top),
                    image.px.data() + static_cast<size_t>(run.y) * image.w + run.x + skip, static_cast<size_t>(n) * 2);
    }
}

}  // namespace rendr
