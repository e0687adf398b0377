// A small battle for the computer opponent's tests: a flat open map, player 0
// on side 0 (computer, the active player) and player 1 on side 1 (human),
// and helpers that place equipment, leaders and units straight into the
// tables and give hexes owners, victory status and reinforcement players.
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
#include "scenInfo_c.h"
#include "tfai_c.h"
#include "unit_c.h"

class AiFixture : public ::testing::Test {
protected:
    static constexpr int kAi = 0;     // the active computer player, side 0
    static constexpr int kEnemy = 1;  // side 1

    void SetUp() override {
        stateBuilder_c().ResetAll().FlatMap(0).Player(kAi, side0, true).Player(kEnemy, side1);
        *Ai() = tfai_c{};
        gamingInfo_c* info = Access().GameInfo();
        info->SetActivePlayerID(quorGetPointer_c::PlayerId(kAi));
        info->SetActiveSide(side0);
        info->SetGameTurn(1);
        PlayMap().FillUnitMap();
        info->InitPlayerColors();
    }

    static quorGetPointer_c Access() { return quorGetPointer_c(); }
    static tfai_c* Ai() { return quorGetPointer_c().TfAi(); }
    static playMap_c& PlayMap() { return quorGetPointer_c().Map()->m_playMap; }
    static scenMapDef_c& ScenMap() { return quorGetPointer_c().Map()->m_scenMap; }
    static unit_c& UnitAt(int slot) { return stateBuilder_c::UnitAt(slot); }
    static player_c& PlayerAt(int slot) { return stateBuilder_c::PlayerAt(slot); }
    static equipment_c& EquipAt(int number) { return stateBuilder_c::EquipmentAt(number); }

    // Equipment `number` of a class with spotting and firing ranges and a
    // maximum move.
    static equipment_c& MakeEquipment(int number, int equipClass, unsigned char spot = 2, unsigned char fire = 1,
                                      unsigned char move = 4) {
        stateBuilder_c().Equipment(number, equipClass);
        equipment_c& e = EquipAt(number);
        e.m_spottingRange = spot;
        e.m_firingRange = fire;
        e.m_profile = 4;
        e.m_maxMove = move;
        e.m_attributes[0] = 4;
        e.m_attributes[1] = 4;
        return e;
    }

    // A unit in `slot` of player `player` with equipment `number` and leader
    // `slot` (level 5, the equipment's class), at the hex, full strength 10,
    // in the player's roster and in the map's unit index.
    static unit_c& MakeUnit(int slot, int number, int player, coord_t hex, status_e status = statusOnMap) {
        const equipment_c& e = EquipAt(number);
        stateBuilder_c().Leader(slot, e.m_class, 5).Unit(slot, number, slot, player, hex, status);
        unit_c& unit = UnitAt(slot);
        unit.m_maxStrength = 10;
        unit.m_strength = 10;
        unit.m_aiStatus = aiStatus1Free;
        PlayerAt(player).m_roster[slot % kPlayerUnitSlots] =
            quorGetPointer_c::UnitId(static_cast<unsigned short>(slot));
        PlayMap().FillUnitMap();
        return unit;
    }

    // A unit of player `player` whose turn has begun: full actions and
    // movement, ammunition.
    static unit_c& Ready(int slot, int number, int player, coord_t hex) {
        unit_c& unit = MakeUnit(slot, number, player, hex);
        unit.m_ammo = 20;
        unit.StartTurnUnitFlags();
        return unit;
    }
    // An enemy unit the opponent's side has seen.
    static unit_c& SeenEnemy(int slot, int number, coord_t hex) {
        unit_c& unit = Ready(slot, number, kEnemy, hex);
        unit.m_unitInfo |= unit_c::InfoBit(infoSeen);
        return unit;
    }

    static void Own(coord_t hex, int player, vicHex_e status = vicNone) {
        stateBuilder_c().Owner(hex.x, hex.y, player, player == kAi ? side0 : side1);
        ScenMap().SetHexStatus(hex, status, 0);
    }
    static void Reinforce(coord_t hex, int player) {
        ScenMap().SetReinforceHex(hex, quorGetPointer_c::PlayerId(static_cast<unsigned short>(player)));
    }
};
