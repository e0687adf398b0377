// The reader of the library's part of a saved game on any bytes. A part that
// is refused must leave the game exactly as it was; a part that is read is
// written back to exactly the bytes it took, and played on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateHash.h"
#include "playSome.h"
#include "quorGetPointer_c.h"

namespace {

// The saved-game state that the state hash does not cover.
uint64_t ExtrasHash() {
    quorGetPointer_c access;
    memoryFile_c file;
    access.CampaignHistory()->SaveCampaignHistory(&file);
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : file.Bytes()) h = (h ^ b) * 1099511628211ull;
    for (unsigned short e = 0; e < kMaxEquipment; ++e)
        h = (h ^ static_cast<uint8_t>(access.GameInfo()->GetEquipSeenYN(e))) * 1099511628211ull;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quorGetPointer_c access;
    smallScenario::Build();
    const uint64_t before = GameStateHash();
    const uint64_t extras = ExtrasHash();
    memoryFile_c file(data, size);
    if (!access.GameInfo()->LoadGame(&file)) {
        if (GameStateHash() != before || ExtrasHash() != extras) std::abort();  // a refused part changed the game
        return 0;
    }
    memoryFile_c out;
    if (!access.GameInfo()->SaveGame(&out) || out.Bytes().size() != file.Position()) std::abort();
    return PlaySome() == 0xFFFFFFFFu ? 1 : 0;
}
