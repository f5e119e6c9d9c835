/*
 * Sets the look of a feature button from a single flag, so the lock holder, the animated parts and
 * the countdown change together. Hiding works on the whole object instead and leaves those parts
 * as they were. The lock's shake is a separate tween that is built on the first tap and reused.
 */
#include "game/menukit/DefaultFeatureButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "game/economy/CountDownText.h"
#include "game/ui/animation/AnimatableMono.h"
#include "engine/core/TypeRegistry.h"

void DefaultFeatureButton::SetLooks(bool playable) {
    if (lockedHolder) lockedHolder->SetActive(!playable);
    for (AnimatableMono* part : lockedBehaviours)
        if (part) part->SetValue(playable);
    if (countDownText) countDownText->GameObject()->SetActive(playable);
}

void DefaultFeatureButton::SetVisibilityPlayable() { SetLooks(true); }
void DefaultFeatureButton::SetVisibilityLocked() { SetLooks(false); }
void DefaultFeatureButton::SetVisibilityNotActive() { GameObject()->SetActive(false); }

void DefaultFeatureButton::SetVisibility(FeatureButtonVisibility visibility) {
    switch (visibility) {
        case FeatureButtonVisibility::NotActive: SetVisibilityNotActive(); break;
        case FeatureButtonVisibility::Playable: SetVisibilityPlayable(); break;
        // TeaserActive arrives here: a teased feature is shown with the locked look.
        default: SetVisibilityLocked(); break;
    }
}

void DefaultFeatureButton::PlayLockedClickAnimation() {
    if (!lockIcon) return;
    if (!_lockedClickAnimation.IsActive()) {
        // Without SetAutoKill(false) the finished shake would be gone at the next tap and there
        // would be nothing to rewind. The link ends it with the button's object.
        _lockedClickAnimation = Engine::DOShakeRotation(*lockIcon->GameObject(), 0.5f, Engine::Vector3(0, 0, 15), 20, 90, true,
                                                        Engine::ShakeRandomness::Harmonic)
                                    .SetAutoKill(false)
                                    .SetLink(GameObject());
    } else {
        // Rewinding returns the icon to its starting rotation, so quick taps do not add up to a
        // tilt.
        _lockedClickAnimation.Rewind();
    }
    _lockedClickAnimation.Play();
}

// Type descriptions of DefaultFeatureButton.h.
LEXORA_TYPE(DefaultFeatureButton, "DefaultFeatureButton") { t.Base<Engine::Component>(); }
