/*
 * Turns UI components into meshes in their rectangle's local space, and works out what masks clip.
 * Setters store a value and raise dirty flags; GetMesh later calls Rebuild, which has
 * OnPopulateMesh fill a new mesh. Image picks a generator there by its type: one quad, a
 * nine-piece grid, or a fill that is cropped or swept as a fan. Colour fades run as routines that
 * go through SetColor, so their steps dirty the vertices in the same way. The masks build no mesh:
 * they answer clip and pointer questions from rectangles and enabled state.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

// ---- Graphic ----

void Graphic::SetColor(Engine::Color c) {
    // An unchanged colour must not force a rebuild. The colour is baked into the vertices, so a
    // change dirties those and leaves the layout alone.
    if (c == _color) return;
    _color = c;
    SetVerticesDirty();
}

Canvas* Graphic::GetCanvas() const { return GameObject() ? GameObject()->GetComponentInParent<Canvas>() : nullptr; }
RectTransform* Graphic::Rect() const { return RectTransform::Ensure(GameObject(), _rectCache); }

void Graphic::SetVerticesDirty() { _verticesDirty = true; }

void Graphic::SetLayoutDirty() {
    if (GameObject()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void Graphic::OnEnable() {
    RectTransform::Ensure(GameObject());
    SetAllDirty();
}

void Graphic::OnDisable() { SetLayoutDirty(); }

std::shared_ptr<const Mesh> Graphic::GetMesh() {
    if (_verticesDirty || !_mesh || MeshStale()) Rebuild();
    return _mesh;
}

void Graphic::Rebuild() {
    // A fresh mesh each time: the draw list may still hold the previous one.
    auto mesh = std::make_shared<Mesh>();
    OnPopulateMesh(*mesh);
    _mesh = std::move(mesh);
    _verticesDirty = false;
    _materialDirty = false;
}

// Builds when there is no mesh at all, not when it is dirty. Edits change the shared object, so
// holders of the pointer from GetMesh see them, and the next Rebuild discards them.
Mesh* Graphic::EditableMesh() {
    if (!_mesh) Rebuild();
    return _mesh.get();
}

void Graphic::OnPopulateMesh(Mesh& mesh) { mesh.AddRect(Rect()->GetRect(), VertexColor()); }

bool Graphic::Raycast(Vector2) const { return true; }

namespace {
// Steps one fade per frame until it ends or is replaced. It blends from the starting colour by
// elapsed time, so a SetColor made meanwhile is overwritten on the next frame. `duration` must be
// above zero, which CrossFadeColor ensures.
Routine FadeColor(Graphic* g, std::weak_ptr<Component> alive, const int* token, int myToken, Engine::Color from,
                  Engine::Color to, float duration, bool ignoreTimeScale) {
    float elapsed = 0;
    for (;;) {
        co_await NextFrame();
        // `token` points into the graphic, so the liveness test has to come first; `||` then skips
        // the read once the component is gone.
        if (!alive.lock() || *token != myToken) co_return;
        elapsed += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        const float t = Mathf::Clamp01(elapsed / duration);
        g->SetColor(Engine::Color::Lerp(from, to, t));
        if (t >= 1) co_return;
    }
}
}  // namespace

void Graphic::CrossFadeColor(Engine::Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Raising the token ends a running fade: one started with 3 finds 4 on its next frame and
    // returns. The immediate path needs this too, or the old fade would overwrite the colour just
    // set.
    ++_fadeToken;
    if (!useAlpha) target.a = _color.a;
    if (duration <= 0 || !IsActiveAndEnabled()) {
        SetColor(target);
        return;
    }
    StartRoutine(FadeColor(this, WeakHandle(), &_fadeToken, _fadeToken, _color, target, duration, ignoreTimeScale));
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Red, green and blue come from the current colour, so an alpha fade started halfway through a
    // colour fade holds them where they are.
    CrossFadeColor(_color.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

// ---- Image ----

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    _sprite = std::move(s);
    SetAllDirty();
}

std::shared_ptr<Texture> Image::MainTexture() const {
    const auto& s = OverrideSprite();
    return s ? s->texture : nullptr;
}

// A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2 at multiplier 1, so
// 64 sprite pixels span 32 canvas units. Without a sprite or a canvas, 100 stands in.
float Image::PixelsPerUnit() const {
    const auto& s = OverrideSprite();
    const float spritePpu = s ? s->pixelsPerUnit : 100.0f;
    auto* canvas = GetCanvas();
    const float refPpu = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return spritePpu / refPpu * _ppuMultiplier;
}

void Image::SetNativeSize() {
    const auto& s = OverrideSprite();
    if (!s) return;
    const float ppu = PixelsPerUnit() / _ppuMultiplier;
    auto* rt = Rect();
    // With both anchors at one point, the size delta is the whole size and not an offset from the
    // parent's.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({s->rect.width / ppu, s->rect.height / ppu});
}

float Image::MinWidth() const {
    const auto& s = OverrideSprite();
    if (_type == Type::Sliced && s) return (s->border.x + s->border.z) / PixelsPerUnit();
    return 0;
}
float Image::MinHeight() const {
    const auto& s = OverrideSprite();
    if (_type == Type::Sliced && s) return (s->border.y + s->border.w) / PixelsPerUnit();
    return 0;
}
float Image::PreferredWidth() const {
    const auto& s = OverrideSprite();
    if (!s) return 0;
    if (_type == Type::Sliced) return MinWidth();
    return s->rect.width / PixelsPerUnit();
}
float Image::PreferredHeight() const {
    const auto& s = OverrideSprite();
    if (!s) return 0;
    if (_type == Type::Sliced) return MinHeight();
    return s->rect.height / PixelsPerUnit();
}

Engine::Rect Image::DrawingRect() const {
    Engine::Rect r = const_cast<Image*>(this)->Rect()->GetRect();
    const auto& s = OverrideSprite();
    if (!_preserveAspect || !s || s->rect.width <= 0 || s->rect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = s->rect.width / s->rect.height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = const_cast<Image*>(this)->Rect()->Pivot();
    // Shrink the longer side about the pivot.
    if (spriteRatio > rectRatio) {
        // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1, so the height becomes 50.
        // A pivot y of 0.5 lifts the bottom edge by 25; 0 leaves it in place.
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(Mesh& mesh) {
    const auto& s = OverrideSprite();
    const Engine::Rect uv = s ? s->UVRect() : Engine::Rect(0, 0, 1, 1);
    switch (_type) {
    case Type::Sliced:
        // Sliced drawing uses the full rectangle, so preserve-aspect has no effect here; without
        // borders it is one quad.
        if (s && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0)) GenerateSliced(mesh, Rect()->GetRect());
        else GenerateSimple(mesh, Rect()->GetRect(), uv);
        break;
    case Type::Filled: GenerateFilled(mesh, DrawingRect(), uv); break;
    case Type::Simple:
    case Type::Tiled: GenerateSimple(mesh, DrawingRect(), uv); break;
    }
}

void Image::GenerateSimple(Mesh& mesh, const Engine::Rect& r, const Engine::Rect& uv) { mesh.AddRect(r, VertexColor(), uv); }

void Image::GenerateSliced(Mesh& mesh, const Engine::Rect& r) {
    const auto& s = OverrideSprite();
    const Engine::Rect outer = s->UVRect();
    const Vector4 uvBorder = s->UVBorder();
    const float ppu = PixelsPerUnit();
    Vector4 b(s->border.x / ppu, s->border.y / ppu, s->border.z / ppu, s->border.w / ppu);
    // Borders wider than the rectangle shrink in proportion, so the corners meet and never overlap.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? r.width : r.height;
        float& lo = axis == 0 ? b.x : b.y;
        float& hi = axis == 0 ? b.z : b.w;
        const float sum = lo + hi;
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20 and the middle
        // column vanishes. The texture coordinates stay unscaled, so the border art is squeezed,
        // not cut.
        if (size < sum && sum > 0) {
            const float k = size / sum;
            lo *= k;
            hi *= k;
        }
    }
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // The sprite's border widths in texture units, measured in from its outer edges.
    const float us[4] = {outer.xMin(), outer.xMin() + uvBorder.x, outer.xMax() - uvBorder.z, outer.xMax()};
    const float vs[4] = {outer.yMin(), outer.yMin() + uvBorder.y, outer.yMax() - uvBorder.w, outer.yMax()};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!_fillCenter && x == 1 && y == 1) continue;
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddRect(Engine::Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]), VertexColor(),
                         Engine::Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]));
        }
}

namespace {
// The part of `r` swept from `p` by the angle range [start, start + sweep] (degrees, counter-clockwise
// positive), as a fan around `p`, with UVs mapped from positions.
void AddSector(Mesh& mesh, const Engine::Rect& r, const Engine::Rect& uv, Vector2 p, float start, float sweep, Color32 color) {
    // Casts a ray from `p` at the given angle and returns where it meets the outline: the nearest
    // of the edges it points towards.
    auto boundary = [&](float deg) {
        const float a = deg * Mathf::Deg2Rad;
        const Vector2 d(std::cos(a), std::sin(a));
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / d.x);
        // The threshold matters when `p` lies on an edge. At 90 degrees the cosine can round to a
        // tiny negative number; taken as leftward from the left edge, it would give t = 0 and
        // collapse the point onto `p`.
        if (d.x < -1e-6f) t = std::min(t, (r.xMin() - p.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.yMin() - p.y) / d.y);
        if (t > 1e29f) t = 0;
        return Vector2(p.x + d.x * t, p.y + d.y * t);
    };
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    std::vector<std::pair<float, Vector2>> pts;   // (distance along the sweep, point)
    pts.push_back({0, boundary(start)});
    const Vector2 corners[4] = {r.Min(), {r.xMax(), r.yMin()}, r.Max(), {r.xMin(), r.yMax()}};
    // Corners inside the sweep become fan points; without them the triangles would cut straight
    // across and lose the area beyond.
    for (const Vector2& c : corners) {
        const Vector2 v = c - p;
        if (v.SqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        // Distance in the sweep's own direction, wrapped to 0 to 360. Clockwise from 90, a corner
        // at 45 lies 45 along; one at 135 lies 315 along, outside a 90-degree span.
        float along = std::fmod((a - start) * dir, 360.0f);
        if (along < 0) along += 360;
        // Corners at either end are dropped because the two boundary points already stand there.
        if (along > 1e-4f && along < span - 1e-4f) pts.push_back({along, c});
    }
    pts.push_back({span, boundary(start + sweep)});
    std::sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto vertex = [&](Vector2 q) {
        UIVertex v;
        v.position = Vector3(q.x, q.y, 0);
        v.color = color;
        const float u = r.width != 0 ? (q.x - r.x) / r.width : 0, w = r.height != 0 ? (q.y - r.y) / r.height : 0;
        v.uv0 = Vector4(uv.x + u * uv.width, uv.y + w * uv.height, 0, 0);
        return v;
    };
    const std::uint32_t centre = mesh.AddVertex(vertex(p));
    std::uint32_t prev = mesh.AddVertex(vertex(pts[0].second));
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const std::uint32_t cur = mesh.AddVertex(vertex(pts[i].second));
        mesh.AddTriangle(centre, prev, cur);
        prev = cur;
    }
}
}  // namespace

void Image::GenerateFilled(Mesh& mesh, Engine::Rect r, Engine::Rect uv) {
    if (_fillAmount < 0.001f) return;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        const bool vertical = _fillMethod == FillMethod::Vertical;
        const bool fromEnd = _fillOrigin == 1;
        if (!vertical) {
            // Cropping the texture by the same share keeps the picture unstretched. Width 200 at
            // 0.25 gives 50; from the end, x becomes the right edge minus 50. That move comes
            // before the width is cut, since it needs the full rectangle's right edge.
            const float w = r.width * _fillAmount, uw = uv.width * _fillAmount;
            if (fromEnd) {
                r.x = r.xMax() - w;
                uv.x = uv.xMax() - uw;
            }
            r.width = w;
            uv.width = uw;
        } else {
            const float h = r.height * _fillAmount, uh = uv.height * _fillAmount;
            if (fromEnd) {
                r.y = r.yMax() - h;
                uv.y = uv.yMax() - uh;
            }
            r.height = h;
            uv.height = uh;
        }
        mesh.AddRect(r, VertexColor(), uv);
        return;
    }
    // Radial fills sweep clockwise (or not) from the origin; the angles are measured counter-clockwise.
    const int o = ((_fillOrigin % 4) + 4) % 4;
    const float cw = _fillClockwise ? -1.0f : 1.0f;
    Vector2 p;
    float start = 0, total = 0;
    if (_fillMethod == FillMethod::Radial90) {
        // Origins: bottom-left, top-left, top-right, bottom-right; the sweep covers the quarter into the rectangle.
        const Vector2 cornerPts[4] = {r.Min(), {r.xMin(), r.yMax()}, r.Max(), {r.xMax(), r.yMin()}};
        // Angles pointing from each corner to the inside. Bottom-left clockwise starts at 45 + 45
        // = 90 and sweeps to 0; counter-clockwise it starts at 0 and sweeps to 90.
        const float into[4] = {45, -45, -135, 135};
        p = cornerPts[o];
        total = 90;
        start = into[o] - cw * 45;
    } else if (_fillMethod == FillMethod::Radial180) {
        // Origins: bottom, left, top, right edge centres.
        const Vector2 mids[4] = {{r.Center().x, r.yMin()}, {r.xMin(), r.Center().y}, {r.Center().x, r.yMax()}, {r.xMax(), r.Center().y}};
        const float into[4] = {90, 0, -90, 180};
        p = mids[o];
        total = 180;
        start = into[o] - cw * 90;
    } else {
        // Origins: bottom, right, top, left.
        const float dirs[4] = {-90, 0, 90, 180};
        p = r.Center();
        total = 360;
        // Clockwise from the bottom at fill 0.25, the sweep runs from -90 to -180: the lower left
        // quarter.
        start = dirs[o];
    }
    AddSector(mesh, r, uv, p, start, cw * total * _fillAmount, VertexColor());
}

// ---- RawImage ----

void RawImage::OnPopulateMesh(Mesh& mesh) { mesh.AddRect(Rect()->GetRect(), VertexColor(), _uvRect); }

void RawImage::SetNativeSize() {
    if (!_texture) return;
    auto* rt = Rect();
    rt->SetAnchorMax(rt->AnchorMin());
    // Sized by the part shown: a texture 256 wide with a UV width of 0.5 gives 128. Unlike Image,
    // no pixels-per-unit scale applies.
    rt->SetSizeDelta({_texture->Width() * _uvRect.width, _texture->Height() * _uvRect.height});
}

// ---- Masks ----

bool Mask::MaskEnabled() const {
    if (!IsActiveAndEnabled()) return false;
    auto* g = GameObject()->GetComponent<Graphic>();
    return g && g->IsActiveAndEnabled();
}

bool Mask::IsRaycastLocationValid(Vector2 p) const {
    // A mask that is off restricts nothing, so the point passes. When on, the test is against the
    // rectangle, not the shape drawn.
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*RectTransform::Of(GameObject()), p);
}

// Takes the box around the four corners, so a rotated rectangle clips to its bounding box, then
// intersects it with the nearest enabled enclosing mask.
Engine::Rect RectMask2D::ClipRect() const {
    auto* rt = RectTransform::Of(GameObject());
    if (!rt) return {};
    auto c = rt->GetWorldCorners();
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    for (auto* o = GameObject()->Parent(); o; o = o->Parent())
        if (auto* m = o->GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
            // This result already includes that mask's own ancestors, so the walk can stop at the
            // first one found.
            const Engine::Rect outer = m->ClipRect();
            x0 = std::max(x0, outer.xMin()); y0 = std::max(y0, outer.yMin());
            x1 = std::min(x1, outer.xMax()); y1 = std::min(y1, outer.yMax());
            break;
        }
    // Masks that do not overlap would give a negative size: 300 to 400 inside 0 to 200 leaves x0 =
    // 300 and x1 = 200, so the right side is raised to 300 and the width is 0.
    return Engine::Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool RectMask2D::IsRaycastLocationValid(Vector2 p) const {
    if (!IsActiveAndEnabled()) return true;
    const Engine::Rect r = ClipRect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace Engine

// Type descriptions of Graphic.h.
namespace Engine {
LEXORA_TYPE(Image, "Engine.Image") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(RawImage, "Engine.RawImage") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(Mask, "Engine.Mask") { t.Module("Engine").Base<Component>(); }
LEXORA_TYPE(RectMask2D, "Engine.RectMask2D") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
