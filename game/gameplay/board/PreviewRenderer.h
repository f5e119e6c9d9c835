// The word preview's background: one quad over the word box and its point badge; per vertex the
// offsets to both shapes' centres and their half sizes, for the bubble shader to draw and join them.
#pragma once

#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Refers to the box and the badge without owning them; either may be null and is then left out of
// the bounds.
class PreviewRenderer : public Engine::MaskableGraphic {
public:
    // The outline numbers for the box, the badge and the shell. Changing one, directly or by
    // tween, has no effect on the material until UpdatePreviewPointStrokeMaterialSettings is
    // called.
    struct PreviewPointStroke {
        float TextBoxRadiusOffset = 0;
        float TextBoxBlendSmoothness = 0.5f;
        float StrokeRadiusOffset = 0;
        float StrokeBlendSmoothness = 4;
        float ShellRadiusOffset = 0;
        float ShellThickness = 0;
        float ShellBlendSmoothness = 0;

        Engine::Tween DOTextBoxRadiusOffset(float end, float duration) { return Field(&TextBoxRadiusOffset, end, duration); }
        Engine::Tween DOTextBoxBlendSmoothness(float end, float duration) { return Field(&TextBoxBlendSmoothness, end, duration); }
        Engine::Tween DOStrokeRadiusOffset(float end, float duration) { return Field(&StrokeRadiusOffset, end, duration); }
        Engine::Tween DOStrokeBlendSmoothness(float end, float duration) { return Field(&StrokeBlendSmoothness, end, duration); }
        Engine::Tween DOShellRadiusOffset(float end, float duration) { return Field(&ShellRadiusOffset, end, duration); }
        Engine::Tween DOShellThickness(float end, float duration) { return Field(&ShellThickness, end, duration); }
        Engine::Tween DOShellBlendSmoothness(float end, float duration) { return Field(&ShellBlendSmoothness, end, duration); }

    private:
        // Shared by the tweens above; the stroke itself is set as their target, so they can be
        // found through it.
        Engine::Tween Field(float* field, float end, float duration);
    };

    Engine::RectTransform* background = nullptr;
    Engine::RectTransform* point = nullptr;

    float Padding() const { return padding; }
    // Marks the mesh dirty, as the padding is built into the quad; writing the public field
    // directly does not.
    void SetPadding(float v) { padding = v; SetVerticesDirty(); }
    PreviewPointStroke& PointStrokes() { return _pointStrokes; }
    // For changes that MeshStale does not notice.
    void SetDirty() { SetVerticesDirty(); }
    Engine::Rect CalculateBounds() const;
    // Takes a world point, but the results are in each rect's own units: offsets to the box and
    // the badge in the first vector, their half sizes in the second.
    void GetElementUVs(Engine::Vector3 worldPoint, Engine::Vector4& sampleCoords, Engine::Vector4& data) const;
    void UpdatePreviewPointStrokeMaterialSettings();
    // Never hit, so touches pass through to what lies beneath.
    bool Raycast(Engine::Vector2) const override { return false; }

    void OnEnable() override;
    void LateUpdate() override;

    float padding = 0;

protected:
    void OnPopulateMesh(Engine::Mesh& mesh) override;
    bool MeshStale() const override;

private:
    bool BadgeCounts() const;
    PreviewPointStroke _pointStrokes;
    // The state at the last mesh build; a rect that was null then leaves its entries untouched.
    mutable Engine::Matrix4x4 _lastSelf, _lastBadge, _lastBox;
    mutable Engine::Vector2 _lastBadgeSize, _lastBoxSize;
};

LEXORA_DECLARE_TYPE(PreviewRenderer);
