// The player-record reader on any bytes; the record read is then put into the
// player table and the operations that index pools, kits, slots and counts
// with its values run on it, down to the score and the set-up adjustments.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gamingInfo_c.h"
#include "kit/rules/memoryFile.h"
#include "logic/fuzzState.h"
#include "playMap_c.h"
#include "player_c.h"
#include "random_c.h"
#include "unit_c.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareFuzzState();
    quorGetPointer_c access;
    memoryFile_c file(data, size);
    player_c player;
    unsigned sum = static_cast<unsigned>(player.LoadPlayer(&file));
    char password[player_c::kPasswordSize];
    player.GetPassword(password);
    sum += static_cast<unsigned>(std::strlen(password) + std::strlen(player.m_password));

    player_c& slot = *access.Player(quorGetPointer_c::PlayerId(2), 1);
    slot = player;
    for (unsigned char turn = 0; turn <= 30; ++turn) sum += slot.GetMaxSlots(turn) + slot.GetModifiedMaxSlots(turn);
    for (int c = -1; c <= 10; ++c) sum += slot.GetKills(c) + slot.GetMyDead(c);
    for (int k = -1; k <= 9; ++k)
        sum += slot.GetKitNum(static_cast<kit_e>(k), k) + slot.GetKitID(static_cast<kit_e>(k), 2).GetFullId();
    sum += slot.HowManySlotsInUse() + slot.HowManyReinforcements() + static_cast<unsigned>(slot.AnyUnitsOnMapYN());
    sum += slot.FindEmptyLeaderAvailSlot() + static_cast<unsigned>(slot.GetMyColor());
    sum += static_cast<unsigned>(slot.GetScore());
    sum += static_cast<unsigned>(slot.IncExitedUnits() + slot.IncTargetUnitsKilled() + slot.IncKills(3));
    access.Random()->SetSeed(static_cast<uint32_t>(size) + 1);
    access.GameInfo()->m_modifiers[2][2] = static_cast<difficultyAdjustment_e>(size % 3);
    access.GameInfo()->m_modifiers[3][2] = static_cast<difficultyAdjustment_e>((size / 3) % 3);
    slot.ModifyMyLeadersEtc();
    player_c copy;
    copy.CopyPlayer(&slot);
    access.Map()->m_playMap.InitSighting();
    memoryFile_c out;
    sum += static_cast<unsigned>(player.SavePlayer(&out));
    // Put back what the operations changed: the player, its units, leaders.
    slot.InitPlayer();
    for (int s = 0; s < kMaxUnits; ++s) {
        unit_c& unit = *access.Unit(quorGetPointer_c::UnitId(static_cast<unsigned short>(s)), 1);
        unit = unit_c();
    }
    for (int s = 0; s < kMaxLeaders; ++s) {
        leader_c& leader = *access.Leader(quorGetPointer_c::LeaderId(static_cast<unsigned short>(s)), 1);
        leader.InitLeader();
        if (s < kMaxUnits) stateBuilder_c().Leader(s, 1 + s % 9, static_cast<uint8_t>(1 + s % 10));
    }
    access.Map()->m_playMap.FillUnitMap();
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
