/*
 * Advances a 64-bit linear congruential state and scrambles each old state into 32 output bits.
 * The public draws scale that output as a double and use exactly one step each, so the same seed
 * and calls repeat the same sequence. Default construction mixes a counter with random-device
 * values for its seed instead.
 */
#include "engine/core/PCGRandom.h"

#include <atomic>
#include <random>

namespace Engine {

namespace {

// Hash of a fresh random 128-bit identifier, folded to 32 bits.
std::int32_t RandomIdentifierHash() {
    static thread_local std::random_device device;
    std::uint32_t a = device(), b = device(), c = device(), d = device();
    return static_cast<std::int32_t>(a ^ ((b << 16) | (b >> 16)) ^ c ^ ((d << 24) | (d >> 8)));
}

// Stands in for the millisecond tick count: distinct on every call, so two seeds never repeat.
std::int32_t TickCount() {
    static std::atomic<std::uint32_t> ticks{0x2545F491u};
    return static_cast<std::int32_t>(ticks.fetch_add(0x9E3779B9u));
}

}  // namespace

PCGRandom::PCGRandom() : PCGRandom(GuidBasedSeed(), SHIFTED_INCREMENT) {}

PCGRandom::PCGRandom(std::int32_t seed)
    : PCGRandom(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)), SHIFTED_INCREMENT) {}

PCGRandom::PCGRandom(std::uint64_t seed, std::uint64_t sequence) { Initialize(seed, sequence); }

PCGRandom& PCGRandom::Default() {
    static PCGRandom instance;
    return instance;
}

void PCGRandom::Initialize(std::uint64_t seed, std::uint64_t initSequence) {
    // The low bit is forced to 1 because a power-of-two modulus needs an odd increment for the
    // full period.
    _increment = (initSequence << 1) | 1u;
    _state = (seed + _increment) * MULTIPLIER + _increment;
}

std::uint32_t PCGRandom::NextUInt32() {
    std::uint64_t old = _state;
    _state = old * MULTIPLIER + _increment;
    auto x = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    auto r = static_cast<std::uint32_t>(old >> 59);
    // Rotates right by r. The mask turns a left shift of 32, undefined when r is 0, into a shift
    // of 0.
    return (x >> r) | (x << ((32 - r) & 31));
}

std::int32_t PCGRandom::NextInt(std::int32_t min, std::int32_t max) {
    std::uint32_t u = NextUInt32();
    // Unsigned subtraction lets wide ranges wrap instead of overflowing. NextInt(10, 4) has diff
    // -6 and range 6, and counts up from 10, not down to 4.
    auto diff = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    std::uint32_t range = diff < 0 ? 0u - static_cast<std::uint32_t>(diff) : static_cast<std::uint32_t>(diff);
    double v = (static_cast<double>(u) * NORMALIZER_CONSTANT) * static_cast<double>(range);
    auto step = v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + step);
}

std::uint32_t PCGRandom::NextUInt(std::uint32_t max) {
    double v = static_cast<double>(NextUInt32()) * NORMALIZER_CONSTANT * static_cast<double>(max);
    // Capped because converting a double beyond the 32-bit range is undefined.
    return v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v);
}

float PCGRandom::NextPercentage() {
    return static_cast<float>(NextInt(0, PERCENTAGE_RESOLUTION)) / 10000.0f;
}

std::uint64_t PCGRandom::GuidBasedSeed() {
    std::int32_t t1 = TickCount();
    std::int32_t h1 = RandomIdentifierHash();
    std::int32_t t2 = TickCount();
    std::int32_t h2 = RandomIdentifierHash();
    auto upper = static_cast<std::uint64_t>(static_cast<std::uint32_t>(t1 ^ h1)) << 32;
    // The lower half is sign-extended before the halves are joined.
    auto lower = static_cast<std::uint64_t>(static_cast<std::int64_t>(t2 ^ h2));
    return upper | lower;
}

}  // namespace Engine
