// The session the game-session fuzz entry points run in: the small battle of
// the rules test kit in progress, this machine (id 1) hosting a session with
// machine 2, the recording render engine and networking library, and the
// save folders in a temporary folder of their own.
#pragma once

#include <cstdint>

// Sets everything up on the first call; on every call the battle, the set-up
// record and the program's state are put back as they started (always the
// same state).
void PrepareSessionFuzzState();
// Takes every message that waits in the queue (the last look waits a
// moment for input, so callers drain now and then, not after every input).
void DrainSessionQueue();
// A hash of the program's own session state: the set-up record, the home
// screen, the resume block and the session's marks.
uint64_t SessionStateHash();
