// After the main exchange of a real combat: the defender's retreat, loss of
// entrenchment or elimination; the kills, experience and new powers of the
// leaders involved; and the fate of a leader whose unit was destroyed.
#include "combat_c.h"
#include "entireMap_c.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"

namespace {

// Circular distance of two directions, 0..3.
int TurnBetween(int a, int b) {
    // With six directions, a difference above 3 is shorter the other way round: 5 and 0 differ by
    // 5, so 6 - 5 gives 1. Both arguments must lie in 0..5.
    const int d = a > b ? a - b : b - a;
    return d > 3 ? 6 - d : d;
}

}  // namespace

// ---- Retreat.

signed char combat_c::ForceRetreatYN() {
    // Besides answering, this sets flagRetreat on success, so it is not a free question to ask.
    // CheckForRetreat reaches it only for a defender that is still entrenched.
    const equipment_c* weapon = m_values[combatAttacker].equipment;
    const int32_t terrain = m_values[combatDefender].terrain;
    // One reason is enough. The close assault power needs both a close combat and a defender on
    // terrain 1 or 9; the other three hold on any terrain and in fire as well.
    const bool forced = (weapon && weapon->IgnoreEntrenchYN()) || Power(combatAttacker, power8Shock) ||
                        (IsClose() && Power(combatAttacker, power16CloseAssault) && (terrain == 1 || terrain == 9)) ||
                        Effect(combatAttacker, cmd15AllOutAttack);
    if (forced) m_flags |= flagRetreat;
    return forced ? 1 : 0;
}

// The result is left in m_flags and m_retreatHex. A defender that gives ground has flagRetreat and
// a hex to go to, one with nowhere to go has flagDefenderEliminated, and one that holds has
// neither but may be entrenched one level less.
void combat_c::CheckForRetreat() {
    const cardDisplay_t& attackerCard = m_values[combatAttacker].card[0];
    const cardDisplay_t& defenderCard = m_values[combatDefender].card[0];
    if (IsAmbush() || Flag(flagOverrun) || attackerCard.status != statusOnMap || defenderCard.status != statusOnMap ||
        !IsDirectFireYN())
        return;
    unit_c& a = m_units[combatAttacker];
    unit_c& d = m_units[combatDefender];
    // A unit under the retrograde command skips these tests: it falls back even with strength
    // left, and its entrenchment is not consulted. Any other defender stays as long as some
    // effective strength remains.
    if (!Effect(combatDefender, cmd28Retrograde)) {
        if (defenderCard.effectiveStrength != 0) return;
        // A fortification does not move. It is lost to a weapon that ignores entrenchment and
        // otherwise stays, its entrenchment level unchanged.
        if (ClassOf(combatDefender) == class5Fortification) {
            const equipment_c* weapon = m_values[combatAttacker].equipment;
            if (weapon && weapon->IgnoreEntrenchYN()) m_flags |= flagRetreat | flagDefenderEliminated;
            return;
        }
        // Entrenchment is spent before ground is given: level 3 drops to 2 and the unit stays,
        // while level 0 goes on to the retreat. Testing for 0 first also keeps the unsigned level
        // from wrapping round.
        if (d.GetEntrenchLevel() != 0 && !ForceRetreatYN()) {
            d.SetEntrenchLevel(static_cast<unsigned char>(d.GetEntrenchLevel() - 1));
            return;
        }
    }
    m_flags |= flagRetreat;

    const coord_t from = a.GetUnitLocation(), at = d.GetUnitLocation();
    // Swaps the retreat for elimination. flagRetreat has to go because the paths that call this do
    // not set m_retreatHex.
    auto eliminate = [this] { m_flags = static_cast<uint8_t>((m_flags & ~flagRetreat) | flagDefenderEliminated); };
    // Pursuit cuts off the retreat only from a neighbouring hex; an all-out attack does so at
    // whatever distance the fire was given.
    if ((HasClassPower(combatAttacker, classPower2Pursuit) && GetHexDistance(from, at) <= 1) ||
        Effect(combatAttacker, cmd15AllOutAttack)) {
        eliminate();
        return;
    }

    // The neighbours it may retreat to, the best terrain first, hexes next
    // to no enemy before all others.
    const quorGetPointer_c access;
    const entireMap_c* map = access.Map();
    const side_e side = d.GetUnitSide();
    const equipment_c* own = m_values[combatDefender].equipment;
    const moveMode_e mode = own ? own->GetMoveMode() : moveMode_e{};
    const groundCondition_e ground = map->m_artMap.GetFrozenYN() == 1 ? groundFrozen : groundDry;
    const signed char allTerrain = Power(combatDefender, power9AllTerrain);
    const unsigned short playerNumber = d.GetUnitPlayer().GetID();
    signed char candidates[kNumDirections];
    int count = 0;
    short best = 0;
    bool enemyFree = false;
    for (signed char dir = 0; dir < kNumDirections; ++dir) {
        coord_t hex = at;
        if (!map->GetNewHex(dir, &hex)) continue;
        if (map->IsConquerableHexYN(hex, side)) continue;
        const objectID_c exitOwner = map->m_scenMap.GetExitHex(hex);
        // Only an exit hex belonging to the defender's own player is refused; the exit of another
        // player does not rule a hex out here.
        if (exitOwner.GetType() == Player && exitOwner.GetID() == playerNumber) continue;
        if (!map->m_playMap.IsLegalRetreatHex(hex, dir, mode, ground, allTerrain)) continue;
        const bool free = map->m_playMap.CountAdjacentEnemy(hex, mediumGround, side) == 0;
        if (enemyFree && !free) continue;
        // The first enemy-free hex throws away what was collected before it, however good its
        // terrain: a score of 4 beside an enemy loses to a score of 0 without one.
        if (free && !enemyFree) {
            enemyFree = true;
            count = 0;
        }
        // River crossings score -1, below open ground at 0, so one is taken only when no other hex
        // of the same kind, enemy-free or not, is left.
        const short score = GetTerrainDefense(map->m_artMap.GetTerrainId(hex));
        // An empty list takes any score, since best may still be 0 or belong to a discarded list
        // and would wrongly turn away a -1. Equal scores are collected together: 0, 3, 1, 3 leaves
        // the two hexes with 3.
        if (count == 0 || score > best) {
            count = 0;
            best = score;
        } else if (score < best) {
            continue;
        }
        candidates[count++] = dir;
    }
    if (count == 0) {
        eliminate();
        return;
    }
    // Straight away from the attacker, the first direction on a tie.
    const int away = map->GetHexDir(from, at);
    signed char chosen = candidates[0];
    // The strict comparison keeps the earlier candidate: with away at 2, directions 1 and 3 both
    // turn by 1 and direction 1 stays.
    for (int i = 1; i < count; ++i)
        if (TurnBetween(candidates[i], away) < TurnBetween(chosen, away)) chosen = candidates[i];
    // GetNewHex steps the coordinate in place, so it starts from the defender's hex. This same
    // step already succeeded in the loop above.
    coord_t hex = at;
    map->GetNewHex(chosen, &hex);
    m_retreatHex = hex;
}

// ---- Kills, experience and powers.

void combat_c::CountKill(const unit_c* killer, combatants_e victim) const {
    // The victim's class comes from m_values, which must still describe this combat. Leader and
    // owner are credited separately, so a unit without an active leader still counts for its
    // player.
    const equipClassType_e victimClass = ClassOf(victim);
    if (leader_c* leader = killer->ActiveLeader()) leader->IncKills(victimClass);
    if (player_c* owner = killer->Owner()) {
        owner->IncKills(victimClass);
        const equipment_c* equipment = m_values[victim].equipment;
        if (equipment && equipment->IsTargetUnitYN()) owner->IncTargetUnitsKilled();
    }
}

// A leader gains a class power first and can win a special power only once it has one; with both,
// nothing is rolled. The card only displays the result, so a null card does not prevent the gain.
void combat_c::PowerRoll(const unit_c* unit, unsigned short experience, cardDisplay_t* card) const {
    leader_c* leader = unit->ActiveLeader();
    if (!leader) return;
    const quorGetPointer_c access;
    const player_c* owner = unit->Owner();
    const unsigned short playerNumber = owner ? owner->WhatPlayerAmI() : kMaxPlayers;
    const short sides =
        access.GameInfo()->GetDifficultyModifier(modifier9LeaderPowers, playerNumber) == adjustEasier ? 12 : 10;
    random_c* dice = access.Random();
    if (leader->GetClassPower() == classPower0None) {
        // Both dice must succeed: with 10 sides and 20 experience the chance is 1/10 times 20/100,
        // or 2 in 100, before RollLeaderSpecial has its say. The second die is thrown only after
        // the first succeeds, so reordering the tests changes the random sequence.
        if (dice->RollDice(1, sides) == 1 && dice->RollDice(1, 100) <= experience &&
            leader->RollLeaderSpecial(playerNumber) && card)
            card->newClassPower = leader->GetClassPower();
    } else if (leader->GetSpecialPower() == power0None) {
        // The same experience is worth half as much here: 20 points pass the second roll in 20 of
        // 200 cases.
        if (dice->RollDice(1, sides) == 1 && dice->RollDice(1, 200) <= experience &&
            leader->RollLeaderSpecial(playerNumber) && card)
            card->newSpecialPower = leader->GetSpecialPower();
    }
}

void combat_c::PrimaryExpAndLeader(unit_c* copy, combatants_e c) {
    if (copy->GetUnitStatus() == statusNone) return;
    leader_c* leader = copy->ActiveLeader();
    if (!leader) return;
    const int p = OutcomePhase();
    // m_destroyed and m_losses are indexed by the combatant that inflicted the damage, not by the
    // one that suffered it.
    if (c == combatDefender) {
        if (Flag(flagDefenderEliminated)) m_values[combatDefender].card[p].status = statusNone;
        if (m_destroyed[combatDefender][p] != 0) CountKill(copy, combatAttacker);
    } else {
        // A defender lost for want of a retreat counts as the attacker's kill and adds 10 to its
        // tally, so 3 points inflicted become 13. This must precede the kill count and the
        // experience below.
        if (Flag(flagDefenderEliminated)) {
            m_destroyed[combatAttacker][p] = 1;
            m_losses[combatAttacker][p] = static_cast<int16_t>(m_losses[combatAttacker][p] + 10);
        }
        if (m_destroyed[combatAttacker][p] != 0) CountKill(copy, combatDefender);
    }
    if (copy->GetAiUnitStatus() == aiStatus3InBattleGroup)
        quorGetPointer_c().ScenInfo()->SetBattlegroupMoveTogetherYN(copy->GetAiBattleGroup(), 0);

    // New powers are shown on the unit's card of the first row it fired in,
    // or else of the first row that shows it.
    const int after = c == combatAttacker ? result_t::attackerAfter : result_t::otherAfter;
    cardDisplay_t* card = nullptr;
    for (short i = 0; i < m_resultCount && !card; ++i) {
        const resultRecord_t& row = m_results[i];
        if (row.shooter == c || row.mutualYN) card = &m_results[i].phase[p].card[after];
    }
    // The other side's slot can also show a third party, so this second search compares unit IDs.
    for (short i = 0; i < m_resultCount && !card; ++i)
        if (m_results[i].phase[p].card[after].unitID == copy->GetUnitUnit()) card = &m_results[i].phase[p].card[after];
    if (!card) return;

    const int gained = m_losses[c][p];
    // Kills are already counted by now; these conditions withhold only experience and powers.
    // Refusing gained <= 0 also protects the cast, which would turn -1 into 65535.
    if (ClassOf(c) == class5Fortification || !copy->DoesUnitAndLeaderMatchClassYN(class0None) || gained <= 0) return;
    leader->AddExperience(static_cast<unsigned short>(gained));
    PowerRoll(copy, static_cast<unsigned short>(gained), card);
}

void combat_c::SupportExpAndLeader(unit_c* supporter) {
    leader_c* leader = supporter->ActiveLeader();
    if (!leader) return;
    // Support is read from phase 0 alone, and its victim is the attacker.
    if (m_destroyed[combatThirdParty][0] != 0) CountKill(supporter, combatAttacker);
    const int gained = m_losses[combatThirdParty][0];
    if (ClassOf(combatThirdParty) == class5Fortification || !supporter->DoesUnitAndLeaderMatchClassYN(class0None) ||
        gained <= 0)
        return;
    leader->AddExperience(static_cast<unsigned short>(gained));
    // The card is taken from the last row, so at least one row must exist and the supporter's shot
    // must be the latest recorded.
    PowerRoll(supporter, static_cast<unsigned short>(gained),
              &m_results[m_resultCount - 1].phase[0].card[result_t::otherAfter]);
}

// ---- Leader fates.

void combat_c::RecordLeaderStatus() {
    const int p = OutcomePhase();
    // Indexed by attacker and defender. A unit may appear destroyed in several rows, but its
    // leader's fate is rolled once and shown on the first of them.
    bool decided[2] = {false, false};
    for (short i = 0; i < m_resultCount; ++i) {
        resultRecord_t& row = m_results[i];
        result_t& r = row.phase[p];
        auto look = [&](combatants_e c) {
            cardDisplay_t& after = r.card[c == combatAttacker ? result_t::attackerAfter : result_t::otherAfter];
            const bool eliminated = c == combatDefender && Flag(flagDefenderEliminated);
            if (after.status != statusNone && !eliminated) return;
            unit_c& unit = m_units[c];
            if (!decided[c] && unit.ActiveLeader()) {
                decided[c] = true;
                // Read before KillOrWoundLeader, so that whatever the call does to the leader
                // cannot alter the answer.
                const bool spared = unit.HasLeaderSpecialPowerYN(power32Survivor) != 0;
                if (unit.KillOrWoundLeader())
                    after.leaderKilled = 1;
                else if (spared)
                    after.leaderSpared = 1;
                else
                    after.leaderWounded = 1;
            }
            // Unlike the leader's fate, these marks go on each row in which the defender is lost.
            if (c == combatDefender) {
                if (eliminated) after.eliminatedWithoutRetreat = 1;
                if (Flag(flagOverrun)) r.card[result_t::attackerAfter].overrunSucceeded = 1;
            }
        };
        if (row.mutualYN) {
            look(combatAttacker);
            look(combatDefender);
        } else {
            // A one-sided row is checked for its target: the attacker shoots at the defender, and
            // a defender or third party shoots at the attacker.
            look(row.shooter == combatAttacker ? combatDefender : combatAttacker);
        }
    }
}
