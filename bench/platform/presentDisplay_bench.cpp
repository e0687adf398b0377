// Presenting an 800 x 600 frame (PresentDisplayBuffer: the comparison with
// the kept frame and the copy of what changed), beside a memcpy of the same
// bytes measured in the same run: the counter "ratio" is present time over
// memcpy time. Frames that are the same as the last, that differ in one
// small spot low on the screen (a blinking caret), and that change whole.
//   build-bench/bench/bench_platform_present
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "win/display.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

enum change_e { kSame = 0, kSmallSpot = 1, kWhole = 2 };

void Change(std::vector<uint16_t>& frame, int kind, int step) {
    switch (kind) {
    case kSmallSpot:
        for (int y = 560; y < 576; ++y) frame[static_cast<size_t>(y) * kWidth + 400] ^= 0xFFFF;
        break;
    case kWhole:
        for (size_t i = 0; i < frame.size(); i += 4) frame[i] = static_cast<uint16_t>(frame[i] + step);
        break;
    default: break;
    }
}

void BM_PresentAgainstMemcpy(benchmark::State& state) {
    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    std::vector<uint16_t> copy(frame.size());
    PresentDisplayBuffer(frame.data(), kWidth * 2, kWidth, kHeight);
    double presentSeconds = 0, copySeconds = 0;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Change(frame, static_cast<int>(state.range(0)), ++step);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PresentDisplayBuffer(frame.data(), kWidth * 2, kWidth, kHeight));
        auto t1 = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), frame.data(), frame.size() * 2);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        presentSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["present_us"] = presentSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["memcpy_us"] = copySeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["ratio"] = copySeconds > 0 ? presentSeconds / copySeconds : 0;
}
BENCHMARK(BM_PresentAgainstMemcpy)->Arg(kSame)->Arg(kSmallSpot)->Arg(kWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
