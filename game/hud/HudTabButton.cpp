/*
 * Wires a tab's click through HudLooks::Bind, registers its button in the HUD click category and
 * recolours the tab for its selected state. Background, icon and label are optional, and without a
 * button the wiring is skipped.
 */
#include "game/hud/HudTabButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/hud/HudLooks.h"
#include "game/core/services/InteractionManager.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "engine/core/TypeRegistry.h"

void HudTabPanelContent::SetActive(bool value) { GameObject()->SetActive(value); }

void HudTabButton::InitializeButton(InteractionManager* interactionManager, std::function<void()> onClick) {
    if (!button) return;
    HudLooks::Bind(button, std::move(onClick));
    if (interactionManager) interactionManager->RegisterClickable(button, ClickCategory::HUD);
}

void HudTabButton::SetSelected(bool isSelected) {
    if (background) background->SetColor(isSelected ? selectedColor : restingColor);
    // Dark ink goes only on a light selected colour, judged by red alone: red 0.85 gives Ink, 0.18
    // gives IvoryInk.
    const Engine::Color ink = isSelected && selectedColor.r > 0.8f ? HudLooks::Ink() : HudLooks::IvoryInk();
    if (icon) icon->SetColor(ink);
    if (label) label->SetColor(ink);
}

// Type descriptions of HudTabButton.h.
LEXORA_TYPE(HudTabPanelContent, "HudTabPanelContent") { t.Base<Engine::Component>(); }
LEXORA_TYPE(HudTabButton, "HudTabButton") { t.Base<Engine::Component>(); }
