/*
 * Records where the finger goes and turns it into a tapering strip of triangles. Each frame Update
 * ages the stored points, empties them on a new press, then appends the pointer's position in the
 * ribbon's local space while the button is held. Points stay ordered from oldest to newest, and
 * both the expiry and the taper depend on that order. Changes to the list mark the vertices dirty,
 * and OnPopulateMesh rebuilds the strip from the list.
 */
#include "game/gameplay/board/TouchTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;

void TrailRibbon::AddPoint(Vector2 p) {
    if (!_points.empty()) {
        const Vector2 d = p - _points.back().position;
        if (d.x * d.x + d.y * d.y < minVertexDistance * minVertexDistance) {
            _points.back().age = 0;   // the head stays fresh while the finger rests
            return;
        }
    }
    _points.push_back({p, 0});
    SetVerticesDirty();
}

void TrailRibbon::Clear() {
    if (_points.empty()) return;
    _points.clear();
    SetVerticesDirty();
}

void TrailRibbon::Advance(float seconds) {
    if (_points.empty()) return;
    for (Point& p : _points) p.age += seconds;
    // Ages never rise from front to back, so the first point still young enough ends the expired
    // run; if none is, the whole list goes.
    const auto dead = std::find_if(_points.begin(), _points.end(), [this](const Point& p) { return p.age < lifetime; });
    _points.erase(_points.begin(), dead);
    SetVerticesDirty();
}

void TrailRibbon::OnPopulateMesh(Engine::Mesh& mesh) {
    mesh.Clear();
    const size_t n = _points.size();
    if (n < 2) return;
    const Engine::Color32 base = VertexColor();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = _points[i > 0 ? i - 1 : 0].position;
        const Vector2 b = _points[i + 1 < n ? i + 1 : n - 1].position;
        Vector2 dir = b - a;
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Coinciding neighbours give no direction, so a fixed one avoids dividing by zero.
        dir = len > 1e-5f ? Vector2(dir.x / len, dir.y / len) : Vector2(1, 0);
        const Vector2 normal(-dir.y, dir.x);
        // Thin and clear at the tail, full at the finger.
        const float life = std::clamp(1.0f - _points[i].age / lifetime, 0.0f, 1.0f);
        const float along = static_cast<float>(i) / static_cast<float>(n - 1);
        // For a fresh middle point of three, along is 0.5 and k is 0.625, so a headWidth of 14
        // gives a half width of 4.375.
        const float k = life * (0.25f + 0.75f * along);
        const float half = headWidth * 0.5f * k;
        Engine::UIVertex v;
        v.color = base;
        v.color.a = static_cast<unsigned char>(static_cast<float>(base.a) * k);
        v.position = Engine::Vector3(_points[i].position.x + normal.x * half, _points[i].position.y + normal.y * half, 0);
        mesh.AddVertex(v);
        v.position = Engine::Vector3(_points[i].position.x - normal.x * half, _points[i].position.y - normal.y * half, 0);
        mesh.AddVertex(v);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const int q = static_cast<int>(i * 2);
        // Point i owns vertices 2i and 2i + 1, so two points give triangles 0, 1, 3 and 3, 2, 0.
        mesh.AddTriangle(q, q + 1, q + 3);
        mesh.AddTriangle(q + 3, q + 2, q);
    }
}

void TouchTrail::Update() {
    if (!trailRenderer) return;
    // Ageing runs before the button check so the trail keeps fading after release.
    trailRenderer->Advance(Engine::Time::DeltaTime());
    const bool pressed = Engine::Input::GetMouseButtonDown(0);
    if (pressed) trailRenderer->Clear();
    if (!Engine::Input::GetMouseButton(0)) return;
    auto* rect = Engine::RectTransform::Of(trailRenderer->GameObject());
    Vector2 local;
    if (!rect || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, Engine::Input::MousePosition(), local)) return;
    trailRenderer->AddPoint(local);
}

// Type descriptions of TouchTrail.h.
LEXORA_TYPE(TrailRibbon, "TrailRibbon") { t.Base<Engine::MaskableGraphic>(); }
LEXORA_TYPE(TouchTrail, "TouchTrail") { t.Base<Engine::Component>(); }
