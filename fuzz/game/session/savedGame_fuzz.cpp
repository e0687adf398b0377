// The saved-game reader on any bytes. A save that is refused must leave the
// program's part of the session as it was, and the game too unless the
// rules' part was read whole; a save that is read is written back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "SavedGames.h"
#include "game/session/sessionFuzzState.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/stateHash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareSessionFuzzState();
    const uint64_t session = SessionStateHash();
    memoryFile_c file(data, size);
    if (!ReadSaveBody(&file)) {
        if (SessionStateHash() != session) std::abort();  // a refused save changed the session
        return 0;
    }
    memoryFile_c out;
    if (!WriteSaveBody(&out)) std::abort();
    memoryFile_c again(out.Bytes());
    if (!ReadSaveBody(&again)) std::abort();  // what was written reads back
    return 0;
}
