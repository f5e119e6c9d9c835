// Sizes and places an image inside its parent so its picture fits by a rule (inside, envelope or a
// width/height blend), optionally by its visible pixels only, at a fitting pivot, corrected for the
// picture's pixel density. It owns the element's anchors, pivot, position and size while active.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Layout.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

class IconFitter : public Engine::Component, public Engine::ILayoutSelfController {
public:
    enum class FittingMode { FitInside = 0, Envelope = 1, WidthOrHeight = 2 };
    enum class FittingRect { Full = 0, Tight = 1 };

    FittingMode Mode() const { return fittingMode; }
    void SetMode(FittingMode v) { if (SetStruct(fittingMode, v)) SetDirty(); }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float v) { if (SetStruct(matchWidthOrHeight, v)) SetDirty(); }
    Engine::Vector2 FittingPivot() const { return fittingPivot; }
    void SetFittingPivot(Engine::Vector2 v) { if (SetStruct(fittingPivot, v)) SetDirty(); }
    FittingRect Rect() const { return fittingRect; }
    void SetRect(FittingRect v) { if (SetStruct(fittingRect, v)) SetDirty(); }
    float PixelsPerUnitInfluence() const { return pixelsPerUnitInfluence; }
    void SetPixelsPerUnitInfluence(float v) { if (SetStruct(pixelsPerUnitInfluence, v)) SetDirty(); }
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float v) { if (SetStruct(pixelsPerUnitMultiplier, v)) SetDirty(); }
    Engine::RectTransform* RectTransform();
    Engine::Image* Image();
    // Anchored position and size of the last fit; all 0 after disabling.
    Engine::Rect ComputedRect() const { return _computedRect; }
    int FitCount() const { return _fits; }

    bool IsValid() const;
    bool CanFit();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetLayoutHorizontal() override { SetDirty(); }
    void SetLayoutVertical() override { SetDirty(); }

protected:
    void SetDirty() { Fit(); }

private:
    template <class T> static bool SetStruct(T& field, T value) {
        if (field == value) return false;
        field = value;
        return true;
    }
    void Fit();

    FittingMode fittingMode = FittingMode::FitInside;
    float matchWidthOrHeight = 0;
    Engine::Vector2 fittingPivot{0.5f, 0.5f};
    FittingRect fittingRect = FittingRect::Full;
    float pixelsPerUnitInfluence = 1;
    float pixelsPerUnitMultiplier = 1;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Image* _image = nullptr;
    bool _doesParentExist = false;
    Engine::Rect _computedRect;
    bool _fitting = false;   // setting the size calls back into the fit
    int _fits = 0;
};

LEXORA_DECLARE_TYPE(IconFitter);
