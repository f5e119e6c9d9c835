/*
 * Gives a template root a context with a viewer and sets that viewer to overlay rendering at a
 * fixed sorting order.
 */
#include "game/ui/widgets/OverlayContext.h"

#include "architecture/Context.h"
#include "architecture/view/Viewer.h"
#include "engine/core/GameObject.h"

namespace TemplateBuilders {

Quenor::Kelvar::Context* OverlayContext(Engine::GameObject& root, int sortingOrder) {
    namespace K = Quenor::Kelvar;
    auto* context = root.AddComponent<K::Context>();
    context->SetHasViewer(true);
    // Held by pointer, so the writes below reach the settings component's own properties.
    auto properties = root.AddComponent<K::ViewerSettings>()->properties;
    properties->renderSpace = K::RenderSpace::Overlay;
    properties->overrideSorting = true;
    properties->sortingOrder = sortingOrder;
    return context;
}

}  // namespace TemplateBuilders
