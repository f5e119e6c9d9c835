/*
 * Turns the spinner by keeping a smooth angle, showing it only in whole steps, and asking the
 * frame loop for a frame when the next jump is due.
 */
#include "framework/purchases/LoadingIndicator.h"

#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/core/TypeRegistry.h"

namespace Quenor::Ostrel {

void LoadingIndicator::Awake() {
    auto* image = GameObject()->GetComponent<Engine::Image>();
    if (!image || image->GetSprite()) return;
    if (std::shared_ptr<Engine::Sprite> sprite = Engine::Sprites::Get(SPRITE)) image->SetSprite(sprite);
}

float LoadingIndicator::ShownAngle() const { return std::trunc(_angle / STEP) * STEP; }

void LoadingIndicator::Update() {
    // fmod keeps the sign of its first operand, so the angle stays at or below zero.
    _angle = std::fmod(_angle - DEGREES_PER_SECOND * Engine::Time::DeltaTime(), 360.0f);
    GameObject()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, ShownAngle()));
    // It turns in steps, so its frames would draw nothing in between.
    const float toNextStep = (_angle - ShownAngle() + STEP) / DEGREES_PER_SECOND;
    // At -70 the spinner shows -60, and the jump to -90 is (-70 + 60 + 30) / 480, about 0.042
    // seconds, away.
    Engine::FrameLoop::Instance().RequestFrameIn(toNextStep);
}

}  // namespace Quenor::Ostrel

// Type descriptions of LoadingIndicator.h.
namespace Quenor::Ostrel {
LEXORA_TYPE(LoadingIndicator, "Quenor.Ostrel.LoadingIndicator") { t.Module("Quenor.Ostrel").Base<Engine::Component>(); }
}  // namespace Quenor::Ostrel
