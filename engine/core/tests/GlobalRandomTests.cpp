/*
 * Checks that the engine's shared random generator repeats its draws for a seed and keeps its
 * ranges within bounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GlobalRandom.h"

namespace {

std::vector<int> Draws(int seed) {
    Engine::Random::InitState(seed);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Engine::Random::Range(0, 1000));
    return draws;
}

}  // namespace

TEST(GlobalRandom, ASeedRepeatsItsDrawsAndTwoSeedsDiffer) {
    EXPECT_EQ(Draws(2026), Draws(2026));
    EXPECT_NE(Draws(2026), Draws(2027));
}

TEST(GlobalRandom, RangesStayInsideTheirBounds) {
    Engine::Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive for integers, so 3 is the largest draw; the float range may
        // reach its end.
        const int n = Engine::Random::Range(-3, 4);
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const float v = Engine::Random::Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        const float f = Engine::Random::Range(2.0f, 5.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 5.0f);
    }
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
    EXPECT_EQ(Engine::Random::Range(5, 2), 5);
}
