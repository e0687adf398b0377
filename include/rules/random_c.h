// The game's only dice: the minimal standard generator of Park and Miller
// (multiplier 16807, modulus 2^31 - 1). Every random outcome of the rules
// draws from the one instance, so machines of a network game that start from
// the same seed roll the same results in the same order.
#pragma once

#include <cstdint>

class random_c {
public:
    static constexpr uint32_t kModulus = 2147483647u;  // 2^31 - 1
    static constexpr uint32_t kMultiplier = 16807u;

    random_c() : m_seededYN(0), m_seed(0) {}

    void SetSeed(uint32_t seed) {
        m_seed = seed;
        m_seededYN = 1;
    }
    uint32_t GetSeed() const { return m_seed; }
    // Clears the seeded flag; the seed stays.
    void ResetSeed() { m_seededYN = 0; }
    signed char GetSeededYN() const { return m_seededYN; }

    // One step of the generator; returns the new seed. A seed of 0 is first
    // replaced by 10.
    uint32_t RandSeed();

    // The sum of n dice of the given number of sides, in 16 bits: one step per
    // die. 0 without a draw when n < 1 or sides < 1.
    short RollDice(short n, short sides);

    // One step, then seed / (2^31 - 1), always below 1.
    float RandFloat();
    double RandDouble();

    // A fresh seed from the clock (0..32767); the game seed is not changed.
    uint32_t MakeSeed();

private:
    signed char m_seededYN;
    uint32_t m_seed;
};
