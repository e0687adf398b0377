// The null logger: handles are counted up from 1 and remembered while they
// live; lines are formatted only when a sink listens.
#include "Logger.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <vector>

namespace {

struct loggerState_t {
    int32_t next = 1;
    std::set<int32_t> living;
    LoggerSink sink = nullptr;
    void* context = nullptr;
};

// Never destroyed, so a table destroyed during static shut-down still finds it.
loggerState_t& State() {
    static loggerState_t* state = new loggerState_t;
    return *state;
}

}  // namespace

int32_t MakeNullLogger() {
    loggerState_t& s = State();
    int32_t handle = s.next;
    s.next = (s.next == INT32_MAX) ? 1 : s.next + 1;
    s.living.insert(handle);
    return handle;
}

void Log(int32_t logger, const char* format, ...) {
    loggerState_t& s = State();
    if (!s.sink || !format || !s.living.count(logger)) return;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length >= 0) {
        std::vector<char> line(static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, again);
        s.sink(logger, line.data(), s.context);
    }
    va_end(again);
}

int32_t WhichLogger(int32_t logger) { return State().living.count(logger) ? 1 : 0; }

void UnMakeLogger(int32_t logger) { State().living.erase(logger); }

void SetLoggerSink(LoggerSink sink, void* context) {
    loggerState_t& s = State();
    s.sink = sink;
    s.context = context;
}
