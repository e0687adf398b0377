// The two command-state words of a unit, bit by bit. Word 1 holds what was
// given this turn, the one-shot orders spent and the lasting effects; word 2
// the turn's counts and the command actions left. The counts are 4-bit
// fields: they saturate at 15 and never spill into their neighbours.
#pragma once

#include <cstdint>

#include "rulesTypes.h"

namespace commandBits {

// Word 1: given this turn.
inline constexpr uint32_t kFireGiven = 1u << 0;
inline constexpr uint32_t kMoveGiven = 1u << 1;
inline constexpr uint32_t kDismountGiven = 1u << 2;
inline constexpr uint32_t kRallyGiven = 1u << 3;
inline constexpr uint32_t kEntrenchGiven = 1u << 4;
inline constexpr uint32_t kResupplyGiven = 1u << 5;
inline constexpr uint32_t kRefitGiven = 1u << 6;
inline constexpr uint32_t kAirTransportGiven = 1u << 7;
inline constexpr uint32_t kReserveFireGiven = 1u << 8;
inline constexpr uint32_t SlotGiven(int slot) { return 1u << (9 + slot); }
// Any of the given bits 0..13.
inline constexpr uint32_t kAnyGiven = 0x3FFFu;
// Some action was taken or order given this turn.
inline constexpr uint32_t kActed = 1u << 14;
// Word 1: the one-shot order of a slot spent.
inline constexpr uint32_t SlotUsed(int slot) { return 1u << (16 + slot); }
// Word 1: the lasting effects.
inline constexpr uint32_t kE0 = 1u << 24, kE1 = 1u << 25, kE3 = 1u << 27, kE4 = 1u << 28, kE5 = 1u << 29;

// Word 2: the counts of the turn, and the command actions left.
inline constexpr int kMovesShift = 0, kShotsShift = 4, kOrdersShift = 8, kLeftShift = 16;
inline constexpr uint32_t kCountMask = 0xFu, kLeftMask = 0xFFu;

inline unsigned Field(uint32_t word, int shift, uint32_t mask) { return (word >> shift) & mask; }
inline void SetField(uint32_t& word, int shift, uint32_t mask, unsigned value) {
    word = (word & ~(mask << shift)) | ((value & mask) << shift);
}
// One more in a 4-bit count, held at 15.
inline void IncCount(uint32_t& word, int shift) {
    const unsigned n = Field(word, shift, kCountMask);
    if (n < kCountMask) SetField(word, shift, kCountMask, n + 1);
}

// The given bit of a basic command 0..9 (reserve fire 8 included); 0 for the
// others.
inline uint32_t BasicGivenBit(commandActionList_e command) {
    switch (command) {
    case cmd0Fire: return kFireGiven;
    case cmd1Move: return kMoveGiven;
    case cmd3Dismount: return kDismountGiven;
    case cmd4Rally: return kRallyGiven;
    case cmd5Entrench: return kEntrenchGiven;
    case cmd7Resupply: return kResupplyGiven;
    case cmd6Refit: return kRefitGiven;
    case cmd9AirTransport: return kAirTransportGiven;
    case cmd8ReserveFire: return kReserveFireGiven;
    default: return 0;
    }
}

}  // namespace commandBits
