// Runs the commsPeer program as a separate process, each from a program
// folder of its own with its own TFXComms.ini, and talks to it over its
// standard input and output. Its debug lines (TFX_DEBUG) go to a file the
// test can read.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/platform/TempFolder.h"

namespace commstest {

// A run of `count` UDP ports on the loopback address that nothing uses now;
// chosen at random, so tests running side by side do not meet.
uint16_t FreePortRange(int count);

// A session name no other test running now uses.
std::string UniqueSessionName();

class PeerProcess {
public:
    PeerProcess(uint16_t port, int ports);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Sends a command and returns its answer (the next line that is not a
    // message line); empty when none came in time.
    std::string Ask(const std::string& command, int timeoutMs = 5000);
    // The code of an "ok <code> ..." answer (or a large number when none).
    long AskCode(const std::string& command);
    // Waits until a message line equal to `line` has been seen; true when it came.
    bool WaitForEvent(const std::string& line, int timeoutMs);
    // Every message line seen so far (after reading what is waiting now).
    std::vector<std::string> Events();
    // Reads what arrives for this long, so absent lines can be asserted.
    void Settle(int ms);

    void Kill();
    std::string DebugLog() const;

private:
    // Reads lines for up to timeoutMs; false when nothing more came.
    bool ReadSome(int timeoutMs);

    tfxkit::tempFolder_c folder_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string partial_;
    std::vector<std::string> answers_;
    std::vector<std::string> events_;
};

// The id in a "players" answer's own-id field.
uint32_t OwnIDOf(const std::string& playersAnswer);
// The ids listed in a "players" answer, in order.
std::vector<uint32_t> PlayerIDsOf(const std::string& playersAnswer);

}  // namespace commstest
