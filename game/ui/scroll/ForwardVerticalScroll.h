// One drag shared by a horizontal strip and the vertical scroll it sits in: the first movement past
// the threshold decides which of the two takes the whole drag (a larger bias favours the vertical).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
class ScrollRect;
}

class ForwardVerticalScroll : public Engine::Component,
                              public Engine::IBeginDragHandler,
                              public Engine::IDragHandler,
                              public Engine::IEndDragHandler {
public:
    Engine::ScrollRect* verticalScroll = nullptr;
    Engine::ScrollRect* horizontalScroll = nullptr;
    float dragThreshold = 10;

    float VerticalBias() const { return _verticalBias; }
    void SetVerticalBias(float bias) { _verticalBias = bias; }
    bool DirectionDecided() const { return _directionDecided; }
    bool IsVerticalDrag() const { return _isVerticalDrag; }

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

private:
    Engine::ScrollRect* Chosen() const { return _isVerticalDrag ? verticalScroll : horizontalScroll; }

    float _verticalBias = 1;
    Engine::Vector2 _startPos{};
    bool _directionDecided = false;
    bool _isVerticalDrag = false;
};

LEXORA_DECLARE_TYPE(ForwardVerticalScroll);
