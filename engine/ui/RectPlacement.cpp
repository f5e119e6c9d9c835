/*
 * Places an object's rectangle through the RectTransform that Ensure finds or adds; the object
 * must not be null.
 */
#include "engine/ui/RectPlacement.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* PlaceFromBottomLeft(GameObject* go, Vector2 bottomLeft, Vector2 size) {
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(bottomLeft);
    return rt;
}

RectTransform* PlaceFromTopLeft(GameObject* go, Vector2 topLeft, Vector2 size) {
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors(Vector2(0, 1), Vector2(0, 1));
    rt->SetPivot(Vector2(0, 1));
    rt->SetSizeDelta(size);
    // Anchored y grows upwards, so a distance down is negated: (10, 20) becomes (10, -20).
    rt->SetAnchoredPosition(Vector2(topLeft.x, -topLeft.y));
    return rt;
}

RectTransform* FillParent(GameObject* go, float left, float top, float right, float bottom) {
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // The pivot is set before the offsets because they are converted through it.
    rt->SetOffsetMin(Vector2(left, bottom));
    // Offsets point right and up, so insets from those edges are negative.
    rt->SetOffsetMax(Vector2(-right, -top));
    return rt;
}

}  // namespace Engine
