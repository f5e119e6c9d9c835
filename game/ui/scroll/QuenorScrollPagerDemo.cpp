/*
 * Maps the scroller's fixed pages onto a moving window of months. _current is the month on the
 * home page; the slots' texts and colours and the open edges are derived from it. After Start
 * subscribes, each settle away from home moves _current, redraws the slots and recentres, in that
 * order. The scroller has to be set before Start: without one Start returns before subscribing,
 * and a later SetScroll does not subscribe.
 */
#include "game/ui/scroll/QuenorScrollPagerDemo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ui/scroll/QuenorScroll.h"
#include "engine/core/TypeRegistry.h"

namespace {
// Splits the hue circle into six sectors and blends inside one. For h 0.137, s 0.55, v 0.95 the
// sector is 0.822, so i is 0, f is 0.822 and the result is about (0.95, 0.86, 0.43). The % 6
// brings h = 1 back to sector 0.
Engine::Color FromHsv(float h, float s, float v) {
    const float sector = h * 6.0f;
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}
}  // namespace

void QuenorScrollPagerDemo::SetScroll(QuenorScroll* scroll) {
    _scroll = scroll;
    // The raw pointer does not tell when the scroller is destroyed; the weak handle does, and
    // Start and OnDestroy check it before using the pointer.
    _scrollHandle = scroll ? scroll->WeakHandle() : std::weak_ptr<Engine::Component>();
}

Engine::Color QuenorScrollPagerDemo::MonthColor(int month) {
    const float x = static_cast<float>(month) * 0.137f;
    // Subtracting the floor keeps the hue positive for negative months: month -1 gives -0.137 + 1
    // = 0.863.
    const float h = Engine::Mathf::Clamp01(x - std::floor(x));
    return FromHsv(h, 0.55f, 0.95f);
}

void QuenorScrollPagerDemo::Start() {
    _current = 0;
    if (!_scroll || _scrollHandle.expired()) return;
    // The id is kept so that OnDestroy can remove the lambda, which captures this and must not be
    // called after the component is gone.
    _listener = _scroll->onPageSettled().AddListener([this](int page) { OnPageSettled(page); });
    RefreshSlots();
    ApplyEdges();
    _scroll->SetPageInstant(_scroll->HomePage());
}

void QuenorScrollPagerDemo::OnDestroy() {
    if (_scroll && !_scrollHandle.expired() && _listener) _scroll->onPageSettled().RemoveListener(_listener);
    _listener = 0;
}

void QuenorScrollPagerDemo::RefreshSlots() {
    if (_slotLabels.empty() || !_scroll) return;
    const int home = _scroll->HomePage();
    for (std::size_t i = 0; i < _slotLabels.size(); ++i) {
        // With home 1 and _current 3, slots 0, 1 and 2 show months 2, 3 and 4.
        const int month = static_cast<int>(i) + _current - home;
        const bool valid = _minMonth <= month && month <= _maxMonth;
        if (auto* label = _slotLabels[i]) label->SetText(valid ? "M " + std::to_string(month) : "\u2014");
        if (i < _slotBackgrounds.size() && _slotBackgrounds[i])
            _slotBackgrounds[i]->SetColor(valid ? MonthColor(month) : Engine::Color(0.25f, 0.25f, 0.25f, 1));
    }
}

void QuenorScrollPagerDemo::ApplyEdges() {
    // At the last month the second flag is false, at the first month the first one is; with
    // _minMonth equal to _maxMonth both are.
    _scroll->SetPageEdges(_minMonth < _current, _current < _maxMonth);
}

void QuenorScrollPagerDemo::OnPageSettled(int page) {
    if (!_scroll) return;
    const int home = _scroll->HomePage();
    // Settling back on the home page changes no month. It also ends the handler at once if the
    // recentring below reports a settle itself.
    if (page == home) return;
    // With home 1, month 5 and page 2 this gives 6. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    _current = std::clamp(page + _current - home, _minMonth, std::max(_minMonth, _maxMonth));
    RefreshSlots();
    ApplyEdges();
    // The slots now show the shifted months, so recentring shows no jump.
    _scroll->SetPageInstant(home);
    Engine::Debug::Log("[PagerDemo] settled page " + std::to_string(page) + " (delta " + std::to_string(page - home) +
                       ") -> month " + std::to_string(_current));
}

// Type descriptions of QuenorScrollPagerDemo.h.
LEXORA_TYPE(QuenorScrollPagerDemo, "QuenorScrollPagerDemo") { t.Module("Game").Base<Engine::Component>(); }
