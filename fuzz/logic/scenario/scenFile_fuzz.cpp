// The scenario-body reader on any bytes, as a scenario file and as the body
// of a saved game. A body that is refused must leave the game exactly as it
// was; a body that is read is written back at its full size and played on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateHash.h"
#include "playSome.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quorGetPointer_c access;
    unsigned sum = 0;
    for (signed char saved : {0, 1}) {
        smallScenario::Build();
        const uint64_t before = GameStateHash();
        memoryFile_c file(data, size);
        if (!access.ScenInfo()->LoadScenario(&file, saved)) {
            if (GameStateHash() != before) std::abort();  // a refused body changed the game
            continue;
        }
        memoryFile_c out;
        if (!access.ScenInfo()->SaveScenario(&out, saved) || out.Bytes().size() != scenInfo_c::BodySize(saved))
            std::abort();
        char name[scenInfo_c::kArtNameSize];
        access.ScenInfo()->GetMapArtName(name, scenInfo_c::kArtNameSize);
        sum += static_cast<unsigned>(name[0]);
        sum += PlaySome();
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
