// A UI rectangle on a scene object: anchors in the parent's rectangle, a pivot, an anchored position
// and a size delta; it places the object (local position) and tells the object's components when its
// size changes. Set placement through this component: it keeps the object's local position in step.
//
// Geometry (like the engine we stand in for): size = parentSize × (anchorMax − anchorMin) + sizeDelta;
// the rect is relative to the pivot; localPosition.xy = parent rect min + parent size × lerp(anchorMin,
// anchorMax, pivot) + anchoredPosition.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // The object's rectangle, or null when it has none.
    static RectTransform* Of(const Engine::GameObject* go);
    // The object's rectangle, added when missing.
    static RectTransform* Ensure(Engine::GameObject* go);
    // Ensure, remembered by the caller between calls (lookups by type are slow across libraries).
    struct Cache {
        std::weak_ptr<Component> handle;
        RectTransform* raw = nullptr;
    };
    static RectTransform* Ensure(Engine::GameObject* go, Cache& cache);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both corners to one parent edge and sets the inset from it and the size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Placement (kept in step with the object's own).
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const;
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 s);
    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 LossyScale() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // Set by every change of the rectangle or its placement (also through a parent); readers clear it.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool v) { _hasChanged = v; }

    RectTransform* ParentRect() const;
    // Re-reads the object's placement after a change of parent (or a direct write to the object).
    void RefreshFromObject();

    void OnTransformParentChanged() override;
    void Awake() override;

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend class GridLayoutGroup;
    friend class AspectRatioFitter;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRectValue() const;
    // Writes the object's local position, then re-places the children; tells of size changes.
    void Apply();
    // A layout controller's placement: applied only when it changes something.
    void SetLayoutPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100, 100};
    Rect _lastRect{-50, -50, 100, 100};
    bool _applying = false;
    bool _hasChanged = true;
    // The parent's rectangle, looked up again when the parent changes or its rectangle goes.
    mutable const Engine::GameObject* _cachedParent = nullptr;
    mutable std::weak_ptr<Component> _cachedParentRect;
    mutable RectTransform* _cachedParentRectRaw = nullptr;
};

LEXORA_DECLARE_TYPE(RectTransform);

// Screen points and rectangles. `camera` is unused for overlay canvases (screen pixels are world units).
namespace RectTransformUtility {
// Whether the screen point falls inside the rectangle (by its world plane).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
// The screen point on the rectangle's plane in its local space; false when the plane is edge-on.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint);
// World point to screen pixels (overlay: x, y as they are).
Vector2 WorldToScreenPoint(Vector3 world);
Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local);
}  // namespace RectTransformUtility

}  // namespace Engine
