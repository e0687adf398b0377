// A clean window system with a fake clock and one main window whose
// procedure records every message it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/platform/FakeClock.h"
#include "kit/platform/Input.h"
#include "win/winapi.h"

namespace queuetest {

struct seen_t {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the window procedure saw, and what it does with a message (the
// default: DefWindowProcA, and PostQuitMessage on WM_DESTROY).
inline std::vector<seen_t>& Seen() {
    static std::vector<seen_t> seen;
    return seen;
}

inline std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>& Handler() {
    static std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> handler;
    return handler;
}

inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Seen().push_back({window, message, wParam, lParam});
    if (Handler()) {
        return Handler()(window, message, wParam, lParam);
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Seen().clear();
        Handler() = nullptr;
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.lpszClassName = "TFX";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        window_ = CreateWindowExA(0, "TFX", "test", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        Seen().clear();  // WM_CREATE
    }
    void TearDown() override { Handler() = nullptr; }

    // Every message the queue hands out now, in order, removed.
    std::vector<MSG> Drain() {
        std::vector<MSG> out;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            out.push_back(msg);
            if (out.size() > 1000) {
                break;  // a queue that never empties is a failure, not a hang
            }
        }
        return out;
    }
    static std::vector<UINT> Messages(const std::vector<MSG>& list) {
        std::vector<UINT> out;
        for (const MSG& msg : list) {
            out.push_back(msg.message);
        }
        return out;
    }

    tfxkit::cleanWindowSystem_c clean_;
    tfxkit::fakeClock_c clock_{5000};
    tfxkit::input_c input_;
    HWND window_ = nullptr;
};

}  // namespace queuetest
