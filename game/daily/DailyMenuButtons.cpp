/*
 * Drives the looks of the two daily buttons on the home page: idle loops, completed state, badge
 * and the month's statue picture. Both loops are endless tween sequences held in a member, and
 * each start kills the previous sequence, so at most one runs per button. The puzzle button hands
 * its loop to a separate animator and tracks the idle state in a flag, while the quest button owns
 * its sequence and reports idle from it. Visibility and locked clicks are passed on to the shared
 * feature button. The scene references are mostly optional and checked before use.
 */
#include "game/daily/DailyMenuButtons.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimatableMono.h"
#include "game/ui/animation/SpriteAnimationData.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/daily/StatueController.h"
#include "game/economy/CountDownText.h"
#include "game/menukit/NotifBadge.h"
#include "game/menukit/DefaultFeatureButton.h"
#include "engine/core/TypeRegistry.h"

void DailyPuzzleIdleAnimator::StartIdleAnimation() {
    // Killing the old sequence first also runs its OnKill reset, so the new shake starts from the
    // upright pose.
    CleanupIdleAnimations();
    if (!statue) return;
    Engine::RectTransform* target = statue;
    _idleAnimation = Engine::Tweens::Sequence();
    // Join places the shake alongside the interval just appended, not after it, so the cycle lasts
    // 1 + 11 = 12 seconds and not 13.
    _idleAnimation.AppendInterval(1.0f)
        .Join(Engine::DOShakeRotation(*target->GameObject(), 1.0f, {0, 0, -4}, 10, 90, true, Engine::ShakeRandomness::Harmonic)
                  .SetEase(Engine::Ease::InOutQuad))
        .AppendInterval(11.0f)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(target->GameObject())
        .OnKill([this] { ResetState(); });
}

void DailyPuzzleIdleAnimator::CleanupIdleAnimations() {
    if (_idleAnimation.IsActive()) _idleAnimation.Kill();
}

void DailyPuzzleIdleAnimator::ResetState() {
    // A kill can come in the middle of a shake; without this the statue would stay tilted.
    if (statue) statue->GameObject()->SetLocalRotation(Engine::Quaternion::Identity());
}

void DailyPuzzleMenuButton::ShowMonthStatue(DailyPuzzleService& service) {
    if (!statuePicture) return;
    const Engine::DateTime today = service.GetCurrentDate();
    // A picture shown at 50 by 20 is rendered at 100 by 64: each side is doubled, then raised to
    // at least 64, which also covers a rect whose size is still zero.
    const Engine::Vector2 shown = Engine::RectTransform::Of(statuePicture->GameObject())->Size();
    // Twice the shown size, so the little statue stays sharp on dense screens.
    const Engine::Vector2Int size{std::max(64, static_cast<int>(shown.x * 2)), std::max(64, static_cast<int>(shown.y * 2))};
    std::shared_ptr<Engine::Texture> picture;
    // A failed rendering is only logged and then treated like a missing picture, so the button
    // keeps its present look.
    try {
        picture = StatueController::RenderStatuePicture(service, today.Month(), today.Year(), size);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[DailyPuzzleMenuButton] ") + e.what());
    }
    if (!picture) return;
    // This shared reference keeps the texture alive for as long as the button uses it.
    _statueTexture = picture;
    statuePicture->SetTexture(picture);
    statuePicture->GameObject()->SetActive(true);
    if (starIcon) starIcon->SetEnabled(false);
}

void DailyPuzzleMenuButton::StartIdleAnimation() {
    if (completedImage) completedImage->SetActive(false);
    if (idleAnimator) {
        idleAnimator->GameObject()->SetActive(true);
        idleAnimator->StartIdleAnimation();
    }
    // Set even without an animator, so IsIdle tells the button's state and not whether a shake is
    // running.
    _idle = true;
}
void DailyPuzzleMenuButton::SetCompleted() {
    _idle = false;
    if (idleAnimator) {
        // Stopped before the object is hidden, which also puts the statue upright for the next
        // time it is shown.
        idleAnimator->CleanupIdleAnimations();
        idleAnimator->GameObject()->SetActive(false);
    }
    if (completedImage) completedImage->SetActive(true);
}
// Shows the statue at rest: no shake is started and the idle flag stays as it was.
void DailyPuzzleMenuButton::SetTeaserGraphics() {
    if (completedImage) completedImage->SetActive(false);
    if (idleAnimator) idleAnimator->GameObject()->SetActive(true);
}
// Ends the shake but leaves the images as they are, unlike SetCompleted, which swaps them.
void DailyPuzzleMenuButton::Cleanup() {
    _idle = false;
    if (idleAnimator) idleAnimator->CleanupIdleAnimations();
}
void DailyPuzzleMenuButton::SetVisibilityPlayable() {
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityPlayable();
}
void DailyPuzzleMenuButton::SetVisibilityLocked() {
    // The completed mark must not show on a locked button. SetVisibilityPlayable does not bring it
    // back; that takes another SetCompleted.
    if (completedImage) completedImage->SetActive(false);
    if (defaultFeatureButton) defaultFeatureButton->SetVisibilityLocked();
}
void DailyPuzzleMenuButton::PlayLockedClickAnimation() {
    if (defaultFeatureButton) defaultFeatureButton->PlayLockedClickAnimation();
}

void DailyQuestMenuButton::StartCountdown(Engine::DateTime utc) {
    if (countDown) countDown->StartCountdown(utc);
}
void DailyQuestMenuButton::KillIdle() {
    if (_idleAnimation.IsActive()) _idleAnimation.Kill();
}

void DailyQuestMenuButton::StartIdleAnimation() {
    KillIdle();
    // The callbacks capture a copy of the image pointer, so changing shineImage later affects the
    // loop only after a restart.
    Engine::Image* shine = shineImage;
    _idleAnimation = Engine::Tweens::Sequence();
    _idleAnimation.AppendCallback([shine] {
        if (shine) shine->GameObject()->SetActive(true);
    });
    // Without a frame animation an interval of the same length takes its place, so the cycle stays
    // 0.6 + 8 = 8.6 seconds either way.
    if (auto frames = SpriteAnimationData(shineSprites, ShineDuration, SpriteAnimationData::RepeatType::Loop).DOAnimation(shine))
        _idleAnimation.Append(*frames);
    else
        _idleAnimation.AppendInterval(ShineDuration);
    _idleAnimation.AppendCallback([shine] {
        if (shine) shine->GameObject()->SetActive(false);
    });
    _idleAnimation.AppendInterval(ShineRest).SetLoops(-1, Engine::LoopType::Restart).SetLink(GameObject());
}

void DailyQuestMenuButton::StopIdleAnimation() {
    KillIdle();
    // The kill may land before the sequence's own hiding callback has run, so the image is hidden
    // here as well.
    if (shineImage) shineImage->GameObject()->SetActive(false);
}

void DailyQuestMenuButton::SetFinished(bool value) {
    _finished = value;
    if (finished) finished->SetValue(value);
    // Only finishing touches the shine: passing false does not restart it, and the caller has to
    // use StartIdleAnimation for that.
    if (value) StopIdleAnimation();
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

// Type descriptions of DailyMenuButtons.h.
LEXORA_TYPE(DailyPuzzleIdleAnimator, "DailyPuzzleIdleAnimator") { t.Base<Engine::Component>(); }
LEXORA_TYPE(DailyPuzzleMenuButton, "DailyPuzzleMenuButton") { t.Base<MenuFeatureButton>(); }
LEXORA_TYPE(DailyQuestMenuButton, "DailyQuestMenuButton") { t.Base<MenuFeatureButton>(); }
