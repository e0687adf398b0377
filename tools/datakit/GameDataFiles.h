// The game-data files: the equipment records and picture names, the art
// maps, the scenarios, the zone places of the campaign map, and the texts
// these sources carry. Scenarios are built in the rules library's own game
// state through its setters and written with its own scenario writer.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SourceText.h"
#include "TextSources.h"
#include "artMapDef_c.h"

namespace datakit {

struct Manifest;
struct EquipmentTable;

struct ArtMapBuilt {
    SourcePlace where;
    std::string name;
    artMapDef_c map;
    std::vector<uint8_t> bytes;
};

struct ScenarioBuilt {
    SourcePlace where;  // the manifest line
    std::string source;
    std::string base;
    int number = 0;
    bool campaign = false, single = false, multiplayer = false;
    int players = 0;
    std::string artName;
    std::vector<uint8_t> bytes;
};

struct GameDataSet {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;  // path below the program folder
    std::vector<TextEntry> texts;
    std::vector<ArtMapBuilt> artMaps;
    std::vector<ScenarioBuilt> scenarios;
    std::vector<uint8_t> equipmentBytes;
    std::vector<uint8_t> pictureBytes;
    std::map<int, std::pair<int, int>> zones;
};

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
