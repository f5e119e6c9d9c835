/*
 * Follows a stroke sweep from its pure evaluation to the material swap it makes on a renderer. A
 * sweep puts a temporary copy of the renderer's own material in place, writes the stroke values
 * into it on each tween update, and gives the own material back when it ends. The counts of
 * running sweeps and created materials are shared by all sweeps, so the tests check that they
 * return to zero after completion, a kill or the renderer's destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/sdf/tests/SDFTestSupport.h"

namespace {

using Sweep = SDFRendererAnimationExtensions;

// Each test starts with a box named "badge" holding `own`, whose identity shows whether a sweep is
// on or has given the material back.
class StrokeSweepTest : public SDFTesting::SDFTest {
protected:
    void SetUp() override {
        SDFTest::SetUp();
        Add<SDFBox>("badge", {80, 40}, &renderer);
        own = ShaderUtilities::CreateMaterial();
        own->name = "own";
        renderer->SetMaterial(own);
    }
    static void Step(float seconds) { Engine::TweenManager::Update(seconds, seconds); }
    // The reference belongs to the material the renderer holds at this moment, so it must not be
    // kept across a Step that may swap it.
    const Engine::Material& Current() { return *renderer->GetMaterial(); }

    SDFSingleRenderer* renderer = nullptr;
    std::shared_ptr<Engine::Material> own;
};

TEST_F(StrokeSweepTest, DefaultPresetAlongTheRun) {
    struct Case { float t, width, offset, alpha; };
    // The offset runs evenly from 0 to 10, while the width rises to 3 and falls back to 0 and the
    // alpha fades near the end.
    const Case cases[] = {{0.05f, 1.5f, 0.5f, 1}, {0.5f, 3, 5, 1}, {0.9f, 0.7778f, 9, 0.25f}, {1, 0, 10, 0}};
    for (const auto& c : cases) {
        auto s = Sweep::Evaluate(StrokeAnimationParameters::DefaultAnimationParameters, c.t);
        EXPECT_NEAR(s.width, c.width, 1e-3f) << c.t;
        EXPECT_NEAR(s.offset, c.offset, 1e-4f) << c.t;
        EXPECT_NEAR(s.alphaFactor, c.alpha, 1e-4f) << c.t;
    }
    // Driven through the tween: a temporary material that follows the run, then the own one back.
    renderer->SetColor(Engine::Color(1, 1, 1, 1));
    Sweep::DOAnimateStroke(*renderer, StrokeAnimationParameters::DefaultAnimationParameters).SetEase(Engine::Ease::Linear);
    // One second reaches t = 0.5 of this linear run, so the width of 3 and offset of 5 below match
    // the second case of the table.
    Step(1.0f);
    ASSERT_NE(renderer->GetMaterial(), own);
    EXPECT_EQ(Current().name, "Animation Temp Material 0.");
    EXPECT_TRUE(Current().IsKeywordEnabled(ShaderUtilities::Keyword_STROKE));
    EXPECT_FLOAT_EQ(Current().GetFloat(ShaderUtilities::ID_StrokeOffsetType), 3);
    EXPECT_NEAR(Current().GetFloat(ShaderUtilities::ID_StrokeWidth), 3, 1e-4f);
    EXPECT_NEAR(Current().GetFloat(ShaderUtilities::ID_StrokeOffset), 5, 1e-4f);
    EXPECT_EQ(Sweep::CurrentCreatedMaterialNumber(), 1);
    // 2.1 seconds in all passes the end of the run.
    Step(1.1f);
    EXPECT_EQ(renderer->GetMaterial(), own);
    EXPECT_EQ(Sweep::CurrentCreatedMaterialNumber(), 0);
    EXPECT_EQ(Sweep::RunningCount(), 0u);
    // The stroke keyword was switched on in the copy alone, so other users of `own` see no change.
    EXPECT_FALSE(own->IsKeywordEnabled(ShaderUtilities::Keyword_STROKE));
}

TEST_F(StrokeSweepTest, ASecondSweepCopiesTheOwnMaterial) {
    Sweep::DOAnimateStroke(*renderer, StrokeAnimationParameters(1.0f));
    Step(0.2f);
    // Holding `first` keeps its address from being reused, so the comparison with `second` means
    // something. It also shows that the count follows the materials sweeps have in use, not the
    // objects still alive.
    auto first = renderer->GetMaterial();
    Sweep::DOAnimateStroke(*renderer, StrokeAnimationParameters(1.0f));
    Step(0.1f);
    auto second = renderer->GetMaterial();
    EXPECT_NE(second, first);
    EXPECT_NE(second, own);
    EXPECT_EQ(Sweep::RunningCount(), 1u);
    EXPECT_EQ(Sweep::CurrentCreatedMaterialNumber(), 1);
    // The number 0 is free again because the first sweep gave up its material before the second
    // took one. Had the second copied the first's material, `own` could not come back at the end.
    EXPECT_EQ(second->name, "Animation Temp Material 0.");
    Step(2.0f);
    EXPECT_EQ(renderer->GetMaterial(), own);
    EXPECT_EQ(Sweep::CurrentCreatedMaterialNumber(), 0);
}

TEST_F(StrokeSweepTest, KillingMidwayGivesTheMaterialBack) {
    auto tween = Sweep::DOAnimateStroke(*renderer, StrokeAnimationParameters(1.0f));
    Step(0.3f);
    // A weak pointer, since a shared one would keep the material alive and hide whether the kill
    // let go of it.
    std::weak_ptr<Engine::Material> temporary = renderer->GetMaterial();
    tween.Kill();
    EXPECT_EQ(renderer->GetMaterial(), own);
    EXPECT_TRUE(temporary.expired());
    EXPECT_EQ(Sweep::RunningCount(), 0u);
}

TEST_F(StrokeSweepTest, UnsupportedMaterialIsReportedAndKept) {
    auto plain = std::make_shared<Engine::Material>("UI/Default");
    plain->name = "plain";
    renderer->SetMaterial(plain);
    Engine::Debug::Capture capture;
    Sweep::DOAnimateStroke(*renderer, StrokeAnimationParameters(0.5f));
    // The first step lets the sweep start and meet the unsupported material; the second runs past
    // its half second, after which the material must be untouched.
    Step(0.1f);
    Step(1.0f);
    EXPECT_TRUE(capture.Contains("Anim-> couldn't store animate stroke in 'badge' as it's material:'plain' is not supported!."));
    EXPECT_EQ(renderer->GetMaterial(), plain);
    EXPECT_EQ(Sweep::RunningCount(), 0u);

    renderer->SetMaterial(nullptr);
    Sweep::DOAnimateStroke(*renderer, StrokeAnimationParameters(0.5f));
    Step(0.1f);
    EXPECT_TRUE(capture.Contains("Anim-> couldn't store stroke material in 'badge' as it's material is null!."));
}

TEST_F(StrokeSweepTest, OverriddenAlphaAndADestroyedRenderer) {
    StrokeAnimationParameters p(1.0f);
    p.overrideInitialAlpha = 0.5f;
    Sweep::DOAnimateStroke(*renderer, p).SetEase(Engine::Ease::Linear);
    Step(0.5f);
    Engine::Color c = Current().GetColor(ShaderUtilities::ID_StrokeColor);
    EXPECT_FLOAT_EQ(c.r, 1);
    // Halfway through, the stroke still has the full overridden alpha, and the override leaves the
    // colour channels alone.
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_EQ(Sweep::CurrentCreatedMaterialNumber(), 1);
    Engine::DestroyImmediate(renderer->GameObject());
    // The sweep notices the missing renderer on its next update, so the counts are read after
    // another step.
    Step(0.1f);
    EXPECT_EQ(Sweep::CurrentCreatedMaterialNumber(), 0);   // released after the failed check as well
    EXPECT_EQ(Sweep::RunningCount(), 0u);
}

}  // namespace
