// Turns the UI tree into the renderer's draw batches: canvases by sorting order, each canvas's
// graphics in hierarchy order (a parent before its children), with canvas-group alpha, rect-mask
// scissors and nested stencil masks.
#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"

namespace Engine {

class Canvas;
class Renderer;

namespace UIRenderer {
// The batches of one root canvas (nested canvases included), in drawing order.
std::vector<DrawBatch> CollectBatches(Canvas& rootCanvas);
// Renders the enabled 3D cameras, updates the canvases (scalers, layout) and appends the batches
// of every enabled root canvas, stable-sorted by sorting order.
void BuildDrawList(DrawList& list);
// Builds the draw list and draws it: a backend's draw callback for a frame of UI alone.
void DrawFrame(Renderer& renderer);
}  // namespace UIRenderer

}  // namespace Engine
