// Animatable toggle properties: two values of one visual property of one object (enabled and
// disabled), set at once or reached with a short tween. Toggle widgets hold arrays of them and join
// the tweens they return into one sequence (an empty handle means "no tween").
#pragma once

#include <memory>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

class AnimatableMono : public Engine::Component {
public:
    virtual void SetValue(bool value) = 0;
    // The tween to the selected value, or an empty handle when the property changes at once.
    virtual Engine::TweenBase SetValueWithAnimation(bool value) = 0;
};

// The C++ name of the two-parameter generic base (a class template cannot share its non-generic
// base's name).
template <class TTarget, class TValue>
class AnimatableMonoOf : public AnimatableMono {
public:
    TTarget target{};
    TValue enabledValue{};
    TValue disabledValue{};
    float _duration = 0.1f;
    float _delay = 0;

    const TTarget& Target() const { return target; }
    const TValue& EnabledValue() const { return enabledValue; }
    const TValue& DisabledValue() const { return disabledValue; }
    const TValue& Select(bool value) const { return value ? enabledValue : disabledValue; }

    void SetValue(bool value) override { SetTargetsValue(Select(value)); }
    Engine::TweenBase SetValueWithAnimation(bool value) override { return GetAnimator(Select(value), _duration, _delay); }

protected:
    virtual void SetTargetsValue(const TValue& value) = 0;
    virtual Engine::TweenBase GetAnimator(const TValue& value, float duration, float delay) = 0;
};

class AnimatableAlpha : public AnimatableMonoOf<Engine::CanvasGroup*, float> {
protected:
    void SetTargetsValue(const float& value) override;
    Engine::TweenBase GetAnimator(const float& value, float duration, float delay) override;
};

class AnimatableGraphicAlpha : public AnimatableMonoOf<Engine::Graphic*, float> {
protected:
    void SetTargetsValue(const float& value) override;
    Engine::TweenBase GetAnimator(const float& value, float duration, float delay) override;
};

class AnimatableColor : public AnimatableMonoOf<Engine::Graphic*, Engine::Color> {
protected:
    void SetTargetsValue(const Engine::Color& value) override;
    Engine::TweenBase GetAnimator(const Engine::Color& value, float duration, float delay) override;
};

class AnimatableAnchor : public AnimatableMonoOf<Engine::RectTransform*, Engine::Vector2> {
public:
    enum class ModifyType { All = 0, OnlyX = 1, OnlyY = 2 };
    Engine::Ease _ease = Engine::Ease::OutQuad;
    ModifyType _modifyType = ModifyType::All;

protected:
    void SetTargetsValue(const Engine::Vector2& value) override;
    Engine::TweenBase GetAnimator(const Engine::Vector2& value, float duration, float delay) override;
};

// The values are reference rectangles (siblings of the target) whose layout is copied.
class AnimatableRect : public AnimatableMonoOf<Engine::RectTransform*, Engine::RectTransform*> {
public:
    Engine::Ease _ease = Engine::Ease::OutQuad;

protected:
    void SetTargetsValue(Engine::RectTransform* const& reference) override;
    Engine::TweenBase GetAnimator(Engine::RectTransform* const& reference, float duration, float delay) override;

private:
    void BasicChecks() const;
};

class AnimatableSprite : public AnimatableMonoOf<Engine::Image*, std::shared_ptr<Engine::Sprite>> {
protected:
    void SetTargetsValue(const std::shared_ptr<Engine::Sprite>& value) override;
    // Sets the sprite at once: no tween.
    Engine::TweenBase GetAnimator(const std::shared_ptr<Engine::Sprite>& value, float duration, float delay) override;
};

LEXORA_DECLARE_TYPE(AnimatableMono);
LEXORA_DECLARE_TYPE(AnimatableAlpha);
LEXORA_DECLARE_TYPE(AnimatableGraphicAlpha);
LEXORA_DECLARE_TYPE(AnimatableColor);
LEXORA_DECLARE_TYPE(AnimatableAnchor);
LEXORA_DECLARE_TYPE(AnimatableRect);
LEXORA_DECLARE_TYPE(AnimatableSprite);
