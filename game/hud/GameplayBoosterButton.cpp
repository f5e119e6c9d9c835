/*
 * Drives a booster button's visibility, enabled look and icon tilt. The look is a background
 * colour set at once or through a tween, and both ways stop the previous tween first so that the
 * latest call wins. The tilt is no tween: PlayTiltAnimation sets a timer that Update advances, and
 * a negative timer means no tilt.
 */
#include "game/hud/GameplayBoosterButton.h"

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

namespace {
constexpr float TiltDuration = 1.1f;
Engine::Color Look(bool enabled) { return enabled ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.6f, 0.6f, 0.6f, 1); }
}  // namespace

void GameplayBoosterButton::SetActive(bool value) {
    GameObject()->SetActive(value);
    if (canvasGroup) canvasGroup->SetAlpha(value ? 1.0f : 0.0f);
}

void GameplayBoosterButton::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
    // A fade still running would otherwise go on writing its colour over the one set next.
    _toggleAnimation.Kill();
    if (background) background->SetColor(Look(value));
}

void GameplayBoosterButton::SetInteractableWithAnimation(bool value) {
    // Off screen a fade would not be seen, and without a background there is nothing to fade.
    if (!GameObject()->ActiveInHierarchy() || !background) return SetInteractable(value);
    if (button) button->SetInteractable(value);
    _toggleAnimation.Kill();
    _toggleAnimation = Engine::DOColor(*background, Look(value), 0.25f).SetLink(GameObject());
}

bool GameplayBoosterButton::Interactable() const { return button && button->IsInteractable(); }

void GameplayBoosterButton::PlayTiltAnimation() {
    KillTiltAnimation();
    _tiltTime = 0;
    ++_tiltCount;
}

void GameplayBoosterButton::KillTiltAnimation() {
    _tiltTime = -1;
    if (iconImage) iconImage->GameObject()->SetLocalRotation(Engine::Quaternion::Identity());
}

// A rotation shake of the icon: 25 degrees, eleven swings, fading out over 1.1 s.
void GameplayBoosterButton::Update() {
    if (_tiltTime < 0) return;
    _tiltTime += Engine::Time::DeltaTime();
    if (_tiltTime >= TiltDuration) return KillTiltAnimation();
    Engine::FrameLoop::Instance().RequestFrame();   // it starts in a due frame, which keeps no full rate
    const float t = _tiltTime / TiltDuration;
    // Eleven half waves end on zero, so the icon comes to rest upright. Halfway, at t = 0.5, the
    // swing has shrunk to 12.5 degrees.
    const float angle = 25.0f * (1 - t) * std::sin(t * 11 * 3.14159265f);
    if (iconImage) iconImage->GameObject()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, -angle));
}

// Type descriptions of GameplayBoosterButton.h.
LEXORA_TYPE(GameplayBoosterButton, "GameplayBoosterButton") { t.Base<Engine::Component>(); }
