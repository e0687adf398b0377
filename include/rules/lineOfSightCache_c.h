// The answers of line of sight already traced on the current map, two bits
// per ordered pair of hexes: known, and visible. Terrain and elevation do not
// change during a scenario, so an answer once traced holds until the art map
// is loaded or changed; every such change is noted (NoteArtMapChanged), and
// the cache empties itself on its next use after one.
#pragma once

#include <cstdint>

#include "rulesTypes.h"

class lineOfSightCache_c {
public:
    // Answers: unknown, or the traced 0 or 1.
    static constexpr int kUnknown = -1;

    // The answer for the pair of cells (39 * row + column, both 0..1325).
    int Find(int from, int to) const {
        const uint32_t pair = static_cast<uint32_t>(from) * kMapCells + static_cast<uint32_t>(to);
        const unsigned bits = (m_bits[pair >> 2] >> ((pair & 3u) * 2u)) & 3u;
        return bits == 0 ? kUnknown : static_cast<int>(bits & 1u);
    }
    void Store(int from, int to, signed char visible) {
        const uint32_t pair = static_cast<uint32_t>(from) * kMapCells + static_cast<uint32_t>(to);
        m_bits[pair >> 2] =
            static_cast<uint8_t>(m_bits[pair >> 2] | ((2u | (visible ? 1u : 0u)) << ((pair & 3u) * 2u)));
    }
    // Forgets every answer when the art map changed since the last use.
    void Refresh();
    void Clear();

private:
    static constexpr uint32_t kPairs = static_cast<uint32_t>(kMapCells) * kMapCells;
    uint32_t m_generation = 0;
    uint8_t m_bits[(kPairs + 3) / 4] = {};
};

// Every change to the art map's terrain, elevation or size, and every load,
// is noted here (the art map's and its cells' setters and reader do it);
// code that writes the cells' fields directly must call it too.
void NoteArtMapChanged();
