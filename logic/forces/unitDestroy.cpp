// Taking a unit out of the game, and what becomes of its leader.
#include "entireMap_c.h"
#include "gameEvent.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "renderRecords.h"
#include "scenInfo_c.h"
#include "unit_c.h"

// Removes the unit in a fixed order: status, maps, leader, event, owner's books, active unit, end
// check. The class and the auxiliary state are read before the status is cleared, since later
// steps still need them.
void unit_c::DestroyUnit(signed char removeYN) {
    quorGetPointer_c access;
    const equipClassType_e equipClass = GetUnitEquipClass();
    StoreInfo(infoSentry, 0);
    const bool auxLeader = IsAuxUnitYN() != 0;
    m_status = statusNone;
    // Refilled after the status change, so that the map is built with the unit already out of the
    // game.
    access.Map()->m_playMap.FillUnitMap();
    if (equipClass == class3Recon) RedoSightingScreens();

    DoKillOrWoundLeader();

    // The last word of the record is 0: the main program fills what it uses.
    RaiseGameEvent(removeYN ? BuildRemoveUnitLong(m_ownId) : BuildDestroy(m_ownId, 0));

    if (player_c* owner = Owner()) {
        owner->IncMyDead(equipClass);
        if (auxLeader && owner->GetMyAuxKilled() < 255)
            owner->SetMyAuxKilled(static_cast<unsigned char>(owner->GetMyAuxKilled() + 1));
        for (unsigned short i = 0; i < kPlayerUnitSlots; ++i)
            if (owner->GetUnitID(i) == m_ownId) owner->SetUnitID(i, objectID_c(), 0);
    }
    // The game must not go on pointing at a unit that is gone.
    if (m_ownId.GetFullId() != 0 && access.GameInfo()->GetActiveUnit() == m_ownId)
        access.GameInfo()->SetActiveUnitID(objectID_c());
    // Comes last, so the end check sees the loss booked and the roster cleared.
    access.ScenInfo()->HasTheScenarioEndedYN(nullptr);
}

// A wounded leader returns to the owner's pool if there is room. One that is not wounded, has no
// owner or finds the pool full is retired.
void unit_c::DoKillOrWoundLeader() {
    leader_c* leader = ActiveLeader();
    if (!leader) return;
    player_c* owner = Owner();
    if (leader->GetWoundedYN() && owner) {
        const unsigned short slot = owner->FindEmptyLeaderAvailSlot();
        if (slot < kPlayerLeaderSlots && owner->SetLeaderID(slot, m_leaderId, 0)) {
            if (leader->GetSpecialPower() == power32Survivor) leader->SetWounded(0);
            return;
        }
    }
    leader->SetActive(0);
}
