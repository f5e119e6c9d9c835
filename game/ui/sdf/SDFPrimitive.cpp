/*
 * Keeps a shape's rectangle and shader parameters in step with its layout and supplies helpers for
 * building vertices. The rectangle is computed before the parameters, which a subclass may derive
 * from it. Start raises no event, while a size change also notifies the dirty listeners.
 */
#include "game/ui/sdf/SDFPrimitive.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

Engine::RectTransform* SDFPrimitive::RectTransform() const {
    return Engine::RectTransform::Ensure(GameObject(), _rectTransform);
}

void SDFPrimitive::Start() {
    _sdfRect = CalculateSDFRect();
    CalculateSDFShaderParams();
    _computed = true;
}

void SDFPrimitive::OnRectTransformDimensionsChange() {
    _sdfRect = CalculateSDFRect();
    CalculateSDFShaderParams();
    _computed = true;
    SetDirty();
}

float SDFPrimitive::GetDistance(Engine::Vector2 localPoint) {
    Engine::Vector2 c = _sdfRect.Center();
    // For a 100 by 50 rectangle centred on zero, (53, 29) gives q = (3, 4) and distance 5, while
    // the centre gives (-50, -25) and -25.
    float qx = std::fabs(localPoint.x - c.x) - _sdfRect.width / 2;
    float qy = std::fabs(localPoint.y - c.y) - _sdfRect.height / 2;
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f);
}

Engine::Color32 SDFPrimitive::CornerColor(const SDFRenderingData& data, int corner) {
    // White leaves the renderer colour unchanged when there is no gradient.
    Engine::Color g = data.Gradient ? data.Gradient->colorData[corner] : Engine::Color(1, 1, 1, 1);
    return Engine::Color32(g * data.RendererColor);
}

Engine::UIVertex SDFPrimitive::Vertex(Engine::Vector2 position, Engine::Color32 color, Engine::Vector2 sample,
                                      float meshScale, Engine::Vector4 params) {
    Engine::UIVertex v;
    v.position = Engine::Vector3(position.x, position.y, 0);
    v.color = color;
    v.uv0 = Engine::Vector4(sample.x, sample.y, 0, meshScale);
    v.uv1 = params;
    return v;
}
