/*
 * Turns a rounded rectangle into a mesh for a distance shader, or into six floats for a composite
 * shader. UpdateCornerData derives the radii to draw and whether they differ from the stored radii
 * and the current rectangle. PopulateMesh uses both results to choose between one quad and four,
 * and writes half size and radius into the vertices. The derived radii must therefore be brought
 * up to date before either output is made.
 */
#include "game/ui/sdf/SDFBox.h"

#include <algorithm>
#include <cmath>

#include "game/ui/sdf/SDFCompositePerObjectDataUploader.h"
#include "game/ui/sdf/SDFShaders.h"

// The drawn radii are updated at once, so ClampedRadius() is right without waiting for the next
// rebuild.
void SDFBox::SetCornerRadius(const CornerData<float>& radius) {
    cornerRadius = radius;
    UpdateCornerData();
    SetDirty();
}

Engine::Rect SDFBox::CalculateSDFRect() { return RectTransform()->GetRect(); }

void SDFBox::UpdateCornerData() {
    _clampedRadius = cornerRadius;
    if (clampCornerRadius) {
        // A radius may not pass half the shorter side, or neighbouring arcs would overlap. A 100 x
        // 40 box has the limit 20, so a radius of 25 is drawn as 20 while cornerRadius keeps 25.
        float limit = std::min(_sdfRect.width / 2, _sdfRect.height / 2);
        for (int i = 0; i < 4; ++i) _clampedRadius[i] = std::min(_clampedRadius[i], limit);
    }
    // Comparing three corners with the fourth is enough to find a difference; the tolerance keeps
    // rounding noise from forcing the sliced mesh.
    auto differs = [&](float other) { return std::fabs(_clampedRadius.TopRight - other) > 1e-5f; };
    _cornersDifferent = differs(_clampedRadius.TopLeft) || differs(_clampedRadius.BottomRight) ||
                        differs(_clampedRadius.BottomLeft);
}

void SDFBox::PopulateMesh(Engine::Mesh& mesh, const SDFRenderingData& data) {
    mesh.Clear();
    const float hw = _sdfRect.width / 2, hh = _sdfRect.height / 2;
    // The quad reaches one unit beyond the padding: a 100 x 40 box with padding 4 gets half sizes
    // of 55 and 25.
    const float e = data.Padding + 1;
    const float phw = hw + e, phh = hh + e;
    const Engine::Vector2 c = _sdfRect.Center();
    const Engine::Color32 tl = CornerColor(data, 0), tr = CornerColor(data, 1), bl = CornerColor(data, 2),
                          br = CornerColor(data, 3);
    const bool gradient = data.Gradient && data.Gradient->colorMode != ColorMode::Single;
    // Slicing is needed when radii differ, because a radius interpolated across one quad would be
    // wrong between the corners. A padded gradient is sliced too, so that its colours are blended
    // at the centre and edge midpoints as well.
    const bool sliced = _cornersDifferent || (std::fabs(data.Padding) > 1e-6f && gradient);
    auto add = [&](Engine::Vector2 offset, Engine::Color32 color, float radius) {
        // The sampling position is the offset from the centre, not the mesh position, so the
        // shape's centre is the origin wherever the rectangle lies.
        return mesh.AddVertex(Vertex(c + offset, color, TransformSamplingSpace(offset), data.MeshScale,
                                     Engine::Vector4(hw, hh, radius, 0)));
    };
    if (!sliced) {
        add({phw, phh}, tr, _clampedRadius.TopRight);
        add({phw, -phh}, br, _clampedRadius.BottomRight);
        add({-phw, -phh}, bl, _clampedRadius.BottomLeft);
        add({-phw, phh}, tl, _clampedRadius.TopLeft);
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(2, 3, 0);
        return;
    }
    const float xs[3] = {-phw, 0, phw}, ys[3] = {-phh, 0, phh};
    // Row 0 is the bottom and column 0 the left, matching the rising values in xs and ys.
    const float radius[2][2] = {{_clampedRadius.BottomLeft, _clampedRadius.BottomRight},
                                {_clampedRadius.TopLeft, _clampedRadius.TopRight}};
    const Engine::Color ctr = tr, cbr = br, ctl = tl, cbl = bl;
    // Here u runs from right to left and v from top to bottom: the top right vertex gives (0, 0)
    // and pure ctr, the centre gives (0.5, 0.5) and the mean of the four colours.
    auto blend = [&](float x, float y) {
        float u = Engine::Mathf::Clamp01(0.5f - x / (2 * phw));
        float v = Engine::Mathf::Clamp01(0.5f - y / (2 * phh));
        Engine::Color right = ctr + (cbr - ctr) * v, left = ctl + (cbl - ctl) * v;
        return Engine::Color32(right + (left - right) * u);
    };
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            const float r = radius[row][col];
            // Quadrants share no vertices, since those on a common edge may need different radii;
            // n is read before adding and is the quadrant's first index.
            const std::uint32_t n = static_cast<std::uint32_t>(mesh.vertices.size());
            const Engine::Vector2 corners[4] = {{xs[col + 1], ys[row + 1]}, {xs[col + 1], ys[row]}, {xs[col], ys[row]},
                                                {xs[col], ys[row + 1]}};
            for (auto p : corners) add(p, blend(p.x, p.y), r);
            mesh.AddTriangle(n, n + 1, n + 2);
            mesh.AddTriangle(n, n + 2, n + 3);
        }
}

// Count and order are a contract with SDFCompositeShaderGenerator::Generate and PrimitiveFloats:
// half width, half height, then radii top right, bottom right, top left, bottom left. This is not
// the field order of CornerData.
void SDFBox::SetCompositeProperties(SDFCompositePerObjectDataUploader& uploader) {
    uploader.Append(_sdfRect.width / 2);
    uploader.Append(_sdfRect.height / 2);
    uploader.Append(_clampedRadius.TopRight);
    uploader.Append(_clampedRadius.BottomRight);
    uploader.Append(_clampedRadius.TopLeft);
    uploader.Append(_clampedRadius.BottomLeft);
}

std::shared_ptr<const std::vector<std::string>> SDFBox::ShapeKeywords() const {
    // One immutable list serves all boxes, so asking for the keywords allocates nothing after the
    // first call.
    static const auto keywords = std::make_shared<const std::vector<std::string>>(1, SDFShaders::Keyword_BOX);
    return keywords;
}
