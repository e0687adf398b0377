// What a player's leaders, roster and unit strengths go through when a game
// is set up: campaign carry-over and the difficulty modifiers.
#include <iterator>

#include "campaignHistory_c.h"
#include "gamingInfo_c.h"
#include "leader_c.h"
#include "player_c.h"
#include "quorGetPointer_c.h"
#include "random_c.h"
#include "scenInfo_c.h"
#include "unit_c.h"

// Takes one of three paths. A human with campaign scenarios behind it, or starting campaign 1,
// keeps its leaders as they are, with no difficulty changes and no rerolls. Everybody else goes
// through the full set-up: pool, roster or AI leaders, statistics, strengths.
void player_c::ModifyMyLeadersEtc() {
    quorGetPointer_c access;
    gamingInfo_c* game = access.GameInfo();
    const campaignHistory_c* history = access.CampaignHistory();
    const bool campaign = game->GetCampaignYN() != 0;
    const bool human = !GetComputerYN();
    const unsigned char played = history->GetNumScensPlayed();
    if (campaign && human && played >= 1) {
        UpdateLeaderStats(1, 0);
        // With 1 only auxiliary units are brought to full strength; the other units keep the
        // strength they arrive with.
        SetPlayerUnitStrengths(1);
        return;
    }
    if (campaign && human && history->GetCampaignID().GetID() == 1) {
        UpdateLeaderStats(0, 0);
        SetPlayerUnitStrengths(1);
        game->InitEquipSeen(this);
        return;
    }
    // Comes before the rerolls and the AI adjustment, which walk the pool, so leaders added here
    // are treated like the others.
    ExecuteLeaderPoolModifier();
    if (human) {
        ExecuteRosterSlotModifier();
        RerollMyLeaders();
    } else {
        ModifyAiLeaders();
    }
    UpdateLeaderStats(0, 0);
    SetPlayerUnitStrengths(0);
    if (!human) ExecuteSupriseCode();
    if (campaign && human && played == 0) game->InitEquipSeen(this);
}

// The harder level adds two leaders, the easier one removes up to two at random, and other levels
// leave the pool alone.
void player_c::ExecuteLeaderPoolModifier() {
    const int level = Difficulty(modifier2LeaderPool);
    if (level == adjustHarder) {
        AddNewLeaderToPool();
        AddNewLeaderToPool();
        return;
    }
    if (level != adjustEasier) return;
    quorGetPointer_c access;
    for (int round = 0; round < 2; ++round) {
        // Sorted anew in each round, because the removal in the round before makes the old list
        // and count stale.
        const unsigned count = SortPlayerLeaders(0, 1);
        if (count == 0) return;
        // A pool of exactly one leader is left alone.
        if (count == 1) continue;
        // The die gives 1 to count and the sorted list is indexed from 0, so with 5 leaders a roll
        // of 5 picks index 4.
        const int pick = access.Random()->RollDice(1, static_cast<short>(count)) - 1;
        const unsigned short slot = GetIdFromSortedLeaderList(static_cast<unsigned char>(pick));
        // The leader is retired before its entry is cleared, since the entry holds the id by which
        // it is found.
        if (leader_c* leader = access.Leader(m_leaderPool[slot], 0)) leader->SetActive(0);
        m_leaderPool[slot] = objectID_c();
    }
}

// Disbands random units until the roster fits the reduced allowance of turn 0. With 12 units and a
// modified allowance of 11, a single pass is enough.
void player_c::ExecuteRosterSlotModifier() {
    if (Difficulty(modifier3RosterSlots) != adjustEasier) return;
    quorGetPointer_c access;
    // Each pass disbands one unit, so the loop ends within the roster's size.
    for (int pass = 0; pass < kPlayerUnitSlots && HowManySlotsInUse() > GetModifiedMaxSlots(0); ++pass) {
        // The list is rebuilt for each pass, as the unit disbanded before must not be picked
        // again.
        const unsigned count = SortPlayerUnits(sort1Ready, class1Infantry, priority0Class);
        if (count == 0) return;
        const int pick = count == 1 ? 0 : access.Random()->RollDice(1, static_cast<short>(count)) - 1;
        // A refused disbanding ends the work, because the roster did not shrink and further passes
        // would gain nothing.
        if (!DisbandUnit(m_roster[GetIdFromSortedUnitList(static_cast<unsigned char>(pick))])) return;
    }
}

// Shifts the action maximum by one, down at the easier level and up at the harder, for leaders
// with units and for those waiting in the pool.
void player_c::ModifyAiLeaders() {
    const int level = Difficulty(modifier1AiLeaders);
    if (level != adjustEasier && level != adjustHarder) return;
    const signed char delta = level == adjustEasier ? -1 : 1;
    quorGetPointer_c access;
    for (const objectID_c& id : m_roster)
        if (const unit_c* unit = access.Unit(id, 0))
            if (leader_c* leader = unit->ActiveLeader()) leader->AdjustAiLeaderActionMax(delta);
    for (const objectID_c& id : m_leaderPool)
        if (leader_c* leader = access.Leader(id, 0)) leader->AdjustAiLeaderActionMax(delta);
}

// Leaders of auxiliary units are passed over and keep what they have; the other unit leaders and
// the whole pool are rolled again.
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

// Brings units to full strength: all of the roster when auxOnly is 0, otherwise just the auxiliary
// ones.
void player_c::SetPlayerUnitStrengths(signed char auxOnly) {
    quorGetPointer_c access;
    for (const objectID_c& id : m_roster) {
        unit_c* unit = access.Unit(id, 0);
        if (!unit || (auxOnly && !unit->IsAuxUnitYN())) continue;
        // The maximum has to be worked out first, because the next line copies it into the current
        // strength.
        unit->DetermineMaxStrength();
        unit->m_strength = unit->GetMaxStrength();
        // Suppression may not exceed strength: a value of 6 on a unit of strength 5 drops to 5.
        if (unit->m_suppression > unit->m_strength) unit->m_suppression = unit->m_strength;
    }
}

// Prepares the computer's units on the map as if they had had time to dig in: full entrenchment
// where possible, then as many of the listed orders as they can take. A scenario with the surprise
// flag set skips all of it.
void player_c::ExecuteSupriseCode() {
    if (quorGetPointer_c().ScenInfo()->GetSuprisedYN()) return;
    static constexpr commandActionList_e kOrders[] = {
        cmd3Dismount,      cmd17GoHullDown,      cmd13Camouflage,      cmd24BeReallyHidden, cmd28Retrograde,
        cmd23FireBrigade,  cmd21Ambush,          cmd26ForwardObserver, cmd30AccuratePlot,   cmd29Plot,
        cmd35EarlyWarning, cmd33CarefulPosition, cmd37EagleEye,        cmd42FlyInClouds,    cmd8ReserveFire};
    constexpr int kOrderCount = static_cast<int>(sizeof kOrders / sizeof kOrders[0]);
    quorGetPointer_c access;
    for (const objectID_c& id : m_roster) {
        unit_c* unit = access.Unit(id, 0);
        if (!unit || unit->GetUnitStatus() != statusOnMap) continue;
        if (unit->CanIEntrenchYN()) unit->SetEntrenchLevel(unit->GetMaxEntrench());
        unit->StartTurnUnitFlags();
        // Each order can be given once, so at most one pass per order.
        for (int pass = 0; pass < kOrderCount && unit->HowManyActions(cmd2Generic) > 1; ++pass) {
            // The scan restarts at the head of the list on each pass, so the list's order is the
            // priority. An order that was given, or that the unit cannot take, answers 0 and is
            // passed over.
            const commandActionList_e* order = kOrders;
            while (order != std::end(kOrders) && unit->HowManyActions(*order) == 0) ++order;
            if (order == std::end(kOrders)) break;
            unit->DoAction(*order);
            // Puts back the action the order cost, so the number of preparations is not limited by
            // the leader's level. Without an active leader nothing is put back.
            unit->MaxOutActionsLeft();
        }
    }
}
