/*
 * Keeps 55 values in a ring and makes each draw by subtracting one slot from another and storing
 * the result back, so every draw shapes later ones. The constructor spreads the seed over the ring
 * and stirs it; the public draws scale InternalSample. Repeating a sequence takes the same seed
 * and the same calls in the same order.
 */
#include "game/events/SubtractiveRandom.h"

#include <limits>

namespace {

constexpr std::int32_t SubtractiveMBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t SubtractiveMSeed = 161803398;

// The reference generator works in wrapping 32-bit arithmetic; signed overflow is undefined in C++.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest integer has no positive counterpart, so it is replaced by the largest. Seeds 5
    // and -5 give the same sequence.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? SubtractiveMBig : (seed < 0 ? -seed : seed);
    std::int32_t mj = SubtractiveMSeed - subtraction;
    _seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1, 2, 3 gives slots 21, 42, 8 and each of 1 to 54 is
        // filled once.
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = static_cast<std::int32_t>(static_cast<std::uint32_t>(mk) + static_cast<std::uint32_t>(SubtractiveMBig));
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k)
        for (int i = 1; i < 56; ++i) {
            std::int32_t v = WrapSub(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (v < 0) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(SubtractiveMBig));
            _seedArray[i] = v;
        }
    _inext = 0;
    _inextp = 21;
}

std::int32_t SubtractiveRandom::InternalSample() {
    int next = _inext, nextp = _inextp;
    if (++next >= 56) next = 1;
    if (++nextp >= 56) nextp = 1;
    std::int32_t result = WrapSub(_seedArray[next], _seedArray[nextp]);
    // Leaving out the maximum keeps NextDouble below 1.
    if (result == SubtractiveMBig) --result;
    if (result < 0) result = static_cast<std::int32_t>(static_cast<std::uint32_t>(result) + static_cast<std::uint32_t>(SubtractiveMBig));
    _seedArray[next] = result;
    _inext = next;
    _inextp = nextp;
    return result;
}

std::int32_t SubtractiveRandom::Next() { return InternalSample(); }

double SubtractiveRandom::NextDouble() { return InternalSample() * (1.0 / SubtractiveMBig); }

double SubtractiveRandom::SampleForLargeRange() {
    std::int32_t result = InternalSample();
    // A second draw picks the sign, so a wide range uses up two samples.
    if (InternalSample() % 2 == 0) result = -result;
    double d = result;
    d += SubtractiveMBig - 1;
    return d / (2.0 * SubtractiveMBig - 1);
}

std::int32_t SubtractiveRandom::Next(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Computed in 64 bits, as the difference can exceed 32. Next(3, 8) has range 5; a draw of 0.5
    // gives 2 + 3 = 5.
    const std::int64_t range = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    if (range <= SubtractiveMBig) return static_cast<std::int32_t>(NextDouble() * static_cast<double>(range)) + minInclusive;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minInclusive);
}
