// A sideways drag off an on/off switch: once the finger leaves the switch's rect it commits the side it
// left by (true for the right), once per drag, and swallows the click the same touch may end with.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class RectTransform;
}

class SwitchHolderDragHandler : public Engine::Component,
                                public Engine::IPointerDownHandler,
                                public Engine::IBeginDragHandler,
                                public Engine::IDragHandler,
                                public Engine::IEndDragHandler {
public:
    // The switch's rect; the object's own when unset.
    Engine::RectTransform* _rectTransform = nullptr;

    Engine::UIEvent<bool> OnSwipeCommitted;
    bool ConsumeClickSuppression() {
        const bool suppress = _suppressNextClick;
        _suppressNextClick = false;
        return suppress;
    }
    bool SuppressNextClick() const { return _suppressNextClick; }

    void OnPointerDown(Engine::PointerEventData&) override { _suppressNextClick = _committedThisDrag = false; }
    void OnBeginDrag(Engine::PointerEventData&) override { _committedThisDrag = false; }
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData&) override {}
    void OnDisable() override { _suppressNextClick = _committedThisDrag = false; }

private:
    bool _suppressNextClick = false;
    bool _committedThisDrag = false;
};

LEXORA_DECLARE_TYPE(SwitchHolderDragHandler);
