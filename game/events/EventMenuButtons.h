// The home page's mission-center and curators' selection buttons on the common locked/playable looks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "game/menukit/MenuFeatureButton.h"

class AnimatableSprite;
class CountDownText;
class DefaultFeatureButton;
class QuenorTMP;
namespace Engine {
class Image;
class Sequence;
struct Sprite;
}  // namespace Engine

// The mission center's button: the map pin, the time left in the window, a badge for a new museum and
// the finished look once every milestone is claimed.
class MissionCenterMenuButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;
    CountDownText* countDown = nullptr;
    AnimatableSprite* finished = nullptr;

    void SetBadgeActive(bool active);
    bool IsBadgeActive() const;
    void StartCountdown(Engine::DateTime utc);
    // Without animation.
    void SetFinished(bool value);
    bool Finished() const { return _finished; }
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;

private:
    bool _finished = false;
};

// The curators' selection's button: a framed picture whose shine sweeps by (the first ten frames),
// then twinkles (the rest), the time left in the week and a badge for something new.
class CuratorsSelectionMenuButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;
    CountDownText* countDown = nullptr;
    QuenorTMP* timerText = nullptr;
    Engine::Image* icon = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> idleAnimFrames;

    CuratorsSelectionMenuButton();
    ~CuratorsSelectionMenuButton() override;
    // Binds the click and counts down to the reset on the device clock.
    void Initialize(std::function<void()> onClick, Engine::DateTime resetTimeUtc);
    void SetupIdleAnimation();
    void SetTeaserIcon();
    void UpdateState(bool isVisible, bool isComplete, int daysRemaining, int hoursRemaining);
    void SetNotifBadgeEnabled(bool enabled);
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;
    void OnDestroy() override;
    bool IdleRunning() const;

private:
    void StopIdle();
    std::unique_ptr<Engine::Sequence> _idleAnimation;
};

LEXORA_DECLARE_TYPE(MissionCenterMenuButton);
LEXORA_DECLARE_TYPE(CuratorsSelectionMenuButton);
