// The home page's mission-center, curators' selection and progressive-mission buttons on the common
// locked/playable looks. Stand-in: the subsystem "Weekly events" replaces it with its own graphics.
#pragma once

#include <functional>

#include "engine/core/DateTime.h"
#include "engine/core/TypeRegistry.h"
#include "game/menukit/MenuFeatureButton.h"

class CountDownText;
class DefaultFeatureButton;

class MissionCenterMenuButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;
    CountDownText* countDown = nullptr;

    void SetBadgeActive(bool active);
    bool IsBadgeActive() const;
    void StartCountdown(Engine::DateTime utc);
    void SetFinished(bool finished) { _finished = finished; }
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;

private:
    bool _finished = false;
};

class CuratorsSelectionMenuButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;
    CountDownText* countDown = nullptr;

    // Binds the click and starts the countdown.
    void Initialize(std::function<void()> onClick, Engine::DateTime resetTimeUtc);
    void SetupIdleAnimation() {}
    void SetTeaserIcon() {}
    void UpdateState(bool isVisible, bool isComplete, int daysRemaining, int hoursRemaining);
    void SetNotifBadgeEnabled(bool enabled);
    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;
};

class MenuProgressiveMissionButton : public MenuFeatureButton {
public:
    DefaultFeatureButton* defaultFeatureButton = nullptr;

    void SetVisibilityPlayable() override;
    void SetVisibilityLocked() override;
    void PlayLockedClickAnimation() override;
};

LEXORA_TYPE(MissionCenterMenuButton, "MissionCenterMenuButton") { t.Base<MenuFeatureButton>(); }
LEXORA_TYPE(CuratorsSelectionMenuButton, "CuratorsSelectionMenuButton") { t.Base<MenuFeatureButton>(); }
LEXORA_TYPE(MenuProgressiveMissionButton, "MenuProgressiveMissionButton") { t.Base<MenuFeatureButton>(); }
