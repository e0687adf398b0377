// One unit shooting at another: shots, hits, kills and suppression, which
// equipment elements are damaged, and the result row that records it. An
// estimate, and always the overrun outcome (phase 1), uses expected values
// instead of dice.
#include "combat_c.h"
#include "hexGeometry.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"

namespace {

// The largest element number the damaged-attribute word can mark.
constexpr int kElementBits = 16;

// The card as a result row shows it: the unit's entrenchment, and the marks
// of this exchange cleared.
cardDisplay_t RowCard(const cardDisplay_t& card, const unit_c* unit) {
    cardDisplay_t shown = card;
    // Read from the unit and not from the card, so a level that GetEffectiveEntrench has just set
    // to 0 already shows as 0 in the row.
    shown.entrenchLevel = unit->GetEntrenchLevel();
    shown.suppressed = 0;
    shown.damageLevel = 0;
    shown.leaderKilled = shown.leaderWounded = shown.overrunSucceeded = shown.eliminatedWithoutRetreat =
        shown.leaderSpared = 0;
    shown.newSpecialPower = power0None;
    shown.newClassPower = classPower0None;
    return shown;
}

int AtLeast(int value, int floor) { return value < floor ? floor : value; }

// The elements of a target's equipment: the two attribute counts, and which
// elements work under a damaged-attribute word.
struct elements_t {
    // Elements are numbered with the moving ones first: 0 to a0 - 1 move, a0 to n - 1 fire. With 3
    // moving and 2 firing elements a0 is 3 and n is 5. Missing equipment gives 0 for both.
    int a0, n;
    // Working moving and working firing elements; Damage keeps them in step with the bits.
    int working0, working1;

    elements_t(const equipment_c* equipment, unsigned short bits)
        : a0(equipment ? equipment->GetAttribute(attribMove) : 0),
          n(a0 + (equipment ? equipment->GetAttribute(attribFire) : 0)),
          working0(0),
          working1(0) {
        for (int i = 0; i < n; ++i)
            if (Works(bits, i)) ++(i < a0 ? working0 : working1);
    }
    int Working() const { return working0 + working1; }
    // An element beyond the word's 16 bits cannot be marked and always works.
    static bool Works(unsigned short bits, int i) { return i >= kElementBits || !((bits >> i) & 1u); }
    // The caller must pass an element that still works and is below kElementBits. Damaging one
    // twice would lower the count again without a new mark.
    void Damage(unsigned short* bits, int i) {
        *bits = static_cast<unsigned short>(*bits | (1u << i));
        --(i < a0 ? working0 : working1);
    }
};

}  // namespace

// ---- The exchange.

signed char combat_c::GetCombatResults(combatants_e s, combatants_e t, unit_c* shooter, unit_c* target) {
    // Computes one side's fire and records it as the next row, returning 1 if at least one phase
    // had shots. It does not touch the target's cards: the caller passes the row to ApplyResults,
    // which lets simultaneous fire start from the same state. With the rows used up nobody fires.
    if (m_resultCount >= kMaxResults) return 0;
    const unsigned char level = target->WhatLevelIsUnitLeader();
    // The target leader's tier protects equipment elements, not strength: tier 1 turns aside about
    // a third of the strikes, tier 2 about two thirds.
    const unsigned char tier = level >= 9 ? 2 : (level >= 3 ? 1 : 0);
    // Must come before the row cards are built, since it may remove the target's entrenchment.
    const short e = GetEffectiveEntrench(s, t, shooter, target);
    short diff = GetCombatDiff(s, t, shooter, target);
    const forcedResult_e shooterForced = WhatIsForcedResult(s), targetForced = WhatIsForcedResult(t);
    // The shift applies only above 0, so the -1 of a shooter without an attack value still means
    // that it cannot fire. Lowered to 0 the shooter still fires, but no roll can hit.
    if (shooterForced == forcedShifted && diff > 0)
        diff = static_cast<short>(diff + 6);
    else if (targetForced == forcedShifted && diff > 0)
        diff = static_cast<short>(AtLeast(diff - 6, 0));
    const short killChance = GetCombatKillChance(s, t, shooter, target, e);
    const short suppressChance = GetCombatSuppressChance(s, t, shooter, target);
    // The third party's slot describes one shooter's fire alone, so it starts from zero with each
    // exchange. The other two combatants add up over the whole combat.
    if (s == combatThirdParty)
        for (int p = 0; p < 2; ++p) m_losses[s][p] = m_destroyed[s][p] = 0;

    // Filled in place beyond the counted rows. It becomes part of the result only when the count
    // is raised at the end.
    resultRecord_t& row = m_results[m_resultCount];
    row.shooter = s;
    row.mutualYN = 0;
    // The attacker's cards always stand in the attacker half and the opponent's in the other,
    // whoever shoots. Adding 1 turns a before index into the matching after index.
    const int shooterHalf = s == combatAttacker ? result_t::attackerBefore : result_t::otherBefore;
    const int targetHalf = s == combatAttacker ? result_t::otherBefore : result_t::attackerBefore;
    const bool luckyAttacker = Power(combatAttacker, power27Lucky) && (s == combatAttacker || t == combatAttacker);
    bool fired = false;

    for (int p = 0; p < 2; ++p) {
        if (p == 1 && !Flag(flagOverrun)) break;
        result_t& r = row.phase[p];
        r.card[shooterHalf] = r.card[shooterHalf + 1] = RowCard(m_values[s].card[p], shooter);
        const cardDisplay_t before = RowCard(m_values[t].card[p], target);
        r.card[targetHalf] = r.card[targetHalf + 1] = before;
        // A unit gone in this phase's outcome neither shoots nor is shot at. The after-cards then
        // stay equal to the before-cards.
        if (before.status != statusOnMap || r.card[shooterHalf].status != statusOnMap || diff < 0) continue;
        const short shots = GetNumShots(s, t, shooter, target, static_cast<short>(p));
        if (shots == 0) continue;
        fired = true;

        short hits = GetNumHits(shooter, target, s, t, static_cast<short>(p), shots, diff);
        // Rounds to the nearest kill: 3 hits at 60 percent give 230 / 100 = 2, and 4 hits give 290
        // / 100 = 2.
        short kills = static_cast<short>((hits * killChance + 50) / 100);
        if (shooterForced == forcedAlwaysWins || targetForced == forcedAlwaysLoses) hits = kills = before.strength;
        // Runs after the line above and so wins if both conditions hold.
        if (targetForced == forcedAlwaysWins || shooterForced == forcedAlwaysLoses) hits = kills = 0;

        const int strengthBefore = before.strength;
        short working = 0;
        unsigned short bits;
        if (IsEstimate() || p == 1) {
            bits = EstHurtAttributes(t, e, &kills, before.damagedAttributes, &working, tier);
            // A target without a working element loses all its strength, whatever the number of
            // kills was.
            if (working == 0) kills = static_cast<short>(strengthBefore);
        } else {
            // The expected outcome needs its own copy of the kills, because HurtAttributes lowers
            // the original for hits the entrenchment absorbs.
            short luckyKills = kills, luckyWorking = 0;
            const unsigned short luckyBits =
                luckyAttacker ? EstHurtAttributes(t, e, &luckyKills, before.damagedAttributes, &luckyWorking, tier) : 0;
            bits = HurtAttributes(t, e, &kills, before.damagedAttributes, &working, tier);
            if (working == 0) kills = static_cast<short>(strengthBefore);
            if (luckyAttacker) {
                if (luckyWorking == 0) luckyKills = static_cast<short>(strengthBefore);
                // The attacker keeps whichever outcome favours it.
                const bool better = s == combatAttacker
                                        ? (luckyKills > kills || (luckyKills == kills && luckyWorking < working))
                                        : (luckyKills < kills || (luckyKills == kills && luckyWorking > working));
                if (better) {
                    kills = luckyKills;
                    working = luckyWorking;
                    bits = luckyBits;
                }
            }
        }

        // Kills may just have been raised to the full strength, so this keeps the hits left for
        // suppression from going negative.
        if (hits < kills) hits = kills;
        // Only hits that did not kill can suppress: 6 hits with 4 kills at 150 percent give (300 +
        // 50) / 100 = 3.
        int sup = ((hits - kills) * suppressChance + 50) / 100;
        cardDisplay_t after = before;
        int strength = strengthBefore, effective = before.effectiveStrength, suppression;
        if (kills > strength) {
            kills = static_cast<short>(strength);
            strength = effective = sup = suppression = 0;
        } else {
            strength -= kills;
            effective = AtLeast(effective - kills, 0);
            // Suppression lowers the effective strength for the rest of this combat even when it
            // is not lasting.
            effective = AtLeast(effective - sup, 0);
            // Lasting suppression comes from artillery and bombers, and from
            // leaders who know how to pin a unit down.
            const equipClassType_e targetClass = ClassOf(t), shooterClass = ClassOf(s);
            const bool lasting =
                Power(s, power24Suppressor) || (targetClass != class8Fighter && targetClass != class9Bomber &&
                                                (shooterClass == class9Bomber || shooterClass == class6Artillery));
            // Cleared only after the effective strength was reduced, so passing suppression
            // weakens the target now but is not added to the suppression written back to the unit.
            if (!lasting) sup = 0;
            after.suppressed = sup != 0 ? 1 : 0;
            suppression = before.suppression + sup;
            // A unit cannot have more suppressed strength than it has strength left.
            if (suppression > strength) suppression = strength;
        }

        if (kills != 0) {
            // A single expected loss of the attacker rules out the overrun. With the flag gone,
            // ApplyResults leaves card 1 alone.
            if (p == 1 && t == combatAttacker) m_flags &= static_cast<uint8_t>(~flagOverrun);
            const int maxStrength = before.maxStrength;
            // With a maximum strength of 10 the limits are 3 and 6: 1 or 2 kills give level 1, 3
            // to 5 give level 2, and 6 or more give level 3. A target type of 0 doubles the level.
            int damage = kills < maxStrength / 3 ? 1 : (kills >= 2 * maxStrength / 3 ? 3 : 2);
            if (!before.targetType) damage *= 2;
            after.damageLevel = static_cast<uint8_t>(damage);
        }

        after.effectiveStrength = static_cast<int16_t>(effective);
        after.strength = static_cast<uint8_t>(strength);
        after.suppression = static_cast<uint8_t>(suppression);
        after.damagedAttributes = bits;
        // Only the attacker's uses are counted afresh here; another target keeps the figures its
        // card came with.
        if (t == combatAttacker) {
            after.attribute0Used = AttributeUsesThisTurn(target, attribMove);
            after.attribute1Used = AttributeUsesThisTurn(target, attribFire);
        }
        after.attribute0Damaged = target->GetNumDamagedAttributeCombat(bits, attribMove);
        after.attribute1Damaged = target->GetNumDamagedAttributeCombat(bits, attribFire);
        // Elements already used this turn are not available either, and the count stops at 0 if
        // more were used than still work.
        after.attribute0Okay = static_cast<uint8_t>(
            AtLeast(target->GetNumOkayAttributeCombat(bits, attribMove) - after.attribute0Used, 0));
        after.attribute1Okay = static_cast<uint8_t>(
            AtLeast(target->GetNumOkayAttributeCombat(bits, attribFire) - after.attribute1Used, 0));
        // Either cause is enough: no working element or no strength left. All strength figures are
        // cleared so that no reader takes the unit for a living one.
        const bool destroyed = working == 0 || strength == 0;
        if (destroyed) {
            after.status = statusNone;
            after.strength = 0;
            after.effectiveStrength = 0;
            after.suppression = 0;
        }
        r.card[targetHalf + 1] = after;

        // Destroying the unit adds 10 to the loss, so 4 kills that finish it count as 14.
        const short loss = static_cast<short>(kills + (destroyed ? 10 : 0));
        if (s == combatThirdParty) {
            m_losses[s][p] = loss;
            m_destroyed[s][p] = destroyed ? 1 : 0;
        } else {
            m_losses[s][p] = static_cast<int16_t>(m_losses[s][p] + loss);
            if (destroyed) ++m_destroyed[s][p];
        }
        // The same loss is booked for shooter and target, so a main combatant's total holds what
        // it inflicted and what it suffered.
        if (t != combatThirdParty) m_losses[t][p] = static_cast<int16_t>(m_losses[t][p] + loss);
    }
    if (fired) ++m_resultCount;
    return fired ? 1 : 0;
}

// Makes a recorded after-card the combatant's current state, which later fire starts from. A row
// that was not counted is ignored.
void combat_c::ApplyResults(combatants_e c, short row) {
    if (row < 0 || row >= m_resultCount) return;
    const int after = c == combatAttacker ? result_t::attackerAfter : result_t::otherAfter;
    m_values[c].card[0] = m_results[row].phase[0].card[after];
    // Without the overrun flag phase 1 of the row was not computed or no longer matters, so its
    // card must not be taken.
    if (Flag(flagOverrun)) m_values[c].card[1] = m_results[row].phase[1].card[after];
}

// Looks at the attacker alone and is more than a question: when the battle is over it also
// withdraws the overrun flag. If an overrun is still possible, both outcomes must have stopped the
// attacker.
signed char combat_c::IsBattleOverYN() {
    const cardDisplay_t& now = m_values[combatAttacker].card[0];
    const cardDisplay_t& overrun = m_values[combatAttacker].card[1];
    const bool withOverrun = Flag(flagOverrun);
    bool over;
    if (now.status == statusNone && (!withOverrun || overrun.status == statusNone))
        over = true;
    else if (IsAmbush() || IsTransportFlight())
        over = false;
    else
        over = now.effectiveStrength == 0 && (!withOverrun || overrun.effectiveStrength == 0);
    if (over) m_flags &= static_cast<uint8_t>(~flagOverrun);
    return over ? 1 : 0;
}

// ---- The numbers of one exchange.

short combat_c::GetEffectiveEntrench(combatants_e s, combatants_e t, const unit_c*, unit_c* target) {
    // A fortification counts as level 4 whatever its own entrenchment.
    short e = ClassOf(t) == class5Fortification ? 4 : target->GetEntrenchLevel();
    if (s == combatAttacker && Effect(s, cmd32Bombard)) {
        e = 0;
        // A real bombardment removes the entrenchment from the target itself. In the main exchange
        // that is the combat's copy, so the loss reaches the table with the write-back.
        if (!IsEstimate()) target->SetEntrenchLevel(0);
    }
    if (IsClose()) {
        const equipment_c* own = m_values[s].equipment;
        if (own && own->IgnoreEntrenchYN()) e = 0;
        const int32_t terrain = m_values[t].terrain;
        // In close combat the power cancels the entrenchment only on terrain values 1 and 9, read
        // from the target's side.
        if ((terrain == 1 || terrain == 9) && Power(s, power16CloseAssault)) e = 0;
    }
    return e;
}

// Gives the number a twenty-sided roll must not exceed to hit, or -1 if the shooter has no attack
// value.
short combat_c::GetCombatDiff(combatants_e s, combatants_e t, const unit_c*, const unit_c*) const {
    int a, d;
    if (s == combatThirdParty) {
        a = m_values[s].attack;
        // Third-party fire is always measured against the attacker's separate defence value,
        // whatever target was passed.
        d = m_values[combatAttacker].defenseThird;
    } else if (IsClose()) {
        a = m_values[s].closeAttack;
        d = m_values[t].closeDefense;
    } else {
        a = m_values[s].attack;
        d = m_values[t].defense;
    }
    if (a == 0) return -1;
    int x = a - d;
    // An advantage beyond 4 counts half: attack 12 against defence 4 gives 8, which becomes 6 and
    // then 16 after the base of 10. The limits 1 and 19 leave every unshifted roll a chance to hit
    // and to miss.
    if (x > 4) x = (x - 4) / 2 + 4;
    x += 10;
    return static_cast<short>(x < 1 ? 1 : (x > 19 ? 19 : x));
}

short combat_c::GetCombatKillChance(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c*,
                                    short effectiveEntrench) const {
    int chance = 60;
    // Mounted artillery is treated like any other unit and keeps the base of 60.
    if (ClassOf(s) == class6Artillery && !shooter->GetUnitInfo(infoMounted)) {
        // Artillery kills less the deeper its target is dug in.
        const equipment_c* theirs = m_values[t].equipment;
        const bool soft = !theirs || theirs->GetDefenseType() == targetSoft;
        // At entrenchment 2 a soft target has cover 55 and the chance becomes 45 * 60 / 100 = 27;
        // any other has cover 70 and the chance becomes 18. The cap keeps the chance from falling
        // below 0.
        int cover = soft ? 15 * effectiveEntrench + 25 : 10 * effectiveEntrench + 50;
        if (cover > 100) cover = 100;
        chance = (100 - cover) * 60 / 100;
    }
    // The bonus comes before the divisions, so with all three the base chance goes from 60 to 90,
    // 45 and 15.
    if (Power(s, power17Deadly)) chance += 30;
    if (Power(t, power5HardToKill)) chance /= 2;
    if (Effect(t, cmd27ProbeAttack)) chance /= 3;
    return static_cast<short>(chance);
}

short combat_c::GetCombatSuppressChance(combatants_e s, combatants_e t, const unit_c*, const unit_c*) const {
    int chance = 100;
    if (s == combatAttacker) {
        // The two bonuses multiply: 150 percent doubled is 300, three points of suppression for
        // each hit that did not kill.
        if (Power(s, power8Shock)) chance = 150;
        if (Effect(s, cmd31SaturationAttack)) chance *= 2;
    }
    // Overrides everything above, so an attacker in an all-out attack cannot be suppressed.
    if (t == combatAttacker && Effect(t, cmd15AllOutAttack)) chance = 0;
    return static_cast<short>(chance);
}

// Turns effective strength into shots through a chain of integer steps, so their order affects the
// rounding. A result of 0 means the unit cannot fire; one that can has at least 1 shot.
short combat_c::GetNumShots(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target,
                            short phase) const {
    int v = m_values[s].card[phase].effectiveStrength;
    if (v <= 0) return 0;
    const unsigned char level = shooter->WhatLevelIsUnitLeader();
    if (level >= 7) v += 2;
    if (ClassOf(t) == class5Fortification && Effect(s, cmd45BunkerKill)) v *= 2;
    if (!Power(s, power22Tireless)) {
        // A unit tires with each combat of the turn; a seasoned leader less so.
        int c = shooter->GetNumberOfCombats();
        if (c > 0 && level >= 5) --c;
        // Each earlier combat costs a quarter, down to one quarter: strength 10 after two combats
        // gives (2 * 10 + 2) / 4 = 5, and after three or more it gives 3. From level 5 the leader
        // makes one combat not count.
        v = (AtLeast(4 - c, 1) * v + 2) / 4;
    }
    const bool airInvolved = IsAir(s) || IsAir(t);
    const skyCondition_e sky = quorGetPointer_c().ScenInfo()->GetSky();
    // If aircraft are involved, an all-weather shooter loses half only in a sky worse than broken.
    // Any other shooter already loses half in a sky that is merely not clear, and cannot fire in a
    // worse one.
    if (sky != skyClear && airInvolved) {
        if (HasClassPower(s, classPower8AllWeather)) {
            if (sky > skyBroken) v /= 2;
        } else {
            if (sky > skyBroken) return 0;
            v /= 2;
        }
    }
    if (s == combatAttacker && ClassOf(s) == class7AntiAir && IsAir(t) && shooter->CommandGivenYN(cmd1Move)) v /= 2;
    // Direct ground fire beyond the adjacent hex is halved. The longer range power lifts this, but
    // not for equipment whose own range is 1.
    if (!airInvolved && ClassOf(s) != class6Artillery && !IsClose() &&
        GetHexDistance(shooter->GetUnitLocation(), target->GetUnitLocation()) > 1) {
        const equipment_c* own = m_values[s].equipment;
        const bool longReach = Power(s, power26LongerRange) && own && own->GetFiringRange() != 1;
        if (!longReach) v /= 2;
    }
    if (Effect(s, cmd27ProbeAttack)) v /= 2;
    return static_cast<short>(AtLeast(v, 1));
}

short combat_c::GetNumHits(const unit_c*, const unit_c*, combatants_e s, combatants_e t, short phase, short shots,
                           short diff) const {
    // Expected hits, rounded to the nearest: 10 shots at 13 give 140 / 20 = 7.
    const short expected = static_cast<short>((shots * diff + 10) / 20);
    if (IsEstimate() || phase == 1) return expected;
    random_c* dice = quorGetPointer_c().Random();
    short hits = 0;
    for (short i = 0; i < shots; ++i)
        if (dice->RollDice(1, 20) <= diff) ++hits;
    // For a lucky attacker the expected number is the least it scores and the most it suffers.
    if (Power(combatAttacker, power27Lucky)) {
        if (s == combatAttacker && hits < expected) hits = expected;
        if (t == combatAttacker && hits > expected) hits = expected;
    }
    return hits;
}

// ---- Attribute damage.

unsigned short combat_c::HurtAttributes(combatants_e t, short effectiveEntrench, short* kills, unsigned short bits,
                                        short* workingOut, unsigned char tier) const {
    elements_t el(m_values[t].equipment, bits);
    *workingOut = static_cast<short>(el.Working());
    // With nothing working every mark is returned set, and the 0 in workingOut tells the caller
    // that the unit is lost.
    if (el.Working() == 0) return 0xFFFF;
    if (*kills == 0) return bits;
    random_c* dice = quorGetPointer_c().Random();
    // Fixed before the loop, because absorbed hits lower the kill count while it runs.
    const short rolls = *kills;
    for (short k = 0; k < rolls; ++k) {
        // Entrenchment adds faces to the die: with 6 elements and level 2 the result runs from 0
        // to 7, and 6 and 7 are absorbed.
        const int r = dice->RollDice(1, static_cast<short>(el.n + effectiveEntrench)) - 1;
        const int save = dice->RollDice(1, 3);
        if (r >= el.n) {
            --*kills;  // the entrenchment took the hit
            continue;
        }
        // The kill still costs strength in all these cases; only the element is spared. The last
        // working element is never damaged, so a unit that comes in with one cannot lose it here.
        if (save <= tier || !elements_t::Works(bits, r) || el.Working() <= 1 || r >= kElementBits) continue;
        int element = r;
        if (r < el.a0 && el.working0 == 1 && el.working1 > 0) {
            // The last moving element is spared while fire elements work.
            for (element = el.a0; element < el.n && !elements_t::Works(bits, element); ++element) {
            }
            // The first working fire element may lie beyond the word, where it cannot be marked.
            if (element >= kElementBits) continue;
        }
        el.Damage(&bits, element);
    }
    *workingOut = static_cast<short>(el.Working());
    return bits;
}

unsigned short combat_c::EstHurtAttributes(combatants_e t, short effectiveEntrench, short* kills, unsigned short bits,
                                           short* workingOut, unsigned char tier) const {
    elements_t el(m_values[t].equipment, bits);
    // With 4 kills, 6 elements and level 2 the entrenchment saves (8 + 4) / 8 = 1, leaving 3
    // kills.
    const int n = el.n, e = effectiveEntrench;
    // Equipment without elements has nothing to save a kill with.
    const int saved = n + e > 0 ? (*kills * e + (n + e) / 2) / (n + e) : 0;
    *kills = static_cast<short>(*kills - saved);
    // A separate count, so the leader's protection reduces the element strikes but not the kills
    // returned to the caller.
    int m = *kills;
    if (tier == 1) m = 2 * m / 3;
    if (tier == 2) m = m / 3;
    *workingOut = static_cast<short>(el.Working());
    if (el.Working() == 0) return 0xFFFF;
    if (m <= 0) return bits;

    // Expected element hits: each kill strikes working elements in
    // proportion, and one element always survives.
    int accumulator = n / 2, hits = 0, working = el.Working();
    for (int i = 0; i < m; ++i) {
        accumulator += working;
        if (accumulator >= n && working > 1) {
            ++hits;
            --working;
            accumulator -= n;
        }
    }
    int d0, d1;
    if (el.working1 == 0) {
        d0 = hits < el.working0 ? hits : el.working0;
        d1 = 0;
    } else {
        // Hits are shared by the number of working elements: 4 moving, 2 firing and 3 hits give 1
        // to the firing and 2 to the moving ones.
        d1 = el.working1 * hits / (el.working0 + el.working1);
        if (d1 > el.working1) d1 = el.working1;
        d0 = hits - d1;
        if (d0 > el.working0) d0 = el.working0;
        // Spares the last moving element while a fire element can take the hit instead. With 1
        // moving, 3 firing and 1 hit the shares change from 1 and 0 to 0 and 1.
        if (d0 == el.working0 && d0 != 0 && d1 < el.working1) {
            --d0;
            ++d1;
        }
    }
    // Marks are set from the highest element down, so equal input always gives equal bits.
    // Elements beyond the word are passed over, and a share they would have taken may remain
    // unused.
    for (int i = n - 1; i >= el.a0 && d1 > 0; --i)
        if (i < kElementBits && elements_t::Works(bits, i)) {
            el.Damage(&bits, i);
            --d1;
        }
    for (int i = el.a0 - 1; i >= 0 && d0 > 0; --i)
        if (i < kElementBits && elements_t::Works(bits, i)) {
            el.Damage(&bits, i);
            --d0;
        }
    *workingOut = static_cast<short>(el.Working());
    return bits;
}
