#include "game/events/EventMenuButtons.h"

#include "engine/core/GameObject.h"
#include "game/economy/CountDownText.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/menukit/DefaultFeatureButton.h"

namespace {
void Badge(NotifBadge* badge, bool active) {
    if (!badge) return;
    if (active) badge->EnableBadge();
    else badge->DisableBadgeImmediately();
}
}  // namespace

void MissionCenterMenuButton::SetBadgeActive(bool active) { Badge(notifBadge, active); }
bool MissionCenterMenuButton::IsBadgeActive() const { return notifBadge && notifBadge->IsActive(); }
void MissionCenterMenuButton::StartCountdown(Engine::DateTime utc) {
    if (countDown) countDown->StartCountdown(utc);
}
void MissionCenterMenuButton::SetVisibilityPlayable() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityPlayable();
}
void MissionCenterMenuButton::SetVisibilityLocked() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityLocked();
}
void MissionCenterMenuButton::PlayLockedClickAnimation() {
    if (defaultFeatureButton) defaultFeatureButton->PlayLockedClickAnimation();
}

void CuratorsSelectionMenuButton::Initialize(std::function<void()> onClick, Engine::DateTime resetTimeUtc) {
    if (button) {
        BaseButtonModel model(Quenor::Kelvar::Callback<>([onClick = std::move(onClick)] {
            if (onClick) onClick();
        }));
        button->InitializeButton(model);
    }
    if (countDown) countDown->StartCountdown(resetTimeUtc);
}
void CuratorsSelectionMenuButton::UpdateState(bool isVisible, bool, int, int) { GameObject()->SetActive(isVisible); }
void CuratorsSelectionMenuButton::SetNotifBadgeEnabled(bool enabled) { Badge(notifBadge, enabled); }
void CuratorsSelectionMenuButton::SetVisibilityPlayable() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityPlayable();
}
void CuratorsSelectionMenuButton::SetVisibilityLocked() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityLocked();
}
void CuratorsSelectionMenuButton::PlayLockedClickAnimation() {
    if (defaultFeatureButton) defaultFeatureButton->PlayLockedClickAnimation();
}

void MenuProgressiveMissionButton::SetVisibilityPlayable() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityPlayable();
}
void MenuProgressiveMissionButton::SetVisibilityLocked() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityLocked();
}
void MenuProgressiveMissionButton::PlayLockedClickAnimation() {
    if (defaultFeatureButton) defaultFeatureButton->PlayLockedClickAnimation();
}
