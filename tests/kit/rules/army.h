// A player's army as the campaign tests compare it across scenarios: each
// unit that is not auxiliary as its equipment number and its leader's class
// and level, sorted, so that the same army in other unit and roster slots
// compares equal.
#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

using armyUnit_t = std::tuple<int, int, int>;

inline std::vector<armyUnit_t> ArmyOf(const player_c& player) {
    quorGetPointer_c access;
    std::vector<armyUnit_t> army;
    for (unsigned short i = 0; i < kPlayerUnitSlots; ++i) {
        const unit_c* u = access.Unit(player.GetUnitID(i), 0);
        if (!u || u->IsAuxUnitYN()) continue;
        const leader_c* leader = u->ActiveLeader();
        army.emplace_back(u->GetUnitEquip().GetID(), leader ? leader->GetEquipClassType() : 0,
                          u->WhatLevelIsUnitLeader());
    }
    std::sort(army.begin(), army.end());
    return army;
}
