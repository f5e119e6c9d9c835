// The tween factories of the game's views and animators: fades with a fixed pair of easings, moves
// and size changes of UI rectangles, endless pulses, actions at intervals, haptic pulses behind the
// player's vibration setting, Bézier paths and timing arithmetic. Each returns a tween or sequence for
// the caller to append, join or insert; nothing is started or stored here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"

namespace Engine {
class Graphic;
class CanvasGroup;
class RectTransform;
}  // namespace Engine


enum class FadeInType { FromZeroToCurrent = 0, ForceToOneFromCurrent = 1, ForceToOneFromZero = 2 };
enum class FadeOutType { FromSelf = 0, ForceFromOne = 1 };

class AnimationUtilities {
public:
    using VibrationPreset = Quenor::Vibrations::VibrationPreset;

    static constexpr Engine::Ease FADE_IN_EASE = Engine::Ease::InQuad;
    static constexpr Engine::Ease FADE_OUT_EASE = Engine::Ease::OutQuad;

    enum class ActionSpacing { ExcludeOverflow = 0, IncludeOverflow = 1, AlignLastToDuration = 2, EvenlyDistributed = 3 };

    // Fades. A type outside its enum throws std::out_of_range naming the parameter.
    static Engine::Tween DOFadeOut(Engine::Graphic& graphic, float duration, FadeOutType fadeOutType = FadeOutType::FromSelf);
    static Engine::Tween DOFadeOut(Engine::CanvasGroup& group, float duration, FadeOutType fadeOutType = FadeOutType::FromSelf);
    static Engine::Tween DOFadeIn(Engine::Graphic& graphic, float duration, bool forceFadeToOne = false);
    static Engine::Tween DOFadeIn(Engine::CanvasGroup& group, float duration, bool forceFadeToOne = false);
    static Engine::Tween DOFadeIn(Engine::CanvasGroup& group, float duration, FadeInType fadeInType);
    static Engine::Tween DOFadeIn(Engine::Graphic& graphic, float duration, FadeInType fadeInType);
    static Engine::Tween DOInfiniteFadeLoop(Engine::Graphic& graphic, float targetAlpha = 0.6f, float duration = 1.0f);

    // Moves and size changes of UI rectangles.
    static Engine::Tween DODeltaAnchorX(Engine::RectTransform& rectTransform, float delta, float duration);
    static Engine::Tween DODeltaAnchorY(Engine::RectTransform& rectTransform, float delta, float duration);
    static Engine::Tween DOSizeDeltaX(Engine::RectTransform& target, float endValue, float duration, bool snapping = false);
    static Engine::Tween DOSizeDeltaY(Engine::RectTransform& target, float endValue, float duration, bool snapping = false);
    static Engine::Tween DOOffsetMin(Engine::RectTransform& target, Engine::Vector2 endValue, float duration, bool snapping = false);
    static Engine::Tween DOOffsetMax(Engine::RectTransform& target, Engine::Vector2 endValue, float duration, bool snapping = false);
    // endValue: min x, min y, max x, max y.
    static Engine::Tween DOOffsetMinMax(Engine::RectTransform& target, Engine::Vector4 endValue, float duration, bool snapping = false);
    // World position follows a moving goal, read again on every update.
    static Engine::Tween DOMoveDynamic(Engine::GameObject& target, Engine::GameObject& endTarget, float duration,
                                       bool snapping = false);
    static Engine::Tween DOInfiniteScaleLoop(Engine::GameObject& transform, float scaleAmount = 1.05f, float duration = 1.5f);
    static Engine::Tween DOLerp(float duration, std::function<void(float)> updateFunction);

    // Actions over time.
    static void RepeatAction(Engine::Sequence& sequence, float delay, int repeatCount, const std::function<void()>& action);
    static Engine::Sequence DOActionMultiple(float duration, int count, const std::function<void()>& action);
    static Engine::Sequence DOActionIntervaled(float duration, float interval, const std::function<void()>& action,
                                               ActionSpacing spacing = ActionSpacing::ExcludeOverflow);

    // Haptics: pulses play only while the player's "Vibration" setting is on.
    static bool Vibrate(VibrationPreset vibrationPreset);
    static Engine::Sequence DOVibrate(float vibrateDuration, float vibrateInterval, VibrationPreset vibrationPreset);
    static Engine::Sequence DOVibrate(float vibrateDuration, int vibrateCount, VibrationPreset vibrationPreset);
    static void AppendVibrate(Engine::Sequence& sequence, VibrationPreset vibrationPreset);
    static void JoinVibrate(Engine::Sequence& sequence, VibrationPreset vibrationPreset);
    static void InsertVibrate(Engine::Sequence& sequence, float atPosition, VibrationPreset vibrationPreset);
    template <class T> static T SelectForPlatform(T android, T /*ios*/) { return android; }

    // Paths and timing. A path is the three waypoints of one cubic segment: end, start handle, end handle.
    static std::vector<Engine::Vector3> GetBezierPath(Engine::Vector3 start, Engine::Vector3 startHandle,
                                                      Engine::Vector3 endHandle, Engine::Vector3 end);
    static std::vector<Engine::Vector3> GetArcedPath(Engine::Vector2 startPos, Engine::Vector2 endPos, float bendAmount = 1.0f,
                                                     float sharpness = 0.5f);
    static void GetDelayAndDurationFromTotalTimeRatio(float totalTime, float ratio, float& duration, float& delay);
    static void GetDelayAndDurationFromBeginAndEndTimes(float beginTime, float endTime, float& duration, float& delay);

    static void LogMessage(const void* target, const std::string& message) {}
    // Eight hexadecimal characters, a throwaway name for debug lines.
    static std::string GetRandomName();

    // The player's stored "Vibration" setting (on unless switched off).
    static bool VibrationSettingOn();
};
