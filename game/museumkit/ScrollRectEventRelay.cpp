/*
 * Passes a scroll view's pointer events on to subscribed handlers, after a check of the scroll
 * axes for drags and of the distance travelled for clicks.
 */
#include "game/museumkit/ScrollRectEventRelay.h"

#include "engine/core/Debug.h"
#include "engine/ui/Controls.h"
#include "engine/core/TypeRegistry.h"

void ScrollRectEventRelay::Event::Raise(Engine::PointerEventData& e) {
    // Handlers may subscribe or unsubscribe during the call; the copy keeps the loop valid, and
    // such changes count from the next raise.
    auto copy = handlers;
    for (auto& entry : copy) {
        try {
            entry.second(e);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

bool ScrollRectEventRelay::ScrollsNowhere() const {
    // Without a scroll rect this is false, so drags are relayed.
    return _scrollRect && !_scrollRect->Horizontal() && !_scrollRect->Vertical();
}

void ScrollRectEventRelay::OnBeginDrag(Engine::PointerEventData& e) {
    if (!ScrollsNowhere()) _beginDrag.Raise(e);
}

void ScrollRectEventRelay::OnEndDrag(Engine::PointerEventData& e) {
    if (!ScrollsNowhere()) _endDrag.Raise(e);
}

void ScrollRectEventRelay::OnPointerClick(Engine::PointerEventData& e) {
    const auto* system = Engine::EventSystem::Current();
    const float threshold = system ? static_cast<float>(system->PixelDragThreshold()) : 10.0f;
    // With a threshold of 10, a move of (6, 8) is exactly 10 and still a click.
    if (Engine::Vector2::Distance(e.position, e.pressPosition) <= threshold) _click.Raise(e);
}

// Type descriptions of ScrollRectEventRelay.h.
LEXORA_TYPE(ScrollRectEventRelay, "ScrollRectEventRelay") { t.Module("Game").Base<Engine::Component>(); }
