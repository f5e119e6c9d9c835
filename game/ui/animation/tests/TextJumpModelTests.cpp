// The text jump timing model: totals, per-character offsets (one character included), the
// editor curves, and the shipped asset.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "game/ui/animation/AnimationCurve.h"
#include "game/ui/animation/TextJumpAnimationModel.h"

namespace {

// The expected totals pin the model's built-in defaults, so changing a default duration or delay
// means changing these numbers too.
TEST(TextJumpModel, DefaultTimes) {
    TextJumpAnimationModel model;
    EXPECT_FLOAT_EQ(model.GetTotalAnimationTime(), 2.5f);
    EXPECT_FLOAT_EQ(model.GetTotalSettleTime(), 1.0f);
    EXPECT_FLOAT_EQ(model.GetTotalDisappearTime(), 1.0f);
}

// The delay is the 0.5 s spread divided by the gaps between characters: two characters have one
// gap (0.5), six have five (0.1). None or one has no gap and must give 0 instead of a division by
// zero.
TEST(TextJumpModel, PerCharacterOffsets) {
    TextJumpAnimationModel model;
    struct Case {
        int characters;
        float appear;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0.5f}, Case{6, 0.1f}}) {
        const float appear = model.GetCharacterAppearDelay(c.characters);
        EXPECT_TRUE(std::isfinite(appear)) << c.characters;
        EXPECT_FLOAT_EQ(appear, c.appear) << c.characters;
        EXPECT_FLOAT_EQ(model.GetCharacterVanishDelay(c.characters), c.appear) << c.characters;
    }
    // With a zero spread and a single character a plain division would be 0 / 0.
    model.totalAppearDuration = 0;
    EXPECT_FLOAT_EQ(model.GetCharacterAppearDelay(1), 0);   // no NaN either
}

// Outside its keys a curve holds the value of the nearest end key, and a curve without keys gives
// 0.
TEST(TextJumpModel, CurvesEvaluateBetweenAndBeyondTheirKeys) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(linear.Evaluate(2), 1);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 0, 0).Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});   // smooth step
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    // Flat tangents give 3t² - 2t³, so at 0.25 it is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
    // An infinite tangent leaving a key holds that key's value until the next one, so 0.9 still
    // gives 2, not a blend towards 5.
    const AnimationCurve stepped({{0, 2, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 2);
}

TEST(TextJumpModel, TheShippedAssetReads) {
    auto model = TextJumpAnimationModel::Load("TitleJump");
    ASSERT_TRUE(model.has_value());
    EXPECT_FLOAT_EQ(model->appearJumpHeight, 18);
    EXPECT_FALSE(model->vanish);
    EXPECT_NEAR(model->appearJumpCurve.Evaluate(0.45f), 1, 1e-6);
    EXPECT_FLOAT_EQ(model->vanishJumpCurve.Evaluate(0.5f), 0.5f);   // not in the asset: the default
    // The capture has to exist before the failing load, or the logged error would not be recorded.
    Engine::Debug::Capture capture;
    EXPECT_FALSE(TextJumpAnimationModel::Load("NoSuchJump").has_value());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "missing asset assets/ui/NoSuchJump"));
}

}  // namespace
