// The last two phases of the opponent's turn: what has not fought moves
// toward its goals (air units to their foci, units onto value hexes nobody
// holds, battle groups in formation, every other unit toward its focus), and
// then each unit spends its remaining actions on a fixed list of orders.
#include "aiCommon.h"
#include "combat_c.h"
#include "tfai_c.h"

namespace {

// The orders a unit spends its last actions on, the first allowed each time.
constexpr commandActionList_e kCleanUpOrders[] = {
    cmd3Dismount,     cmd5Entrench,      cmd17GoHullDown,      cmd13Camouflage, cmd24BeReallyHidden,  cmd28Retrograde,
    cmd25ReconPatrol, cmd12Patrol,       cmd23FireBrigade,     cmd21Ambush,     cmd26ForwardObserver, cmd30AccuratePlot,
    cmd29Plot,        cmd35EarlyWarning, cmd33CarefulPosition, cmd37EagleEye,   cmd42FlyInClouds};
// Members of a battle group stay within reach of each other: a spread
// smaller than this lets every member close in.
constexpr unsigned kTightGroup = 3;

}  // namespace

void tfai_c::DoStratMoveStuff() {
    FlyToFocus();
    if (Over()) return;
    OccuptVacantHexes();
    if (Over()) return;
    MoveBattleGroups();
    if (Over()) return;
    MoveAllElse();
}

coord_t tfai_c::FindClosestBestHex(unit_c* unit, coord_t target, unsigned short minimum) {
    const coord_t from = unit->GetUnitLocation();
    unsigned best = kFar;
    short bestDefense = -2;
    coord_t chosen = ai::kNoHex;
    auto consider = [&](coord_t hex) {
        const unsigned d = ai::Distance(hex, target);
        if (d < minimum) return;
        const short defense = combat_c::GetTerrainDefense(ai::Map()->m_artMap.GetTerrainId(hex));
        if (d < best || (d == best && defense > bestDefense)) {
            best = d;
            bestDefense = defense;
            chosen = hex;
        }
    };
    consider(from);
    ai::ScanSearchBox(from, unit->GetCurMove(), [&](coord_t hex) {
        if (!(hex == from) && Reachable(hex)) consider(hex);
        return true;
    });
    return chosen;
}

signed char tfai_c::MoveToClosestBestHex(unit_c* unit, coord_t target, unsigned short minimum) {
    const coord_t hex = FindClosestBestHex(unit, target, minimum);
    if (hex == unit->GetUnitLocation() || !ai::OnMap(hex)) return 0;
    StandardMove(unit, hex);
    return 1;
}

void tfai_c::OccuptVacantHexes() {
    const side_e own = OwnSide();
    if (!IsSideInRange(own)) return;
    for (int side = 0; side < kSides; ++side) {
        const int count = m_valueHexCount[side] < kMaxValueHexes ? m_valueHexCount[side] : kMaxValueHexes;
        for (int i = 0; i < count; ++i) {
            aiValueHex_t& entry = m_valueHexes[side][i];
            if (ai::UnitAt(entry.hex)) continue;
            const bool enemyAirfield = side != own && ai::Map()->m_artMap.GetTerrainId(entry.hex) == terrainAirfield;
            if (entry.status == vicNone && !enemyAirfield) continue;
            unit_c* unit = quorGetPointer_c().Unit(SelectOccupationUnit(entry.hex, nullptr, 0), 0);
            if (unit) OccupyWith(entry, unit, nullptr, 0);
            if (Over()) return;
        }
    }
}

void tfai_c::MoveBattleGroups() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit) continue;
        MoveBattleGroupToBestHex(unit);
        if (Over()) return;
    }
}

signed char tfai_c::MoveBattleGroupToBestHex(unit_c* unit) {
    const player_c* player = GetActivePlayerPointer();
    scenInfo_c* scenario = ai::Scenario();
    if (!player || !ai::IsOnMap(unit) || !unit->IsUnitActivatedYN(1)) return 0;
    if (unit->GetAiUnitStatus() != aiStatus3InBattleGroup) return 0;
    const coord_t focus = unit->GetAiFocus();
    const unsigned short group = unit->GetAiBattleGroup();
    if (!ai::OnMap(focus) || !scenario->GetBattlegroupExistsYN(group) ||
        scenario->GetBattlegroupMovedAlreadyYN(group) || !scenario->GetBattlegroupMoveTogetherYN(group))
        return 0;
    auto member = [&](const unit_c* other) {
        return ai::IsOnMap(other) && other->GetAiUnitStatus() == aiStatus3InBattleGroup &&
               other->GetAiBattleGroup() == group;
    };
    unsigned spread = 0;
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* other = ai::UnitInSlot(player, slot);
        if (!member(other)) continue;
        Activate(other);
        const coord_t best = FindClosestBestHex(other, focus, 0);
        const unsigned d = ai::Distance(best, focus);
        if (ai::HasValue(best) && d > spread) spread = d;
    }
    if (spread < kTightGroup) spread = 0;
    signed char moved = 0;
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* other = ai::UnitInSlot(player, slot);
        if (!member(other)) continue;
        Activate(other);
        const coord_t before = other->GetUnitLocation();
        MoveToClosestBestHex(other, focus, static_cast<unsigned short>(spread));
        if (!ai::IsOnMap(other) || !(other->GetUnitLocation() == before)) moved = 1;
        if (Over()) break;
    }
    scenario->SetBattlegroupMovedAlreadyYN(group, 1);
    return moved;
}

void tfai_c::MoveAllElse() {
    const player_c* player = GetActivePlayerPointer();
    scenInfo_c* scenario = ai::Scenario();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!ai::IsOnMap(unit) || !unit->IsUnitActivatedYN(0)) continue;
        if (unit->GetAiUnitStatus() == aiStatus3InBattleGroup) {
            const unsigned short group = unit->GetAiBattleGroup();
            if (!scenario->GetBattlegroupExistsYN(group)) continue;
            if (scenario->GetBattlegroupMoveTogetherYN(group) && scenario->GetBattlegroupMovedAlreadyYN(group))
                continue;
        }
        Activate(unit);
        const coord_t focus = unit->GetAiFocus();
        if (!ai::OnMap(focus)) continue;
        // A leg that leaves the unit where it stood ends the march; the
        // legs are bounded by its movement.
        const unsigned legs = unit->GetUnitMaxMove() + 1u;
        for (unsigned leg = 0; leg < legs; ++leg) {
            const coord_t before = unit->GetUnitLocation();
            MoveToClosestBestHex(unit, focus, 0);
            if (Over()) return;
            if (!ai::IsOnMap(unit) || unit->GetUnitLocation() == before || unit->HowManyActions(cmd1Move) == 0) break;
        }
    }
}

void tfai_c::DoCleanUpStuff() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (ai::IsOnMap(unit)) AiFinishUnit(unit);
    }
}

void tfai_c::AiFinishUnit(unit_c* unit) {
    // Each order given spends a command action, so the actions bound the
    // loop; an order that is allowed but not carried out ends it.
    for (int n = 0; n < kNumCommands && unit->HowManyActions(cmd2Generic) > 1; ++n) {
        bool done = false;
        for (const commandActionList_e command : kCleanUpOrders) {
            if (unit->HowManyActions(command) == 0) continue;
            done = Command(unit, command) != 0;
            break;
        }
        if (!done) return;
    }
}
