// A unit between its turns: the resets at the start and end of its owner's
// turn and at the start of a scenario, entrenching, refitting and
// resupplying, and going on sentry.
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "unit_c.h"

namespace {

// The command-state words: the acted mark of the first, and the move, fire
// and order counts of the turn in the second (its bits 12..15 are carried).
constexpr uint32_t kActed = 1u << 14;
constexpr uint32_t kTurnCounts = 0x0FFFu;

}  // namespace

// The seen flag is not in the list, so a unit the enemy has spotted stays seen. Clearing
// infoSightedThisTurn lets SetSightStatus test the unit afresh. The flags go through SetUnitInfo,
// so a unit that was mounted also raises the event that shows its own equipment again.
void unit_c::StartTurnUnitFlags() {
    static constexpr unitInfo_e kCleared[] = {
        infoMoved,         infoFiredSinceMove, infoSightedThisTurn, infoFreeMove,         infoCarried11,
        infoMounted,       infoCarried15,      infoAirTransported,  infoCarried13,        infoFirstFpfUsed,
        infoSecondFpfUsed, infoIntercepted,    infoFreeShot,        infoDeployedThisTurn, infoSentry};
    for (unitInfo_e info : kCleared) SetUnitInfo(info, 0);
    m_command[1] &= ~kTurnCounts;
    m_command[0] &= ~kActed;
    ClearNumberOfCombats();
    m_suppression = 0;
    UpdateActionsLeft();
    // Orders that EndTurnUnitFlags left standing for the enemy's turn, such as cmd13Camouflage or
    // cmd35EarlyWarning, end here.
    for (int command = cmd0Fire; command < kNumCommands; ++command)
        if (command != cmd2Generic && command != cmd10Abort) ClearCommand(static_cast<commandActionList_e>(command));
    UpdateCurmove();
}

// The moved and fired flags are left set on purpose of the sighting rule: SetSightStatus adds 2
// and 4 for them, so a unit that acted is easier to see during the enemy's turn. A mounted unit
// likewise stays mounted.
void unit_c::EndTurnUnitFlags() {
    static constexpr unitInfo_e kCleared[] = {infoCarried15,    infoAirTransported,   infoCarried13,
                                              infoFirstFpfUsed, infoSecondFpfUsed,    infoIntercepted,
                                              infoFreeShot,     infoDeployedThisTurn, infoSentry};
    // The orders that last only for the owner's own turn; the others stand
    // through the enemy's turn.
    static constexpr commandActionList_e kOrdersEnded[] = {
        cmd11Infiltrate,   cmd14SupriseAttack,     cmd15AllOutAttack,    cmd18WedgeAttack,   cmd19BlitzAttack,
        cmd20QuickSetup,   cmd22Prepare,           cmd26ForwardObserver, cmd27ProbeAttack,   cmd31SaturationAttack,
        cmd32Bombard,      cmd34ConcentrateAttack, cmd36GroundAttack,    cmd38CarefulAttack, cmd39BarnBust,
        cmd40Strafe,       cmd41OutOfTheSun,       cmd43GroundSupport,   cmd44DiveBomb,      cmd45BunkerKill,
        cmd46PrecisionBomb};
    for (unitInfo_e info : kCleared) SetUnitInfo(info, 0);
    ClearNumberOfCombats();
    m_suppression = 0;
    for (commandActionList_e command : kOrdersEnded) ClearCommand(command);
}

// Ammunition is filled after the resets because HasLeaderSpecialPowerYN answers 0 while a unit is
// air transported; filled earlier, such a unit would miss its leader's extra rounds.
void unit_c::ScenStartUnitFlags() {
    ClearAttributesHit();
    ClearTimesRefitted();
    StartTurnUnitFlags();
    EndTurnUnitFlags();
    m_strength = GetMaxStrength();
    SetEntrenchLevel(0);
    FillCurAmmo();
}

// ---- Entrenchment.

unsigned char unit_c::GetMaxEntrench() const {
    const equipClassType_e equipClass = GetUnitEquipClass();
    unsigned char most = (equipClass == class1Infantry || equipClass == class4AntiTank) ? 3 : 1;
    // The harder setting for the owner adds one level: 4 for infantry and anti-tank, 2 for the
    // rest. A unit without an owner keeps the base value.
    if (const player_c* owner = Owner())
        if (quorGetPointer_c().GameInfo()->GetDifficultyModifier(modifier5Entrenchment, owner->WhatPlayerAmI()) ==
            adjustHarder)
            ++most;
    return most;
}

// A level above the maximum is cut to it. Events mark only the crossing of zero: 0 to 2 shows the
// entrenchment, 2 to 3 raises nothing, 3 to 0 hides it.
void unit_c::SetEntrenchLevel(unsigned char level) {
    const unsigned char most = GetMaxEntrench();
    const unsigned char before = m_entrenchLevel;
    m_entrenchLevel = level < most ? level : most;
    if (before == 0 && m_entrenchLevel > 0) RaiseGameEvent(BuildShowEntrenchment(m_ownId, true));
    if (before > 0 && m_entrenchLevel == 0) RaiseGameEvent(BuildShowEntrenchment(m_ownId, false));
}

void unit_c::DoAnEntrench() {
    const unsigned char most = GetMaxEntrench();
    if (HasLeaderClassPowerYN(classPower4DigIn) || HasLeaderSpecialPowerYN(power20QuickEntrench)) {
        SetEntrenchLevel(most);
        return;
    }
    // A level above a maximum that has since fallen drops back to that maximum.
    SetEntrenchLevel(m_entrenchLevel < most ? static_cast<unsigned char>(m_entrenchLevel + 1) : most);
}

// ---- Refit and resupply.

void unit_c::DoResupply() { FillCurAmmo(); }

// Works out a refit without changing the unit, so it also serves as a question; either output may
// be null. Each earlier refit lowers the reachable strength by one: with a maximum of 10 and 2
// refits, strength 5 is raised to 8, while strength 8 stays as it is.
signed char unit_c::HowMuchRefit(unsigned char* strength, unsigned short* hits) const {
    unsigned char proposed = m_strength;
    if (m_timesRefitted + m_strength < m_maxStrength)
        proposed = static_cast<unsigned char>(m_maxStrength - m_timesRefitted);
    unsigned short repaired = m_attributesHit;
    // Both repairs run as separate statements. Folded into the return expression, a successful
    // first test would skip the later ones and leave their damage in the word.
    const bool fixedMove = FixAttribute(&repaired, attribMove) != 0;
    const bool fixedFire = FixAttribute(&repaired, attribFire) != 0;
    if (strength) *strength = proposed;
    if (hits) *hits = repaired;
    return (proposed > m_strength || fixedMove || fixedFire) ? 1 : 0;
}

void unit_c::DoRefit() {
    unsigned char strength;
    unsigned short hits;
    if (HowMuchRefit(&strength, &hits)) {
        m_strength = strength;
        m_attributesHit = hits;
        if (quorGetPointer_c().GetCallback()) {
            // Without a maximum strength there is nothing left to show but
            // the heaviest damage.
            const DamageState level =
                m_maxStrength == 0 ? HEAVY_SMOKE : DamageStateFromRatio(static_cast<double>(strength) / m_maxStrength);
            RaiseGameEvent(BuildSetDamageState(m_ownId, level));
        }
    }
    // Ammunition is refilled even when there was nothing to refit.
    DoResupply();
}

// ---- Sentry.

void unit_c::PutUnitOnSentry() {
    SetUnitInfo(infoSentry, 1);
    gamingInfo_c* game = quorGetPointer_c().GameInfo();
    // The zero test keeps a unit without an id from matching when no unit is active.
    if (m_ownId.GetFullId() != 0 && game->GetActiveUnit() == m_ownId) game->SetActiveUnitID(objectID_c());
}
