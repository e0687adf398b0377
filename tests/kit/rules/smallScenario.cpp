/*
 * Builds a fixed two-player battle by writing straight into the game tables. Build resets
 * everything first, then adds players, equipment, leaders, units, rosters, hex owners, objectives
 * and scenario information. Units refer to equipment, leaders and players by slot number, so a
 * changed number must be changed in each place that uses it. WipeScenarioBody clears just the part
 * a scenario body carries, for comparisons after reading one back.
 */
#include "kit/rules/smallScenario.h"

#include <cstring>
#include <initializer_list>

#include "campaignHistory_c.h"
#include "entireMap_c.h"
#include "equipment_c.h"
#include "gamingInfo_c.h"
#include "kit/rules/stateBuilder.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

namespace smallScenario {

namespace {

// Sets what the builder's Unit leaves alone: strength at its maximum, ammunition, and an AI focus
// of {-1, -1}, which is no hex on the map.
void FullUnit(int slot, int maxStrength, int ammo) {
    unit_c& u = stateBuilder_c::UnitAt(slot);
    u.m_maxStrength = static_cast<uint8_t>(maxStrength);
    u.m_strength = static_cast<uint8_t>(maxStrength);
    u.m_ammo = static_cast<uint8_t>(ammo);
    u.m_aiStatus = 1;
    u.m_aiFocus = coord_t{-1, -1};
}

}  // namespace

// Default objects replace the old ones whole, so a field that a reader fails to restore shows up
// as a difference.
void WipeScenarioBody() {
    quorGetPointer_c access;
    *access.ScenInfo() = scenInfo_c();
    for (int i = 0; i < kMaxLeaders; ++i) stateBuilder_c::LeaderAt(i) = leader_c();
    for (int i = 0; i < kMaxPlayers; ++i) stateBuilder_c::PlayerAt(i) = player_c();
    for (int i = 0; i < kMaxUnits; ++i) stateBuilder_c::UnitAt(i) = unit_c();
    for (playHex_c& cell : access.Map()->m_playMap.m_hexes) cell = playHex_c();
    for (scenarioHex_c& cell : access.Map()->m_scenMap.m_hexes) cell = scenarioHex_c();
    *access.GameInfo() = gamingInfo_c();
}

// An entry whose full ID is 0 counts as free. When there is none, the roster stays as it is and
// the caller gets no sign of it; a unit added twice takes two entries.
void AddToRoster(int playerSlot, int unitSlot) {
    player_c& p = stateBuilder_c::PlayerAt(playerSlot);
    for (objectID_c& entry : p.m_roster)
        if (entry.GetFullId() == 0) {
            entry = quorGetPointer_c::UnitId(static_cast<unsigned short>(unitSlot));
            return;
        }
}

void Build() {
    quorGetPointer_c access;
    stateBuilder_c b;
    b.ResetAll().FlatMap(0);
    *access.CampaignHistory() = campaignHistory_c();
    access.GameInfo()->InitEquipSeen(nullptr);

    b.Player(0, side0, false, 1).Player(1, side1, true, 4);
    for (int turn = 0; turn < player_c::kTurnSlots; ++turn) {
        stateBuilder_c::PlayerAt(0).m_slotsPerTurn[turn] = 12;
        stateBuilder_c::PlayerAt(1).m_slotsPerTurn[turn] = 10;
    }

    b.Equipment(kInfantry, 1, 0, 1).Equipment(kFighter, 8, 2, 4).Equipment(kTargetInfantry, 1, 0, 4);
    stateBuilder_c::EquipmentAt(kInfantry).m_maxAmmo = 6;
    stateBuilder_c::EquipmentAt(kFighter).m_maxAmmo = 4;
    stateBuilder_c::EquipmentAt(kTargetInfantry).m_maxAmmo = 6;
    // Added with |= so that the active flag set by Equipment stays.
    stateBuilder_c::EquipmentAt(kTargetInfantry).m_flags |= equipment_c::flagTargetUnit;

    // Leader n goes with unit n: 0 and 1 are class 1 of nation 1, 2 and 3 class 1 of nation 4, and
    // 4 is class 8 of nation 4, like the fighter.
    for (int leader = 0; leader < 5; ++leader) b.Leader(leader, leader == 4 ? 8 : 1, 3, leader < 2 ? 1 : 4);

    b.Unit(0, kInfantry, 0, 0, coord_t{5, 5});
    b.Unit(1, kInfantry, 1, 0, kReinforcementPlan, statusReinforcement);
    b.Unit(2, kInfantry, 2, 1, coord_t{30, 20});
    b.Unit(3, kInfantry, 3, 1, coord_t{32, 22});
    b.Unit(4, kFighter, 4, 1, coord_t{33, 5});
    for (int slot = 0; slot < 5; ++slot) FullUnit(slot, 10, slot == 4 ? 0 : 12);
    stateBuilder_c::UnitAt(1).m_replacementTurn = 2;
    // Unit records the player in the unit only, so the rosters are filled separately.
    AddToRoster(0, 0);
    AddToRoster(0, 1);
    for (int slot = 2; slot <= 4; ++slot) AddToRoster(1, slot);

    entireMap_c* map = access.Map();
    // Columns 0 to 19 go to player 0 and the rest to player 1, which puts the objective in column
    // 8 on side 0 and those in columns 28 and 30 on side 1.
    for (int x = 0; x < kMapColumns; ++x)
        for (int y = 0; y < kMapRows; ++y) b.Owner(x, y, x < 20 ? 0 : 1, x < 20 ? side0 : side1);
    for (coord_t hex : {kHomeObjective0, kHomeObjective1, kSecondaryObjective1}) b.Terrain(hex.x, hex.y, 1);
    map->m_scenMap.Cell(kHomeObjective0.x, kHomeObjective0.y)->SetHexStatus(vicPrimary, 1);
    map->m_scenMap.Cell(kHomeObjective1.x, kHomeObjective1.y)->SetHexStatus(vicPrimary, 1);
    map->m_scenMap.Cell(kSecondaryObjective1.x, kSecondaryObjective1.y)->SetHexStatus(vicSecondary, 1);
    // The whole of column 0 is marked, so it includes the planned hex {0, 10} of unit 1.
    for (int y = 0; y < kMapRows; ++y) map->m_scenMap.Cell(0, y)->m_reinforceOwner = quorGetPointer_c::PlayerId(0);
    map->m_playMap.FillUnitMap();

    scenInfo_c* scenario = access.ScenInfo();
    scenario->SetObjectIDid(7);
    scenario->SetName(objectID_c(XC, Scenario, 1, 7, idStrName));
    scenario->SetMapArtName("SmallBattle");
    scenario->SetStandAloneScenYN(1);
    scenario->SetTotalTurns(kTotalTurns);
    scenario->SetTargetTurn(kTargetTurn);
    scenario->SetFirstPlayer(0);
}

}  // namespace smallScenario
