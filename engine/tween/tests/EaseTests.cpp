/*
 * Checks EaseValue against curve values worked out by hand, one parameterised test per row of a
 * table. Separate tests cover what the table does not: both end points of a whole range of eases,
 * and the effect of the Back overshoot parameter. No tween or manager takes part, so the tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/tween/Ease.h"

using Engine::Ease;
using Engine::EaseValue;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EaseCase; otherwise a failing parameter prints as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << int(c.ease) << " at " << c.t; }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, GivesTheStandardCurveValue) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << "ease " << int(c.ease) << " at " << c.t;
}

// An InOut curve squeezes the In curve into its first half: InOutQuad at 0.25 is half of InQuad at
// 0.5, 0.5 * 0.25 = 0.125.
INSTANTIATE_TEST_SUITE_P(SamplePoints, EaseTable, ::testing::Values(
    EaseCase{Ease::Linear, 0.3f, 0.3f},
    EaseCase{Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
    EaseCase{Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
    EaseCase{Ease::InOutSine, 0.25f, 0.5f * (1 - std::cos(0.25f * 3.14159265f))},
    EaseCase{Ease::InQuad, 0.5f, 0.25f},
    EaseCase{Ease::OutQuad, 0.5f, 0.75f},
    EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
    EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
    EaseCase{Ease::InCubic, 0.5f, 0.125f},
    EaseCase{Ease::OutCubic, 0.5f, 0.875f},
    EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
    EaseCase{Ease::InQuart, 0.5f, 0.0625f},
    EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
    EaseCase{Ease::InOutQuart, 0.75f, 0.96875f},
    EaseCase{Ease::InQuint, 0.5f, 0.03125f},
    EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
    EaseCase{Ease::InOutQuint, 0.25f, 0.015625f},
    EaseCase{Ease::InExpo, 0.5f, 0.03125f},
    EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
    EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
    EaseCase{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
    EaseCase{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    EaseCase{Ease::InOutCirc, 0.25f, 0.5f * (1 - std::sqrt(0.75f))},
    EaseCase{Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    EaseCase{Ease::OutBack, 0.5f, 1 + 0.25f * (2.70158f * -0.5f + 1.70158f)},
    EaseCase{Ease::InOutBack, 0.5f, 0.5f}));

// Walks the enum by number, which needs Linear first, InOutBack last and no gaps between; an ease
// placed after InOutBack would not be visited.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBack); ++e) {
        EXPECT_NEAR(EaseValue(Ease(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(Ease(e), 1), 1, 1e-5f) << e;
    }
}

TEST(Ease, BackOvershootsByItsParameter) {
    // A larger overshoot dips further below 0 early on.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f, 2.3f), EaseValue(Ease::InBack, 0.2f, 1.2f));
    // With the table's OutBack formula this is 1 + 0.04 * (2.70158 * -0.2 + 1.70158), about 1.046.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f, 1.70158f), 1.0f);
}

}  // namespace
