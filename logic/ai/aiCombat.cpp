// The opponent's combat phase. Every attack it considers is judged by the
// combat's own estimate, scored by the expected losses of both sides; the
// best legal target above a threshold is attacked for real. Support fire is
// called in first, and a unit with no target in range may first move to the
// hex from which the best target can be hit.
#include <initializer_list>

#include "aiCommon.h"
#include "combat_c.h"
#include "tfai_c.h"
#include "unit_c.h"

namespace {

// Support fire is called in again while it destroys the chosen target; the
// targets on the map bound how often.
constexpr int kMaxSupportRounds = kMaxUnits;
// Lowest score that still counts as a usable attack, whatever minimum the caller gives: a bomber's
// target must reach it, and a planned move is dropped when its best score lies below it.
constexpr short kAcceptAll = -999;

combat_c* Combat() { return quorGetPointer_c().Combat(); }

short TerrainDefense(coord_t hex) { return combat_c::GetTerrainDefense(ai::Map()->m_artMap.GetTerrainId(hex)); }

// A unit's state before an estimate.
struct before_t {
    // The attribute pair adds move and fire together: working is what the unit still has, total is
    // what its equipment gives. Without equipment total is 0, which makes Loss leave out the
    // attribute term.
    int strength, suppression, maxStrength, working, total;
};

before_t Before(const unit_c* unit) {
    const equipment_c* equipment = unit->Equipment();
    return before_t{unit->GetUnitStrength(), unit->GetUnitSuppression(), unit->GetMaxStrength(),
                    unit->GetNumOkayAttribute(attribMove) + unit->GetNumOkayAttribute(attribFire),
                    equipment ? equipment->GetAttribute(attribMove) + equipment->GetAttribute(attribFire) : 0};
}

// The expected loss of a unit in percent points of strength, working
// attributes and suppression. A term whose divisor is 0 counts nothing.
unsigned short Loss(const unit_c* unit, const before_t& b, const cardDisplay_t* card) {
    // The card holds the state after the fight and b the state before it. With maximum strength
    // 10, strength 8 to 5 gives 30, working attributes 6 to 4 of 6 give 33, and suppression 0 to 2
    // gives 10, so the loss is 73.
    if (!card) return 0;
    const int strength = card->strength;
    const int working = unit->GetNumOkayAttributeCombat(card->damagedAttributes, attribMove) +
                        unit->GetNumOkayAttributeCombat(card->damagedAttributes, attribFire);
    int loss = 0;
    // A destroyed unit counts a flat 100 however weak it was before, so finishing off a unit with
    // 1 strength left scores as much here as destroying a full one.
    if (strength == 0)
        loss += 100;
    else if (b.maxStrength > 0)
        loss += (b.strength - strength) * 100 / b.maxStrength;
    if (b.total > 0) loss += (b.working - working) * 100 / b.total;
    if (b.maxStrength > 0) loss += (card->suppression - b.suppression) * 50 / b.maxStrength;
    return static_cast<unsigned short>(loss);
}

// A unit that is no longer on the map counts as destroyed, so the pointer itself must stay usable
// after the fight.
bool IsDestroyed(const unit_c* unit) { return !ai::IsOnMap(unit); }

}  // namespace

// The order matters because the phases draw on the same actions and combat counts. Ground units
// without a combat go first, in place and then with a move, before those with one combat get their
// turn. Bombers come last, so they remain available as support fire until then. Each phase can end
// the game, hence the check after every one.
void tfai_c::DoCombatStuff() {
    DoAntiAirCombat();
    if (Over()) return;
    DoProbeAttacks();
    if (Over()) return;
    DoADAvsGround();
    if (Over()) return;
    DoPremoveCombat(0);
    if (Over()) return;
    DoMoveAndShootCombat(0);
    if (Over()) return;
    DoPremoveCombat(1);
    if (Over()) return;
    DoMoveAndShootCombat(1);
    if (Over()) return;
    DoBomberMoveAndShootCombat();
}

// ---- Scoring and targets.

short tfai_c::EvaluateAttack(unit_c* attacker, unit_c* defender, coord_t hex) {
    // Both states are read before the estimate runs, since Loss measures the outcome cards against
    // them. The last argument of Fight selects the mode: 1 estimates, 0 fights for real. An
    // estimate that fails means the attack is not possible and yields kRejected.
    const before_t a = Before(attacker);
    const before_t d = Before(defender);
    if (!Fight(attacker, defender, 1)) return kRejected;
    const combat_c* combat = Combat();
    const int phase = combat->OutcomePhase();
    int cost = Loss(attacker, a, combat->GetCombatCard(combatAttacker, phase));
    int gain = Loss(defender, d, combat->GetCombatCard(combatDefender, phase));
    const player_c* owner = attacker->Owner();
    const bool attacking = owner && owner->GetStanceAttackYN();
    // The factors compound in integer steps. With cost 40 and gain 60 against artillery, no
    // important hex involved, an attacking player gets 60 to 75 to 100, less 40, a score of 60. A
    // player not attacking gets gain 80 less cost 48, a score of 32.
    if (IsThisAnImportantHexYN(hex)) cost = cost * 3 / 2;
    if (!attacking) cost = cost * 6 / 5;
    if (IsThisAnImportantHexYN(defender->GetUnitLocation())) gain = gain * 3 / 2;
    if (attacking) gain = gain * 5 / 4;
    switch (ai::ClassOf(defender)) {
    case class9Bomber: gain = gain * 5 / 4; break;
    case class3Recon:
    case class6Artillery:
    case class8Fighter: gain = gain * 4 / 3; break;
    default: break;
    }
    const int score = gain - cost;
    // Scaled losses can exceed the range of a short, so the score is clamped before the cast;
    // otherwise a very large gain could wrap to a negative score.
    return static_cast<short>(score < -32768 ? -32768 : (score > 32767 ? 32767 : score));
}

signed char tfai_c::IsBomberTargetYN(const unit_c* unit, side_e side) const {
    return (ai::IsEnemy(unit, side) && !unit->IsAirUnitYN() && !unit->IsUnitHiddenYN()) ? 1 : 0;
}

// Range is measured from the unit's current location, which MoveToBestTarget changes for its
// trials, while hex serves only to weigh the attacker's cost. Without a target the id is empty and
// *score stays kRejected; score may be null.
objectID_c tfai_c::FindBestTarget(unit_c* unit, coord_t hex, short minimum, short* score, signed char airOnlyYN) {
    short best = kRejected;
    unit_c* chosen = nullptr;
    const side_e side = unit->GetUnitSide();
    const coord_t at = unit->GetUnitLocation();
    if (ai::ClassOf(unit) != class9Bomber) {
        for (int i = 0; i < kMaxUnits; ++i) {
            unit_c* target = ai::UnitOfGame(i);
            if (!ai::IsEnemy(target, side)) continue;
            const bool air = target->IsAirUnitOrTransportYN() != 0;
            if (airOnlyYN && !air) continue;
            // The range depends on the target: one that is an air unit or transport is measured
            // against the air range, all others against the ground range.
            if (ai::Distance(at, target->GetUnitLocation()) > unit->GetEquipFireRange(air ? mediumAir : mediumGround))
                continue;
            const short s = EvaluateAttack(unit, target, hex);
            // The strict comparison keeps the target with the lower unit index when two score the
            // same.
            if (s > best && s >= minimum) {
                best = s;
                chosen = target;
            }
        }
    } else {
        // A bomber attacks only what lies beneath it, so the single candidate is the ground unit
        // in its own hex. No range is tested and airOnlyYN has no effect here.
        unit_c* target = ai::UnitAt(at, mediumGround);
        if (IsBomberTargetYN(target, side)) {
            const short s = EvaluateAttack(unit, target, hex);
            if (s >= kAcceptAll && s >= minimum) {
                best = s;
                chosen = target;
            }
        }
    }
    if (score) *score = best;
    return chosen ? chosen->GetUnitUnit() : objectID_c();
}

// Expects the caller to have saved the unit's trial state and applied its preparations. The hexes
// are scored with those in force, then they are undone whether or not a move follows. Returns 1
// when a hex was chosen and the unit is still on the map after moving.
signed char tfai_c::MoveToBestTarget(unit_c* unit, short minimum, commandStuff_t* saved, signed char airOnlyYN) {
    Activate(unit);
    const coord_t from = unit->GetUnitLocation();
    short best = kRejected;
    short bestDefense = -2;
    coord_t chosen = ai::kNoHex;
    ai::ScanSearchBox(from, unit->GetCurMove(), [&](coord_t hex) {
        if (!Reachable(hex)) return true;
        // The unit is placed on the hex only for the estimate, so that ranges and combat count
        // from there. No command is spent, and the real location must be put back after the scan.
        unit->SetUnitLocation(hex);
        const short defense = TerrainDefense(hex);
        short score = kRejected;
        // The starting hex is passed, not the candidate, so the extra cost for an important hex is
        // the same for every candidate.
        const objectID_c target = FindBestTarget(unit, from, minimum, &score, airOnlyYN);
        // Equal scores are decided by the better terrain defence; if that is equal too, the hex
        // found first stays.
        if (target.GetFullId() != 0 && (score > best || (score == best && defense > bestDefense))) {
            best = score;
            bestDefense = defense;
            chosen = hex;
        }
        return true;
    });
    // Location and trial state are both restored before StandardMove, so the real move starts from
    // the true hex without the trial preparations.
    unit->SetUnitLocation(from);
    RestoreTrial(unit, saved);
    if (best < kAcceptAll) return 0;
    StandardMove(unit, chosen);
    return ai::IsOnMap(unit) ? 1 : 0;
}

// Chooses by terrain defence alone, not by score: any hex from which the estimate allows the
// attack will do. Returns 1 when such a hex was found, even if the unit did not survive the move,
// so the caller has to check that it is still on the map.
signed char tfai_c::MoveToBestAttackHex(unit_c* unit, unit_c* target) {
    Activate(unit);
    const coord_t from = unit->GetUnitLocation();
    coord_t chosen = ai::kNoHex;
    // Puts the unit back after each test, so the search continues from an unchanged location.
    auto legalFrom = [&](coord_t hex) {
        unit->SetUnitLocation(hex);
        const bool legal = Fight(unit, target, 1) != 0;
        unit->SetUnitLocation(from);
        return legal;
    };
    // An air unit has one possible hex, the one directly over its target.
    if (unit->IsAirUnitYN()) {
        const coord_t over = target->GetUnitLocation();
        if (Reachable(over) && legalFrom(over)) chosen = over;
    } else {
        int bestDefense = -32768;
        auto consider = [&](coord_t hex) {
            const short defense = TerrainDefense(hex);
            // The cheap terrain comparison comes first, so the estimate runs only for a hex that
            // would improve on the best one so far.
            if (defense > bestDefense && legalFrom(hex)) {
                bestDefense = defense;
                chosen = hex;
            }
        };
        // The current hex is considered first; since later hexes must be strictly better, the unit
        // stays put on a tie.
        consider(from);
        ai::ScanSearchBox(from, unit->GetCurMove(), [&](coord_t hex) {
            if (!(hex == from) && Reachable(hex)) consider(hex);
            return true;
        });
    }
    if (!ai::HasValue(chosen)) return 0;
    if (chosen == from) return 1;
    StandardMove(unit, chosen);
    return 1;
}

signed char tfai_c::CanUnitMoveAndFireYN(unit_c* unit) const {
    if (unit->HowManyActions(cmd0Fire) == 0 || unit->HowManyActions(cmd1Move) == 0) return 0;
    const unsigned actions = unit->HowManyCommandActions();
    if (actions < 2) return 0;
    const equipment_c* equipment = unit->Equipment();
    const bool heavy = equipment && (equipment->GetFlags() & 0x80u) != 0;
    // Two command actions are enough for most units. Equipment with flag 0x80 needs three unless
    // the quick setup effect is on: with two actions left it is refused, with three it is
    // accepted.
    return (!heavy || actions >= 3 || unit->CommandEffectOnYN(cmd20QuickSetup)) ? 1 : 0;
}

// ---- Support fire.

void tfai_c::CallSupportFire(unit_c* target) {
    // Classes 8 and 9 are air units, so support fire is called in only against ground targets.
    if (!ai::IsOnMap(target) || ai::ClassOf(target) >= class8Fighter) return;
    const player_c* player = GetActivePlayerPointer();
    if (!player) return;
    // A supporter must not have fought yet, so each artillery or bomber unit gives support only
    // before its first combat.
    auto supporter = [](unit_c* unit) {
        const int cls = ai::ClassOf(unit);
        return unit && ai::Able(unit) && unit->GetNumberOfCombats() == 0 &&
               (cls == class6Artillery || cls == class9Bomber) && unit->HowManyActions(cmd0Fire) > 0;
    };
    unit_c* firer = nullptr;
    // The first pass looks for a supporter that can hit the target from where it stands, which
    // saves a move. Only if none is found does the second pass try moving one.
    for (int slot = 0; slot < kPlayerUnitSlots && !firer; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!supporter(unit)) continue;
        ai::GameInfo()->SetActiveUnitID(unit->GetUnitUnit());
        if (Fight(unit, target, 1)) firer = unit;
    }
    for (int slot = 0; slot < kPlayerUnitSlots && !firer; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!supporter(unit) || IsThisAnImportantHexYN(unit->GetUnitLocation()) || !CanUnitMoveAndFireYN(unit))
            continue;
        const signed char placed = MoveToBestAttackHex(unit, target);
        if (Over()) return;
        // The move may have cost the unit or changed the situation, so the attack is estimated
        // again from the new hex. A supporter that moved but cannot fire keeps its new place, and
        // the search goes on with the next slot.
        if (placed && ai::IsOnMap(unit) && ai::IsOnMap(target) && Fight(unit, target, 1)) firer = unit;
    }
    if (!firer) return;
    if (ai::ClassOf(firer) == class6Artillery) {
        // The observer is called before the shot so that its effect is there for the fight. Since
        // that gives a command to another unit, the firer is activated again afterwards.
        CallFSTSupport(target->GetUnitLocation());
        Activate(firer);
    }
    PrepSupportFire(firer, 1);
    Fight(firer, target, 0);
}

void tfai_c::CallFSTSupport(coord_t hex) {
    const side_e own = OwnSide();
    // The side is tested first because it is then handed to the availability query. If the hex
    // already has support, no second observer is spent on it.
    if (!IsSideInRange(own) || Combat()->IsFstAvailableYN(own, hex)) return;
    for (int i = 0; i < kMaxUnits; ++i) {
        unit_c* unit = ai::UnitOfGame(i);
        if (!unit || !ai::Able(unit) || unit->GetUnitSide() != own || ai::ClassOf(unit) != class3Recon) continue;
        if (unit->HowManyActions(cmd26ForwardObserver) == 0) continue;
        if (ai::Distance(unit->GetUnitLocation(), hex) > unit->GetUnitSpotRange()) continue;
        // One observer is enough: the first able recon unit in table order that can see the hex
        // gets the command.
        Command(unit, cmd26ForwardObserver);
        return;
    }
}

// ---- Preparations.

namespace {

// Runs the commands in list order, so the order is a priority. The counts are read again before
// each one, and a command is skipped unless more than k command actions are left, which keeps some
// for the move or shot to come.
void PrepareWith(unit_c* unit, unsigned char k, std::initializer_list<commandActionList_e> commands) {
    for (const commandActionList_e command : commands) {
        if (unit->HowManyCommandActions() > k && unit->HowManyActions(command) > 0) unit->DoAction(command);
    }
}

}  // namespace

void tfai_c::DoPrepStandard(unit_c* unit, unsigned char k) {
    PrepareWith(
        unit, k,
        {cmd14SupriseAttack, cmd11Infiltrate, cmd19BlitzAttack, cmd18WedgeAttack, cmd17GoHullDown, cmd22Prepare});
}

void tfai_c::PrepSupportFire(unit_c* unit, unsigned char k) {
    PrepareWith(unit, k, {cmd46PrecisionBomb, cmd43GroundSupport, cmd31SaturationAttack});
}

void tfai_c::PrepADAvsAir(unit_c* unit, unsigned char k) {
    PrepareWith(unit, k, {cmd33CarefulPosition, cmd34ConcentrateAttack});
}

// Uses at most one of the two commands and prefers the first; unlike the list-based preparations
// it keeps no reserve.
void tfai_c::PrepFightervsAir(unit_c* unit) {
    if (unit->HowManyCommandActions() == 0) return;
    if (unit->HowManyActions(cmd41OutOfTheSun) > 0)
        unit->DoAction(cmd41OutOfTheSun);
    else if (unit->HowManyActions(cmd38CarefulAttack) > 0)
        unit->DoAction(cmd38CarefulAttack);
}

// The reserve k matters only for the standard, support and anti-air kinds; the others ignore it.
void tfai_c::Prepare(unit_c* unit, prepKind_e kind, unsigned char k) {
    switch (kind) {
    case prepStandard: DoPrepStandard(unit, k); break;
    case prepSupport: PrepSupportFire(unit, k); break;
    case prepAntiAir: PrepADAvsAir(unit, k); break;
    case prepFighter: PrepFightervsAir(unit); break;
    case prepProbe:
        if (unit->HowManyActions(cmd27ProbeAttack) > 0) unit->DoAction(cmd27ProbeAttack);
        break;
    case prepGroundAttack:
        if (unit->HowManyActions(cmd36GroundAttack) > 0) unit->DoAction(cmd36GroundAttack);
        break;
    }
}

// Attacks from the present hex without support fire. The preparations stay in force if a target is
// found, since the fight relies on them, and are undone if not. A returned target means the attack
// was made; it may already be destroyed.
unit_c* tfai_c::PreparedAttack(unit_c* unit, prepKind_e kind, unsigned char k, short minimum, signed char airOnlyYN) {
    Activate(unit);
    commandStuff_t saved{};
    SaveTrial(unit, &saved);
    Prepare(unit, kind, k);
    short score = kRejected;
    unit_c* target =
        quorGetPointer_c().Unit(FindBestTarget(unit, unit->GetUnitLocation(), minimum, &score, airOnlyYN), 0);
    if (!target) {
        RestoreTrial(unit, &saved);
        return nullptr;
    }
    Fight(unit, target, 0);
    return target;
}

signed char tfai_c::PreparedMove(unit_c* unit, prepKind_e kind, unsigned char k, short minimum, signed char airOnlyYN) {
    Activate(unit);
    commandStuff_t saved{};
    SaveTrial(unit, &saved);
    Prepare(unit, kind, k);
    // The saved state is passed on because MoveToBestTarget undoes the preparations itself. The
    // attack that follows must therefore prepare the unit again.
    return MoveToBestTarget(unit, minimum, &saved, airOnlyYN);
}

// Each round prepares the unit only to pick a target, then undoes it before support is called. If
// support destroys target A, the next round may pick B; once a target survives, it is attacked.
// Null means this unit made no attack, even if support fire destroyed something.
unit_c* tfai_c::AttackWithSupport(unit_c* unit, prepKind_e kind, unsigned char k, short minimum) {
    unit_c* target = nullptr;
    for (int round = 0; round < kMaxSupportRounds; ++round) {
        Activate(unit);
        commandStuff_t saved{};
        SaveTrial(unit, &saved);
        Prepare(unit, kind, k);
        short score = kRejected;
        target = quorGetPointer_c().Unit(FindBestTarget(unit, unit->GetUnitLocation(), minimum, &score, 0), 0);
        RestoreTrial(unit, &saved);
        if (!target) return nullptr;
        CallSupportFire(target);
        // Support fire can end the game or cost this unit its place on the map, and either makes
        // the attack pointless.
        if (Over() || !ai::IsOnMap(unit)) return nullptr;
        if (!IsDestroyed(target)) break;
        // Cleared so that running out of rounds ends with no target instead of an attack on a
        // destroyed one.
        target = nullptr;
    }
    if (!target) return nullptr;
    // Support fire made other units active and the trial preparations were undone, so both steps
    // are repeated for the real attack. The target is not scored again.
    Activate(unit);
    Prepare(unit, kind, k);
    Fight(unit, target, 0);
    return target;
}

void tfai_c::AfterAttack(unit_c* unit) {
    if (Over()) return;
    // Evacuation comes first; aimed fire is only for a unit that stayed where it is and still has
    // a shot and at least two command actions.
    const signed char moved = PostCombatEvacuateUnit(unit);
    if (Over() || moved || !ai::IsOnMap(unit)) return;
    if (unit->HowManyActions(cmd16AimedFire) > 0 && unit->HowManyActions(cmd0Fire) > 0 &&
        unit->HowManyCommandActions() > 1)
        Command(unit, cmd16AimedFire);
}

// ---- The phases.

void tfai_c::DoAntiAirCombat() {
    const player_c* player = GetActivePlayerPointer();
    // The air defence first, then the fighters.
    for (int pass = 0; pass < 2; ++pass)
        for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
            unit_c* unit = ai::UnitInSlot(player, slot);
            const bool fighter = pass == 1;
            if (!unit || ai::ClassOf(unit) != (fighter ? class8Fighter : class7AntiAir)) continue;
            if (!ai::Able(unit) || unit->HowManyActions(cmd0Fire) == 0) continue;
            const prepKind_e kind = fighter ? prepFighter : prepAntiAir;
            // Air defence accepts nearly any exchange from where it stands, down to -100, but
            // moves only for a score of at least 0. Fighters use -10 for both and look at air
            // targets only.
            const short minimum = fighter ? -10 : -100;
            const signed char airOnly = fighter ? 1 : 0;
            unit_c* target = PreparedAttack(unit, kind, 1, minimum, airOnly);
            // A unit holding an important hex does not leave it to find a target. The larger
            // reserve of 3 in the planned move leaves command actions for moving as well as
            // firing.
            if (!target && CanUnitMoveAndFireYN(unit) && !IsThisAnImportantHexYN(unit->GetUnitLocation())) {
                const signed char placed = PreparedMove(unit, kind, 3, fighter ? -10 : 0, airOnly);
                if (Over()) return;
                // Without a target anywhere it stood still, and has none here.
                if (placed) target = PreparedAttack(unit, kind, 1, minimum, airOnly);
            }
            if (Over()) return;
            if (target) PostCombatEvacuateUnit(unit);
            if (Over()) return;
        }
}

void tfai_c::DoProbeAttacks() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !ai::Able(unit) || ai::ClassOf(unit) != class3Recon) continue;
        if (unit->HowManyCommandActions() < 2 || unit->HowManyActions(cmd0Fire) == 0 ||
            unit->HowManyActions(cmd27ProbeAttack) == 0)
            continue;
        // The thresholds differ by step: -50 is enough to attack in place, a move must promise at
        // least 0, and after moving -25 is accepted, so a slightly worse outlook on arrival does
        // not waste the move.
        unit_c* target = AttackWithSupport(unit, prepProbe, 0, -50);
        if (Over()) return;
        if (!target && CanUnitMoveAndFireYN(unit) && !IsThisAnImportantHexYN(unit->GetUnitLocation())) {
            const signed char placed = PreparedMove(unit, prepProbe, 0, 0, 0);
            if (Over()) return;
            if (placed) target = AttackWithSupport(unit, prepProbe, 0, -25);
            if (Over()) return;
        }
        if (target) EvacuateUnit(unit);
        if (Over()) return;
    }
}

void tfai_c::DoADAvsGround() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !ai::Able(unit) || ai::ClassOf(unit) != class7AntiAir) continue;
        // Antiaircraft units that already fought in the first phase are left out. The others
        // attack ground targets from where they stand, without moving, and only for a score of at
        // least 0.
        if (unit->HowManyCommandActions() <= 1 || unit->HowManyActions(cmd0Fire) == 0 ||
            unit->HowManyActions(cmd36GroundAttack) == 0 || unit->GetNumberOfCombats() > 0)
            continue;
        unit_c* target = AttackWithSupport(unit, prepGroundAttack, 0, 0);
        if (Over()) return;
        if (target) EvacuateUnit(unit);
        if (Over()) return;
    }
}

namespace {

bool TakesPartInGroundCombat(const unit_c* unit, unsigned char combats) {
    const int cls = ai::ClassOf(unit);
    // These classes are handled elsewhere: recon by the probe attacks, artillery as support fire,
    // antiaircraft units and bombers by their own phases. The combats value is an upper limit, so
    // a pass with 1 also takes units that have not fought yet.
    if (cls == class3Recon || cls == class6Artillery || cls == class7AntiAir || cls == class9Bomber) return false;
    return ai::Able(unit) && unit->HowManyActions(cmd0Fire) > 0 && unit->GetNumberOfCombats() <= combats;
}

}  // namespace

void tfai_c::DoPremoveCombat(unsigned char combats) { GroundCombatPass(combats, false); }

void tfai_c::DoMoveAndShootCombat(unsigned char combats) { GroundCombatPass(combats, true); }

// Both kinds of pass first try an attack from the present hex; moveFirstYN only adds a move and a
// second try for units that found no target there.
void tfai_c::GroundCombatPass(unsigned char combats, bool moveFirstYN) {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !TakesPartInGroundCombat(unit, combats)) continue;
        unit_c* target = AttackWithSupport(unit, prepStandard, 1, -50);
        if (Over()) return;
        if (moveFirstYN && !target && CanUnitMoveAndFireYN(unit) && !IsThisAnImportantHexYN(unit->GetUnitLocation())) {
            const signed char placed = PreparedMove(unit, prepStandard, 3, 0, 0);
            if (Over()) return;
            if (placed) target = AttackWithSupport(unit, prepStandard, 1, -25);
            if (Over()) return;
        }
        if (target) AfterAttack(unit);
        if (Over()) return;
    }
}

void tfai_c::DoBomberMoveAndShootCombat() {
    const player_c* player = GetActivePlayerPointer();
    for (int slot = 0; player && slot < kPlayerUnitSlots; ++slot) {
        unit_c* unit = ai::UnitInSlot(player, slot);
        if (!unit || !ai::Able(unit) || ai::ClassOf(unit) != class9Bomber) continue;
        // Bombers already used as support fire have a combat counted and are skipped.
        if (unit->HowManyActions(cmd0Fire) == 0 || unit->GetNumberOfCombats() > 0) continue;
        unit_c* target = PreparedAttack(unit, prepSupport, 1, -30, 0);
        // A null target means no real fight took place, so the game cannot have ended yet and the
        // check can wait until after the move. Unlike the other phases, an important hex does not
        // hold the bomber back.
        if (!target && CanUnitMoveAndFireYN(unit)) {
            const signed char placed = PreparedMove(unit, prepSupport, 2, -30, 0);
            if (Over()) return;
            if (placed) target = PreparedAttack(unit, prepSupport, 1, -30, 0);
        }
        if (Over()) return;
        if (target) PostCombatEvacuateUnit(unit);
        if (Over()) return;
    }
}
