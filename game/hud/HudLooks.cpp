/*
 * Builds HUD objects in code: Place creates a child with a RectTransform, and Img, Label and
 * MakeButton add components to such an object. Bind attaches the click as a separate step, so a
 * button can get a new action without being rebuilt. The found-words list takes two steps:
 * FoundWordGrid::For fixes the rows from the word count, then BuildFoundWordLine places a line by
 * that grid, so all lines of one list must share one grid.
 */
#include "game/hud/HudLooks.h"

#include <algorithm>

#include "architecture/view/Button.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/ButtonAnimationBehaviors.h"

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace HudLooks {

RectTransform* Place(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    // With pivot and anchor equal, pos is the offset between the same point of parent and child:
    // {0, 1} measures top left to top left, where a negative y goes down.
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* Centre(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    return Place(name, parent, {0.5f, 0.5f}, pos, size);
}

Engine::Image* Img(RectTransform* rt, const char* sprite, Color color, bool raycast) {
    auto* image = rt->GameObject()->AddComponent<Engine::Image>();
    if (sprite) {
        image->SetSprite(Engine::Sprites::Get(sprite));
        // A left border above zero selects slicing; a sprite without one keeps its aspect instead
        // of being stretched.
        if (image->GetSprite() && image->GetSprite()->border.x > 0) image->SetType(Engine::Image::Type::Sliced);
        else image->SetPreserveAspect(true);
    }
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

QuenorTMP* Label(RectTransform* rt, float size, int slot, Color color,
                 Engine::HorizontalAlignment h) {
    auto* t = rt->GameObject()->AddComponent<QuenorTMP>();
    t->SetFontSlot(slot);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(h, Engine::VerticalAlignment::Middle);
    t->SetEnableWordWrapping(false);
    t->SetRaycastTarget(false);
    return t;
}

QuenorTMP* LabelIn(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, float fontSize, int slot, Color color,
                   Engine::HorizontalAlignment h) {
    return Label(Centre(name, parent, pos, size), fontSize, slot, color, h);
}

BaseButtonView* MakeButton(GameObject* go) {
    // The control tints its graphic to its normal colour as it is enabled: keep the template's colour.
    auto* g = go->GetComponent<Engine::Image>();
    // Read before the Button is added, because the control may tint the image at once; the
    // zero-length fade below puts this colour back.
    const Color keep = g ? g->Color() : Color(1, 1, 1, 1);
    auto* b = go->AddComponent<Quenor::Kelvar::Button>();
    b->SetTransition(Engine::Selectable::Transition::None);
    if (g) {
        g->SetRaycastTarget(true);
        b->SetTargetGraphic(g);
        g->CrossFadeColor(keep, 0, true, true);
    }
    // The game's button on the control: the press shrink, its sounds and haptic tick, input blocking.
    auto* view = go->AddComponent<BaseButtonView>();
    auto* feel = go->AddComponent<DefaultButtonAnimationBehavior>();
    feel->targetRectTransform = RectTransform::Ensure(go);
    view->button = b;
    view->selfRectTransform = feel->targetRectTransform;
    view->_buttonAnimationBehaviors = {feel};
    return view;
}

void Bind(BaseButtonView* button, std::function<void()> action) {
    if (!button) return;
    BaseButtonModel model;
    // An empty action adds no handler, yet the button is still initialised with the fresh model.
    if (action) model.OnClick += Quenor::Kelvar::Callback<>([action = std::move(action)] { action(); });
    button->InitializeButton(model);
}

Color Ink() { return Hex(0x2B2B2B); }
Color IvoryInk() { return Hex(0xF6F1E7); }
Color Gold() { return Hex(0xD9A441); }
Color Slate() { return Hex(0x8A94A6); }

// The row count rounds up: 25 words in two columns need (25 + 1) / 2 = 13 rows, while 10 words
// keep the 12 that a height of 480 at pitch 40 gives. One word or more yields at least one row,
// which BuildFoundWordLine needs as it divides by rows.
FoundWordGrid FoundWordGrid::For(int count, float width, float visibleHeight) {
    FoundWordGrid grid;
    grid.columnWidth = width / grid.columns;
    // The box shows twelve rows; a longer list scrolls.
    grid.rows = std::max(static_cast<int>(visibleHeight / grid.pitch), (count + grid.columns - 1) / grid.columns);
    return grid;
}

void BuildFoundWordLine(GameObject* content, const FoundWordGrid& grid, int row, const std::string& word) {
    // Filled down the left column first; every line of a column starts at its left edge.
    const int column = row / grid.rows;
    const Vector2 at{column * grid.columnWidth + 16, -(row % grid.rows) * grid.pitch};
    auto* line = Place("Word " + word, content, {0, 1}, at, {grid.columnWidth - 24, grid.pitch - 2});
    QuenorTMP* text = Label(line, grid.fontSize, 0, Ink(), Engine::HorizontalAlignment::Left);
    text->SetEnableAutoSizing(true);   // a long word shrinks inside its column
    text->SetFontSizeMin(grid.fontSize * 0.6f);
    text->SetFontSizeMax(grid.fontSize);
    text->SetText(word);
}

}  // namespace HudLooks
