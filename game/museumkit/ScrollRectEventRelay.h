// Re-raises a scroll rect's begin-drag, end-drag and click as plain events with the pointer data, for
// code that does not own the scroll view: drags only while it scrolls, clicks only when the pointer
// did not travel past the drag threshold.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class ScrollRect;
}

class ScrollRectEventRelay : public Engine::Component,
                             public Engine::IBeginDragHandler,
                             public Engine::IEndDragHandler,
                             public Engine::IPointerClickHandler {
public:
    using Handler = std::function<void(Engine::PointerEventData&)>;
    struct Event {
        int Subscribe(Handler h) { handlers.emplace_back(++next, std::move(h)); return next; }
        void Unsubscribe(int id) { std::erase_if(handlers, [id](const auto& p) { return p.first == id; }); }
        void Raise(Engine::PointerEventData& e);
        std::vector<std::pair<int, Handler>> handlers;
        int next = 0;
    };

    void SetScrollRect(Engine::ScrollRect* s) { _scrollRect = s; }
    Event& OnBeginDragEvent() { return _beginDrag; }
    Event& OnEndDragEvent() { return _endDrag; }
    Event& OnClickEvent() { return _click; }

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
    void OnPointerClick(Engine::PointerEventData& e) override;

private:
    bool ScrollsNowhere() const;
    Engine::ScrollRect* _scrollRect = nullptr;
    Event _beginDrag, _endDrag, _click;
};

LEXORA_DECLARE_TYPE(ScrollRectEventRelay);
