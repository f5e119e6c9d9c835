/*
 * Assembles the hint strip in code and wires its parts into a GameplayHint. Build creates the
 * panel first, then the icon, the letter row and the count badge as its children, and that
 * creation order is their left-to-right order in the horizontal layout. The helpers above it each
 * add one kind of component to a RectTransform, so one object can take an image, a label or a
 * fixed layout size as needed. The animation code reaches the parts through the pointers stored on
 * the hint, so a part added here must also be assigned there.
 */
#include "game/gameplay/hints/GameplayHintTemplate.h"

#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/hints/GameplayHint.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/AnimatedLayoutElement.h"

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

namespace GameplayHintTemplate {

namespace {

// Takes 0xRRGGBB and scales each byte to 0..1: 0x2F7F86 gives 47/255, 127/255 and 134/255. Alpha
// is passed separately.
constexpr Color Hex(unsigned rgb, float a = 1) {
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a);
}
constexpr Color Panel = Hex(0xFFFDF8), Ink = Hex(0x2B2B2B), Teal = Hex(0x2F7F86), Ivory = Hex(0xF6F1E7);
constexpr float Height = 56, IconSize = 40, BadgeSize = 34, Gap = 10;

RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

Engine::Image* Image(RectTransform* rt, const char* sprite, Color color) {
    auto* image = rt->GameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Engine::Sprites::Get(sprite));
    // A sprite with a left border is nine-sliced and stretches with the rect. One without it, or a
    // sprite that was not found, keeps its aspect instead.
    if (image->GetSprite() && image->GetSprite()->border.x > 0) image->SetType(Engine::Image::Type::Sliced);
    else image->SetPreserveAspect(true);
    image->SetColor(color);
    // The strip's images and labels take no raycasts, so it does not catch taps meant for what
    // lies behind it.
    image->SetRaycastTarget(false);
    return image;
}

QuenorTMP* Label(RectTransform* rt, float size, Color color) {
    auto* t = rt->GameObject()->AddComponent<QuenorTMP>();
    t->SetFontSlot(0);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    t->SetEnableWordWrapping(false);
    t->SetRaycastTarget(false);
    return t;
}

// The parent groups control child sizes, so a size delta alone would be overwritten. Equal minimum
// and preferred sizes keep the part from shrinking when space is short.
void Fixed(RectTransform* rt, float width, float height) {
    auto* e = rt->GameObject()->AddComponent<Engine::LayoutElement>();
    e->SetMinWidth(width);
    e->SetPreferredWidth(width);
    e->SetMinHeight(height);
    e->SetPreferredHeight(height);
}

}  // namespace

GameplayHint* Build(GameObject* parent, Vector2 position) {
    RectTransform* strip = Rect("GameplayHint", parent, {200, Height});
    strip->SetAnchoredPosition(position);
    Image(strip, "panel_frame", Panel);
    auto* hint = strip->GameObject()->AddComponent<GameplayHint>();
    hint->rectTransform = strip;
    hint->canvasGroup = strip->GameObject()->AddComponent<Engine::CanvasGroup>();
    // The strip's width follows its row: icon, letters, count badge.
    auto* row = strip->GameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    // 8 above and 8 below leave 40 of the 56 height, exactly the icon's size.
    row->SetPadding(Engine::RectOffset{14, 14, 8, 8});
    row->SetSpacing(Gap);
    row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    auto* fitter = strip->GameObject()->AddComponent<Engine::ContentSizeFitter>();
    // Only the width is fitted; the height stays at Height.
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    RectTransform* icon = Rect("HintIcon", strip->GameObject(), {IconSize, IconSize});
    Fixed(icon, IconSize, IconSize);
    Image(icon, "icon_hint", Color(1, 1, 1, 1));
    hint->hintIcon = icon;

    // The width starts at 0 because the row's own group supplies it: n active slots take 30n + 2(n
    // - 1), so five letters need 158.
    RectTransform* letters = Rect("Letters", strip->GameObject(), {0, Height});
    auto* letterRow = letters->GameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    letterRow->SetSpacing(2);
    letterRow->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    letterRow->SetChildControlWidth(true);
    letterRow->SetChildControlHeight(true);
    letterRow->SetChildForceExpandWidth(false);
    letterRow->SetChildForceExpandHeight(false);
    hint->lettersHolder = letters;
    for (int i = 0; i < LetterSlots; ++i) {
        RectTransform* slot = Rect("Letter" + std::to_string(i), letters->GameObject(), {SlotWidth, 40});
        Fixed(slot, SlotWidth, 40);
        QuenorTMP* text = Label(slot, 30, Ink);
        text->SetText(GameplayHint::LOCKED_TEXT);
        hint->letterTexts.push_back(text);
    }

    RectTransform* badge = Rect("Points", strip->GameObject(), {BadgeSize, BadgeSize});
    Fixed(badge, BadgeSize, BadgeSize);
    Image(badge, "badge_notification", Teal);
    hint->pointsHolder = badge;
    // The badge has no layout group, so the label keeps this size and covers the badge.
    RectTransform* count = Rect("Count", badge->GameObject(), {BadgeSize, BadgeSize});
    hint->countText = Label(count, 19, Ivory);

    auto* layout = strip->GameObject()->AddComponent<AnimatedLayoutElement>();
    layout->contentSizeFitter = fitter;
    layout->layoutGroups = {row, letterRow};
    hint->animatedLayoutElement = layout;
    strip->GameObject()->SetActive(false);
    return hint;
}

}  // namespace GameplayHintTemplate
