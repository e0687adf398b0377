// The game-data files: the equipment records and picture names, the art
// maps, the scenarios, the zone places of the campaign map, the campaign
// files, and the texts these sources carry. Scenarios and campaigns are built
// in the rules library's own objects through their setters and written with
// its own writers.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SourceText.h"
#include "TextSources.h"
#include "artMapDef_c.h"
#include "campaign_c.h"

namespace datakit {

struct Manifest;
struct EquipmentTable;

struct ArtMapBuilt {
    SourcePlace where;
    std::string name;
    artMapDef_c map;
    std::vector<uint8_t> bytes;
};

// Player 0 of a scenario, as a campaign carries its army through it.
struct CampaignPlayer {
    bool used = false, human = false;
    int side = 0, nation = 0;
    int slots = 0;                       // roster slots on the first turn
    int deployHexes = 0;                 // hexes the player may deploy on
    std::set<std::pair<int, int>> kits;  // (class, rarity) of its kit entries with a count
};

struct ScenarioBuilt {
    SourcePlace where;  // the manifest line
    std::string source;
    std::string base;
    int number = 0;
    bool campaign = false, single = false, multiplayer = false;
    int players = 0;
    std::string artName;
    CampaignPlayer player0;
    std::vector<uint8_t> bytes;
};

struct CampaignBuilt {
    SourcePlace where;  // the manifest line
    std::string source;
    std::string name;  // TFXCmpn<number>.cmp
    int number = 0;
    campaign_c definition;
    std::vector<uint8_t> bytes;
};

struct GameDataSet {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;  // path below the program folder
    std::vector<TextEntry> texts;
    std::vector<ArtMapBuilt> artMaps;
    std::vector<ScenarioBuilt> scenarios;
    std::vector<CampaignBuilt> campaigns;
    std::vector<uint8_t> equipmentBytes;
    std::vector<uint8_t> pictureBytes;
    std::map<int, std::pair<int, int>> zones;
};

// The campaign the program's demonstration game plays.
inline constexpr int kDemoCampaignNumber = 1;

GameDataSet BuildGameData(const Manifest& manifest, const EquipmentTable& equipment, const std::string& dataDir);

// The 160-byte picture-name records of TFXEquip.XA, indexed by equipment
// number: card picture, unit-bar picture, army-management picture, spare.
std::vector<uint8_t> PictureFileBytes(const Manifest& manifest, const EquipmentTable& equipment);
inline constexpr size_t kPictureRecordSize = 160;
inline constexpr size_t kPictureNameSize = 40;

// Terrain of the art-map sources: the letter of each terrain 0..16, by the
// ids the rules and the battlefield view give them: clear, city, airfield,
// forest, rough, swamp, sea, river, fortified line, village, stream, lake,
// major river, scrub, mountain, marsh, hedgerows.
inline constexpr const char* kTerrainLetters = ".CAFrwS~tvsL=oMmh";
// Whether a unit of the move mode can stand on the terrain (the move-cost
// table's 255 entries).
bool IsPassable(int terrain, int moveMode);

}  // namespace datakit
