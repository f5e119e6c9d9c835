/*
 * Lets a room title share an element's drag callback and hands the callback back on Drop. Follow
 * drops first, so one follower holds at most one element, and none if the new one has no drag
 * handler.
 */
#include "game/museumkit/IRoomElement.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "game/museumkit/ViewportDragHandler.h"
#include "engine/core/TypeRegistry.h"

void RoomTitleFollower::Follow(IRoomElement* element, std::function<void(float)> onVisibility) {
    Drop();
    if (!element) return;
    ViewportDragHandler* drag = element->GetViewportDragHandler();
    if (!drag) return;
    _element = element;
    auto* component = dynamic_cast<Engine::Component*>(element);
    _alive = component ? component->WeakHandle() : std::weak_ptr<Engine::Component>{};
    drag->OnPaintingVisibilityChanged = [element, onVisibility = std::move(onVisibility)](float v) {
        element->SetVisibility(v);
        if (onVisibility) onVisibility(v);
    };
}

void RoomTitleFollower::Drop() {
    IRoomElement* element = _element;
    _element = nullptr;
    // An element that is not a Component has an empty handle, which also counts as expired, so its
    // callback is left as it is.
    if (!element || _alive.expired()) return;
    if (ViewportDragHandler* drag = element->GetViewportDragHandler())
        drag->OnPaintingVisibilityChanged = [element](float v) { element->SetVisibility(v); };
}

// At 0.65, a is 0.5 and the alpha 0.25.
float RoomTitleFollower::TitleAlpha(float visibility) {
    const float a = std::clamp((visibility - 0.3f) / 0.7f, 0.0f, 1.0f);
    return a * a;
}

// Type descriptions of IRoomElement.h.
LEXORA_TYPE(IRoomElement, "IRoomElement") { t.NoFactory(); }
LEXORA_TYPE(IRoomElementPreview, "IRoomElementPreview") { t.NoFactory(); }
