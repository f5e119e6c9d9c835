// An isosceles triangle pointing up, with rounded corners; its base lies on the element's lower edge.
#pragma once

#include "game/ui/sdf/SDFPrimitive.h"

// The cached drawing values describe the shrunken triangle that sdfTriangle receives, before the
// radius is added back around it.
class SDFTriangle : public SDFPrimitive {
public:
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value);
    float DrawingWidth() const { return _drawingWidth; }   // half the base's width
    float DrawingHeight() const { return _drawingHeight; }
    float ClampedRadius() const { return _clampedRadius; }
    float HeightOffset() const { return _heightOffset; }

    Engine::Rect CalculateSDFRect() override { return RectTransform()->GetRect(); }
    void CalculateSDFShaderParams() override { CalculateTriangleDrawingParameteres(); }
    void PopulateMesh(Engine::Mesh& mesh, const SDFRenderingData& data) override;
    void SetCompositeProperties(SDFCompositePerObjectDataUploader& uploader) override;
    // Flips y so that the apex sits at the origin and y grows towards the base, as sdfTriangle
    // expects. On the element's lower edge the result is the drawing height plus the clamped
    // radius.
    Engine::Vector2 TransformSamplingSpace(Engine::Vector2 p) const override { return {p.x, _heightOffset - p.y}; }
    const char* PrimitiveName() const override { return "SDFTriangle"; }
    std::shared_ptr<const std::vector<std::string>> ShapeKeywords() const override;

private:
    void CalculateTriangleDrawingParameteres();

    float cornerRadius = 16;
    // Derived from _sdfRect and cornerRadius, so stale after either changes until recalculated.
    float _drawingWidth = 0, _drawingHeight = 0, _clampedRadius = 0, _heightOffset = 0;
};

