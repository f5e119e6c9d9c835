// PCG32, the seedable generator both the library and the framework use (same seeding and sequences).
#pragma once

#include <cstdint>

namespace Engine {

// PCG32 (64-bit state, XSH-RR output). Not thread-safe.
class PCGRandom {
public:
    static constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
    static constexpr std::uint64_t SHIFTED_INCREMENT = 721347520444481703ULL;
    static constexpr double NORMALIZER_CONSTANT = 2.3283064370807974e-10;
    static constexpr int PERCENTAGE_RESOLUTION = 10000;

    // Seeded from the clock and random identifiers.
    PCGRandom();
    // `seed` is sign-extended: -1 seeds with 2^64 - 1.
    explicit PCGRandom(std::int32_t seed);

    // The shared generator, made on first use.
    static PCGRandom& Default();

    // From `min` upwards by up to |max - min|; `max` itself only for the raw output 2^32 - 1.
    std::int32_t NextInt(std::int32_t min, std::int32_t max);
    std::uint32_t NextUInt(std::uint32_t max = 4294967295u);
    // 0 to 1 in steps of 1/10000.
    float NextPercentage();

private:
    PCGRandom(std::uint64_t seed, std::uint64_t sequence);
    void Initialize(std::uint64_t seed, std::uint64_t initSequence);
    std::uint32_t NextUInt32();
    static std::uint64_t GuidBasedSeed();

    std::uint64_t _state = 0;
    std::uint64_t _increment = 1;
};

}  // namespace Engine
