// The visitor museums' draws: the engine's shared generator, which the daily quests reseed each day;
// tests may script it.
#pragma once

#include <functional>

namespace VisitorRandom {

float Value();                                   // 0 to 1, both included
int Range(int minInclusive, int maxExclusive);   // minInclusive when the range is empty
// Replaces either draw until reset with empty functions.
void Script(std::function<float()> value, std::function<int(int, int)> range);

}  // namespace VisitorRandom
