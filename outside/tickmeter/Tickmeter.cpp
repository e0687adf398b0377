// Performance samples: a stack of open samples under one main sample, and a
// table of labels with counts and times. Called from the program's one
// user-interface thread.
#include "Tickmeter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Measures how long labelled stretches of work take. A start finds or makes the row of its label
// and notes the clock, and a stop adds the elapsed time to that row. Ordinary samples nest on a
// stack, so StopSample closes the newest, while one main sample stands apart; starting or stopping
// it drops the samples still open and counts them as unfinished. InitializePerformanceMonitor must
// switch measuring on first, or starts and stops do nothing.
struct openSample_t {
    size_t label;
    uint64_t start;
};

struct tickmeterState_t {
    bool enabled = false;
    std::string host;
    std::string reportPath;  // from TFX_TICKMETER
    uint64_t (*clock)() = nullptr;
    std::vector<tickmeterLabel_t> labels;
    // The key includes the main flag, so one label used for both kinds gets two rows. The value is
    // a position in labels, which holds because rows are only appended until a reset.
    std::map<std::pair<std::string, bool>, size_t> index;
    bool mainOpen = false;
    openSample_t main{};
    std::vector<openSample_t> open;
};

// Never destroyed, so the exit report still finds it.
tickmeterState_t& State() {
    static tickmeterState_t* state = new tickmeterState_t;
    return *state;
}

uint64_t SteadyMicroseconds() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t Now() { return State().clock ? State().clock() : SteadyMicroseconds(); }

size_t LabelIndex(const char* label, bool main) {
    tickmeterState_t& s = State();
    // A null label shares the row of the empty one.
    std::pair<std::string, bool> key(label ? label : "", main);
    auto found = s.index.find(key);
    if (found != s.index.end()) return found->second;
    tickmeterLabel_t entry;
    entry.label = key.first;
    entry.main = main;
    s.labels.push_back(entry);
    s.index.emplace(key, s.labels.size() - 1);
    return s.labels.size() - 1;
}

void Record(const openSample_t& sample) {
    tickmeterLabel_t& entry = State().labels[sample.label];
    const uint64_t now = Now();
    // A clock that went back, or was exchanged between start and stop, counts as 0 and not as a
    // huge unsigned number.
    const uint64_t took = now >= sample.start ? now - sample.start : 0;
    ++entry.count;
    entry.totalUs += took;
    if (took > entry.longestUs) entry.longestUs = took;
}

void DropOpenSamples() {
    tickmeterState_t& s = State();
    // A dropped sample adds no time and no count, so averages cover finished samples only.
    for (const openSample_t& sample : s.open) ++s.labels[sample.label].unfinished;
    s.open.clear();
}

void WriteReportAtExit() {
    const tickmeterState_t& s = State();
    if (s.reportPath.empty()) return;
    const std::string report = TickmeterReport();
    if (s.reportPath == "-") {
        std::fputs(report.c_str(), stderr);
        return;
    }
    if (FILE* file = std::fopen(s.reportPath.c_str(), "w")) {
        std::fputs(report.c_str(), file);
        std::fclose(file);
    }
}

}  // namespace

void InitializePerformanceMonitor(bool enabled, const char* host) {
    tickmeterState_t& s = State();
    s.host = host ? host : "";
    const char* path = std::getenv("TFX_TICKMETER");
    // The path is taken once, so a repeated call does not register the exit report twice.
    if (path != nullptr && path[0] != '\0' && s.reportPath.empty()) {
        s.reportPath = path;
        std::atexit(WriteReportAtExit);
    }
    // A report path switches measuring on even when the caller passes false.
    s.enabled = enabled || !s.reportPath.empty();
}

void StartMainSample(const char* label) {
    tickmeterState_t& s = State();
    if (!s.enabled) return;
    DropOpenSamples();
    if (s.mainOpen) ++s.labels[s.main.label].unfinished;
    // Braced values are evaluated from left to right, so the clock is read after the label lookup
    // and its cost stays out of the sample.
    s.main = openSample_t{LabelIndex(label, true), Now()};
    s.mainOpen = true;
}

void StopMainSample() {
    tickmeterState_t& s = State();
    if (!s.enabled || !s.mainOpen) return;
    DropOpenSamples();
    Record(s.main);
    s.mainOpen = false;
}

void StartSample(const char* label) {
    tickmeterState_t& s = State();
    if (!s.enabled) return;
    s.open.push_back(openSample_t{LabelIndex(label, false), Now()});
}

void StopSample() {
    tickmeterState_t& s = State();
    if (!s.enabled || s.open.empty()) return;
    Record(s.open.back());
    s.open.pop_back();
}

bool TickmeterEnabled() { return State().enabled; }

std::vector<tickmeterLabel_t> TickmeterLabels() { return State().labels; }

std::string TickmeterReport() {
    const tickmeterState_t& s = State();
    std::string out = "performance samples" + (s.host.empty() ? std::string() : " for " + s.host) + "\n";
    char line[512];
    for (const tickmeterLabel_t& e : s.labels) {
        const double average = e.count ? static_cast<double>(e.totalUs) / static_cast<double>(e.count) : 0.0;
        // Labels are padded and cut to 32 characters to keep the columns in line.
        std::snprintf(line, sizeof(line), "%-5s %-32.32s %10llu x %12.1f us, longest %10llu us, unfinished %llu\n",
                      e.main ? "main" : "", e.label.c_str(), static_cast<unsigned long long>(e.count), average,
                      static_cast<unsigned long long>(e.longestUs), static_cast<unsigned long long>(e.unfinished));
        out += line;
    }
    return out;
}

void ResetTickmeter() {
    tickmeterState_t& s = State();
    s.enabled = false;
    s.labels.clear();
    // Cleared together with labels, since an old position would point past the emptied table. The
    // host, report path and clock survive a reset.
    s.index.clear();
    s.mainOpen = false;
    s.open.clear();
}

// The clock must count microseconds; null brings back the steady clock.
void SetTickmeterClock(uint64_t (*clock)()) { State().clock = clock; }
