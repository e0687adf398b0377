// Builds a game state for a test by writing straight into the rules
// library's tables, without the setters' checks or any event. Every call
// returns the builder, so a state reads as one chain:
//   stateBuilder_c().ResetAll().FlatMap(0).Player(0, side0).Unit(...);
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class artMapDef_c;
class equipment_c;
class leader_c;
class player_c;
class unit_c;

class stateBuilder_c {
public:
    // Every table and single object back to its start-up state (the
    // registered callback is kept).
    stateBuilder_c& ResetAll();

    // Every cell of the art map, on the map or not.
    stateBuilder_c& FlatMap(int32_t terrain, int16_t elevation = 0);
    stateBuilder_c& MapSize(uint16_t width, uint16_t height);
    stateBuilder_c& Terrain(int x, int y, int32_t terrain);
    stateBuilder_c& Elevation(int x, int y, int16_t elevation);
    stateBuilder_c& Road(int x, int y, uint8_t bits);

    // An active player of a side.
    stateBuilder_c& Player(int slot, side_e side, bool computer = false, int32_t nationality = 1,
                           uint16_t leaderQuality = 100);
    // An active equipment type.
    stateBuilder_c& Equipment(int number, int32_t equipClass, int32_t moveMode = 0, int32_t nation = 1);
    // An active leader.
    stateBuilder_c& Leader(int slot, int32_t equipClass, uint8_t level, int32_t nationality = 1);
    // A unit with its own id set; the map's unit index is not rebuilt.
    stateBuilder_c& Unit(int slot, int equipNumber, int leaderSlot, int playerSlot, coord_t hex,
                         status_e status = statusOnMap);
    // Owner and original owner of a hex in the scenario map.
    stateBuilder_c& Owner(int x, int y, int playerSlot, side_e side);

    stateBuilder_c& Seed(uint32_t seed);
    stateBuilder_c& CampaignGame(bool on);
    stateBuilder_c& Modifier(int modifier, int playerSlot, difficultyAdjustment_e level);

    // The slots, whatever their state.
    static artMapDef_c& ArtMap();
    static equipment_c& EquipmentAt(int number);
    static leader_c& LeaderAt(int slot);
    static player_c& PlayerAt(int slot);
    static unit_c& UnitAt(int slot);
};
