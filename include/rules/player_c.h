// One of the four players of a game: the roster of units it commands, the
// pools of leaders and equipment it may build units from, prototypes, kits,
// the roster slots per turn, kill and loss counts, victory bookkeeping, the
// multiplayer password and a few scenario settings. The record is laid out in
// its disk order; the main program reads the flags byte directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class player_c {
public:
    static constexpr int kEquipPoolSlots = 40;
    static constexpr int kProtoSlots = 30;
    static constexpr int kKits = kNumKits;
    static constexpr int kKitClasses = kNumTableClasses;
    static constexpr int kTurnSlots = 30;
    static constexpr int kPasswordSize = 20;  // at most 19 characters and the NUL
    // The 1,611-byte player record of scenario files and saved games.
    static constexpr uint32_t kRecordSize = 1611;

    enum : uint8_t {
        flagActive = 1u << 0,
        flagHadTurn = 1u << 1,
        flagComputer = 1u << 2,
        flagStanceAttack = 1u << 4,
        flagDefeated = 1u << 5,
        flagAlreadyWon = 1u << 6
    };

    // Zeroes every id array, then InitPlayer; nationality 0 and leader
    // settings 0 until a scenario gives them.
    player_c();

    // The cleared player: no pools, roster, prototypes or kits, side -1, no
    // slots, no counts, not in use, human, attack stance, leader quality 100.
    // Nationality and the four leader settings keep their values.
    void InitPlayer();
    // Takes pools, roster, prototypes, kits, side, slots, kills and losses
    // (through the setters), the in-use flag and the password of another
    // player; counters and score start again, human, attack stance.
    void CopyPlayer(const player_c* from);

    // ---- Pools, roster, prototypes and kits. Setters fail for a slot out of
    // range or an id that names nothing live; 0 is always accepted. Getters
    // give 0 for a slot out of range.
    signed char SetLeaderID(unsigned short i, objectID_c leader, signed char refugeYN);
    objectID_c GetLeaderID(unsigned short i) const;
    signed char SetEquipID(unsigned short i, objectID_c equipment);
    objectID_c GetEquipID(unsigned short i) const;
    signed char SetNumEquip(unsigned short i, unsigned char count);
    unsigned char GetNumEquip(unsigned short i) const;
    signed char SetUnitID(unsigned short i, objectID_c unit, signed char refugeYN);
    objectID_c GetUnitID(unsigned short i) const;
    signed char SetProtoEquipID(unsigned short i, objectID_c equipment);
    objectID_c GetProtoEquipID(unsigned short i) const;
    signed char SetKitID(kit_e kit, int equipClass, objectID_c equipment);
    objectID_c GetKitID(kit_e kit, int equipClass) const;
    signed char SetKitNum(kit_e kit, int equipClass, unsigned char count);
    unsigned char GetKitNum(kit_e kit, int equipClass) const;

    // ---- Side, nationality, roster slots.
    signed char SetSide(side_e side);  // -1..1
    side_e GetSide() const { return static_cast<side_e>(m_side); }
    signed char SetNationality(countries_e nation);  // 1..5
    countries_e GetNationality() const { return m_nationality; }
    // n at most 37, turn below 30.
    signed char SetMaxSlots(unsigned char n, unsigned char turn);
    // The turn's slots less the auxiliary leaders killed, not below 0; 0 for
    // a turn of 30 or more.
    unsigned char GetMaxSlots(unsigned char turn) const;
    // GetMaxSlots adjusted by the roster difficulty and the campaign's last
    // result, at most 37.
    unsigned char GetModifiedMaxSlots(unsigned char turn) const;

    // ---- Flags; setters accept only 0 and 1.
    signed char SetActive(signed char on) { return SetFlag(flagActive, on); }
    signed char SetHadTurn(signed char on) { return SetFlag(flagHadTurn, on); }
    signed char SetComputerYN(signed char on) { return SetFlag(flagComputer, on); }
    signed char SetStanceAttackYN(signed char on) { return SetFlag(flagStanceAttack, on); }
    signed char SetDefeatedYN(signed char on) { return SetFlag(flagDefeated, on); }
    signed char SetAlreadyWonYN(signed char on) { return SetFlag(flagAlreadyWon, on); }
    signed char GetActive() const { return GetFlag(flagActive); }
    signed char GetHadTurn() const { return GetFlag(flagHadTurn); }
    signed char GetComputerYN() const { return GetFlag(flagComputer); }
    signed char GetStanceAttackYN() const { return GetFlag(flagStanceAttack); }
    signed char GetDefeatedYN() const { return GetFlag(flagDefeated); }
    signed char GetAlreadyWonYN() const { return GetFlag(flagAlreadyWon); }

    // ---- Kills and losses by equipment class 1..9 (0 and 10+ are refused).
    unsigned short GetKills(int equipClass) const;
    signed char SetKills(int equipClass, unsigned short kills);
    unsigned short GetMyDead(int equipClass) const;
    signed char SetMyDead(int equipClass, unsigned short dead);
    // One more kill: the class's count and the scenario score, and for a
    // human in a campaign the campaign history.
    signed char IncKills(int equipClass);
    // One more loss, counted the same way without the score.
    signed char IncMyDead(int equipClass);
    // False at 255; may end the scenario when the side's target units are gone.
    signed char IncTargetUnitsKilled();
    // A unit left through an exit hex; true when the count reached the
    // scenario's allowance.
    signed char IncExitedUnits();

    // ---- Plain stores and reads.
    void SetTargetUnitsKilled(unsigned char n) { m_targetUnitsKilled = n; }
    unsigned char GetTargetUnitsKilled() const { return m_targetUnitsKilled; }
    void SetMyAuxKilled(unsigned char n) { m_auxLeadersKilled = n; }
    unsigned char GetMyAuxKilled() const { return m_auxLeadersKilled; }
    void SetUnitsExitedForPrimary(unsigned char n) { m_exitedPrimary = n; }
    unsigned char GetUnitsExitedForPrimary() const { return m_exitedPrimary; }
    void SetUnitsExitedForSecondary(unsigned char n) { m_exitedSecondary = n; }
    unsigned char GetUnitsExitedForSecondary() const { return m_exitedSecondary; }
    void SetScenarioScore(int32_t score) { m_scenarioScore = score; }
    int32_t GetScenarioScore() const { return m_scenarioScore; }
    void SetScenLeaders(unsigned char n) { m_scenLeaders = n; }
    unsigned char GetScenLeaders() const { return m_scenLeaders; }
    void SetMaxLeaders(unsigned char n) { m_maxLeaders = n; }
    unsigned char GetMaxLeaders() const { return m_maxLeaders; }
    void SetMinLeaders(unsigned char n) { m_minLeaders = n; }
    unsigned char GetMinLeaders() const { return m_minLeaders; }
    void SetBonusLeaders(unsigned char n) { m_bonusLeaders = n; }
    unsigned char GetBonusLeaders() const { return m_bonusLeaders; }
    signed char SetLeaderQuality(unsigned short quality) {
        m_leaderQuality = quality;
        return 1;
    }
    unsigned short GetLeaderQuality() const { return m_leaderQuality; }
    void SetBadTriggeredYN(signed char on) { m_badTriggered = on; }
    signed char GetBadTriggeredYN() const { return m_badTriggered; }

    // 0..19 characters (longer fails, as does null); copied with the NUL.
    signed char SetPassword(const char* password);
    // out must hold kPasswordSize bytes.
    void GetPassword(char* out) const;

    // ---- The player in the game.
    // The record's slot 0..3 in the player table; 4 when it is none of them.
    unsigned short WhatPlayerAmI() const;
    // The player's display colour.
    short GetMyColor() const;
    // Roster slots holding a unit; units waiting to arrive (status 1).
    unsigned short HowManySlotsInUse() const;
    unsigned short HowManyReinforcements() const;
    // Some roster unit is on the map.
    signed char AnyUnitsOnMapYN() const;
    // False for a defeated player; else whether a roster unit is on the map.
    signed char DoesPlayerHaveOnBoardUnitsYN() const;

    // ---- Sorted units (built by SortPlayerUnits below).
    // The position of the unit (same id number) in the list; 37 when it is
    // not there or does not exist.
    unsigned char FindSortedUnitID(objectID_c unit) const;
    // The first kit (0..8) whose entry for the equipment's class has a count
    // above 0 and the same id number; 9 when none.
    short GetEquipRarity(objectID_c equipment) const;
    // The strength of a unit of that equipment: 15 at rarity 0, 12 at 1, 8 at
    // 4, 5 or 6, else 10; 2 more when the player's difficulty modifier 7 is at
    // level 2; 0 for no equipment.
    unsigned char WhatIsEquipStrength(objectID_c equipment) const;

    // Adds n of an equipment to the pool: the slot with the same id number,
    // else the last slot whose count is 0; the count saturates at 255.
    signed char AddToAvailEquip(objectID_c equipment, unsigned char n);
    // The first prototype slot that holds no live equipment.
    signed char AddToAvailProto(objectID_c equipment);
    // First leader-pool slot without a live leader; 140 when none.
    unsigned short FindEmptyLeaderAvailSlot() const;
    unsigned char GetBestLeaderLevel(unsigned char any) const { return any ? 10 : 0; }
    unsigned char ConvertLevelToSlot(unsigned char) const { return 1; }

    // ---- The roster: sorted lists, pools, building, disbanding, promotion,
    // new leaders' looks and rewards. The building and disbanding operations
    // reach the main program only through game messages, so every machine
    // applies them alike.
    // Builds the player's sorted unit list: the roster slots (in slot order)
    // whose unit exists, is in use and passes the filter, then sorted by the
    // keys of the order, larger first, a later unit winning a full tie and an
    // incomplete unit (leader or equipment missing) taken first as met. Class
    // preference reads row `row` of the class preference table. Returns the
    // length.
    unsigned char SortPlayerUnits(sortCode_e filter, equipClassType_e row, sortPriority_e order);
    unsigned char GetNumInSortedUnitList() const;
    // The roster slot at position i; 37 beyond the list.
    unsigned short GetIdFromSortedUnitList(unsigned char i) const;
    // The roster slot naming the unit (by id number); 37 when none does.
    unsigned short FindUnitIDInPlayerList(objectID_c unit) const;
    // Builds the sorted leader list (one list, for the player sorted last):
    // the pool slots holding a live leader (wounded ones only with allYN);
    // row 0 sorts by level, then class preference, any other row by class
    // preference of that row, then level.
    unsigned char SortPlayerLeaders(unsigned char row, signed char allYN);
    unsigned char GetNumInSortedLeaderList() const;
    // The pool slot at position i; 140 beyond the list.
    unsigned short GetIdFromSortedLeaderList(unsigned char i) const;
    // The position of the leader's pool slot in the sorted leader list; 140
    // when it is not there.
    unsigned char FindSortedLeaderID(objectID_c leader) const;
    // The pool slot naming the leader (by id number); 140 when none does.
    unsigned short FindLeaderIDInPlayerList(objectID_c leader) const;
    // Builds the sorted equipment list (one list) of a class: the pool
    // entries with a count and the live prototypes, one entry per type with
    // their counts added, the rarest first (rarities above 4 as one, the
    // latest year first among them); at most 70 types.
    unsigned char SortPlayerEquipment(equipClassType_e equipClass);
    unsigned char GetNumSortedEquip() const;
    // Entry i's equipment and count; 0 beyond the list.
    objectID_c GetEquipFromList(unsigned short i) const;
    unsigned char HowManyOfEquipFromList(unsigned short i) const;

    // Pool slot with a count holding that equipment (by id number); 40 when
    // none.
    unsigned short FindEquipAvailSlot(objectID_c equipment) const;
    // Prototype slot holding that live equipment (by id number); 30 when none.
    unsigned short FindAvailProto(objectID_c equipment) const;
    // First roster slot holding no unit; 37 when all do.
    unsigned short FindEmptyUnitAvailSlot() const;

    // The equipment pool from kits 0..4: each kit entry's count less the
    // roster units (not of prototypes) already using it. False when some
    // entry is over-used; that entry then adds nothing.
    signed char UpdateEquipAvail();
    // The leader pool to the scenario's leader setting (at most 45) less the
    // units in use: pool leaders beyond it leave, new ones fill it up. False
    // when the units alone exceed the setting.
    signed char UpdateLeadersAvail();
    // A new random leader of the player's nationality joins the first free
    // pool slot; 0 when the pool or the leader table is full.
    signed char AddNewLeaderToPool();
    // A pool leader leaves the pool and the game.
    void DismissAvailLeader(objectID_c leader);

    // The roster slots in use (one fewer with oneLessYN, when any are) are
    // not below the current turn's GetModifiedMaxSlots. The leader itself is
    // not looked at.
    signed char IsThisLeaderTooMuchYN(objectID_c leader, signed char oneLessYN) const;
    // Building a unit from a pool leader and pool or prototype equipment;
    // either half may be missing (0), not both. The new unit takes a free
    // roster slot and a free unit slot (one reserved for the player during a
    // network game's set-up), status 3; its id, or 0 when it cannot be built.
    objectID_c CreatePlayerUnit(objectID_c leader, objectID_c equipment);
    signed char CanICreatePlayerUnit(objectID_c leader, objectID_c equipment) const;
    // A pool leader completes the best ready unit that has equipment but no
    // leader (one of the leader's class first, then the rarest equipment),
    // or leads a new unit of his own.
    signed char MakeUnitWithThisLeader(objectID_c leader);
    signed char CanIMakeUnitWithThisLeader(objectID_c leader) const;
    // Pool or prototype equipment completes the best ready unit that has a
    // leader but no equipment (a leader of its class first, then the highest
    // level), or makes a new unit of its own.
    signed char MakeUnitWithThisEquip(objectID_c equipment);
    signed char CanIMakeUnitWithThisEquip(objectID_c equipment) const;
    // A unit ready off the map goes back into the pools: its leader into the
    // first free pool slot, its equipment into the equipment pool (or the
    // prototypes, when it came from them); its roster slot is cleared and its
    // status becomes 0. Nothing changes, and 0, when a half has nowhere to go.
    signed char DisbandUnit(objectID_c unit);
    void DisbandAllUnits();
    // Every ready unit missing a half is completed from the pools, or
    // disbanded when it cannot be; true when there was any.
    signed char FillPartialPlayerUnits();
    // The unit (with equipment, no leader) takes the best pool leader: one of
    // its class first, then the highest level.
    signed char CompletePartialEquipUnit(objectID_c unit);
    // The unit (with a leader, no equipment) takes a prototype of the
    // leader's class, else the rarest pool equipment of that class, else any
    // prototype, else the rarest pool equipment.
    signed char CompletePartialLeaderUnit(objectID_c unit);
    // The partial units completed; when there were none, new units built from
    // the best pool leaders up to the roster limit.
    void CreateMaxPlayerUnits();

    // A live leader not yet promoted, below level 10.
    signed char CanIPromoteThisLeaderYN(objectID_c leader) const;
    // One level more for a leader of this player (pool or unit); his unit
    // recounts its actions (and the display is told when it is on the map).
    // With useCampaignPromotionYN the leader must pass the test above and a
    // campaign promotion is used up.
    signed char DoPromotion(objectID_c leader, signed char useCampaignPromotionYN);

    // Levels of the leaders of units ready or on the map and of the pool
    // leaders not wounded, summed; at most 255.
    unsigned char GetSumOfVisibleLeaderLevels() const;
    // Roster slots holding a unit plus pool slots holding a live leader.
    unsigned char HowManyLeadersInUse() const;

    // New leaders' looks. The portrait pool is reset to all 45 portraits, less
    // those of the player's non-auxiliary (nonAuxYN) and auxiliary (auxYN)
    // leaders.
    void SortLeaderPortraits(signed char nonAuxYN, signed char auxYN);
    // The pool position of a portrait; 45 when it is not there.
    unsigned short FindPortraitID(objectID_c portrait) const;
    // A portrait from the pool, a name, a background and a birth year, on
    // the game's dice in that order.
    void AssignLeaderStats(objectID_c leader);
    // The looks of the player's leaders: units' leaders (only auxiliary ones
    // with auxOnlyYN), then pool leaders (not auxiliary ones with auxOnlyYN);
    // with keepPortraitYN a leader that has a portrait keeps his looks.
    void UpdateLeaderStats(signed char auxOnlyYN, signed char keepPortraitYN);

    // Rewards: a random class by 1d24; kit-3 equipment into the pool; kit 7
    // or 8 (captured) or kit 5 or 6 (prototype) equipment into the
    // prototypes. Each tries a few rolls; out (when not null) names the
    // equipment found, 0 when none; false when none was found.
    equipClassType_e RollRandomRewardEquip();
    signed char EventRareEquipment(objectID_c* out);
    signed char EventCaptureEquipment(objectID_c* out);
    signed char EventProtoEquipment(objectID_c* out);

    // ---- Automatic deployment of the player's ready units on its deploy
    // hexes, each placement by unit_c::DoDeployHere (hex, 1): garrisons on
    // its towns and airfields, air units on and around its airfields, up to
    // five battle groups of ground units (the front-line classes nearest the
    // enemy), then the rest at random. Seed-deterministic.
    void AutoDeployUnits();
    void PlaceBestGarrison(coord_t hex);
    void AutoDeployAirUnits();
    void DetermineBattleGroups();
    void PlaceBattleGroup(unsigned char group, signed char attackStanceYN);
    void RandomDeployRemainingUnits(signed char attackStanceYN);
    // The number of battle groups DetermineBattleGroups made (0..5).
    unsigned char GetNumBattleGroups() const;

    // The scenario score by objectives held and time taken.
    int32_t GetScore() const;

    // Run for each player when a game is set up: difficulty and campaign
    // adjustments of leaders, roster and unit strengths.
    void ModifyMyLeadersEtc();
    void ExecuteLeaderPoolModifier();
    void ExecuteRosterSlotModifier();
    void ModifyAiLeaders();
    void RerollMyLeaders();
    void SetPlayerUnitStrengths(signed char auxOnly);
    void ExecuteSupriseCode();

    // The 1,611-byte player record of scenario files and saved games, in its
    // field order. Values are stored as read, except that the password always
    // ends in a NUL; 0 at the first short transfer.
    signed char LoadPlayer(void* file);
    signed char SavePlayer(void* file) const;

private:
    signed char SetFlag(uint8_t bit, signed char on);
    signed char GetFlag(uint8_t bit) const { return (m_flags & bit) ? 1 : 0; }
    // The player's difficulty level for a modifier (1 for a record outside
    // the table).
    int Difficulty(int modifier) const;

public:
    // The record, in disk order.
    objectID_c m_leaderPool[kPlayerLeaderSlots];
    objectID_c m_equipPool[kEquipPoolSlots];
    uint8_t m_equipCounts[kEquipPoolSlots];
    objectID_c m_roster[kPlayerUnitSlots];
    objectID_c m_protos[kProtoSlots];
    objectID_c m_kitEquip[kKits][kKitClasses];
    uint8_t m_kitCounts[kKits][kKitClasses];
    int32_t m_side;
    uint8_t m_slotsPerTurn[kTurnSlots];
    uint8_t m_flags;
    uint16_t m_kills[kNumTableClasses];
    uint16_t m_losses[kNumTableClasses];
    uint8_t m_targetUnitsKilled;
    uint8_t m_auxLeadersKilled;
    uint8_t m_exitedPrimary;
    uint8_t m_exitedSecondary;
    int32_t m_scenarioScore;
    char m_password[kPasswordSize];
    uint8_t m_scenLeaders;
    uint8_t m_maxLeaders;
    uint8_t m_minLeaders;
    uint8_t m_bonusLeaders;
    uint16_t m_leaderQuality;
    countries_e m_nationality;
    signed char m_badTriggered;
    uint8_t m_reserved[19];
};

// The multiplayer reservation of unit slots, run on every machine when a
// network game starts (on) and when its set-up ends (off): each player is
// given the unit slots of its own units and then free slots up to its
// largest turn allowance, so every machine hands out the same unit slots for
// the same builds, whatever order the players build in.
void SetMultiPlayerTurn0(signed char onYN);
