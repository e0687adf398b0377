// Line of sight cold (the first answer on a map: traced, then kept) against
// cached (every later answer), over the same pairs in the same run, with the
// ratio between them.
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
            builder.Elevation(x, y, static_cast<int16_t>(((x * 7 + y * 3) % 5) * 40));
            if ((x * 5 + y * 7) % 11 == 0) builder.Terrain(x, y, 1);
        }
}

// Pairs from 2 to 40 hexes apart spread over the map.
std::vector<std::pair<coord_t, coord_t>> Pairs() {
    std::vector<std::pair<coord_t, coord_t>> pairs;
    for (int x = 0; x < kMapColumns; x += 3)
        for (int y = 0; y < kMapRows; y += 3)
            for (int bx = 1; bx < kMapColumns; bx += 4)
                for (int by = 1; by < kMapRows; by += 4)
                    if (GetHexDistance(Hex(x, y), Hex(bx, by)) >= 2) pairs.emplace_back(Hex(x, y), Hex(bx, by));
    return pairs;
}

void BM_LineOfSightColdAgainstCached(benchmark::State& state) {
    BuildTerrain();
    const entireMap_c& map = *quorGetPointer_c().Map();
    const auto pairs = Pairs();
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
