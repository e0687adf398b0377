// What becomes of a unit's leader in combat, and the questions the computer
// opponent asks about a unit: whether it is complete, free for a mission,
// activated and committable, and its condition.
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

// Returns 1 when the leader is lost and 0 when he survives or there is none. The unit's leader id
// is not cleared here, so removing a lost leader is left to the caller.
signed char unit_c::KillOrWoundLeader() {
    leader_c* leader = ActiveLeader();
    if (!leader) return 0;
    if (leader->GetAuxYN()) return 1;
    quorGetPointer_c access;
    player_c* owner = Owner();
    if (leader->GetSpecialPower() != power32Survivor) {
        // A roll above the threshold kills: 4 means death on 5 or 6, 2 on 3 to 6, and 6 never.
        // Only player 0 has the threshold adjusted.
        int threshold = 4;
        if (owner && owner->WhatPlayerAmI() == 0) {
            const difficultyAdjustment_e fate = access.GameInfo()->GetDifficultyModifier(modifier12LeaderFate, 0);
            if (fate == adjustEasier) threshold = 2;
            if (fate == adjustHarder) threshold = 6;
        }
        if (access.Random()->RollDice(1, 6) > threshold) return 1;
    }
    // A wounded leader needs a place in his player's pool to go back to.
    if (!owner || owner->FindEmptyLeaderAvailSlot() >= kPlayerLeaderSlots) return 1;
    leader->SetWounded(1);
    return 0;
}

signed char unit_c::IsUnitCompleteYN(signed char* hasLeader, signed char* hasEquip) const {
    quorGetPointer_c access;
    const signed char leader = access.Leader(m_leaderId, 0) ? 1 : 0;
    const signed char equipment = access.Equip(m_equipId, 0) ? 1 : 0;
    if (hasLeader) *hasLeader = leader;
    if (hasEquip) *hasEquip = equipment;
    return (leader && equipment) ? 1 : 0;
}

// A refitted unit counts as uncommitted only if the caller asks for it.
signed char unit_c::IsUnitFriendlyUncommittedYN(side_e side, signed char refittedYN) const {
    if (m_status != statusOnMap || GetUnitSide() != side) return 0;
    return (m_aiMission == mission0None || (refittedYN && m_aiMission == mission5Refitted)) ? 1 : 0;
}

signed char unit_c::IsUnitActivatedYN(signed char garrisonYN) const {
    if (m_status != statusOnMap) return 0;
    switch (GetAiUnitStatus()) {
    case aiStatus1Free: return 1;
    case aiStatus0Garrison: return garrisonYN ? 1 : 0;
    case aiStatus3InBattleGroup:
        // A battle group is active once its activation value is zero.
        return quorGetPointer_c().ScenInfo()->GetBattlegroupActivation(GetAiBattleGroup()) == 0 ? 1 : 0;
    default: return 0;
    }
}

// Passing 0 for garrisonYN rules out garrisons. A unit in a battle group is free only while its
// group has no current focus.
signed char unit_c::IsUnitCommittableYN() const {
    if (GetUnitEquipClass() == class5Fortification || !IsUnitActivatedYN(0)) return 0;
    if (GetAiUnitStatus() != aiStatus3InBattleGroup) return 1;
    return quorGetPointer_c().ScenInfo()->GetBattlegroupCurFocus(GetAiBattleGroup()).x == scenInfo_c::kNoFocus ? 1 : 0;
}

unsigned short unit_c::GetUnitConditionPercentage() const {
    unsigned lost = 0;
    if (m_maxStrength > 0) {
        // Without this limit, a strength above the maximum would wrap the unsigned subtraction.
        const unsigned strength = m_strength < m_maxStrength ? m_strength : m_maxStrength;
        lost = 100u * (m_maxStrength - strength) / m_maxStrength;
    }
    // An undamaged unit scores 200. Strength 6 of 10 with 1 of 8 attribute points hit gives 200 -
    // 40 - 12 = 148.
    return static_cast<unsigned short>(200u - lost - GetPercentageOfAttributesDamaged());
}
