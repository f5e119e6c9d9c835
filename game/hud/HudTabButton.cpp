#include "game/hud/HudTabButton.h"

#include <utility>

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/hud/HudLooks.h"
#include "game/ui/text/QuenorTMP.h"

void HudTabPanelContent::SetActive(bool value) { GameObject()->SetActive(value); }

void HudTabButton::InitializeButton(std::function<void()> onClick) {
    if (!button) return;
    button->ButtonClickEvent.Clear();
    if (onClick) button->ButtonClickEvent += [onClick = std::move(onClick)] { onClick(); };
}

void HudTabButton::SetSelected(bool isSelected) {
    if (background) background->SetColor(isSelected ? selectedColor : restingColor);
    const Engine::Color ink = isSelected && selectedColor.r > 0.8f ? HudLooks::Ink() : HudLooks::IvoryInk();
    if (icon) icon->SetColor(ink);
    if (label) label->SetColor(ink);
}
