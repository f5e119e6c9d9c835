// A tab of the HUD's strip and the panel it opens.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine
namespace Quenor::Kelvar {
class Button;
}
class QuenorTMP;

// One tab's panel: shown while the tab is current.
class HudTabPanelContent : public Engine::Component {
public:
    Engine::RectTransform* rect = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    void SetActive(bool value);
};

class HudTabButton : public Engine::Component {
public:
    Quenor::Kelvar::Button* button = nullptr;
    Engine::Image* background = nullptr;
    Engine::Image* icon = nullptr;     // a one-colour icon inked like the label
    QuenorTMP* label = nullptr;
    HudTabPanelContent* content = nullptr;
    bool isGameplayTab = false;
    Engine::Color selectedColor;
    Engine::Color restingColor;
    void InitializeButton(std::function<void()> onClick);
    void SetSelected(bool isSelected);
};

LEXORA_TYPE(HudTabPanelContent, "HudTabPanelContent") { t.Base<Engine::Component>(); }
LEXORA_TYPE(HudTabButton, "HudTabButton") { t.Base<Engine::Component>(); }
