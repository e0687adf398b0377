// Playing a scenario of the data set through the rules library in a test:
// its file loaded as the program loads it, and the simple scripted side's
// deployment.
#pragma once

#include <string>
#include <vector>

#include "entireMap_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"
#include "win/winapi.h"

namespace scenarioplay {

inline HANDLE OpenForReading(const std::string& path) {
    return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Loads "<gameData>/<leaf>" into the game state as the program does: the
// header for the art-map name, the art map, then the whole scenario. Empty
// when it loaded, else what failed.
inline std::string LoadScenarioFile(const std::string& gameData, const std::string& leaf) {
    quorGetPointer_c access;
    HANDLE file = OpenForReading(gameData + "/" + leaf);
    if (file == INVALID_HANDLE_VALUE) return leaf + " cannot be opened";
    scenInfo_c* info = access.ScenInfo();
    std::string fault;
    char art[scenInfo_c::kArtNameSize] = {};
    if (!info->LoadScenInfo(file) || !info->GetMapArtName(art, sizeof art)) fault = leaf + ": no header";
    if (fault.empty()) {
        HANDLE map = OpenForReading(gameData + "/" + art + "ArtMap.amp");
        if (map == INVALID_HANDLE_VALUE || !access.Map()->m_artMap.LoadArtMap(map))
            fault = leaf + ": art map " + art + " does not load";
        if (map != INVALID_HANDLE_VALUE) CloseHandle(map);
    }
    if (fault.empty()) {
        SetFilePointer(file, 0, nullptr, FILE_BEGIN);
        if (!info->LoadScenario(file, 0)) fault = leaf + ": the scenario does not load";
    }
    CloseHandle(file);
    return fault;
}

// The scripted side's set-up: every unit waiting to be deployed is placed by
// the rules library on the first free deploy hex of its player. The units
// that found none.
inline std::vector<unsigned short> DeployEveryWaitingUnit() {
    quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    std::vector<unsigned short> unplaced;
    for (unsigned short u = 0; u < kMaxUnits; ++u) {
        unit_c* unit = access.Unit(quorGetPointer_c::UnitId(u));
        if (unit == nullptr || unit->GetUnitStatus() != statusReady) continue;
        bool placed = false;
        for (int x = 0; x < kMapColumns && !placed; ++x)
            for (int y = 0; y < kMapRows && !placed; ++y) {
                const coord_t h{static_cast<int16_t>(x), static_cast<int16_t>(y)};
                if (map->m_artMap.IsHexOnMapYN(h) && map->m_scenMap.GetDeployHex(h) == unit->GetUnitPlayer())
                    placed = unit->DoDeployHere(h, deploy3ByRules) != 0;
            }
        if (!placed) unplaced.push_back(u);
    }
    return unplaced;
}

}  // namespace scenarioplay
