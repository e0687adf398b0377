/*
 * Brings a player record to its starting state, guards some of its fields and finds the slot it
 * occupies. The constructor sets the leader limits and nationality itself and leaves the rest to
 * InitPlayer, so calling InitPlayer again keeps those values. The setters answer 0 and change
 * nothing when a value is out of range.
 */
#include "player_c.h"

#include <cstring>

#include "quorGetPointer_c.h"

player_c::player_c()
    : m_scenLeaders(0), m_maxLeaders(0), m_minLeaders(0), m_bonusLeaders(0),
      m_nationality(static_cast<countries_e>(0)) {
    InitPlayer();
}

void player_c::InitPlayer() {
    for (objectID_c& id : m_leaderPool) id = objectID_c();
    for (objectID_c& id : m_equipPool) id = objectID_c();
    std::memset(m_equipCounts, 0, sizeof m_equipCounts);
    for (objectID_c& id : m_roster) id = objectID_c();
    for (objectID_c& id : m_protos) id = objectID_c();
    for (auto& row : m_kitEquip)
        for (objectID_c& id : row) id = objectID_c();
    std::memset(m_kitCounts, 0, sizeof m_kitCounts);
    m_side = sideNone;
    std::memset(m_slotsPerTurn, 0, sizeof m_slotsPerTurn);
    // An assignment, so the other flags go off.
    m_flags = flagStanceAttack;
    std::memset(m_kills, 0, sizeof m_kills);
    std::memset(m_losses, 0, sizeof m_losses);
    m_targetUnitsKilled = 0;
    m_auxLeadersKilled = 0;
    m_exitedPrimary = 0;
    m_exitedSecondary = 0;
    m_scenarioScore = 0;
    std::memset(m_password, 0, sizeof m_password);
    m_leaderQuality = 100;
    m_badTriggered = 0;
    std::memset(m_reserved, 0, sizeof m_reserved);
}

signed char player_c::SetFlag(uint8_t bit, signed char on) {
    if (on != 0 && on != 1) return 0;
    m_flags = static_cast<uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    return 1;
}

signed char player_c::SetSide(side_e side) {
    if (side < sideNone || side > side1) return 0;
    m_side = side;
    return 1;
}

signed char player_c::SetNationality(countries_e nation) {
    // The constructor's starting value 0 is outside this range and cannot be restored here.
    if (nation < 1 || nation > 5) return 0;
    m_nationality = nation;
    return 1;
}

// Finds the slot by comparing addresses with the player table, so a copy of a record is not
// recognised.
unsigned short player_c::WhatPlayerAmI() const {
    quorGetPointer_c accessor;
    for (unsigned short slot = 0; slot < kMaxPlayers; ++slot)
        if (accessor.Player(objectID_c(XC, Player, 0, slot, idStrObject), 1) == this) return slot;
    // This is one past the last slot; whoever indexes with it needs a spare entry or a range
    // check.
    return kMaxPlayers;
}
