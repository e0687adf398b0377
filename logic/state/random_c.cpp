/*
 * Draws pseudo-random numbers from one seed that RandSeed advances, so the same seed and the same
 * order of calls repeat the same dice and fractions.
 */
#include "random_c.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

uint32_t random_c::RandSeed() {
    // A seed of 0 would stay 0 under multiplication.
    if (m_seed == 0) m_seed = 10;
    if (m_seed <= 127773u) {
        // Small enough for the product to stay below 2^32.
        m_seed = (m_seed * kMultiplier) % kModulus;
    } else {
        // Schrage's method: 16807 * seed mod (2^31 - 1) without overflow.
        int32_t hi = static_cast<int32_t>(m_seed / 127773u);
        int32_t lo = static_cast<int32_t>(m_seed % 127773u);
        int32_t t = 16807 * lo - 2836 * hi;
        // For seed 127774, hi and lo are 1 and t is 13971; for 255546, lo is 0 and t is -5672, so
        // the modulus is added.
        if (t < 0) t += static_cast<int32_t>(kModulus);
        m_seed = static_cast<uint32_t>(t);
    }
    return m_seed;
}

short random_c::RollDice(short n, short sides) {
    if (n < 1 || sides < 1) return 0;
    const uint32_t q = kModulus / static_cast<uint32_t>(sides);
    uint16_t sum = 0;
    for (short i = 0; i < n; ++i) {
        uint32_t die = RandSeed() / q + 1;
        // With 6 sides the division rounds down, and the highest seed would give 7.
        if (die > static_cast<uint32_t>(sides)) die = static_cast<uint32_t>(sides);
        sum = static_cast<uint16_t>(sum + die);
    }
    return static_cast<short>(sum);
}

double random_c::RandDouble() { return static_cast<double>(RandSeed()) / static_cast<double>(kModulus); }

float random_c::RandFloat() {
    // Single precision would round the highest seeds up to 1.
    float value = static_cast<float>(RandDouble());
    if (value >= 1.0f) value = std::nextafter(1.0f, 0.0f);
    return value;
}

uint32_t random_c::MakeSeed() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return static_cast<uint32_t>(std::rand()) & 0x7FFFu;
}
