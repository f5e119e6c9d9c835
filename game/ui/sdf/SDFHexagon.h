// A regular hexagon standing on a flat side or on a corner, with rounded corners.
#pragma once

#include "game/ui/sdf/SDFPrimitive.h"

// Both are the same shape turned by 90 degrees; the type decides whether the corner-to-corner span
// runs along the width or the height.
enum class HexagonType { FlatBottom = 0, PointyBottom = 1 };

class SDFHexagon : public SDFPrimitive {
public:
    // Flat-to-flat width over corner-to-corner width, sqrt(3)/2; the next constant is its
    // reciprocal.
    static constexpr float HEX_ASPECT = 0.8660254f;
    static constexpr float HEX_ASPECT_INV = 1.1547005f;

    HexagonType Type() const { return type; }
    void SetType(HexagonType value);
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value);
    float Radius() const { return _radius; }
    float ClampedCornerRadius() const { return _clampedCornerRadius; }

    // Throws std::out_of_range for a type outside the enum.
    Engine::Rect CalculateSDFRect() override;
    void CalculateSDFShaderParams() override;
    void PopulateMesh(Engine::Mesh& mesh, const SDFRenderingData& data) override;
    void SetCompositeProperties(SDFCompositePerObjectDataUploader& uploader) override;
    Engine::Vector2 TransformSamplingSpace(Engine::Vector2 p) const override {
        // Swapping the axes lays the pointy hexagon onto the flat one, so samples arrive in one
        // orientation for both types.
        return type == HexagonType::PointyBottom ? Engine::Vector2(p.y, p.x) : p;
    }
    const char* PrimitiveName() const override { return "SDFHexagon"; }
    std::shared_ptr<const std::vector<std::string>> ShapeKeywords() const override;

private:
    HexagonType type = HexagonType::FlatBottom;
    float cornerRadius = 25;
    float _radius = 0;
    // Kept apart from cornerRadius so that a shape which grows again regains the rounding that was
    // requested.
    float _clampedCornerRadius = 0;
};

