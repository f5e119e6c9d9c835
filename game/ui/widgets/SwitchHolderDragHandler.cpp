/*
 * Converts each drag point to the switch's local coordinates and fires OnSwipeCommitted at the
 * first one past a side edge. Height plays no part, and later points of the same drag return at
 * once.
 */
#include "game/ui/widgets/SwitchHolderDragHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

void SwitchHolderDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (_committedThisDrag) return;
    Engine::RectTransform* rect = _rectTransform ? _rectTransform : Engine::RectTransform::Of(GameObject());
    Engine::Vector2 local;
    if (!rect || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, e.position, local)) return;
    const Engine::Rect r = rect->GetRect();
    if (local.x >= r.x && local.x <= r.x + r.width) return;
    // Both flags are set before the listeners run, so a listener already sees the click
    // suppressed.
    _suppressNextClick = _committedThisDrag = true;
    OnSwipeCommitted.Invoke(local.x > r.x + r.width / 2);
}

// Type descriptions of SwitchHolderDragHandler.h.
LEXORA_TYPE(SwitchHolderDragHandler, "SwitchHolderDragHandler") { t.Base<Engine::Component>(); }
