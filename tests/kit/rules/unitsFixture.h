// A small battle for the unit, player and play-map tests: a flat open map,
// player 0 on side 0 (human) and player 1 on side 1 (computer), and helpers
// that place equipment, leaders and units straight into the tables.
#pragma once

#include <gtest/gtest.h>

#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/hex.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "unit_c.h"

class UnitsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stateBuilder_c().ResetAll().FlatMap(0).Player(0, side0).Player(1, side1, true);
        quorGetPointer_c().Map()->m_playMap.FillUnitMap();
        quorGetPointer_c().GameInfo()->InitPlayerColors();
    }

    static quorGetPointer_c Access() { return quorGetPointer_c(); }
    static playMap_c& PlayMap() { return quorGetPointer_c().Map()->m_playMap; }
    static unit_c& UnitAt(int slot) { return stateBuilder_c::UnitAt(slot); }
    static player_c& PlayerAt(int slot) { return stateBuilder_c::PlayerAt(slot); }
    static leader_c& LeaderAt(int slot) { return stateBuilder_c::LeaderAt(slot); }
    static equipment_c& EquipAt(int number) { return stateBuilder_c::EquipmentAt(number); }

    // Equipment `number` of a class with a spotting and firing range.
    static equipment_c& MakeEquipment(int number, int equipClass, unsigned char spot = 2, unsigned char fire = 1,
                                      unsigned char profile = 4) {
        stateBuilder_c().Equipment(number, equipClass);
        equipment_c& e = EquipAt(number);
        e.m_spottingRange = spot;
        e.m_firingRange = fire;
        e.m_profile = profile;
        return e;
    }

    // A unit in `slot` of player `player` with equipment `number` and leader
    // `slot` of the equipment's class, on the map at the hex, entered in the
    // roster and in the map's unit index.
    static unit_c& MakeUnit(int slot, int number, int player, coord_t hex, status_e status = statusOnMap) {
        const equipment_c& e = EquipAt(number);
        stateBuilder_c().Leader(slot, e.m_class, 5).Unit(slot, number, slot, player, hex, status);
        PlayerAt(player).m_roster[slot % kPlayerUnitSlots] =
            quorGetPointer_c::UnitId(static_cast<unsigned short>(slot));
        PlayMap().FillUnitMap();
        return UnitAt(slot);
    }
};
