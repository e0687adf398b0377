// The game-state tables and single objects, defined in gameState.cpp in the
// order they are built at start-up. Only the accessor and the library's own
// code reach them by name.
#pragma once

#include "campaignHistory_c.h"
#include "campaign_c.h"
#include "combat_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "highScore_c.h"
#include "leader_c.h"
#include "movePathInfo_t.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "refuge_c.h"
#include "rulesTypes.h"
#include "scenInfo_c.h"
#include "settings_c.h"
#include "tfai_c.h"
#include "unit_c.h"

namespace gameState {

extern entireMap_c gMap;
extern equipment_c gEquipment[kMaxEquipment];
extern settings_c gSettings;
extern leader_c gLeaders[kMaxLeaders];
extern player_c gPlayers[kMaxPlayers];
extern unit_c gUnits[kMaxUnits];
extern gamingInfo_c gGameInfo;
extern movePathInfo_t gMovePath;
extern random_c gRandom;
extern scenInfo_c gScenInfo;
extern combat_c gCombat;
extern refuge_c gRefuge;
extern campaign_c gCampaign;
extern campaignHistory_c gCampaignHistory;
extern highScore_c gHighScore;
extern tfai_c gTfAi;
// The sorted lists the roster operations build (player_c::SortPlayerUnits and
// SortPlayerLeaders): the units of each table player, and one more for a
// player record outside the table; the leaders of the player sorted last.
struct sortedUnitList_t {
    unsigned char count;
    uint16_t slots[kPlayerUnitSlots];
};
struct sortedLeaderList_t {
    unsigned char count;
    uint16_t slots[kPlayerLeaderSlots];
};
extern sortedUnitList_t gSortedUnits[kMaxPlayers + 1];
extern sortedLeaderList_t gSortedLeaders;
// The roster's other shared lists: the sorted equipment list of the class
// sorted last, the portrait pool new leaders' looks are drawn from, and the
// reservation of unit slots by player during a network game's set-up.
struct sortedEquipList_t {
    static constexpr int kEntries = 70;
    unsigned char count;
    objectID_c ids[kEntries];
    unsigned char counts[kEntries];
};
struct portraitPool_t {
    static constexpr int kPortraits = 45;
    unsigned char count;
    unsigned char portraits[kPortraits];
};
struct unitSlotReservation_t {
    signed char onYN;
    unsigned char counts[kMaxPlayers];
    uint16_t slots[kMaxPlayers][kPlayerUnitSlots];
};
extern sortedEquipList_t gSortedEquip;
extern portraitPool_t gPortraits;
extern unitSlotReservation_t gUnitSlotReservation;
// One byte per equipment type: seen or bought before.
extern unsigned char gEquipSeen[kMaxEquipment];
extern gameEventCallback_t gCallback;

}  // namespace gameState
