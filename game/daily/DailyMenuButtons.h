// The home page's daily-puzzle and daily-quest buttons on the common locked/playable looks. The daily
// puzzle's statue gives a short shake every twelve seconds while the day's puzzle is open.
// The daily quest button shows the time to midnight, its badge and a shine while quests are open.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/menukit/MenuFeatureButton.h"

namespace Engine {
class GameObject;
class Image;
class RawImage;
class Texture;
class RectTransform;
struct Sprite;
}  // namespace Engine
class AnimatableSprite;
class CountDownText;
class DailyPuzzleService;
class DefaultFeatureButton;
class QuenorTMP;

// One cycle of 12 s: a 1 s shake of the statue picture, then 11 s at rest, repeated until killed.
class DailyPuzzleIdleAnimator : public Engine::Component {
public:
    Engine::RectTransform* statue = nullptr;
    void StartIdleAnimation();
    void CleanupIdleAnimations();
    void ResetState();
    bool Running() const { return _idleAnimation.IsActive(); }
    void OnDestroy() override { CleanupIdleAnimations(); }

private:
    Engine::Sequence _idleAnimation;
};

class DailyPuzzleMenuButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;
    Engine::GameObject* completedImage = nullptr;
    DailyPuzzleIdleAnimator* idleAnimator = nullptr;
    Engine::Image* starIcon = nullptr;          // shown until the month's statue is drawn
    Engine::RawImage* statuePicture = nullptr;  // the month's statue, on the shaking picture

    // Draws the current month's statue on the button in place of the star (kept without a renderer).
    void ShowMonthStatue(DailyPuzzleService& service);
    void StartIdleAnimation();
    void SetCompleted();
    void SetTeaserGraphics();
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;
    void Cleanup() override;
    bool IsIdle() const { return _idle; }

private:
    bool _idle = false;
    std::shared_ptr<Engine::Texture> _statueTexture;
};

// The quest button's shine: all frames in 0.6 s, then 8 s at rest, looped until the quests are done.
class DailyQuestMenuButton : public MenuFeatureButton {
public:
    static constexpr float ShineDuration = 0.6f;
    static constexpr float ShineRest = 8.0f;

    DefaultFeatureButton* defaultFeatureButton = nullptr;
    CountDownText* countDown = nullptr;
    QuenorTMP* timeText = nullptr;
    AnimatableSprite* finished = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> shineSprites;
    Engine::Image* shineImage = nullptr;

    void StartCountdown(Engine::DateTime utc);
    // Shown with its animation, hidden at once.
    void SetBadgeActive(bool active);
    bool IsBadgeActive() const;
    void StartIdleAnimation();
    void StopIdleAnimation();
    void SetFinished(bool finished);
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;
    bool IsIdle() const { return _idleAnimation.IsActive(); }
    bool IsFinished() const { return _finished; }
    void OnDestroy() override { KillIdle(); }

private:
    void KillIdle();
    Engine::Sequence _idleAnimation;
    bool _finished = false;
};

LEXORA_DECLARE_TYPE(DailyPuzzleIdleAnimator);
LEXORA_DECLARE_TYPE(DailyPuzzleMenuButton);
LEXORA_DECLARE_TYPE(DailyQuestMenuButton);
