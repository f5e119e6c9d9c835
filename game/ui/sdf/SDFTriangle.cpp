/*
 * Draws a rounded triangle by shrinking a sharp one and letting the distance function grow it back
 * by the corner radius. The derived size, radius and vertical offset are cached and then handed on
 * either through the mesh's vertices or through the composite uploader, so they must be
 * recalculated before either is filled.
 */
#include "game/ui/sdf/SDFTriangle.h"

#include <algorithm>
#include <cmath>

#include "game/ui/sdf/SDFCompositePerObjectDataUploader.h"
#include "game/ui/sdf/SDFShaders.h"

void SDFTriangle::SetCornerRadius(float value) {
    cornerRadius = value;
    CalculateTriangleDrawingParameteres();
    SetDirty();
}

void SDFTriangle::CalculateTriangleDrawingParameteres() {
    const float w = _sdfRect.width, h = _sdfRect.height, r = cornerRadius;
    if (!(r > 0)) {
        _drawingWidth = w / 2;
        _drawingHeight = h;
        _clampedRadius = 0;
        _heightOffset = h / 2;
        return;
    }
    // The in-circle radius is twice the area over the perimeter: width 6 and height 4 give sides
    // of 5 and 24 / 16 = 1.5.
    const float denominator = w + 2 * std::sqrt(h * h + (w / 2) * (w / 2));
    const float inRadius = denominator > 0 ? w * h / denominator : 0;
    if (!(inRadius > 0)) {   // a flat rectangle has no in-circle to shrink towards
        _drawingWidth = w / 2;
        _drawingHeight = h;
        _clampedRadius = 0;
        _heightOffset = h / 2;
        return;
    }
    // Staying below the in-circle keeps k above zero. With radius 0.5 in that example k is 2/3, so
    // the half width is 2, the height about 2.67 and the offset about 1.17.
    _clampedRadius = std::min(r, 0.999f * inRadius);
    const float k = std::clamp((inRadius - _clampedRadius) / inRadius, 0.001f, 1.0f);
    _drawingWidth = (w / 2) * k;
    _drawingHeight = h * k;
    _heightOffset = _clampedRadius + h * k - h / 2;
}

void SDFTriangle::PopulateMesh(Engine::Mesh& mesh, const SDFRenderingData& data) {
    mesh.Clear();
    const float a = _sdfRect.width / 2 + data.Padding + 1, b = _sdfRect.height / 2 + data.Padding + 1;
    const Engine::Vector2 c = _sdfRect.Center();
    const Engine::Vector4 params(_drawingWidth, _drawingHeight, _clampedRadius, 0);
    const Engine::Vector2 offsets[4] = {{a, b}, {a, -b}, {-a, -b}, {-a, b}};
    const int corners[4] = {1, 3, 2, 0};   // top-right, bottom-right, bottom-left, top-left
    for (int i = 0; i < 4; ++i)
        mesh.AddVertex(Vertex(c + offsets[i], CornerColor(data, corners[i]), TransformSamplingSpace(offsets[i]),
                              data.MeshScale, params));
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

void SDFTriangle::SetCompositeProperties(SDFCompositePerObjectDataUploader& uploader) {
    uploader.Append(_drawingWidth);
    uploader.Append(_drawingHeight);
    uploader.Append(_clampedRadius);
}

std::shared_ptr<const std::vector<std::string>> SDFTriangle::ShapeKeywords() const {
    static const auto keywords = std::make_shared<const std::vector<std::string>>(1, SDFShaders::Keyword_TRIANGLE);
    return keywords;
}
