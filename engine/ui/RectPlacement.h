// Rectangles placed in the parent's reference units, for screens built in code: fixed-size ones by a
// corner, stretched ones by their margins.
#pragma once

namespace Engine {

class GameObject;
class RectTransform;
struct Vector2;

// Anchored and pivoted at the parent's bottom-left corner; `bottomLeft` measured up and right.
RectTransform* PlaceFromBottomLeft(GameObject* go, Vector2 bottomLeft, Vector2 size);
// Anchored and pivoted at the parent's top-left corner; `topLeft` measured right and down.
RectTransform* PlaceFromTopLeft(GameObject* go, Vector2 topLeft, Vector2 size);
// Stretched over the parent, inset by the given margins.
RectTransform* FillParent(GameObject* go, float left = 0, float top = 0, float right = 0, float bottom = 0);

}  // namespace Engine
