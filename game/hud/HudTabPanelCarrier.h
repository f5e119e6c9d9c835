// The shape behind the HUD's tabs: a body that grows from the level tab into the open panel and a
// connector that joins the selected tab to it. Switching tabs morphs both (reach, retract, slide),
// recolours the tabs, fades the tab contents and the gameplay canvas groups.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine
class HudTabButton;
class SDFBox;
class SDFCompositeElement;
class SDFCompositeRenderer;

class HudTabPanelCarrier : public Engine::Component {
public:
    struct TabStateParameters {
        Engine::Vector2 ContentHolderTarget;
        float ConnectorConnectionRadius = 0;
    };
    enum class Switch { None, Slide, Retract, Reach };

    // One soft shape: the body and the connector blended by a smooth union.
    SDFCompositeRenderer* compositeRenderer = nullptr;
    Engine::RectTransform* contentHolder = nullptr;   // the body's rect
    SDFCompositeElement* contentHolderElement = nullptr;
    Engine::RectTransform* connector = nullptr;
    SDFCompositeElement* connectorElement = nullptr;
    SDFBox* connectorBox = nullptr;
    Engine::Color defaultTabColor;
    TabStateParameters gameplayState{{201, 64}, 0}, hudState{{520, 640}, 24};
    float tabCornerRadius = 32;

    // gameMode: 0 normal, 1 daily puzzle; any other throws std::out_of_range ("gameMode").
    void Initialize(int gameMode, int currentTab, std::array<HudTabButton*, 4> allTabButtons);
    void SetHudTargetSize(int gameMode);
    // The body's width on the gameplay tab (the points pill), applied at once while it rests there.
    void SetGameplayTargetWidth(float width);
    void SetEffectedCanvasGroups(std::vector<Engine::CanvasGroup*> groups) { _gameplayCanvasGroups = std::move(groups); }
    void SetPanelSelectedImmediate(int tab);
    void AnimatePanelSelected(int tab);

    int CurrentTab() const { return _currentTab; }
    Switch LastSwitch() const { return _lastSwitch; }
    bool Animating() const { return !_tracks.empty() || !_callbacks.empty(); }
    float MaxConnectionRadius() const { return _maxConnectionRadius; }
    // The connector's corner radii: top-left, top-right, bottom-left, bottom-right.
    const std::array<float, 4>& ConnectorRadii() const { return _connectorRadii; }
    // The connector's smoothing radii (same order), each capped by the edge distance on its side.
    const std::array<float, 4>& SmoothRadii() const { return _smoothRadii; }
    void Update() override;

private:
    struct Track {
        float delay, duration;
        float (*ease)(float);
        std::function<void(float)> set;   // gets the eased 0..1 progress
        std::function<void()> done;
    };
    void Kill();
    void Insert(float delay, float duration, float (*ease)(float), std::function<void(float)> set, std::function<void()> done = nullptr);
    void PlaceConnector(int tab, Engine::Vector2 size);
    float TabX(int tab) const;
    Engine::Vector2 TabSize(int tab) const;
    bool IsGameplay(int tab) const;
    void SetShapeColor(Engine::Color color);
    Engine::Color ShapeColor() const;
    // Writes the radii into the connector's box and clamps the smoothing to the edge distances.
    void ApplyConnectorShape();

    std::array<HudTabButton*, 4> _allTabButtons{};
    int _currentTab = -1;
    float _maxConnectionRadius = 0;
    std::array<float, 4> _connectorRadii{};
    std::array<float, 4> _smoothRadii{};
    std::vector<Engine::CanvasGroup*> _gameplayCanvasGroups;
    std::vector<Track> _tracks;
    std::vector<std::pair<float, std::function<void()>>> _callbacks;
    float _time = 0;
    Switch _lastSwitch = Switch::None;
};

LEXORA_DECLARE_TYPE(HudTabPanelCarrier);
