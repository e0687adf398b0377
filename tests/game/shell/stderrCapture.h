// What the program writes on standard error while the capture lives.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace shellkit {

// Redirects stderr to a file and later reads that file back as a string. The constructor starts
// the redirection, and Stop restores the old stream and keeps the text; the destructor calls Stop,
// so a test that returns early still gets its stderr back.
class stderrCapture_c {
public:
    explicit stderrCapture_c(const std::string& path) : path_(path) {
        std::fflush(stderr);
        saved_ = dup(fileno(stderr));
        if (std::freopen(path.c_str(), "w", stderr) == nullptr) saved_ = -1;
    }
    ~stderrCapture_c() { Stop(); }
    stderrCapture_c(const stderrCapture_c&) = delete;
    stderrCapture_c& operator=(const stderrCapture_c&) = delete;

    // Ends the capture; everything written.
    std::string Stop() {
        if (saved_ >= 0) {
            // Must come before dup2: text still buffered would otherwise go to the restored stream
            // and be absent from the file.
            std::fflush(stderr);
            dup2(saved_, fileno(stderr));
            close(saved_);
            // Marks the capture as ended, so a second Stop, or the destructor after it, only
            // returns text_ again.
            saved_ = -1;
            std::ifstream in(path_);
            std::ostringstream text;
            text << in.rdbuf();
            text_ = text.str();
        }
        return text_;
    }

private:
    std::string path_;
    std::string text_;
    int saved_ = -1;
};

}  // namespace shellkit
