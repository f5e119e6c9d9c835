// The root of a sub-context template whose views draw on an overlay canvas of their own, sorted at
// `sortingOrder` among the game's canvases.
#pragma once

namespace Engine {
class GameObject;
}
namespace Quenor::Kelvar {
class Context;
}

namespace TemplateBuilders {
Quenor::Kelvar::Context* OverlayContext(Engine::GameObject& root, int sortingOrder);
}  // namespace TemplateBuilders
