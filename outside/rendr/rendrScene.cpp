/*
 * Looks units up by id with a linear search, clears the hex marks while bumping their version, and
 * reduces them to two yes-or-no answers, shading and grid, which can be yes only while a highlight
 * is in force.
 */
#include "rendrScene.h"

#include <algorithm>

namespace rendr {

UnitState* Scene::Find(uint32_t id) {
    for (UnitState& u : units)
        if (u.id == id) return &u;
    return nullptr;
}

const UnitState* Scene::Find(uint32_t id) const {
    for (const UnitState& u : units)
        if (u.id == id) return &u;
    return nullptr;
}

void Scene::Remove(uint32_t id) {
    units.erase(std::remove_if(units.begin(), units.end(), [id](const UnitState& u) { return u.id == id; }),
                units.end());
}

void Scene::ClearMarks() {
    for (HexMarks& h : hexes) h = HexMarks{};
    highlightShown = false;
    ++marksVersion;
}

bool Scene::ShadesUnmarked() const {
    if (!highlightShown) return false;
    for (const HexMarks& h : hexes)
        if (h.highlight & (kMarkMove | kMarkDeploy)) return true;
    return false;
}

bool Scene::GridShown() const {
    if (!highlightShown) return false;
    for (const HexMarks& h : hexes)
        if (h.highlight & kMarkGrid) return true;
    return false;
}

// A colour outside 0..3 falls back on the side: side 0 gets 1, other values, -1 included, get 0.
int NormalColour(int32_t colour, int32_t side) {
    if (colour >= 0 && colour <= 3) return colour;
    return side == 0 ? 1 : 0;
}

}  // namespace rendr
