// A small battle for the computer opponent's tests: a flat open map, player 0
// on side 0 (computer, the active player) and player 1 on side 1 (human),
// and helpers that place equipment, leaders and units straight into the
// tables and give hexes owners, victory status and reinforcement players.
#pragma once

#include <gtest/gtest.h>

#include "kit/rules/unitsFixture.h"
#include "scenInfo_c.h"
#include "tfai_c.h"

// The units fixture's table helpers, with the computer on side 0.
class AiFixture : public UnitsFixture {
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

    static tfai_c* Ai() { return quorGetPointer_c().TfAi(); }
    static scenMapDef_c& ScenMap() { return quorGetPointer_c().Map()->m_scenMap; }

    // Equipment `number` of a class with spotting and firing ranges and a
    // maximum move.
    static equipment_c& MakeEquipment(int number, int equipClass, unsigned char spot = 2, unsigned char fire = 1,
                                      unsigned char move = 4) {
        equipment_c& e = UnitsFixture::MakeEquipment(number, equipClass, spot, fire);
        e.m_maxMove = move;
        e.m_attributes[0] = 4;
        e.m_attributes[1] = 4;
        return e;
    }

    // A unit in `slot` of player `player` with equipment `number` and leader
    // `slot` (level 5, the equipment's class), at the hex, full strength 10,
    // in the player's roster and in the map's unit index.
    static unit_c& MakeUnit(int slot, int number, int player, coord_t hex, status_e status = statusOnMap) {
        unit_c& unit = UnitsFixture::MakeUnit(slot, number, player, hex, status);
        unit.m_maxStrength = 10;
        unit.m_strength = 10;
        unit.m_aiStatus = aiStatus1Free;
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
