// The receive path of the game messages on any bytes: the first byte picks
// the sending machine (this one, the other player's, or one that plays no
// player), the rest is the message. A message the handler drops must leave
// the session exactly as it was, and the game too (the game's hash is slow
// to take, so it is checked on every sixteenth dropped message).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GameMessages.h"
#include "game/session/sessionFuzzState.h"
#include "kit/rules/stateHash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    PrepareSessionFuzzState();
    static const DWORD kSenders[4] = {0, 1, 2, 7};
    const DWORD from = kSenders[data[0] % 4];
    std::vector<uint8_t> message(data + 1, data + size);
    // The networking library hands every message with a zero byte behind it.
    message.push_back(0);
    static const uint64_t game = GameStateHash();
    static unsigned dropped = 0;
    const uint64_t session = SessionStateHash();
    const DWORD length = static_cast<DWORD>(message.size() - 1);
    const bool refused = !GameMessageRefusal(from, message.data(), length).empty();
    LONG answer = OnGameMessage(from, message.data(), length);
    if (refused) {
        if (answer != E_FAIL || SessionStateHash() != session) std::abort();  // a dropped message changed something
        if (dropped++ % 16 == 0 && GameStateHash() != game) std::abort();
    }
    static unsigned inputs = 0;
    if (++inputs % 32 == 0) DrainSessionQueue();
    return 0;
}
