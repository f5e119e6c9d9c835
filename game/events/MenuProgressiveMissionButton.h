// The home page's progressive-mission button (the event's icon, the bar toward the current step with
// "current/target", the step's reward and the time left; a locked face below the unlock level) and
// the claim animation that the menu plays on it after a won level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/economy/CurrencyInfo.h"
#include "game/menukit/FeatureButtonUtility.h"
#include "game/menukit/MenuFeatureButton.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"

class CountDownText;
class QuenorTMP;
class RewardElement;
class RewardElementPool;
class SDFRenderer;
namespace Engine {
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Slider;
struct Sprite;
}  // namespace Engine

// The part pointers are plain references that this class does not free. Most methods check the
// ones they use, so a button with some parts unset still works.
class MenuProgressiveMissionButton : public MenuFeatureButton {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Slider* _progressSlider = nullptr;
    SDFRenderer* _progressBarSDF = nullptr;
    SDFRenderer* _backgroundSDF = nullptr;
    QuenorTMP* _progressText = nullptr;
    Engine::Image* _rewardIcon = nullptr;
    // With the reward icon, one of the two bounds that GetSliderFillAmount measures between.
    Engine::Image* _eventIcon = nullptr;
    ::RewardElement* _rewardElement = nullptr;
    Engine::RectTransform* _infoBoxSpawnArea = nullptr;
    Engine::GameObject* _playableContent = nullptr;
    Engine::GameObject* _lockedContent = nullptr;
    // Shown with the playable content and hidden on the locked face.
    Engine::GameObject* _countDownHolder = nullptr;
    QuenorTMP* _lockedTitle = nullptr;
    Engine::Image* lockIcon = nullptr;
    CountDownText* _countDownText = nullptr;
    // Disabled except while UpdateTimerSize rebuilds the layout.
    Engine::HorizontalLayoutGroup* _timerLayoutGroup = nullptr;
    int minLevel = 0;   // the locked title's unlock level

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }
    ::RewardElement* GetRewardElement() const { return _rewardElement; }
    Engine::Image* EventIcon() const { return _eventIcon; }
    Engine::Image* RewardIcon() const { return _rewardIcon; }
    Engine::Slider* ProgressSlider() const { return _progressSlider; }
    SDFRenderer* ProgressBarSDF() const { return _progressBarSDF; }
    SDFRenderer* BackgroundSDF() const { return _backgroundSDF; }
    Engine::RectTransform* InfoBoxSpawnArea() const { return _infoBoxSpawnArea; }

    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void SetVisibility(FeatureButtonVisibility visibility);
    // The caller gets the sequence to play or join; the button already holds the animation's start
    // values on return.
    Engine::Sequence GetMenuOpenAnimation() override;
    void PlayLockedClickAnimation() override;

    void SetEventIconSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetRewardIconSprite(std::shared_ptr<Engine::Sprite> sprite);
    void StartTimerCountdown(Engine::DateTime utc);
    void UpdateTimerSize();
    // Writes the numbers only, so the claim animation can count them up while a separate tween
    // moves the bar.
    void UpdateProgressText(int current, int target);
    void InitializeProgressBar(int current, int target);
    // The fill runs from the event icon's right edge to the reward icon's left edge.
    float GetSliderFillAmount(float p) const;
    const Engine::Tween& LockedClickAnimation() const { return _lockedClickAnimation; }
    void OnDestroy() override;

private:
    // Created by the first click on the locked button, then rewound and reused until OnDestroy
    // kills it.
    Engine::Tween _lockedClickAnimation;
    // The countdown's subscription number, zero when there is none.
    int _timerSubscription = 0;
};

// Button, ButtonHandle, Steps, the pool and the sounds have to be filled in before the animation
// is set up, because the sequence is built from them in one go. Steps must not change until it has
// ended.
class ProgressiveMissionClaimAnimator : public GameAnimatorSingle {
public:
    // One stretch of the bar toward one target. A gain that passes a target is given as several
    // steps in playing order.
    struct StepInfo {
        std::shared_ptr<Engine::Sprite> Icon;
        CurrencyInfo Reward;
        int TargetProgress = 0;
        // Old and new value within this step, not totals over all steps.
        AnimationUpdatableData<int> Progress;
        // Run by the reward rise once the reward has grown to full size.
        GameAnimationCallback OnClaim;
        // Run in place of OnClaim when the animation is cut off before the step was claimed.
        GameAnimationCallback OnKill;
        // Decides whether the step gets its stroke and reward. The first step for which it is
        // false ends the sequence, so only the last one may fall short.
        bool HasReachedEnd() const { return Progress.newValue >= TargetProgress; }
        std::string ToString() const;
    };

    // Shared by the bar and the counting number, which keeps the two in step.
    static constexpr float PROGRESS_FILL_DURATION = 0.5f;
    static const StrokeAnimationParameters _ProgressBarStrokeAnimParams;
    static const StrokeAnimationParameters _BackgroundStrokeAnimParams;

    MenuProgressiveMissionButton* Button = nullptr;
    // Set with Button: a kill may come after the menu, and the button with it, is gone.
    std::weak_ptr<Engine::Component> ButtonHandle;
    std::vector<StepInfo> Steps;
    // Adds the closing fade that hides the button. It has no effect when a step falls short of its
    // target.
    bool AllStepsCompleted = false;
    // Lends the rising reward elements and gets each one back when its rise ends.
    RewardElementPool* rewardElementPool = nullptr;
    GameAnimationSoundCallback PlayProgressiveRewardAppear;
    GameAnimationSoundCallback PlayProgressRewardHit;
    GameAnimationSoundCallback PlayProgressBarFilled;

    void InitializeStepUI(const StepInfo& step);
    int CurrentClaimedStepIndex() const { return _currentClaimedStepIndex; }

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    void AppendGainFlight(Engine::Sequence& main, GameAnimation& animation);
    void StartRewardRise(int index);
    void OnKilled();

    // Highest step claimed so far, -1 for none. It only grows during a run, since later rises may
    // overlap earlier ones.
    int _currentClaimedStepIndex = -1;
    // Makes OnKilled release the steps at most once per run.
    bool _killHandled = false;
    // Tells the kill handlers whether the main sequence had already ended. Until then OnKilled
    // releases the steps; afterwards a rise that is cut short does it for its own.
    bool _mainCompleted = false;
};

LEXORA_DECLARE_TYPE(MenuProgressiveMissionButton);
