// Window timers (a window and an id) and window-less timers (a procedure and
// a fresh id). A timer gives a WM_TIMER only when the queue has nothing else
// (MessageQueue.cpp asks last), at most one at a time, never more often than
// every 10 ms, and only to the user-interface thread's queue.
#include <algorithm>
#include <set>
#include <vector>

#include "win/WindowSystem.h"
#include "win/winapi.h"

namespace tfxwin {
namespace {

constexpr DWORD kMinimumInterval = 10;
constexpr DWORD kMaximumInterval = 0x7FFFFFFF;
constexpr UINT_PTR kFirstFreshId = 0x7F00;

struct winTimer_t {
    HWND window = nullptr;
    UINT_PTR id = 0;
    DWORD interval = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
};

struct timers_t {
    std::vector<winTimer_t> list;  // in order of creation: the tie-break
    std::set<TIMERPROC> knownProcs;
    UINT_PTR nextFreshId = kFirstFreshId;
};

timers_t& Timers() {
    static timers_t* timers = new timers_t;
    return *timers;
}

// Time from a to b on the wrapping 32-bit clock, as a signed distance.
int32_t Distance(DWORD from, DWORD to) { return static_cast<int32_t>(to - from); }

winTimer_t* Find(HWND window, UINT_PTR id) {
    for (winTimer_t& timer : Timers().list) {
        if (timer.window == window && timer.id == id) {
            return &timer;
        }
    }
    return nullptr;
}

UINT_PTR FreshId() {
    timers_t& timers = Timers();
    for (;;) {
        UINT_PTR id = timers.nextFreshId++;
        if (timers.nextFreshId == 0) {
            timers.nextFreshId = kFirstFreshId;
        }
        if (id != 0 && Find(nullptr, id) == nullptr) {
            return id;
        }
    }
}

}  // namespace

bool TakeDueTimerLocked(HWND filter, DWORD now, bool remove, MSG& out) {
    winTimer_t* best = nullptr;
    for (winTimer_t& timer : Timers().list) {
        if (filter != nullptr && timer.window != filter) {
            continue;
        }
        if (Distance(timer.due, now) < 0) {
            continue;  // not due yet
        }
        if (best == nullptr || Distance(timer.due, best->due) > 0) {
            best = &timer;
        }
    }
    if (best == nullptr) {
        return false;
    }
    out = {};
    out.hwnd = best->window;
    out.message = WM_TIMER;
    out.wParam = best->id;
    out.lParam = reinterpret_cast<LPARAM>(best->proc);
    out.time = now;
    if (remove) {
        // Keep the timer's own rhythm when the program keeps up; when it fell
        // behind, one WM_TIMER stands for all the missed ones, and the next
        // comes no sooner than the floor allows.
        DWORD next = best->due + best->interval;
        DWORD floor = now + kMinimumInterval;
        best->due = Distance(next, floor) > 0 ? floor : next;
    }
    return true;
}

DWORD TimeToNextTimerLocked(DWORD now) {
    DWORD best = 0xFFFFFFFFu;
    for (const winTimer_t& timer : Timers().list) {
        int32_t wait = Distance(now, timer.due);
        DWORD ms = wait <= 0 ? 0 : static_cast<DWORD>(wait);
        best = std::min(best, ms);
    }
    return best;
}

bool IsKnownTimerProcLocked(TIMERPROC proc) { return Timers().knownProcs.count(proc) != 0; }

void KillWindowTimersLocked(HWND window) {
    auto& list = Timers().list;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const winTimer_t& t) { return t.window == window; }),
               list.end());
}

void ResetTimers() {
    std::lock_guard<std::mutex> guard(SystemLock());
    Timers().list.clear();
    Timers().nextFreshId = kFirstFreshId;
}

}  // namespace tfxwin

using namespace tfxwin;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT ms, TIMERPROC proc) {
    UINT_PTR result = 0;
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        if (window != nullptr && ProcOfWindow(window) == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        DWORD interval = std::clamp<DWORD>(ms, kMinimumInterval, kMaximumInterval);
        winTimer_t* timer = nullptr;
        if (window != nullptr || id != 0) {
            timer = Find(window, id);  // the same timer set again: restarted
        }
        if (timer == nullptr) {
            Timers().list.push_back(winTimer_t{});
            timer = &Timers().list.back();
            timer->window = window;
            timer->id = window != nullptr ? id : FreshId();
        }
        timer->interval = interval;
        timer->proc = proc;
        timer->due = timeGetTime() + interval;
        if (proc != nullptr) {
            Timers().knownProcs.insert(proc);
        }
        result = window != nullptr ? (timer->id != 0 ? timer->id : 1) : timer->id;
    }
    WakeQueue();
    return result;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    std::lock_guard<std::mutex> guard(SystemLock());
    auto& list = Timers().list;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->window == window && it->id == id) {
            list.erase(it);
            return TRUE;
        }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
