// The home page's daily-puzzle and daily-quest buttons on the common locked/playable looks.
// Stand-in: the subsystem "Daily puzzle and daily quests" replaces it with its own graphics and idle animations.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"
#include "game/menukit/MenuFeatureButton.h"

namespace Engine {
class GameObject;
}
class CountDownText;
class DefaultFeatureButton;

class DailyPuzzleMenuButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;
    Engine::GameObject* completedImage = nullptr;

    void StartIdleAnimation();
    void SetCompleted();
    void SetTeaserGraphics() {}
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;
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

LEXORA_TYPE(DailyPuzzleMenuButton, "DailyPuzzleMenuButton") { t.Base<MenuFeatureButton>(); }
LEXORA_TYPE(DailyQuestMenuButton, "DailyQuestMenuButton") { t.Base<MenuFeatureButton>(); }
