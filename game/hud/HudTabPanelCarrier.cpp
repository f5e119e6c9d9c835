/*
 * Runs a tab switch as a list of timed tracks on one clock. AnimatePanelSelected captures the
 * current colours, alphas, sizes and radii and queues tracks toward the new tab's state; Update
 * advances the clock, applies the tracks that are due, rewrites the connector shape and last runs
 * the completions. SetPanelSelectedImmediate writes its end state directly, without tracks.
 * Initialize must come first, because it supplies the four tab buttons, which are dereferenced
 * without a null check.
 */
#include "game/hud/HudTabPanelCarrier.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/HudTabButton.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFComposite.h"
#include "engine/core/TypeRegistry.h"

namespace {

float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float InQuad(float t) { return t * t; }
float OutQuart(float t) { return 1 - std::pow(1 - t, 4.0f); }
// The formula alone would stop at about 0.999 for t = 1, so the end is returned exactly; InExpo
// does the same for its start.
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
    return Engine::Color(Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t));
}

}  // namespace

void HudTabPanelCarrier::Initialize(int gameMode, int currentTab, std::array<HudTabButton*, 4> allTabButtons) {
    _allTabButtons = allTabButtons;
    // -1 makes the selection below count as a change even for the tab shown before. The target
    // size is set ahead of it because the selection copies that size to the body.
    _currentTab = -1;
    SetHudTargetSize(gameMode);
    SetPanelSelectedImmediate(currentTab);
}

void HudTabPanelCarrier::SetHudTargetSize(int gameMode) {
    if (gameMode == 0) gameplayState.ContentHolderTarget = {201, 64};
    else if (gameMode == 1) gameplayState.ContentHolderTarget = {335, 38};
    else throw std::out_of_range("gameMode");
}

// The index is used unchecked, so -1, the value before a first selection, must be filtered out by
// the caller.
bool HudTabPanelCarrier::IsGameplay(int tab) const { return _allTabButtons[static_cast<std::size_t>(tab)]->isGameplayTab; }
// PlaceConnector gives this x unchanged to the connector, so tabs and connector need the same
// horizontal origin.
float HudTabPanelCarrier::TabX(int tab) const {
    return Engine::RectTransform::Of(_allTabButtons[static_cast<std::size_t>(tab)]->GameObject())->AnchoredPosition().x;
}
Engine::Vector2 HudTabPanelCarrier::TabSize(int tab) const {
    return Engine::RectTransform::Of(_allTabButtons[static_cast<std::size_t>(tab)]->GameObject())->SizeDelta();
}

void HudTabPanelCarrier::SetShapeColor(Engine::Color color) {
    if (compositeRenderer) compositeRenderer->SetColor(color);
}
Engine::Color HudTabPanelCarrier::ShapeColor() const { return compositeRenderer ? compositeRenderer->Color() : Engine::Color(); }

// Both rects hang from the carrier's top centre: their edges are their x ± half width.
void HudTabPanelCarrier::ApplyConnectorShape() {
    if (connectorBox)
        connectorBox->SetCornerRadius(CornerData<float>(_connectorRadii[0], _connectorRadii[1], _connectorRadii[2], _connectorRadii[3]));
    if (!connector || !contentHolder) return;
    const float cx = connector->AnchoredPosition().x, cw = connector->SizeDelta().x / 2;
    const float bx = contentHolder->AnchoredPosition().x, bw = contentHolder->SizeDelta().x / 2;
    // Example with a cap of 24: a connector at x -100, 120 wide, has its left edge at -160, and a
    // body at 0, 520 wide, starts at -260. The distance of 100 is capped to 24. Flush edges give
    // 0, so that side gets no visible smoothing.
    const float left = std::min(std::abs((cx - cw) - (bx - bw)), _maxConnectionRadius);
    const float right = std::min(std::abs((cx + cw) - (bx + bw)), _maxConnectionRadius);
    _smoothRadii = {left, right, left, right};
    const float floor = 0.001f;   // a zero radius makes the union hard-edged
    if (connectorElement)
        connectorElement->SetSmoothRadius(CornerData<float>(std::max(left, floor), std::max(right, floor), std::max(left, floor), std::max(right, floor)));
}

void HudTabPanelCarrier::PlaceConnector(int tab, Engine::Vector2 size) {
    if (!connector) return;
    connector->SetSizeDelta(size);
    connector->SetAnchoredPosition({TabX(tab), connector->AnchoredPosition().y});
}

// Pending completions are dropped, not run, and values stay where the last frame left them, so a
// new switch can start from there. The clock restarts because delays count from the start of a
// switch.
void HudTabPanelCarrier::Kill() {
    _tracks.clear();
    _callbacks.clear();
    _time = 0;
}

// The duration must be above zero, as Update divides by it. The setter runs in each step once the
// delay has passed, the completion once at the end.
void HudTabPanelCarrier::Insert(float delay, float duration, float (*ease)(float), std::function<void(float)> set, std::function<void()> done) {
    _tracks.push_back({delay, duration, ease, std::move(set), std::move(done)});
}

void HudTabPanelCarrier::SetGameplayTargetWidth(float width) {
    gameplayState.ContentHolderTarget.x = width;
    // A running switch writes the body size each frame and would overwrite a width set here, so it
    // is applied only at rest.
    if (contentHolder && _currentTab >= 0 && IsGameplay(_currentTab) && !Animating())
        contentHolder->SetSizeDelta({width, contentHolder->SizeDelta().y});
}

void HudTabPanelCarrier::SetPanelSelectedImmediate(int tab) {
    // Returning before Kill lets a running switch to this same tab play on instead of being cut
    // short.
    if (tab == _currentTab || tab < 0 || tab > 3) return;
    Kill();
    _currentTab = tab;
    const bool gameplay = IsGameplay(tab);
    const TabStateParameters& state = gameplay ? gameplayState : hudState;
    for (Engine::CanvasGroup* g : _gameplayCanvasGroups) {
        g->SetBlocksRaycasts(gameplay);
        g->SetInteractable(gameplay);
        g->SetAlpha(gameplay ? 1.0f : 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        HudTabButton* b = _allTabButtons[static_cast<std::size_t>(i)];
        const bool selected = i == tab;
        b->SetSelected(selected);
        // Written after SetSelected, so defaultTabColor wins over the tab's own restingColor on
        // the background.
        if (b->background) b->background->SetColor(selected ? b->selectedColor : defaultTabColor);
        if (b->content) {
            b->content->SetActive(selected);
            if (b->content->canvasGroup) b->content->canvasGroup->SetAlpha(selected ? 1.0f : 0.0f);
        }
    }
    HudTabButton* b = _allTabButtons[static_cast<std::size_t>(tab)];
    if (contentHolder) contentHolder->SetSizeDelta(state.ContentHolderTarget);
    SetShapeColor(b->selectedColor);
    // On the gameplay tab the connector has the tab's size and four round corners; on a panel tab
    // it is 100 high and its bottom corners are square.
    _connectorRadii = gameplay ? std::array<float, 4>{tabCornerRadius, tabCornerRadius, tabCornerRadius, tabCornerRadius}
                               : std::array<float, 4>{tabCornerRadius, tabCornerRadius, 0, 0};
    PlaceConnector(tab, gameplay ? TabSize(tab) : Engine::Vector2(TabSize(tab).x, 100));
    _maxConnectionRadius = state.ConnectorConnectionRadius;
    // Reads the sizes, positions, radii and cap written above, so it has to come after them.
    ApplyConnectorShape();
    _lastSwitch = Switch::None;
}

void HudTabPanelCarrier::AnimatePanelSelected(int tab) {
    if (tab == _currentTab || tab < 0 || tab > 3) return;
    // Kept before _currentTab is overwritten: it decides the kind of switch and where a retracting
    // connector stands.
    const int previous = _currentTab;
    const bool wasGameplay = previous >= 0 && IsGameplay(previous);
    _currentTab = tab;
    Kill();
    const bool gameplay = IsGameplay(tab);
    const TabStateParameters& state = gameplay ? gameplayState : hudState;
    HudTabButton* newTab = _allTabButtons[static_cast<std::size_t>(tab)];

    for (Engine::CanvasGroup* g : _gameplayCanvasGroups) {
        // Input changes over at once while the alpha takes 0.3 seconds, so a group fading out no
        // longer takes clicks.
        g->SetBlocksRaycasts(gameplay);
        g->SetInteractable(gameplay);
        const float from = g->Alpha();
        Insert(0, 0.3f, gameplay ? InQuad : OutQuad, [g, from, gameplay](float t) { g->SetAlpha(Lerp(from, gameplay ? 1.0f : 0.0f, t)); });
    }
    if (newTab->content) newTab->content->SetActive(true);
    const Engine::Color bodyFrom = ShapeColor();
    Insert(0, 0.1f, OutQuad, [this, bodyFrom, to = newTab->selectedColor](float t) { SetShapeColor(Lerp(bodyFrom, to, t)); });
    for (int i = 0; i < 4; ++i) {
        HudTabButton* b = _allTabButtons[static_cast<std::size_t>(i)];
        const bool selected = i == tab;
        b->SetSelected(selected);
        if (b->background) {
            const Engine::Color from = b->background->Color(), to = selected ? b->selectedColor : defaultTabColor;
            Insert(0, 0.1f, OutQuad, [bg = b->background, from, to](float t) { bg->SetColor(Lerp(from, to, t)); });
        }
        HudTabPanelContent* content = b->content;
        if (!content || !content->canvasGroup) continue;
        Engine::CanvasGroup* group = content->canvasGroup;
        const float from = group->Alpha();
        // The new content waits for the old one: the old fades out from 0 to 0.15 seconds, the new
        // fades in from 0.15 to 0.3.
        if (selected) Insert(0.15f, 0.15f, InQuad, [group, from](float t) { group->SetAlpha(Lerp(from, 1.0f, t)); });
        else
            Insert(0, 0.15f, OutQuad, [group, from](float t) { group->SetAlpha(Lerp(from, 0.0f, t)); },
                   [this, content, i] {
                       // Update has already moved this callback out of _tracks when it runs, so
                       // Kill can no longer stop it; if an earlier completion of the same step
                       // selected this tab, the check keeps its content active.
                       if (i != _currentTab) content->SetActive(false);
                   });
    }

    const Engine::Vector2 bodyFromSize = contentHolder ? contentHolder->SizeDelta() : Engine::Vector2();
    const auto bodyTo = [this, bodyFromSize, to = state.ContentHolderTarget](float t) {
        if (contentHolder) contentHolder->SetSizeDelta(Lerp(bodyFromSize, to, t));
    };
    const std::array<float, 4> radiiFrom = _connectorRadii;
    // Builds a setter for a given target. The start radii are captured once, so each frame blends
    // from the same values instead of compounding.
    const auto radiiTo = [this, radiiFrom](std::array<float, 4> to) {
        return [this, radiiFrom, to](float t) {
            for (std::size_t k = 0; k < 4; ++k) _connectorRadii[k] = Lerp(radiiFrom[k], to[k], std::clamp(t, 0.0f, 1.0f));
        };
    };
    const float capFrom = _maxConnectionRadius;
    const auto capTo = [this, capFrom](float to) { return [this, capFrom, to](float t) { _maxConnectionRadius = Lerp(capFrom, to, t); }; };
    const std::array<float, 4> tabRadii{tabCornerRadius, tabCornerRadius, tabCornerRadius, tabCornerRadius};
    const std::array<float, 4> reached{tabCornerRadius, tabCornerRadius, 0, 0};

    if (wasGameplay == gameplay) {
        _lastSwitch = Switch::Slide;
        if (!gameplay && connector) {
            const Engine::Vector2 sizeFrom = connector->SizeDelta(), sizeTo(TabSize(tab).x, 100);
            const float xFrom = connector->AnchoredPosition().x, xTo = TabX(tab);
            Insert(0, 0.4f, OutExpo, [this, sizeFrom, sizeTo, xFrom, xTo](float t) {
                connector->SetSizeDelta(Lerp(sizeFrom, sizeTo, t));
                connector->SetAnchoredPosition({Lerp(xFrom, xTo, t), connector->AnchoredPosition().y});
            });
        }
        Insert(0, 0.4f, OutQuad, bodyTo);
    } else if (gameplay) {
        _lastSwitch = Switch::Retract;
        if (connector) {
            // The connector shrinks into the tab being left, not the one being opened, so it is
            // pinned to the old tab's x for the whole retraction.
            connector->SetAnchoredPosition({TabX(previous), connector->AnchoredPosition().y});
            const Engine::Vector2 sizeFrom = connector->SizeDelta(), sizeTo = TabSize(previous);
            Insert(0, 0.4f, OutQuart, [this, sizeFrom, sizeTo](float t) { connector->SetSizeDelta(Lerp(sizeFrom, sizeTo, t)); });
        }
        Insert(0, 0.4f, OutQuad, bodyTo);
        Insert(0, 0.4f, OutQuart, radiiTo(tabRadii));
        Insert(0, 0.2f, OutQuad, capTo(gameplayState.ConnectorConnectionRadius));
        // Due just as the size track ends. Update runs it after that track's last write, so the
        // gameplay tab's size and place are what remain.
        _callbacks.emplace_back(0.4f, [this, tab] { PlaceConnector(tab, TabSize(tab)); });
    } else {
        _lastSwitch = Switch::Reach;
        // The connector starts with the new tab's own rounding, place and size, whatever an
        // interrupted switch left behind, and grows to a height of 100 from there.
        _connectorRadii = tabRadii;
        ApplyConnectorShape();
        PlaceConnector(tab, TabSize(tab));
        const Engine::Vector2 sizeFrom = TabSize(tab), sizeTo(TabSize(tab).x, 100);
        Insert(0, 0.4f, OutExpo, bodyTo);
        // InExpo keeps the corners round until late: halfway, at 0.2 seconds, it gives 2^-5, about
        // 0.03, so a radius of 32 is still 31, while OutExpo already has the body 97 percent of
        // the way.
        Insert(0, 0.4f, InExpo, [this, reached, tabRadii](float t) {
            for (std::size_t k = 0; k < 4; ++k) _connectorRadii[k] = Lerp(tabRadii[k], reached[k], t);
        });
        Insert(0, 0.4f, OutQuad, [this, sizeFrom, sizeTo](float t) {
            if (connector) connector->SetSizeDelta(Lerp(sizeFrom, sizeTo, t));
        });
        Insert(0, 0.4f, OutExpo, capTo(hudState.ConnectorConnectionRadius));
    }
}

void HudTabPanelCarrier::Update() {
    // At rest no frame is requested; during a switch each step asks for another.
    if (!Animating()) return;
    Engine::FrameLoop::Instance().RequestFrame();
    _time += Engine::Time::DeltaTime();
    // Tracks may finish in this step; their completions run after the whole step is applied.
    std::vector<std::function<void()>> finished;
    for (auto it = _tracks.begin(); it != _tracks.end();) {
        // With delay and duration 0.15 at time 0.225, local is 0.5 and InQuad makes it 0.25. A
        // long frame is clamped to 1, so the final value is still written before the track is
        // removed.
        const float local = std::clamp((_time - it->delay) / it->duration, 0.0f, 1.0f);
        if (_time >= it->delay) it->set(it->ease(local));
        if (local >= 1) {
            if (it->done) finished.push_back(std::move(it->done));
            it = _tracks.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _callbacks.begin(); it != _callbacks.end();) {
        if (_time >= it->first) {
            finished.push_back(std::move(it->second));
            it = _callbacks.erase(it);
        } else {
            ++it;
        }
    }
    // Every frame of a switch writes the connector's shape and re-clamps its smoothing.
    ApplyConnectorShape();
    // Outside the loops above, a completion that changes _tracks or _callbacks cannot invalidate
    // an iterator in use.
    for (auto& f : finished) f();
}

// Type descriptions of HudTabPanelCarrier.h.
LEXORA_TYPE(HudTabPanelCarrier, "HudTabPanelCarrier") { t.Base<Engine::Component>(); }
