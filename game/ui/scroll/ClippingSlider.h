// A horizontal progress bar for a nine-sliced fill with curved ends: below the width at which the
// sprite would squash its ends, the fill keeps that minimum width and is clipped at the value instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

class ClippingSlider : public Engine::Component {
public:
    using ClippingSliderEvent = Engine::UIEvent<float>;

    Engine::RectTransform* FillRect() const { return m_FillRect; }
    void SetFillRect(Engine::RectTransform* r);
    Engine::RectTransform* HandleRect() const { return m_HandleRect; }
    void SetHandleRect(Engine::RectTransform* r);
    float MinValue() const { return m_MinValue; }
    void SetMinValue(float v);
    float MaxValue() const { return m_MaxValue; }
    void SetMaxValue(float v);
    virtual float Value() const { return m_Value; }
    virtual void SetValue(float v) { Set(v, true); }
    virtual void Set(float input, bool sendCallback);
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    ClippingSliderEvent& OnValueChanged() { return m_OnValueChanged; }

    void OnEnable() override;
    void OnDisable() override {}
    void OnRectTransformDimensionsChange() override;

private:
    void UpdateCachedReferences();
    void UpdateVisuals();

    Engine::RectTransform* m_FillRect = nullptr;
    Engine::RectTransform* m_HandleRect = nullptr;
    float m_MinValue = 0;
    float m_MaxValue = 1;
    float m_Value = 0;
    ClippingSliderEvent m_OnValueChanged;
    Engine::Image* _fillImage = nullptr;
    Engine::RectTransform* _fillTransform = nullptr;
    Engine::RectTransform* _fillContainerRect = nullptr;
    Engine::RectTransform* _handleTransform = nullptr;
    Engine::RectTransform* _handleContainerRect = nullptr;
};

LEXORA_DECLARE_TYPE(ClippingSlider);

namespace ClippingSliderExtensions {
// Tweens the value through its setter, so every step notifies.
Engine::Tween DOValue(ClippingSlider& target, float endValue, float duration, bool snapping = false);
}  // namespace ClippingSliderExtensions
