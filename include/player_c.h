// One of the four players of a game: the record of its roster, pools, kits,
// side, flags, counts and settings, laid out in its disk order. So far this
// class holds the record, its cleared state and the flag, side, nationality
// and leader-quality operations; the roster and file operations build on it.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class player_c {
public:
    static constexpr int kEquipPoolSlots = 40;
    static constexpr int kProtoSlots = 30;
    static constexpr int kKits = 9;
    static constexpr int kKitClasses = 10;
    static constexpr int kTurnSlots = 30;
    static constexpr int kPasswordSize = 20;

    enum : uint8_t {
        flagActive = 1u << 0,
        flagHadTurn = 1u << 1,
        flagComputer = 1u << 2,
        flagStanceAttack = 1u << 4,
        flagDefeated = 1u << 5,
        flagAlreadyWon = 1u << 6
    };

    // Zeroes every id array, then InitPlayer; nationality 0 and leader
    // settings 0 until a scenario gives them.
    player_c();

    // The cleared player: no pools, roster, prototypes or kits, side -1, no
    // slots, no counts, not in use, human, attack stance, leader quality 100.
    // Nationality and the four leader settings keep their values.
    void InitPlayer();

    signed char SetActive(signed char on) { return SetFlag(flagActive, on); }
    signed char SetHadTurn(signed char on) { return SetFlag(flagHadTurn, on); }
    signed char SetComputerYN(signed char on) { return SetFlag(flagComputer, on); }
    signed char SetStanceAttackYN(signed char on) { return SetFlag(flagStanceAttack, on); }
    signed char SetDefeatedYN(signed char on) { return SetFlag(flagDefeated, on); }
    signed char SetAlreadyWonYN(signed char on) { return SetFlag(flagAlreadyWon, on); }
    signed char GetActive() const { return GetFlag(flagActive); }
    signed char GetHadTurn() const { return GetFlag(flagHadTurn); }
    signed char GetComputerYN() const { return GetFlag(flagComputer); }
    signed char GetStanceAttackYN() const { return GetFlag(flagStanceAttack); }
    signed char GetDefeatedYN() const { return GetFlag(flagDefeated); }
    signed char GetAlreadyWonYN() const { return GetFlag(flagAlreadyWon); }

    signed char SetSide(side_e side);
    side_e GetSide() const { return static_cast<side_e>(m_side); }
    signed char SetNationality(countries_e nation);
    countries_e GetNationality() const { return m_nationality; }
    signed char SetLeaderQuality(unsigned short quality) { m_leaderQuality = quality; return 1; }
    unsigned short GetLeaderQuality() const { return m_leaderQuality; }

    // The record's slot 0..3 in the player table; 4 when it is none of them.
    unsigned short WhatPlayerAmI() const;

private:
    signed char SetFlag(uint8_t bit, signed char on);
    signed char GetFlag(uint8_t bit) const { return (m_flags & bit) ? 1 : 0; }

public:
    // The record, in disk order.
    objectID_c m_leaderPool[kPlayerLeaderSlots];
    objectID_c m_equipPool[kEquipPoolSlots];
    uint8_t m_equipCounts[kEquipPoolSlots];
    objectID_c m_roster[kPlayerUnitSlots];
    objectID_c m_protos[kProtoSlots];
    objectID_c m_kitEquip[kKits][kKitClasses];
    uint8_t m_kitCounts[kKits][kKitClasses];
    int32_t m_side;
    uint8_t m_slotsPerTurn[kTurnSlots];
    uint8_t m_flags;
    uint16_t m_kills[10];
    uint16_t m_losses[10];
    uint8_t m_targetUnitsKilled;
    uint8_t m_auxLeadersKilled;
    uint8_t m_exitedPrimary;
    uint8_t m_exitedSecondary;
    int32_t m_scenarioScore;
    char m_password[kPasswordSize];
    uint8_t m_scenLeaders;
    uint8_t m_maxLeaders;
    uint8_t m_minLeaders;
    uint8_t m_bonusLeaders;
    uint16_t m_leaderQuality;
    countries_e m_nationality;
    signed char m_badTriggered;
    uint8_t m_reserved[19];
};
