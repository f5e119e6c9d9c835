/*
 * Sizes and places an image's rect so that its sprite fits the parent. Fit takes a scale from
 * parent size over sprite size, adjusts it for pixel density, then sets position and size; it does
 * nothing while the component is inactive or IsValid or CanFit refuses. CanFit depends on the
 * parent flag that OnEnable and OnTransformParentChanged refresh.
 */
#include "game/ui/widgets/IconFitter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

Engine::RectTransform* IconFitter::RectTransform() {
    if (!_rectTransform && GameObject()) _rectTransform = Engine::RectTransform::Ensure(GameObject());
    return _rectTransform;
}

Engine::Image* IconFitter::Image() {
    if (!_image && GameObject()) _image = GameObject()->GetComponent<Engine::Image>();
    return _image;
}

bool IconFitter::IsValid() const {
    auto* canvas = GameObject() ? GameObject()->GetComponent<Engine::Canvas>() : nullptr;
    return !(canvas && canvas->IsRootCanvas() && canvas->GetRenderMode() != Engine::RenderMode::WorldSpace);
}

bool IconFitter::CanFit() {
    Engine::Image* image = Image();
    if (!_doesParentExist || !image || !image->GetSprite()) return false;
    const auto type = image->GetType();
    return type == Engine::Image::Type::Simple || type == Engine::Image::Type::Filled;
}

void IconFitter::OnEnable() {
    _doesParentExist = GameObject()->Parent() != nullptr;
    SetDirty();
}

void IconFitter::Start() {
    if (!IsValid() || !CanFit()) SetEnabled(false);
}

void IconFitter::OnDisable() {
    if (auto* rect = RectTransform()) Engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
    _computedRect = Engine::Rect();
}

void IconFitter::OnTransformParentChanged() {
    _doesParentExist = GameObject()->Parent() != nullptr;
    SetDirty();
}

void IconFitter::Fit() {
    // The flag keeps Fit from re-entering if its own changes to the rect lead back here. Each
    // throw below clears it first, or later calls would return here for good.
    if (_fitting || !IsActiveAndEnabled() || !IsValid() || !CanFit()) return;
    _fitting = true;
    ++_fits;
    Engine::RectTransform* rt = RectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    Engine::RectTransform* parent = rt->ParentRect();
    const Engine::Vector2 P = parent ? parent->Size() : Engine::Vector2();
    const Engine::Sprite& sprite = *Image()->GetSprite();
    const Engine::Rect R = sprite.rect;
    Engine::Rect F;
    switch (fittingRect) {
        case FittingRect::Full: F = R; break;
        case FittingRect::Tight: F = sprite.textureRect.width > 0 && sprite.textureRect.height > 0 ? sprite.textureRect : R; break;
        default: _fitting = false; throw std::out_of_range("IconFitter: fitting rect");
    }
    // A 200 x 100 parent and a 100 x 100 sprite give 2 and 1: FitInside takes 1, Envelope 2, and
    // WidthOrHeight with a match of 0.5 takes 1.5.
    const float sx = P.x / F.width, sy = P.y / F.height;
    float s = 0;
    switch (fittingMode) {
        case FittingMode::FitInside: s = std::min(sx, sy); break;
        case FittingMode::Envelope: s = std::max(sx, sy); break;
        case FittingMode::WidthOrHeight: s = sx + (sy - sx) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f); break;
        default: _fitting = false; throw std::out_of_range("IconFitter: fitting mode");
    }
    // At full influence a sprite of 50 pixels per unit is doubled; at 0 the density has no effect.
    s = s * (1 + (100 / sprite.pixelsPerUnit - 1) * std::clamp(pixelsPerUnitInfluence, 0.0f, 1.0f)) / pixelsPerUnitMultiplier;
    // The size comes from the full rect even for Tight, so the margins around the tight area may
    // reach past the parent.
    const Engine::Vector2 S(R.width * s, R.height * s);
    Engine::Vector2 position((fittingPivot.x - 0.5f) * (P.x - S.x), (fittingPivot.y - 0.5f) * (P.y - S.y));
    if (fittingRect == FittingRect::Tight) {
        // Puts the tight area's centre where the full rect's was: 20 pixels off at scale 2 shifts
        // by -40.
        position.x -= ((F.x + F.width / 2) - (R.x + R.width / 2)) * s;
        position.y -= ((F.y + F.height / 2) - (R.y + R.height / 2)) * s;
    }
    _computedRect = Engine::Rect(position.x, position.y, S.x, S.y);
    rt->SetAnchoredPosition(position);
    // The anchors span the parent, so a width of 100 in a parent of 200 is stored as -100.
    rt->SetSizeDelta(Engine::Vector2(S.x - P.x, S.y - P.y));
    _fitting = false;
}

// Type descriptions of IconFitter.h.
LEXORA_TYPE(IconFitter, "IconFitter") { t.Base<Engine::Component>(); }
