// The HUD's inks and the small builders its template and its panels share (the shop and found-words
// panels fill in their rows at run time).
#pragma once

#include <vector>

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine
class BaseButtonView;
class QuenorTMP;

namespace HudLooks {

constexpr Engine::Color Hex(unsigned rgb, float a = 1) {
    return Engine::Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}
inline constexpr Engine::Color Panel = Hex(0xFFFDF8), TabResting = Hex(0x2A3B52), Teal = Hex(0x2F7F86), CoinGold = Hex(0xF2C14E),
                              Terracotta = Hex(0xC8553D);

// The points pill under the level tab: its resting width, the width a long label may grow it to.
inline constexpr float PillWidth = 201, MaxPillWidth = 330;

Engine::Color Ink();
Engine::Color IvoryInk();
Engine::Color Gold();
Engine::Color Slate();

// A rectangle anchored at `anchor` (its pivot too) at `pos`.
Engine::RectTransform* Place(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 pos,
                             Engine::Vector2 size);
Engine::RectTransform* Centre(const std::string& name, Engine::GameObject* parent, Engine::Vector2 pos, Engine::Vector2 size);
Engine::Image* Img(Engine::RectTransform* rt, const char* sprite, Engine::Color color, bool raycast = false);
QuenorTMP* Label(Engine::RectTransform* rt, float size, int slot, Engine::Color color,
                 Engine::HorizontalAlignment h = Engine::HorizontalAlignment::Center);
QuenorTMP* LabelIn(const std::string& name, Engine::GameObject* parent, Engine::Vector2 pos, Engine::Vector2 size, float fontSize,
                   int slot, Engine::Color color, Engine::HorizontalAlignment h = Engine::HorizontalAlignment::Center);
// The game's button on `go` (its image becomes the control's target), with the default press feel.
BaseButtonView* MakeButton(Engine::GameObject* go);
// Makes `action` the button's click (replacing what it did before).
void Bind(BaseButtonView* button, std::function<void()> action);

// The found-words list's columns and rows for `count` words in a scrolled box `width` wide showing
// `visibleHeight` of the list: two columns, filled down the left one first.
struct FoundWordGrid {
    int columns = 2, rows = 12;
    float columnWidth = 230, pitch = 40, fontSize = 24;
    float Height() const { return rows * pitch; }
    static FoundWordGrid For(int count, float width, float visibleHeight);
};
// One found word's line, the `row`th of the list, under `content` (anchored at its top left).
void BuildFoundWordLine(Engine::GameObject* content, const FoundWordGrid& grid, int row, const std::string& word);

}  // namespace HudLooks
