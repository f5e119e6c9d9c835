// Puts the UI tree on screen: each presented frame draws every canvas (sorting order, masks, group
// alpha, text and images) through the renderer, and an event system turns pointer input into UI events.
#pragma once

namespace Engine {
class EventSystem;
class RenderBackend;
class Renderer;
class RenderTexture;
}  // namespace Engine

namespace Lexora::App {

// The backend's draw list: the UI of this frame, cleared to black first (skipped when unchanged under
// the frame loop's WhenChanged policy).
void AttachUi(Engine::RenderBackend& backend);
// Draws the UI tree once into the screen (or `target`); the canvases follow the current screen size.
void DrawUi(Engine::Renderer& renderer, Engine::RenderTexture* target = nullptr);
// The enabled event system, or a new one kept across scene loads.
Engine::EventSystem* EnsureEventSystem();

}  // namespace Lexora::App
