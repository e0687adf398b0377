// Movement on an open 39 x 34 map: the move maps of a unit whose move
// reaches across the whole map, and the path from one corner to the other.
// Each is printed against a plain breadth-first flood of the same 1,326
// cells measured in the same run ("x_flood": how many floods one costs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "hexGeometry.h"
#include "kit/rules/hex.h"
#include "kit/rules/stateBuilder.h"
#include "movePathInfo_t.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

namespace {

// A tank of the human player in the middle of the open map, with the
// longest move a fill takes.
objectID_c BuildOpenMap() {
    stateBuilder_c builder;
    builder.ResetAll().FlatMap(0).Player(0, side0).Player(1, side1, true).Equipment(21, class2Armour, 0, 1);
    equipment_c& e = stateBuilder_c::EquipmentAt(21);
    e.m_maxMove = 59;
    e.m_attributes[attribMove] = 3;
    builder.Leader(0, class2Armour, 5).Unit(0, 21, 0, 0, Hex(19, 16));
    unit_c& unit = stateBuilder_c::UnitAt(0);
    unit.m_maxStrength = unit.m_strength = 10;
    quorGetPointer_c().Map()->m_playMap.FillUnitMap();
    unit.StartTurnUnitFlags();
    return unit.GetUnitUnit();
}

// The plain flood: every cell of the map reached breadth first from the
// middle, with the same neighbours and the same test for hexes on the map.
int Flood() {
    static int16_t queue[kMapCells];
    static uint8_t seen[kMapCells];
    for (uint8_t& s : seen) s = 0;
    int head = 0, tail = 0;
    const int start = kMapColumns * 16 + 19;
    queue[tail++] = static_cast<int16_t>(start);
    seen[start] = 1;
    while (head < tail) {
        const int cell = queue[head++];
        const int x = cell % kMapColumns, y = cell / kMapColumns;
        for (int k = 0; k < kNumDirections; ++k) {
            const int nx = x + kNeighbourStep[x & 1][k][0], ny = y + kNeighbourStep[x & 1][k][1];
            if (nx < 0 || nx >= kMapColumns || ny < 0 || ny >= kMapRows || ((nx & 1) && ny == kMapRows - 1)) continue;
            const int next = kMapColumns * ny + nx;
            if (seen[next]) continue;
            seen[next] = 1;
            queue[tail++] = static_cast<int16_t>(next);
        }
    }
    return tail;
}

// Nanoseconds a flood takes, measured once per run.
double FloodNanoseconds() {
    static double ns = [] {
        int reached = 0;
        const int rounds = 20000;
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) reached += Flood();
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reached);
        return std::chrono::duration<double, std::nano>(end - begin).count() / rounds;
    }();
    return ns;
}

// Runs the body under the benchmark's loop and reports its time against the
// flood's.
template <typename Body>
void Measure(benchmark::State& state, Body body) {
    const double flood = FloodNanoseconds();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const auto end = std::chrono::steady_clock::now();
    const double ns =
        std::chrono::duration<double, std::nano>(end - begin).count() / static_cast<double>(state.iterations());
    state.counters["ns"] = ns;
    state.counters["flood_ns"] = flood;
    state.counters["x_flood"] = ns / flood;
}

void BM_PlainFlood(benchmark::State& state) {
    Measure(state, [] { benchmark::DoNotOptimize(Flood()); });
    state.counters["cells"] = Flood();
}
BENCHMARK(BM_PlainFlood);

void BM_FillMoveMapsLongMoveOpenMap(benchmark::State& state) {
    const objectID_c unit = BuildOpenMap();
    playMap_c& play = quorGetPointer_c().Map()->m_playMap;
    Measure(state, [&] { benchmark::DoNotOptimize(play.FillMoveMaps(unit, objectID_c())); });
    int reached = 0;
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) reached += play.ReturnBestMove(Hex(x, y), nullptr) != kNoMovePoints;
    state.counters["reached"] = reached;
}
BENCHMARK(BM_FillMoveMapsLongMoveOpenMap);

void BM_GetMovePathAcrossTheMap(benchmark::State& state) {
    const objectID_c unit = BuildOpenMap();
    quorGetPointer_c access;
    // From one corner: the unit stands at (0, 0) and goes to (38, 32).
    stateBuilder_c().Unit(0, 21, 0, 0, Hex(0, 0));
    access.Map()->m_playMap.FillMoveMaps(unit, objectID_c());
    movePathInfo_t& path = *access.MovePath();
    Measure(state, [&] {
        path.movingUnit = unit;
        path.start = Hex(0, 0);
        path.destination = Hex(38, 32);
        path.medium = mediumGround;
        path.retreatYN = 0;
        benchmark::DoNotOptimize(access.Map()->m_playMap.GetMovePath());
    });
    state.counters["sections"] = path.forwardCount;
}
BENCHMARK(BM_GetMovePathAcrossTheMap);

}  // namespace
