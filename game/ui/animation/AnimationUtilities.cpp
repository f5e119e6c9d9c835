/*
 * Builds tweens and sequences for user interface views, mostly by configuring the engine's own
 * factories and in a few cases from a getter and setter. Fades of graphics and canvas groups share
 * two templates that reach the alpha through overloads. The timed actions rest on RepeatAction:
 * DOActionMultiple and DOActionIntervaled work out the gaps, and DOVibrate builds on those two.
 * Haptic calls read the vibration setting either while a sequence is built or when its callback
 * fires, which decides whether a later switch of the setting still counts. The rest is mostly
 * arithmetic for paths and timing.
 */
#include "game/ui/animation/AnimationUtilities.h"

#include <openssl/evp.h>

#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Hash.h"
#include "game/core/data/PersistentDataService.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"

namespace {

using Engine::Tween;
using Engine::Tweens::To;

// The largest 32-bit int, so a loop is endless in practice: at one second a pass it lasts about 68
// years.
constexpr int kFadeLoops = 2147483647;

// Being noreturn, it can stand after a switch in a function that returns a tween, with no return
// value behind it.
[[noreturn]] void OutOfRange(const char* parameter, int value) {
    throw std::out_of_range(std::string("Specified argument was out of the range of valid values. (Parameter '") +
                            parameter + "') Actual value was " + std::to_string(value) + ".");
}

// These overloads give the fade templates one way to reach alpha, which sits inside the colour of
// a Graphic but directly on a CanvasGroup.
float AlphaOf(Engine::Graphic& g) { return g.Color().a; }
float AlphaOf(Engine::CanvasGroup& g) { return g.Alpha(); }
void SetAlphaOf(Engine::Graphic& g, float a) {
    Engine::Color c = g.Color();
    c.a = a;
    g.SetColor(c);
}
void SetAlphaOf(Engine::CanvasGroup& g, float a) { g.SetAlpha(a); }

template <class T>
Tween FadeOut(T& target, float duration, FadeOutType type) {
    switch (type) {
        case FadeOutType::FromSelf:
            return Engine::DOFade(target, 0.0f, duration).SetEase(AnimationUtilities::FADE_OUT_EASE);
        case FadeOutType::ForceFromOne:
            // The alpha jumps to 1 when the tween is built, not when it starts. Inside a sequence
            // the target is already opaque while earlier parts play.
            SetAlphaOf(target, 1.0f);
            return Engine::DOFade(target, 0.0f, duration).SetEase(AnimationUtilities::FADE_OUT_EASE);
    }
    // Reached by a value cast from a number that is not in the enum.
    OutOfRange("fadeOutType", static_cast<int>(type));
}

template <class T>
Tween FadeInForce(T& target, float duration, bool forceFadeToOne) {
    float current = AlphaOf(target);
    // A target that is already transparent has no alpha to come back to, so it goes to 1. One at
    // 0.4 fades from 0 to 0.4, or with the flag set from 0.4 to 1.
    if (current < Engine::Mathf::Epsilon || forceFadeToOne)
        return Engine::DOFade(target, 1.0f, duration).SetEase(AnimationUtilities::FADE_IN_EASE);
    return Engine::DOFade(target, current, duration).From(0.0f).SetEase(AnimationUtilities::FADE_IN_EASE);
}

// The pulse of the haptics helpers: no question asked of the setting.
std::function<void()> Pulse(Quenor::Vibrations::VibrationPreset preset) {
    return [preset] { Quenor::Vibrations::VibrationManager::VibratePreset("", preset); };
}
// The setting is read each time the callback runs, so a sequence built earlier follows a switch
// made in between.
std::function<void()> CheckedPulse(Quenor::Vibrations::VibrationPreset preset) {
    return [preset] { AnimationUtilities::Vibrate(preset); };
}

}  // namespace

// ---- Fades ----

Tween AnimationUtilities::DOFadeOut(Engine::Graphic& graphic, float duration, FadeOutType fadeOutType) {
    return FadeOut(graphic, duration, fadeOutType);
}
Tween AnimationUtilities::DOFadeOut(Engine::CanvasGroup& group, float duration, FadeOutType fadeOutType) {
    return FadeOut(group, duration, fadeOutType);
}
Tween AnimationUtilities::DOFadeIn(Engine::Graphic& graphic, float duration, bool forceFadeToOne) {
    return FadeInForce(graphic, duration, forceFadeToOne);
}
Tween AnimationUtilities::DOFadeIn(Engine::CanvasGroup& group, float duration, bool forceFadeToOne) {
    return FadeInForce(group, duration, forceFadeToOne);
}

Tween AnimationUtilities::DOFadeIn(Engine::CanvasGroup& group, float duration, FadeInType fadeInType) {
    switch (fadeInType) {
        case FadeInType::FromZeroToCurrent:
            // A group at alpha 0 gets 0 as its end value here and stays invisible, where the bool
            // overload would take it to 1.
            return Engine::DOFade(group, group.Alpha(), duration).From(0.0f).SetEase(FADE_IN_EASE);
        case FadeInType::ForceToOneFromCurrent:
            return Engine::DOFade(group, 1.0f, duration).SetEase(FADE_IN_EASE);
        case FadeInType::ForceToOneFromZero:
            // Takes effect at once, so the group is hidden from this call on, even if the tween
            // starts later.
            group.SetAlpha(0);
            return Engine::DOFade(group, 1.0f, duration).SetEase(FADE_IN_EASE);
    }
    OutOfRange("fadeInType", static_cast<int>(fadeInType));
}

Tween AnimationUtilities::DOFadeIn(Engine::Graphic& graphic, float duration, FadeInType fadeInType) {
    switch (fadeInType) {
        case FadeInType::FromZeroToCurrent:
            return Engine::DOFade(graphic, graphic.Color().a, duration).From(0.0f).SetEase(FADE_IN_EASE);
        case FadeInType::ForceToOneFromCurrent:
            return Engine::DOFade(graphic, graphic.Color().a, duration).From(1.0f).SetEase(FADE_IN_EASE);
        case FadeInType::ForceToOneFromZero:
            SetAlphaOf(graphic, 0);
            return Engine::DOFade(graphic, 1.0f, duration).SetEase(FADE_IN_EASE);
    }
    OutOfRange("fadeInType", static_cast<int>(fadeInType));
}

Tween AnimationUtilities::DOInfiniteFadeLoop(Engine::Graphic& graphic, float targetAlpha, float duration) {
    // Yoyo runs every second pass backwards, so the alpha swings between its starting value and
    // targetAlpha without a jump.
    return Engine::DOFade(graphic, targetAlpha, duration).SetLoops(kFadeLoops, Engine::LoopType::Yoyo);
}

// ---- Rectangles ----

Tween AnimationUtilities::DODeltaAnchorX(Engine::RectTransform& rectTransform, float delta, float duration) {
    // The end value is fixed from the position at this call. With x at 100 and a delta of 50 the
    // goal is 150, even if an earlier part of the same sequence moves the rectangle before this
    // tween starts.
    return Engine::DOAnchorPosX(rectTransform, rectTransform.AnchoredPosition().x + delta, duration);
}
Tween AnimationUtilities::DODeltaAnchorY(Engine::RectTransform& rectTransform, float delta, float duration) {
    return Engine::DOAnchorPosY(rectTransform, rectTransform.AnchoredPosition().y + delta, duration);
}

Tween AnimationUtilities::DOSizeDeltaX(Engine::RectTransform& target, float endValue, float duration, bool snapping) {
    Engine::RectTransform* t = &target;
    // The setter reads the other axis afresh on each step, so a tween of the height can run at the
    // same time without either one undoing the other. The lambdas hold a bare pointer, so the
    // rectangle must exist whenever they run.
    return Engine::TweenShortcuts::Own(
        To([t] { return t->SizeDelta().x; },
           [t](float x) { t->SetSizeDelta(Engine::Vector2(x, t->SizeDelta().y)); }, endValue, duration)
            .SetSnapping(snapping),
        target);
}
Tween AnimationUtilities::DOSizeDeltaY(Engine::RectTransform& target, float endValue, float duration, bool snapping) {
    Engine::RectTransform* t = &target;
    return Engine::TweenShortcuts::Own(
        To([t] { return t->SizeDelta().y; },
           [t](float y) { t->SetSizeDelta(Engine::Vector2(t->SizeDelta().x, y)); }, endValue, duration)
            .SetSnapping(snapping),
        target);
}
Tween AnimationUtilities::DOOffsetMin(Engine::RectTransform& target, Engine::Vector2 endValue, float duration, bool snapping) {
    return Engine::DOOffsetMin(target, endValue, duration, snapping);
}
Tween AnimationUtilities::DOOffsetMax(Engine::RectTransform& target, Engine::Vector2 endValue, float duration, bool snapping) {
    return Engine::DOOffsetMax(target, endValue, duration, snapping);
}
Tween AnimationUtilities::DOOffsetMinMax(Engine::RectTransform& target, Engine::Vector4 endValue, float duration, bool snapping) {
    Engine::RectTransform* t = &target;
    return Engine::TweenShortcuts::Own(
        To([t] {
               // Both corners travel as one Vector4, so they share a single clock. The setter has
               // to unpack them in this same order.
               Engine::Vector2 mn = t->OffsetMin(), mx = t->OffsetMax();
               return Engine::Vector4(mn.x, mn.y, mx.x, mx.y);
           },
           [t](Engine::Vector4 v) {
               t->SetOffsetMin(Engine::Vector2(v.x, v.y));
               t->SetOffsetMax(Engine::Vector2(v.z, v.w));
           },
           endValue, duration)
            .SetSnapping(snapping),
        target);
}

Tween AnimationUtilities::DOMoveDynamic(Engine::GameObject& target, Engine::GameObject& endTarget, float duration, bool snapping) {
    // The tween runs a plain number from 0 to 1 and the position is worked out from it, because a
    // fixed end value could not follow a goal that moves.
    struct State {
        float progress = 0;
        Engine::Vector3 origin;
    };
    auto state = std::make_shared<State>();
    // Weak handles let either object disappear during the tween; the remaining updates then move
    // nothing.
    std::weak_ptr<Engine::GameObject> weakTarget = target.WeakHandle(), weakEnd = endTarget.WeakHandle();
    Tween t = To([state] { return state->progress; },
                 [state, weakTarget, weakEnd](float p) {
                     state->progress = p;
                     auto moved = weakTarget.lock();
                     auto goal = weakEnd.lock();
                     if (!moved || !goal) return;
                     // An ease that overshoots can push p past 1; the clamp holds the object at
                     // the goal instead.
                     float k = Engine::Mathf::Clamp01(p);
                     // From an origin of 0 to a goal at 10, halfway gives 5. If the goal has
                     // meanwhile moved to 20, the same progress gives 10.
                     moved->SetPosition(state->origin + (goal->Position() - state->origin) * k);
                 },
                 1.0f, duration)
                  .SetSnapping(snapping);
    // The origin is taken at the start of the tween, not at its creation, so in a sequence the
    // move begins where earlier parts left the object.
    t.OnStart([state, weakTarget] {
        if (auto moved = weakTarget.lock()) state->origin = moved->Position();
    });
    t.SetTarget(&target);
    return t;
}

Tween AnimationUtilities::DOInfiniteScaleLoop(Engine::GameObject& transform, float scaleAmount, float duration) {
    return Engine::DOScale(transform, scaleAmount, duration)
        .SetLoops(kFadeLoops, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutSine);
}

Tween AnimationUtilities::DOLerp(float duration, std::function<void(float)> updateFunction) {
    // With a linear ease the function receives the elapsed share of the duration: half a second
    // into two seconds it gets 0.25.
    return Engine::Tweens::Float(0.0f, 1.0f, duration, [fn = std::move(updateFunction)](float p) {
               if (fn) fn(p);
           }).SetEase(Engine::Ease::Linear);
}

// ---- Actions over time ----

void AnimationUtilities::RepeatAction(Engine::Sequence& sequence, float delay, int repeatCount,
                                      const std::function<void()>& action) {
    // The action runs once more than repeatCount, before each gap and again after the last. A
    // delay of 0.5 and a count of 3 give calls at 0, 0.5, 1 and 1.5 seconds; a count of 0 gives a
    // single call.
    for (int i = 0; i < repeatCount; ++i) sequence.AppendCallback(action).AppendInterval(delay);
    sequence.AppendCallback(action);
}

Engine::Sequence AnimationUtilities::DOActionMultiple(float duration, int count, const std::function<void()>& action) {
    if (count <= 0) throw std::invalid_argument("Interval must be greater than zero");
    Engine::Sequence s = Engine::Tweens::Sequence();
    // The count is the number of gaps, so one second and a count of 4 give five calls, 0.25
    // seconds apart.
    RepeatAction(s, duration / static_cast<float>(count), count, action);
    return s;
}

Engine::Sequence AnimationUtilities::DOActionIntervaled(float duration, float interval, const std::function<void()>& action,
                                                        ActionSpacing spacing) {
    if (interval <= 0) throw std::invalid_argument("Interval must be greater than zero");
    Engine::Sequence s = Engine::Tweens::Sequence();
    // A negative duration bypasses the spacing rules: one action and one gap form the whole
    // sequence, set to loop with a count of -1.
    if (duration < 0) {
        s.AppendCallback(action).AppendInterval(interval).SetLoops(-1, Engine::LoopType::Restart);
        return s;
    }
    float ratio = duration / interval;
    int n = static_cast<int>(std::nearbyint(ratio));   // halves to the even neighbour
    // When the intervals fill the duration to within 0.01, spacing makes no difference. A duration
    // of 2 and an interval of 0.5 give n = 4 and five calls.
    if (std::fabs(n * interval - duration) < 0.01f) {
        RepeatAction(s, interval, n, action);
        return s;
    }
    int f = static_cast<int>(std::floor(ratio));
    int c = static_cast<int>(std::ceil(ratio));
    // Take a duration of 1 and an interval of 0.3: the ratio is 3.33, so f and n are 3 and c is 4.
    // Excluding overflow gives calls at 0, 0.3, 0.6 and 0.9, and including it adds one at 1.2.
    // Aligning adds one at 1 instead, and even distribution stretches the three gaps to 0.333.
    switch (spacing) {
        case ActionSpacing::ExcludeOverflow:
            RepeatAction(s, interval, f, action);
            break;
        case ActionSpacing::IncludeOverflow:
            RepeatAction(s, interval, c, action);
            break;
        case ActionSpacing::AlignLastToDuration:
            // There are f full gaps and then one shorter gap for what is left, which puts the
            // final call exactly at the duration.
            for (int k = 0; k <= f; ++k)
                s.AppendCallback(action).AppendInterval(k < f ? interval : duration - f * interval);
            s.AppendCallback(action);
            break;
        case ActionSpacing::EvenlyDistributed:
            // A duration of up to half an interval rounds to no gaps at all; the single call
            // avoids a division by zero.
            if (n == 0) s.AppendCallback(action);
            else RepeatAction(s, duration / static_cast<float>(n), n, action);
            break;
    }
    return s;
}

// ---- Haptics ----

bool AnimationUtilities::VibrationSettingOn() {
    // Through the game's facade: its defaults (on) and the take-over of the old store's value.
    return PersistentDataService::GetBool("Vibration");
}

bool AnimationUtilities::Vibrate(VibrationPreset vibrationPreset) {
    // False tells the caller that the setting is off; true says that the pulse was requested.
    if (!VibrationSettingOn()) return false;
    Quenor::Vibrations::VibrationManager::VibratePreset("", vibrationPreset);
    return true;
}

Engine::Sequence AnimationUtilities::DOVibrate(float vibrateDuration, float vibrateInterval, VibrationPreset vibrationPreset) {
    // With the setting off the caller still gets a sequence to append or join, only an empty one.
    // The setting is read here once, and pulses already built in do not ask again. An interval of
    // zero or less throws only while the setting is on, as that check lies in DOActionIntervaled.
    if (!VibrationSettingOn()) return Engine::Tweens::Sequence();
    return DOActionIntervaled(vibrateDuration, vibrateInterval, Pulse(vibrationPreset), ActionSpacing::ExcludeOverflow);
}

// The type of the second argument picks the overload: 3 is a count and gives four pulses, while
// 3.0f is an interval in seconds.
Engine::Sequence AnimationUtilities::DOVibrate(float vibrateDuration, int vibrateCount, VibrationPreset vibrationPreset) {
    if (!VibrationSettingOn()) return Engine::Tweens::Sequence();
    return DOActionMultiple(vibrateDuration, vibrateCount, Pulse(vibrationPreset));
}

void AnimationUtilities::AppendVibrate(Engine::Sequence& sequence, VibrationPreset vibrationPreset) {
    sequence.AppendCallback(CheckedPulse(vibrationPreset));
}

void AnimationUtilities::JoinVibrate(Engine::Sequence& sequence, VibrationPreset vibrationPreset) {
    // Decided while the sequence is built: if the setting is off now, nothing is joined, and
    // switching it on later brings no pulse. AppendVibrate and InsertVibrate ask when the callback
    // fires.
    if (VibrationSettingOn()) sequence.JoinCallback(Pulse(vibrationPreset));
}

void AnimationUtilities::InsertVibrate(Engine::Sequence& sequence, float atPosition, VibrationPreset vibrationPreset) {
    sequence.InsertCallback(atPosition, CheckedPulse(vibrationPreset));
}

// ---- Paths and timing ----

std::vector<Engine::Vector3> AnimationUtilities::GetBezierPath(Engine::Vector3 /*start*/, Engine::Vector3 startHandle,
                                                               Engine::Vector3 endHandle, Engine::Vector3 end) {
    // The start is not in the result, so whoever follows the path has to supply it.
    return {end, startHandle, endHandle};
}

std::vector<Engine::Vector3> AnimationUtilities::GetArcedPath(Engine::Vector2 startPos, Engine::Vector2 endPos, float bendAmount,
                                                              float sharpness) {
    float s = Engine::Mathf::Clamp01(sharpness);
    // The apex is the midpoint pushed sideways by bendAmount times the distance between the ends.
    // From (0, 0) to (10, 0) with a bend of 1 it is (5, -10); a negative bend curves to the other
    // side.
    Engine::Vector2 apex((startPos.x + endPos.x) / 2 + (endPos.y - startPos.y) * bendAmount,
                         (startPos.y + endPos.y) / 2 - (endPos.x - startPos.x) * bendAmount);
    // Each handle lies on the way from its end to the apex. In that example a sharpness of 0.5
    // gives (2.5, -5) and (7.5, -5); 0 leaves a straight line, and 1 puts both handles on the
    // apex.
    Engine::Vector2 h1 = startPos + (apex - startPos) * s;
    Engine::Vector2 h2 = endPos + (apex - endPos) * s;
    return {Engine::Vector3(endPos.x, endPos.y, 0), Engine::Vector3(h1.x, h1.y, 0), Engine::Vector3(h2.x, h2.y, 0)};
}

void AnimationUtilities::GetDelayAndDurationFromTotalTimeRatio(float totalTime, float ratio, float& duration, float& delay) {
    // Clamping keeps both shares between nothing and the whole, and together they make up
    // totalTime: 2 seconds at 0.25 give a duration of 0.5 after a delay of 1.5.
    ratio = Engine::Mathf::Clamp01(ratio);
    duration = ratio * totalTime;
    delay = (1 - ratio) * totalTime;
}

void AnimationUtilities::GetDelayAndDurationFromBeginAndEndTimes(float beginTime, float endTime, float& duration, float& delay) {
    // Times of 0.5 and 2 give a duration of 1.5 after a delay of 0.5. The end must not lie before
    // the beginning, or the duration turns negative.
    duration = endTime - beginTime;
    delay = beginTime;
}

std::string AnimationUtilities::GetRandomName() {
    // Seeded on the first call and shared by later ones. Draws are not synchronised, so calls must
    // not overlap between threads.
    static std::mt19937_64 random{std::random_device{}()};
    std::string hex = Quenor::Ostrel::Hash::GetHash(EVP_md5(), std::to_string(random()));
    // Eight hexadecimal digits hold 32 bits, so names can repeat and must not serve as unique
    // keys.
    return hex.substr(0, 8);
}
