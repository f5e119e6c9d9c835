// Geometry of images: a sprite drawn simple, 9-sliced or filled (horizontal, vertical, radial) into
// a rectangle. Pure functions over Mesh; the UI layer's images call them when they rebuild.
#pragma once

#include "engine/render/RenderTypes.h"

namespace Engine::SpriteMesh {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;   // 0..1
    bool clockwise = true;
};

// The whole sprite stretched over `rect` (no sprite: the unit UV square).
void AppendSimple(Mesh& mesh, const Rect& rect, const Sprite* sprite, Color32 color);

// Corners keep their size; edges stretch along one axis, the centre along both. Borders are in sprite
// pixels, scaled by referencePixelsPerUnit / (sprite pixelsPerUnit × multiplier), and shrunk
// proportionally when they do not fit the rect. Falls back to AppendSimple without borders.
void AppendSliced(Mesh& mesh, const Rect& rect, const Sprite& sprite, Color32 color, float pixelsPerUnitMultiplier = 1.0f,
                  bool fillCenter = true, float referencePixelsPerUnit = 100.0f);

// The part of the simple image that `fill` shows. Radial angles are measured in the rect's normalised
// space, so an eighth of the amount reaches a corner whatever the aspect.
void AppendFilled(Mesh& mesh, const Rect& rect, const Sprite* sprite, Color32 color, const Fill& fill);

}  // namespace Engine::SpriteMesh
