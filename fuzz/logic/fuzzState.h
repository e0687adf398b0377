// A small battle the unit, player and play-map fuzz entry points read their
// records into: two players, equipment of every class, leaders for every
// unit slot and a map with a few towns and airfields. Built once; each entry
// point puts back what it changed.
#pragma once

#include "entireMap_c.h"
#include "equipment_c.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "quorGetPointer_c.h"

inline void PrepareFuzzState() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    stateBuilder_c b;
    b.ResetAll().FlatMap(0).Player(0, side0).Player(1, side1, true);
    for (int n = 1; n < 40; ++n) {
        b.Equipment(n, n % 12, n % 6);
        equipment_c& e = stateBuilder_c::EquipmentAt(n);
        e.m_attributes[0] = static_cast<unsigned char>(n % 16);
        e.m_attributes[1] = static_cast<unsigned char>((n * 7) % 16);
        e.m_spottingRange = static_cast<unsigned char>(n % 5);
        e.m_firingRange = static_cast<unsigned char>(n % 4);
        e.m_profile = static_cast<unsigned char>(n % 11);
        e.m_maxAmmo = static_cast<unsigned char>(n * 9);
    }
    for (int slot = 0; slot < kMaxUnits; ++slot) b.Leader(slot, 1 + slot % 9, static_cast<uint8_t>(1 + slot % 10));
    for (int x = 2; x < kMapColumns; x += 6) {
        b.Terrain(x, 4, 1).Owner(x, 4, 0, side0);
        b.Terrain(x, 20, 2).Owner(x, 20, 1, side1);
        b.Terrain(x + 1, 12, 2).Owner(x + 1, 12, 0, side0);
    }
}
