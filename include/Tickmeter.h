// The performance-sampling library: the program marks the start and end of
// each pass of its main loop (the main sample) and of the work inside it
// (samples, which nest); the library keeps, for every label, how often it
// ran and how long it took.
//
// Sampling is on when InitializePerformanceMonitor asks for it or when the
// environment variable TFX_TICKMETER names a file; at exit the table of
// labels goes to that file ("-" for standard error). Unbalanced calls are
// harmless: a stop without a start does nothing, and a main sample started
// while samples are still open drops them as unfinished.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// enabled: sample from now on (TFX_TICKMETER turns it on as well). host: the
// address the samples are meant for, kept and named in the report.
void InitializePerformanceMonitor(bool enabled, const char* host);
void StartMainSample(const char* label);
void StopMainSample();
void StartSample(const char* label);
void StopSample();

// ---- Reading the samples (tests, the report) ----
struct tickmeterLabel_t {
    std::string label;
    bool main = false;     // a main-loop sample
    uint64_t count = 0;    // finished samples
    uint64_t totalUs = 0;  // their time together, microseconds
    uint64_t longestUs = 0;
    uint64_t unfinished = 0;  // dropped by a new main sample before their stop
};
bool TickmeterEnabled();
// Every label seen, in the order first seen.
std::vector<tickmeterLabel_t> TickmeterLabels();
// The table as text, one label a line.
std::string TickmeterReport();
// Forgets every sample and turns sampling off.
void ResetTickmeter();
// The microsecond clock samples are timed with (null: the steady clock).
void SetTickmeterClock(uint64_t (*clock)());
