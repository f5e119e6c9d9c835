/*
 * Draws the word box and its badge as one quad whose corners carry the measures of both shapes.
 * CalculateBounds joins the two rects in this object's space, OnPopulateMesh lays a padded quad
 * over them, and GetElementUVs fills in each corner's data. OnPopulateMesh also records the
 * matrices and sizes it used; LateUpdate has MeshStale compare them with the present ones and asks
 * for a new mesh when they differ. Stroke values travel separately, to the material, but some also
 * widen the bounds and then need SetDirty too.
 */
#include "game/gameplay/board/PreviewRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/sdf/ShaderUtilities.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// Moves one stroke number by reading and writing it through the pointer, so the stroke must
// outlive the tween. Nothing else is told: during the tween the caller has to push the material
// settings, and mark the mesh dirty where the bounds depend on the value.
Engine::Tween PreviewRenderer::PreviewPointStroke::Field(float* field, float end, float duration) {
    return Engine::Tweens::To([field] { return *field; }, [field](float v) { *field = v; }, end, duration)
        .SetTarget(this)
        .SetEase(Engine::Ease::Linear);
}

namespace {
// Gives the way from a world point to the rect's centre, in the rect's own units. Local points
// count from the pivot, hence the shift: at width 100 and pivot 0, a point at x = 20 gives -(20 -
// 50) = 30, and the centre is indeed at 50.
Vector2 CentreMinus(const Engine::RectTransform& rt, Vector3 world) {
    const Vector3 local = rt.GameObject()->InverseTransformPoint(world);
    const Vector2 size = rt.Size();
    const Vector2 pivot = rt.Pivot();
    return -(Vector2(local.x, local.y) + Vector2((pivot.x - 0.5f) * size.x, (pivot.y - 0.5f) * size.y));
}
}  // namespace

// A badge scaled to zero on either axis is left out like a hidden one, since a flattened transform
// cannot be inverted to measure offsets in it.
bool PreviewRenderer::BadgeCounts() const {
    if (!point || !point->GameObject()->ActiveInHierarchy()) return false;
    const Vector3 s = point->GameObject()->LocalScale();
    return s.x != 0 && s.y != 0;
}

Engine::Rect PreviewRenderer::CalculateBounds() const {
    // Starts inside out so that the first corner sets all four limits; if neither rect is set they
    // stay so, and an empty rect is returned.
    const float inf = std::numeric_limits<float>::max();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    auto add = [&](const Engine::RectTransform* rt, float grow) {
        if (!rt) return;
        Engine::Rect r = rt->GetRect();
        const Vector3 corners[4] = {{r.xMin() - grow, r.yMin() - grow, 0}, {r.xMin() - grow, r.yMax() + grow, 0},
                                    {r.xMax() + grow, r.yMax() + grow, 0}, {r.xMax() + grow, r.yMin() - grow, 0}};
        // All four corners are taken through world space, so a rect that is turned or scaled
        // against this object is still covered.
        for (const Vector3& c : corners) {
            const Vector3 local = GameObject()->InverseTransformPoint(rt->GameObject()->TransformPoint(c));
            x0 = std::min(x0, local.x);
            y0 = std::min(y0, local.y);
            x1 = std::max(x1, local.x);
            y1 = std::max(y1, local.y);
        }
    };
    add(background, 0);
    add(point, _pointStrokes.ShellRadiusOffset + _pointStrokes.ShellThickness + _pointStrokes.StrokeBlendSmoothness);
    if (x0 > x1) return {};
    // Room for the outer stroke on each side: with the default strokes g is 0 + 4, so a box 200 by
    // 60 without a badge gives bounds of 208 by 68.
    const float g = _pointStrokes.StrokeRadiusOffset + _pointStrokes.StrokeBlendSmoothness;
    return {x0 - g, y0 - g, x1 - x0 + 2 * g, y1 - y0 + 2 * g};
}

void PreviewRenderer::GetElementUVs(Vector3 world, Vector4& sample, Vector4& data) const {
    const Vector2 box = background ? CentreMinus(*background, world) : Vector2();
    const Vector2 boxHalf = background ? background->Size() * 0.5f : Vector2();
    if (BadgeCounts()) {
        const Vector2 badge = CentreMinus(*point, world);
        const Vector2 half = point->Size() * 0.5f;
        sample = Vector4(box.x, box.y, badge.x, badge.y);
        data = Vector4(boxHalf.x, boxHalf.y, half.x, half.y);
    } else {
        // Without a badge its centre is put far away and its half size is zero, to keep it from
        // joining the box.
        sample = Vector4(box.x, box.y, 32767, 32767);
        data = Vector4(boxHalf.x, boxHalf.y, 0, 0);
    }
}

void PreviewRenderer::OnPopulateMesh(Engine::Mesh& mesh) {
    mesh.Clear();
    const Engine::Rect b = CalculateBounds();
    const Vector2 c(b.x + b.width / 2, b.y + b.height / 2);
    // Padding counts twice on each side: bounds 208 wide with padding 5 give a half width of 114,
    // a quad 228 wide.
    const float hw = b.width / 2 + 2 * padding, hh = b.height / 2 + 2 * padding;
    const Vector2 corners[4] = {{c.x + hw, c.y + hh}, {c.x + hw, c.y - hh}, {c.x - hw, c.y - hh}, {c.x - hw, c.y + hh}};
    for (const Vector2& corner : corners) {
        Engine::UIVertex v;
        v.position = Vector3(corner.x, corner.y, 0);
        v.color = VertexColor();
        // Offsets change evenly across the flat quad, so values at the corners are enough for each
        // pixel between them to get its own.
        GetElementUVs(GameObject()->TransformPoint(v.position), v.uv0, v.uv1);
        mesh.AddVertex(v);
    }
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
    // The half sizes travel in uv1, which needs this canvas channel; it is added to those already
    // on, so other graphics keep theirs.
    if (auto* canvas = GetCanvas())
        canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() |
                                            static_cast<unsigned>(Engine::AdditionalCanvasShaderChannels::TexCoord1));
    // Recorded last, as the state this mesh was built from, for MeshStale to compare with.
    _lastSelf = GameObject()->LocalToWorldMatrix();
    if (point) {
        _lastBadge = point->GameObject()->LocalToWorldMatrix();
        _lastBadgeSize = point->Size();
    }
    if (background) {
        _lastBox = background->GameObject()->LocalToWorldMatrix();
        _lastBoxSize = background->Size();
    }
}

// Compares exactly, as a needless rebuild costs little. It sees moves, scales and sizes only: a
// badge switched on or off, a rect set to null or a changed stroke needs SetDirty.
bool PreviewRenderer::MeshStale() const {
    auto changed = [](const Engine::Matrix4x4& a, const Engine::Matrix4x4& b) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (a.m[i][j] != b.m[i][j]) return true;
        return false;
    };
    if (changed(_lastSelf, GameObject()->LocalToWorldMatrix())) return true;
    if (point && (changed(_lastBadge, point->GameObject()->LocalToWorldMatrix()) || !(_lastBadgeSize == point->Size()))) return true;
    if (background && (changed(_lastBox, background->GameObject()->LocalToWorldMatrix()) || !(_lastBoxSize == background->Size())))
        return true;
    return false;
}

void PreviewRenderer::OnEnable() {
    MaskableGraphic::OnEnable();
    // The scale is taken only here, so a later change of canvas or object scale reaches the
    // material at the next enabling.
    if (auto& m = GetMaterial()) m->SetFloat("_MeshScale", ShaderUtilities::CalculateUIElementScale(GetCanvas(), GameObject()->LossyScale().y));
    SetVerticesDirty();
}

void PreviewRenderer::LateUpdate() {
    if (MeshStale()) SetVerticesDirty();
}

void PreviewRenderer::UpdatePreviewPointStrokeMaterialSettings() {
    auto& m = GetMaterial();
    if (!m) return;
    const PreviewPointStroke& s = _pointStrokes;
    // Smoothness values are held at 0.001 or more, so the default shell smoothness of 0 is sent as
    // 0.001. The text box's radius offset goes into both vectors.
    m->SetVector("_PointStrokeMultiplierParams",
                 Vector4(s.ShellRadiusOffset, s.ShellThickness, std::max(s.ShellBlendSmoothness, 0.001f), s.TextBoxRadiusOffset));
    m->SetVector("_PointStrokeBlendParams", Vector4(s.TextBoxRadiusOffset, std::max(s.TextBoxBlendSmoothness, 0.001f), s.StrokeRadiusOffset,
                                                    std::max(s.StrokeBlendSmoothness, 0.001f)));
}

// Type descriptions of PreviewRenderer.h.
LEXORA_TYPE(PreviewRenderer, "PreviewRenderer") { t.Base<Engine::MaskableGraphic>(); }
