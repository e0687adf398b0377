// The game state, built by static initialisation in this order: the map, the
// equipment records, the settings, the leaders, the players, the units, the
// game progress, the move-path record, the generator (seed 0), the scenario,
// the combat object, the refuge, the campaign, the campaign history and the
// high scores; the scenario's weather is set up once the scenario exists.
// All of it lives in this one file so the order holds; nothing here
// allocates.
#include "gameState.h"

namespace gameState {

entireMap_c gMap;
equipment_c gEquipment[kMaxEquipment];
settings_c gSettings;
leader_c gLeaders[kMaxLeaders];
player_c gPlayers[kMaxPlayers];
unit_c gUnits[kMaxUnits];
gamingInfo_c gGameInfo;
movePathInfo_t gMovePath{};
random_c gRandom;
scenInfo_c gScenInfo;
// The game progress was cleared before the scenario existed; its weather
// step runs now that the scenario object is built.
namespace {
struct scenarioWeatherAtStartUp_t {
    scenarioWeatherAtStartUp_t() { gScenInfo.InitWeather(); }
} gScenarioWeatherAtStartUp;
}  // namespace
combat_c gCombat;
refuge_c gRefuge;
campaign_c gCampaign;
campaignHistory_c gCampaignHistory;
highScore_c gHighScore;
tfai_c gTfAi;
sortedUnitList_t gSortedUnits[kMaxPlayers + 1] = {};
sortedLeaderList_t gSortedLeaders = {};
sortedEquipList_t gSortedEquip = {};
namespace {
constexpr portraitPool_t FullPortraitPool() {
    portraitPool_t pool{};
    pool.count = portraitPool_t::kPortraits;
    for (int i = 0; i < portraitPool_t::kPortraits; ++i) pool.portraits[i] = static_cast<unsigned char>(i);
    return pool;
}
}  // namespace
portraitPool_t gPortraits = FullPortraitPool();
unitSlotReservation_t gUnitSlotReservation = {};
unsigned char gEquipSeen[kMaxEquipment] = {};
gameEventCallback_t gCallback = nullptr;

}  // namespace gameState
