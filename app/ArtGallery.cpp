/*
 * Lays out the sprites listed for "ui", then a few frames, on a fixed 1080 x 1920 plan measured
 * from the bottom left. BuildArtGallery makes the canvas and asks ArtGalleryCell for each icon's
 * cell, passing the full count every time because the row height depends on it. SpriteImage and
 * Label then turn cells and fixed rectangles into objects under the one root that is returned.
 */
#include "app/ArtGallery.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectPlacement.h"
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

Engine::Image* SpriteImage(const std::string& name, GameObject* parent, Vector2 bottomLeft, Vector2 size,
                           std::shared_ptr<Engine::Sprite> sprite) {
    auto* go = GameObject::Create(name, parent);
    Engine::PlaceFromBottomLeft(go, bottomLeft, size);
    auto* image = go->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    // The sprite has been moved from, so it is read back from the image; a null one leaves the
    // type alone. Slicing keeps a bordered frame's corners undistorted at sizes such as 1000 x
    // 300.
    if (image->GetSprite() && image->GetSprite()->border.x > 0) image->SetType(Engine::Image::Type::Sliced);
    return image;
}

// Text is centred both ways, so a caller that passes a frame's own rectangle gets its words in the
// middle of that frame. The returned text can be tuned further, as the grid captions are.
Engine::Text* Label(const std::string& text, GameObject* parent, Vector2 bottomLeft, Vector2 size, float fontSize,
                    int slot, Color color) {
    auto* go = GameObject::Create("Label " + text, parent);
    Engine::PlaceFromBottomLeft(go, bottomLeft, size);
    auto* t = go->AddComponent<Engine::Text>();
    t->SetFontSlot(slot);
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    return t;
}

// The grid's room: below the title, above the panel frame (its top edge at 660).
constexpr float GridTop = 1720, GridBottom = 680, GridLeft = 30, CellWidth = 170, FullCellHeight = 200;
constexpr std::size_t Columns = 6;

}  // namespace

GalleryCell ArtGalleryCell(std::size_t index, std::size_t count) {
    // Rounds up to whole rows: 13 icons give (13 + 5) / 6 = 3. The minimum of one keeps a count of
    // zero from dividing by zero below.
    const std::size_t rows = std::max<std::size_t>(1, (count + Columns - 1) / Columns);
    // Five rows still get the full 200 units (1040 / 5 = 208); six shrink to about 173.
    const float height = std::min(FullCellHeight, (GridTop - GridBottom) / static_cast<float>(rows));
    // The + 1 makes y the cell's bottom edge: with 30 icons, index 7 is in column 1, row 1, so x =
    // 30 + 170 = 200 and y = 1720 - 2 * 200 = 1320.
    return {GridLeft + static_cast<float>(index % Columns) * CellWidth, GridTop - static_cast<float>(index / Columns + 1) * height,
            CellWidth, height};
}

GameObject* BuildArtGallery() {
    auto* root = GameObject::Create("ArtGalleryCanvas");
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(Engine::CanvasScaler::ScreenMatchMode::Expand);

    auto* background = GameObject::Create("Background", root);
    auto* bg = Engine::RectTransform::Ensure(background);
    // Stretched anchors with no size delta keep the whole canvas covered when Expand makes it
    // larger than the reference on another aspect ratio.
    bg->SetAnchors({0, 0}, {1, 1});
    bg->SetSizeDelta({0, 0});
    background->AddComponent<Engine::Image>()->SetColor(Ivory);

    Label("Lexora", root, {0, 1760}, {1080, 120}, 88, SerifSlot, Ink);

    // Icons and badges in a grid, each named under it.
    const auto icons = Engine::Sprites::Names("ui");
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const GalleryCell cell = ArtGalleryCell(i, icons.size());
        const float icon = cell.IconSize();
        // The caption takes units 12 to 52 of the cell, so the icon starts at 56; at full height
        // it ends at 56 + 128 = 184 of 200.
        const Vector2 at(cell.x + (cell.width - icon) / 2, cell.y + 56);
        if (icons[i].rfind("shine_", 0) == 0) {
            // The shine is a light sweep: shown over midnight, as over a dark board.
            auto* tile = GameObject::Create("Backdrop " + icons[i], root);
            // Made before the sprite and in the same rectangle, so the sprite draws over it.
            Engine::PlaceFromBottomLeft(tile, at, {icon, icon});
            tile->AddComponent<Engine::Image>()->SetColor(Midnight);
        }
        SpriteImage(icons[i], root, at, {icon, icon}, Engine::Sprites::Get(icons[i]));
        auto* caption = Label(icons[i], root, {cell.x, cell.y + 12}, {cell.width, 40}, 22, CaptionSlot, Ink);
        // Long names shrink onto one line rather than wrap under the next row.
        caption->SetEnableWordWrapping(false);
        caption->SetEnableAutoSizing(true);
        caption->SetFontSizeMin(14);
        caption->SetFontSizeMax(22);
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
