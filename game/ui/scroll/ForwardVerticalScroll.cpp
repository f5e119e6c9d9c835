/*
 * Holds back a drag until its direction is known, then relays it to one of two scrolls.
 * OnBeginDrag only notes the start, OnDrag decides once and forwards, and OnEndDrag closes the
 * drag and resets the state.
 */
#include "game/ui/scroll/ForwardVerticalScroll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Every handler on the scroll's object hears it, so a relay beside the scroll sees the drag too.
template <class H> void SendTo(Engine::ScrollRect* scroll, Engine::PointerEventData& e, void (H::*fn)(Engine::PointerEventData&)) {
    if (scroll) Engine::ExecuteEvents::Execute<H, Engine::PointerEventData>(scroll->GameObject(), e, fn);
}

}  // namespace

void ForwardVerticalScroll::OnBeginDrag(Engine::PointerEventData& e) {
    _startPos = e.position;
    _directionDecided = false;
    // Switched off so that the strip can't move before the direction is decided.
    if (horizontalScroll) horizontalScroll->SetEnabled(false);
}

void ForwardVerticalScroll::OnDrag(Engine::PointerEventData& e) {
    if (!_directionDecided) {
        const Engine::Vector2 d{e.position.x - _startPos.x, e.position.y - _startPos.y};
        if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold) return;
        _directionDecided = true;
        // A movement of (6, 8) is vertical at bias 1, as 8 > 6, but horizontal at bias 0.5, as 4 <
        // 6. A tie goes to the horizontal scroll.
        _isVerticalDrag = std::fabs(d.y) * _verticalBias > std::fabs(d.x);
        if (!_isVerticalDrag && horizontalScroll) horizontalScroll->SetEnabled(true);
        // The begin event was withheld until now, and the chosen scroll must get it before its
        // first drag event.
        SendTo<Engine::IBeginDragHandler>(Chosen(), e, &Engine::IBeginDragHandler::OnBeginDrag);
    }
    SendTo<Engine::IDragHandler>(Chosen(), e, &Engine::IDragHandler::OnDrag);
}

void ForwardVerticalScroll::OnEndDrag(Engine::PointerEventData& e) {
    // An undecided drag sent no begin, so it sends no end.
    if (_directionDecided) SendTo<Engine::IEndDragHandler>(Chosen(), e, &Engine::IEndDragHandler::OnEndDrag);
    if (horizontalScroll) horizontalScroll->SetEnabled(true);
    _directionDecided = false;
}

// Type descriptions of ForwardVerticalScroll.h.
LEXORA_TYPE(ForwardVerticalScroll, "ForwardVerticalScroll") { t.Module("Game").Base<Engine::Component>(); }
