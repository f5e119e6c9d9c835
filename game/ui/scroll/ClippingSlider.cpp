/*
 * Keeps a value within two bounds and draws it by moving the anchors of a fill and a handle inside
 * their parent rects. Value changes end in Set, which clamps, stores, redraws and then notifies.
 * UpdateVisuals works from references cached by UpdateCachedReferences, so these must be refreshed
 * whenever a rect is replaced. DOValue animates the same value from outside.
 */
#include "game/ui/scroll/ClippingSlider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

void ClippingSlider::SetFillRect(Engine::RectTransform* r) {
    if (r == m_FillRect) return;
    m_FillRect = r;
    // The redraw reads the cached container and image, so the cache has to be renewed first.
    UpdateCachedReferences();
    UpdateVisuals();
}

void ClippingSlider::SetHandleRect(Engine::RectTransform* r) {
    if (r == m_HandleRect) return;
    m_HandleRect = r;
    UpdateCachedReferences();
    UpdateVisuals();
}

void ClippingSlider::SetMinValue(float v) {
    if (v == m_MinValue) return;
    m_MinValue = v;
    // Set notifies only if the new bound pushes the value. The redraw below is still needed, as an
    // unchanged value can mean a new share: 5 in 0..10 is 0.5, but in 4..10 it is about 0.17.
    Set(m_Value, true);
    UpdateVisuals();
}

void ClippingSlider::SetMaxValue(float v) {
    if (v == m_MaxValue) return;
    m_MaxValue = v;
    Set(m_Value, true);
    UpdateVisuals();
}

void ClippingSlider::Set(float input, bool sendCallback) {
    // min above max (mid-edit of the bounds) must not make the clamp undefined
    const float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    const float value = std::clamp(input, lo, hi);
    // An input that clamps to the present value neither redraws nor notifies, so a listener that
    // writes the same value back causes no loop.
    if (value == m_Value) return;
    m_Value = value;
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged.Invoke(m_Value);
}

// Equal bounds give 0 instead of a division by zero. Reversed bounds still work because both
// differences change sign: value 2 with min 10 and max 0 gives -8 / -10 = 0.8.
float ClippingSlider::NormalizedValue() const {
    if (Engine::Mathf::Approximately(m_MinValue, m_MaxValue)) return 0;
    return Engine::Mathf::Clamp01((m_Value - m_MinValue) / (m_MaxValue - m_MinValue));
}

void ClippingSlider::SetNormalizedValue(float v) {
    SetValue(m_MinValue + Engine::Mathf::Clamp01(v) * (m_MaxValue - m_MinValue));
}

// The value is brought within its bounds silently here. Set returns early if nothing changed, so
// the redraw is called separately.
void ClippingSlider::OnEnable() {
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void ClippingSlider::OnRectTransformDimensionsChange() {
    // Size changes while inactive can be skipped because OnEnable redraws.
    if (IsActiveAndEnabled()) UpdateVisuals();
}

void ClippingSlider::UpdateCachedReferences() {
    // The slider's own rect is refused as fill or handle and the field is cleared, since anchoring
    // it would resize the slider itself.
    Engine::RectTransform* own = Engine::RectTransform::Of(GameObject());
    if (m_FillRect && m_FillRect != own) {
        _fillTransform = m_FillRect;
        _fillImage = m_FillRect->GameObject()->GetComponent<Engine::Image>();
        _fillContainerRect = m_FillRect->ParentRect();
    } else {
        m_FillRect = nullptr;
        _fillTransform = nullptr;
        _fillContainerRect = nullptr;
        _fillImage = nullptr;
    }
    if (m_HandleRect && m_HandleRect != own) {
        _handleTransform = m_HandleRect;
        _handleContainerRect = m_HandleRect->ParentRect();
    } else {
        m_HandleRect = nullptr;
        _handleTransform = nullptr;
        _handleContainerRect = nullptr;
    }
}

void ClippingSlider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (_fillContainerRect && m_FillRect) {
        float anchorMaxX = n;
        const auto& sprite = _fillImage ? _fillImage->GetSprite() : nullptr;
        // Without a usable sprite the minimum width is skipped and the fill simply ends at the
        // value.
        if (sprite && sprite->rect.height > 0) {
            const Engine::Vector2 container = _fillContainerRect->Size();
            // The share of the container's width the sprite fills at full height.
            const float m = container.x > 0
                                ? Engine::Mathf::Clamp01(sprite->rect.width / sprite->rect.height * container.y / container.x)
                                : 1.0f;
            // A 100 x 50 sprite in a 400 x 40 container has m = 2 x 40 / 400 = 0.2. At n = 0.1 the
            // fill stays 80 wide and is clipped to half, which shows 40, or 10% of the container.
            // As n is never negative, m is above 0 in this branch.
            if (n < m) {
                _fillImage->SetType(Engine::Image::Type::Filled);
                _fillImage->SetFillMethod(Engine::Image::FillMethod::Horizontal);
                _fillImage->SetFillOrigin(0);
                _fillImage->SetFillAmount(Engine::Mathf::Clamp01(n / m));
                anchorMaxX = m;
            } else {
                _fillImage->SetType(Engine::Image::Type::Sliced);
                const Engine::Canvas* canvas = _fillImage->GetCanvas();
                const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
                // The fill's real height is the container's less its vertical offsets: 40 with
                // offsets 5 and -5 gives 30.
                const float fillHeight = container.y - m_FillRect->OffsetMin().y + m_FillRect->OffsetMax().y;
                // The multiplier fits the sprite's full height to the fill, so the curved ends
                // keep their proportions. With reference 100, a sprite 50 high at 100 pixels per
                // unit and a fill height of 40, it is 1.25.
                if (fillHeight > 0 && sprite->pixelsPerUnit > 0)
                    _fillImage->SetPixelsPerUnitMultiplier(reference * sprite->rect.height / (sprite->pixelsPerUnit * fillHeight));
            }
        }
        m_FillRect->SetAnchors({0, 0}, {anchorMaxX, 1});
    }
    // The handle follows the true share n, even while the fill's anchor rests at its minimum
    // width.
    if (_handleContainerRect && m_HandleRect) m_HandleRect->SetAnchors({n, 0}, {n, 1});
}

namespace ClippingSliderExtensions {
Engine::Tween DOValue(ClippingSlider& target, float endValue, float duration, bool snapping) {
    // The tween can outlive the slider, so both lambdas test this handle before they touch the raw
    // pointer.
    std::weak_ptr<Engine::Component> alive = target.WeakHandle();
    ClippingSlider* slider = &target;
    auto tween = Engine::Tweens::To([alive, slider] { return alive.expired() ? 0.0f : slider->Value(); },
                            [alive, slider](float v) {
                                if (!alive.expired()) slider->SetValue(v);
                            },
                            endValue, duration);
    tween.SetSnapping(snapping);
    tween.SetTarget(&target);
    return tween;
}
}  // namespace ClippingSliderExtensions

// Type descriptions of ClippingSlider.h.
LEXORA_TYPE(ClippingSlider, "ClippingSlider") { t.Module("Game").Base<Engine::Component>(); }
