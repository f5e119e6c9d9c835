/*
 * Creates SDF materials with defaults, copies their properties, and derives the stroke offset, the
 * mesh padding and the element scale. The shared shader is registered before a material naming it
 * is built. Asking for the padding can also write to the material, because the stroke offset is
 * refreshed on the way.
 */
#include "game/ui/sdf/ShaderUtilities.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/ui/sdf/SDFShaders.h"

namespace {
// At 3 the tolerance is 3e-6, so a type that went through float arithmetic still matches.
bool ApproximatelyThree(float t) {
    return std::fabs(3.0f - t) < std::max(1e-6f * std::max(3.0f, std::fabs(t)), FLT_MIN * 8);
}
}  // namespace

float ShaderUtilities::UpdateStrokeOffset(Engine::Material& material) {
    float type = material.GetFloat(ID_StrokeOffsetType);
    if (ApproximatelyThree(type)) return material.GetFloat(ID_StrokeOffset);
    // Places the stroke relative to the edge: with width 4, type 0 gives offset 0 and a stroke
    // outside, type 1 gives -2 and a centred one, type 2 gives -4 and one inside.
    float offset = type * -0.5f * material.GetFloat(ID_StrokeWidth);
    material.SetFloat(ID_StrokeOffset, offset);
    return offset;
}

float ShaderUtilities::GetPadding(const Engine::Material* material) {
    if (!material || !material->HasProperty(ID_SurfaceDilate)) return 0;
    float a = material->GetFloat(ID_SurfaceDilate);
    if (material->IsKeywordEnabled(Keyword_SURFACE_ONION)) a += material->GetFloat(ID_SurfaceOnionWidth);
    // Here a is the outer edge of the surface, and an enabled effect can only raise the result.
    // Dilate 2, shadow radius 5, stroke width 3 and offset 10 give max(7, 15) = 15.
    float p = a;
    if (material->IsKeywordEnabled(Keyword_OUTER_SHADOW)) p = std::max(a, a + material->GetFloat(ID_OuterShadowRadius));
    if (material->IsKeywordEnabled(Keyword_STROKE)) {
        // The offset is written back, as the shader reads it.
        float offset = UpdateStrokeOffset(const_cast<Engine::Material&>(*material));
        p = std::max(p, a + material->GetFloat(ID_StrokeWidth) + offset);
    }
    return p;
}

float ShaderUtilities::CalculateUIElementScale(const Engine::Canvas* canvas, float lossyScaleY) {
    if (!canvas) return lossyScaleY;
    switch (canvas->GetRenderMode()) {
        // A lossy scale of 2 under a scale factor of 2 yields 1.
        case Engine::RenderMode::ScreenSpaceOverlay: return std::fabs(lossyScaleY) / canvas->ScaleFactor();
        case Engine::RenderMode::ScreenSpaceCamera: return canvas->WorldCamera() ? std::fabs(lossyScaleY) : 1.0f;
        case Engine::RenderMode::WorldSpace: return std::fabs(lossyScaleY);
    }
    return 1.0f;
}

void ShaderUtilities::CopyMaterialProperties(const Engine::Material* source, Engine::Material* destination) {
    if (!source || !destination) return;
    auto color = [&](const std::string& id) {
        if (source->HasProperty(id) && destination->HasProperty(id)) destination->SetColor(id, source->GetColor(id));
    };
    auto number = [&](const std::string& id) {
        if (source->HasProperty(id) && destination->HasProperty(id)) destination->SetFloat(id, source->GetFloat(id));
    };
    // Keywords are copied in both states, so the destination loses one that the source has
    // disabled.
    auto keyword = [&](const std::string& k) {
        if (source->IsKeywordEnabled(k)) destination->EnableKeyword(k);
        else destination->DisableKeyword(k);
    };
    color(ID_SurfaceColor);
    number(ID_SurfaceDilate);
    keyword(Keyword_SURFACE_ONION);
    number(ID_SurfaceOnionWidth);
    keyword(Keyword_STROKE);
    color(ID_StrokeColor);
    number(ID_StrokeOffset);
    number(ID_StrokeOffsetType);
    number(ID_StrokeWidth);
    keyword(Keyword_INNER_SHADOW);
    color(ID_InnerShadowColor);
    number(ID_InnerShadowRadius);
    keyword(Keyword_OUTER_SHADOW);
    color(ID_OuterShadowColor);
    number(ID_OuterShadowRadius);
}

std::shared_ptr<Engine::Material> ShaderUtilities::CreateMaterial() {
    RegisterShaders();
    auto m = std::make_shared<Engine::Material>(SingleShaderName);
    m->name = "SDF Material";
    m->SetColor(ID_SurfaceColor, Engine::Color(1, 1, 1, 1));
    m->SetFloat(ID_SurfaceDilate, 0);
    m->SetFloat(ID_SurfaceOnionWidth, 0);
    m->SetColor(ID_StrokeColor, Engine::Color(0, 0, 0, 1));
    m->SetFloat(ID_StrokeOffset, 0);
    m->SetFloat(ID_StrokeOffsetType, 0);
    m->SetFloat(ID_StrokeWidth, 0);
    m->SetColor(ID_InnerShadowColor, Engine::Color(0, 0, 0, 0.5f));
    m->SetFloat(ID_InnerShadowRadius, 0);
    m->SetColor(ID_OuterShadowColor, Engine::Color(0, 0, 0, 0.5f));
    m->SetFloat(ID_OuterShadowRadius, 0);
    m->SetFloat(ID_MeshScale, 1);
    return m;
}

void ShaderUtilities::RegisterShaders() {
    // Later calls return at once, so CreateMaterial can call this each time.
    if (Engine::Renderer::HasSharedShader(SingleShaderName)) return;
    Engine::Renderer::RegisterSharedShader(SingleShaderName, SDFShaders::Single());
}
