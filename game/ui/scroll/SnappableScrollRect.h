// Lays out a row or column of elements of any size inside a scroll rect's content and answers what a
// snapping carousel asks: which element is nearest to the viewport's centre, and which content
// position centres a given element. Its owner moves the content.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine
class ScrollRectEventRelay;

class SnappableScrollElement : public Engine::Component {
public:
    Engine::RectTransform* RectTransform() const;
    float GetSize(int dimension) const;
};

class SnappableScrollRect : public Engine::Component {
public:
    enum class Direction : std::int32_t { Horizontal = 0, Vertical = 1 };

    Engine::ScrollRect* ScrollRect() const { return scrollRect; }
    void SetScrollRect(Engine::ScrollRect* s) { scrollRect = s; }
    ScrollRectEventRelay* EventRelay() const { return eventRelay; }
    void SetEventRelay(ScrollRectEventRelay* r) { eventRelay = r; }
    Engine::Vector2 Padding() const { return padding; }
    void SetPadding(Engine::Vector2 p) { padding = p; }
    void SetDirection(Direction d) { direction = d; }
    void SetSpacing(float s) { spacing = s; }
    void SetAccountForElementSizeAtEdges(bool v) { accountForElementSizeAtEdges = v; }
    float TotalSize() const { return _totalSize; }

    void Initialize(std::vector<SnappableScrollElement*> scrollElements);
    Engine::Vector2 GetAnchorToCenterElement(int elementID) const {
        return GetContentAnchorToCenterElement(elementID, static_cast<int>(direction));
    }
    int GetClosestElementIndex() const;
    // Where the element's pivot sits, measured from the content's start edge.
    float GetElementAnchorRelativeToStart(const SnappableScrollElement& element, int dimension) const;

private:
    void PlaceElements(int dimension);
    Engine::Vector2 GetContentAnchorToCenterElement(int elementID, int dimension) const;

    Engine::ScrollRect* scrollRect = nullptr;
    ScrollRectEventRelay* eventRelay = nullptr;
    std::vector<SnappableScrollElement*> elements;
    Direction direction = Direction::Horizontal;
    float spacing = 0;
    bool accountForElementSizeAtEdges = false;
    Engine::Vector2 padding;
    float _totalSize = 0;
};

LEXORA_DECLARE_TYPE(SnappableScrollElement);
LEXORA_DECLARE_TYPE(SnappableScrollRect);
