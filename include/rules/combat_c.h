// The one combat object: it resolves every fight of the game. A fight is a
// fixed sequence: legality, the combat values of both units, fire or close
// combat, the support fire of other units (interception, air defence, final
// protective fire, the fire brigade, direct support), then the main exchange
// between attacker and defender in the order of who fires first. Each
// exchange becomes one result row that the main program replays on screen.
// A real combat then settles a retreat, kills, experience and the leaders'
// fates, reports the fight and writes the outcome back into the unit table.
// The same computation runs as an estimate, which draws no dice and changes
// nothing outside this object.
//
// The records below are read field by field by the main program (cards and
// rows) and by the computer opponent (the combat values' cards); their field
// order and widths are part of the shared headers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "equipment_c.h"
#include "objectID.h"
#include "rulesTypes.h"
#include "unit_c.h"

// Who takes part: the attacker, the defender, and the third party (the
// supporting unit that is firing at the moment).
enum combatants_e : int32_t { combatAttacker = 0, combatDefender = 1, combatThirdParty = 2 };
inline constexpr int kCombatants = 3;
// Who fires first answers attacker, defender, or this: both at once.
inline constexpr combatants_e combatSimultaneous = static_cast<combatants_e>(2);

// A forced outcome kept for one player (a developer aid; nothing in the game
// sets it): 0 that player's fire kills the whole target and fire at it does
// nothing; 1 normal; 2 the reverse of 0; 3 that player's combat difference
// is 6 higher when it fires and 6 lower when it is fired at.
enum forcedResult_e : int32_t { forcedAlwaysWins = 0, forcedNormal = 1, forcedAlwaysLoses = 2, forcedShifted = 3 };

// One unit as a combat card shows it.
struct cardDisplay_t {
    objectID_c unitID;
    objectID_c equipID;  // the transport's equipment while the unit is carried
    uint8_t strength{};
    uint8_t entrenchLevel{};  // filled in result rows
    uint8_t suppression{};
    uint8_t maxStrength{};
    status_e status{};     // 0 in an after card: the unit was destroyed
    uint8_t suppressed{};  // this exchange added suppression
    // Per attribute: used this turn (the attacker only), working and not yet
    // used, damaged.
    uint8_t attribute0Used{};
    uint8_t attribute0Okay{};
    uint8_t attribute0Damaged{};
    uint8_t attribute1Used{};
    uint8_t attribute1Okay{};
    uint8_t attribute1Damaged{};
    uint8_t damageLevel{};
    uint8_t targetType{};  // the equipment used is a hard target
    uint8_t leaderKilled{};
    uint8_t leaderWounded{};
    uint8_t overrunSucceeded{};
    uint8_t eliminatedWithoutRetreat{};
    uint8_t leaderSpared{};
    // Powers the unit's leader won in this fight, 0 when none.
    leaderPowers_e newSpecialPower{};
    leaderClassPower_e newClassPower{};
    uint16_t damagedAttributes{};  // bit i: element i of the equipment's attributes is damaged
    int16_t effectiveStrength{};
};

// One fire exchange as shown: attacker before and after, the other unit (the
// defender, or the supporting unit firing at the attacker) before and after.
// The shooter's after card equals its before card.
struct result_t {
    enum { attackerBefore = 0, attackerAfter = 1, otherBefore = 2, otherAfter = 3 };
    cardDisplay_t card[4];
};

// One result row: who fired, whether attacker and defender fired at the same
// time, and the normal outcome (phase 0) beside the overrun outcome (phase 1).
struct resultRecord_t {
    combatants_e shooter = combatAttacker;
    uint8_t mutualYN = 0;
    result_t phase[2];
};

// The values one combatant fights with.
struct combatValues_t {
    equipClassType_e equipClass{};
    // The unit's own record, or for a carried unit its scratch copy with the
    // transport's ratings.
    const equipment_c* equipment = nullptr;
    int16_t attack{};
    int16_t defense{};       // against the primary opponent
    int16_t defenseThird{};  // against the third party (the attacker only)
    int16_t closeAttack{};
    int16_t closeDefense{};
    terrainID_e terrain{};
    cardDisplay_t card[2];  // the current card of phase 0 and of phase 1
};

static_assert(sizeof(cardDisplay_t) == 44 && offsetof(cardDisplay_t, status) == 12 &&
              offsetof(cardDisplay_t, newSpecialPower) == 32 && offsetof(cardDisplay_t, effectiveStrength) == 42);
static_assert(sizeof(result_t) == 176 && offsetof(resultRecord_t, phase) == 8);

class combat_c {
public:
    static constexpr int kMaxResults = 20;
    // Support fire stops while fewer rows than this are left, so the main
    // exchange (two rows while a simultaneous exchange is merged) always fits.
    static constexpr int kRowsKeptForMainExchange = 2;

    // Combat flag bits.
    enum : uint8_t {
        flagAmbush = 1u << 0,
        flagTransportFlight = 1u << 1,
        flagCloseCombat = 1u << 2,
        flagEstimate = 1u << 3,
        flagOverrun = 1u << 4,
        flagDefenderEliminated = 1u << 5,
        flagRetreat = 1u << 6
    };

    // Cleared cards and rows, forced result (0, 1).
    combat_c();

    // The fight of attacker against defender. An estimate (estimateYN 1)
    // draws no dice and changes nothing outside this object; the real combat
    // reports the fight (RDR_SHOW_FIGHT) before any unit is written back.
    // The ambush is started by movement (ambushYN 1), as is the end of a
    // move (defender 0), which is a combat only for an air-carried unit.
    // 1 when legal and resolved (or evaluated); 0 when illegal, and while a
    // combat is already running (the game-event callback must not start
    // another one, and an estimate asked for meanwhile is refused).
    signed char DoCombat(objectID_c attacker, objectID_c defender, signed char ambushYN, signed char estimateYN);

    // Row i's phase-1 outcome when the overrun flag is still set, else its
    // phase-0 outcome; null outside 0..count-1.
    const result_t* GetResultPtr(short i) const;
    // Fails when the id has a type but names no live player, or the value is
    // outside 0..3; the previous setting is then kept.
    signed char SetForcedResult(objectID_c player, forcedResult_e value);
    // The terrain's defence: -1 for 7, 10 and 12, 0 for terrains outside
    // 0..21.
    static short GetTerrainDefense(terrainID_e terrain);
    // Some unit on the map of the side, of class 3, with the forward
    // observer's effect on, has the hex within its spotting range.
    signed char IsFstAvailableYN(side_e side, coord_t hex) const;

    // ---- What the main program and the computer opponent read.
    objectID_c GetForcedResultPlayer() const { return m_forcedPlayer; }
    forcedResult_e GetForcedResult() const { return m_forcedResult; }
    uint8_t GetFlags() const { return m_flags; }
    short GetResultCount() const { return m_resultCount; }
    const resultRecord_t* GetResultRecord(short i) const {
        return (i >= 0 && i < m_resultCount && i < kMaxResults) ? &m_results[i] : nullptr;
    }
    // The combatant's current card of the phase (after an estimate: the
    // expected outcome).
    const cardDisplay_t* GetCombatCard(combatants_e c, int phase) const;
    const combatValues_t* GetCombatValues(combatants_e c) const;
    // The phase the outcome is taken from: 1 while the overrun flag is set.
    int OutcomePhase() const { return (m_flags & flagOverrun) ? 1 : 0; }

private:
    friend class combatTestAccess_c;

    // ---- Set-up and legality.
    signed char QuickInitCombat(objectID_c attacker, objectID_c defender, signed char ambushYN, signed char estimateYN);
    signed char QuickIsCombatLegalYN() const;
    signed char InitCombat();
    signed char IsCombatLegalYN() const;
    forcedResult_e WhatIsForcedResult(combatants_e c) const;

    // ---- Combat values.
    signed char InitCombatValues(combatants_e c);
    objectID_c SetCombatEquipStuff(combatants_e c, const unit_c* unit);
    void SetCombatTerrain(combatants_e c, const unit_c* unit);
    signed char CanIShootYN(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const;
    short GetAttackValue(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const;
    short GetDefenseValue(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const;
    short GetCloseAttackValue(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const;
    short GetCloseDefenseValue(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const;
    signed char IsCloseCombatYN() const;
    signed char IsInfantrySupportingYN() const;
    signed char IsDirectFireYN() const;
    combatants_e WhoFiresFirst() const;

    // ---- The fire exchange.
    signed char GetCombatResults(combatants_e s, combatants_e t, unit_c* shooter, unit_c* target);
    void ApplyResults(combatants_e c, short row);
    signed char IsBattleOverYN();
    short GetEffectiveEntrench(combatants_e s, combatants_e t, const unit_c* shooter, unit_c* target);
    short GetCombatDiff(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const;
    short GetCombatKillChance(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target,
                              short effectiveEntrench) const;
    short GetCombatSuppressChance(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target) const;
    short GetNumShots(combatants_e s, combatants_e t, const unit_c* shooter, const unit_c* target, short phase) const;
    short GetNumHits(const unit_c* shooter, const unit_c* target, combatants_e s, combatants_e t, short phase,
                     short shots, short diff) const;
    unsigned short HurtAttributes(combatants_e t, short effectiveEntrench, short* kills, unsigned short bits,
                                  short* workingOut, unsigned char tier) const;
    unsigned short EstHurtAttributes(combatants_e t, short effectiveEntrench, short* kills, unsigned short bits,
                                     short* workingOut, unsigned char tier) const;

    // ---- Support fire, retreat, experience.
    signed char DoIntercept();
    signed char DoAirDefense();
    signed char DoFPF();
    signed char DoFireBrigade();
    signed char DoDirectSupport();
    signed char IsFireBrigadeHelping(objectID_c* found) const;
    signed char CanFstHelpYN(combatants_e c, side_e side, coord_t hex) const;
    // One supporting unit fires at the attacker as the third party; true
    // when it fired.
    signed char SupportFire(unit_c* supporter);
    // Room for one more support row.
    bool SupportRowFree() const { return m_resultCount < kMaxResults - kRowsKeptForMainExchange; }
    void CheckForRetreat();
    signed char ForceRetreatYN();
    void PrimaryExpAndLeader(unit_c* copy, combatants_e c);
    void SupportExpAndLeader(unit_c* supporter);
    void RecordLeaderStatus();

    // The exchange between attacker and defender in the order of who fires
    // first; then the overrun, the retreat and the actions used.
    void MainExchange();

    // ---- Write-back.
    void UpdateUnitFromCombat(combatants_e c);
    void UpdateAllUnitsAmmoDisplay() const;

    // ---- What the combat asks of its combatants many times, noted when a
    // working copy is filled: whether it is air, its leader's powers as
    // HasLeaderSpecialPowerYN and HasLeaderClassPowerYN give them, and
    // whether any order is given at all (no effect is on without one).
    void NoteCombatant(combatants_e c);
    bool Power(combatants_e c, leaderPowers_e p) const { return m_leaderPower[c] == p; }
    bool HasClassPower(combatants_e c, leaderClassPower_e p) const { return m_classPower[c] == p; }
    bool Effect(combatants_e c, commandActionList_e cmd) const {
        return m_ordersYN[c] && m_units[c].CommandEffectOnYN(cmd);
    }

    // ---- Small helpers.
    bool Flag(uint8_t bit) const { return (m_flags & bit) != 0; }
    bool IsEstimate() const { return Flag(flagEstimate); }
    bool IsAmbush() const { return Flag(flagAmbush); }
    bool IsTransportFlight() const { return Flag(flagTransportFlight); }
    bool IsClose() const { return Flag(flagCloseCombat); }
    bool IsAir(combatants_e c) const;
    bool BadSky() const;
    equipClassType_e ClassOf(combatants_e c) const { return m_values[c].equipClass; }
    // The leader's kill counting when unit c destroyed the unit of class
    // victimClass whose equipment used is victimEquipment.
    void CountKill(const unit_c* killer, combatants_e victim) const;
    // The uses this turn of an attribute: move actions taken for attribute
    // 0, fire actions taken for attribute 1.
    static uint8_t AttributeUsesThisTurn(const unit_c* unit, int attr);
    // The power roll after experience; records a new power on the card.
    void PowerRoll(const unit_c* unit, unsigned short experience, cardDisplay_t* card) const;

public:
    // ---- The object, in its field order.
    objectID_c m_forcedPlayer;
    forcedResult_e m_forcedResult;
    objectID_c m_attackerID;
    objectID_c m_defenderID;  // 0 in a transport flight
    unit_c m_units[kCombatants];
    uint8_t m_flags;
    combatValues_t m_values[kCombatants];
    int16_t m_losses[kCombatants][2];
    int16_t m_destroyed[kCombatants][2];
    int16_t m_resultCount;
    resultRecord_t m_results[kMaxResults];
    coord_t m_retreatHex;

private:
    // The units on the map, in slot order, with their side and class:
    // gathered once per combat for the scans of support fire.
    struct mapUnit_t {
        unit_c* unit;
        side_e side;
        equipClassType_e equipClass;
    };
    void GatherUnitsOnMap();

    // The transport-adjusted equipment of a carried combatant.
    equipment_c m_scratch[kCombatants];
    mapUnit_t m_onMap[kMaxUnits];
    int m_onMapCount;
    bool m_air[kCombatants];
    leaderPowers_e m_leaderPower[kCombatants];
    leaderClassPower_e m_classPower[kCombatants];
    bool m_ordersYN[kCombatants];
    // A combat is running.
    bool m_busyYN;
};
