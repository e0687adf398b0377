// The store that carries a campaign army from one scenario to the next.
// Loading a scenario replaces every unit, leader and player of the game
// state, so before it the army of player 0 moves into the refuge
// (EnterRefuge), and once the new scenario's players are set up it moves out
// into the new player 0 (LeaveRefuge): trimmed to the new roster limit and
// given what the campaign link taken promises (kits, refilled or bonus
// equipment, new leaders, a prototype). The refuge also lists what is new
// for the results and briefing pages. It is part of no file.
//
// A refuge unit or leader keeps the id of the game object it was copied from
// with the id number replaced by its refuge slot (0..36 for units, 0..139 for
// leaders). A unit slot is free when its status is 0, a leader slot when the
// leader is not active.
#pragma once

#include <cstdint>

#include "leader_c.h"
#include "objectID.h"
#include "player_c.h"
#include "rulesTypes.h"
#include "unit_c.h"

class refuge_c {
public:
    static constexpr int kUnits = kPlayerUnitSlots;
    static constexpr int kLeaders = kPlayerLeaderSlots;
    static constexpr int kNewEquipSlots = player_c::kEquipPoolSlots;

    // The player, leaders and units cleared; both lists empty, no reward.
    refuge_c();

    // The army of player 0 goes into the refuge: its units that have a
    // leader of their own (auxiliary units stay behind) with their leaders,
    // then its pool leaders. A pool leader for whom no refuge slot is left
    // stays behind.
    void EnterRefuge();
    // The refuge's army goes to player 0 of the new scenario, in twelve
    // steps: the scenario's own army removed, the refuge trimmed to the
    // roster limit, the link's equipment and new leaders granted, then the
    // kits, units, leaders and equipment handed over. A unit that finds no
    // room in the roster, the unit table or the leader table is broken up
    // into the pools; a leader that finds no slot is dropped and leaves the
    // new-leader list.
    void LeaveRefuge();

    // The refuge unit an id names (type Unit, string 0) whose slot is in use,
    // and the active refuge leader an id names (type Leader, string 0); null
    // otherwise. The player and unit setters that take refugeYN accept them.
    unit_c* IsValidRefugeUnit(objectID_c id) const;
    leader_c* IsValidRefugeLeader(objectID_c id) const;

    // The leaders made and the equipment types seen for the first time by the
    // last LeaveRefuge; entry 0 for i not below the count.
    unsigned char GetNumNewLeaders() const { return m_numNewLeaders; }
    objectID_c GetNewLeaderEntry(unsigned char i) const;
    unsigned char GetNumNewEquip() const { return m_numNewEquip; }
    objectID_c GetNewEquipEntry(unsigned char i) const;
    // The prototype equipment the last scenario won; 0 for none.
    objectID_c GetProtoEquipReward() const { return m_protoReward; }
    // Both lists empty (when the equipment-seen table is initialised).
    void InitRefugeData();

private:
    unsigned short FindFreeRefugeUnitSlot() const;
    unsigned short FindFreeRefugeLeaderSlot() const;
    // The refuge unit of roster slot i of the refuge player, when in use.
    unit_c* GetRefugeUnitPtr(unsigned short i) const;
    // The refuge leader that pool slot i of the refuge player names, active
    // or not.
    leader_c* GetRefugeLeaderPtr(unsigned short i) const;
    // The first pool slot of the refuge player that names no refuge leader;
    // kLeaders when none.
    unsigned short FindFreeRefugePoolSlot() const;
    unsigned short RefugeUnitsInUse() const;

    void PoofScenUnits(player_c* p);
    void PoofScenLeaders(player_c* p);
    void PoofScenEquip(player_c* p);
    void LimitRefugeUnits(player_c* p);
    // A refuge unit breaks up: its leader into the refuge player's pool, its
    // equipment into the pool (or the prototypes, when it carried one); its
    // slot and roster slot i are freed.
    void DismemberUnit(unit_c* unit, unsigned short i);
    void UpdateRefugeEquip(player_c* p);
    void UpdateRefugeLeaders(player_c* p);
    void KitLeavesRefuge(player_c* p);
    void UnitsLeaveRefuge(player_c* p);
    void LeadersLeaveRefuge(player_c* p);
    void EquipmentLeaveRefuge(player_c* p);
    // The refuge units carrying the equipment plus the refuge player's pool
    // count of it; 0 when it names no equipment.
    unsigned char HowManyDoWeHave(objectID_c equipment) const;
    // A new-leader entry leaves the list, the later ones moving up.
    void RemoveNewLeader(unsigned char i);

public:
    player_c m_player;
    mutable leader_c m_leaders[kLeaders];
    mutable unit_c m_units[kUnits];
    objectID_c m_newLeaders[kLeaders];
    uint8_t m_numNewLeaders;
    objectID_c m_newEquip[kNewEquipSlots];
    uint8_t m_numNewEquip;
    objectID_c m_protoReward;
};
