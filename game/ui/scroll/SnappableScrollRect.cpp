/*
 * Places elements along one axis and does the reverse sums for snapping. Initialize stores the
 * elements and lays them out, which sets _totalSize, the content's size and each element's
 * position. The queries work from those results, so they are meaningful only after Initialize. The
 * setters just store their value: a new padding, spacing or direction shows after the next
 * Initialize.
 */
#include "game/ui/scroll/SnappableScrollRect.h"

#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;

Engine::RectTransform* SnappableScrollElement::RectTransform() const { return Engine::RectTransform::Of(GameObject()); }

// Dimension 0 is the width and 1 the height; an element without a rect counts as 0.
float SnappableScrollElement::GetSize(int dimension) const {
    const auto* rect = RectTransform();
    return rect ? rect->Size()[dimension] : 0.0f;
}

void SnappableScrollRect::Initialize(std::vector<SnappableScrollElement*> scrollElements) {
    elements = std::move(scrollElements);
    PlaceElements(static_cast<int>(direction));
}

void SnappableScrollRect::PlaceElements(int d) {
    std::vector<float> positions(elements.size(), 0.0f);
    float a = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A null element takes no size but still gets its spacing, so the indices keep matching
        // the caller's list.
        const auto* rect = elements[i] ? elements[i]->RectTransform() : nullptr;
        const float s = rect ? elements[i]->GetSize(d) : 0.0f;
        const float p = rect ? rect->Pivot()[d] : 0.5f;
        // Here a is the distance from the start edge to the element's pivot. Spacing is added once
        // after an element and once before the next. With sizes 100 and 60, centred pivots,
        // spacing 5, padding (20, 20) and edge sizes counted, the pivots land at 70 and 160 and
        // the total is 20 + 160 + 30 = 210.
        if (i == 0)
            a = padding.x + (accountForElementSizeAtEdges ? s * p : 0.0f);
        else
            a += spacing + s * p;
        positions[i] = a;
        if (i + 1 == elements.size())
            a = padding.y + a + (accountForElementSizeAtEdges ? s * (1 - p) : 0.0f);
        else
            a += spacing + s * (1 - p);
    }
    _totalSize = elements.empty() ? 0.0f : a;

    Engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    Engine::RectTransform* viewport = scrollRect ? scrollRect->Viewport() : nullptr;
    if (content) {
        Vector2 size = content->SizeDelta();
        const float viewportSize = viewport ? viewport->Size()[d] : 0.0f;
        // Stretched anchors already contribute the viewport's size, so that part is taken off: a
        // total of 960 in a viewport of 320 needs a delta of 640. With both anchors on one point
        // the delta is the total itself.
        size[d] = _totalSize - (content->AnchorMax()[d] - content->AnchorMin()[d]) * viewportSize;
        content->SetSizeDelta(size);
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto* rect = elements[i] ? elements[i]->RectTransform() : nullptr;
        if (!rect) continue;
        Vector2 min = rect->AnchorMin(), max = rect->AnchorMax();
        // Both anchors collapse onto their midpoint, so the position becomes a plain offset from
        // it. With m 0.5, a total of 210 and a pivot at 70 the offset is 70 - 105 = -35.
        const float m = (min[d] + max[d]) / 2;
        min[d] = max[d] = m;
        rect->SetAnchors(min, max);
        Vector2 anchored = rect->AnchoredPosition();
        anchored[d] = positions[i] - m * _totalSize;
        rect->SetAnchoredPosition(anchored);
    }
}

float SnappableScrollRect::GetElementAnchorRelativeToStart(const SnappableScrollElement& element, int d) const {
    const auto* rect = element.RectTransform();
    if (!rect) return 0;
    // Undoes the placement's offset: -35 + 0.5 * 210 = 70.
    return rect->AnchoredPosition()[d] + (rect->AnchorMin()[d] + rect->AnchorMax()[d]) / 2 * _totalSize;
}

Vector2 SnappableScrollRect::GetContentAnchorToCenterElement(int elementID, int d) const {
    Engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (!content) return {};
    Vector2 result = content->AnchoredPosition();
    // A bad index yields the content's present position, so an owner that moves there stays put.
    if (elementID < 0 || elementID >= static_cast<int>(elements.size()) || !elements[elementID]) return result;
    Engine::RectTransform* viewport = scrollRect->Viewport();
    const float viewportSize = viewport ? viewport->Size()[d] : 0.0f;
    const float contentAnchorMean = (content->AnchorMin()[d] + content->AnchorMax()[d]) / 2;
    // With a viewport of 320, content anchors and pivot at 0 and an element at 480, this gives 160
    // - 480 = -320. The last term allows for a content pivot away from the start edge.
    result[d] = viewportSize * (0.5f - contentAnchorMean) - GetElementAnchorRelativeToStart(*elements[elementID], d) +
                content->Size()[d] * content->Pivot()[d];
    return result;
}

// Compares the content's position with the one that would centre each element. With centring
// positions 0, -320 and -640 and the content at -200, the distances are 200, 120 and 440, so the
// answer is 1. No elements or no content gives -1.
int SnappableScrollRect::GetClosestElementIndex() const {
    Engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (elements.empty() || !content) return -1;
    const int d = static_cast<int>(direction);
    const float current = content->AnchoredPosition()[d];
    int best = -1;
    float bestDistance = FLT_MAX;
    for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
        const float distance = std::fabs(GetContentAnchorToCenterElement(i, d)[d] - current);
        // The strict comparison keeps the lower index when two are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Type descriptions of SnappableScrollRect.h.
LEXORA_TYPE(SnappableScrollElement, "SnappableScrollElement") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(SnappableScrollRect, "SnappableScrollRect") { t.Module("Game").Base<Engine::Component>(); }
