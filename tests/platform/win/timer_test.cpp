// Timers: only when nothing else waits, one pending per timer, a 10 ms
// floor, window-less timers called through DispatchMessage.
#include <set>
#include <thread>

#include "kit/platform/QueueFixture.h"

namespace queuetest {
namespace {

// How many WM_TIMER messages of timer id come out after each clock step.
struct timerCase_t {
    const char* name;
    UINT interval;
    std::vector<DWORD> steps;     // clock advances, one after the other
    std::vector<int> firedAfter;  // WM_TIMERs retrieved after each step
};

class TimerRules : public QueueTest, public ::testing::WithParamInterface<timerCase_t> {};

TEST_P(TimerRules, FireCounts) {
    const timerCase_t& c = GetParam();
    ASSERT_NE(SetTimer(window_, 4, c.interval, nullptr), 0u);
    std::vector<int> fired;
    for (DWORD step : c.steps) {
        clock_.Advance(step);
        int count = 0;
        for (const MSG& msg : Drain()) {
            count += msg.message == WM_TIMER && msg.wParam == 4 ? 1 : 0;
        }
        fired.push_back(count);
    }
    EXPECT_EQ(fired, c.firedAfter);
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerRules,
                         ::testing::Values(
                             // Due at the interval, not before.
                             timerCase_t{"OnTime", 100, {99, 1, 99, 1}, {0, 1, 0, 1}},
                             // Long overdue: one message stands for all the missed ones.
                             timerCase_t{"OnePendingPerTimer", 100, {1000, 0, 9, 1}, {1, 0, 0, 1}},
                             // A 1 ms timer fires at most every 10 ms.
                             timerCase_t{"TenMillisecondFloor", 1, {1, 8, 1, 9, 1, 10}, {0, 0, 1, 0, 1, 1}},
                             timerCase_t{"ZeroIsTheFloor", 0, {9, 1}, {0, 1}},
                             // Kept rhythm: fetched late by 5 ms, the next is still due on the beat.
                             timerCase_t{"KeepsItsRhythm", 1000, {1005, 995, 1000}, {1, 1, 1}}),
                         [](const ::testing::TestParamInfo<timerCase_t>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(QueueTest, TimerOnlyWhenNothingElseWaits) {
    SetTimer(window_, 4, 10, nullptr);
    clock_.Advance(10);
    PostMessageA(window_, WM_USER + 1, 0, 0);
    input_.Move(5, 5);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    PostMessageA(window_, WM_USER + 2, 0, 0);  // arrives while the timer is due
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSEMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, MostOverdueTimerFirstAndEachOnce) {
    SetTimer(window_, 3, 1000, nullptr);
    SetTimer(window_, 4, 400, nullptr);
    clock_.Advance(1000);
    std::vector<WPARAM> ids;
    for (const MSG& msg : Drain()) {
        ids.push_back(msg.wParam);
    }
    EXPECT_EQ(ids, (std::vector<WPARAM>{4, 3}));  // 4 was due at 400, 3 at 1000
}

TEST_F(QueueTest, SettingATimerAgainRestartsItAndKillStopsIt) {
    SetTimer(window_, 4, 100, nullptr);
    clock_.Advance(90);
    EXPECT_EQ(SetTimer(window_, 4, 100, nullptr), 4u);
    clock_.Advance(90);
    EXPECT_TRUE(Drain().empty());  // restarted at 90
    clock_.Advance(10);
    EXPECT_EQ(Messages(Drain()), std::vector<UINT>{WM_TIMER});
    EXPECT_TRUE(KillTimer(window_, 4));
    EXPECT_FALSE(KillTimer(window_, 4));
    clock_.Advance(1000);
    EXPECT_TRUE(Drain().empty());
}

std::vector<std::pair<UINT_PTR, UINT>>& ProcCalls() {
    static std::vector<std::pair<UINT_PTR, UINT>> calls;
    return calls;
}

void RecordTimerCall(HWND window, UINT message, UINT_PTR id, DWORD) {
    EXPECT_EQ(window, nullptr);
    ProcCalls().emplace_back(id, message);
}

void NeverCalled(HWND, UINT, UINT_PTR, DWORD) { ADD_FAILURE() << "a timer procedure nobody set was called"; }

TEST_F(QueueTest, WindowlessTimersGetFreshIdsAndAreCalledByDispatch) {
    ProcCalls().clear();
    UINT_PTR a = SetTimer(nullptr, 0, 200, RecordTimerCall);
    UINT_PTR b = SetTimer(nullptr, 0, 500, RecordTimerCall);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(SetTimer(nullptr, a, 200, RecordTimerCall), a);  // set again by its id: the same timer
    clock_.Advance(500);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
        EXPECT_EQ(msg.hwnd, nullptr);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(ProcCalls(), (std::vector<std::pair<UINT_PTR, UINT>>{{a, WM_TIMER}, {b, WM_TIMER}}));
    EXPECT_TRUE(KillTimer(nullptr, a));
    EXPECT_TRUE(KillTimer(nullptr, b));
    clock_.Advance(1000);
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(Seen().empty());  // no window procedure saw any of it
}

TEST_F(QueueTest, DispatchCallsOnlyTimerProceduresThatWereSet) {
    MSG forged = {};
    forged.message = WM_TIMER;
    forged.wParam = 1;
    forged.lParam = reinterpret_cast<LPARAM>(&NeverCalled);
    EXPECT_EQ(DispatchMessageA(&forged), 0);
    forged.hwnd = window_;
    DispatchMessageA(&forged);
    EXPECT_TRUE(Seen().empty());
}

// Window-less timers whose procedures kill timers: their own, or another
// one that is due at the same moment.
UINT_PTR gSelfKilling = 0;
UINT_PTR gVictim = 0;

void KillsItself(HWND, UINT, UINT_PTR id, DWORD) {
    ProcCalls().emplace_back(id, WM_TIMER);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

int gVictimKills = 0;

void KillsTheVictim(HWND, UINT, UINT_PTR id, DWORD) {
    ProcCalls().emplace_back(id, WM_TIMER);
    gVictimKills += KillTimer(nullptr, gVictim) ? 1 : 0;
}

void Victim(HWND, UINT, UINT_PTR id, DWORD) { ProcCalls().emplace_back(id, WM_TIMER); }

std::vector<UINT_PTR> DispatchAll() {
    ProcCalls().clear();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
    }
    std::vector<UINT_PTR> ids;
    for (const auto& call : ProcCalls()) {
        ids.push_back(call.first);
    }
    return ids;
}

TEST_F(QueueTest, TimerKilledInsideItsOwnProcedureFiresOnce) {
    gSelfKilling = SetTimer(nullptr, 0, 50, KillsItself);
    ASSERT_NE(gSelfKilling, 0u);
    clock_.Advance(50);
    EXPECT_EQ(DispatchAll(), std::vector<UINT_PTR>{gSelfKilling});
    clock_.Advance(500);
    EXPECT_TRUE(DispatchAll().empty());
    EXPECT_FALSE(KillTimer(nullptr, gSelfKilling));  // already gone
}

TEST_F(QueueTest, TimerKilledWhileDueNeverFires) {
    gVictimKills = 0;
    UINT_PTR killer = SetTimer(nullptr, 0, 100, KillsTheVictim);
    gVictim = SetTimer(nullptr, 0, 100, Victim);
    clock_.Advance(100);  // both due; the killer was made first, so it comes first
    EXPECT_EQ(DispatchAll(), std::vector<UINT_PTR>{killer});
    clock_.Advance(1000);
    EXPECT_EQ(DispatchAll(), std::vector<UINT_PTR>{killer});  // the killer goes on alone
    EXPECT_EQ(gVictimKills, 1);
    KillTimer(nullptr, killer);

    // Seen without removal, then killed: the message is gone with its timer.
    SetTimer(window_, 5, 100, nullptr);
    clock_.Advance(100);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_TRUE(KillTimer(window_, 5));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(QueueTest, WindowlessTimerSetAgainByItsIdRestarts) {
    UINT_PTR id = SetTimer(nullptr, 0, 100, Victim);
    clock_.Advance(90);
    EXPECT_EQ(SetTimer(nullptr, id, 100, Victim), id);
    clock_.Advance(90);
    EXPECT_TRUE(DispatchAll().empty());  // restarted at 90
    clock_.Advance(10);
    EXPECT_EQ(DispatchAll(), std::vector<UINT_PTR>{id});
    // An id that names no timer is not taken: a fresh one is made.
    UINT_PTR other = SetTimer(nullptr, id + 1000, 100, Victim);
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, id);
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_TRUE(KillTimer(nullptr, other));
}

TEST_F(QueueTest, TimersSetFromAWorkerFireOnTheInterfaceThread) {
    ProcCalls().clear();
    UINT_PTR id = 0;
    std::thread worker([&] { id = SetTimer(nullptr, 0, 50, RecordTimerCall); });
    worker.join();
    clock_.Advance(50);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageA(&msg);
    EXPECT_EQ(ProcCalls(), (std::vector<std::pair<UINT_PTR, UINT>>{{id, WM_TIMER}}));
}

}  // namespace
}  // namespace queuetest
