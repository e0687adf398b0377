// Writes the seed inputs of this folder's fuzz entry points into the folder
// named on the command line (its subfolders scenario_file and
// scenario_savedgame): well-formed scenario files and saved games from the
// rules test kit's small scenario, and ones holding odd values in the fields
// the game uses as counts, indices and ids.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "kit/rules/smallScenario.h"
#include "kit/rules/stateBuilder.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace {

bool Write(const std::filesystem::path& folder, const char* name, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Values a damaged or hostile file might hold.
void OddValues() {
    quorGetPointer_c access;
    scenInfo_c* s = access.ScenInfo();
    s->m_firstPlayer = 9;
    s->m_latitude = 7;
    s->m_month = 13;
    s->m_day = -4;
    s->m_front = 77;
    s->m_sky = -1;
    s->m_frontDuration = 255;
    s->m_totalTurns = 200;
    s->m_exitsPrimary[1] = 250;
    stateBuilder_c::UnitAt(2).m_location = coord_t{120, -7};
    stateBuilder_c::UnitAt(3).m_status = static_cast<status_e>(9);
    stateBuilder_c::UnitAt(1).m_replacementTurn = 0;
    stateBuilder_c::UnitAt(1).m_location = coord_t{-1, 40};
    player_c& p = stateBuilder_c::PlayerAt(1);
    p.m_roster[5] = objectID_c(0xFFFFFFFFu);
    p.m_roster[6] = quorGetPointer_c::UnitId(59);
    p.m_side = 5;
    p.m_exitedPrimary = 255;
    p.m_equipPool[0] = objectID_c(0x24FFFFE0u);
    p.m_equipCounts[0] = 3;
}

std::vector<uint8_t> ScenarioFile() {
    memoryFile_c file;
    quorGetPointer_c().ScenInfo()->SaveScenario(&file, 0);
    return file.Bytes();
}

std::vector<uint8_t> SavedGame() {
    memoryFile_c file;
    quorGetPointer_c().GameInfo()->SaveGame(&file);
    return file.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seeds folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path seeds(argv[1]);
    quorGetPointer_c access;
    bool ok = true;

    smallScenario::Build();
    ok = ok && Write(seeds / "scenario_file", "small.scn", ScenarioFile());
    OddValues();
    ok = ok && Write(seeds / "scenario_file", "odd_values.scn", ScenarioFile());

    // A campaign game in turn 2, two scenarios into its campaign.
    smallScenario::Build();
    stateBuilder_c().CampaignGame(true).Seed(12345);
    campaignHistory_c* history = access.CampaignHistory();
    history->SetCampaignID(objectID_c(XC, Campaign, 0, 1, idStrObject));
    history->m_played = 2;
    gamingInfo_c* game = access.GameInfo();
    game->NextTurn();
    while (game->NextPlayer()) {
    }
    game->NextTurn();
    game->UpdateEquipSeenYN(21);
    ok = ok && Write(seeds / "scenario_savedgame", "campaign_turn2.sav", SavedGame());
    OddValues();
    game->m_activePlayer = objectID_c(0x63FFFFE0u);
    game->m_activeUnit = quorGetPointer_c::UnitId(3);
    game->m_activeSide = 7;
    game->m_winningSide = -9;
    history->m_played = 30;
    ok = ok && Write(seeds / "scenario_savedgame", "odd_values.sav", SavedGame());
    return ok ? 0 : 1;
}
