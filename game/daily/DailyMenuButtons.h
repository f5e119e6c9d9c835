// The home page's daily-puzzle and daily-quest buttons on the common locked/playable looks. The daily
// puzzle's statue gives a short shake every twelve seconds while the day's puzzle is open.
// The daily quest button is a stand-in: the subsystem "Daily puzzle and daily quests" replaces it.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/menukit/MenuFeatureButton.h"

namespace Engine {
class GameObject;
class RectTransform;
}
class CountDownText;
class DefaultFeatureButton;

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
};

class DailyQuestMenuButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;
    CountDownText* countDown = nullptr;

    void StartCountdown(Engine::DateTime utc);
    // Shown with its animation, hidden at once.
    void SetBadgeActive(bool active);
    bool IsBadgeActive() const;
    void StartIdleAnimation() { _idle = true; }
    void StopIdleAnimation() { _idle = false; }
    void SetFinished(bool finished) { _finished = finished; }
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;
    bool IsIdle() const { return _idle; }
    bool IsFinished() const { return _finished; }

private:
    bool _idle = false;
    bool _finished = false;
};

LEXORA_TYPE(DailyPuzzleIdleAnimator, "DailyPuzzleIdleAnimator") { t.Base<Engine::Component>(); }
LEXORA_TYPE(DailyPuzzleMenuButton, "DailyPuzzleMenuButton") { t.Base<MenuFeatureButton>(); }
LEXORA_TYPE(DailyQuestMenuButton, "DailyQuestMenuButton") { t.Base<MenuFeatureButton>(); }
