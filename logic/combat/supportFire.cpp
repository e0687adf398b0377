// Other units fire at the attacker before the main exchange: enemy fighters
// intercept an attacking aircraft, enemy air defence fires at it, enemy
// units give final protective fire, a fire-brigade unit next to the
// defender helps it, and units whose leaders give direct support fire. Units
// are scanned by slot; a supporting unit is never fired at, and support fire
// leaves the rows the main exchange needs.
#include "combat_c.h"
#include "hexGeometry.h"
#include "quorGetPointer_c.h"

namespace {

// The result can be null for a slot, so IsFstAvailableYN tests it before any use.
unit_c* UnitInSlot(unsigned short slot) { return quorGetPointer_c().Unit(quorGetPointer_c::UnitId(slot), 0); }

bool OnMap(const unit_c* unit) { return unit->GetUnitStatus() == statusOnMap; }

bool CanStillFire(const unit_c* unit) { return unit->GetNumOkayAttribute(attribFire) > 0; }

bool Adjacent(const unit_c* a, const unit_c* b) {
    return GetHexDistance(a->GetUnitLocation(), b->GetUnitLocation()) == 1;
}

}  // namespace

// ---- One supporting unit.

signed char combat_c::SupportFire(unit_c* supporter) {
    // Every supporter goes through the same third-party entry, overwritten on each call. The
    // exchange is worked out with that entry, and the supporter's own record is handed on only in
    // the booking below.
    unit_c* third = &m_units[combatThirdParty];
    third->CopyUnitObject(supporter);
    NoteCombatant(combatThirdParty);
    if (!InitCombatValues(combatThirdParty)) return 0;
    const combatValues_t& v = m_values[combatThirdParty];
    // A supporter with no attack value or no effective strength gives 0 before any results are
    // made. The scanning phases then pass on to the next unit and do not count this one as having
    // fired.
    if (v.attack == 0 || v.card[0].effectiveStrength == 0) return 0;
    if (!GetCombatResults(combatThirdParty, combatAttacker, third, &m_units[combatAttacker])) return 0;
    // The newest result row is the one applied, so with three rows it is index 2. It is applied to
    // the attacker alone.
    ApplyResults(combatAttacker, static_cast<short>(m_resultCount - 1));
    // An estimate must leave the real unit as it was, so experience and the fire action are booked
    // only in real combat.
    if (!IsEstimate()) {
        SupportExpAndLeader(supporter);
        supporter->DidAction(cmd0Fire);
    }
    return 1;
}

// ---- The five phases.

signed char combat_c::DoIntercept() {
    // At most one fighter intercepts: the scan returns at the first SupportFire that succeeds. A
    // fighter whose fire comes to nothing is not marked, and the next one is tried.
    if (!IsAir(combatAttacker)) return 0;
    // A transport flight skips the tests on the defender here and in the loop. Any other air
    // attack is intercepted only when the defender is on the map and is not itself a fighter.
    if (!IsTransportFlight() &&
        (m_units[combatDefender].GetUnitStatus() != statusOnMap || ClassOf(combatDefender) == class8Fighter))
        return 0;
    const side_e side = m_units[combatAttacker].GetUnitSide();
    for (int i = 0; i < m_onMapCount && SupportRowFree(); ++i) {
        unit_c* u = m_onMap[i].unit;
        if (m_onMap[i].side == side || m_onMap[i].equipClass != class8Fighter) continue;
        if (!IsTransportFlight() && u->GetUnitUnit() == m_defenderID) continue;
        // Hidden units are passed over in an estimate but not in real combat, so a forecast can
        // lack an interceptor that later appears.
        if (!CanStillFire(u) || u->GetUnitInfo(infoIntercepted) || (IsEstimate() && u->IsUnitHiddenYN())) continue;
        if (SupportFire(u)) {
            // The mark keeps this fighter from intercepting again while it is set, so an estimate
            // must not set it.
            if (!IsEstimate()) u->SetUnitInfo(infoIntercepted, 1);
            return 1;
        }
    }
    return 0;
}

// Unlike interception, every eligible anti-aircraft unit fires in turn, until the result rows kept
// for support run out or the battle is over.
signed char combat_c::DoAirDefense() {
    if (!IsAir(combatAttacker) || (!IsTransportFlight() && IsAir(combatDefender))) return 0;
    const side_e side = m_units[combatAttacker].GetUnitSide();
    signed char fired = 0;
    for (int i = 0; i < m_onMapCount && SupportRowFree(); ++i) {
        unit_c* u = m_onMap[i].unit;
        if (m_onMap[i].side == side || m_onMap[i].equipClass != class7AntiAir) continue;
        if (!IsTransportFlight() && u->GetUnitUnit() == m_defenderID) continue;
        if (!CanStillFire(u) || u->GetUnitInfo(infoMounted) || (IsEstimate() && u->IsUnitHiddenYN())) continue;
        if (!SupportFire(u)) continue;
        fired = 1;
        if (IsBattleOverYN()) break;
    }
    return fired;
}

signed char combat_c::DoFPF() {
    const unit_c& a = m_units[combatAttacker];
    if (IsClose() && Power(combatAttacker, power29NoSupportFire)) return 0;
    if (IsAir(combatAttacker) || IsAir(combatDefender)) return 0;
    // Artillery that is not mounted draws no protective fire unless this is an ambush; mounted
    // artillery does draw it.
    if (ClassOf(combatAttacker) == class6Artillery && !a.GetUnitInfo(infoMounted) && !IsAmbush()) return 0;
    const side_e side = a.GetUnitSide();
    signed char fired = 0;
    for (int i = 0; i < m_onMapCount && SupportRowFree(); ++i) {
        unit_c* u = m_onMap[i].unit;
        if (m_onMap[i].side == side || (!IsTransportFlight() && u->GetUnitUnit() == m_defenderID)) continue;
        if (!CanStillFire(u) || !u->CanIFPF()) continue;
        if (IsEstimate() && u->IsUnitHiddenYN()) continue;
        if (!SupportFire(u)) continue;
        fired = 1;
        // With the leader power, the first protective fire sets infoSecondFpfUsed and the next
        // sets infoFirstFpfUsed. Without it, the first fire sets infoFirstFpfUsed at once. Once
        // both apply, nothing more is marked.
        if (!IsEstimate()) {
            // Marked after the booking, so that a standing plot is spent only
            // on a protective fire beyond the first.
            if (!u->GetUnitInfo(infoSecondFpfUsed) && u->HasLeaderClassPowerYN(classPower5SecondProtectiveFire))
                u->SetUnitInfo(infoSecondFpfUsed, 1);
            else if (!u->GetUnitInfo(infoFirstFpfUsed))
                u->SetUnitInfo(infoFirstFpfUsed, 1);
        }
        if (IsBattleOverYN()) break;
    }
    return fired;
}

// The result alone does not tell whether a helper exists. 1 means one was found but the attacker
// is beyond its range; 0 with an id in found means it can fire; 0 with an empty id means there is
// none.
signed char combat_c::IsFireBrigadeHelping(objectID_c* found) const {
    if (found) *found = objectID_c();
    const unit_c& a = m_units[combatAttacker];
    const unit_c& d = m_units[combatDefender];
    if (IsClose() && Power(combatAttacker, power29NoSupportFire)) return 0;
    if (IsTransportFlight() || IsAir(combatAttacker) || IsAir(combatDefender)) return 0;
    if (ClassOf(combatAttacker) == class6Artillery && !IsAmbush() && !a.GetUnitInfo(infoMounted)) return 0;
    const side_e side = d.GetUnitSide();
    for (int i = 0; i < m_onMapCount; ++i) {
        const unit_c* u = m_onMap[i].unit;
        if (m_onMap[i].side != side || u->GetUnitUnit() == m_defenderID) continue;
        if (u->IsUnitHiddenYN() || u->GetUnitInfo(infoMounted)) continue;
        if (!CanStillFire(u) || !u->CommandEffectOnYN(cmd23FireBrigade) || !Adjacent(u, &d)) continue;
        // Only the first one counts.
        if (found) *found = u->GetUnitUnit();
        // With a range of 2, an attacker 3 hexes away gives 1 and one 2 hexes away gives 0. Either
        // way the scan ends here, so a later unit in better reach is not tried.
        return GetHexDistance(u->GetUnitLocation(), a.GetUnitLocation()) > u->GetEquipFireRange(mediumGround) ? 1 : 0;
    }
    return 0;
}

signed char combat_c::DoFireBrigade() {
    objectID_c found;
    // Fire needs a result of 0 together with a filled id, which is why both are tested.
    if (IsFireBrigadeHelping(&found) || found.GetFullId() == 0 || !SupportRowFree()) return 0;
    unit_c* u = quorGetPointer_c().Unit(found, 0);
    return u ? SupportFire(u) : 0;
}

// A supporter must be next to the defender and also have the attacker in range. Hidden units are
// left out even in real combat, unlike in the air defence and protective fire phases.
signed char combat_c::DoDirectSupport() {
    const unit_c& a = m_units[combatAttacker];
    const unit_c& d = m_units[combatDefender];
    if (IsClose() && Power(combatAttacker, power29NoSupportFire)) return 0;
    if (IsTransportFlight() || !IsDirectFireYN()) return 0;
    const side_e side = d.GetUnitSide();
    signed char fired = 0;
    for (int i = 0; i < m_onMapCount && SupportRowFree(); ++i) {
        unit_c* u = m_onMap[i].unit;
        if (m_onMap[i].side != side || u->GetUnitUnit() == m_defenderID || !CanStillFire(u)) continue;
        if (!u->HasLeaderSpecialPowerYN(power21SupportingFire) || u->GetUnitInfo(infoMounted) || u->IsUnitHiddenYN())
            continue;
        if (!Adjacent(u, &d) ||
            GetHexDistance(u->GetUnitLocation(), a.GetUnitLocation()) > u->GetEquipFireRange(mediumGround))
            continue;
        if (!SupportFire(u)) continue;
        fired = 1;
        if (IsBattleOverYN()) break;
    }
    return fired;
}

// ---- Fire support teams.

signed char combat_c::IsFstAvailableYN(side_e side, coord_t hex) const {
    // This walks the unit slots and not m_onMap, and reads no combatant entry, so the answer
    // depends only on the side, the hex and the units. The first observer found settles it.
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        const unit_c* u = UnitInSlot(slot);
        if (!u || !OnMap(u) || u->GetUnitSide() != side || u->GetUnitEquipClass() != class3Recon) continue;
        if (!u->CommandEffectOnYN(cmd26ForwardObserver)) continue;
        // The limit is inclusive: a spotting range of 3 covers a hex at distance 3 but not at 4.
        if (GetHexDistance(u->GetUnitLocation(), hex) <= u->GetUnitSpotRange()) return 1;
    }
    return 0;
}

signed char combat_c::CanFstHelpYN(combatants_e c, side_e side, coord_t hex) const {
    if (c != combatAttacker || IsAmbush() || ClassOf(combatAttacker) != class6Artillery) return 0;
    return IsFstAvailableYN(side, hex);
}
