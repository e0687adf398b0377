// The course of one combat: set-up and legality, the support phases, the
// main exchange, and in a real combat the experience, the fight event, the
// write-back into the unit table, the retreat move and the attacker's new
// actions.
#include "combat_c.h"

#include <initializer_list>

#include "commandBits.h"
#include "entireMap_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "hexGeometry.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "settings_c.h"

namespace {

// Marks a combat as running for as long as it lives.
class busyMark_c {
public:
    // Marks the flag at once. A caller must test the flag before building a mark, because a second
    // mark on the same flag would clear it for the first when it dies.
    explicit busyMark_c(bool& busy) : m_busy(busy) { m_busy = true; }
    ~busyMark_c() { Release(); }
    // May be called before the mark's life ends. The destructor then clears the flag a second
    // time, which changes nothing once any combat run in between has finished.
    void Release() { m_busy = false; }

private:
    // Held by reference, so the flag must outlive the mark.
    bool& m_busy;
};

}  // namespace

combat_c::combat_c()
    : m_forcedPlayer(),
      m_forcedResult(forcedNormal),
      m_attackerID(),
      m_defenderID(),
      m_units(),
      m_flags(0),
      m_values(),
      m_losses(),
      m_destroyed(),
      m_resultCount(0),
      m_results(),
      m_retreatHex{0, 0},
      m_scratch(),
      m_onMap(),
      m_onMapCount(0),
      m_air(),
      m_leaderPower(),
      m_classPower(),
      m_ordersYN(),
      m_busyYN(false) {
    SetForcedResult(objectID_c(), forcedNormal);
}

// ---- What the main program and the computer opponent read.

const result_t* combat_c::GetResultPtr(short i) const {
    // Rows at or beyond m_resultCount may hold remains of an earlier combat or of an exchange in
    // which nobody fired, so they are refused although the array has room for them.
    if (i < 0 || i >= m_resultCount || i >= kMaxResults) return nullptr;
    // The phase is picked as in UpdateUnitFromCombat, so a reader sees the same outcome that a
    // real combat writes back.
    return &m_results[i].phase[OutcomePhase()];
}

const cardDisplay_t* combat_c::GetCombatCard(combatants_e c, int phase) const {
    // Phase 0 is the normal outcome. Phase 1 is filled at the start of a combat only if an overrun
    // is possible, and is otherwise not refreshed here.
    if (c < combatAttacker || c > combatThirdParty || phase < 0 || phase > 1) return nullptr;
    return &m_values[c].card[phase];
}

const combatValues_t* combat_c::GetCombatValues(combatants_e c) const {
    if (c < combatAttacker || c > combatThirdParty) return nullptr;
    return &m_values[c];
}

// Returns 1 if the setting was taken. On 0 the earlier player and result both stay as they were.
signed char combat_c::SetForcedResult(objectID_c player, forcedResult_e value) {
    // An ID of type Invalid is accepted and switches forcing off, since WhatIsForcedResult then
    // answers forcedNormal. Any other ID must lead to an existing player.
    if (player.GetType() != Invalid && !quorGetPointer_c().Player(player, 0)) return 0;
    if (value < forcedAlwaysWins || value > forcedShifted) return 0;
    m_forcedPlayer = player;
    m_forcedResult = value;
    return 1;
}

// The forced result belongs to one player, so the answer is forcedNormal for a combatant owned by
// anyone else. It reads the owner from the combatant's copy, which must be filled first.
forcedResult_e combat_c::WhatIsForcedResult(combatants_e c) const {
    if (m_forcedPlayer.GetType() == Invalid || m_forcedResult == forcedNormal) return forcedNormal;
    const quorGetPointer_c access;
    const player_c* forced = access.Player(m_forcedPlayer, 0);
    const player_c* owner = access.Player(m_units[c].GetUnitPlayer(), 0);
    return (forced && forced == owner) ? m_forcedResult : forcedNormal;
}

// ---- Small helpers.

bool combat_c::IsAir(combatants_e c) const { return m_air[c]; }

// Caches what later rules ask about a combatant: air or not, leader powers, and whether any order
// effect can apply. It reads the copy in m_units, so it must run again whenever that copy is
// replaced.
void combat_c::NoteCombatant(combatants_e c) {
    const unit_c& u = m_units[c];
    m_air[c] = u.GetUnitStatus() != statusNone && u.IsAirUnitOrTransportYN();
    const leader_c* leader = u.ActiveLeader();
    m_leaderPower[c] = power0None;
    m_classPower[c] = classPower0None;
    // The leader's own power counts only if the unit confirms it, otherwise the cached value stays
    // at none. The class power below follows the same rule.
    if (leader && u.HasLeaderSpecialPowerYN(leader->GetSpecialPower())) m_leaderPower[c] = leader->GetSpecialPower();
    if (leader && u.HasLeaderClassPowerYN(leader->GetClassPower())) m_classPower[c] = leader->GetClassPower();
    // Every effect rests on a given order or a lasting effect bit of the
    // first command-state word: reserve fire, the five order slots, the
    // lasting effects.
    using namespace commandBits;
    constexpr uint32_t kEffectSources = kReserveFireGiven | SlotGiven(0) | SlotGiven(1) | SlotGiven(2) | SlotGiven(3) |
                                        SlotGiven(4) | kE0 | kE1 | kE3 | kE4 | kE5;
    // One bit test here stands for all the effect sources. If none is set, no single effect needs
    // to be looked up for this combatant.
    m_ordersYN[c] = (u.m_command[0] & kEffectSources) != 0;
}

// Relies on the order of the sky values: anything above skyBroken is bad. With the weather setting
// off the sky is never bad here.
bool combat_c::BadSky() const {
    const quorGetPointer_c access;
    return access.ScenInfo()->GetSky() > skyBroken && access.Settings()->WeatherOnYN();
}

// ---- Set-up and legality.

signed char combat_c::QuickInitCombat(objectID_c attacker, objectID_c defender, signed char ambushYN,
                                      signed char estimateYN) {
    // Loads both combatants as copies, so the fight can change them without touching the unit
    // table. It returns 0 if the attacker is missing or the pairing makes no sense; the combat
    // values are not computed until InitCombat.
    const quorGetPointer_c access;
    m_attackerID = attacker;
    m_defenderID = defender;
    // Assigning the whole word also drops the retreat, elimination and overrun marks of the combat
    // before.
    m_flags = static_cast<uint8_t>((ambushYN ? flagAmbush : 0) | (estimateYN ? flagEstimate : 0));
    m_resultCount = 0;
    for (int c = 0; c < kCombatants; ++c)
        for (int p = 0; p < 2; ++p) m_losses[c][p] = m_destroyed[c][p] = 0;

    const unit_c* a = access.Unit(attacker, 0);
    if (!a) return 0;
    m_units[combatAttacker].CopyUnitObject(a);
    NoteCombatant(combatAttacker);
    // An attacker carried by air makes this a transport flight, which has no defender. In an
    // ambush the flag is not set, because there the carried unit is the target of an ordinary
    // opponent.
    if (!ambushYN && a->GetUnitInfo(infoAirTransported)) m_flags |= flagTransportFlight;

    const unit_c* d = access.Unit(defender, 0);
    if (!d) {
        // A transport flight has no defender: its copy and values stay clear.
        m_units[combatDefender] = unit_c();
        m_values[combatDefender] = combatValues_t();
        NoteCombatant(combatDefender);
        return IsTransportFlight() ? 1 : 0;
    }
    // A transport flight must not name a defender, just as any other combat must have one.
    if (IsTransportFlight()) return 0;
    m_units[combatDefender].CopyUnitObject(d);
    NoteCombatant(combatDefender);
    // A hidden unit cannot be picked as a target, but it may be the defender in an ambush.
    if (d->IsUnitHiddenYN() && !ambushYN) return 0;
    return 1;
}

// Checks the rules that need only the copies, the map and the settings, before any combat values
// exist. IsCombatLegalYN later adds the checks that depend on those values.
signed char combat_c::QuickIsCombatLegalYN() const {
    const unit_c& a = m_units[combatAttacker];
    const unit_c& d = m_units[combatDefender];
    const bool badSky = BadSky();
    if (IsTransportFlight()) return (badSky || a.HasLeaderNightDropPowerYN()) ? 0 : 1;

    if (a.GetUnitSide() == d.GetUnitSide()) return 0;
    const bool attackerAir = IsAir(combatAttacker);
    const bool defenderAir = IsAir(combatDefender);
    // Bad sky grounds an attacking aircraft without the all-weather class power and hides aircraft
    // from ground attackers. Ground units fighting each other are not affected.
    if (badSky) {
        if (attackerAir && !HasClassPower(combatAttacker, classPower8AllWeather)) return 0;
        if (!attackerAir && defenderAir) return 0;
    }
    const unsigned distance = GetHexDistance(a.GetUnitLocation(), d.GetUnitLocation());
    const equipClassType_e attackerClass = a.GetUnitEquipClass();

    // In an ambush the defender is the one lying in wait, so its ammunition is what counts, and an
    // air attacker can only be ambushed by a fighter. This branch returns before the attacker's
    // fire action, range and line of sight are examined.
    if (IsAmbush()) {
        if (Power(combatAttacker, power3AmbushProof)) return 0;
        if (d.GetUnitAmmo() == 0 && quorGetPointer_c().Settings()->SupplyOnYN()) return 0;
        if (attackerAir && d.GetUnitEquipClass() != class8Fighter) return 0;
        if (!attackerAir && defenderAir) return 0;
        return distance <= 1 ? 1 : 0;
    }

    if (a.GetUnitInfo(infoMounted) || a.GetUnitInfo(infoAirTransported)) return 0;
    if (a.HowManyActions(cmd0Fire) == 0) return 0;
    // Against aircraft only fighters and anti-air units may fire, within their air range. Against
    // ground targets anti-air needs the ground attack effect, and the ground range applies.
    if (defenderAir) {
        if (attackerClass != class8Fighter && attackerClass != class7AntiAir) return 0;
        if (distance > a.GetEquipFireRange(mediumAir)) return 0;
    } else {
        if (attackerClass == class7AntiAir && !Effect(combatAttacker, cmd36GroundAttack)) return 0;
        if (distance > a.GetEquipFireRange(mediumGround)) return 0;
    }
    // Line of sight matters only for direct ground fire beyond the adjacent hex. Air combat,
    // neighbours and artillery have already passed every test they need.
    if (attackerAir || defenderAir || distance <= 1 || attackerClass == class6Artillery) return 1;
    return quorGetPointer_c().Map()->CheckLOSPath(a.GetUnitLocation(), d.GetUnitLocation());
}

// A transport flight gets values for the attacker alone, since its defender values were cleared in
// QuickInitCombat.
signed char combat_c::InitCombat() {
    if (!InitCombatValues(combatAttacker)) return 0;
    if (!IsTransportFlight() && !InitCombatValues(combatDefender)) return 0;
    return 1;
}

// Must follow InitCombat, as it reads the computed values. An attacker needs some attack value and
// some effective strength; in an ambush or a transport flight it may be the weaker side and still
// has to go through the fight.
signed char combat_c::IsCombatLegalYN() const {
    if (IsAmbush() || IsTransportFlight()) return 1;
    const combatValues_t& a = m_values[combatAttacker];
    if (a.attack == 0 && a.closeAttack == 0) return 0;
    return a.card[0].effectiveStrength != 0 ? 1 : 0;
}

// ---- The combat.

void combat_c::GatherUnitsOnMap() {
    // Keeps pointers into the unit table together with side and class, so the list is valid only
    // for the combat that gathered it.
    const quorGetPointer_c access;
    m_onMapCount = 0;
    for (unsigned short slot = 0; slot < kMaxUnits; ++slot) {
        unit_c* u = access.Unit(quorGetPointer_c::UnitId(slot), 0);
        if (!u || u->GetUnitStatus() != statusOnMap) continue;
        m_onMap[m_onMapCount++] = {u, u->GetUnitSide(), u->GetUnitEquipClass()};
    }
}

signed char combat_c::DoCombat(objectID_c attacker, objectID_c defender, signed char ambushYN, signed char estimateYN) {
    // The game-event callback runs inside a combat and may pump the main
    // loop; a combat asked for meanwhile would overwrite this one.
    if (m_busyYN) return 0;
    // The mark is set only after the test above, so a refused inner call leaves the outer combat's
    // mark alone. Every early return below clears it through the destructor.
    busyMark_c busy(m_busyYN);
    if (!QuickInitCombat(attacker, defender, ambushYN, estimateYN) || !QuickIsCombatLegalYN()) return 0;
    GatherUnitsOnMap();
    if (!InitCombat() || !IsCombatLegalYN()) return 0;

    if (IsCloseCombatYN()) m_flags |= flagCloseCombat;
    unit_c* a = &m_units[combatAttacker];
    unit_c* d = &m_units[combatDefender];
    // An overrun is considered only in a real, adjacent attack by armour or by a unit with the
    // overrun power.
    if (!IsAmbush() && !IsEstimate() && !IsTransportFlight() &&
        (ClassOf(combatAttacker) == class2Armour || Power(combatAttacker, power10Overrun)) &&
        GetHexDistance(a->GetUnitLocation(), d->GetUnitLocation()) <= 1) {
        // Both outcomes start from the same cards. From here card 0 follows the dice and card 1
        // follows the expected values.
        for (combatants_e c : {combatAttacker, combatDefender}) m_values[c].card[1] = m_values[c].card[0];
        m_flags |= flagOverrun;
    }

    // The order matters: each phase meets the attacker as the earlier ones left it, and the first
    // to stop it cancels those after it.
    signed char (combat_c::*const phases[])() = {&combat_c::DoIntercept, &combat_c::DoAirDefense, &combat_c::DoFPF,
                                                 &combat_c::DoFireBrigade, &combat_c::DoDirectSupport};
    bool over = false;
    for (auto phase : phases)
        if ((this->*phase)() && IsBattleOverYN()) {
            over = true;
            break;
        }
    if (over) {
        // An estimate books nothing on its copies: it ends right below.
        if (!IsEstimate()) {
            // An attack broken up by support fire still uses up the fire action of both sides,
            // although the main exchange never takes place.
            a->DidAction(cmd0Fire);
            if (!IsTransportFlight()) d->DidAction(cmd0Fire);
        }
    } else if (!IsTransportFlight()) {
        MainExchange();
    }
    // An estimate leaves its answer in the cards and rows and stops before experience, the event
    // and the write-back.
    if (IsEstimate()) return 1;

    // Works on the copies, so it has to come before the write-back that carries them into the
    // table.
    PrimaryExpAndLeader(a, combatAttacker);
    if (!IsTransportFlight()) PrimaryExpAndLeader(d, combatDefender);
    RecordLeaderStatus();

    // The display replays the rows while the unit table still holds the
    // state before the fight.
    RaiseGameEvent(BuildShowFight());

    UpdateUnitFromCombat(combatAttacker);
    if (!IsTransportFlight()) UpdateUnitFromCombat(combatDefender);
    UpdateAllUnitsAmmoDisplay();

    const quorGetPointer_c access;
    // An eliminated defender is gone: there is nothing to move.
    if (Flag(flagRetreat) && !Flag(flagDefenderEliminated) && access.Unit(m_defenderID, 0)) {
        playMap_c& play = access.Map()->m_playMap;
        play.MoveUnit(m_defenderID, m_retreatHex, 1);
        play.FillUnitMap();
        if (unit_c* moved = access.Unit(m_defenderID, 0)) moved->RedoSightingScreens();
    }

    // The fight is over: the attacker's new reach may be highlighted, and the
    // estimates that asks for may run.
    busy.Release();
    // Looked up afresh by ID, because the attacker may have been destroyed in the write-back.
    if (unit_c* real = access.Unit(m_attackerID, 0)) real->UpdateActionsLeft();
    return 1;
}

// Each side's fire is recorded as a row and then applied to the target's cards. When one side
// fires first, the other answers with what it has left, or not at all if it was destroyed.
void combat_c::MainExchange() {
    unit_c* a = &m_units[combatAttacker];
    unit_c* d = &m_units[combatDefender];
    bool defenderFired = false;
    switch (WhoFiresFirst()) {
    case combatAttacker:
        if (GetCombatResults(combatAttacker, combatDefender, a, d)) ApplyResults(combatDefender, m_resultCount - 1);
        if (GetCombatResults(combatDefender, combatAttacker, d, a)) {
            ApplyResults(combatAttacker, m_resultCount - 1);
            defenderFired = true;
        }
        break;
    case combatDefender:
        if (GetCombatResults(combatDefender, combatAttacker, d, a)) {
            ApplyResults(combatAttacker, m_resultCount - 1);
            defenderFired = true;
        }
        if (GetCombatResults(combatAttacker, combatDefender, a, d)) ApplyResults(combatDefender, m_resultCount - 1);
        break;
    default: {
        // Both fire from the state before the exchange, then each takes the
        // other's row; two rows become one mutual row.
        const short defenderRow =
            GetCombatResults(combatDefender, combatAttacker, d, a) ? static_cast<short>(m_resultCount - 1) : -1;
        // Neither row has been applied yet, so the attacker shoots at its strength before the
        // defender's fire.
        const short attackerRow =
            GetCombatResults(combatAttacker, combatDefender, a, d) ? static_cast<short>(m_resultCount - 1) : -1;
        if (defenderRow >= 0) {
            ApplyResults(combatAttacker, defenderRow);
            defenderFired = true;
        }
        if (attackerRow >= 0) ApplyResults(combatDefender, attackerRow);
        // The defender's row already shows the attacker's losses; only the defender's own
        // after-card is missing and is taken from the attacker's row. That row was recorded last,
        // so lowering the count drops it. This must follow both ApplyResults calls, which refuse a
        // row at or beyond the count.
        if (defenderRow >= 0 && attackerRow >= 0) {
            resultRecord_t& merged = m_results[defenderRow];
            for (int p = 0; p < 2; ++p)
                merged.phase[p].card[result_t::otherAfter] = m_results[attackerRow].phase[p].card[result_t::otherAfter];
            merged.mutualYN = 1;
            --m_resultCount;
        }
        break;
    }
    }
    if (IsEstimate()) return;
    // The overrun holds only if no step withdrew the flag and the expected outcome destroys the
    // defender. Then the attacker earns a free shot; otherwise the flag goes and the normal
    // outcome may lead to a retreat.
    if (Flag(flagOverrun) && m_values[combatDefender].card[1].status == statusNone) {
        a->SetUnitInfo(infoFreeShot, 1);
    } else {
        m_flags &= static_cast<uint8_t>(~flagOverrun);
        CheckForRetreat();
    }
    a->DidAction(cmd0Fire);
    // The defender pays for a fire action only if it really produced a row.
    if (defenderFired) d->DidAction(cmd0Fire);
}

// ---- Write-back.

void combat_c::UpdateUnitFromCombat(combatants_e c) {
    const quorGetPointer_c access;
    unit_c* real = access.Unit(c == combatAttacker ? m_attackerID : m_defenderID, 0);
    if (!real) return;
    unit_c& copy = m_units[c];
    const cardDisplay_t& card = m_values[c].card[OutcomePhase()];
    // The fight changed only the cards, so their results go into the copy first. The copy then
    // replaces the table's unit with everything else booked on it, such as actions used.
    copy.m_status = card.status;
    copy.m_strength = card.strength;
    copy.m_suppression = card.suppression;
    copy.m_attributesHit = card.damagedAttributes;
    real->CopyUnitObject(&copy);
    // Each unit is destroyed once: an eliminated defender is removed, any
    // other unit left without status is destroyed.
    if (c == combatDefender && Flag(flagDefenderEliminated))
        real->DestroyUnit(1);
    else if (real->GetUnitStatus() == statusNone)
        real->DestroyUnit(0);
}

void combat_c::UpdateAllUnitsAmmoDisplay() const {
    const quorGetPointer_c access;
    const side_e viewing = access.GameInfo()->GetViewingSide();
    // Each row names two units, so two entries per row are enough even if no unit appears twice.
    objectID_c done[2 * kMaxResults];
    int doneCount = 0;
    for (short i = 0; i < m_resultCount; ++i)
        for (int which : {result_t::attackerBefore, result_t::otherBefore}) {
            const objectID_c id = m_results[i].phase[0].card[which].unitID;
            bool seen = false;
            for (int k = 0; k < doneCount; ++k) seen = seen || done[k] == id;
            if (seen) continue;
            done[doneCount++] = id;
            unit_c* unit = access.Unit(id, 0);
            // Only units of the viewing side with fewer than two rounds of ammunition need the
            // display refreshed.
            if (unit && unit->GetUnitSide() == viewing && unit->GetCurAmmo() < 2) unit->UpdateLowAmmoDisplay();
        }
}
