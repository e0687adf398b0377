// Line of sight on a map with hills and scattered woods: the trace across the
// whole map and at 10 hexes, over pairs that take every trace (column, row,
// corner, slope); and the answer cold (the first on a map: traced, then
// kept) against cached (every later one), over the same pairs in the same
// run, with the ratio between them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "kit/rules/hex.h"
#include "kit/rules/stateBuilder.h"
#include "quorGetPointer_c.h"

namespace {

void BuildTerrain() {
    stateBuilder_c builder;
    builder.ResetAll().FlatMap(0);
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) {
            // Gentle hills, and woods on about one hex in eleven; the eye
            // sees far but not everywhere.
            builder.Elevation(x, y, static_cast<int16_t>(((x * 7 + y * 3) % 5) * 40));
            if ((x * 5 + y * 7) % 11 == 0) builder.Terrain(x, y, 1);
        }
}

std::vector<std::pair<coord_t, coord_t>> PairsAt(int distance) {
    std::vector<std::pair<coord_t, coord_t>> pairs;
    for (int x = 0; x < kMapColumns; x += 2)
        for (int y = 0; y < kMapRows; y += 2)
            for (int bx = 0; bx < kMapColumns; bx += 3)
                for (int by = 0; by < kMapRows; by += 3) {
                    const coord_t a = Hex(x, y), b = Hex(bx, by);
                    if (GetHexDistance(a, b) == distance) pairs.emplace_back(a, b);
                }
    return pairs;
}

void BM_LineOfSightAcrossTheMap(benchmark::State& state) {
    BuildTerrain();
    const entireMap_c& map = *quorGetPointer_c().Map();
    const std::pair<coord_t, coord_t> pairs[] = {
        {Hex(0, 0), Hex(38, 32)},  {Hex(0, 33), Hex(38, 0)}, {Hex(0, 16), Hex(38, 16)},
        {Hex(19, 0), Hex(19, 33)}, {Hex(1, 2), Hex(37, 30)}, {Hex(2, 31), Hex(36, 4)},
    };
    int seen = 0;
    for (auto _ : state)
        for (const auto& [a, b] : pairs) seen += map.TraceLOSPath(a, b);
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(pairs)));
}
BENCHMARK(BM_LineOfSightAcrossTheMap);

void BM_LineOfSightAtTenHexes(benchmark::State& state) {
    BuildTerrain();
    const entireMap_c& map = *quorGetPointer_c().Map();
    const auto pairs = PairsAt(10);
    int seen = 0;
    for (auto _ : state)
        for (const auto& [a, b] : pairs) seen += map.TraceLOSPath(a, b);
    benchmark::DoNotOptimize(seen);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
    state.counters["pairs"] = static_cast<double>(pairs.size());
}
BENCHMARK(BM_LineOfSightAtTenHexes);

void BM_LineOfSightColdAgainstCached(benchmark::State& state) {
    BuildTerrain();
    const entireMap_c& map = *quorGetPointer_c().Map();
    // Pairs from 2 to 30 hexes apart spread over the map.
    std::vector<std::pair<coord_t, coord_t>> pairs;
    for (int distance : {2, 5, 10, 20, 30})
        for (const auto& pair : PairsAt(distance)) pairs.push_back(pair);
    using clock = std::chrono::steady_clock;
    double coldNs = 0, cachedNs = 0;
    int64_t rounds = 0;
    int seen = 0;
    for (auto _ : state) {
        NoteArtMapChanged();  // an empty cache on the next answer
        const auto t0 = clock::now();
        for (const auto& [a, b] : pairs) seen += map.CheckLOSPath(a, b);
        const auto t1 = clock::now();
        for (int repeat = 0; repeat < 20; ++repeat)
            for (const auto& [a, b] : pairs) seen += map.CheckLOSPath(a, b);
        const auto t2 = clock::now();
        coldNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        cachedNs += std::chrono::duration<double, std::nano>(t2 - t1).count() / 20;
        ++rounds;
    }
    benchmark::DoNotOptimize(seen);
    const double n = static_cast<double>(rounds) * static_cast<double>(pairs.size());
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["cold_ns"] = coldNs / n;
    state.counters["cached_ns"] = cachedNs / n;
    state.counters["cold_per_cached"] = coldNs / cachedNs;
}
BENCHMARK(BM_LineOfSightColdAgainstCached)->Unit(benchmark::kMillisecond);

}  // namespace
