// Small builders the framework's own screens are made of: a child rect, a sliced panel in a colour,
// a text in a size and colour, a rect placed on an anchor and a centred label of a localised key.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Localization.h"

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

// A colour from 0xRRGGBB.
inline Engine::Color Hex(unsigned rgb, float a = 1) {
    return Engine::Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}

// `size` units centred on `anchor` of the parent, offset by `position`.
inline Engine::RectTransform* Placed(Engine::RectTransform* r, Engine::Vector2 size, Engine::Vector2 position,
                                     Engine::Vector2 anchor = {0.5f, 0.5f}) {
    r->SetAnchors(anchor, anchor);
    r->SetPivot(Engine::Vector2(0.5f, 0.5f));
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// A centred, wrapping label of the text under `key`.
inline Engine::Text* Label(Engine::GameObject* parent, const char* name, Engine::Vector2 size, Engine::Vector2 at, float fontSize,
                           Engine::Color color, const char* key) {
    auto* text = Words(Placed(Child(name, parent), size, at)->GameObject(), fontSize, color, Engine::HorizontalAlignment::Center,
                       Engine::VerticalAlignment::Middle);
    text->SetText(Localization::GetText(key));
    return text;
}

}  // namespace Quenor::Ostrel::UiBuilders
