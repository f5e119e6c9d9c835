#include "app/ArtGallery.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Lexora::App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

constexpr Color Ivory(0xF6 / 255.0f, 0xF1 / 255.0f, 0xE7 / 255.0f);
constexpr Color Ink(0x2B / 255.0f, 0x2B / 255.0f, 0x2B / 255.0f);
constexpr Color Midnight(0x1E / 255.0f, 0x2A / 255.0f, 0x3A / 255.0f);
constexpr Color InkOnDark(0xF6 / 255.0f, 0xF1 / 255.0f, 0xE7 / 255.0f);

// Font slots of the face map: sans, serif titles, condensed captions.
constexpr int SansSlot = 0, SerifSlot = 3, CaptionSlot = 5;

Engine::RectTransform* Place(GameObject* go, Vector2 bottomLeft, Vector2 size) {
    auto* rt = Engine::RectTransform::Ensure(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(bottomLeft);
    return rt;
}

Engine::Image* SpriteImage(const std::string& name, GameObject* parent, Vector2 bottomLeft, Vector2 size,
                           std::shared_ptr<Engine::Sprite> sprite) {
    auto* go = GameObject::Create(name, parent);
    Place(go, bottomLeft, size);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    if (image->GetSprite() && image->GetSprite()->border.x > 0) image->SetType(Engine::Image::Type::Sliced);
    return image;
}

Engine::Text* Label(const std::string& text, GameObject* parent, Vector2 bottomLeft, Vector2 size, float fontSize,
                    int slot, Color color) {
    auto* go = GameObject::Create("Label " + text, parent);
    Place(go, bottomLeft, size);
    auto* t = go->AddComponent<Engine::Text>();
    t->SetFontSlot(slot);
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    return t;
}

}  // namespace

GameObject* BuildArtGallery() {
    auto* root = GameObject::Create("ArtGalleryCanvas");
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);

    auto* background = GameObject::Create("Background", root);
    auto* bg = Engine::RectTransform::Ensure(background);
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSizeDelta({0, 0});
    background->AddComponent<Engine::Image>()->SetColor(Ivory);

    Label("Lexora", root, {0, 1760}, {1080, 120}, 88, SerifSlot, Ink);

    // Icons and badges: five to a row, 200 units a cell, each named under it.
    const auto icons = Engine::Sprites::Names("ui");
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const float x = 40 + static_cast<float>(i % 5) * 200, y = 1520 - static_cast<float>(i / 5) * 200;
        if (icons[i].rfind("shine_", 0) == 0) {
            // The shine is a light sweep: shown over midnight, as over a dark board.
            auto* tile = GameObject::Create("Backdrop " + icons[i], root);
            Place(tile, {x + 36, y + 56}, {128, 128});
            tile->AddComponent<Engine::Image>()->SetColor(Midnight);
        }
        SpriteImage(icons[i], root, {x + 36, y + 56}, {128, 128}, Engine::Sprites::Get(icons[i]));
        Label(icons[i], root, {x, y + 12}, {200, 40}, 22, CaptionSlot, Ink);
    }

    // The frames, stretched as screens use them.
    SpriteImage("panel_frame", root, {40, 360}, {1000, 300}, Engine::Sprites::Get("panel_frame"));
    Label("Panel", root, {40, 360}, {1000, 300}, 56, SerifSlot, Ink);
    SpriteImage("button_frame", root, {80, 200}, {440, 130}, Engine::Sprites::Get("button_frame"));
    Label("Play", root, {80, 200}, {440, 130}, 56, SansSlot, Ink)->SetFontSlot(2);
    SpriteImage("button_frame_secondary", root, {560, 200}, {440, 130}, Engine::Sprites::Get("button_frame_secondary"));
    Label("Museum", root, {560, 200}, {440, 130}, 48, 2, InkOnDark);
    SpriteImage("tooltip_frame", root, {40, 40}, {560, 120}, Engine::Sprites::Get("tooltip_frame"));
    Label("Tooltip", root, {40, 40}, {560, 120}, 40, SansSlot, InkOnDark);
    SpriteImage("button_frame_pressed", root, {640, 40}, {240, 120}, Engine::Sprites::Get("button_frame_pressed"));
    SpriteImage("placeholder", root, {920, 40}, {120, 120}, Engine::Sprites::Placeholder());
    return root;
}

}  // namespace Lexora::App
