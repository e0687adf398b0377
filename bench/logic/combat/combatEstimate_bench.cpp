// One combat estimate: typical (two units side by side, a few others
// around) and worst case (an attack across the map over a long line of
// sight, against a defender covered by every kind of support fire until the
// rows are full). Line of sight comes from the cache after the first
// estimate, as it does in a game.
#include <benchmark/benchmark.h>

#include "combat_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/hex.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "settings_c.h"
#include "unit_c.h"

namespace {

constexpr int kInfantry = 21, kArtillery = 22, kArmour = 24, kGun = 25;

void Equipment(int number, int equipClass, unsigned char range) {
    stateBuilder_c().Equipment(number, equipClass);
    stateBuilder_c::EquipmentAt(number).m_firingRange = range;
    stateBuilder_c::EquipmentAt(number).m_spottingRange = 3;
}

unit_c& Unit(int slot, int equipment, int player, coord_t hex) {
    const equipment_c& e = stateBuilder_c::EquipmentAt(equipment);
    stateBuilder_c().Leader(slot, e.m_class, 5).Unit(slot, equipment, slot, player, hex);
    unit_c& u = stateBuilder_c::UnitAt(slot);
    u.m_maxStrength = u.m_strength = 10;
    u.m_command[1] = 5u << 16;
    u.m_ammo = 20;
    u.m_unitInfo |= unit_c::InfoBit(infoSeen);
    return u;
}

void Battlefield() {
    stateBuilder_c builder;
    builder.ResetAll().FlatMap(0).Player(0, side0).Player(1, side1, true);
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            // Hills and woods, and a long open valley along row 16.
            if (y == 16) continue;
            builder.Elevation(x, y, static_cast<int16_t>(((x * 7 + y * 3) % 5) * 40));
            if ((x * 5 + y * 7) % 11 == 0) builder.Terrain(x, y, 1);
        }
    quorGetPointer_c().Settings()->SetHiddenOnYN(0);
    quorGetPointer_c().GameInfo()->InitPlayerColors();
    Equipment(kInfantry, class1Infantry, 1);
    Equipment(kArtillery, class6Artillery, 4);
    Equipment(kArmour, class2Armour, 1);
    Equipment(kGun, class1Infantry, 30);
}

void BM_EstimateTypical(benchmark::State& state) {
    Battlefield();
    Unit(0, kInfantry, 0, Hex(10, 10));
    Unit(1, kInfantry, 1, Hex(10, 11));
    Unit(2, kInfantry, 0, Hex(9, 10));
    Unit(3, kArmour, 1, Hex(12, 12));
    Unit(4, kInfantry, 1, Hex(20, 20));
    quorGetPointer_c().Map()->m_playMap.FillUnitMap();
    combat_c& combat = *quorGetPointer_c().Combat();
    const objectID_c a = quorGetPointer_c::UnitId(0), d = quorGetPointer_c::UnitId(1);
    for (auto _ : state) benchmark::DoNotOptimize(combat.DoCombat(a, d, 0, 1));
    state.counters["rows"] = combat.GetResultCount();
}
BENCHMARK(BM_EstimateTypical);

void BM_EstimateWorstCase(benchmark::State& state) {
    Battlefield();
    // Infantry with a long reach fires along the open row 16 at a defender 30
    // hexes away. Protective batteries that cannot hurt it (it is well
    // covered, going all out so it is not pinned down, and hard to kill) all
    // fire, until the rows are full.
    unit_c& attacker = Unit(0, kGun, 0, Hex(2, 16));
    attacker.m_command[0] |= 1u << (9 + 4);
    stateBuilder_c::LeaderAt(0).m_specialPower = power5HardToKill;
    stateBuilder_c::EquipmentAt(kGun).m_defense[fromThird] = 30;
    Unit(1, kInfantry, 1, Hex(32, 16));
    int slot = 2;
    for (int x = 0; x < kMapColumns && slot < 40; ++x)
        for (int y = 10; y <= 22 && slot < 40; ++y) {
            const unsigned d = GetHexDistance(Hex(x, y), Hex(2, 16));
            if (d < 2 || d > 4) continue;
            Unit(slot++, kArtillery, 1, Hex(x, y));
        }
    quorGetPointer_c().Map()->m_playMap.FillUnitMap();
    combat_c& combat = *quorGetPointer_c().Combat();
    const objectID_c a = quorGetPointer_c::UnitId(0), d = quorGetPointer_c::UnitId(1);
    if (!combat.DoCombat(a, d, 0, 1)) state.SkipWithError("the attack is not legal");
    for (auto _ : state) benchmark::DoNotOptimize(combat.DoCombat(a, d, 0, 1));
    state.counters["rows"] = combat.GetResultCount();
}
BENCHMARK(BM_EstimateWorstCase);

}  // namespace
