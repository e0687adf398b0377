// The scenario-map reader on any bytes, as a scenario file and as a saved
// game, then the map's ownership queries over what it read.
#include <cstddef>
#include <cstdint>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "kit/rules/memoryFile.h"
#include "quorGetPointer_c.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entireMap_c& map = *quorGetPointer_c().Map();
    unsigned sum = 0;
    for (signed char saved : {0, 1}) {
        memoryFile_c file(data, size);
        sum += static_cast<unsigned>(map.m_scenMap.LoadScenMap(&file, saved));
        for (int x = 0; x < kMapColumns; x += 2)
            for (int y = 0; y < kMapRows; y += 3) {
                const coord_t hex = HexAt(x, y);
                objectID_c owner;
                side_e side;
                vicHex_e status;
                signed char flag;
                map.m_scenMap.GetOwnership(hex, &owner, &side);
                map.m_scenMap.GetHexStatus(hex, &status, &flag);
                sum += owner.GetFullId() + static_cast<unsigned>(side) + static_cast<unsigned>(status) +
                       static_cast<unsigned>(flag);
                sum += static_cast<unsigned>(map.IsConquerableHexYN(hex, side0) + map.IsConquerableHexYN(hex, side1));
            }
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
