/*
 * Draws numbers from one shared state of four 32-bit words, built on first use. Value() and both
 * Range() forms step it through Next(), so each draw shifts what the others return next;
 * InitState() replaces the state whole.
 */
#include "engine/core/GlobalRandom.h"

#include <chrono>

namespace Engine::Random {
namespace {

struct State {
    std::uint32_t x, y, z, w;
};

// The added 1 keeps the state from being all zero, where xorshift would stay forever: seed 0 gives
// y = 1.
State Seeded(std::uint32_t seed) {
    State s{};
    s.x = seed;
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
    return s;
}

State& Shared() {
    // Unseeded, a run starts from the clock so that two runs differ.
    static State state = Seeded(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    return state;
}

std::uint32_t Next() {
    State& s = Shared();
    std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

}  // namespace

void InitState(std::int32_t seed) { Shared() = Seeded(static_cast<std::uint32_t>(seed)); }

float Value() { return static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

int Range(int minInclusive, int maxExclusive) {
    // Returns before drawing, so an empty range does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span of two ints can exceed an int: -2000000000 to 2000000000 is
    // 4000000000.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace Engine::Random
