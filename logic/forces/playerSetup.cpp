// What a player's leaders, roster and unit strengths go through when a game
// is set up: campaign carry-over and the difficulty modifiers.
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "rulesLinks.h"
#include "unit_c.h"

void player_c::ModifyMyLeadersEtc() {
    const bool campaign = quorGetPointer_c().GameInfo()->GetCampaignYN() != 0;
    const bool human = !GetComputerYN();
    const unsigned char played = rulesLinks::CampaignScenariosPlayed();
    if (campaign && human && played >= 1) {
        rulesLinks::UpdateLeaderStats(*this, 1, 0);
        SetPlayerUnitStrengths(1);
        return;
    }
    if (campaign && human && rulesLinks::CampaignId().GetID() == 1) {
        rulesLinks::UpdateLeaderStats(*this, 0, 0);
        SetPlayerUnitStrengths(1);
        rulesLinks::InitEquipSeen(this);
        return;
    }
    ExecuteLeaderPoolModifier();
    if (human) {
        ExecuteRosterSlotModifier();
        RerollMyLeaders();
    } else {
        ModifyAiLeaders();
    }
    rulesLinks::UpdateLeaderStats(*this, 0, 0);
    SetPlayerUnitStrengths(0);
    if (!human) ExecuteSupriseCode();
    if (campaign && human && played == 0) rulesLinks::InitEquipSeen(this);
}

void player_c::ExecuteLeaderPoolModifier() {
    const int level = Difficulty(2);
    if (level == adjustHarder) {
        rulesLinks::AddNewLeaderToPool(*this);
        rulesLinks::AddNewLeaderToPool(*this);
        return;
    }
    if (level != adjustEasier) return;
    quorGetPointer_c access;
    for (int round = 0; round < 2; ++round) {
        uint16_t slots[kPlayerLeaderSlots];
        const unsigned count = rulesLinks::SortedPoolLeaders(*this, 1, slots);
        if (count == 0) return;
        // A pool of exactly one leader is left alone.
        if (count == 1) continue;
        const int pick = access.Random()->RollDice(1, static_cast<short>(count)) - 1;
        const uint16_t slot = slots[pick];
        if (leader_c* leader = access.Leader(m_leaderPool[slot], 0)) leader->SetActive(0);
        m_leaderPool[slot] = objectID_c();
    }
}

void player_c::ExecuteRosterSlotModifier() {
    if (Difficulty(3) != adjustEasier) return;
    quorGetPointer_c access;
    // Each pass disbands one unit, so the loop ends within the roster's size.
    for (int pass = 0; pass < kPlayerUnitSlots && HowManySlotsInUse() > GetModifiedMaxSlots(0); ++pass) {
        uint16_t slots[kPlayerUnitSlots];
        const unsigned count = rulesLinks::SortedReadyUnits(*this, slots);
        if (count == 0) return;
        const int pick = count == 1 ? 0 : access.Random()->RollDice(1, static_cast<short>(count)) - 1;
        if (!rulesLinks::DisbandUnit(*this, m_roster[slots[pick]])) return;
    }
}

void player_c::ModifyAiLeaders() {
    const int level = Difficulty(1);
    if (level != adjustEasier && level != adjustHarder) return;
    const signed char delta = level == adjustEasier ? -1 : 1;
    quorGetPointer_c access;
    for (const objectID_c& id : m_roster)
        if (const unit_c* unit = access.Unit(id, 0))
            if (leader_c* leader = unit->ActiveLeader()) leader->AdjustAiLeaderActionMax(delta);
    for (const objectID_c& id : m_leaderPool)
        if (leader_c* leader = access.Leader(id, 0)) leader->AdjustAiLeaderActionMax(delta);
}

void player_c::RerollMyLeaders() {
    quorGetPointer_c access;
    for (const objectID_c& id : m_roster) {
        const unit_c* unit = access.Unit(id, 0);
        if (!unit || unit->IsAuxUnitYN()) continue;
        if (leader_c* leader = unit->ActiveLeader()) leader->RollRandomLeader(this, 1, 1, 10);
    }
    for (const objectID_c& id : m_leaderPool)
        if (leader_c* leader = access.Leader(id, 0)) leader->RollRandomLeader(this, 1, 0, 10);
}

void player_c::SetPlayerUnitStrengths(signed char auxOnly) {
    quorGetPointer_c access;
    for (const objectID_c& id : m_roster) {
        unit_c* unit = access.Unit(id, 0);
        if (!unit || (auxOnly && !unit->IsAuxUnitYN())) continue;
        unit->DetermineMaxStrength();
        unit->m_strength = unit->GetMaxStrength();
        if (unit->m_suppression > unit->m_strength) unit->m_suppression = unit->m_strength;
    }
}

void player_c::ExecuteSupriseCode() {
    if (rulesLinks::SurprisedYN()) return;
    static constexpr int kOrders[] = {3, 17, 13, 24, 28, 23, 21, 26, 30, 29, 35, 33, 37, 42, 8};
    constexpr int kOrderCount = static_cast<int>(sizeof kOrders / sizeof kOrders[0]);
    quorGetPointer_c access;
    for (const objectID_c& id : m_roster) {
        unit_c* unit = access.Unit(id, 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
        if (rulesLinks::CanIEntrenchYN(*unit)) rulesLinks::EntrenchToMaximum(*unit);
        rulesLinks::StartTurnUnitFlags(*unit);
        // Each order can be given once, so at most one pass per order.
        for (int pass = 0; pass < kOrderCount && rulesLinks::HowManyActions(*unit, 2) > 1; ++pass) {
            int order = -1;
            for (int candidate : kOrders) {
                if (rulesLinks::HowManyActions(*unit, candidate) > 0) {
                    order = candidate;
                    break;
                }
            }
            if (order < 0) break;
            rulesLinks::DoAction(*unit, order);
            rulesLinks::MaxOutActionsLeft(*unit);
        }
    }
}
