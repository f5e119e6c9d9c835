/*
 * Turns the cubic curve into a ribbon mesh. Setters clamp their value where it has a range and
 * mark the vertices dirty; the mesh build then samples the curve into _points and pushes two
 * vertices sideways from each sample. Tangent reads the neighbours in _points, so Sample has to
 * run first and leave at least two points.
 */
#include "game/ui/sdf/UISplineRenderer.h"

#include <algorithm>
#include <cmath>

void UISplineRenderer::SetThickness(float v) {
    _thickness = v < 1 ? 1 : v;
    SetVerticesDirty();
}

void UISplineRenderer::SetSegments(int v) {
    // Keeps the count within 4 to 256, so Sample never divides by zero.
    _segments = v > 256 ? 256 : (v < 5 ? 4 : v);
    SetVerticesDirty();
}

void UISplineRenderer::SetFillAmount(float v) {
    _fillAmount = Engine::Mathf::Clamp01(v);
    SetVerticesDirty();
}

Engine::Tween UISplineRenderer::DOFill(float endValue, float duration) {
    std::weak_ptr<Engine::Component> alive = WeakHandle();
    Engine::Tween t = Engine::Tweens::To([this] { return _fillAmount; },
                                         [this, alive](float v) {
                                             if (auto a = alive.lock(); a && !a->IsDestroyed()) SetFillAmount(v);
                                         },
                                         endValue, duration);
    t.SetTarget(this);
    return t;
}

Engine::Vector2 UISplineRenderer::Evaluate(float t) const {
    const float u = 1 - t;
    return _p0 * (u * u * u) + _p1 * (3 * t * u * u) + _p2 * (3 * t * t * u) + _p3 * (t * t * t);
}

void UISplineRenderer::Sample() {
    // Rounded up so that a partly filled last segment gets its point: 0.51 of 32 segments is
    // 16.32, so n is 17 and the last point sits at 0.51, not at 17/32.
    const int n = static_cast<int>(std::ceil(_fillAmount * static_cast<float>(_segments)));
    if (_points.size() != static_cast<std::size_t>(n + 1)) _points.assign(static_cast<std::size_t>(n + 1), Engine::Vector2());
    for (int i = 0; i < n; ++i) _points[static_cast<std::size_t>(i)] = Evaluate(static_cast<float>(i) / static_cast<float>(_segments));
    _points[static_cast<std::size_t>(n)] = Evaluate(_fillAmount);
}

Engine::Vector2 UISplineRenderer::Tangent(std::size_t i) const {
    Engine::Vector2 d;
    if (i == 0) d = _points[1] - _points[0];
    else if (i + 1 == _points.size()) d = _points[i] - _points[i - 1];
    else d = _points[i + 1] - _points[i - 1];
    const float sq = d.x * d.x + d.y * d.y;
    // Coinciding neighbours have no direction; the x axis stands in, which avoids dividing by
    // zero.
    if (sq <= 1e-8f) return {1, 0};
    return d * (1.0f / std::sqrt(sq));
}

void UISplineRenderer::OnPopulateMesh(Engine::Mesh& mesh) {
    mesh.Clear();
    Sample();
    // A fill of 0 leaves a single point, and Tangent would read _points[1].
    if (_points.size() < 2) return;
    const float h = _thickness / 2;
    float u = 0;
    const Engine::Color32 color = VertexColor();
    for (std::size_t i = 0; i < _points.size(); ++i) {
        const Engine::Vector2 p = _points[i];
        const Engine::Vector2 t = Tangent(i);
        if (i > 0 && _thickness > 0) {
            Engine::Vector2 d = p - _points[i - 1];
            // Chord length over thickness: at thickness 10, a step of 25 units adds 2.5.
            u += std::sqrt(d.x * d.x + d.y * d.y) / _thickness;
        }
        const Engine::Vector2 normal(-t.y, t.x);
        Engine::UIVertex left, right;
        left.position = Engine::Vector3(p.x + h * normal.x, p.y + h * normal.y, 0);
        left.color = color;
        left.uv0 = Engine::Vector4(u, 0, 0, 0);
        right.position = Engine::Vector3(p.x - h * normal.x, p.y - h * normal.y, 0);
        right.color = color;
        right.uv0 = Engine::Vector4(u, 1, 0, 0);
        mesh.AddVertex(left);
        mesh.AddVertex(right);
    }
    for (std::uint32_t k = 0; k + 1 < _points.size(); ++k) {
        // Point k owns vertices 2k (left) and 2k + 1 (right), hence the two triangles per gap.
        mesh.AddTriangle(2 * k, 2 * k + 2, 2 * k + 1);
        mesh.AddTriangle(2 * k + 2, 2 * k + 3, 2 * k + 1);
    }
}
