// The message queue of the user-interface thread. Retrieval order: messages
// sent from other threads (handled inside the call), posted messages, input,
// WM_QUIT, and WM_TIMER only when nothing else waits.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <thread>

#include "win/Backend.h"
#include "win/WindowSystem.h"
#include "win/testhooks.h"
#include "win/winapi.h"

namespace tfxwin {
namespace {

// A message sent from another thread, waiting for the user-interface thread.
struct sentMessage_t {
    MSG msg = {};
    LRESULT result = 0;
    // The sender waits on this flag and not on result, because 0 is also a valid result.
    bool done = false;
};

// SystemLock() guards this state. The functions whose names end in Locked expect their caller to
// hold it already.
struct queue_t {
    std::deque<MSG> posted;
    std::deque<MSG> input;
    std::deque<std::shared_ptr<sentMessage_t>> sent;
    // Quitting is a flag and not a queued message, so WM_QUIT can come after posted messages and
    // input whenever it was requested. Repeated requests merge into one that carries the last exit
    // code.
    bool quit = false;
    int quitCode = 0;
    bool active = false;
    bool mainShown = false;  // activation waits for the first showing
    bool hasUiThread = false;
    std::thread::id uiThread;
    POINT mouse = {0, 0};
};

queue_t& Queue() {
    static queue_t* queue = new queue_t;  // outlives every static destructor
    return *queue;
}

// All blocked senders share this one condition, so a finished message notifies all of them and
// each checks its own done flag.
std::condition_variable& SentDone() {
    static std::condition_variable* done = new std::condition_variable;
    return *done;
}

std::mutex gWakeLock;
std::condition_variable gWake;
// A count instead of a flag lets several waiters each compare it with their own snapshot, with
// nobody having to reset it.
uint64_t gWakeCount = 0;

// Needs SystemLock() held for the mouse position. Time and position are those of the moment the
// message is built, not of its retrieval.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    msg.pt = Queue().mouse;
    return msg;
}

// Both bounds are inclusive, and only 0 with 0 means no range. A window filter also rejects
// messages posted with a null window.
bool Passes(const MSG& msg, HWND window, UINT low, UINT high) {
    if (window != nullptr && msg.hwnd != window) {
        return false;
    }
    return (low == 0 && high == 0) || (msg.message >= low && msg.message <= high);
}

// Takes the oldest match and leaves the messages skipped on the way in their order.
bool TakeFrom(std::deque<MSG>& queue, HWND window, UINT low, UINT high, bool remove, MSG& out) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (Passes(*it, window, low, high)) {
            out = *it;
            if (remove) {
                queue.erase(it);
            }
            return true;
        }
    }
    return false;
}

// Runs the messages other threads sent, each without the lock held.
void HandleSentMessages(std::unique_lock<std::mutex>& lock) {
    queue_t& queue = Queue();
    while (!queue.sent.empty()) {
        std::shared_ptr<sentMessage_t> sent = queue.sent.front();
        // Removed before the lock is dropped: the procedure may itself look at the queue, and
        // would otherwise run the same message again.
        queue.sent.pop_front();
        WNDPROC proc = ProcOfWindow(sent->msg.hwnd);
        // The procedure may post or send, which takes SystemLock(), and that mutex is not
        // recursive. The loop condition is checked again after relocking, so messages sent
        // meanwhile are handled too.
        lock.unlock();
        LRESULT result = proc ? proc(sent->msg.hwnd, sent->msg.message, sent->msg.wParam, sent->msg.lParam) : 0;
        lock.lock();
        sent->result = result;
        sent->done = true;
        SentDone().notify_all();
    }
}

// One look at the queue in retrieval order.
bool Look(std::unique_lock<std::mutex>& lock, MSG* out, HWND window, UINT low, UINT high, bool remove) {
    // Sent messages run whatever the filter says, and even when the caller only peeks. This comes
    // first because their procedures may post messages that the searches below should find.
    HandleSentMessages(lock);
    queue_t& queue = Queue();
    MSG found = {};
    bool got = TakeFrom(queue.posted, window, low, high, remove, found) ||
               TakeFrom(queue.input, window, low, high, remove, found);
    // The window filter does not hold back WM_QUIT, only the message range does. A peek without
    // removal leaves the flag set for the next look.
    if (!got && queue.quit && ((low == 0 && high == 0) || (WM_QUIT >= low && WM_QUIT <= high))) {
        found = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
        if (remove) {
            queue.quit = false;
        }
        got = true;
    }
    if (!got && ((low == 0 && high == 0) || (WM_TIMER >= low && WM_TIMER <= high))) {
        got = TakeDueTimerLocked(window, timeGetTime(), remove, found);
        found.pt = queue.mouse;
    }
    if (got && out != nullptr) {
        *out = found;
    }
    return got;
}

// Called with SystemLock() released, so a back-end can take it to queue its input.
void PumpBackend() {
    if (backend_c* backend = CurrentBackend()) {
        backend->Pump();
    }
}

void WaitForInput(DWORD ms) {
    if (backend_c* backend = CurrentBackend()) {
        backend->Wait(ms);
    } else {
        WaitForWake(ms);
    }
}

}  // namespace

// Not recursive: code holding it must not call PostMessageA, SendMessageA, IsUiThread or anything
// else that locks it. Allocated and never freed, so it stays usable during static destruction.
std::mutex& SystemLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// Neither checks the window nor wakes the waiting thread; a caller that needs the wake calls
// WakeQueue once the lock is released.
void PostLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Queue().posted.push_back(MakeMessage(window, message, wParam, lParam));
}

void QueueInputLocked(UINT message, WPARAM wParam, LPARAM lParam) {
    queue_t& queue = Queue();
    HWND main = MainWindow();
    if (main == nullptr) {
        return;  // no window to take input
    }
    // Only the newest entry is compared, so moves merge but never across a click or key. Moves to
    // 10,10 and 20,20 followed by a button press leave the move to 20,20 and the press.
    if (message == WM_MOUSEMOVE && !queue.input.empty() && queue.input.back().message == WM_MOUSEMOVE) {
        queue.input.back() = MakeMessage(main, message, wParam, lParam);
        return;
    }
    queue.input.push_back(MakeMessage(main, message, wParam, lParam));
}

// Leaves sent messages in place, since their senders are blocked until HandleSentMessages answers
// them.
void ForgetWindowMessagesLocked(HWND window) {
    queue_t& queue = Queue();
    for (std::deque<MSG>* list : {&queue.posted, &queue.input}) {
        for (auto it = list->begin(); it != list->end();) {
            it = it->hwnd == window ? list->erase(it) : it + 1;
        }
    }
}

void SetActiveLocked(bool active) {
    queue_t& queue = Queue();
    HWND main = MainWindow();
    // A change that arrives before the first showing is dropped, not remembered, and repeating the
    // current state posts nothing.
    if (main == nullptr || !queue.mainShown || queue.active == active) {
        return;
    }
    queue.active = active;
    PostLocked(main, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

void MainWindowShownLocked() {
    // Must be set before the call below, which returns early while it is false.
    Queue().mainShown = true;
    SetActiveLocked(true);
}

// Clears the state without posting, so the next main window gets its own WM_ACTIVATEAPP when first
// shown.
void MainWindowGoneLocked() {
    Queue().mainShown = false;
    Queue().active = false;
}

// The user-interface thread may be waiting in WaitForWake or inside the back-end, so both are
// woken. Changing the count under gWakeLock keeps a waiter from missing it between its check and
// its sleep.
void WakeQueue() {
    {
        std::lock_guard<std::mutex> guard(gWakeLock);
        ++gWakeCount;
    }
    gWake.notify_all();
    WakeBackend();
}

void WaitForWake(DWORD ms) {
    std::unique_lock<std::mutex> lock(gWakeLock);
    // A wake that came before this snapshot does not end the wait, which is why the retrieval
    // loops pass short times.
    uint64_t seen = gWakeCount;
    gWake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return gWakeCount != seen; });
}

// Until a thread has claimed the queue, every thread counts as the user-interface thread.
bool IsUiThread() {
    std::lock_guard<std::mutex> guard(SystemLock());
    queue_t& queue = Queue();
    return !queue.hasUiThread || queue.uiThread == std::this_thread::get_id();
}

// The first thread to retrieve or wait for messages becomes the user-interface thread and stays so
// until ResetQueue.
void ClaimUiThreadLocked() {
    queue_t& queue = Queue();
    if (!queue.hasUiThread) {
        queue.hasUiThread = true;
        queue.uiThread = std::this_thread::get_id();
    }
}

POINT LastMousePosition() { return Queue().mouse; }

void SetLastMousePositionLocked(POINT point) { Queue().mouse = point; }

void ResetQueue() {
    std::lock_guard<std::mutex> guard(SystemLock());
    queue_t& queue = Queue();
    queue.posted.clear();
    queue.input.clear();
    // Each sender holds its own reference to its entry, so the flag remains readable after the
    // list is cleared.
    for (auto& sent : queue.sent) {
        sent->done = true;  // their senders get 0
    }
    queue.sent.clear();
    SentDone().notify_all();
    queue.quit = false;
    queue.quitCode = 0;
    queue.active = false;
    queue.mainShown = false;
    queue.hasUiThread = false;
    queue.mouse = {0, 0};
}

}  // namespace tfxwin

using namespace tfxwin;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        // A null window is accepted; such a message is found only by a retrieval without a window
        // filter.
        if (window != nullptr && ProcOfWindow(window) == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        PostLocked(window, message, wParam, lParam);
    }
    WakeQueue();
    return TRUE;
}

// From another thread this blocks without a time limit, until the user-interface thread next looks
// at its queue or ResetQueue runs. The procedure therefore always runs on the user-interface
// thread once one is claimed.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::unique_lock<std::mutex> lock(SystemLock());
    WNDPROC proc = ProcOfWindow(window);
    if (proc == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    queue_t& queue = Queue();
    if (!queue.hasUiThread || queue.uiThread == std::this_thread::get_id()) {
        lock.unlock();
        return proc(window, message, wParam, lParam);  // a direct, re-entrant call
    }
    auto sent = std::make_shared<sentMessage_t>();
    sent->msg = MakeMessage(window, message, wParam, lParam);
    queue.sent.push_back(sent);
    lock.unlock();
    WakeQueue();
    lock.lock();
    // The message may already be handled before the lock is retaken; the predicate then returns at
    // once.
    SentDone().wait(lock, [&] { return sent->done; });
    return sent->result;
}

void PostQuitMessage(int exitCode) {
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        queue_t& queue = Queue();
        queue.quit = true;
        queue.quitCode = exitCode;
    }
    WakeQueue();
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        ClaimUiThreadLocked();
        if (Queue().uiThread != std::this_thread::get_id()) {
            return FALSE;  // only the user-interface thread has a queue
        }
    }
    // One look; when nothing waits, a short wait for input so that a loop
    // that never sleeps does not keep a core busy; then one more look.
    for (int pass = 0; pass < 2; ++pass) {
        PumpBackend();
        {
            std::unique_lock<std::mutex> lock(SystemLock());
            if (Look(lock, msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0)) {
                return TRUE;
            }
        }
        if (pass == 0) {
            WaitForInput(1);
        }
    }
    return FALSE;
}

// Returns 0 for WM_QUIT, 1 for any other message and -1 on failure, so a loop that tests only for
// non-zero keeps running on errors.
BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    if (msg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        ClaimUiThreadLocked();
        if (Queue().uiThread != std::this_thread::get_id()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
    }
    for (;;) {
        PumpBackend();
        DWORD wait = 10;
        {
            std::unique_lock<std::mutex> lock(SystemLock());
            if (Look(lock, msg, window, filterMin, filterMax, true)) {
                return msg->message == WM_QUIT ? 0 : 1;
            }
            DWORD untilTimer = TimeToNextTimerLocked(timeGetTime());
            wait = untilTimer < wait ? untilTimer : wait;
        }
        // Sleeps at most 10 ms, which bounds the delay from a wake lost after the look. A timer
        // due in 3 ms shortens it to 3, and 0 becomes 1 so the loop cannot spin.
        WaitForInput(wait == 0 ? 1 : wait);
    }
}

// Waits for messages only; any handle count but 0 fails. The message found stays queued for a
// later PeekMessageA or GetMessageA.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD wakeMask) {
    (void)handles;
    (void)waitAll;
    (void)wakeMask;  // every kind of message ends the wait
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        ClaimUiThreadLocked();
        if (count != 0 || Queue().uiThread != std::this_thread::get_id()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
    }
    const bool fakeClock = tfxhooks::FakeClockOn();
    const DWORD start = timeGetTime();
    for (;;) {
        PumpBackend();
        DWORD wait = 0;
        {
            std::unique_lock<std::mutex> lock(SystemLock());
            if (Look(lock, nullptr, nullptr, 0, 0, false)) {
                return WAIT_OBJECT_0;
            }
            const DWORD now = timeGetTime();
            // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives
            // 32 ms.
            const DWORD passed = now - start;
            // With the fake clock on, the call never sleeps: one look, then a timeout.
            if (fakeClock || passed >= ms) {
                return WAIT_TIMEOUT;
            }
            // A wake lost between the look and the wait costs at most 10 ms.
            wait = std::min({ms - passed, TimeToNextTimerLocked(now), static_cast<DWORD>(10)});
        }
        WaitForInput(wait == 0 ? 1 : wait);
    }
}

// Procedures are looked up under the lock but called after its release, since they may post or
// send. A WM_TIMER with lParam 0 goes to the window procedure.
LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr) {
        return 0;
    }
    WNDPROC proc = nullptr;
    TIMERPROC timerProc = nullptr;
    {
        std::lock_guard<std::mutex> guard(SystemLock());
        if (msg->message == WM_TIMER && msg->lParam != 0) {
            // Only a procedure given to SetTimer is called, never any address
            // a posted message happens to carry.
            TIMERPROC candidate = reinterpret_cast<TIMERPROC>(msg->lParam);
            if (IsKnownTimerProcLocked(candidate)) {
                timerProc = candidate;
            }
        } else {
            proc = ProcOfWindow(msg->hwnd);
        }
    }
    if (timerProc != nullptr) {
        timerProc(msg->hwnd, WM_TIMER, msg->wParam, timeGetTime());
        return 0;
    }
    return proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) {
        return FALSE;
    }
    UINT vk = static_cast<UINT>(msg->wParam);
    bool letter = vk >= 'A' && vk <= 'Z';
    if (msg->message == WM_SYSKEYDOWN) {
        if (letter || (vk >= '0' && vk <= '9')) {
            // Always lower case, whatever Shift says: F is 70 - 65 + 97 = 102, or f.
            PostMessageA(msg->hwnd, WM_SYSCHAR, letter ? vk - 'A' + 'a' : vk, msg->lParam);
            return TRUE;
        }
        return FALSE;
    }
    WPARAM ch = 0;
    if (letter && IsKeyDown(VK_CONTROL)) {
        // Control with a letter gives codes 1 to 26, so Ctrl+C is 67 - 65 + 1 = 3.
        ch = vk - 'A' + 1;
    } else if (vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE) {
        ch = vk == VK_ESCAPE ? 27 : vk;
    }
    if (ch == 0) {
        return FALSE;  // printable characters come from text input
    }
    // Posted messages are retrieved before input, so the character arrives ahead of a key release
    // already waiting.
    PostMessageA(msg->hwnd, WM_CHAR, ch, msg->lParam);
    return TRUE;
}
