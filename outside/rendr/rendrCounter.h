// Unit counters as a board wargame prints them: a square of the player's
// colour with a bevelled edge, the military symbol of the equipment's class
// in a framed box, the attack, defence and movement figures, and a strength
// bar of four steps. A spent unit (no actions left) is printed dimmed. The
// marks that come and go (ammunition, entrenchment, smoke) are drawn over it
// by the frame.
#pragma once

#include <cstdint>
#include <map>

#include "rendrArt.h"
#include "rendrEquipment.h"
#include "rendrSprite.h"

namespace rendr {

struct CounterLook {
    int zoom = 2;
    int colour = 0;  // player colour 0..3
    EquipLook equip;
    int damage = 0;  // 0..3: four, three, two or one steps of strength
    bool spent = false;

    uint64_t Key() const;
};

// The counter's size at a zoom.
void CounterSize(int zoom, int& w, int& h);

// art: class symbols from RendrArt, or null for the engine's own.
Sprite PaintCounter(const CounterLook& look, const SymbolArt* art);

// The engine's own symbols as the RendrArt sheet holds them.
std::vector<Rgb> OwnSymbolSheet();

// Counters are kept once painted.
class CounterCache {
public:
    const Sprite& Get(const CounterLook& look);
    void Clear() { m_sprites.clear(); }
    void SetArt(const SymbolArt* art) {
        m_art = art;
        m_sprites.clear();
    }
    size_t Size() const { return m_sprites.size(); }

private:
    std::map<uint64_t, Sprite> m_sprites;
    const SymbolArt* m_art = nullptr;
};

}  // namespace rendr
