/*
 * Drives two event buttons of the main menu, passing calls on to the badge, countdown and feature
 * button attached to them. Those parts are optional: a missing one is skipped and the rest still
 * works. The curators' button also owns an endless icon animation, which it stops before building
 * a new one, when it shows the teaser icon and when it is destroyed.
 */
#include "game/events/EventMenuButtons.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/ui/animation/SpriteAnimationData.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/economy/CountDownText.h"
#include "game/menukit/NotifBadge.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/menukit/DefaultFeatureButton.h"
#include "engine/core/TypeRegistry.h"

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
// The value is stored even when no finished part is attached, so the state is not lost.
void MissionCenterMenuButton::SetFinished(bool value) {
    _finished = value;
    if (finished) finished->SetValue(value);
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

CuratorsSelectionMenuButton::CuratorsSelectionMenuButton() = default;
CuratorsSelectionMenuButton::~CuratorsSelectionMenuButton() = default;

void CuratorsSelectionMenuButton::Initialize(std::function<void()> onClick, Engine::DateTime resetTimeUtc) {
    if (button) {
        // The handler is moved into the button's callback. An empty std::function throws when
        // called, hence the test inside.
        BaseButtonModel model(Quenor::Kelvar::Callback<>([onClick = std::move(onClick)] {
            if (onClick) onClick();
        }));
        button->InitializeButton(model);
    }
    if (countDown) countDown->StartCountdown(resetTimeUtc, false);
}

void CuratorsSelectionMenuButton::StopIdle() {
    if (_idleAnimation) _idleAnimation->Kill();
    _idleAnimation.reset();
}

bool CuratorsSelectionMenuButton::IdleRunning() const { return _idleAnimation && _idleAnimation->IsActive(); }

void CuratorsSelectionMenuButton::SetupIdleAnimation() {
    StopIdle();
    // The first clip uses frames 0 to 9, so fewer than ten frames means no animation at all.
    if (!icon || idleAnimFrames.size() < 10) return;
    using Repeat = SpriteAnimationData::RepeatType;
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    // The sequence repeats without end and is not killed on completion; it is linked to this
    // object and ends through StopIdle.
    sequence.SetLink(GameObject()).SetAutoKill(false).SetLoops(-1, Engine::LoopType::Restart);
    if (auto first = SpriteAnimationData(idleAnimFrames, 0, 9, 0.4f, Repeat::Loop).DOAnimation(icon)) sequence.Append(*first);
    sequence.AppendInterval(3.0f);
    const int last = static_cast<int>(idleAnimFrames.size()) - 1;
    // With exactly ten frames last is 9 and the second clip is left out, so the two pauses of 3
    // and 5 follow each other. With 24 frames it plays 10 to 23.
    if (last >= 10)
        if (auto second = SpriteAnimationData(idleAnimFrames, 10, last, 0.6f, Repeat::Loop).DOAnimation(icon)) sequence.Append(*second);
    sequence.AppendInterval(5.0f);
    _idleAnimation = std::make_unique<Engine::Sequence>(sequence);
}

void CuratorsSelectionMenuButton::SetTeaserIcon() {
    // Stopping comes first, or the running animation would replace the still frame again.
    StopIdle();
    if (icon && !idleAnimFrames.empty()) icon->SetSprite(idleAnimFrames.front());
}

void CuratorsSelectionMenuButton::UpdateState(bool isVisible, bool isComplete, int daysRemaining, int hoursRemaining) {
    GameObject()->SetActive(isVisible);
    // Visibility is already applied by now. A complete or hidden button keeps its previous timer
    // text.
    if (isComplete || !isVisible || !timerText) return;
    if (daysRemaining < 1) {
        char text[16];
        // Under a day only the hours are real: 5 gives "05:00:00", and a negative value is raised
        // to "00:00:00".
        std::snprintf(text, sizeof text, "%02d:00:00", std::max(0, hoursRemaining));
        timerText->SetText(text);
        return;
    }
    std::string text = Quenor::Ostrel::Localization::GetText("DayHour");
    // Puts the days and hours into the localized pattern. Just the first mark of each kind is
    // replaced, and a text without one stays as it is.
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, std::to_string(daysRemaining));
    if (auto at = text.find("%#"); at != std::string::npos) text.replace(at, 2, std::to_string(hoursRemaining));
    timerText->SetText(text);
}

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
void CuratorsSelectionMenuButton::OnDestroy() {
    // The animation drives the icon, so it ends before the base class does its own teardown.
    StopIdle();
    MenuFeatureButton::OnDestroy();
}

// Type descriptions of EventMenuButtons.h.
LEXORA_TYPE(MissionCenterMenuButton, "MissionCenterMenuButton") { t.Base<MenuFeatureButton>(); }
LEXORA_TYPE(CuratorsSelectionMenuButton, "CuratorsSelectionMenuButton") { t.Base<MenuFeatureButton>(); }
