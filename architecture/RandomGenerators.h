// The library's seedable pseudo-random generators: PCG32 and the 48-bit linear congruential one.
#pragma once

#include <cstdint>

#include "engine/core/PCGRandom.h"

namespace Quenor::Kelvar::Tools {

using PCGRandom = Engine::PCGRandom;

// The 48-bit linear congruential generator of the drand48 family.
class RandomJava {
public:
    explicit RandomJava(std::uint64_t seed);
    // 0 to n - 1; throws std::invalid_argument("n must be positive") for n < 1.
    std::int32_t NextInt(std::int32_t n);

private:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr std::uint64_t kAddend = 0xBULL;
    static constexpr std::uint64_t kMask = (1ULL << 48) - 1;
    std::uint32_t Next(int bits);

    std::uint64_t _seed;
};

}  // namespace Quenor::Kelvar::Tools
