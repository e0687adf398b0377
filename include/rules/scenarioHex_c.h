// One hex of the scenario map: owner and original owner with their sides,
// victory status, triggers, and the players that may deploy, bring in
// reinforcements or leave the map here. A side is kept in one bit: side 0 is
// 0, sides 1 and -1 are both 1, so a hex without an owner is told by its
// owner id 0.
#pragma once

#include <cstdint>

#include "objectID.h"
#include "rulesTypes.h"

class scenarioHex_c {
public:
    static constexpr uint32_t kRecordSize = 22;

    enum : uint16_t {
        bitOwnerSide = 1u << 0,
        bitOriginalSide = 1u << 1,
        bitVictoryFlag = 1u << 2,
        bitStatusPrimary = 1u << 3,    // victory status 2
        bitStatusSecondary = 1u << 4,  // victory status 1
        bitBadTrigger = 1u << 5,
        bitGoodTrigger = 1u << 6
    };

    scenarioHex_c() : m_bits(0) {}

    // The id must have type field 0 or name a player in use; side -1..1.
    signed char SetOwnership(objectID_c player, side_e side);
    // As SetOwnership, and a player named must be of the given side; sets the
    // owner and the original owner.
    signed char SetOriginalOwnership(objectID_c player, side_e side);
    // 0 or 1; the test whether the hex may hold a trigger is the map's.
    signed char SetBadTrigger(signed char on) { return SetBit(bitBadTrigger, on); }
    signed char SetGoodTrigger(signed char on) { return SetBit(bitGoodTrigger, on); }
    // Status 0..2 and flag 0 or 1.
    signed char SetHexStatus(vicHex_e status, signed char flag);
    // The id must have type field 0 or name a player in use; otherwise it is
    // not stored and the call fails.
    signed char SetDeployHex(objectID_c player) { return SetPlayerField(m_deployOwner, player); }
    signed char SetReinforceHex(objectID_c player) { return SetPlayerField(m_reinforceOwner, player); }
    signed char SetExitHex(objectID_c player) { return SetPlayerField(m_exitOwner, player); }

    void GetOwnership(objectID_c* player, side_e* side) const;
    void GetOriginalOwnership(objectID_c* player, side_e* side) const;
    void GetHexStatus(vicHex_e* status, signed char* flag) const;
    signed char IsBadTriggerYN() const { return (m_bits & bitBadTrigger) ? 1 : 0; }
    signed char IsGoodTriggerYN() const { return (m_bits & bitGoodTrigger) ? 1 : 0; }
    objectID_c GetDeployHex() const { return m_deployOwner; }
    objectID_c GetReinforceHex() const { return m_reinforceOwner; }
    objectID_c GetExitHex() const { return m_exitOwner; }
    // A victory status or flag is set.
    signed char HasVictoryMarkYN() const {
        return (m_bits & (bitVictoryFlag | bitStatusPrimary | bitStatusSecondary)) ? 1 : 0;
    }

    // No owner (side -1) now and originally, no triggers, status 0 without
    // flag, no deploy, reinforce or exit player.
    void InitScenarioHex();

    // The 22-byte record: bits, owner, deploy, exit, reinforce, original
    // owner. 0 at the first short transfer.
    signed char LoadScenarioHex(void* file);
    signed char SaveScenarioHex(void* file) const;

private:
    signed char SetBit(uint16_t bit, signed char on);
    static signed char SetPlayerField(objectID_c& field, objectID_c player);

public:
    uint16_t m_bits;
    objectID_c m_owner;
    objectID_c m_deployOwner;
    objectID_c m_reinforceOwner;
    objectID_c m_exitOwner;
    objectID_c m_originalOwner;
};
