// The opponent's first phases: missions reset and the units that need it sent
// to refit or resupply, and the battle groups and reserves the scenario holds
// back switched on when their time or their trigger has come, or when the
// enemy is near.
#include "aiCommon.h"
#include "random_c.h"
#include "tfai_c.h"

namespace {

// A battle group or reserve comes to life when the enemy is this near.
constexpr unsigned kWakeDistance = 5;

}  // namespace

// The clearing has to come first: the other way round, ClearMissions would wipe the refit and
// resupply missions just given.
void tfai_c::InitMissions() {
    ClearMissions();
    SetRefitResupplyMissions();
}

// Resets the mission and nothing else: a unit's focus stays as it was, and a unit off the map
// keeps its mission.
void tfai_c::ClearMissions() {
    const player_c* player = GetActivePlayerPointer();
    if (!player) return;
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (ai::IsOnMap(unit)) unit->SetAiMission(mission0None);
    }
}

// Refit is weighed before resupply, and a unit that takes a refit mission skips the ammunition
// test. An air unit must first be given an airfield as its focus; without one it is passed over
// with its mission unchanged.
void tfai_c::SetRefitResupplyMissions() {
    const player_c* player = GetActivePlayerPointer();
    if (!player) return;
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!ai::IsOnMap(unit)) continue;
        const bool air = unit->IsAirUnitYN() != 0;
        if (unit->AiCanIRefitYN() && ShouldIRefitYN(unit)) {
            if (air && !SetAirfieldFocus(unit)) continue;
            unit->SetAiMission(mission3Refit);
            // A unit with refit actions now carries the refit out at once and is marked
            // mission5Refitted, which also makes ShouldIPatrol turn it down. Otherwise
            // mission3Refit stays on it.
            if (unit->HowManyActions(cmd6Refit) > 0) {
                Command(unit, cmd6Refit);
                unit->SetAiMission(mission5Refitted);
            }
            continue;
        }
        const unsigned ammo = unit->GetCurAmmo();
        if (unit->AiCanIResupplyYN() && ammo < unit->GetModifiedMaxAmmo()) {
            if (air && !SetAirfieldFocus(unit)) continue;
            unit->SetAiMission(mission4Resupply);
            if (unit->HowManyActions(cmd7Resupply) > 0) {
                Command(unit, cmd7Resupply);
                unit->SetAiMission(mission0None);
            } else if (2 * ammo > unit->GetModifiedMaxAmmo()) {
                // A unit that cannot resupply now keeps the mission just when it is down to half
                // or less: with a maximum of 10, ammo 6 drops the mission (12 > 10) and ammo 5
                // keeps it.
                unit->SetAiMission(mission0None);
            }
        }
    }
}

// Returns 1 once strength has fallen to a threshold that depends on the hex. With a maximum
// strength of 10, a unit normally refits at 7 or less (28 <= 30), on a secondary victory hex at 5
// or less, and on a primary one at 2 or less (8 <= 10), so holders of such hexes stay longer.
signed char tfai_c::ShouldIRefitYN(unit_c* unit) const {
    int k = 0;
    // The hex status is looked up just for ground units that have no refit action at present,
    // those that could not refit at once.
    if (!unit->IsAirUnitOrTransportYN() && unit->HowManyActions(cmd6Refit) == 0) {
        vicHex_e status = vicNone;
        signed char flag = 0;
        ai::Map()->m_scenMap.GetHexStatus(unit->GetUnitLocation(), &status, &flag);
        k = status;
    }
    const unsigned s = unit->GetUnitStrength();
    const unsigned m = unit->GetMaxStrength();
    if (k == vicSecondary) return 2 * s <= m ? 1 : 0;
    if (k == vicPrimary) return 4 * s <= m ? 1 : 0;
    return 4 * s <= 3 * m ? 1 : 0;
}

// Tries the airfield search with 0, 1 and 2 as its last argument and takes the first hit. A column
// of kMapColumns means that nothing was found; after three such results the focus is untouched and
// 0 is returned.
signed char tfai_c::SetAirfieldFocus(unit_c* unit) {
    for (unsigned char passes = 0; passes < 3; ++passes) {
        const coord_t found =
            ai::PlayMap().FindClosestUseableAirfield(unit->GetUnitLocation(), unit->GetUnitSide(), passes);
        if (found.x != kMapColumns) {
            unit->SetAiFocus(found);
            return 1;
        }
    }
    return 0;
}

void tfai_c::ActivateAiUnits() {
    player_c* player = GetActivePlayerPointer();
    if (!player) return;
    // Read once before both steps, because ActivateBattleGroups may clear the player's flag and
    // the reserves must still see the same trigger.
    const signed char badTriggerYN = player->GetBadTriggeredYN();
    ActivateBattleGroups(badTriggerYN);
    ActivateReserves(badTriggerYN);
}

void tfai_c::ActivateBattleGroups(signed char badTriggerYN) {
    player_c* player = GetActivePlayerPointer();
    if (!player) return;
    scenInfo_c* scenario = ai::Scenario();
    // Activation 0 marks a group as active. A current focus that is already set is kept; a new one
    // is chosen just for a group that has none.
    auto activate = [&](unsigned short group) {
        scenario->SetBattlegroupActivation(group, static_cast<activation_e>(0));
        if (!ai::HasValue(scenario->GetBattlegroupCurFocus(group))) SelectBattlegroupFocus(group);
    };
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        const unit_c* unit = ai::UnitInSlot(player, slot);
        if (!ai::IsOnMap(unit) || unit->GetAiUnitStatus() != aiStatus3InBattleGroup) continue;
        const unsigned short group = unit->GetAiBattleGroup();
        if (!scenario->GetBattlegroupExistsYN(group) || scenario->GetBattlegroupActivation(group) == 0) continue;
        const coord_t at = unit->GetUnitLocation();
        // Waking the group sets its activation to 0, so its remaining units are skipped by the
        // test above and the group is handled once.
        if (GetGroundDistance(at) < kWakeDistance || GetAirDistance(at) < kWakeDistance) activate(group);
    }
    const short turn = ai::GameInfo()->GetGameTurn();
    const side_e own = player->GetSide();
    for (unsigned short group = 0; group < kMaxBattleGroups; ++group) {
        if (!scenario->GetBattlegroupExistsYN(group) || scenario->GetBattlegroupSide(group) != own) continue;
        // The countdown is compared as a turn number: a value of 4 is due on turn 4 and on later
        // turns.
        const bool due = scenario->GetBattlegroupCountdown(group) <= turn;
        bool wake = false;
        switch (scenario->GetBattlegroupActivation(group)) {
        case 1: wake = due; break;
        case 2: wake = badTriggerYN != 0; break;
        case 3: wake = badTriggerYN || due; break;
        default: break;  // active already, or a kind the rules do not know
        }
        if (!wake) continue;
        activate(group);
        // The player's flag is used up here, but the loop goes on with the value passed in, so one
        // trigger can wake several groups.
        if (badTriggerYN) player->SetBadTriggeredYN(0);
    }
}

void tfai_c::ActivateReserves(signed char badTriggerYN) {
    player_c* player = GetActivePlayerPointer();
    if (!player) return;
    const short turn = ai::GameInfo()->GetGameTurn();
    for (int slot = 0; slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        // Reserves off the map stay in the loop, since their turn or the trigger can release them;
        // nearness alone needs a position on the map.
        if (!unit || unit->GetAiUnitStatus() != aiStatus2Reserve) continue;
        const coord_t at = unit->GetUnitLocation();
        const bool near =
            ai::IsOnMap(unit) && (GetGroundDistance(at) < kWakeDistance || GetAirDistance(at) < kWakeDistance);
        bool release = near;
        if (!near) {
            const bool due = unit->GetTurnActivated() <= turn;
            switch (unit->GetAiActivation()) {
            case 1: release = due; break;
            case 2:
                if (badTriggerYN) {
                    release = true;
                    player->SetBadTriggeredYN(0);
                }
                break;
            case 3:
                if (due)
                    release = true;
                else if (player->GetBadTriggeredYN())
                    player->SetBadTriggeredYN(0);
                break;
            default: break;
            }
        }
        if (release) unit->SetAiUnitStatus(aiStatus1Free);
    }
}

void tfai_c::SelectBattlegroupFocus(unsigned short group) {
    scenInfo_c* scenario = ai::Scenario();
    random_c* dice = quorGetPointer_c().Random();
    coord_t chosen = ai::kNoHex;
    bool found = false;
    // Three rolls pick among focuses 0 to 2 and may hit the same one again. If they find no usable
    // hex, the scan below takes the first set focus in order; if that fails too, kNoHex is stored.
    for (int i = 0; i < 3 && !found; ++i) {
        const coord_t focus =
            scenario->GetBattlegroupFocus(group, static_cast<unsigned short>(dice->RollDice(1, 3) - 1));
        if (ai::HasValue(focus)) {
            chosen = focus;
            found = true;
        }
    }
    for (unsigned short k = 0; k < scenInfo_c::kBattleGroupFocuses && !found; ++k) {
        const coord_t focus = scenario->GetBattlegroupFocus(group, k);
        if (ai::HasValue(focus)) {
            chosen = focus;
            found = true;
        }
    }
    scenario->SetBattlegroupCurFocus(group, chosen);
}
