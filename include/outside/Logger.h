// The outside logging library the text library writes its trace lines to.
// A logger is named by a 32-bit handle; handles are never reused, so a handle
// that has been unmade stays unknown. The only kind of logger is the null
// logger, which keeps nothing: a line goes nowhere unless a sink is installed
// (tests install one to read the lines back).
#pragma once

#include <cstdint>

// Makes a null logger and returns its handle (never 0).
int32_t MakeNullLogger();
// Writes one printf-style line through the logger; an unknown handle is ignored.
void Log(int32_t logger, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Nonzero while the logger exists.
int32_t WhichLogger(int32_t logger);
// Removes the logger; an unknown handle is ignored.
void UnMakeLogger(int32_t logger);

// Receives every line written through a living logger, already formatted.
typedef void (*LoggerSink)(int32_t logger, const char* line, void* context);
// Installs the sink (null removes it); returns nothing and keeps no history.
void SetLoggerSink(LoggerSink sink, void* context);
