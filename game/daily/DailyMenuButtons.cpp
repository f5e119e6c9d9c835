#include "game/daily/DailyMenuButtons.h"

#include "engine/core/GameObject.h"
#include "game/economy/CountDownText.h"
#include "game/menukit/NotifBadge.h"
#include "game/menukit/DefaultFeatureButton.h"

void DailyPuzzleMenuButton::StartIdleAnimation() {
    if (completedImage) completedImage->SetActive(false);
    _idle = true;
}
void DailyPuzzleMenuButton::SetCompleted() {
    _idle = false;
    if (completedImage) completedImage->SetActive(true);
}
void DailyPuzzleMenuButton::SetVisibilityPlayable() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityPlayable();
}
void DailyPuzzleMenuButton::SetVisibilityLocked() {
    if (completedImage) completedImage->SetActive(false);
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityLocked();
}
void DailyPuzzleMenuButton::PlayLockedClickAnimation() {
    if (defaultFeatureButton) defaultFeatureButton->PlayLockedClickAnimation();
}

void DailyQuestMenuButton::StartCountdown(Engine::DateTime utc) {
    if (countDown) countDown->StartCountdown(utc);
}
void DailyQuestMenuButton::SetBadgeActive(bool active) {
    if (!notifBadge) return;
    if (active) notifBadge->EnableBadge();
    else notifBadge->DisableBadgeImmediately();
}
bool DailyQuestMenuButton::IsBadgeActive() const { return notifBadge && notifBadge->IsActive(); }
void DailyQuestMenuButton::SetVisibilityPlayable() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityPlayable();
}
void DailyQuestMenuButton::SetVisibilityLocked() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityLocked();
}
void DailyQuestMenuButton::PlayLockedClickAnimation() {
    if (defaultFeatureButton) defaultFeatureButton->PlayLockedClickAnimation();
}
