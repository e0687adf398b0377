// The accessor of the game state. The rules library keeps the whole state of
// one game in fixed tables and single objects that live from library load to
// process exit; every caller reaches them through this class, which holds no
// data of its own, so any number of instances see the same state. It also
// keeps the one game-event callback through which the library reports what
// the display must show.
#pragma once

#include <cstdint>

#include "objectID.h"

class unit_c;
class leader_c;
class player_c;
class equipment_c;
class entireMap_c;
class settings_c;
class gamingInfo_c;
struct movePathInfo_t;
class random_c;
class scenInfo_c;
class combat_c;
class refuge_c;
class campaign_c;
class campaignHistory_c;
class tfai_c;
class highScore_c;

// The game-event callback: the record's bytes and its length; the result is
// not used.
typedef int32_t (*gameEventCallback_t)(unsigned char* const record, uint32_t length);

class quorGetPointer_c {
public:
    // The slot an id names: null unless the id's type is that of the table,
    // its string field 0 and its number inside the table; null also for an
    // empty slot unless anyYN. Owner, group and the unused bits are ignored.
    unit_c* Unit(objectID_c id, signed char anyYN = 0) const;
    leader_c* Leader(objectID_c id, signed char anyYN = 0) const;
    player_c* Player(objectID_c id, signed char anyYN = 0) const;
    equipment_c* Equip(objectID_c id, signed char anyYN = 0) const;
    // The player of table slot 0..3, as Player gives it; null for another
    // slot.
    player_c* PlayerInSlot(int slot, signed char anyYN = 0) const;

    // The single objects; never null.
    entireMap_c* Map() const;
    settings_c* Settings() const;
    gamingInfo_c* GameInfo() const;
    movePathInfo_t* MovePath() const;
    random_c* Random() const;
    scenInfo_c* ScenInfo() const;
    combat_c* Combat() const;
    refuge_c* Refuge() const;
    campaign_c* Campaign() const;
    campaignHistory_c* CampaignHistory() const;
    tfai_c* TfAi() const;
    highScore_c* HighScore() const;

    // The game-event callback; null for none.
    void SetCallback(gameEventCallback_t callback) const;
    gameEventCallback_t GetCallback() const;

    // The first leader slot that is not active, reset to a cleared leader;
    // 0 and nothing changed when all 560 are active.
    objectID_c FindEmptyLeaderSlot() const;
    // The first unit slot whose status is 0, unchanged; 0 when all 60 are in
    // use.
    objectID_c FindEmptyUnitSlot() const;
    // Resets the game: scenario map, play-map flags, all leaders and players,
    // status 0 for every unit, scenario information, then the map's unit
    // index. Equipment, settings and the generator are kept.
    void InitEverything() const;

    // Ids of the table slots as the library forms them (owner 3, or owner 1
    // for equipment).
    static objectID_c UnitId(unsigned short slot) { return objectID_c(XC, ::Unit, 0, slot, idStrObject); }
    static objectID_c LeaderId(unsigned short slot) { return objectID_c(XC, ::Leader, 0, slot, idStrObject); }
    static objectID_c PlayerId(unsigned short slot) { return objectID_c(XC, ::Player, 0, slot, idStrObject); }
    static objectID_c EquipId(unsigned short number) { return objectID_c(XA, ::Equip, 0, number, idStrObject); }
};
