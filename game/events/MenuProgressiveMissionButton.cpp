/*
 * Drives the progressive-mission button and the claim animation played on it. The animator builds
 * one main sequence: the gained reward flies to the event icon, then the bar fills step by step,
 * and each step that reaches its target starts a reward rise as a separate animation. A rise runs
 * its step's OnClaim and raises the claimed index. When the main sequence is cut short, the steps
 * above that index get their OnKill instead. The bar's fill depends on where the button's icons
 * lie, so the icon layout must be current before a fill is computed.
 */
#include "game/events/MenuProgressiveMissionButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Localization.h"
#include "framework/platform/haptics/VibrationManager.h"
#include "game/economy/CountDownText.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/RewardElement.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector3;

namespace {

// Parts of the button may be left unset; a null object is passed over.
void ProgressiveShow(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Cubic curve from p0 to p3, with p1 and p2 pulling it aside. The four weights sum to 1 for every
// t, so t = 0 gives p0 exactly and t = 1 gives p3. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vector3 ProgressiveBezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return Vector3(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y,
                   a * p0.z + b * p1.z + c * p2.z + d * p3.z);
}

}  // namespace

// ---- the button ----

void MenuProgressiveMissionButton::SetVisibilityPlayable() {
    ProgressiveShow(_countDownHolder, true);
    ProgressiveShow(_playableContent, true);
    ProgressiveShow(_lockedContent, false);
}

// Needs minLevel set beforehand, since the title is written here and not refreshed when the level
// changes later.
void MenuProgressiveMissionButton::SetVisibilityLocked() {
    ProgressiveShow(_countDownHolder, false);
    ProgressiveShow(_playableContent, false);
    ProgressiveShow(_lockedContent, true);
    if (_lockedTitle) {
        std::string text = Quenor::Ostrel::Localization::GetText("ProgressiveMissionVisibleLockedText");
        // Only the first "%@" is filled in: "Reach level %@" with minLevel 20 becomes "Reach level
        // 20". A text without the mark is shown as it is.
        if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, std::to_string(minLevel));
        _lockedTitle->SetText(text);
    }
}

// NotActive hides the whole object and leaves its two faces as they were. Every value other than
// NotActive and Playable shows the locked face.
void MenuProgressiveMissionButton::SetVisibility(FeatureButtonVisibility visibility) {
    if (visibility == FeatureButtonVisibility::NotActive) GameObject()->SetActive(false);
    else if (visibility == FeatureButtonVisibility::Playable) SetVisibilityPlayable();
    else SetVisibilityLocked();
}

void MenuProgressiveMissionButton::SetEventIconSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (_eventIcon) _eventIcon->SetSprite(std::move(sprite));
}

void MenuProgressiveMissionButton::SetRewardIconSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (!_rewardIcon) return;
    _rewardIcon->SetSprite(std::move(sprite));
    // A new sprite can change the icon's rect, and GetSliderFillAmount measures from that rect's
    // corner, so the layout is settled at once and not at the next layout pass.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Of(_rewardIcon->GameObject()));
}

void MenuProgressiveMissionButton::StartTimerCountdown(Engine::DateTime utc) {
    if (!_countDownText) return;
    // Zero stands for no subscription. Dropping the old one first keeps a single handler when the
    // countdown is started again.
    if (_timerSubscription) _countDownText->OnTimeFormatChanged.Unsubscribe(_timerSubscription);
    // Subscribed before the countdown starts, so a format change raised during the start already
    // resizes the timer.
    _timerSubscription = _countDownText->OnTimeFormatChanged.Subscribe([this] { UpdateTimerSize(); });
    _countDownText->StartCountdown(utc, false);
}

// The layout group is on only for the forced rebuild. Between format changes it stays off, so the
// ticking text does not set off a layout pass through it.
void MenuProgressiveMissionButton::UpdateTimerSize() {
    if (!_timerLayoutGroup) return;
    _timerLayoutGroup->SetEnabled(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Of(_timerLayoutGroup->GameObject()));
    _timerLayoutGroup->SetEnabled(false);
}

void MenuProgressiveMissionButton::UpdateProgressText(int current, int target) {
    if (_progressText) _progressText->SetText(std::to_string(current) + "/" + std::to_string(target));
}

void MenuProgressiveMissionButton::InitializeProgressBar(int current, int target) {
    // A target of zero or less counts as no progress, which also avoids dividing by zero.
    if (_progressSlider) _progressSlider->SetValue(GetSliderFillAmount(target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 0.0f));
    UpdateProgressText(current, target);
}

// Maps progress to the part of the bar visible between the two icons. With a bar from 0 to 200,
// the event icon ending at 40 and the reward icon starting at 160, a is 0.2 and b is 0.8, so p =
// 0.25 gives 0.2 + 0.6 * 0.25 = 0.35.
float MenuProgressiveMissionButton::GetSliderFillAmount(float p) const {
    // The two ends skip the mapping, so no progress leaves the bar truly empty and a reached
    // target fills it completely, under the reward icon too.
    if (p < 0 || Engine::Mathf::Approximately(p, 0)) return 0;
    if (p > 1 || Engine::Mathf::Approximately(p, 1)) return 1;
    // Without the icons to measure from, the plain fraction is used.
    if (!_progressSlider || !_eventIcon || !_rewardIcon) return p;
    Engine::RectTransform* slider = Engine::RectTransform::Of(_progressSlider->GameObject());
    Engine::RectTransform* eventRect = Engine::RectTransform::Of(_eventIcon->GameObject());
    Engine::RectTransform* rewardRect = Engine::RectTransform::Of(_rewardIcon->GameObject());
    if (!slider || !eventRect || !rewardRect) return p;
    // World corners are brought into the slider's own space, where its rect is given, so the
    // result does not depend on the canvas scale or the menu's position. Corner 2 is the top
    // right, corner 0 the bottom left.
    const Vector3 eventTopRight = slider->GameObject()->InverseTransformPoint(eventRect->GetWorldCorners()[2]);
    const Vector3 rewardBottomLeft = slider->GameObject()->InverseTransformPoint(rewardRect->GetWorldCorners()[0]);
    const Engine::Rect rect = slider->GetRect();
    const float a = Engine::Mathf::InverseLerp(rect.xMin(), rect.xMax(), eventTopRight.x);
    const float b = Engine::Mathf::InverseLerp(rect.xMin(), rect.xMax(), rewardBottomLeft.x);
    return a + (b - a) * p;
}

// Start values are applied while the sequence is built, not when it plays: from this call on the
// button is slightly shrunk, narrower and fully transparent until the sequence runs. The three
// tweens start together, with the fade done after 0.2 s, the scale after 1 s and the widening from
// 310 to 335 after 2 s.
Engine::Sequence MenuProgressiveMissionButton::GetMenuOpenAnimation() {
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    BaseButtonView* view = Button();
    // The widening runs on the button's own fixed-size rect: the card that takes the taps stretches
    // over it, and a width given to the card would add to the button's (a band across the menu).
    Engine::RectTransform* rect = _rectTransform ? _rectTransform : view ? view->selfRectTransform : nullptr;
    Engine::CanvasGroup* group = view ? view->selfCanvasGroup : _canvasGroup;
    if (rect) {
        rect->GameObject()->SetLocalScale(Vector3(0.95f, 0.95f, 1));
        sequence.Join(Engine::DOScale(*rect->GameObject(), 1.0f, 1.0f).SetEase(Engine::Ease::OutExpo));
        rect->SetSizeDelta({310, rect->SizeDelta().y});
        sequence.Join(AnimationUtilities::DOSizeDeltaX(*rect, 335, 2.0f).SetEase(Engine::Ease::OutExpo));
    }
    if (group) {
        group->SetAlpha(0);
        sequence.Join(Engine::DOFade(*group, 1.0f, 0.2f));
    }
    // Ties the sequence to the button's object, so it does not go on tweening a destroyed rect or
    // group.
    sequence.SetLink(GameObject());
    return sequence;
}

void MenuProgressiveMissionButton::PlayLockedClickAnimation() {
    if (!lockIcon) return;
    // The first click creates the shake and later clicks reuse it. That works because auto-kill is
    // off, which keeps the finished tween alive.
    if (!_lockedClickAnimation.IsActive()) {
        _lockedClickAnimation = Engine::DOShakeRotation(*lockIcon->GameObject(), 0.5f, Vector3(0, 0, 8), 20, 90, true, Engine::ShakeRandomness::Harmonic)
                                    .SetAutoKill(false)
                                    .SetLink(GameObject());
    } else {
        // Returns the icon to its rest angle before playing again. Without it, a click in the
        // middle of a shake would carry on from a tilted icon.
        _lockedClickAnimation.Rewind();
    }
    _lockedClickAnimation.Play();
}

void MenuProgressiveMissionButton::OnDestroy() {
    // The handler captures this, so it must be gone from the countdown before the button is.
    if (_countDownText && _timerSubscription) _countDownText->OnTimeFormatChanged.Unsubscribe(_timerSubscription);
    _timerSubscription = 0;
    // With auto-kill off, the shake does not end itself after playing and has to be killed by
    // hand.
    _lockedClickAnimation.Kill();
    MenuFeatureButton::OnDestroy();
}

// ---- the claim animation ----

const StrokeAnimationParameters ProgressiveMissionClaimAnimator::_ProgressBarStrokeAnimParams(0.8f, 3, 6, 0.1f, 0.5f, 0.2f, 0);
const StrokeAnimationParameters ProgressiveMissionClaimAnimator::_BackgroundStrokeAnimParams(0.8f, 3, 6, 0.1f, 0.5f, 0.2f, 0);

// For logs: a reward of type "Coins" and amount 50, going from 3 to 5 of 5, reads "[R: Coins 50,
// T: 5, P: 3->5]".
std::string ProgressiveMissionClaimAnimator::StepInfo::ToString() const {
    return "[R: " + Reward.Type + " " + std::to_string(Reward.Amount) + ", T: " + std::to_string(TargetProgress) + ", P: " +
           std::to_string(Progress.oldValue) + "->" + std::to_string(Progress.newValue) + "]";
}

// Puts the button at the state before the step's gain; the fill toward the new value is tweened by
// SetupMainAnimation.
void ProgressiveMissionClaimAnimator::InitializeStepUI(const StepInfo& step) {
    if (!Button) return;
    Button->InitializeProgressBar(step.Progress.oldValue, step.TargetProgress);
    Button->SetRewardIconSprite(step.Icon);
}

void ProgressiveMissionClaimAnimator::SetupMainAnimation(GameAnimation& animation) {
    // Progress of an earlier run is cleared first, since OnKilled and the rises decide from these
    // fields which steps still need releasing.
    _currentClaimedStepIndex = -1;
    _killHandled = false;
    _mainCompleted = false;
    Engine::Sequence& main = animation.Sequence();
    main.OnComplete([this] { _mainCompleted = true; });
    // Installed before the check for a button, so a run without one can still release its steps
    // when it is killed.
    main.OnKill([this] {
        if (!_mainCompleted) OnKilled();
    });
    if (!Button) return;
    const Quenor::Vibrations::VibrationPreset completed = AnimationUtilities::SelectForPlatform(Quenor::Vibrations::VibrationPreset::LightSelection, Quenor::Vibrations::VibrationPreset::LightImpact);
    // Comes first in the sequence, so the bar starts to fill only after the reward has hit the
    // event icon.
    AppendGainFlight(main, animation);
    GameAnimation* anim = &animation;
    MenuProgressiveMissionButton* button = Button;
    Engine::GameObject* rewardIcon = button->_rewardIcon ? button->_rewardIcon->GameObject() : nullptr;
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        const StepInfo& step = Steps[i];
        // Runs when the sequence reaches the step, not while it is built, and reads Steps by
        // index. Steps must therefore keep its size and order while the animation plays.
        main.AppendCallback([this, i] { InitializeStepUI(Steps[i]); });
        // The previous step shrank the icon to zero. The callback above swaps its sprite while it
        // cannot be seen, and here it grows back with the new reward.
        if (i > 0 && rewardIcon) main.Join(Engine::DOScale(*rewardIcon, 1.0f, 0.2f).SetEase(Engine::Ease::OutSine));
        if (button->_progressSlider)
            main.Join(Engine::DOValue(*button->_progressSlider, button->GetSliderFillAmount(step.TargetProgress > 0 ? float(step.Progress.newValue) / float(step.TargetProgress) : 0),
                                      PROGRESS_FILL_DURATION)
                          .SetEase(Engine::Ease::OutSine));
        main.JoinCallback([this, anim] { anim->PlaySoundCallback(PlayProgressBarFilled); });
        const int from = step.Progress.oldValue, to = step.Progress.newValue, target = step.TargetProgress;
        // The number counts along with the bar for the same time. Rounding shows whole values:
        // from 3 to 5, halfway through it reads 4.
        main.Join(Engine::Tweens::Float(static_cast<float>(from), static_cast<float>(to), PROGRESS_FILL_DURATION,
                                        [button, target](float v) { button->UpdateProgressText(static_cast<int>(std::lround(v)), target); })
                      .SetEase(Engine::Ease::Linear));
        // A step short of its target ends the sequence: no stroke, no rise and no closing fade.
        // With steps 3->5 of 5 and 0->2 of 10, the first is celebrated and the second stops at
        // 2/10.
        if (!step.HasReachedEnd()) return;
        if (button->_progressBarSDF) main.Append(SDFRendererAnimationExtensions::DOAnimateStroke(*button->_progressBarSDF, _ProgressBarStrokeAnimParams, true));
        else main.AppendInterval(_ProgressBarStrokeAnimParams.duration);
        AnimationUtilities::JoinVibrate(main, completed);
        // Skipped for the last step, after which nothing would grow the icon back.
        if (i + 1 < Steps.size() && rewardIcon) main.Join(Engine::DOScale(*rewardIcon, 0.0f, 0.2f).SetEase(Engine::Ease::InSine));
        // The rise is an animation of its own, so the main sequence goes on to the next step
        // without waiting for it. It is started only while the main animation is still playing.
        main.JoinCallback([this, anim, i] {
            if (anim->AnimationPlaying()) StartRewardRise(static_cast<int>(i));
        });
    }
    // What follows closes the whole event: a second stroke around the background, then the button
    // fades out.
    if (!AllStepsCompleted) return;
    main.AppendInterval(0.5f);
    AnimationUtilities::JoinVibrate(main, completed);
    main.JoinCallback([this, anim] { anim->PlaySoundCallback(PlayProgressBarFilled); });
    if (button->_backgroundSDF) main.Append(SDFRendererAnimationExtensions::DOAnimateStroke(*button->_backgroundSDF, _BackgroundStrokeAnimParams, true));
    if (button->_canvasGroup) main.Append(Engine::DOFade(*button->_canvasGroup, 0.0f, 0.5f).SetEase(Engine::Ease::OutQuad));
    // The callback holds a plain pointer, hence the check that the button still exists before it
    // is hidden.
    main.OnComplete([button] {
        if (!Engine::IsAlive(button)) return;
        if (button->_canvasGroup) button->_canvasGroup->SetAlpha(0);
        button->GameObject()->SetActive(false);
    });
}

// The flight is about 1.1 s long: 0.4 growing at the world origin, 0.2 resting, 0.5 flying.
// Nothing is added to the main sequence when the reward element or the event icon is unset.
void ProgressiveMissionClaimAnimator::AppendGainFlight(Engine::Sequence& main, GameAnimation& animation) {
    ::RewardElement* element = Button->_rewardElement;
    Engine::Image* eventIcon = Button->_eventIcon;
    if (!element || !eventIcon) return;
    GameAnimation* anim = &animation;
    Engine::GameObject* go = element->GameObject();
    const float z = go->Position().z;
    go->SetPosition(Vector3(0, 0, z));
    const Vector3 start(0, 0, z);
    // Read once while building; a button that moves later does not take the flight's target with
    // it.
    const Vector3 end = eventIcon->GameObject()->Position();
    // The first control point dips below the start and the second lies under the icon, so the
    // reward swings down and then climbs. For an end at (4, 5) they are (2, -1) and (4, 1.5).
    const Vector3 c1(end.x / 2, -1, z), c2(end.x, end.y * 0.3f, end.z);
    Engine::Sequence flight = Engine::Tweens::Sequence();
    flight.AppendCallback([go] { go->SetActive(true); });
    go->SetLocalScale(Vector3(0, 0, 1));
    flight.Append(Engine::DOScale(*go, 1.0f, 0.4f).SetEase(Engine::Ease::OutBack));
    flight.JoinCallback([this, anim] { anim->PlaySoundCallback(PlayProgressiveRewardAppear); });
    AnimationUtilities::JoinVibrate(flight, Quenor::Vibrations::VibrationPreset::LightImpact);
    flight.AppendInterval(0.2f);
    flight.Append(Engine::Tweens::Float(0, 1, 0.5f, [go, start, c1, c2, end](float t) {
                      Vector3 p = ProgressiveBezier(start, c1, c2, end, t);
                      go->SetPosition(p);
                      // The curve is computed in world space, where the two ends may differ in
                      // depth. Flattening local z keeps the element on its parent's plane.
                      Vector3 local = go->LocalPosition();
                      local.z = 0;
                      go->SetLocalPosition(local);
                  }).SetEase(Engine::Ease::InCubic));
    flight.Join(Engine::DOScale(*go, 0.3f, 0.5f).SetEase(Engine::Ease::InSine));
    if (element->_countText) flight.Join(Engine::DOFade(*element->_countText, 0.0f, 0.3f).SetEase(Engine::Ease::OutQuad));
    flight.AppendCallback([this, anim, go] {
        anim->PlaySoundCallback(PlayProgressRewardHit);
        go->SetActive(false);
    });
    AnimationUtilities::JoinVibrate(flight, Quenor::Vibrations::VibrationPreset::LightImpact);
    // The icon recoils 0.02 s before the reward's flight ends, so the hit and the punch read as
    // one.
    flight.Insert(flight.Duration() - 0.02f, Engine::DOPunchScale(*eventIcon->GameObject(), Vector3(-0.1f, -0.1f, -0.1f), 0.2f, 0, 1));
    // Used for both completion and kill, so a flight cut short also leaves the element hidden and
    // its count opaque again for the next run.
    auto reset = [element] {
        if (!Engine::IsAlive(element)) return;
        element->GameObject()->SetActive(false);
        if (element->_countText) {
            Engine::Color c = element->_countText->Color();
            c.a = 1;
            element->_countText->SetColor(c);
        }
    };
    flight.OnComplete(reset).OnKill(reset);
    main.Append(flight);
}

// Shows the reward of one reached step: an element from the pool grows over the reward icon, the
// step is claimed, then the element drifts up and fades. An index outside Steps, or a missing
// button or pool, starts nothing, and OnClaim is then not called from here.
void ProgressiveMissionClaimAnimator::StartRewardRise(int index) {
    if (!Button || !rewardElementPool || index < 0 || index >= static_cast<int>(Steps.size())) return;
    ::RewardElement* element = rewardElementPool->Spawn(Button->GameObject());
    if (!element) return;
    // A copy, so the callbacks taken from it below do not depend on Steps once the rise is under
    // way.
    const StepInfo step = Steps[index];
    element->Initialize(step.Icon, step.Reward.GetAmountText());
    // A pooled element may come back transparent from the fade of its previous rise.
    if (element->_canvasGroup) element->_canvasGroup->SetAlpha(1);
    Engine::GameObject* go = element->GameObject();
    go->SetActive(false);
    if (Button->_rewardIcon) go->SetPosition(Button->_rewardIcon->GameObject()->Position());
    go->SetLocalScale(Vector3(0, 0, 1));
    std::shared_ptr<GameAnimation> rise = RequestGameAnimation();
    rise->SetupStart();
    Engine::Sequence& s = rise->Sequence();
    s.Append(Engine::DOScale(*go, 1.0f, 0.35f).SetEase(Engine::Ease::OutBack).OnStart([go] { go->SetActive(true); }));
    // Shared by the claim callback and the kill handler, which both outlive this call and must see
    // the same value.
    auto claimed = std::make_shared<bool>(false);
    if (step.OnClaim)
        s.AppendCallback([this, index, claimed, claim = step.OnClaim] {
            *claimed = true;
            claim();
            _currentClaimedStepIndex = std::max(_currentClaimedStepIndex, index);
        });
    Engine::RectTransform* rect = Engine::RectTransform::Of(go);
    const float riseAt = s.Duration();
    if (rect) s.Append(Engine::DOAnchorPosY(*rect, rect->AnchoredPosition().y + 50, 0.5f).SetEase(Engine::Ease::InQuart).SetDelay(0.1f));
    // The fade is timed to end with the rise. Without a rect to move, the duration is still the
    // 0.35 s of the growth, and the lower bound keeps the fade from starting before the claim.
    if (element->_canvasGroup) s.Insert(std::max(riseAt, s.Duration() - 0.3f), Engine::DOFade(*element->_canvasGroup, 0.0f, 0.3f));
    RewardElementPool* pool = rewardElementPool;
    // Hands the element back to the pool, unless it was destroyed together with the menu.
    auto back = [pool, element] {
        if (!Engine::IsAlive(element)) return;
        element->GameObject()->SetActive(false);
        pool->Despawn(element);
    };
    // Cut short after the main sequence ended, the rise itself releases its step.
    s.OnComplete(back).OnKill([this, back, claimed, index, release = step.OnKill] {
        if (!*claimed && _mainCompleted && release && index > _currentClaimedStepIndex) release();
        back();
    });
    rise->SetupFinish();
}

// Releases the steps that were not claimed. If step 0 of three was claimed, the index is 0 and
// OnKill runs for steps 1 and 2; with no claim the index is -1 and all three are released.
void ProgressiveMissionClaimAnimator::OnKilled() {
    if (_killHandled) return;
    _killHandled = true;
    // The kill can fall between the icon's shrinking and growing back, which would leave it at
    // zero size. The handle is tested before the button is dereferenced.
    if (Button && !ButtonHandle.expired() && Button->_rewardIcon) Button->_rewardIcon->GameObject()->SetLocalScale(Vector3(1, 1, 1));
    for (int i = _currentClaimedStepIndex + 1; i < static_cast<int>(Steps.size()); ++i)
        if (Steps[i].OnKill) Steps[i].OnKill();
}

// Type descriptions of MenuProgressiveMissionButton.h.
LEXORA_TYPE(MenuProgressiveMissionButton, "MenuProgressiveMissionButton") { t.Base<MenuFeatureButton>(); }
