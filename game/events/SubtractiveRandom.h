// Knuth's subtractive generator, seeded as the common class-library generator seeds it (constant
// 161803398), so that a seed gives the same sequence on every device and in every version. Apart from
// the engine's shared generator: a visitor's painting must not depend on what else drew.
#pragma once

#include <cstdint>

class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);
    // 0 up to 2^31 - 2.
    std::int32_t Next();
    // From minInclusive up to maxExclusive - 1; minInclusive when the range is empty.
    std::int32_t Next(std::int32_t minInclusive, std::int32_t maxExclusive);
    // 0 up to (not including) 1.
    double NextDouble();

private:
    std::int32_t InternalSample();
    double SampleForLargeRange();

    std::int32_t _seedArray[56] = {};
    int _inext = 0;
    int _inextp = 21;
};
