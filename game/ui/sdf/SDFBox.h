// A rounded rectangle with its own radius per corner.
#pragma once

#include "game/ui/sdf/CornerData.h"
#include "game/ui/sdf/SDFPrimitive.h"

// Keeps the radii as set apart from the radii that are drawn, so that a box which shrinks and
// grows again gets its full corners back.
class SDFBox : public SDFPrimitive {
public:
    const CornerData<float>& CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(const CornerData<float>& radius);
    bool ClampCornerRadius() const { return clampCornerRadius; }
    void SetClampCornerRadius(bool v) { clampCornerRadius = v; UpdateCornerData(); SetDirty(); }
    const CornerData<float>& ClampedRadius() const { return _clampedRadius; }
    bool CornersDifferent() const { return _cornersDifferent; }

    Engine::Rect CalculateSDFRect() override;
    // The limit depends on the rectangle's size, so the radii are derived again here even if no
    // setter has run since.
    void CalculateSDFShaderParams() override { UpdateCornerData(); }
    void PopulateMesh(Engine::Mesh& mesh, const SDFRenderingData& data) override;
    void SetCompositeProperties(SDFCompositePerObjectDataUploader& uploader) override;
    const char* PrimitiveName() const override { return "SDFBox"; }
    std::shared_ptr<const std::vector<std::string>> ShapeKeywords() const override;

private:
    void UpdateCornerData();

    CornerData<float> cornerRadius{25.0f};
    bool clampCornerRadius = true;
    // Derived by UpdateCornerData, as is _cornersDifferent; a change to cornerRadius or
    // clampCornerRadius must be followed by that call.
    CornerData<float> _clampedRadius{25.0f};
    bool _cornersDifferent = false;
};

