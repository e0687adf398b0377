// Worker threads and events, and waiting on them. A thread's handle may be
// closed while it runs: the thread keeps its own share of the state and goes
// on, as on the original system. Every thread started is kept until it is
// joined, at the latest by JoinWorkerThreads at shut-down.
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "win/Handles.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace {

struct threadState_t {
    std::mutex lock;
    std::condition_variable changed;
    bool suspended = false;
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
};

class thread_c : public tfxwin::kernelObject_c {
public:
    thread_c() : kernelObject_c(tfxwin::handleKind_e::Thread), state(std::make_shared<threadState_t>()) {}
    std::shared_ptr<threadState_t> state;
};

class event_c : public tfxwin::kernelObject_c {
public:
    event_c(bool manual, bool initial)
        : kernelObject_c(tfxwin::handleKind_e::Event), manualReset(manual), signaled(initial) {}
    std::mutex lock;
    std::condition_variable changed;
    bool manualReset;
    bool signaled;
};

std::atomic<DWORD> gNextThreadId{1};

// The threads started and not yet joined.
struct worker_t {
    std::shared_ptr<threadState_t> state;
    std::thread thread;
};

struct workers_t {
    std::mutex lock;
    std::vector<worker_t> list;
};

workers_t& Workers() {
    static workers_t* workers = new workers_t;  // outlives every static destructor
    return *workers;
}

bool Finished(const std::shared_ptr<threadState_t>& state) {
    std::lock_guard<std::mutex> guard(state->lock);
    return state->finished;
}

// Joins the threads that have ended, so the list stays as long as the number
// of threads running. Called with the list's lock held; a thread that has
// ended is only leaving its start routine, so the join is short.
void ReapFinishedLocked(std::vector<worker_t>& list) {
    for (auto it = list.begin(); it != list.end();) {
        if (Finished(it->state)) {
            it->thread.join();
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

// Waits for ready() under lock for ms (INFINITE: without end).
template <class Ready>
bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, DWORD ms, Ready ready) {
    if (ms == INFINITE) {
        changed.wait(lock, ready);
        return true;
    }
    return changed.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

}  // namespace

HANDLE CreateThread(void* /*security*/, size_t /*stackSize*/, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD flags, LPDWORD threadId) {
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto thread = std::make_shared<thread_c>();
    std::shared_ptr<threadState_t> state = thread->state;
    state->suspended = (flags & CREATE_SUSPENDED) != 0;
    try {
        workers_t& workers = Workers();
        std::lock_guard<std::mutex> guard(workers.lock);
        ReapFinishedLocked(workers.list);
        std::thread worker([state, start, parameter] {
            {
                std::unique_lock<std::mutex> lock(state->lock);
                state->changed.wait(lock, [&] { return !state->suspended; });
            }
            DWORD code = start(parameter);
            std::lock_guard<std::mutex> guard(state->lock);
            state->exitCode = code;
            state->finished = true;
            state->changed.notify_all();
        });
        workers.list.push_back(worker_t{state, std::move(worker)});
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr) {
        *threadId = gNextThreadId.fetch_add(1);
    }
    HANDLE handle = thread.get();
    tfxwin::RegisterHandle(handle, thread);
    return handle;
}

DWORD ResumeThread(HANDLE handle) {
    auto thread = tfxwin::LookupAs<thread_c>(handle, tfxwin::handleKind_e::Thread);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    std::lock_guard<std::mutex> guard(thread->state->lock);
    DWORD previous = thread->state->suspended ? 1 : 0;
    thread->state->suspended = false;
    thread->state->changed.notify_all();
    return previous;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD code) {
    auto thread = tfxwin::LookupAs<thread_c>(handle, tfxwin::handleKind_e::Thread);
    if (!thread || code == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(thread->state->lock);
    *code = thread->state->finished ? thread->state->exitCode : STILL_ACTIVE;
    return TRUE;
}

// The priority is kept for GetThreadPriority; the host scheduler is left as
// it is, since raising a thread above others needs privileges a game lacks.
BOOL SetThreadPriority(HANDLE handle, int priority) {
    auto thread = tfxwin::LookupAs<thread_c>(handle, tfxwin::handleKind_e::Thread);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(thread->state->lock);
    thread->state->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE handle) {
    auto thread = tfxwin::LookupAs<thread_c>(handle, tfxwin::handleKind_e::Thread);
    if (!thread) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0x7FFFFFFF;  // THREAD_PRIORITY_ERROR_RETURN
    }
    std::lock_guard<std::mutex> guard(thread->state->lock);
    return thread->state->priority;
}

void JoinWorkerThreads() {
    std::vector<worker_t> list;
    {
        workers_t& workers = Workers();
        std::lock_guard<std::mutex> guard(workers.lock);
        list.swap(workers.list);
    }
    for (worker_t& worker : list) {
        bool neverStarted = false;
        {
            std::lock_guard<std::mutex> guard(worker.state->lock);
            neverStarted = worker.state->suspended;
        }
        // A thread made suspended and never resumed has run nothing and never
        // will; a worker calling this cannot wait for itself.
        if (neverStarted || worker.thread.get_id() == std::this_thread::get_id()) {
            worker.thread.detach();
        } else {
            worker.thread.join();
        }
    }
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

HANDLE CreateEventA(void* /*security*/, BOOL manualReset, BOOL initialState, LPCSTR /*name*/) {
    auto event = std::make_shared<event_c>(manualReset != FALSE, initialState != FALSE);
    HANDLE handle = event.get();
    tfxwin::RegisterHandle(handle, event);
    return handle;
}

BOOL SetEvent(HANDLE handle) {
    auto event = tfxwin::LookupAs<event_c>(handle, tfxwin::handleKind_e::Event);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(event->lock);
    event->signaled = true;
    event->changed.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle) {
    auto event = tfxwin::LookupAs<event_c>(handle, tfxwin::handleKind_e::Event);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(event->lock);
    event->signaled = false;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
    std::shared_ptr<tfxwin::kernelObject_c> object = tfxwin::LookupHandle(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    switch (object->Kind()) {
    case tfxwin::handleKind_e::Thread: {
        std::shared_ptr<threadState_t> state = std::static_pointer_cast<thread_c>(object)->state;
        std::unique_lock<std::mutex> lock(state->lock);
        return WaitFor(lock, state->changed, ms, [&] { return state->finished; }) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }
    case tfxwin::handleKind_e::Event: {
        auto event = std::static_pointer_cast<event_c>(object);
        std::unique_lock<std::mutex> lock(event->lock);
        bool signaled = false;
        if (tfxhooks::FakeClockOn() && ms != INFINITE && !event->signaled) {
            // An event waited on as a delay: under the fake clock the
            // delay passes on the clock, not in real time.
            lock.unlock();
            Sleep(ms);
            lock.lock();
            signaled = event->signaled;
        } else {
            signaled = WaitFor(lock, event->changed, ms, [&] { return event->signaled; });
        }
        if (!signaled) {
            return WAIT_TIMEOUT;
        }
        if (!event->manualReset) {
            event->signaled = false;
        }
        return WAIT_OBJECT_0;
    }
    case tfxwin::handleKind_e::Mutex: return WAIT_OBJECT_0;  // the lock is held from creation on
    default: SetLastError(ERROR_INVALID_HANDLE); return WAIT_FAILED;
    }
}
