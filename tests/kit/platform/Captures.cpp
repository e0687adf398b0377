// Captures of message boxes and debug lines.
#include "kit/platform/Captures.h"

#include "win/testhooks.h"

namespace tfxkit {

// Puts hooks into the message box and debug output calls and stores what they are given. The
// lambdas hold this, so a capture must stay at one address while hooked, which the deleted copy
// operations ensure. The hooks and the readers share a mutex, and the readers return copies, so a
// test can look at the records while another thread adds to them.
messageBoxCapture_c::messageBoxCapture_c(int answer) {
    tfxhooks::SetMessageBoxHook([this, answer](HWND, const char* text, const char* caption, UINT type) {
        std::lock_guard<std::mutex> guard(lock_);
        boxes_.push_back({text, caption, type});
        return answer;
    });
}

// Clears the hook rather than putting an earlier one back, so two captures of the same kind must
// not overlap.
messageBoxCapture_c::~messageBoxCapture_c() { tfxhooks::SetMessageBoxHook(nullptr); }

std::vector<capturedBox_t> messageBoxCapture_c::Boxes() const {
    std::lock_guard<std::mutex> guard(lock_);
    return boxes_;
}

debugCapture_c::debugCapture_c() {
    tfxhooks::SetDebugHook([this](const char* text) {
        std::lock_guard<std::mutex> guard(lock_);
        lines_.emplace_back(text);
    });
}

debugCapture_c::~debugCapture_c() { tfxhooks::SetDebugHook(nullptr); }

std::vector<std::string> debugCapture_c::Lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
}

bool debugCapture_c::Saw(const std::string& part) const {
    std::lock_guard<std::mutex> guard(lock_);
    for (const std::string& line : lines_) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace tfxkit
