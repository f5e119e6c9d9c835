// The prototype scene's endless month pager: three slots on a gated scroller; after each settle the
// months shift and the scroller recentres on the middle slot, so the carousel never runs out.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
class QuenorScroll;

class QuenorScrollPagerDemo : public Engine::Component {
public:
    void SetScroll(QuenorScroll* scroll);
    void SetSlotLabels(std::vector<Engine::Text*> labels) { _slotLabels = std::move(labels); }
    void SetSlotBackgrounds(std::vector<Engine::Image*> backgrounds) { _slotBackgrounds = std::move(backgrounds); }
    void SetMonthRange(int minMonth, int maxMonth) {
        _minMonth = minMonth;
        _maxMonth = maxMonth;
    }
    int Current() const { return _current; }

    static Engine::Color MonthColor(int month);

    void Start() override;
    void OnDestroy() override;

private:
    void RefreshSlots();
    void ApplyEdges();
    void OnPageSettled(int page);

    QuenorScroll* _scroll = nullptr;
    std::weak_ptr<Engine::Component> _scrollHandle;
    std::vector<Engine::Text*> _slotLabels;
    std::vector<Engine::Image*> _slotBackgrounds;
    int _minMonth = -6;
    int _maxMonth = 6;
    int _current = 0;
    int _listener = 0;
};

LEXORA_DECLARE_TYPE(QuenorScrollPagerDemo);
