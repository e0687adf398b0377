// The art-map reader on any bytes, then the map's geometry and line of sight
// over whatever it read.
#include <cstddef>
#include <cstdint>

#include "entireMap_c.h"
#include "hexGeometry.h"
#include "kit/rules/memoryFile.h"
#include "quorGetPointer_c.h"

// Feeds the input to the art-map reader in the shared map, then runs the hex, line-of-sight and
// save calls even when the load fails, so they also meet a partly read map. Adding results into
// sum keeps them used.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entireMap_c& map = *quorGetPointer_c().Map();
    memoryFile_c file(data, size);
    const signed char ok = map.m_artMap.LoadArtMap(&file);
    unsigned sum = static_cast<unsigned>(ok);
    // Starting at -1 puts off-map hexes among the queries.
    for (int x = -1; x <= kMapColumns; x += 3)
        for (int y = -1; y <= kMapRows; y += 3) {
            const coord_t hex = HexAt(x, y);
            sum += static_cast<unsigned>(map.m_artMap.GetTerrainId(hex) + map.m_artMap.GetElevation(hex));
            sum += static_cast<unsigned>(map.IsConquerHexYN(hex));
            // Not reset between directions, so each call starts from whatever the last left here.
            coord_t step = hex;
            for (signed char d = 0; d < 6; ++d) sum += static_cast<unsigned>(map.GetNewHex(d, &step));
        }
    const coord_t ends[] = {{0, 0}, {38, 33}, {19, 16}, {1, 32}, {38, 0}, {0, 33}, {7, 3}, {30, 29}};
    // All 64 ordered pairs, including a hex to itself.
    for (coord_t a : ends)
        for (coord_t b : ends) sum += static_cast<unsigned>(map.CheckLOSPath(a, b) + map.GetElevDiff(a, b));
    memoryFile_c out;
    sum += static_cast<unsigned>(map.m_artMap.SaveArtMap(&out));
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
