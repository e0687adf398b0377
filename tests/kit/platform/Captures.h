// Captures of what the program tells its user: message boxes (answered at
// once) and debug lines, for the life of the capture object.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "win/wintypes.h"

namespace tfxkit {

struct capturedBox_t {
    std::string text;
    std::string caption;
    UINT type = 0;
};

class messageBoxCapture_c {
public:
    // Every box is recorded and answered with answer.
    explicit messageBoxCapture_c(int answer = IDOK);
    ~messageBoxCapture_c();
    messageBoxCapture_c(const messageBoxCapture_c&) = delete;
    messageBoxCapture_c& operator=(const messageBoxCapture_c&) = delete;

    std::vector<capturedBox_t> Boxes() const;

private:
    mutable std::mutex lock_;
    std::vector<capturedBox_t> boxes_;
};

class debugCapture_c {
public:
    debugCapture_c();
    ~debugCapture_c();
    debugCapture_c(const debugCapture_c&) = delete;
    debugCapture_c& operator=(const debugCapture_c&) = delete;

    std::vector<std::string> Lines() const;
    // True when some line contains part.
    bool Saw(const std::string& part) const;

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace tfxkit
