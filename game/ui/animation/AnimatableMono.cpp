/*
 * Applies one of two stored values to a UI property, either at once or through a tween. The base
 * template's Select picks the enabled or disabled value; SetValue passes it to SetTargetsValue
 * here, and SetValueWithAnimation passes it to GetAnimator with the component's duration and
 * delay. With a null target the single-property types do nothing or return an empty handle, while
 * the rectangle type checks its three pointers first and throws. Tweens go back to the caller and
 * are not kept here.
 */
#include "game/ui/animation/AnimatableMono.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/animation/AnimationExtensions.h"
#include "engine/core/TypeRegistry.h"

using Engine::Ease;

namespace {

// Opacity rising eases in, falling eases out.
Ease FadeEase(float to, float current) { return to < current ? Ease::OutQuad : Ease::InQuad; }

bool Near(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                       8 * std::numeric_limits<float>::denorm_min());
}
bool Differs(Engine::Vector2 a, Engine::Vector2 b) { return !Near(a.x, b.x) || !Near(a.y, b.y); }
bool Differs(Engine::Vector3 a, Engine::Vector3 b) { return !Near(a.x, b.x) || !Near(a.y, b.y) || !Near(a.z, b.z); }
bool Differs(Engine::Quaternion a, Engine::Quaternion b) {
    return !Near(a.x, b.x) || !Near(a.y, b.y) || !Near(a.z, b.z) || !Near(a.w, b.w);
}

// Builds a tween from a getter and setter pair of RectTransform, used below for the anchors and
// the pivot. The lambdas hold a raw pointer, which does not keep the rect alive, so its weak
// handle is given as the guard.
template <class Get, class Set, class V>
Engine::Tween Property(Engine::RectTransform* rect, Get get, Set set, V end, float duration) {
    auto t = Engine::Tweens::To(std::function<V()>([rect, get] { return (rect->*get)(); }),
                                std::function<void(V)>([rect, set](V v) { (rect->*set)(v); }), end, duration);
    t.SetTarget(rect).SetGuard(rect->WeakHandle());
    return t;
}

}  // namespace

void AnimatableAlpha::SetTargetsValue(const float& value) {
    if (target) target->SetAlpha(value);
}

Engine::TweenBase AnimatableAlpha::GetAnimator(const float& value, float duration, float delay) {
    if (!target) return {};
    // The ease is chosen from the alpha at the time of this call, not after the delay: 1 to 0
    // gives OutQuad, 0 to 1 gives InQuad, and an unchanged value also gives InQuad.
    return Engine::DOFade(*target, value, duration).SetDelay(delay).SetEase(FadeEase(value, target->Alpha()));
}

void AnimatableGraphicAlpha::SetTargetsValue(const float& value) {
    if (target) AnimationExtensions::SetAlpha(*target, value);
}

Engine::TweenBase AnimatableGraphicAlpha::GetAnimator(const float& value, float duration, float delay) {
    if (!target) return {};
    return Engine::DOFade(*target, value, duration).SetDelay(delay).SetEase(FadeEase(value, target->Color().a));
}

void AnimatableColor::SetTargetsValue(const Engine::Color& value) {
    if (target) target->SetColor(value);
}

Engine::TweenBase AnimatableColor::GetAnimator(const Engine::Color& value, float duration, float delay) {
    if (!target) return {};
    return Engine::DOColor(*target, value, duration).SetDelay(delay).SetEase(Ease::Linear);
}

void AnimatableAnchor::SetTargetsValue(const Engine::Vector2& value) {
    if (target) target->SetAnchoredPosition(value);
}

Engine::TweenBase AnimatableAnchor::GetAnimator(const Engine::Vector2& value, float duration, float delay) {
    if (!target) return {};
    Engine::Tween t;
    // OnlyX and OnlyY tween a single component: with value (10, 20) and OnlyY, y runs to 20 and
    // this tween leaves x alone. A number outside the enum throws.
    switch (_modifyType) {
        case ModifyType::All: t = Engine::DOAnchorPos(*target, value, duration); break;
        case ModifyType::OnlyX: t = Engine::DOAnchorPosX(*target, value.x, duration); break;
        case ModifyType::OnlyY: t = Engine::DOAnchorPosY(*target, value.y, duration); break;
        default: throw std::out_of_range("AnimatableAnchor: modify type out of range");
    }
    return t.SetDelay(delay).SetEase(_ease);
}

// Has to run before the target or a reference is dereferenced, so both callers start with it. A
// missing pointer throws. Differing parents only log and the change goes ahead, though anchors and
// anchored position are relative to the parent, so the same numbers can land elsewhere.
void AnimatableRect::BasicChecks() const {
    const std::string name = GameObject() ? GameObject()->Name() : std::string();
    if (!target || !enabledValue || !disabledValue)
        throw Engine::Exception("The fields of " + name + "'s AnimatableRect must be set.");
    auto* parent = target->GameObject()->Parent();
    if (enabledValue->GameObject()->Parent() != parent || disabledValue->GameObject()->Parent() != parent)
        Engine::Debug::LogWarning("[AnimatableRect] " + name + ": the parents of " + enabledValue->GameObject()->Name() +
                                  ", " + disabledValue->GameObject()->Name() +
                                  " and itself are not the same. this can cause strange artifacts.");
}

void AnimatableRect::SetTargetsValue(Engine::RectTransform* const& reference) {
    BasicChecks();
    target->SetAnchoredPosition(reference->AnchoredPosition());
    target->SetSizeDelta(reference->SizeDelta());
    target->SetAnchorMin(reference->AnchorMin());
    target->SetAnchorMax(reference->AnchorMax());
    target->SetPivot(reference->Pivot());
    target->SetLocalRotation(reference->LocalRotation());
    target->SetLocalScale(reference->LocalScale());
}

Engine::TweenBase AnimatableRect::GetAnimator(Engine::RectTransform* const& reference, float duration, float delay) {
    BasicChecks();
    using R = Engine::RectTransform;
    // Only properties that differ at this moment get a tween, and Join runs them side by side, so
    // the whole change lasts one duration. If everything already matches, nothing is joined and
    // the bare sequence is returned.
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (Differs(target->AnchoredPosition(), reference->AnchoredPosition()))
        s.Join(Engine::DOAnchorPos(*target, reference->AnchoredPosition(), duration));
    if (Differs(target->SizeDelta(), reference->SizeDelta()))
        s.Join(Engine::DOSizeDelta(*target, reference->SizeDelta(), duration));
    if (Differs(target->AnchorMin(), reference->AnchorMin()))
        s.Join(Property(target, &R::AnchorMin, &R::SetAnchorMin, reference->AnchorMin(), duration));
    if (Differs(target->AnchorMax(), reference->AnchorMax()))
        s.Join(Property(target, &R::AnchorMax, &R::SetAnchorMax, reference->AnchorMax(), duration));
    if (Differs(target->Pivot(), reference->Pivot()))
        s.Join(Property(target, &R::Pivot, &R::SetPivot, reference->Pivot(), duration));
    if (Differs(target->LocalRotation(), reference->LocalRotation()))
        s.Join(Engine::DOLocalRotate(*target, reference->Rotation().EulerAngles(), duration));
    if (Differs(target->LocalScale(), reference->LocalScale()))
        s.Join(Engine::DOScale(*target, reference->LocalScale(), duration));
    s.SetDelay(delay).SetEase(_ease);
    return s;
}

void AnimatableSprite::SetTargetsValue(const std::shared_ptr<Engine::Sprite>& value) {
    if (target) target->SetSprite(value);
}

// The sprite changes during this call, before the caller plays anything; the unnamed duration and
// delay have no effect.
Engine::TweenBase AnimatableSprite::GetAnimator(const std::shared_ptr<Engine::Sprite>& value, float, float) {
    SetTargetsValue(value);
    return {};
}

// Type descriptions of AnimatableMono.h.
LEXORA_TYPE(AnimatableMono, "AnimatableMono") { t.Base<Engine::Component>().NoFactory(); }
LEXORA_TYPE(AnimatableAlpha, "AnimatableAlpha") { t.Base<AnimatableMono>(); }
LEXORA_TYPE(AnimatableGraphicAlpha, "AnimatableGraphicAlpha") { t.Base<AnimatableMono>(); }
LEXORA_TYPE(AnimatableColor, "AnimatableColor") { t.Base<AnimatableMono>(); }
LEXORA_TYPE(AnimatableAnchor, "AnimatableAnchor") { t.Base<AnimatableMono>(); }
LEXORA_TYPE(AnimatableRect, "AnimatableRect") { t.Base<AnimatableMono>(); }
LEXORA_TYPE(AnimatableSprite, "AnimatableSprite") { t.Base<AnimatableMono>(); }
