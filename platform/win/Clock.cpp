// The millisecond clock over the monotonic clock, with a fake clock for tests.
#include <time.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

// Serves time either from the monotonic clock or, under test, from a counter that moves only when
// told to. timeGetTime, GetTickCount and Sleep follow gFake on each call, so a test can switch at
// run time. Under the fake clock Sleep advances the counter instead of waiting. GetLocalTime reads
// the real wall clock in both modes.
std::atomic<bool> gFake{false};
std::atomic<DWORD> gFakeNow{0};

DWORD RealMilliseconds() {
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);  // wraps every 49.7 days, as the original does
}

}  // namespace

namespace tfxhooks {

void SetFakeClock(bool on, DWORD now) {
    // The time is stored before the switch, so a thread that sees the fake clock on also sees its
    // starting value.
    gFakeNow.store(now);
    gFake.store(on);
}

void AdvanceFakeClock(DWORD ms) { gFakeNow.fetch_add(ms); }

bool FakeClockOn() { return gFake.load(); }

}  // namespace tfxhooks

DWORD timeGetTime() { return gFake.load() ? gFakeNow.load() : RealMilliseconds(); }

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD ms) {
    if (gFake.load()) {
        gFakeNow.fetch_add(ms);
        std::this_thread::yield();
        return;
    }
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    // 1500 ms becomes 1 s and 500000000 ns. On EINTR nanosleep writes the time still left back
    // into wait, so the loop resumes rather than restarts.
    struct timespec wait = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

void GetLocalTime(SYSTEMTIME* out) {
    if (out == nullptr) {
        return;
    }
    struct timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local = {};
    localtime_r(&now.tv_sec, &local);
    out->wYear = static_cast<WORD>(local.tm_year + 1900);
    out->wMonth = static_cast<WORD>(local.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    out->wDay = static_cast<WORD>(local.tm_mday);
    out->wHour = static_cast<WORD>(local.tm_hour);
    out->wMinute = static_cast<WORD>(local.tm_min);
    out->wSecond = static_cast<WORD>(local.tm_sec);
    out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000L);
}
