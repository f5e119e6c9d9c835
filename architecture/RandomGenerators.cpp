/*
 * Advances a 48-bit state and draws numbers from its high bits; equal seeds give equal sequences.
 */
#include "architecture/RandomGenerators.h"

#include <stdexcept>

namespace Quenor::Kelvar::Tools {

RandomJava::RandomJava(std::uint64_t seed) : _seed((seed ^ kMultiplier) & kMask) {}

std::uint32_t RandomJava::Next(int bits) {
    _seed = (_seed * kMultiplier + kAddend) & kMask;
    return static_cast<std::uint32_t>(_seed >> (48 - bits));
}

std::int32_t RandomJava::NextInt(std::int32_t n) {
    if (n < 1) throw std::invalid_argument("n must be positive");
    // A power of two takes the top bits directly: n = 8 keeps the upper three of 31.
    if ((n & -n) == n)
        return static_cast<std::int32_t>((static_cast<std::int64_t>(n) * static_cast<std::int64_t>(Next(31))) >> 31);
    std::int32_t bits, val;
    // Redraws from the incomplete last block, where the sum wraps negative: n = 3 rejects
    // 2147483646 and 2147483647.
    do {
        bits = static_cast<std::int32_t>(Next(31));
        val = bits % n;
    } while (static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) - static_cast<std::uint32_t>(val) +
                                       static_cast<std::uint32_t>(n - 1)) < 0);
    return val;
}

}  // namespace Quenor::Kelvar::Tools
