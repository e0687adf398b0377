// Line of sight through the cache: a pair of hexes on the map at least two
// apart is traced once per map; nearer pairs and pairs with a hex off the map
// are answered straight away, as the trace answers them.
#include <cstring>

#include "entireMap_c.h"

namespace {

// Bumped on every change to the art map; a cache filled under an older value
// is stale.
uint32_t gArtMapGeneration = 1;

}  // namespace

void NoteArtMapChanged() { ++gArtMapGeneration; }

void lineOfSightCache_c::Clear() { std::memset(m_bits, 0, sizeof m_bits); }

void lineOfSightCache_c::Refresh() {
    if (m_generation == gArtMapGeneration) return;
    Clear();
    m_generation = gArtMapGeneration;
}

signed char entireMap_c::CheckLOSPath(coord_t a, coord_t b) const {
    if (GetHexDistance(a, b) <= 1) return 1;
    if (!m_artMap.IsHexOnMapYN(a) || !m_artMap.IsHexOnMapYN(b)) return 0;
    m_losCache.Refresh();
    const int from = kMapColumns * a.y + a.x, to = kMapColumns * b.y + b.x;
    const int known = m_losCache.Find(from, to);
    if (known != lineOfSightCache_c::kUnknown) return static_cast<signed char>(known);
    const signed char visible = TraceLOSPath(a, b);
    m_losCache.Store(from, to, visible);
    return visible;
}
