/*
 * Checks the animation helpers by building tweens and stepping the tween manager by hand with
 * Advance, in steps of 1 ms. Since time moves only there, a check placed before Advance sees what
 * a call did at once, and one placed after it sees what the tween did. Timing tests record the
 * clock whenever an action runs and compare the list with the expected times. Pulse tests read the
 * haptics record instead, which has to be cleared between phases because it accumulates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/platform/haptics/tests/HapticsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/PersistentData.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/animation/tests/AnimationTestSupport.h"

namespace {

using Quenor::Vibrations::VibrationManager;
using Quenor::Vibrations::VibrationPreset;
using Spacing = AnimationUtilities::ActionSpacing;

// Adds call timing to the shared fixture, whose set-up resets the tweens, the haptics record and
// the persistent data before each test.
class AnimationUtilitiesTest : public AnimationTesting::AnimationTest {
protected:
    // The times at which the sequence's action runs, played for `seconds`.
    std::vector<double> CallTimes(const std::function<Engine::Sequence(std::function<void()>)>& make, double seconds) {
        std::vector<double> times;
        // The clock only counts upwards in Advance, so it is set back to make the recorded times
        // relative to the start of this sequence.
        now = 0;
        make([&] { times.push_back(now); });
        Advance(seconds);
        return times;
    }
    static void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
        // The sizes must agree before the loop, which indexes both lists by the length of the
        // first.
        ASSERT_EQ(actual.size(), expected.size());
        // An action is noted at the end of the step in which it fires, and the clock is a sum of
        // many small steps, so the tolerance is two and a half steps of 1 ms.
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.0025) << "call " << i;
    }
};

TEST_F(AnimationUtilitiesTest, IntervalSpacingTable) {
    struct Case { const char* name; float duration, interval; Spacing spacing; std::vector<double> times; };
    // With 1 s and 0.3 s there is room for three whole intervals, and the modes differ in the
    // rest: exclude drops it, include adds a call at 1.2, align adds one at 1.0, and evenly rounds
    // 3.33 to 3 and stretches the interval to a third. Evenly rounds 0.4 down to a single call at
    // 0, and 2.5 to the even 2, which gives steps of 0.3125. A ratio of 4.02 counts as 4, so
    // include adds no call at 1.25.
    const Case cases[] = {
        {"exact multiple, exclude", 1.0f, 0.25f, Spacing::ExcludeOverflow, {0, 0.25, 0.5, 0.75, 1.0}},
        {"exact multiple, include", 1.0f, 0.25f, Spacing::IncludeOverflow, {0, 0.25, 0.5, 0.75, 1.0}},
        {"exact multiple, align", 1.0f, 0.25f, Spacing::AlignLastToDuration, {0, 0.25, 0.5, 0.75, 1.0}},
        {"exact multiple, even", 1.0f, 0.25f, Spacing::EvenlyDistributed, {0, 0.25, 0.5, 0.75, 1.0}},
        {"exclude overflow", 1.0f, 0.3f, Spacing::ExcludeOverflow, {0, 0.3, 0.6, 0.9}},
        {"include overflow", 1.0f, 0.3f, Spacing::IncludeOverflow, {0, 0.3, 0.6, 0.9, 1.2}},
        {"align last", 1.0f, 0.3f, Spacing::AlignLastToDuration, {0, 0.3, 0.6, 0.9, 1.0}},
        {"evenly", 1.0f, 0.3f, Spacing::EvenlyDistributed, {0, 1.0 / 3, 2.0 / 3, 1.0}},
        {"within tolerance", 1.005f, 0.25f, Spacing::IncludeOverflow, {0, 0.25, 0.5, 0.75, 1.0}},
        {"zero duration", 0.0f, 0.5f, Spacing::ExcludeOverflow, {0}},
        {"evenly below half an interval", 0.2f, 0.5f, Spacing::EvenlyDistributed, {0}},
        {"half to even", 0.625f, 0.25f, Spacing::EvenlyDistributed, {0, 0.3125, 0.625}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two seconds reach beyond the latest expected call at 1.2, so a surplus call would show
        // up as a wrong count.
        auto times = CallTimes([&](std::function<void()> a) { return AnimationUtilities::DOActionIntervaled(c.duration, c.interval, a, c.spacing); },
                               2.0);
        ExpectTimes(times, c.times);
    }
}

TEST_F(AnimationUtilitiesTest, EndlessIntervalsAndMultipleActions) {
    auto endless = CallTimes([](std::function<void()> a) { return AnimationUtilities::DOActionIntervaled(-1, 0.5f, a); }, 2.26);
    ExpectTimes(endless, {0, 0.5, 1.0, 1.5, 2.0});
    // Four intervals make five calls, as both the start and the end of the duration fire.
    auto multiple = CallTimes([](std::function<void()> a) { return AnimationUtilities::DOActionMultiple(1.0f, 4, a); }, 2.0);
    ExpectTimes(multiple, {0, 0.25, 0.5, 0.75, 1.0});
    EXPECT_THROW(AnimationUtilities::DOActionIntervaled(1, 0, [] {}), std::invalid_argument);
    try {
        // A count of 0 is refused with the message about the interval, so the text does not
        // mention the count.
        AnimationUtilities::DOActionMultiple(1, 0, [] {});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Interval must be greater than zero");
    }
}

TEST_F(AnimationUtilitiesTest, HapticsFollowThePlayersSetting) {
    // On (the default): DOVibrate(0.3, 0.12) pulses at 0, 0.12, 0.24.
    AnimationUtilities::DOVibrate(0.3f, 0.12f, VibrationPreset::LightImpact);
    Advance(0.5);
    EXPECT_EQ(HapticsTesting::PlayedPulses().size(), 3u);
    EXPECT_TRUE(AnimationUtilities::Vibrate(VibrationPreset::Soft));
    EXPECT_EQ(HapticsTesting::PlayedPulses().back(), VibrationPreset::Soft);

    // Appended and inserted pulses ask when they fire; a joined one when it is built.
    HapticsTesting::ClearPlayedPulses();
    auto seq = Engine::Tweens::Sequence();
    AnimationUtilities::JoinVibrate(seq, VibrationPreset::Rigid);
    seq.AppendInterval(0.2f);
    AnimationUtilities::AppendVibrate(seq, VibrationPreset::Success);
    AnimationUtilities::InsertVibrate(seq, 0.1f, VibrationPreset::Failure);
    // Switched off after the sequence is built but before it plays. The joined pulse was decided
    // while the setting was still on and sounds; the inserted one at 0.1 s and the appended one at
    // 0.2 s find it off.
    Quenor::Ostrel::PersistentData::Set("Vibration", false);
    Advance(0.5);
    EXPECT_EQ(HapticsTesting::PlayedPulses(), std::vector<VibrationPreset>{VibrationPreset::Rigid});

    // Off: empty sequences that can still be joined, no pulse.
    HapticsTesting::ClearPlayedPulses();
    EXPECT_FALSE(AnimationUtilities::Vibrate(VibrationPreset::Soft));
    auto off = AnimationUtilities::DOVibrate(1.0f, 4, VibrationPreset::LightImpact);
    // One second was asked for, but with the setting off the sequence has no length and so would
    // not hold up a sequence it is joined to.
    EXPECT_FLOAT_EQ(off.Duration(), 0);
    auto outer = Engine::Tweens::Sequence();
    outer.Join(off);
    Advance(1.5);
    EXPECT_TRUE(HapticsTesting::PlayedPulses().empty());
    EXPECT_EQ(AnimationUtilities::SelectForPlatform(VibrationPreset::LightImpact, VibrationPreset::MediumImpact),
              VibrationPreset::LightImpact);
}

// The setting now lives in the persistent data, with the old preference as its source when nothing
// is stored there.
TEST_F(AnimationUtilitiesTest, TheSettingIsTakenOverFromTheOldPreferences) {
    struct Case {
        const char* name;
        std::optional<int> oldValue;
        bool on;
    };
    for (const Case& c : {Case{"nothing stored: on", std::nullopt, true}, Case{"switched off before", 0, false},
                          Case{"switched on before", 1, true}}) {
        SCOPED_TRACE(c.name);
        // Both stores are cleared for each case; otherwise a value left by the previous one could
        // decide the result.
        Quenor::Ostrel::PersistentData::Delete("Vibration");
        Engine::PlayerPrefs::DeleteKey("Vibration");
        // A missing key is a case of its own: it means on, while a stored 0 means off.
        if (c.oldValue) Engine::PlayerPrefs::SetInt("Vibration", *c.oldValue);
        EXPECT_EQ(AnimationUtilities::VibrationSettingOn(), c.on);
        HapticsTesting::ClearPlayedPulses();
        EXPECT_EQ(AnimationUtilities::Vibrate(VibrationPreset::Soft), c.on);
        EXPECT_EQ(HapticsTesting::PlayedPulses().size(), c.on ? 1u : 0u);
    }
    // The last case stored a 1, which must not reach later tests.
    Engine::PlayerPrefs::DeleteKey("Vibration");
}

// The default fade in ends at the alpha the target already has, or at 1 when that is 0. Without
// the second rule, fading in something invisible would show nothing.
TEST_F(AnimationUtilitiesTest, FadesPickTheirStartAndEnd) {
    auto* go = Engine::GameObject::Create("image");
    auto* image = go->AddComponent<Engine::Image>();
    auto* group = go->AddComponent<Engine::CanvasGroup>();

    image->SetColor(Engine::Color(1, 0, 0, 0));
    AnimationUtilities::DOFadeIn(*image, 0.5f);
    Advance(0.6);
    EXPECT_FLOAT_EQ(image->Color().a, 1);

    image->SetColor(Engine::Color(1, 0, 0, 0.5f));
    AnimationUtilities::DOFadeIn(*image, 0.5f);
    EXPECT_FLOAT_EQ(image->Color().a, 0);   // shows 0 at once
    Advance(0.6);
    EXPECT_FLOAT_EQ(image->Color().a, 0.5f);

    AnimationUtilities::DOFadeIn(*image, 0.5f, FadeInType::ForceToOneFromCurrent);
    EXPECT_FLOAT_EQ(image->Color().a, 1);   // from 1 back to the current value
    Advance(0.6);
    EXPECT_FLOAT_EQ(image->Color().a, 0.5f);

    group->SetAlpha(0.4f);
    // The same fade type acts differently on a group: the image above ran from 1 back to its own
    // 0.5, while the group ends at 1 and not at its former 0.4.
    AnimationUtilities::DOFadeIn(*group, 0.5f, FadeInType::ForceToOneFromCurrent);
    Advance(0.6);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    AnimationUtilities::DOFadeOut(*group, 0.5f);
    Advance(0.25);
    EXPECT_NEAR(group->Alpha(), 0.25f, 0.01f);   // OutQuad at half time: 0.75 of the way
    Advance(0.3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);

    // Unknown fade types must throw, for images and groups alike, instead of falling back to a
    // default fade.
    EXPECT_THROW(AnimationUtilities::DOFadeOut(*image, 1, static_cast<FadeOutType>(7)), std::out_of_range);
    EXPECT_THROW(AnimationUtilities::DOFadeIn(*group, 1, static_cast<FadeInType>(9)), std::out_of_range);
}

TEST_F(AnimationUtilitiesTest, SizeDeltaTweensChangeOneAxis) {
    auto* go = Engine::GameObject::Create("panel");
    auto* rt = Engine::RectTransform::Ensure(go);
    rt->SetSizeDelta({100, 50});
    AnimationUtilities::DOSizeDeltaY(*rt, 80, 0.2f);
    Advance(0.3);
    EXPECT_EQ(rt->SizeDelta(), Engine::Vector2(100, 80));
    // Two tweens run on the same rectangle at once. The height of 80 from the first step must
    // survive, which shows that the width tween leaves the other axis alone.
    AnimationUtilities::DOSizeDeltaX(*rt, 10, 0.2f);
    AnimationUtilities::DODeltaAnchorX(*rt, 5, 0.2f);
    Advance(0.3);
    EXPECT_EQ(rt->SizeDelta(), Engine::Vector2(10, 80));
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 5);
}

TEST_F(AnimationUtilitiesTest, MoveDynamicFollowsTheGoal) {
    auto* mover = Engine::GameObject::Create("mover");
    auto* goal = Engine::GameObject::Create("goal");
    goal->SetPosition({10, 0, 0});
    // A linear ease makes the expected positions plain fractions of the way.
    AnimationUtilities::DOMoveDynamic(*mover, *goal, 1.0f).SetEase(Engine::Ease::Linear);
    Advance(0.5);
    goal->SetPosition({20, 0, 0});
    Advance(0.25);
    // At 0.75 of the time the mover is at 0.75 of the way from its start to the goal's new place,
    // which is 15. A tween that continued from where it stood when the goal moved, at 5, would be
    // at 12.5.
    EXPECT_NEAR(mover->Position().x, 15, 0.1f);
    Advance(0.3);
    EXPECT_NEAR(mover->Position().x, 20, 1e-4f);
}

TEST_F(AnimationUtilitiesTest, PathsTimingAndColours) {
    auto arc = AnimationUtilities::GetArcedPath({0, 0}, {10, 0}, 1, 0.5f);
    // The end point comes first, followed by two control points at a quarter and three quarters of
    // the way, here moved 5 units to one side. The start point is not part of the list.
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_EQ(arc[0], Engine::Vector3(10, 0, 0));
    EXPECT_EQ(arc[1], Engine::Vector3(2.5f, -5, 0));
    EXPECT_EQ(arc[2], Engine::Vector3(7.5f, -5, 0));
    auto bezier = AnimationUtilities::GetBezierPath({1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4});
    // Uses the same layout as the arc: the fourth point first, then the second and third, with the
    // first left out.
    EXPECT_EQ(bezier, (std::vector<Engine::Vector3>{{4, 4, 4}, {2, 2, 2}, {3, 3, 3}}));

    float duration = 0, delay = 0;
    // A ratio above 1 gives the full 2 s as duration and a delay of 0, not a negative delay.
    AnimationUtilities::GetDelayAndDurationFromTotalTimeRatio(2, 1.5f, duration, delay);
    EXPECT_FLOAT_EQ(duration, 2);
    EXPECT_FLOAT_EQ(delay, 0);
    AnimationUtilities::GetDelayAndDurationFromBeginAndEndTimes(0.5f, 2, duration, delay);
    EXPECT_FLOAT_EQ(duration, 1.5f);
    EXPECT_FLOAT_EQ(delay, 0.5f);

    Engine::Color c = AnimationExtensions::HexToColor("#A3856C");
    // The digit pairs A3, 85 and 6C are 163, 133 and 108 out of 255. Without digits for alpha the
    // colour is opaque.
    EXPECT_NEAR(c.r, 163 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.g, 133 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.b, 108 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1);
    // Text that is not a colour gives opaque black and no exception.
    Engine::Color black = AnimationExtensions::HexToColor("no colour");
    EXPECT_TRUE(black.r == 0 && black.g == 0 && black.b == 0 && black.a == 1);
    auto* bare = Engine::GameObject::Create("Picture")->AddComponent<Engine::ClipAnimation>();
    try {
        AnimationExtensions::CompleteAnimation(*bare);
        ADD_FAILURE() << "a clip animation without a clip cannot be completed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Could not completed animation. Clip of 'Picture (Engine.ClipAnimation)' is null!");
    }
    // The name is random, so only its length can be checked.
    EXPECT_EQ(AnimationUtilities::GetRandomName().size(), 8u);
}

TEST_F(AnimationUtilitiesTest, UpdatableDataCountsInWholeSteps) {
    // The form with one value uses it as both start and end, so there is no change.
    EXPECT_FALSE(AnimationUpdatableData<int>(5).HasChange());
    // Even a difference of 1e-7 counts as a change, so the comparison must not use a wider
    // tolerance.
    EXPECT_TRUE(AnimationUpdatableData<Engine::Vector2>({0, 0}, {0, 1e-7f}).HasChange());
    EXPECT_FALSE(AnimationUpdatableData<std::string>("a", "a").HasChange());
    EXPECT_EQ(AnimationUpdatableData<int>(10, 20).ToString(), "(10, 20)");

    std::vector<int> seen;
    AnimationUpdatableDataExtensions::DOValue(AnimationUpdatableData<int>(10, 20), 0.5f, [&](int v) { seen.push_back(v); });
    Advance(0.6);
    ASSERT_FALSE(seen.empty());
    // The last call must deliver the exact end value, and the values on the way must not leave the
    // range, whatever the frame steps are.
    EXPECT_EQ(seen.back(), 20);
    for (int v : seen) EXPECT_TRUE(v >= 10 && v <= 20);

    std::vector<float> same;
    // Without a change the setter is still called, so a receiver gets the value at least once.
    AnimationUpdatableDataExtensions::DOValue(AnimationUpdatableData<float>(3.5f), 0.1f, [&](float v) { same.push_back(v); });
    Advance(0.2);
    ASSERT_FALSE(same.empty());
    for (float v : same) EXPECT_FLOAT_EQ(v, 3.5f);
}

}  // namespace
