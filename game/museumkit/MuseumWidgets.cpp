/*
 * Drives a row of page dots and a separate ring that fills. The dots keep elements apart from
 * places: places are fixed spots with a size each, and in a long list an offset slides the
 * elements across them, hiding those that fall outside. Initialize lays out the places, builds the
 * dots and selects through SetElement, which moves everything at once; AnimateToElement changes
 * the selection by tween and shifts the offset only when needed.
 */
#include "game/museumkit/MuseumWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/TypeRegistry.h"

using Engine::Vector2;
using Engine::Vector3;

// ---- page dots ----

void NavigationDotsHolder::UpdatePlacementLogic(int n) {
    // With dotsCount 7 and edgeCount 2, ten elements scroll over 7 places: positions run from -3
    // to 3 and sizeCurve is asked for 0, 0.5, 1, 1, 1, 0.5 and 0. Four elements do not scroll and
    // sit at -1.5, -0.5, 0.5 and 1.5 with size 1.
    _hasScroll = n >= dotsCount - edgeCount;
    const int m = _hasScroll ? dotsCount : n;
    _placementData.assign(static_cast<std::size_t>(std::max(m, 0)), {});
    for (int i = 0; i < m; ++i) {
        auto& place = _placementData[static_cast<std::size_t>(i)];
        place.PositionTimeX = static_cast<float>(i) - static_cast<float>(m - 1) / 2;
        place.Size = _hasScroll && edgeCount > 0
                         ? sizeCurve(static_cast<float>(std::min({i, m - 1 - i, edgeCount})) / static_cast<float>(edgeCount))
                         : 1.0f;
    }
}

void NavigationDotsHolder::GetPlacementParameters(Vector2& centre, float& spacing) const {
    const Engine::Rect r = selfRectTransform ? selfRectTransform->GetRect() : Engine::Rect();
    // Seven places over a width of 120 stand 20 apart; the max avoids a division by zero when
    // dotsCount is 1.
    spacing = r.width / static_cast<float>(std::max(dotsCount - 1, 1));
    centre = r.Center();
}

Vector2 NavigationDotsHolder::Position(int place) const {
    Vector2 centre;
    float spacing = 0;
    GetPlacementParameters(centre, spacing);
    const int m = static_cast<int>(_placementData.size());
    if (m == 0) return centre;
    const auto& p = _placementData[static_cast<std::size_t>(std::clamp(place, 0, m - 1))];
    return {centre.x + p.PositionTimeX * spacing, centre.y};
}

void NavigationDotsHolder::Initialize(int elementsCount, int selectedElementIndex) {
    _elementsCount = elementsCount;
    UpdatePlacementLogic(elementsCount);
    for (NavigationDot* dot : _dots)
        if (dot) Engine::Destroy(dot->GameObject());
    _dots.clear();
    for (int i = 0; i < elementsCount && dotTemplate; ++i) {
        NavigationDot* dot = Engine::Templates::Instantiate(dotTemplate, GameObject());
        if (!dot) continue;
        if (dot->RectTransform()) dot->RectTransform()->SetAnchoredPosition({0, 0});
        _dots.push_back(dot);
    }
    // This and the flag below come before SetElement, because Accepts refuses any index until
    // initialized and refuses the one already selected.
    _selectedIndex = -1;
    _initialized = true;
    SetElement(selectedElementIndex);
}

bool NavigationDotsHolder::Accepts(int index) const {
    return _initialized && index >= 0 && index < _elementsCount && index != _selectedIndex;
}

int NavigationDotsHolder::ClampedOffset(int index) const {
    // With 7 places, edgeCount 2 and ten elements, the offset lies between -5 and 2. Element 5
    // gets -2 and sits in the middle, at place 3; element 0 would want 3 but gets 2, so it rests
    // at place 2, clear of the edge.
    const int value = dotsCount / 2 - index;
    const int lo = dotsCount - _elementsCount - edgeCount, hi = edgeCount;
    // std::clamp is undefined when lo exceeds hi, so that case is settled by hand.
    if (lo > hi) return value < lo ? lo : hi;
    return std::clamp(value, lo, hi);
}

int NavigationDotsHolder::PlaceOf(int i, bool& shown) const {
    if (!_hasScroll) {
        shown = true;
        return i;
    }
    const int p = i + _offsetToPlacement;
    shown = p >= 0 && p < static_cast<int>(_placementData.size());
    return p;
}

void NavigationDotsHolder::SetElement(int index) {
    if (!Accepts(index)) return;
    if (_hasScroll) _offsetToPlacement = ClampedOffset(index);
    const int m = static_cast<int>(_placementData.size());
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i) {
        NavigationDot* dot = _dots[static_cast<std::size_t>(i)];
        bool shown = true;
        const int place = PlaceOf(i, shown);
        const float size = shown && m > 0 ? _placementData[static_cast<std::size_t>(std::clamp(place, 0, m - 1))].Size : 0.0f;
        dot->GameObject()->SetActive(shown);
        if (dot->Graphic()) dot->Graphic()->SetColor(GetElementColor(i == index));
        if (dot->RectTransform()) {
            dot->RectTransform()->SetAnchoredPosition(Position(place));
            dot->RectTransform()->SetLocalScale({size, size, size});
        }
    }
    _selectedIndex = index;
}

void NavigationDotsHolder::AnimateToElement(int index) {
    if (!Accepts(index)) return;
    _pointAnimation.Kill();
    _pointAnimation = Engine::Tweens::Sequence();
    bool replace = false;
    // The window shifts only when the new dot would land on an edge place. With 7 places,
    // edgeCount 2 and offset -2, going from element 5 to 7 would reach place 5, so the offset
    // becomes -4 and 7 takes place 3, where 5 was. Going to 6 changes colours only.
    if (_hasScroll && (index + _offsetToPlacement < edgeCount || index + _offsetToPlacement >= dotsCount - edgeCount)) {
        _offsetToPlacement += _selectedIndex - index;
        replace = true;
    }
    const int m = static_cast<int>(_placementData.size());
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i) {
        NavigationDot* dot = _dots[static_cast<std::size_t>(i)];
        if (dot->Graphic()) _pointAnimation.Join(Engine::DOColor(*dot->Graphic(), GetElementColor(i == index), 0.08f));
        if (!replace || !dot->RectTransform()) continue;
        bool shown = true;
        const int place = PlaceOf(i, shown);
        Engine::RectTransform& rect = *dot->RectTransform();
        Engine::GameObject* go = dot->GameObject();
        if (!shown) {
            // Deactivated only after shrinking, so that the dot is seen to leave.
            _pointAnimation.Join(Engine::DOScale(rect, 0.0f, 0.2f).SetEase(Engine::Ease::InQuad).OnComplete([go] { go->SetActive(false); }));
            continue;
        }
        const float size = _placementData[static_cast<std::size_t>(std::clamp(place, 0, m - 1))].Size;
        const Vector2 to = Position(place);
        _pointAnimation.Join(Engine::DOAnchorPos(rect, to, 0.2f).SetEase(Engine::Ease::InOutQuad));
        _pointAnimation.Join(Engine::DOScale(rect, size, 0.2f).SetEase(Engine::Ease::InQuad).OnStart([go] { go->SetActive(true); }));
    }
    _pointAnimation.SetLink(GameObject());
    // Set now and not when the tween ends, since the next call works out its shift from it.
    _selectedIndex = index;
}

// ---- ring ----

Engine::Image* RadialFill::Image() {
    if (!_image) _image = GameObject()->GetComponent<Engine::Image>();
    return _image;
}

float RadialFill::GetWeightedValue(float value) const {
    if (value < 0.0001f) return 0;
    if (value > 0.9999f) return 1;
    // With clampAmount 0.1, a value of 0.01 fills 0.059 and 0.99 fills 0.941, so a started ring
    // never looks empty nor an unfinished one full.
    return clampAmount / 2 + Engine::Mathf::Clamp01(value) * (1 - clampAmount);
}

void RadialFill::SetFillAmount(float v) {
    fillAmount = Engine::Mathf::Clamp01(v);
    if (Engine::Image* image = Image()) image->SetFillAmount(GetWeightedValue(fillAmount));
}

// Type descriptions of MuseumWidgets.h.
LEXORA_TYPE(NavigationDot, "NavigationDot") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(NavigationDotsHolder, "NavigationDotsHolder") { t.Module("Game").Base<Engine::Component>(); }
LEXORA_TYPE(RadialFill, "RadialFill") { t.Module("Game").Base<Engine::Component>(); }
