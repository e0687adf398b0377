/*
 * Formats debug lines and passes them to the installed sink, or to stderr when there is none and
 * TFX_DEBUG is set and not empty.
 */
#include "debugLine.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<debugLineSink_t> gSink{nullptr};

}  // namespace

void SetDebugLineSink(debugLineSink_t sink) { gSink.store(sink); }

void DebugLine(const char* format, ...) {
    // Text beyond 255 characters is cut off.
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Loading the sink once means another thread cannot clear it between the test and the call.
    if (debugLineSink_t sink = gSink.load()) {
        sink(line);
        return;
    }
    const char* debug = std::getenv("TFX_DEBUG");
    if (debug != nullptr && debug[0] != '\0') std::fprintf(stderr, "%s\n", line);
}

void NotBuiltYet(const char* operation) { DebugLine("%s: not built yet", operation); }
