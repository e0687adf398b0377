// The CPU share of the idle main loop: the program started headless against
// the recording fakes shows a screen and is left alone for 10 s on the real
// clock (the fake clock of the start-up turned off), so the loop runs and
// waits as it would for a player who does nothing. The share is process CPU
// time over real time; the program's aim is under 3 % of one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "MainLoop.h"
#include "ScreenClass.h"
#include "ShellState.h"
#include "UserError.h"
#include "programFixture.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// range 0: a small test screen; 1: the user-error popup over a whole frozen frame.
void BM_IdleMainLoop(benchmark::State& state) {
    constexpr DWORD kProgramMs = 10000;
    for (auto _ : state) {
        shellkit::programFixture_c p;
        p.UseScreen(SC_LoadMap, shellkit::MakeTestScreen<SC_LoadMap>);
        p.StartAndSettle();
        if (state.range(0) == 1) {
            ShowUserErrorBack(1);
            p.Settle();
        }
        // The real clock from here on (what was due by the fake one comes due
        // at once), and the fake one again, at that time, for the close.
        tfxhooks::SetFakeClock(false);
        auto wallStart = std::chrono::steady_clock::now();
        double cpuStart = ProcessCpuSeconds();
        DWORD programStart = timeGetTime();
        int passes = 0;
        while (timeGetTime() - programStart < kProgramMs) {
            int code = 0;
            PumpOnce(&code, true);
            ++passes;
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        double cpu = ProcessCpuSeconds() - cpuStart;
        state.counters["cpu_share_percent"] = 100.0 * cpu / wall;
        state.counters["passes"] = passes;
        std::printf("idle main loop (%s): %.2f %% of one core over %.1f s (%d passes)\n",
                    state.range(0) == 1 ? "user-error popup" : "test screen", 100.0 * cpu / wall, wall, passes);
        p.clock.Set(timeGetTime());
        p.Close();
    }
}

}  // namespace

BENCHMARK(BM_IdleMainLoop)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
