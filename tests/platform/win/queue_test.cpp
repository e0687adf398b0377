// The message queue: retrieval order, peeking, sending, translating,
// closing, input and activation.
#include <atomic>
#include <chrono>
#include <thread>

#include "kit/platform/QueueFixture.h"
#include "win/testhooks.h"

namespace queuetest {
namespace {

// Things are queued in an order unlike the expected one. The timer is due before anything else
// exists and the quit request comes last, yet WM_QUIT is retrieved ahead of WM_TIMER. The two
// posted messages come out together although a mouse move and a key press were made before and
// between them.
TEST_F(QueueTest, SentBeforePostedBeforeInputBeforeQuitBeforeTimers) {
    ASSERT_NE(SetTimer(window_, 4, 100, nullptr), 0u);
    clock_.Advance(100);  // the timer is due from here on
    input_.Move(10, 20);
    PostMessageA(window_, WM_USER + 1, 1, 0);
    input_.Press('B');
    PostMessageA(window_, WM_USER + 2, 2, 0);
    PostQuitMessage(7);

    // Another thread sends while all that waits: handled first, inside the
    // peek, and never returned by it.
    std::atomic<bool> sentDone{false};
    std::thread sender([&] {
        // SendMessageA returns only once the window procedure has handled the message, so sentDone
        // turning true proves the call ran on the other side.
        SendMessageA(window_, WM_USER + 9, 9, 0);
        sentDone = true;
    });
    while (true) {
        MSG msg;
        // The sender may not have started yet, hence the loop. The range matches none of the
        // waiting messages and PM_NOREMOVE takes nothing, so all of them are still there for Drain
        // below.
        PeekMessageA(&msg, nullptr, WM_USER + 9, WM_USER + 9, PM_NOREMOVE);  // lets sent messages in
        if (sentDone) {
            break;
        }
        std::this_thread::yield();
    }
    sender.join();
    // Nothing has been dispatched so far, so the sent message must be the only one the window
    // procedure has seen.
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].message, static_cast<UINT>(WM_USER + 9));

    std::vector<MSG> got = Drain();
    EXPECT_EQ(Messages(got),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_KEYDOWN, WM_QUIT, WM_TIMER}));
    EXPECT_EQ(got[4].wParam, 7u);
    EXPECT_EQ(got[5].wParam, 4u);
    EXPECT_EQ(got[5].hwnd, window_);
}

TEST_F(QueueTest, PeekWithoutRemovingThenGetGivesTheSameMessage) {
    SetTimer(window_, 3, 1000, nullptr);
    clock_.Advance(1000);
    PostMessageA(window_, WM_USER + 4, 28, 0);
    // The first round expects the posted message although the timer was due before it was posted;
    // the second round gets the timer.
    for (UINT expected : {static_cast<UINT>(WM_USER + 4), static_cast<UINT>(WM_TIMER)}) {
        MSG peeked = {};
        MSG got = {};
        ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
        ASSERT_TRUE(PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));  // still there
        ASSERT_EQ(GetMessageA(&got, nullptr, 0, 0), 1);
        EXPECT_EQ(peeked.message, expected);
        EXPECT_EQ(got.message, expected);
        EXPECT_EQ(got.wParam, peeked.wParam);
    }
    MSG none;
    // Retrieving the timer message used it up, and the clock has not moved since, so no new one is
    // due.
    EXPECT_FALSE(PeekMessageA(&none, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(QueueTest, FiltersByWindowAndRange) {
    PostMessageA(window_, WM_USER + 1, 0, 0);
    PostMessageA(nullptr, WM_USER + 2, 0, 0);  // a message for the thread
    PostMessageA(window_, WM_USER + 3, 0, 0);
    MSG msg;
    // The range filter reaches past the two older messages and leaves them where they are.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
    // Two zero bounds mean no range filter, so only the window counts here. The thread message has
    // a null window and does not match, which is why the next peek with this filter fails although
    // that message is still queued.
    ASSERT_TRUE(PeekMessageA(&msg, window_, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(PeekMessageA(&msg, window_, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(DispatchMessageA(&msg), 0);  // a thread message goes to no procedure
}

TEST_F(QueueTest, SendIsADirectReentrantCall) {
    // A procedure that sends to itself again, n levels deep, and sums.
    std::vector<int> order;
    // The handler captures a local by reference, so it is valid only while this test runs.
    // Messages other than the test's own must still reach DefWindowProcA.
    Handler() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message != WM_USER + 20) {
            return DefWindowProcA(window, message, wParam, lParam);
        }
        int depth = static_cast<int>(wParam);
        order.push_back(depth);
        // The inner send finishes before this level goes on. From 4 the calls go down to 0, then
        // the results add up on the way back: 0, 1, 3, 6, 10. Each level records its depth before
        // the send and the negative after it, so depth 0 shows up twice in the middle of the
        // order.
        LRESULT inner = depth > 0 ? SendMessageA(window, WM_USER + 20, depth - 1, 0) : 0;
        order.push_back(-depth);
        return inner + depth;
    };
    EXPECT_EQ(SendMessageA(window_, WM_USER + 20, 4, 0), 10);
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 0, 0, -1, -2, -3, -4}));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // nothing went through the queue
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(uintptr_t{0x1234}), WM_USER, 0, 0), 0);
}

TEST_F(QueueTest, SendFromAnotherThreadRunsOnTheInterfaceThread) {
    std::thread::id ranOn;
    Handler() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_USER + 30) {
            ranOn = std::this_thread::get_id();
            return static_cast<LRESULT>(wParam * 2);
        }
        return DefWindowProcA(window, message, wParam, lParam);
    };
    // -1 means no answer yet. It cannot be mistaken for a real one, because the procedure returns
    // 21 * 2 = 42.
    std::atomic<LRESULT> answer{-1};
    std::thread sender([&] { answer = SendMessageA(window_, WM_USER + 30, 21, 0); });
    MSG msg;
    while (answer.load() == -1) {
        // This peek is what lets the sent message run on this thread. Without it the sender would
        // stay blocked in SendMessageA and the loop would never end.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    sender.join();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

struct translateCase_t {
    UINT vk;
    // When set, VK_CONTROL is pressed before the key and released after it. Its own key-down then
    // passes through the same loop and must not add a character.
    bool control;
    int expectedChar;  // -1: no WM_CHAR
};

TEST_F(QueueTest, TranslateMakesControlCharacters) {
    // Control with a letter gives the letter's place in the alphabet: 'A' is 65 and gives 1, 'Z'
    // is 90 and gives 26, and 'M' gives 13, the same as Return. A plain 'A' gives nothing here,
    // since Press makes only the key; characters for typed text come with Type.
    const translateCase_t cases[] = {{VK_RETURN, false, 13}, {VK_BACK, false, 8}, {VK_TAB, false, 9},
                                     {VK_ESCAPE, false, 27}, {'A', true, 1},      {'Z', true, 26},
                                     {'M', true, 13},        {'A', false, -1},    {VK_LEFT, false, -1},
                                     {'5', true, -1},        {VK_F5, false, -1}};
    for (const translateCase_t& c : cases) {
        if (c.control) {
            input_.Press(VK_CONTROL);
        }
        input_.Press(c.vk);
        std::vector<int> chars;
        MSG msg;
        // TranslateMessage puts WM_CHAR into the queue instead of returning it, so the character
        // turns up in a later pass of this loop.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            if (msg.message == WM_CHAR) {
                chars.push_back(static_cast<int>(msg.wParam));
            }
        }
        // The keys are let go and the queue drained before the next case, otherwise a held Control
        // or a left-over key-up would spill into it.
        input_.Release(c.vk);
        if (c.control) {
            input_.Release(VK_CONTROL);
        }
        Drain();
        if (c.expectedChar < 0) {
            EXPECT_TRUE(chars.empty()) << c.vk;
        } else {
            // Comparing the whole list also catches a character that arrives twice.
            EXPECT_EQ(chars, std::vector<int>{c.expectedChar}) << c.vk;
        }
    }
}

TEST_F(QueueTest, TypedTextArrivesAsCharactersAfterItsKeys) {
    // The capital needs Shift, so a VK_SHIFT key-down comes before 'Z'. The last byte arrives as a
    // character without any key-down, and its value must stay 0xE9 and not be sign-extended from a
    // char.
    input_.Type("aZ \xe9");
    std::vector<std::pair<UINT, WPARAM>> got;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) {
            got.emplace_back(msg.message, msg.wParam);
        }
    }
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYDOWN, VK_SHIFT},
                                                     {WM_KEYDOWN, 'Z'}, {WM_CHAR, 'Z'}, {WM_KEYDOWN, VK_SPACE},
                                                     {WM_CHAR, ' '},    {WM_CHAR, 0xE9}};
    EXPECT_EQ(got, expected);
}

TEST_F(QueueTest, CloseDestroysAndQuits) {
    // The first show is what posts the WM_ACTIVATEAPP expected below.
    ShowWindow(window_, SW_SHOW);
    input_.Close();
    MSG msg;
    std::vector<UINT> dispatched;
    int result = 0;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error. Both end the loop, so the result is
    // checked afterwards to tell them apart.
    while ((result = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
        dispatched.push_back(msg.message);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(dispatched, (std::vector<UINT>{WM_ACTIVATEAPP, WM_CLOSE}));
    std::vector<UINT> procSaw;
    for (const seen_t& s : Seen()) {
        procSaw.push_back(s.message);
    }
    // WM_DESTROY appears here but not among the dispatched messages: it reaches the procedure
    // directly while WM_CLOSE is being handled, without passing through the queue.
    EXPECT_EQ(procSaw, (std::vector<UINT>{WM_ACTIVATEAPP, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(QueueTest, DestroyedWindowIsRefusedAndLosesItsMessagesAndTimers) {
    PostMessageA(window_, WM_USER + 1, 0, 0);
    SetTimer(window_, 4, 10, nullptr);
    ASSERT_TRUE(DestroyWindow(window_));
    EXPECT_FALSE(DestroyWindow(window_));
    // This is well past the 10 ms interval, so the timer would show up in the drain if it had
    // outlived its window.
    clock_.Advance(100);
    std::vector<MSG> got = Drain();
    EXPECT_EQ(Messages(got), std::vector<UINT>{WM_QUIT});  // from WM_DESTROY; nothing of the window
    EXPECT_FALSE(PostMessageA(window_, WM_USER, 0, 0));
    EXPECT_EQ(SetTimer(window_, 1, 10, nullptr), 0u);
    HWND next = CreateWindowExA(0, "tfx", "again", 0, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, window_);  // handles are never reused
    EXPECT_FALSE(IsWindow(window_));
}

TEST_F(QueueTest, ConsecutiveMouseMovesAreCoalesced) {
    input_.Move(1, 1);
    input_.Move(2, 2);
    input_.Move(300, 400);
    // The click ends the run of moves. Those before it merge into one at the last position,
    // 300,400, and those after it start a new one that ends at 7,8; merging across the click would
    // lose where the pointer was when the button went down.
    input_.Click(300, 400);
    input_.Move(5, 6);
    input_.Move(7, 8);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(Messages(got), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}));
    EXPECT_EQ(got[0].lParam, MAKELPARAM(300, 400));
    EXPECT_EQ(got[3].lParam, MAKELPARAM(7, 8));
    EXPECT_EQ(LOWORD(got[0].lParam), 300);
    EXPECT_EQ(HIWORD(got[0].lParam), 400);
}

TEST_F(QueueTest, MouseKeyBitsCarryButtonsShiftAndControl) {
    input_.Press(VK_SHIFT);
    tfxhooks::InjectMouseButton(0, true, 10, 10);
    input_.Press(VK_CONTROL);
    tfxhooks::InjectMouseButton(1, true, 10, 10);
    // The key bits describe the state after the event: a button's own bit is set in its down
    // message and already missing from its up message. The left release therefore carries only the
    // right button, Shift and Control.
    tfxhooks::InjectMouseButton(0, false, 10, 10);
    std::vector<MSG> got = Drain();
    std::vector<std::pair<UINT, WPARAM>> mouse;
    for (const MSG& msg : got) {
        if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_RBUTTONUP) {
            mouse.emplace_back(msg.message, msg.wParam);
        }
    }
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
                                                     {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL},
                                                     {WM_LBUTTONUP, MK_RBUTTON | MK_SHIFT | MK_CONTROL}};
    EXPECT_EQ(mouse, expected);
}

TEST_F(QueueTest, KeyStateFollowsTheKeys) {
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    // The right Shift key alone must count as VK_SHIFT, and releasing it must leave Control's
    // state untouched.
    input_.Press(VK_RSHIFT);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);  // the high bit
    input_.Press(VK_CONTROL);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    input_.Release(VK_RSHIFT);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    input_.Release(VK_CONTROL);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
    // Virtual key codes fit in a byte, so 999 names no key and reads as not pressed.
    EXPECT_EQ(GetAsyncKeyState(999), 0);
}

TEST_F(QueueTest, AltMakesSystemKeysAndAltF4Closes) {
    input_.Press(VK_MENU);
    input_.Press('X');
    input_.Release('X');
    input_.Press(VK_F4);
    MSG msg;
    std::vector<UINT> got;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        got.push_back(msg.message);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // Alt and F4 are never released here, so no key-ups follow. WM_CLOSE destroys the window
        // when dispatched, and the WM_QUIT that results ends the loop.
        if (msg.message == WM_QUIT) {
            break;
        }
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYDOWN, WM_CLOSE,
                                      WM_QUIT}));
}

TEST_F(QueueTest, ActivationIsPostedOnFirstShowThenOnChanges) {
    input_.Focus(true);  // before the window shows: the program is not yet active
    EXPECT_TRUE(Drain().empty());
    ShowWindow(window_, SW_SHOW);
    // Showing a visible window again posts nothing, and neither does a repeated focus value. Seven
    // calls thus leave three messages: active on the first show, inactive on the loss, active on
    // the return.
    ShowWindow(window_, SW_SHOW);
    input_.Focus(true);  // the host's focus after the show: no second activation
    input_.Focus(false);
    input_.Focus(false);
    input_.Focus(true);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(Messages(got), (std::vector<UINT>{WM_ACTIVATEAPP, WM_ACTIVATEAPP, WM_ACTIVATEAPP}));
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(got[2].wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(QueueTest, EmptyQueueAnswersFalse) {
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The main loop's idle wait ends when a message is posted (from another
// thread too) or a timer falls due, and otherwise when its time is up; it
// looks at the queue without taking anything. Under the fake clock it only
// looks.
TEST_F(QueueTest, WaitingForTheNextMessageEndsWithWhatArrives) {
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    PostMessageA(window_, WM_USER + 1, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
    // The message is still there to drain, so the wait above only reported it.
    EXPECT_EQ(Messages(Drain()), std::vector<UINT>{WM_USER + 1});
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);  // no handles here
    CloseHandle(event);
    std::thread([] { EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_FAILED); }).join();

    // Real waits from here on.
    tfxhooks::SetFakeClock(false);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    // The post comes 30 ms later so that the wait has normally begun by then. The 10000 ms limit
    // only bounds a failure: a missed wake-up shows as WAIT_TIMEOUT instead of a hang.
    std::thread poster([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        PostMessageA(window_, WM_USER + 2, 0, 0);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
    poster.join();
    EXPECT_EQ(Messages(Drain()), std::vector<UINT>{WM_USER + 2});
    ASSERT_NE(SetTimer(window_, 5, 30, nullptr), 0u);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(Messages(Drain()), std::vector<UINT>{WM_TIMER});
    KillTimer(window_, 5);
    clock_.Set(timeGetTime());
}

TEST_F(QueueTest, OnlyTheInterfaceThreadHasTheQueue) {
    PostMessageA(window_, WM_USER, 0, 0);
    MSG dummy;
    // WM_NULL is 0, so this range is the same as no filter and would match the posted message.
    // PM_NOREMOVE is what keeps it in the queue for the last check.
    PeekMessageA(&dummy, nullptr, WM_NULL, WM_NULL, PM_NOREMOVE);  // this thread claims the queue
    // Starting from true means the check passes only if the other thread's peek really answered
    // false. The join makes its write visible here.
    bool otherSaw = true;
    std::thread other([&] {
        MSG msg;
        otherSaw = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    });
    other.join();
    EXPECT_FALSE(otherSaw);
    EXPECT_EQ(Messages(Drain()), std::vector<UINT>{WM_USER});
}

}  // namespace
}  // namespace queuetest
