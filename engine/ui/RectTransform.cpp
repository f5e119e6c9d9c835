/*
 * Computes a UI rectangle from anchors, pivot, size delta and anchored position against the
 * parent's rectangle, and writes the resulting position to the object. The layout setters store
 * their values and call Apply, which places the object, goes on to its children and then reports a
 * changed size. GetRect works the size out afresh through the parents; _lastRect only serves to
 * detect changes. If the object is moved directly, RefreshFromObject must follow, or the next
 * Apply puts it back. The utilities at the end convert points, taking world x and y as screen
 * coordinates.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {

RectTransform* RectTransform::Of(const Engine::GameObject* go) {
    if (!go) return nullptr;
    if (go->RectComponentCached()) {
        Component* c = go->CachedRectComponent();
        // A cached null is an answer too: the last lookup found no RectTransform. A destroyed one
        // falls through to a new lookup.
        if (!c) return nullptr;
        if (!c->IsDestroyed()) return static_cast<RectTransform*>(c);
    }
    auto* rt = go->GetComponent<RectTransform>();
    go->CacheRectComponent(rt);
    return rt;
}

RectTransform* RectTransform::Ensure(Engine::GameObject* go) {
    if (!go) return nullptr;
    // Asks the object and not the cache used by Of, so a remembered absence cannot lead to a
    // second component.
    if (auto* r = go->GetComponent<RectTransform>()) return r;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Ensure(Engine::GameObject* go, Cache& cache) {
    if (cache.raw && cache.raw->GameObject() == go) {
        auto sp = cache.handle.lock();
        if (sp && !sp->IsDestroyed()) return cache.raw;
    }
    cache.raw = Ensure(go);
    cache.handle = cache.raw ? cache.raw->WeakHandle() : std::weak_ptr<Component>();
    return cache.raw;
}

void RectTransform::Awake() { Apply(); }

RectTransform* RectTransform::ParentRect() const {
    auto* go = GameObject();
    if (!go) return nullptr;
    const Engine::GameObject* parent = go->Parent();
    // Asked several times per object and rebuild: a look at the handle, not a lock (the UI runs on one thread).
    if (parent && parent == _cachedParent && _cachedParentRectRaw && !_cachedParentRect.expired() &&
        !_cachedParentRectRaw->IsDestroyed())
        return _cachedParentRectRaw;
    RectTransform* r = Of(parent);
    // A null result is stored but does not count as a hit above, so a parent without a rectangle
    // is looked up again on the next call.
    _cachedParent = parent;
    _cachedParentRectRaw = r;
    _cachedParentRect = r ? r->WeakHandle() : std::weak_ptr<Component>();
    return r;
}

Rect RectTransform::ParentRectValue() const {
    if (auto* p = ParentRect()) return p->GetRect();
    return Rect();
}

// The point in the parent's space from which the anchored position is measured, as far between the
// anchors as the pivot says. For a parent starting at x = -50 with width 200, anchors 0 and 1 and
// pivot 0.25, it is -50 + 200 * 0.25 = 0.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    Vector2 a{Mathf::LerpUnclamped(_anchorMin.x, _anchorMax.x, _pivot.x), Mathf::LerpUnclamped(_anchorMin.y, _anchorMax.y, _pivot.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// The rectangle in the object's own space, with the pivot at the origin. A parent width of 200,
// anchors 0 and 1, size delta -20 and pivot 0.5 give width 180 and x = -90.
Rect RectTransform::GetRect() const {
    const Rect pr = ParentRectValue();
    const Vector2 size{pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// Children are applied through their own Apply, so the pass covers the subtree, but it stops at a
// child without a RectTransform. Their size notifications come before this object's.
void RectTransform::Apply() {
    auto* go = GameObject();
    // A nested call for the same object returns at once instead of recursing.
    if (!go || _applying) return;
    _applying = true;
    _hasChanged = true;
    const Vector2 ref = AnchorReference(ParentRectValue());
    // Layout decides only x and y; the object's z is kept.
    Vector3 lp = go->LocalPosition();
    go->SetLocalPosition({ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, lp.z});
    const Rect r = GetRect();
    const bool sizeChanged = !(r == _lastRect);
    _lastRect = r;
    // By index: copying the child list would allocate on every move (a scroll moves its content each frame).
    for (std::size_t i = 0; i < go->ChildCount(); ++i)
        if (auto* cr = Of(go->GetChild(i))) cr->Apply();
    // Cleared before the notification, so a handler that changes this rectangle gets a full Apply.
    _applying = false;
    if (sizeChanged) go->SendRectTransformDimensionsChange();
}

// Sets four values with a single Apply, and skips even that when nothing would change, which
// spares the whole subtree.
void RectTransform::SetLayoutPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition) {
    auto* go = GameObject();
    if (!go) return;
    auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
    if (same(anchorMin, _anchorMin) && same(anchorMax, _anchorMax) && same(sizeDelta, _sizeDelta) && same(anchoredPosition, _anchoredPosition)) {
        // Nothing new: placed already unless the object was moved by itself or its size was never told.
        const Rect pr = ParentRectValue();
        const Vector2 ref = AnchorReference(pr);
        const Vector3 lp = go->LocalPosition();
        const Vector2 size{pr.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x, pr.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
        // These formulas must match those in Apply and GetRect, or an untouched placement would no
        // longer compare equal and the shortcut would be lost.
        if (lp.x == ref.x + _anchoredPosition.x && lp.y == ref.y + _anchoredPosition.y &&
            _lastRect == Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y))
            return;
    }
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 v) { _anchorMin = v; Apply(); }
void RectTransform::SetAnchorMax(Vector2 v) { _anchorMax = v; Apply(); }
// One Apply for both anchors, where two separate calls would walk the subtree twice. Size delta
// and anchored position are kept, so the rectangle itself moves or resizes.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { _anchorMin = min; _anchorMax = max; Apply(); }
void RectTransform::SetPivot(Vector2 v) { _pivot = v; Apply(); }
void RectTransform::SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; Apply(); }
void RectTransform::SetSizeDelta(Vector2 v) { _sizeDelta = v; Apply(); }

// Distance from the lower anchor corner to the rectangle's lower-left corner; the parent's size
// cancels out. Anchored position 10, size delta 100 and pivot 0.5 give -40, and OffsetMax gives
// 60.
Vector2 RectTransform::OffsetMin() const {
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}
Vector2 RectTransform::OffsetMax() const {
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2(1 - _pivot.x, 1 - _pivot.y));
}
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - OffsetMin();
    // The opposite corner stays put: from offsets -40 and 60 with pivot 0.5, setting -20 makes d =
    // 20, the size delta 80 and the position 20, so OffsetMax is still 60.
    _sizeDelta -= d;
    _anchoredPosition += Vector2::Scale(d, Vector2(1 - _pivot.x, 1 - _pivot.y));
    Apply();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - OffsetMax();
    _sizeDelta += d;
    // Growth at the upper corner shifts the pivot point by the pivot's share, which leaves
    // OffsetMin as it was.
    _anchoredPosition += Vector2::Scale(d, _pivot);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect pr = ParentRectValue();
    const float parentSize = i == 0 ? pr.width : pr.height;
    // The anchors already supply part of the size: for 150 in a parent of 200 with anchors 0 and
    // 1, the delta is -50.
    _sizeDelta[i] = size - parentSize * (_anchorMax[i] - _anchorMin[i]);
    Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The position refers to the pivot, not the edge. From the right edge, inset 10, size 100 and
    // pivot 0.5 give -10 - 50 = -60, which puts the right side at -10.
    _anchoredPosition[axis] = end ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    Apply();
}

Vector3 RectTransform::LocalPosition() const { return GameObject() ? GameObject()->LocalPosition() : Vector3(); }
void RectTransform::SetLocalPosition(Vector3 p) {
    auto* go = GameObject();
    if (!go) return;
    const Vector2 ref = AnchorReference(ParentRectValue());
    _anchoredPosition = {p.x - ref.x, p.y - ref.y};
    // Apply reads z back from the object, so the new position has to be there first.
    go->SetLocalPosition(p);
    Apply();
}
Quaternion RectTransform::LocalRotation() const { return GameObject() ? GameObject()->LocalRotation() : Quaternion(); }
// Rotation and scale do not enter the rectangle's formulas, so the change flag is enough and no
// Apply is needed.
void RectTransform::SetLocalRotation(Quaternion q) {
    if (GameObject()) GameObject()->SetLocalRotation(q);
    _hasChanged = true;
}
Vector3 RectTransform::LocalScale() const { return GameObject() ? GameObject()->LocalScale() : Vector3::One(); }
void RectTransform::SetLocalScale(Vector3 s) {
    if (GameObject()) GameObject()->SetLocalScale(s);
    _hasChanged = true;
}
Vector3 RectTransform::Position() const { return GameObject() ? GameObject()->Position() : Vector3(); }
void RectTransform::SetPosition(Vector3 p) {
    auto* go = GameObject();
    if (!go) return;
    // Goes through the parent's space and SetLocalPosition, so that the anchored position follows
    // the move.
    Vector3 local = go->Parent() ? go->Parent()->InverseTransformPoint(p) : p;
    SetLocalPosition(local);
}
Quaternion RectTransform::Rotation() const { return GameObject() ? GameObject()->Rotation() : Quaternion(); }
void RectTransform::SetRotation(Quaternion q) { if (GameObject()) GameObject()->SetRotation(q); }
Vector3 RectTransform::LossyScale() const { return GameObject() ? GameObject()->LossyScale() : Vector3::One(); }
Matrix4x4 RectTransform::LocalToWorldMatrix() const { return GameObject() ? GameObject()->LocalToWorldMatrix() : Matrix4x4(); }
Matrix4x4 RectTransform::WorldToLocalMatrix() const { return GameObject() ? GameObject()->WorldToLocalMatrix() : Matrix4x4(); }

// Lower-left, upper-left, upper-right, lower-right; GetWorldCorners keeps this order.
std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

// The reverse of Apply: takes the object's position as given and derives the anchored position
// from it.
void RectTransform::RefreshFromObject() {
    auto* go = GameObject();
    if (!go) return;
    const Vector2 ref = AnchorReference(ParentRectValue());
    const Vector3 lp = go->LocalPosition();
    _anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    Apply();
}

// A new parent brings another reference point. The local position is kept, while a stretched
// rectangle takes its size from the new parent.
void RectTransform::OnTransformParentChanged() { RefreshFromObject(); }

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint) {
    // Overlay space: a ray along z through the screen point meets the rectangle's plane.
    const Matrix4x4 m = rect.LocalToWorldMatrix();
    const Vector3 origin = m.MultiplyPoint3x4(Vector3());
    Vector3 normal = m.MultiplyVector(Vector3(0, 0, 1));
    // The plane is seen edge-on, so the ray has no single meeting point and the division below
    // would fail; worldPoint is left untouched.
    if (std::fabs(normal.z) < 1e-6f) return false;
    // Solves Dot(origin - point, normal) = 0 for the z of a point whose x and y are the screen's.
    const float t = Vector3::Dot(origin - Vector3(screenPoint.x, screenPoint.y, 0), normal) / normal.z;
    worldPoint = Vector3(screenPoint.x, screenPoint.y, t);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world)) return false;
    const Vector3 local = rect.WorldToLocalMatrix().MultiplyPoint3x4(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    const Rect r = rect.GetRect();
    // Tested in local space, so rotation and scale are accounted for. All four edges count as
    // inside, so two touching rectangles both contain a point on their common edge.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }

Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) {
    return WorldToScreenPoint(rect.LocalToWorldMatrix().MultiplyPoint3x4(Vector3(local.x, local.y, 0)));
}

}  // namespace RectTransformUtility
}  // namespace Engine

// Type descriptions of RectTransform.h.
namespace Engine {
LEXORA_TYPE(RectTransform, "Engine.RectTransform") { t.Module("Engine").Base<Component>(); }
}  // namespace Engine
