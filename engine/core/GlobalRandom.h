// The engine's one shared random generator (xorshift128), apart from the library's and the framework's
// PCG default: the game's casual draws use it, and features that want a day's draws to repeat reseed it.
// Main thread only.
#pragma once

#include <cstdint>

namespace Engine::Random {

// Restarts the sequence; the same seed gives the same draws.
void InitState(std::int32_t seed);
// 0 to 1, both ends included.
float Value();
// From `minInclusive` up to `maxExclusive` - 1; `minInclusive` when the range is empty.
int Range(int minInclusive, int maxExclusive);
// From `minInclusive` to `maxInclusive`.
float Range(float minInclusive, float maxInclusive);

}  // namespace Engine::Random
