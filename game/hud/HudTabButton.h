// A tab of the HUD's strip and the panel it opens.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine
class BaseButtonView;
class InteractionManager;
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
    BaseButtonView* button = nullptr;
    Engine::Image* background = nullptr;
    Engine::Image* icon = nullptr;     // a one-colour icon inked like the label
    QuenorTMP* label = nullptr;
    HudTabPanelContent* content = nullptr;
    bool isGameplayTab = false;
    Engine::Color selectedColor;
    Engine::Color restingColor;
    // The click becomes `onClick`; the button answers the HUD's input block of `interactionManager`.
    void InitializeButton(InteractionManager* interactionManager, std::function<void()> onClick);
    void SetSelected(bool isSelected);
};

LEXORA_DECLARE_TYPE(HudTabPanelContent);
LEXORA_DECLARE_TYPE(HudTabButton);
