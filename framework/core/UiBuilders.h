// Small builders the framework's own screens are made of: a child rect, a sliced panel in a colour
// and a text in a size and colour.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quenor::Ostrel::UiBuilders {

inline Engine::RectTransform* Child(const char* name, Engine::GameObject* parent) {
    return Engine::RectTransform::Ensure(Engine::GameObject::Create(name, parent));
}

inline Engine::Image* Panel(Engine::GameObject* go, Engine::Color color, float ppu = 1.6f) {
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprites::Get("panel_frame"));
    image->SetType(Engine::Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(ppu);
    image->SetColor(color);
    return image;
}

inline Engine::Text* Words(Engine::GameObject* go, float size, Engine::Color color,
                           Engine::HorizontalAlignment h = Engine::HorizontalAlignment::Left,
                           Engine::VerticalAlignment v = Engine::VerticalAlignment::Middle) {
    auto* text = go->AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(h, v);
    text->SetEnableWordWrapping(true);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace Quenor::Ostrel::UiBuilders
