// The play-map reader on any bytes, then the operations that run over the
// cells it read: the unit index, airfields, the full sighting, recon screens
// and the per-hex queries.
#include <cstddef>
#include <cstdint>

#include "hexGeometry.h"
#include "kit/rules/memoryFile.h"
#include "logic/fuzzState.h"
#include "playMap_c.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzState();
    playMap_c& map = quorGetPointer_c().Map()->m_playMap;
    memoryFile_c file(data, size);
    unsigned sum = static_cast<unsigned>(map.LoadPlayMap(&file));
    map.FillAirfieldList();
    map.InitSighting();
    for (int x = -1; x <= kMapColumns; x += 3) {
        for (int y = -1; y <= kMapRows; y += 4) {
            const coord_t hex = HexAt(x, y);
            moveMedium_e medium = mediumGround;
            sum += map.ReturnBestMove(hex, &medium) + map.GetMoveDir(hex, mediumAir) + map.GetContinent(hex);
            sum += map.GetWorstSurroundingSpotLevel(side1, hex, static_cast<unsigned char>(x & 7));
            sum += static_cast<unsigned>(map.IsLegalAirUnitDeployHexYN(hex, side0));
            sum += map.FindClosestUseableAirfield(hex, side1, 2).x + map.FindClosestAirDeployableHex(hex, side0).y;
            sum += map.GetScreeningUnit(hex, side0).GetFullId() + map.CountAdjacentEnemy(hex, mediumAir, side1);
        }
    }
    memoryFile_c out;
    sum += static_cast<unsigned>(map.SavePlayMap(&out));
    for (playHex_c& cell : map.m_hexes) cell = playHex_c();
    map.FillUnitMap();
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
