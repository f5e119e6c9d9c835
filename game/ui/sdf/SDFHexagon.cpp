/*
 * Fits a regular hexagon into the component's rectangle and passes its size and rounding to the
 * shader. The two radii are derived from the fitted rectangle and stored, and both the mesh and
 * the composite upload read those stored values. A setter that changes something recomputes what
 * depends on it before raising the dirty event.
 */
#include "game/ui/sdf/SDFHexagon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/ui/sdf/SDFCompositePerObjectDataUploader.h"
#include "game/ui/sdf/SDFShaders.h"

void SDFHexagon::SetType(HexagonType value) {
    if (!SetStruct(type, value)) return;
    // The radii are read from the rectangle, so it has to be refitted first.
    UpdateSDFRect();
    CalculateSDFShaderParams();
    SetDirty();
}

void SDFHexagon::SetCornerRadius(float value) {
    if (!SetStruct(cornerRadius, value)) return;
    CalculateSDFShaderParams();
    SetDirty();
}

Engine::Rect SDFHexagon::CalculateSDFRect() {
    Engine::Rect r = RectTransform()->GetRect();
    float w = r.width, h = r.height, rw, rh, c;
    switch (type) {
        case HexagonType::PointyBottom:
            // c is the corner-to-corner span: a 100 by 100 area gives min(115.47, 100) = 100, so a
            // box 86.6 wide and 100 high.
            c = std::min(w * HEX_ASPECT_INV, h);
            rw = c * HEX_ASPECT;
            rh = c;
            break;
        case HexagonType::FlatBottom:
            c = std::min(w, h * HEX_ASPECT_INV);
            rw = c;
            rh = c * HEX_ASPECT;
            break;
        default:
            throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type') Actual value was " +
                                    std::to_string(static_cast<int>(type)) + ".");
    }
    Engine::Vector2 center = r.Center();
    return Engine::Rect(center.x - rw / 2, center.y - rh / 2, rw, rh);
}

void SDFHexagon::CalculateSDFShaderParams() {
    float span = type == HexagonType::PointyBottom ? _sdfRect.height : _sdfRect.width;
    // The factor is sqrt(3)/4, giving half the flat-to-flat width: a span of 100 yields 43.3.
    _radius = span * 0.4330127f;
    // NaN needs its own test because comparing it with the radius is false.
    _clampedCornerRadius = (std::isnan(cornerRadius) || cornerRadius > _radius) ? _radius : cornerRadius;
}

void SDFHexagon::PopulateMesh(Engine::Mesh& mesh, const SDFRenderingData& data) {
    mesh.Clear();
    const float a = _sdfRect.width / 2 + data.Padding + 1, b = _sdfRect.height / 2 + data.Padding + 1;
    const Engine::Vector2 c = _sdfRect.Center();
    // Gradient corner 1 colours the whole quad.
    const Engine::Color32 color = CornerColor(data, 1);
    const Engine::Vector4 params(_radius, _clampedCornerRadius, 0, 0);
    const Engine::Vector2 offsets[4] = {{-a, -b}, {-a, b}, {a, b}, {a, -b}};
    for (auto o : offsets) mesh.AddVertex(Vertex(c + o, color, TransformSamplingSpace(o), data.MeshScale, params));
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

void SDFHexagon::SetCompositeProperties(SDFCompositePerObjectDataUploader& uploader) {
    // Same order as x and y of the mesh's params vector.
    uploader.Append(_radius);
    uploader.Append(_clampedCornerRadius);
}

std::shared_ptr<const std::vector<std::string>> SDFHexagon::ShapeKeywords() const {
    static const auto keywords = std::make_shared<const std::vector<std::string>>(1, SDFShaders::Keyword_HEXAGON);
    return keywords;
}
