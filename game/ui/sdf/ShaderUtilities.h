// The SDF shaders' property names and keywords, and the padding and scale rules of their meshes.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

namespace Engine {
class Canvas;
}

class ShaderUtilities {
public:
    // Property names (the renderer sets uniforms by name; there is no separate identifier to look up).
    static inline const std::string ID_SurfaceColor = "_SurfaceColor";
    static inline const std::string ID_SurfaceDilate = "_SurfaceDilate";
    static inline const std::string ID_SurfaceOnionWidth = "_SurfaceOnionWidth";
    static inline const std::string ID_StrokeColor = "_StrokeColor";
    static inline const std::string ID_StrokeOffset = "_StrokeOffset";
    static inline const std::string ID_StrokeOffsetType = "_StrokeOffsetType";
    static inline const std::string ID_StrokeWidth = "_StrokeWidth";
    static inline const std::string ID_InnerShadowColor = "_InnerShadowColor";
    static inline const std::string ID_InnerShadowRadius = "_InnerShadowRadius";
    static inline const std::string ID_OuterShadowColor = "_OuterShadowColor";
    static inline const std::string ID_OuterShadowRadius = "_OuterShadowRadius";
    static inline const std::string ID_MeshScale = "_MeshScale";
    static inline const std::string Keyword_SURFACE_ONION = "SURFACE_ONION_ON";
    static inline const std::string Keyword_STROKE = "STROKE_ON";
    static inline const std::string Keyword_INNER_SHADOW = "INNER_SHADOW_ON";
    static inline const std::string Keyword_OUTER_SHADOW = "OUTER_SHADOW_ON";

    // The shader of single shapes.
    static inline const std::string SingleShaderName = "UI/SDF";

    // How far beyond the shape the material's effects reach (local units).
    static float GetPadding(const Engine::Material* material);
    // The stroke offset, written into the material unless its offset type is 3 (custom).
    static float UpdateStrokeOffset(Engine::Material& material);
    static float CalculateUIElementScale(const Engine::Canvas* canvas, float lossyScaleY);
    // Both must exist; colours and floats are copied where both have them, keywords always.
    static void CopyMaterialProperties(const Engine::Material* source, Engine::Material* destination);

    // A material of the single-shape shader with every SDF property at its neutral value (white
    // surface, no effects).
    static std::shared_ptr<Engine::Material> CreateMaterial();
    // Registers the SDF shaders with every renderer (idempotent).
    static void RegisterShaders();
};
