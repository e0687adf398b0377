// The rules library's debug lines. An operation whose rules are not built yet
// answers as the game can live with (it cannot do what it is asked, or does
// nothing) and says so in a debug line, so a run shows which of them the game
// reached. The main program hands the lines to its own debug output by
// installing a sink; without one they go to standard error when TFX_DEBUG is
// set, and nowhere otherwise.
#pragma once

// Receives each line, without a line end.
typedef void (*debugLineSink_t)(const char* line);
// Installs the sink (null: back to standard error under TFX_DEBUG).
void SetDebugLineSink(debugLineSink_t sink);

// One printf-style line.
void DebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The line of an operation that is not built yet: "<operation>: not built yet".
void NotBuiltYet(const char* operation);
