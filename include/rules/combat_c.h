// The one combat object. Combat resolution fills it; so far it holds the
// result rows the main program replays on screen (their layout is shared
// with it), the forced-result setting, and the operations the main program
// and the movement call.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

// The three units of a fight: 0 attacker, 1 defender, 2 the supporting unit
// firing at the moment.
enum combatants_e : int32_t { combatAttacker = 0, combatDefender = 1, combatThirdParty = 2 };

// The forced result kept for one player: 0 its fire always destroys the
// target and fire at it does nothing, 1 normal, 2 the reverse of 0, 3 its
// combat difference 6 higher when it fires and 6 lower when fired at.
enum forcedResult_e : int32_t { forcedAlwaysWins = 0, forcedNormal = 1, forcedAlwaysLoses = 2, forcedShifted = 3 };

// One unit as a combat card shows it.
struct cardDisplay_t {
    objectID_c unitID;
    objectID_c equipID;  // the equipment shown (a carried unit's transport)
    uint8_t strength;
    uint8_t entrenchLevel;
    uint8_t suppression;
    uint8_t maxStrength;
    status_e status;  // 0 in an after card: the unit was destroyed
    uint8_t suppressed;
    uint8_t attribute0Used, attribute0Okay, attribute0Damaged;
    uint8_t attribute1Used, attribute1Okay, attribute1Damaged;
    uint8_t damageLevel;
    uint8_t targetType;
    uint8_t leaderKilled, leaderWounded, overrunSucceeded, eliminatedWithoutRetreat, leaderSpared;
    leaderPowers_e newSpecialPower;
    leaderClassPower_e newClassPower;
    uint16_t damagedAttributes;
    int16_t effectiveStrength;
};

// One fire exchange as shown: attacker before and after, the other unit
// (the defender, or a supporting unit firing at the attacker) before and
// after.
struct result_t {
    cardDisplay_t card[4];
};

// One result row: who fired, whether both fired at once, and the normal
// outcome (phase 0) with the overrun outcome (phase 1).
struct resultRecord_t {
    combatants_e shooter;
    uint8_t mutualYN;
    result_t phase[2];
};

class combat_c {
public:
    static constexpr int kMaxResults = 20;
    // Combat flags.
    static constexpr uint8_t flagAmbush = 1u << 0;
    static constexpr uint8_t flagTransportFlight = 1u << 1;
    static constexpr uint8_t flagCloseCombat = 1u << 2;
    static constexpr uint8_t flagEstimate = 1u << 3;
    static constexpr uint8_t flagOverrun = 1u << 4;
    static constexpr uint8_t flagDefenderEliminated = 1u << 5;
    static constexpr uint8_t flagRetreat = 1u << 6;

    // No forced result (0, normal); no rows.
    combat_c();

    // A fight between the two units (an ambush when the moving attacker met
    // a hidden defender; with estimateYN only evaluated, changing nothing
    // outside this object): 1 when it was legal and resolved. Not built yet
    // (gives a debug line): no fight is legal.
    signed char DoCombat(objectID_c attacker, objectID_c defender, signed char ambushYN, signed char estimateYN);
    // Row i's outcome: phase 1 while the overrun flag is set, else phase 0;
    // null for i outside 0..count - 1.
    const result_t* GetResultPtr(short i) const;
    // Fails for a value outside 0..3, or an id with a type field that names
    // no live player; else stores both.
    signed char SetForcedResult(objectID_c player, forcedResult_e value);

    objectID_c GetForcedResultPlayer() const { return m_forcedPlayer; }
    forcedResult_e GetForcedResult() const { return m_forcedResult; }

public:
    objectID_c m_forcedPlayer;
    forcedResult_e m_forcedResult = forcedNormal;
    objectID_c m_attackerID;
    objectID_c m_defenderID;
    uint8_t m_flags = 0;
    int16_t m_resultCount = 0;
    resultRecord_t m_results[kMaxResults] = {};
};
